// The fill entity: record, extents and reference point, hit tests,
// transforms, explode and painting.
#include "entities/CFill.h"
#include "entities/EntityKinds.h"

#include "config/CHatchPattern.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CHatch.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFTransform.h"
#include "platform/Archive.h"

#include <cmath>

// Fills an area bounded by its own copies of drawing objects and hands most of the geometry on to
// m_boundary. Two values are derived from that boundary: vertex 0, the reference point, and the
// cached area. InvalidateExtents resets them to (0, 0) and -1, and GetExtentsXf and GetArea work
// them out again on request, so a change to the boundary has to be followed by InvalidateExtents.
// Painting takes one of two paths: PaintArea for the screen, or single lines from
// BuildPlotterLines when plotting.
IMPLEMENT_SERIAL(CFill, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeFill() {
  return std::make_unique<CFill>();
}

namespace {

// Bytes read from a file are kept, copied by CopyFrom and written back, so their content survives
// a load and save. The length is part of the record.
constexpr int kFillReservedBytes = 48;

double SeedFillGapTolerance() {
  const Settings* settings = GetSettingValues();
  return settings ? settings->SeedFillGapTol : 0.01;
}

}  // namespace

CFill::CFill() : CBoundedAreaObject(SeedFillGapTolerance()), m_reserved(kFillReservedBytes, '\0') {
  m_vertices.clear();
  // Vertex 0 has to exist from here on, because GetExtentsXf and IsInsideRect read it without a
  // check.
  AddVertex(CFPoint());
}

CFill::CFill(int layer, COLORREF color) : CFill() {
  SetLayer(layer);
  SetColor(color);
}

CFill::~CFill() = default;

void CFill::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  m_boundary.Serialize(ar, GetFileVersion());
  if (ar.IsStoring()) {
    WriteBlock(ar, m_reserved);
    return;
  }
  ReadBlock(ar, m_reserved);
  InvalidateExtents();
}

std::unique_ptr<CDrawObject> CFill::Clone() const {
  auto copy = std::make_unique<CFill>();
  copy->CopyFrom(*this);
  return copy;
}

void CFill::CopyFrom(const CFill& other) {
  if (this == &other)
    return;
  CopyBoundedArea(other);
  m_reserved = other.m_reserved;
}

std::unique_ptr<CBoundedAreaObject> CFill::MakeEmptyPart() const {
  return std::make_unique<CFill>();
}

void CFill::SetCoarseCurves(bool on) {
  m_coarseCurves = on;
  AssembleLoops();
}

std::unique_ptr<CHatch> CFill::ToHatch() const {
  auto hatch = std::make_unique<CHatch>();
  for (const auto& object : m_boundary.Objects())
    hatch->AddBoundaryObject(*object);
  hatch->SetColor(GetColor());
  hatch->SetLayer(GetLayer());
  return hatch;
}

int CFill::BuildPlotterLines(std::vector<CLineSegment2D>& segments, const CFTransform& t,
                             double spacing) const {
  CHatchPattern solid(QStringLiteral("SOLID"));
  CHatchLineDef family;
  family.offset = CFPoint(0, 1);
  // One dash of about 3.4e38 units, so that no line is broken by the pattern.
  family.dashes = {3.4028234663852886e38};
  solid.AddLine(family);
  // The boundary is transformed before the lines are made; transforming finished lines instead
  // would turn them and change their spacing.
  CDrawObjectArray copies;
  for (const auto& object : m_boundary.Objects())
    copies.Add(object->CloneTransformed(t));
  int abort = 0;
  GenerateHatchLines(segments, copies, solid, 0.0, spacing, spacing, 0.0, 0.0, abort);
  return int(segments.size());
}

void CFill::DrawIt(CWorldDC* dc, const CFTransform& t, int /*drawOption*/, int /*markOption*/) {
  m_paintFailed = false;
  if (!dc || !IsVisibleInDC(dc) || !dc->GetShowFills())
    return;
  if (!dc->IsPlotting()) {
    PaintArea(*dc, t, dc->GetCurrentPen().GetColor());
    return;
  }
  // A pen plotter covers the area with solid lines a device pixel apart,
  // clipped by the even-odd rule so that islands stay open.
  POINT origin{0, 0};
  POINT step{1, 0};
  CFPoint a = dc->DeviceToWorld(origin);
  CFPoint b = dc->DeviceToWorld(step);
  // Measured as a distance, so it also holds in a turned view: pixels that map to (10, 5) and
  // (10.3, 5.4) give hypot(0.3, 0.4) = 0.5.
  double spacing = std::hypot(b.x - a.x, b.y - a.y);
  if (!t.IsIdentity()) {
    const CFPoint scale = t.GetScale();
    const double factor = std::max(std::abs(scale.x), std::abs(scale.y));
    if (factor > 0)
      spacing /= factor;
  }
  // Written as a negated comparison so that NaN is caught along with zero.
  if (!(spacing > 0) || !std::isfinite(spacing)) {
    m_paintFailed = true;
    return;
  }
  std::vector<CLineSegment2D> lines;
  BuildPlotterLines(lines, t, spacing);
  for (const CLineSegment2D& line : lines)
    dc->DrawLine(line.start, line.end, 1);
}

void CFill::DrawBlotOut(CWorldDC* dc, const CFTransform& t, bool /*fill*/) {
  if (!dc || IsErased() || !dc->GetShowFills())
    return;
  // The background itself, not only black or white: a mask in another grey
  // than the background would show.
  const Settings* settings = GetSettingValues();
  PaintArea(*dc, t, settings ? settings->BackgroundColor : dc->GetOutput().GetBkColor());
}

double CFill::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  const CFRect extents = Extents();  // chooses the reference point
  GetReferencePoint(nearest);
  // Any point inside counts as a hit just under the pick tolerance, for example 0.499 at a
  // tolerance of 0.5, so an object hit more closely can still win.
  if (extents.PtInRect(p) && m_boundary.IsInsideRegion(p))
    return GetDrawObjectContext().GetPickTolerance() - 0.001;
  return kNoDistance;
}

bool CFill::IsInsideRect(const CFRect& r) const {
  const CFRect extents = Extents();
  if (extents.IsEmpty())
    return false;
  // The reference point alone is enough, even if the area sticks out of r. Extents() above must
  // come first, since it may only then choose vertex 0.
  if (r.PtInRect(Vertex(0)))
    return true;
  CFPoint corners[4];
  extents.GetCorners(corners);
  for (const CFPoint& c : corners) {
    if (!r.PtInside(c))
      return false;
  }
  return true;
}

void CFill::StretchInRect(const CFTransform& t, const CFRect& r) {
  // An empty rectangle means no stretch window: the whole fill is transformed.
  if (r.IsEmpty()) {
    Transform(t);
    return;
  }
  for (const auto& object : m_boundary.Objects())
    object->StretchInRect(t, r);
  InvalidateExtents();
}

void CFill::Transform(const CFTransform& t) {
  m_boundary.Transform(t);
  InvalidateExtents();
}

void CFill::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result, const CFTransform& t) {
  for (const auto& object : m_boundary.Objects()) {
    std::unique_ptr<CDrawObject> copy = object->CloneTransformed(t);
    copy->SetColor(GetColor());
    result.Add(std::move(copy));
  }
}

void CFill::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  r = m_boundary.GetExtents(t);
  const CFPoint reference = Vertex(0);
  // Both coordinates within 1e-5 of zero mean not chosen yet. A handle that really lies at the
  // origin is simply found again on each call.
  if (std::abs(reference.x) < 1e-5 && std::abs(reference.y) < 1e-5 && !m_boundary.Objects().IsEmpty()) {
    // The handle: the boundary vertex nearest the lower left corner.
    const CFRect own = t.IsIdentity() ? r : m_boundary.GetExtents(GetIdentityMatrix());
    // Chosen from the untransformed box, so the handle does not depend on t. This writes to the
    // object from a const method: even asking for extents can change the fill.
    const_cast<CFill*>(this)->m_vertices[0] = m_boundary.NearestVertex(own.GetMin());
  }
}

void CFill::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  if (!m_vertices.empty())
    m_vertices[0] = CFPoint();
  m_area = -1.0;
}

void CFill::MakeCurrent() {
  if (Settings* settings = GetSettingValues())
    settings->FillColor = GetColorIndex();
}

double CFill::GetArea() const {
  // Only areas above 1e-5 are served from the cache; the marker -1 and tiny areas are computed on
  // each call.
  if (m_area > 1e-5)
    return m_area;
  m_area = m_boundary.GetArea();
  return m_area;
}
