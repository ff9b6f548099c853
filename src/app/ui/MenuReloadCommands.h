// The commands that rebuild the frame's menus from the user's files: "/RCM"
// and "/CUSTOMREFRESH" the Custom menu, "/RPM" and "/PUREFRESH" the PlugIns
// menu after a new scan of the plug-ins folder (and the Custom menu with it).
#pragma once

#include "commands/CCommand.h"

class CReloadCustomMenuCommand : public CCommand {
  DECLARE_SERIAL(CReloadCustomMenuCommand)
public:
  bool Start() override;
};

class CCustomRefreshCommand : public CCommand {
  DECLARE_SERIAL(CCustomRefreshCommand)
public:
  bool Start() override;
};

class CReloadPluginMenuCommand : public CCommand {
  DECLARE_SERIAL(CReloadPluginMenuCommand)
public:
  bool Start() override;
};

class CPlugInsRefreshCommand : public CCommand {
  DECLARE_SERIAL(CPlugInsRefreshCommand)
public:
  bool Start() override;
};
