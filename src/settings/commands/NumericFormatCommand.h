// "NF": how numbers show in texts and readouts (decimals or fractions, places,
// denominator, angle format, leading zeros, units, the feet-inch dash), with
// one-letter options, optionally copied into the dimension settings at Enter.
#pragma once

#include "commands/CCommand.h"

class CNumericFormatCommand : public CCommand {
  DECLARE_SERIAL(CNumericFormatCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Numeric Display Format"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  // While a number is typed, a word is that number.
  [[nodiscard]] bool IsWaitingForValue() const override { return m_pending == u'D' || m_pending == u'F'; }
  bool Start() override { return false; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
  QChar m_pending;  // 'A', 'D', 'F' or none
};
