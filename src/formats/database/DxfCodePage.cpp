// Code page names as drawings give them, and the decoding of their texts.
#include "formats/database/DxfCodePage.h"

#include "formats/database/DxfDatabase.h"

namespace dxf {

namespace {

// The digits after a prefix, as a number; -1 when the rest is not all digits.
int CodePageNumberAfter(QStringView name, QLatin1String prefix) {
  if (!name.startsWith(prefix, Qt::CaseInsensitive) || name.size() == prefix.size())
    return -1;
  bool ok = false;
  const int number = name.mid(prefix.size()).toInt(&ok);
  // Zero and negative numbers also give -1, so a caller can compare the result with real page
  // numbers directly.
  return ok && number > 0 ? number : -1;
}

}  // namespace

int WindowsCodePageOfName(QStringView name) {
  name = name.trimmed();
  if (name.isEmpty() || name.compare(QLatin1String("ASCII"), Qt::CaseInsensitive) == 0)
    return 1252;
  struct Named {
    const char* name;
    int codePage;
  };
  static constexpr Named kNamed[] = {{"MACINTOSH", 10000}, {"BIG5", 950},  {"KSC5601", 949},
                                     {"JOHAB", 1361},      {"GB2312", 936}};
  for (const Named& named : kNamed)
    if (name.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
      return named.codePage;
  // An ANSI number outside this list, such as 1259, falls through every later test and ends as 0.
  if (const int number = CodePageNumberAfter(name, QLatin1String("ANSI_"));
      number == 874 || number == 932 || number == 936 || number == 949 || number == 950 || number == 1361 ||
      (number >= 1250 && number <= 1258))
    return number;
  static constexpr int kDosPages[] = {437, 850, 852, 855, 857, 860, 861, 863, 864, 865, 866, 869, 932};
  const int dos = CodePageNumberAfter(name, QLatin1String("DOS"));
  for (const int page : kDosPages)
    if (dos == page)
      return page;
  // "ISO8859_5" gives 28590 + 5 = 28595, while part 15 is past 9 and gives 0.
  for (const char* prefix : {"ISO8859_", "ISO8859-", "ISO_8859_"})
    if (const int part = CodePageNumberAfter(name, QLatin1String(prefix)); part >= 1 && part <= 9)
      return 28590 + part;
  return 0;
}

void UndoUnicodeEscapes(QString& text) {
  // An escape takes seven characters, so one starting nearer the end is left as text. Searching on
  // from at + 1 keeps a backslash that came out of \U+005C from opening a new escape with the
  // characters after it.
  for (qsizetype at = text.indexOf(QLatin1String("\\U+")); at >= 0 && at + 7 <= text.size();
       at = text.indexOf(QLatin1String("\\U+"), at + 1)) {
    bool ok = false;
    const uint code = text.mid(at + 3, 4).toUInt(&ok, 16);
    if (ok)
      text.replace(at, 7, QChar(char16_t(code)));
  }
}

CodePageTexts::CodePageTexts(const QString& codePageName)
    : m_decoder([&codePageName] {
        const int codePage = WindowsCodePageOfName(codePageName);
        return codePage > 0 ? codePage : 1252;
      }()) {
  // An unknown name and a page the decoder could not open are both remembered here; an empty name
  // counts as 1252 and is not unknown.
  if (WindowsCodePageOfName(codePageName) == 0 || !m_decoder.IsOpen())
    m_undecoded = codePageName.trimmed();
}

QString CodePageTexts::Decode(const char* data, qsizetype size, bool cut) {
  QString text = m_decoder.Decode(data, size, cut);
  // Escapes are undone after decoding because in double-byte pages the backslash byte can be the
  // second half of a character.
  UndoUnicodeEscapes(text);
  return text;
}

// Copies the decoder's count as it stands now, so call it after the last Decode.
void CodePageTexts::NoteInto(Database& db) const {
  db.undecodedCodePage = m_undecoded;
  db.undecodedBytes = m_decoder.UndecodedBytes();
}

}  // namespace dxf
