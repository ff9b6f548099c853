// The regular polygon: corners of the centre (inscribed and circumscribed)
// and side constructions as a table, and the typed road through the harness.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/draw/CRPolygonCommand.h"
#include "drawing/CUndoManager.h"
#include "entities/CLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPolygonTolerance = 1e-9;
const double kRoot3Half = std::sqrt(3.0) / 2.0;

struct PolygonCase {
  const char* name;
  int sides;
  bool sideConstruction;
  bool inscribe;
  CFPoint a;
  CFPoint b;
  CFPoint s;
  std::vector<CFPoint> corners;
};

TEST(RegularPolygonGeometry, CornersOfEachConstruction) {
  const std::vector<PolygonCase> cases = {
      {"triangle inscribed",
       3,
       false,
       true,
       {0, 0},
       {1, 0},
       {},
       {{1, 0}, {-0.5, kRoot3Half}, {-0.5, -kRoot3Half}}},
      {"square circumscribed", 4, false, false, {0, 0}, {1, 0}, {}, {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}},
      {"square inscribed off centre", 4, false, true, {2, 3}, {3, 4}, {}, {{3, 4}, {1, 4}, {1, 2}, {3, 2}}},
      {"hexagon circumscribed",
       6,
       false,
       false,
       {0, 0},
       {0, kRoot3Half},
       {},
       {{-0.5, kRoot3Half}, {-1, 0}, {-0.5, -kRoot3Half}, {0.5, -kRoot3Half}, {1, 0}, {0.5, kRoot3Half}}},
      // The side point chooses which side of the side the polygon lies on.
      {"hexagon on a side, above",
       6,
       true,
       true,
       {0, 0},
       {1, 0},
       {0.5, 2},
       {{0, 0}, {1, 0}, {1.5, kRoot3Half}, {1, 2 * kRoot3Half}, {0, 2 * kRoot3Half}, {-0.5, kRoot3Half}}},
      {"square on a side, below", 4, true, true, {0, 0}, {2, 0}, {1, -5}, {{0, 0}, {0, -2}, {2, -2}, {2, 0}}},
      {"square on a slanted side", 4, true, true, {0, 0}, {1, 1}, {-3, 3}, {{0, 0}, {1, 1}, {0, 2}, {-1, 1}}},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CFPoint> corners =
        CRPolygonCommand::Vertices(c.sides, c.sideConstruction, c.inscribe, c.a, c.b, c.s);
    ASSERT_EQ(corners.size(), c.corners.size());
    for (size_t k = 0; k < corners.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(corners[k].x, c.corners[k].x, kPolygonTolerance);
      EXPECT_NEAR(corners[k].y, c.corners[k].y, kPolygonTolerance);
    }
  }
}

class RegularPolygonCommandTest : public testing::Test {
protected:
  RegularPolygonCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::PolygonSides, 6);
    m_harness.Set(&CConfiguration::PolygonCenter, 'C');
    m_harness.Set(&CConfiguration::PolygonInscribe, 1);
    m_harness.Set(&CConfiguration::ShowDragImage, 0);
    m_harness.Set(&CConfiguration::LineColor, COLORREF(0x123456));
    m_harness.Set(&CConfiguration::LineWidth, 2);
    m_harness.Set(&CConfiguration::LineType, 1);
  }

  CRPolygonCommand* Running() {
    return dynamic_cast<CRPolygonCommand*>(m_harness.Processor().GetCurrentCommand());
  }

  ProgramHarness m_harness;
};

TEST_F(RegularPolygonCommandTest, TypedRoadsGiveTheSidesInOneUndoLevel) {
  struct {
    const char* name;
    QString typed;
    std::vector<CFPoint> corners;
    char construction;  // kept for the next start
  } const cases[] = {
      {"square circumscribed", "4\rIC0,0\r1,0\r", {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}, 'C'},
      // The stored number and construction stay on Enter; "I" flips inscribe back.
      {"kept by Enter", "\r\r0,0\rI1,0\r", {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, 'C'},
      {"on a side", "3\rS0,0\r2,0\r1,-3\r", {{0, 0}, {1, -std::sqrt(3.0)}, {2, 0}}, 'S'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = m_harness.ObjectCount();
    const int level = m_harness.Document().GetUndoManager().GetLevel();
    m_harness.TypeCommand(QStringLiteral("RP"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(GetConfiguration()->ShowDragImage, 1);
    m_harness.Type(c.typed);
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(GetConfiguration()->ShowDragImage, 0);
    EXPECT_EQ(GetConfiguration()->PolygonCenter, c.construction);
    ASSERT_EQ(m_harness.ObjectCount(), before + int(c.corners.size()));
    for (size_t k = 0; k < c.corners.size(); ++k) {
      SCOPED_TRACE(k);
      auto* line = dynamic_cast<CLine*>(m_harness.Objects().GetAt(before + int(k)));
      ASSERT_NE(line, nullptr);
      CFPoint from = line->Vertex(0);
      CFPoint to = line->Vertex(1);
      const CFPoint& next = c.corners[(k + 1) % c.corners.size()];
      EXPECT_NEAR(from.x, c.corners[k].x, 1e-6);
      EXPECT_NEAR(from.y, c.corners[k].y, 1e-6);
      EXPECT_NEAR(to.x, next.x, 1e-6);
      EXPECT_NEAR(to.y, next.y, 1e-6);
      EXPECT_EQ(line->GetColor(), COLORREF(0x123456));
      EXPECT_EQ(line->GetWidth(), 2);
      EXPECT_EQ(line->GetLayer(), GetConfiguration()->CurrentLayer);
      EXPECT_EQ(line->GetUndoLevel(), level + 1);
    }
  }
}

TEST_F(RegularPolygonCommandTest, SidesOutOfRangeAreRefusedAndEscapeAddsNothing) {
  m_harness.TypeCommand(QStringLiteral("RP"));
  for (const char* typed : {"2\r", "1000\r", "x\r"}) {
    SCOPED_TRACE(typed);
    m_harness.Type(QString::fromLatin1(typed));
    EXPECT_EQ(Running()->GetInputStep(), CRPolygonCommand::kSidesStep);
  }
  EXPECT_EQ(GetConfiguration()->PolygonSides, 6);
  m_harness.Type(QStringLiteral("5\r\r0,0\r"));
  m_harness.MoveTo({3.0, 2.0});
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_EQ(GetConfiguration()->PolygonSides, 5);
  EXPECT_EQ(GetConfiguration()->ShowDragImage, 0);

  // Escape at the typed steps ends the command too.
  for (const char* typed : {"", "6\r"}) {
    SCOPED_TRACE(typed);
    m_harness.TypeCommand(QStringLiteral("RP"));
    m_harness.Type(QString::fromLatin1(typed));
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
  }
  EXPECT_EQ(m_harness.ObjectCount(), 0);
}

}  // namespace
