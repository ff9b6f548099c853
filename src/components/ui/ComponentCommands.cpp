#include "components/ui/ComponentCommands.h"

#include "commands/CommandTable.h"
#include "commands/SelectionCommands.h"
#include "components/ui/AttributeCommands.h"
#include "components/ui/CAtbAttachCommand.h"
#include "components/ui/CAtbCreateCommand.h"
#include "components/ui/CAtbSettingsCommand.h"
#include "components/ui/CComponentChangeCommand.h"
#include "components/ui/CComponentCreateCommands.h"
#include "components/ui/CDefCommand.h"
#include "components/ui/CEditAttachedAttribCommand.h"
#include "components/ui/CInsertionPointCommand.h"
#include "components/ui/CComponentListDialog.h"
#include "components/ui/CComponentRemoveCommand.h"
#include "components/ui/CComponentReplaceCommand.h"
#include "components/ui/CComponentPlaceCommand.h"
#include "components/ui/ComponentFileCommands.h"
#include "components/ui/ComponentSettingCommands.h"
#include "components/ui/CSelectionAtbExportCommand.h"
#include "components/ui/CSelectionGroupCommand.h"
#include "components/ui/PlacementTransformCommands.h"
#include "entities/CDrawObject.h"
#include "util/CommandIds.h"

void RegisterComponentCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const auto add = [&table](const char* code, quint32 id, const char* description, const CRuntimeClass* runtimeClass) {
    table.AddCommand(QString::fromLatin1(code), id, QString::fromLatin1(description),
                     QStringLiteral("Component"), runtimeClass, 0);
  };
  const auto hidden = [&table](const char* code, quint32 id, const CRuntimeClass* runtimeClass) {
    table.AddName(QString::fromLatin1(code), id, runtimeClass);
  };
  add("CP", kCP, "Component Place", RUNTIME_CLASS(CComponentPlaceCommand));
  hidden(".CONCOM", kDotCONCOM, RUNTIME_CLASS(CComponentPlaceCommand));
  hidden(".CPFROMIP", kDotCPFROMIP, RUNTIME_CLASS(CComponentPlaceCommand));
  hidden("/CPCQ", kSlashCPCQ, RUNTIME_CLASS(CComponentPlaceCommand));
  // ".X28" is a selection row; the selection engine replaces through this.
  SetSelectionReplaceAction(&CComponentReplaceCommand::ReplaceSelectedComponents);
  // "CC" and "MG" are selection rows: they start these once the selection is made.
  hidden(".X24", kDotX24, RUNTIME_CLASS(CSelectionComponentCreateCommand));
  hidden(".ATCP", kDotATCP, RUNTIME_CLASS(CAtbAttachCommand));
  hidden(".ATCC", kDotATCC, RUNTIME_CLASS(CAtbAttachCommand));
  add("CL", kCL, "Component Load", RUNTIME_CLASS(CComponentLoadCommand));
  add("CD", kCD, "Component Dump", RUNTIME_CLASS(CComponentSaveCommand));
  table.AddCommand(QStringLiteral("DU"), kDU, QStringLiteral("Definition Unload"), QStringLiteral("Utility"),
                   RUNTIME_CLASS(CDefUnloadCommand), 0);
  add("CX", kCX, "Component Remove", RUNTIME_CLASS(CComponentRemoveCommand));
  add("CN", kCN, "Comp Replace", RUNTIME_CLASS(CComponentReplaceCommand));
  hidden(".CONXRC", kDotCONXRC, RUNTIME_CLASS(CComponentReplaceCommand));
  hidden(".X32", kDotX32, RUNTIME_CLASS(CSelectionComponentChangeCommand));
  add("CQ", kCQ, "Component List", RUNTIME_CLASS(CComponentListCommand));
  add("IP", kIP, "Insertion Point", RUNTIME_CLASS(CInsertionPointCommand));
  hidden("/EDITATB", kSlashEDITATB, RUNTIME_CLASS(CEditAttachedAttribCommand));
  table.AddCommand(QStringLiteral("AT"), kAT, QStringLiteral("Attribute Cmds"), QStringLiteral("Attributes"),
                   RUNTIME_CLASS(CAttributeCommand), 0);
  hidden(".AE", kDotAE, RUNTIME_CLASS(CAtbEditCommand));
  hidden(".DE", kDotDE, RUNTIME_CLASS(CAtbDetachCommand));
  hidden(".AD", kDotAD, RUNTIME_CLASS(CAtbDisplayCommand));
  table.AddCommand(QStringLiteral("/DEF"), kSlashDEF, QStringLiteral("Definition Examine"),
                   QStringLiteral("Macro Command"), RUNTIME_CLASS(CDefCommand), 0);
  hidden(".AS", kDotAS, RUNTIME_CLASS(CAtbSettingsCommand));
  add("CW", kCW, "Window Component Create", RUNTIME_CLASS(CWindowComponentCreateCommand));
  add("WT", kWT, "Window Text", RUNTIME_CLASS(CWindowTextCommand));
  hidden(".WINTEXT", kWT, RUNTIME_CLASS(CWindowTextCommand));
  hidden(".AC", kDotAC, RUNTIME_CLASS(CAtbCreateCommand));
  hidden(".AT", kDotAT, RUNTIME_CLASS(CAtbAttachCommand));
  hidden(".ATCQ", kDotATCQ, RUNTIME_CLASS(CAtbAttachCommand));
  // ".XA" and "GP" are selection rows: they start these once the selection is made.
  hidden(".X25", kDotX25, RUNTIME_CLASS(CSelectionAtbExportCommand));
  hidden(".X40", kDotX40, RUNTIME_CLASS(CSelectionGroupCommand));
  add("CR", kCR, "Component Rotate", RUNTIME_CLASS(CComponentRotateCommand));
  add("CZ", kCZ, "Component Scale", RUNTIME_CLASS(CComponentScaleCommand));
  add("XY", kXY, "Explode Destination Layer", RUNTIME_CLASS(CCompExplodeDestLayerCommand));
  hidden(".CONXRT", kDotCONXRT, RUNTIME_CLASS(CRotateComponentCommand));
  hidden(".CONXCZ", kDotCONXCZ, RUNTIME_CLASS(CScaleComponentCommand));
}
