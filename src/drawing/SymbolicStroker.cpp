// The symbolic stroker: walks a path like the plain stroker, placing the
// cached primitives of symbol elements along it, and draws the pieces or
// collects them as entities.
#include "drawing/SymbolicStroker.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "display/PaintWarnings.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "drawing/ContourLinetype.h"
#include "drawing/LinetypeStroker.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/ContourCapable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// Dot length before it is divided by the zoom scale: at a scale of 2 a dot is 0.004375 drawing
// units long, so dots keep their size on the view while zooming.
constexpr double kSymbolicDotBase = 0.00875;
// Slack for the walk along the path and the floor under which a length or scale counts as nothing.
// Walk, symbol placement and polyline joining share it, so they agree on when an element is
// finished.
constexpr double kSymbolicStepTolerance = 0.00001;
// Compared with the pattern length times the zoom scale; below it the path is drawn solid instead
// of walked.
constexpr double kSymbolicSmallestVisiblePattern = 0.01;
constexpr double kSymbolTolerance = 0.0001;
constexpr double kEndStubDots = 3.0;
constexpr double kContourLabelGrowth = 1.1;
// Floor for both sides of the width to height ratio, so a flat or empty symbol cannot cause a
// division by zero.
constexpr double kSmallestExtent = 0.01;
// Piece limits for patterns in device units, where zooming changes how many repetitions a path
// takes. A path of exactly two points gets the larger one.
constexpr int kDevicePieceLimit = 4096;
constexpr int kSymbolicTwoPointPieceLimit = 100000;
// Drawing units have no limit of their own; this one only stops a pattern
// far finer than its path from running away (the path is drawn solid).
constexpr qsizetype kWorldPieceLimit = 1000000;

// Marks primitives that CollectWithLabels leaves out when the caller wants whole label texts.
const QString kContourLabelPrimitiveTag = QStringLiteral("CTR-TEXT-PRIM");

bool IsContourOwner(const CDrawObject& owner) {
  const IContourObject* contour = owner.AsContour();
  return contour && contour->IsContour();
}

bool HasGeometry(const DashStruct& dash) { return dash.Geometry && !dash.Geometry->IsEmpty(); }

// The unit vector from a to b; the x axis when they coincide.
CFPoint SymbolicDirection(const CFPoint& a, const CFPoint& b) {
  const double length = PointDistance(a, b);
  // Written as a negated comparison so that a length that is not a number also ends here instead
  // of reaching the division.
  if (!(length > 0.0) || !std::isfinite(length))
    return {1.0, 0.0};
  return MultiplyPoint(b - a, 1.0 / length);
}

// Null entries are skipped, and an array without objects gives the default rectangle.
CFRect ExtentsOf(const CDrawObjectArray& objects) {
  bool first = true;
  CFRect box;
  for (const auto& object : objects) {
    if (!object)
      continue;
    CFRect r;
    object->GetExtents(r);
    // The box starts from the first object, since the default rectangle's own values would
    // otherwise take part in the union.
    if (first) {
      box = r;
      first = false;
      continue;
    }
    box.left = std::min(box.left, r.left);
    box.bottom = std::min(box.bottom, r.bottom);
    box.right = std::max(box.right, r.right);
    box.top = std::max(box.top, r.top);
  }
  return box;
}

// Keeps the part of a-b on the side of the line through `end` that faces
// against `along`; false when nothing is left.
bool ClipBeforeEnd(CFPoint& a, CFPoint& b, const CFPoint& end, const CFPoint& along) {
  // Signed distances past the end line. With end (10,0), along (1,0), a (8,0) and b (12,0) they
  // are -2 and 2, so b moves half way back towards a and lands on (10,0).
  const double da = DotProduct(a - end, along);
  const double db = DotProduct(b - end, along);
  if (da > 0.0 && db > 0.0)
    return false;
  // Just one of the two distances is positive from here on, so neither divisor below can be zero.
  if (da > 0.0)
    a = a + MultiplyPoint(b - a, da / (da - db));
  else if (db > 0.0)
    b = b + MultiplyPoint(a - b, db / (db - da));
  return true;
}

using EntityList = std::vector<std::unique_ptr<CDrawObject>>;

// One object serves one stroke: Run does not clear what an earlier run collected. The public
// settings must be set before Run, and the solid pieces still being joined reach the output only
// through TakeOutput.
class SymbolicStroker {
public:
  explicit SymbolicStroker(CDrawObject& owner) : m_owner(owner), m_ownerIsContour(IsContourOwner(owner)) {}

  // Collect settings, set by the entry points.
  int Collect = 0;
  bool UseViewScale = false;
  // Takes precedence over UseViewScale; with neither set, collecting uses the extents scale of
  // Zoom.
  bool UseGivenScale = false;
  double GivenScale = 1.0;
  SymbolicZoom Zoom;
  int Layer = 0;
  bool SeparateLines = false;

  // The points are kept as a span and the record as a pointer, so both must outlive the call. The
  // record is also changed: built symbols and derived lengths are stored in its elements.
  void Run(CWorldDC* dc, std::span<const CFPoint> points, LinetypeFileLine& record, double scale,
           double symbolScale);
  // Hands the collected entities on (the open polyline closed off first).
  void TakeOutput(EntityList& out);
  EntityList& Labels() { return m_labelOutput; }
  // Where the reference point of each collected symbol ended up; filled only while collecting.
  std::vector<CFPoint> PlacedPoints;

private:
  void PrepareElements(LinetypeFileLine& record);
  void BuildSymbolGeometry(DashStruct& dash);
  void ApplyOwnerProperties(DashStruct& dash) const;
  void WalkSymbolic();
  void DrawElementPiece(const CFPoint& from, const CFPoint& to, int element);
  void PlaceSymbol(const CFPoint& from, const CFPoint& to, int element);
  // Places the whole symbol between start and end; with a mask, what lies
  // beyond the path's end is cut off (drawing only).
  void PlaceWholeSymbol(const CFPoint& start, const CFPoint& end, int element, bool masked);
  void DrawMasked(const CDrawObject& primitive, const CFTransform& placement);
  void DrawSolidPiece(const CFPoint& from, const CFPoint& to);
  // Solid along the path from a point on segment `fromSegment` to a point on `toSegment`.
  void DrawPathBetween(const CFPoint& from, int fromSegment, const CFPoint& to, int toSegment);
  void DrawSolidPath();
  void CloseOpenPolyline();
  void RestoreOwnerPen();
  [[nodiscard]] COLORREF PieceColor() const { return m_owner.GetColor(); }

  // Length covered so far by the symbol in progress. Near zero it tells PlaceSymbol that the next
  // piece begins a new symbol, and at the end of the path it tells whether a symbol was left
  // unfinished.
  double m_symbolWalked = 0.0;
  CFPoint m_symbolStart;
  int m_symbolStartSegment = 0;
  CDrawObject& m_owner;
  bool m_ownerIsContour;
  // Solid pieces that join end to end, held back until a gap in the line or TakeOutput turns them
  // into one entity.
  std::vector<CFPoint> m_openPolyline;
  EntityList m_output;
  EntityList m_labelOutput;
  // The last piece's direction: what lies beyond the line through the path's
  // end at right angles to it is cut off the last symbol.
  CFPoint m_maskAlong{1.0, 0.0};

  // Null while collecting; the drawing branches may use it only when Collect is 0.
  CWorldDC* m_dc = nullptr;
  const CPen* m_ownerPen = nullptr;
  LinetypeFileLine* m_record = nullptr;
  std::span<const CFPoint> m_points;
  int m_count = 0;
  // The element lengths and heights of this stroke in drawing units.
  std::array<double, kMaxDashes> m_length{};
  std::array<double, kMaxDashes> m_height{};
  double m_deviceScale = 1.0;
  double m_patternLength = 0.0;
  double m_pathLength = 0.0;
  double m_lead = 0.0;
  bool m_centre = false;
  bool m_hasPlainDash = false;
  bool m_hasSymbols = false;
  int m_segment = 0;  // the segment the current piece lies on
};

void SymbolicStroker::Run(CWorldDC* dc, std::span<const CFPoint> points, LinetypeFileLine& record, double scale,
                          double symbolScale) {
  m_dc = Collect ? nullptr : dc;
  if (!Collect && !dc)
    return;
  // Remembered before any symbol primitive is drawn, because drawing one can leave another pen
  // selected.
  m_ownerPen = m_dc ? m_dc->GetSelectedPen() : nullptr;
  m_record = &record;
  m_points = points;
  if (points.size() < 2)
    return;
  // The length and height arrays have kMaxDashes places, so elements beyond that are ignored.
  m_count = std::min(int(record.Dashes.size()), kMaxDashes);
  if (m_count == 0) {
    DrawSolidPath();
    return;
  }
  // Must come before the lengths are read: building a symbol can set its element's Length, and
  // whether geometry exists decides which scale applies below.
  PrepareElements(record);
  // Centring needs a plain dash of positive length in the record; a pattern of gaps, dots and
  // symbols alone is not centred.
  m_centre = record.Centred != 0 && m_hasPlainDash;

  if (Collect)
    m_deviceScale = UseGivenScale ? GivenScale : (UseViewScale ? Zoom.View : Zoom.Extents);
  else
    m_deviceScale = dc->GetView().GetZoomScale();
  for (int i = 0; i < m_count; ++i) {
    const DashStruct& dash = record.Dashes[size_t(i)];
    m_length[size_t(i)] = dash.Length;
    m_height[size_t(i)] = dash.Height;
    // Device lengths are divided by the zoom and ignore the linetype scales: 0.5 at a zoom of 4
    // becomes 0.125 drawing units. With a zoom of 0 they stay as given.
    if (record.DeviceUnits != 0) {
      if (m_deviceScale != 0.0) {
        m_length[size_t(i)] /= m_deviceScale;
        m_height[size_t(i)] /= m_deviceScale;
      }
    } else {
      // A named element whose symbol could not be built has no geometry and so takes the plain
      // scale.
      const double factor = HasGeometry(dash) ? symbolScale : scale;
      m_length[size_t(i)] *= factor;
      m_height[size_t(i)] *= factor;
    }
  }
  if (m_length[0] == 0.0)
    m_centre = false;

  m_pathLength = 0.0;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    m_pathLength += PointDistance(points[i], points[i + 1]);

  // Counts the whole repetitions and derives the lead. A centred pattern of length 3 on a path of
  // 10.5 fits 3 times and leaves 1.5, so the lead is 0.75. The result is held at zero because the
  // tolerance can make the repetitions slightly longer than the path.
  const auto layout = [this] {
    m_patternLength = 0.0;
    for (int i = 0; i < m_count; ++i)
      m_patternLength += std::fabs(m_length[size_t(i)]);
    // The tolerance keeps a pattern stretched to the path's length whole.
    const double whole = std::floor((m_pathLength + kSymbolicStepTolerance) / m_patternLength);
    m_lead = m_centre ? std::max(0.0, (m_pathLength - whole * m_patternLength) / 2.0) : 0.0;
    return whole;
  };
  // Only unnamed elements of positive length may change size; gaps, which are negative, and
  // symbols keep theirs.
  double plainSum = 0.0;
  for (int i = 0; i < m_count; ++i) {
    if (record.Dashes[size_t(i)].Name.isEmpty() && m_length[size_t(i)] > 0.0)
      plainSum += m_length[size_t(i)];
  }
  // Checked before layout is called, which divides by this same sum.
  const double total = std::accumulate(m_length.begin(), m_length.begin() + m_count, 0.0,
                                       [](double sum, double length) { return sum + std::fabs(length); });
  // A pattern without length (or with one that is not a number) could never be walked.
  if (!(total > 0.0) || !std::isfinite(total) || !std::isfinite(m_pathLength)) {
    DrawSolidPath();
    return;
  }
  const double whole = layout();
  // A path shorter than one repetition: the plain dashes stretch so that the pattern fills it.
  if (!m_ownerIsContour && whole == 0.0 && m_hasSymbols && plainSum > kSymbolicStepTolerance) {
    // The factor is below 1 here, as the path is shorter than the pattern. With a dash of 4, a gap
    // of 1 and a symbol of 2 on a path of 5, it is (5 - 3) / 4 = 0.5; the dash becomes 2 and the
    // pattern fills the path once. If gaps and symbols alone use up the path, the lengths are left
    // alone.
    const double k = (m_pathLength - (m_patternLength - plainSum)) / plainSum;
    if (k > kSymbolicStepTolerance) {
      for (int i = 0; i < m_count; ++i) {
        if (record.Dashes[size_t(i)].Name.isEmpty() && m_length[size_t(i)] > 0.0)
          m_length[size_t(i)] *= k;
      }
      // Pattern length and lead were derived from the old dash lengths, and the walk uses both.
      layout();
    }
  }
  WalkSymbolic();
}

// Symbols are built once and cached in the record, which other owners with the same linetype also
// use. The owner's properties are therefore applied on each stroke, not only when building.
void SymbolicStroker::PrepareElements(LinetypeFileLine& record) {
  m_hasPlainDash = false;
  m_hasSymbols = false;
  for (int i = 0; i < m_count; ++i) {
    DashStruct& dash = record.Dashes[size_t(i)];
    if (dash.Name.isEmpty()) {
      if (dash.Length > 0.0)
        m_hasPlainDash = true;
      continue;
    }
    m_hasSymbols = true;
    if (!dash.Geometry) {
      // The array must exist before the build, which explodes the symbol straight into it.
      dash.Geometry = std::make_unique<CDrawObjectArray>();
      dash.LabelText = std::make_unique<CDrawObjectArray>();
      BuildSymbolGeometry(dash);
      dash.Extents = ExtentsOf(*dash.Geometry);
      // A symbol not found is looked for again next time, so a component
      // loaded later shows at once.
      if (dash.Geometry->IsEmpty()) {
        dash.Geometry.reset();
        dash.LabelText.reset();
      }
    }
    ApplyOwnerProperties(dash);
  }
}

// Makes the symbol at unit size at the origin and breaks it into primitives; PlaceWholeSymbol
// later scales, turns and moves them. A contour owner gets its level as text whatever the element
// names, otherwise IsText chooses between a component and a text.
void SymbolicStroker::BuildSymbolGeometry(DashStruct& dash) {
  std::unique_ptr<CDrawObject> symbol;
  const QString font = dash.Font.isEmpty() ? QStringLiteral("MAIN") : dash.Font;
  if (m_ownerIsContour) {
    double level = 0.0;  // stays 0 when the owner is no contour after all
    (void)m_owner.AsContour()->GetContourInfo(level);
    // With 2 decimals a level of 12.5 reads 12.50. The clamp keeps the precision between 0 and 15.
    const QString text = QString::number(level, 'f', std::clamp(dash.Decimals, 0, 15));
    symbol = std::make_unique<CTextLine>(text, font, m_owner.GetLayer(), 255, CFSize(1.0, 1.0), 0.0, CFPoint());
  } else if (dash.IsText == 0) {
    if (LoadSymbolComponent(dash.Name))
      symbol = std::make_unique<CComponentPlace>(dash.Name, m_owner.GetLayer(), CFSize(1.0, 1.0), 0.0, CFPoint());
    else
      ReportPaintWarning(QStringLiteral("%1 : definition not found!").arg(dash.Name));
  } else {
    symbol = std::make_unique<CTextLine>(dash.Name, font, m_owner.GetLayer(), 255, CFSize(1.0, 1.0), 0.0, CFPoint());
  }
  if (symbol) {
    // The linetype is set after the match, so that 0 holds whatever the match brought from the
    // owner.
    symbol->MatchProperties(&m_owner);
    symbol->SetLineType(0);
    // The turn is applied before the extents are measured, so length and scale follow the turned
    // shape. PlaceWholeSymbol relies on it already being in the geometry.
    if (dash.HasRotation != 0) {
      CFTransform turn;
      turn.Rotate(dash.Rotation);
      symbol->Transform(turn);
    }
  }
  // Derives the length from the wanted height and the symbol's proportions: height 2 and a box 6
  // wide and 3 high give 4, or 4.4 for a contour label. Setting HasSize keeps the result in the
  // record, so it is not derived again.
  if (dash.HasSize == 0) {
    double asked = 1.0;
    if (symbol && dash.HasHeight != 0) {
      CFRect box;
      symbol->GetExtents(box);
      asked = dash.Height * std::max(box.Width(), kSmallestExtent) / std::max(box.Height(), kSmallestExtent);
      if (m_ownerIsContour)
        asked *= kContourLabelGrowth;
    }
    dash.Length = asked;
    dash.HasSize = 1;
  }
  if (symbol)
    symbol->Explode(*dash.Geometry);
}

// Brings the cached primitives in line with the present owner. Contour labels are left as they
// were built.
void SymbolicStroker::ApplyOwnerProperties(DashStruct& dash) const {
  if (m_ownerIsContour || !dash.Geometry)
    return;
  const int layer = m_owner.GetLayer();
  // A width or colour given by the element wins over the owner's.
  const int width = dash.HasWidth != 0 ? dash.Width : m_owner.GetWidth();
  for (const auto& primitive : *dash.Geometry) {
    if (dash.HasColor != 0) {
      if (primitive->GetColorIndex() != dash.ColorIndex || !primitive->HasOwnColor())
        primitive->SetColorIndex(dash.ColorIndex);
    } else if (primitive->GetColor() != m_owner.GetColor()) {
      primitive->SetColor(m_owner.GetColor());
    }
    if (primitive->GetWidth() != width)
      primitive->SetWidth(width);
    if (primitive->GetLayer() != layer)
      primitive->SetLayer(layer);
    if (primitive->GetLineType() != 0)
      primitive->SetLineType(0);
    // Erase and highlight belong to the current draw, so they are set each time without a
    // comparison.
    primitive->SetDrawErase(m_owner.GetDrawErase());
    primitive->SetDrawHighlightB(m_owner.IsHighlighted() || m_owner.IsDrawHighlightB());
  }
}

void SymbolicStroker::WalkSymbolic() {
  const LinetypeFileLine& record = *m_record;
  const bool deviceUnits = record.DeviceUnits != 0;
  const double dot = m_deviceScale != 0.0 ? kSymbolicDotBase / m_deviceScale : kSymbolicDotBase;
  // A pattern of 0.02 at a zoom of 0.25 measures 0.005 and is drawn solid. Collecting skips this
  // test, so entities do not lose their pattern at a small zoom.
  if (!deviceUnits && !Collect && std::fabs(m_patternLength * m_deviceScale) < kSymbolicSmallestVisiblePattern) {
    DrawSolidPath();
    return;
  }
  // The number of points is added because a vertex can split an element into several pieces, so a
  // path with many vertices is not stopped for that alone.
  qsizetype pieceLimit = kWorldPieceLimit + qsizetype(m_points.size());
  if (deviceUnits)
    pieceLimit = m_points.size() == 2 ? kSymbolicTwoPointPieceLimit : kDevicePieceLimit;

  // A zero length without a name is a dot; in penDownFor below, a negative length is a gap unless
  // the element has geometry.
  const auto isDot = [&](int i) { return record.Dashes[size_t(i)].Name.isEmpty() && m_length[size_t(i)] == 0.0; };
  const auto penDownFor = [&](int i) { return HasGeometry(record.Dashes[size_t(i)]) || m_length[size_t(i)] > 0.0; };

  PolylineWalker walker(m_points);
  CFPoint current;
  walker.First(current);
  bool penDown = penDownFor(0);

  // The lead, drawn solid.
  if (m_lead > 0.0) {
    // The lead may bend around vertices, so it is taken in steps until its length is used up or
    // the path ends.
    double toGo = m_lead;
    CFPoint next;
    while (toGo > kSymbolicStepTolerance) {
      m_segment = std::max(walker.GetCurrentVertex(), 0);
      if (!walker.Next(current, toGo, next))
        break;
      DrawSolidPiece(current, next);
      toGo -= PointDistance(current, next);
      current = next;
    }
  }

  int element = 0;
  double remaining = std::fabs(m_length[0]);
  double walked = 0.0;
  if (m_length[0] == 0.0) {
    for (int tries = 0; tries < m_count && m_length[size_t(element)] == 0.0; ++tries)
      element = (element + 1) % m_count;
    remaining = 0.0;
  }
  m_symbolWalked = 0.0;

  CFPoint direction(1.0, 0.0);
  bool lastWasDot = false;
  bool drewPiece = false;
  int lastPieceSegment = 0;
  CFPoint lastPieceEnd = m_points[0];
  qsizetype pieces = 0;
  CFPoint next;
  while (pieces <= pieceLimit) {
    // Read before Next, which can move the walker on to the following segment.
    m_segment = std::max(walker.GetCurrentVertex(), 0);
    if (!walker.Next(current, remaining - walked + kSymbolicStepTolerance, next))
      break;
    ++pieces;
    walked += PointDistance(current, next);
    // A step without length keeps the previous direction, which the dots and the cut of the last
    // symbol still need.
    if (next != current)
      direction = SymbolicDirection(current, next);
    if (penDown) {
      DrawElementPiece(current, next, element);
      drewPiece = true;
      lastWasDot = false;
      lastPieceSegment = m_segment;
      lastPieceEnd = next;
    }
    current = next;
    // An element split by a vertex stays current until its pieces add up to its length, less the
    // tolerance.
    if (remaining - kSymbolicStepTolerance < walked) {
      element = (element + 1) % m_count;
      // Dots use up none of the path: they are drawn from the current point and the walk goes on
      // from there. They still count as pieces. The bound on tries ends the search after one round
      // of the pattern.
      for (int tries = 0; tries < m_count && isDot(element); ++tries) {
        const int following = (element + 1) % m_count;
        DrawElementPiece(current, current + MultiplyPoint(direction, dot), following);
        lastWasDot = true;
        ++pieces;
        element = following;
      }
      remaining = std::fabs(m_length[size_t(element)]);
      walked = 0.0;
      penDown = penDownFor(element);
    }
  }

  const int lastSegment = int(m_points.size()) - 2;
  const CFPoint& last = m_points.back();
  const DashStruct& open = record.Dashes[size_t(element)];
  // The path ended with the pen up. The end is then marked by a stub three dots long, pointing
  // back along the last segment, or, in a centred pattern with a lead, by a solid run that answers
  // the lead at the start.
  if (!penDown) {
    if (!m_centre || !(m_lead > 0.0) || lastWasDot) {
      DrawSolidPiece(last, last + MultiplyPoint(SymbolicDirection(last, m_points[m_points.size() - 2]), dot * kEndStubDots));
    } else if (drewPiece) {
      DrawPathBetween(lastPieceEnd, lastPieceSegment, last, lastSegment);
    } else {
      // No element was drawn, so the whole path becomes solid.
      DrawPathBetween(m_points[0], 0, last, lastSegment);
    }
  } else if (!open.Name.isEmpty() && !HasGeometry(open) && m_symbolWalked > kSymbolicStepTolerance) {
    // A symbol that could not be built stands for solid pieces, up to the end too.
    DrawPathBetween(m_symbolStart, m_symbolStartSegment, last, lastSegment);
  } else if (HasGeometry(open) && m_symbolWalked > kSymbolicStepTolerance && open.DrawLine == 0) {
    // A centred pattern closes with a solid line in place of the unfinished symbol. Elements with
    // DrawLine do not come here, since their line already runs to the end.
    if (m_centre) {
      DrawPathBetween(m_symbolStart, m_symbolStartSegment, last, lastSegment);
    } else {
      // Drawn whole along the last piece, cut at the line through the end
      // across that piece.
      const double length = std::fabs(m_length[size_t(element)]);
      // Must be set before the call below, as DrawMasked reads it.
      m_maskAlong = direction;
      PlaceWholeSymbol(m_symbolStart, m_symbolStart + MultiplyPoint(direction, length), element, true);
    }
  }

  // The walk stopped at the limit and not at the end of the path, so the whole path is drawn solid
  // over the pieces already made.
  if (pieces > pieceLimit)
    DrawSolidPath();
}

// The piece may be just part of an element. Plain pieces are drawn at once, whereas symbol pieces
// are only added up until the symbol is complete.
void SymbolicStroker::DrawElementPiece(const CFPoint& from, const CFPoint& to, int element) {
  const DashStruct& dash = m_record->Dashes[size_t(element)];
  if (!HasGeometry(dash)) {
    if (!dash.Name.isEmpty()) {
      // A symbol that could not be built takes its place as a solid piece.
      PlaceSymbol(from, to, element);
      return;
    }
    DrawSolidPiece(from, to);
    return;
  }
  PlaceSymbol(from, to, element);
  if (dash.DrawLine != 0)
    DrawSolidPiece(from, to);
}

void SymbolicStroker::PlaceSymbol(const CFPoint& from, const CFPoint& to, int element) {
  // Start point and segment are kept from the first piece; the segment lets DrawPathBetween follow
  // the bends if the symbol has to be replaced by a solid line.
  if (m_symbolWalked < kSymbolicStepTolerance) {
    m_symbolStart = from;
    m_symbolStartSegment = m_segment;
  }
  // A symbol of length 4 that meets a vertex after 1.5 arrives as pieces of 1.5 and 2.5. The first
  // only notes the start, and the second reaches 4 and places the symbol from that start to its
  // own end.
  m_symbolWalked += PointDistance(from, to);
  // The same test that finishes the element: a symbol spanning vertices is placed once, over its whole run.
  if (!(m_symbolWalked > std::fabs(m_length[size_t(element)]) - kSymbolicStepTolerance))
    return;
  m_symbolWalked = 0.0;
  PlaceWholeSymbol(m_symbolStart, to, element, false);
}

void SymbolicStroker::PlaceWholeSymbol(const CFPoint& start, const CFPoint& end, int element, bool masked) {
  const DashStruct& dash = m_record->Dashes[size_t(element)];
  // The unit box only stands in for the calculation; without geometry the branch below draws a
  // solid line instead.
  const CFRect box = HasGeometry(dash) ? dash.Extents : CFRect(0.0, 0.0, 1.0, 1.0);
  const double length = std::fabs(m_length[size_t(element)]);

  double angle = 0.0;
  // Start and end can meet when the run doubles back on itself; there is no direction then and the
  // angle stays 0.
  if (PointDistance(start, end) > kSymbolTolerance) {
    angle = PointAngle(start, end);
    // Text without a rotation of its own takes its angle from ReadableTextAngle instead of the
    // bare path direction.
    if (dash.IsText != 0 && dash.HasRotation == 0) {
      CFPoint at;
      angle = ReadableTextAngle(at, start, end, 0.0, 'L', box);
    }
  }
  // The rotation is already in the geometry, so the symbol keeps that fixed direction and does not
  // follow the path. A contour label still does.
  if (!m_ownerIsContour && dash.HasRotation != 0)
    angle = 0.0;

  // The width is fitted to the element's length: length 4 over a box width of 2 scales by 2. A
  // symbol without width is fitted by its height, and one with neither keeps 0 and falls back to a
  // solid line.
  double scale = 0.0;
  if (box.Width() > kSymbolicStepTolerance)
    scale = length / box.Width();
  else if (box.Height() > kSymbolicStepTolerance)
    scale = length / box.Height();
  // For components a given height overrides the fit to the length.
  if (dash.IsText == 0 && dash.HasHeight != 0 && box.Height() > kSymbolicStepTolerance)
    scale = m_height[size_t(element)] / box.Height();

  // The negated test also catches a scale that is not a number. A masked symbol is skipped here
  // without a solid line in its place.
  if (!HasGeometry(dash) || !(scale > kSymbolicStepTolerance) || !std::isfinite(scale)) {
    if (!masked)
      DrawPathBetween(start, m_symbolStartSegment, end, m_segment);
    return;
  }

  // Horizontally the middle of the box goes to the middle between start and end. Vertically the
  // symbol's own zero line lies on the path, unless AnchorCentre asks for the middle of the box.
  CFPoint reference = box.CenterPoint();
  if (dash.AnchorCentre == 0)
    reference.y = 0.0;
  CFTransform placement;
  placement.SetPlacement(MidPoint(start, end), CFSize(scale, scale), angle, reference);

  // The cached primitives are drawn through the placement; only collecting and the masked case
  // make copies.
  if (!Collect) {
    for (const auto& primitive : *dash.Geometry) {
      if (masked)
        DrawMasked(*primitive, placement);
      else
        primitive->Draw(m_dc, placement, CFRect(), 0, 0);
    }
    // Solid pieces that follow are drawn with the selected pen, so the owner's must be back in
    // place.
    RestoreOwnerPen();
    return;
  }
  CFPoint placedAt;
  TransformPoint(placedAt, reference, placement);
  PlacedPoints.push_back(placedAt);
  // The copies take the layer asked for by the caller, not the owner's layer that the cached
  // primitives carry.
  for (const auto& primitive : *dash.Geometry) {
    std::unique_ptr<CDrawObject> copy = primitive->CloneTransformed(placement);
    copy->SetLayer(Layer);
    m_output.push_back(std::move(copy));
  }
  if (dash.LabelText && !dash.LabelText->IsEmpty()) {
    std::unique_ptr<CDrawObject> label = dash.LabelText->GetAt(0)->CloneTransformed(placement);
    label->SetLayer(Layer);
    m_labelOutput.push_back(std::move(label));
  }
}

// A point counts as before the end when its offset from the end has no positive component along
// the last piece's direction.
void SymbolicStroker::DrawMasked(const CDrawObject& primitive, const CFTransform& placement) {
  const CFPoint& end = m_points.back();
  const CFPoint& along = m_maskAlong;
  std::unique_ptr<CDrawObject> placed = primitive.CloneTransformed(placement);
  CFRect box;
  placed->GetExtents(box);
  const CFPoint corners[] = {{box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}};
  // If all corners of the box lie before the end line, so does everything within it, and the
  // primitive needs no cutting.
  const bool inside = std::all_of(std::begin(corners), std::end(corners),
                                  [&](const CFPoint& c) { return DotProduct(c - end, along) <= 0.0; });
  if (inside) {
    // The clone already carries the placement; passing it again would apply it twice.
    placed->Draw(m_dc, GetIdentityMatrix(), CFRect(), 0, 0);
    return;
  }
  // A text or nested placement is not cut: it shows when its middle lies before the end.
  if (!placed->IsPlainGeometry() || placed->GetTypeCode() == EntityType::kTextLine) {
    if (DotProduct(box.CenterPoint() - end, along) <= 0.0)
      placed->Draw(m_dc, GetIdentityMatrix(), CFRect(), 0, 0);
    return;
  }
  // Crossing the end: its outline, cut at the end line.
  std::vector<CFPoint> outline;
  if (placed->GetPolylineXf(outline, GetIdentityMatrix(), placed->GetPolylineSegments()) == 0)
    return;
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    CFPoint a = outline[i];
    CFPoint b = outline[i + 1];
    if (!ClipBeforeEnd(a, b, end, along))
      continue;
    // The cut pieces are short-lived lines in the primitive's own style. Highlight and erase are
    // not among the constructor's arguments and are set separately.
    CLine piece(a, b, placed->GetLayer(), placed->GetColor(), placed->GetWidth(), 0);
    piece.SetDrawHighlightB(placed->IsDrawHighlightB());
    piece.SetDrawErase(placed->GetDrawErase());
    piece.Draw(m_dc, GetIdentityMatrix(), CFRect(), 0, 0);
  }
}

void SymbolicStroker::RestoreOwnerPen() {
  if (m_dc && m_ownerPen)
    m_dc->SelectPen(m_ownerPen);
}

void SymbolicStroker::DrawSolidPiece(const CFPoint& from, const CFPoint& to) {
  if (!Collect) {
    DrawPlainSegment(*m_dc, from, to);
    return;
  }
  if (SeparateLines) {
    m_output.push_back(std::make_unique<CLine>(from, to, Layer, PieceColor(), m_owner.GetWidth(), 0));
    return;
  }
  // Pieces that begin where the last one ended, within the tolerance, extend the open polyline;
  // any other piece closes it and starts a new one.
  if (!m_openPolyline.empty() && PointDistance(m_openPolyline.back(), from) <= kSymbolicStepTolerance) {
    m_openPolyline.push_back(to);
    return;
  }
  CloseOpenPolyline();
  m_openPolyline = {from, to};
}

// Follows the path's bends: from segment 1 to segment 3 it passes points 2 and 3 before it reaches
// the target.
void SymbolicStroker::DrawPathBetween(const CFPoint& from, int fromSegment, const CFPoint& to, int toSegment) {
  const int lastSegment = int(m_points.size()) - 2;
  // The second clamp keeps the target segment from lying before the start. Run has already turned
  // away paths of fewer than two points, so the last segment is at least 0.
  fromSegment = std::clamp(fromSegment, 0, lastSegment);
  toSegment = std::clamp(toSegment, fromSegment, lastSegment);
  CFPoint at = from;
  for (int segment = fromSegment; segment < toSegment; ++segment) {
    const CFPoint& vertex = m_points[size_t(segment) + 1];
    if (at != vertex)
      DrawSolidPiece(at, vertex);
    at = vertex;
  }
  if (at != to)
    DrawSolidPiece(at, to);
}

void SymbolicStroker::DrawSolidPath() {
  for (size_t i = 0; i + 1 < m_points.size(); ++i)
    DrawSolidPiece(m_points[i], m_points[i + 1]);
}

// Two points become a line, more become a single curve. Symbols go into the output at once, so a
// polyline can follow symbols that were placed while it was open.
void SymbolicStroker::CloseOpenPolyline() {
  if (m_openPolyline.size() == 2) {
    m_output.push_back(std::make_unique<CLine>(m_openPolyline[0], m_openPolyline[1], Layer, PieceColor(), m_owner.GetWidth(), 0));
  } else if (m_openPolyline.size() > 2) {
    auto curve = std::make_unique<CComplexCurve>(m_openPolyline, Layer, PieceColor(), m_owner.GetWidth(), 0);
    curve->SetCurveType(CComplexCurve::kBulgePolyline);
    curve->InvalidateExtents();
    m_output.push_back(std::move(curve));
  }
  m_openPolyline.clear();
}

void SymbolicStroker::TakeOutput(EntityList& out) {
  CloseOpenPolyline();
  double level = 0.0;
  // Vertices are raised to the level only for a contour owner that reports one; other entities
  // keep their vertices.
  const bool elevated = m_ownerIsContour && m_owner.AsContour()->GetContourInfo(level);
  for (auto& collected : m_output) {
    std::unique_ptr<CDrawObject> entity = std::move(collected);
    if (elevated) {
      for (int v = 0; v < entity->GetVertexCount(); ++v) {
        CFPoint p = entity->Vertex(v);
        entity->Set3DVertex(v, p.x, p.y, level);
      }
    }
    entity->SetLineType(0);
    out.push_back(std::move(entity));
  }
  m_output.clear();
}

// ---- entry points

struct CollectSettings {
  SymbolicZoom zoom;
  bool useViewScale = false;
  bool useGivenScale = false;
  double givenScale = 1.0;
  bool separateLines = false;
  int layer = 0;
};

// With no record given, the owner's symbolic linetype's.
bool CollectWith(CDrawObject& owner, std::span<const CFPoint> points, const CollectSettings& settings,
                 EntityList& out, std::vector<CFPoint>* placedPoints, EntityList* labels,
                 LinetypeFileLine* given = nullptr) {
  // Done before the stroke, so that PrepareElements builds anew whatever geometry is released
  // here.
  GetDrawObjectContext().GetLinetypeMgr().ReleaseStaleSymbolGeometry();
  LinetypeFileLine* record = given != nullptr ? given : FindSymbolicRecord(owner);
  if (!record)
    return false;
  SymbolicStroker stroker(owner);
  stroker.Collect = 1;
  stroker.Zoom = settings.zoom;
  stroker.UseViewScale = settings.useViewScale;
  stroker.UseGivenScale = settings.useGivenScale;
  stroker.GivenScale = settings.givenScale;
  stroker.SeparateLines = settings.separateLines;
  stroker.Layer = settings.layer;
  // Contours stay at a scale of 1 for both.
  double scale = 1.0;
  double symbolScale = 1.0;
  if (!IsContourOwner(owner))
    GetLinetypeScales(*record, scale, symbolScale);
  try {
    stroker.Run(nullptr, points, *record, scale, symbolScale);
  } catch (...) {
    // What was collected before the failure is kept.
  }
  // Outside the try block, so that a polyline left open by a failure is closed and handed over
  // too.
  stroker.TakeOutput(out);
  if (placedPoints)
    placedPoints->insert(placedPoints->end(), stroker.PlacedPoints.begin(), stroker.PlacedPoints.end());
  // Labels replace the caller's list, whereas placed points are added to it.
  if (labels)
    *labels = std::move(stroker.Labels());
  // True means that a record was found and walked, even if nothing was collected.
  return true;
}

bool CollectInto(CDrawObject& owner, std::span<const CFPoint> points, const CollectSettings& settings,
                 CDrawObjectArray& out, std::vector<CFPoint>* placedPoints) {
  EntityList collected;
  const bool found = CollectWith(owner, points, settings, collected, placedPoints, nullptr);
  out.Reserve(out.GetSize() + qsizetype(collected.size()));
  for (auto& entity : collected)
    out.Add(std::move(entity));
  return found;
}

}  // namespace

// With a general scale of 2 and a symbolic scale of 3 in use, dashes take 2 and symbols 3. A
// contour scale in use replaces both and leaves the symbolic scale aside. Without settings both
// are 1.
void GetLinetypeScales(bool forContour, double& scale, double& symbolScale) {
  const Settings* settings = GetSettingValues();
  scale = settings ? settings->LineTypeScale : 1.0;
  symbolScale = scale;
  if (!settings)
    return;
  if (forContour && settings->UseContourLineTypeScale != 0) {
    scale = symbolScale = settings->ContourLineTypeScale;
  } else if (settings->UseSymbolicLineTypeScale != 0) {
    symbolScale = settings->SymbolicLineTypeScale;
  }
}

void GetLinetypeScales(const LinetypeFileLine& record, double& scale, double& symbolScale) {
  GetLinetypeScales(CLinetypeMgr::HasContourLabel(record), scale, symbolScale);
}

// Returns the manager's editable record, since the stroker stores built symbols in it; null when
// the linetype is unknown or not symbolic.
LinetypeFileLine* FindSymbolicRecord(const CDrawObject& owner) {
  CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  QString name;
  owner.GetEffectiveLineTypeName(name);
  int index = 0;
  if (!linetypes.FindLinetype(name, owner.GetEffectiveLineType(), index))
    return nullptr;
  LinetypeFileLine* record = linetypes.EditRecord(index);
  return record && record->Symbolic != 0 ? record : nullptr;
}

// Unlike collecting, drawing catches nothing here, so an exception from the stroke reaches the
// caller.
void StrokeSymbolicRecord(CWorldDC& dc, std::span<const CFPoint> points, CDrawObject& owner,
                          LinetypeFileLine& record) {
  GetDrawObjectContext().GetLinetypeMgr().ReleaseStaleSymbolGeometry();
  double scale = 1.0;
  double symbolScale = 1.0;
  if (!IsContourOwner(owner))
    GetLinetypeScales(record, scale, symbolScale);
  SymbolicStroker stroker(owner);
  stroker.Run(&dc, points, record, scale, symbolScale);
}

void StrokeSymbolic(CWorldDC& dc, std::span<const CFPoint> points, CDrawObject& owner) {
  if (LinetypeFileLine* record = FindSymbolicRecord(owner)) {
    StrokeSymbolicRecord(dc, points, owner, *record);
    return;
  }
  // Without a symbolic record the path is drawn as plain segments.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    DrawPlainSegment(dc, points[i], points[i + 1]);
}

bool CollectSymbolicPieces(CDrawObject& owner, std::span<const CFPoint> points, const SymbolicZoom& zoom,
                           bool useViewScale, int layer, CDrawObjectArray& out, std::vector<CFPoint>* placedPoints) {
  CollectSettings settings;
  settings.zoom = zoom;
  settings.useViewScale = useViewScale;
  settings.layer = layer;
  return CollectInto(owner, points, settings, out, placedPoints);
}

bool CollectSymbolicLines(CDrawObject& owner, std::span<const CFPoint> points, const SymbolicZoom& zoom,
                          bool useViewScale, bool separateLines, int layer, CDrawObjectArray& out) {
  CollectSettings settings;
  settings.zoom = zoom;
  settings.useViewScale = useViewScale;
  settings.separateLines = separateLines;
  settings.layer = layer;
  return CollectInto(owner, points, settings, out, nullptr);
}

bool CollectSymbolicScaled(CDrawObject& owner, std::span<const CFPoint> points, double givenScale, int layer,
                           CDrawObjectArray& out) {
  CollectSettings settings;
  // No zoom is passed because the given scale takes precedence over both zoom scales.
  settings.useGivenScale = true;
  settings.givenScale = givenScale;
  settings.layer = layer;
  return CollectInto(owner, points, settings, out, nullptr);
}

namespace {

// Label primitives dropped for the label texts unless primitives are asked for.
bool CollectWithLabels(CDrawObject& owner, std::span<const CFPoint> points, const CollectSettings& settings,
                       bool primitives, CDrawObjectArray& out, LinetypeFileLine* record) {
  EntityList collected;
  EntityList labels;
  const bool found = CollectWith(owner, points, settings, collected, nullptr, &labels, record);
  for (auto& entity : collected) {
    // A non-empty string under the tag marks a label's primitive, which the whole label texts
    // added below replace.
    if (!primitives && !entity->GetXDataString(kContourLabelPrimitiveTag, 0).isEmpty())
      continue;
    out.Add(std::move(entity));
  }
  if (!primitives) {
    for (auto& label : labels) {
      label->MatchProperties(&owner);
      // Set after the match, so a label does not keep a linetype taken from the owner.
      label->SetLineType(0);
      out.Add(std::move(label));
    }
  }
  return found;
}

}  // namespace

bool CollectSymbolicForExport(CDrawObject& owner, std::span<const CFPoint> points, const SymbolicZoom& zoom,
                              bool useViewScale, int layer, bool primitives, CDrawObjectArray& out) {
  CollectSettings settings;
  settings.zoom = zoom;
  settings.useViewScale = useViewScale;
  settings.layer = layer;
  // The null record makes CollectWith look up the owner's own symbolic linetype.
  return CollectWithLabels(owner, points, settings, primitives, out, nullptr);
}

bool CollectContourPieces(CDrawObject& contour, std::span<const CFPoint> points, const SymbolicZoom& zoom, int layer,
                          CDrawObjectArray& out) {
  // The record comes from the contour linetype now in effect, not from the owner's linetype name;
  // without one nothing is added and the result is false.
  LinetypeFileLine* record = CurrentContourLinetype(contour);
  if (record == nullptr)
    return false;
  CollectSettings settings;
  settings.zoom = zoom;
  settings.useViewScale = true;
  settings.layer = layer;
  return CollectWithLabels(contour, points, settings, false, out, record);
}
