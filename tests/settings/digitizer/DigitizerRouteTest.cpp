// The route of one tablet packet (1000 counts per inch on a tablet not yet
// opened): pointing inside the active area, the menu boxes outside it, and
// nothing at all for a point outside both.
#include "config/Settings.h"
#include "settings/digitizer/DigitizerState.h"
#include "settings/digitizer/DigitizerTablet.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct RouteSink : TabletPointSink {
  QStringList events;
  bool shift = false;
  CFRect VisibleWorld() override { return CFRect(0, 0, 20, 15); }
  void TabletButton(int button, const CFPoint& w) override {
    events << QString::asprintf("button %d at %g,%g", button, w.x, w.y);
  }
  void TabletButtonReleased(int button, const CFPoint& w) override {
    events << QString::asprintf("release %d at %g,%g", button, w.x, w.y);
  }
  void MoveCursor(const CFPoint& w) override { events << QString::asprintf("move %g,%g", w.x, w.y); }
  void RunMacro(const QString& macro) override { events << QStringLiteral("macro ") + macro; }
  void ShowPromptMessage(const QString& text) override { events << text; }
  QString ButtonMacro(int number) override { return number == 5 ? QStringLiteral("ZA;") : QString(); }
  bool ShiftHeld() override { return shift; }
};

struct RouteFixture : ::testing::Test {
  Settings& s = *GetSettingValues();
  DigitizerState& state = GetDigitizerState();
  Settings saved = s;
  RouteSink sink;

  RouteFixture() {
    state.tablet = std::make_unique<DigitizerTablet>();
    state.sink = &sink;
    state.menus.RemoveAll();
    state.alignment = TabletAlignment{{-1, -1}, {100, 100}, 0.0};
    s.TraceMode = 1;
    s.TraceScale = 10.0;
    s.ActiveArea = CFRect(1, 1, 5, 5);
    CDigMenu area;
    area.number = 3;
    area.columns = 2;
    area.rows = 1;
    area.rectangle = CFRect(6, 1, 8, 2);
    state.menus.AddOrReplaceArea(area);
  }
  ~RouteFixture() override {
    state.sink = nullptr;
    state.tablet.reset();
    state.menus.RemoveAll();
    state.alignment = TabletAlignment();
    s = saved;
  }
  void Send(int x, int y, int button = -1, bool pressed = false) {
    state.OnPacket(TabletPacket{x, y, button, pressed});
  }
};

}  // namespace

TEST_F(RouteFixture, InsideTheActiveAreaPacketsPointAndMove) {
  Send(2000, 3000);
  Send(2000, 3000, 0, true);
  Send(2000, 3000, 0, false);  // a release does nothing
  Send(2000, 3000, 2, true);
  Send(2000, 3000, 4, true);   // button 4: the macro of tablet button 5
  Send(2000, 3000, 7, true);   // no macro set
  Send(2000, 3000, 16, true);  // past the last button
  EXPECT_EQ(sink.events, (QStringList{QStringLiteral("move 110,120"), QStringLiteral("button 0 at 110,120"),
                                      QStringLiteral("button 2 at 110,120"), QStringLiteral("macro ZA;")}));
  EXPECT_EQ(state.tabletPoint, CFPoint(2, 3));
}

TEST_F(RouteFixture, ButtonOneIsTheMiddleButtonWithItsRelease) {
  Send(2000, 3000, 1, true);
  Send(2500, 3000, 1, false);
  Send(2500, 3000, 2, false);  // only the middle button's release ends something
  EXPECT_EQ(sink.events, (QStringList{QStringLiteral("button 1 at 110,120"), QStringLiteral("release 1 at 115,120")}));
}

TEST_F(RouteFixture, ScreenTabletTakesThePointingOnlyWithoutAnEventDeviceInDigitizerMode) {
  // The tablet of this fixture is not open: no event device carries it. In
  // screen mode without an active area the pen points where it is.
  s.TraceMode = 0;
  s.ActiveArea.SetRectEmpty();
  s.DigitizerMode = 1;
  std::optional<CFPoint> move;
  EXPECT_TRUE(state.TakesScreenTablet());
  EXPECT_TRUE(state.OnScreenTablet(CFPoint(9, 9), CFPoint(3, 4), 0, true, move));
  // The macro of button 4: none.
  EXPECT_TRUE(state.OnScreenTablet(CFPoint(9, 9), CFPoint(3, 4), 3, true, move));
  EXPECT_FALSE(move.has_value());
  EXPECT_TRUE(state.OnScreenTablet(CFPoint(9, 9), CFPoint(5, 4), -1, false, move));
  EXPECT_EQ(move, std::optional<CFPoint>(CFPoint(5, 4)));
  s.DigitizerMode = 0;
  EXPECT_FALSE(state.TakesScreenTablet());
  EXPECT_FALSE(state.OnScreenTablet(CFPoint(1, 1), CFPoint(5, 6), 0, true, move));
  EXPECT_FALSE(move.has_value());
  EXPECT_EQ(sink.events, (QStringList{QStringLiteral("button 0 at 3,4")}));
  EXPECT_EQ(state.tabletPoint, CFPoint(9, 9));
}

TEST_F(RouteFixture, ScreenTabletInTraceModeTakesTheAlignmentTheAreaAndTheMenus) {
  // Trace mode with an active area: the pen's inches decide, not the point under it.
  s.DigitizerMode = 1;
  std::optional<CFPoint> move;
  ASSERT_TRUE(state.OnScreenTablet(CFPoint(2, 3), CFPoint(0, 0), -1, false, move));
  EXPECT_EQ(move, std::optional<CFPoint>(CFPoint(110, 120)));
  ASSERT_TRUE(state.OnScreenTablet(CFPoint(2, 3), CFPoint(0, 0), 0, true, move));
  // Outside the area and every menu box: refused; a movement there moves nothing.
  ASSERT_TRUE(state.OnScreenTablet(CFPoint(9, 9), CFPoint(0, 0), 0, true, move));
  ASSERT_TRUE(state.OnScreenTablet(CFPoint(9, 9), CFPoint(0, 0), -1, false, move));
  EXPECT_FALSE(move.has_value());
  sink.shift = true;
  ASSERT_TRUE(state.OnScreenTablet(CFPoint(7.5, 1.5), CFPoint(0, 0), -1, false, move));
  EXPECT_EQ(sink.events, (QStringList{QStringLiteral("button 0 at 110,120"),
                                      QStringLiteral("Menu=1, Row=1, Col=2, Macro=")}));
}

TEST_F(RouteFixture, OutsideTheActiveAreaOnlyMenuBoxesAnswer) {
  ASSERT_EQ(state.menus.Areas().size(), 1u);
  Send(9000, 9000);  // outside the area and every menu: refused
  Send(9000, 9000, 0, true);
  Send(6500, 1500, 0, true);  // a box without a macro
  sink.shift = true;
  Send(7500, 1500);
  EXPECT_EQ(sink.events, (QStringList{QStringLiteral("Menu=1, Row=1, Col=2, Macro=")}));
  // A disabled area answers nothing.
  sink.events.clear();
  state.menus.ToggleArea(3);
  Send(7500, 1500);
  EXPECT_TRUE(sink.events.isEmpty());
}
