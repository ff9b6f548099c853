// The foreign-format load commands: each runs the dialog-driven load under
// its own id; DWG and DXF add the unit question.
#include "drawing/ui/DrawingLoadForeignCommands.h"

#include "config/Settings.h"
#include "formats/ui/DWGOptionsDialogs.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

// Sets the id of the foreign-format command and hands over to the shared
// CDrawingLoadCommand::Start. The id has to be set first, because it selects the dialog's file
// types and folders. DXF derives from DWG to inherit the unit question, which answers 1 to go on
// loading and 0 to stop.
IMPLEMENT_SERIAL(CMVDLoadCommand, CDrawingLoadCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CKSDLoadCommand, CDrawingLoadCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDWGLoadCommand, CDrawingLoadCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDXFLoadCommand, CDWGLoadCommand, 1, ClassCategory::plain);

bool CMVDLoadCommand::Start() {
  SetCommandId(CommandIds::kSlashMVDLOAD);
  return CDrawingLoadCommand::Start();
}

bool CKSDLoadCommand::Start() {
  SetCommandId(CommandIds::kSlashKSDLOAD);
  return CDrawingLoadCommand::Start();
}

bool CDWGLoadCommand::Start() {
  SetCommandId(CommandIds::kSlashDWGLOAD);
  return CDrawingLoadCommand::Start();
}

bool CDXFLoadCommand::Start() {
  SetCommandId(CommandIds::kSlashDXFLOAD);
  // Bypasses CDWGLoadCommand::Start, which would set the id to kSlashDWGLOAD.
  return CDrawingLoadCommand::Start();
}

QString CDWGLoadCommand::DWGUnitWord(int unit) {
  switch (unit) {
    case 1:
    case 6:
      return QStringLiteral(".Inch.");
    case 2:
      return QStringLiteral(".Feet.");
    case 3:
      return QStringLiteral(".Millimeter.");
    case 4:
      return QStringLiteral(".Centimeter.");
    case 5:
      return QStringLiteral(".Meter.");
    default:
      return {};
  }
}

int CDWGLoadCommand::AskDWGUnitOptions() {
  const QString misc = QStringLiteral("Misc");
  const QString once = QStringLiteral("TempDontShowDWGLoadOptions");
  // A missing value reads as 1, so the first call writes 0 and skips the question; the next one
  // reads 0 and goes on to DWGLoadOptionsWanted.
  if (ReadRegIntDefault(misc, once, 1) == 1) {
    WriteRegInt(misc, once, 0);
    return 1;
  }
  if (!DWGLoadOptionsWanted())
    return 1;
  CFileDWGLoadOptionsDlg dialog;
  if (dialog.exec() != QDialog::Accepted)
    return 0;
  // The unit is read after the dialog was accepted; 3 shows as [.Millimeter.], a value outside
  // 1..6 as [].
  UpdatePromptBar(kOptionBar,
                  QStringLiteral("  DWG Unit: [%1]").arg(DWGUnitWord(GetACADUnit(*GetSettingValues()))));
  return 1;
}
