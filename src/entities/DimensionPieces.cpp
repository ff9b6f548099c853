// Dimension value texts, text pieces with tolerances and box, the arc-length
// symbol and the arrowhead shapes.
#include "entities/DimensionPieces.h"

#include "config/Settings.h"
#include "config/DimSettings.h"
#include "config/Palette.h"
#include "config/TempSaver.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CFill.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityUnitText.h"
#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinTextSize = 0.00001;
// Measured to either side of vertical, so lines from 65 to 115 degrees count as near vertical.
constexpr double kNearVerticalDegrees = 25.0;
// A character code, compared with the first character of a text in BuildDimTextPieces; a match
// leaves the dimension without any text piece.
constexpr int kNoTextMark = 1;
constexpr double kOnLineTolerance = 0.00001;  // a text starting with this character shows nothing

QString TrimLeft(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' '))
    ++i;
  return text.mid(i);
}

// The configuration's unit fields set from the dimension for one text.
class DimUnitScope {
public:
  // The savers are initialised before the body runs, so they see the configuration's values before
  // these are overwritten. They point into m_c, which must therefore stay declared ahead of them.
  // The tolerance flag changes just the two precision fields; unit and display options are shared
  // with the main value.
  DimUnitScope(const DimSettings& s, bool tolerance)
      : m_c(*GetSettingValues()),
        m_unit(&m_c.Unit),
        m_decimalMode(&m_c.DecimalMode),
        m_decimalValue(&m_c.DecimalValue),
        m_fractionalValue(&m_c.FractionalValue),
        m_angularDegree(&m_c.AngularDegree),
        m_leadingZeros(&m_c.LeadingZeros),
        m_showUnits(&m_c.ShowUnits),
        m_showDash(&m_c.ShowDash) {
    m_c.Unit = s.DimUnit;
    m_c.DecimalMode = s.DimDecimalMode;
    m_c.DecimalValue = tolerance ? s.TextTolDecimalValue : s.DimDecimalValue;
    m_c.FractionalValue = tolerance ? s.TextTolFractionalValue : s.DimFractionalValue;
    m_c.AngularDegree = s.DimAngularDegree;
    m_c.LeadingZeros = s.DimLeadingZeros;
    m_c.ShowUnits = s.DimShowUnits;
    m_c.ShowDash = s.DimShowDash;
  }
  // Lets a caller switch a field again while the scope lives, as the secondary unit does; the
  // savers already cover it.
  Settings& Configuration() { return m_c; }

private:
  Settings& m_c;
  CTemp::Saver<int> m_unit, m_decimalMode, m_decimalValue, m_fractionalValue, m_angularDegree, m_leadingZeros,
      m_showUnits, m_showDash;
};

// Width and height of a text's box along and across its direction.
struct DimTextExtent {
  double width = 0.0;
  double height = 0.0;
};

// A missing text measures 0 by 0, so the layout sums below can include empty slots without testing
// for them.
DimTextExtent MeasureText(const CTextLine* text) {
  if (!text)
    return {};
  CFPoint c[4];
  DimTextBox(*text, c);
  return {PointDistance(c[0], c[1]), PointDistance(c[0], c[3])};
}

// Puts a centred text line so that its box is centred on `center`.
void CenterTextOn(CTextLine& text, const CFPoint& center, const CFPoint& normal) {
  const DimTextExtent size = MeasureText(&text);
  // The insertion point of a centred line is the middle of its baseline, half a height below the
  // box centre. With height 2, centre (10, 5) and normal (0, 1), it goes to (10, 4).
  const CFPoint insertion = center - ScaledPoint(normal, size.height / 2.0);
  text.MoveBy(insertion - text.Vertex(0));
}

// Puts a centred text line's baseline middle on the point.
void PlaceBaseline(CTextLine& text, const CFPoint& baselineMiddle) {
  // Relies on the 'C' justification set by MakeDimTextLine; with another one vertex 0 would not be
  // the baseline's middle.
  text.MoveBy(baselineMiddle - text.Vertex(0));
}

// The cast is unchecked. It holds for the four text slots, but not for the arc that
// AddArcLengthSymbol appends after them. An empty slot gives null.
CTextLine* TextAt(DimTextPieces& result, size_t slot) {
  return static_cast<CTextLine*>(result.pieces[slot].get());
}

void MovePiece(CDrawObject* piece, const CFPoint& offset) {
  if (!piece)
    return;
  if (piece->GetTypeCode() == EntityType::kTextLine)
    static_cast<CTextLine*>(piece)->MoveBy(offset);
  else {
    CFTransform t;
    t.Translate(offset);
    piece->Transform(t);
  }
}

// The arc drawn with the text of an arc-length angular dimension.
void AddArcLengthSymbol(DimTextPieces& result, const DimTextRequest& request, const CFPoint& center) {
  const DimSettings& s = *request.settings;
  // The symbol takes its layer, colour and width from the text in slot 0, so without that text
  // there is no symbol.
  if (request.typeCode != EntityType::kAngularDimension || s.ArcLengthMode == 0 || request.radius <= 0.0 ||
      result.pieces.empty() || !result.pieces[0])
    return;
  const CDrawObject& first = *result.pieces[0];
  const double h = result.height;
  const double w = result.width;
  const double g = s.TextInlineOffset;
  std::unique_ptr<CArc> arc;
  if (s.AngularArcLengthSymbolPosition == 1) {
    // The arc stands before the text, then both move so that the widened row is centred again.
    // With w = 10, h = 2, g = 1 and centre x = 0, the arc spans -10 to -6 and the text -5 to 5.
    // The width grows by 5 to 15 and everything shifts by 2.5, giving -7.5 to 7.5.
    const double x = center.x - w / 2.0 - g;
    const double y = center.y - h / 2.0;
    arc = std::make_unique<CArc>(CFPoint(x - 2.0 * h, y), CFPoint(x - h, y + h), CFPoint(x, y),
                                 first.GetLayer(), first.GetColor(), first.GetWidth(), 0);
    const double grow = 2.0 * h + g;
    result.width += grow;
    const CFPoint shift(grow / 2.0, 0.0);
    for (auto& piece : result.pieces)
      MovePiece(piece.get(), shift);
    MovePiece(arc.get(), shift);
  } else if (s.AngularArcLengthSymbolPosition == 2) {
    // The arc stands over the text, which stays in place. The height therefore grows by twice the
    // added part, keeping the box centred on the text: with h = 3 and g = 3 the arc's top is 3.5
    // above the centre and the height becomes 7.
    const double y = center.y + h / 2.0 + g / 3.0;
    arc = std::make_unique<CArc>(CFPoint(center.x - h, y), CFPoint(center.x, y + h / 3.0),
                                 CFPoint(center.x + h, y), first.GetLayer(), first.GetColor(),
                                 first.GetWidth(), 0);
    result.height += 2.0 * (g / 3.0 + h / 3.0);
  }
  // Appended after the four text slots, so the final text offset in BuildDimTextPieces moves the
  // arc along with the texts.
  if (arc)
    result.pieces.push_back(std::move(arc));
}

}  // namespace

CFPoint UnitAt(double angle) {
  return CFPoint(std::cos(angle), std::sin(angle));
}

DimPen DimPartPen(const CDrawObject& dimension, const DimSettings& settings, int part) {
  // The dimension's own colour and width are the fallback, used for an unknown part and for a
  // property whose flag is not 1. Colour and width are decided independently.
  DimPen pen{dimension.GetColor(), dimension.GetWidth()};
  if (part < 0 || part >= DimSettings::kPartCount)
    return pen;
  if (settings.PartColorSet[part] == 1)
    pen.color = ColorIndexToRGB(settings.PartColor[part]);
  if (settings.PartWidthSet[part] == 1)
    pen.width = settings.PartWidth[part];
  return pen;
}

bool ApplyDimTextEntry(const QString& entry, QString& override, QString& prefix, QString& suffix) {
  // An empty entry means no text at all. It is stored as "&" because an empty override already
  // stands for the measured value; MakeDimTextLine makes no line for "&".
  if (entry.isEmpty()) {
    override = QStringLiteral("&");
    return true;
  }
  // A bare "#" changes nothing, and false tells the caller so.
  if (entry == QLatin1String("#"))
    return false;
  const qsizetype mark = entry.indexOf(QLatin1Char('#'));
  if (mark < 0) {
    override = entry;
  } else {
    // A side that was not typed keeps its old text: "#mm" sets the suffix and leaves the prefix
    // alone, while "R#mm" sets both.
    if (mark > 0)
      prefix = entry.left(mark);
    if (mark < entry.size() - 1)
      suffix = entry.mid(mark + 1);
  }
  return true;
}

QString JoinDimTextParts(const QString& override, const QString& prefix, const QString& suffix) {
  return prefix + (override.isEmpty() ? QStringLiteral("#") : override) + suffix;
}

// Unlike ApplyDimTextEntry this replaces all three parts. The first "#" divides the text, so
// "a#b#c" gives prefix "a" and suffix "b#c". Text joined around a non-empty override has lost its
// divisions: "R", "5" and "mm" come back as the single override "R5mm".
void SplitDimTextParts(const QString& text, QString& override, QString& prefix, QString& suffix) {
  const qsizetype mark = text.indexOf(QLatin1Char('#'));
  if (mark < 0) {
    override = text;
    prefix.clear();
    suffix.clear();
    return;
  }
  override.clear();
  prefix = text.left(mark);
  suffix = text.mid(mark + 1);
}

QString LinearDimValueText(double value, const DimSettings& settings, bool tolerance) {
  // Tolerance numbers are formatted as given. Callers that pass a limit as a tolerance must apply
  // the multiplier themselves, or it would be missing from the result.
  if (!tolerance)
    value *= settings.TextTolMult;
  DimUnitScope scope(settings, tolerance);
  QString text =
      TrimLeft(FormatDistanceNoScale(value, settings.DimShowUnits != 0, settings.DimShowInchesLessThanFoot));
  if (settings.ShowSecondaryDimension != 0) {
    // The unit is switched after the primary text has been formatted, and the scope must still be
    // alive here. The second value stands in parentheses on its own line.
    scope.Configuration().Unit = settings.SecondaryUnit;
    text += QStringLiteral("\r\n(%1)").arg(DistanceToText(value, settings.DimShowUnits != 0));
  }
  return text;
}

QString AngularDimValueText(double angle, const DimSettings& settings, bool tolerance, double radius) {
  // In arc-length mode the angle in radians times the radius is the length: a quarter turn at
  // radius 10 gives about 15.71. Passing radius 0 forces the angle form whatever the mode.
  if (settings.ArcLengthMode != 0 && radius > 0.0)
    return LinearDimValueText(std::abs(angle * radius), settings, tolerance);
  DimUnitScope scope(settings, tolerance);
  return TrimLeft(AngleToText(angle * 180.0 / kPi, settings.DimShowUnits != 0));
}

std::unique_ptr<CTextLine> MakeDimTextLine(const QString& text, const DimSettings& settings,
                                           const CDrawObject& dimension) {
  // Callers must expect null, both for empty text and for the "&" that suppresses it.
  if (text.isEmpty() || text == QLatin1String("&"))
    return nullptr;
  // Keeps a zero or negative size from producing a text without height.
  const double size = std::max(settings.DimTextSize, kMinTextSize);
  CTextSettings ts;
  ts.SetFontName(settings.GetFontName());
  ts.CharSize = CFSize(size, size);
  // The placement helpers depend on this: they treat vertex 0 as the middle of the baseline. The
  // line comes back without an angle or a position, which are the caller's to set.
  ts.Justification = 'C';
  ts.Slant = settings.DimTextSlant;
  ts.Aspect = settings.DimTextAspect;
  ts.CharSpacing = settings.DimTextBtwnSpace;
  ts.LineSpacing = settings.DimTextLineSpacing;
  ts.Proportional = settings.DimTextProportional;
  ts.Bold = settings.DimTextBold;
  ts.Filled = settings.DimTextFilled;
  ts.Layer = dimension.GetLayer();
  auto line = std::make_unique<CTextLine>();
  line->SetSettings(ts);
  line->SetText(text);
  line->SetLayer(dimension.GetLayer());
  const DimPen pen = DimPartPen(dimension, settings, DimPart::kText);
  line->SetColor(pen.color);
  line->SetWidth(pen.width);
  return line;
}

// The corners run from the start of the baseline along the text, then up and back, so 0 to 1 is
// the width and 0 to 3 the height. MeasureText and the box centre rely on that order.
void DimTextBox(const CTextLine& text, CFPoint corners[4]) {
  const CTextSettings& s = text.GetSettings();
  if (s.Proportional != 0 || (s.Justification != 'L' && s.Justification != 'C')) {
    text.GetBoxCorners(corners, false);
    return;
  }
  // Fixed pitch: every cell as wide as the line is high.
  CFPoint own[4];
  // Just the height is taken from the text's own box. Five characters at height 2 make a box 10
  // wide, which for centred text begins 5 before the insertion point.
  text.GetBoxCorners(own, false);
  const double h = PointDistance(own[0], own[3]);
  const double width = double(text.GetText().size()) * h;
  const CFPoint u = UnitAt(s.Angle);
  const CFPoint n(-u.y, u.x);
  const CFPoint start =
      s.Justification == 'L' ? text.Vertex(0) : text.Vertex(0) - ScaledPoint(u, width / 2.0);
  corners[0] = start;
  corners[1] = start + ScaledPoint(u, width);
  corners[2] = corners[1] + ScaledPoint(n, h);
  corners[3] = start + ScaledPoint(n, h);
}

bool DimTextPieces::HasText() const {
  // The vector has four slots from the start, and empty ones stay null, so its size says nothing
  // about whether there is text.
  return std::any_of(pieces.begin(), pieces.end(), [](const auto& piece) { return piece != nullptr; });
}

bool IsDimLineNearVertical(const DimSettings& settings, const CFPoint& d1, const CFPoint& d2) {
  if (settings.DimDirection == 1)
    return true;
  // Coinciding ends have no direction to test.
  if (PointDistance(d1, d2) <= 0.0)
    return false;
  // The remainder by a half turn makes both directions of a line equal: 250 degrees becomes 70,
  // which is 20 from vertical and passes, while 30 degrees fails.
  const double angle = std::fmod(PointAngle(d1, d2), kPi);
  return std::abs(angle - kPi / 2.0) <= DegToRad(kNearVerticalDegrees);
}

// Texts are made first, measured, then placed around the placement point; the arc-length symbol
// and the box follow from the measured total, and the user's offset comes last. Width and height
// must be complete before the box is built. The request's settings and dimension pointers must not
// be null.
DimTextPieces BuildDimTextPieces(const DimTextRequest& request) {
  const DimSettings& s = *request.settings;
  const CDrawObject& dim = *request.dimension;
  DimTextPieces result;
  // What a slot holds depends on the tolerance form. Limits use upper, lower, prefix and suffix;
  // stacked uses prefix with value, plus, minus and suffix; the other forms fill slot 0 alone.
  result.pieces.resize(4);
  const CFPoint u = UnitAt(request.angle);
  const CFPoint n(-u.y, u.x);
  const double gap = s.TextAboveOffset;
  const bool hasOverride = !request.override.isEmpty();
  int form = s.TextTol;
  // Limits are computed from the measured value, which a typed text replaces, so the override is
  // shown as a single text.
  if (hasOverride && form == DimTolerance::kMaxMin)
    form = DimTolerance::kNone;
  const bool vertical = IsDimLineNearVertical(s, request.dimEnd1, request.dimEnd2);
  const bool angular = request.typeCode == EntityType::kAngularDimension;
  const QString value = hasOverride ? request.override : request.measuredText;

  // The placement point: linear texts above or outside the line move off it.
  auto placement = [&](double height) {
    // Other dimension types use the anchor exactly as the caller gave it.
    if (request.typeCode != EntityType::kLinearDimension)
      return request.anchor;
    if (s.TextPlacement != DimTextPlacement::kAboveLine && s.TextPlacement != DimTextPlacement::kOutside)
      return request.anchor;
    // Half the height plus the gap puts the text's near edge one gap from the line: height 2 and
    // gap 1 move the centre by 2.
    const double distance = height / 2.0 + gap;
    CFPoint left;
    UnitNormal(left, request.dimEnd1, request.dimEnd2);
    if (s.TextPlacement == DimTextPlacement::kOutside) {
      // Away from the first definition point; to the left when it lies on the line.
      const double length = PointDistance(request.dimEnd1, request.dimEnd2);
      // The cross product divided by the length is the signed distance of the definition point
      // from the line. For a line from (0, 0) to (10, 0) and the point (5, 3) it is 30 / 10 = 3,
      // so the text changes sides; for (5, -3) it is -3 and the text stays on the left.
      const double side =
          CrossProduct(request.dimEnd2 - request.dimEnd1, request.defPoint1 - request.dimEnd1);
      if (length > 0.0 && side / length > kOnLineTolerance)
        left = left.Negated();
    }
    return request.anchor + ScaledPoint(left, distance);
  };
  auto tolerance = [&](double number) {
    // Angular tolerances are held in degrees while the formatter takes radians. Radius 0 makes the
    // result an angle.
    return angular ? AngularDimValueText(DegToRad(number), s, true, 0.0)
                   : LinearDimValueText(number, s, true);
  };
  auto make = [&](const QString& text) {
    // The angle must be set before a line is measured or placed, because a fixed-pitch box follows
    // the text's own angle.
    auto line = MakeDimTextLine(text, s, dim);
    if (line)
      line->SetAngle(request.angle);
    return line;
  };

  CFPoint p = request.anchor;
  CFPoint center = p;
  switch (form) {
    case DimTolerance::kMaxMin: {
      QString upper;
      QString lower;
      if (angular) {
        // The tolerances are in degrees, so they are added in degrees and the sum is converted
        // back for the formatter.
        const double degrees = request.measuredValue * 180.0 / kPi;
        upper = AngularDimValueText(DegToRad(degrees + s.TextTolUpper), s, true, request.radius);
        lower = AngularDimValueText(DegToRad(degrees - s.TextTolLower), s, true, request.radius);
      } else {
        // The multiplier is applied here because the tolerance flag turns it off in the formatter.
        // A value of 10 with multiplier 2 and tolerances 0.5 and 0.25 gives the limits 20.5 and
        // 19.75.
        upper = LinearDimValueText(s.TextTolMult * request.measuredValue + s.TextTolUpper, s, true);
        lower = LinearDimValueText(s.TextTolMult * request.measuredValue - s.TextTolLower, s, true);
      }
      result.pieces[0] = make(upper);
      result.pieces[1] = make(lower);
      const DimTextExtent su = MeasureText(TextAt(result, 0));
      const DimTextExtent sl = MeasureText(TextAt(result, 1));
      result.width = std::max(su.width, sl.width);
      result.height = su.height + sl.height + gap;
      p = placement(result.height);
      // The gap is split evenly about p. With both heights 2 and gap 1, the upper text occupies
      // 0.5 to 2.5 and the lower one -2.5 to -0.5. The lower baseline needs its full height
      // subtracted because text rises from its baseline.
      if (auto* t = TextAt(result, 0))
        PlaceBaseline(*t, p + ScaledPoint(n, gap / 2.0));
      if (auto* t = TextAt(result, 1))
        PlaceBaseline(*t, p - ScaledPoint(n, gap / 2.0 + sl.height));
      center = p + ScaledPoint(n, gap / 2.0 + su.height / 2.0);
      result.pieces[2] = make(request.prefix);
      result.pieces[3] = make(request.suffix);
      const DimTextExtent sp = MeasureText(TextAt(result, 2));
      const DimTextExtent ss = MeasureText(TextAt(result, 3));
      // Prefix and suffix stand against the wider of the two limits, so the total width may not
      // include them until both are placed.
      if (auto* t = TextAt(result, 2))
        CenterTextOn(*t, center - ScaledPoint(u, (sp.width + result.width) / 2.0), n);
      if (auto* t = TextAt(result, 3))
        CenterTextOn(*t, center + ScaledPoint(u, (ss.width + result.width) / 2.0), n);
      result.width += sp.width + ss.width;
      // Unequal ends leave the row off centre. For limits 10 wide with prefix 4 and suffix 2 the
      // row spans -9 to 7, and the shift of 1 makes it -8 to 8.
      if (sp.width != ss.width) {
        const CFPoint shift = ScaledPoint(u, (sp.width - ss.width) / 2.0);
        for (auto& piece : result.pieces)
          MovePiece(piece.get(), shift);
      }
      break;
    }
    case DimTolerance::kStacked: {
      p = placement(s.DimTextSize);
      result.pieces[0] = make(request.prefix + value);
      result.pieces[1] = make(QStringLiteral("+") + tolerance(s.TextTolUpper));
      result.pieces[2] = make(QStringLiteral("-") + tolerance(s.TextTolLower));
      result.pieces[3] = make(request.suffix);
      const DimTextExtent sm = MeasureText(TextAt(result, 0));
      const DimTextExtent su = MeasureText(TextAt(result, 1));
      const DimTextExtent sl = MeasureText(TextAt(result, 2));
      const DimTextExtent ss = MeasureText(TextAt(result, 3));
      const double tolWidth = std::max(su.width, sl.width);
      result.width = sm.width + tolWidth + ss.width;
      result.height = su.height + sl.height;
      // The row of value, tolerances and suffix is centred on p. Widths 10, 4 and 2 start at -8,
      // the value ends at 2, the tolerances begin there and the suffix is centred at 7.
      const CFPoint rowStart = p - ScaledPoint(u, result.width / 2.0);
      const CFPoint mainBaseline =
          rowStart + ScaledPoint(u, sm.width / 2.0) - ScaledPoint(n, sm.height / 2.0);
      const CFPoint mainRight = rowStart + ScaledPoint(u, sm.width) - ScaledPoint(n, sm.height / 2.0);
      // Measured from the value's baseline, this leaves half a gap on either side of the middle
      // when the heights match. With height 2 and gap 1 the upper baseline lies 0.5 above the
      // middle and the lower text's top 0.5 below it.
      const double rise = gap / 2.0 + sm.height / 2.0;
      if (auto* t = TextAt(result, 0))
        PlaceBaseline(*t, mainBaseline);
      if (auto* t = TextAt(result, 1))
        PlaceBaseline(*t, mainRight + ScaledPoint(u, su.width / 2.0) + ScaledPoint(n, rise));
      if (auto* t = TextAt(result, 2))
        PlaceBaseline(*t, mainRight + ScaledPoint(u, sl.width / 2.0) - ScaledPoint(n, rise));
      if (auto* t = TextAt(result, 3))
        PlaceBaseline(*t, mainRight + ScaledPoint(u, tolWidth + ss.width / 2.0));
      // The placement above allowed for one line of text, but the stack is taller and needs more
      // room above the line. p moves with the pieces so that the box is built around their new
      // place.
      if (request.typeCode == EntityType::kLinearDimension &&
          s.TextPlacement == DimTextPlacement::kAboveLine) {
        CFPoint left;
        UnitNormal(left, request.dimEnd1, request.dimEnd2);
        const CFPoint shift = ScaledPoint(left, su.height / 2.0 + gap);
        for (auto& piece : result.pieces)
          MovePiece(piece.get(), shift);
        p = p + shift;
      }
      center = p;
      break;
    }
    default: {
      const bool fixed = form == DimTolerance::kFixed;
      // An override stands alone here, without prefix and suffix; the fixed form below adds them
      // around it. That form joins the value and the tolerance with a plus-minus sign.
      QString text = hasOverride ? request.override : request.prefix + request.measuredText + request.suffix;
      if (fixed)
        text = request.prefix + value + QChar(0xB1) + tolerance(s.TextTolFixed) + request.suffix;
      p = placement(s.DimTextSize);
      center = p;
      // Leaves all slots null, so the result is a box collapsed onto p.
      if (!fixed && !text.isEmpty() && text[0].unicode() == kNoTextMark)
        break;
      result.pieces[0] = make(text);
      if (auto* t = TextAt(result, 0)) {
        CenterTextOn(*t, p, n);
        const DimTextExtent size = MeasureText(t);
        result.width = size.width;
        result.height = size.height;
        if (fixed && vertical) {
          CFPoint c[4];
          DimTextBox(*t, c);
          center = MidPoint(c[0], c[2]);
        }
      }
      break;
    }
  }

  // Without text the five corners coincide at p. This returns before the arc symbol and the user's
  // offset, so neither applies to an empty text.
  if (!result.HasText() || result.width <= 0.0 || result.height <= 0.0) {
    result.box.fill(p);
    return result;
  }
  AddArcLengthSymbol(result, request, center);
  const QString& first =
      result.pieces[0] ? static_cast<CTextLine*>(result.pieces[0].get())->GetText() : QString();
  // The margin is added to the full width and height, so half of it falls on either side. An
  // inline offset of 2 gives g = 1 and widens a 10 wide text to 11. Two or more "|" characters in
  // the first text remove the margin.
  const double g = first.count(QLatin1Char('|')) > 1 ? 0.0 : s.TextInlineOffset / 2.0;
  const double halfW = (result.width + g) / 2.0;
  const double halfH = (result.height + g) / 2.0;
  // The corners start below the text's beginning, run along it, up and back; the fifth repeats the
  // first to close the outline.
  result.box[0] = center - ScaledPoint(u, halfW) - ScaledPoint(n, halfH);
  result.box[1] = result.box[0] + ScaledPoint(u, 2.0 * halfW);
  result.box[2] = result.box[1] + ScaledPoint(n, 2.0 * halfH);
  result.box[3] = result.box[2] - ScaledPoint(u, 2.0 * halfW);
  result.box[4] = result.box[0];
  if ((request.typeCode == EntityType::kLinearDimension || angular) &&
      (s.TextOffsetX != 0.0 || s.TextOffsetY != 0.0)) {
    // The offset is in drawing coordinates, not along the text. Box and pieces must move by the
    // same amount, or the gap left for the text would no longer match it.
    const CFPoint offset(s.TextOffsetX, s.TextOffsetY);
    for (CFPoint& corner : result.box)
      corner = corner + offset;
    for (auto& piece : result.pieces)
      MovePiece(piece.get(), offset);
  }
  return result;
}

namespace {

// The fill of an arrowhead, bounded by one closed loop: straight edges through
// the corners in order, or the circle.
std::unique_ptr<CFill> MakeArrowFill(const std::vector<CFPoint>& corners, const CCircle* circle, int layer,
                                     COLORREF color) {
  auto fill = std::make_unique<CFill>(layer, color);
  CDrawObjectArray boundary;
  if (circle) {
    // The boundary owns its members, so it gets a copy and the outline circle stays with its own
    // list.
    boundary.Add(circle->Clone());
  } else {
    for (size_t i = 0; i < corners.size(); ++i)
      boundary.Add(
          std::make_unique<CLine>(corners[i], corners[(i + 1) % corners.size()], layer, color, 0, 0));
  }
  // The count must be read before the boundary is moved into the fill, as it may be empty
  // afterwards.
  const IntArray loopSizes{int(boundary.GetSize())};
  fill->SetBoundary(std::move(boundary), loopSizes);
  return fill;
}

}  // namespace

void BuildArrowhead(CDrawObjectArray& out, const CFPoint& tip, const CFPoint& reference, int arrowType,
                    double length, double angle, int layer, const DimPen& pen, bool drag) {
  const double base = PointAngle(tip, reference);
  CFPoint s1;
  CFPoint s2;
  // The angle opens to either side of the line towards the reference, and the length runs along
  // the slanted edge. With length 2 and 30 degrees the barbs lie about 1.73 back from the tip and
  // 1 to each side.
  PolarPoint(s1, tip, length, base + angle);
  PolarPoint(s2, tip, length, base - angle);
  auto line = [&](const CFPoint& a, const CFPoint& b) {
    out.Add(std::make_unique<CLine>(a, b, layer, pen.color, pen.width, 0));
  };
  // The fill goes under the outline; a drag image shows outlines only.
  const qsizetype first = out.GetSize();
  auto fillUnder = [&](const std::vector<CFPoint>& corners, const CCircle* circle) {
    // The index was taken before any outline was added, so the fill lands ahead of the outline and
    // behind whatever the list already held.
    if (!drag)
      out.InsertAt(first, MakeArrowFill(corners, circle, layer, pen.color));
  };
  switch (arrowType) {
    case DimArrow::kNormalClosed:
    case DimArrow::kNormalFilled:
      line(tip, s1);
      line(tip, s2);
      line(s1, s2);
      if (arrowType == DimArrow::kNormalFilled)
        fillUnder({tip, s1, s2}, nullptr);
      break;
    case DimArrow::kNormalOpen:
      line(tip, s1);
      line(tip, s2);
      break;
    case DimArrow::kNotched: {
      const CFPoint mid = MidPoint(s1, s2);
      // Halfway from the base line's middle to the tip: if that middle is 4 from the tip, the
      // notch is 2 from it.
      const CFPoint notch = mid + ScaledPoint(tip - mid, 0.5);
      line(tip, s1);
      line(tip, s2);
      line(s1, notch);
      line(notch, s2);
      // The corners must follow the outline around; another order would make the fill's edges
      // cross.
      fillUnder({tip, s1, notch, s2}, nullptr);
      break;
    }
    case DimArrow::kSlash: {
      CFPoint away;
      // The stroke is centred on the tip: a lies half a length out on the side away from the
      // reference, and b a full length from a through the tip. For length 2, angle 30 degrees and
      // the reference to the right, it runs from about (-0.87, -0.5) to (0.87, 0.5).
      PolarPoint(away, tip, length, base + kPi);
      CFPoint a;
      PolarPoint(a, tip, length / 2.0, PointAngle(tip, away) + angle);
      CFPoint b;
      PolarPoint(b, a, length, PointAngle(a, tip));
      line(a, b);
      break;
    }
    case DimArrow::kCircle:
    case DimArrow::kCircleFilled: {
      CFPoint on;
      // The circle is centred on the tip with the arrow length as its diameter; the angle merely
      // picks a point on it.
      PolarPoint(on, tip, length / 2.0, angle);
      auto circle = std::make_unique<CCircle>(tip, on, layer, pen.color, pen.width, 0);
      // The reference is taken before ownership passes to the list. The circle itself does not
      // move in memory, so it can still be cloned for the fill.
      const CCircle& outline = *circle;
      out.Add(std::move(circle));
      if (arrowType == DimArrow::kCircleFilled)
        fillUnder({}, &outline);
      break;
    }
    default:
      break;
  }
}
