// The clipboard seam over QClipboard, the probes of its formats, and the
// numbered clipboard drawings with their clean-up.
#include "images/ClipboardDrawings.h"

#include "platform/Windows1252.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Reaches the system clipboard through Qt. Without a running GUI application there is no
// clipboard, so Publish answers false and Contents answers null.
class DesktopClipboard final : public ClipboardAccess {
public:
  bool Publish(std::unique_ptr<QMimeData> data) override {
    QClipboard* clipboard = Clipboard();
    if (!clipboard || !data)
      return false;
    // The formats are listed before the release, because afterwards the clipboard owns the data
    // and the pointer here is empty.
    const QStringList offered = data->formats();
    clipboard->setMimeData(data.release());
    // The clipboard took the data when it now answers with every format of it
    // (an X server that refused the selection leaves the old owner's data).
    const QMimeData* now = clipboard->mimeData();
    if (!now)
      return false;
    return std::all_of(offered.begin(), offered.end(),
                       [now](const QString& format) { return now->hasFormat(format); });
  }
  [[nodiscard]] const QMimeData* Contents() const override {
    const QClipboard* clipboard = Clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
  }

private:
  static QClipboard* Clipboard() {
    // QClipboard needs a QGuiApplication. The cast gives null both when no application object
    // exists and when it is a console one.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
  }
};

// Returns a reference to the pointer itself, so that ClipboardAccessScope can swap what
// GetClipboardAccess hands out. Both statics are built at the first call.
ClipboardAccess*& InstalledClipboard() {
  static DesktopClipboard desktop;
  static ClipboardAccess* installed = &desktop;
  return installed;
}

const QString kClipboardDrawingSuffix = QStringLiteral("_Clipboard.zqd");
// The numbers run from 0 to 99, which is what the two digits of ClipboardDrawingName can hold.
constexpr int kClipboardDrawingSlots = 100;
constexpr int kPastedLineColumns = 75;

// QSaveFile writes to a temporary file and puts it in place only at commit, so after a short write
// or a failed commit the file already at the path keeps its contents.
bool WriteFileWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// The folder is put in front as it stands and must end with its slash: "clips/" and 7 give
// "clips/07_Clipboard.zqd".
QString ClipboardDrawingName(const QString& folder, int number) {
  return folder + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + kClipboardDrawingSuffix;
}

}  // namespace

ClipboardAccess& GetClipboardAccess() { return *InstalledClipboard(); }

// The previous pointer is saved before the body replaces it. Only the address of the access is
// kept, so the access must outlive the scope, and nested scopes must end in reverse order.
ClipboardAccessScope::ClipboardAccessScope(ClipboardAccess& access) : m_previous(InstalledClipboard()) {
  InstalledClipboard() = &access;
}

ClipboardAccessScope::~ClipboardAccessScope() { InstalledClipboard() = m_previous; }

int ClipboardKindOfFormat(const QString& format) {
  if (format == kNativeClipboardMimeType)
    return kClipboardNative;
  // The semicolon belongs to the prefix: "text/plain;charset=utf-8" is text, while a longer type
  // name that merely starts with "text/plain" is not.
  if (format == kPlainTextMimeType || format.startsWith(QLatin1String("text/plain;")))
    return kClipboardText;
  if (format.startsWith(QLatin1String("image/")) || format == QLatin1String("application/x-qt-image"))
    return kClipboardBitmap;
  return kClipboardNone;
}

// The formats "text/plain", "image/png", "image/bmp" give {2, 3}. The order matters, since
// GetClipboardFormatKind takes the first entry.
std::vector<int> ClipboardKindsOf(const QMimeData* data) {
  std::vector<int> kinds;
  if (!data)
    return kinds;
  for (const QString& format : data->formats()) {
    const int kind = ClipboardKindOfFormat(format);
    // Several picture types (PNG, BMP, ...) are one picture: one line each kind.
    if (kind != kClipboardNone && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
      kinds.push_back(kind);
  }
  return kinds;
}

int GetClipboardFormatKind() {
  const std::vector<int> kinds = ClipboardKindsOf(GetClipboardAccess().Contents());
  return kinds.empty() ? kClipboardNone : kinds.front();
}

bool OffersClipboardText(const QMimeData* data) {
  if (!data)
    return false;
  if (data->hasText())
    return true;
  const QStringList formats = data->formats();
  return std::any_of(formats.begin(), formats.end(),
                     [](const QString& format) { return ClipboardKindOfFormat(format) == kClipboardText; });
}

// Searches in the same order as OffersClipboardText. An empty result can therefore mean either no
// text or a text of no characters; callers that must tell them apart ask OffersClipboardText.
QString ClipboardTextOf(const QMimeData* data) {
  if (!data)
    return {};
  if (data->hasText())
    return data->text();
  for (const QString& format : data->formats()) {
    if (ClipboardKindOfFormat(format) != kClipboardText)
      continue;
    const qsizetype at = format.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    // The 8 skips "charset=". From "text/plain;charset="utf-16";x=1" this takes the quoted name up
    // to the next semicolon, and the quotes go in the next step.
    QString charset = at < 0 ? QString() : format.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
    charset.remove(QLatin1Char('"'));
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.toLatin1().constData());
    // A charset this build does not know is read as UTF-8, the common case.
    if (!decoder.isValid())
      decoder = QStringDecoder(QStringDecoder::Utf8);
    // The first text format decides; later ones are not tried, even when this one decodes to
    // nothing.
    return decoder.decode(data->data(format));
  }
  return {};
}

bool HasClipboardText() { return OffersClipboardText(GetClipboardAccess().Contents()); }

QString ClipboardKindLabel(int kind) {
  switch (kind) {
    case kClipboardNative:
      return QStringLiteral("Native Trelvar data");
    case kClipboardText:
      return QStringLiteral("Text");
    case kClipboardBitmap:
      return QStringLiteral("Bitmap");
    default:
      return {};
  }
}

QByteArray ClipboardNativeBytes() {
  const QMimeData* data = GetClipboardAccess().Contents();
  return data && data->hasFormat(kNativeClipboardMimeType) ? data->data(kNativeClipboardMimeType) : QByteArray();
}

QImage ClipboardPicture() {
  const QMimeData* data = GetClipboardAccess().Contents();
  if (!data)
    return {};
  // Qt's ready image comes first. If it is missing or null, the raw bytes of each "image/" format
  // are tried until one decodes.
  if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull())
      return image;
  }
  for (const QString& format : data->formats()) {
    if (!format.startsWith(QLatin1String("image/")))
      continue;
    QImage image;
    if (image.loadFromData(data->data(format)))
      return image;
  }
  return {};
}

int SaveClipboardToFile(int kind, const QString& path) {
  const QMimeData* data = GetClipboardAccess().Contents();
  if (!data)
    return kClipboardNone;
  switch (kind) {
    case kClipboardNative: {
      const QByteArray bytes = ClipboardNativeBytes();
      // No bytes counts as no drawing, so an empty native file is never written.
      return !bytes.isEmpty() && WriteFileWhole(path, bytes) ? kind : kClipboardNone;
    }
    case kClipboardText:
      // The test is whether text is offered, not whether it has characters, so an empty text still
      // writes an empty file and answers its kind.
      return OffersClipboardText(data) && WriteFileWhole(path, Windows1252::Encode(ClipboardTextOf(data)))
                 ? kind
                 : kClipboardNone;
    case kClipboardBitmap: {
      const QImage picture = ClipboardPicture();
      if (picture.isNull())
        return kClipboardNone;
      const QFileInfo info(path);
      // Only the last extension is replaced: "out/01.a.zqd" becomes "out/01.a.bmp".
      const QString bmpPath = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".bmp");
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      // The picture is encoded in memory first, so a failed encoding leaves the disk untouched.
      return picture.save(&buffer, "BMP") && WriteFileWhole(bmpPath, bytes) ? kind : kClipboardNone;
    }
    default:
      return kClipboardNone;
  }
}

QString NextClipboardDrawingPath(const QString& folder) {
  // Gaps are filled: with 00 and 02 present the answer is 01. Nothing is reserved, so a second
  // call before the file is written gives the same name.
  for (int number = 0; number < kClipboardDrawingSlots - 1; ++number) {
    const QString name = ClipboardDrawingName(folder, number);
    if (!QFileInfo::exists(name))
      return name;
  }
  // All of 00 to 98 are taken: the last one is written anew every time.
  const QString last = ClipboardDrawingName(folder, kClipboardDrawingSlots - 1);
  QFile::remove(last);
  return last;
}

QStringList ListClipboardFiles(const QString& folder) {
  QFileInfoList files =
      QDir(folder).entryInfoList({QStringLiteral("*.zqd")}, QDir::Files, QDir::NoSort);
  // Newest first; equal times by name, so the order does not depend on the folder's.
  std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
    const QDateTime ta = a.lastModified();
    const QDateTime tb = b.lastModified();
    return ta != tb ? ta > tb : a.fileName() < b.fileName();
  });
  QStringList names;
  for (const QFileInfo& file : files)
    names.append(file.completeBaseName());
  return names;
}

int DeleteClipboardFiles(const QString& clipboardFolder, const QString& previewFolder) {
  int deleted = 0;
  const auto removeAll = [&deleted](const QString& folder, const QString& pattern) {
    // An empty path must stop here, because QDir takes it as the current directory and the files
    // there would be deleted.
    if (folder.isEmpty())
      return;
    QDir dir(folder);
    // The names are collected before the first removal, and a file that cannot be removed is left
    // out of the count.
    for (const QString& name : dir.entryList({pattern}, QDir::Files))
      deleted += dir.remove(name) ? 1 : 0;
  };
  removeAll(clipboardFolder, QStringLiteral("*.zqd"));
  removeAll(previewFolder, QStringLiteral("*.bmp"));
  return deleted;
}

bool ReadClipboardTable(QStringList& lines, QChar separator) {
  lines.clear();
  const QMimeData* data = GetClipboardAccess().Contents();
  QString text = ClipboardTextOf(data);
  const qsizetype tabs = text.count(QLatin1Char('\t'));
  const qsizetype commas = text.count(QLatin1Char(','));
  if (text.isEmpty() || (tabs == 0 && commas == 0))
    return false;
  // On a tie the comma wins. The rarer character stays as part of the text: "a,b\tc\td" has two
  // tabs and one comma, so only the tabs become the separator.
  text.replace(tabs > commas ? QLatin1Char('\t') : QLatin1Char(','), separator);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    // Separators that are white space are trimmed too: with a tab as separator, "a,b,," ends as
    // two columns, while with a semicolon the empty ones stay.
    while (!line.isEmpty() && line.back().isSpace())
      line.chop(1);
    if (!line.isEmpty())
      lines.append(line);
  }
  return !lines.isEmpty();
}

bool IsClipboardMacroText(const QString& text) {
  QString trimmed = text;
  // Only line ends are trimmed, so a blank after the final semicolon keeps the text from counting
  // as a macro by that test.
  while (!trimmed.isEmpty() && (trimmed.back() == QLatin1Char('\r') || trimmed.back() == QLatin1Char('\n')))
    trimmed.chop(1);
  return trimmed.contains(QLatin1String("ZNW_MACRO"), Qt::CaseInsensitive) ||
         trimmed.contains(QLatin1String("ZNWMACRO"), Qt::CaseInsensitive) || trimmed.endsWith(QLatin1Char(';'));
}

QString PastedTextLines(const QString& text) {
  QString source = text;
  // Tabs are expanded before the counting, so each adds four columns and its blanks can become
  // line breaks.
  source.replace(QLatin1Char('\t'), QStringLiteral("    "));
  QString lines;
  // The source's size is enough, because every step below appends at most one character for each
  // one it reads.
  lines.reserve(source.size());
  int column = 0;
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source.at(i);
    if (c == QLatin1Char('\r') && i + 1 < source.size() && source.at(i + 1) == QLatin1Char('\n')) {
      lines.append(QLatin1Char('\r'));
      column = 0;
      ++i;
    } else if (c == QLatin1Char('\n')) {
      // Text of this desktop ends its lines with LF alone.
      lines.append(QLatin1Char('\r'));
      column = 0;
    } else if (c == QLatin1Char(' ') && column > kPastedLineColumns) {
      // The blank is replaced, not kept. After 75 characters a blank is still copied and becomes
      // the 76th; after 76 it turns into the break. Words are never split, so a line without
      // blanks can grow to any length.
      lines.append(QLatin1Char('\r'));
      column = 0;
    } else {
      lines.append(c);
      ++column;
    }
  }
  return lines;
}
