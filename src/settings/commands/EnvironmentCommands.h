// "EN" saves the whole configuration as an environment file of the user's
// choice; "RN" reads one back into the live configuration and repaints what
// it changed. A macro's next parameter stands in for the file dialog.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFRect.h"

class CEnvironmentSave2Command : public CCommand {
  DECLARE_SERIAL(CEnvironmentSave2Command)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Environment Save"); }
  bool Start() override;

private:
  void SaveEnvironment();

  QString m_fileName;
};

class CRestoreEnvironmentCommand : public CCommand {
  DECLARE_SERIAL(CRestoreEnvironmentCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Restore Environment"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return !m_done; }
  [[nodiscard]] bool CanCancel() const override { return !m_done; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  void OnCommandTimer(unsigned id) override;

private:
  void RestoreEnvironment();
  // The side video menu after a restore that switched it or named another
  // file: hidden, read again from the new file, shown when the setting is on.
  static void ReloadSideMenu(bool menuFileChanged);

  COLORREF m_oldBackground = 0;
  int m_oldVideoMenu = 0;
  bool m_redrawNeeded = false;
  QString m_fileName;
  bool m_done = false;
  // The view before the restore, shown again once the new settings painted.
  CFRect m_lastView;
  bool m_hasLastView = false;
};
