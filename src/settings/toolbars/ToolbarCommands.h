// The commands on the command bars as a whole: the customise sheet
// ("/TOOLBAR", "/CUSTOMIZETOOLBARS"), the vault ("/SAVETOOLBARS",
// "/RESTORETOOLBARS"), the transfer file ("/TRANSFERTOOLBARS"), the
// tabbed toolbar's switch ("/TTBAR") and the text toolbar's ("/TBTEXT",
// which runs over any command). Each does its work at its start.
#pragma once

#include "commands/CCommand.h"

class CToolbarCommand : public CCommand {
  DECLARE_SERIAL(CToolbarCommand)
public:
  bool Start() override;
};

class CCustomizeToolbarsCommand : public CCommand {
  DECLARE_SERIAL(CCustomizeToolbarsCommand)
public:
  bool Start() override;
};

class CSaveToolbarsCommand : public CCommand {
  DECLARE_SERIAL(CSaveToolbarsCommand)
public:
  bool Start() override;
};

class CRestoreToolbarsCommand : public CCommand {
  DECLARE_SERIAL(CRestoreToolbarsCommand)
public:
  bool Start() override;
};

class CTransferToolbarsCommand : public CCommand {
  DECLARE_SERIAL(CTransferToolbarsCommand)
public:
  bool Start() override;
};

class CTabbedToolbarCommand : public CCommand {
  DECLARE_SERIAL(CTabbedToolbarCommand)
public:
  bool Start() override;
};

class CTextToolbarCommand : public CCommand {
  DECLARE_SERIAL(CTextToolbarCommand)
public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
};

// The registry key (below the environment root) that arms the vault's tabs
// for the next start.
inline const QString kRestoreToolbarFromVaultKey = QStringLiteral("RestoreToolbarFromVault");
