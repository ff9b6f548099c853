// The point entity: its number, description and label settings held as
// extended data, the label objects built from them, the marker drawing, hit
// tests, extents, explode and the information text.
#include "entities/CPointObject.h"
#include "entities/EntityKinds.h"

#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "display/LabelCrowding.h"
#include "entities/BatchCommandWriter.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObjectBlocks.h"
#include "entities/CTextLine.h"
#include "entities/CompactXData.h"
#include "entities/SnapCandidates.h"
#include "entities/XDataMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/PointLabelSummary.h"
#include "platform/Archive.h"
#include "geometry/ScalarMath.h"
#include "util/CommandIds.h"
#include "util/ParallelParts.h"
#include "util/UtilServices.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

IMPLEMENT_SERIAL(CPointObject, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakePointObject() {
  return std::make_unique<CPointObject>();
}

namespace {

// Zoom scales below this are taken as this, and changes below it keep the labels.
constexpr double kPointZoomTolerance = 0.00001;
// Labels are drawn only when the drawing spans this much of the screen (inches).
constexpr double kMinLabelledExtent = 0.05;
// Below this many pixels for the smaller extent the labels shrink.
constexpr double kTinyDrawingPixels = 6.0;
// A text label whose characters stand less high than this on the screen, too
// small to read, draws as its box.
constexpr int kLabelBoxPixels = 6;
// Points a thread summarizes before it asks for more.
constexpr size_t kSummaryBlockSize = 1024;

// Counted up by every change of a point's PixelLabelLook (summaries are made on several threads).
std::atomic<std::uint64_t> g_labelLookRevision{1};

void NoteLabelLookChange() {
  g_labelLookRevision.fetch_add(1, std::memory_order_relaxed);
}

const QString kNumberName = QStringLiteral("PTNUM");
const QString kDescriptionName = QStringLiteral("DESC");
const QString kFontName = QStringLiteral("F2FFont");
const QString kMarkerName = QStringLiteral("F2FElevMarker");
const QString kVarsName = QStringLiteral("F2FVars");

PointLabelServices g_neutralServices;
PointLabelServices* g_services = nullptr;

template <class T>
T ReadField(const F2FVarsRecord& record, int offset) {
  T value{};
  std::memcpy(&value, record.data() + offset, sizeof value);
  return value;
}

template <class T>
void WriteField(F2FVarsRecord& record, int offset, T value) {
  std::memcpy(record.data() + offset, &value, sizeof value);
}

bool LabelShown(const F2FVarsRecord& record, int kind) {
  return ReadField<qint32>(record, F2FVarsField::kLabelDisplay + 4 * kind) != 0;
}

QString LengthText(double length) {
  return DistanceToText(length, true);
}

// Lengths without unit suffix, as decimal numbers even in feet and inches.
QString DecimalLengthText(double length) {
  const Settings& configuration = *GetSettingValues();
  return FormatDistanceAs(length, configuration.DecimalValue, false, false, false, true);
}

// "(x , y)": built in one buffer, as the summaries of a large load make one a point.
QString CoordinateLabelText(const Point3D& p) {
  const QString x = DecimalLengthText(p.x);
  const QString y = DecimalLengthText(p.y);
  QString text;
  text.reserve(x.size() + y.size() + 5);
  text += u'(';
  text += x;
  text += QLatin1String(" , ");
  text += y;
  text += u')';
  return text;
}

// CoordinateLabelText written into out; empty where a length is no plain decimal text.
QStringView CoordinateLabelChars(const Point3D& p, std::array<char16_t, 64>& out) {
  const std::span<char16_t> room(out);
  constexpr std::u16string_view kBetween = u" , ";
  size_t at = 0;
  out[at++] = u'(';
  const int x = DecimalLengthChars(p.x, room.subspan(at, room.size() - at - kBetween.size() - 1));
  if (x == 0)
    return {};
  at += size_t(x);
  at = size_t(std::copy(kBetween.begin(), kBetween.end(), out.begin() + qsizetype(at)) - out.begin());
  const int y = DecimalLengthChars(p.y, room.subspan(at, room.size() - at - 1));
  if (y == 0)
    return {};
  at += size_t(y);
  out[at++] = u')';
  return QStringView(out.data(), qsizetype(at));
}

// Holds the context's drawing-loop switch at 0 while labels draw, and puts the
// pen back afterwards, on every path.
class PointLabelDrawingScope {
public:
  explicit PointLabelDrawingScope(CWorldDC& dc)
      : m_dc(dc), m_pen(dc.GetSelectedPen()), m_drawingLoop(std::exchange(dc.m_drawingLoop, 0)) {}
  ~PointLabelDrawingScope() {
    m_dc.m_drawingLoop = m_drawingLoop;
    if (m_pen != nullptr)
      m_dc.SelectPen(m_pen);
  }
  PointLabelDrawingScope(const PointLabelDrawingScope&) = delete;
  PointLabelDrawingScope& operator=(const PointLabelDrawingScope&) = delete;

private:
  CWorldDC& m_dc;
  const CPen* m_pen;
  int m_drawingLoop;
};

bool LayerDisplayed(int layer) {
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  return document == nullptr || document->GetLayerTable().IsDisplayed(layer);
}

// Whether each layer of a label look is displayed: the table asked once, and
// once a layer (a look's labels mostly share theirs), since every point of a
// paint asks.
void LookLayersDisplayed(const PointLabelLook& look, std::array<bool, PointLabelLook::kMaxParts>& shown) {
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  const CLayerTable* table = document != nullptr ? &document->GetLayerTable() : nullptr;
  for (int i = 0; i < look.count; ++i) {
    const int layer = look.layers[size_t(i)];
    shown[size_t(i)] = i > 0 && layer == look.layers[size_t(i - 1)] ? shown[size_t(i - 1)]
                       : table == nullptr                           ? true
                                                                    : table->IsDisplayed(layer);
  }
}

}  // namespace

// The labels a point built for drawing and the zoom they follow: few points
// of a large drawing are ever drawn readable, so they live in the side record.
class CPointObject::PointLabelObjects final : public DrawObjectCache {
public:
  CDrawObjectArray labels;
  // The zoom the labels follow, 0 when they do not follow the screen.
  double scale = 0.0;
};

PointLabelServices& GetPointLabelServices() {
  return g_services != nullptr ? *g_services : g_neutralServices;
}

PointLabelServices* SetPointLabelServices(PointLabelServices* services) {
  return std::exchange(g_services, services);
}

// ---------------------------------------------------------------------------
// Construction and copies
// ---------------------------------------------------------------------------

CPointObject::CPointObject() = default;

CPointObject::CPointObject(const CFPoint& p, int layer, COLORREF color, int lineType)
    : CDrawObject(color, 0, layer, lineType) {
  AddVertex(p);
}

CPointObject::CPointObject(double x, double y, double z, int layer, COLORREF color, int lineType)
    : CPointObject(CFPoint(x, y), layer, color, lineType) {
  Set3DVertex(0, x, y, z);
}

CPointObject::CPointObject(const CPointObject& like, double x, double y, std::optional<double> z)
    : CDrawObject(LikeObject{}, like) {
  AddVertex(CFPoint(x, y));
  if (z)
    Set3DVertex(0, x, y, *z);
}

CPointObject::CPointObject(const CPointObject& like, double x, double y, std::optional<double> z, QStringView number,
                           const QString& description, const QByteArray& labelSettings, const QString& font,
                           const QString& marker)
    : CDrawObject(LikeObject{}, like) {
  AddVertex(CFPoint(x, y));
  // A new point has no list: its values, the elevation too, are in its own form.
  m_values.AddLoadedValues(z, number, description, font, marker, labelSettings);
  if (!m_values.IsEmpty())
    SetHoldsCompactXData(true);
}

CPointObject::~CPointObject() = default;

static_assert(alignof(CPointObject) <= CPointObjectBlocks::kAlignment);

void* CPointObject::operator new(std::size_t bytes) {
  return CPointObjectBlocks::Allocate(bytes);
}

void CPointObject::operator delete(void* object, std::size_t bytes) noexcept {
  CPointObjectBlocks::Free(object, bytes);
}

void CPointObject::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  if (ar.IsStoring() || HoldsCompactXData() || !m_extras || !m_extras->xData)
    return;
  if (m_values.TakeList(*m_extras->xData)) {
    m_extras->xData.reset();
    SetHoldsCompactXData(true);
  }
}

// ---------------------------------------------------------------------------
// The point's own form of its extended values
// ---------------------------------------------------------------------------

// The one form of every point's values: each hook is the point's own.
class CPointObject::ValuesForm final : public CompactXDataForm {
public:
  bool FindCompactDouble(const CDrawObject& owner, const QString& name, double& value) const override {
    return Point(owner).FindCompactDouble(name, value);
  }
  bool FindCompactString(const CDrawObject& owner, const QString& name, QString& value) const override {
    return Point(owner).FindCompactString(name, value);
  }
  const QByteArray* FindCompactBlob(const CDrawObject& owner, const QString& name) const override {
    return Point(owner).FindCompactBlob(name);
  }
  bool SetCompactDouble(CDrawObject& owner, const QString& name, double value) const override {
    return Point(owner).SetCompactDouble(name, value);
  }
  bool SetCompactString(CDrawObject& owner, const QString& name, const QString& value) const override {
    return Point(owner).SetCompactString(name, value);
  }
  std::unique_ptr<XDataMgr> MakeCompactXDataList(const CDrawObject& owner) const override {
    return Point(owner).MakeCompactXDataList();
  }
  bool CopyCompactXData(CDrawObject& owner, const CDrawObject& other) const override {
    return Point(owner).CopyCompactXData(other);
  }
  void DropCompactXData(const CDrawObject& owner) const override { Point(owner).DropCompactXData(); }

private:
  // Only a point hands this form out, always with itself.
  static const CPointObject& Point(const CDrawObject& owner) { return static_cast<const CPointObject&>(owner); }
  static CPointObject& Point(CDrawObject& owner) { return static_cast<CPointObject&>(owner); }
};

const CompactXDataForm* CPointObject::CompactForm() const {
  static const ValuesForm kForm;
  return &kForm;
}

bool CPointObject::FindCompactDouble(const QString& name, double& value) const {
  return m_values.FindDouble(name, value);
}

bool CPointObject::FindCompactString(const QString& name, QString& value) const {
  return m_values.FindString(name, value);
}

const QByteArray* CPointObject::FindCompactBlob(const QString& name) const {
  return m_values.FindBlob(name);
}

bool CPointObject::SetCompactDouble(const QString& name, double value) {
  if (!m_values.SetDouble(name, value))
    return false;
  SetHoldsCompactXData(true);
  return true;
}

bool CPointObject::SetCompactString(const QString& name, const QString& value) {
  if (!m_values.SetString(name, value))
    return false;
  SetHoldsCompactXData(true);
  return true;
}

std::unique_ptr<XDataMgr> CPointObject::MakeCompactXDataList() const {
  return m_values.MakeList();
}

bool CPointObject::CopyCompactXData(const CDrawObject& other) {
  const auto* point = dynamic_cast<const CPointObject*>(&other);
  if (point == nullptr)
    return false;
  m_values = point->m_values;
  return true;
}

void CPointObject::DropCompactXData() const {
  m_values.Clear();
}

CPointObject& CPointObject::CopyFrom(const CPointObject& other) {
  if (&other != this)
    Assign(&other);
  return *this;
}

std::unique_ptr<CDrawObject> CPointObject::Clone() const {
  auto point = std::make_unique<CPointObject>();
  point->CopyFrom(*this);
  return point;
}

void CPointObject::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  DropBuiltLabels();
  // Only a look that was there changes: points made by the million on
  // several threads would all bump the one shared counter.
  if (m_labelSummary) {
    m_labelSummary.reset();
    NoteLabelLookChange();
  }
}

CPointObject::PointLabelObjects* CPointObject::FindLabelObjects() const {
  return static_cast<PointLabelObjects*>(GetEntityCache());
}

void CPointObject::DropBuiltLabels() const {
  PointLabelObjects* built = FindLabelObjects();
  if (built != nullptr && !built->labels.IsEmpty()) {
    built->labels.DeleteAll();
    NoteLabelLookChange();
  }
}

const void* CPointObject::PixelLabelLook() const {
  // Labels built for this point look like no other point's.
  return !Labels().IsEmpty() ? static_cast<const void*>(this)
         : m_labelSummary    ? static_cast<const void*>(&m_labelSummary->Look())
                             : nullptr;
}

std::uint64_t CPointObject::LabelLookRevision() {
  return g_labelLookRevision.load(std::memory_order_relaxed);
}

const CDrawObjectArray& CPointObject::Labels() const {
  static const CDrawObjectArray kNoLabels;
  const PointLabelObjects* built = FindLabelObjects();
  return built != nullptr ? built->labels : kNoLabels;
}

double CPointObject::GetLabelScale() const {
  const PointLabelObjects* built = FindLabelObjects();
  return built != nullptr ? built->scale : 0.0;
}

// ---------------------------------------------------------------------------
// Number, description and label settings
// ---------------------------------------------------------------------------

bool CPointObject::HasPointNumber() const {
  if (HoldsCompactXData())
    return m_values.HasNumberText();
  if (!GetXDataString(kNumberName, 0).isEmpty())
    return true;
  return GetXDataInt(kNumberName, 0, false) >= 1;
}

QString CPointObject::PointNumberText() const {
  if (HoldsCompactXData())
    return m_values.NumberText();
  const QString text = GetXDataString(kNumberName, 0);
  if (!text.isEmpty())
    return text;
  const int number = GetXDataInt(kNumberName, 0, false);
  return number > 0 ? QString::number(number) : QString();
}

void CPointObject::GetPointNumber(QString& text) {
  text = PointNumberText();
  // The own form holds no number kept only as an integer.
  if (HoldsCompactXData())
    return;
  if (!text.isEmpty() && GetXDataString(kNumberName, 0).isEmpty())
    SetXDataString(kNumberName, 0, text);
}

void CPointObject::SetPointNumber(const QString& text) {
  SetXDataString(kNumberName, 0, text);
}

void CPointObject::GetDescription(QString& text) const {
  text = GetXDataString(kDescriptionName, 0);
}

void CPointObject::SetDescription(const QString& text) {
  SetXDataString(kDescriptionName, 0, text);
}

bool CPointObject::HasLabelSettings() const {
  if (HoldsCompactXData())
    return m_values.Settings() != nullptr && !m_values.Settings()->font.isEmpty();
  return !GetXDataString(kFontName, 0).isEmpty();
}

void CPointObject::StoreLabelSettings(bool on, const F2FVarsRecord& record, const QString& font,
                                      const QString& marker) {
  StoreLabelSettings(on, on ? LabelSettingsBytes(record) : QByteArray(), font, marker);
}

QByteArray CPointObject::LabelSettingsBytes(const F2FVarsRecord& record) {
  return QByteArray(record.data(), qsizetype(record.size()));
}

void CPointObject::StoreLabelSettings(bool on, const QByteArray& record, const QString& font,
                                      const QString& marker) {
  // The point's own form takes them while the list would hold only its values;
  // taking them off an object without a list leaves an empty list, as ever.
  if (HoldsCompactXData() || (on && !HasXData())) {
    SurveyPointValues values = m_values;
    values.StoreSettings(on, font, marker, record);
    if (!values.IsEmpty()) {
      m_values = std::move(values);
      SetHoldsCompactXData(true);
      return;
    }
  }
  XDataMgr& xData = GetXDataMgr();
  // A new point has nothing to take away.
  if (xData.GetSize() > 0) {
    xData.RemoveStrings(kFontName);
    xData.RemoveStrings(kMarkerName);
    xData.RemoveBlobs(kVarsName);
  }
  if (!on)
    return;
  xData.Reserve(xData.GetSize() + 3);
  xData.SetString(kFontName, 0, font);
  xData.SetString(kMarkerName, 0, marker);
  xData.SetBlob(kVarsName, 0, record);
}

void CPointObject::StoreCurrentLabelSettings(bool on) {
  PointLabelServices& services = GetPointLabelServices();
  StoreLabelSettings(on, services.CurrentLabelRecord(), services.CurrentLabelFont(),
                     services.CurrentElevMarkerName());
}

bool CPointObject::LoadLabelSettings(F2FVarsRecord& record, QString& font, QString& marker) const {
  if (HoldsCompactXData()) {
    const PointLabelSettingsData* settings = m_values.Settings();
    if (settings == nullptr || settings->font.isEmpty() || settings->record.isEmpty())
      return false;
    // The texts of a load's points are one: held again without touching their
    // count, which every thread measuring them would contend for.
    if (!font.isSharedWith(settings->font))
      font = settings->font;
    if (!marker.isSharedWith(settings->marker))
      marker = settings->marker;
    std::memcpy(record.data(), settings->record.constData(),
                size_t(std::min<qsizetype>(settings->record.size(), qsizetype(record.size()))));
    return true;
  }
  font = GetXDataString(kFontName, 0);
  if (font.isEmpty())
    return false;
  marker = GetXDataString(kMarkerName, 0);
  int length = 0;
  const char* bytes = GetXDataBlob(kVarsName, 0, length);
  if (bytes == nullptr || length <= 0)
    return false;
  std::memcpy(record.data(), bytes, size_t(std::min<int>(length, int(record.size()))));
  return true;
}

void CPointObject::MakeCurrent() {
  CDrawObject::MakeCurrent();
  if (!HasLabelSettings())
    return;
  PointLabelServices& services = GetPointLabelServices();
  QString font;
  QString marker;
  if (LoadLabelSettings(services.CurrentLabelRecord(), font, marker)) {
    services.SetCurrentLabelFont(font);
    services.SetCurrentElevMarkerName(marker);
  }
}

bool CPointObject::LoadElevationMarker(const QString& name) const {
  PointLabelServices& services = GetPointLabelServices();
  if (services.HasComponentDefinition(name))
    return true;
  QString path = GetSettingValues()->ComponentPath;
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  path += name;
  if (QFileInfo(name).suffix().isEmpty())
    path += QStringLiteral(".zqc");
  if (!QFileInfo::exists(path))
    return false;
  return services.LoadComponentFile(path) && services.HasComponentDefinition(name);
}

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

double CPointObject::ScreenLabelFactor(double zoom) {
  PointLabelServices& services = GetPointLabelServices();
  if (!services.IsCommandIdleOrTransparent())
    return 1.0;
  const CFRect extents = services.DocumentExtents();
  if (!extents.IsValid())
    return 1.0;
  const double smaller = std::min(extents.Width(), extents.Height());
  const double pixels = smaller * zoom;
  return pixels < kTinyDrawingPixels ? std::fabs(pixels / kTinyDrawingPixels) : 1.0;
}

bool CPointObject::EnsureLabels() const {
  F2FVarsRecord record{};
  QString font;
  QString marker;
  if (!LoadLabelSettings(record, font, marker))
    return false;

  double zoom = GetDrawObjectContext().GetViewZoomScale();
  if (std::fabs(zoom) < kPointZoomTolerance)
    zoom = kPointZoomTolerance;
  const bool screenSize = ReadField<qint32>(record, F2FVarsField::kUseScreenSizeText) != 0;
  if (!Labels().IsEmpty() && !(screenSize && !DoublesEqual(zoom, GetLabelScale(), kPointZoomTolerance)))
    return true;

  // Labels laid out again for another zoom leave the extents the old ones gave.
  if (!Labels().IsEmpty())
    ExtentsCache().SetRectEmpty();
  DropBuiltLabels();

  PointLabelServices& services = GetPointLabelServices();
  double scale = 0.0;
  if (!screenSize) {
    scale = 0.0;
  } else if (services.IsPrintRunning()) {
    const double printScale = GetSettingValues()->PrintScale;
    WriteField(record, F2FVarsField::kTextScaleFactor, printScale);
    // A print scale of 0 must not give an infinite label scale.
    scale = printScale != 0.0 ? 1.0 / printScale : 0.0;
  } else {
    WriteField(record, F2FVarsField::kTextScaleFactor, ScreenLabelFactor(zoom) / zoom);
    scale = zoom;
  }
  CDrawObjectArray labels;
  BuildLabels(labels, record, font, marker);
  if (labels.IsEmpty())
    return false;
  PointLabelObjects* built = FindLabelObjects();
  if (built == nullptr) {
    auto made = std::make_unique<PointLabelObjects>();
    built = made.get();
    SetEntityCache(std::move(made));
  }
  built->labels = std::move(labels);
  built->scale = scale;
  NoteLabelLookChange();
  return true;
}

void CPointObject::BuildLabels(CDrawObjectArray& out, const F2FVarsRecord& record, const QString& font,
                               const QString& marker, bool tagged) const {
  Point3D p;
  Get3DVertex(p, 0);
  const QString number = PointNumberText();
  // Labels only measured need no tag of their point: each costs a record.
  const QString tag = tagged ? number : QString();
  PointLabelServices& services = GetPointLabelServices();
  auto add = [&out](std::unique_ptr<CDrawObject> label) {
    if (label)
      out.Add(std::move(label));
  };
  if (LabelShown(record, kLabelNumber) && !number.isEmpty())
    add(services.PlacePointNumberLabel(p, number, record, font));
  QString description;
  GetDescription(description);
  if (LabelShown(record, kLabelDescription) && !description.isEmpty())
    add(services.PlaceDescriptionLabel(p, tag, description, record, font));
  if (LabelShown(record, kLabelElevation)) {
    add(services.PlaceElevationLabel(p, tag, record, font));
    if (ReadField<qint32>(record, F2FVarsField::kUseElevMarker) != 0 && !marker.isEmpty())
      LoadElevationMarker(marker);
  }
  if (LabelShown(record, kLabelCoordinates)) {
    add(services.PlaceCoordinateLabel(p, tag, CoordinateLabelText(p), record, font));
  }
}

// ---------------------------------------------------------------------------
// Label summaries
// ---------------------------------------------------------------------------

bool CPointObject::NeedsLabelSummary(LabelSettings& settings, bool& apart) const {
  if (IsErased() || !Labels().IsEmpty() || m_labelSummary)
    return false;
  // The points of a load share one settings record: read again only when
  // the next point holds another.
  const PointLabelSettingsData* shared = HoldsCompactXData() ? m_values.Settings() : nullptr;
  if (shared == nullptr || shared != settings.source) {
    settings.source = nullptr;
    settings.record = {};
    if (!LoadLabelSettings(settings.record, settings.font, settings.marker))
      return false;
    settings.source = shared;
  }
  // Screen-size labels change with the zoom: they are built as drawn.
  if (ReadField<qint32>(settings.record, F2FVarsField::kUseScreenSizeText) != 0)
    return false;
  // Loading a marker changes the document: one thread only.
  apart = !(LabelShown(settings.record, kLabelElevation) &&
            ReadField<qint32>(settings.record, F2FVarsField::kUseElevMarker) != 0 && !settings.marker.isEmpty());
  return true;
}

bool CPointObject::MeasureLabelsOf(const LabelSettings& settings, bool apart, PointLabelMeasures& out,
                                   int& count) const {
  count = 0;
  const F2FVarsRecord& record = settings.record;
  Point3D p;
  if (HoldsCompactXData() && !m_vertices.empty()) {
    // The elevation as Get3DVertex finds it, without looking for it by name.
    p = {m_vertices[0].x, m_vertices[0].y,
         m_values.Has(SurveyPointValues::kElevation) ? m_values.Elevation() : 0.0};
  } else {
    Get3DVertex(p, 0);
  }
  // Views of the point's own texts where it holds them: a large load measures
  // millions, and no text need be made or shared between threads for it.
  std::array<char16_t, 10> digits;
  QString numberText;
  QString descriptionText;
  QStringView number;
  QStringView description;
  if (HoldsCompactXData()) {
    number = m_values.NumberView(digits);
    description = m_values.DescriptionView();
  } else {
    numberText = PointNumberText();
    GetDescription(descriptionText);
    number = numberText;
    description = descriptionText;
  }
  std::array<char16_t, 64> coordinateChars;
  QString coordinateText;
  QStringView coordinates;
  if (LabelShown(record, kLabelCoordinates)) {
    coordinates = CoordinateLabelChars(p, coordinateChars);
    if (coordinates.isEmpty()) {
      coordinateText = CoordinateLabelText(p);
      coordinates = coordinateText;
    }
  }
  if (GetPointLabelServices().MeasurePointLabels(p, number, description, coordinates, record, settings.font, out,
                                                 count)) {
    // Loading the marker changes the document: never apart (see NeedsLabelSummary).
    if (LabelShown(record, kLabelElevation) && ReadField<qint32>(record, F2FVarsField::kUseElevMarker) != 0 &&
        !settings.marker.isEmpty())
      LoadElevationMarker(settings.marker);
    return true;
  }
  CDrawObjectArray labels;
  BuildLabels(labels, record, settings.font, settings.marker, false);
  for (const auto& label : labels) {
    if (count == int(out.size()))
      break;
    // Texts of a prepared font measure apart; what other objects read is not known.
    if (apart && label->GetTypeCode() != EntityType::kTextLine)
      return false;
    PointLabelMeasure& measure = out[size_t(count)];
    label->GetExtents(measure.box);
    measure.layer = label->GetLayer();
    measure.colour = label->GetEffectiveColor();
    measure.height = label->GetTypeCode() == EntityType::kTextLine
                         ? float(static_cast<const CTextLine&>(*label).GetTextSize().cy)
                         : 0.0f;
    ++count;
  }
  return true;
}

bool CPointObject::MeasureLabels(PointLabelMeasures& out, int& count) const {
  LabelSettings settings;
  count = 0;
  if (!LoadLabelSettings(settings.record, settings.font, settings.marker))
    return false;
  return MeasureLabelsOf(settings, false, out, count);
}

bool CPointObject::ScreenLabelReach(CFRect& inches) const {
  inches = CFRect();
  LabelSettings settings;
  // Summarized labels never follow the screen.
  if (m_labelSummary || IsErased() || m_vertices.empty() || !LoadLabelSettings(settings.record, settings.font, settings.marker) ||
      ReadField<qint32>(settings.record, F2FVarsField::kUseScreenSizeText) == 0)
    return false;
  // Built at a zoom z the labels take the scale factor (at most 1)/z: at a
  // factor of 1 their world lengths are screen inches.
  WriteField(settings.record, F2FVarsField::kTextScaleFactor, 1.0);
  PointLabelMeasures measures;
  int count = 0;
  if (!MeasureLabelsOf(settings, false, measures, count))
    return true;
  PointLabelLook look;
  look.count = count;
  for (int i = 0; i < count; ++i)
    look.layers[size_t(i)] = measures[size_t(i)].layer;
  std::array<bool, PointLabelLook::kMaxParts> shown{};
  LookLayersDisplayed(look, shown);
  const CFPoint& p = m_vertices[0];
  bool any = false;
  for (int i = 0; i < count; ++i) {
    CFRect box = measures[size_t(i)].box;
    if (!shown[size_t(i)] || box.IsEmpty())
      continue;
    box.NormalizeRect();
    box.OffsetRect(-p.x, -p.y);
    if (any)
      inches.UnionRect(box);
    else
      inches = box;
    any = true;
  }
  return true;
}

bool CPointObject::Summarize(const LabelSettings& settings, bool apart) const {
  PointLabelMeasures measures;
  int count = 0;
  if (!MeasureLabelsOf(settings, apart, measures, count))
    return false;
  PointLabelLook look;
  // The boxes where they were measured: a copy cleared for each point cost more than the copy.
  std::array<const CFRect*, PointLabelLook::kMaxParts> boxes{};
  look.count = count;
  for (int i = 0; i < count; ++i) {
    look.layers[size_t(i)] = measures[size_t(i)].layer;
    look.colours[size_t(i)] = measures[size_t(i)].colour;
    look.heights[size_t(i)] = measures[size_t(i)].height;
    boxes[size_t(i)] = &measures[size_t(i)].box;
  }
  // The caller notes the change once for the whole batch: points summarised
  // on several threads would all bump the one shared counter.
  m_labelSummary = std::make_unique<PointLabelSummary>(look, boxes);
  return true;
}

void CPointObject::SummarizeLabels(const CDrawObjectArray& objects, qsizetype parts) {
  SummarizeLabelsOf(objects, parts);
}

void CPointObject::SummarizeLabels(const CDrawObjectPtrArray& objects, qsizetype parts) {
  SummarizeLabelsOf(objects, parts);
}

template <class Objects>
void CPointObject::SummarizeLabelsOf(const Objects& objects, qsizetype parts) {
  const auto pointAt = [&objects](qsizetype i) -> const CPointObject* {
    const CDrawObject* object = objects.GetAt(i);
    // Only a point answers the point's type code: no cast need be searched for.
    return object->GetTypeCode() == EntityType::kPoint ? static_cast<const CPointObject*>(object) : nullptr;
  };
  const auto count = size_t(objects.GetSize());
  if (parts <= 0) {
    // Threads only for many labelled points not yet summarized: the extents
    // of a drawing are asked again and again, its points summarized once.
    // Counted only as far as the count could change the parts: a fresh load
    // of millions need not be walked twice.
    const size_t enough = HeavyWorkCountForMostParts();
    size_t unbuilt = 0;
    for (qsizetype i = 0; i < objects.GetSize() && unbuilt < enough; ++i) {
      const CPointObject* point = pointAt(i);
      unbuilt += point != nullptr && point->Labels().IsEmpty() && !point->m_labelSummary &&
                         point->HasLabelSettings()
                     ? 1
                     : 0;
    }
    // Every point summarized already: the usual case once a drawing is open.
    if (unbuilt == 0)
      return;
    parts = PartsForHeavyWork(unbuilt);
  }
  // The font of the first point is made ready for the other threads; the
  // points of any other font, which would load it, wait for this thread.
  QStringList ready;
  if (parts > 1) {
    for (qsizetype i = 0; i < objects.GetSize(); ++i) {
      LabelSettings settings;
      bool apart = false;
      const CPointObject* point = pointAt(i);
      if (point != nullptr && point->NeedsLabelSummary(settings, apart) && apart) {
        // A name the text settings would cut short names another font.
        if (settings.font.size() < CTextSettings::kFontNameSize && CTextLine::PrepareFontForThreads(settings.font))
          ready << settings.font;
        break;
      }
    }
  }
  const bool threads = parts > 1;
  // Blocks handed to whichever thread comes free: on a loaded machine some
  // threads fall behind, and equal shares would all wait for the slowest.
  const size_t blocks = (count + kSummaryBlockSize - 1) / kSummaryBlockSize;
  std::atomic<size_t> nextBlock{0};
  // The points left for this thread, by block: taken in the array's order.
  std::vector<std::vector<const CPointObject*>> waiting(blocks);
  ForEachPart(size_t(std::max<qsizetype>(parts, 1)), parts, [&](qsizetype, size_t, size_t) {
    // Kept from point to point: the texts of one load's settings are then
    // held once, not copied (and counted) for each point.
    LabelSettings settings;
    for (size_t block = nextBlock++; block < blocks; block = nextBlock++) {
      std::vector<const CPointObject*> left;
      const size_t to = std::min(count, (block + 1) * kSummaryBlockSize);
      for (size_t i = block * kSummaryBlockSize; i < to; ++i) {
        const CPointObject* point = pointAt(qsizetype(i));
        bool apart = false;
        if (point == nullptr || !point->NeedsLabelSummary(settings, apart))
          continue;
        if (!threads)
          point->Summarize(settings, false);
        else if (!apart || !ready.contains(settings.font, Qt::CaseInsensitive) || !point->Summarize(settings, true))
          left.push_back(point);
      }
      waiting[block] = std::move(left);
    }
  });
  for (const auto& left : waiting) {
    for (const CPointObject* point : left) {
      LabelSettings settings;
      bool apart = false;
      if (point->NeedsLabelSummary(settings, apart))
        point->Summarize(settings, false);
    }
  }
  NoteLabelLookChange();
}

bool CPointObject::HasExtentsFromSummary() const {
  if (!m_labelSummary || !Labels().IsEmpty())
    return false;
  const PointLabelLook& look = m_labelSummary->Look();
  std::array<bool, PointLabelLook::kMaxParts> shown{};
  LookLayersDisplayed(look, shown);
  return look.count > 0 && std::all_of(shown.begin(), shown.begin() + look.count, [](bool on) { return on; });
}

bool CPointObject::SummaryExtents(CFRect& r, const PointLabelLook*& shownLook) const {
  if (!m_labelSummary || !Labels().IsEmpty())
    return false;
  const PointLabelLook* look = &m_labelSummary->Look();
  if (look != shownLook) {
    if (!HasExtentsFromSummary())
      return false;
    shownLook = look;
  }
  // GetExtentsXf's road with every label shown.
  CFRect labels;
  m_labelSummary->Union(labels);
  CFRect box;
  if (!m_vertices.empty())
    box.AddPoint(m_vertices[0]);
  if (!labels.IsEmpty())
    box.UnionRect(labels);
  r = box;
  return true;
}

bool CPointObject::ShownSummaryBox(CFRect& box, bool exact) const {
  const PointLabelLook& look = m_labelSummary->Look();
  std::array<bool, PointLabelLook::kMaxParts> partShown{};
  bool shown = false;
  bool all = true;
  LookLayersDisplayed(look, partShown);
  for (int i = 0; i < look.count; ++i) {
    shown = shown || partShown[size_t(i)];
    all = all && partShown[size_t(i)];
  }
  if (!shown)
    return false;
  if (all) {
    m_labelSummary->Union(box);
    return true;
  }
  // Some labels hidden: their boxes, measured again, give the exact union.
  PointLabelMeasures measures;
  int count = 0;
  const bool measured = exact && MeasureLabels(measures, count) && count == look.count;
  bool any = false;
  for (int i = 0; i < look.count; ++i) {
    if (!partShown[size_t(i)])
      continue;
    const CFRect part = measured ? measures[size_t(i)].box : m_labelSummary->PartBox(i);
    if (part.IsEmpty())
      continue;
    if (any)
      box.UnionRect(part);
    else
      box = part;
    any = true;
  }
  return true;
}

bool CPointObject::SkipsLabelDrawing(CWorldDC& dc, const CFTransform& t, bool& shown) const {
  shown = false;
  if (!Labels().IsEmpty() || !m_labelSummary || !t.IsIdentity())
    return false;
  CFRect box;
  shown = ShownSummaryBox(box, false);
  if (!shown)
    return true;
  const CFPoint origin = dc.DeviceToWorld(POINT{0, 0});
  const CFPoint step = dc.DeviceToWorld(POINT{1, 0});
  const double pixel = std::hypot(step.x - origin.x, step.y - origin.y);
  // Within one pixel they would only mark the point's own place.
  return std::fabs(box.Width()) < pixel && std::fabs(box.Height()) < pixel;
}

bool CPointObject::SharesDrawnPixel(CWorldDC& dc, const CFTransform& t, const CFPoint& p, int halfPixels) const {
  DeviceContext& output = dc.GetOutput();
  if (!t.IsIdentity() || !dc.IsScreenOutput() || output.GetROP2() != R2_COPYPEN || GetDrawErase() != 0 ||
      IsDrawHighlightA())
    return false;
  const void* labels = PixelLabelLook();
  const CPen& pen = output.GetCurrentPen();
  const POINT pixel = dc.WorldToDevice(p);
  const LabelCrowding::MarkLook look{pen.GetColor(), pen.GetWidth(), pen.GetStyle(), halfPixels, labels};
  return !dc.GetLabelCrowding().TakeMark(QPoint(pixel.x, pixel.y), look);
}

bool CPointObject::PlanLabels(CWorldDC& dc, const CFTransform& t, LabelPlan& plan) const {
  if (!t.IsIdentity() || !dc.IsScreenOutput() || dc.GetOutput().GetROP2() != R2_COPYPEN)
    return false;
  if (Labels().IsEmpty()) {
    if (!m_labelSummary)
      return false;
    const PointLabelLook& look = m_labelSummary->Look();
    plan.count = look.count;
    std::array<bool, PointLabelLook::kMaxParts> shown{};
    LookLayersDisplayed(look, shown);
    for (int i = 0; i < plan.count; ++i) {
      plan.forms[size_t(i)] = shown[size_t(i)] ? LabelForm::kText : LabelForm::kHidden;
      plan.colours[size_t(i)] = look.colours[size_t(i)];
      plan.boxes[size_t(i)] = m_labelSummary->PartBox(i);
      plan.heights[size_t(i)] = look.heights[size_t(i)];
    }
  } else {
    // Screen-size labels are laid out again for this zoom before they are placed.
    if (!EnsureLabels())
      return false;
    // Built labels that do not fit the plan's four parts draw as texts.
    const CDrawObjectArray& labels = Labels();
    if (labels.GetSize() > qsizetype(plan.forms.size()))
      return false;
    plan.count = int(labels.GetSize());
    for (int i = 0; i < plan.count; ++i) {
      const CDrawObject& label = *labels[i];
      plan.forms[size_t(i)] = LayerDisplayed(label.GetLayer()) ? LabelForm::kText : LabelForm::kHidden;
      plan.colours[size_t(i)] = label.GetEffectiveColor();
      label.GetExtents(plan.boxes[size_t(i)]);
      if (label.GetTypeCode() == EntityType::kTextLine)
        plan.heights[size_t(i)] = static_cast<const CTextLine&>(label).GetTextSize().cy;
    }
  }
  LabelCrowding& crowding = dc.GetLabelCrowding();
  const CFPoint origin = dc.DeviceToWorld(POINT{0, 0});
  const CFPoint step = dc.DeviceToWorld(POINT{1, 0});
  const double pixel = std::hypot(step.x - origin.x, step.y - origin.y);
  for (int i = 0; i < plan.count; ++i) {
    LabelForm& form = plan.forms[size_t(i)];
    if (form == LabelForm::kHidden)
      continue;
    plan.shown = true;
    const CFRect& box = plan.boxes[size_t(i)];
    const POINT a = dc.WorldToDevice(CFPoint(box.left, box.bottom));
    const POINT b = dc.WorldToDevice(CFPoint(box.right, box.top));
    // Corners by their least and greatest pixels: a box under a pixel high
    // whose corners round to neighbouring rows still takes one.
    const QRect device(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    if (crowding.IsCrowded(device))
      form = LabelForm::kCrowded;
    else if (std::fabs(plan.heights[size_t(i)]) < kLabelBoxPixels * pixel && plan.heights[size_t(i)] != 0.0)
      form = LabelForm::kBox;
    if (form != LabelForm::kCrowded)
      crowding.AddLabel(device);
    plan.text = plan.text || form == LabelForm::kText;
  }
  return true;
}

void CPointObject::DrawPlannedLabels(CWorldDC& dc, const LabelPlan& plan) {
  const int erase = (GetDrawErase() != 0 && IsEraseDithered()) ? 2 : GetDrawErase();
  const PointLabelDrawingScope scope(dc);
  if (plan.text && EnsureLabels() && Labels().GetSize() >= plan.count) {
    const int highlight = GetDrawErase() != 0 ? 0 : (IsHighlighted() || IsDrawHighlightB()) ? 1 : 0;
    for (int i = 0; i < plan.count; ++i) {
      if (plan.forms[size_t(i)] != LabelForm::kText)
        continue;
      CDrawObject* label = FindLabelObjects()->labels[i];
      label->SetHighlighted(highlight != 0);
      label->SetDrawErase(erase);
      label->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    }
  }
  // Boxes take the pen their label would draw with.
  for (int i = 0; i < plan.count; ++i) {
    if (plan.forms[size_t(i)] != LabelForm::kBox)
      continue;
    dc.SelectPen(SelectPenForDocument(PS_SOLID, 0, plan.colours[size_t(i)], false, erase != 0));
    dc.DrawRect(plan.boxes[size_t(i)]);
  }
}

bool CPointObject::GetVisibleLabels(CDrawObjectPtrArray& out) const {
  if (!EnsureLabels())
    return false;
  for (const auto& label : Labels()) {
    if (LayerDisplayed(label->GetLayer()))
      out.Add(label.get());
  }
  return !out.IsEmpty();
}

bool CPointObject::GetLabels(CDrawObjectArray& clones, CDrawObjectPtrArray& shared, bool all, bool clone) {
  clones.DeleteAll();
  shared.RemoveAll();
  if (!EnsureLabels())
    return false;
  for (const auto& label : Labels()) {
    if (all && clone)
      clones.Add(label->Clone());
    else if (all)
      shared.Add(label.get());
    else if (clone && LayerDisplayed(label->GetLayer()))
      clones.Add(label->Clone());
  }
  return !clones.IsEmpty() || !shared.IsEmpty();
}

// ---------------------------------------------------------------------------
// Layers and parts
// ---------------------------------------------------------------------------

int CPointObject::GetPartLayer(int part) const {
  if (Labels().IsEmpty() && m_labelSummary) {
    if (part >= 1 && part <= m_labelSummary->Count())
      return m_labelSummary->Look().layers[size_t(part - 1)];
    return GetLayer();
  }
  if (EnsureLabels() && part >= 1 && part <= Labels().GetSize())
    return Labels()[part - 1]->GetLayer();
  return GetLayer();
}

int CPointObject::GetPartCount() const {
  if (Labels().IsEmpty() && m_labelSummary)
    return 1 + m_labelSummary->Count();
  return EnsureLabels() ? 1 + int(Labels().GetSize()) : 1;
}

void CPointObject::MarkLayerUsed(CLayerTable& table) {
  if (IsErased())
    return;
  table.SetLayerUsed(GetLayer(), true);
  for (int part = 1; part < GetPartCount(); ++part)
    table.SetLayerUsed(GetPartLayer(part), true);
}

bool CPointObject::IsOnLayer(int layer) const {
  if (GetLayer() == layer)
    return true;
  for (int part = 1; part < GetPartCount(); ++part) {
    if (GetPartLayer(part) == layer)
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Hit tests, extents and explode
// ---------------------------------------------------------------------------

bool CPointObject::IsInsideRect(const CFRect& r) const {
  return !m_vertices.empty() && r.PtInRect(m_vertices[0]);
}

int CPointObject::PolygonTestOwn(const CFTransform& t, const std::vector<CFPoint>& polygon,
                                 int /*option*/) const {
  if (m_vertices.empty())
    return 0;
  CFPoint p;
  TransformPoint(p, m_vertices[0], t);
  return IsPointInPolygon(polygon, p) ? 1 : 0;
}

void CPointObject::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (Labels().IsEmpty() && m_labelSummary && t.IsIdentity()) {
    CFRect labels;
    if (!ShownSummaryBox(labels, true)) {
      CDrawObject::GetExtentsXf(r, t);
      return;
    }
    CFRect box;
    if (!m_vertices.empty())
      box.AddPoint(m_vertices[0]);
    if (!labels.IsEmpty())
      box.UnionRect(labels);
    r = box;
    return;
  }
  CDrawObjectPtrArray labels;
  if (!GetVisibleLabels(labels)) {
    CDrawObject::GetExtentsXf(r, t);
    return;
  }
  if (GetCachedExtents(r, t))
    return;
  CFRect box;
  if (!m_vertices.empty()) {
    CFPoint p;
    TransformPoint(p, m_vertices[0], t);
    box.AddPoint(p);
  }
  for (CDrawObject* label : labels) {
    CFRect labelBox;
    label->GetExtentsXf(labelBox, t);
    if (!labelBox.IsEmpty())
      box.UnionRect(labelBox);
  }
  r = box;
  if (t.IsIdentity())
    ExtentsCache() = box;
}

void CPointObject::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result,
                             const CFTransform& t) {
  if (m_vertices.empty())
    return;
  Point3D p;
  Get3DVertex(p, 0);
  CFPoint moved;
  TransformPoint(moved, CFPoint(p.x, p.y), t);
  auto point = std::make_unique<CPointObject>(moved, GetLayer(), m_color, GetDrawLineType());
  if (Has3DVertex(0))
    point->Set3DVertex(0, moved.x, moved.y, p.z);
  if (HasPointNumber()) {
    QString number;
    GetPointNumber(number);
    point->SetPointNumber(number);
  }
  result.Add(std::move(point));
  if (EnsureLabels()) {
    for (const auto& label : Labels())
      result.Add(label->CloneTransformed(t));
  }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CPointObject::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                                   int& /*value*/) const {
  if (dc == nullptr || m_vertices.empty())
    return;
  CFPoint p;
  TransformPoint(p, m_vertices[0], t);
  const POINT d = dc->WorldToDevice(p);
  const int size = GetSettingValues()->PointSize;
  const int h = size / 2;
  const int q = size / 4;
  const int offsets[][2] = {{0, 0}, {q, 0}, {h, 0}, {-q, 0}, {-h, 0}, {0, q}, {0, h}, {0, -q}, {0, -h}};
  for (const auto& o : offsets)
    points.emplace_back(double(d.x + o[0]), double(d.y + o[1]));
}

void CPointObject::DrawIt(CWorldDC* dc, const CFTransform& t, int /*drawOption*/, int markOption) {
  if (dc == nullptr || !IsVisibleInDC(dc) || m_vertices.empty())
    return;
  CFPoint p;
  TransformPoint(p, m_vertices[0], t);
  if (dc->GetView().IsOutsideClip(p))
    return;

  const Settings& configuration = *GetSettingValues();
  if (configuration.DisplayPoints != 0 && !SharesDrawnPixel(*dc, t, p, int(configuration.PointSize / 2.0))) {
    // Drawing stores a number kept only as an integer as text, as building the
    // labels did (the point's own form holds none).
    if (!HoldsCompactXData()) {
      QString number;
      GetPointNumber(number);
    }
    CDrawObjectPtrArray labels;
    // Labels too small to see are not built: a zoom all of a million points draws none.
    bool tinyLabels = false;
    const bool skipped = SkipsLabelDrawing(*dc, t, tinyLabels);
    LabelPlan plan;
    const bool planned = !skipped && PlanLabels(*dc, t, plan);
    const bool hasLabels = skipped ? tinyLabels : planned ? plan.shown : GetVisibleLabels(labels);
    const bool ownLayerShown = LayerDisplayed(GetLayer());
    if (!hasLabels || ownLayerShown) {
      double size = configuration.PointSize;
      if (dc->IsPrinting() != 0 || dc->IsPlotting() != 0)
        size = size / 100.0 * GetDisplayContext().GetViewPrintState().deviceScale;
      const int halfPixels = int(size / 2.0);
      const double h = dc->DeviceToWorld(POINT{halfPixels, 0}).x - dc->DeviceToWorld(POINT{0, 0}).x;
      const CFPoint a(p.x - h, p.y);
      const CFPoint b(p.x + h, p.y);
      const CFPoint c(p.x, p.y - h);
      const CFPoint d(p.x, p.y + h);
      if (IsDrawHighlightA()) {
        const CPen pen(PS_DOT, dc->GetPenWidth(), ContrastColor(m_color, 0));
        DeviceContext& output = dc->GetOutput();
        const CPen* previous = output.SelectPen(&pen);
        dc->DrawLine(a, b, 1);
        dc->DrawLine(c, d, 1);
        output.SelectPen(previous);
        SetDrawHighlightA(false);
        SetDrawHighlightB(false);
      } else {
        dc->DrawLine(a, b, 1);
        dc->DrawLine(c, d, 1);
      }
      if (!t.IsIdentity()) {
        // Labels built for another placement are rebuilt for this one.
        DropBuiltLabels();
        labels.RemoveAll();
        GetVisibleLabels(labels);
      }
    }
    if (planned && plan.shown && dc->GetLabelCrowding().LabelsShowOnThisPicture([] {
          const CFRect extents = GetPointLabelServices().DocumentExtents();
          const double least = GetPointLabelServices().ScreenToWorldLength(kMinLabelledExtent);
          return extents.Width() >= least && extents.Height() >= least;
        }))
      DrawPlannedLabels(*dc, plan);
    if (!labels.IsEmpty()) {
      const CFRect extents = GetPointLabelServices().DocumentExtents();
      const double least = GetPointLabelServices().ScreenToWorldLength(kMinLabelledExtent);
      if (extents.Width() >= least && extents.Height() >= least) {
        const int highlight = GetDrawErase() != 0 ? 0 : (IsHighlighted() || IsDrawHighlightB()) ? 1 : 0;
        const int erase = (GetDrawErase() != 0 && IsEraseDithered()) ? 2 : GetDrawErase();
        const PointLabelDrawingScope scope(*dc);
        for (CDrawObject* label : labels) {
          label->SetHighlighted(highlight != 0);
          label->SetDrawErase(erase);
          label->Draw(dc, GetIdentityMatrix(), CFRect(), 0, 0);
        }
      }
    }
    if ((!labels.IsEmpty() || tinyLabels || (planned && plan.shown)) && !ownLayerShown)
      return;
  }

  if (markOption != 0 && t.IsIdentity())
    dc->DrawCrossMark(p, GetDrawErase());
}

// ---------------------------------------------------------------------------
// Texts and batch commands
// ---------------------------------------------------------------------------

int CPointObject::WriteBatchCommands(BatchCommandWriter& writer) const {
  WriteBatchProperties(writer);
  writer.WriteCommand(CommandIds::kPO);
  for (const CFPoint& v : m_vertices)
    writer.WritePoint(v);
  return 1;
}

void CPointObject::GetInfoText(QString& text) const {
  const int layerNumber = GetLayer();
  QString layer = QString::number(layerNumber);
  if (DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument())
    document->GetLayerTable().GetLayerName(layerNumber, layer);
  const QString properties =
      QStringLiteral("Clr: %1  Lay: %2").arg(QString::number(RGBToColorIndex(m_color)), layer);

  Point3D p;
  Get3DVertex(p, 0);
  QString point;
  if (HasPointNumber()) {
    const QString number = PointNumberText();
    point = QStringLiteral(" Point [#%1] ** x: %2   y: %3   < z: %4 >  ** ")
                .arg(number, LengthText(p.x), LengthText(p.y), LengthText(p.z));
  } else {
    point = QStringLiteral(" Point ** x: %1   y: %2  ** ").arg(LengthText(p.x), LengthText(p.y));
  }
  text = point + properties;
}

int CPointObject::AddSnapCandidates(SnapTrackerServices& tracker) const {
  if (GetSettingValues()->AutoSnapEndPoint == 0)
    return 1;
  if (HasAll3DPoints()) {
    Point3D location;
    Get3DVertex(location, 0);
    tracker.Offer3DSnapPoint(location, kSnap3DPoint, PointNumberText());
  } else {
    CFPoint location = Vertex(0);
    tracker.OfferSnapPoint(location, kSnapEndPoint);
  }
  return 1;
}
