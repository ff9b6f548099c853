// "HD" on the program harness: the three options alone, the density over a
// dragging command, Ctrl+wheel within 1 and 10, clicks ignored alone.
#include "settings/commands/HDDragCommand.h"

#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "entities/CLine.h"

#include <gtest/gtest.h>

#include <memory>

namespace hd_drag_command_test {

// Each test starts from high-def drag off, the drag image on and density 6; the expected prompts
// and wheel results below are worked from these values, so changing one here changes them too.
class HDDragCommandTest : public testing::Test {
protected:
  HDDragCommandTest() {
    m_h.Set(&CConfiguration::HDDrag, 0);
    m_h.Set(&CConfiguration::ShowDragImage, 1);
    m_h.Set(&CConfiguration::HDDragDensity, 6);
  }
  CCommand* Running() { return m_h.Processor().GetCurrentCommand(); }
  const CConfiguration& C() { return *GetConfiguration(); }

  ProgramHarness m_h;
};

TEST_F(HDDragCommandTest, AloneTheOptionsActAsTypedAndClicksAreIgnored) {
  m_h.TypeCommand(QStringLiteral("HD"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("[H]igh-def_drag(off)   drag_[D]ensity(6)   [S]how_drag(ON) > "
                           "  "));
  m_h.Type(QStringLiteral("H"));
  EXPECT_EQ(C().HDDrag, 1);
  m_h.Type(QStringLiteral("S"));
  EXPECT_EQ(C().ShowDragImage, 0);
  m_h.Click({5, 5});
  EXPECT_NE(Running(), nullptr) << "a click alone is ignored";
  // A density switches both on, and the command asks again.
  m_h.Type(QStringLiteral("D3\r"));
  EXPECT_EQ(C().HDDragDensity, 3);
  EXPECT_EQ(C().ShowDragImage, 1);
  // H already set this to 1, so here it only has to stay on, while S had cleared ShowDragImage and
  // D3 brings it back.
  EXPECT_EQ(C().HDDrag, 1);
  m_h.Type(QStringLiteral("Dabc\r"));
  EXPECT_EQ(C().HDDragDensity, 3) << "letters are no density";
  ASSERT_NE(Running(), nullptr);
  // A number out of range is held to the limit, 42 becoming 10, where letters leave the old
  // density.
  m_h.Type(QStringLiteral("D42\r"));
  EXPECT_EQ(C().HDDragDensity, 10);
  m_h.Type(QStringLiteral("\r"));
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(HDDragCommandTest, OverADragTheDensityIsAskedAndTheWheelStopsAtItsBounds) {
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(8, 2), 0, RGB(255, 0, 0), 0, 0));
  m_h.TypeCommand(QStringLiteral("MV"));
  // Kept to compare by identity: HD over a drag must leave this same command current.
  CCommand* move = Running();
  ASSERT_NE(move, nullptr);
  m_h.TypeCommand(QStringLiteral("HD"));
  ASSERT_NE(Running(), move);
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Enter drag density value (6) > ")));
  struct Case {
    int notches;  // positive: away from the user, denser
    int density;
  };
  // The cases run on from one another: 6 - 2 = 4, then 4 - 5 stops at 1, then 1 + 12 stops at 10.
  // Reordering them changes the expected values.
  for (const Case& c : {Case{2, 4}, Case{5, 1}, Case{-12, 10}}) {
    for (int i = 0; i < std::abs(c.notches); ++i)
      m_h.Wheel({5, 5}, c.notches > 0 ? 120 : -120, Qt::ControlModifier);
    EXPECT_EQ(C().HDDragDensity, c.density) << c.notches;
  }
  // The density question is still open after the wheel, so the typed 2 and Enter answer it and not
  // the move.
  m_h.Type(QStringLiteral("2\r"));
  EXPECT_EQ(C().HDDragDensity, 2);
  EXPECT_EQ(Running(), move) << "the move goes on";
}

}  // namespace hd_drag_command_test
