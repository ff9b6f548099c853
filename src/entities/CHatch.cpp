// The hatch entity: settings block and record, origin and marker, lazy line
// generation, drawing, transforms, stretching and explode.
#include "entities/CHatch.h"
#include "entities/EntityKinds.h"

#include "config/CHatchPattern.h"
#include "config/Palette.h"
#include "config/RawRecord.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CFill.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFTransform.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <cmath>
#include <cstring>

IMPLEMENT_SERIAL(CHatch, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeHatch() {
  return std::make_unique<CHatch>();
}

namespace {

// Room for 32 characters and the terminating zero.
constexpr qsizetype kHatchNameBytes = 33;
// Files up to this version repeat their first line where the list ends.
constexpr int kLastRepeatingLinesVersion = 4;
// Tested on each axis by itself, in drawing units.
constexpr double kNoOriginTolerance = 0.001;

// Compares start with start and end with end, so the same line drawn the other way round does not
// match.
bool SameHatchLine(const CLineSegment2D& a, const CLineSegment2D& b) {
  return std::abs(a.start.x - b.start.x) <= 1e-5 && std::abs(a.start.y - b.start.y) <= 1e-5 &&
         std::abs(a.end.x - b.end.x) <= 1e-5 && std::abs(a.end.y - b.end.y) <= 1e-5;
}

CFPoint MappedPoint(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

}  // namespace

CHatch::CHatch() : CHatch(0.01) {}

// A hatch keeps exactly one vertex, its reference point. It must exist from the start, because
// GetExtentsXf writes to m_vertices[0] and the marker and picking read Vertex(0).
CHatch::CHatch(double gapTolerance) : CBoundedAreaObject(gapTolerance) {
  m_vertices.clear();
  AddVertex(CFPoint());
}

CHatch::~CHatch() = default;

// --- Settings block

QByteArray CHatch::SettingsBlock() const {
  // The layout is fixed by the stored form: the name in bytes 0 to 32, then seven doubles from
  // byte 40 to 95, which fill the 96 bytes. The zero filling ends the name and keeps the gap
  // before the first double defined.
  QByteArray block(kHatchSettingsBlockSize, '\0');
  const QByteArray name = m_name.toLatin1().left(kHatchNameBytes - 1);
  std::memcpy(block.data(), name.constData(), size_t(name.size()));
  RawRecord raw(block);
  raw.Put<double>(40, m_scaleX);
  raw.Put<double>(48, m_scaleY);
  raw.Put<double>(56, m_angle);
  raw.Put<double>(64, m_originOffset.x);
  raw.Put<double>(72, m_originOffset.y);
  raw.Put<double>(80, m_backgroundFill);
  raw.Put<double>(88, m_backgroundColor);
  return block;
}

// Reads the layout SettingsBlock writes, so the offsets of both must change together. It sets the
// fields only; the kept lines and the cached extents are left to the caller.
void CHatch::ApplySettingsBlock(const QByteArray& block) {
  const QByteArray name = block.left(kHatchNameBytes - 1);
  // The name ends at the first zero byte, or takes all 32 bytes when there is none.
  m_name = QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0')));
  QByteArray bytes = block;
  RawRecord raw(bytes);
  m_scaleX = raw.Get<double>(40);
  m_scaleY = raw.Get<double>(48);
  m_angle = raw.Get<double>(56);
  m_originOffset = CFPoint(raw.Get<double>(64), raw.Get<double>(72));
  m_backgroundFill = raw.Get<double>(80);
  m_backgroundColor = raw.Get<double>(88);
}

// Cut to what the settings block can hold, so the name in memory is no longer than the one read
// back.
void CHatch::SetName(const QString& name) {
  m_name = name.left(kHatchNameBytes - 1);
}

bool CHatch::IsUnknownPattern() const {
  return m_name.compare(QLatin1String(kUnknownHatchName), Qt::CaseInsensitive) == 0;
}

// --- Record

void CHatch::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  m_boundary.Serialize(ar, GetFileVersion());
  if (ar.IsStoring()) {
    ar << qint32(m_lines.size());
    for (const CLineSegment2D& line : m_lines)
      ar << line.start.x << line.start.y << line.end.x << line.end.y;
    WriteBlock(ar, SettingsBlock());
    return;
  }
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::badIndex);
  // Each line takes four doubles, 32 bytes. The count comes from the file, so it is checked
  // against the data before memory is reserved for it.
  ar.CheckAvailable(quint64(count) * 32u);
  m_lines.clear();
  m_lines.reserve(size_t(count));
  bool repeated = false;
  // Every stored line is read even after the repetition, since the settings block follows the last
  // one. Example in a version 4 file: of the five lines A, B, C, A, D the hatch keeps A, B and C.
  // The first line is always kept, so m_lines[0] exists once i is above 0.
  for (qint32 i = 0; i < count; ++i) {
    CLineSegment2D line;
    ar >> line.start.x >> line.start.y >> line.end.x >> line.end.y;
    // Older files repeat the first line where their list really ends.
    repeated = repeated ||
               (i > 0 && GetFileVersion() <= kLastRepeatingLinesVersion && SameHatchLine(line, m_lines[0]));
    if (!repeated)
      m_lines.push_back(line);
  }
  // The block starts out with the present settings and the expected size before the archive reads
  // into it.
  QByteArray block = SettingsBlock();
  ReadBlock(ar, block);
  ApplySettingsBlock(block);
  InvalidateExtents();
}

std::unique_ptr<CDrawObject> CHatch::Clone() const {
  auto copy = std::make_unique<CHatch>();
  copy->CopyFrom(*this);
  return copy;
}

// The settings travel through the same block as in a file, so a field added to the class needs a
// place there or a line of its own here, as the import label has. Copying the lines lets the copy
// draw without generating them again.
void CHatch::CopyFrom(const CHatch& other) {
  if (this == &other)
    return;
  CopyBoundedArea(other);
  ApplySettingsBlock(other.SettingsBlock());
  m_importLabel = other.m_importLabel;
  m_lines = other.m_lines;
}

std::unique_ptr<CBoundedAreaObject> CHatch::MakeEmptyPart() const {
  const Settings* settings = GetSettingValues();
  return std::make_unique<CHatch>(settings ? settings->SeedFillGapTol : 0.01);
}

void CHatch::AddBoundaryObject(const CDrawObject& object) {
  m_boundary.Add(object.Clone());
}

// The lines were made for the boundary that is being taken away, so they go with it.
CDrawObjectArray CHatch::DetachBoundary() {
  m_lines.clear();
  return CBoundedAreaObject::DetachBoundary();
}

// --- Origin and marker

bool CHatch::HasOrigin() const {
  return std::abs(m_originOffset.x) >= kNoOriginTolerance || std::abs(m_originOffset.y) >= kNoOriginTolerance;
}

// Without an offset the origin is the drawing's (0, 0), not the centre of the extents. With one it
// moves along with the boundary, because it is kept relative to that centre.
CFPoint CHatch::GetEffectiveOrigin() const {
  if (!HasOrigin())
    return CFPoint();
  return Extents().CenterPoint() + m_originOffset;
}

// With extents from (0, 0) to (10, 4) the centre is (5, 2), so the point (6, 2) is kept as the
// offset (1, 0). A point within 0.001 of the centre on both axes therefore counts as no origin.
void CHatch::SetOriginPoint(const CFPoint& point) {
  m_originOffset = point - Extents().CenterPoint();
  m_lines.clear();
}

CFPoint CHatch::GetMarkerPoint() const {
  if (HasOrigin())
    return GetEffectiveOrigin();
  Extents();  // chooses the reference vertex
  return Vertex(0);
}

bool CHatch::IsMarkerInRect(const CFRect& r) const {
  return r.PtInRect(GetMarkerPoint());
}

// --- Lines

bool CHatch::EnsureSegments() {
  if (!m_lines.empty())
    return true;
  AssembleLoops();
  const CHatchPattern* pattern = FindHatchPattern(m_name);
  if (!m_boundary.AreLoopsAssembled() || !pattern)
    return false;
  int abort = 0;
  GenerateHatchLines(m_lines, m_boundary.Objects(), *pattern, m_angle, m_scaleX, m_scaleY, m_originOffset.x,
                     m_originOffset.y, abort);
  return abort == 0;
}

// The lines must go first, or EnsureSegments would answer with the old ones. When the pattern is
// not found they are lost and the result is false.
bool CHatch::Regenerate() {
  m_lines.clear();
  return EnsureSegments();
}

int CHatch::EstimateSegments() const {
  const CHatchPattern* pattern = FindHatchPattern(m_name);
  if (!pattern)
    return 0;
  return EstimateHatchSegments(m_boundary.Objects(), *pattern, m_angle, m_scaleX, m_scaleY, m_originOffset.x,
                               m_originOffset.y);
}

qint64 CHatch::SegmentBound() const {
  const CHatchPattern* pattern = FindHatchPattern(m_name);
  return pattern ? HatchSegmentBound(m_boundary.Objects(), *pattern, m_scaleX, m_originOffset.x, m_originOffset.y) : 0;
}

std::unique_ptr<CFill> CHatch::ToFill() const {
  auto fill = std::make_unique<CFill>();
  for (const auto& object : m_boundary.Objects())
    fill->AddBoundaryObject(*object);
  fill->SetColor(GetColor());
  fill->SetLayer(GetLayer());
  return fill;
}

// --- Entity protocol

void CHatch::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  // Settings may be null; the hatch is then drawn as if display and boundary were both switched
  // on.
  const Settings* settings = GetSettingValues();
  if (!dc || !IsVisibleInDC(dc) || (settings && !settings->HatchDisplay))
    return;
  // Dragged in exclusive-or a hatch shows its boundary only, unless it blinks.
  const bool drag = !dc->IsPlotting() && dc->GetOutput().GetROP2() == R2_NOTXORPEN;
  const bool blink = GetXDataInt(QStringLiteral("BLINK"), 0, false) == 1;
  if (HasBackgroundFill() && !drag) {
    // Painted first: the lines and the boundary lie over it.
    const int number = GetBackgroundColor();
    const COLORREF background = settings ? settings->BackgroundColor : dc->GetOutput().GetBkColor();
    // The default colour number -1 falls outside the palette and so paints in the background
    // colour, which hides what lies beneath the hatch.
    PaintArea(*dc, t, number < 0 || number > 255 ? background : ColorIndexToRGB(number));
  }
  // The test for dragging comes before EnsureSegments, so that dragging a hatch that does not
  // blink never starts a generation.
  if ((blink || !drag) && EnsureSegments()) {
    for (const CLineSegment2D& line : m_lines)
      dc->DrawLine(MappedPoint(line.start, t), MappedPoint(line.end, t), 1);
  }
  // While dragging, the boundary is drawn even with HatchBoundary off, as otherwise there might be
  // nothing to see.
  if (drag || !settings || settings->HatchBoundary) {
    for (const auto& object : m_boundary.Objects())
      object->DrawIt(dc, t, drawOption, markOption);
  }
}

// A hit anywhere inside the region answers a third of the pick tolerance instead of 0: near enough
// to be picked, while an object closer to the point than that has the smaller distance. The
// nearest point is the reference vertex, which Extents has to bring up to date first.
double CHatch::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  const CFRect extents = Extents();
  nearest = Vertex(0);
  if (extents.PtInRect(p) && m_boundary.IsInsideRegion(p))
    return GetDrawObjectContext().GetPickTolerance() / 3.0;
  return kNoDistance;
}

void CHatch::StretchInRect(const CFTransform& t, const CFRect& r) {
  // An empty rectangle means no window, so the whole hatch is transformed.
  if (r.IsEmpty()) {
    Transform(t);
    return;
  }
  // These lines cannot be made again for a changed shape, so the hatch moves as a whole when its
  // reference vertex lies inside the window and otherwise stays as it is.
  if (IsUnknownPattern()) {
    Extents();
    if (r.PtInside(Vertex(0)))
      Transform(t);
    return;
  }
  // Each boundary object decides for itself which of its points move. The old lines no longer fit
  // the new shape and are dropped for EnsureSegments to remake.
  for (const auto& object : m_boundary.Objects())
    object->StretchInRect(t, r);
  m_lines.clear();
  InvalidateExtents();
}

// The kept lines are mapped along with the boundary, so nothing has to be generated again. Angle
// and scales follow as well, so that a later Regenerate makes lines to match.
void CHatch::Transform(const CFTransform& t) {
  m_boundary.Transform(t);
  for (CLineSegment2D& line : m_lines) {
    line.start = MappedPoint(line.start, t);
    line.end = MappedPoint(line.end, t);
  }
  const double rotation = t.GetRotation();
  if (rotation != 0.0)
    m_angle += rotation;
  const CFPoint scale = t.GetScale();
  if (scale.x != 1.0) {
    // A mirroring has a negative factor; the pattern scales take only its size.
    m_scaleX *= std::abs(scale.x);
    m_scaleY *= std::abs(scale.y);
  }
  InvalidateExtents();
}

void CHatch::ScaleXY(const CFPoint& factors) {
  m_scaleX *= std::abs(factors.x);
  m_scaleY *= std::abs(factors.y);
}

// Boundary copies come first and take the hatch's colour. When no lines can be made, the result
// holds just those copies, or nothing with HatchBoundary off.
void CHatch::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result, const CFTransform& t) {
  const Settings* settings = GetSettingValues();
  if (!settings || settings->HatchBoundary) {
    for (const auto& object : m_boundary.Objects()) {
      std::unique_ptr<CDrawObject> copy = object->CloneTransformed(t);
      copy->SetColor(GetColor());
      result.Add(std::move(copy));
    }
  }
  if (!EnsureSegments())
    return;
  for (const CLineSegment2D& line : m_lines) {
    result.Add(std::make_unique<CLine>(MappedPoint(line.start, t), MappedPoint(line.end, t), GetLayer(),
                                       GetColor(), GetWidth(), 0));
  }
}

void CHatch::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  r = m_boundary.GetExtents(t);
  // Lines that came from elsewhere may reach past the boundary, so they count towards the extents
  // here; for other patterns the boundary alone decides.
  if (IsUnknownPattern()) {
    for (const CLineSegment2D& line : m_lines) {
      for (const CFPoint& p : {MappedPoint(line.start, t), MappedPoint(line.end, t)}) {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.bottom = std::min(r.bottom, p.y);
        r.top = std::max(r.top, p.y);
      }
    }
  }
  if (!m_boundary.Objects().IsEmpty()) {
    // The reference vertex is the boundary vertex nearest the lower left corner, chosen in the
    // hatch's own coordinates so that it does not depend on t. This is a side effect of measuring:
    // callers that need Vertex(0) call Extents first.
    const CFRect own = t.IsIdentity() ? r : m_boundary.GetExtents(GetIdentityMatrix());
    const_cast<CHatch*>(this)->m_vertices[0] = m_boundary.NearestVertex(own.GetMin());
  }
}

void CHatch::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  // A negative area marks the cache as empty, so GetArea computes it anew after a change of shape.
  m_area = -1.0;
}

void CHatch::GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width,
                           double& height, QString& text1, QString& text2) const {
  type = quint8(EntityType::kHatch);
  colorIndex = GetColorIndex();
  layer = GetLayer();
  lineType = -1;
  width = -1;
  height = kNoHeight;
  text1.clear();
  text2 = m_name;
}

void CHatch::MakeCurrent() {
  Settings* settings = GetSettingValues();
  if (!settings)
    return;
  settings->HatchAngle = m_angle;
  settings->HatchScaleX = m_scaleX;
  settings->HatchScaleY = m_scaleY;
  settings->HatchColor = GetColorIndex();
  if (m_name != QLatin1String(kUnknownHatchName))
    settings->HatchName = m_name;
}

void CHatch::MatchProperties(CDrawObject* source) {
  // The type code is what makes the cast valid; a source of another type, or null, goes to the
  // base class only.
  if (source && source->GetTypeCode() == EntityType::kHatch) {
    const auto* other = static_cast<const CHatch*>(source);
    ApplySettingsBlock(other->SettingsBlock());
    m_importLabel = other->m_importLabel;
    // The old lines show the former pattern; the next draw makes them with the new settings.
    m_lines.clear();
  }
  CDrawObject::MatchProperties(source);
}

double CHatch::GetArea() const {
  // Areas up to 0.00001 are not taken from the cache but computed on each call, as is the -1 left
  // by InvalidateExtents.
  if (m_area > 1e-5)
    return m_area;
  m_area = m_boundary.GetArea();
  return m_area;
}
