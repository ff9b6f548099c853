// ".X22", started by "SS" once a selection is made: a rectangle keeps the
// selected objects with a vertex inside it, and their vertices inside it
// move from a starting point to an offset point, in one undo level.
#pragma once

#include "commands/edit/StretchBase.h"
#include "geometry/CFRect.h"

class CSelectionStretchCommand : public CStretchBaseCommand {
  DECLARE_SERIAL(CSelectionStretchCommand)

public:
  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override { return QStringLiteral("Selection Stretch"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool AllowsSnap() const override { return GetStep() > 1; }
  bool IsPointStep() const override { return true; }

  [[nodiscard]] const CDrawObjectPtrArray& GetSelection() const { return m_selection; }

private:
  // Keeps the selected objects with a vertex inside the window; the others
  // lose their highlight.
  void KeepTouching();
  void ShowWindowPreview();
  void ReleaseSelection();

  CFRect m_windowRect;
  CFPoint m_oppositeCorner;
  CFPoint m_firstCorner;
  bool m_rectShown = false;
};
