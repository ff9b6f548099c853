// "GW" opens and closes the COGO window; the window's entry points for the
// rest of the program.
#pragma once

#include "commands/CCommand.h"

class CCogoDialog;
class CCommandProcessor;

class CCogoDialogCommand : public CCommand {
  DECLARE_SERIAL(CCogoDialogCommand)

public:
  QString GetTitle() const override { return QStringLiteral("COGO Window"); }
  bool Start() override;
};

// Opens the window when none is open and switches its mode by the id (34854
// Traverse, 34802 Inverse); -1 opens it to show the report only.
void ShowCogoReport(CCommandProcessor& processor, int commandId);
void CloseCogoWindow();
[[nodiscard]] bool IsCogoWindowOpen();
// The open window, or null.
[[nodiscard]] CCogoDialog* GetCogoWindow();
// The open window steps aside while a command asks for picks, and comes back.
void HideCogoWindowForPick();
void RestoreCogoWindowAfterPick();
// The open window's grid shows the drawing's report again.
void RefreshCogoWindow();
