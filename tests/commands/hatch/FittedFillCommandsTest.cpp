// Fitted fill and hatch: the fitting of a line or an arc to the next object
// (a table of closed-form cases), and the commands through the harness:
// lines that overshoot or stop short end exactly at the corners, the first
// object again closes, too few objects or a miss add nothing.
#include "support/AreaCommandTestBase.h"
#include "support/GeometryExpectations.h"

#include "commands/hatch/FittedFillCommands.h"
#include "entities/CArc.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

namespace fitted_fill_commands_test {

// The fit is checked first on its own and then as part of the commands. The table hands
// FitBoundaryObject two objects with the point each was picked at, and compares the vertices of
// the first, which the fit changes in place. The fixture tests click lines in a drawing, where the
// command fits clones, so the drawn lines must come out as they were. Closing needs the first
// object picked again after enough others.
TEST(FitBoundaryObject, LinesAndArcsAreCutBackOrExtendedToTheCornerOnThePicksSide) {
  struct Case {
    const char* name;
    std::unique_ptr<CDrawObject> a;
    CFPoint pickA;
    std::unique_ptr<CDrawObject> b;
    CFPoint pickB;
    // When this is false the first object must be left alone, so the expected vertices are its
    // original ones.
    bool changed;
    std::vector<CFPoint> vertices;
  };
  const auto line = [](CFPoint p, CFPoint q) { return std::make_unique<CLine>(p, q, 0, 0, 0, 0); };
  const auto arc = [](CFPoint s, CFPoint m, CFPoint e) { return std::make_unique<CArc>(s, m, e, 0, 0, 0, 0); };
  const double r = 5.0;
  // Gives the point at an angle on the circle of radius 5 around 0,0, on which the arcs of the
  // table lie.
  const auto onCircle = [r](double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return CFPoint(r * std::cos(a), r * std::sin(a));
  };
  // The line y = 3 meets the circle at 4,3, which is at about 36.87 degrees. The line x = -3 meets
  // it at -3,4, at about 126.87 degrees.
  const double corner36 = std::atan2(3.0, 4.0) * 180.0 / std::numbers::pi;
  const double corner126 = std::atan2(4.0, -3.0) * 180.0 / std::numbers::pi;
  // Each changed object lists its kept end first and the corner last, so the half circle that
  // began at 5,0 comes out beginning at -5,0. Its middle vertex is halfway between 36.87 and 180
  // degrees, at about 108.43. The circle around 10,0 has radius 3 and crosses the line at 7 and
  // 13, and 7 is taken.
  Case cases[] = {
      {"line cut back", line({0, 0}, {10, 0}), {3, 0}, line({8, -1}, {8, 5}), {8, 2}, true, {{0, 0}, {8, 0}}},
      {"line extended", line({0, 0}, {5, 0}), {3, 0}, line({8, -1}, {8, 5}), {8, 2}, true, {{0, 0}, {8, 0}}},
      {"far end kept", line({10, 0}, {0, 0}), {9, 0}, line({3, -1}, {3, 5}), {3, 2}, true, {{10, 0}, {3, 0}}},
      {"parallel lines", line({0, 0}, {10, 0}), {3, 0}, line({0, 1}, {10, 1}), {3, 1}, false, {{0, 0}, {10, 0}}},
      {"line to the circle's nearer crossing",
       line({0, 0}, {10, 0}),
       {2, 0},
       std::make_unique<CCircle>(CFPoint{10, 0}, CFPoint{13, 0}, 0, 0, 0, 0),
       {7, 1},
       true,
       {{0, 0}, {7, 0}}},
      {"arc keeps the part with its pick",
       arc({5, 0}, {0, 5}, {-5, 0}),
       {0, 5},
       line({-10, 3}, {10, 3}),
       {4, 3},
       true,
       {{-5, 0}, onCircle((180.0 + corner36) / 2.0), {4, 3}}},
      {"arc extended at the end nearer its pick",
       arc({5, 0}, onCircle(45.0), {0, 5}),
       {1, 4.5},
       line({-3, -10}, {-3, 10}),
       {-3, 4},
       true,
       {{5, 0}, onCircle(corner126 / 2.0), {-3, 4}}},
      {"arc and a line that misses its circle", arc({5, 0}, {0, 5}, {-5, 0}), {0, 5}, line({-10, 7}, {10, 7}),
       {0, 7}, false, {{5, 0}, {0, 5}, {-5, 0}}},
  };
  // Taken by reference because a Case owns its objects through unique_ptr and cannot be copied.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFPoint corner;
    EXPECT_EQ(FitBoundaryObject(*c.a, c.pickA, *c.b, c.pickB, corner), c.changed);
    std::vector<CFPoint> vertices(c.a->Vertices().begin(), c.a->Vertices().end());
    ExpectNearPoints(vertices, c.vertices, 1e-9);
  }
}

class FittedFillCommandsTest : public AreaCommandTestBase {};

TEST_F(FittedFillCommandsTest, OvershootingOrShortLinesEndAtTheCornersWhenTheFirstIsPickedAgain) {
  struct Case {
    const char* name;
    const char* code;
    CFPoint ends[4][2];
  };
  // Both sets lie on the sides of the rectangle from 2,2 to 12,10. The first runs 1 past each
  // corner and the second stops 1 short of it, so both must give 10 by 8, the same 80.
  const Case cases[] = {
      {"overshooting, fill", "FF", {{{1, 2}, {13, 2}}, {{12, 1}, {12, 11}}, {{13, 10}, {1, 10}}, {{2, 11}, {2, 1}}}},
      {"stopping short, hatch", "FH", {{{3, 2}, {11, 2}}, {{12, 3}, {12, 9}}, {{11, 10}, {3, 10}}, {{2, 9}, {2, 3}}}},
  };
  // One pick on each side, going round, then the first line again at another spot. The points also
  // lie on the shortened lines: the first still covers x from 3 to 11.
  const CFPoint picks[] = {{7, 2}, {12, 6}, {7, 10}, {2, 6}, {5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Objects().DeleteAll();
    for (const auto& ends : c.ends)
      AddLine(ends[0], ends[1]);
    const int level = Level();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    for (const CFPoint& pick : picks)
      m_harness.Click(pick);
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_harness.ObjectCount(), 5);
    CBoundedAreaObject* area = LastArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetTypeCode(), QString::fromLatin1(c.code) == QLatin1String("FF") ? EntityType::kFill
                                                                                       : EntityType::kHatch);
    EXPECT_EQ(area->Boundary().GetLoopCount(), 1);
    EXPECT_NEAR(area->GetArea(), 80.0, 1e-9) << "the pieces end at the corners";
    EXPECT_EQ(Level(), level + 1);
    // The ends are compared exactly, since the fit may move only the clones.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(m_harness.Objects().GetAt(i)->Vertex(0), c.ends[i][0]) << "the drawing's lines stay";
      EXPECT_EQ(m_harness.Objects().GetAt(i)->Vertex(1), c.ends[i][1]);
    }
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Level(), level);
    EXPECT_TRUE(m_harness.Objects().GetAt(4)->IsErased());
  }
}

TEST_F(FittedFillCommandsTest, TooFewObjectsAMissOrEscapeAddNothing) {
  AddLine({1, 2}, {13, 2});
  AddLine({12, 1}, {12, 11});
  m_harness.TypeCommand(QStringLiteral("FF"));
  auto* command = dynamic_cast<CFittedFillCommand*>(Running());
  ASSERT_NE(command, nullptr);
  m_harness.Click({7, 2});
  // No line passes near this point, so the count stays at one.
  m_harness.Click({16, 14});
  EXPECT_EQ(command->GetClones().GetSize(), 1) << "a miss adds nothing";
  m_harness.Click({12, 6});
  // Two lines cannot enclose anything, so the first one picked again neither completes the fill
  // nor leaves the boundary.
  m_harness.Click({5, 2});
  EXPECT_EQ(Running(), command) << "the first object again after two: no completion";
  EXPECT_EQ(command->GetClones().GetSize(), 2);
  // The same line as at 12,6, clicked elsewhere: what counts is the object hit, not the point. The
  // count goes from 2 back to 1, and the next click makes it 2 again.
  m_harness.Click({12, 8});
  EXPECT_EQ(command->GetClones().GetSize(), 1) << "the latest picked again leaves the boundary";
  m_harness.Click({12, 6});
  EXPECT_EQ(command->GetClones().GetSize(), 2);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 2);
  // Fitting to the second line cuts this end back to 12,2 in the clone. The drawn line still ends
  // at 13,2.
  EXPECT_EQ(m_harness.Objects().GetAt(0)->Vertex(1), CFPoint(13, 2));
}

}  // namespace fitted_fill_commands_test
