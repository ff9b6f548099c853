// The DWG and DXF writer over the drawing it writes.
#include "app/ForeignFileWriter.h"

#include "app/DrawingWriteSource.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/DataFolders.h"
#include "formats/DWGExport.h"
#include "formats/ReceivedTextStyles.h"

// Collects the objects and layouts from the source, asks whether the file on disk may be replaced,
// then passes them with the source's tables to the DWG writer. Only a successful write records the
// new disk state, writes the log and, if the setting asks for it, shows the report.
FileResult SaveForeignDrawing(DrawingWriteSource& source, const QString& path, bool selectionOnly) {
  std::vector<const CDrawObject*> objects;
  std::vector<DWGExportLayout> layouts;
  source.GatherForExport(selectionOnly, objects, layouts);
  // The foreign writers take no question before their rename: asked before they start.
  if (!source.MayReplaceOnDisk(path)) {
    // Only ok is cleared and no message is set here, so a refusal returns as a failure without a
    // text.
    FileResult declined;
    declined.ok = false;
    return declined;
  }
  DWGExportOptions options = DWGExportOptions::FromSettings();
  options.textStyles = ReceivedTextStyles(source.DrawingDataToWrite());
  QString report;
  FileResult result = WriteDWGFile(path, source.LayersToWrite(), source.LinetypesToWrite(), objects, options,
                                   report, &source.DefinitionsToWrite(), &layouts);
  if (result) {
    // Has to follow the write, since the state to note is that of the file just written.
    source.NoteDiskStateAfterSave(path, false);
    const QString log = QStringLiteral("ACADWrite.log");
    WriteConversionLog(log, path, report);
    if (GetConfiguration()->WarningShowDWGReport)
      GetConfigServices().ShowConversionReport(report, ConversionLogPath(log), path);
  }
  return result;
}
