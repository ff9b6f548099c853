/*
 * Keeps at most one COGO window for the whole program and opens, closes, hides and refreshes it.
 * The free functions share one QPointer to the window, which turns null by itself when the window
 * is deleted, so each of them can test it before use. If a pane host has been installed by then,
 * the window can open docked in its pane; without a host it floats. The GW command only switches
 * between ShowCogoReport and CloseCogoWindow.
 */
#include "survey/ui/CCogoDialogCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "platform/RuntimeClass.h"
#include "survey/ui/CCogoDialog.h"
#include "survey/ui/CogoPaneHost.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QPointer>

IMPLEMENT_SERIAL(CCogoDialogCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kCogoDockedKey = QStringLiteral("COGO\\COGO Docked");

QPointer<CCogoDialog>& OpenCogoWindow() {
  static QPointer<CCogoDialog> window;
  return window;
}

CogoPaneHost*& InstalledCogoPaneHost() {
  static CogoPaneHost* host = nullptr;
  return host;
}

}  // namespace

void SetCogoPaneHost(CogoPaneHost* host) {
  InstalledCogoPaneHost() = host;
}

CogoPaneHost* GetCogoPaneHost() {
  return InstalledCogoPaneHost();
}

bool CCogoDialogCommand::Start() {
  // Closing by the command writes no switches back; the Close button does.
  if (IsCogoWindowOpen())
    CloseCogoWindow();
  else if (CCommandProcessor* processor = GetProcessor())
    ShowCogoReport(*processor, int(CommandIds::kCogoWindowTraverse));
  return true;
}

void ShowCogoReport(CCommandProcessor& processor, int commandId) {
  QPointer<CCogoDialog>& window = OpenCogoWindow();
  if (!window) {
    CogoPaneHost* host = GetCogoPaneHost();
    // Without a host the stored flag is not even read, since there is no pane to dock into.
    const bool docked = host && ReadRegKeyInt(kCogoDockedKey) != 0;
    window = new CCogoDialog(processor, host ? host->CogoWindowParent() : QApplication::activeWindow());
    window->setWindowFlag(Qt::Tool);
    window->SetDocked(docked);
    // Applies only to a window created just now; -1 does not turn a window that is already open
    // into a report-only one.
    if (commandId == -1)
      window->SetReportOnly();
  }
  window->SelectModeForCommand(commandId, false);
}

void CloseCogoWindow() {
  QPointer<CCogoDialog>& window = OpenCogoWindow();
  if (!window)
    return;
  CogoPaneHost* host = GetCogoPaneHost();
  // Worked out while the window still exists, because it asks the window. A docked window whose
  // pane is hidden counts as floating here: 0 is stored and its placement is saved.
  const bool docked = host && host->IsCogoPaneVisible() && window->IsDocked();
  WriteRegKeyInt(kCogoDockedKey, docked ? 1 : 0);
  if (!docked)
    window->SavePlacement(QString::fromLatin1(CCogoDialog::kPlacementKey));
  window->DropPendingCommand();
  // The pane's widget is cleared before the delete below, so the pane is not left holding a
  // deleted window.
  if (host) {
    if (docked)
      host->SetCogoPaneWidget(nullptr);
    host->ShowCogoPane(false);
  }
  delete window.data();
  window = nullptr;
}

bool IsCogoWindowOpen() {
  return !OpenCogoWindow().isNull();
}

CCogoDialog* GetCogoWindow() {
  return OpenCogoWindow().data();
}

void HideCogoWindowForPick() {
  if (CCogoDialog* window = GetCogoWindow())
    window->HideForPick();
}

void RestoreCogoWindowAfterPick() {
  if (CCogoDialog* window = GetCogoWindow())
    window->RestoreAfterPick();
}

void RefreshCogoWindow() {
  if (CCogoDialog* window = GetCogoWindow())
    window->FillReportGrid();
}

constexpr CommandRow kCogoWindowCommandsRows[] = {
    WithMenu({"GW", CommandIds::kGW, RUNTIME_CLASS(CCogoDialogCommand), "COGO Window", "COGO"},
             {FrameMenu::kSurvey, 2, 20, "&COGO Window\tGW", kCheckedByFrame}),
};
COMMAND_FAMILY(CogoWindowCommands, CommandSet::kSurvey, kCogoWindowCommandsRows)
