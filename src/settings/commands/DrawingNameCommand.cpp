// The drawing and tab rename command and its table row.
#include "settings/commands/DrawingNameCommand.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/TabOperations.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"
#include "util/TextHelpers.h"

IMPLEMENT_SERIAL(CDrawingNameCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kFirstPrintable = 32;

}  // namespace

bool CDrawingNameCommand::Start() {
  TabOperations* tabs = Host().GetTabOperations();
  if (tabs == nullptr)
    return true;
  const TabCounts counts = tabs->Counts();
  m_layoutTab = counts.currentIsLayout;
  m_viewTab = counts.currentIsView;
  m_drawingTab = !m_layoutTab && !m_viewTab;
  Propose();
  return false;
}

QString CDrawingNameCommand::GetTitle() const {
  if (m_layoutTab)
    return QStringLiteral("Layout Tab Rename");
  if (m_viewTab)
    return QStringLiteral("View Tab Rename");
  return QStringLiteral("Drawing Rename");
}

QString CDrawingNameCommand::GetPrompt() const {
  const QString typed = GetInputText();
  // Brackets in a name are no option marks.
  Host().SetPromptPlainText(typed.contains(QLatin1Char('[')) && typed.contains(QLatin1Char(']')));
  return (m_layoutTab ? QStringLiteral("Enter new Layout name > ")
                      : QStringLiteral("Enter new Drawing name > ")) +
         typed;
}

void CDrawingNameCommand::Propose() {
  m_firstKey = false;
  if (IsMacroStarted())
    return;
  TabOperations* tabs = Host().GetTabOperations();
  if (tabs == nullptr)
    return;
  SetInputText(m_drawingTab ? GetFileBaseName(tabs->DrawingPath()) : tabs->CurrentTabName(), false);
  m_firstKey = true;
}

bool CDrawingNameCommand::OnChar(unsigned character) {
  // The first key typed replaces the proposal; Enter takes it and Backspace edits it.
  if (m_firstKey && character != 27) {
    m_firstKey = false;
    if (character >= kFirstPrintable)
      SetInputText(QString(), true);
  }
  return false;
}

bool CDrawingNameCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  TabOperations* tabs = Host().GetTabOperations();
  const QString path = tabs ? tabs->DrawingPath() : QString();
  const QString drawingName = GetFileBaseName(path);
  QString name = m_drawingTab ? path : QString();
  const bool accepted = GetStringInput(text, name) != 0;
  if (!accepted) {
    name = drawingName;
  } else if (!m_drawingTab) {
    const QString trimmed = TrimString(name);
    QString refusal;
    if (trimmed.compare(drawingName, Qt::CaseInsensitive) == 0)
      refusal = QStringLiteral("The Tab name cannot be the same as the Drawing name. Please try again.");
    else if (tabs && tabs->LayoutNameExists(trimmed))
      refusal = QStringLiteral("The Layout Tab name already exists. Please try again.");
    if (!refusal.isEmpty()) {
      ShowMessageBox(refusal, MB_OK);
      Propose();
      UpdatePromptBar(kPromptBar, QString());
      return true;
    }
  }
  if (accepted && tabs)
    tabs->RenameCurrentTab(TrimString(name));
  GetMacroProcessor().SetStringResult(GetFileName(name));
  // Incremental auto-saves under the new name count from the first again.
  GetSettingValues()->AutoSaveIncrementalCount = 0;
  EndAfterInput(text, 1);
  EndTextInput(text, 1);
  return true;
}

void CDrawingNameCommand::ClearLine() {
  Host().SetPromptPlainText(false);
  if (!IsMacroStarted())
    SetInputText(QString(), false);
}

void CDrawingNameCommand::OnFinish() {
  ClearLine();
  CCommand::OnFinish();
}

void CDrawingNameCommand::OnCancel() {
  ClearLine();
  CCommand::OnCancel();
}

constexpr CommandRow kDrawingNameCommandsRows[] = {
    {"DN", CommandIds::kDN, RUNTIME_CLASS(CDrawingNameCommand), "Drawing Rename", "File"},
};
COMMAND_FAMILY(DrawingNameCommands, CommandSet::kMain, kDrawingNameCommandsRows)
