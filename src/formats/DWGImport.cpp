// The import driver and its report.
#include "formats/DWGImport.h"

#include "components/CComponentPlace.h"
#include "config/CHatchPattern.h"
#include "formats/DWGBlockConversion.h"
#include "formats/DWGImportTables.h"
#include "formats/DWGLayoutConversion.h"
#include "formats/DWGTextConversion.h"
#include "formats/ImportProgress.h"
#include "formats/ReceivedTextStyles.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"
#include "platform/Exceptions.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <utility>

namespace {

void AppendCountedList(QString& report, const QString& heading, const CountedNames& list) {
  if (list.names.isEmpty())
    return;
  report += heading;
  for (qsizetype i = 0; i < list.names.size(); ++i)
    report += QStringLiteral("%1: Instances - %2\r\n").arg(list.names[i]).arg(list.counts[size_t(i)]);
  report += QStringLiteral("\r\n");
}

void AppendList(QString& report, const QString& heading, const QStringList& list) {
  if (list.isEmpty())
    return;
  report += heading;
  for (const QString& entry : list)
    report += entry + QStringLiteral("\r\n");
  report += QStringLiteral("\r\n");
}

// The DWG unit setting that reads a file's $INSUNITS as stored; 0 for a
// unit the setting cannot name (unitless, miles, microns, ...).
int UnitSettingOfInsUnits(int insertionUnits) {
  switch (insertionUnits) {
  case 1: return 1;
  case 2: return 2;
  case 4: return 3;
  case 5: return 4;
  case 6: return 5;
  default: return 0;
  }
}

// The line that tells a file drawn in other units than the setting reads.
QString UnitMismatchLine(const DWGImportContext& context) {
  const int stored = context.db.header.insertionUnits;
  if (stored == 0)
    return {};
  const int setting = context.options.unit == 6 ? 1 : context.options.unit;  // feet and inches read as inches
  const int fileUnit = UnitSettingOfInsUnits(stored);
  if (fileUnit == setting || (fileUnit == 1 && GetDWGUnitFactor(setting) == 1.0))
    return {};
  const QString named = fileUnit > 0 ? GetDWGUnitName(fileUnit) : QStringLiteral("unit %1").arg(stored);
  return QStringLiteral("The file states its units as %1 ($INSUNITS %2); it was read as %3 by the DWG unit setting.\r\n\r\n")
      .arg(named)
      .arg(stored)
      .arg(GetDWGUnitName(context.options.unit));
}

// The lines that tell texts not read as the file's code page gives them.
QString CodePageLines(const dxf::Database& db) {
  QString lines;
  if (!db.undecodedCodePage.isEmpty())
    lines += QStringLiteral("The file names its code page as %1, which cannot be read here; its texts, names and "
                            "values were read as ANSI_1252.\r\n\r\n")
                 .arg(db.undecodedCodePage);
  if (db.undecodedBytes == 1)
    lines += QStringLiteral("1 byte of the file's texts stands for no character of its code page %1; it was read "
                            "as the replacement character (U+FFFD).\r\n\r\n")
                 .arg(db.header.codePage);
  else if (db.undecodedBytes > 1)
    lines += QStringLiteral("%1 bytes of the file's texts stand for no character of its code page %2; each was "
                            "read as the replacement character (U+FFFD).\r\n\r\n")
                 .arg(db.undecodedBytes)
                 .arg(db.header.codePage);
  return lines;
}

}  // namespace

void NoteDroppedPlacements(DWGImportContext& context, qsizetype removed) {
  if (removed > 0)
    context.notConverted.Count(QStringLiteral("INSERT (its block holds nothing that converts)"),
                               int(removed));
}

QString GetDWGVersionName(const QString& version) {
  const QString names = dwg::ReleaseNames(version.toLatin1());
  return names.isEmpty() ? version : QStringLiteral("%1 (%2)").arg(version, names);
}

QString BuildDWGImportReport(const DWGImportContext& context) {
  const DWGImportOptions& options = context.options;
  QString report = QStringLiteral("Imported AutoCAD File %1 is Version: %2\r\n\r\n")
                       .arg(context.path, GetDWGVersionName(context.version));
  report += UnitMismatchLine(context);
  report += CodePageLines(context.db);
  report += QStringLiteral("Unit designation of imported file: %1\r\n").arg(GetDWGUnitName(options.unit));
  report += FormatOptionLine(QStringLiteral("Convert XRefs into components"), options.bindXRefs);
  report += FormatOptionLine(QStringLiteral("Explode rotated attributes"), options.explodeRotatedAttributes);
  report += FormatOptionLine(QStringLiteral("Convert XRefed files to ZQDs"), options.convertXRefsToZqd);
  report += FormatOptionLine(QStringLiteral("Explode polylines"), options.explodePolylines);
  AppendList(report,
             QStringLiteral("The following XRefs were not converted because the files could not be found:\r\n"),
             context.xrefsNotFound);
  AppendList(report,
             QStringLiteral("Image objects show the image-not-found picture because the file could not be found:\r\n"),
             context.imagesNotFound);
  AppendList(report,
             QStringLiteral("Image objects show the image-not-found picture because their files are web addresses, "
                            "which are not fetched:\r\n"),
             context.imagesNotFetched);
  AppendList(report,
             QStringLiteral("Image objects show the image-not-found picture because the file is not a picture that "
                            "can be read:\r\n"),
             context.imagesNotPictures);
  AppendCountedList(
      report,
      QStringLiteral("The following Hatch objects were not converted because the pattern was not found:\r\n"),
      context.hatchPatternsNotFound);
  AppendCountedList(report,
                    QStringLiteral("The following ObjectARX proxy objects were not processed because the graphics "
                                   "were not available:\r\n"),
                    context.proxyObjects);
  AppendCountedList(
      report,
      QStringLiteral("The following objects were not converted because the 3D extrusion normal is not (0,0,1) :\r\n"),
      context.tiltedObjects);
  AppendCountedList(report, QStringLiteral("The following objects were not converted:\r\n"), context.notConverted);
  AppendCountedList(report,
                    QStringLiteral("The following block references place blocks the file does not define; "
                                   "they are kept and draw nothing:\r\n"),
                    context.undefinedBlocks);
  AppendCountedList(
      report, QStringLiteral("The following block references have a scale of zero and draw nothing:\r\n"),
      context.zeroScaleInserts);
  AppendCountedList(report,
                    QStringLiteral("The following block references nest more objects than are drawn; past %1 "
                                   "nested objects each draws the rest as their boxes:\r\n")
                        .arg(CComponentPlace::kMaxNestedMembersWalked),
                    context.overNestedInserts);
  AppendCountedList(report,
                    QStringLiteral("The following objects were not converted because of values out of range:\r\n"),
                    context.invalidObjects);
  CountedNames changed;
  for (const dxf::ReadNote& note : context.db.readNotes)
    changed.Count(note.text, note.count);
  AppendCountedList(report, QStringLiteral("The following objects were changed while the file was read:\r\n"),
                    changed);
  AppendList(report,
             QStringLiteral("The following Hatch patterns were taken from the file because the library lacks them:\r\n"),
             context.hatchPatternsFromFile);
  AppendCountedList(
      report,
      QStringLiteral("The following gradient hatches were drawn as solid fills of their first colour:\r\n"),
      context.gradientFills);
  AppendCountedList(report, QStringLiteral("The following objects were drawn as other objects:\r\n"),
                    context.drawnAsOthers);
  AppendCountedList(report,
                    QStringLiteral("The following text styles have no record in the file; their texts keep the "
                                   "name and are drawn with the default font:\r\n"),
                    context.stylesWithoutRecord);
  AppendCountedList(report,
                    QStringLiteral("The following text styles were not kept for multi-line texts whose contents "
                                   "name a font of their own; those texts go by that font's style:\r\n"),
                    context.stylesGivenByContents);
  const auto viewports = [&report](int count, const char* one, const char* many) {
    if (count == 1)
      report += QLatin1String(one) + QStringLiteral("\r\n\r\n");
    else if (count > 1)
      report += QString::asprintf(many, count) + QStringLiteral("\r\n\r\n");
  };
  viewports(context.nonRectangularViewports, "A Non-Rectangular Viewport was converted",
            "%d Non-Rectangular Viewports were converted");
  viewports(context.twistedViewports, "A Twist Angled Viewport was converted", "%d Twist Angled Viewports were converted");
  viewports(context.polygonalClips, "A Block Reference was converted without its polygonal clip",
            "%d Block References were converted without their polygonal clips");
  viewports(context.polygonalImageClips, "An Image was converted clipped to the rectangle around its polygonal clip",
            "%d Images were converted clipped to the rectangles around their polygonal clips");
  return report;
}

void ConvertDWGDatabase(DWGImportContext& context, ForeignDrawingContent& content) {
  content.version = context.version;
  content.textStyles = ReceivedTextStyleRecords(context.db);
  ConvertDWGLayerTable(context);
  ConvertDWGBlockSection(context, content.definitions);
  ConvertDWGLayouts(context, content.layoutNames, content.layouts);
  ConvertDWGEntitySection(context, content.objects);
  std::vector<bool> heldObjects;
  for (const CDrawObjectArray& layout : content.layouts)
    heldObjects.push_back(!layout.IsEmpty());
  NoteDroppedPlacements(context,
                        DropUnusableDefinitions(content.definitions, content.objects, content.layouts));
  NoteOverNestedPlacements(context, content.definitions, content.objects, content.layouts);
  // A layout that held only placements of dropped definitions is no tab; one
  // the file has empty stays a tab, unless it is the file's only one: the
  // paper space every file has.
  const bool onlyDefault = content.layouts.size() == 1 && !heldObjects[0];
  for (size_t i = content.layouts.size(); i-- > 0;)
    if ((heldObjects[i] || onlyDefault) && content.layouts[i].IsEmpty()) {
      content.layouts.erase(content.layouts.begin() + qsizetype(i));
      content.layoutNames.removeAt(qsizetype(i));
    }
  content.report += BuildDWGImportReport(context);
  content.xrefNativeSources = context.xrefNativeSources;
}

FileResult ReadDxfForImport(const QString& path, dxf::Database& database) {
  FileResult result;
  {
    DxfFileReadProgress progress(path);
    result = path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive) ? dwg::ReadDwgFile(path, database, dxf::ModelSpace::kPacked)
                                                                        : dxf::ReadDxfFile(path, database, &progress,
                                                                                            dxf::ModelSpace::kPacked);
  }
  if (!result)
    return result;
  // Placements nested deeper than the program draws are refused whole.
  QString deepest;
  if (const int nesting = database.FindBlockNesting(deepest); nesting > dxf::kMaxBlockNesting) {
    FileResult refused;
    refused.Fail(QStringLiteral("%1 was not loaded: the block \"%2\" nests blocks %3 levels deep; at most %4 are drawn.")
                     .arg(path, deepest)
                     .arg(nesting)
                     .arg(dxf::kMaxBlockNesting));
    return refused;
  }
  return result;
}

namespace {

// Why a file named .dwg is not read, after "the file"; empty when it is.
QString UnreadDWGReason(const QString& path) {
  return path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive) ? dwg::UnreadFileReason(path) : QString();
}

// Empties what a conversion that failed part-way had filled.
void ClearContent(ForeignDrawingContent& content) {
  content.objects.DeleteAll();
  content.definitions.DeleteAll();
  content.report.clear();
  content.version.clear();
  content.layoutNames.clear();
  content.layouts.clear();
  content.shapeFonts.clear();
  content.trueTypeFaces.clear();
  content.textStyles.clear();
}

// The conversion of a reference: layers, blocks and model space, no layouts.
void ConvertDWGReference(DWGImportContext& context, ForeignDrawingContent& content) {
  content.version = context.version;
  ConvertDWGLayerTable(context);
  ConvertDWGBlockSection(context, content.definitions);
  ConvertDWGEntitySection(context, content.objects);
  std::vector<CDrawObjectArray> noLayouts;
  NoteDroppedPlacements(context, DropUnusableDefinitions(content.definitions, content.objects, noLayouts));
  content.report += BuildDWGImportReport(context);
}

// Reads the file and converts it whole (a drawing) or without its layouts (a
// reference). However the read or the conversion fails, nothing of it stays:
// the content is emptied and the hatch patterns taken from the file leave the
// library again. The layer table is the caller's copy.
FileResult ReadAndConvertDWG(const QString& path, CLayerTable& layers, CLinetypeMgr& linetypes,
                             const DWGImportOptions& options, bool fullLoad, ForeignDrawingContent& content,
                             CFPoint* basePoint) {
  if (const QString reason = UnreadDWGReason(path); !reason.isEmpty()) {
    FileResult refused;
    refused.Fail(QStringLiteral("%1 was not loaded: the file %2.").arg(path, reason));
    return refused;
  }
  QStringList patternsTaken;
  bool done = false;
  const auto cleanUp = qScopeGuard([&] {
    if (done)
      return;
    ClearContent(content);
    if (CHatchPatternArray* library = GetHatchPatterns())
      for (const QString& name : patternsTaken)
        library->RemoveByName(name);
  });
  FileResult refused;
  try {
    dxf::Database database;
    FileResult result = ReadDxfForImport(path, database);
    if (!result)
      return result;
    DWGImportContext context(database, layers, linetypes, options, path);
    context.openFiles.append(QFileInfo(path).absoluteFilePath());
    const auto notePatterns = qScopeGuard([&] { patternsTaken = context.hatchPatternsFromFile; });
    // The drawing's own fonts first, then those of the drawings it binds.
    CollectDWGFonts(database, content.shapeFonts, content.trueTypeFaces);
    if (fullLoad)
      ConvertDWGDatabase(context, content);
    else
      ConvertDWGReference(context, content);
    AppendFontNames(content.shapeFonts, context.xrefShapeFonts);
    AppendFontNames(content.trueTypeFaces, context.xrefTrueTypeFaces);
    KeepUsedFonts(context.fontsUsed, content.shapeFonts);
    KeepUsedFonts(context.fontsUsed, content.trueTypeFaces);
    if (basePoint)
      *basePoint = context.ToPoint(database.header.insertionBase);
    result.storedObjects = qint64(database.ModelEntityCount());
    result.objects = content.objects.GetSize();
    // What was not converted is told once, in the import report; so is what
    // the reader left out, not in a box of its own.
    for (const FileMessage& warning : result.warnings)
      content.report += warning.text + QStringLiteral("\r\n");
    result.warnings.clear();
    done = true;
    return result;
  } catch (const std::bad_alloc&) {
    refused.Fail(QStringLiteral("%1 was not loaded: there is not enough memory to read and convert it.").arg(path));
  } catch (const std::exception& error) {
    refused.Fail(QStringLiteral("%1 was not loaded: its conversion failed (%2).").arg(path, QString::fromLocal8Bit(error.what())));
  }
  return refused;
}

}  // namespace

FileResult ImportDWGDrawing(const QString& path, CLayerTable& layers, CLinetypeMgr& linetypes,
                            const DWGImportOptions& options, ForeignDrawingContent& content) {
  return ReadAndConvertDWG(path, layers, linetypes, options, true, content, nullptr);
}

FileResult ImportDWGAsXRef(const QString& path, CLayerTable& layers, CLinetypeMgr& linetypes,
                           const DWGImportOptions& options, ForeignDrawingContent& content, CFPoint& basePoint) {
  const ImportProgressQuiet quiet;  // a reference loads without repainting the windows
  basePoint = CFPoint(0.0, 0.0);
  CFPoint read(0.0, 0.0);
  FileResult result = ReadAndConvertDWG(path, layers, linetypes, options, false, content, &read);
  if (result)
    basePoint = read;
  return result;
}

namespace {

// A question asked of a file before any load (the placement preview's
// extents, whether it brings tabs): its database read without repainting the
// windows and handed to `answer`. A file that does not read is told, never
// taken for a file with nothing to answer.
template <typename Answer>
FileResult AskOfDWGFile(const QString& path, Answer&& answer) {
  const ImportProgressQuiet quiet;
  if (const QString reason = UnreadDWGReason(path); !reason.isEmpty()) {
    FileResult refused;
    refused.Fail(QStringLiteral("%1 was not read: the file %2.").arg(path, reason));
    return refused;
  }
  try {
    dxf::Database database;
    FileResult result = ReadDxfForImport(path, database);
    if (!result)
      return result;
    answer(database);
    result.warnings.clear();
    return result;
  } catch (const std::bad_alloc&) {
    FileResult refused;
    refused.Fail(QStringLiteral("%1 was not read: there is not enough memory to read it.").arg(path));
    return refused;
  } catch (const std::exception& error) {
    FileResult refused;
    refused.Fail(QStringLiteral("%1 was not read (%2).").arg(path, QString::fromLocal8Bit(error.what())));
    return refused;
  }
}

}  // namespace

FileResult GetDWGFileExtents(const QString& path, const DWGImportOptions& options, CFRect& extents) {
  extents = CFRect();
  return AskOfDWGFile(path, [&](const dxf::Database& database) {
    const double factor = GetDWGUnitFactor(options.unit);
    const Point3D& low = database.header.extentsMin;
    const Point3D& high = database.header.extentsMax;
    // Extents that do not span a rectangle are no extents: the preview has none.
    if (high.x > low.x && high.y > low.y)
      extents = CFRect(low.x * factor, low.y * factor, high.x * factor, high.y * factor);
  });
}

FileResult ProbeDWGLayouts(const QString& path, bool& hasLayouts) {
  hasLayouts = false;
  return AskOfDWGFile(path, [&](const dxf::Database& database) {
    // As the conversion keeps them: a file's only paper space is a tab when
    // it holds something besides its own view.
    std::vector<const dxf::LayoutRecord*> named;
    for (int i = 0; i < CountDWGLayouts(database); ++i) {
      const dxf::LayoutRecord* layout = nullptr;
      if (!GetDWGLayoutByIndex(database, layout, i).isEmpty() && layout)
        named.push_back(layout);
    }
    hasLayouts =
        named.size() > 1 ||
        (named.size() == 1 &&
         std::any_of(named.front()->entities.begin(), named.front()->entities.end(),
                     [](const dxf::Entity& entity) { return !entity.viewport || entity.viewport->id >= 2; }));
  });
}
