// Commands that open a settings dialog, a list or the help and end at once:
// "AQ" (all settings), "EC" (the configuration file editor), "XX" (the
// command list), "MA" and "/EDITCUSTOMCMDS" (macro assignment), "HE" and
// ".H3D" (help), "/EDITCUSTOMPOP" (the custom pop-up menu file) and
// "/VERUPDATE" (a version copy of the drawing now).
#pragma once

#include "commands/CCommand.h"

#include <functional>

class QDialog;

// Runs a launcher's modal dialog and answers its result; tests replace it so
// that nothing waits for a user.
using SettingsDialogRunner = std::function<int(QDialog&)>;
// Installs a runner (an empty one goes back to exec) and returns the previous one.
SettingsDialogRunner SetSettingsDialogRunner(SettingsDialogRunner runner);
// Runs the dialog modally through the installed runner, else exec.
int RunSettingsDialog(QDialog& dialog);

class CAllSettingsCommand : public CCommand {
  DECLARE_SERIAL(CAllSettingsCommand)
public:
  bool Start() override;
};

class CEditConfigCommand : public CCommand {
  DECLARE_SERIAL(CEditConfigCommand)
public:
  bool Start() override;
};

class CCommandListCommand : public CCommand {
  DECLARE_SERIAL(CCommandListCommand)
public:
  bool Start() override;
};

// From a macro, "MA,F5=LI" assigns the rest of the macro line to the key
// without a dialog and saves Macros.fil.
class CMacroAssignCommand : public CCommand {
  DECLARE_SERIAL(CMacroAssignCommand)
public:
  bool Start() override;

protected:
  // The dialog; any end but OK reads Macros.fil again, unless the last save
  // of the key macros failed (memory then holds what the file lacks).
  void RunAssignDialog();
};

class CEditCustomCommandsCommand : public CMacroAssignCommand {
  DECLARE_SERIAL(CEditCustomCommandsCommand)
public:
  bool Start() override;
};

class CHelpCommand : public CCommand {
  DECLARE_SERIAL(CHelpCommand)
public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
  // The topic: the interrupted command's id, the 3D view's for ".H3D", else 0.
  [[nodiscard]] int HelpTopic() const;
};

class CVersionUpdateCommand : public CCommand {
  DECLARE_SERIAL(CVersionUpdateCommand)
public:
  bool Start() override;
};

class CEditCustomPopCommand : public CCommand {
  DECLARE_SERIAL(CEditCustomPopCommand)
public:
  bool Start() override;
};
