// "LO": the one-letter menu of everything that can be loaded. A letter hands
// over to its load command once "LO" has ended; "T" loads attribute
// definition files itself; "U" sets the unit of unitless DWG and DXF
// drawings and "H" the header switch of KSD drawings.
#pragma once

#include "commands/CCommand.h"

class CLoadCommand : public CCommand {
  DECLARE_SERIAL(CLoadCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Load"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

  // The command a letter of the menu posts; 0 for none.
  static quint32 CommandForLetter(QChar letter);

private:
  [[nodiscard]] bool UnitPending() const { return m_unitPending; }
  void LoadAttributeFiles();

  QChar m_choice;
  bool m_unitPending = false;
};
