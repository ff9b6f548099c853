// CVantroDoc: DXF drawings read and written through the foreign drawing
// database. The file is read and converted whole before the drawing changes.
#include "app/CVantroDoc.h"

#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/DrawingTransaction.h"
#include "components/CAttributeDefinitionList.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/DataFolders.h"
#include "drawing/DrawingTables.h"
#include "drawing/NativeDrawingFile.h"
#include "platform/Exceptions.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/DWGTextConversion.h"
#include "formats/EpsImport.h"
#include "formats/KsdReader.h"
#include "formats/MetafileImport.h"
#include "formats/MvdReader.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <climits>

#include <functional>
#include <utility>

namespace {

// How long the prompt tells of fonts missing here.
constexpr int kMissingFontMessageMs = 4000;

}  // namespace

FileResult CVantroDoc::LoadForeignDrawing(const QString& path) {
  m_loadRefused = true;
  const std::function<void()> replace = std::exchange(m_replaceOnLoad, nullptr);
  // Into an empty or replaced drawing the file's layers start from a clean
  // table; a merge names them beside the drawing's own.
  const bool fresh = replace || (GetObjects().IsEmpty() && !m_merging);
  CLayerTable layers;
  if (!fresh)
    layers.CopyFrom(GetLayerTable());
  ForeignDrawingContent content;
  FileResult result = ImportDWGDrawing(path, layers, GetDrawObjectContext().GetLinetypeMgr(),
                                       DWGImportOptions::FromSettings(), content);
  if (!result)
    return result;
  if (replace)
    replace();
  if (!content.xrefNativeSources.isEmpty() && !m_merging)
    WriteXRefNativeCopies(path, content, result);
  // After the referenced drawings were read, whose fonts join the drawing's.
  ConvertMissingFonts(path, content, result);
  GetLayerTable().CopyFrom(layers);
  // The blocks first, so that the placements find them.
  MergeComponentDefinitions(content.definitions);
  AcceptLoadedObjects(content.objects, result);
  if (!m_merging) {
    // Each paper-space layout that holds objects becomes a layout tab.
    for (qsizetype i = 0; i < content.layoutNames.size() && i < qsizetype(content.layouts.size()); ++i)
      AddStoredLayout(content.layoutNames[i], QString(), content.layouts[size_t(i)], false);
    // The saves to the drawing folder turn the name into a native one; the
    // title's change shows the tabs.
    SetPathName(path);
    SetModifiedFlag(false);
    // Unbound references of the file load from where the file lies.
    XRefMgr& references = *GetXRefMgr();
    references.SetHostPath(path);
    ClearXRefSearchCache();
    references.LoadAllXRefs({&GetObjects()}, &GetDefinitions());
    for (const QString& message : references.TakeMessages())
      result.Warn(message);
  }
  InvalidateExtents();
  const QString log = QStringLiteral("ACADRead.log");
  WriteConversionLog(log, path, content.report);
  if (GetConfiguration()->WarningShowDWGReport &&
      !GetConfigServices().ShowConversionReport(content.report, ConversionLogPath(log), path))
    result.notes.push_back({content.report});
  m_loadRefused = false;
  return result;
}

void CVantroDoc::ConvertMissingFonts(const QString& path, ForeignDrawingContent& content, FileResult& result) {
  FileResult fonts;
  if (!content.trueTypeFaces.isEmpty())
    fonts = ConvertMissingTrueTypeFonts(content.trueTypeFaces);
  if (!content.shapeFonts.isEmpty()) {
    const FileResult shapes = ConvertMissingSHXFonts(QFileInfo(path).absolutePath(), content.shapeFonts);
    fonts.WarnAll(shapes);
    fonts.notes.insert(fonts.notes.end(), shapes.notes.begin(), shapes.notes.end());
  }
  // Told in the import report, like what else did not convert. While the
  // report is not shown, a font that did not convert goes with the load and
  // one missing here is a passing prompt: foreign drawings name fonts nobody
  // has, and a box for each would hold up every such load.
  const bool reportShown = GetConfiguration()->WarningShowDWGReport != 0;
  for (const FileMessage& warning : fonts.warnings) {
    content.report += warning.text + QStringLiteral("\r\n");
    if (!reportShown)
      result.Warn(warning.text);
  }
  for (const FileMessage& note : fonts.notes)
    content.report += note.text + QStringLiteral("\r\n");
  if (!reportShown && !fonts.notes.empty())
    ShowTimedMessage(fonts.notes.size() == 1
                         ? fonts.notes.front().text
                         : QStringLiteral("%1 fonts of the drawing are missing here; their texts are drawn with the "
                                          "default font (see ACADRead.log).")
                               .arg(fonts.notes.size()),
                     kMissingFontMessageMs);
}

FileResult CVantroDoc::ImportLineWork(const std::function<FileResult(CDrawObjectArray&)>& read) {
  m_loadRefused = true;
  const std::function<void()> replace = std::exchange(m_replaceOnLoad, nullptr);
  CDrawObjectArray objects;
  FileResult result = read(objects);
  if (!result)
    return result;
  if (replace)
    replace();
  // Merged into the current layout like any import; the drawing keeps its name.
  AcceptLoadedObjects(objects, result);
  SetModifiedFlag(true);
  InvalidateExtents();
  m_loadRefused = false;
  return result;
}

FileResult CVantroDoc::ImportEps(const QString& path) {
  const EpsObjectProperties properties{GetLayerTable().GetCurrentLayer(), GetCurrentColor(), GetCurrentWidth(),
                                       GetCurrentLineType()};
  return ImportLineWork([&](CDrawObjectArray& objects) { return ImportEPSFile(path, properties, objects); });
}

FileResult CVantroDoc::ImportMetafile(const QString& path) {
  const MetafileObjectProperties properties{GetLayerTable().GetCurrentLayer(), GetCurrentWidth(),
                                            GetCurrentLineType()};
  return ImportLineWork([&](CDrawObjectArray& objects) { return ::ImportMetafile(path, properties, objects); });
}

void CVantroDoc::MergeKsdAttributesAndViews(const ForeignDrawingContent& content, FileResult& result) {
  if (!content.attributeDefinitions.empty()) {
    try {
      CAttributeDefinitionList list = CAttributeDefinitionList::FromStored(GetTables().attributeDefs);
      for (const CAttribute& attribute : content.attributeDefinitions)
        list.AddOrReplace(attribute);
      GetTables().attributeDefs = list.ToStored();
    } catch (const CException&) {
      result.Warn(QStringLiteral("The drawing's attribute definitions are damaged; the file's were not added."));
    }
  }
  std::vector<NamedView>& views = GetNamedViews(true);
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

FileResult CVantroDoc::LoadKSDDrawing(const QString& path) {
  m_loadRefused = true;
  const std::function<void()> replace = std::exchange(m_replaceOnLoad, nullptr);
  const bool fresh = replace || (GetObjects().IsEmpty() && !m_merging);
  CConfiguration& configuration = *GetConfiguration();
  CLayerTable layers;
  layers.CopyFrom(GetLayerTable());
  KsdImportOptions options;
  if (fresh && configuration.ReadKSDHeader != 0)
    options.settings = &configuration;
  options.linetypes = &GetDrawObjectContext().GetLinetypeMgr();
  options.progress = [this, totalSet = false](qsizetype unit, qsizetype units) mutable {
    if (!totalSet) {
      SetLoadProgressTotal(int(std::min<qsizetype>(units, INT_MAX)));
      totalSet = true;
    }
    StepLoadProgressTo(int(std::min<qsizetype>(unit, INT_MAX)));
  };
  ForeignDrawingContent content;
  KsdReadOutcome outcome;
  FileResult result = ImportKSDDrawing(path, options, layers, content, outcome);
  if (!result)
    return result;
  if (outcome.settingsApplied && outcome.displayUnit != 0)
    configuration.SetUnit(outcome.displayUnit);
  if (replace)
    replace();
  GetLayerTable().CopyFrom(layers);
  // The definitions first, so that the placements find them.
  MergeComponentDefinitions(content.definitions);
  AcceptLoadedObjects(content.objects, result);
  MergeKsdAttributesAndViews(content, result);
  if (!m_merging) {
    SetPathName(path);
    SetModifiedFlag(false);
  }
  InvalidateExtents();
  const QString log = QStringLiteral("KSDRead.log");
  WriteConversionLog(log, path, content.report);
  if (GetConfiguration()->WarningShowDWGReport &&
      !GetConfigServices().ShowConversionReport(content.report, ConversionLogPath(log), path))
    result.notes.push_back({content.report});
  m_loadRefused = false;
  return result;
}

FileResult CVantroDoc::LoadMVDDrawing(const QString& path) {
  m_loadRefused = true;
  const std::function<void()> replace = std::exchange(m_replaceOnLoad, nullptr);
  CLayerTable layers;
  layers.CopyFrom(GetLayerTable());
  ForeignDrawingContent content;
  FileResult result = ReadMVDDrawing(path, layers, &GetDrawObjectContext().GetLinetypeMgr(), content);
  if (!result)
    return result;
  if (replace)
    replace();
  GetLayerTable().CopyFrom(layers);
  // The definitions first, so that the placements find them.
  MergeComponentDefinitions(content.definitions);
  AcceptLoadedObjects(content.objects, result);
  if (!m_merging) {
    SetPathName(path);
    SetModifiedFlag(false);
  }
  InvalidateExtents();
  m_loadRefused = false;
  return result;
}

FileResult CVantroDoc::SaveForeignDrawing(const QString& path, bool selectionOnly) {
  std::vector<const CDrawObject*> objects;
  for (const auto& object : GetObjects())
    if (!object->IsErased() && (!selectionOnly || object->IsHighlighted()))
      objects.push_back(object.get());
  // The drawing's layout tabs become its paper-space layouts; a selection has none.
  std::vector<DWGExportLayout> layouts;
  if (!selectionOnly) {
    for (const int tab : GetLayoutTabs()) {
      const CTabSettings& record = GetDrawingTabs().GetTabRecord(tab, true);
      DWGExportLayout& layout = layouts.emplace_back();
      layout.name = record.subName;
      for (const auto& object : record.Objects())
        layout.objects.push_back(object.get());
    }
  }
  // The foreign writers take no question before their rename: asked before they start.
  if (!MayReplaceOnDisk(path)) {
    FileResult declined;
    declined.ok = false;
    return declined;
  }
  QString report;
  FileResult result = WriteDWGFile(path, GetLayerTable(), GetDrawObjectContext().GetLinetypeMgr(), objects,
                                   DWGExportOptions::FromSettings(), report, &GetDefinitions(), &layouts);
  if (result) {
    NoteDiskStateAfterSave(path, false);
    const QString log = QStringLiteral("ACADWrite.log");
    WriteConversionLog(log, path, report);
    if (GetConfiguration()->WarningShowDWGReport)
      GetConfigServices().ShowConversionReport(report, ConversionLogPath(log), path);
  }
  return result;
}

namespace {

// The references of the list that name the foreign drawing (where the
// reference resolves from the host) are pointed at its native copy.
void PointXRefsAtCopy(CDrawObjectArray& objects, const QString& host, const QString& source, const QString& copy) {
  for (const auto& object : objects) {
    if (!object || object->GetTypeCode() != EntityType::kExternalReference)
      continue;
    auto& xref = static_cast<CXRef&>(*object);
    QString found;
    if (ResolveXRefPath(host, xref.GetStoredPath(), QString(), found) && SameXRefPath(found, source))
      xref.SetPath(copy);
  }
}

// The folder that holds the path, its links followed.
QString RealFolderOf(const QString& path) {
  const QFileInfo file(path);
  const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? QDir::cleanPath(file.absolutePath()) : folder;
}

// The folder a file written at the path lands in: a save writes through a
// link that stands there.
QString FolderWrittenTo(const QString& path) {
  QString target = path;
  // Dangling links count too; a chain longer than the system follows ends the walk.
  for (int links = 0; links < 40 && QFileInfo(target).isSymLink(); ++links)
    target = QFileInfo(target).symLinkTarget();
  return RealFolderOf(target);
}

}  // namespace

void CVantroDoc::WriteXRefNativeCopies(const QString& path, ForeignDrawingContent& content, FileResult& result) {
  const QString host = XRefFullPath(path);
  QStringList sources;
  QStringList copies;
  for (const QString& source : content.xrefNativeSources) {
    const QFileInfo info(source);
    // One name beside its own drawing: nothing typed in a drawing reaches
    // another folder.
    const QString name = info.completeBaseName() + QStringLiteral(".ZQD");
    if (!info.isFile() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        !NativeFileNameProblem(name).isEmpty())
      continue;
    sources.append(info.absoluteFilePath());
    copies.append(info.dir().filePath(name));
  }
  // A received drawing's reference paths may reach any folder (../b, absolute
  // paths, links): copies outside the drawing's own folder are written only
  // when the user agrees, asked once with every such folder named.
  const QString hostFolder = RealFolderOf(path);
  QStringList elsewhere;
  for (const QString& copy : copies) {
    const QString folder = FolderWrittenTo(copy);
    if (folder != hostFolder && !elsewhere.contains(folder))
      elsewhere.append(folder);
  }
  if (!elsewhere.isEmpty() &&
      !AskWriteXRefCopiesElsewhere(
          QStringLiteral("Native copies of the drawings this drawing references would be written outside its "
                         "folder, in:\n%1\n\nWrite them there? (No: those references read their DWG or DXF "
                         "drawings.)")
              .arg(elsewhere.join(QLatin1Char('\n'))))) {
    for (qsizetype i = copies.size() - 1; i >= 0; --i) {
      if (FolderWrittenTo(copies[i]) != hostFolder) {
        copies.removeAt(i);
        sources.removeAt(i);
      }
    }
  }
  const bool anyExists = std::any_of(copies.begin(), copies.end(), [](const QString& copy) { return QFileInfo::exists(copy); });
  // Asked once for the whole import.
  const bool overwrite =
      anyExists && AskOverwriteXRefCopies(QStringLiteral("OK to Overwrite ALL Existing ZQD Files for XRef Translation?"));
  for (qsizetype i = 0; i < sources.size(); ++i) {
    const QString& source = sources[i];
    const QString& copy = copies[i];
    if (!QFileInfo::exists(copy) || overwrite) {
      CLayerTable layers;
      ForeignDrawingContent referenced;
      CFPoint base;
      FileResult read = ImportDWGAsXRef(source, layers, GetDrawObjectContext().GetLinetypeMgr(),
                                        DWGImportOptions::FromSettings(), referenced, base);
      if (!read) {
        result.Warn(read.ErrorText());
        continue;
      }
      AppendFontNames(content.shapeFonts, referenced.shapeFonts);
      AppendFontNames(content.trueTypeFaces, referenced.trueTypeFaces);
      // The drawing's base point at the origin, where the reference places it.
      if (base.x != 0.0 || base.y != 0.0) {
        CFTransform shift;
        shift.TranslateXY(-base.x, -base.y);
        for (const auto& object : referenced.objects)
          object->Transform(shift);
      }
      CVantroDoc writer;
      writer.GetLayerTable().CopyFrom(layers);
      writer.MergeComponentDefinitions(referenced.definitions);
      {
        DrawingTransaction add = writer.BeginTransaction(kUndoAdd);
        add.AddLoaded(referenced.objects, LoadedMergePolicy::kMergeAll);
        add.Commit();
      }
      const FileResult saved = writer.SaveNativeDrawing(copy, false, kOwnVersion);
      if (!saved) {
        result.Warn(saved.ErrorText().isEmpty() ? QStringLiteral("Error saving: %1").arg(copy) : saved.ErrorText());
        continue;
      }
    }
    PointXRefsAtCopy(content.objects, host, source, copy);
    for (CDrawObjectArray& layout : content.layouts)
      PointXRefsAtCopy(layout, host, source, copy);
  }
}
