// The table rows of the drawing load and save commands.
#include "drawing/ui/FileCommands.h"

#include "commands/CommandIds.h"
#include "commands/CommandTable.h"
#include "drawing/ui/DrawingLoadCommands.h"
#include "drawing/ui/DrawingLoadForeignCommands.h"
#include "drawing/ui/DrawingSaveCommands.h"

void RegisterFileCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const QString file = QStringLiteral("File");
  table.AddCommand(QStringLiteral("DL"), kDL, QStringLiteral("Drawing Load"), file,
                   RUNTIME_CLASS(CDrawingLoadCommand), 0);
  table.AddCommand(QStringLiteral("IM"), kIM, QStringLiteral("Import"), file, RUNTIME_CLASS(CDrawingLoadCommand), 0);
  table.AddName(QStringLiteral(".LOADFONT"), kDotLOADFONT, RUNTIME_CLASS(CDrawingLoadCommand));
  table.AddCommand(QStringLiteral("/LAYERLOAD"), kSlashLAYERLOAD, QStringLiteral("Layer Load"), file,
                   RUNTIME_CLASS(CDrawingLoadCommand), 0);
  table.AddName(QStringLiteral(".NEWDRAWING"), kDotNEWDRAWING, RUNTIME_CLASS(CDrawingNewCommand));
  table.AddCommand(QStringLiteral("/MVDLOAD"), kSlashMVDLOAD, QStringLiteral("Load MVD"), file,
                   RUNTIME_CLASS(CMVDLoadCommand), 0);
  table.AddCommand(QStringLiteral("/KSDLOAD"), kSlashKSDLOAD, QStringLiteral("Load KSD"), file,
                   RUNTIME_CLASS(CKSDLoadCommand), 0);
  table.AddCommand(QStringLiteral("/DWGLOAD"), kSlashDWGLOAD, QStringLiteral("Load DWG"), file,
                   RUNTIME_CLASS(CDWGLoadCommand), 0);
  table.AddCommand(QStringLiteral("/DXFLOAD"), kSlashDXFLOAD, QStringLiteral("Load DXF"), file,
                   RUNTIME_CLASS(CDXFLoadCommand), 0);
  table.AddCommand(QStringLiteral("DS"), kDS, QStringLiteral("Save"), file, RUNTIME_CLASS(CDrawingSaveCommand), 0);
  table.AddCommand(QStringLiteral("V3"), kV3, QStringLiteral("Save As v3.0"), file,
                   RUNTIME_CLASS(CDrawingSaveV3Command), 0);
  table.AddCommand(QStringLiteral("V4"), kV4, QStringLiteral("Save As v4.0"), file,
                   RUNTIME_CLASS(CDrawingSaveV4Command), 0);
  table.AddCommand(QStringLiteral("V5"), kV5, QStringLiteral("Save As v5.0"), file,
                   RUNTIME_CLASS(CDrawingSaveV5Command), 0);
  table.AddCommand(QStringLiteral("V6"), kV6, QStringLiteral("Save As v6.1"), file,
                   RUNTIME_CLASS(CDrawingSaveV6Command), 0);
  table.AddCommand(QStringLiteral("V7"), kV7, QStringLiteral("Save As v7.1"), file,
                   RUNTIME_CLASS(CDrawingSaveV7Command), 0);
  table.AddCommand(QStringLiteral("V8"), kV8, QStringLiteral("Save As v8.1"), file,
                   RUNTIME_CLASS(CDrawingSaveV8Command), 0);
  table.AddCommand(QStringLiteral("V9"), kV9, QStringLiteral("Save As v9.1"), file,
                   RUNTIME_CLASS(CDrawingSaveV9Command), 0);
  table.AddCommand(QStringLiteral("V0"), kV0, QStringLiteral("Save As v10.1"), file,
                   RUNTIME_CLASS(CDrawingSaveV10Command), 0);
  table.AddName(QStringLiteral("/EMERGENCYSAVE"), kSlashEMERGENCYSAVE, RUNTIME_CLASS(CDrawingSaveCommand));
  table.AddCommand(QStringLiteral("/DWGSAVE"), kSlashDWGSAVE, QStringLiteral("Save DWG"), file,
                   RUNTIME_CLASS(CDWGSaveCommand), 0);
  table.AddCommand(QStringLiteral("/DXFSAVE"), kSlashDXFSAVE, QStringLiteral("Save DXF"), file,
                   RUNTIME_CLASS(CDXFSaveCommand), 0);
}
