// "ES": a fence polygon of any number of sides takes the objects touching it,
// and their vertices inside it move from a starting point to an offset point,
// in one undo level. Enter on an empty command line closes the fence.
#pragma once

#include "commands/edit/StretchBase.h"

#include <memory>
#include <vector>

class CFenceStretchCommand : public CStretchBaseCommand {
  DECLARE_SERIAL(CFenceStretchCommand)

public:
  void OnCancel() override;
  QString GetTitle() const override { return QStringLiteral("Fence Stretch"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }
  bool OnTextInput(const QString& text) override;

  // The fence without its rubber vertex once closed.
  [[nodiscard]] const std::vector<CFPoint>& GetFence() const { return m_fence; }
  [[nodiscard]] const CDrawObjectPtrArray& GetSelection() const { return m_selection; }

private:
  // Exclusive-or: a second call erases it.
  void DrawFence();
  void CloseFence();
  void ShowFencePreview();

  std::vector<CFPoint> m_fence;  // the last point follows the cursor while the fence is drawn
  bool m_fenceShown = false;
};
