// Queries on surface objects: distinct points, segments against faces, curves inside
// curves, the joined faces of a surface and the profile along a line over a plane.
#include "objectgeometry/SurfaceTriangles.h"

#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/TerrainFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {

// Builds a surface face whose corners stand at elevations 1, 2 and 3. The first point is repeated
// at the end to close the outline, so the edges in order are a-b, b-c and c-a, which is how the
// cases below count them.
std::unique_ptr<CComplexCurve> Face(CFPoint a, CFPoint b, CFPoint c) {
  auto face = std::make_unique<CComplexCurve>(std::vector<Point3D>{{a.x, a.y, 1}, {b.x, b.y, 2}, {c.x, c.y, 3}, {a.x, a.y, 1}},
                                              0, 0, 0, 0);
  face->SetCurveType(CComplexCurve::kBulgePolyline);
  SetSurfaceTriangle(*face, 1);
  return face;
}

TEST(SurfaceTrianglesTest, UniquePointsIgnoreElevation) {
  std::vector<Point3D> points{{1, 1, 0}};
  AddUniquePointXY(points, {1.00005, 1, 50});
  EXPECT_EQ(points.size(), 1u);
  // The kept point is still (1, 1): 0.00005 in x was close enough to be dropped, but 0.0002 in y
  // is not, so this one is added.
  AddUniquePointXY(points, {1.00005, 1.0002, 50});
  EXPECT_EQ(points.size(), 2u);
}

TEST(SurfaceTrianglesTest, SegmentsAgainstAFace) {
  const auto face = Face({0, 0}, {10, 0}, {0, 10});
  struct Case {
    const char* name;
    CFPoint a, b;
    bool touches;
  };
  // The second edge lies on x + y = 10. (5, 4) sums to 9 and (8, 8) to 16, so that segment leaves
  // through it, while (4, 8) to (8, 4) stays at 12 and misses. Meeting a corner counts as
  // touching.
  const Case cases[] = {
      {"wholly inside", {1, 1}, {2, 2}, true},
      {"from inside across the second edge", {5, 4}, {8, 8}, true},
      {"through two edges, both ends outside", {-1, 5}, {6, 6}, true},
      {"beside the second edge", {4, 8}, {8, 4}, false},
      {"across the third edge only", {-1, 5}, {-1, 6}, false},
      {"across the third edge", {-1, 5}, {1, 5}, true},
      {"touching a corner", {10, 0}, {12, -2}, true},
      {"outside", {8, 8}, {9, 9}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SegmentTouchesTriangle(*face, c.a, c.b), c.touches) << c.name;
  CLine plain(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0);
  // An object that is not a surface face gets false, even for a segment that coincides with it.
  EXPECT_FALSE(SegmentTouchesTriangle(plain, {0, 0}, {1, 1}));

  CLine breakline(CFPoint(-5, 5), CFPoint(5, 5), 0, 0, 0, 0);
  EXPECT_FALSE(BreaklineCrossesTriangle(breakline, *face));
  breakline.SetBreakline(true);
  EXPECT_TRUE(BreaklineCrossesTriangle(breakline, *face));
}

TEST(SurfaceTrianglesTest, VerticesInsideACurve) {
  CComplexCurve square(std::vector<CFPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, 0, 0, 0);
  CLine inside(CFPoint(1, 1), CFPoint(9, 9), 0, 0, 0, 0);
  // Its first end is 0.005 outside the square and still passes as on the outline, while 0.5
  // outside, in the next line, fails.
  CLine onOutline(CFPoint(10.005, 5), CFPoint(5, 5), 0, 0, 0, 0);
  CLine crossing(CFPoint(5, 5), CFPoint(10.5, 5), 0, 0, 0, 0);
  EXPECT_TRUE(AllVerticesInsideCurve(&inside, &square));
  EXPECT_TRUE(AllVerticesInsideCurve(&onOutline, &square));
  EXPECT_FALSE(AllVerticesInsideCurve(&crossing, &square));
  EXPECT_FALSE(AllVerticesInsideCurve(nullptr, &square));
}

TEST(SurfaceTrianglesTest, ConnectedFacesAreMarked) {
  auto a = Face({0, 0}, {10, 0}, {0, 10});
  auto b = Face({10, 0}, {10.00005, 10}, {0, 10});
  auto apart = Face({20, 0}, {30, 0}, {20, 10});
  CDrawObjectPtrArray list;
  for (CDrawObject* face : {static_cast<CDrawObject*>(apart.get()), static_cast<CDrawObject*>(b.get()),
                            static_cast<CDrawObject*>(a.get())})
    list.Add(face);
  CDrawObjectPtrArray result;
  MarkConnectedObjects(result, a.get(), list);
  // All three faces come back although one is unconnected, so the highlight, not membership of
  // result, tells which faces were joined.
  EXPECT_EQ(result.GetSize(), 3);
  EXPECT_TRUE(a->IsHighlighted());
  EXPECT_TRUE(b->IsHighlighted());
  EXPECT_FALSE(apart->IsHighlighted());
}

TEST(SurfaceTrianglesTest, ConnectedMarksMatchAPairwiseSearch) {
  // Short lines whose ends fall on a coarse lattice, nudged by less or more than the
  // 0.0001 that joins them; a few are highlighted beforehand and so stop the search.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> lattice(0, 7);
  // Ends nudged by 0.00005 and -0.00006 at one lattice point both join an end without a nudge, yet
  // are 0.00011 apart and do not join each other. Such lines may connect only by way of another
  // line.
  const double nudges[] = {0.0, 0.0, 0.00005, -0.00006, 0.00011};
  std::uniform_int_distribution<int> nudge(0, 4);
  std::vector<std::unique_ptr<CLine>> lines;
  for (int i = 0; i < 220; ++i) {
    const auto end = [&] {
      return CFPoint(lattice(rng) * 3.0 + nudges[nudge(rng)], lattice(rng) * 3.0 + nudges[nudge(rng)]);
    };
    lines.push_back(std::make_unique<CLine>(end(), end(), 0, 0, 0, 0));
  }
  CDrawObjectPtrArray list;
  for (const auto& line : lines)
    list.Add(line.get());
  const auto joined = [](const CDrawObject& a, const CDrawObject& b) {
    for (int i = 0; i < a.GetVertexCount(); ++i)
      for (int j = 0; j < b.GetVertexCount(); ++j)
        if (std::hypot(a.Vertex(i).x - b.Vertex(j).x, a.Vertex(i).y - b.Vertex(j).y) < 0.0001)
          return true;
    return false;
  };
  size_t largest = 0;
  for (size_t start : {size_t(0), size_t(17), size_t(101), size_t(219)}) {
    SCOPED_TRACE(start);
    std::vector<bool> expected(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      expected[i] = i % 23 == 5;
      lines[i]->SetHighlighted(expected[i]);
    }
    expected[start] = true;
    // expected doubles as the visited set. A line is marked when pushed, so it is expanded at most
    // once, and lines highlighted beforehand are not pushed, so nothing is reached through them.
    for (std::vector<size_t> stack{start}; !stack.empty();) {
      const size_t at = stack.back();
      stack.pop_back();
      for (size_t i = 0; i < lines.size(); ++i) {
        if (!expected[i] && joined(*lines[at], *lines[i])) {
          expected[i] = true;
          stack.push_back(i);
        }
      }
    }
    CDrawObjectPtrArray result;
    MarkConnectedObjects(result, lines[start].get(), list);
    size_t marked = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i]->IsHighlighted(), expected[i]) << i;
      marked += expected[i] ? 1 : 0;
    }
    // marked includes the ten lines set beforehand, so a search that found nothing would still
    // count 11. The final check asks for more than 220 / 4 = 55.
    largest = std::max(largest, marked);
  }
  // The lattice joins many lines: the search goes well beyond its start.
  EXPECT_GT(largest, lines.size() / 4);
}

// Every face tested at every sample, the first in list order that answers.
void PlainProfileWalk(std::vector<ProfileRecord>& records, CDrawObject*& first, const std::vector<CDrawObject*>& faces,
                      const CFPoint& start, const CFPoint& end, double step) {
  records.clear();
  first = nullptr;
  // start and end must differ, as the length is a divisor, and step must be above 0, or d would
  // not grow and the loop would not end.
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  const CFPoint u((end.x - start.x) / length, (end.y - start.y) / length);
  for (long k = 0;; ++k) {
    // Multiplied afresh rather than summed, so rounding does not build up over the samples and the
    // distances can be compared exactly with the other walk's.
    const double d = double(k) * step;
    if (d > length + 0.0001)
      break;
    const CFPoint q(start.x + u.x * d, start.y + u.y * d);
    for (CDrawObject* face : faces) {
      CFRect r;
      face->GetExtents(r);
      // The comparisons below are strict, so without the margin a sample on the border of the
      // extents, as in a section along a row of edges, would miss the face.
      r.InflateByFraction(0.05);
      Point3D on;
      if (q.x > r.left && q.x < r.right && q.y > r.bottom && q.y < r.top && ElevationOnFace(*face, q, on)) {
        records.push_back({d, on.z});
        if (first == nullptr)
          first = face;
        break;
      }
    }
  }
}

TEST(SurfaceTrianglesTest, ProfileWalkMatchesThePlainWalk) {
  std::mt19937 rng(11);
  // A grid surface with whole coordinates (sections along its edges and through its
  // vertices) and a random one; every fifth face dropped for gaps, and loose faces
  // laid over both, one first in the list and one last.
  std::vector<Point3D> grid, scattered;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 8; ++j)
      grid.push_back({i * 10.0, j * 10.0, 5.0 + i + 0.5 * j * j});
  std::uniform_int_distribution<int> whole(0, 100);
  for (int i = 0; i < 300; ++i) {
    const double x = whole(rng), y = whole(rng);
    scattered.push_back({x, y, 20.0 + std::sin(x / 9.0) * y / 10.0});
  }
  const auto over = Face({12, 12}, {48, 15}, {30, 44});
  const auto under = Face({55, 5}, {95, 60}, {60, 70});
  std::uniform_real_distribution<double> place(-20.0, 120.0), stride(0.3, 6.0);
  for (const std::vector<Point3D>* points : {&grid, &scattered}) {
    CDrawObjectArray made;
    BuildSurfaceTin(made, *points, {}, nullptr, {});
    // List order decides where faces overlap: over hides the surface beneath it, while under shows
    // just where the surface has a gap. The pointers are borrowed; made owns the surface's faces
    // and has to outlive the walks.
    std::vector<CDrawObject*> faces{over.get()};
    for (int i = 0; i < made.GetSize(); ++i)
      if (i % 5 != 0)
        faces.push_back(made.GetAt(i));
    faces.push_back(under.get());
    struct Case {
      CFPoint start, end;
      double step;
    };
    // With the step of 40, samples fall at 0, 40 and 80 of a length of 100, so whole faces are
    // passed over and the end point gets none.
    std::vector<Case> cases = {
        {{0, 20}, {100, 20}, 1.0},    // along a row of edges
        {{30, 80}, {30, 0}, 2.5},     // along a column, downwards
        {{0, 0}, {100, 80}, 0.7},     // vertex to vertex
        {{100, 80}, {0, 10}, 3.0},    // backwards
        {{-50, -20}, {150, 130}, 1.0},  // from off the surface to beyond it
        {{20, 20}, {21, 20.5}, 0.25},   // within one face
        {{-30, -30}, {-5, 200}, 1.0},   // never on the surface
        {{0, 50}, {100, 50}, 40.0},     // a step longer than the faces
    };
    for (int i = 0; i < 24; ++i)
      cases.push_back({{place(rng), place(rng)}, {place(rng), place(rng)}, stride(rng)});
    size_t withRecords = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y
                                      << " every " << c.step);
      std::vector<ProfileRecord> expected, walked;
      CDrawObject *expectedFirst = nullptr, *walkedFirst = nullptr;
      PlainProfileWalk(expected, expectedFirst, faces, c.start, c.end, c.step);
      WalkProfileFaces(walked, walkedFirst, faces, c.start, c.end, c.step);
      ASSERT_EQ(walked.size(), expected.size());
      for (size_t k = 0; k < expected.size(); ++k) {
        // Exact equality means that WalkProfileFaces has to use the same arithmetic as the plain
        // walk, down to the order of operations, and may differ just in how it finds the face.
        EXPECT_EQ(walked[k].distance, expected[k].distance) << k;
        EXPECT_EQ(walked[k].elevation, expected[k].elevation) << k;
      }
      EXPECT_EQ(walkedFirst, expectedFirst);
      withRecords += expected.empty() ? 0 : 1;
    }
    // The cases reach the surface, and not only trivially.
    EXPECT_GT(withRecords, cases.size() / 2);
  }
}

TEST(SurfaceTrianglesTest, ProfileOverAPlane) {
  // z = 10 + 0.1 x over [0, 100] x [0, 50].
  std::vector<Point3D> points;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 5; ++j)
      points.push_back({i * 10.0, j * 10.0, 10.0 + i});
  CDrawObjectArray faces;
  BuildSurfaceTin(faces, points, {}, nullptr, {});
  CDrawObjectPtrArray list;
  for (const auto& slot : faces)
    list.Add(slot.get());
  struct Case {
    const char* name;
    CFPoint start, end;
    double step;
    double firstDistance;
    size_t records;
  };
  const Case cases[] = {
      {"inside the surface", {5, 25}, {95, 25}, 10.0, 0.0, 9},
      // From x = -30: the walk finds the surface from distance 30 to 130.
      {"longer than the surface", {-30, 25}, {150, 25}, 10.0, 30.0, 11},
      {"a step of 0", {5, 25}, {95, 25}, 0.0, 0.0, 0},
      {"an end at infinity", {5, 25}, {HUGE_VAL, 25}, 10.0, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ProfileRecord> profile;
    double lowSurface = -1, highSurface = -1, lowProfile, highProfile;
    SampleProfile(profile, lowSurface, highSurface, lowProfile, highProfile, list, c.start, c.end, c.step);
    ASSERT_EQ(profile.size(), c.records);
    if (profile.empty())
      continue;
    EXPECT_DOUBLE_EQ(profile.front().distance, c.firstDistance);
    for (const ProfileRecord& r : profile) {
      // Both ends have the same y, so distance runs along x: in the second case the first record,
      // at 30 from x = -30, stands at x = 0 with elevation 10.
      const double x = c.start.x + r.distance;
      EXPECT_NEAR(r.elevation, 10.0 + 0.1 * x, 1e-9) << r.distance;
    }
    // These bounds cover the whole surface, not the section: the first case starts at x = 5, where
    // the elevation is 10.5, yet the low is 10.
    EXPECT_DOUBLE_EQ(lowSurface, 10.0);
    EXPECT_DOUBLE_EQ(highSurface, 20.0);
    // The plane rises along the walk, which makes the first record the lowest.
    EXPECT_NEAR(lowProfile, profile.front().elevation, 1e-9);
  }
}

}  // namespace
