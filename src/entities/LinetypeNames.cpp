// Linetype name rules.
#include "entities/LinetypeNames.h"

#include "util/TextHelpers.h"

namespace {

QString Without(QString text, std::initializer_list<QChar> characters) {
  for (QChar c : characters)
    text.remove(c);
  return text;
}

// Trimmed, upper-cased and without blanks: the form the KS tests read.
QString CompactUpper(const QString& name) { return Without(TrimUpper(name), {QLatin1Char(' ')}); }

}  // namespace

bool IsKSNumberedName(const QString& name) {
  // The length is that of the name as written ("KS 9" qualifies, "KS9" does not).
  if (TrimString(name).size() <= 3)
    return false;
  const QString compact = CompactUpper(name);
  // Tests the length again because blanks inside the name are gone now: "K  S" has four characters
  // as written but leaves only "KS", without a digit.
  if (compact.size() < 3 || !compact.startsWith(QLatin1String("KS")))
    return false;
  for (qsizetype i = 2; i < compact.size(); ++i) {
    if (!IsCDigit(compact[i]))
      return false;
  }
  return true;
}

int GetKSNumber(const QString& name) {
  if (!IsKSNumberedName(name))
    return 0;
  bool ok = false;
  // A number too large for an int gives 0 through ok, and "KS 00" gives 0 as well, so 0 does not
  // prove that a name is not KS-numbered.
  const int number = CompactUpper(name).mid(2).toInt(&ok);
  return ok ? number : 0;
}

QString NormaliseLinetypeName(const QString& name) {
  // "ks 12" becomes "KS12", while "ks9" is too short to qualify and keeps its case.
  return IsKSNumberedName(name) ? CompactUpper(name) : name;
}

bool LinetypeNamesMatch(const QString& a, const QString& b) {
  const QString upperA = TrimUpper(a);
  const QString upperB = TrimUpper(b);
  if (upperA == upperB)
    return true;
  if (upperA.size() <= 2 || upperB.size() <= 2 || !upperA.startsWith(QLatin1String("KS")) ||
      !upperB.startsWith(QLatin1String("KS")))
    return false;
  // Reached only by two KS names, so "KS-12" matches "ks 12" but "A-1" does not match "A1". Digits
  // are not required: "KS-DASH" matches "KS DASH".
  const auto strip = [](const QString& text) { return Without(text, {QLatin1Char(' '), QLatin1Char('-')}); };
  return strip(upperA) == strip(upperB);
}
