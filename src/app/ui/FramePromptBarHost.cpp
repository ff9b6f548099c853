// The prompt bars' requests, carried to the frame and the view.
#include "app/ui/FramePromptBarHost.h"

#include "app/DrawingDocument.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/DocumentTabsAccess.h"
#include "app/ui/FrameServices.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "print/Print3Command.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

void FramePromptBarHost::SendCommand(quint32 id) {
  m_frame.SendCommand(int(id));
}

QString FramePromptBarHost::CurrentCommandCode() const {
  CCommandProcessor& processor = GetCommandProcessor();
  const CCommand* command = processor.GetCurrentCommand();
  return command ? processor.GetCommandTable().GetShownCode(command->GetCommandId()) : QString();
}

bool FramePromptBarHost::CommandWaitsForValue() const {
  const CCommand* command = GetCommandProcessor().GetCurrentCommand();
  return command && command->IsWaitingForValue();
}

void FramePromptBarHost::CancelCommand() {
  GetCommandProcessor().CancelCommand();
}

quint32 FramePromptBarHost::CommandIdFor(const QString& code) const {
  return GetCommandProcessor().GetCommandTable().GetCommandId(code);
}

void FramePromptBarHost::PostCommand(quint32 id) {
  m_frame.PostCommand(int(id));
}

void FramePromptBarHost::SendCharToView(int code) {
  const QString text{QChar(char16_t(code))};
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(&m_frame.View(), &press);
}

void FramePromptBarHost::SetViewPrompt(const QString& text) {
  m_frame.View().SetPrompt(text);
}

void FramePromptBarHost::ClearViewPrompt() {
  m_frame.View().SetPrompt(QString());
}

bool FramePromptBarHost::CanAutoSaveNow() const {
  FrameServices& services = m_frame.Services();
  return m_frame.Document().IsModified() && services.IsCommandProcessorIdle() && !services.IsMacroActive();
}

void FramePromptBarHost::SaveDrawingNow() {
  DocumentTabsAccess& tabs = m_frame.TabsAccess();
  tabs.SaveDrawing(tabs.CurrentTab());
}

QString FramePromptBarHost::ProcessorPromptText(int line) const {
  const CCommandProcessor& processor = GetCommandProcessor();
  switch (line) {
    case 1:
      return processor.GetTitleText();
    case 2:
      return processor.GetPromptText();
    case 3:
      return processor.GetOptionText();
    default:
      return {};
  }
}

void FramePromptBarHost::OfferWordToCommand(const QString& word) {
  if (CCommand* command = GetCommandProcessor().GetCurrentCommand())
    command->OnFrameClick(word);
}

void FramePromptBarHost::CommandMouseMove(int line, const QString& text) {
  if (CCommand* command = GetCommandProcessor().GetCurrentCommand())
    command->OnFrameMouseMove(text, line);
}

void FramePromptBarHost::RightClickOption(int keyCode) {
  if (CCommand* command = GetCommandProcessor().GetCurrentCommand())
    command->OnOptionRightClick(keyCode);
}

bool FramePromptBarHost::PrintCommandRunning() const {
  return m_frame.IsPrintPreview() && RunningPrintCommand() != nullptr;
}

bool FramePromptBarHost::PrintSettingsFlag() const {
  return PrintCommandRunning() && GetSettingValues()->PrintPreviewSettings != 0;
}

void FramePromptBarHost::DoPrintPaneAction(PrintPaneAction action) {
  if (!m_frame.IsPrintPreview())
    return;
  CPrint3Command* print = RunningPrintCommand();
  if (!print)
    return;
  switch (action) {
    case PrintPaneAction::postPrintMessage: {
      // Posted: the question it asks must not run inside the click.
      QPointer<CMainFrame> frame(&m_frame);
      QMetaObject::invokeMethod(
          &m_frame,
          [frame] {
            if (frame)
              frame->Requests().Handle(int(FrameRequest::kApplyPrinterSettingsToAllTabs), 0);
          },
          Qt::QueuedConnection);
      break;
    }
    case PrintPaneAction::recomputePrintArea:
      print->RecomputePrintArea();
      break;
    case PrintPaneAction::typeS:
      print->TypeFromBar(QStringLiteral("S"));
      break;
    case PrintPaneAction::typeZF:
      print->TypeFromBar(QStringLiteral("ZF"));
      break;
    case PrintPaneAction::repaintView:
      m_frame.View().update();
      break;
    case PrintPaneAction::flipUsePenTable:
      print->FlipUsePenTable();
      break;
    case PrintPaneAction::flipUsePrinterSettings:
      print->FlipUsePrinterSettings();
      break;
    case PrintPaneAction::flipUsePrintOrder:
      print->FlipUsePrintOrder();
      break;
    case PrintPaneAction::flipStampEnable:
      print->FlipStampEnable();
      break;
    case PrintPaneAction::flipPrintToFile:
      print->FlipPrintToFile();
      break;
    case PrintPaneAction::flipPrintPreview:
      print->FlipPrintPreview();
      break;
    case PrintPaneAction::flipAlwaysCenter:
      print->FlipAlwaysCenter();
      break;
    case PrintPaneAction::flipAllToBlack:
      print->FlipAllToBlack();
      break;
    case PrintPaneAction::typeTC:
      print->TypeFromBar(QStringLiteral("TC"), true);
      break;
    case PrintPaneAction::typeTW:
      print->TypeFromBar(QStringLiteral("TW"), true);
      break;
    case PrintPaneAction::typeU:
      print->TypeFromBar(QStringLiteral("U"));
      break;
    case PrintPaneAction::colorMapDialog:
      print->EditColorMap(false);
      break;
    case PrintPaneAction::colorMapDialogKeepingSettings:
      print->EditColorMapKeepingSettings();
      break;
    case PrintPaneAction::typeEL:
      print->TypeFromBar(QStringLiteral("EL"));
      break;
  }
  GetCommandProcessor().PostPromptRefresh();
}
