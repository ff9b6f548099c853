// The OLE object entity: its record kept byte for byte, its frame drawing and
// its rectangle's hit test, extents and fit.
#include "images/COLEObject.h"

#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/Archive.h"
#include "platform/DeviceContext.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(COLEObject, CDrawObject, 1, ClassCategory::entity);

namespace {

// Written for objects that carry no tag of their own; a loaded object keeps the tag it came with.
const QString kOleRecordTag = QStringLiteral("ZNWOLEOBJV5");

CFPoint OleMapped(const CFPoint& p, const CFTransform& t) {
  CFPoint out;
  TransformPoint(out, p, t);
  return out;
}

}  // namespace

const QString& COLEObject::UnavailableText() {
  static const QString kText = QStringLiteral("OLE object (not available on this system)");
  return kText;
}

const QString& COLEObject::ForeignFrameTag() {
  static const QString kTag = QStringLiteral("DWGOLE2FRAME");
  return kTag;
}

// Setting the tag matters as much as the bytes: Serialize writes a tag that is not empty in place
// of its default one, so the record can be told apart when it is loaded again.
void COLEObject::SetForeignFrameData(const QByteArray& data) {
  m_itemData = data;
  m_tag = ForeignFrameTag();
  m_hasItem = true;
}

// The two vertices are opposite corners of the rectangle. Drawing, extents, hit distance and
// FitToExtent all use vertices 0 and 1 without checking, so both must exist from the start.
COLEObject::COLEObject() {
  AddVertex(CFPoint(0.0, 0.0));
  AddVertex(CFPoint(10.0, 10.0));
}

COLEObject::~COLEObject() = default;

int COLEObject::GetTypeCode() const {
  return EntityType::kOleObject;
}

// Base part, tag, then the item's bytes, in the same order both ways. No length is stored: the
// bytes run to the end of the record, so nothing may be written after them.
void COLEObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CDrawObject::Serialize(ar);
    ar << (m_tag.isEmpty() ? kOleRecordTag : m_tag);
    if (!m_itemData.isEmpty())
      ar.Write(m_itemData.constData(), m_itemData.size());
    return;
  }
  CDrawObject::Serialize(ar);
  ar >> m_tag;
  // The client item is the rest of the record: its layout was the other
  // program's framework's, so it is kept as it stands and never parsed.
  const qint64 remaining = ar.RemainingInRecord();
  // Without a sized record there is no telling where the item's bytes end and the next object
  // begins.
  if (remaining < 0)
    throw CInvalidArgException(QStringLiteral("an OLE object outside a sized record cannot be kept"));
  m_itemData = QByteArray(qsizetype(remaining), Qt::Uninitialized);
  if (remaining > 0 && ar.Read(m_itemData.data(), m_itemData.size()) != m_itemData.size())
    throw CArchiveException(CArchiveException::endOfFile);
  m_hasItem = true;
}

void COLEObject::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  r = CFRect(OleMapped(Vertex(0), t), OleMapped(Vertex(1), t));
}

bool COLEObject::IsPointInside(const CFPoint& p) const {
  return Extents().PtInRect(p);
}

// The nearest point is the first corner, even for a click inside. Inside, the distance is capped
// at 0.8 of the pick tolerance: with a tolerance of 10, a click 50 away from the corner gives 8,
// so it counts as a hit, yet an object closer than 8 can still win.
double COLEObject::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  nearest = Vertex(0);
  const double distance = std::hypot(p.x - nearest.x, p.y - nearest.y);
  if (!IsPointInside(p))
    return distance;
  return std::min(distance, 0.8 * GetDrawObjectContext().GetPickTolerance());
}

void COLEObject::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                 int& count) const {
  const CFRect r = Extents();
  const CFPoint c[] = {r.BottomLeft(), r.BottomRight(), r.TopRight(), r.TopLeft()};
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the loop, joining corner 3 back to corner 0. Points and count go on to
    // each temporary line in turn.
    const CLine edge(c[i], c[(i + 1) % 4], GetLayer(), GetColor(), 0, 0);
    edge.GetDevicePoints(dc, t, points, count);
  }
}

std::unique_ptr<CDrawObject> COLEObject::Clone() const {
  auto copy = std::make_unique<COLEObject>();
  copy->CopyFrom(*this);
  return copy;
}

void COLEObject::CopyFrom(const COLEObject& other) {
  if (&other == this)
    return;
  Assign(&other);
  m_itemData = other.m_itemData;
  m_tag = other.m_tag;
  m_hasItem = other.m_hasItem;
  // Extents worked out for the earlier rectangle must not outlive it.
  InvalidateExtents();
}

// Only the ratio of cx to cy counts, so their unit does not matter. The longer side of the new
// shape keeps the old measure: a 10 x 10 rectangle becomes 10 x 5 for 200 x 100, and 5 x 10 for
// 100 x 200. The lower-left corner stays in place.
void COLEObject::FitToExtent(double cx, double cy) {
  // Written as negated comparisons so that NaN is refused along with zero and negative sizes,
  // before the divisions below.
  if (!(cx > 0.0) || !(cy > 0.0))
    return;
  const CFRect r(Vertex(0), Vertex(1));
  double width = r.Width();
  double height = r.Height();
  if (cy < cx)
    height = width * cy / cx;
  else
    width = height * cx / cy;
  SetVertex(0, r.BottomLeft());
  SetVertex(1, CFPoint(r.left + width, r.bottom + height));
}

void COLEObject::DrawIt(CWorldDC* dc, const CFTransform& t, int /*drawOption*/, int /*markOption*/) {
  if (!dc || dc->IsPlotting())
    return;
  const CFRect r(OleMapped(Vertex(0), t), OleMapped(Vertex(1), t));
  const std::vector<CFPoint> loop = {r.BottomLeft(), r.BottomRight(), r.TopRight(), r.TopLeft()};
  const auto edges = [&] {
    for (size_t i = 0; i < loop.size(); ++i)
      dc->DrawLine(loop[i], loop[(i + 1) % loop.size()], 0);
  };
  const Settings* configuration = GetSettingValues();
  const COLORREF background = configuration ? configuration->BackgroundColor : RGB(255, 255, 255);
  DeviceContext& output = dc->GetOutput();
  // Erasing covers the whole rectangle, and with it border, highlight and note, so nothing more is
  // drawn.
  if (GetDrawErase() != 0) {
    dc->FillPolygons(std::span(&loop, 1), background == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    return;
  }
  // In this mode drawing the same lines twice restores the pixels beneath, so just the outline is
  // drawn and a second pass removes it.
  if (output.GetROP2() == R2_NOTXORPEN) {
    edges();
    return;
  }
  dc->FillPolygons(std::span(&loop, 1), RGB(255, 255, 255));
  // Blended over the white fill but before the border and note, which therefore keep their full
  // colours.
  if (IsDrawHighlightA() || IsDrawHighlightB()) {
    std::vector<POINT> device;
    for (const CFPoint& p : loop)
      device.push_back(dc->WorldToDevice(p));
    const COLORREF highlight = configuration ? configuration->HighlightColor : RGB(255, 255, 0);
    output.BlendPolygon(device, highlight, 0.5);
  }
  if (!configuration || configuration->OLE_ShowBorder != 0)
    edges();
  // The note in place of the item's picture.
  const POINT a = dc->WorldToDevice(r.TopLeft());
  const POINT b = dc->WorldToDevice(r.BottomRight());
  // The mapped corners may come in either order, hence the minimum and maximum. The box is drawn
  // in by 2 pixels on each side, and a small one gets no note: corners 12 pixels apart leave a
  // width of 8, which is too narrow, while 13 leave 9.
  const RECT box{std::min(a.x, b.x) + 2, std::min(a.y, b.y) + 2, std::max(a.x, b.x) - 2, std::max(a.y, b.y) - 2};
  if (box.Width() > 8 && box.Height() > 6)
    output.DrawNote(box, UnavailableText(), RGB(0, 0, 0));
}
