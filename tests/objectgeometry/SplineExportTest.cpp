// Spline export data, the distance-table lookup, connected selection and array helpers.
#include "objectgeometry/SplineExport.h"

#include "entities/CBezier.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <memory>
#include <vector>

namespace {

class SplineExportTest : public ::testing::Test {
protected:
  SplineExportTest() : m_scope(m_context) {}

  // Declared ahead of m_scope because members are built in declaration order and destroyed in
  // reverse: the scope is handed a finished context and is gone before that context is.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

TEST_F(SplineExportTest, BeziersAndParabolasBecomeRationalSplines) {
  CBezier bezier;
  const double z[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i)
    bezier.Set3DVertex(i, i, 2.0 * i, z[i]);
  std::unique_ptr<NurbsCurveData> cubic = BezierToNurbs(&bezier);
  ASSERT_TRUE(cubic);
  EXPECT_EQ(cubic->m_order, 4);
  EXPECT_EQ(cubic->m_controlCount, 4);
  ASSERT_EQ(cubic->m_controlPoints.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cubic->m_controlPoints[size_t(i)].y, 2.0 * i);
    EXPECT_EQ(cubic->m_controlPoints[size_t(i)].z, z[i]);
    EXPECT_EQ(cubic->m_controlPoints[size_t(i)].w, 1.0);
  }
  // Order 4 plus four control points makes eight knots. With each end value repeated four times
  // and none between, and with the weights at 1, the spline is the Bezier curve itself.
  EXPECT_EQ(cubic->m_knots, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));

  CParabola parabola(CFPoint(0, 0), CFPoint(1, 2), CFPoint(2, 0), 0, 0, 0, 0);
  std::unique_ptr<NurbsCurveData> quadratic = BezierToNurbs(&parabola);
  ASSERT_TRUE(quadratic);
  EXPECT_EQ(quadratic->m_order, 3);
  EXPECT_EQ(quadratic->m_controlPoints.size(), 3u);
  EXPECT_EQ(quadratic->m_knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));

  CLine line(CFPoint(0, 0), CFPoint(1, 1));
  // Another class of object and null alike give an empty pointer, so a caller has to test the
  // result before using it.
  EXPECT_FALSE(BezierToNurbs(&line));
  EXPECT_FALSE(BezierToNurbs(nullptr));
}

TEST_F(SplineExportTest, DistanceTableLookup) {
  const std::vector<DistParamDownStruct> table = {{0, 0}, {10, 1}, {20, 3}};
  struct Case {
    double distance;
    bool found;
    double parameter;
  };
  // 15 lies halfway between 10 and 20, so the parameter is halfway from 1 to 3. Distances just
  // past an entry snap to it: 10.00009 must give exactly 1, where interpolation would give
  // 1.000018. 25 and -1 lie off the table and are not extrapolated.
  for (const Case& c : {Case{15, true, 2}, Case{25, false, 0}, Case{0.00005, true, 0}, Case{10.00009, true, 1},
                        Case{5, true, 0.5}, Case{-1, false, 0}}) {
    // Starts at a value that no case expects, which shows that a failed lookup also writes the
    // parameter, as 0.
    double parameter = -1.0;
    EXPECT_EQ(DistanceToParameter(parameter, c.distance, table), c.found) << c.distance;
    EXPECT_DOUBLE_EQ(parameter, c.parameter) << c.distance;
  }
  // A table walked downwards interpolates as well.
  const std::vector<DistParamDownStruct> down = {{20, 0}, {10, 0.5}};
  double parameter = 0.0;
  ASSERT_TRUE(DistanceToParameter(parameter, 15, down));
  EXPECT_DOUBLE_EQ(parameter, 0.25);
}

TEST_F(SplineExportTest, ConnectedSelectionFollowsSharedVertices) {
  std::vector<std::unique_ptr<CLine>> lines;
  lines.push_back(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0)));
  // Starts 0.00005 beyond the first line's end, a gap that still counts as shared. The third line
  // is reached only through this one.
  lines.push_back(std::make_unique<CLine>(CFPoint(1.00005, 0), CFPoint(2, 1)));
  lines.push_back(std::make_unique<CLine>(CFPoint(2, 1), CFPoint(3, 0)));
  lines.push_back(std::make_unique<CLine>(CFPoint(5, 5), CFPoint(6, 6)));
  CDrawObjectPtrArray array;
  for (const auto& line : lines)
    array.Add(line.get());
  SelectConnectedObjects(array, lines[0].get());
  EXPECT_TRUE(lines[1]->IsHighlighted());
  EXPECT_TRUE(lines[2]->IsHighlighted());
  EXPECT_FALSE(lines[3]->IsHighlighted());

  // A long chain walked on a small stack: one call level per object would overflow it.
  std::vector<std::unique_ptr<CLine>> chain;
  CDrawObjectPtrArray chainArray;
  // Each line starts where the one before ends. On the 256 KiB stack set below, 3000 nested calls
  // would have about 87 bytes each.
  for (int i = 0; i < 3000; ++i) {
    chain.push_back(std::make_unique<CLine>(CFPoint(i, 0), CFPoint(i + 1, 0)));
    chainArray.Add(chain.back().get());
  }
  // pthread_create passes a single pointer, so both arguments travel in one struct. It lives on
  // this test's stack and stays valid because the thread is joined before the test returns.
  struct Work {
    CDrawObjectPtrArray* array;
    CDrawObject* start;
  } work{&chainArray, chain.front().get()};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* argument) -> void* {
                  auto* w = static_cast<Work*>(argument);
                  SelectConnectedObjects(*w->array, w->start);
                  return nullptr;
                },
                &work),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  for (const auto& line : chain)
    EXPECT_TRUE(line->IsHighlighted());
}

TEST_F(SplineExportTest, ArrayHelpers) {
  // Elements may differ by 0.00009 but not by 0.0002, and arrays of different length are unequal
  // even when the shorter one matches the start of the other.
  EXPECT_TRUE(DoubleArraysEqual({1.0, 2.0}, {1.00009, 1.99991}));
  EXPECT_FALSE(DoubleArraysEqual({1.0, 2.0}, {1.0, 2.0002}));
  EXPECT_FALSE(DoubleArraysEqual({1.0, 2.0}, {1.0, 2.0, 3.0}));
  EXPECT_TRUE(IntArrayContains({3, 5, 8}, 5));
  EXPECT_FALSE(IntArrayContains({3, 5, 8}, 4));
  EXPECT_FALSE(IntArrayContains({}, 0));
}

}  // namespace
