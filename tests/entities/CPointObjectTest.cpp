// The point entity: its record with extended data in file versions 3, 4 and
// 11, point numbers, label settings and the label cache (blob lengths, zoom,
// tiny drawings, layers, summaries), explode, device points, the marker
// drawing (with a golden image, and without labels too small to see) and the
// information text.
#include "drawing/UnitSettingsScope.h"
#include "entities/CPointObject.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/XDataMgr.h"
#include "entities/GoldenImage.h"
#include "entities/RecordingScreen.h"
#include "platform/RecordingDeviceContext.h"
#include "util/UtilServices.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Label builders that make one short line per label on layer 10 + kind, and
// remember what they were given.
class TestLabelServices : public PointLabelServices {
public:
  std::unique_ptr<CDrawObject> Make(const Point3D& p, int kind, const F2FVarsRecord& record) {
    ++built;
    std::memcpy(&lastTextScale, record.data(), sizeof lastTextScale);
    return std::make_unique<CLine>(CFPoint(p.x, p.y), CFPoint(p.x + 1, p.y + 2), 10 + kind, RGB(0, 0, 255), 0,
                                   0);
  }
  std::unique_ptr<CDrawObject> PlacePointNumberLabel(const Point3D& p, const QString&, const F2FVarsRecord& r,
                                                     const QString&) override {
    return Make(p, kLabelNumber, r);
  }
  std::unique_ptr<CDrawObject> PlaceDescriptionLabel(const Point3D& p, const QString&, const QString&,
                                                     const F2FVarsRecord& r, const QString&) override {
    return Make(p, kLabelDescription, r);
  }
  std::unique_ptr<CDrawObject> PlaceCoordinateLabel(const Point3D& p, const QString&, const QString& text,
                                                    const F2FVarsRecord& r, const QString&) override {
    coordinateText = text;
    return Make(p, kLabelCoordinates, r);
  }
  std::unique_ptr<CDrawObject> PlaceElevationLabel(const Point3D& p, const QString&, const F2FVarsRecord& r,
                                                   const QString&) override {
    return Make(p, kLabelElevation, r);
  }
  bool IsCommandIdleOrTransparent() override { return idle; }
  CFRect DocumentExtents() override { return extents; }
  double ScreenToWorldLength(double inches) override { return inches; }

  int built = 0;
  double lastTextScale = 0.0;
  QString coordinateText;
  bool idle = false;
  CFRect extents{0, 0, 100, 100};
};

class ZoomContext : public TestDrawObjectContext {
public:
  double GetViewZoomScale() override { return zoom; }
  double zoom = 1.0;
};

F2FVarsRecord Record(std::initializer_list<int> shown, bool screenSize = false, double textScale = 2.0) {
  F2FVarsRecord record{};
  std::memcpy(record.data(), &textScale, sizeof textScale);
  for (const int kind : shown) {
    const qint32 on = 1;
    std::memcpy(record.data() + F2FVarsField::kLabelDisplay + 4 * kind, &on, sizeof on);
  }
  const qint32 flag = screenSize ? 1 : 0;
  std::memcpy(record.data() + F2FVarsField::kUseScreenSizeText, &flag, sizeof flag);
  return record;
}

class CPointObjectTest : public ::testing::Test {
protected:
  CPointObjectTest() : m_scope(m_context), m_labelScope(m_labels), m_displayScope(m_display) {
    m_context.Layers().SetLayerName(3, QStringLiteral("POINTS"));
  }
  ~CPointObjectTest() override {
    Settings& configuration = *GetSettingValues();
    configuration.PointSize = m_pointSize;
    configuration.DisplayPoints = m_displayPoints;
    configuration.DecimalMode = m_decimalMode;
  }

  // A numbered point at (10, 20, 5) on layer 3 with a description and labels.
  static std::unique_ptr<CPointObject> Labelled(std::initializer_list<int> shown, bool screenSize = false) {
    auto point = std::make_unique<CPointObject>(10, 20, 5, 3, RGB(255, 0, 0), 0);
    point->SetPointNumber(QStringLiteral("A17"));
    point->SetDescription(QStringLiteral("IP"));
    point->StoreLabelSettings(true, Record(shown, screenSize), QStringLiteral("Simplex"), QString());
    return point;
  }

  int m_pointSize = GetSettingValues()->PointSize;
  int m_displayPoints = GetSettingValues()->DisplayPoints;
  int m_decimalMode = GetSettingValues()->DecimalMode;
  ZoomContext m_context;
  ScopedDrawObjectContext m_scope;
  TestLabelServices m_labels;
  ScopedPointLabelServices m_labelScope;
  TestDisplayContext m_display;
  ScopedDisplayContext m_displayScope;
};

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

TEST_F(CPointObjectTest, RecordRoundTripThroughTheFactory) {
  auto sourceOwner = Labelled({0, 1, 2, 3});
  CPointObject& source = *sourceOwner;
  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(source, version);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(1);
    ASSERT_NE(dynamic_cast<CPointObject*>(read.get()), nullptr);
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), 1);
    EXPECT_EQ(read->GetLayer(), 3);
    EXPECT_EQ(read->Vertices(), source.Vertices());
    EXPECT_EQ(RecordOf(*read, version), bytes);
    auto& point = static_cast<CPointObject&>(*read);
    QString number;
    point.GetPointNumber(number);
    if (version < 4) {
      // No extended data before version 4: a bare point without labels.
      EXPECT_TRUE(number.isEmpty());
      EXPECT_EQ(point.GetPartCount(), 1);
      continue;
    }
    EXPECT_EQ(number, QStringLiteral("A17"));
    Point3D p;
    point.Get3DVertex(p, 0);
    EXPECT_EQ(p.z, 5.0);
    F2FVarsRecord record{};
    QString font;
    QString marker;
    ASSERT_TRUE(point.LoadLabelSettings(record, font, marker));
    EXPECT_EQ(record, Record({0, 1, 2, 3}));
    EXPECT_EQ(font, QStringLiteral("Simplex"));
    EXPECT_EQ(point.GetPartCount(), 5);
  }
}

TEST_F(CPointObjectTest, APointInTheStyleOfAnotherIsThePointItsConstructorMakes) {
  const struct {
    int layer;
    COLORREF colour;
    std::optional<double> z;
  } cases[] = {{3, RGB(255, 0, 0), 5.0}, {0, RGB(0, 0, 255), std::nullopt}, {12, RGB(1, 2, 3), -0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    auto ordinary = c.z ? std::make_unique<CPointObject>(10, 20, *c.z, c.layer, c.colour, 0)
                        : std::make_unique<CPointObject>(CFPoint(10, 20), c.layer, c.colour, 0);
    // The style stands elsewhere; only its look is taken.
    const CPointObject style(CFPoint(-7, 4), c.layer, c.colour, 0);
    CPointObject like(style, 10, 20, c.z);
    EXPECT_EQ(like.GetLayer(), c.layer);
    EXPECT_EQ(like.GetColor(), c.colour);
    EXPECT_EQ(like.Vertices(), ordinary->Vertices());
    EXPECT_EQ(like.Has3DVertex(0), c.z.has_value());
    Point3D made;
    like.Get3DVertex(made, 0);
    EXPECT_EQ(made.z, c.z.value_or(0.0));
    for (const int version : {4, 11})
      EXPECT_EQ(RecordOf(like, version), RecordOf(*ordinary, version)) << version;
  }
}

// ---------------------------------------------------------------------------
// Numbers and label settings
// ---------------------------------------------------------------------------

TEST_F(CPointObjectTest, PointNumbers) {
  struct Case {
    const char* name;
    const char* text;  // null: no string number
    int integer;       // -1: no integer number
    bool has;
    const char* expected;
  };
  const Case cases[] = {
      {"text", "B-4", -1, true, "B-4"},
      {"older integer", nullptr, 17, true, "17"},
      {"integer 0 is none", nullptr, 0, false, ""},
      {"text wins", "9", 17, true, "9"},
      {"none", nullptr, -1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPointObject point(CFPoint(1, 2), 0, 0, 0);
    if (c.text != nullptr)
      point.SetPointNumber(QString::fromLatin1(c.text));
    if (c.integer >= 0)
      point.SetXDataInt(QStringLiteral("PTNUM"), 0, c.integer);
    EXPECT_EQ(point.HasPointNumber(), c.has);
    QString number;
    point.GetPointNumber(number);
    EXPECT_EQ(number, QString::fromLatin1(c.expected));
    // The integer's text is kept as the string number.
    EXPECT_EQ(point.GetXDataString(QStringLiteral("PTNUM"), 0), QString::fromLatin1(c.expected));
  }
}

TEST_F(CPointObjectTest, LabelSettingsBlobLengths) {
  const F2FVarsRecord full = Record({0, 1, 2, 3});
  struct Case {
    const char* name;
    int length;
    int parts;
  };
  // The display flags sit at 192..207: a blob ending before them shows nothing.
  const Case cases[] = {
      {"full", 288, 5},
      {"longer is cut", 400, 5},
      {"ends after the flags", 208, 5},
      {"ends inside the flags", 200, 3},  // kinds 0 and 1 only
      {"ends before the flags", 100, 1},
      {"empty blob", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pointOwner = Labelled({});
    CPointObject& point = *pointOwner;
    QByteArray blob(c.length, '\x7f');
    std::memcpy(blob.data(), full.data(), size_t(std::min(c.length, 288)));
    point.SetXDataBlob(QStringLiteral("F2FVars"), 0, blob.constData(), int(blob.size()));
    EXPECT_EQ(point.GetPartCount(), c.parts);
    F2FVarsRecord record{};
    QString font;
    QString marker;
    if (c.length == 0) {
      EXPECT_FALSE(point.LoadLabelSettings(record, font, marker));
      continue;
    }
    ASSERT_TRUE(point.LoadLabelSettings(record, font, marker));
    for (int i = std::min(c.length, 288); i < 288; ++i)
      ASSERT_EQ(record[size_t(i)], 0) << "byte " << i;
  }
}

TEST_F(CPointObjectTest, SettingsAreRemovedAndMadeCurrent) {
  auto pointOwner = Labelled({1});
  CPointObject& point = *pointOwner;
  EXPECT_TRUE(point.HasLabelSettings());
  point.MakeCurrent();
  EXPECT_EQ(m_labels.CurrentLabelRecord(), Record({1}));
  EXPECT_EQ(m_labels.CurrentLabelFont(), QStringLiteral("Simplex"));

  CPointObject next(CFPoint(0, 0), 0, 0, 0);
  next.SetPointNumber(QStringLiteral("2"));
  next.StoreCurrentLabelSettings(true);
  EXPECT_EQ(next.GetPartCount(), 2);

  point.StoreLabelSettings(false, Record({1}), QStringLiteral("Simplex"), QString());
  point.InvalidateExtents();
  EXPECT_FALSE(point.HasLabelSettings());
  EXPECT_EQ(point.GetPartCount(), 1);
  ASSERT_NE(point.FindXDataMgr(), nullptr);
  EXPECT_FALSE(point.FindXDataMgr()->HasName(QStringLiteral("F2FVars")));
}

TEST_F(CPointObjectTest, PointsOfOneLoadShareTheirSettingsRecordAndStoreItAsBefore) {
  const F2FVarsRecord record = Record({0, 1, 2, 3});
  const QByteArray shared = CPointObject::LabelSettingsBytes(record);
  CPointObject a(10, 20, 5, 3, RGB(255, 0, 0), 0);
  CPointObject b(10, 20, 5, 3, RGB(255, 0, 0), 0);
  for (CPointObject* point : {&a, &b}) {
    point->SetPointNumber(QStringLiteral("A17"));
    point->SetDescription(QStringLiteral("IP"));
    point->StoreLabelSettings(true, shared, QStringLiteral("Simplex"), QString());
  }
  // One buffer for both, which an earlier load of the same record may own.
  int length = 0;
  const char* blob = a.GetXDataBlob(QStringLiteral("F2FVars"), 0, length);
  EXPECT_EQ(b.GetXDataBlob(QStringLiteral("F2FVars"), 0, length), blob);
  ASSERT_EQ(length, 288);
  EXPECT_EQ(QByteArray(blob, length), shared);
  // Stored and read back exactly as a point with a record of its own.
  const auto own = Labelled({0, 1, 2, 3});
  EXPECT_EQ(RecordOf(a, 11), RecordOf(*own, 11));
  // Stored again over the shared record: one entry of each, the new values.
  a.StoreLabelSettings(true, Record({1}), QStringLiteral("Roman"), QStringLiteral("Mark"));
  EXPECT_EQ(a.FindXDataMgr()->Count(QStringLiteral("F2FVars"), 4), 1);
  F2FVarsRecord back{};
  QString font;
  QString marker;
  ASSERT_TRUE(a.LoadLabelSettings(back, font, marker));
  EXPECT_EQ(back, Record({1}));
  EXPECT_EQ(font, QStringLiteral("Roman"));
  EXPECT_EQ(marker, QStringLiteral("Mark"));
  ASSERT_TRUE(b.LoadLabelSettings(back, font, marker));
  EXPECT_EQ(back, record);
}

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

TEST_F(CPointObjectTest, LabelsInOrderWithTheirLayers) {
  auto pointOwner = Labelled({0, 1, 2, 3});
  CPointObject& point = *pointOwner;
  ASSERT_TRUE(point.EnsureLabels());
  // Number, description, elevation, coordinates.
  const int expected[] = {11, 10, 13, 12};
  ASSERT_EQ(point.Labels().GetSize(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(point.GetPartLayer(i + 1), expected[i]);
  EXPECT_EQ(point.GetPartLayer(0), 3);
  EXPECT_EQ(point.GetPartLayer(5), 3);
  EXPECT_TRUE(point.IsOnLayer(13));
  EXPECT_FALSE(point.IsOnLayer(14));

  CLayerTable& layers = m_context.Layers();
  point.MarkLayerUsed(layers);
  EXPECT_TRUE(layers.IsInUse(3));
  EXPECT_TRUE(layers.IsInUse(12));
  auto erasedOwner = Labelled({2});
  CPointObject& erased = *erasedOwner;
  erased.MarkErased(1);
  erased.MarkLayerUsed(layers);
  EXPECT_FALSE(layers.IsInUse(2));

  // A number and a description that are empty give no label.
  CPointObject bare(CFPoint(0, 0), 0, 0, 0);
  bare.StoreLabelSettings(true, Record({0, 1}), QStringLiteral("Simplex"), QString());
  EXPECT_EQ(bare.GetPartCount(), 1);
}

TEST_F(CPointObjectTest, CoordinateLabelIsDecimalXThenY) {
  // Fractional feet and inches elsewhere; the coordinate label writes decimal
  // inches, without marks.
  UnitSettingsScope units(2);
  GetSettingValues()->Unit = 6;
  GetSettingValues()->DecimalMode = 0;
  GetSettingValues()->ShowUnits = 1;
  auto pointOwner = Labelled({2});
  CPointObject& point = *pointOwner;
  ASSERT_TRUE(point.EnsureLabels());
  EXPECT_EQ(m_labels.coordinateText.toStdString(), "(0-10.00 , 1-8.00)");
  EXPECT_EQ(GetSettingValues()->DecimalMode, 0);
}

TEST_F(CPointObjectTest, ScreenSizeLabelsFollowTheZoom) {
  auto pointOwner = Labelled({1}, true);
  CPointObject& point = *pointOwner;
  m_context.zoom = 4.0;
  ASSERT_TRUE(point.EnsureLabels());
  EXPECT_EQ(m_labels.built, 1);
  EXPECT_DOUBLE_EQ(m_labels.lastTextScale, 0.25);
  EXPECT_EQ(point.GetLabelScale(), 4.0);

  m_context.zoom = 4.0 + 5e-6;
  point.EnsureLabels();
  EXPECT_EQ(m_labels.built, 1);

  m_context.zoom = 2.0;
  point.EnsureLabels();
  EXPECT_EQ(m_labels.built, 2);
  EXPECT_DOUBLE_EQ(m_labels.lastTextScale, 0.5);

  // Labels of a fixed size keep their stored scale and are not rebuilt on zoom.
  auto fixedOwner = Labelled({1}, false);
  CPointObject& fixed = *fixedOwner;
  fixed.EnsureLabels();
  EXPECT_DOUBLE_EQ(m_labels.lastTextScale, 2.0);
  EXPECT_EQ(fixed.GetLabelScale(), 0.0);
  m_context.zoom = 8.0;
  const int before = m_labels.built;
  fixed.EnsureLabels();
  EXPECT_EQ(m_labels.built, before);
}

// A number label as long as its text scale.
class ScaledLabels : public PointLabelServices {
public:
  std::unique_ptr<CDrawObject> PlacePointNumberLabel(const Point3D& p, const QString&, const F2FVarsRecord& r,
                                                     const QString&) override {
    double scale = 0.0;
    std::memcpy(&scale, r.data(), sizeof scale);
    return std::make_unique<CLine>(CFPoint(p.x, p.y), CFPoint(p.x + scale, p.y + scale), 11, RGB(0, 0, 255), 0,
                                   0);
  }
};

TEST_F(CPointObjectTest, ScreenSizeLabelExtentsFollowTheZoom) {
  ScaledLabels scaled;
  ScopedPointLabelServices scope(scaled);
  auto point = Labelled({1}, true);
  CFRect r;
  for (const double zoom : {4.0, 2.0, 4.0}) {
    m_context.zoom = zoom;
    point->GetExtents(r);
    EXPECT_DOUBLE_EQ(r.right, 10.0 + 1.0 / zoom) << zoom;
    EXPECT_DOUBLE_EQ(r.top, 20.0 + 1.0 / zoom) << zoom;
  }
}

TEST_F(CPointObjectTest, TinyDrawingShrinksScreenLabels) {
  // The drawing's smaller extent is 2 units: at zoom 1 it spans 2 pixels.
  m_labels.idle = true;
  m_labels.extents = CFRect(0, 0, 50, 2);
  auto pointOwner = Labelled({1}, true);
  CPointObject& point = *pointOwner;
  point.EnsureLabels();
  EXPECT_DOUBLE_EQ(m_labels.lastTextScale, 2.0 / 6.0);

  // A running opaque command keeps the factor 1.
  m_labels.idle = false;
  auto otherOwner = Labelled({1}, true);
  CPointObject& other = *otherOwner;
  other.EnsureLabels();
  EXPECT_DOUBLE_EQ(m_labels.lastTextScale, 1.0);
}

TEST_F(CPointObjectTest, ExplodeUnderAMove) {
  auto pointOwner = Labelled({1, 3});
  CPointObject& point = *pointOwner;
  CFTransform move;
  move.TranslateXY(5, -5);
  CDrawObjectArray pieces;
  point.ExplodeXf(nullptr, pieces, move);
  ASSERT_EQ(pieces.GetSize(), 3);
  auto* moved = dynamic_cast<CPointObject*>(pieces[0]);
  ASSERT_NE(moved, nullptr);
  Point3D p;
  moved->Get3DVertex(p, 0);
  EXPECT_EQ(p.x, 15.0);
  EXPECT_EQ(p.y, 15.0);
  EXPECT_EQ(p.z, 5.0);
  QString number;
  moved->GetPointNumber(number);
  EXPECT_EQ(number, QStringLiteral("A17"));
  QString description;
  moved->GetDescription(description);
  EXPECT_TRUE(description.isEmpty());
  EXPECT_FALSE(moved->HasLabelSettings());
  // The labels come out as independent moved objects.
  CFPoint start = pieces[1]->Vertex(0);
  EXPECT_EQ(start, CFPoint(15, 15));
  EXPECT_EQ(point.Labels().GetSize(), 2);
}

TEST_F(CPointObjectTest, ExtentsTakeTheDisplayedLabels) {
  auto pointOwner = Labelled({1});
  CPointObject& point = *pointOwner;
  CFRect r;
  point.GetExtents(r);
  EXPECT_EQ(r.left, 10.0);
  EXPECT_EQ(r.bottom, 20.0);
  EXPECT_EQ(r.right, 11.0);
  EXPECT_EQ(r.top, 22.0);
  // A label on a hidden layer does not count.
  m_context.Layers().SetDisplayed(11, false);
  point.InvalidateExtents();
  point.GetExtents(r);
  EXPECT_EQ(r.right, 10.0);
  EXPECT_EQ(r.top, 20.0);
  CDrawObjectArray clones;
  CDrawObjectPtrArray shared;
  EXPECT_FALSE(point.GetLabels(clones, shared, false, true));
  EXPECT_TRUE(point.GetLabels(clones, shared, true, false));
  EXPECT_EQ(shared.GetSize(), 1);
}

// Summarized points answer parts, layers and extents as points with built
// labels do, without keeping or building labels again.
TEST_F(CPointObjectTest, SummarizedLabelsAnswerAsBuiltOnes) {
  CLayerTable& layers = m_context.Layers();
  const auto usedLayers = [&layers](CPointObject& point) {
    layers.ClearInUse();
    point.MarkLayerUsed(layers);
    std::vector<int> used;
    for (int layer = 0; layer < 16; ++layer)
      if (layers.IsInUse(layer))
        used.push_back(layer);
    return used;
  };
  const auto check = [&](std::initializer_list<int> shown) {
    SCOPED_TRACE(testing::Message() << shown.size() << " kinds");
    auto built = Labelled(shown);
    built->EnsureLabels();
    CDrawObjectArray points;
    points.Add(Labelled(shown));
    auto& summarized = static_cast<CPointObject&>(*points[0]);
    const int before = m_labels.built;
    CPointObject::SummarizeLabels(points);
    ASSERT_TRUE(summarized.HasLabelSummary());
    EXPECT_EQ(summarized.GetPartCount(), built->GetPartCount());
    for (int part = 0; part <= 5; ++part)
      EXPECT_EQ(summarized.GetPartLayer(part), built->GetPartLayer(part)) << part;
    for (int layer = 2; layer <= 14; ++layer)
      EXPECT_EQ(summarized.IsOnLayer(layer), built->IsOnLayer(layer)) << layer;
    EXPECT_EQ(usedLayers(summarized), usedLayers(*built));
    for (const bool hidden : {false, true}) {
      layers.SetDisplayed(11, !hidden);
      built->InvalidateExtents();
      CFRect expected;
      built->GetExtents(expected);
      CFRect r;
      summarized.GetExtents(r);
      EXPECT_EQ(r, expected) << hidden;
    }
    layers.SetDisplayed(11, true);
    // The summary built them once, to measure them, and once more for the
    // exact box of those left shown while one was hidden (these builders
    // cannot measure without building); the point with labels twice more,
    // after its invalidations. No other question built them again.
    EXPECT_EQ(m_labels.built - before, int(built->Labels().GetSize()) * 4);
    EXPECT_TRUE(summarized.Labels().IsEmpty());
    summarized.InvalidateExtents();
    EXPECT_FALSE(summarized.HasLabelSummary());
  };
  check({0, 1, 2, 3});
  check({1, 3});
  check({});

  // Screen-size labels and labels already built are left as they are.
  CDrawObjectArray points;
  points.Add(Labelled({1}, true));
  points.Add(Labelled({1}));
  static_cast<CPointObject&>(*points[1]).EnsureLabels();
  CPointObject::SummarizeLabels(points);
  EXPECT_FALSE(static_cast<CPointObject&>(*points[0]).HasLabelSummary());
  EXPECT_FALSE(static_cast<CPointObject&>(*points[1]).HasLabelSummary());
}

// The label look moves when a point's summary or built labels come or go,
// not when a point that holds neither is made, moved or renamed: points made
// by the million on several threads would all bump the one counter.
TEST_F(CPointObjectTest, TheLabelLookMovesOnlyWhenALookComesOrGoes) {
  CDrawObjectArray points;
  points.Add(Labelled({0, 1, 2, 3}));
  auto& point = static_cast<CPointObject&>(*points[0]);
  std::uint64_t revision = CPointObject::LabelLookRevision();
  point.InvalidateExtents();
  point.SetPointNumber(QStringLiteral("77"));
  point.SetDescription(QStringLiteral("HUB"));
  CFTransform shift;
  shift.TranslateXY(3.0, 4.0);
  point.Move(shift);
  EXPECT_EQ(CPointObject::LabelLookRevision(), revision);

  // Each step comes or goes with a look: a summary, its drop, built labels, their drop.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"summarised", [&] { CPointObject::SummarizeLabels(points); }},
      {"summary dropped", [&] { point.InvalidateExtents(); }},
      {"built", [&] { point.EnsureLabels(); }},
      {"built dropped", [&] { point.InvalidateExtents(); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    EXPECT_GT(CPointObject::LabelLookRevision(), revision) << name;
    revision = CPointObject::LabelLookRevision();
  }
  EXPECT_FALSE(point.HasLabelSummary());
  EXPECT_TRUE(point.Labels().IsEmpty());
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

struct LabelScreen : RecordingScreen {
  LabelScreen() : RecordingScreen(100) {}
};

TEST_F(CPointObjectTest, DevicePointsAndMarker) {
  GetSettingValues()->PointSize = 10;
  GetSettingValues()->DisplayPoints = 1;
  LabelScreen screen;
  CPointObject point(CFPoint(50, 50), 0, RGB(255, 255, 255), 0);
  std::vector<CFPoint> points;
  int unused = 0;
  point.GetDevicePoints(&screen.dc, GetIdentityMatrix(), points, unused);
  ASSERT_EQ(points.size(), 9u);
  const POINT c = screen.dc.WorldToDevice(CFPoint(50, 50));
  EXPECT_EQ(points[2], CFPoint(c.x + 5, c.y));
  EXPECT_EQ(points[1], CFPoint(c.x + 2, c.y));
  EXPECT_EQ(points[8], CFPoint(c.x, c.y - 5));

  point.DrawIt(&screen.dc, GetIdentityMatrix(), 0, 0);
  EXPECT_EQ(screen.output.Lines().size(), 2u);

  // Points hidden: no marker, but the vertex mark still when asked.
  GetSettingValues()->DisplayPoints = 0;
  screen.output.Clear();
  point.DrawIt(&screen.dc, GetIdentityMatrix(), 0, 0);
  EXPECT_TRUE(screen.output.Lines().empty());
  point.DrawIt(&screen.dc, GetIdentityMatrix(), 0, 1);
  EXPECT_FALSE(screen.output.Lines().empty());
}

TEST_F(CPointObjectTest, LabelsOnAHiddenPointLayer) {
  GetSettingValues()->PointSize = 10;
  GetSettingValues()->DisplayPoints = 1;
  LabelScreen screen;
  auto pointOwner = Labelled({1});
  CPointObject& point = *pointOwner;
  point.SetVertex(0, CFPoint(50, 50));
  m_context.Layers().SetDisplayed(3, false);
  point.DrawIt(&screen.dc, GetIdentityMatrix(), 0, 1);
  // Only the label's line: no marker and no vertex mark.
  EXPECT_EQ(screen.output.Lines().size(), 1u);
}

// Summarized labels that would fit in a pixel are neither built nor drawn;
// at a size that shows they are built and drawn.
TEST_F(CPointObjectTest, LabelsTooSmallToSeeAreNotBuiltToDraw) {
  GetSettingValues()->PointSize = 10;
  GetSettingValues()->DisplayPoints = 1;
  // 100 units a pixel: the 1 x 2 label is a fiftieth of a pixel.
  RecordingScreen far(100, 10000.0);

  CDrawObjectArray points;
  points.Add(Labelled({1}));
  auto& point = static_cast<CPointObject&>(*points[0]);
  CPointObject::SummarizeLabels(points);
  const int built = m_labels.built;
  point.DrawIt(&far.dc, GetIdentityMatrix(), 0, 0);
  EXPECT_EQ(far.output.Lines().size(), 2u);  // the marker only
  EXPECT_EQ(m_labels.built, built);
  EXPECT_TRUE(point.Labels().IsEmpty());

  // The point's layer hidden: only the label would show, and at this size nothing does.
  m_context.Layers().SetDisplayed(3, false);
  far.output.Clear();
  point.DrawIt(&far.dc, GetIdentityMatrix(), 0, 1);
  EXPECT_TRUE(far.output.Lines().empty());
  m_context.Layers().SetDisplayed(3, true);

  LabelScreen screen;
  point.DrawIt(&screen.dc, GetIdentityMatrix(), 0, 0);
  EXPECT_EQ(screen.output.Lines().size(), 3u);
  EXPECT_EQ(point.Labels().GetSize(), 1);
}

// A 21 x 21 image with a point of size 10 in the middle, compared with the
// reviewed reference image.
TEST_F(CPointObjectTest, GoldenMarker) {
  GetSettingValues()->PointSize = 10;
  GetSettingValues()->DisplayPoints = 1;
  QImage image(21, 21, QImage::Format_RGB32);
  image.fill(Qt::black);
  PainterDeviceContext output(image);
  CViewWorld view;
  view.SetMargin(0);
  view.SetDeviceRect(RECT{0, 0, 21, 21});
  view.SetWorldRect(CFRect(0, 0, 21, 21));
  CWorldDC dc(output, view);
  const CPen pen(PS_SOLID, 0, RGB(255, 255, 0));
  dc.SelectPen(&pen);
  CPointObject point(CFPoint(10.5, 10.5), 0, RGB(255, 255, 0), 0);
  point.DrawIt(&dc, GetIdentityMatrix(), 0, 0);

  ExpectGoldenImage(image, QStringLiteral("point.png"));
}

TEST_F(CPointObjectTest, InfoText) {
  const UnitSettingsScope units(4);
  CPointObject point(10, 20, 5, 3, RGB(255, 0, 0), 0);
  QString text;
  point.GetInfoText(text);
  EXPECT_EQ(text.toStdString(), " Point ** x: 10.0000\"   y: 20.0000\"  ** Clr: 12  Lay: POINTS");
  point.SetPointNumber(QStringLiteral("7"));
  point.GetInfoText(text);
  EXPECT_EQ(text.toStdString(),
            " Point [#7] ** x: 10.0000\"   y: 20.0000\"   < z: 5.0000\" >  ** Clr: 12  Lay: POINTS");
}

}  // namespace
