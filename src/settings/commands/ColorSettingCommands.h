// "TC" and "/DIMCOLOR" (the colour of new text and dimensions) and "CS" (the
// line, text, dimension, hatch and fill colours by letter).
#pragma once

#include "commands/CCommand.h"

// One colour setting: the colour pick list preset to it, one value, done.
class CKindColorCommand : public CCommand {
  DECLARE_SERIAL(CKindColorCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;

protected:
  // false: the dimension colour.
  [[nodiscard]] virtual bool IsText() const { return true; }

private:
  [[nodiscard]] int& Value() const;
};

class CTextColorCommand : public CKindColorCommand {
  DECLARE_SERIAL(CTextColorCommand)
};

class CDimColorCommand : public CKindColorCommand {
  DECLARE_SERIAL(CDimColorCommand)

protected:
  [[nodiscard]] bool IsText() const override { return false; }
};

class CColorSettingsCommand : public CCommand {
  DECLARE_SERIAL(CColorSettingsCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return !m_option.isNull(); }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Color Settings"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override { return QStringLiteral("[RET]=accept"); }
  bool Start() override { return false; }
  bool OnTextInput(const QString& text) override;

private:
  QChar m_option;  // L, T, D, H or F while a colour is asked
};
