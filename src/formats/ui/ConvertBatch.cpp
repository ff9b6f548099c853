/*
 * Runs a list of files through a conversion function one at a time, and holds the conversions that
 * such a batch calls. CConvertBatch knows nothing of formats: it takes the next path, calls the
 * function and records a success or a reason. The drawing conversions share one pattern: settle
 * the target name, load into the document, save, then clear the document for the next file.
 * Component and font files are instead handed to the document, by content or extension. Errors
 * travel as FileResult, so one bad file does not end the batch.
 */
#include "formats/ui/ConvertBatch.h"

#include "app/CVantroDoc.h"
#include "app/ForeignFileReaders.h"
#include "app/ForeignFileWriter.h"
#include "components/CComponentDefinition.h"
#include "drawing/DrawingFileKind.h"
#include "commands/DrawingCommandServices.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "formats/KsdReader.h"
#include "formats/MvdReader.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <utility>

CConvertBatch::CConvertBatch(QStringList paths, QString kindWord, Convert convert)
    : m_paths(std::move(paths)), m_kindWord(std::move(kindWord)), m_convert(std::move(convert)) {}

bool CConvertBatch::Step() {
  // False means that nothing was taken. A file that fails still returns true, so the caller goes
  // on to the next one.
  if (IsFinished())
    return false;
  // The position moves on before the conversion runs, so a failed file is not tried again.
  const qsizetype index = m_next++;
  // A doubled separator from a stored Windows path reads as one.
  QString path = m_paths[index];
  path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  const QString name = QFileInfo(path).completeBaseName();
  // The name goes in last: a "%1" inside a file name would otherwise be filled by a later arg. The
  // second of three files, "plan.dwg", reads "Converting 2 of 3: plan".
  m_status = QStringLiteral("Converting %1 of %2: %3").arg(index + 1).arg(m_paths.size()).arg(name);
  const FileResult result = m_convert(path);
  if (result) {
    ++m_converted;
    return true;
  }
  // The reason on one line, short enough for the status line.
  constexpr qsizetype kReasonLength = 160;
  // Line breaks and runs of blanks become single blanks. A longer reason is cut to 157 characters
  // plus three dots, 160 in all.
  QString reason = result.ErrorText().simplified();
  if (reason.size() > kReasonLength)
    reason = reason.left(kReasonLength - 3) + QStringLiteral("...");
  m_failures << QStringLiteral("%1 (%2)").arg(QFileInfo(path).fileName(), reason);
  return true;
}

QString CConvertBatch::FinishedText() const {
  QString text = QStringLiteral("Finished : %1 %2 files converted!").arg(m_converted).arg(m_kindWord);
  if (!m_failures.isEmpty())
    text += QStringLiteral("\nNot converted: ") + m_failures.join(QStringLiteral(", "));
  return text;
}

QString ConvertedDrawingPath(const QString& destination, const QString& source, const QString& extension) {
  // Only the last extension is dropped: "plan.v2.dwg" with the destination "/out" and ".zqd" gives
  // "/out/plan.v2.zqd". A file named just ".dwg" has no base name and gives an empty path.
  // "plan.dwg" and "plan.dxf" give the same target, so the second meets the overwrite question.
  const QString name = QFileInfo(source).completeBaseName();
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
    return {};
  // An empty destination stays empty and gives a bare file name; adding a slash would point it at
  // the root folder.
  QString folder = destination;
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  return folder + name + extension;
}

namespace {

FileResult Failed(const QString& text) {
  FileResult result;
  result.Fail(text);
  return result;
}

FileResult LoadByKind(CVantroDoc& document, ConvertDrawingKind kind, const QString& path) {
  switch (kind) {
    case ConvertDrawingKind::kKsd:
      return LoadKSDDrawing(document, path);
    case ConvertDrawingKind::kMvd:
      return LoadMVDDrawing(document, path);
    case ConvertDrawingKind::kDwg:
      return LoadForeignDrawing(document, path);
  }
  // Reached only by a value outside the enumeration, since each named kind returns above.
  return Failed(QStringLiteral("Error loading: %1").arg(path));
}

// Checked before anything is read: a refused name changes nothing.
FileResult CheckTarget(const QString& target, const QString& source, const OverwriteQuestion& mayOverwrite) {
  if (target.isEmpty())
    return Failed(QStringLiteral("No file name can be made from %1").arg(source));
  // Without a question function an existing file is kept and the conversion fails. The question is
  // asked only when the target exists.
  if (QFileInfo::exists(target) && !(mayOverwrite && mayOverwrite(target)))
    return Failed(QStringLiteral("%1 exists and was kept").arg(target));
  return {};
}

}  // namespace

FileResult ConvertDrawingToNative(CVantroDoc& document, ConvertDrawingKind kind, const QString& path,
                                  const QString& destination, const OverwriteQuestion& mayOverwrite) {
  const QString target = ConvertedDrawingPath(destination, path, QStringLiteral(".zqd"));
  if (FileResult checked = CheckTarget(target, path, mayOverwrite); !checked)
    return checked;
  FileResult result = LoadByKind(document, kind, path);
  if (result) {
    // A failed save replaces the successful load as the result; after a failed load nothing is
    // saved and the load's own error is returned.
    const FileResult saved = document.SaveDrawingCopy(target);
    if (!saved)
      result = saved;
  }
  // Runs after a failed load or save too, so that nothing of this file is left in the document
  // when the next one loads. The early return above needs no clearing because nothing has been
  // loaded by then.
  GetDrawingCommandServices().ClearDrawings(document, kind == ConvertDrawingKind::kDwg);
  return result;
}

FileResult ConvertNativeToForeign(CVantroDoc& document, const QString& path, const QString& destination, bool dwg,
                                  bool whiteToBlack, const OverwriteQuestion& mayOverwrite) {
  const QString target = ConvertedDrawingPath(destination, path, dwg ? QStringLiteral(".dwg") : QStringLiteral(".dxf"));
  if (FileResult checked = CheckTarget(target, path, mayOverwrite); !checked)
    return checked;
  FileResult result = document.LoadNativeDrawing(path);
  if (result) {
    // The colours change in the loaded drawing, before it is written. The source file is not saved
    // here and keeps its own.
    if (whiteToBlack) {
      for (const auto& object : document.GetObjects())
        if (object->GetColorIndex() == 15)
          object->SetColorIndex(0);
    }
    const FileResult saved = SaveForeignDrawing(document, target, false);
    if (!saved)
      result = saved;
  }
  GetDrawingCommandServices().ClearDrawings(document, false);
  return result;
}

namespace {

// Tells by the file's type code, not its extension. A file whose type cannot be read counts as not
// native, so the caller goes on to the other readers instead of failing.
bool IsNativeComponentFile(const QString& path) {
  try {
    return IsNativeComponentReadCode(GetDrawingFileType(path));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The order of the tests matters: "mvs" by extension, then native files by content, then "dwg" and
// "dxf" by extension, and whatever is left is read as KSD. Names are appended, and an empty list
// is what tells that nothing was found, so the caller must pass the list in empty.
FileResult ImportComponentFile(CVantroDoc& document, const QString& path, QStringList& names) {
  const QString extension = QFileInfo(path).suffix().toLower();
  const QString name = QFileInfo(path).completeBaseName();
  // The document's own imports for a symbol library and a native component file.
  const auto imported = [&name, &names](FileResult result) {
    // An import that succeeds without yielding a definition is reported as a failure.
    if (result && names.isEmpty())
      return Failed(QStringLiteral("I could not find component ") + name);
    return result;
  };
  if (extension == QLatin1String("mvs"))
    return imported(document.ImportSymbolFile(path, &names));
  if (IsNativeComponentFile(path))
    return imported(document.ImportComponentFileDefinitions(path, &names));
  ComponentDefList definitions;
  FileResult result;
  if (extension == QLatin1String("dwg") || extension == QLatin1String("dxf")) {
    // The import works with a copy of the document's layer table, not with the table itself.
    CLayerTable layers;
    layers.CopyFrom(document.GetLayerTable());
    ForeignDrawingContent content;
    result = ImportDWGDrawing(path, layers, GetDrawObjectContext().GetLinetypeMgr(),
                              DWGImportOptions::FromSettings(), content);
    if (result) {
      // The drawing's blocks come along; the drawing itself becomes the block of its name.
      definitions.TakeAll(content.definitions);
      // The block is named after the file and takes over the drawing's loose objects: "door.dwg"
      // becomes the component "door", next to the blocks it contained.
      auto block = std::make_unique<CComponentDefinition>(name);
      block->Members().TakeAll(content.objects);
      definitions.Add(std::move(block));
    }
  } else {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return Failed(QStringLiteral("Error loading: %1").arg(path));
    KsdImportOptions options;
    options.header = KsdHeaderMode::kHeaderless;
    options.linetypes = &GetDrawObjectContext().GetLinetypeMgr();
    CLayerTable layers;
    ForeignDrawingContent content;
    KsdReadOutcome outcome;
    result = ConvertKsdFile(file.readAll(), QFileInfo(path).fileName(), options, layers, content, outcome);
    // Moved over even when the reading failed; the check below then returns before the document is
    // touched.
    definitions.TakeAll(content.definitions);
  }
  if (!result)
    return result;
  for (const auto& definition : definitions)
    names << definition->GetName();
  if (names.isEmpty())
    return Failed(QStringLiteral("I could not find component ") + name);
  // Both the drawing and the KSD route pass here. Code page 437 is the DOS character set; it is
  // set before the definitions reach the document.
  definitions.SetCodePage(437);
  document.MergeComponentDefinitions(definitions);
  return result;
}

// The extension is compared in upper case, so "a.shx" and "A.SHX" take the same route. A file
// without an extension goes to the FNT reader.
FileResult ConvertFontFile(CVantroDoc& document, const QString& path) {
  const QString extension = QFileInfo(path).suffix().toUpper();
  if (extension == QLatin1String("SHX"))
    return document.ConvertSHXFont(path);
  if (extension == QLatin1String("MVF"))
    return document.ConvertMVFFont(path);
  return document.ConvertFNTFont(path);
}
