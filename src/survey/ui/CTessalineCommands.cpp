// The hidden view commands of the survey set.
#include "survey/ui/CTessalineCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/TabOperations.h"
#include "display/ThreeDCamera.h"
#include "display/ui/CGLRenderer.h"
#include "display/ui/CLightingControlDlg.h"
#include "display/ui/ThreeDViewTarget.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

IMPLEMENT_SERIAL(CTessalineCommands, CCommand, 1, ClassCategory::plain);

namespace {

// Ties a command id to its direction. Lookup goes by id, so the order of the rows does not matter.
struct StandardViewRow {
  quint32 commandId;
  StandardView view;
};

// ".V6" and ".V7" keep their ids although the south-east view comes first.
constexpr StandardViewRow kStandardViews[] = {
    {CommandIds::kDotV1, {1003, Point3D{0, -1, 1}, Point3D{0, 0, 1}}},
    {CommandIds::kDotV2, {1002, Point3D{0, 0, 1}, Point3D{0, 0, 0}}},
    {CommandIds::kDotV3, {1004, Point3D{-1, 0, 1}, Point3D{0, 0, 1}}},
    {CommandIds::kDotV4, {1005, Point3D{1, 0, 1}, Point3D{0, 0, 1}}},
    {CommandIds::kDotV5, {1006, Point3D{0, 1, 1}, Point3D{0, 0, 1}}},
    {CommandIds::kDotV6, {1009, Point3D{1, -1, 1}, Point3D{0, 0, 0}}},
    {CommandIds::kDotV7, {1008, Point3D{-1, -1, 1}, Point3D{0, 0, 0}}},
    {CommandIds::kDotV8, {1007, Point3D{-1, 1, 1}, Point3D{0, 0, 0}}},
    {CommandIds::kDotV9, {1010, Point3D{1, 1, 1}, Point3D{0, 0, 0}}},
};

}  // namespace

// Returns a copy of the matching row's view, so callers hold no reference into the table. The id
// of ".V1", for example, yields view code 1003, while the id of ".V10" matches no row and yields
// nullopt.
std::optional<StandardView> StandardViewOfCommand(quint32 commandId) {
  for (const StandardViewRow& row : kStandardViews) {
    if (row.commandId == commandId)
      return row.view;
  }
  return std::nullopt;
}

// One class serves all eleven commands and tells them apart by command id. Every path returns
// true, including the one that only reports a missing view.
bool CTessalineCommands::Start() {
  // ".V10" and ".V11" are dealt with before the view is looked up, so both work with no
  // three-dimensional view open.
  if (GetCommandId() == CommandIds::kDotV10) {
    // The first drawing tab, as from the three-dimensional view's tab.
    if (TabOperations* tabs = Host().GetTabOperations()) {
      const QStringList names = tabs->TabNames();
      // With no tabs, front() would have no element to return, so the command then ends without
      // selecting anything.
      if (!names.isEmpty())
        tabs->SelectTabByText(names.front());
    }
    return true;
  }
  if (GetCommandId() == CommandIds::kDotV11) {
    RunLightingControlDialog(Host().GetViewWindow());
    return true;
  }
  ThreeDViewTarget* view = ThreeDViewTarget::Active();
  const std::optional<StandardView> standard = StandardViewOfCommand(GetCommandId());
  // Both conditions are tested before either value is used; below this block view and standard can
  // be dereferenced.
  if (view == nullptr || !standard) {
    // The standard views belong to the three-dimensional view.
    ErrorBeep();
    ShowPromptMessage(QStringLiteral("[No three-dimensional view open]"));
    return true;
  }
  // Only the view code is used here: it sets the renderer's direction and picks the status text.
  // The redraw comes last so that it shows the new direction.
  view->Renderer().SetStandardView(standard->viewCode);
  ShowPromptMessage(QString::fromLatin1(StandardViewStatusName(standard->viewCode)));
  view->Redraw();
  return true;
}

constexpr CommandRow kTessalineViewCommandsRows[] = {
    {".V1", CommandIds::kDotV1, RUNTIME_CLASS(CTessalineCommands)},
    {".V2", CommandIds::kDotV2, RUNTIME_CLASS(CTessalineCommands)},
    {".V3", CommandIds::kDotV3, RUNTIME_CLASS(CTessalineCommands)},
    {".V4", CommandIds::kDotV4, RUNTIME_CLASS(CTessalineCommands)},
    {".V5", CommandIds::kDotV5, RUNTIME_CLASS(CTessalineCommands)},
    {".V6", CommandIds::kDotV6, RUNTIME_CLASS(CTessalineCommands)},
    {".V7", CommandIds::kDotV7, RUNTIME_CLASS(CTessalineCommands)},
    {".V8", CommandIds::kDotV8, RUNTIME_CLASS(CTessalineCommands)},
    {".V9", CommandIds::kDotV9, RUNTIME_CLASS(CTessalineCommands)},
    {".V10", CommandIds::kDotV10, RUNTIME_CLASS(CTessalineCommands)},
    {".V11", CommandIds::kDotV11, RUNTIME_CLASS(CTessalineCommands)},
};
// These rows belong to the survey set, whereas "/TESSALINE", which switches that set, is
// registered in the main one.
COMMAND_FAMILY(TessalineViewCommands, CommandSet::kSurvey, kTessalineViewCommandsRows)
