// The main frame's numbered requests and the program's targets for them.
#include "app/ui/FrameRequests.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "components/ui/CComponentListDialog.h"
#include "entities/CDrawObject.h"  // the print command holds its objects by value
#include "display/ui/CLayoutViewerWindow.h"
#include "layers/ui/LayerManagerWindow.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/TextFile.h"
#include "print/Print3Command.h"
#include "settings/commands/HelpLauncher.h"
#include "survey/ui/CBearingSettingsDialog.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"

#include <QGuiApplication>
#include <QStringList>

void FrameRequestTargets::RunMacroFile(const QString& path) {
  QStringList lines;
  if (!ReadTextLines(path, lines)) {
    ShowMessage(QStringLiteral("File not found: %1").arg(path));
    return;
  }
  TypeMacroText(GetCommandProcessor(), lines.join(QLatin1Char('\n')));
}

void FrameRequestTargets::RunMacroText(const QString& text) {
  TypeMacroText(GetCommandProcessor(), text);
}

QString FrameRequestTargets::KeyMacroText(int virtualKey) {
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  return GetConfiguration()->GetButtonMacro(held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                                            held.testFlag(Qt::AltModifier), virtualKey, true);
}

void FrameRequestTargets::SetInputText(const QString& text) {
  GetCommandProcessor().SetInputText(text);
}

void FrameRequestTargets::ShowHelpTopic(int topic) {
  ::ShowHelpTopic(topic);
}

void FrameRequestTargets::CloseCogoWindow() {
  ::CloseCogoWindow();
}

void FrameRequestTargets::OpenCogoWindow(int value) {
  ShowCogoReport(GetCommandProcessor(), value);
}

void FrameRequestTargets::SetMacroContinue(int flag) {
  GetMacroProcessor().SetContinue(flag);
}

void FrameRequestTargets::CloseLayoutViewers() {
  CloseLayoutViewersUnlessAllStay();
}

void FrameRequestTargets::RefreshLayoutViewers() {
  ::RefreshLayoutViewers();
}

bool FrameRequestTargets::ApplyPrinterSettingsToAllTabs() {
  CPrint3Command* print = RunningPrintCommand();
  if (!print)
    return false;
  print->ApplyPrinterSettingsToAllTabs();
  return true;
}

bool FrameRequestTargets::RetakePrintSettings() {
  CPrint3Command* print = RunningPrintCommand();
  if (!print)
    return false;
  print->LoadPrinterSettings(true);
  return true;
}

int FrameRequestTargets::RunningCommandId() {
  const CCommand* command = GetCommandProcessor().GetCurrentCommand();
  return command ? int(command->GetCommandId()) : 0;
}

int FrameRequestTargets::OpenToolDialogHelpId() {
  if (GetLayerManager())
    return int(CommandIds::kLM);
  if (CComponentListDialog::Current())
    return int(CommandIds::kCQ);
  if (CBearingSettingsDialog::Current())
    return int(CommandIds::kBQ);
  return 0;
}

int FrameRequests::HelpTopicOf(int id) const {
  if (id == 0)
    id = m_targets.RunningCommandId();
  if (id == 0)
    id = m_targets.OpenToolDialogHelpId();
  return id != 0 ? id : kHelpContentsTopic;
}

int FrameRequests::Handle(int message, qintptr value, const QString& text, int virtualKey) {
  switch (FrameRequest(message)) {
    case FrameRequest::kRunMacroFile:
      if (!text.isEmpty())
        m_targets.RunMacroFile(text);
      return 1;
    case FrameRequest::kMacroContinue:
      m_targets.SetMacroContinue(int(value));
      return 1;
    case FrameRequest::kStoreValue:
      m_storedValue = int(value);
      return 1;
    case FrameRequest::kShowHelp:
      m_targets.ShowHelpTopic(HelpTopicOf(int(value)));
      return 1;
    case FrameRequest::kRunMacro:
      if (value == 1 && !text.isEmpty()) {
        m_targets.RunMacroText(text);
      } else if (value == 0) {
        const QString macro = m_targets.KeyMacroText(virtualKey);
        if (!macro.isEmpty())
          m_targets.RunMacroText(macro);
      }
      return 0;
    case FrameRequest::kSetInputText:
      m_targets.SetInputText(text);
      return 1;
    case FrameRequest::kCloseCogoWindow:
      m_targets.CloseCogoWindow();
      return 1;
    case FrameRequest::kOpenCogoWindow:
      m_targets.OpenCogoWindow(int(value));
      return 1;
    case FrameRequest::kCloseLayoutViewers:
      m_targets.CloseLayoutViewers();
      return 1;
    case FrameRequest::kRefreshLayoutViewers:
      m_targets.RefreshLayoutViewers();
      return 1;
    case FrameRequest::kApplyPrinterSettingsToAllTabs:
      return m_targets.ApplyPrinterSettingsToAllTabs() ? 1 : 0;
    case FrameRequest::kRetakePrintSettings:
      return m_targets.RetakePrintSettings() ? 1 : 0;
  }
  return 0;
}

FrameRequestTargets& ProgramFrameRequestTargets() {
  static FrameRequestTargets targets;
  return targets;
}
