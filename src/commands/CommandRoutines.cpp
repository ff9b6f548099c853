// Survey point lookups, point-number and bearing texts, and world-rectangle
// repaints shared by the commands.
#include "commands/CommandRoutines.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandView.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "entities/SurveyPointCapable.h"
#include "survey/PointNumbers.h"
#include "geometry/CFRect.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"
#include "util/ui/UserMessages.h"

#include <cmath>
#include <functional>

namespace {

// Elevations closer to 0 than this count as none.
constexpr double kNoElevation = 1e-5;

// Shown at most once per run.
bool g_pointNotFoundShown = false;

const QString kPointNotFound = QStringLiteral(
    "The point number was not found.\n\nYou are in Point Number mode (PM) which means Point numbers are "
    "assumed when single values are entered.\n If Direct Distance was your intent, use a decimal point, ex: "
    "1.0, or turn PM off so Direct Distance is default.\nWhen PM is OFF, use a 'p' suffix, ex: 101p, to "
    "denote "
    "a point number.");

// The survey interface is tested for null before it is asked for a number, so the order of these
// conditions matters. A plain point without a number fails here, as does a numbered one that is
// erased or on a layer not displayed.
bool IsVisibleSurveyPoint(DrawingDocument& document, CDrawObject& object) {
  const ISurveyPointObject* point = object.AsSurveyPoint();
  return object.GetTypeCode() == EntityType::kPoint && !object.IsErased() && point &&
         point->HasPointNumber() && document.GetLayerTable().IsObjectDisplayed(object);
}

// Gives an empty text for an object without the survey interface, so callers can compare or test
// the result without checking the object first.
QString PointNumberOf(CDrawObject& object) {
  QString number;
  if (ISurveyPointObject* point = object.AsSurveyPoint())
    point->GetPointNumber(number);
  return number;
}

// The first (or, backwards, the last) visible survey point the test accepts.
CDrawObject* FindSurveyPoint(DrawingDocument& document, bool backwards,
                             const std::function<bool(CDrawObject&)>& test) {
  const CDrawObjectArray& objects = document.GetObjects();
  const qsizetype count = objects.GetSize();
  for (qsizetype n = 0; n < count; ++n) {
    // Backwards, the index runs from the end: with 5 objects, n = 0 reads index 4 and n = 4 reads
    // index 0. Visibility is checked before the test runs, so a test sees only numbered, displayed
    // points.
    CDrawObject* object = objects.GetAt(backwards ? count - 1 - n : n);
    if (IsVisibleSurveyPoint(document, *object) && test(*object))
      return object;
  }
  return nullptr;
}

}  // namespace

// The position is written only on success; on false the caller's value is unchanged.
bool FindSurveyPointByNumber(DrawingDocument& document, const QString& text, Point3D& position, bool warn) {
  if (!IsNumber(text))
    return false;
  QString number = text;
  // "007" is looked up as "7". A text of zeros alone, such as "000", loses all its characters
  // here, which is why the empty result is turned back into "0" below.
  while (number.startsWith(QLatin1Char('0')))
    number.remove(0, 1);
  if (number.isEmpty())
    number = QStringLiteral("0");
  // The index answers at once unless the oldest point of the number lies on
  // a hidden layer; then the walk looks for a shown one.
  CDrawObject* point = document.GetSurveyPointIndex().FindFirst(document.GetObjects(), number);
  if (point && !IsVisibleSurveyPoint(document, *point))
    point = FindSurveyPoint(document, false, [&](CDrawObject& object) { return PointNumberOf(object) == number; });
  if (point) {
    point->Get3DVertex(position, 0);
    return true;
  }
  // The flag is used up only when the message is really shown: a failed lookup with warn off, or
  // outside point-number mode, leaves it for a later one. It is set before the message opens, so a
  // lookup made meanwhile cannot show a second. It is shared by all documents.
  if (warn && GetSettingValues()->PtNumMode && !g_pointNotFoundShown) {
    g_pointNotFoundShown = true;
    ShowMessage(kPointNotFound);
  }
  return false;
}

// Only existence is reported, so the direction of the walk does not affect the answer. Unlike the
// lookup by number, this compares the text unchanged and does not use the index, so a miss costs a
// walk over all objects.
bool SurveyPointNumberExists(DrawingDocument& document, const QString& text) {
  return FindSurveyPoint(document, true,
                         [&](CDrawObject& object) { return PointNumberOf(object) == text; }) != nullptr;
}

bool PickSurveyPointNumber(DrawingDocument& document, const CFPoint& pick, double pickTolerance,
                           QString& number) {
  number.clear();
  CDrawObject* nearest = nullptr;
  double nearestDistance = pickTolerance;
  for (const std::unique_ptr<CDrawObject>& owned : document.GetObjects()) {
    CDrawObject& object = *owned;
    if (object.GetTypeCode() != EntityType::kPoint || object.IsErased() ||
        !document.GetLayerTable().IsObjectDisplayed(object))
      continue;
    CFPoint onObject;
    const double distance = object.DistanceToPoint(pick, onObject);
    // The first test admits a point exactly at the tolerance, the second keeps the earlier object
    // on a tie. With a tolerance of 2.0, a point at 2.0 is taken, a second at 2.0 is not, and one
    // at 1.5 replaces it.
    if (distance <= nearestDistance && (!nearest || distance < nearestDistance)) {
      nearestDistance = distance;
      nearest = &object;
    }
  }
  // The number is checked only after the nearest point is settled. Points without a number compete
  // too, so a nearer one makes the pick fail even if a numbered point lies within the tolerance.
  if (!nearest || !nearest->AsSurveyPoint() || !nearest->AsSurveyPoint()->HasPointNumber())
    return false;
  number = PointNumberOf(*nearest);
  return !number.isEmpty();
}

bool FindNearestElevationPoint(DrawingDocument& document, const CFPoint& pick, double pickTolerance,
                               Point3D& position) {
  CDrawObject* best = nullptr;
  double bestDistance = 2.0 * pickTolerance;
  for (const std::unique_ptr<CDrawObject>& owned : document.GetObjects()) {
    CDrawObject& object = *owned;
    if (object.GetTypeCode() != EntityType::kPoint || object.IsErased() ||
        !document.GetLayerTable().IsObjectDisplayed(object) || !object.HasAll3DPoints())
      continue;
    Point3D vertex;
    object.Get3DVertex(vertex, 0);
    // The absolute value is compared, so points below zero count: -3.2 is kept, 0.000001 is passed
    // over.
    if (std::fabs(vertex.z) <= kNoElevation)
      continue;
    CFPoint nearest;
    const double distance = object.DistanceToPoint(pick, nearest);
    // Strictly less, so the limit itself is outside: with a tolerance of 0.5, a point at 1.0 is
    // refused and one at 0.9 accepted.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &object;
    }
  }
  if (!best)
    return false;
  best->Get3DVertex(position, 0);
  return true;
}

bool ParsePointNumberText(DrawingDocument& document, const QString& text, Point3D& position) {
  QString number = text.trimmed();
  if (number.isEmpty())
    return false;
  const bool suffixed = number.endsWith(QLatin1Char('p'), Qt::CaseInsensitive);
  if (!GetSettingValues()->PtNumMode && !suffixed)
    return false;
  if (suffixed)
    number.chop(1);
  return FindSurveyPointByNumber(document, number, position, true);
}

bool ParsePointPairText(DrawingDocument& document, const QString& text, CFPoint& first, CFPoint& second) {
  const QString separator = QStringLiteral("**");
  if (!text.contains(separator))
    return false;
  const QString a = GetDelimitedField(text, separator, 0).trimmed();
  const QString b = GetDelimitedField(text, separator, 1).trimmed();
  if (a.isEmpty() || b.isEmpty())
    return false;
  Point3D pa;
  Point3D pb;
  // Both lookups finish before either output is written, so a pair with one unknown number leaves
  // first and second unchanged. Point-number mode is not consulted for a pair.
  if (!FindSurveyPointByNumber(document, a, pa, true) || !FindSurveyPointByNumber(document, b, pb, true))
    return false;
  first = CFPoint(pa.x, pa.y);
  second = CFPoint(pb.x, pb.y);
  return true;
}

namespace {

// No '.' and no unit: no foot or inch mark past the first character (unless
// the text is a fraction) and no metric ending.
bool IsBareNumberText(const QString& text) {
  // Digits are not checked here; the caller matches the text against existing point numbers. 5' is
  // refused for its mark, while 5'3/4" passes because of the slash.
  if (text.contains(QLatin1Char('.')))
    return false;
  const bool footOrInch = text.indexOf(QLatin1Char('\''), 1) >= 0 || text.indexOf(QLatin1Char('"'), 1) >= 0;
  if (footOrInch && !text.contains(QLatin1Char('/')))
    return false;
  for (const char* ending : {"mm", "cm", "km", "m"}) {
    if (text.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
      return false;
  }
  return true;
}

}  // namespace

// The text is both input and output: it may gain a suffix on false, or be replaced by its
// evaluated value on true. The length is set only on true.
bool ParseDistanceOrPointNumber(DrawingDocument& document, QString& text, double& length, bool trackingStep) {
  if (text.contains(QLatin1Char(',')))
    return false;
  const Settings* configuration = GetSettingValues();
  if (GetShowSurveyCommands()) {
    const QString trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1Char('p'), Qt::CaseInsensitive))
      return false;
    // Take "101" where point 101 exists. With point-number mode on, the text is left alone and
    // refused as a distance. With it off, it becomes "101P", which ParsePointNumberText accepts in
    // either mode. In a tracking step with the mode off, it falls through and is read as a
    // distance.
    if (IsBareNumberText(trimmed) && SurveyPointNumberExists(document, trimmed)) {
      if (configuration->PtNumMode)
        return false;
      if (!trackingStep) {
        int style = kWarningPopup;
        ShowWarning(
            QStringLiteral("Point Number Mode (PM) is turned OFF, and you entered a valid Point Number. The "
                           "value (%1) will be interpreted as a Pt Number (not a direct distance).\n\nWe "
                           "recommend that if PM turned ON, enter direct distance values with a decimal "
                           "point.")
                .arg(text),
            &style);
        text += QLatin1Char('P');
        return false;
      }
    }
  }
  // The marks are noted before evaluation, because the formatted number that replaces the text no
  // longer contains them.
  const bool feet = text.contains(QLatin1Char('\''));
  const bool inches = text.contains(QLatin1Char('"'));
  const int unit = configuration->Unit;
  const bool lengthMark = (unit == 2 && feet) || ((unit == 3 || unit == 4 || unit == 5) && (feet || inches));
  // A text with an 'm' anywhere skips evaluation and reaches ParseDistance as typed, keeping its
  // metric ending.
  if (!text.contains(QLatin1Char('m'), Qt::CaseInsensitive)) {
    double value = 0.0;
    if (EvaluateValueText(text, value)) {
      text = QString::asprintf("%1.7lf", value);
      if (lengthMark)
        text += QLatin1Char('"');
    }
  }
  length = ParseDistance(text);
  return true;
}

// ---- Bearing texts

void NormalizeBearingText(QString& text) {
  // Trimming and upper-casing apply to every text, including one without a leading quadrant.
  text = text.trimmed().toUpper();
  static const QStringList kQuadrants{QStringLiteral("NE"), QStringLiteral("NW"), QStringLiteral("SE"),
                                      QStringLiteral("SW")};
  const QString head = text.left(2);
  if (!kQuadrants.contains(head))
    return;
  const QStringList fields = text.mid(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // "ne 45.3000 100" gives the fields "45.3000" and "100", hence "N45.3000E100". A missing field
  // reads as empty, so "NE 45.3000" becomes "N45.3000E"; fields after the second are dropped.
  text = head.at(0) + fields.value(0) + head.at(1) + fields.value(1);
}

bool SplitBearingText(const QString& text, QString& quadrant, QString& angle, QString& rest) {
  const QString upper = text.trimmed().toUpper();
  qsizetype ns = upper.indexOf(QLatin1Char('N'));
  if (ns < 0)
    ns = upper.indexOf(QLatin1Char('S'));
  qsizetype ew = upper.indexOf(QLatin1Char('E'));
  if (ew < 0)
    ew = upper.indexOf(QLatin1Char('W'));
  if (ns < 0 || ew < 0)
    return false;
  quadrant = QString(upper.at(ns)) + upper.at(ew);
  // Adjacent letters mean the quadrant is written as a whole: "NE45.3000" gives "NE" and
  // "45.3000", and rest keeps whatever the caller passed in. In "N45.3000E100" the letters enclose
  // the angle, giving "45.3000" and the rest "100".
  if (ew == ns + 1) {
    angle = upper.mid(ew + 1);
    return true;
  }
  angle = upper.mid(ns + 1, ew - ns - 1);
  rest = upper.mid(ew + 1);
  while (rest.startsWith(QLatin1Char('.')))
    rest.remove(0, 1);
  return true;
}

// Only separators are counted, not digits or ranges. "45:30:00" and "45.30.00" pass in any mode,
// "45.3000" only with a non-zero mode, and "45" in none.
bool IsBearingAngleText(const QString& text, int angleMode) {
  const qsizetype dots = text.count(QLatin1Char('.'));
  return text.count(QLatin1Char(':')) == 2 || dots == 2 || dots == 3 || text.count(QLatin1Char('`')) == 2 ||
         (dots == 1 && angleMode != 0);
}

// ---- Repainting

void RepaintWorldRect(CommandView* view, const CFRect& rect) {
  if (view && rect.IsValid())
    view->RedrawWorldRect(rect);
}

void RequestZoomAll(CommandHost& host) {
  host.PostCommand(int(CommandIds::kDotZA2));
}

void ZoomAllNow(CommandHost& host) {
  // Sent, so the zoom works on the document as it stands at this call; changes the caller makes
  // afterwards come too late for it.
  host.SendCommand(int(CommandIds::kDotZA2));
}

void ZoomAllNow2(CommandHost& host) {
  host.SendCommand(int(CommandIds::kDotZA3));
}

void PostRedraw(CommandHost& host) {
  host.PostCommand(int(CommandIds::kDotRD2));
}
