// Installed font lookup through fontconfig, and code-page conversion through
// the C library's iconv.
#include "entities/FontLookup.h"

#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

// Looks up installed fonts and converts text between code pages. Both font queries build a
// fontconfig pattern and pass it to ForEachFont, whose visitor copies what it needs into Qt
// strings; the results are then sorted. Code-page conversion is separate and goes through UTF-32,
// one character at a time, using two Iconv descriptors.
struct InstalledFont {
  QString fullName;
  QString file;
};

// Reads value 0, so a font with several names yields its first. The bytes belong to the pattern,
// hence the copy into a QString.
QString PatternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
    return QString();
  return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// Every installed font with the given pattern, as fontconfig lists them.
template <class Visit>
void ForEachFont(FcPattern* pattern, Visit visit) {
  // The program-wide configuration, loaded once.
  if (!FcInit())
    return;
  // Listed patterns carry just these properties, so a visitor that needs another must add it here.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_FILE, FC_FONTFORMAT, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  if (set) {
    for (int i = 0; i < set->nfont; ++i)
      visit(set->fonts[i]);
    // Destroys the listed patterns too; a visitor must not keep the pointers it was given.
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
}

// Owns one iconv descriptor. Copying is deleted because two owners would close it twice. Check
// IsOpen before calling Convert.
class Iconv {
public:
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Iconv() {
    if (IsOpen())
      iconv_close(m_cd);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool IsOpen() const { return m_cd != iconv_t(-1); }
  // Converts the whole input; false on an invalid or incomplete sequence.
  bool Convert(const char* data, size_t size, QByteArray& out) {
    // Returns the descriptor to its initial state, so a sequence cut short by the previous call
    // cannot affect this one.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(qsizetype(size * 4 + 16));
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
    // Trims to the bytes written, which is none when the first character fails.
    out.resize(out.size() - qsizetype(outLeft));
    return result != size_t(-1) && inLeft == 0;
  }

private:
  iconv_t m_cd;
};

QByteArray CodePageName(int codePage) { return "CP" + QByteArray::number(codePage); }

}  // namespace

int FindFontInRegistry(const QString& faceName, QString& nameOut, QString& fileOut) {
  nameOut.clear();
  fileOut.clear();
  if (faceName.isEmpty())
    return 0;
  std::vector<InstalledFont> fonts;
  // An empty pattern matches every font.
  FcPattern* pattern = FcPatternCreate();
  ForEachFont(pattern, [&fonts](FcPattern* font) {
    const QString file = PatternString(font, FC_FILE);
    QString fullName = PatternString(font, FC_FULLNAME);
    if (fullName.isEmpty())
      fullName = PatternString(font, FC_FAMILY);
    if (!file.isEmpty() && !fullName.isEmpty())
      fonts.push_back({fullName, file});
  });
  FcPatternDestroy(pattern);
  // A stable order, so that "DejaVu Sans" finds its plain face before "DejaVu Sans Bold".
  std::sort(fonts.begin(), fonts.end(), [](const InstalledFont& a, const InstalledFont& b) {
    const int order = a.fullName.compare(b.fullName, Qt::CaseInsensitive);
    // Equal names fall back to the file path, so the answer doesn't depend on fontconfig's listing
    // order.
    return order != 0 ? order < 0 : a.file < b.file;
  });
  for (const InstalledFont& font : fonts) {
    if (font.fullName.startsWith(faceName, Qt::CaseInsensitive)) {
      nameOut = font.fullName;
      fileOut = font.file;
      return 1;
    }
  }
  return 0;
}

QString GetFontFileName(const QString& faceName) {
  QString name, file;
  FindFontInRegistry(faceName, name, file);
  return file;
}

QStringList ListTrueTypeFamilies() {
  QStringList families;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  ForEachFont(pattern, [&families](FcPattern* font) {
    const QString family = PatternString(font, FC_FAMILY);
    // Regular, bold and italic files often share one family name.
    if (!family.isEmpty() && !families.contains(family))
      families << family;
  });
  FcPatternDestroy(pattern);
  families.sort(Qt::CaseInsensitive);
  return families;
}

QByteArray ConvertCodePage(const QByteArray& text, int fromCodePage, int toCodePage) {
  if (fromCodePage <= 0 || toCodePage <= 0 || text.isEmpty() || fromCodePage == toCodePage)
    return text;
  if ((fromCodePage == 1252 && toCodePage == 437) || (fromCodePage == 437 && toCodePage == 1252))
    return text;
  // Naming the byte order keeps iconv from writing a byte-order mark, so one character is exactly
  // 4 bytes.
  Iconv decode("UTF-32LE", CodePageName(fromCodePage).constData());
  Iconv encode(CodePageName(toCodePage).constData(), "UTF-32LE");
  if (!decode.IsOpen() || !encode.IsOpen())
    return text;
  QByteArray result;
  QByteArray unit;
  QByteArray bytes;
  // Byte by byte for single-byte pages; a multi-byte lead byte takes its follower along.
  for (qsizetype i = 0; i < text.size();) {
    qsizetype length = 1;
    // Grows the unit until it decodes, up to 4 bytes. In code page 936, D6 alone is incomplete and
    // D6 D0 decodes, so length ends at 2.
    while (!decode.Convert(text.constData() + i, size_t(length), unit) && length < 4 && i + length < text.size())
      ++length;
    if (unit.size() != 4) {
      result += '?';
      // Skips just one byte, so decoding can resume at the very next one.
      ++i;
      continue;
    }
    i += length;
    result += encode.Convert(unit.constData(), 4, bytes) ? bytes : QByteArray("?");
  }
  return result;
}
