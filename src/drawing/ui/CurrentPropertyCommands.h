// "LK"/"LC", "LW" and "LT": one entry sets the colour, width or linetype that
// new objects take; "LT" also sets the three linetype scales by option letter.
#pragma once

#include "commands/CCommand.h"

class CLineColorCommand : public CCommand {
  DECLARE_SERIAL(CLineColorCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Line Color"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;

private:
  int m_colorNumber = 0;
};

class CLineWidthCommand : public CCommand {
  DECLARE_SERIAL(CLineWidthCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Line Width"); }
  QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
};

class CLineTypeCommand : public CCommand {
  DECLARE_SERIAL(CLineTypeCommand)

public:
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;

private:
  // A value for the pending scale option Z, M or T.
  void TakeScale(QChar option, const QString& text, bool hasText);
};
