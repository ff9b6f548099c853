// The program's file kinds as rows, and the open road's recognition over them.
#include "app/FileKinds.h"

#include "app/DrawingReadTarget.h"
#include "app/DrawingWriteSource.h"
#include "app/ForeignFileReaders.h"
#include "app/ForeignFileWriter.h"
#include "drawing/DrawingFileKind.h"
#include "formats/DWGImport.h"
#include "util/PathHelpers.h"

#include <algorithm>

namespace {

// Only the end of the name counts, in either case: "PLAN.DWG" matches and "plan.dwg.bak" does not.
// The file is not opened, so the test also works for a path about to be written.
bool IsDwgPath(const QString& path) {
  return path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive);
}

bool IsDxfPath(const QString& path) {
  return path.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive);
}

// Native drawings and native components share one row; ReadNative tells them apart again by the
// read code.
bool IsNativeCode(int code) {
  return IsNativeDrawingReadCode(code) || IsNativeComponentReadCode(code);
}

bool IsKsdCode(int code) {
  return code == kKSDReadCode;
}

bool IsMvdCode(int code) {
  return code == kMVDReadCode;
}

// The row this test selects has no read function, so whoever gets it from Recognise must check for
// null before calling one.
bool IsJobCode(int code) {
  return code == 26;
}

bool IsEpsCode(int code) {
  return code == kEPSReadCode;
}

bool IsMetafileCode(int code) {
  return code == kWMFReadCode || code == kEMFReadCode;
}

bool IsHpglCode(int code) {
  return code == kHPGLReadCode;
}

// A drawing opened as itself, of any kind, is offered its newer auto-save
// copy; the copy taken is a native drawing, read under the drawing's name.
bool TakesOfferedCopy(DrawingReadTarget& target, FileReadRequest& request) {
  // Without asItself nothing is offered and readInstead keeps what the request arrived with; a
  // path already there still counts as a taken copy below.
  if (request.asItself)
    request.readInstead = target.OfferAutoSaveCopy(request.path);
  return !request.readInstead.isEmpty();
}

// The answer of TakesOfferedCopy is not needed here: with or without a copy the same loader runs,
// and an empty readInstead means path itself is read.
FileResult ReadNative(DrawingReadTarget& target, FileReadRequest& request) {
  // A component file is never a drawing's own.
  if (IsNativeDrawingReadCode(request.readCode))
    TakesOfferedCopy(target, request);
  return target.LoadNativeDrawing(request.path, request.readInstead);
}

FileResult ReadForeign(DrawingReadTarget& target, FileReadRequest& request) {
  // The offer comes before any foreign reading. A copy taken is in the native format, so it must
  // go to the native loader even though path ends in .dwg or .dxf.
  if (TakesOfferedCopy(target, request))
    return target.LoadNativeDrawing(request.path, request.readInstead);
  return LoadForeignDrawing(target, request.path);
}

FileResult ReadKsd(DrawingReadTarget& target, FileReadRequest& request) {
  if (TakesOfferedCopy(target, request))
    return target.LoadNativeDrawing(request.path, request.readInstead);
  return LoadKSDDrawing(target, request.path);
}

FileResult ReadMvd(DrawingReadTarget& target, FileReadRequest& request) {
  if (TakesOfferedCopy(target, request))
    return target.LoadNativeDrawing(request.path, request.readInstead);
  return LoadMVDDrawing(target, request.path);
}

// Imports, here and in the two readers below, offer no auto-save copy: only the path of the
// request is used.
FileResult ReadEps(DrawingReadTarget& target, FileReadRequest& request) {
  return ImportEps(target, request.path);
}

FileResult ReadMetafile(DrawingReadTarget& target, FileReadRequest& request) {
  return ImportMetafile(target, request.path);
}

FileResult ReadHpgl(DrawingReadTarget& target, FileReadRequest& request) {
  return ImportHpgl(target, request.path);
}

FileResult WriteNative(DrawingWriteSource& source, const FileWriteRequest& request) {
  return source.SaveNativeDrawing(request.path, request.selectionOnly, request.version);
}

// Serves both the DWG and DXF rows, so the path is all that tells the two apart here. The
// requested version is not passed on; only the native writer takes it.
FileResult WriteForeign(DrawingWriteSource& source, const FileWriteRequest& request) {
  return SaveForeignDrawing(source, request.path, request.selectionOnly);
}

bool NativeTabs(DrawingReadTarget& target, const QString& path, bool& layouts, bool& views) {
  return target.ProbeNativeFile(path, layouts, views);
}

// The layouts of a DWG or DXF file become layout tabs; it has no view tabs.
bool ForeignTabs(DrawingReadTarget&, const QString& path, bool& layouts, bool& views) {
  views = false;
  // A failed probe must not leave layouts undefined or half answered, so it is forced to false.
  // With views always false, layouts alone is the answer.
  if (!ProbeDWGLayouts(path, layouts))
    layouts = false;
  return layouts;
}

constexpr FileKindUse kOpens = FileKindUse::kOpensAsDrawing;
constexpr FileKindUse kImports = FileKindUse::kImportsIntoDrawing;

}  // namespace

// Two passes, names before content. "a.DXF" returns its row at once with readCode still -1, so a
// caller cannot rely on the code for rows found by name. In the second pass readCode keeps what
// the content gave, even when no row matches and null is returned.
const FileKind* FileKindTable::Recognise(const QString& path, int& readCode) const {
  readCode = -1;
  for (const FileKind& row : m_rows)
    if (row.byPath && row.byPath(path))
      return &row;
  readCode = GetDrawingFileType(path);
  for (const FileKind& row : m_rows)
    if (row.byReadCode && row.byReadCode(readCode))
      return &row;
  return nullptr;
}

// A name match wins; otherwise the first writing row without a path test takes the file. With the
// built-in rows "plan.dxf" gets WriteForeign, while "plan.zqd", "plan.plt" and a name without
// extension all get WriteNative. A second writing row without a path test would never be reached.
FileKindWriter FileKindTable::WriterFor(const QString& path) const {
  for (const FileKind& row : m_rows)
    if (row.write && row.byPath && row.byPath(path))
      return row.write;
  for (const FileKind& row : m_rows)
    if (row.write && !row.byPath)
      return row.write;
  return nullptr;
}

// A row's place number for the dialog both selects and orders it: 0 leaves it out, lower numbers
// come first. The third numbers of the built-in rows, for example, give KSD 1, DWG 2, DXF 3, MVD
// 4, EPS 5, metafile 6, HPGL 7, and omit native and job.
QString FileKindTable::FilterEntries(FileDialogKind dialog) const {
  const auto place = [dialog](const FileKind& row) {
    switch (dialog) {
      case FileDialogKind::kOpen:
        return row.places.open;
      case FileDialogKind::kLayerLoad:
        return row.places.layerLoad;
      case FileDialogKind::kImport:
        return row.places.import;
      case FileDialogKind::kSaveAs:
        return row.places.saveAs;
    }
    // Reached only by a value outside the cases above; such a dialog lists nothing.
    return 0;
  };
  std::vector<const FileKind*> listed;
  for (const FileKind& row : m_rows)
    if (place(row) > 0)
      listed.push_back(&row);
  // Stable, so rows sharing a number keep their table order.
  std::stable_sort(listed.begin(), listed.end(),
                   [&place](const FileKind* a, const FileKind* b) { return place(*a) < place(*b); });
  QString entries;
  for (const FileKind* row : listed) {
    const char* text = dialog == FileDialogKind::kSaveAs && row->saveFilter ? row->saveFilter : row->filter;
    // Each entry ends in a bar, the last one too, giving "text|pattern|text|pattern|"; with no
    // rows listed the result is empty.
    entries += QLatin1String(text) + QLatin1Char('|');
  }
  return entries;
}

// Built on the first call and kept until the program ends. Each row has exactly one of the two
// tests, by path or by read code, and the other is null. Row order matters where several rows
// could match, and for equal place numbers.
const FileKindTable& BuiltinFileKinds() {
  // DWG and DXF go by their names before the file is looked into; the rest
  // by what the content says, as the open road always went.
  // clang-format off
  static const FileKindTable kKinds({
      {"DWG", IsDwgPath, nullptr, ReadForeign, WriteForeign, kOpens, false,
       "AutoCAD DWG (*.dwg)|*.dwg", nullptr, {3, 2, 2, 2}, ForeignTabs},
      {"DXF", IsDxfPath, nullptr, ReadForeign, WriteForeign, kOpens, false,
       "AutoCAD DXF (*.dxf)|*.dxf", nullptr, {4, 3, 3, 3}, ForeignTabs},
      {"native", nullptr, IsNativeCode, ReadNative, WriteNative, kOpens, true,
       "Trelvar Pro Drawings (*.zqd)|*.zqd", "Trelvar Pro Drawing (*.zqd)|*.zqd", {1, 1, 0, 1}, NativeTabs},
      {"HPGL", nullptr, IsHpglCode, ReadHpgl, nullptr, kImports, false,
       "HPGL files (*.dpf,*.txt,*.plt,*.hpg)|*.dpf;*.txt;*.plt;*.hpg", nullptr, {0, 0, 7, 0}, nullptr},
      {"KSD", nullptr, IsKsdCode, ReadKsd, nullptr, kOpens, true,
       "Kestrin Drawings (*.ksd)|*.ksd", nullptr, {2, 4, 1, 0}, nullptr},
      {"MVD", nullptr, IsMvdCode, ReadMvd, nullptr, kOpens, true,
       "Morvane Drawings (*.mvd)|*.mvd", nullptr, {6, 5, 4, 0}, nullptr},
      {"metafile", nullptr, IsMetafileCode, ReadMetafile, nullptr, kImports, false,
       "Windows Metafile (*.wmf,*.emf)|*.wmf;*.emf", nullptr, {0, 0, 6, 0}, nullptr},
      {"EPS", nullptr, IsEpsCode, ReadEps, nullptr, kImports, false,
       "Adobe Illustrator (*.ai)|*.ai", nullptr, {0, 0, 5, 0}, nullptr},
      // Job files are read by their own command; the open road refuses them.
      {"job", nullptr, IsJobCode, nullptr, nullptr, kOpens, false,
       "Trelvar Job File (*.zqj)|*.zqj", nullptr, {5, 0, 0, 4}, nullptr},
  });
  // clang-format on
  return kKinds;
}
