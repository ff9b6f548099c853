// "A2": an arc from its centre, its start and the direction of its end; the
// sense in which it runs follows the mouse.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CArc;
class CDrawObject;

class CArc2Command : public CCommand {
  DECLARE_SERIAL(CArc2Command)

public:
  CArc2Command();
  ~CArc2Command() override;

  bool Start() override;
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool IsPointStep() const override { return true; }
  // At the end step: the end at that length along the arc in its present sense.
  bool PointForDistance(double distance, CFPoint& point) override;

  // The arc from the start about the centre to the end's direction, on the
  // side nearer the mid point chosen last time. The first call makes a
  // placeholder that the next call corrects.
  CArc* BuildArc();

protected:
  // The end cut to the arc length; the cursor's end when the length gives a full turn.
  CFPoint EndAtArcLength(double length);
  // What the options of "A6" make of a picked start and end.
  virtual CFPoint ConstrainStart(const CFPoint& point) { return point; }
  virtual CFPoint ConstrainEnd(const CFPoint& point) { return point; }
  virtual bool RefusesEqualPoints() const { return true; }
  const CFPoint& Center() const { return m_center; }
  const CFPoint& StartPoint() const { return m_start; }
  void SetPreviousMid(const CFPoint& mid) { m_previousMid = mid; }

private:
  void DrawBand();

  CFPoint m_end;
  CFPoint m_start;
  CFPoint m_center;
  CFPoint m_previousMid;
  std::unique_ptr<CArc> m_arc;
  std::unique_ptr<CDrawObject> m_previewCopy;
  bool m_referencePending = false;
};
