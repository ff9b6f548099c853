// The desktop clipboard of the drawing: the seam every access goes through,
// the program's own format (a whole native drawing file) beside plain text
// and a PNG picture, the probes of what the clipboard offers, and the
// numbered clipboard drawings of the "Clipboard" folder.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QImage;
class QMimeData;

// The private type of the native clipboard drawing: the exact bytes of a
// native drawing file, no header and no length prefix.
inline const QString kNativeClipboardMimeType = QStringLiteral("application/x-trelvar-native");
inline const QString kPlainTextMimeType = QStringLiteral("text/plain");
inline const QString kPngMimeType = QStringLiteral("image/png");

// What the clipboard offers, in the program's numbers.
enum ClipboardKind : int {
  kClipboardNone = 0,
  kClipboardNative = 1,
  kClipboardText = 2,
  kClipboardBitmap = 3,
};

// The desktop clipboard. The program's is QClipboard; a test installs its
// own (one that refuses, one that holds data of its making).
class ClipboardAccess {
public:
  virtual ~ClipboardAccess() = default;
  // Replaces the clipboard's contents with the data; false when the clipboard
  // did not take it (its contents are then whatever they were).
  [[nodiscard]] virtual bool Publish(std::unique_ptr<QMimeData> data) = 0;
  // What the clipboard holds now; null when it holds nothing or there is no clipboard.
  [[nodiscard]] virtual const QMimeData* Contents() const = 0;
};

// The installed clipboard: the desktop's unless a scope replaced it.
ClipboardAccess& GetClipboardAccess();

// Installs a clipboard until the scope ends.
class ClipboardAccessScope {
public:
  explicit ClipboardAccessScope(ClipboardAccess& access);
  ~ClipboardAccessScope();
  ClipboardAccessScope(const ClipboardAccessScope&) = delete;
  ClipboardAccessScope& operator=(const ClipboardAccessScope&) = delete;

private:
  ClipboardAccess* m_previous;
};

// The kind a clipboard format names; kClipboardNone for one the program does not read.
[[nodiscard]] int ClipboardKindOfFormat(const QString& format);
// The kinds the data offers, each once, in the order of its formats.
[[nodiscard]] std::vector<int> ClipboardKindsOf(const QMimeData* data);
// The first kind the clipboard offers in its own order; 0 when none.
[[nodiscard]] int GetClipboardFormatKind();
// The data's text: "text/plain" or any "text/plain;charset=..." type, each
// decoded by its charset. Qt's own hasText() knows "text/plain" only, and
// many programs offer nothing but "text/plain;charset=utf-8".
[[nodiscard]] bool OffersClipboardText(const QMimeData* data);
[[nodiscard]] QString ClipboardTextOf(const QMimeData* data);
[[nodiscard]] bool HasClipboardText();
// The line of the paste format list that names the kind.
[[nodiscard]] QString ClipboardKindLabel(int kind);

// The clipboard's native drawing bytes; empty when it holds none.
[[nodiscard]] QByteArray ClipboardNativeBytes();
// The clipboard's picture; null when it holds none that decodes.
[[nodiscard]] QImage ClipboardPicture();

// The clipboard's data of one kind written to a file: the native bytes, the
// text (Windows-1252) or the picture (as a BMP file, the path's extension
// changed to ".bmp"). The kind written, or 0 when the clipboard holds none of
// it or the file could not be written whole.
int SaveClipboardToFile(int kind, const QString& path);

// ---- Clipboard drawings: "NN_Clipboard.zqd" in the folder, 00 to 99.
// The file the next copy writes: the first free number from 00 to 98; when
// all of them exist, 99, deleted first so that it is written anew.
[[nodiscard]] QString NextClipboardDrawingPath(const QString& folder);
// The folder's clipboard drawings, newest first, as base names ("03_Clipboard").
[[nodiscard]] QStringList ListClipboardFiles(const QString& folder);
// Deletes every ".zqd" file of the clipboard folder and every ".bmp" of the
// preview folder; the number of files deleted.
int DeleteClipboardFiles(const QString& clipboardFolder, const QString& previewFolder);

// The clipboard's text as a table: false when it is empty or holds neither
// a tab nor a comma. The more frequent of the two becomes the separator,
// and the text is cut into lines trimmed at their right ends.
bool ReadClipboardTable(QStringList& lines, QChar separator);

// Text marked as a macro: it holds "ZNW_MACRO" or "ZNWMACRO" (any case) or
// ends in ";" once trailing line ends are gone.
[[nodiscard]] bool IsClipboardMacroText(const QString& text);
// The text of a pasted text object: tabs become four blanks, CR LF one line
// break (CR), so does LF alone, and a blank met once more than 75 characters stand since the
// last break becomes one.
[[nodiscard]] QString PastedTextLines(const QString& text);
