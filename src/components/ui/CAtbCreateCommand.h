// ".AC": a new attribute definition of the drawing, its name and then label
// and default value pairs; an empty label with an empty value ends it.
#pragma once

#include "commands/CCommand.h"
#include "components/CAttribute.h"

class CAtbCreateCommand : public CCommand {
  DECLARE_SERIAL(CAtbCreateCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Attribute Create"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
  enum class Ask { kName, kLabel, kValue };
  void TakeName(const QString& name);
  void TakeValue(const QString& value);

  Ask m_ask = Ask::kName;
  CAttribute m_record;
  QString m_label;
  bool m_named = false;
  bool m_taken = false;  // the last name typed is already defined
};
