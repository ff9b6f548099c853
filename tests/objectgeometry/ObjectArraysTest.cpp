// Whole-array routines: coincidence, filters, extents, sorting, full explosion, division
// into equal lengths and the snap candidate record.
#include "objectgeometry/ObjectArrays.h"

#include "display/CWorldDC.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "objectgeometry/ChainTestSupport.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include <QString>

namespace {

// A container that explodes into a container one level shallower, and at level 0 into a
// line; holding itself, it explodes into a copy of itself forever.
class NestedObject : public CDrawObject {
public:
  explicit NestedObject(int depth, bool holdsItself = false) : m_depth(depth), m_holdsItself(holdsItself) {}
  int GetTypeCode() const override { return 7; }
  bool CanExplode() const override { return 1; }
  std::unique_ptr<CDrawObject> Clone() const override {
    return std::make_unique<NestedObject>(m_depth, m_holdsItself);
  }
  void Explode(CDrawObjectArray& result) override {
    if (m_holdsItself)
      result.Add(Clone());
    else if (m_depth > 0)
      result.Add(std::make_unique<NestedObject>(m_depth - 1));
    else
      result.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0)));
  }

private:
  int m_depth;
  bool m_holdsItself;
};

class MultiLineText : public CDrawObject {
public:
  int GetTypeCode() const override { return EntityType::kMultiLineText; }
  bool CanExplode() const override { return 1; }
  std::unique_ptr<CDrawObject> Clone() const override { return std::make_unique<MultiLineText>(); }
  void Explode(CDrawObjectArray& result) override {
    result.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)));
  }
};

template <int Code>
class Coded : public CDrawObject {
public:
  int GetTypeCode() const override { return Code; }
  std::unique_ptr<CDrawObject> Clone() const override { return std::make_unique<Coded>(); }
};

class ObjectArraysTest : public ChainTest {};

}  // namespace

TEST_F(ObjectArraysTest, ObjectsCoincideComparesVerticesBothWays) {
  CDrawObject* line = Line({0, 0}, {1, 0});
  struct Case {
    const char* name;
    CDrawObject* other;
    double tol;
    bool coincide;
  };
  const Case cases[] = {
      {"reversed line", Line({1, 0}, {0, 0}), 0.0, true},
      {"within tol", Line({0, 0.001}, {1, -0.001}), 0.001, true},
      {"just past tol", Line({0, 0.0011}, {1, 0}), 0.001, false},
      {"reversed, one end off", Line({1, 0}, {0, 0.01}), 0.001, false},
      {"arc on the same vertices", Arc({0, 0}, {0.5, 0.5}, {1, 0}), 1.0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ObjectsCoincide(line, c.other, c.tol), c.coincide) << c.name;
  // Vertices only: the same circle described by another point on it differs.
  CDrawObject* circle = Keep(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0));
  CDrawObject* same = Keep(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(0, 1), 0, 0, 0, 0));
  EXPECT_FALSE(ObjectsCoincide(circle, same, 0.1));
}

TEST_F(ObjectArraysTest, CoincidentSearchAndRemoval) {
  CDrawObjectPtrArray candidates;
  candidates.Add(Line({5, 5}, {6, 6}));
  candidates.Add(Line({1, 0}, {0, 0}));
  int index = 7;
  EXPECT_TRUE(FindCoincidentObject(&index, Line({0, 0}, {1, 0}), candidates, 0.0));
  EXPECT_EQ(index, 1);
  index = 7;
  EXPECT_FALSE(FindCoincidentObject(&index, Line({0, 0}, {2, 0}), candidates, 0.0));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(ContainsCoincidentObject(Line({0, 0}, {2, 0}), candidates, 0.0));

  // Only the first of two coinciding entries goes.
  CDrawObjectArray owned;
  owned.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0)));
  owned.Add(std::make_unique<CLine>(CFPoint(9, 9), CFPoint(8, 8)));
  owned.Add(std::make_unique<CLine>(CFPoint(1, 0), CFPoint(0, 0)));
  CDrawObject* keptTwin = owned[2];
  RemoveCoincidentObject(owned, Line({0, 0}, {1, 0}), 0.0);
  ASSERT_EQ(owned.GetSize(), 2);
  EXPECT_EQ(owned[1], keptTwin);
  CDrawObjectPtrArray others;
  others.Add(Line({8, 8}, {9, 9}));
  others.Add(Line({0, 0}, {1, 0}));
  RemoveCoincidentObjects(owned, others, 0.0);
  EXPECT_TRUE(owned.IsEmpty());
}

TEST_F(ObjectArraysTest, TypeTestsFiltersAndRemovals) {
  CDrawObjectPtrArray empty;
  EXPECT_TRUE(AllLines(empty));
  EXPECT_TRUE(AllLinesOrArcs(empty));
  EXPECT_TRUE(AllUseLineType(empty));

  CDrawObjectPtrArray mixed;
  mixed.Add(Line({0, 0}, {1, 0}));
  mixed.Add(Arc({1, 0}, {2, 1}, {3, 0}));
  EXPECT_FALSE(AllLines(mixed));
  EXPECT_TRUE(AllLinesOrArcs(mixed));
  EXPECT_TRUE(AllUseLineType(mixed));
  mixed.Add(Circle({0, 0}, 1));
  EXPECT_FALSE(AllLinesOrArcs(mixed));

  CDrawObjectPtrArray lines;
  CopyObjectsExcludingTypes(lines, mixed, {3u, 5u});
  ASSERT_EQ(lines.GetSize(), 1);
  EXPECT_EQ(lines[0], mixed[0]);

  CDrawObjectArray owned;
  owned.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0)));
  owned.Add(std::make_unique<Coded<22>>());
  owned.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(0.0001, 0)));
  owned.Add(std::make_unique<Coded<22>>());
  owned.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(0.0002, 0)));
  CDrawObject* first = owned[0];
  CDrawObject* shortLine = owned[2];
  CDrawObject* last = owned[4];
  DeleteExternalReferences(owned);
  ASSERT_EQ(owned.GetSize(), 3);
  EXPECT_EQ(owned[1], shortLine);
  RemoveShortObjects(owned);
  ASSERT_EQ(owned.GetSize(), 2);
  EXPECT_EQ(owned[0], first);
  EXPECT_EQ(owned[1], last);
}

TEST_F(ObjectArraysTest, ReverseChainTurnsOrderAndDirections) {
  CDrawObjectPtrArray chain = Ring({{0, 0}, {2, 0}, {2, 1}});
  CDrawObject* a = chain[0];
  CDrawObject* c = chain[2];
  ReverseObjectChain(chain);
  EXPECT_EQ(chain[0], c);
  EXPECT_EQ(chain[2], a);
  EXPECT_EQ(Start(chain[0]), CFPoint(0, 0));
  EXPECT_EQ(End(chain[0]), CFPoint(2, 1));
  EXPECT_EQ(End(chain[2]), CFPoint(0, 0));
}

TEST_F(ObjectArraysTest, ExtentsOfArrays) {
  const CFRect none = GetArrayExtents(CDrawObjectPtrArray());
  EXPECT_EQ(none, CFRect());
  EXPECT_FALSE(none.hasPoints);

  CDrawObjectPtrArray objects;
  objects.Add(Line({1, 2}, {3, 2}));
  objects.Add(Circle({10, 10}, 1));
  const CFRect r = GetArrayExtents(objects);
  EXPECT_EQ(r.GetMin(), CFPoint(1, 2));
  EXPECT_EQ(r.GetMax(), CFPoint(11, 11));

  CFTransform shift;
  shift.TranslateXY(-1, -2);
  const CFRect moved = GetArrayExtentsXf(objects, shift);
  EXPECT_EQ(moved.GetMin(), CFPoint(0, 0));
  EXPECT_EQ(moved.GetMax(), CFPoint(10, 9));

  TransformObjects(objects, shift);
  EXPECT_EQ(GetArrayExtentsRecomputed(objects), moved);
}

TEST_F(ObjectArraysTest, SortsByFirstVertex) {
  CDrawObjectPtrArray objects;
  for (double v : {2.0, -1.0, 5.0, 0.5})
    objects.Add(Line({v, -v}, {0, 0}));
  SortByFirstVertexX(objects);
  std::vector<double> xs;
  for (CDrawObject* object : objects)
    xs.push_back(Start(object).x);
  EXPECT_EQ(xs, (std::vector<double>{-1, 0.5, 2, 5}));
  SortByFirstVertexYDescending(objects);
  std::vector<double> ys;
  for (CDrawObject* object : objects)
    ys.push_back(Start(object).y);
  EXPECT_EQ(ys, (std::vector<double>{1, -0.5, -2, -5}));
}

TEST_F(ObjectArraysTest, ExplodeFullyFlattensNestingButKeepsMultiLineText) {
  CDrawObjectPtrArray source;
  source.Add(Keep(std::make_unique<NestedObject>(1)));
  source.Add(Keep(std::make_unique<MultiLineText>()));
  source.Add(Line({4, 4}, {5, 5}));
  CDrawObjectArray target;
  target.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(9, 9)));
  ExplodeFully(target, source);
  ASSERT_EQ(target.GetSize(), 3);
  EXPECT_EQ(target[0]->GetTypeCode(), 2);
  EXPECT_EQ(target[1]->GetTypeCode(), 24);
  EXPECT_EQ(Start(target[2]), CFPoint(4, 4));
  EXPECT_NE(target[2], source[2]);  // clones, not the caller's objects

  // A container that holds itself must not hang the explosion.
  CDrawObjectPtrArray looping;
  looping.Add(Keep(std::make_unique<NestedObject>(0, true)));
  ExplodeFully(target, looping);
  EXPECT_EQ(target.GetSize(), 1);
}

TEST_F(ObjectArraysTest, ExplodeToContinuousTakesPropertiesAndContinuousLinetype) {
  auto nested = std::make_unique<NestedObject>(2);
  nested->SetLayer(3);
  nested->SetWidth(4);
  nested->SetLineType(5);
  CDrawObjectArray parts;
  ExplodeToContinuous(parts, nested.get());
  ASSERT_EQ(parts.GetSize(), 1);
  EXPECT_EQ(parts[0]->GetTypeCode(), 2);
  EXPECT_EQ(parts[0]->GetLayer(), 3);
  EXPECT_EQ(parts[0]->GetWidth(), 4);
  EXPECT_EQ(parts[0]->GetLineType(), 0);
}

TEST_F(ObjectArraysTest, DivideByLength) {
  struct Case {
    double lineLength;
    std::vector<double> pieces;
  };
  const Case cases[] = {
      {10.0, {3, 3, 3, 1}},
      {9.0005, {3, 3, 3.0005}},
      {9.0, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    CDrawObjectArray target;
    ASSERT_TRUE(DivideByLength(Line({0, 0}, {c.lineLength, 0}), 3.0, target, 0.000001)) << c.lineLength;
    ASSERT_EQ(target.GetSize(), qsizetype(c.pieces.size())) << c.lineLength;
    double x = 0.0;
    for (qsizetype i = 0; i < target.GetSize(); ++i) {
      EXPECT_NEAR(target[i]->GetLength(), c.pieces[size_t(i)], 1e-6) << c.lineLength;
      EXPECT_NEAR(Start(target[i]).x, x, 1e-6);
      x += c.pieces[size_t(i)];
    }
  }
  // An arc divides along its length.
  CDrawObjectArray arcPieces;
  CDrawObject* half = Arc({1, 0}, {0, 1}, {-1, 0});
  ASSERT_TRUE(DivideByLength(half, kPi / 4, arcPieces, 0.000001));
  ASSERT_EQ(arcPieces.GetSize(), 4);
  EXPECT_NEAR(arcPieces[3]->GetLength(), kPi / 4, 1e-4);

  CDrawObjectArray none;
  EXPECT_FALSE(DivideByLength(Line({0, 0}, {2, 0}), 3.0, none, 0.000001));
  EXPECT_TRUE(none.IsEmpty());
  CPointObject point;
  point.AddVertex(CFPoint(0, 0));
  EXPECT_FALSE(DivideByLength(&point, 0.0, none, 0.000001));
}

TEST_F(ObjectArraysTest, VertexOfDisplayedObject) {
  CLayerTable& layers = m_context.Layers();
  CDrawObjectPtrArray objects;
  CDrawObject* line = Line({0, 0}, {1, 0});
  objects.Add(line);
  EXPECT_TRUE(IsVertexOfDisplayedObject(objects, layers, {1.00005, 0}));
  EXPECT_FALSE(IsVertexOfDisplayedObject(objects, layers, {1.0002, 0}));
  EXPECT_FALSE(IsVertexOfDisplayedObject(objects, layers, {0.5, 0}));
  line->SetEraseLevel(1);
  EXPECT_FALSE(IsVertexOfDisplayedObject(objects, layers, {1, 0}));
  line->SetEraseLevel(0);
  layers.SetDisplayed(line->GetLayer(), false);
  EXPECT_FALSE(IsVertexOfDisplayedObject(objects, layers, {1, 0}));
}

TEST(SnapCandidatePairTest, NearestOfTwoCandidates) {
  SnapCandidatePair pair;
  CDrawObject* object = reinterpret_cast<CDrawObject*>(&pair);
  CFTransform t;
  CFPoint p(5, 5);
  double d = -1;
  EXPECT_FALSE(pair.GetNearest(&object, &t, &p, &d));
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(p, CFPoint(0, 0));

  CLine first(CFPoint(0, 0), CFPoint(1, 0));
  CLine second(CFPoint(0, 0), CFPoint(0, 1));
  pair.m_secondObject = &second;
  pair.m_secondPoint = CFPoint(2, 2);
  pair.m_secondDistance = 3.0;
  pair.m_secondTransform.TranslateXY(1, 0);
  ASSERT_TRUE(pair.GetNearest(&object, &t, &p, &d));
  EXPECT_EQ(object, &second);
  EXPECT_EQ(p, CFPoint(2, 2));
  EXPECT_FALSE(t.IsIdentity());

  pair.m_firstObject = &first;
  pair.m_firstDistance = 3.0;  // equal: the first wins
  ASSERT_TRUE(pair.GetNearest(&object, &t, &p, &d));
  EXPECT_EQ(object, &first);
  EXPECT_TRUE(t.IsIdentity());
  pair.m_firstDistance = 3.5;
  ASSERT_TRUE(pair.GetNearest(&object, &t, &p, &d));
  EXPECT_EQ(object, &second);
  EXPECT_EQ(d, 3.0);

  pair.Reset();
  EXPECT_EQ(pair.m_firstObject, nullptr);
  EXPECT_EQ(pair.m_secondDistance, kNoDistance);
  EXPECT_FALSE(pair.m_secondTransform.IsIdentity());  // transforms stay
}

TEST(ObjectArraysDeviceTest, ClipRegionOnlyWhenDrawingIsLimited) {
  QImage image(40, 30, QImage::Format_RGB32);
  PainterDeviceContext dc(image);
  RECT region{5, 5, 6, 6};
  EXPECT_FALSE(GetDCClipRegion(dc, region));
  EXPECT_EQ(region, (RECT{0, 0, 1, 1}));
  dc.SetClipRect(RECT{10, 5, 60, 20});
  EXPECT_TRUE(GetDCClipRegion(dc, region));
  EXPECT_EQ(region, (RECT{10, 5, 40, 20}));  // kept inside the device
}

TEST(ObjectArraysDeviceTest, NoViewWorldDCWithoutAView) { EXPECT_EQ(CreateViewWorldDC(), nullptr); }
