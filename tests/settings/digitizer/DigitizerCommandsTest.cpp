// "DM", ".DA" and ".AA" in the program's harness: digitized points come from
// the last tablet point, as the view leaves it; without a tablet each command
// says so and changes nothing.
#include "config/FakeConfigServices.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "settings/digitizer/DigitizerState.h"
#include "support/ProgramHarness.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <numbers>

namespace {

// Gives a reference to the program's own settings, so assigning through it changes what the
// commands see.
Settings& S() {
  return *GetSettingValues();
}

// Settings and digitizer state are shared by the whole process, so the fixture sets each value the
// tests depend on instead of trusting what the last test left. The fake services are in place
// before the harness is built.
struct DigitizerFixture : ::testing::Test {
  FakeConfigServices services;
  FakeServicesScope scope{services};
  ProgramHarness h;

  DigitizerFixture() {
    services.tablet = true;
    h.Set(&Settings::WarningObjectNotFound, kWarningPopup);
    h.Set(&Settings::TraceMode, 0);
    h.Set(&Settings::TraceScale, 1.0);
    h.Set(&Settings::DigitizerMode, 1);
    h.Set(&Settings::DigitizerAutoMode, 0);
    h.Set(&Settings::ManualEntryMode, 1);  // typed points are absolute
    // An empty active area stands for the whole tablet.
    S().ActiveArea.SetRectEmpty();
    GetDigitizerState().menus.RemoveAll();
    GetDigitizerState().alignment = TabletAlignment();
  }
  // This body runs before the members are destroyed, so the harness still exists while the shared
  // state is cleared.
  ~DigitizerFixture() override {
    GetDigitizerState().menus.RemoveAll();
    S().ActiveArea.SetRectEmpty();
  }
  // The puck pressed at a tablet point: the view keeps it and gives the command a point.
  void Digitize(CFPoint tablet) {
    // The tablet point must be stored before the typing, because the command takes it as soon as
    // the typed point arrives. The typed 0,0 is only the trigger; its coordinates do not show up
    // in the results.
    GetDigitizerState().tabletPoint = tablet;
    GetDigitizerState().tabletPointFresh = true;
    h.Type(QStringLiteral("0,0\r"));
  }
  void TypePoint(CFPoint p) { h.Type(QString::asprintf("%.6f,%.6f\r", p.x, p.y)); }
};

}  // namespace

TEST_F(DigitizerFixture, WithoutATabletEachCommandSaysSoAndChangesNothing) {
  services.tablet = false;
  // A recognisable area, so that a command which clears it before looking for the tablet would be
  // noticed.
  S().ActiveArea = CFRect(1, 1, 2, 2);
  h.TypeCommand(QStringLiteral("DM"));
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotDA));
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotAA));
  EXPECT_EQ(services.dialogTexts, QStringList(3, QStringLiteral("No digitizer detected")));
  EXPECT_EQ(S().ActiveArea, CFRect(1, 1, 2, 2));
  EXPECT_EQ(S().TraceMode, 0);
}

// The tablet points lie 2 apart along x and the drawing points 200 apart along y, so the scale is
// 200 / 2 = 100 and the angle a quarter turn. Tablet point (2, 1) is halfway between the first two
// and must land halfway between their drawing points, at (100, 200).
TEST_F(DigitizerFixture, DrawingAlignMapsTheDigitizedPointsOntoTheDrawingPoints) {
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotDA));
  Digitize({1, 1});
  TypePoint({100, 100});
  Digitize({3, 1});
  TypePoint({100, 300});
  EXPECT_EQ(S().TraceMode, 1);
  EXPECT_NEAR(S().TraceScale, 100.0, 1e-9);
  const TabletAlignment& a = GetDigitizerState().alignment;
  EXPECT_NEAR(a.angle, std::numbers::pi / 2, 1e-9);
  TabletMapping m = GetDigitizerState().Mapping(CFRect(0, 0, 20, 15));
  const CFPoint p = TabletToWorld({2, 1}, m);
  EXPECT_NEAR(p.x, 100.0, 1e-9);
  EXPECT_NEAR(p.y, 200.0, 1e-9);
}

// One pair of points fixes the origins but neither scale nor angle, so the scale stays 2.5 and the
// angle 0. The tablet origin is kept negated: digitizing (1, 2) stores (-1, -2), an offset that
// brings that point to zero when added.
TEST_F(DigitizerFixture, EscapeAtTheSecondTabletPointKeepsTheOriginAndTheOldScale) {
  S().TraceScale = 2.5;
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotDA));
  Digitize({1, 2});
  TypePoint({10, 20});
  h.PressEscape();
  EXPECT_EQ(S().TraceMode, 1);
  EXPECT_DOUBLE_EQ(S().TraceScale, 2.5);
  const TabletAlignment& a = GetDigitizerState().alignment;
  EXPECT_EQ(a.tabletOrigin, CFPoint(-1, -2));
  EXPECT_EQ(a.drawingOrigin, CFPoint(10, 20));
  EXPECT_EQ(a.angle, 0.0);
  // Escape before a drawing point leaves trace mode off.
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotDA));
  Digitize({1, 2});
  h.PressEscape();
  // The first run left trace mode at 1, so the command itself turns it off on starting, and only
  // an accepted drawing point turns it on again.
  EXPECT_EQ(S().TraceMode, 0);
}

TEST_F(DigitizerFixture, ActiveAreaTakesTwoRawCornersAndPutsTraceModeBack) {
  S().TraceMode = 1;
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotAA));
  EXPECT_EQ(S().TraceMode, 0) << "corners are read raw";
  Digitize({6, 5});
  // Both points have x = 6. Only the second corner is asked for again; the first one, (6, 5), is
  // kept.
  Digitize({6, 9});  // no width: refused, asked again
  EXPECT_TRUE(S().ActiveArea.IsEmpty());
  Digitize({1, 2});
  // The upper right corner was given first, yet the rectangle is stored with the smaller
  // coordinates first.
  EXPECT_EQ(S().ActiveArea, CFRect(1, 2, 6, 5));
  EXPECT_EQ(S().TraceMode, 1);
}

TEST_F(DigitizerFixture, MenuSetupDefinesAnAreaAndBadAnswersAreAskedAgain) {
  S().ActiveArea = CFRect(0, 0, 5, 5);
  h.TypeCommand(QStringLiteral("DM"));
  EXPECT_TRUE(S().ActiveArea.IsEmpty()) << "the corners are digitized over the whole tablet";
  h.Type(QStringLiteral("S\r"));
  // The number prompt stays until it gets a usable value: text, 0 and 20 are refused and 12 is
  // taken.
  for (const char* bad : {"abc", "0", "20"})
    h.Type(QString::fromLatin1(bad) + QLatin1Char('\r'));
  h.Type(QStringLiteral("12\r"));
  Digitize({9, 5});
  // Off by only 0.05 in x and y, so it counts as the same point; (9, 5) stays the first corner and
  // (1, 2) completes the area.
  Digitize({9.05, 5.05});  // within 0.1 of the first corner: asked again
  Digitize({1, 2});
  for (const char* bad : {"x", "0", "-3"})
    h.Type(QString::fromLatin1(bad) + QLatin1Char('\r'));
  // Columns are asked before rows.
  h.Type(QStringLiteral("4\r3\r"));
  DigitizerMenus& menus = GetDigitizerState().menus;
  ASSERT_EQ(menus.Areas().size(), 1u);
  const CDigMenu& a = menus.Areas().front();
  EXPECT_EQ(a.number, 12);
  EXPECT_EQ(a.columns, 4);
  EXPECT_EQ(a.rows, 3);
  EXPECT_EQ(a.enabled, 1);
  EXPECT_EQ(a.rectangle, CFRect(1, 2, 9, 5));
  // Enable toggles; a number without an area is told.
  h.Type(QStringLiteral("E\r12\r"));
  EXPECT_EQ(menus.CountEnabled(), 0);
  // Installed only now, so the single box counted below must come from asking for area 7.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  h.Type(QStringLiteral("E\r7\r"));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Menu area must first be Setup"));
  EXPECT_EQ(menus.CountEnabled(), 0);
  h.Type(QStringLiteral("\r"));  // Enter ends the command
  // The area emptied when the command started comes back only when it ends, so this check has to
  // follow the final Enter.
  EXPECT_EQ(S().ActiveArea, CFRect(0, 0, 5, 5));
}

TEST_F(DigitizerFixture, MenuModesTraceAndRemove) {
  h.TypeCommand(QStringLiteral("DM"));
  h.Type(QStringLiteral("W\rA\r"));
  // The sum tells the three modes apart: 2 for automatic, 1 for on and 0 for off.
  EXPECT_EQ(S().DigitizerMode + S().DigitizerAutoMode, 2);
  h.Type(QStringLiteral("W\rQ\r"));  // no mode letter: asked again
  h.Type(QStringLiteral("F\r"));
  EXPECT_EQ(S().DigitizerMode + S().DigitizerAutoMode, 0);
  h.Type(QStringLiteral("W\rO\r"));
  EXPECT_EQ(S().DigitizerMode, 1);
  EXPECT_EQ(S().DigitizerAutoMode, 0);
  // One event for each accepted letter, A, F and O; the refused Q leaves no trace.
  EXPECT_EQ(
      services.events.filter(QStringLiteral("tablet")),
      (QStringList{QStringLiteral("tablet on"), QStringLiteral("tablet off"), QStringLiteral("tablet on")}));
  // After "foo" the scale prompt is still open, so the 2.5 that follows needs no new Z.
  h.Type(QStringLiteral("Z\rfoo\r"));
  EXPECT_DOUBLE_EQ(S().TraceScale, 1.0);
  h.Type(QStringLiteral("2.5\r"));
  EXPECT_DOUBLE_EQ(S().TraceScale, 2.5);
  // Zero is accepted as an answer but sets the scale to 1, replacing the 2.5, so the scale never
  // becomes zero here.
  h.Type(QStringLiteral("Z\r0\r"));
  EXPECT_DOUBLE_EQ(S().TraceScale, 1.0);
  ASSERT_TRUE(GetDigitizerState().menus.SetArea(4, CDigMenu{1, 4, 1, 1, CFRect(0, 0, 1, 1)}));
  h.Type(QStringLiteral("R\rN\r"));
  EXPECT_EQ(GetDigitizerState().menus.Areas().size(), 1u);
  h.Type(QStringLiteral("R\rY\r"));
  EXPECT_TRUE(GetDigitizerState().menus.Areas().empty());
  // The trace mode toggled inside is stored when the command ends.
  h.Type(QStringLiteral("T\r\r"));
  EXPECT_EQ(S().TraceMode, 1);
}

TEST_F(DigitizerFixture, LoadTakesTheChosenMenuFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tablet.mnu"));
  {
    // The inner block closes the file, which writes it out before the command reads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Line,LI\nCircle,CI\n");
  }
  ScriptedFileDialogService dialogs;
  FileDialogServiceScope dialogScope(dialogs);
  // Queued before L is typed, because the command asks for the file while it handles that letter.
  dialogs.QueueAnswer(path);
  h.TypeCommand(QStringLiteral("DM"));
  h.Type(QStringLiteral("L\r"));
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Requests()[0].filter, QStringLiteral("Digitizer Menu Files (*.mnu)|*.mnu||"));
  EXPECT_EQ(GetDigitizerState().menus.Macros(), (QStringList{QStringLiteral("LI;"), QStringLiteral("CI;")}));
  EXPECT_EQ(S().DigMenuName, path);
  // Ends the command while the scripted file dialogs are still installed.
  h.Type(QStringLiteral("\r"));
}
