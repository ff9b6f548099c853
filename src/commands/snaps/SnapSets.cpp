// Set texts are read with C number rules whatever the user's locale.
#include "commands/snaps/SnapSets.h"

#include "config/Settings.h"
#include "util/NumberText.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace SnapSets {
namespace {

// A comma parts the tokens of a set, so the decimal mark has to be a point; 0.25 with 7 places
// becomes 0.2500000.
QString Number(double value, int places) {
  return QLocale::c().toString(value, 'f', places);
}

// The longest leading number of the token, 0 when it starts with none, as
// the C library's reader takes it.
double LeadingReal(const QString& token) {
  // The scan finds where the number ends, and only that part is parsed: "12.5abc" gives 12.5 and
  // "-.5" gives -0.5.
  const QString t = token.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-')))
    ++end;
  bool digits = false;
  while (end < t.size() && t[end].isDigit()) {
    ++end;
    digits = true;
  }
  if (end < t.size() && t[end] == QLatin1Char('.')) {
    ++end;
    while (end < t.size() && t[end].isDigit()) {
      ++end;
      digits = true;
    }
  }
  if (!digits)
    return 0.0;
  // The exponent is taken only with a digit after it: "2e3" keeps its exponent, while "2e+" stops
  // after the 2.
  qsizetype exponentEnd = end;
  if (exponentEnd < t.size() && (t[exponentEnd] == QLatin1Char('e') || t[exponentEnd] == QLatin1Char('E'))) {
    ++exponentEnd;
    if (exponentEnd < t.size() && (t[exponentEnd] == QLatin1Char('+') || t[exponentEnd] == QLatin1Char('-')))
      ++exponentEnd;
    const qsizetype firstDigit = exponentEnd;
    while (exponentEnd < t.size() && t[exponentEnd].isDigit())
      ++exponentEnd;
    if (exponentEnd > firstDigit)
      end = exponentEnd;
  }
  bool ok = false;
  const double value = ParseCNumber(t.left(end), &ok);
  // A number too large for a double, such as 1e999, comes out as 0.
  return ok && std::isfinite(value) ? value : 0.0;
}

int LeadingInt(const QString& token) {
  // Everything from the first point on is dropped, so "3.7" gives 3 instead of rounding.
  const double value = LeadingReal(token.section(QLatin1Char('.'), 0, 0));
  // Held to the int range first, because converting a double outside it to int is undefined.
  return int(std::clamp(value, -2147483648.0, 2147483647.0));
}

}  // namespace

// Each token ends with a comma, and a number follows its code: the preview, endpoints and a
// percentage of 50 give AS,NP,SR,50.0000, and then the SH, TO and HO values, which are written
// whatever the flags. The settings for what snaps look inside are not part of a set.
QString Build(const Settings& c) {
  QString text;
  const auto flag = [&text](int on, const char* code) {
    if (on != 0)
      text += QLatin1String(code) + QLatin1Char(',');
  };
  const auto value = [&text](const char* code, const QString& number) {
    text += QLatin1String(code) + QLatin1Char(',') + number + QLatin1Char(',');
  };
  flag(c.AutoSnapMode, "AS");
  flag(c.AutoSnapTabForStickySnaps, "SS");
  flag(c.AutoSnapTabForStickySnapsAllowNested, "TN");
  flag(c.SnapBox, "SB");
  flag(c.AutoSnapEndPoint, "NP");
  flag(c.AutoSnapObject, "NL");
  flag(c.AutoSnapMidpoint, "SM");
  flag(c.AutoSnapIntersection, "SI");
  if (c.AutoSnapPercentage != 0)
    value("SR", Number(c.SnapPercentage, 4));
  if (c.AutoSnapDistance != 0)
    value("SD", Number(c.SnapDistanceValue, 7));
  flag(c.AutoSnapQuadrant, "SQ");
  flag(c.AutoSnapTangent, "ST");
  flag(c.AutoSnapPerp, "SP");
  flag(c.AutoSnapCenter, "SN");
  flag(c.AutoSnapSkipShortObjects, "SK");
  flag(c.AutoSnapCtrlKeyToggle, "CT");
  flag(c.CursorInfo_AutoSnaps, "CI");
  // The size rides on a second "SK" that reading skips.
  if (c.AutoSnapSkipShortObjects != 0)
    value("SK", Number(c.AutoSnapShortObjSize, 7));
  value("SH", QString::number(c.AutoSnapShowSnaps));
  value("TO", Number(c.AutoSnapTolerance, 7));
  value("HO", Number(c.AutoSnapPreviewDelay, 7));
  return text;
}

void Apply(Settings& c, const QString& text) {
  // A set text names just the flags that are on, so those listed here are cleared first; without
  // this, kinds from the previous set would stay on.
  for (int* setting :
       {&c.AutoSnapMode, &c.AutoSnapTabForStickySnaps, &c.AutoSnapTabForStickySnapsAllowNested,
        &c.AutoSnapEndPoint, &c.AutoSnapObject, &c.AutoSnapMidpoint, &c.AutoSnapIntersection,
        &c.AutoSnapPercentage, &c.AutoSnapDistance, &c.AutoSnapQuadrant, &c.AutoSnapTangent, &c.AutoSnapPerp,
        &c.AutoSnapCenter, &c.AutoSnapSkipShortObjects, &c.AutoSnapCtrlKeyToggle, &c.SnapBox})
    *setting = 0;
  c.ObjectInfo = 1;
  const QStringList tokens = text.split(QLatin1Char(','));
  // Steps the loop's own index, so that the number is used up here and not tested as a code next.
  // Past the last token it gives an empty string, which LeadingReal reads as 0.
  const auto next = [&tokens](qsizetype& i) { return ++i < tokens.size() ? tokens[i] : QString(); };
  // Tokens that match no code are passed over, among them the empty one after the final comma.
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const QString token = tokens[i].trimmed();
    if (token == QLatin1String("AS"))
      c.AutoSnapMode = 1;
    else if (token == QLatin1String("NP"))
      c.AutoSnapEndPoint = 1;
    else if (token == QLatin1String("SM"))
      c.AutoSnapMidpoint = 1;
    else if (token == QLatin1String("SI"))
      c.AutoSnapIntersection = 1;
    else if (token == QLatin1String("SP"))
      c.AutoSnapPerp = 1;
    else if (token == QLatin1String("NL"))
      c.AutoSnapObject = 1;
    else if (token == QLatin1String("SN"))
      c.AutoSnapCenter = 1;
    else if (token == QLatin1String("SR")) {
      c.AutoSnapPercentage = 1;
      c.SnapPercentage = LeadingReal(next(i));
    } else if (token == QLatin1String("SD")) {
      c.AutoSnapDistance = 1;
      c.SnapDistanceValue = LeadingReal(next(i));
    } else if (token == QLatin1String("ST"))
      c.AutoSnapTangent = 1;
    else if (token == QLatin1String("SQ"))
      c.AutoSnapQuadrant = 1;
    else if (token == QLatin1String("TO"))
      c.AutoSnapTolerance = LeadingReal(next(i));
    else if (token == QLatin1String("HO"))
      c.AutoSnapPreviewDelay = LeadingReal(next(i));
    else if (token == QLatin1String("SK"))
      c.AutoSnapSkipShortObjects = 1;
    else if (token == QLatin1String("CT"))
      c.AutoSnapCtrlKeyToggle = 1;
    else if (token == QLatin1String("CI"))
      c.CursorInfo_AutoSnaps = 1;
    else if (token == QLatin1String("SH"))
      c.AutoSnapShowSnaps = LeadingInt(next(i));
    else if (token == QLatin1String("SS"))
      c.AutoSnapTabForStickySnaps = 1;
    else if (token == QLatin1String("TN"))
      c.AutoSnapTabForStickySnapsAllowNested = 1;
    else if (token == QLatin1String("SB"))
      c.SnapBox = 1;
  }
}

// The pointer leads into c, so callers change the set by writing through it, and it lasts as long
// as c. Null means the letter is not 'A' to 'D'.
QString* SetText(Settings& c, char letter) {
  switch (letter) {
    case 'A':
      return &c.PreDefinedA;
    case 'B':
      return &c.PreDefinedB;
    case 'C':
      return &c.PreDefinedC;
    case 'D':
      return &c.PreDefinedD;
    default:
      return nullptr;
  }
}

QString* ButtonName(Settings& c, char letter) {
  switch (letter) {
    case 'A':
      return &c.ButtonNameA;
    case 'B':
      return &c.ButtonNameB;
    case 'C':
      return &c.ButtonNameC;
    case 'D':
      return &c.ButtonNameD;
    default:
      return nullptr;
  }
}

QString SetName(const Settings& c, char letter) {
  // The cast is there because ButtonName takes a non-const reference; the name is only read.
  // "Untitled" is for a letter outside 'A' to 'D', while an empty stored name comes back empty.
  const QString* name = ButtonName(const_cast<Settings&>(c), letter);
  return name ? *name : QStringLiteral("Untitled");
}

// Limits the size to 0..2, so 5 gives 2 and -1 gives 0; NaN or infinity gives 0.
double ClampShortObjSize(double size) {
  return std::isfinite(size) ? std::clamp(size, 0.0, 2.0) : 0.0;
}

}  // namespace SnapSets
