// Property texts, property lists, current settings and the properties an entity holds as extended data
// (elevations, terrain marks, the bearing label and the draw order).
#include "entities/CDrawObject.h"
#include "entities/BatchCommandWriter.h"

#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CompactXData.h"
#include "entities/DrawObjectContext.h"
#include "entities/EntityKinds.h"
#include "entities/XDataMgr.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"
#include "util/ObjectTypeNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Elevations of the vertices: one double per vertex, "3D" and its index.
// The first few names are made once: surfaces ask for them millions of times.
QString ElevationName(int index) {
  // Formatted once for the first vertices: every elevation read and write of
  // a survey point or a 3D line asks for one.
  // Raw data, not counted: threads measuring labels copy them at once.
  constexpr int kKept = 64;
  // Function-local statics are initialised once even when several threads arrive together, and the
  // names are not changed afterwards.
  static const std::array<QString, kKept> kKeptNames = [] {
    // fromRawData does not copy the characters, so this buffer must live as long as the names,
    // hence static. Four units hold the longest name, "3D63", with no terminator; a larger kKept
    // that reaches three digits needs a wider buffer.
    static std::array<std::array<char16_t, 4>, kKept> spelt{};
    std::array<QString, kKept> names;
    for (int i = 0; i < kKept; ++i) {
      const QString name = QStringLiteral("3D") + QString::number(i);
      std::copy(name.utf16(), name.utf16() + name.size(), spelt[size_t(i)].begin());
      names[size_t(i)] = QString::fromRawData(reinterpret_cast<const QChar*>(spelt[size_t(i)].data()), name.size());
    }
    return names;
  }();
  // Indices from 64 on, and negative ones, get a freshly built string.
  if (index >= 0 && index < kKept)
    return kKeptNames[size_t(index)];
  return QStringLiteral("3D") + QString::number(index);
}

const QString kBreakline = QStringLiteral("BREAKLINE");
const QString kTinBorder = QStringLiteral("TINBORD");
const QString kDrawOrder = QStringLiteral("DRAW_ORDER");

// Elevations closer to 0 than this count as none.
constexpr double kZeroElevation = 1e-5;

}  // namespace

// ---------------------------------------------------------------------------
// Property texts and lists
// ---------------------------------------------------------------------------

void CDrawObject::GetPropertyText(QString& text) const {
  const QString color = QString::number(GetColorIndex());

  const int layerNumber = GetLayer();
  // The number is the text shown when there is no document to ask for a name.
  QString layer = QString::number(layerNumber);
  if (DrawObjectDocument* document = GetDocument())
    document->GetLayerTable().GetLayerName(layerNumber, layer);

  // The stored name when the table knows it as a real linetype, the table's
  // name of the number when the stored name is unknown.
  QString lineType = QString::number(m_lineType);
  const CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  int found = 0;
  if (linetypes.FindLinetype(m_lineTypeName.Text(), m_lineType, found)) {
    // A match with an index below 1 keeps the plain number as the text.
    if (found >= 1)
      lineType = m_lineTypeName.Text();
  } else if (linetypes.IsValidIndex(m_lineType) && linetypes.GetLinetypeFlags(m_lineType) == 0) {
    lineType = linetypes.GetLinetypeName(m_lineType);
  }

  // Passing all the values to one arg call replaces the markers together, so a layer name that
  // itself contains "%1" is not expanded again.
  text = QStringLiteral("Clr: %1  Lay: %2  LType: %3  Wid: %4")
             .arg(color, layer, lineType, QString::number(m_width));
}

void CDrawObject::GetInfoText(QString& text) const {
  GetPropertyText(text);
}

// Reports the stored line type and width as they are, while GetPropertyList asks GetDrawLineType.
// The type code is narrowed to 8 bits. Height and texts are set to their "none" values so that
// nothing stale stays in the caller's variables.
void CDrawObject::GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width,
                                double& height, QString& text1, QString& text2) const {
  type = quint8(GetTypeCode());
  colorIndex = GetColorIndex();
  layer = GetLayer();
  lineType = m_lineType;
  width = m_width;
  height = kNoHeight;
  text1.clear();
  text2.clear();
}

// Appends to lines without clearing them. The key names before the equals signs are the ones
// SetPropertyList looks for, so the two must be changed together.
bool CDrawObject::GetPropertyList(QStringList& lines) const {
  lines.append(QStringLiteral(";Properties  < %1 >").arg(GetObjectTypeName(this)));
  lines.append(QStringLiteral("Layer = %1;     <ListLayer>").arg(GetLayer()));
  lines.append(QStringLiteral("Color = %1;      <ListColor>").arg(GetColorIndex()));
  lines.append(QStringLiteral("LineType = %1;     <ListLtype>").arg(GetDrawLineType()));
  lines.append(QStringLiteral("Width = %1").arg(m_width));
  return false;
}

// Applies the lines in the order given. Lines that do not parse and keys not listed here are
// passed over, so a partial list changes just the properties it names.
bool CDrawObject::SetPropertyList(const QStringList& lines) {
  for (const QString& line : lines) {
    QString key;
    QString value;
    if (!ParseKeyValueLine(line, key, value, true))
      continue;
    // These comparisons are case sensitive, so keys must arrive in lower case although
    // GetPropertyList writes them capitalised.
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
    document->SetCurrentColor(m_color);
    // The table refuses numbers out of range and locked layers.
    document->GetLayerTable().SetCurrentLayer(GetLayer());
    document->SetCurrentLineType(GetDrawLineType());
    document->SetCurrentWidth(m_width);
  }

  Settings* configuration = GetSettingValues();
  configuration->ByLayerColor = IsColorByLayer() ? 1 : 0;
  configuration->ByLayerLineType = IsLineTypeByLayer() ? 1 : 0;
  configuration->ByLayerLineWidth = IsWidthByLayer() ? 1 : 0;

  // Must stay after the first SetCurrentLineType: when the lookup succeeds, its number replaces
  // the one set there.
  int lineType = 0;
  if (document != nullptr && LookupLineType(lineType))
    document->SetCurrentLineType(lineType);
}

// The opposite direction to MakeCurrent, but the by-layer settings are not consulted here. Without
// a document the object stays as it is.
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
  // Searched again because cutting off the prefix moved the '#' to position 0. A further '#' ends
  // up in the suffix: "a#b#c" gives the suffix "b#c".
  const qsizetype q = text.indexOf(QLatin1Char('#'));
  if (q >= 0 && q + 1 < text.size()) {
    suffix = text.mid(q + 1);
    text.truncate(q + 1);
  }
}

// Puts the parts back together; an empty text counts as "#", so "R", "" and "mm" give "R#mm".
QString CDrawObject::JoinDimensionText(const QString& text, const QString& prefix, const QString& suffix) {
  return prefix + (text.isEmpty() ? QStringLiteral("#") : text) + suffix;
}

// ---------------------------------------------------------------------------
// Elevations
// ---------------------------------------------------------------------------

bool CDrawObject::Has3DVertex(int index) const {
  // Elevations are held in one of two forms, and when the compact one is present it alone is
  // asked.
  if (m_compactXData) {
    double z = 0.0;
    return CompactForm()->FindCompactDouble(*this, ElevationName(index), z);
  }
  const XDataMgr* xdata = FindXDataMgr();
  return xdata != nullptr && xdata->FindFirst(ElevationName(index), XData::kindDouble) >= 0;
}

// One vertex without an elevation makes this false. An object with extended values but no vertices
// passes, whereas HasAny3DPoint gives false for it.
bool CDrawObject::HasAll3DPoints() const {
  // Without extended values only a kind that keeps its elevations elsewhere has any.
  if (!HasXData() && !HoldsSurfaceFace())
    return false;
  for (int i = 0; i < GetVertexCount(); ++i) {
    if (!Has3DVertex(i))
      return false;
  }
  return true;
}

bool CDrawObject::HasAny3DPoint() const {
  if (!HasXData() && !HoldsSurfaceFace())
    return false;
  for (int i = 0; i < GetVertexCount(); ++i) {
    if (Has3DVertex(i))
      return true;
  }
  return false;
}

// Takes x and y from the plain vertex and z from the stored elevation, with 0 when none is found.
// Use Has3DVertex to tell that 0 from a stored one.
void CDrawObject::Get3DVertex(Point3D& p, int index) const {
  CFPoint v = Vertex(index);
  p.x = v.x;
  p.y = v.y;
  p.z = 0.0;
  if (m_compactXData) {
    double z = 0.0;
    if (CompactForm()->FindCompactDouble(*this, ElevationName(index), z))
      p.z = z;
    return;
  }
  const XDataMgr* xdata = FindXDataMgr();
  if (xdata == nullptr || xdata->GetSize() == 0)
    return;
  const QString name = ElevationName(index);
  // Elevations stored first and in vertex order sit at the vertex's own position.
  if (index >= 0 && index < xdata->GetSize()) {
    const XData* item = xdata->GetAt(index);
    // The kind has to be checked before the cast below, since items of other kinds may sit at this
    // position.
    if (item->GetKind() == XData::kindDouble && item->Name() == name) {
      p.z = static_cast<const XDataDouble*>(item)->m_value;
      return;
    }
  }
  p.z = xdata->GetDouble(name, 0);
}

void CDrawObject::Set3DVertex(int index, double x, double y, double z) {
  // A negative index would otherwise store an elevation under a name such as "3D-1".
  if (index < 0)
    return;
  SetVertex(index, CFPoint(x, y));
  SetXDataDouble(ElevationName(index), 0, z);
}

void CDrawObject::Add3DVertex(double x, double y, double z) {
  // The vertex has to be added first: its index, the new count less one, names the elevation.
  AddVertex(CFPoint(x, y));
  Set3DVertex(GetVertexCount() - 1, x, y, z);
}

// Extends the box with the vertices and does not reset it, so several objects can be gathered in
// one box.
void CDrawObject::Get3DVertices(Box3D& box) const {
  for (int i = 0; i < GetVertexCount(); ++i) {
    Point3D p;
    Get3DVertex(p, i);
    box.AddPoint(p);
  }
}

void CDrawObject::Get3DPoints(std::vector<Point3D>& points) const {
  points.clear();
  // Asked once for the whole object, so that a flat one is spared an elevation lookup per vertex.
  const bool withElevations = HasAny3DPoint();
  for (int i = 0; i < GetVertexCount(); ++i) {
    Point3D p;
    if (withElevations) {
      Get3DVertex(p, i);
    } else {
      CFPoint v = Vertex(i);
      p = Point3DFromFPoint(v);
    }
    points.push_back(p);
  }
}

// True as soon as one vertex lacks an elevation. Otherwise the first vertex alone decides:
// 0.000005 counts as zero, 12.5 does not, whatever the other vertices hold.
bool CDrawObject::HasZeroElevation() const {
  if (!HasAll3DPoints())
    return true;
  Point3D first;
  Get3DVertex(first, 0);
  return std::fabs(first.z) < kZeroElevation;
}

// ---------------------------------------------------------------------------
// Terrain marks
// ---------------------------------------------------------------------------

bool CDrawObject::IsBreakline() const {
  // Exactly 1 counts as marked; any other stored number reads as false.
  return GetXDataInt(kBreakline, 0, false) == 1;
}

// Clearing the mark stores a 0 and does not remove the entry.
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
// Draw order
// ---------------------------------------------------------------------------

const char* CDrawObject::GetKindName() const {
  return EntityKindName(GetTypeCode());
}

// One stored number serves both the normal and the on-top state: 1 is normal, 5 is on top, and 0
// is written when either is switched off.
int CDrawObject::GetDrawOrder() const {
  return GetXDataInt(kDrawOrder, 0, true);
}

void CDrawObject::SetDrawOrder(int order) {
  SetXDataInt(kDrawOrder, 0, order);
}

bool CDrawObject::IsDrawOrderNormal() const {
  return GetDrawOrder() == 1;
}

void CDrawObject::SetDrawOrderNormal(bool normal) {
  // Overwrites the shared number, so calling this on an object with order 5 takes that order away,
  // whichever flag is passed.
  SetDrawOrder(normal ? 1 : 0);
}

bool CDrawObject::IsDrawnOnTop() const {
  // The top flag counts as well, so an object with that flag is reported on top whatever its draw
  // order.
  return GetDrawOrder() == 5 || GetTopFlag();
}

void CDrawObject::SetDrawnOnTop(bool onTop) {
  // Switching off stores 0, not 1, so IsDrawOrderNormal is false afterwards. The top flag is not
  // touched here.
  SetDrawOrder(onTop ? 5 : 0);
}

// Width and colour are written from the stored fields, layer and line type through their getters.
void CDrawObject::WriteBatchProperties(BatchCommandWriter& writer) const {
  writer.WriteLayer(GetLayer());
  writer.WriteWidth(m_width);
  writer.WriteLinetype(GetDrawLineType());
  writer.WriteColor(m_color);
}
