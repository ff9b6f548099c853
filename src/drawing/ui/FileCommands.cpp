// The table rows of the drawing load and save commands.
#include "drawing/ui/FileCommands.h"

#include "commands/CommandTable.h"
#include "drawing/ui/DrawingLoadCommands.h"
#include "drawing/ui/DrawingLoadForeignCommands.h"
#include "drawing/ui/DrawingSaveCommands.h"
#include "util/CommandIds.h"

namespace {

// One row: a description of null registers a hidden name.
struct FileRow {
  const char* code;
  quint32 id;
  const char* description;
  const CRuntimeClass* runtimeClass;
  unsigned version = 0;  // the major version that brought the command
};

}  // namespace

void RegisterFileCommands(CCommandAlias& table) {
  using namespace CommandIds;
  const FileRow rows[] = {
      {"DL", kDL, "Drawing Load", RUNTIME_CLASS(CDrawingLoadCommand)},
      {"IM", kIM, "Import", RUNTIME_CLASS(CDrawingLoadCommand)},
      {".LOADFONT", kDotLOADFONT, nullptr, RUNTIME_CLASS(CDrawingLoadCommand)},
      {"/LAYERLOAD", kSlashLAYERLOAD, "Layer Load", RUNTIME_CLASS(CDrawingLoadCommand)},
      {".NEWDRAWING", kDotNEWDRAWING, nullptr, RUNTIME_CLASS(CDrawingNewCommand)},
      {"/MVDLOAD", kSlashMVDLOAD, "Load MVD", RUNTIME_CLASS(CMVDLoadCommand)},
      {"/KSDLOAD", kSlashKSDLOAD, "Load KSD", RUNTIME_CLASS(CKSDLoadCommand)},
      {"/DWGLOAD", kSlashDWGLOAD, "Load DWG", RUNTIME_CLASS(CDWGLoadCommand)},
      {"/DXFLOAD", kSlashDXFLOAD, "Load DXF", RUNTIME_CLASS(CDXFLoadCommand)},
      {"DS", kDS, "Save", RUNTIME_CLASS(CDrawingSaveCommand)},
      {"V3", kV3, "Save As v3.0", RUNTIME_CLASS(CDrawingSaveV3Command), 4},
      {"V4", kV4, "Save As v4.0", RUNTIME_CLASS(CDrawingSaveV4Command), 5},
      {"V5", kV5, "Save As v5.0", RUNTIME_CLASS(CDrawingSaveV5Command), 6},
      {"V6", kV6, "Save As v6.1", RUNTIME_CLASS(CDrawingSaveV6Command), 7},
      {"V7", kV7, "Save As v7.1", RUNTIME_CLASS(CDrawingSaveV7Command), 8},
      {"V8", kV8, "Save As v8.1", RUNTIME_CLASS(CDrawingSaveV8Command), 9},
      {"V9", kV9, "Save As v9.1", RUNTIME_CLASS(CDrawingSaveV9Command), 10},
      {"V0", kV0, "Save As v10.1", RUNTIME_CLASS(CDrawingSaveV10Command), 11},
      {"/EMERGENCYSAVE", kSlashEMERGENCYSAVE, nullptr, RUNTIME_CLASS(CEmergencySaveCommand)},
      {"/DWGSAVE", kSlashDWGSAVE, "Save DWG", RUNTIME_CLASS(CDWGSaveCommand), 7},
      {"/DXFSAVE", kSlashDXFSAVE, "Save DXF", RUNTIME_CLASS(CDXFSaveCommand), 7},
  };
  for (const FileRow& row : rows) {
    const QString code = QString::fromLatin1(row.code);
    if (row.description)
      table.AddCommand(code, row.id, QString::fromLatin1(row.description), QStringLiteral("File"),
                       row.runtimeClass, row.version);
    else
      table.AddName(code, row.id, row.runtimeClass);
  }
}
