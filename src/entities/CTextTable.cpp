// The text table entity: members, mask, drawing, extents, hit tests,
// transforms and explosion.
#include "entities/CTextTable.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/TextBlotOut.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <cmath>

namespace {

// Members no larger than this on both axes are left out of the table's extents.
constexpr double kTableTinyExtent = 0.00001;

// While these commands drag a table, only its extents are drawn.
bool DragsOutlineOnly(quint32 commandId) {
  return commandId == CommandIds::kWI || commandId == CommandIds::kMI || commandId == CommandIds::kDotX18;
}

// Under these raster operations drawing the same thing twice restores the pixels, as a drag needs.
// DrawIt uses the answer to leave out the mask and, for some commands, the members.
bool IsExclusiveOr(CWorldDC* dc) {
  const int rop = dc->GetOutput().GetROP2();
  return rop == R2_XORPEN || rop == R2_NOTXORPEN || rop == R2_NOT;
}

// A downcast checked by type code; null for a null member or another type, so callers test the
// result alone.
const CTextLine* AsText(const CDrawObject* member) {
  return member != nullptr && member->GetTypeCode() == CTextLine::kTypeCode
             ? static_cast<const CTextLine*>(member)
             : nullptr;
}

}  // namespace

CTextTable::CTextTable() {
  // Gives even an empty table a Vertex(0), which DistanceToPoint reads and GetExtentsXf
  // overwrites.
  AddVertex(CFPoint(0.0, 0.0));
}

CTextTable::~CTextTable() = default;

void CTextTable::AddMember(std::unique_ptr<CDrawObject> member) {
  m_members.Add(std::move(member));
  InvalidateExtents();
}

// The members keep their own settings. The table's record serves the mask (character height and
// colour) and stands in for MakeCurrent when the first member is not a text.
void CTextTable::SetSettings(const CTextSettings& settings) {
  m_settings = settings;
  InvalidateExtents();
}

std::unique_ptr<CDrawObject> CTextTable::Clone() const {
  auto copy = std::make_unique<CTextTable>();
  copy->Assign(this);
  copy->m_box = m_box;
  copy->m_maskColor = m_maskColor;
  copy->m_settings = m_settings;
  copy->m_maskMode = m_maskMode;
  copy->m_rows = m_rows;
  // Members are cloned, so the copy shares none with this table. They go straight into the array,
  // and the cached extents follow last, which spares the copy a new measurement.
  for (const auto& member : m_members)
    copy->m_members.Add(member->Clone());
  CFRect cached;
  if (GetCachedExtents(cached, GetIdentityMatrix()))
    copy->ExtentsCache() = cached;
  return copy;
}

void CTextTable::Serialize(CArchive& /*ar*/) {}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CTextTable::DrawMask(CWorldDC* dc, const CFTransform& t) {
  CFRect box;
  GetExtentsXf(box, t);
  // The margin is half the character height: a height of 10 gives 5.
  box.Inflate(m_settings.CharSize.cy / 2.0);
  const CFPoint corners[4] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
  FillTextBlotOut(dc, corners, IsUprightTextAngle(GetAngle()),
                  TextBlotOutColour(m_settings.BlotOutColor, GetDrawErase() != 0));
}

void CTextTable::DrawOutline(CWorldDC* dc, const CFTransform& t) {
  CFRect box;
  GetExtentsXf(box, t);
  const CFPoint corners[4] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
  // The modulo closes the outline: for i = 3 the line runs from the upper left corner back to
  // corner 0.
  for (int i = 0; i < 4; ++i)
    dc->DrawLine(corners[i], corners[(i + 1) % 4], 1);
}

void CTextTable::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int /*markOption*/) {
  if (dc == nullptr || !IsVisibleInDC(dc))
    return;
  const bool exclusiveOr = IsExclusiveOr(dc);
  // The mask comes before the members so that their text lies on top. In exclusive-or mode it is
  // left out, as a fill would mix with the background rather than cover it.
  if (m_maskMode != kMaskNone && !exclusiveOr)
    DrawMask(dc, t);
  // Both conditions are needed: a normal redraw while such a command runs still draws the members.
  if (exclusiveOr && DragsOutlineOnly(GetDrawObjectContext().GetRunningCommandId())) {
    DrawOutline(dc, t);
    return;
  }
  // Members borrow the table's highlight and erase state for this one draw. Afterwards the flags
  // are cleared, not restored, so a value set on a member beforehand does not survive.
  for (const auto& member : m_members) {
    member->SetDrawHighlightA(IsDrawHighlightA());
    member->SetDrawHighlightB(IsDrawHighlightB());
    member->SetDrawErase(GetDrawErase());
    member->Draw(dc, t, CFRect(), drawOption, 0);
    member->SetDrawHighlightA(false);
    member->SetDrawHighlightB(false);
    member->SetDrawErase(0);
  }
}

void CTextTable::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                 int& count) const {
  for (const auto& member : m_members)
    member->GetDevicePoints(dc, t, points, count);
}

// ---------------------------------------------------------------------------
// Extents and hit tests
// ---------------------------------------------------------------------------

void CTextTable::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (GetCachedExtents(r, t))
    return;
  r = CFRect();
  // Lets the first counted member set the rectangle outright instead of being joined with the
  // default one.
  bool any = false;
  for (const auto& member : m_members) {
    CFRect part;
    member->GetExtentsXf(part, t);
    // Both sides must be tiny for a member to be skipped: one 5 wide and 0 high still counts.
    if (part.Width() < kTableTinyExtent && part.Height() < kTableTinyExtent)
      continue;
    if (!any) {
      r = part;
      any = true;
    } else {
      r.left = std::min(r.left, part.left);
      r.bottom = std::min(r.bottom, part.bottom);
      r.right = std::max(r.right, part.right);
      r.top = std::max(r.top, part.top);
    }
  }
  // Only extents under the identity are kept. Returning when nothing counted also guarantees that
  // GetAt(0) below has a member; r then stays the default rectangle.
  if (!t.IsIdentity() || !any)
    return;
  // This const query also refreshes the table's box and its first vertex, which follows the first
  // member even if that member was skipped as tiny.
  auto* self = const_cast<CTextTable*>(this);
  ExtentsCache() = r;
  self->m_box = r;
  self->m_vertices[0] = m_members.GetAt(0)->Vertex(0);
}

void CTextTable::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  for (const auto& member : m_members)
    member->InvalidateExtents();
}

double CTextTable::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  // Starting from the table's own vertex gives an empty table an answer too. Members replace it
  // only when strictly nearer, so on a tie the earlier point stays, and the returned distance
  // belongs to nearest.
  nearest = Vertex(0);
  double best = PointDistance(p, nearest);
  for (const auto& member : m_members) {
    CFPoint onMember;
    const double d = member->DistanceToPoint(p, onMember);
    if (d < best) {
      best = d;
      nearest = onMember;
    }
  }
  return best;
}

bool CTextTable::AnyVertexInRect(const CFRect& r) const {
  // Only the first member's first vertex decides, whatever the other members hold. An empty table
  // falls back to the base class extents, called by qualified name to bypass the override above.
  if (!m_members.IsEmpty())
    return r.PtInRect(m_members.GetAt(0)->Vertex(0));
  CFRect base;
  CDrawObject::GetExtentsXf(base, GetIdentityMatrix());
  return r.PtInRect(base.BottomLeft());
}

int CTextTable::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int /*segments*/) const {
  CFRect box;
  GetExtentsXf(box, t);
  // Appended after whatever points already holds; the return value counts just these four.
  points.insert(points.end(), {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()});
  return 4;
}

// ---------------------------------------------------------------------------
// Transforms and explosion
// ---------------------------------------------------------------------------

void CTextTable::Transform(const CFTransform& t) {
  // Applies only the scale and the move of the centre to the members, so they are not rotated. For
  // a quarter turn about the origin with scale 1, a centre at (10, 5) goes to (-5, 10): every
  // member shifts by (-15, 5) and only the record's angle takes the turn.
  CFRect extents;
  GetExtentsXf(extents, GetIdentityMatrix());
  const CFPoint centre = extents.CenterPoint();
  CFPoint newCentre;
  TransformPoint(newCentre, centre, t);
  const CFPoint scale = t.GetScale();
  // Scales about the old centre, then moves to the new one; another order would displace the
  // members. The absolute values keep a mirroring scale from reversing them.
  CFTransform about;
  about.Translate(CFPoint(-centre.x, -centre.y));
  about.Scale(std::fabs(scale.x), std::fabs(scale.y));
  about.Translate(newCentre);
  if (m_box.IsValid()) {
    CFPoint low;
    CFPoint high;
    TransformPoint(low, m_box.BottomLeft(), about);
    TransformPoint(high, m_box.TopRight(), about);
    m_box = CFRect(low.x, low.y, high.x, high.y);
  }
  for (const auto& member : m_members)
    member->Transform(about);
  m_settings.Angle += t.GetRotation();
  // Must come last: the measurement at the top may have cached the extents from before the move.
  InvalidateExtents();
}

void CTextTable::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                           const CFTransform& t) {
  for (const auto& member : m_members) {
    // Works on clones, so the table keeps its members unchanged. Unlike Transform, each piece
    // receives the whole of t, including any rotation.
    std::unique_ptr<CDrawObject> copy = member->Clone();
    copy->Transform(t);
    result.Add(std::move(copy));
  }
}

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

void CTextTable::MakeCurrent() {
  Settings* configuration = GetSettingValues();
  if (configuration == nullptr)
    return;
  const CTextLine* first = m_members.IsEmpty() ? nullptr : AsText(m_members.GetAt(0));
  configuration->TextSettingsRecord.CopyFrom(first != nullptr ? first->GetSettings() : m_settings);
  // Set after the copy so that the table's own layer takes the place of the one in the copied
  // record.
  configuration->TextSettingsRecord.Layer = GetLayer();
  if (DrawObjectDocument* document = GetDocument())
    document->SetCurrentWidth(m_width);
  if (configuration->UseCurrentLayerForText != 0)
    configuration->CurrentLayer = GetLayer();
}

void CTextTable::CollectFontNames(QStringList& names) const {
  if (IsErased())
    return;
  for (const auto& member : m_members) {
    // Members that are not texts are passed over, and an erased table adds no names.
    if (AsText(member.get()) != nullptr)
      member->CollectFontNames(names);
  }
}
