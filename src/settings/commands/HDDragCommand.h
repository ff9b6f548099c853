// "HD": high-definition drag on or off, the drag image shown or not, and the
// drag density (1 solid to 10 light), also over a command that drags.
#pragma once

#include "commands/CCommand.h"

class CHDDragCommand : public CCommand {
  DECLARE_SERIAL(CHDDragCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("High-Def Drag"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return m_density; }
  // Moves reach the dragging command below.
  [[nodiscard]] bool WantsCursorTracking() const override { return GetParentCommand() != nullptr; }
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  void OnFinish() override;

private:
  void TakeOption(QChar letter);
  void RefreshDragModes();

  bool m_density = false;  // the density is being typed
  bool m_overCommand = false;
};
