// ".AS" holds the attribute settings: font, size, colour, display and label
// of new attributes, the attach options; with "Global" on, Enter gives the
// size, colour, display and label changed in this run to every attached
// attribute of the layout in one undo step.
#pragma once

#include "commands/CCommand.h"

#include <QChar>

class CAtbSettingsCommand : public CCommand {
  DECLARE_SERIAL(CAtbSettingsCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Attribute Settings"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsWaitingForValue() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
  void TakeValue(const QString& text);
  void PushToAttachedAttributes();

  QChar m_pending;
  bool m_apply = false;
  bool m_sizeChanged = false;
  bool m_colorChanged = false;
  bool m_displayChanged = false;
  bool m_labelChanged = false;
};
