// The load dialog rows: each load command's file types and folders.
#include "drawing/ui/DrawingLoadDialogSetup.h"

#include "app/FileKinds.h"
#include "config/Settings.h"
#include "util/CommandIds.h"

namespace {

// Kept for the run only, like the folders' last choice within a session.
int g_importFilterPosition = 0;

// A filter is a run of label|pattern| pairs closed by one more bar; the dialog counts its pairs
// from 1.
const QString kFontFilter = QStringLiteral("Trelvar Fonts (*.zqf)|*.zqf||");
// The open, layer-load and import dialogs list the file kinds' rows.
const QString kDrawingFilter = BuiltinFileKinds().DialogFilter(FileDialogKind::kOpen);
const QString kLayerLoadFilter = BuiltinFileKinds().DialogFilter(FileDialogKind::kLayerLoad);
// Its rows are matched by position with kImportExtensions and with the folders in ImportSetup, so
// a row added, dropped or moved in the file kinds needs the same change in both lists.
const QString kImportFilter = BuiltinFileKinds().DialogFilter(FileDialogKind::kImport);
const QString kOlderDrawingFilter =
    QStringLiteral("Kestrin Drawings (*.ksd)|*.ksd|Kestrin 5.0 Drawings (*.dwg)|*.dwg||");
const QString kDwgFilter = QStringLiteral("AutoCAD DWG (*.dwg)|*.dwg|AutoCAD DXF (*.dxf)|*.dxf||");
const QString kDxfFilter = QStringLiteral("AutoCAD DXF (*.dxf)|*.dxf|AutoCAD DWG (*.dwg)|*.dwg||");
const QString kOtherDrawingFilter = QStringLiteral("Morvane Drawings (*.mvd)|*.mvd||");

// The import filter's types by position, as default extensions.
const QStringList kImportExtensions = {QStringLiteral("ksd"), QStringLiteral("dwg"), QStringLiteral("dxf"),
                                       QStringLiteral("mvd"), QStringLiteral("ai"),  QStringLiteral("wmf"),
                                       QStringLiteral("dpf")};

LoadDialogSetup ImportSetup(const Settings& configuration) {
  LoadDialogSetup setup{QStringLiteral("ksd"), kImportFilter, configuration.KSDPath, 1, {}, 1};
  // One folder per import row: ai and wmf share ImportPath, and dpf opens in PlotPath.
  setup.typeFolders = {configuration.KSDPath, configuration.DWGPath,    configuration.DXFPath,
                       configuration.MVDPath, configuration.ImportPath, configuration.ImportPath,
                       configuration.PlotPath};
  // The dialog reopens on the type chosen last, in that type's folder.
  const int position = g_importFilterPosition;
  // Position 0, before a first choice, fails this test and leaves the ksd row in KSDPath. Position
  // 3 takes index 2 of both lists: DXFPath and "dxf". The bound comes from typeFolders alone, so
  // kImportExtensions must be at least as long.
  if (position >= 1 && position <= setup.typeFolders.size()) {
    setup.filterIndex = position;
    setup.initialFolder = setup.typeFolders[position - 1];
    setup.defaultExtension = kImportExtensions[position - 1];
  }
  return setup;
}

}  // namespace

int GetImportFilterPosition() {
  return g_importFilterPosition;
}

// Stores the position unchecked; ImportSetup tests the range when it reads it.
void SetImportFilterPosition(int position) {
  g_importFilterPosition = position;
}

LoadDialogSetup MakeLoadDialogSetup(quint32 commandId, const Settings& configuration) {
  using namespace CommandIds;
  const QStringList drawingFolders = {configuration.DrawingPath, configuration.KSDPath,
                                      configuration.DWGPath,     configuration.DXFPath,
                                      configuration.DrawingPath, configuration.MVDPath};
  switch (commandId) {
    case kDotLOADFONT:
      // The braces fill LoadDialogSetup in field order, so a field inserted there shifts the
      // values of these rows. The empty folder list keeps the dialog in FontPath.
      return {QStringLiteral("zqf"), kFontFilter, configuration.FontPath, 1, {}, 1};
    case kDL:
      return {QStringLiteral("zqd"), kDrawingFilter, configuration.DrawingPath, 1, drawingFolders, 1};
    case kSlashLAYERLOAD:
      // Each type keeps its own folder although the types come in another order.
      return {QStringLiteral("zqd"),
              kLayerLoadFilter,
              configuration.DrawingPath,
              1,
              {configuration.DrawingPath, configuration.DWGPath, configuration.DXFPath, configuration.KSDPath,
               configuration.MVDPath},
              1};
    case kSlashKSDLOAD:
      // Both rows stay in KSDPath: the .dwg files of the second row are Kestrin 5.0 drawings, so
      // DWGPath does not apply.
      return {QStringLiteral("ksd"),
              kOlderDrawingFilter,
              configuration.KSDPath,
              1,
              {configuration.KSDPath, configuration.KSDPath},
              1};
    case kSlashDWGLOAD:
      // The DWG and DXF commands list the same two types in opposite order, so filter position 1
      // is the command's own type. With no type folders, a switch of type leaves the folder alone.
      return {QStringLiteral("dwg"), kDwgFilter, configuration.DWGPath, 1, {}, 2};
    case kSlashDXFLOAD:
      return {QStringLiteral("dxf"), kDxfFilter, configuration.DXFPath, 1, {}, 2};
    case kSlashMVDLOAD:
      return {QStringLiteral("mvd"), kOtherDrawingFilter, configuration.MVDPath, 1, {}, 1};
    default:
      return ImportSetup(configuration);
  }
}
