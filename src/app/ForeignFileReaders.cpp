// The foreign kinds' readers over the drawing they read into.
#include "app/ForeignFileReaders.h"

#include "app/DrawingReadTarget.h"
#include "components/CAttributeDefinitionList.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/DataFolders.h"
#include "drawing/DrawingTables.h"
#include "entities/CLayerTable.h"
#include "formats/DWGImport.h"
#include "formats/EpsImport.h"
#include "formats/HPGLImport.h"
#include "formats/KsdReader.h"
#include "formats/MetafileImport.h"
#include "formats/MvdReader.h"
#include "formats/ReceivedTextStyles.h"
#include "platform/Exceptions.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// The conversion report goes to its log, and is shown when asked for; a
// report not shown becomes a note of the load.
void ReportConversion(const QString& log, const QString& path, const QString& report, FileResult& result) {
  WriteConversionLog(log, path, report);
  if (GetConfiguration()->WarningShowDWGReport &&
      !GetConfigServices().ShowConversionReport(report, ConversionLogPath(log), path))
    result.notes.push_back({report});
}

// An import of line work read whole by `read`, then merged into the current
// layout in one undo step; the drawing keeps its name.
FileResult ImportLineWork(DrawingReadTarget& target,
                          const std::function<FileResult(CDrawObjectArray&)>& read) {
  const DrawingReadTarget::ReadStart start = target.BeginRead();
  CDrawObjectArray objects;
  FileResult result = read(objects);
  if (!result)
    return result;
  if (start.replace)
    start.replace();
  target.AcceptReadObjects(objects, result);
  target.MarkReadChanged();
  target.EndRead();
  return result;
}

// A Kestrin file's attribute definitions (replacing those of their names)
// and named views (replacing views of their names) join the drawing's.
void MergeKsdAttributesAndViews(DrawingReadTarget& target, const ForeignDrawingContent& content,
                                FileResult& result) {
  if (!content.attributeDefinitions.empty()) {
    DrawingTables& tables = target.TablesToFill();
    try {
      CAttributeDefinitionList list = CAttributeDefinitionList::FromStored(tables.attributeDefs);
      for (const CAttribute& attribute : content.attributeDefinitions)
        list.AddOrReplace(attribute);
      tables.attributeDefs = list.ToStored();
    } catch (const CException&) {
      result.Warn(
          QStringLiteral("The drawing's attribute definitions are damaged; the file's were not added."));
    }
  }
  std::vector<NamedView>& views = target.NamedViewsToFill();
  for (const auto& incoming : content.namedViews) {
    const QString& name = incoming.first;
    const auto same = std::find_if(views.begin(), views.end(), [&name](const NamedView& view) {
      return view.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (same != views.end())
      same->rect = incoming.second;
    else
      views.push_back({name, incoming.second, 0});
  }
}

}  // namespace

FileResult LoadForeignDrawing(DrawingReadTarget& target, const QString& path) {
  const DrawingReadTarget::ReadStart start = target.BeginRead();
  // Into an empty or replaced drawing the file's layers start from a clean
  // table; a merge names them beside the drawing's own.
  CLayerTable layers;
  if (!start.fresh)
    layers.CopyFrom(target.LayersToFill());
  ForeignDrawingContent content;
  FileResult result =
      ImportDWGDrawing(path, layers, target.LinetypesToFill(), DWGImportOptions::FromSettings(), content);
  if (!result)
    return result;
  // Layouts are tabs, which only a drawing open alone may have; a merge
  // takes the drawing data only.
  if (!start.merging && start.tabsRefused && !content.layoutNames.isEmpty()) {
    FileResult refused;
    refused.Fail(QStringLiteral("%1 contains Tabs and cannot be loaded when\nanother drawing already "
                                "exists.\n\nLoad Aborted.")
                     .arg(QFileInfo(path).fileName()));
    return refused;
  }
  if (start.replace)
    start.replace();
  if (!content.xrefNativeSources.isEmpty() && !start.merging)
    target.WriteXRefNativeCopies(path, content, result);
  // After the referenced drawings were read, whose fonts join the drawing's.
  target.ConvertMissingFonts(path, content, result);
  target.LayersToFill().CopyFrom(layers);
  // A merge keeps the drawing's own records; the file's join under names it lacks.
  KeepReceivedTextStyles(*target.TablesToFill().xdata, content.textStyles, start.fresh);
  target.MergeReadDefinitions(content.definitions);
  target.AcceptReadObjects(content.objects, result);
  if (!start.merging) {
    // Each paper-space layout that holds objects becomes a layout tab.
    for (qsizetype i = 0; i < content.layoutNames.size() && i < qsizetype(content.layouts.size()); ++i)
      target.AddReadLayout(content.layoutNames[i], content.layouts[size_t(i)]);
    // The saves to the drawing folder turn the name into a native one; the
    // title's change shows the tabs.
    target.NameAfterFile(path);
    // Unbound references of the file load from where the file lies.
    target.LoadReferencesOfFile(path, result);
  }
  ReportConversion(QStringLiteral("ACADRead.log"), path, content.report, result);
  target.EndRead();
  return result;
}

FileResult ImportEps(DrawingReadTarget& target, const QString& path) {
  const LineWorkProperties current = target.CurrentLineWork();
  const EpsObjectProperties properties{current.layer, current.color, current.width, current.lineType};
  return ImportLineWork(target,
                        [&](CDrawObjectArray& objects) { return ImportEPSFile(path, properties, objects); });
}

FileResult ImportMetafile(DrawingReadTarget& target, const QString& path) {
  const LineWorkProperties current = target.CurrentLineWork();
  const MetafileObjectProperties properties{current.layer, current.width, current.lineType};
  return ImportLineWork(target,
                        [&](CDrawObjectArray& objects) { return ImportMetafile(path, properties, objects); });
}

FileResult ImportHpgl(DrawingReadTarget& target, const QString& path) {
  const LineWorkProperties current = target.CurrentLineWork();
  const HPGLLineProperties properties{current.layer, current.color, current.width, current.lineType};
  FileResult result = ImportLineWork(
      target, [&](CDrawObjectArray& objects) { return ImportHPGLFile(path, properties, objects); });
  if (result)
    target.ZoomToReadExtents();
  return result;
}

FileResult LoadKSDDrawing(DrawingReadTarget& target, const QString& path) {
  const DrawingReadTarget::ReadStart start = target.BeginRead();
  CConfiguration& configuration = *GetConfiguration();
  CLayerTable layers;
  layers.CopyFrom(target.LayersToFill());
  KsdImportOptions options;
  if (start.fresh && configuration.ReadKSDHeader != 0)
    options.settings = &configuration;
  options.linetypes = &target.LinetypesToFill();
  options.progress = [&target, first = true](qsizetype unit, qsizetype units) mutable {
    target.StepReadProgress(unit, units, first);
    first = false;
  };
  ForeignDrawingContent content;
  KsdReadOutcome outcome;
  FileResult result = ImportKSDDrawing(path, options, layers, content, outcome);
  if (!result)
    return result;
  if (outcome.settingsApplied && outcome.displayUnit != 0)
    SetUnit(configuration, outcome.displayUnit);
  if (start.replace)
    start.replace();
  target.LayersToFill().CopyFrom(layers);
  target.MergeReadDefinitions(content.definitions);
  target.AcceptReadObjects(content.objects, result);
  MergeKsdAttributesAndViews(target, content, result);
  if (!start.merging)
    target.NameAfterFile(path);
  ReportConversion(QStringLiteral("KSDRead.log"), path, content.report, result);
  target.EndRead();
  return result;
}

FileResult LoadMVDDrawing(DrawingReadTarget& target, const QString& path) {
  const DrawingReadTarget::ReadStart start = target.BeginRead();
  CLayerTable layers;
  layers.CopyFrom(target.LayersToFill());
  ForeignDrawingContent content;
  FileResult result = ReadMVDDrawing(path, layers, &target.LinetypesToFill(), content);
  if (!result)
    return result;
  if (start.replace)
    start.replace();
  target.LayersToFill().CopyFrom(layers);
  target.MergeReadDefinitions(content.definitions);
  target.AcceptReadObjects(content.objects, result);
  if (!start.merging)
    target.NameAfterFile(path);
  target.EndRead();
  return result;
}
