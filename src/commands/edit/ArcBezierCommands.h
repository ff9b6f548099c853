// Arc and bezier conversion: "AB" replaces picked or windowed arcs by cubic
// beziers or quadratic curves, ".X9" does so for the selection, and ".X8"
// (run by "BA") replaces the selection's beziers and quadratic curves by arcs
// within an accuracy. Each shows its result and keeps it only on "Accept?".
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

class CArcBezierCommand : public CCommand {
  DECLARE_SERIAL(CArcBezierCommand)

public:
  static constexpr int kObjectMode = 1;
  static constexpr int kWindowMode = 2;

  bool Start() override;
  void OnCancel() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override { return GetTitle() + GetInputText(); }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnViewPaint(CWorldDC& dc) override;

protected:
  // Replaces the arcs of the list (others are left alone) after "Accept?".
  void ConvertArcs(const CDrawObjectPtrArray& objects);

  int m_mode = 0;
  CFPoint m_firstCorner;
  CFPoint m_secondCorner;
  bool m_rectDrawn = false;
  CDrawObjectPtrArray m_originals;
  CDrawObjectArray m_preview;
};

// ".X9": the selection's arcs, with the dialog's OK.
class CSelectionArcBezierCommand : public CArcBezierCommand {
  DECLARE_SERIAL(CSelectionArcBezierCommand)

public:
  bool Start() override;
};

// ".X8": the selection's beziers and quadratic curves to arcs.
class CSelectionBezierArcCommand : public CCommand {
  DECLARE_SERIAL(CSelectionBezierArcCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Bezier to Arcs"); }
  void OnViewPaint(CWorldDC& dc) override;

private:
  void ConvertCurves(const CDrawObjectPtrArray& objects, double tolerance);

  CDrawObjectPtrArray m_originals;
  CDrawObjectArray m_preview;
};

// Shows the preview in blue over the originals' erased images and asks
// "Accept?". Yes: the originals are erased and the preview added in one change
// level (nothing at all when the preview is empty); No: the screen comes back
// and the preview is deleted. The originals list is emptied either way.
void AcceptConversion(CCommand& command, CDrawObjectPtrArray& originals, CDrawObjectArray& preview);
