// The layout viewport: its stored record in every native version (through the
// object list, so the factory makes it), damaged records refused, the mapping
// between model and paper, the view operations, the border under transforms,
// the cached list of shown objects and the clipped paint of two viewports.
#include "layers/CViewport.h"

#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/ObjectList.h"
#include "platform/DeviceContext.h"
#include "platform/Exceptions.h"
#include "support/GeometryExpectations.h"

#include <QColor>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The fixture gives viewports a document to work with: they reach the model and the pen cache
// through the current drawing context, not through arguments. A test therefore only has to add
// lines to m_model before it asks a viewport for its content.
class CViewportTest : public ::testing::Test {
protected:
  // m_scope is built from m_context, so m_context has to be declared before it. The addresses of
  // m_model and m_pens are handed over in the constructor body, when those members already exist.
  CViewportTest() : m_scope(m_context) {
    m_context.Document().SetModelObjects(&m_model);
    m_context.Document().SetPenCache(&m_pens);
  }

  // A line on a layer, owned by the model.
  CLine* AddLine(const CFPoint& a, const CFPoint& b, int layer, COLORREF color = RGB(255, 0, 0)) {
    // The returned pointer is borrowed and holds only as long as m_model keeps the line. The
    // default colour is the pure red that RedIn counts in the paint tests.
    m_model.Add(std::make_unique<CLine>(a, b, layer, color, 0, 0));
    return static_cast<CLine*>(m_model.GetAt(m_model.GetSize() - 1));
  }

  // Stores the viewport in an object list of the version and reads it back.
  std::unique_ptr<CDrawObject> ThroughList(const CViewport& viewport, int version) {
    CDrawObjectArray list;
    list.Add(viewport.Clone());
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, version); });
    // The document gets the version of the bytes before the reading starts. It keeps that version
    // afterwards, so a loop over versions must come through here for each one.
    m_context.Document().SetFileVersion(version);
    CDrawObjectArray read;
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, version); });
    if (read.GetSize() != 1)
      return nullptr;
    // Detach hands the object to the caller, because the local list would otherwise take it along
    // when it goes out of scope. Any count other than one gives null, which callers assert on
    // before they dereference.
    return read.Detach(0);
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  CDrawObjectArray m_model;
  CPenCache m_pens;
};

// Builds a viewport with a recognisable value in each stored property, so that a field lost or
// swapped in a record shows up. The numbers are compared with exact equality later, which works
// because the stored doubles come back bit for bit.
std::unique_ptr<CViewport> Rich() {
  auto owned = std::make_unique<CViewport>(RGB(1, 2, 3), 2, 4, 0);
  CViewport& v = *owned;
  v.SetBorderRect(CFPoint(10, 20), CFPoint(50, 40));
  v.SetScale(0.25);
  v.SetViewCenter(CFPoint(3.5, -7));
  v.SetViewAngle(kPi / 3);
  v.SetZoomLocked(true);
  v.ShowBorder(false);
  v.SetOpaque(true);
  v.SetReferenceAngle(0.5);
  v.SetLinetypeScale(2.5);
  v.AddLayerName(QStringLiteral("7"));
  v.AddLayerName(QStringLiteral("Missing"));
  v.SetBorderKind(CViewport::kPolylineBorder);
  // The three vertices span the same box as the rectangle set above, (10, 20) to (50, 40). The
  // round trip can therefore expect one border rectangle for versions that keep the polygon and
  // for those that do not.
  v.SetPolylineBorder({{CFPoint(10, 20), 0.0}, {CFPoint(50, 20), 0.5}, {CFPoint(30, 40), 0.0}});
  // The reset comes first because the next line writes entry 12 by index: the map must hold its
  // entries by then, and the layers around 12 must not count as overrides.
  ResetLayerPropertyMap(v.LayerProperties());
  v.LayerProperties()[12] = CLayerPropertyMap{{3, 1, 5, -1, -1}};
  v.SetName(QStringLiteral("Plan"));
  v.SetNote(QStringLiteral(";C=4"));
  return owned;
}

TEST_F(CViewportTest, RecordRoundTripsThroughTheObjectListInEveryVersion) {
  const std::unique_ptr<CViewport> rich = Rich();
  const CViewport& original = *rich;
  for (int version = 1; version <= 11; ++version) {
    SCOPED_TRACE(version);
    std::unique_ptr<CDrawObject> object = ThroughList(original, version);
    // An assertion rather than an expectation, since the next lines dereference the object. The
    // type code is checked for the same reason: the static_cast after it verifies nothing itself.
    ASSERT_TRUE(object);
    ASSERT_EQ(object->GetTypeCode(), EntityType::kViewport);
    auto& read = static_cast<CViewport&>(*object);
    EXPECT_EQ(read.GetBorderRect(), CFRect(10, 20, 50, 40));
    EXPECT_EQ(read.GetScale(), 0.25);
    EXPECT_EQ(read.GetViewCenter(), CFPoint(3.5, -7));
    EXPECT_EQ(read.GetViewAngle(), kPi / 3);
    EXPECT_TRUE(read.IsZoomLocked());
    EXPECT_FALSE(read.IsBorderShown());
    EXPECT_TRUE(read.IsOpaque());
    EXPECT_EQ(read.GetReferenceAngle(), 0.5);
    EXPECT_EQ(read.GetLinetypeScale(), 2.5);
    EXPECT_EQ(read.GetLayerList(), QStringList({QStringLiteral("7"), QStringLiteral("Missing")}));
    // The polygon, the layer map and the names travel as extended data,
    // which versions before 4 do not keep.
    const bool extended = version >= 4;
    // Version 3, for example, must give a rectangle with no vertices, and version 4 a polyline
    // with three. The kind has to fall back together with the vertices, or the border would be a
    // polyline without points.
    EXPECT_EQ(read.GetBorderKind(), extended ? CViewport::kPolylineBorder : CViewport::kRectangleBorder);
    EXPECT_EQ(read.GetPolylineBorder().size(), extended ? original.GetPolylineBorder().size() : 0u);
    if (extended) {
      EXPECT_EQ(read.GetPolylineBorder(), original.GetPolylineBorder());
    }
    // The map has its full size even in versions that store no overrides, so code may index it by
    // layer number after any load. The assertion also guards the indexing below.
    ASSERT_EQ(read.GetLayerPropertyMap().size(), size_t(GetLayerLimit()));
    EXPECT_EQ(IsLayerOverride(read.GetLayerPropertyMap()[12]), extended);
    if (extended) {
      EXPECT_EQ(read.GetLayerPropertyMap()[12], (CLayerPropertyMap{{3, 1, 5, -1, -1}}));
    }
    // The neighbour of layer 12 must stay untouched, which catches an override stored under a
    // layer number that is off by one.
    EXPECT_FALSE(IsLayerOverride(read.GetLayerPropertyMap()[11]));
    QString name;
    read.GetName(name);
    EXPECT_EQ(name, extended ? QStringLiteral("Plan") : QString());
    EXPECT_EQ(read.GetNote(), extended ? QStringLiteral(";C=4") : QString());
    EXPECT_EQ(read.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(read.GetLayer(), 4);
    // Written again, the record is the same bytes.
    const std::unique_ptr<CDrawObject> copy = original.Clone();
    // Below version 4 the object read back has lost the polygon, the map and the names while the
    // copy still has them. Equal bytes there show that the record of an old version does not
    // depend on those values.
    EXPECT_EQ(RecordOf(read, version), RecordOf(*copy, version));
  }
}

TEST_F(CViewportTest, RecordKeysAndOddValuesRead) {
  struct Case {
    const char* what;
    std::vector<CPolylineVertex> border;
    double linetypeScale;
    int expectedKind;
    double expectedLinetypeScale;
  };
  // The last two columns are the expected border kind and linetype scale. Both 0.0 and 0.001 come
  // back as -1.0 while 1.0 comes back unchanged, so very small scales are treated like zero. The
  // third row also shows that arc values, negative ones included, survive.
  const Case cases[] = {
      {"two polyline vertices read as a rectangle", {{CFPoint(0, 0), 0}, {CFPoint(4, 4), 0}}, 1.0, 0, 1.0},
      {"a linetype scale of 0 reads as the drawing's", {}, 0.0, 0, -1.0},
      {"three vertices with an arc stay a polyline",
       {{CFPoint(0, 0), 0.25}, {CFPoint(4, 0), 0}, {CFPoint(2, 3), -1}},
       0.001,
       2,
       -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CViewport v;
    v.SetLinetypeScale(c.linetypeScale);
    // A row without vertices keeps the default border kind, so the second case tests the linetype
    // scale alone.
    if (!c.border.empty()) {
      v.SetBorderKind(CViewport::kPolylineBorder);
      v.SetPolylineBorder(c.border);
    }
    const std::unique_ptr<CDrawObject> object = ThroughList(v, 11);
    ASSERT_TRUE(object);
    auto& read = static_cast<CViewport&>(*object);
    EXPECT_EQ(read.GetBorderKind(), c.expectedKind);
    EXPECT_EQ(read.GetLinetypeScale(), c.expectedLinetypeScale);
    if (c.expectedKind == CViewport::kPolylineBorder) {
      EXPECT_EQ(read.GetPolylineBorder(), c.border);
    }
  }
  // A former polyline border stores no polyline keys, an unset map a count of 0.
  const std::unique_ptr<CViewport> rich = Rich();
  CViewport& v = *rich;
  v.SetBorderKind(CViewport::kRectangleBorder);
  ResetLayerPropertyMap(v.LayerProperties());
  const QByteArray bytes = RecordOf(v, 11);
  // The keys are searched as raw bytes, which relies on their being stored as 8-bit text. The
  // positive check for the count key below proves that such a search finds something, so that the
  // negative ones mean more than a wrong spelling or encoding.
  EXPECT_FALSE(bytes.contains("XVPPLPOINTX"));
  EXPECT_FALSE(bytes.contains("VPLAYERCOLORMAPLAYER"));
  EXPECT_TRUE(bytes.contains("VPLAYERCOLORMAPCOUNT"));
  EXPECT_FALSE(bytes.contains("VPXREFLAYERCOUNT"));
}

// Builds records by hand from byte pieces: the shared base, three doubles for scale and centre,
// the texts, the remaining fields and a count of layer entries. Exchanging one piece gives either
// the older layout or a particular kind of damage.
TEST_F(CViewportTest, OlderAndDamagedRecords) {
  CViewport plain;
  plain.AddLayerName(QStringLiteral("3"));
  const QByteArray record = RecordOf(plain, 11);
  const qsizetype tag = record.indexOf("*V5");
  // indexOf gives -1 when the tag is absent, and the length computed from it below would then be
  // negative. The test has to stop here in that case.
  ASSERT_GT(tag, 0);
  // The base record ends where the scale and centre (24 bytes) and the tag's
  // length byte begin.
  const QByteArray base = record.left(tag - 1 - 24);
  // In the older layout two plain texts stand where the newer one has the tag "*V5" followed by
  // two texts.
  const QByteArray text = StoreBytes([](CArchive& ar) { ar << QStringLiteral("OLD") << QString(); });
  // Scale 2.0 and the centre (1, 1), three doubles that replace the 24 bytes cut off the real
  // record.
  QByteArray fields = StoreBytes([](CArchive& ar) {
    ar << 2.0 << 1.0 << 1.0;
  });
  // The fields after the texts, the same in both layouts. The order and width of each value
  // matter: an integer written as a double would shift everything behind it. From these values the
  // reader must get a hidden border of the circle kind.
  const QByteArray rest = StoreBytes([](CArchive& ar) {
    ar << qint32(1) << qint32(0) << qint32(0) << qint32(1) << 0.0 << qint32(0) << qint32(0) << 1.0 << 0.0
       << -1.0;
    for (int i = 0; i < 5; ++i)
      ar << 0.0;
  });
  {
    SCOPED_TRACE("the older layout: two texts, no layer entries");
    CViewport read;
    // The version is 11 here as well as for the tagged records below. The reader must therefore
    // tell the two layouts apart by the first text, not by the file version.
    read.SetFileVersion(11);
    LoadBytes(base + fields + text + rest, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetScale(), 2.0);
    EXPECT_FALSE(read.IsBorderShown());
    EXPECT_EQ(read.GetBorderKind(), CViewport::kCircleBorder);
    EXPECT_TRUE(read.GetLayerList().isEmpty());
  }
  const QByteArray tagged = StoreBytes([](CArchive& ar) { ar << QStringLiteral("*V5") << QString() << QString(); });
  const auto count = [](qint32 n) { return StoreBytes([&](CArchive& ar) { ar << n; }); };
  const QByteArray zeroScale = StoreBytes([](CArchive& ar) { ar << 0.0 << 1.0 << 1.0; });
  // The first two rows differ from a good record only in the trailing count. The third stops after
  // 20 bytes of the fields, which is four integers and half of the double behind them. The fourth
  // has a valid count of 0, so the zero scale alone must cause the refusal.
  const struct {
    const char* what;
    QByteArray bytes;
  } damaged[] = {
      {"a negative entry count", base + fields + tagged + rest + count(-1)},
      {"more entries than bytes", base + fields + tagged + rest + count(0x7fffffff)},
      {"a record cut short", base + fields + tagged + rest.left(20)},
      {"a scale of zero", base + zeroScale + tagged + rest + count(0)},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    CViewport read;
    read.SetFileVersion(11);
    // The type of the exception is part of the contract: a failed allocation for 0x7fffffff
    // entries, for instance, would end in another exception and fail the test.
    EXPECT_THROW(LoadBytes(d.bytes, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
  }
}

// The stored count of layer overrides reads no more entries than the record
// holds: a damaged count neither overrides layer 0 with empty entries nor
// reads for ever.
TEST_F(CViewportTest, ALayerOverrideCountBeyondItsEntriesReadsTheEntriesOnly) {
  CViewport v;
  ResetLayerPropertyMap(v.LayerProperties());
  v.LayerProperties()[12] = CLayerPropertyMap{{3, 1, 5, -1, -1}};
  const QByteArray record = RecordOf(v, 11);
  const QByteArray key("VPLAYERCOLORMAPCOUNT");
  const qsizetype at = record.indexOf(key);
  ASSERT_GT(at, 0);
  // The count is a little-endian 32-bit integer directly behind its key. Checking that it reads 1
  // proves the position before the loop overwrites four bytes there.
  ASSERT_EQ(qFromLittleEndian<qint32>(record.constData() + at + key.size()), 1);
  for (const qint32 count : {2, 100000, 0x7fffffff}) {
    SCOPED_TRACE(count);
    QByteArray changed = record;
    // The count is replaced in place, so the record keeps its length and still holds one entry.
    // Calling data() on the copy detaches it, so the original record is unchanged for the next
    // round.
    qToLittleEndian<qint32>(count, changed.data() + at + key.size());
    CViewport read;
    read.SetFileVersion(11);
    LoadBytes(changed, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetLayerPropertyMap()[12], (CLayerPropertyMap{{3, 1, 5, -1, -1}}));
    EXPECT_FALSE(IsLayerOverride(read.GetLayerPropertyMap()[0]));
  }
}

// The order of the mapping is: turn the model point, subtract the view centre, scale, add the
// border's centre. In the third case (104, 52) less (100, 50) is (4, 2), times 0.5 is (2, 1), and
// added to (10, 5) gives (12, 6). The way back undoes the steps in reverse.
TEST_F(CViewportTest, ModelAndPaperMapEachOther) {
  struct Case {
    double scale;
    double angle;
    CFPoint center;
    CFPoint model;
    CFPoint paper;
  };
  // Border (0, 0)-(20, 10): its centre (10, 5) shows the view centre.
  const Case cases[] = {
      {1.0, 0.0, CFPoint(0, 0), CFPoint(0, 0), CFPoint(10, 5)},
      {2.0, 0.0, CFPoint(0, 0), CFPoint(1, 1), CFPoint(12, 7)},
      {0.5, 0.0, CFPoint(100, 50), CFPoint(104, 52), CFPoint(12, 6)},
      {1.0, kPi / 2, CFPoint(0, 0), CFPoint(1, 0), CFPoint(10, 6)},
      // The centre is the turned model point: model (0, 3) turned by 90 degrees is (-3, 0).
      {2.0, kPi / 2, CFPoint(-3, 0), CFPoint(0, 3), CFPoint(10, 5)},
      // A negative scale mirrors x only.
      {-2.0, 0.0, CFPoint(0, 0), CFPoint(1, 1), CFPoint(8, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.angle);
    CViewport v;
    v.SetBorderRect(CFPoint(0, 0), CFPoint(20, 10));
    v.SetScale(c.scale);
    v.SetViewAngle(c.angle);
    v.SetViewCenter(c.center);
    // A tolerance is needed because the cosine of kPi / 2 is not exactly zero in floating point.
    ExpectNearPoint(v.ModelToPaperPoint(c.model), c.paper, 1e-12);
    ExpectNearPoint(v.PaperToModelPoint(c.paper), c.model, 1e-12);
  }
}

TEST_F(CViewportTest, ViewOperations) {
  CViewport v;
  v.SetBorderRect(CFPoint(0, 0), CFPoint(20, 10));
  v.SetViewCenter(CFPoint(1, 2));
  v.ZoomIn();
  EXPECT_DOUBLE_EQ(v.GetScale(), 1.5);
  v.CenterOnPaperPoint(CFPoint(16, 5));  // 6 paper units right: 4 model units
  ExpectNearPoint(v.GetViewCenter(), CFPoint(5, 2), 1e-12);
  // Going back exchanges the current view with the remembered one. The first call returns to (1,
  // 2), and the second returns to (5, 2) instead of going further into the past.
  v.ZoomPrevious();
  ExpectNearPoint(v.GetViewCenter(), CFPoint(1, 2), 1e-12);
  v.ZoomPrevious();
  ExpectNearPoint(v.GetViewCenter(), CFPoint(5, 2), 1e-12);

  // A window of no size: scale 1, the centre stays.
  v.ZoomToPaperWindow(CFPoint(3, 3), CFPoint(3, 3));
  EXPECT_EQ(v.GetScale(), 1.0);
  ExpectNearPoint(v.GetViewCenter(), CFPoint(5, 2), 1e-12);

  // A model window fills the border by its tighter side.
  v.ZoomToModelRect(CFRect(0, 0, 4, 4));
  // The border is 20 by 10 and the window 4 by 4: the width would allow 20 / 4 = 5, the height
  // only 10 / 4 = 2.5. The smaller factor wins, so the whole window stays visible.
  EXPECT_DOUBLE_EQ(v.GetScale(), 2.5);
  ExpectNearPoint(v.ModelToPaperPoint(CFPoint(2, 2)), CFPoint(10, 5), 1e-12);

  // A pan follows the paper line whatever the angle.
  for (double angle : {0.0, kPi / 2}) {
    CViewport p;
    p.SetViewAngle(angle);
    p.SetScale(2.0);
    const CFPoint before = p.GetViewCenter();
    p.PanByPaperLine(CFPoint(0, 0), CFPoint(10, 0));
    // Content that moves 10 paper units right at scale 2 needs a view centre 5 units further left.
    // The centre is kept in turned coordinates, so the angle does not enter the calculation.
    ExpectNearPoint(p.GetViewCenter() - before, CFPoint(-5, 0), 1e-12);
  }

  // A new angle about a paper point brings the model point under it to the centre.
  CViewport a;
  a.SetBorderRect(CFPoint(0, 0), CFPoint(20, 10));
  // The model point must be taken before the angle changes, since afterwards the same paper point
  // shows another part of the model.
  const CFPoint model = a.PaperToModelPoint(CFPoint(14, 8));
  a.SetViewAngleAtPaperPoint(CFPoint(14, 8), -kPi / 4);
  // Angles are kept within one positive turn: -kPi / 4 is stored as 2 * kPi - kPi / 4, which is 7
  // * kPi / 4.
  EXPECT_NEAR(a.GetViewAngle(), 7 * kPi / 4, 1e-12);
  ExpectNearPoint(a.ModelToPaperPoint(model), CFPoint(10, 5), 1e-12);

  // Zoom all fits what the viewport shows, with a margin.
  AddLine(CFPoint(100, 100), CFPoint(140, 110), 0);
  CViewport all;
  all.SetBorderRect(CFPoint(0, 0), CFPoint(20, 10));
  all.ZoomAll();
  // The line's extents are 40 by 10. The border allows 20 / 40 = 0.5 in width and 10 / 10 = 1 in
  // height, so 0.5 decides, and the margin reduces it to 0.475.
  EXPECT_DOUBLE_EQ(all.GetScale(), 0.5 * 0.95);
  ExpectNearPoint(all.ModelToPaperPoint(CFPoint(120, 105)), CFPoint(10, 5), 1e-9);
}

TEST_F(CViewportTest, BorderUnderTransformsKeepsTheModelInPlace) {
  CFTransform turn;
  turn.Rotate(kPi / 4);
  CFTransform none;
  none.Rotate(0.0);
  CFTransform twice;
  twice.Scale(2.0, 2.0);
  {
    CViewport v;
    v.SetBorderRect(CFPoint(0, 0), CFPoint(2, 2));
    v.Transform(turn);
    EXPECT_EQ(v.GetBorderKind(), CViewport::kPolylineBorder);
    // A turned rectangle can no longer be held as two corners, so it becomes a polyline of four
    // corners with the first one repeated to close it. Vertex 2 is the former corner (2, 2), at
    // distance sqrt(8) from the origin, and a turn by 45 degrees puts it on the y axis.
    ASSERT_EQ(v.GetPolylineBorder().size(), 5u);
    ExpectNearPoint(v.GetPolylineBorder()[2].point, CFPoint(0, std::sqrt(8.0)), 1e-12);
    ExpectNearRect(v.Extents(), CFRect(-std::sqrt(2.0), 0, std::sqrt(2.0), std::sqrt(8.0)), 1e-12);
  }
  {
    CViewport v;
    v.SetBorderRect(CFPoint(0, 0), CFPoint(2, 2));
    v.Transform(none);
    // A rotation by zero must not trigger the change to a polyline, or the simple border kind
    // would be lost without any visible change.
    EXPECT_EQ(v.GetBorderKind(), CViewport::kRectangleBorder);
  }
  {
    CViewport v;
    v.SetBorderKind(CViewport::kCircleBorder);
    v.SetBorderRect(CFPoint(0, 0), CFPoint(4, 4));
    v.Transform(twice);
    EXPECT_EQ(v.GetBorderRect(), CFRect(0, 0, 8, 8));
    // With a turn in the transform the circle follows in position but keeps its size: the width
    // stays 8, where the scale alone would make it 16, as the plain scaling above does.
    CFTransform turnAndScale = turn;
    turnAndScale.Scale(2.0, 2.0);
    v.Transform(turnAndScale);
    EXPECT_NEAR(v.GetBorderRect().Width(), 8.0, 1e-12);  // the radius stays
  }
  {
    // Only the border moves: the view is the same model window.
    CViewport v;
    v.SetBorderRect(CFPoint(0, 0), CFPoint(20, 10));
    v.SetScale(2.0);
    CFTransform shift;
    shift.TranslateXY(5, 5);
    const CFPoint before = v.ModelToPaperPoint(CFPoint(1, 1));
    v.Transform(shift);
    EXPECT_EQ(v.GetScale(), 2.0);
    // The model point travels with the border by (5, 5). Grip moves behave the other way round:
    // there the model stays where it was on the paper.
    ExpectNearPoint(v.ModelToPaperPoint(CFPoint(1, 1)), before + CFPoint(5, 5), 1e-12);
  }
}

TEST_F(CViewportTest, GripsOfEachBorderKind) {
  CViewport rectangle;
  rectangle.SetBorderRect(CFPoint(0, 0), CFPoint(10, 6));
  CViewport circle;
  circle.SetBorderKind(CViewport::kCircleBorder);
  circle.SetBorderRect(CFPoint(0, 0), CFPoint(10, 10));
  CViewport polygon;
  polygon.SetBorderKind(CViewport::kPolylineBorder);
  polygon.SetPolylineFromPoints({{1, 1}, {4, 1}, {2, 3}});
  struct {
    const char* name;
    const CViewport* viewport;
    int count;
    std::vector<CFPoint> grips;  // 0, 1, ... and then an index out of range
  } const cases[] = {
      {"rectangle corners", &rectangle, 4, {{0, 0}, {10, 0}, {10, 6}, {0, 6}, {0, 0}}},
      {"circle side points", &circle, 4, {{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}}},
      {"polygon vertices", &polygon, 3, {{1, 1}, {4, 1}, {2, 3}, {1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.viewport->GetGripCount(), c.count);
    for (size_t i = 0; i < c.grips.size(); ++i) {
      CFPoint p;
      // The last point of each row is asked for with index 9. An index out of range must still
      // succeed and give the first grip, not fail or read past the vertices.
      ASSERT_TRUE(c.viewport->GetGripPoint(p, int(i == c.grips.size() - 1 ? 9 : i)));
      EXPECT_EQ(p, c.grips[i]) << i;
    }
  }
}

TEST_F(CViewportTest, GripMovesAndStretchesKeepTheModelOnPaper) {
  // The view is scaled, off centre and turned at once, so a border change that forgets one of
  // these in its correction moves the model visibly.
  const auto turnedView = [] {
    auto v = std::make_unique<CViewport>();
    v->SetBorderRect(CFPoint(0, 0), CFPoint(10, 10));
    v->SetScale(2.0);
    v->SetViewCenter(CFPoint(5, 5));
    v->SetViewAngle(0.3);
    return v;
  };
  // Opposite corners may not pass each other. Grip 3 at (-2, -1) would put the upper edge below
  // the lower one at 0, so the border stays as it was. Grip 1 at (12, -2) is valid and sets the
  // right edge to 12 and the lower edge to -2.
  struct {
    const char* name;
    int grip;  // -1: a stretch of the upper-right corner by (5, 0)
    CFPoint to;
    CFRect border;
  } const cases[] = {
      {"lower-left past upper-right changes nothing", 0, {20, 20}, CFRect(0, 0, 10, 10)},
      {"upper-right outwards grows", 2, {20, 15}, CFRect(0, 0, 20, 15)},
      {"lower-right takes the upper-left corner along", 1, {12, -2}, CFRect(0, -2, 12, 10)},
      {"upper-left below the lower-right changes nothing", 3, {-2, -1}, CFRect(0, 0, 10, 10)},
      {"a stretch moves the corner inside the window", -1, {}, CFRect(0, 0, 15, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto v = turnedView();
    const CFPoint model = v->PaperToModelPoint(CFPoint(3, 4));
    if (c.grip >= 0) {
      // The result is true for refused positions too, so callers cannot tell from it whether the
      // border changed.
      EXPECT_TRUE(v->MoveGrip(c.grip, c.to));
    } else {
      CFTransform shift;
      shift.TranslateXY(5, 0);
      // The window from (8, 8) to (12, 12) contains just the corner (10, 10), so the shift widens
      // the border to 15 instead of moving it.
      v->StretchInRect(shift, CFRect(8, 8, 12, 12));
    }
    ExpectNearRect(v->GetBorderRect(), c.border);
    // Changing the border moves its centre, and the view centre must follow to hold the model
    // still. When the border grows to 20 by 15 its centre moves by (5, 2.5), so at scale 2 the
    // view centre has to move by (2.5, 1.25).
    ExpectNearPoint(v->ModelToPaperPoint(model), CFPoint(3, 4), 1e-9);
    EXPECT_EQ(v->GetScale(), 2.0);
  }

  CViewport circle;
  circle.SetBorderKind(CViewport::kCircleBorder);
  circle.SetBorderRect(CFPoint(0, 0), CFPoint(10, 10));
  circle.MoveGrip(1, CFPoint(5, -3));
  // The centre (5, 5) stays, and the distance from it to the new grip position (5, -3) becomes the
  // radius 8. The box therefore runs from -3 to 13 both ways.
  ExpectNearRect(circle.GetBorderRect(), CFRect(-3, -3, 13, 13));

  // A rectangle turned by 30 degrees stays one under its grips.
  CViewport turned;
  turned.SetBorderRect(CFPoint(0, 0), CFPoint(4, 2));
  CFTransform turn;
  turn.Rotate(kPi / 6);
  turned.Transform(turn);
  ASSERT_EQ(turned.GetPolylineBorder().size(), 5u);
  const auto corner = [&](size_t i) { return turned.GetPolylineBorder()[i].point; };
  const auto sidesAreSquare = [&] {
    for (size_t k = 0; k < 4; ++k) {
      // The neighbours are taken modulo 4, because the fifth vertex repeats the first and would
      // give a side of no length. A dot product of zero means that the two sides meet at a right
      // angle.
      const CFPoint a = corner((k + 3) % 4) - corner(k);
      const CFPoint b = corner((k + 1) % 4) - corner(k);
      EXPECT_NEAR(a.x * b.x + a.y * b.y, 0.0, 1e-9) << "corner " << k;
    }
    EXPECT_EQ(corner(4), corner(0));
  };
  const CFPoint opposite = corner(0);
  turned.MoveGrip(2, corner(2) + CFPoint(1, 1));
  sidesAreSquare();
  EXPECT_EQ(corner(0), opposite);
  // Grip 4 is the closing vertex. Moving it must move corner 0 as well, or the border would come
  // open.
  turned.MoveGrip(4, CFPoint(-1, -1));
  EXPECT_EQ(corner(0), CFPoint(-1, -1));
  sidesAreSquare();
  // Not a rectangle: the vertex alone moves.
  CViewport bent;
  bent.SetBorderKind(CViewport::kPolylineBorder);
  // This border also has five vertices and is closed, but its sides at (4, 0) are not square. The
  // rectangle behaviour must therefore depend on the angles, not on the number of vertices.
  bent.SetPolylineFromPoints({{0, 0}, {4, 0}, {5, 3}, {0, 2}, {0, 0}});
  bent.MoveGrip(2, CFPoint(6, 6));
  EXPECT_EQ(bent.GetPolylineBorder()[1].point, CFPoint(4, 0));
  EXPECT_EQ(bent.GetPolylineBorder()[2].point, CFPoint(6, 6));
  EXPECT_EQ(bent.GetPolylineBorder()[3].point, CFPoint(0, 2));
}

TEST_F(CViewportTest, ShownObjectsFollowTheLayerListAndTheModel) {
  m_context.Layers().SetLayerName(5, QStringLiteral("walls"));
  m_context.Layers().SetLayerName(12, QStringLiteral("Doors"));
  CLine* onZero = AddLine(CFPoint(0, 0), CFPoint(1, 0), 0);
  CLine* onFive = AddLine(CFPoint(0, 1), CFPoint(1, 1), 5);
  CLine* onTwelve = AddLine(CFPoint(0, 2), CFPoint(1, 2), 12);
  m_model.Add(std::make_unique<CViewport>());  // never inside a viewport
  // Copies the pointers into a vector, so that a comparison checks both which objects are shown
  // and their order, which is that of the model.
  const auto shown = [](CViewport& v) {
    std::vector<CDrawObject*> out;
    for (CDrawObject* object : v.GetShownObjects())
      out.push_back(object);
    return out;
  };
  struct Case {
    const char* what;
    QStringList entries;
    bool listShows;
    std::vector<CDrawObject*> expected;
  };
  const Case cases[] = {
      {"nothing hidden", {}, false, {onZero, onFive, onTwelve}},
      {"a name without regard to case", {QStringLiteral("Walls")}, false, {onZero, onTwelve}},
      {"digits name the number even of a named layer", {QStringLiteral("12")}, false, {onZero, onFive}},
      {"a layer that does not exist matches nothing", {QStringLiteral("Nowhere")}, false, {onZero, onFive, onTwelve}},
      {"the listed layers only", {QStringLiteral("5"), QStringLiteral("DOORS")}, true, {onFive, onTwelve}},
      {"an empty shown list shows nothing", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CViewport v;
    // The flag turns the meaning of the list round: normally the listed layers are hidden, with
    // the flag set they are the ones shown. That is why an empty list shows everything in one case
    // and nothing in the other.
    v.SetListShowsLayers(c.listShows);
    for (const QString& entry : c.entries)
      v.AddLayerName(entry);
    EXPECT_EQ(shown(v), c.expected);
  }
  CViewport v;
  v.AddLayerName(QStringLiteral("WALLS"));
  v.AddLayerName(QStringLiteral("walls"));
  // Both spellings mean layer 5, so one entry remains, and it is kept as the layer's number
  // instead of the name typed.
  EXPECT_EQ(v.GetLayerList(), QStringList({QStringLiteral("5")}));

  // The list is rebuilt when the model changes: an erased object leaves it,
  // an added one joins it.
  EXPECT_EQ(shown(v), (std::vector<CDrawObject*>{onZero, onTwelve}));
  // The line stays in m_model and is merely marked, and the viewport is not told. The next request
  // must notice the change by itself.
  onZero->MarkErased(1);
  EXPECT_EQ(shown(v), (std::vector<CDrawObject*>{onTwelve}));
  CLine* added = AddLine(CFPoint(0, 3), CFPoint(1, 3), 0);
  EXPECT_EQ(shown(v), (std::vector<CDrawObject*>{onTwelve, added}));
}

TEST_F(CViewportTest, MatchingAnotherViewportReplacesItsLayerList) {
  m_context.Layers().SetLayerName(5, QStringLiteral("walls"));
  CLine* onZero = AddLine(CFPoint(0, 0), CFPoint(1, 0), 0);
  AddLine(CFPoint(0, 1), CFPoint(1, 1), 5);
  CViewport source;
  source.AddLayerName(QStringLiteral("5"));
  CViewport target;
  target.AddLayerName(QStringLiteral("0"));
  // If the entries were appended instead, the list would hold 0 and 5, and both lines would be
  // hidden.
  target.MatchProperties(&source);
  EXPECT_EQ(target.GetLayerList(), QStringList({QStringLiteral("5")}));
  std::vector<CDrawObject*> shown;
  for (CDrawObject* object : target.GetShownObjects())
    shown.push_back(object);
  EXPECT_EQ(shown, (std::vector<CDrawObject*>{onZero})) << "layer 0 is shown again, 5 hidden";
  target.MatchProperties(&source);
  EXPECT_EQ(target.GetLayerList().size(), 1) << "matching twice does not grow the list";
}

TEST_F(CViewportTest, TheCacheNeverReadsObjectsTheModelDeleted) {
  for (int i = 0; i < 50; ++i)
    AddLine(CFPoint(i, 0), CFPoint(i, 1), 0);
  CViewport v;
  // This call also fills the cache, without which the validity checks below would have nothing to
  // compare.
  ASSERT_EQ(v.GetShownObjects().GetSize(), 50);
  EXPECT_TRUE(v.IsCacheValid(m_model));
  // Deleting and replacing objects may hand the same addresses out again;
  // the generation tells the cache without reading its entries (the address
  // sanitizer sees any read of a freed one).
  m_model.DeleteAll();
  EXPECT_FALSE(v.IsCacheValid(m_model));
  AddLine(CFPoint(0, 0), CFPoint(1, 1), 3);
  EXPECT_EQ(v.GetShownObjects().GetSize(), 1);
  // The cache was filled again by the request just before, so it is the move itself that must make
  // it invalid. The line now belongs to the other array, and m_model no longer holds it.
  CDrawObjectArray moved = std::move(m_model);
  EXPECT_FALSE(v.IsCacheValid(m_model));
  // Stamps count up instead of being drawn at random.
  const int first = NextArrayStamp();
  EXPECT_GT(NextArrayStamp(), first);
}

// The paper: 0..100 by 0..100 units, one pixel per unit, y up.
class ViewportPaint : public CViewportTest {
protected:
  ViewportPaint() {
    m_view.resolution = 96.0;
    m_view.SetMargin(0);
    m_view.SetDeviceRect({0, 0, 100, 100});
    m_view.SetWorldRect(CFRect(0, 0, 100, 100));
    // The configuration is shared by the whole process, so the destructor puts the old background
    // back for the tests that follow. Black matches the fill of the image in Paint.
    m_c.BackgroundColor = RGB(0, 0, 0);
  }
  ~ViewportPaint() override { m_c.BackgroundColor = m_background; }

  // Draws the viewports in the given order on a fresh black image, so results of successive calls
  // do not mix.
  QImage Paint(std::vector<CViewport*> viewports) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    PainterDeviceContext output(image);
    CWorldDC dc(output, m_view);
    for (CViewport* v : viewports)
      v->Draw(&dc, CFTransform(), CFRect(), 0, 0);
    return image;
  }

  CViewWorld m_view;
  CConfiguration& m_c = *GetConfiguration();
  // Initialised from m_c, so it must be declared after it. Member initialisers run before the
  // constructor body, so this still catches the colour from before the change to black.
  COLORREF m_background = m_c.BackgroundColor;
};

// Counts pixels of exactly pure red, with all four bounds included.
int RedIn(const QImage& image, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      count += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
  return count;
}

TEST_F(ViewportPaint, TwoViewportsShowTheModelClippedAtTheirScales) {
  // A long horizontal model line through y = 0 and a short vertical one at x = 0.
  AddLine(CFPoint(-1000, 0), CFPoint(1000, 0), 0);
  AddLine(CFPoint(0, -4), CFPoint(0, 4), 0);
  CViewport left(RGB(0, 0, 255), 0, 0, 0);
  left.SetBorderRect(CFPoint(10, 10), CFPoint(40, 40));  // centre (25, 25), scale 1
  CViewport right(RGB(0, 0, 255), 0, 0, 0);
  right.SetBorderRect(CFPoint(60, 10), CFPoint(90, 40));  // centre (75, 25), scale 3
  right.SetScale(3.0);
  const QImage image = Paint({&left, &right});

  // Paper y 25 is device row 75. The long line runs inside each border and
  // stops there; the gap between the viewports and the paper outside stay black.
  for (int x = 11; x < 40; ++x)
    EXPECT_EQ(image.pixel(x, 75), qRgb(255, 0, 0)) << x;
  for (int x = 61; x < 90; ++x)
    EXPECT_EQ(image.pixel(x, 75), qRgb(255, 0, 0)) << x;
  EXPECT_EQ(RedIn(image, 0, 0, 9, 99), 0);
  EXPECT_EQ(RedIn(image, 41, 0, 59, 99), 0);
  EXPECT_EQ(RedIn(image, 91, 0, 99, 99), 0);
  // The vertical line is 8 model units: 8 pixels at scale 1, 24 at scale 3.
  EXPECT_EQ(RedIn(image, 25, 0, 25, 99), 8);
  EXPECT_EQ(RedIn(image, 75, 0, 75, 99), 24);
  // The borders in their own colour.
  EXPECT_EQ(image.pixel(10, 80), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(90, 80), qRgb(0, 0, 255));

  // Turned by 90 degrees the long line stands upright in the viewport and
  // the short one lies across it.
  right.SetViewAngle(kPi / 2);
  const QImage turned = Paint({&right});
  // The border lines lie in rows 60 and 90, so rows 61 to 89 remain for the model: 29 pixels.
  EXPECT_EQ(RedIn(turned, 75, 61, 75, 89), 29);
  EXPECT_EQ(RedIn(turned, 61, 75, 89, 75), 24);
  // The two lines cross at pixel (75, 75), which both counts above include, hence the one taken
  // off. The sum also proves that nothing red lies outside the border.
  EXPECT_EQ(RedIn(turned, 0, 0, 99, 99), 29 + 24 - 1);
  // A layer colour set for the viewport draws its objects in that colour.
  ResetLayerPropertyMap(right.LayerProperties());
  // The first of the layer's values is its colour index. The lines sit on layer 0 and carry their
  // own red, which this override must replace.
  right.LayerProperties()[0].Values[0] = 3;
  const QImage recoloured = Paint({&right});
  // A COLORREF holds red in its lowest byte and blue in the third, so the channels are taken apart
  // one by one to build a Qt colour.
  const QRgb green = QColor(ColorIndexToRGB(3) & 0xFF, (ColorIndexToRGB(3) >> 8) & 0xFF,
                            (ColorIndexToRGB(3) >> 16) & 0xFF).rgb();
  // If colour index 3 were red too, the next checks could not tell an override from the line's own
  // colour.
  ASSERT_NE(green, qRgb(255, 0, 0));
  EXPECT_EQ(RedIn(recoloured, 0, 0, 99, 99), 0);
  EXPECT_EQ(recoloured.pixel(75, 65), green);
  // A hidden border draws no line.
  right.ShowBorder(false);
  const QImage bare = Paint({&right});
  EXPECT_NE(bare.pixel(90, 80), qRgb(0, 0, 255));
}

// The print command's order, as the program's document hands it on: here
// simply the objects reversed.
class ReversingDocument : public HeadlessDocument {
public:
  // Returning false leaves the order to the caller and adds nothing to the output list. The
  // request is counted before that decision, so refusals count too.
  bool OrderObjectsForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered) override {
    ++asked;
    if (!reverse)
      return false;
    // The test compares before it decrements, so the loop visits the last index down to 0 and does
    // nothing for an empty list.
    for (qsizetype i = objects.GetSize(); i-- > 0;)
      ordered.Add(objects[i]);
    return true;
  }
  bool reverse = true;
  int asked = 0;
};

TEST_F(ViewportPaint, TheModelIsDrawnInTheOrderThePrintCommandGives) {
  // Two model lines over each other: the one drawn last is the one seen.
  AddLine(CFPoint(-20, 0), CFPoint(20, 0), 0, RGB(255, 0, 0));
  AddLine(CFPoint(-20, 0), CFPoint(20, 0), 0, RGB(0, 255, 0));
  ReversingDocument document;
  document.SetModelObjects(&m_model);
  document.SetPenCache(&m_pens);
  // The viewport asks the current document for the order, so this one replaces the fixture's. It
  // needs the same model and pen cache set above in order to draw the same lines.
  m_context.SetCurrentDocument(&document);
  CViewport viewport(RGB(0, 0, 255), 0, 0, 0);
  viewport.SetBorderRect(CFPoint(10, 10), CFPoint(40, 40));
  struct Case {
    const char* name;
    bool reverse;
    QRgb seen;
  };
  // The red line was added first and the green one second. Reversed, red is drawn last and covers
  // green; in the model's own order green ends on top.
  for (const Case& c : {Case{"the print command's order", true, qRgb(255, 0, 0)},
                        Case{"its own order", false, qRgb(0, 255, 0)}}) {
    SCOPED_TRACE(c.name);
    document.reverse = c.reverse;
    document.asked = 0;
    const QImage image = Paint({&viewport});
    // One paint asks once for the whole model, not once per object. The counter is cleared in each
    // round for this check.
    EXPECT_EQ(document.asked, 1);
    EXPECT_EQ(image.pixel(25, 75), c.seen);
  }
  // The local document ends with this test while the fixture's context lives on into teardown, so
  // the context must not keep pointing at it.
  m_context.SetCurrentDocument(&m_context.Document());
}

}  // namespace
