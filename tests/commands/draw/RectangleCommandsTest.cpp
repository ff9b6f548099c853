// The rectangle commands driven through the program harness: "RE" from two
// corners and "R3" from a baseline and a corner (also turned) give four lines
// in order in one undo level; typed sizes, Enter and Escape.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/draw/CRect3Command.h"
#include "commands/draw/CRectCommand.h"
#include "drawing/CUndoManager.h"
#include "entities/CLine.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

constexpr double kRectangleTolerance = 1e-6;

struct RectangleCase {
  const char* name;
  const char* code;
  std::vector<QString> inputs;  // typed, each followed by Enter
  CFPoint cursor;               // where the mouse rests before the last input
  std::array<CFPoint, 4> corners;
};

class RectangleCommandsTest : public testing::Test {
protected:
  RectangleCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::LineColor, COLORREF(0xff0000));
    m_harness.Set(&CConfiguration::LineWidth, 4);
    m_harness.Set(&CConfiguration::LineType, 1);
  }

  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }

  ProgramHarness m_harness;
};

TEST_F(RectangleCommandsTest, TypedRoadsGiveFourSidesInOrderInOneUndoLevel) {
  const std::vector<RectangleCase> cases = {
      {"two corners", "RE", {"0,0", "4,2"}, {4, 2}, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}},
      // A number for the second corner is the side of a square.
      {"typed side", "RE", {"10,10", "-5"}, {0, 0}, {{{10, 10}, {5, 10}, {5, 5}, {10, 5}}}},
      // A comma makes a point, never a thousands separator: not a 400300 square.
      {"typed corner", "RE", {"0,0", "400,300"}, {0, 0}, {{{0, 0}, {400, 0}, {400, 300}, {0, 300}}}},
      // The corner is projected onto the perpendicular at the baseline's end.
      {"baseline and corner", "R3", {"0,0", "10,0", "3,4"}, {3, 4}, {{{0, 0}, {10, 0}, {10, 4}, {0, 4}}}},
      {"turned", "R3", {"1,1", "4,5", "0,8"}, {0, 8}, {{{1, 1}, {4, 5}, {0, 8}, {-3, 4}}}},
      // A typed height goes to the cursor's side of the baseline.
      {"typed height below", "R3", {"0,0", "10,0", "4"}, {5, -3}, {{{0, 0}, {10, 0}, {10, -4}, {0, -4}}}},
      {"typed height above", "R3", {"0,0", "10,0", "4"}, {5, 3}, {{{0, 0}, {10, 0}, {10, 4}, {0, 4}}}},
      {"typed corner, not a height", "R3", {"0,0", "1000,0", "400,300"}, {5, 3},
       {{{0, 0}, {1000, 0}, {1000, 300}, {0, 300}}}},
      // Enter at the corner makes a square on the baseline.
      {"square by Enter", "R3", {"0,0", "6,0", ""}, {2, 2}, {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}}},
      // No side is left out for having no length.
      {"zero width", "RE", {"2,3", "2,7"}, {2, 7}, {{{2, 3}, {2, 3}, {2, 7}, {2, 7}}}},
      {"zero height", "RE", {"1,5", "6,5"}, {6, 5}, {{{1, 5}, {6, 5}, {6, 5}, {1, 5}}}},
      {"zero width and height", "RE", {"4,4", "4,4"}, {4, 4}, {{{4, 4}, {4, 4}, {4, 4}, {4, 4}}}},
      {"corner on the baseline", "R3", {"0,0", "10,0", "7,0"}, {7, 0}, {{{0, 0}, {10, 0}, {10, 0}, {0, 0}}}},
  };
  m_harness.ShowWorld(CFRect(-20.0, -20.0, 20.0, 20.0));
  for (const RectangleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = m_harness.ObjectCount();
    const int level = m_harness.Document().GetUndoManager().GetLevel();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    for (size_t i = 0; i < c.inputs.size(); ++i) {
      if (i + 1 == c.inputs.size())
        m_harness.MoveTo(c.cursor);
      m_harness.Type(c.inputs[i] + QLatin1Char('\r'));
      m_harness.ProcessEvents();
    }
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(m_harness.ObjectCount(), before + 4);
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE(side);
      auto* line = dynamic_cast<CLine*>(m_harness.Objects().GetAt(before + side));
      ASSERT_NE(line, nullptr);
      CFPoint a = line->Vertex(0);
      CFPoint b = line->Vertex(1);
      EXPECT_NEAR(a.x, c.corners[side].x, kRectangleTolerance);
      EXPECT_NEAR(a.y, c.corners[side].y, kRectangleTolerance);
      EXPECT_NEAR(b.x, c.corners[(side + 1) % 4].x, kRectangleTolerance);
      EXPECT_NEAR(b.y, c.corners[(side + 1) % 4].y, kRectangleTolerance);
      EXPECT_EQ(line->GetColor(), COLORREF(0xff0000));
      EXPECT_EQ(line->GetWidth(), 4);
      EXPECT_EQ(line->GetLineType(), 1);
      EXPECT_EQ(line->GetLayer(), GetConfiguration()->CurrentLayer);
      EXPECT_EQ(line->GetUndoLevel(), level + 1);
    }
  }
}

TEST_F(RectangleCommandsTest, EscapeBeforeTheLastPointAddsNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"RE", "0,0\r"}, {"R3", "0,0\r"}, {"R3", "0,0\r2,0\r"}};
  for (const auto& [code, typed] : cases) {
    SCOPED_TRACE(typed);
    m_harness.TypeCommand(QString::fromLatin1(code));
    m_harness.Type(QString::fromLatin1(typed));
    m_harness.MoveTo({3.0, 3.0});
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
  }
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());
}

TEST_F(RectangleCommandsTest, CtrlMakesASquareInTheCursorsQuadrant) {
  struct {
    CFPoint second;
    CFPoint square;
  } const cases[] = {
      {{3, -7}, {7, -7}},
      {{0, -4}, {4, -4}},
      {{-2, 1}, {-2, 2}},
      {{5, 5}, {5, 5}},
  };
  for (const auto& c : cases) {
    const CFPoint square = CRectCommand::SquareCorner({0, 0}, c.second);
    EXPECT_DOUBLE_EQ(square.x, c.square.x);
    EXPECT_DOUBLE_EQ(square.y, c.square.y);
  }
}

}  // namespace
