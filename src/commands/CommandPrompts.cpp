// The command's side of the prompt bars: writing a bar, the view's prompt
// message line, the prompt caret and the command line's typed text.
#include "commands/CCommand.h"

#include "app/CTranslationTable.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"

void CCommand::UpdatePromptBar(int kind, const QString& text) {
  QString shown = text;
  switch (kind) {
    case kTitleBar:
      if (shown.isEmpty())
        shown = GetTitle();
      break;
    case kPromptBar:
      if (shown.isEmpty())
        shown = GetPrompt();
      break;
    case kOptionBar:
      if (shown.isEmpty())
        shown = GetOptionLine();
      break;
    default:
      return;
  }
  // The program's own texts in the user's language, the typed text kept.
  if (CTranslationTable* table = Host().GetTranslationTable()) {
    if (kind == kOptionBar)
      shown = table->TranslatePromptLine(shown);
    else if (kind == kPromptBar)
      shown = table->LocalPrompt(shown, GetInputText());
    else
      shown = table->LocalText(shown);
  }
  if (CCommandProcessor* processor = GetProcessor())
    processor->WritePromptBar(kind, shown);
}

void CCommand::ShowPromptMessage(const QString& text) {
  if (CCommandProcessor* processor = GetProcessor())
    processor->ShowPromptMessage(text);
  else
    Host().SetPrompt(text);
}

void CCommand::ResetPromptCaret(bool force) {
  if (!force && !m_caretResetAllowed)
    return;
  if (CCommandProcessor* processor = GetProcessor())
    processor->ResetPromptCaret(force);
}

QString CCommand::GetInputText() const {
  const CCommandProcessor* processor = GetProcessor();
  return processor ? processor->GetInputText() : QString();
}

void CCommand::SetInputText(const QString& text, bool reset) {
  CCommandProcessor* processor = GetProcessor();
  if (!processor)
    return;
  if (reset)
    processor->SetPromptCaret(-1);
  processor->SetInputText(text);
}

QString CCommand::HighlightOption(const QString& item) {
  return QStringLiteral("{_%1_}").arg(item);
}
