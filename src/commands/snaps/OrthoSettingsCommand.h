// COrthoSettingsCommand ("OS"): the ortho constraint's settings one letter at
// a time (M ortho mode, O stops, T trap; A and G ask for the stop angle and
// the ortho angle), or all of them in COrthoSettingsDlg.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class COrthoSettingsCommand : public CCommand {
  DECLARE_SERIAL(COrthoSettingsCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Ortho Settings"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return QStringLiteral("[RET]=accept  [TAB]=Options.dialog"); }
  bool IsWaitingForValue() const override { return m_pending == u'A' || m_pending == u'G'; }
  bool OnChar(unsigned character) override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  QChar GetPendingOption() const { return m_pending; }

private:
  void ShowDialogAndEnd();
  // Angle texts are degrees; false when the text does not read.
  bool TakeAngle(const QString& text, double& radians);

  QChar m_pending;
};
