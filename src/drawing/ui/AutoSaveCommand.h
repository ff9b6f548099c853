// "AU": the auto-save settings at the prompt; "VC": the incremental-save
// dialog.
#pragma once

#include "commands/CCommand.h"

class CAutoSaveCommand : public CCommand {
  DECLARE_SERIAL(CAutoSaveCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Auto Save Settings"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

private:
  enum Mode { kMain, kMinutes, kRange };
  Mode m_mode = kMain;
};

class CVersionControlCommand : public CCommand {
  DECLARE_SERIAL(CVersionControlCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Version Control"); }
  bool Start() override;
};
