// "UN": the display and entry unit, the unit scale and whether dimensions
// take the unit, from the prompt line.
#pragma once

#include "commands/CCommand.h"

class CUnitSettingsCommand : public CCommand {
  DECLARE_SERIAL(CUnitSettingsCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Set Units"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return !m_optionLetters.isEmpty(); }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
  int m_startUnit = 1;
  bool m_scaleEntered = false;
  bool m_resetScale = true;
};
