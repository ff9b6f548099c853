// The points' paint index built a piece at a time: the index taken is the
// one the build in one go makes, and a build the array or the index moved
// under no longer holds.
#include "app/PointPaintIndex.h"

#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Drawing {
  const char* name;
  int points;
  int looks;         // colours and layers the points cycle through
  bool others;       // lines among the points
  bool erased;       // every seventh point erased
  bool onTop;        // every eleventh point drawn on top (not filed)
  bool clustered;    // many points on one place
};

// Points spread by a fixed sequence, so the sort has work to do.
void Fill(CDrawObjectArray& objects, const Drawing& d) {
  std::uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 8) % 100000) / 100.0;
  };
  for (int n = 0; n < d.points; ++n) {
    const int look = n % d.looks;
    const double x = d.clustered && n % 2 == 0 ? 5.0 : next();
    const double y = d.clustered && n % 2 == 0 ? 5.0 : next();
    auto point = std::make_unique<CPointObject>(x, y, 0.0, 1 + look % 3, RGB(10 * look, 0, 0), 0);
    if (d.erased && n % 7 == 3)
      point->MarkErased(1);
    if (d.onTop && n % 11 == 5)
      point->SetDrawnOnTop(true);
    objects.Add(std::move(point));
    if (d.others && n % 13 == 0)
      objects.Add(std::make_unique<CLine>(CFPoint(x, y), CFPoint(y, x), 6, RGB(0, 0, 255), 0, 0));
  }
}

std::vector<int> IdsOf(const CDrawObjectArray& objects) {
  std::vector<int> ids;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    ids.push_back(objects.GetAt(i)->GetObjectId());
  return ids;
}

void ClearIds(const CDrawObjectArray& objects) {
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    objects.GetAt(i)->SetObjectId(-7);
}

TEST(PointPaintIndexBuildTest, TheIndexBuiltInPiecesIsTheOneBuiltInOneGo) {
  const Drawing drawings[] = {
      {"one look", 3000, 1, false, false, false, false},
      {"several looks and lines", 3000, 5, true, false, false, false},
      {"erased and on top", 2500, 3, true, true, true, false},
      {"points sharing a place", 2000, 2, false, false, false, true},
      {"only lines and erased", 40, 1, true, true, false, false},
      {"empty", 0, 1, false, false, false, false},
  };
  for (const Drawing& d : drawings) {
    CDrawObjectArray objects;
    Fill(objects, d);
    for (const bool setIds : {true, false}) {
      ClearIds(objects);
      PointPaintIndex whole;
      whole.Build(objects, setIds);
      const std::vector<int> wholeIds = IdsOf(objects);
      for (const qsizetype piece : {1, 3, 64, 1000, 100000}) {
        SCOPED_TRACE(testing::Message() << d.name << (setIds ? ", ids set" : ", ids kept") << ", piece " << piece);
        ClearIds(objects);
        PointPaintIndex sliced;
        sliced.Invalidate();  // an index of another revision before it
        PointPaintIndex::SlicedBuild build(sliced, objects, setIds, piece);
        int steps = 1;
        while (!build.Step())
          ++steps;
        ASSERT_TRUE(build.Holds(objects));
        sliced.Take(build);
        EXPECT_TRUE(sliced.SameAs(whole));
        EXPECT_TRUE(sliced.IsCurrentFor(objects));
        EXPECT_EQ(sliced.IdsSet(), setIds);
        EXPECT_EQ(IdsOf(objects), wholeIds);
        if (piece < objects.GetSize()) {
          EXPECT_GT(steps, objects.GetSize() / piece) << "the objects are taken a piece a step";
        }
      }
    }
  }
}

TEST(PointPaintIndexBuildTest, ABuildNoLongerHoldsOnceTheArrayOrTheIndexMoved) {
  CDrawObjectArray objects;
  Fill(objects, {"points", 500, 2, true, false, false, false});
  PointPaintIndex index;
  const std::function<void(PointPaintIndex&, CDrawObjectArray&)> moves[] = {
      [](PointPaintIndex&, CDrawObjectArray& array) {
        array.Add(std::make_unique<CPointObject>(1.0, 1.0, 0.0, 1, RGB(0, 0, 0), 0));
      },
      [](PointPaintIndex& ix, CDrawObjectArray&) { ix.Invalidate(); },
      [](PointPaintIndex& ix, CDrawObjectArray& array) { ix.Build(array, true); },
  };
  for (const auto& move : moves) {
    PointPaintIndex::SlicedBuild build(index, objects, true, 16);
    ASSERT_FALSE(build.Step());
    EXPECT_TRUE(build.Holds(objects));
    move(index, objects);
    EXPECT_FALSE(build.Holds(objects));
  }
  CDrawObjectArray other;
  PointPaintIndex::SlicedBuild build(index, objects, true, 16);
  EXPECT_FALSE(build.Holds(other));
}

}  // namespace
