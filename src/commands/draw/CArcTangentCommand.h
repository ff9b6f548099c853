// "A5": a chain of arcs, each leaving the line or arc before it tangentially.
// The chain starts at an end of a line or arc; a start anywhere else makes
// the first arc a three-point arc. Every arc is its own undo level.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CArc;
class CLine;
class CDrawObject;

class CArcTangentCommand : public CCommand {
  DECLARE_SERIAL(CArcTangentCommand)

public:
  CArcTangentCommand();
  ~CArcTangentCommand() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool IsPointStep() const override { return true; }

  // The arc from the new start through the new mid to the new end.
  CArc* BuildArc();
  // The chord from the new start to the new end.
  CLine* BuildChordLine();

  // The tangent arc to the end point e: from the line's near end (line mode)
  // or the reference arc's end; its mid on the side nearer the direction
  // point. False when no circle fits.
  static bool SolveFromLine(const CFPoint& far, const CFPoint& near, const CFPoint& e,
                            const CFPoint& direction, CFPoint& start, CFPoint& mid, CFPoint& end);
  static bool SolveFromArc(const CFPoint& refStart, const CFPoint& refMid, const CFPoint& refEnd,
                           const CFPoint& e, const CFPoint& direction, CFPoint& start, CFPoint& mid,
                           CFPoint& end);

private:
  // The tangent arc to the current end by the mode; false leaves the mid.
  bool SolveTangent();
  void TakeStart(const CFPoint& point);
  // Why the three points give no arc; empty when they give one.
  QString ArcRefusal() const;
  // Hands the arc over as its own undo level and makes it the reference of the next one.
  void AddArcAndAdvance();
  void DrawTangentBand();

  CFPoint m_refStart;
  CFPoint m_refMid;
  CFPoint m_refEnd;
  CFPoint m_direction;
  bool m_lineMode = false;
  CFPoint m_lineFar;
  CFPoint m_lineNear;
  CFPoint m_start;
  CFPoint m_mid;
  CFPoint m_end;
  std::unique_ptr<CArc> m_arc;
  std::unique_ptr<CLine> m_chord;
  std::unique_ptr<CDrawObject> m_previewCopy;
};
