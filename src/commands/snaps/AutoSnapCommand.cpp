// The auto-snap switch, its options and the pick of sticky snaps.
#include "commands/snaps/AutoSnapCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/ActiveSnapView.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/snaps/SnapObjectPick.h"
#include "commands/snaps/SnapDistanceCommand.h"
#include "commands/snaps/SnapOptionsDialog.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

// Switches auto-snap, opens its options dialog, or waits for an object whose snap points become
// sticky. Start decides which, from the settings, the command id, the Shift key and whether the
// command was repeated inside itself; it returns true when the work is done and false to wait for
// a pick. OnPointInput then finds the object and hands it to the active view's tracker. After a
// toggle the tracker's hover timer has to be brought in line with AutoSnapMode, which
// FollowAutoSnapMode does.
IMPLEMENT_SERIAL(CAutoSnapCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAutoSnapOptionsCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kTab = 9;

// Lines, circles, arcs, beziers, complex curves and parabolas.
bool IsStickyType(int type) {
  using namespace EntityType;
  return type == kLine || type == kCircle || type == kArc || type == kBezier || type == kComplexCurve ||
         type == kParabola;
}

// The nearest such object within the pick tolerance, or null.
CDrawObject* FindStickyObject(DrawingDocument* doc, const CFPoint& p) {
  // Only the object matters here, so the nearest point that the search writes to `on` is dropped.
  SnapPickRule rule;
  rule.leastInches = 0.01;
  rule.isKind = IsStickyType;
  rule.firstDrawnOnTie = true;
  CFPoint on;
  return FindSnapObjectNear(doc, p, rule, on);
}

void FollowAutoSnapMode() {
  if (CSnapPreviewTracker* tracker = GetActiveSnapTracker())
    tracker->EnableHoverTimer(GetSettingValues()->AutoSnapMode != 0);
}

}  // namespace

void RunAutoSnapOptionsDialog() {
  CSnapOptionsDlg dialog(GetActiveSnapTracker(), QApplication::activeWindow());
  dialog.exec();
}

QString CAutoSnapCommand::GetPrompt() const {
  return QStringLiteral("Select object > ") + GetInputText();
}

void CAutoSnapCommand::ToggleAutoSnap() {
  ToggleFlagValue(GetSettingValues()->AutoSnapMode);
}

bool CAutoSnapCommand::Start() {
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  Settings& c = *GetSettingValues();
  if (!IsRepeatOfParent()) {
    // This test comes before the one on the command id, so with the value 4 both AS and /AST wait
    // for a pick instead of toggling.
    if (c.AutoSnapShowSnaps == 4)
      return false;
    if (GetCommandId() == CommandIds::kSlashAST) {
      ToggleAutoSnap();
      FollowAutoSnapMode();
      return true;
    }
    // A macro never reaches the dialog through Shift: for it, as for a plain AS, AutoSnapOptions
    // alone chooses between dialog and toggle. Shift held outside a macro skips this block and
    // opens the dialog below.
    if (IsMacroStarted() || !Host().IsShiftDown()) {
      if (c.AutoSnapOptions != 0) {
        RunAutoSnapOptionsDialog();
      } else {
        ToggleAutoSnap();
        ShowPromptMessage(
            QStringLiteral("[/ASO]=Auto.Snap.Options -- AutoSnap([%1])").arg(OnOffBlankText(c.AutoSnapMode)));
      }
      FollowAutoSnapMode();
      return true;
    }
  }
  RunAutoSnapOptionsDialog();
  return true;
}

CCommandResult CAutoSnapCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* object = FindStickyObject(GetDocument(), point);
  CSnapPreviewTracker* tracker = GetActiveSnapTracker();
  // Without an active tracker there is nothing to hold the sticky points, so this case ends like a
  // missed pick, with the same message and no kDone.
  if (object == nullptr || tracker == nullptr) {
    tv::MessageBox(QStringLiteral("Object not found - please try again."));
    return {};
  }
  // The pick belongs to this command, which asks for sticky points itself.
  tracker->MakeSticky(point, false, object);
  return CCommandResult(CCommandResult::kDone);
}

bool CAutoSnapCommand::OnTextInput(const QString& text) {
  QString t = text;
  // Typed text has no meaning in this command; it is taken in and closed on a copy without being
  // read.
  BeginTextInput(t);
  EndTextInput(t, 0);
  return true;
}

bool CAutoSnapCommand::OnChar(unsigned character) {
  if (character != kTab)
    return false;
  RunAutoSnapOptionsDialog();
  return true;
}

bool CAutoSnapOptionsCommand::Start() {
  RunAutoSnapOptionsDialog();
  return true;
}

// AS and /AST share one class, which is why Start has to look at the command id.
constexpr CommandRow kAutoSnapCommandsRows[] = {
    WithCheck({"AS", CommandIds::kAS, RUNTIME_CLASS(CAutoSnapCommand), "AutoSnap", "Snaps", 7},
              CheckedWhileOn(TV_MENU_SETTING(AutoSnapMode))),
    {"/AST", CommandIds::kSlashAST, RUNTIME_CLASS(CAutoSnapCommand)},
    {"/ASO", CommandIds::kSlashASO, RUNTIME_CLASS(CAutoSnapOptionsCommand), "AutoSnap Options", "Snaps", 7},
};
COMMAND_FAMILY(AutoSnapCommands, CommandSet::kMain, kAutoSnapCommandsRows)
