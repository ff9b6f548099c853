// The current text settings from the prompt line: "TS" edits a working copy of
// the configuration's text record letter by letter and writes it back at the
// normal end, "TJ" asks only for the justification, "TR" and "TZ" ask for the
// text angle and height. All four run over another command.
#pragma once

#include "commands/CCommand.h"
#include "config/CTextSettings.h"

class CTextSettingsCommand : public CCommand {
  DECLARE_SERIAL(CTextSettingsCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Text Settings"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool Start() override;
  void OnFinish() override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override;
  [[nodiscard]] bool IsOptionText(const QString& text) const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  // Points are no answer here.
  CCommandResult OnPointInput(const CFPoint& /*point*/) override { return {}; }

  const CTextSettings& GetWorkingSettings() const { return m_working; }

protected:
  // One typed text through the letter and value steps.
  void TakeText(const QString& input);

private:
  void TakeOptionLetter(const QString& text);
  void TakeOptionValue(const QString& text, bool hasText);

  int m_dollar = 0;  // "$" typed at the justification: a whole value follows
  CTextSettings m_working;
};

// "TJ": the justification choice at once; one answer sets it and ends.
class CTextJustifyCommand : public CTextSettingsCommand {
  DECLARE_SERIAL(CTextJustifyCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Text Justify"); }
  [[nodiscard]] bool Start() override;
  bool OnTextInput(const QString& text) override;
};

// "TR": the current text angle, in degrees.
class CTextRotateCommand : public CCommand {
  DECLARE_SERIAL(CTextRotateCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Text Rotate"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return {}; }
  [[nodiscard]] bool Start() override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
};

// "TZ": the current text height; the width keeps the aspect.
class CTextScaleCommand : public CCommand {
  DECLARE_SERIAL(CTextScaleCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Text Size"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return {}; }
  [[nodiscard]] bool Start() override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
};
