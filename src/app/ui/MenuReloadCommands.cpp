/*
 * Four commands ask for the frame's user menus to be rebuilt and end at once. Each Start calls one
 * shared helper, whose flag decides whether the plug-ins folder is scanned again first. The helper
 * only queues the work, so Start returns before the menus have changed. The table at the end ties
 * each command text and id to its class.
 */
#include "app/ui/MenuReloadCommands.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameUserMenus.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CommandRows.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QTimer>

IMPLEMENT_SERIAL(CReloadCustomMenuCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCustomRefreshCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CReloadPluginMenuCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPlugInsRefreshCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Queued: the pick that ran the command may come from the menu rebuilt.
void RebuildUserMenus(bool rescanPlugIns) {
  CMainFrame* frame = GetMainFrame();
  FrameUserMenus* menus = frame ? FrameUserMenus::Of(*frame) : nullptr;
  // Without a frame or its menus the request is dropped, yet the commands still report success.
  if (!menus)
    return;
  // The menus object is the timer's context, so the rebuild is cancelled if it is destroyed first.
  QTimer::singleShot(0, menus, [menus, rescanPlugIns] {
    if (rescanPlugIns)
      menus->ReloadPlugInsMenu();
    else
      menus->BuildMenuBarMenus();
  });
}

}  // namespace

bool CReloadCustomMenuCommand::Start() {
  RebuildUserMenus(false);
  ShowPromptMessage(QStringLiteral("[Custom menu reloaded]"));
  return true;
}

bool CCustomRefreshCommand::Start() {
  RebuildUserMenus(false);
  return true;
}

bool CReloadPluginMenuCommand::Start() {
  RebuildUserMenus(true);
  ShowPromptMessage(QStringLiteral("[Plugins menu reloaded]"));
  return true;
}

bool CPlugInsRefreshCommand::Start() {
  RebuildUserMenus(true);
  return true;
}

constexpr CommandRow kMenuReloadCommandsRows[] = {
    {"/RCM", CommandIds::kSlashRCM, RUNTIME_CLASS(CReloadCustomMenuCommand), "Reload Custom Menu", "File", 7},
    {"/CUSTOMREFRESH", CommandIds::kSlashCUSTOMREFRESH, RUNTIME_CLASS(CCustomRefreshCommand)},
    {"/RPM", CommandIds::kSlashRPM, RUNTIME_CLASS(CReloadPluginMenuCommand), "Reload Plugins Menu", "File", 7},
    {"/PUREFRESH", CommandIds::kSlashPUREFRESH, RUNTIME_CLASS(CPlugInsRefreshCommand)},
};
COMMAND_FAMILY(MenuReloadCommands, CommandSet::kMain, kMenuReloadCommandsRows)
