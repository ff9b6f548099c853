// "DB" shows the double line's offsets and switches on the prompt line: "L",
// "R" and "F" ask for the left offset, the right offset and the fillet
// radius, "S" and "A" switch solid fill and automatic fillet at once. It runs
// over another command, which keeps the settings it started with.
#pragma once

#include "commands/CCommand.h"

class CDoubleLineSettingsCommand : public CCommand {
  DECLARE_SERIAL(CDoubleLineSettingsCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return !m_optionLetters.isEmpty(); }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
};
