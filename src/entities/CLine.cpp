// The line entity: geometry on its two vertices, drawing (plain, linetyped, with
// its bearing label), property list and information text, batch commands.
#include "entities/CLine.h"
#include "entities/EntityKinds.h"
#include "geometry/Point3D.h"
#include "entities/EntityUnitText.h"

#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/BatchCommandWriter.h"
#include "entities/BearingLabels.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"
#include "util/UtilServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// Answers drawing, hit tests, measures and edits from the line's first two vertices, with
// parameter 0 at vertex 0 and 1 at vertex 1. Splitting, extending and trimming to parameters build
// on PointAtParameter or its 3D form, which accept values outside 0 to 1. Drawing also shows a
// bearing label, whose pieces are built on demand by BuildBearingLabel and held in the entity's
// cache slot. InvalidateExtents empties that cache, so code that changes the vertices must reach
// it or the label stays at its old place.
IMPLEMENT_SERIAL(CLine, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeLine() {
  return std::make_unique<CLine>();
}

namespace {

// The sampling of GetDevicePoints.
constexpr int kMinDevicePoints = 6;
constexpr int kMaxDevicePoints = 50;
// Below this a coordinate difference cannot give a parameter.
constexpr double kParameterTolerance = 0.0001;
// Extend limits of a line reach at least this far past its ends.
constexpr double kExtendReach = 2.5;
// Zoom scales and their comparison for the label cache.
constexpr double kZoomTolerance = 0.00001;
// In the bearing label record: the text factor (first double) and the flag
// that sizes the label on the screen, so it follows the zoom.
constexpr size_t kLabelTextFactorOffset = 0;
constexpr size_t kLabelFollowsZoomOffset = 60;

bool LabelFollowsZoom(const BearingLabel& label) {
  qint32 flag = 0;
  // The label record is plain bytes, so the flag is copied out with memcpy and not read through a
  // cast pointer, which could break alignment and aliasing rules.
  std::memcpy(&flag, label.vars.data() + kLabelFollowsZoomOffset, sizeof flag);
  return flag != 0;
}

// Holds the context's drawing-loop flag at 0 while label pieces draw, and
// puts the pen back afterwards.
class LabelDrawingScope {
public:
  explicit LabelDrawingScope(CWorldDC& dc)
      : m_dc(dc), m_pen(dc.GetSelectedPen()), m_drawingLoop(std::exchange(dc.m_drawingLoop, 0)) {}
  // Restoring in the destructor covers every way out of the drawing loop, exceptions included.
  // Without a pen at the start, nothing is selected back.
  ~LabelDrawingScope() {
    m_dc.m_drawingLoop = m_drawingLoop;
    if (m_pen != nullptr)
      m_dc.SelectPen(m_pen);
  }
  // Copying is ruled out because each copy would restore the context again, at a time of its own.
  LabelDrawingScope(const LabelDrawingScope&) = delete;
  LabelDrawingScope& operator=(const LabelDrawingScope&) = delete;

private:
  CWorldDC& m_dc;
  // Borrowed from the context: the scope selects the pen back but never deletes it, so the pen
  // must outlive the scope.
  const CPen* m_pen;
  int m_drawingLoop;
};

}  // namespace

// ---------------------------------------------------------------------------
// Construction and copies
// ---------------------------------------------------------------------------

CLine::CLine() = default;

CLine::CLine(const CFPoint& p1, const CFPoint& p2, int layer, COLORREF color, int width, int lineType)
    : CDrawObject(color, width, layer, lineType) {
  AddVertex(p1);
  AddVertex(p2);
}

CLine::CLine(const Point3D& p1, const Point3D& p2, int layer, COLORREF color, int width, int lineType)
    : CDrawObject(color, width, layer, lineType) {
  // No AddVertex is called here; the constructor relies on Set3DVertex to create vertices 0 and 1
  // in the still empty list.
  Set3DVertex(0, p1.x, p1.y, p1.z);
  Set3DVertex(1, p2.x, p2.y, p2.z);
}

CLine::CLine(const CFPoint& p1, const CFPoint& p2) : CLine(p1, p2, 0, RGB(255, 0, 0), 0, 0) {}

CLine::~CLine() = default;

CLine& CLine::CopyFrom(const CLine& other) {
  // Copying a line onto itself returns at once and so keeps its label pieces.
  if (&other == this)
    return *this;
  Assign(&other);
  // Pieces built for the old vertices must not survive.
  InvalidateExtents();
  return *this;
}

std::unique_ptr<CDrawObject> CLine::Clone() const {
  auto line = std::make_unique<CLine>();
  line->CopyFrom(*this);
  return line;
}

// The common gate for the two ends. With fewer than two vertices it answers false and leaves a and
// b unset, so callers must test the result before using them.
bool CLine::Ends(CFPoint& a, CFPoint& b, const CFTransform& t) const {
  if (GetVertexCount() < 2 || m_vertices.size() < 2)
    return false;
  TransformPoint(a, m_vertices[0], t);
  TransformPoint(b, m_vertices[1], t);
  return true;
}

// Lives in the entity's general cache slot. The scale and the transform flag record how the pieces
// were built, which is what BuildBearingLabel compares to decide whether they still fit.
struct CLine::LabelCache : DrawObjectCache {
  // The objects of the bearing label as last built (owned).
  CDrawObjectArray pieces;
  // The zoom scale the pieces were built at when the label follows the zoom, else 0.
  double scale = 0.0;
  // The pieces were built under a transform other than the identity.
  bool builtTransformed = false;
};

CLine::LabelCache* CLine::FindLabelCache() const {
  // The unchecked cast holds only as long as nothing but a LabelCache is placed in the slot of a
  // line, as GetLabelCache does.
  return static_cast<LabelCache*>(GetEntityCache());
}

CLine::LabelCache& CLine::GetLabelCache() {
  if (LabelCache* cache = FindLabelCache())
    return *cache;
  auto cache = std::make_unique<LabelCache>();
  // The reference is taken before the move, which empties the local pointer. The object itself
  // stays at the same address, so the reference remains valid.
  LabelCache& result = *cache;
  SetEntityCache(std::move(cache));
  return result;
}

const CDrawObjectArray& CLine::LabelPieces() const {
  // A shared empty list gives callers a valid reference even when the line has no cache, and
  // reading it does not create one.
  static const CDrawObjectArray kNone;
  const LabelCache* cache = FindLabelCache();
  return cache ? cache->pieces : kNone;
}

double CLine::GetLabelScale() const {
  const LabelCache* cache = FindLabelCache();
  return cache ? cache->scale : 0.0;
}

void CLine::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  if (LabelCache* cache = FindLabelCache()) {
    // The cache object stays and only its contents go. Empty pieces alone are enough to make
    // BuildBearingLabel build the label again.
    cache->pieces.DeleteAll();
    cache->scale = 0.0;
    cache->builtTransformed = false;
  }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CLine::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (!IsVisibleInDC(dc))
    return;
  CFPoint a;
  CFPoint b;
  if (!Ends(a, b, t))
    return;

  const Settings& configuration = *GetSettingValues();
  // The pattern is drawn only if the line uses one in this context and DisableLT is 0. Otherwise a
  // solid line is drawn, as a hairline for widths 0 and 1 or when DisableLW is set.
  if (UsesLineTypePattern(dc) && configuration.DisableLT == 0) {
    DrawLineTyped(dc, t);
  } else {
    const bool hairline = m_width < 2 || configuration.DisableLW != 0;
    dc->DrawLine(a, b, hairline ? 1 : 0);
  }

  if (IsDrawHighlightA())
    DrawSimple(dc, drawOption);

  DrawLabelPieces(dc, t);

  // End marks appear only under the identity transform, so a line drawn moved or scaled shows
  // none.
  if (markOption != 0 && t.IsIdentity()) {
    dc->DrawCrossMark(a, GetDrawErase());
    dc->DrawCrossMark(b, GetDrawErase());
  }
}

void CLine::DrawLabelPieces(CWorldDC* dc, const CFTransform& t) {
  CDrawObjectPtrArray pieces;
  if (!GetBearingLabelPieces(t, pieces))
    return;
  // Erasing rules out the highlight: any nonzero erase state gives 0 here, whatever the line's own
  // highlight flags are.
  const int highlight = (GetDrawErase() == 0 && (IsHighlighted() || IsDrawHighlightB())) ? 1 : 0;
  const int erase = (GetDrawErase() != 0 && IsEraseDithered()) ? 2 : GetDrawErase();

  // The document's drawing loop comes with the application shell; until then
  // the pieces draw themselves with the line's erase and highlight marks.
  const LabelDrawingScope scope(*dc);
  for (CDrawObject* piece : pieces) {
    piece->SetDrawErase(erase);
    piece->SetDrawHighlightB(highlight != 0);
    // Drawn with the identity matrix because the pieces were already placed under t when they were
    // built; passing t again would apply it twice.
    piece->Draw(dc, GetIdentityMatrix(), CFRect(), 0, 0);
  }
}

void CLine::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                            int& step) const {
  CFPoint a;
  CFPoint b;
  if (dc == nullptr || !Ends(a, b, t))
    return;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // Turns the step from device units into a world length. Subtracting the image of 0 removes the
  // origin of the view.
  const double worldStep = dc->DeviceToWorld(POINT{step, 0}).x - dc->DeviceToWorld(POINT{0, 0}).x;
  // The longer axis, with its sign, sets the number of samples, so steep and flat lines are
  // sampled alike.
  const double dominant = std::fabs(dy) < std::fabs(dx) ? dx : dy;
  // A zero step or a zero-length line gives 0/0: the lower bound applies.
  const double wanted = std::fabs(std::trunc(dominant / worldStep));
  // A longer side of 100 with a world step of 4 gives 25 points, one of 8 is raised to 6, and one
  // of 1000 is cut to 50. An infinite quotient is not NaN and ends at the upper bound.
  const int count = std::isnan(wanted)
                        ? kMinDevicePoints
                        : int(std::clamp(wanted, double(kMinDevicePoints), double(kMaxDevicePoints)));
  for (int i = 0; i < count; ++i) {
    // Dividing by count - 1 puts the first sample on the start and the last on the end. The count
    // is at least 6, so the divisor cannot be zero.
    const double f = double(i) / double(count - 1);
    const POINT d = dc->WorldToDevice(CFPoint(a.x + dx * f, a.y + dy * f));
    points.emplace_back(double(d.x), double(d.y));
  }
}

int CLine::DrawWithLineType(CWorldDC* dc, const QString& lineTypeName, const CFTransform& t) {
  CFPoint ends[2];
  if (dc == nullptr || !Ends(ends[0], ends[1], t))
    return 1;
  // Both ends are already transformed, so no transform is passed on. The effective linetype number
  // goes along with the name.
  GetDisplayContext().DrawLinetypePolyline(*dc, ends, lineTypeName, GetEffectiveLineType(), *this);
  return 1;
}

int CLine::DrawLineTyped(CWorldDC* dc, const CFTransform& t) {
  QString name;
  GetEffectiveLineTypeName(name);
  return DrawWithLineType(dc, name, t);
}

// ---------------------------------------------------------------------------
// Hit tests
// ---------------------------------------------------------------------------

bool CLine::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFPoint a;
  CFPoint b;
  if (!Ends(a, b, t))
    return false;
  CFPoint corners[4];
  r.GetCorners(corners);
  for (int i = 0; i < 4; ++i) {
    CFPoint crossing;
    double ta = 0.0;
    double tb = 0.0;
    // The parameters must lie within both the line and the edge, bounds included, so touching a
    // corner counts. A line wholly inside the rectangle meets no edge and gives false.
    if (IntersectLines(crossing, a, b, corners[i], corners[(i + 1) % 4], ta, tb) && ta >= 0.0 && ta <= 1.0 &&
        tb >= 0.0 && tb <= 1.0)
      return true;
  }
  return false;
}

bool CLine::AnyVertexInRectStrict(const CFRect& /*r*/) const {
  return false;
}

// ---------------------------------------------------------------------------
// Polylines
// ---------------------------------------------------------------------------

int CLine::GetPolyline3DXf(std::vector<Point3D>& points, int /*option*/, const CFTransform& t) const {
  // At most two points are appended, and a line with a single vertex gives just one. The caller's
  // earlier points are kept.
  const int count = std::min(GetVertexCount(), 2);
  for (int i = 0; i < count; ++i) {
    Point3D p;
    Get3DVertex(p, i);
    points.push_back(TransformPoint3D(p.x, p.y, p.z, t));
  }
  return 1;
}

int CLine::GetPolyline(std::vector<CFPoint>& points, int /*option*/) const {
  return GetPolylineXf(points, GetIdentityMatrix(), GetPolylineSegments());
}

int CLine::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int /*segments*/) const {
  const int count = std::min(GetVertexCount(), 2);
  for (int i = 0; i < count; ++i) {
    CFPoint p;
    TransformPoint(p, m_vertices[size_t(i)], t);
    points.push_back(p);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Texts and property lists
// ---------------------------------------------------------------------------

int CLine::WriteBatchCommands(BatchCommandWriter& writer) const {
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kLI);
  for (const CFPoint& v : m_vertices)
    writer.WritePoint(v);
  return 1;
}

void CLine::GetInfoText(QString& text) const {
  QString properties;
  GetPropertyText(properties);
  // Both values go into one arg call, which replaces the markers in a single pass, so a percent
  // sign in the length text could not be taken for a marker.
  text = QStringLiteral(" Line ** Len: %1   Ang: %2  ** ")
             .arg(DistanceToText(GetLength()), RadiansToAngleText(GetAngle())) +
         properties;
}

bool CLine::GetPropertyList(QStringList& lines) const {
  lines.clear();
  CDrawObject::GetPropertyList(lines);
  CFPoint a = Vertex(0);
  CFPoint b = Vertex(1);
  lines.append(QStringLiteral(";Points"));
  lines.append(QStringLiteral("x1 = %1;").arg(DistanceToText(a.x)));
  lines.append(QStringLiteral("y1 = %1;").arg(DistanceToText(a.y)));
  lines.append(QStringLiteral("x2 = %1;").arg(DistanceToText(b.x)));
  lines.append(QStringLiteral("y2 = %1;").arg(DistanceToText(b.y)));
  lines.append(QStringLiteral(";Length/Angle"));
  lines.append(QStringLiteral("Length = %1;").arg(DistanceToText(GetLength())));
  lines.append(QStringLiteral("Angle = %1;").arg(RadiansToAngleText(GetAngle())));
  lines.append(QStringLiteral("Lock Pt = %1; <ListStart>1, 2<ListEnd>").arg(1));
  return true;
}

bool CLine::SetPropertyList(const QStringList& lines) {
  // The common properties are applied first, then the end points from the same list. Keys that one
  // step does not know are left to the other.
  CDrawObject::SetPropertyList(lines);
  ApplyEndPointEdits(*this, lines);
  return true;
}

void CLine::ApplyEndPointEdits(CDrawObject& object, const QStringList& lines) {
  // Edits run in list order, each on the result of the one before. On a line from (0,0) to (10,0),
  // x2 = 20 followed by length = 5 ends at (5,0).
  for (const QString& line : lines) {
    QString key;
    QString value;
    if (!ParseKeyValueLine(line, key, value, true))
      continue;
    if (key == QLatin1String("x1")) {
      object.SetVertexX(0, ParseDistance(value));
    } else if (key == QLatin1String("y1")) {
      object.SetVertexY(0, ParseDistance(value));
    } else if (key == QLatin1String("x2")) {
      object.SetVertexX(1, ParseDistance(value));
    } else if (key == QLatin1String("y2")) {
      object.SetVertexY(1, ParseDistance(value));
    } else if (key == QLatin1String("length")) {
      CFPoint a = object.Vertex(0);
      CFPoint b = object.Vertex(1);
      CFPoint end;
      // Keeps vertex 0 and the direction and moves only vertex 1, to the wanted distance.
      RelativePolarPoint(end, a, b, ParseDistance(value), 0.0);
      object.SetVertex(1, end);
    } else if (key == QLatin1String("angle")) {
      QString degrees = value;
      degrees.remove(QChar(176));
      CFPoint a = object.Vertex(0);
      CFPoint end;
      // Turns the line about vertex 0 with its length unchanged: an angle of 90 takes (0,0)-(5,0)
      // to (0,5) for the second end.
      PolarPoint(end, a, object.GetLength(), DegToRad(ToDouble(degrees)));
      object.SetVertex(1, end);
    }
  }
}

// ---------------------------------------------------------------------------
// Parameters and measures
// ---------------------------------------------------------------------------

bool CLine::GetParameterAtPoint(double& parameter, const CFPoint& p) const {
  CFPoint a;
  CFPoint b;
  if (!Ends(a, b, GetIdentityMatrix()))
    return false;
  const CFPoint d = b - a;
  // Assumes that p lies on the line and uses one coordinate only, x when the ends differ enough in
  // it and otherwise y. On (0,0)-(10,5) a point with x = 5 gives 0.5, whatever its y.
  if (std::fabs(d.x) > kParameterTolerance) {
    parameter = (p.x - a.x) / d.x;
    return true;
  }
  if (std::fabs(d.y) > kParameterTolerance) {
    parameter = (p.y - a.y) / d.y;
    return true;
  }
  // The ends nearly coincide in both directions, so no division is possible and the parameter
  // stays unset.
  return false;
}

double CLine::GetAngle() const {
  CFPoint a;
  CFPoint b;
  if (!Ends(a, b, GetIdentityMatrix()))
    return 0.0;
  return PointAngle(a, b);
}

double CLine::GetLength() const {
  CFPoint a;
  CFPoint b;
  if (!Ends(a, b, GetIdentityMatrix()))
    return 0.0;
  return PointDistance(a, b);
}

bool CLine::ParameterAtDistance(double& parameter, double distance, double /*tolerance*/) const {
  const double length = GetLength();
  // Both limits are exact and the tolerance argument is not used: on a line of length 10, 2.5
  // gives 0.25 and 10.001 is refused.
  if (distance < 0.0 || distance > length)
    return false;
  // The start of a zero-length line is its only point: 0, not 0/0.
  parameter = length > 0.0 ? distance / length : 0.0;
  return true;
}

bool CLine::PointAtParameter(CFPoint& p, double parameter) const {
  CFPoint a = Vertex(0);
  CFPoint b = Vertex(1);
  // The parameter is not clamped, and the extend methods depend on that: 1.5 on (0,0)-(10,0) gives
  // (15,0).
  p = CFPoint(a.x + (b.x - a.x) * parameter, a.y + (b.y - a.y) * parameter);
  return true;
}

bool CLine::Point3DAtParameter(Point3D& p, double parameter) const {
  Point3D a;
  Point3D b;
  Get3DVertex(a, 0);
  Get3DVertex(b, 1);
  p = {a.x + (b.x - a.x) * parameter, a.y + (b.y - a.y) * parameter, a.z + (b.z - a.z) * parameter};
  return true;
}

bool CLine::DirectionAtParameter(CFPoint& direction, double /*parameter*/) const {
  CFPoint a = Vertex(0);
  CFPoint b = Vertex(1);
  // Not a unit vector: its length is that of the line, and a zero-length line gives (0,0).
  direction = b - a;
  return true;
}

bool CLine::SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                             double parameter) const {
  // Both parts start as clones, so they keep the line's layer, colour and other properties; only
  // their vertices are replaced.
  first = Clone();
  second = Clone();
  // One end with a height is enough for the 3D branch, which interpolates z at the cut. Flat lines
  // take the 2D branch, so their parts gain no 3D vertices.
  if (!Has3DVertex(0) && !Has3DVertex(1)) {
    CFPoint start;
    CFPoint middle;
    CFPoint end;
    PointAtParameter(start, 0.0);
    PointAtParameter(middle, parameter);
    PointAtParameter(end, 1.0);
    first->SetVertex(0, start);
    first->SetVertex(1, middle);
    second->SetVertex(0, middle);
    second->SetVertex(1, end);
  } else {
    Point3D start;
    Point3D middle;
    Point3D end;
    Point3DAtParameter(start, 0.0);
    Point3DAtParameter(middle, parameter);
    Point3DAtParameter(end, 1.0);
    first->Set3DVertex(0, start.x, start.y, start.z);
    first->Set3DVertex(1, middle.x, middle.y, middle.z);
    second->Set3DVertex(0, middle.x, middle.y, middle.z);
    second->Set3DVertex(1, end.x, end.y, end.z);
  }
  return true;
}

std::unique_ptr<CDrawObject> CLine::Offset(double distance, double /*tolerance*/) const {
  CFPoint a = Vertex(0);
  CFPoint b = Vertex(1);
  CFPoint start;
  CFPoint end;
  RelativePolarPoint(start, a, b, distance, kHalfPi);
  // Seen from b the direction is reversed, so the quarter turn needs the opposite sign to put both
  // ends on the same side of the line.
  RelativePolarPoint(end, b, a, distance, -kHalfPi);
  auto offset = Clone();
  offset->SetVertex(0, start);
  offset->SetVertex(1, end);
  return offset;
}

std::unique_ptr<CDrawObject> CLine::ExtendStart(double parameter) const {
  // A parameter beyond the far end belongs to the other method. The two cannot call each other
  // endlessly, since ExtendEnd hands back only values below 0.
  if (parameter > 1.0)
    return ExtendEnd(parameter);
  auto line = Clone();
  // Values from 0 to 1 return an unchanged clone, as this method never shortens. With -0.5, the
  // line (0,0)-(10,0) starts at (-5,0).
  if (parameter < 0.0) {
    CFPoint p;
    PointAtParameter(p, parameter);
    line->SetVertex(0, p);
  }
  return line;
}

std::unique_ptr<CDrawObject> CLine::ExtendEnd(double parameter) const {
  if (parameter < 0.0)
    return ExtendStart(parameter);
  auto line = Clone();
  if (parameter > 1.0) {
    CFPoint p;
    PointAtParameter(p, parameter);
    line->SetVertex(1, p);
  }
  return line;
}

double CLine::GetMinExtendParameter(const CFRect& bounds) const {
  CFPoint a = Vertex(0);
  CFPoint b = Vertex(1);
  const CFPoint d = b - a;
  const double lengthSquared = DotProduct(d, d);
  // The reach is a floor for the extension, which the corners can only enlarge. For (0,0)-(10,0),
  // a corner at x = -40 projects to -400 / 100 = -4 and replaces -2.5.
  double result = -kExtendReach;
  // A zero-length line has no direction to project on.
  if (lengthSquared == 0.0)
    return result;
  CFPoint corners[4];
  bounds.GetCorners(corners);
  for (const CFPoint& c : corners)
    result = std::min(result, DotProduct(c - a, d) / lengthSquared);
  return result;
}

double CLine::GetMaxExtendParameter(const CFRect& bounds) const {
  CFPoint a = Vertex(0);
  CFPoint b = Vertex(1);
  const CFPoint d = b - a;
  const double lengthSquared = DotProduct(d, d);
  // Measured from the start of the line, so 2.5 lies one and a half lengths past the end. On a
  // line of length 10, a corner at x = 15 gives 1.5 and changes nothing.
  double result = kExtendReach;
  if (lengthSquared == 0.0)
    return result;
  CFPoint corners[4];
  bounds.GetCorners(corners);
  for (const CFPoint& c : corners)
    result = std::max(result, DotProduct(c - a, d) / lengthSquared);
  return result;
}

double CLine::GetCharacteristicSize() const {
  return 3.0 * GetLength();
}

bool CLine::SetToParameters(double a, double b) {
  CFPoint start;
  CFPoint end;
  // Both points are computed before either vertex is set, because PointAtParameter reads the
  // vertices. Passing a greater than b reverses the line.
  PointAtParameter(start, a);
  PointAtParameter(end, b);
  SetVertex(0, start);
  SetVertex(1, end);
  return true;
}

// ---------------------------------------------------------------------------
// Bearing label cache
// ---------------------------------------------------------------------------

bool CLine::BuildBearingLabel(const CFTransform& t) {
  BearingLabel label;
  if (!GetBearingLabel(*this, label))
    return !LabelPieces().IsEmpty();

  double scale = GetDrawObjectContext().GetViewZoomScale();
  // Keeps the later 1 / scale finite: a zoom scale at or near zero is raised to 0.00001, which
  // limits the factor to 100000.
  if (std::fabs(scale) < kZoomTolerance)
    scale = kZoomTolerance;
  const bool followsZoom = LabelFollowsZoom(label);

  // Pieces built under another transform sit elsewhere: they are rebuilt too.
  LabelCache& cache = GetLabelCache();
  // The cache notes that a transform was used but not which one, so every non-identity call builds
  // afresh, and so does the first identity call after it. Labels that follow the zoom are also
  // rebuilt when the scale has changed.
  const bool rebuild = !t.IsIdentity() || cache.builtTransformed || cache.pieces.IsEmpty() ||
                       (followsZoom && !DoublesEqual(cache.scale, scale, kZoomTolerance));
  if (!rebuild)
    return true;

  cache.pieces.DeleteAll();
  if (followsZoom) {
    const double factor = 1.0 / scale;
    // Writes the text factor into the record before the label is placed. At zoom scale 4 the
    // factor is 0.25, which cancels the zoom and keeps the label's size on the screen.
    std::memcpy(label.vars.data() + kLabelTextFactorOffset, &factor, sizeof factor);
    cache.scale = scale;
  } else {
    cache.scale = 0.0;
  }
  cache.builtTransformed = !t.IsIdentity();
  GetDrawObjectContext().PlaceCurveLabels(t, cache.pieces, *this, label);
  return !cache.pieces.IsEmpty();
}

bool CLine::GetBearingLabelPieces(const CFTransform& t, CDrawObjectPtrArray& out) {
  // The result is not needed, as the loop reads whatever the cache now holds.
  BuildBearingLabel(t);
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  for (const auto& piece : LabelPieces()) {
    // The line keeps ownership: out receives plain pointers, valid only until the pieces are
    // rebuilt or invalidated. Without a current document no layer can hide a piece, so all are
    // passed on.
    if (document == nullptr || document->GetLayerTable().IsDisplayed(piece->GetLayer()))
      out.Add(piece.get());
  }
  return !out.IsEmpty();
}

// ---------------------------------------------------------------------------
// Projection and tangents
// ---------------------------------------------------------------------------

// The foot on the infinite line through the ends; a zero-length line answers its start.
bool CLine::GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const {
  const CFPoint a = Vertex(0);
  const CFPoint b = Vertex(1);
  parameter = 0.0;
  if (!PerpendicularFootParam(foot, a, b, p, parameter)) {
    foot = a;
    parameter = 0.0;
  }
  return true;
}

bool CLine::GetNearestPointOnSpan(CFPoint& point, double& parameter, const CFPoint& p) const {
  // The qualified call always uses the line's own projection, even if a derived class overrides
  // that method.
  CLine::GetPerpendicularFoot(point, parameter, p);
  if (parameter < 0.0 || parameter > 1.0) {
    parameter = std::clamp(parameter, 0.0, 1.0);
    // The exact comparison with 0.0 works because clamp returns the bound itself. A parameter of
    // 1.3 becomes 1 and the point is vertex 1, with no rounding from interpolation.
    point = Vertex(parameter == 0.0 ? 0 : 1);
  }
  return true;
}

bool CLine::GetTangentPoint(CFPoint& /*point*/, double& /*parameter*/, const CFPoint& /*p*/,
                            const CFPoint& /*ref*/) const {
  // The answer is the same for every line, and point and parameter are left untouched.
  return false;
}

// ---- Multi-trim side

bool CLine::IsOnCutSideA(const CFPoint& point) const {
  constexpr double kOnLine = 0.00001;
  CFPoint foot;
  PerpendicularFoot(foot, Vertex(0), Vertex(1), point);
  if (point.Distance(foot) < kOnLine)
    return false;  // on the line itself: side B
  CFPoint left;
  UnitNormal(left, Vertex(0), Vertex(1));
  // Both are unit vectors across the line, so their distance is about 0 when the point lies on the
  // side UnitNormal gives and about 2 on the opposite side.
  return UnitVector(point - foot).Distance(left) < kOnLine;
}
