// Property texts, property lists, current settings and the properties an entity holds as extended data
// (elevations, terrain marks, the bearing label and the draw order).
#include "entities/CDrawObject.h"
#include "entities/BatchCommandWriter.h"

#include "config/CConfiguration.h"
#include "drawing/CLayerTable.h"
#include "drawing/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/XDataMgr.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"
#include "util/ObjectTypeNames.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Elevations of the vertices: one double per vertex, "3D" and its index.
QString ElevationName(int index) {
  return QString::asprintf("3D%d", index);
}

const QString kContourLevel = QStringLiteral("CTRLEVEL");
const QString kMajorContour = QStringLiteral("MAJORCTR");
const QString kContourInterval = QStringLiteral("CTRCREINT");
const QString kBreakline = QStringLiteral("BREAKLINE");
const QString kTinBorder = QStringLiteral("TINBORD");
const QString kBearingFont = QStringLiteral("BearingFont");
const QString kBearingVars = QStringLiteral("BearingVars");
const QString kDrawOrder = QStringLiteral("DRAW_ORDER");

// Elevations closer to 0 than this count as none.
constexpr double kZeroElevation = 1e-5;

}  // namespace

// ---------------------------------------------------------------------------
// Property texts and lists
// ---------------------------------------------------------------------------

void CDrawObject::GetPropertyText(QString& text) {
  const QString color = QString::number(GetColorIndex());

  const int layerNumber = GetLayer();
  QString layer = QString::number(layerNumber);
  if (DrawObjectDocument* document = GetDocument())
    document->GetLayerTable().GetLayerName(layerNumber, layer);

  // The stored name when the table knows it as a real linetype, the table's
  // name of the number when the stored name is unknown.
  QString lineType = QString::number(m_LineType);
  const CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  int found = 0;
  if (linetypes.FindLinetype(m_LineTypeName, m_LineType, found)) {
    if (found >= 1)
      lineType = m_LineTypeName;
  } else if (linetypes.IsValidIndex(m_LineType) && linetypes.GetLinetypeFlags(m_LineType) == 0) {
    lineType = linetypes.GetLinetypeName(m_LineType);
  }

  text = QStringLiteral("Clr: %1  Lay: %2  LType: %3  Wid: %4")
             .arg(color, layer, lineType, QString::number(m_Width));
}

void CDrawObject::GetInfoText(QString& text) {
  GetPropertyText(text);
}

void CDrawObject::GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width,
                                double& height, QString& text1, QString& text2) {
  type = quint8(GetTypeCode());
  colorIndex = GetColorIndex();
  layer = GetLayer();
  lineType = m_LineType;
  width = m_Width;
  height = kNoHeight;
  text1.clear();
  text2.clear();
}

bool CDrawObject::GetPropertyList(QStringList& lines) {
  lines.append(QStringLiteral(";Properties  < %1 >").arg(GetObjectTypeName(this)));
  lines.append(QStringLiteral("Layer = %1;     <ListLayer>").arg(GetLayer()));
  lines.append(QStringLiteral("Color = %1;      <ListColor>").arg(GetColorIndex()));
  lines.append(QStringLiteral("LineType = %1;     <ListLtype>").arg(GetDrawLineType()));
  lines.append(QStringLiteral("Width = %1").arg(m_Width));
  return false;
}

bool CDrawObject::SetPropertyList(const QStringList& lines) {
  for (const QString& line : lines) {
    QString key;
    QString value;
    if (!ParseKeyValueLine(line, key, value, true))
      continue;
    if (key == QLatin1String("color"))
      SetColorIndex(LeadingInteger(value));
    else if (key == QLatin1String("width"))
      SetWidth(LeadingInteger(value));
    else if (key == QLatin1String("linetype"))
      SetLineType(LeadingInteger(value));
    else if (key == QLatin1String("layer"))
      SetLayerByText(value);
  }
  return false;
}

// ---------------------------------------------------------------------------
// Current settings
// ---------------------------------------------------------------------------

void CDrawObject::MakeCurrent() {
  DrawObjectDocument* document = GetDocument();
  if (document != nullptr) {
    document->SetCurrentColor(m_Color);
    // The table refuses numbers out of range and locked layers.
    document->GetLayerTable().SetCurrentLayer(GetLayer());
    document->SetCurrentLineType(GetDrawLineType());
    document->SetCurrentWidth(m_Width);
  }

  CConfiguration* configuration = GetConfiguration();
  configuration->ByLayerColor = IsColorByLayer() ? 1 : 0;
  configuration->ByLayerLineType = IsLineTypeByLayer() ? 1 : 0;
  configuration->ByLayerLineWidth = IsWidthByLayer() ? 1 : 0;

  int lineType = 0;
  if (document != nullptr && LookupLineType(lineType))
    document->SetCurrentLineType(lineType);
}

void CDrawObject::ApplyCurrentSettings() {
  DrawObjectDocument* document = GetDocument();
  if (document == nullptr)
    return;
  SetColor(document->GetCurrentColor());
  SetLayer(document->GetLayerTable().GetCurrentLayer());
  SetLineType(document->GetCurrentLineType());
  SetWidth(document->GetCurrentWidth());
}

// ---------------------------------------------------------------------------
// Dimension text placeholders
// ---------------------------------------------------------------------------

void CDrawObject::SplitDimensionText(QString& text, QString& prefix, QString& suffix) {
  const qsizetype p = text.indexOf(QLatin1Char('#'));
  if (p > 0) {
    prefix = text.left(p);
    text = text.mid(p);
  }
  const qsizetype q = text.indexOf(QLatin1Char('#'));
  if (q >= 0 && q + 1 < text.size()) {
    suffix = text.mid(q + 1);
    text.truncate(q + 1);
  }
}

QString CDrawObject::JoinDimensionText(const QString& text, const QString& prefix, const QString& suffix) {
  return prefix + (text.isEmpty() ? QStringLiteral("#") : text) + suffix;
}

// ---------------------------------------------------------------------------
// Elevations
// ---------------------------------------------------------------------------

bool CDrawObject::Has3DVertex(int index) const {
  const XDataMgr* xdata = FindXDataMgr();
  return xdata != nullptr && xdata->FindFirst(ElevationName(index), XData::kindDouble) >= 0;
}

bool CDrawObject::HasAll3DPoints() const {
  if (FindXDataMgr() == nullptr)
    return false;
  for (int i = 0; i < GetVertexCount(); ++i) {
    if (!Has3DVertex(i))
      return false;
  }
  return true;
}

bool CDrawObject::HasAny3DPoint() const {
  if (FindXDataMgr() == nullptr)
    return false;
  for (int i = 0; i < GetVertexCount(); ++i) {
    if (Has3DVertex(i))
      return true;
  }
  return false;
}

void CDrawObject::Get3DVertex(Point3D& p, int index) {
  CFPoint v;
  GetVertex(v, index);
  p.x = v.x;
  p.y = v.y;
  p.z = 0.0;
  const XDataMgr* xdata = FindXDataMgr();
  if (xdata == nullptr || xdata->GetSize() == 0)
    return;
  const QString name = ElevationName(index);
  // Elevations stored first and in vertex order sit at the vertex's own position.
  if (index >= 0 && index < xdata->GetSize()) {
    const XData* item = xdata->GetAt(index);
    if (item->GetKind() == XData::kindDouble && item->Name() == name) {
      p.z = static_cast<const XDataDouble*>(item)->m_Value;
      return;
    }
  }
  p.z = xdata->GetDouble(name, 0);
}

void CDrawObject::Set3DVertex(int index, double x, double y, double z) {
  if (index < 0)
    return;
  SetVertex(index, CFPoint(x, y));
  SetXDataDouble(ElevationName(index), 0, z);
}

void CDrawObject::Add3DVertex(double x, double y, double z) {
  AddVertex(CFPoint(x, y));
  Set3DVertex(GetVertexCount() - 1, x, y, z);
}

void CDrawObject::Get3DVertices(Box3D& box) {
  for (int i = 0; i < GetVertexCount(); ++i) {
    Point3D p;
    Get3DVertex(p, i);
    box.AddPoint(p);
  }
}

void CDrawObject::Get3DPoints(std::vector<Point3D>& points) {
  points.clear();
  const bool withElevations = HasAny3DPoint();
  for (int i = 0; i < GetVertexCount(); ++i) {
    Point3D p;
    if (withElevations) {
      Get3DVertex(p, i);
    } else {
      CFPoint v;
      GetVertex(v, i);
      p = Point3DFromFPoint(v);
    }
    points.push_back(p);
  }
}

bool CDrawObject::HasZeroElevation() const {
  if (!HasAll3DPoints())
    return true;
  return std::fabs(GetXDataDouble(ElevationName(0), 0)) < kZeroElevation;
}

// ---------------------------------------------------------------------------
// Terrain marks
// ---------------------------------------------------------------------------

double CDrawObject::GetContourLevel() {
  return GetXDataDouble(kContourLevel, 0);
}

void CDrawObject::SetContourLevel(double level) {
  SetXDataDouble(kContourLevel, 0, level);
}

bool CDrawObject::IsMajorContour() {
  return GetXDataInt(kMajorContour, 0, false) == 1;
}

void CDrawObject::SetMajorContour(bool major) {
  SetXDataInt(kMajorContour, 0, major ? 1 : 0);
}

double CDrawObject::GetContourInterval() {
  return GetXDataDouble(kContourInterval, 0);
}

void CDrawObject::SetContourInterval(double interval) {
  SetXDataDouble(kContourInterval, 0, interval);
}

bool CDrawObject::IsBreakline() const {
  return GetXDataInt(kBreakline, 0, false) == 1;
}

void CDrawObject::SetBreakline(bool flag) {
  SetXDataInt(kBreakline, 0, flag ? 1 : 0);
}

bool CDrawObject::IsTinBorder() const {
  return GetXDataInt(kTinBorder, 0, false) == 1;
}

void CDrawObject::SetTinBorder(bool flag) {
  SetXDataInt(kTinBorder, 0, flag ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Bearing label
// ---------------------------------------------------------------------------

void CDrawObject::RemoveBearingLabel() {
  RemoveXDataString(kBearingFont);
  RemoveXDataBlob(kBearingVars);
}

void CDrawObject::SetBearingLabel(const BearingLabel& label) {
  RemoveBearingLabel();
  if (!label.enabled)
    return;
  SetXDataString(kBearingFont, 0, label.font);
  SetXDataBlob(kBearingVars, 0, label.vars.data(), BearingLabel::kVarsSize);
}

bool CDrawObject::HasBearingLabel() {
  return !GetXDataString(kBearingFont, 0).isEmpty();
}

bool CDrawObject::GetBearingLabel(BearingLabel& label) {
  label.font = GetXDataString(kBearingFont, 0);
  if (label.font.isEmpty())
    return false;
  int length = 0;
  const char* bytes = GetXDataBlob(kBearingVars, 0, length);
  if (bytes == nullptr || length <= 0)
    return false;
  std::memcpy(label.vars.data(), bytes, size_t(std::min(length, BearingLabel::kVarsSize)));
  label.enabled = true;
  return true;
}

// ---------------------------------------------------------------------------
// Draw order
// ---------------------------------------------------------------------------

int CDrawObject::GetDrawOrder() {
  return GetXDataInt(kDrawOrder, 0, true);
}

void CDrawObject::SetDrawOrder(int order) {
  m_DrawOrder = order;
  SetXDataInt(kDrawOrder, 0, order);
}

bool CDrawObject::IsDrawOrderNormal() {
  return GetDrawOrder() == 1;
}

void CDrawObject::SetDrawOrderNormal(bool normal) {
  SetDrawOrder(normal ? 1 : 0);
}

bool CDrawObject::IsDrawnOnTop() {
  return GetDrawOrder() == 5 || GetTopFlag() != 0;
}

void CDrawObject::SetDrawnOnTop(bool onTop) {
  SetDrawOrder(onTop ? 5 : 0);
}

void CDrawObject::WriteBatchProperties(BatchCommandWriter& writer) {
  writer.WriteLayer(GetLayer());
  writer.WriteWidth(m_Width);
  writer.WriteLinetype(GetDrawLineType());
  writer.WriteColor(m_Color);
}
