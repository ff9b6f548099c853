// "WC": the objects inside an axis-parallel window are copied from a starting
// point to an offset point, once or several times (copy i at i times the
// offset); the objects stay, every copy joins the drawing in one undo level.
#pragma once

#include "commands/edit/CCopyBaseCommand.h"

class CWindowCopyCommand : public CCopyBaseCommand {
  DECLARE_SERIAL(CWindowCopyCommand)

public:
  // After the window, before the starting point (the base's modes follow).
  static constexpr int kModeWindow = 1;

  ~CWindowCopyCommand() override;

  void OnCancel() override;
  // The copies are made when the command ends after the offset point.
  void OnFinish() override;
  QString GetTitle() const override { return QStringLiteral("Window Copy"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool AllowsSnap() const override { return m_step > 1; }
  bool IsPointStep() const override { return m_step < 4; }
  bool IsWaitingForValue() const override { return m_step == 4; }
  bool OnTextInput(const QString& text) override;

  [[nodiscard]] const CDrawObjectPtrArray& GetSelection() const { return m_selection; }

private:
  // Exclusive-or: a second call with the same corners erases it.
  void DrawWindowRect();
  void EraseWindowRect();
  // Takes the objects inside the window; false when there are none.
  bool TakeWindow(const CFPoint& point);

  CFPoint m_firstCorner;
  CFPoint m_oppositeCorner;
  bool m_windowShown = false;
};
