// The dimension and leader records of a Kestrin drawing: each carries its own
// dimension settings, which the new entity takes over.
#include "formats/KsdReader.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/CAngDim.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CRadDiaDim.h"
#include "formats/KsdFields.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The record types this file tells apart. Type 65 has no constant: ConvertKsdDimension takes it in
// its last branch, as a CRadDiaDim that is not radial.
constexpr int kLinear = 62;
constexpr int kAngular = 63;
constexpr int kRadial = 64;
constexpr int kLeader = 66;

CFPoint Polar(const CFPoint& from, double distance, double angle) {
  return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

// The foot of the perpendicular from p onto the line through a and b.
CFPoint Foot(const CFPoint& a, const CFPoint& b, const CFPoint& p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // Coinciding points have no direction, and the division below would be by zero.
  if (length2 == 0.0)
    return a;
  // t is the position of the foot along a to b, 0 at a and 1 at b. It may lie outside that range,
  // since the line has no ends here.
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  return {a.x + t * dx, a.y + t * dy};
}

double DistanceToLine(const CFPoint& p, const CFPoint& a, double angle) {
  // The offset from a to p is projected on the unit normal (-sin, cos) of the line, which runs
  // through a at the given angle in radians.
  return std::fabs(-(p.x - a.x) * std::sin(angle) + (p.y - a.y) * std::cos(angle));
}

// The first `length` characters of the text units from `at`, 8 from each.
QString RecordText(const Fields& f, int at, int length) {
  QByteArray text;
  // A length of 20 takes 8, 8 and 4 characters from three units. Chars may return fewer when it
  // meets a zero byte, but taken still grows by count, so the loop ends.
  for (int taken = 0, unit = 0; taken < length; ++unit) {
    const int count = std::min(8, length - taken);
    text += f.Chars(at + qsizetype(unit) * kKsdUnitBytes, count);
    taken += count;
  }
  return QString::fromLatin1(text);
}

// The values a record does not set itself: the text font and fill come from the program settings,
// the colour and layer from the record. The read functions then write over the rest.
DimSettings StartSettings(const KsdRecord& record, const Settings& values) {
  DimSettings settings;
  settings.DimTextFilled = values.FilledFontDisplay;
  settings.SetFontNameString(QString::fromLatin1(values.DimSettingsRecord.DimFont));
  settings.DimColor = record.colorNumber;
  settings.DimLayer = record.layer;
  return settings;
}

struct DimensionTexts {
  QString prefix;
  QString suffix;
  QString replacement;
};

// Splits the text at its first carriage return. In mode 4 "A", return, "B" gives prefix A and
// suffix B, and without a return neither. Mode 2 takes the part before and mode 3 the part after,
// or the whole text when there is no return. Mode 1 makes the text the replacement, with "&" for a
// length of 0.
DimensionTexts SplitText(const QString& text, int mode, int length) {
  const qsizetype cr = text.indexOf(QChar(13));
  const QString before = cr < 0 ? text : text.left(cr);
  const QString after = cr < 0 ? text : text.mid(cr + 1);
  switch (mode) {
    case 1:
      return {{}, {}, length == 0 ? QStringLiteral("&") : before};
    case 2:
      return {before, {}, {}};
    case 3:
      return {{}, after, {}};
    case 4:
      return cr < 0 ? DimensionTexts{} : DimensionTexts{before, after, {}};
    default:
      return {};
  }
}

// Turns the record's byte into the mode SplitText expects. Byte 6 becomes mode 4, and bytes not
// listed become 0, which gives no texts.
int TextMode(int byte) {
  switch (byte) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 3;
    case 6:
      return 4;
    default:
      return 0;
  }
}

// Len fields are scaled to the drawing, while Raw fields such as angles and ratios are taken as
// stored. Several flags are inverted on the way: a 0 in the file becomes a 1 in the settings.
void ReadDimensionSettings(const KsdRecord& record, const Fields& f, DimSettings& s) {
  s.TextOffsetX = f.Len(32);
  s.TextOffsetY = f.Len(36);
  s.ExtOffset = s.ShoulderLength = f.Len(72);
  s.DimTextSize = f.Len(76);
  s.ArrowAngle = f.Raw(82);
  s.ArrowLength = f.Len(86);
  s.ExtAbove = f.Len(92);
  s.ExtBelow = f.Len(96);
  s.TextTolLower = f.Len(102);
  s.TextTolUpper = f.Len(106);
  s.TextAboveOffset = f.Len(112);
  s.DimLineAngle = f.Raw(116);
  s.TextInlineOffset = f.Len(122);
  s.DimTextBtwnSpace = f.Raw(126);
  s.DimDecimalMode = f.Byte(132) == 0 ? 1 : 0;
  s.ProximityFixed = f.Byte(133);
  s.ExtStretch = f.Byte(134);
  s.TextPlacement = f.Byte(135) == 0 ? 1 : 0;
  s.TextDirection = f.Byte(136) == 0 ? 1 : 0;
  s.ArrowLocationType = f.Byte(137) != 0 ? 1 : 0;
  s.DimLeadingZeros = f.Byte(138) == 0 ? 1 : 0;
  s.DimShowUnits = f.Byte(139) == 0 ? 1 : 0;
  s.ArrowDisplay1 = f.Byte(142) != 0 ? 1 : 0;
  s.ArrowDisplay2 = f.Byte(143) != 0 ? 1 : 0;
  s.ExtDisplay1 = f.Byte(144) != 0 ? 1 : 0;
  s.ExtDisplay2 = f.Byte(145) != 0 ? 1 : 0;
  s.DimLineDisplay = f.Byte(146) != 0 ? 1 : 0;
  s.TextDisplay = f.Byte(147) != 0 ? 1 : 0;
  // The codes are renumbered for LinearPlacement, where 0 is horizontal, 1 vertical, 2 along the
  // two measured points and 3 at DimLineAngle.
  switch (f.Byte(148)) {
    case 1:
      s.DimDirection = 2;
      break;
    case 2:
      s.DimDirection = 0;
      break;
    case 3:
      s.DimDirection = 1;
      break;
    default:
      s.DimDirection = 3;
      break;
  }
  // An arrow code above 6 is ignored and leaves the setting as it was.
  if (const int arrow = f.Byte(149); arrow <= 6)
    s.ArrowType = arrow;
  if (const int tolerance = f.Byte(152); tolerance <= 3) {
    s.TextTol = tolerance;
    // The lower tolerance must have been read by now, as it also serves as the fixed one.
    if (tolerance == 3)
      s.TextTolFixed = s.TextTolLower;
  }
  const int unit = f.Byte(153);
  // The unit byte means something else for angles: 0 sets DimAngularDegree, 1 clears it and larger
  // values leave it alone. For other dimensions a unit outside 1 to 6 becomes 1.
  if (record.type == kAngular) {
    if (unit <= 1)
      s.DimAngularDegree = unit == 0 ? 1 : 0;
  } else {
    s.DimUnit = unit >= 1 && unit <= 6 ? unit : 1;
  }
  // One byte serves both modes, so DimDecimalMode has to be set before it is read.
  if (s.DimDecimalMode == 1)
    s.DimDecimalValue = f.Byte(155);
  else
    s.DimFractionalValue = f.Byte(155);
  // Checked in decimal mode too, so the fraction is always a power of two from 2 to 64.
  if (const int v = s.DimFractionalValue; v != 2 && v != 4 && v != 8 && v != 16 && v != 32 && v != 64)
    s.DimFractionalValue = 2;
  s.TextTolDecimalValue = f.Byte(156);
  s.DimTextProportional = f.Byte(162) == 'P' || f.Byte(162) == 1 ? 1 : 0;
  // Stored as one less than the multiplier: 0.5 in the file gives 1.5.
  s.TextTolMult = f.Raw(163) + 1.0;
}

// The linear dimension's line goes through the placement the record's settings give.
CFPoint LinearPlacement(const Fields& f, const DimSettings& s, int side) {
  const CFPoint a = f.P(2, 6);
  const CFPoint b = f.P(12, 16);
  const CFPoint m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  // The 1.0 added keeps the second point of the line apart from m when the stored distance is 0.
  const double reach = f.Len(66) + 1.0;
  CFPoint through = b;
  double spread = 0.0;
  switch (s.DimDirection) {
    case 0:
      through = Polar(m, reach, 0.0);
      spread = std::fabs(a.y - b.y) / 2.0;
      break;
    case 1:
      through = Polar(m, reach, std::numbers::pi / 2.0);
      spread = std::fabs(a.x - b.x) / 2.0;
      break;
    case 3:
      through = Polar(m, reach, s.DimLineAngle);
      spread = DistanceToLine(m, a, s.DimLineAngle);
      break;
    default:
      break;
  }
  // Points that coincide give no line: the horizontal stands in.
  if (through.x == m.x && through.y == m.y)
    through = Polar(m, reach, 0.0);
  // Both points are dropped onto the line through m, and n is the middle of their feet.
  const CFPoint f1 = Foot(m, through, a);
  const CFPoint f2 = Foot(m, through, b);
  const CFPoint n{(f1.x + f2.x) / 2.0, (f1.y + f2.y) / 2.0};
  // Feet that coincide: the line's own direction.
  const CFPoint toward = f2.x == n.x && f2.y == n.y ? through : f2;
  // The side is counted from the first foot towards the second: 0 turns left, other values right.
  // For a (0,0), b (10,4), horizontal, side 0 and a distance of 3, m and n are (5,2) and spread is
  // 2, so the result is (5,7), 3 above the higher point.
  const double angle = std::atan2(toward.y - n.y, toward.x - n.x) +
                       (side == 0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0);
  return Polar(n, spread + f.Len(66), angle);
}

void ApplyRecordProperties(CDrawObject& object, const KsdRecord& record) {
  object.SetColor(ColorIndexToRGB(record.colorNumber));
  object.SetLayer(record.layer);
  object.SetLineType(record.lineType);
  object.SetWidth(record.width);
}

// Type 66 keeps its settings at other offsets than the dimensions do, so ReadDimensionSettings is
// not used. The record's colour and layer reach the leader through the settings filled by
// StartSettings.
std::unique_ptr<CDrawObject> Leader(const KsdRecord& record, const Fields& f, DimSettings settings) {
  settings.ShoulderLength = f.Len(42);
  settings.TextInlineOffset = f.Len(46);
  settings.ArrowAngle = f.Raw(52);
  settings.ArrowLength = f.Len(56);
  settings.DimTextSize = f.Len(62);
  settings.DimTextBtwnSpace = f.Raw(66);
  if (const int arrow = f.Byte(72); arrow <= 6)
    settings.ArrowType = arrow;
  const int side = f.Byte(73);
  const int length = f.Byte(74);
  settings.DimTextProportional = f.Byte(75) == 'P' || f.Byte(75) == 1 ? 1 : 0;
  const QString text = RecordText(f, 82, length);
  auto leader = std::make_unique<CLeader>();
  const CFPoint elbow = f.P(12, 16);
  leader->AddVertex(f.P(2, 6));
  leader->AddVertex(elbow);
  // A shoulder of practically no length is drawn 1.0 long, so that the third vertex does not fall
  // on the elbow.
  const double shoulder = settings.ShoulderLength > 1e-5 ? settings.ShoulderLength : 1.0;
  leader->AddVertex(Polar(elbow, shoulder, side != 0 ? 0.0 : std::numbers::pi));
  leader->SetText(text);
  leader->SetDimSettings(settings);
  leader->InvalidateExtents();
  (void)record;
  return leader;
}

}  // namespace

// Builds the entity for types 62 to 66. Settings and texts are read first, then the vertices are
// set by type, and the linear dimension is placed last because its line depends on the settings
// read.
std::unique_ptr<CDrawObject> ConvertKsdDimension(const KsdRecord& record, const KsdConvert& convert) {
  const Fields f(record, convert.scale);
  DimSettings settings = StartSettings(record, *convert.values);
  if (record.type == kLeader)
    return Leader(record, f, settings);
  ReadDimensionSettings(record, f, settings);
  const int length = f.Byte(157);
  const int side = f.Byte(158);
  const int mode = TextMode(f.Byte(159));
  // A text that replaces the measured value is shown without a tolerance.
  if (mode == 1)
    settings.TextTol = 0;
  const DimensionTexts texts = SplitText(RecordText(f, 172, length), mode, length);
  std::unique_ptr<CDimensionBase> dimension;
  if (record.type == kLinear) {
    auto linear = std::make_unique<CLinDim>();
    linear->SetVertex(0, f.P(2, 6));
    linear->SetVertex(1, f.P(12, 16));
    // A first position only: LinearPlacement replaces this vertex below.
    linear->SetVertex(2, f.P(22, 26));
    dimension = std::move(linear);
  } else if (record.type == kAngular) {
    auto angular = std::make_unique<CAngDim>();
    // The record stores the corner third, but the entity takes it first.
    const CFPoint vertex = f.P(22, 26);
    angular->SetVertex(0, vertex);
    angular->SetVertex(1, f.P(2, 6));
    angular->SetVertex(2, f.P(12, 16));
    angular->SetVertex(3, Polar(vertex, f.Len(66), f.Raw(62)));
    dimension = std::move(angular);
  } else {
    auto radial = std::make_unique<CRadDiaDim>(record.type == kRadial);
    const CFPoint centre = f.P(2, 6);
    const CFPoint on = f.P(12, 16);
    radial->SetVertex(0, centre);
    radial->SetVertex(1, on);
    // The stored distance counts from the circle, not the centre: a radius of 5 and a distance of
    // 2 put the text point 7 from the centre.
    radial->SetVertex(2, Polar(centre, std::hypot(on.x - centre.x, on.y - centre.y) + f.Len(66), f.Raw(62)));
    radial->SetRadial(record.type == kRadial);
    dimension = std::move(radial);
  }
  dimension->SetDimSettings(settings);
  dimension->SetDimTexts(texts.replacement, texts.prefix, texts.suffix);
  ApplyRecordProperties(*dimension, record);
  if (record.type == kLinear) {
    dimension->SetVertex(2, LinearPlacement(f, settings, side));
    const CFPoint a = f.P(2, 6);
    const CFPoint b = f.P(12, 16);
    // When the first point is not to the left of the second, or not below it at equal x, the arrow
    // and extension flags of the two ends change places. Points (10,0) and (0,0) swap, (0,0) and
    // (10,0) do not.
    if (!(a.x < b.x || (a.x == b.x && a.y < b.y))) {
      DimSettings swapped = dimension->GetDimSettings();
      std::swap(swapped.ArrowDisplay1, swapped.ArrowDisplay2);
      std::swap(swapped.ExtDisplay1, swapped.ExtDisplay2);
      dimension->SetDimSettings(swapped);
      // Set again so that the record's own colour, layer, line type and width are the last ones
      // applied.
      ApplyRecordProperties(*dimension, record);
    }
  }
  dimension->InvalidateExtents();
  return dimension;
}
