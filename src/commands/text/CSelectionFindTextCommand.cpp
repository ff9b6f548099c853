// The find text command and the rows of the text search and spelling actions.
#include "commands/text/CSelectionFindTextCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/text/CSpellCheckCommand.h"
#include "commands/text/FindReplaceDialogs.h"
#include "platform/RuntimeClass.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

// Shows a modeless dialog and ties its life to the command: Start creates it, and both OnCancel
// and OnFinish destroy it before they pass on to the base class. Closing the dialog comes back
// through OnDialogClosed, which has the command cancelled.
IMPLEMENT_SERIAL(CSelectionFindTextCommand, CCommand, 1, ClassCategory::plain);

CSelectionFindTextCommand::CSelectionFindTextCommand() = default;
CSelectionFindTextCommand::~CSelectionFindTextCommand() = default;

bool CSelectionFindTextCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  m_dialog = std::make_unique<CFindTextDlg>(*this);
  m_dialog->show();
  // False keeps the command running, since show() returns at once with the dialog still open.
  return false;
}

void CSelectionFindTextCommand::OnCancel() {
  m_dialog.reset();
  CCommand::OnCancel();
}

void CSelectionFindTextCommand::OnFinish() {
  m_dialog.reset();
  CCommand::OnFinish();
}

QString CSelectionFindTextCommand::GetTitle() const {
  return QStringLiteral("Find Text");
}

QString CSelectionFindTextCommand::GetPrompt() const {
  return QStringLiteral("Find and replace in the selected text...");
}

void CSelectionFindTextCommand::OnDialogClosed() {
  // Posted and not run on the spot, because OnCancel destroys the dialog that is just reporting
  // its own close.
  PostCancelCommand();
}

constexpr CommandRow kFindSpellCommandsRows[] = {
    {".X34", CommandIds::kDotX34, RUNTIME_CLASS(CSelectionSpellCheckCommand)},
    {".X50", CommandIds::kDotX50, RUNTIME_CLASS(CSelectionFindTextCommand)},
};
COMMAND_FAMILY(FindSpellCommands, CommandSet::kMain, kFindSpellCommandsRows)
