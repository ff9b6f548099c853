// File kind detection by header, extension and content.
#include "drawing/DrawingFileKind.h"

#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"
#include "util/NativeHeader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>

namespace {

// Finds a file's read code by trying in turn a native header, the PostScript mark and the
// extension, words in the content, and last two leading zero bytes or a few extensions. A native
// header settles the matter with a code or an exception, so the later tests see only what is left.
// The type-byte sets and their read-code counterparts are tied by NativeReadCode and have to
// change together with it.
constexpr int kContentOffset = 7;
constexpr int kContentSize = 256;

bool In(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

bool ContainsAny(const QByteArray& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* word) { return text.contains(word); });
}

}  // namespace

int NativeReadCode(int typeByte) {
  switch (typeByte) {
    case 0: return 4;
    case 1: return 3;
    case 2: return 6;
    case 3: return 5;
    case 5: return kFontReadCode;
    default: break;
  }
  // Versions 2 to 6 keep their type byte plus two; 7 and later their own codes.
  if (typeByte >= 6 && typeByte <= 15)
    return typeByte + 2;
  // The codes jump here: type 15 gives 17, but 16 gives 27 and 17 gives 28, while 20 to 27 give 29
  // to 36. Types 4, 18 and 19 have no code and end at -1.
  if (typeByte == 16 || typeByte == 17)
    return typeByte + 11;
  if (typeByte >= 20 && typeByte <= 27)
    return typeByte + 9;
  return -1;
}

bool IsNativeDrawingReadCode(int code) {
  return In(code, {3, 8, 10, 12, 14, 16, 27, 29, 31, 33, 35});
}

bool IsNativeComponentReadCode(int code) {
  return In(code, {5, 9, 11, 13, 15, 17, 28, 30, 32, 34, 36});
}

bool HasTabSectionReadCode(int code) {
  return In(code, {12, 14, 16, 27, 29, 31, 33, 35});
}

bool IsDrawingTypeByte(int type) {
  return In(type, {1, 6, 8, 10, 12, 14, 16, 20, 22, 24, 26});
}

// NativeReadCode maps these bytes exactly onto the HasTabSectionReadCode set, for example 10 to 12
// and 26 to 35.
bool HasTabSectionTypeByte(int type) {
  return In(type, {10, 12, 14, 16, 20, 22, 24, 26});
}

int DetectDrawingFileType(const QString& path, CZQDHeader& header) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw CFileException(CFileException::OsErrorToCause(errno), path);
  CCompressedFile container;
  container.OpenForRead(&file);
  container.SetCompressed(false);
  const bool headerRead = header.Read(container);
  // A header that is native but fails to read, or has an invalid type, is refused here and never
  // judged by its extension.
  if (header.IsNative() && !container.IsPlain()) {
    const int code = NativeReadCode(header.GetType());
    if (!headerRead || code < 0)
      throw CVTDException(6, path);
    return code;
  }
  container.close();

  const QFileInfo info(path);
  const QString extension = info.suffix().toLower();
  if (header.GetMagic().contains(QLatin1String("PS")) || extension == QLatin1String("eps") ||
      extension == QLatin1String("ai"))
    return kEPSReadCode;
  static const std::array<std::pair<const char*, int>, 7> kByExtension = {{
      {"mvs", 25}, {"mvd", 24}, {"ksd", 19}, {"zqj", 26}, {"dxf", 21}, {"wmf", 22}, {"emf", 23}}};
  for (const auto& [name, code] : kByExtension) {
    if (extension == QLatin1String(name))
      return code;
  }

  QByteArray text;
  if (file.seek(kContentOffset))
    text = file.read(kContentSize);
  // Only the bytes before the first zero byte are searched; a file that is too short leaves the
  // text empty, which matches neither list.
  text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
  if (ContainsAny(text, {"AC", "AutoConvert", "SECTION", "ENTITIES", "HEADER", "IES", "VERTEX", "LINE"}))
    return 21;
  // Has to follow the list above: these short commands also occur inside its words, as IN does in
  // LINE, and would turn such a file into a plot.
  if (ContainsAny(text, {"IN", "SP", "SC", "IP", "VS", "PU", "PD", "PA"}))
    return 20;

  QByteArray start;
  if (file.seek(0))
    start = file.read(2);
  const QString upper = extension.toUpper();
  const bool zeroStart = start.size() == 2 && start[0] == 0 && start[1] == 0;
  if (zeroStart || upper == QLatin1String("DWG") || upper == QLatin1String("KSD") || upper == QLatin1String("FNT")) {
    if (upper.size() < 3)
      throw CVTDException(6, path);
    if (upper == QLatin1String("DWG"))
      return info.fileName().size() > 4 && info.fileName().startsWith(QLatin1String("VTALF"), Qt::CaseInsensitive)
                 ? 2
                 : 0;
    if (upper == QLatin1String("KSD"))
      return 19;
    // Reached only with two leading zero bytes, since CMP is not among the extensions that open
    // this branch.
    if (upper == QLatin1String("CMP"))
      return 1;
    if (upper == QLatin1String("MVS"))
      return 25;
    if (upper == QLatin1String("FNT"))
      return 2;
  }
  throw CVTDException(6, path);
}

int GetDrawingFileType(const QString& path) {
  CZQDHeader header;
  return DetectDrawingFileType(path, header);
}
