// "MS" edits the multi-line settings on the command line: what it draws and
// its switches, then line by line each line's offset and properties. It runs
// over another command; a multi-line already running keeps its own copy.
#pragma once

#include "commands/CCommand.h"

class CMultiLineSettingsCommand : public CCommand {
  DECLARE_SERIAL(CMultiLineSettingsCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsWaitingForValue() const override { return m_line > 0 && !m_optionLetters.isEmpty(); }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override {}

  // 0 at the entity level, else the line being edited (1 to 16).
  int GetLine() const { return m_line; }
  // "Line", "Bezier" or "Curve" for the entity letter.
  static QString GetEntityText(char letter);

private:
  void TakeValue(QChar letter, const QString& text);
  void ShowListFor(QChar letter);

  int m_line = 0;
};
