// The double line: the offset path around a corner as a table, and "L2"
// driven through the program harness, where clicked paths give both chains
// (mitred or filleted by concentric arcs) stretch by stretch, one undo level
// each, with the current properties; "DB" edits the settings over it.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/draw/CDoubleLineCommand.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CFill.h"
#include "entities/FillBoundary.h"
#include "entities/CLine.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "support/GeometryExpectations.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace double_line_command_test {

constexpr double kClickTolerance = 1e-6;
constexpr COLORREF kPenColor = 0x00ff00;

struct OffsetCase {
  const char* name;
  CFPoint p0, p1, p2;
  double d;
  bool exists;
  CFPoint start, corner, end;
};

TEST(DoubleLineGeometry, OffsetCornerOfEachKindOfTurn) {
  const OffsetCase cases[] = {
      {"left turn, inside", {0, 0}, {10, 0}, {10, 10}, 1.0, true, {0, 1}, {9, 1}, {9, 10}},
      {"left turn, outside", {0, 0}, {10, 0}, {10, 10}, -1.0, true, {0, -1}, {11, -1}, {11, 10}},
      {"right turn, outside", {0, 0}, {10, 0}, {10, -10}, 2.0, true, {0, 2}, {12, 2}, {12, -10}},
      // Straight on: the parallel offsets touch, the corner is the middle point's offset.
      {"straight on", {0, 0}, {5, 0}, {10, 0}, 2.0, true, {0, 2}, {5, 2}, {10, 2}},
      {"turns back", {0, 0}, {5, 0}, {0, 0}, 1.0, false, {0, 1}, {5, 1}, {0, -1}},
      // The inside offset of a short first segment meets behind its start.
      {"first segment too short", {0, 0}, {1, 0}, {1, 10}, 2.0, false, {0, 2}, {-1, 2}, {-1, 10}},
      // Two equal points point along +x.
      {"zero-length first segment", {0, 0}, {0, 0}, {5, 0}, 1.0, true, {0, 1}, {0, 1}, {5, 1}},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CDoubleLineCommand::OffsetPath path = CDoubleLineCommand::OffsetCorner(c.p0, c.p1, c.p2, c.d);
    EXPECT_EQ(path.exists, c.exists);
    ExpectNearPoint(path.start, c.start);
    ExpectNearPoint(path.end, c.end);
    if (c.exists)
      ExpectNearPoint(path.corner, c.corner);
  }
}

TEST(DoubleLineGeometry, OffsetSegmentGoesLeftForPositiveDistances) {
  struct {
    CFPoint a, b;
    double d;
    CFPoint a2, b2;
  } const cases[] = {
      {{0, 0}, {4, 0}, 1.0, {0, 1}, {4, 1}},
      {{0, 0}, {4, 0}, -1.0, {0, -1}, {4, -1}},
      {{1, 1}, {1, 5}, 2.0, {-1, 1}, {-1, 5}},
      {{2, 3}, {2, 3}, 1.0, {2, 4}, {2, 4}},
  };
  for (const auto& c : cases) {
    CFPoint a2;
    CFPoint b2;
    CDoubleLineCommand::OffsetSegment(c.a, c.b, c.d, a2, b2);
    ExpectNearPoint(a2, c.a2);
    ExpectNearPoint(b2, c.b2);
  }
}

// One object the road should leave: a line from a to b, or an arc from a to
// b about centre.
struct Piece {
  int type;
  CFPoint a, b;
  CFPoint centre{};
  double radius = 0.0;
};

Piece L(CFPoint a, CFPoint b) {
  return {EntityType::kLine, a, b};
}

Piece A(CFPoint a, CFPoint b, CFPoint centre, double radius) {
  return {EntityType::kArc, a, b, centre, radius};
}

struct RoadCase {
  const char* name;
  double left, right;
  bool fillet;
  std::vector<CFPoint> clicks;
  bool penUp;                              // else Escape
  std::vector<std::vector<Piece>> levels;  // the pieces of each undo level, in order
  double filletRadius = 1.0;
};

class DoubleLineCommandTest : public testing::Test {
protected:
  DoubleLineCommandTest() {
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::LineColor, kPenColor);
    m_harness.Set(&CConfiguration::LineWidth, 3);
    m_harness.Set(&CConfiguration::LineType, 2);
    m_harness.Set(&CConfiguration::LeftOffset, 1.0);
    m_harness.Set(&CConfiguration::RightOffset, 1.0);
    m_harness.Set(&CConfiguration::AutoFillet, 0);
    m_harness.Set(&CConfiguration::FilletRadius, 1.0);
    m_harness.Set(&CConfiguration::SolidFill, 0);
  }

  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }

  ProgramHarness m_harness;
};

void ExpectPiece(const CDrawObject& object, const Piece& piece) {
  ASSERT_EQ(object.GetTypeCode(), piece.type);
  ExpectNearPoint(object.StartPoint(), piece.a, kClickTolerance);
  ExpectNearPoint(object.EndPoint(), piece.b, kClickTolerance);
  if (piece.type == EntityType::kArc) {
    CFPoint centre;
    ASSERT_TRUE(CircleCenter3Points(centre, object.Vertex(0), object.Vertex(1), object.Vertex(2)));
    ExpectNearPoint(centre, piece.centre, kClickTolerance);
    EXPECT_NEAR(PointDistance(centre, object.StartPoint()), piece.radius, kClickTolerance);
  }
  EXPECT_EQ(object.GetColor(), kPenColor);
  EXPECT_EQ(object.GetWidth(), 3);
  EXPECT_EQ(object.GetLineType(), 2);
  EXPECT_EQ(object.GetLayer(), GetConfiguration()->CurrentLayer);
}

TEST_F(DoubleLineCommandTest, ClickedPathsGiveBothChainsStretchByStretch) {
  const std::vector<RoadCase> cases = {
      {"two points and Escape",
       1,
       2,
       false,
       {{2, 2}, {10, 2}},
       false,
       {{L({2, 3}, {10, 3}), L({2, 0}, {10, 0})}}},
      // A negative offset puts that chain on the other side.
      {"negative left offset",
       -1,
       3,
       false,
       {{2, 5}, {10, 5}},
       false,
       {{L({2, 4}, {10, 4}), L({2, 2}, {10, 2})}}},
      // The third point commits up to the mitre points; the end adds the rest.
      {"right turn, mitred",
       1,
       1,
       false,
       {{2, 10}, {10, 10}, {10, 2}},
       true,
       {{L({2, 11}, {11, 11}), L({2, 9}, {9, 9})}, {L({11, 11}, {11, 2}), L({9, 9}, {9, 2})}}},
      {"straight on",
       1,
       1,
       false,
       {{2, 5}, {6, 5}, {10, 5}},
       false,
       {{L({2, 6}, {6, 6}), L({2, 4}, {6, 4})}, {L({6, 6}, {10, 6}), L({6, 4}, {10, 4})}}},
      // The reversing point is not taken: the path ends at its second point.
      {"turning back",
       1,
       1,
       false,
       {{2, 5}, {8, 5}, {3, 5}},
       false,
       {{L({2, 6}, {8, 6}), L({2, 4}, {8, 4})}}},
      // Left turn: the left chain is inside with the fillet radius, the right
      // chain outside with that radius plus both offsets, about one centre.
      {"left turn, filleted",
       1,
       1,
       true,
       {{2, 2}, {10, 2}, {10, 10}},
       false,
       {{L({2, 3}, {8, 3}), L({2, 1}, {8, 1}), A({8, 3}, {9, 4}, {8, 4}, 1), A({8, 1}, {11, 4}, {8, 4}, 3)},
        {L({9, 4}, {9, 10}), L({11, 4}, {11, 10})}}},
      {"right turn, filleted",
       1,
       2,
       true,
       {{2, 12}, {10, 12}, {10, 4}},
       true,
       {{L({2, 13}, {7, 13}), L({2, 10}, {7, 10}), A({7, 13}, {11, 9}, {7, 9}, 4),
         A({7, 10}, {8, 9}, {7, 9}, 1)},
        {L({11, 9}, {11, 4}), L({8, 9}, {8, 4})}}},
      // No fillet radius: the inner chain keeps its mitre, the outer arc is
      // as wide as the double line.
      {"left turn, fillet radius 0",
       1,
       1,
       true,
       {{2, 2}, {10, 2}, {10, 10}},
       false,
       {{L({2, 3}, {9, 3}), L({2, 1}, {9, 1}), A({9, 1}, {11, 3}, {9, 3}, 2)},
        {L({9, 3}, {9, 10}), L({11, 3}, {11, 10})}},
       0.0},
  };
  m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Set(&CConfiguration::LeftOffset, c.left);
    m_harness.Set(&CConfiguration::RightOffset, c.right);
    m_harness.Set(&CConfiguration::AutoFillet, c.fillet ? 1 : 0);
    m_harness.Set(&CConfiguration::FilletRadius, c.filletRadius);
    const int before = m_harness.ObjectCount();
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("L2"));
    ASSERT_NE(Running(), nullptr);
    for (const CFPoint& click : c.clicks) {
      m_harness.MoveTo(click);
      m_harness.Click(click);
    }
    m_harness.MoveTo({15, 14});
    if (c.penUp)
      EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kPU));
    else
      m_harness.PressEscape();
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    int index = before;
    for (size_t stretch = 0; stretch < c.levels.size(); ++stretch) {
      SCOPED_TRACE(stretch);
      for (const Piece& piece : c.levels[stretch]) {
        ASSERT_LT(index, m_harness.ObjectCount());
        const CDrawObject& object = *m_harness.Objects().GetAt(index++);
        ExpectPiece(object, piece);
        EXPECT_EQ(object.GetUndoLevel(), level + 1 + int(stretch));
      }
    }
    EXPECT_EQ(m_harness.ObjectCount(), index);
  }
}

TEST_F(DoubleLineCommandTest, EscapeBeforeTheSecondPointAddsNothing) {
  for (const int points : {0, 1}) {
    SCOPED_TRACE(points);
    m_harness.TypeCommand(QStringLiteral("L2"));
    if (points == 1)
      m_harness.Click({4, 4});
    m_harness.MoveTo({8, 6});
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
  }
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());
}

// "DB" over a running double line changes the settings for the next one only.
TEST_F(DoubleLineCommandTest, SettingsCommandEditsTheSettingsForTheNextDoubleLine) {
  m_harness.TypeCommand(QStringLiteral("L2"));
  m_harness.Click({2, 6});
  m_harness.TypeCommand(QStringLiteral("DB"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->IsTransparent());
  m_harness.Type(QStringLiteral("L"));
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Enter Left Offset")));
  m_harness.Type(QStringLiteral("2.5\r"));
  EXPECT_DOUBLE_EQ(GetSettingValues()->LeftOffset, 2.5);
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[L]eft_offset")));
  // A value that does not read keeps the old one and drops the letter.
  m_harness.Type(QStringLiteral("R"));
  m_harness.Type(QStringLiteral("xyz\r"));
  EXPECT_DOUBLE_EQ(GetSettingValues()->RightOffset, 1.0);
  EXPECT_TRUE(Running()->GetPendingOptionLetters().isEmpty());
  // Switches act at once, without Enter.
  m_harness.Type(QStringLiteral("S"));
  EXPECT_EQ(GetSettingValues()->SolidFill, 1);
  m_harness.Type(QStringLiteral("s"));
  EXPECT_EQ(GetSettingValues()->SolidFill, 0);
  m_harness.Type(QStringLiteral("A"));
  EXPECT_EQ(GetSettingValues()->AutoFillet, 1);
  m_harness.Type(QStringLiteral("F"));
  m_harness.Type(QStringLiteral("0.5\r"));
  EXPECT_DOUBLE_EQ(GetSettingValues()->FilletRadius, 0.5);
  m_harness.Type(QStringLiteral("\r"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetCommandId(), CommandIds::kL2);

  // The running double line keeps the offsets and the mitres it started with.
  m_harness.Click({10, 6});
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  ExpectPiece(*m_harness.Objects().GetAt(0), L({2, 7}, {10, 7}));
  ExpectPiece(*m_harness.Objects().GetAt(1), L({2, 5}, {10, 5}));

  m_harness.TypeCommand(QStringLiteral("L2"));
  m_harness.Click({2, 12});
  m_harness.Click({10, 12});
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 4);
  ExpectPiece(*m_harness.Objects().GetAt(2), L({2, 14.5}, {10, 14.5}));
  ExpectPiece(*m_harness.Objects().GetAt(3), L({2, 11}, {10, 11}));
}

// With "SolidFill" each stretch is one fill in the fill colour, its two chains closed
// by short lines across the start and the end; no lines or arcs of their own.
TEST_F(DoubleLineCommandTest, SolidStretchesAreOneClosedFillEach) {
  struct SolidCase {
    const char* name;
    bool fillet;
    std::vector<CFPoint> clicks;
    std::vector<double> areas;     // of each stretch
    std::vector<int> pieceCounts;  // boundary objects of each stretch, the two closing lines included
  };
  const SolidCase cases[] = {
      // Trapezoids of sides 9 and 7, two wide.
      {"right turn, mitred", false, {{2, 10}, {10, 10}, {10, 2}}, {16, 16}, {4, 4}},
      // A 6 by 2 strip and a quarter ring of radii 1 and 3, then a 6 by 2 strip.
      {"left turn, filleted", true, {{2, 2}, {10, 2}, {10, 10}}, {12 + 2 * kPi, 12}, {6, 4}},
  };
  m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  m_harness.Set(&CConfiguration::SolidFill, 1);
  m_harness.Set(&CConfiguration::FillColor, 5);
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Set(&CConfiguration::AutoFillet, c.fillet ? 1 : 0);
    const int before = m_harness.ObjectCount();
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("L2"));
    for (const CFPoint& click : c.clicks) {
      m_harness.MoveTo(click);
      m_harness.Click(click);
    }
    m_harness.PressEscape();
    m_harness.ProcessEvents();
    ASSERT_EQ(m_harness.ObjectCount(), before + int(c.areas.size()));
    for (size_t i = 0; i < c.areas.size(); ++i) {
      SCOPED_TRACE(i);
      CDrawObject* object = m_harness.Objects().GetAt(before + int(i));
      ASSERT_EQ(object->GetTypeCode(), EntityType::kFill);
      const CBoundarySet& boundary = object->AsBoundedArea()->Boundary();
      EXPECT_EQ(boundary.GetLoopCount(), 1) << "one closed outline";
      EXPECT_EQ(boundary.Objects().GetSize(), c.pieceCounts[i]);
      EXPECT_NEAR(boundary.GetArea(), c.areas[i], 0.05);
      EXPECT_EQ(object->GetColorIndex(), 5);
      EXPECT_EQ(object->GetLayer(), GetConfiguration()->CurrentLayer);
      EXPECT_EQ(object->GetUndoLevel(), level + 1 + int(i)) << "each stretch is one undo level";
    }
  }
}

}  // namespace double_line_command_test
