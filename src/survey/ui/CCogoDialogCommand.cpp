#include "survey/ui/CCogoDialogCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "survey/ui/CCogoDialog.h"
#include "survey/ui/SurveyCommandRows.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QPointer>

IMPLEMENT_SERIAL(CCogoDialogCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kCogoPlacementKey = QStringLiteral("Dialog\\COGOWindow");

QPointer<CCogoDialog>& OpenCogoWindow() {
  static QPointer<CCogoDialog> window;
  return window;
}

}  // namespace

bool CCogoDialogCommand::Start() {
  // Closing by the command writes no switches back; the Close button does.
  if (IsCogoWindowOpen())
    CloseCogoWindow();
  else if (CCommandProcessor* processor = GetProcessor())
    ShowCogoReport(*processor, int(CommandIds::kCogoTraverse));
  return true;
}

void ShowCogoReport(CCommandProcessor& processor, int commandId) {
  QPointer<CCogoDialog>& window = OpenCogoWindow();
  if (!window) {
    window = new CCogoDialog(processor, QApplication::activeWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Tool);
    window->RestorePlacement(kCogoPlacementKey, 1);
    window->show();
    if (commandId == -1)
      window->SetReportOnly();
  }
  window->SelectModeForCommand(commandId, false);
}

void CloseCogoWindow() {
  QPointer<CCogoDialog>& window = OpenCogoWindow();
  if (!window)
    return;
  window->SavePlacement(kCogoPlacementKey);
  window->DropPendingCommand();
  delete window.data();
  window = nullptr;
}

bool IsCogoWindowOpen() {
  return !OpenCogoWindow().isNull();
}

CCogoDialog* GetCogoWindow() {
  return OpenCogoWindow().data();
}

void RefreshCogoWindow() {
  if (CCogoDialog* window = GetCogoWindow())
    window->FillReportGrid();
}

void RegisterCogoWindowCommands(CCommandAlias& table) {
  table.AddCommand(QStringLiteral("GW"), CommandIds::kGW, QStringLiteral("COGO Window"), QStringLiteral("COGO"),
                   RUNTIME_CLASS(CCogoDialogCommand), 0);
}
