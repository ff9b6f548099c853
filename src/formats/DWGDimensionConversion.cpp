// Dimension styles, dimensions and leaders of a foreign drawing.
#include "formats/DWGDimensionConversion.h"

#include "config/DimSettings.h"
#include "entities/CArc.h"
#include "entities/CLinDim.h"
#include "entities/DrawObjectArray.h"
#include "entities/TextSigns.h"
#include "formats/DWGImportContext.h"
#include "formats/DWGImportTables.h"
#include "formats/DWGTextConversion.h"
#include "formats/database/DxfDimVariables.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// In radians, since it is compared with a converted rotation: about 0.0006 degrees either way
// still counts as horizontal or vertical.
constexpr double kDimAlignmentTolerance = 0.00001;
constexpr double kThreeHalvesPi = 4.71238898038469;
// Used in two ways: it caps the decimals of a text written here, and a picture's text showing more
// digits than this leaves the style's decimal count in force.
constexpr int kMaxReadDecimals = 6;

// A measurement as the file's style shows it: its decimal separator, and its
// zeros suppressed (DIMZIN 4: the leading zero, 8: trailing zeros).
QString StyledDimensionNumber(QString number, const dxf::DimStyleRecord& style) {
  // Any other unit format is returned untouched, as its text need not be a plain decimal number.
  constexpr int kDecimalUnits = 2;
  if (style.linearUnit != kDecimalUnits)
    return number;
  // The test for a point protects whole numbers: "100" keeps its zeros, while "2.500" becomes
  // "2.5" and "3.000" becomes first "3." and then "3".
  if ((style.zeroSuppression & 8) && number.contains(QLatin1Char('.'))) {
    while (number.endsWith(QLatin1Char('0')))
      number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
      number.chop(1);
  }
  // This runs after the trailing zeros are gone. With both bits set, "0.500" ends as ".5", but
  // "0.000" is already "0" here, no longer starts with "0." and so keeps its digit.
  if (style.zeroSuppression & 4) {
    if (number.startsWith(QLatin1String("0.")))
      number.remove(0, 1);
    else if (number.startsWith(QLatin1String("-0.")))
      number.remove(1, 1);
  }
  // The separator is exchanged last because the steps above look for a point. The range leaves out
  // control characters, the space and everything from the surrogates up, so the value fits one
  // QChar.
  const int separator = style.decimalSeparator;
  if (separator > 32 && separator < 0xD800 && separator != '.')
    number.replace(QLatin1Char('.'), QChar(char16_t(separator)));
  return number;
}

// The three texts from a DIMPOST or a text override.
void SplitDimensionText(const QString& text, QString& prefix, QString& suffix, QString& replacement) {
  // Nothing is written for an empty text or a bare marker, so the caller must have cleared the
  // three strings.
  if (text.isEmpty() || text == QLatin1String("<>"))
    return;
  // The first marker divides the text: "<> mm" gives an empty prefix and the suffix " mm". A text
  // without a marker, such as "see note", replaces the measurement altogether.
  const qsizetype at = text.indexOf(QLatin1String("<>"));
  if (at >= 0) {
    prefix = text.left(at);
    suffix = text.mid(at + 2);
  } else {
    replacement = text;
  }
}

// A copy of a picture's entity carrying the dimension's layer, colour and
// linetype where it asks for its block's.
dxf::Entity PictureEntity(const dxf::Entity& piece, const dxf::Entity& owner) {
  // The block's own entity stays as it is and the changes go into a copy, since the block record
  // is shared by whatever else refers to it.
  dxf::Entity entity = piece;
  if (entity.props.layer == QLatin1String("0"))
    entity.props.layer = owner.props.layer;
  // Index and true colour are taken together; with the index alone, the piece would lose a true
  // colour set on the dimension.
  if (entity.props.color == dxf::kColorByBlock) {
    entity.props.color = owner.props.color;
    entity.props.trueColor = owner.props.trueColor;
  }
  if (entity.props.linetype.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
    entity.props.linetype = owner.props.linetype;
  if (entity.props.lineweight == dxf::kLineweightByBlock)
    entity.props.lineweight = owner.props.lineweight;
  return entity;
}

// Dimension types of a dimension's flags that have no converter of their own.
constexpr int kDimensionAngular = 2;
constexpr int kDimensionDiameter = 3;
constexpr int kDimensionRadius = 4;
constexpr int kDimensionAngular3Point = 5;
constexpr int kDimensionOrdinate = 6;
// A bit within the flags, not a type: when set, the ordinate measures along X, otherwise along Y.
constexpr int kOrdinateAlongX = 64;

// Distances and directions are taken in the XY plane; z plays no part in them.
double Distance(const Point3D& a, const Point3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double Direction(const Point3D& from, const Point3D& to) { return std::atan2(to.y - from.y, to.x - from.x); }
// std::fmod keeps the sign of its first operand, so a negative difference needs one more turn.
// From 350 to 10 degrees the remainder is -340, which becomes a sweep of 20.
double CounterClockwise(double from, double to) {
  double sweep = std::fmod(to - from, 2.0 * kPi);
  return sweep < 0.0 ? sweep + 2.0 * kPi : sweep;
}

// The pieces of a dimension drawn from its definition points, for one whose
// picture block is missing: its lines, its arc and its measurement.
class DimensionFromPoints {
public:
  // The context, the dimension and the output are held by reference and must outlive this object.
  // The style is resolved once, with the dimension's own overrides, and kept as a copy.
  DimensionFromPoints(DWGImportContext& context, const dxf::Entity& dimension, CDrawObjectArray& output)
      : m_context(context), m_dimension(dimension), m_output(output),
        m_style(dxf::EffectiveDimStyle(context.db, dimension)) {}

  // Returns false before anything has been added to the output, so the caller can then count the
  // dimension as not converted without leaving half of it behind.
  bool Draw() {
    const dxf::Entity& d = m_dimension;
    switch (d.flags & dxf::kDimensionTypeMask) {
    case kDimensionRadius:
      // The radius is the distance between the two points: with p0 at (0,0) and point15 at (3,4),
      // a linear factor of 1 and two decimals, the text reads "R5.00".
      Line(d.p0, d.point15);
      Text(QStringLiteral("R") + Number(Distance(d.p0, d.point15)));
      return true;
    case kDimensionDiameter:
      Line(d.point15, d.p0);
      Text(QChar(kDiameterSign) + Number(Distance(d.p0, d.point15)));
      return true;
    case kDimensionOrdinate: {
      // The line joins the two points, but the number is the offset of point13 from p0 along one
      // axis, without its sign: x values of 4 and 10 measure 6.
      Line(d.point13, d.point14);
      const bool alongX = (d.flags & kOrdinateAlongX) != 0;
      Text(Number(std::fabs(alongX ? d.point13.x - d.p0.x : d.point13.y - d.p0.y)));
      return true;
    }
    case kDimensionAngular3Point:
      // Here the vertex is given, so no intersection is needed: the arc runs counter-clockwise
      // from the side through point13 to the side through point14, and p0 sets its radius.
      return Angle(d.point15, Direction(d.point15, d.point13), Direction(d.point15, d.point14), d.p0);
    case kDimensionAngular:
      return TwoLineAngle();
    default:
      return false;
    }
  }

private:
  // The arc between the two lines, on the side of the arc's location point.
  bool TwoLineAngle() {
    // One line runs through point13 and point14, the other through p0 and point15. The vertex is
    // where they cross, which may lie beyond the given points, so t is not limited to 0 to 1.
    const dxf::Entity& d = m_dimension;
    const Point3D u{d.point14.x - d.point13.x, d.point14.y - d.point13.y, 0.0};
    const Point3D v{d.point15.x - d.p0.x, d.point15.y - d.p0.y, 0.0};
    const double cross = u.x * v.y - u.y * v.x;
    // Parallel lines, or a line whose two points coincide, have no single crossing, and the
    // division below would fail.
    if (std::fabs(cross) < 1e-12)
      return false;
    // Solves for the step along u that reaches the second line. With point13 (0,0), point14 (2,0),
    // p0 (1,-1) and point15 (1,1), cross is 4 and t is 0.5, so the centre is (1,0).
    const double t = ((d.p0.x - d.point13.x) * v.y - (d.p0.y - d.point13.y) * v.x) / cross;
    const Point3D centre{d.point13.x + t * u.x, d.point13.y + t * u.y, 0.0};
    const double at = Direction(centre, d.point16);
    // Of the four angles the two lines make, the one that holds the location
    // point, counter-clockwise from whichever line comes first.
    for (const double a : {std::atan2(u.y, u.x), std::atan2(-u.y, -u.x)})
      for (const double b : {std::atan2(v.y, v.x), std::atan2(-v.y, -v.x)})
        for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
          // Each pair of rays is tried in both orders, and the limit of half a turn discards the
          // order that goes the long way round. For perpendicular lines along the axes and a
          // location at 135 degrees, the pair from 90 to 180 is taken: its sweep is 90 and the
          // location lies 45 into it.
          const double sweep = CounterClockwise(from, to);
          if (sweep < kPi && CounterClockwise(from, at) <= sweep)
            return Angle(centre, from, to, d.point16);
        }
    return false;
  }

  // Adds the arc and its text. The radius stays in the file's units, so an arc length is measured
  // in them too: a quarter turn at radius 2 gives 3.14 for an arc dimension, and 90 degrees for an
  // angle.
  bool Angle(const Point3D& centre, double from, double to, const Point3D& onArc) {
    const double radius = Distance(centre, onArc);
    const double sweep = CounterClockwise(from, to);
    // Written as negated comparisons so that a radius or sweep that is not a number is refused as
    // well as zero.
    if (!(radius > 0.0) || !(sweep > 0.0))
      return false;
    // The trigonometry is done in the file's coordinates, and each finished point is converted
    // afterwards.
    const auto at = [&](double angle) {
      return m_context.ToPointXY(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    };
    // The middle point comes from half the sweep, not from the mean of the two angles: from 350 to
    // 10 degrees the mean would be 180, on the opposite side of the circle.
    auto arc = std::make_unique<CArc>(at(from), at(from + sweep / 2.0), at(from + sweep), 0, 0, 0, 0);
    ApplyDWGCommonProperties(m_context, m_dimension, arc.get());
    m_output.Add(std::move(arc));
    // An arc's dimension measures the arc's length, an angle's the angle.
    if (m_dimension.type == QLatin1String("ARC_DIMENSION"))
      Text(Number(radius * sweep));
    else
      Text(QString::number(sweep * 180.0 / kPi, 'f', std::clamp(m_style.angularDecimals, 0, kMaxReadDecimals)) +
           QChar(0x00B0));
    return true;
  }

  // The linear factor is applied before rounding, so the decimals shown are those of the scaled
  // value. The clamp turns a negative decimal count into 0 and a count of 8 into 6.
  [[nodiscard]] QString Number(double value) const {
    return StyledDimensionNumber(
        QString::number(value * m_style.linearFactor, 'f', std::clamp(m_style.decimals, 0, kMaxReadDecimals)),
        m_style);
  }

  // The points are passed on in the file's units and go through the general entity conversion,
  // like a line read from the drawing. Converting them here first would scale them twice.
  void Line(const Point3D& a, const Point3D& b) {
    dxf::Entity line;
    line.kind = dxf::EntityKind::kLine;
    line.type = QStringLiteral("LINE");
    line.props = m_dimension.props;
    line.p0 = a;
    line.p1 = b;
    ConvertDWGEntity(m_context, line, m_output);
  }

  // The measurement, or the dimension's own text with it in place of "<>",
  // centred on the text's midpoint.
  void Text(const QString& measured) {
    // With a measurement of "12.50", an own text of "<> typ" becomes "12.50 typ"; one without the
    // marker hides the measurement.
    const QString& own = m_dimension.text;
    QString text = own.isEmpty() ? measured : QString(own).replace(QLatin1String("<>"), measured);
    dxf::Entity piece;
    piece.kind = dxf::EntityKind::kText;
    piece.type = QStringLiteral("TEXT");
    piece.props = m_dimension.props;
    piece.text = text;
    // The style's text height is multiplied by its overall scale, so 2.5 at scale 10 is 25. A
    // scale of zero or less counts as 1, as the text would otherwise have no height.
    piece.height = m_style.textHeight * (m_style.scale > 0.0 ? m_style.scale : 1.0);
    piece.style = m_style.textStyle.isEmpty() ? QStringLiteral("STANDARD") : m_style.textStyle;
    // Mode 1 centres the text horizontally on its baseline. To centre it vertically too, the
    // baseline is put half the text height below the dimension's p1.
    piece.horizontalMode = 1;
    piece.p0 = {m_dimension.p1.x, m_dimension.p1.y - piece.height / 2.0, 0.0};
    piece.p1 = piece.p0;
    ConvertDWGEntity(m_context, piece, m_output);
  }

  DWGImportContext& m_context;
  const dxf::Entity& m_dimension;
  CDrawObjectArray& m_output;
  const dxf::DimStyleRecord m_style;
};

// The dimension's picture, piece by piece; its definition points are no
// picture. Without its picture block it is drawn from its definition points.
void ExplodeDimensionPicture(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const dxf::BlockRecord* block = context.db.FindBlock(entity.block);
  if (!block && DimensionFromPoints(context, entity, output).Draw())
    return;
  // Reached without a block when the points gave no drawing, or with one when pictures are nested
  // too deeply. Either way the dimension is counted under its type and nothing is drawn.
  if (!block || context.dimensionPictureDepth >= dxf::kMaxBlockNesting) {
    context.notConverted.Count(entity.type);
    return;
  }
  // A picture may itself hold dimensions, even one that refers back to this block. The counter
  // lives in the context so that it spans these recursive calls, and it must be lowered again
  // after the loop.
  ++context.dimensionPictureDepth;
  for (const dxf::Entity& piece : block->entities)
    if (piece.kind != dxf::EntityKind::kPoint)
      ConvertDWGEntity(context, PictureEntity(piece, entity), output);
  --context.dimensionPictureDepth;
}

// The digits after the last decimal point of a dimension text, -1 without
// one; a unit mark or suffix after the number is no decimal.
int DecimalsShown(const QString& text) {
  // Searches from the last point backwards, so "12.5 approx." skips the final full stop and yields
  // 1. A point at position 0 must end the search: a start of -1 means the end of the text to
  // lastIndexOf, which would find the same point again without end.
  for (qsizetype dot = text.lastIndexOf(QLatin1Char('.')); dot >= 0;
       dot = dot > 0 ? text.lastIndexOf(QLatin1Char('.'), dot - 1) : -1) {
    int digits = 0;
    while (dot + 1 + digits < text.size() && text[dot + 1 + digits].isDigit())
      ++digits;
    // A point with a digit before it and none after it counts as a number with no decimals, so
    // "12." gives 0, not -1.
    if (digits > 0 || (dot > 0 && text[dot - 1].isDigit()))
      return digits;
  }
  return -1;
}

// Writes the angle for a slanted dimension only; in the other cases the caller's value stays. An
// aligned dimension is recognised by its type, and its rotation is ignored.
int LinearAlignmentOf(const dxf::Entity& entity, double& angle) {
  if ((entity.flags & dxf::kDimensionTypeMask) == dxf::kDimensionAligned)
    return LinearAlignment::kAligned;
  const double r = ReducedDegToRad(entity.rotation);
  // A line turned by half a turn has the same alignment, so 0 and 180 degrees are both horizontal,
  // and 90 and 270 both vertical.
  if (std::fabs(r) < kDimAlignmentTolerance || std::fabs(r - kPi) < kDimAlignmentTolerance)
    return LinearAlignment::kHorizontal;
  if (std::fabs(r - kPi / 2.0) < kDimAlignmentTolerance || std::fabs(r - kThreeHalvesPi) < kDimAlignmentTolerance)
    return LinearAlignment::kVertical;
  angle = r;
  return LinearAlignment::kAtAnAngle;
}

}  // namespace

// Finds the arrow type by a part of the block's name, in any case and with or without the leading
// underscore. The first matching part in the table wins: "_DotSmall" gives 6 and "_ArchTick" gives
// 4. An empty or unmatched name gives 0.
int DWGArrowTypeOfBlock(QString name) {
  if (name.startsWith(QLatin1Char('_')))
    name.remove(0, 1);
  name = name.toUpper();
  static const std::pair<const char*, int> kParts[] = {{"DOT", 6},  {"TICK", 4},   {"OBLIQUE", 4},
                                                       {"OPEN", 2}, {"ORIGIN", 6}, {"RIGHT", 2}};
  for (const auto& [part, type] : kParts)
    if (name.contains(QLatin1String(part)))
      return type;
  return 0;
}

void ConvertDWGDimensionStyles(const DWGImportContext& context, DimSettings& settings,
                               const dxf::DimStyleRecord& style) {
  // Every length of the style is multiplied by this, which joins the drawing's unit factor to the
  // style's overall scale. Counts, switches and the linear factor are taken without it.
  const double s = context.unitFactor * style.scale;
  settings.DimDecimalValue = style.decimals;
  // Formats 1 to 3 show no unit mark and use unit 1, unless the import options choose a unit from
  // 3 to 5. Formats 4 and 5 use unit 6, the same as a picture text with both foot and inch marks.
  // Other values leave the settings as they were.
  if (style.linearUnit >= 1 && style.linearUnit <= 3) {
    settings.DimUnit = 1;
    settings.DimShowUnits = 0;
    if (context.options.unit >= 3 && context.options.unit <= 5)
      settings.DimUnit = context.options.unit;
  } else if (style.linearUnit == 4 || style.linearUnit == 5) {
    settings.DimShowUnits = 1;
    settings.DimUnit = 6;
  }
  settings.TextTolMult = style.linearFactor;
  settings.TextTol = 0;
  settings.TextTolLower = style.tolMinus * s;
  settings.TextTolUpper = style.tolPlus * s;
  settings.TextAboveOffset = style.gap * s;
  settings.TextInlineOffset = style.gap * s;
  // Tolerances come before limits when a style has both. Equal values, such as 0.1 and 0.1, give
  // 3, and differing ones give 2. A value other than 0 also keeps ConvertDWGDimension from fixing
  // the measurement as text later.
  if (style.tolerances != 0)
    settings.TextTol = style.tolPlus == style.tolMinus ? 3 : 2;
  else if (style.limits != 0)
    settings.TextTol = 1;
  settings.TextPlacement = style.textAbove != 0 ? 1 : 0;
  // Half a right angle in radians; the divisor is the number of degrees in a radian.
  settings.ArrowAngle = 45.0 / 57.29577951308232;
  QString arrow = style.arrowBlock;
  // The common arrow block goes first, then those of the first and second end; there is one arrow
  // type for both ends, so the first name found decides.
  if (arrow.isEmpty())
    arrow = style.arrowBlock1;
  if (arrow.isEmpty())
    arrow = style.arrowBlock2;
  settings.ArrowType = DWGArrowTypeOfBlock(arrow);
  settings.DimTextSize = style.textHeight * s;
  settings.ArrowLength = style.arrowSize * s;
  settings.ExtOffset = style.extOffset * s;
  settings.ExtAbove = style.extExtension * s;
  settings.ExtBelow = style.extExtension * s;
  // Suppressing one half of the dimension line removes the arrow at that end, while the line
  // itself disappears only if both halves are suppressed.
  settings.ArrowDisplay1 = style.suppressDimLine1 != 0 ? 0 : 1;
  settings.ArrowDisplay2 = style.suppressDimLine2 != 0 ? 0 : 1;
  settings.TextDisplay = 1;
  settings.DimLineDisplay = style.suppressDimLine1 != 0 && style.suppressDimLine2 != 0 ? 0 : 1;
  settings.ExtDisplay1 = style.suppressExt1 != 0 ? 0 : 1;
  settings.ExtDisplay2 = style.suppressExt2 != 0 ? 0 : 1;
  settings.DimTextBtwnSpace = 0.18;
  settings.DimTextProportional = 1;
}

void ConvertDWGDimensionTexts(const DWGImportContext& context, DimSettings& settings, const dxf::Entity& dimension,
                              const dxf::DimStyleRecord& style, QString& prefix, QString& suffix,
                              QString& replacement) {
  // Cleared first because the split writes just the parts it finds, so values from an earlier use
  // would remain.
  prefix.clear();
  suffix.clear();
  replacement.clear();
  ConvertDWGDimensionStyles(context, settings, style);
  const QString post = style.post.trimmed();
  SplitDimensionText(post.isEmpty() ? dimension.text : post, prefix, suffix, replacement);
  prefix = ReplaceDWGSpecialCodes(prefix);
  suffix = ReplaceDWGSpecialCodes(suffix);
  replacement = ReplaceDWGSpecialCodes(replacement);
}

// Refines settings already filled from the style, so it must run after ConvertDWGDimensionStyles.
// If the block holds several texts, the last usable one supplies the result, the height, the
// rotation and the font.
QString ReadDWGDimensionBlockText(const DWGImportContext& context, DimSettings& settings,
                                  const dxf::BlockRecord* block) {
  double h = 0.0;
  QString s;
  double r = 0.0;
  if (block) {
    for (const dxf::Entity& entity : block->entities) {
      if (entity.kind == dxf::EntityKind::kText) {
        s = entity.text;
      } else if (entity.kind == dxf::EntityKind::kMText) {
        // Its first line stands for it.
        const QString plain = PlainDWGMTextContents(entity.text);
        // Skipping an empty text here leaves the height, rotation and font of the one before it in
        // force.
        if (plain.isEmpty())
          continue;
        s = plain.section(QLatin1Char('\n'), 0, 0);
      } else {
        continue;
      }
      h = entity.height;
      r = entity.rotation;
      // A direction vector takes the place of the stored rotation: (0,1) means 90 degrees. Only
      // whether the angle is zero matters afterwards.
      if (entity.kind == dxf::EntityKind::kMText && (entity.p1.x != 0.0 || entity.p1.y != 0.0))
        r = std::atan2(entity.p1.y, entity.p1.x) * 180.0 / kPi;
      settings.SetFontNameString(GetDWGStyleFont(context, entity.style));
    }
  }
  // The arrow length stays the style's: a picture's text height says nothing
  // of its arrows, and a picture without text would lose them.
  if (h > 0.0)
    settings.DimTextSize = context.ToLength(h);
  settings.TextDirection = r == 0.0 ? 0 : 1;
  // The style's decimal count is saved before the picture's digits replace it, because the
  // fraction table below is indexed by the style's count.
  const int d0 = settings.DimDecimalValue;
  if (const int digits = DecimalsShown(s); digits >= 0 && digits <= kMaxReadDecimals)
    settings.DimDecimalValue = digits;
  // The mark must follow something, so one at the very start of the text does not count. A text
  // like 5'-6" has both marks and selects feet with inches.
  const bool feet = s.indexOf(QLatin1Char('\'')) > 0;
  const bool inches = s.indexOf(QLatin1Char('"')) > 0;
  if (feet && inches) {
    settings.DimUnit = 6;
    settings.DimShowUnits = 1;
  } else if (feet) {
    settings.DimUnit = 2;
    settings.DimShowUnits = 1;
  } else if (inches) {
    settings.DimUnit = 1;
    settings.DimShowUnits = 1;
  } else {
    settings.DimShowUnits = 0;
  }
  if (s.contains(QLatin1Char('-')))
    settings.DimShowDash = 1;
  if (!s.contains(QLatin1Char('/'))) {
    settings.DimDecimalMode = 1;
  } else {
    settings.DimDecimalMode = 0;
    // The style's decimal count n stands for the denominator 2 to the power n, up to 64: a count
    // of 4 gives 16. A count outside the table leaves the fraction setting unchanged.
    static const int kDenominators[] = {0, 2, 4, 8, 16, 32, 64, 64, 64};
    if (d0 >= 0 && d0 <= 8)
      settings.DimFractionalValue = kDenominators[d0];
  }
  if (settings.TextTol != 0)
    settings.DimLeadingZeros = 0;
  // Copied at the end so that tolerances show the same precision as the measurement, including
  // what was just read from the picture.
  settings.TextTolDecimalValue = settings.DimDecimalValue;
  settings.TextTolFractionalValue = settings.DimFractionalValue;
  return s;
}

// Gathers the names from the drawing's entities and from those inside every block, so pictures of
// dimensions nested in blocks are found too. Shared names appear once, and a name is listed even
// if no such block exists.
QSet<QString> DWGDimensionPictureBlocks(const dxf::Database& database) {
  QSet<QString> names;
  const auto collect = [&](const std::vector<dxf::Entity>& entities) {
    for (const dxf::Entity& entity : entities)
      if (entity.kind == dxf::EntityKind::kDimension && !entity.block.isEmpty())
        names.insert(entity.block);
  };
  collect(database.entities);
  for (const dxf::BlockRecord& block : database.blocks)
    collect(block.entities);
  return names;
}

void ConvertDWGDimension(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  const int type = entity.flags & dxf::kDimensionTypeMask;
  // An arc dimension is sent to its picture whatever its type bits say, since a linear dimension
  // would measure the straight distance between its points.
  if ((type != dxf::kDimensionRotated && type != dxf::kDimensionAligned) ||
      entity.type == QLatin1String("ARC_DIMENSION")) {
    ExplodeDimensionPicture(context, entity, output);
    return;
  }
  // The first application of the properties is needed early because the settings below take their
  // layer and colour from the dimension.
  auto dim = std::make_unique<CLinDim>();
  ApplyDWGCommonProperties(context, entity, dim.get());
  // The dimension's own variables override its style's.
  const dxf::DimStyleRecord style = dxf::EffectiveDimStyle(context.db, entity);
  DimSettings settings = dim->GetDimSettings();
  QString prefix, suffix, replacement;
  // The order matters: the style fills the settings first, then the picture's text corrects them
  // with what the drawing really shows.
  ConvertDWGDimensionTexts(context, settings, entity, style, prefix, suffix, replacement);
  const QString shown =
      DecodeDWGText(ReadDWGDimensionBlockText(context, settings, context.db.FindBlock(entity.block)));
  // Starts from the present angle, because LinearAlignmentOf leaves it alone unless the dimension
  // is slanted.
  double angle = settings.DimLineAngle;
  settings.DimDirection = LinearAlignmentOf(entity, angle);
  settings.DimLineAngle = angle;
  // The settings carry the layer and colour the dimension keeps when edited.
  settings.DimLayer = dim->GetLayer();
  settings.DimColor = dim->GetColorIndex();
  dim->SetDimSettings(settings);
  // Applied again after the settings are handed over, so that the entity's own properties have the
  // last word.
  ApplyDWGCommonProperties(context, entity, dim.get());
  // The replacement comes first here but last in ConvertDWGDimensionTexts; all three are strings,
  // so the compiler would not notice a mix-up.
  dim->SetDimTexts(replacement, prefix, suffix);
  // The points and settings must be in place before GetMeasurementText is called below, as the
  // measurement is formed from them.
  dim->SetVertex(0, context.ToPoint(entity.point13));
  dim->SetVertex(1, context.ToPoint(entity.point14));
  dim->SetVertex(2, context.ToPoint(entity.p0));
  // The program writes its numbers its own way (a decimal point, every
  // decimal): a measurement the picture shows otherwise (a decimal comma,
  // zeros suppressed) is kept as the picture's text.
  if (replacement.isEmpty() && settings.TextTol == 0 && !shown.isEmpty() &&
      prefix + dim->GetMeasurementText(0.0) + suffix != shown)
    dim->SetDimTexts(shown, prefix, suffix);
  // Without a picture, the file's style says how the number shows.
  if (replacement.isEmpty() && settings.TextTol == 0 && shown.isEmpty() && settings.DimDecimalMode == 1 &&
      settings.DimShowUnits == 0) {
    // For a style that suppresses both kinds of zeros and uses a comma, "0.500" becomes ",5" and
    // is stored as text. If styling changes nothing, no text is stored.
    const QString measured = dim->GetMeasurementText(0.0);
    if (const QString styled = StyledDimensionNumber(measured, style); styled != measured)
      dim->SetDimTexts(styled, prefix, suffix);
  }
  output.Add(std::move(dim));
}

void ConvertDWGLeader(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output) {
  // Its path, as the three-dimensional polyline it is drawn as.
  dxf::Entity path = entity;
  // The copy loses the leader's flags and is left open, so its last point is not joined to the
  // tip. The arrowhead test below therefore reads the flags of the original entity.
  path.kind = dxf::EntityKind::kPolyline;
  constexpr int k3DPolyline = 8;
  path.flags = k3DPolyline;
  path.closed = false;
  ConvertDWGEntity(context, path, output);
  if (entity.flags != 0)
    AddDWGLeaderArrowhead(context, entity, output);
}

void AddDWGLeaderArrowhead(DWGImportContext& context, const dxf::Entity& leader, CDrawObjectArray& output) {
  if (leader.vertices.size() < 2)
    return;
  // Stands in when the leader's style is not found. It must be a named object, as the reference
  // below stays bound to it until the end of the method.
  const dxf::DimStyleRecord standard;
  const dxf::DimStyleRecord* found = context.db.FindDimStyle(leader.style);
  const dxf::DimStyleRecord& style = found ? *found : standard;
  // Only "_NONE", "_OBLIQUE" and "_ARCHTICK" are told apart; an empty or any other name gets the
  // filled arrow.
  const QString& block = style.leaderArrowBlock;
  if (block.compare(QLatin1String("_NONE"), Qt::CaseInsensitive) == 0)
    return;
  const double scale = style.scale > 0.0 ? style.scale : 1.0;
  const Point3D tip = leader.vertices[0].point;
  // Towards the tip from the first point that is not on it.
  Point3D from = tip;
  // Repeated points at the start would give no direction, so they are passed over; the comparison
  // is exact and ignores z.
  for (size_t i = 1; i < leader.vertices.size() && from.x == tip.x && from.y == tip.y; ++i)
    from = leader.vertices[i].point;
  const double dx = tip.x - from.x;
  const double dy = tip.y - from.y;
  const double length = std::hypot(dx, dy);
  // Nothing is drawn when all the points lie on the tip, or when a coordinate is not a finite
  // number.
  if (!(length > 0.0) || !std::isfinite(length))
    return;
  const double ux = dx / length;
  const double uy = dy / length;
  if (block.compare(QLatin1String("_OBLIQUE"), Qt::CaseInsensitive) == 0 ||
      block.compare(QLatin1String("_ARCHTICK"), Qt::CaseInsensitive) == 0) {
    // An oblique stroke through the tip.
    const double half = style.arrowSize * scale / 2.0;
    // Turns the leader's direction by 45 degrees. The stroke reaches half the arrow size to each
    // side of the tip, so its whole length is the arrow size.
    const double c = std::cos(kPi / 4.0), s = std::sin(kPi / 4.0);
    const double tx = ux * c - uy * s, ty = ux * s + uy * c;
    dxf::Entity stroke;
    stroke.kind = dxf::EntityKind::kLine;
    stroke.type = QStringLiteral("LINE");
    stroke.props = leader.props;
    stroke.p0 = {tip.x - tx * half, tip.y - ty * half, tip.z};
    stroke.p1 = {tip.x + tx * half, tip.y + ty * half, tip.z};
    ConvertDWGEntity(context, stroke, output);
    return;
  }
  // The closed filled arrow: as long as the arrow size, a third of that wide.
  const double size = std::min(style.arrowSize * scale, length);
  if (!(size > 0.0))
    return;
  // With the tip at (0,0), the next point at (10,0) and a size of 3, the base centre is (3,0),
  // half is 0.5 and the corners are (3,-0.5) and (3,0.5).
  const Point3D base{tip.x - ux * size, tip.y - uy * size, tip.z};
  const double half = size / 6.0;
  dxf::Entity arrow;
  arrow.kind = dxf::EntityKind::kHatch;
  arrow.type = QStringLiteral("HATCH");
  arrow.props = leader.props;
  arrow.solid = true;
  arrow.pattern = QStringLiteral("SOLID");
  dxf::HatchLoop& loop = arrow.loops.emplace_back();
  // Flag 2 marks the loop as a polyline, which has one bulge for each vertex; zero makes each side
  // straight.
  loop.flags = 2;
  loop.vertices = {tip, {base.x - uy * half, base.y + ux * half, tip.z}, {base.x + uy * half, base.y - ux * half, tip.z}};
  loop.bulges = {0.0, 0.0, 0.0};
  ConvertDWGEntity(context, arrow, output);
}
