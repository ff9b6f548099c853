// The indexer's numbering: numbers step by the difference of the two texts,
// other texts split into prefix, counting part and suffix.
#include "commands/text/TextIndexSequence.h"

#include "util/NumberText.h"

#include <cmath>

namespace TextIndexSequence {

namespace {

bool IsIndexDigit(QChar ch) {
  return ch >= u'0' && ch <= u'9';
}

bool IsAllDigits(const QString& text) {
  if (text.isEmpty())
    return false;
  for (const QChar ch : text) {
    if (!IsIndexDigit(ch))
      return false;
  }
  return true;
}

// "007": a counter with its zeros, counted as text so that they stay.
bool IsZeroPadded(const QString& text) {
  const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
  return text.size() > start + 1 && text[start] == u'0' && IsIndexDigit(text[start + 1]);
}

bool IsAsciiLetter(char16_t ch) {
  return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// A run of decimal digits plus one, with carry; the width grows only past all nines.
QString IncrementDigits(const QString& digits) {
  QString out = digits;
  for (qsizetype i = out.size() - 1; i >= 0; --i) {
    if (out[i] != u'9') {
      out[i] = QChar(out[i].unicode() + 1);
      return out;
    }
    out[i] = u'0';
  }
  return QStringLiteral("1") + out;
}

// Digits plus k, at least as wide as the digits were (zeros in front).
QString AddToDigits(const QString& digits, int k) {
  QString value = digits;
  // Adding one at a time keeps any length exact; k is at most kMaxEntries.
  for (int i = 0; i < k; ++i)
    value = IncrementDigits(value);
  return value;
}

QString NumberEntryText(double value) {
  QString text = QString::number(value, 'f', 4);
  TrimTrailingZeros(text);
  if (text.endsWith(QStringLiteral(".0")))
    text.chop(2);
  if (text == QStringLiteral("-0"))
    text = QStringLiteral("0");
  return text;
}

}  // namespace

QString NoSequenceMessage() {
  return QStringLiteral("The next pattern does not change the text: no index sequence");
}

QString DefaultNextText(const QString& text) {
  if (text.isEmpty())
    return text;
  if (IsNumber(text) && text.front() != u'0')
    return QString::number(qint64(LeadingInteger(text)) + 1);
  qsizetype end = text.size();
  while (end > 0 && !IsIndexDigit(text[end - 1]))
    --end;
  if (end > 0) {
    qsizetype start = end;
    while (start > 0 && IsIndexDigit(text[start - 1]))
      --start;
    return text.left(start) + IncrementDigits(text.mid(start, end - start)) + text.mid(end);
  }
  return QString(QChar(text.front().unicode() + 1));
}

bool BuildList(const QString& indexed, const QString& nextPattern, QStringList& list) {
  list.clear();
  const QString next = nextPattern.isEmpty() ? DefaultNextText(indexed) : nextPattern;
  if (IsNumber(indexed) && IsNumber(next) && !IsZeroPadded(indexed)) {
    bool okFrom = false;
    bool okTo = false;
    const double from = ParseCNumber(indexed, &okFrom);
    const double to = ParseCNumber(next, &okTo);
    if (okFrom && okTo) {
      const double step = to - from;
      if (step == 0.0)
        return false;
      for (int k = 1; k <= kMaxEntries; ++k)
        list.append(NumberEntryText(from + k * step));
      return true;
    }
  }
  // The first place where the two texts part.
  const qsizetype shorter = std::min(indexed.size(), next.size());
  qsizetype i = 0;
  while (i < indexed.size() && i < next.size() && indexed[i] == next[i])
    ++i;
  if (i >= indexed.size())
    return false;
  QString prefix = indexed.left(i);
  QString variable(indexed[i]);
  qsizetype last = i;
  for (qsizetype j = i + 1; j < shorter; ++j) {
    if (indexed[j] != next[j]) {
      variable += indexed[j];
      last = j;
    }
  }
  const QString suffix = indexed.mid(last + 1);
  const bool digits = IsAllDigits(variable);
  if (digits && !prefix.isEmpty() && IsIndexDigit(prefix.back())) {
    variable.prepend(prefix.back());
    prefix.chop(1);
  }
  for (int k = 1; k <= kMaxEntries; ++k) {
    if (digits) {
      QString part = AddToDigits(variable, k);
      QString entryPrefix = prefix;
      // A counter that grows eats the zeros that stood in front of it.
      for (qsizetype extra = part.size() - variable.size(); extra > 0 && entryPrefix.endsWith(u'0'); --extra)
        entryPrefix.chop(1);
      list.append(entryPrefix + part + suffix);
      continue;
    }
    const char16_t after = char16_t(variable.front().unicode() + k);
    if (IsAsciiLetter(after)) {
      list.append(prefix + QChar(after) + suffix);
      continue;
    }
    list.append(prefix + variable + suffix);
    break;
  }
  return true;
}

}  // namespace TextIndexSequence
