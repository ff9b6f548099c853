// "/EEX" value codes of dimensions and leaders: the fields of their settings
// record, their texts, the side of a leader's last segment and the box of
// their text pieces.
#include "commands/measure/EntityExamineCommand.h"

#include "commands/measure/ValueTextHelpers.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/DimSettings.h"
#include "entities/CDrawObject.h"
#include "entities/CLeader.h"
#include "entities/DimensionCapable.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/CFPoint.h"
#include "geometry/ScalarMath.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <variant>

namespace {

// How a field is shown and read back.
enum class Form : quint8 {
  // ShowField and SetField both switch on the form, so a new form needs its case in both. kLength
  // and kAngle have an effect on double members only; kFlag, kZeroIsOne and kDigit on int members
  // only. Any other pairing falls to the plain number conversion.
  kLength,     // a length in display units
  kPlain,      // a number
  kAngle,      // degrees
  kFlag,       // "1" or "0"
  kZeroIsOne,  // "1" when the field is 0; "1" sets 0, anything else 1
  kInteger,    // the integer part
  kDigit,      // a digit 0 to 6; other texts are ignored
};

// The member pointer's type, double or int, selects the branch in ShowField and SetField before
// the form is looked at.
struct Field {
  int code;
  Form form;
  std::variant<double DimSettings::*, int DimSettings::*> member;
};

// The codes that are one field of the record as it is.
const Field kDimensionFields[] = {
    {1, Form::kLength, &DimSettings::DimTextSize},      {2, Form::kLength, &DimSettings::TextInlineOffset},
    {3, Form::kPlain, &DimSettings::DimTextBtwnSpace},  {5, Form::kZeroIsOne, &DimSettings::DimDecimalMode},
    {6, Form::kZeroIsOne, &DimSettings::TextPlacement}, {8, Form::kFlag, &DimSettings::DimLeadingZeros},
    {9, Form::kZeroIsOne, &DimSettings::DimShowUnits},  {10, Form::kInteger, &DimSettings::TextTol},
    {13, Form::kPlain, &DimSettings::TextTolLower},     {14, Form::kPlain, &DimSettings::TextTolUpper},
    {20, Form::kLength, &DimSettings::TextAboveOffset}, {21, Form::kDigit, &DimSettings::ArrowType},
    {22, Form::kAngle, &DimSettings::ArrowAngle},       {23, Form::kLength, &DimSettings::ArrowLength},
    {24, Form::kFlag, &DimSettings::ArrowLocationType}, {25, Form::kLength, &DimSettings::ExtOffset},
    {26, Form::kLength, &DimSettings::ExtAbove},        {27, Form::kLength, &DimSettings::ExtBelow},
    {28, Form::kFlag, &DimSettings::ExtStretch},        {29, Form::kFlag, &DimSettings::ArrowDisplay1},
    {30, Form::kFlag, &DimSettings::ArrowDisplay2},     {31, Form::kFlag, &DimSettings::ExtDisplay1},
    {32, Form::kFlag, &DimSettings::ExtDisplay2},       {33, Form::kFlag, &DimSettings::DimLineDisplay},
    {34, Form::kFlag, &DimSettings::TextDisplay},
};

// Leaders use the same record but number its fields differently: code 1 is the shoulder length
// here and the text size for a dimension. The object's kind has to be settled before a code is
// looked up.
const Field kLeaderFields[] = {
    {1, Form::kLength, &DimSettings::ShoulderLength}, {2, Form::kLength, &DimSettings::TextInlineOffset},
    {3, Form::kAngle, &DimSettings::ArrowAngle},      {4, Form::kLength, &DimSettings::ArrowLength},
    {5, Form::kLength, &DimSettings::DimTextSize},    {6, Form::kPlain, &DimSettings::DimTextBtwnSpace},
    {8, Form::kDigit, &DimSettings::ArrowType},
};

// The array is passed by reference so that its length is deduced. Null means that the code is not
// a plain field and is left to the caller's own handling.
template <size_t N>
const Field* FindField(const Field (&fields)[N], int code) {
  for (const Field& field : fields) {
    if (field.code == code)
      return &field;
  }
  return nullptr;
}

double Evaluate(const QString& text) {
  return EvaluateExpression(text);
}

// Turns a field into text; SetField is the way back. Lengths are held in inches and angles in
// radians, and the conversion happens in these two functions.
QString ShowField(const DimSettings& s, const Field& field) {
  if (const auto* real = std::get_if<double DimSettings::*>(&field.member)) {
    const double value = s.*(*real);
    switch (field.form) {
      case Form::kLength:
        return DistanceToCString(value);
      case Form::kAngle:
        return AngleToCString(value);
      default:
        return DoubleToCString(value);
    }
  }
  const int value = s.*std::get<int DimSettings::*>(field.member);
  switch (field.form) {
    case Form::kFlag:
      // Just 1 counts as set, so a stored 2 is shown as "0".
      return value == 1 ? QStringLiteral("1") : QStringLiteral("0");
    case Form::kZeroIsOne:
      return value == 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Form::kDigit:
      // A stored value outside 0 to 6 is shown as "0" and stays as it is in the record.
      return value >= 0 && value <= 6 ? IntToCString(value) : QStringLiteral("0");
    default:
      return IntToCString(value);
  }
}

// Changes only the record it is given; the caller must hand that record back to the object. An
// angle typed as 90 is stored as 1.5708.
void SetField(DimSettings& s, const Field& field, const QString& typed) {
  if (const auto* real = std::get_if<double DimSettings::*>(&field.member)) {
    switch (field.form) {
      case Form::kLength:
        s.*(*real) = UnitsToInches(Evaluate(typed));
        return;
      case Form::kAngle:
        s.*(*real) = DegToRad(Evaluate(typed));
        return;
      default:
        s.*(*real) = Evaluate(typed);
        return;
    }
  }
  int& value = s.*std::get<int DimSettings::*>(field.member);
  const QString text = typed.trimmed();
  switch (field.form) {
    case Form::kFlag:
      value = text == QLatin1String("1") ? 1 : 0;
      return;
    case Form::kZeroIsOne:
      value = text == QLatin1String("1") ? 0 : 1;
      return;
    case Form::kDigit:
      // "4" stores 4, while "7", "12" or an empty text leave the old value in place.
      if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'6')
        value = text.at(0).unicode() - u'0';
      return;
    default:
      // The conversion cuts towards zero: 2.9 is stored as 2 and -2.9 as -2.
      value = int(Evaluate(typed));
      return;
  }
}

// The order is left, bottom, right, top: the lower left corner and then the upper right one.
QString BoxText(const CFRect& box) {
  return QStringLiteral("%1,%2,%3,%4")
      .arg(DistanceToCString(box.left), DistanceToCString(box.bottom), DistanceToCString(box.right),
           DistanceToCString(box.top));
}

// The union of the text pieces' extents.
CFRect TextPiecesBox(const IDimensionObject& dimension) {
  // The first text piece replaces the box instead of being united with it, so the initial
  // rectangle never stretches the result. Without a text piece that initial rectangle is what
  // comes back.
  CFRect box;
  bool any = false;
  for (const auto& piece : dimension.GetPieceList()) {
    if (piece->GetTypeCode() != EntityType::kTextLine)
      continue;
    CFRect part;
    piece->GetExtents(part);
    if (!any)
      box = part;
    else
      box.UnionRect(part);
    any = true;
  }
  return box;
}

CFPoint VertexOf(const CDrawObject& object, int index) {
  CFPoint p = object.Vertex(index);
  return p;
}

// The dimension line's direction as code 35 shows it.
QString LineAngleText(const CDrawObject& object, const DimSettings& s) {
  const CFPoint a = VertexOf(object, 0);
  const CFPoint b = VertexOf(object, 1);
  // Direction 3 has a stored angle and direction 2 takes it from the first vertex to the second.
  // Vertical and horizontal lines give fixed texts by the order of the vertices: with direction 1,
  // a at y 5 and b at y 2 give "270.0", and equal heights give "90.0".
  switch (s.DimDirection) {
    case 3:
      return AngleToCString(s.DimLineAngle);
    case 2:
      return AngleToCString(PointAngle(a, b));
    case 1:
      return b.y < a.y ? QStringLiteral("270.0") : QStringLiteral("90.0");
    default:
      return b.x < a.x ? QStringLiteral("180.0") : QStringLiteral("0.0");
  }
}

// Indexed by DimUnit - 1, so the names must stay in the order of the unit numbers 1 to 6.
constexpr const char* kUnitNames[] = {"IN", "FT", "MM", "CM", "M", "FI"};
// The direction codes as typed and shown: aligned, horizontal, vertical, at an angle.
constexpr int kDirectionOfText[] = {2, 0, 1, 3};

// Plain fields are answered from the table first; the switch holds the codes that need the
// object's kind, its texts or its geometry. An unknown code gives an empty text.
QString DimensionText(const CDrawObject& object, const IDimensionObject& dimension, int code) {
  const DimSettings& s = dimension.GetDimSettings();
  if (const Field* field = FindField(kDimensionFields, code))
    return ShowField(s, *field);
  const bool angular = object.GetTypeCode() == EntityType::kAngularDimension;
  QString first;
  QString second;
  QString third;
  dimension.GetDimTexts(first, second, third);
  switch (code) {
    case 4:
      return QStringLiteral("P");
    case 7:
      // Shown inverted, as SetDimension reads it: 0 in the record is "1" for the user.
      return s.TextDirection == 0 ? QStringLiteral("1") : QStringLiteral("0");
    case 11:
      return IntToCString(s.DimDecimalValue);
    case 12:
      return IntToCString(s.TextTolDecimalValue);
    case 15:
      if (angular)
        return s.DimAngularDegree == 0 ? QStringLiteral("1") : QStringLiteral("0");
      // A unit number outside 1 to 6 is shown as unit 1. Code 16 falls back in the same way, so
      // number and name agree: 3 goes with "MM", and 9 is shown as 1 and "IN".
      return IntToCString(s.DimUnit >= 1 && s.DimUnit <= 6 ? s.DimUnit : 1);
    case 16:
      if (angular)
        return s.DimAngularDegree == 0 ? QStringLiteral("DEGS") : QStringLiteral("DMS");
      return QString::fromLatin1(kUnitNames[s.DimUnit >= 1 && s.DimUnit <= 6 ? s.DimUnit - 1 : 0]);
    case 17:
      // The first text takes precedence over the other two. Without it, second and third together
      // give "6", the second alone "3", the third alone "2", and no text at all "0".
      if (!first.isEmpty())
        return QStringLiteral("1");
      if (!second.isEmpty() && !third.isEmpty())
        return QStringLiteral("6");
      return !second.isEmpty()  ? QStringLiteral("3")
             : !third.isEmpty() ? QStringLiteral("2")
                                : QStringLiteral("0");
    case 18:
      return second;
    case 19:
      return third;
    case 35:
      return LineAngleText(object, s);
    case 36:
      // Searches the table backwards, from the stored direction to the typed number: direction 0
      // is found at index 1 and shown as "2". A direction that is not in the table gives an empty
      // text.
      for (int i = 0; i < 4; ++i) {
        if (kDirectionOfText[i] == s.DimDirection)
          return IntToCString(i + 1);
      }
      return {};
    case 37:
      return QString::asprintf("%1.7lf", s.TextTolMult);
    case 38:
      // Only a linear dimension has its text pieces measured; the other kinds show a default
      // rectangle.
      return BoxText(object.GetTypeCode() == EntityType::kLinearDimension ? TextPiecesBox(dimension)
                                                                          : CFRect());
    case 39:
      return QString::fromLatin1(s.DimFont);
    default:
      return {};
  }
}

QString LeaderText(const CLeader& leader, int code) {
  const DimSettings& s = leader.GetDimSettings();
  if (const Field* field = FindField(kLeaderFields, code))
    return ShowField(s, *field);
  switch (code) {
    case 7:
      return QStringLiteral("P");
    case 9:
      return leader.GetText();
    case 10:
      // "1" means that the last segment runs to the right, from vertex 1 to a vertex 2 with the
      // larger x. Equal x values count as left.
      return VertexOf(leader, 1).x < VertexOf(leader, 2).x ? QStringLiteral("1") : QStringLiteral("0");
    case 11:
      return BoxText(TextPiecesBox(leader));
    default:
      return {};
  }
}

// Works on a local record that goes back to the dimension at the end. The codes for the texts
// return early because they do not change the record, and so does an unknown code, which leaves
// the dimension untouched.
void SetDimension(CDrawObject& copy, IDimensionObject& dimension, int code, const QString& typed) {
  DimSettings s = dimension.GetDimSettings();
  const QString text = typed.trimmed();
  const bool angular = copy.GetTypeCode() == EntityType::kAngularDimension;
  QString first;
  QString second;
  QString third;
  dimension.GetDimTexts(first, second, third);
  if (const Field* field = FindField(kDimensionFields, code)) {
    SetField(s, *field, typed);
  } else {
    switch (code) {
      case 7:
        // Only "0" stores 1; any other text, even an empty one, stores 0.
        s.TextDirection = text == QLatin1String("0") ? 1 : 0;
        break;
      case 11:
      case 12: {
        const int places = int(Evaluate(typed));
        // Codes 11 and 12 share the check, and the conditional selects the field to assign.
        // Results outside 0 to 8 are ignored: "3" is stored, "9" is not.
        if (places >= 0 && places <= 8)
          (code == 11 ? s.DimDecimalValue : s.TextTolDecimalValue) = places;
        break;
      }
      case 15:
      case 16:
        if (angular) {
          s.DimAngularDegree = text == QLatin1String("1") ? 0 : 1;
        } else if (text.size() == 1 && text.at(0) >= u'1' && text.at(0) <= u'6') {
          // "3" stores 3, which code 15 shows as "3" and code 16 as "MM". Other texts leave the
          // unit alone.
          s.DimUnit = text.at(0).unicode() - u'0';
        }
        break;
      case 17:
        // The typed text plays no part: setting code 17 empties all three texts.
        dimension.SetDimTexts(QString(), QString(), QString());
        return;
      case 18:
        // SetDimTexts takes all three texts together, so the two that do not change are passed
        // back as they were read.
        dimension.SetDimTexts(first, typed, third);
        return;
      case 19:
        dimension.SetDimTexts(first, second, typed);
        return;
      case 35:
        // Changes the angle and not the direction; LineAngleText shows this angle for direction 3
        // only.
        s.DimLineAngle = DegToRad(Evaluate(typed));
        break;
      case 36:
        // The reverse of the search in DimensionText: "1" picks index 0 and stores direction 2,
        // "3" picks index 2 and stores direction 1.
        if (text.size() == 1 && text.at(0) >= u'1' && text.at(0) <= u'4')
          s.DimDirection = kDirectionOfText[text.at(0).unicode() - u'1'];
        break;
      case 37:
        s.TextTolMult = Evaluate(typed);
        break;
      default:
        return;
    }
  }
  // Also reached when a typed value was rejected; the record then goes back unchanged.
  dimension.SetDimSettings(s);
}

void SetLeader(CLeader& leader, int code, const QString& typed) {
  if (const Field* field = FindField(kLeaderFields, code)) {
    DimSettings s = leader.GetDimSettings();
    SetField(s, *field, typed);
    leader.SetDimSettings(s);
    return;
  }
  if (code == 9) {
    QString text = typed;
    // Only a text that begins with a dollar sign is expanded before it is stored; any other text
    // goes in as typed, surrounding blanks included.
    if (text.startsWith(u'$'))
      ExpandMacroVariableText(text);
    leader.SetText(text);
  } else if (code == 10 && leader.GetVertexCount() > 2) {
    // Vertex 2 is moved to the wanted side of vertex 1 at the same distance and at vertex 1's
    // height, so a sloping segment becomes horizontal. With vertex 1 at (4,2) and vertex 2 at
    // (7,6) the distance is 5, and "1" puts vertex 2 at (9,2), any other text at (-1,2).
    const CFPoint a = VertexOf(leader, 1);
    double d = PointDistance(a, VertexOf(leader, 2));
    // With the two vertices practically on one spot neither side could be told from the other, so
    // a length of 1 is used.
    if (d < 0.00001)
      d = 1.0;
    const bool right = typed.trimmed() == QLatin1String("1");
    leader.SetVertex(2, CFPoint(right ? a.x + d : a.x - d, a.y));
  }
}

}  // namespace

// Leaders are tested first because their codes have their own meaning: code 5 is the text size for
// a leader and the decimal mode for a dimension. SetDimensionValue has to decide in the same
// order. An object that is neither gives an empty text.
QString DimensionValueText(const CDrawObject& object, int code) {
  if (const auto* leader = dynamic_cast<const CLeader*>(&object))
    return LeaderText(*leader, code);
  const IDimensionObject* dimension = object.AsDimension();
  return dimension != nullptr ? DimensionText(object, *dimension, code) : QString();
}

// Changes the object in place and returns nothing, so a caller cannot tell from the call whether
// the code or the typed value was accepted. Objects that are neither leader nor dimension stay as
// they are.
void SetDimensionValue(CDrawObject& copy, int code, const QString& typed) {
  if (auto* leader = dynamic_cast<CLeader*>(&copy)) {
    SetLeader(*leader, code, typed);
    return;
  }
  if (IDimensionObject* dimension = copy.AsDimension())
    SetDimension(copy, *dimension, code, typed);
}
