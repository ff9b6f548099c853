// CVantroDoc: what the foreign drawings' readers and writer ask of the
// document (the native copies of referenced drawings, the missing fonts, the
// objects and layouts an export writes).
#include "app/CVantroDoc.h"

#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/DocumentQuestions.h"
#include "app/DrawingTransaction.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/Settings.h"
#include "drawing/DrawingTables.h"
#include "drawing/NativeDrawingFile.h"
#include "platform/Exceptions.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/DWGTextConversion.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <functional>
#include <utility>

namespace {

// How long the prompt tells of fonts missing here.
constexpr int kMissingFontMessageMs = 4000;

}  // namespace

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
  const bool reportShown = GetSettingValues()->WarningShowDWGReport != 0;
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

void CVantroDoc::GatherForExport(bool selectionOnly, std::vector<const CDrawObject*>& objects,
                                 std::vector<DWGExportLayout>& layouts) {
  for (const auto& object : GetObjects())
    if (!object->IsErased() && (!selectionOnly || object->IsHighlighted()))
      objects.push_back(object.get());
  // The drawing's layout tabs become its paper-space layouts; a selection has none.
  if (!selectionOnly) {
    for (const int tab : GetLayoutTabs()) {
      const CTabSettings& record = GetDrawingTabs().GetTabRecord(tab, true);
      DWGExportLayout& layout = layouts.emplace_back();
      layout.name = record.subName;
      for (const auto& object : record.Objects())
        layout.objects.push_back(object.get());
    }
  }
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
  const QString host = XRefHostPath(path);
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
      !Questions().AskWriteXRefCopiesElsewhere(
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
  const bool overwrite = anyExists && Questions().AskOverwriteXRefCopies(QStringLiteral(
                                          "OK to Overwrite ALL Existing ZQD Files for XRef Translation?"));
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
