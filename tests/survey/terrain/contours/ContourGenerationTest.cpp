// Contour generation: the level schedule, face cuts, chaining, and contours
// of analytic surfaces checked against their true level curves.
#include "survey/terrain/contours/ContourGeneration.h"

#include "config/CConfiguration.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectContext.h"
#include "support/SettingsSnapshot.h"
#include "support/TerrainSurfaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace contour_generation_test {

Box3D Range(double low, double high) {
  Box3D box;
  box.AddPoint({0, 0, low});
  box.AddPoint({1, 1, high});
  return box;
}

TEST(ContourLevelsTest, LevelsAreWholeMultiplesAndMajorsAreLeftToTheirOwnPass) {
  struct Case {
    const char* name;
    double low, high, interval, skip;
    std::vector<double> levels;
  };
  const Case cases[] = {
      {"from 10.2 to 14.7", 10.2, 14.7, 1, 0, {11, 12, 13, 14}},
      {"ordinary pass with majors at 5", 8.5, 16.5, 1, 5, {9, 11, 12, 13, 14, 16}},
      {"major pass", 8.5, 16.5, 5, 0, {10, 15}},
      {"negative elevations", -3.5, -1.2, 1, 0, {-3, -2}},
      {"a negative interval steps the same levels", 10.2, 12.7, -1, 0, {11, 12}},
      {"interval too small", 0, 1, 0.001, 0, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> levels = ContourLevels(Range(c.low, c.high), c.interval, c.skip);
    ASSERT_EQ(levels.size(), c.levels.size()) << c.name;
    for (size_t i = 0; i < levels.size(); ++i)
      EXPECT_NEAR(levels[i], c.levels[i], 1e-12) << c.name;
  }
  EXPECT_EQ(FirstContourLevel(Range(10.2, 14.7), 1), 9);
  EXPECT_EQ(FirstContourLevel(Range(-3.5, 0), 1), -4);
}

TEST(ContourLevelsTest, NoLevelIsTracedInBothPasses) {
  // Tenths up to 30 with majors at each half: sums of 0.1 drift off the
  // multiples of 0.5, which must still be left to the major pass.
  const Box3D box = Range(0, 30);
  const std::vector<double> ordinary = ContourLevels(box, 0.1, 0.5);
  const std::vector<double> major = ContourLevels(box, 0.5, 0);
  EXPECT_EQ(ordinary.size() + major.size(), 301u);
  std::vector<double> all = ordinary;
  all.insert(all.end(), major.begin(), major.end());
  std::sort(all.begin(), all.end());
  for (size_t i = 0; i + 1 < all.size(); ++i)
    EXPECT_GT(all[i + 1] - all[i], 0.05) << all[i];
}

TEST(ContourCutTest, FacesOnAndAcrossTheLevel) {
  struct Case {
    const char* name;
    Point3D p, q, r;
    bool cut;
    Point3D a, b;
  };
  const Case cases[] = {
      {"edge p-q on the level", {0, 0, 5}, {2, 0, 5}, {0, 2, 9}, true, {0, 0, 5}, {2, 0, 5}},
      {"edge p-r on the level", {0, 0, 5}, {2, 0, 1}, {0, 2, 5}, true, {0, 0, 5}, {0, 2, 5}},
      {"edge q-r on the level", {0, 0, 1}, {2, 0, 5.00005}, {0, 2, 5}, true, {2, 0, 5}, {0, 2, 5}},
      {"across", {0, 0, 0}, {2, 0, 10}, {0, 2, 10}, true, {1, 0, 5}, {0, 1, 5}},
      {"touching at a vertex", {0, 0, 5}, {2, 0, 7}, {0, 2, 9}, false, {}, {}},
      {"below", {0, 0, 0}, {2, 0, 1}, {0, 2, 2}, false, {}, {}},
  };
  for (const Case& c : cases) {
    ContourSegment s;
    ASSERT_EQ(CutFaceAtLevel(c.p, c.q, c.r, 5, s), c.cut) << c.name;
    if (!c.cut)
      continue;
    const bool same = Point3DEqual(s.a, c.a, 1e-9) && Point3DEqual(s.b, c.b, 1e-9);
    const bool reversed = Point3DEqual(s.a, c.b, 1e-9) && Point3DEqual(s.b, c.a, 1e-9);
    EXPECT_TRUE(same || reversed) << c.name;
  }
}

TEST(ContourChainTest, SegmentsJoinIntoChainsAndRings) {
  // An open run given out of order and reversed, a repeated segment, a
  // ring, and a segment too short to keep.
  const std::vector<ContourSegment> segments = {
      {{2, 0, 1}, {1, 0, 1}}, {{0, 0, 1}, {1, 0, 1}}, {{2, 0, 1}, {3, 1, 1}}, {{1, 0, 1}, {2, 0, 1}},
      {{10, 0, 1}, {11, 0, 1}}, {{11, 0, 1}, {11, 1, 1}}, {{11, 1, 1}, {10, 0, 1}},
      {{20, 0, 1}, {20.00005, 0, 1}},
  };
  const std::vector<std::vector<Point3D>> chains = ChainContourSegments(segments);
  ASSERT_EQ(chains.size(), 2u);
  std::vector<Point3D> open = chains[0].size() == 4 ? chains[0] : chains[1];
  const std::vector<Point3D>& ring = chains[0].size() == 4 ? chains[1] : chains[0];
  ASSERT_EQ(open.size(), 4u);
  if (open.front().x != 0)
    std::reverse(open.begin(), open.end());
  EXPECT_EQ(open.front(), (Point3D{0, 0, 1}));
  EXPECT_EQ(open.back(), (Point3D{3, 1, 1}));
  ASSERT_EQ(ring.size(), 4u);
  EXPECT_EQ(ring.front(), ring.back());
}

class ContourGenerationTest : public ::testing::Test {
protected:
  ContourGenerationTest() : m_scope(m_context) {}

  // All contours of the faces at the interval.
  CDrawObjectArray Generate(const CDrawObjectArray& faces, double interval, double skip = 0,
                            bool major = false) {
    Box3D box;
    const std::vector<CDrawObject*> pointers = FacePointers(faces, &box);
    CDrawObjectArray out;
    int cancel = 0;
    ContourPassStyle style;
    style.layer = 3;
    style.major = major;
    style.curve = false;
    GenerateContours(cancel, out, interval, pointers, box, style, skip, nullptr);
    EXPECT_EQ(cancel, 0);
    return out;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  SettingsSnapshot m_settings;
};

std::vector<Point3D> Vertices(const CDrawObject& curve) {
  std::vector<Point3D> points;
  for (int i = 0; i < curve.GetVertexCount(); ++i) {
    Point3D p;
    curve.Get3DVertex(p, i);
    points.push_back(p);
  }
  return points;
}

TEST_F(ContourGenerationTest, ContoursOfAPlaneLieOnItsLevelLines) {
  CDrawObjectArray faces;
  auto plane = [](double x, double y) { return 0.3 * x + 0.2 * y + 1.0; };
  AddGridSurface(faces, {0, 0}, 20, 1.0, plane);
  const CDrawObjectArray contours = Generate(faces, 1.0);
  // Levels 2 .. 10 cross the square once each (1 and 11 are its corners).
  std::map<double, int> perLevel;
  for (const auto& curve : contours) {
    double level = 0;
    ASSERT_TRUE(GetContourInfo(*curve, level));
    ++perLevel[level];
    EXPECT_EQ(GetContourInterval(*curve), 1.0);
    EXPECT_EQ(curve->GetLayer(), 3);
    for (const Point3D& p : Vertices(*curve)) {
      EXPECT_NEAR(plane(p.x, p.y), level, 1e-9) << level;
      EXPECT_EQ(p.z, level);
    }
  }
  ASSERT_EQ(perLevel.size(), 9u);
  for (const auto& [level, count] : perLevel)
    EXPECT_EQ(count, 1) << "level " << level;
}

TEST_F(ContourGenerationTest, ContoursOfAParaboloidAreRingsNearTheTrueCircles) {
  CDrawObjectArray faces;
  auto bowl = [](double x, double y) { return x * x + y * y; };
  AddGridSurface(faces, {-12, -12}, 48, 0.5, bowl);
  const CDrawObjectArray contours = Generate(faces, 10.0);
  std::map<double, int> rings;
  for (const auto& curve : contours) {
    double level = 0;
    ASSERT_TRUE(GetContourInfo(*curve, level));
    const std::vector<Point3D> points = Vertices(*curve);
    // Linear faces of a 0.5 grid lie within 0.125 in height of the bowl.
    for (const Point3D& p : points)
      EXPECT_NEAR(std::hypot(p.x, p.y), std::sqrt(level), 0.13 / (2 * std::sqrt(level))) << level;
    if (level < 140) {
      EXPECT_EQ(points.front(), points.back()) << "ring at " << level << " is not closed";
      ++rings[level];
    }
  }
  ASSERT_EQ(rings.size(), 13u);  // 10 .. 130
  for (const auto& [level, count] : rings)
    EXPECT_EQ(count, 1) << "level " << level;
}

TEST_F(ContourGenerationTest, SharedEdgesOnTheLevelAndMajorPasses) {
  // Two faces sharing the edge x = 1 at height 5: one contour, three vertices.
  CDrawObjectArray faces;
  faces.Add(MakeSurfaceFace({0, 0, 3}, {1, 0, 5}, {1, 1, 5}));
  faces.Add(MakeSurfaceFace({1, 1, 5}, {1, 0, 5}, {2, 0, 8}));
  const CDrawObjectArray edge = Generate(faces, 5.0);
  ASSERT_EQ(edge.GetSize(), 1);
  EXPECT_EQ(edge.GetAt(0)->GetVertexCount(), 3);

  CDrawObjectArray slope;
  AddGridSurface(slope, {0, 0}, 4, 1.0, [](double x, double) { return 8.5 + 2 * x; });
  std::map<double, bool> levels;
  for (const auto& curve : Generate(slope, 1.0, 5.0))
    levels[GetContourLevel(*curve)] = IsMajorContour(*curve);
  for (const auto& curve : Generate(slope, 5.0, 0, true)) {
    EXPECT_EQ(levels.count(GetContourLevel(*curve)), 0u) << "traced twice";
    levels[GetContourLevel(*curve)] = IsMajorContour(*curve);
  }
  EXPECT_EQ(levels.size(), 8u);  // 9 .. 16
  EXPECT_TRUE(levels[10] && levels[15]);
  EXPECT_FALSE(levels[9] || levels[16]);
}

TEST_F(ContourGenerationTest, EscapeDiscardsEveryCurveOfTheOutput) {
  CDrawObjectArray faces;
  AddGridSurface(faces, {0, 0}, 10, 1.0, [](double x, double y) { return x + y; });
  Box3D box;
  const std::vector<CDrawObject*> pointers = FacePointers(faces, &box);
  CDrawObjectArray out;
  int cancel = 0;
  GenerateContours(cancel, out, 1.0, pointers, box, {}, 0, nullptr);
  ASSERT_GT(out.GetSize(), 0);
  int polls = 0;
  GenerateContours(cancel, out, 2.0, pointers, box, {}, 0, [&](int& flag) { flag = ++polls >= 3 ? 1 : 0; });
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST_F(ContourGenerationTest, AutomaticLabelsLieAlongTheContour) {
  CDrawObjectArray faces;
  AddGridSurface(faces, {-6, -6}, 24, 0.5, [](double x, double y) { return x * x + y * y; });
  GetConfiguration()->LabelContours = 1;
  GetConfiguration()->ContourFont = QStringLiteral("MAIN");
  const CDrawObjectArray contours = Generate(faces, 25.0);
  ASSERT_FALSE(contours.IsEmpty());
  for (const auto& curve : contours) {
    ContourAttributes labels;
    ASSERT_TRUE(GetContourLabel(*curve, labels));
    EXPECT_EQ(labels.showLabels, 1);
    const double radius = std::sqrt(GetContourLevel(*curve));
    const std::vector<double> distances =
        AutomaticLabelDistances(curve->GetLength(), 2.0, 1.0);
    ASSERT_GE(distances.size(), 2u);
    for (double d : distances) {
      if (d >= curve->GetLength())
        continue;
      std::vector<CFPoint> box;
      ASSERT_TRUE(GetContourLabelBox(*curve, 0.4, 0.2, {d, -1.0}, box));
      const CFPoint centre = MultiplyPoint(box[0] + box[2], 0.5);
      EXPECT_NEAR(std::hypot(centre.x, centre.y), radius, 0.05) << "label at " << d;
    }
  }
}

}  // namespace contour_generation_test
