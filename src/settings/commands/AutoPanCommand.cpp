// The auto pan command and its table row.
#include "settings/commands/AutoPanCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Keeps the DragPanActive setting at 1 while the command runs. Start arms it, and Disarm, called
// on both finish and cancel, puts the setting, cursor and marker back.
IMPLEMENT_SERIAL(CAutoPanCommand, CCommand, 1, ClassCategory::plain);

// Resets only the setting; the view is left alone here.
CAutoPanCommand::~CAutoPanCommand() {
  // A command left without its end still gives the left button back.
  if (m_armed)
    GetSettingValues()->DragPanActive = 0;
}

bool CAutoPanCommand::Start() {
  if (IsRepeatOfParent())
    return true;
  if (CommandView* view = GetCommandView()) {
    view->HideCursorMarks();
    view->SetCursorMarkerSuppressed(true);
    view->SetCommandCursor(CommandView::CursorShape::kPan);
  }
  GetSettingValues()->DragPanActive = 1;
  // Stays false when Start returned early for a repeat, so the end of that repeat does not clear a
  // setting it never made.
  m_armed = true;
  return false;
}

bool CAutoPanCommand::OnSetCursor() {
  if (CommandView* view = GetCommandView())
    view->SetCommandCursor(CommandView::CursorShape::kPan);
  return true;
}

void CAutoPanCommand::Disarm() {
  if (!m_armed)
    return;
  // Cleared first, so a later cancel, finish or destructor finds nothing left to undo.
  m_armed = false;
  GetSettingValues()->DragPanActive = 0;
  if (CommandView* view = GetCommandView()) {
    view->HideCursorMarks();
    view->SetCursorMarkerSuppressed(false);
    view->SetCommandCursor(CommandView::CursorShape::kDefault);
  }
}

void CAutoPanCommand::OnFinish() {
  Disarm();
  CCommand::OnFinish();
}

void CAutoPanCommand::OnCancel() {
  Disarm();
  CCommand::OnCancel();
}

constexpr CommandRow kAutoPanCommandsRows[] = {
    {"AP", CommandIds::kAP, RUNTIME_CLASS(CAutoPanCommand), "Auto Pan", "Zooms", 3},
};
COMMAND_FAMILY(AutoPanCommands, CommandSet::kMain, kAutoPanCommandsRows)
