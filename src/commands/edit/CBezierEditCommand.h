// "BE" turns the tangent at the joint of two beziers that meet end to start, and
// "UE" (reached by its id) that at a joint of a fitted complex curve: the two
// control points beside the joint swing about it towards the cursor, each
// keeping its length, so the joint stays smooth. One change level each; the
// curve's sections are the command's own copies and never enter the drawing.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

#include <memory>

class CBezierEditCommand : public CCommand {
  DECLARE_SERIAL(CBezierEditCommand)

public:
  CBezierEditCommand();
  ~CBezierEditCommand() override;

  void OnCancel() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Bezier and Curve Edit"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;

  // The new positions of the handles beside the joint for the cursor: each on the
  // line through the joint and the point at its own length, on the side nearer its
  // current position (the far side on a tie). False without a direction.
  static bool SwingHandles(const CFPoint& joint, const CFPoint& towards, CFPoint& first, CFPoint& second);

protected:
  // The preview for the point: the two sections with their new handles and the
  // handle lines; the handles become the current positions.
  void BuildPreview(const CFPoint& point);
  void ErasePreview();
  // The curve under the point taken apart: its sections and the two beside the
  // joint nearest the pick. False (with the warning) when there is none.
  bool TakeCurve(const CFPoint& point);
  void CommitCurve(const CFPoint& point);
  void ShowPicked();

  bool m_curveMode = false;
  CDrawObjectArray m_working;    // the two sections being edited: ending at the joint, starting there
  CDrawObjectPtrArray m_picked;  // "BE": the two beziers of the drawing
  CDrawObjectArray m_preview;
  bool m_previewShown = false;
  CFPoint m_handle1;  // third control point of the first section
  CFPoint m_handle2;  // second control point of the second section
  // "UE": the curve, its sections and which two are edited.
  CDrawObject* m_curve = nullptr;
  CDrawObjectArray m_sections;
  int m_edited[2] = {-1, -1};
};

class CCurveEditCommand : public CBezierEditCommand {
  DECLARE_SERIAL(CCurveEditCommand)

public:
  CCurveEditCommand() { m_curveMode = true; }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Curve Edit"); }
};
