// What the single bezier and the quadratic curve commands share: a fixed
// number of control points taken one by one, the points not yet given
// following the cursor, and a live exclusive-or preview of the curve that the
// last point hands to the drawing in one undo level.
#pragma once

#include "commands/CCommand.h"

#include <memory>
#include <vector>

class CControlCurveCommand : public CCommand {
public:
  ~CControlCurveCommand() override;

  void OnCancel() override;
  void OnFinish() override;
  bool OnCmdMsg(quint32 commandId) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool IsPointStep() const override { return true; }

  // The control points: those not given yet stand on the last one given.
  const std::vector<CFPoint>& GetControlPoints() const { return m_points; }

protected:
  explicit CControlCurveCommand(int pointCount);

  // A new curve on the control points with the command's properties.
  virtual std::unique_ptr<CDrawObject> MakeCurve() const = 0;
  // The preview made with the current properties, or its vertices moved to
  // the points: the curve keeps the properties of its first point.
  CDrawObject* UpdatePreview();

private:
  // From the index on, every point becomes the given one.
  void SetPointsFrom(int index, const CFPoint& point);
  void DropPreview();

  std::vector<CFPoint> m_points;
  std::unique_ptr<CDrawObject> m_preview;
  std::unique_ptr<CDrawObject> m_previewCopy;  // the last copy handed out for snaps
  bool m_previewDrawn = false;
};
