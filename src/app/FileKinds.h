// The kinds of file the open road reads and the file dialogs list, one row
// each: how the kind is recognised, its reader, whether it opens as the
// drawing or imports into it, and its place in each dialog's filter. A new
// kind is one row and its reader.
#pragma once

#include "util/FileResult.h"

#include <QString>

#include <utility>
#include <vector>

class DrawingReadTarget;
class DrawingWriteSource;

enum class FileKindUse {
  // The file becomes the drawing (or merges as set) and may be locked.
  kOpensAsDrawing,
  // Its line work joins the drawing open now; the file is not the drawing's.
  kImportsIntoDrawing,
};

// The dialogs whose type lists come from the rows.
enum class FileDialogKind { kOpen, kLayerLoad, kImport, kSaveAs };

// 1-based places in the open, layer-load, import and save-as dialogs; 0: not
// listed there.
struct FileDialogPlaces {
  int open = 0;
  int layerLoad = 0;
  int import = 0;
  int saveAs = 0;
};

struct FileReadRequest {
  QString path;
  // The read code of the file's content (DetectDrawingFileType); -1 for a
  // kind recognised by its path before the file was looked into.
  int readCode = -1;
  // Opened as itself: no merge, reference or layer load.
  bool asItself = false;
  // Set by a reader that read another file in its place (an auto-save copy).
  QString readInstead;
};

struct FileWriteRequest {
  QString path;
  // Only the highlighted entities, without the layouts.
  bool selectionOnly = false;
  // The native version (2 to 11) the save dialog chose.
  int version = 0;
};

using FileKindReader = FileResult (*)(DrawingReadTarget& target, FileReadRequest& request);
using FileKindWriter = FileResult (*)(DrawingWriteSource& source, const FileWriteRequest& request);
// Whether the file brings layout or view tabs, told before it is opened;
// false for a file that does not read (its load tells why).
using FileKindTabsProbe = bool (*)(DrawingReadTarget& target, const QString& path, bool& layouts,
                                   bool& views);

struct FileKind {
  const char* name;
  // Recognised by the path alone, before anything is read; null: not so.
  bool (*byPath)(const QString& path);
  // Recognised by the read code of the content; null: not so.
  bool (*byReadCode)(int readCode);
  // Null: the kind is listed but read elsewhere (the open road refuses it).
  FileKindReader read;
  // Null: the save road does not write it.
  FileKindWriter write;
  FileKindUse use;
  // A drawing opened as itself is locked for this copy.
  bool locksOpened;
  // "Label (*.ext)|*.ext" as the dialogs list it; saveFilter, when set, is
  // the save dialog's wording.
  const char* filter;
  const char* saveFilter;
  FileDialogPlaces places;
  // Null: the kind never brings tabs.
  FileKindTabsProbe tabs;
};

class FileKindTable {
public:
  explicit FileKindTable(std::vector<FileKind> rows) : m_rows(std::move(rows)) {}

  // Rows recognised by path come first, in row order; only then is the file
  // looked into (which throws as DetectDrawingFileType does) and the rows
  // are asked by its read code. Null: no row takes the file; readCode is
  // the code found, -1 for a path row.
  [[nodiscard]] const FileKind* Recognise(const QString& path, int& readCode) const;
  // The writer of a path: a writing row recognised by the path, else the
  // first writing row not found by its path (the native drawing).
  [[nodiscard]] FileKindWriter WriterFor(const QString& path) const;
  // The dialog's entries in their places, each followed by '|'; the filter
  // is that and one more '|' (the save dialog puts its older versions between).
  [[nodiscard]] QString FilterEntries(FileDialogKind dialog) const;
  [[nodiscard]] QString DialogFilter(FileDialogKind dialog) const {
    return FilterEntries(dialog) + QLatin1Char('|');
  }

  [[nodiscard]] const std::vector<FileKind>& Rows() const { return m_rows; }
  void Add(const FileKind& row) { m_rows.push_back(row); }

private:
  std::vector<FileKind> m_rows;
};

// The program's kinds.
const FileKindTable& BuiltinFileKinds();
