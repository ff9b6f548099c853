// The prompt bars' requests, carried to the frame and the view.
#include "app/ui/FramePromptBarHost.h"

#include "app/CVantroDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/DocumentTabsAccess.h"
#include "app/ui/FrameServices.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"

#include <QApplication>
#include <QKeyEvent>

void FramePromptBarHost::SendCommand(quint32 id) {
  m_frame.SendCommand(int(id));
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
