// "BG": the bearing settings on the prompt line when a macro feeds it;
// typed at the keyboard it hands over to the bearing settings dialog.
#pragma once

#include "commands/CCommand.h"

#include <QString>

class CBearingSettingsCommand : public CCommand {
  DECLARE_SERIAL(CBearingSettingsCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Bearing Settings"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  bool IsWaitingForValue() const override { return !m_subPrompt.isEmpty(); }
  bool IsOptionText(const QString& text) const override { return m_subPrompt.isEmpty() && text.size() == 1; }

  // The open sub-prompt: empty on the main line, else "B", "R", "O", "F", "L" or "C".
  [[nodiscard]] const QString& GetSubPrompt() const { return m_subPrompt; }

private:
  void OnMainLetter(QChar letter);
  void OnSubPromptText(const QString& text);

  QString m_subPrompt;
};
