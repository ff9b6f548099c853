// Program-wide text helpers (see TextHelpers.h).
#include "util/TextHelpers.h"

#include "util/UtilServices.h"

#include <algorithm>

namespace {
const QChar kNoChar{};

// Removes what the predicate accepts at the start and/or the end.
template <typename Pred>
QString TrimIf(const QString& text, bool left, bool right, Pred pred) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  if (left)
    while (begin < end && pred(text[begin]))
      ++begin;
  if (right)
    while (end > begin && pred(text[end - 1]))
      --end;
  return text.mid(begin, end - begin);
}
}  // namespace

bool IsCSpace(QChar ch) {
  const char16_t c = ch.unicode();
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsCDigit(QChar ch) {
  return ch >= u'0' && ch <= u'9';
}

// --- Trimming and case

QString TrimLeftCopy(const QString& text) {
  return TrimIf(text, true, false, IsCSpace);
}
QString TrimRightCopy(const QString& text) {
  return TrimIf(text, false, true, IsCSpace);
}
QString TrimString(const QString& text) {
  return TrimIf(text, true, true, IsCSpace);
}
QString TrimLower(const QString& text) {
  return LowerCopy(TrimString(text));
}
QString TrimUpper(const QString& text) {
  return UpperCopy(TrimString(text));
}

QString UpperCopy(const QString& text) {
  QString result = text;
  for (QChar& ch : result)
    ch = ch.toUpper();
  return result;
}

QString LowerCopy(const QString& text) {
  QString result = text;
  for (QChar& ch : result)
    ch = ch.toLower();
  return result;
}

QString TrimInPlace(QString& text) {
  text = TrimString(text);
  return text;
}

QString CopyString(const QString& text) {
  return text;
}

QString LoadResourceString(int id) {
  return LookUpResourceString(id);
}

// --- Single characters

bool HasText(const QString& text) {
  return !text.isEmpty();
}

QChar CharAt(const QString& text, qsizetype index) {
  return index >= 0 && index < text.size() ? text[index] : kNoChar;
}

QChar FirstChar(const QString& text) {
  return text.isEmpty() ? kNoChar : text.front();
}
QChar LastChar(const QString& text) {
  return text.isEmpty() ? kNoChar : text.back();
}
QChar FirstCharUpper(const QString& text) {
  return FirstChar(text).toUpper();
}

QChar FirstCharOtherThan(const QString& text, QChar ch) {
  QChar upper = kNoChar;
  for (QChar c : text) {
    upper = c.toUpper();
    if (upper != ch)
      return upper;
  }
  return upper;
}

bool SameLetter(QChar a, QChar b) {
  return a.toUpper() == b.toUpper();
}

QString RemoveLastChar(QString& text) {
  text.chop(1);
  return text;
}

void RemoveTrailingChar(QString& text, QChar ch) {
  if (!text.isEmpty() && SameLetter(text.back(), ch))
    text.chop(1);
}

qsizetype ReplaceLastChar(QString& text, QChar ch) {
  const qsizetype last = text.size() - 1;
  if (last < 0)
    return -1;
  if (ch.isNull())
    text.chop(1);
  else
    text[last] = ch;
  return last;
}

void EnsureTrailingChar(QString& text, QChar ch) {
  if (!text.isEmpty() && text.back() != ch)
    text += ch;
}

void AppendCharUnlessLast(QString& text, QChar ch) {
  if (text.isEmpty() || text.back() != ch)
    text += ch;
}

QString RemoveLastChars(QString& text, qsizetype count) {
  if (count > 0 && text.size() >= count)
    text.chop(count);
  return text;
}

// --- Substrings

QString TextBefore(const QString& text, const QString& separator) {
  const qsizetype pos = text.indexOf(separator);
  return pos > 0 ? text.left(pos) : text;
}

QString TextAfter(const QString& text, const QString& separator) {
  const qsizetype pos = text.indexOf(separator);
  return pos > 0 ? text.mid(pos + 1) : QString();
}

QString TextFrom(const QString& text, const QString& separator) {
  const qsizetype pos = text.indexOf(separator);
  return pos > 0 ? text.mid(pos) : QString();
}

QString TextAfterChar(const QString& text, const QString& separator) {
  const qsizetype pos = text.indexOf(separator);
  return pos >= 0 ? text.mid(pos + 1) : QString();
}

QString SafeMid(const QString& text, qsizetype start, qsizetype count) {
  start = std::max<qsizetype>(start, 0);
  if (count == 0 || start >= text.size())
    return QString();
  return count < 0 ? text.mid(start) : text.mid(start, count);
}

namespace {
// The text after the one-character marker at `open` up to `close`; empty when
// the closer does not lie behind the opener.
QString Between(const QString& text, qsizetype open, qsizetype close) {
  if (close <= open)
    return QString();
  return text.mid(open + 1, close - open - 1);
}
}  // namespace

QString TextBetween(const QString& text, const QString& opener, const QString& closer) {
  const qsizetype open = text.indexOf(opener);
  if (open < 0)
    return QString();
  const qsizetype close = text.indexOf(closer);
  return close < 0 ? text.mid(open + 1) : Between(text, open, close);
}

QString TextBetweenFrom(const QString& text, qsizetype start, const QString& opener, const QString& closer) {
  const QString rest = SafeMid(text, start, -1);
  const qsizetype open = rest.indexOf(opener);
  const qsizetype close = rest.indexOf(closer);
  return open >= 0 && close >= 0 ? Between(rest, open, close) : rest;
}

QString TextBetweenOuter(const QString& text, qsizetype start, const QString& opener, const QString& closer) {
  const QString rest = SafeMid(text, start, -1);
  const qsizetype open = rest.indexOf(opener);
  const qsizetype close = rest.lastIndexOf(closer);
  return open >= 0 && close >= 0 ? Between(rest, open, close) : rest;
}

QString TagValue(const QString& text, const QString& opener, const QString& closer) {
  // The tags in use ("<Cmd:", "<HID:") are all five characters long.
  constexpr qsizetype kTagLength = 5;
  const qsizetype open = text.indexOf(opener);
  if (open < 0)
    return QString();
  const qsizetype begin = open + kTagLength;
  const qsizetype close = text.indexOf(closer, begin);
  return close < 0 ? QString() : text.mid(begin, close - begin);
}

QString TakeBraceTag(QString& text) {
  const qsizetype open = text.indexOf(u"{{");
  const qsizetype close = text.indexOf(u"}}");
  if (text.isEmpty() || open >= close)
    return QString();
  const qsizetype begin = open < 0 ? 0 : open + 2;
  const QString tag = text.mid(begin, close - begin);
  RemoveBraceTag(text);
  return tag;
}

void RemoveBraceTag(QString& text) {
  const qsizetype open = text.indexOf(u"{{");
  const qsizetype close = text.indexOf(u"}}");
  if (open >= close)
    return;
  const qsizetype begin = std::max<qsizetype>(open, 0);
  text.remove(begin, close + 2 - begin);
  if (text.endsWith(u";;"))
    text.chop(1);
}

void StripAngleTags(QString& text) {
  for (;;) {
    const qsizetype open = text.indexOf(u'<');
    const qsizetype close = text.indexOf(u'>');
    if (open >= close)
      return;
    const qsizetype begin = std::max<qsizetype>(open, 0);
    text.remove(begin, close + 1 - begin);
  }
}

// --- Comparison, counting and searching

bool EqualsNoCase(const QString& a, const QString& b) {
  return LowerCopy(a) == LowerCopy(b);
}

bool IsTextGreater(const QString& a, const QString& b) {
  return a.compare(b) > 0;
}

qsizetype FindNoCase(const QString& text, const QString& part) {
  return LowerCopy(text).indexOf(LowerCopy(part));
}

bool ContainsNoCase(const QString& text, const QString& part) {
  return !part.isEmpty() && FindNoCase(text, part) >= 0;
}

int CountChar(const QString& text, QChar ch) {
  return static_cast<int>(std::count(text.begin(), text.end(), ch));
}

int CountSubstring(const QString& text, const QString& part) {
  if (part.isEmpty())
    return 0;
  int count = 0;
  for (qsizetype pos = text.indexOf(part); pos >= 0; pos = text.indexOf(part, pos + part.size()))
    ++count;
  return count;
}

bool HasNoLowerCase(const QString& text) {
  return std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.isLower(); });
}

bool ContainsDigit(const QString& text) {
  return std::any_of(text.begin(), text.end(), IsCDigit);
}

bool IsWebAddress(const QString& text) {
  return ContainsNoCase(text, QStringLiteral("http:"));
}

bool HasNoLetters(const QString& text) {
  if (text.isEmpty())
    return false;
  if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetter(); })) {
    ErrorBeep();
    return false;
  }
  return true;
}

// --- Quotes, brackets and marks

bool IsQuoted(const QString& text) {
  const QString trimmed = TrimString(text);
  return trimmed.startsWith(u'\'') && trimmed.endsWith(u'\'');
}

QString StripQuotes(QString& text) {
  if (text.startsWith(u'\'')) {
    TrimInPlace(text);
    if (text.startsWith(u'\''))
      text.remove(0, 1);
    if (text.endsWith(u'\''))
      text.chop(1);
  }
  return text;
}

QString Bracket(const QString& text) {
  return u'[' + text + u']';
}

void BracketAll(QStringList& texts) {
  for (QString& text : texts)
    text = Bracket(text);
}

bool StripBrackets(QString& text) {
  if (text.size() < 2 || !text.startsWith(u'[') || !text.endsWith(u']'))
    return false;
  text = text.mid(1, text.size() - 2);
  return true;
}

void CollectBracketGroups(const QString& text, QChar opener, QChar closer, QStringList& groups) {
  // One buffer for all groups: a closer outside a group appends the previous
  // group again, which callers of this scan have always seen.
  QString buffer;
  bool inGroup = false;
  for (QChar ch : text) {
    if (ch == opener) {
      buffer = ch;
      inGroup = true;
    } else if (ch == closer) {
      buffer += ch;
      groups.append(buffer);
      inGroup = false;
    } else if (inGroup) {
      buffer += ch;
    }
  }
}

QString AppendNewline(const QString& text) {
  return text + QStringLiteral("\r\n");
}
QString AppendComma(const QString& text) {
  return text + u',';
}
QString CrLfText() {
  return QStringLiteral("\r\n");
}

QString BlanksToUnderscores(const QString& text) {
  QString result = text;
  return result.replace(u' ', u'_');
}

QString KeepDigits(const QString& text) {
  QString digits;
  for (QChar ch : text)
    if (IsCDigit(ch))
      digits += ch;
  return digits;
}

void RemoveDigitsAndMarks(QString& text) {
  text.removeIf(
      [](QChar ch) { return IsCDigit(ch) || ch == u'.' || ch == u'-' || ch == u'*' || ch == QChar(0xB0); });
}

void CapitaliseWords(QString& text, QChar separator) {
  text = LowerCopy(text);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool wordStart = i == 0 ? text[i] != separator : text[i - 1] == separator;
    if (wordStart)
      text[i] = text[i].toUpper();
  }
}

void EscapeAmpersands(QString& text) {
  if (!text.contains(u'&'))
    return;
  const QChar parked(2);
  text.replace(QStringLiteral("&&"), QString(parked));
  text.replace(QStringLiteral("&"), QStringLiteral("&&"));
  text.replace(parked, QStringLiteral("&&"));
}

QString ReplaceIllegalFileChars(const QString& text) {
  static const QString kIllegal = QStringLiteral("\\/:*?\"<>|");
  QString result = text;
  bool replaced = false;
  for (QChar& ch : result) {
    if (kIllegal.contains(ch)) {
      ch = u'_';
      replaced = true;
    }
  }
  if (replaced)
    ShowOnPromptLine(QStringLiteral(
        "[Illegal characters were stripped from the string and replaced with underline charactor]"));
  return result;
}

// --- Macro token escapes

namespace {
// The character after position i, clamped to the last one, so a '/' at the very
// end is compared with itself.
QChar NextChar(const QString& text, qsizetype i) {
  return text[std::min(i + 1, text.size() - 1)];
}

bool IsEscapedPair(const QString& text, qsizetype i, QChar separator) {
  return text[i] == u'/' && i + 1 < text.size() && NextChar(text, i) == separator;
}

bool HasEscapedPair(const QString& text, QChar separator) {
  return text.contains(QString(u'/') + separator);
}
}  // namespace

QString TakeUntilSeparator(QString& text, QChar separator) {
  if (!HasEscapedPair(text, separator)) {
    const qsizetype pos = text.indexOf(separator);
    return pos < 0 ? text : text.left(pos);
  }
  QString token;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsEscapedPair(text, i, separator)) {
      token += text[i];
      token += text[++i];
    } else if (text[i] == separator) {
      break;
    } else {
      token += text[i];
    }
  }
  text = token;
  return token;
}

qsizetype FindUnescapedSeparator(const QString& text, QChar separator) {
  if (!HasEscapedPair(text, separator))
    return text.indexOf(separator);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsEscapedPair(text, i, separator))
      ++i;
    else if (text[i] == separator)
      return i;
  }
  return text.size();
}

bool RemoveSeparatorEscapes(QString& text, bool apply) {
  if (!apply || !text.contains(u'/'))
    return false;
  static const QString kEscapable = QStringLiteral(",;#! '\".");
  QString result;
  result.reserve(text.size());
  bool removed = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'/' && kEscapable.contains(NextChar(text, i))) {
      removed = true;
      continue;
    }
    result += text[i];
  }
  text = result;
  return removed;
}
