// The snap offset, ortho settings, polar point and tracking commands through
// the program: each runs over a command waiting for a point and what that
// command receives is checked against the exact construction.
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/snaps/CSnapBaseCommand.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/snaps/OrthoSettingsCommand.h"
#include "commands/snaps/OrthoSettingsDialog.h"
#include "commands/snaps/PolarPointCommand.h"
#include "commands/snaps/SnapOffsetCommand.h"
#include "commands/snaps/SnapOffsetDialog.h"
#include "commands/SnapOffsetNodes.h"
#include "commands/snaps/TrackingCommand.h"
#include "commands/edit/CLikeCommand.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The command is created from its runtime class, so a test cannot pass it a target; the points go
// out through this pointer. The fixture aims it at its own vector and clears it afterwards, and
// while it is null points are dropped.
std::vector<CFPoint>* g_orthoAsked = nullptr;

// Asks for points for ever.
class CAskingOrthoTestCommand : public CCommand {
  // Goes with the IMPLEMENT_SERIAL below; together they supply the RUNTIME_CLASS that the fixture
  // registers under "AK".
  DECLARE_SERIAL(CAskingOrthoTestCommand)

public:
  // Each point is recorded in order of arrival and the step moves on without ending the command,
  // so a test can tell how many points were delivered by the size of the vector.
  CCommandResult OnPointInput(const CFPoint& point) override {
    if (g_orthoAsked)
      g_orthoAsked->push_back(point);
    NextStep();
    return {};
  }
  bool IsPointStep() const override { return true; }
};

}  // namespace

IMPLEMENT_SERIAL(CAskingOrthoTestCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kOrthoAskingId = 34613;

// The direction from a to b wrapped into [0, 2 pi).
double RayDirection(const CFPoint& a, const CFPoint& b) {
  // atan2 gives -pi to pi, so straight down comes out as -pi/2 and is turned into 3 pi/2, which
  // lets a test name an axis at 300 degrees. A direction a hair below the x axis becomes nearly 2
  // pi, so a check against 0 degrees needs the two y values to match.
  double d = std::atan2(b.y - a.y, b.x - a.x);
  return d < 0.0 ? d + kTwoPi : d;
}

// Starts each test from known settings with the commands under test registered, so a test sets
// only what it is about. Points received by the asking command gather in m_asked; the grid lives
// partly in the snap offset state and partly in the view's tracker, and the tests read both.
class OrthoTrackingTest : public ::testing::Test {
protected:
  OrthoTrackingTest() {
    g_orthoAsked = &m_asked;
    // This state lives outside the harness, so an angle or depth left by one test would turn or
    // resize the grid of the next. The destructor resets it as well, for tests of other fixtures.
    GetSnapOffsetState() = SnapOffsetState();
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::OrthoStop, 0);
    m_h.Set(&Settings::OrthoAngle, 0.0);
    m_h.Set(&Settings::OrthoStopAngle, 0.0);
    m_h.Set(&Settings::TrapOrtho, 0);
    m_h.Set(&Settings::CursorFree, 0);
    m_h.Set(&Settings::SnapToGrid, 0);
    m_h.Set(&Settings::AutoSnapMode, 0);
    m_h.Set(&Settings::SnapOffsetDist, 1.0);
    m_h.Set(&Settings::UseSnapOffsetTrapAngle, 1);
    m_h.Set(&Settings::ClearSnapOffsetNodesAfterClick, 1);
    m_h.Set(&Settings::SnapOffsetAutoAlignAngleToObject, 0);
    m_h.Set(&Settings::OrthoSettingsDlg, 0);
    // Polar entry measures from the last point only in relative entry.
    m_h.Set(&Settings::ManualEntryMode, 0);
    m_h.RegisterCommand(QStringLiteral("AK"), kOrthoAskingId, RUNTIME_CLASS(CAskingOrthoTestCommand));
    m_h.RegisterCommand(QStringLiteral("SF"), CommandIds::kSF, RUNTIME_CLASS(CSnapOffsetCommand));
    m_h.RegisterCommand(QStringLiteral("OS"), CommandIds::kOS, RUNTIME_CLASS(COrthoSettingsCommand));
    m_h.RegisterCommand(QStringLiteral("TK"), CommandIds::kTK, RUNTIME_CLASS(CTrackingCommand));
    m_h.RegisterCommand(QStringLiteral(".POLARPOINT"), CommandIds::kDotPOLARPOINT,
                        RUNTIME_CLASS(CPolarPointCommand));
    // The tracker is passed along because it holds the offset nodes; the tests look for the nodes
    // there after each snap offset.
    SetActiveSnapView(&Mouse(), &m_h.View().GetViewWorld(), &Tracker());
  }
  ~OrthoTrackingTest() override {
    SetActiveSnapView(nullptr, nullptr);
    GetSnapOffsetState() = SnapOffsetState();
    g_orthoAsked = nullptr;
  }
  CMouseInfo& Mouse() { return m_h.View().GetMouseInfo(); }
  CSnapPreviewTracker& Tracker() { return m_h.View().GetSnapTracker(); }
  quint32 CurrentId() { return m_h.Processor().GetCurrentCommandId(); }
  CConfiguration& Config() { return *GetConfiguration(); }
  // A modal dialog opened by the action is answered by the script.
  template <class Dialog>
  void AnswerDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& script) {
    // A modal dialog does not return from open() until it closes, so the script has to run from
    // inside the dialog's own event loop, which the timer does. The flag is set before the script,
    // so events run by the script cannot start it a second time, and it also proves that a dialog
    // of the wanted type did appear.
    bool seen = false;
    // The action may run events of its own before the dialog opens: the
    // script waits for it.
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || seen)
        return;
      seen = true;
      poll.stop();
      script(*dialog);
      // A script may leave the dialog open, as after a refused field; without this reject, open()
      // would never return and the test would hang.
      if (dialog->isVisible())
        dialog->reject();
    });
    poll.start();
    open();
    // Needed when no dialog came up: the timer is then still running and could answer one opened
    // by later events.
    poll.stop();
    EXPECT_TRUE(seen);
  }

  std::vector<CFPoint> m_asked;
  ProgramHarness m_h;
};

// ---- Snap offset

TEST_F(OrthoTrackingTest, SnapOffsetNodeGivesTheBasePlusWholeSpacingsAlongTheTurnedGrid) {
  // One node is picked per case, named by whole steps along and across the turned grid. The grid
  // angle and depth are written straight into the state, so the dialog plays no part here.
  struct Case {
    double degrees;
    double spacing;
    int depth;
    int along, across;  // the node picked, in spacings from the base
  };
  const Case cases[] = {
      {0.0, 1.0, 1, 1, 0},     {0.0, 0.5, 2, -2, 1},   {30.0, 1.0, 2, 1, 1},
      {-45.0, 0.75, 3, 0, -2}, {90.0, 1.25, 1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    m_asked.clear();
    GetSnapOffsetState().angle = DegToRad(c.degrees);
    GetSnapOffsetState().depth = c.depth;
    m_h.Set(&Settings::SnapOffsetDist, c.spacing);
    m_h.TypeCommand(QStringLiteral("AK"));
    m_h.TypeCommand(QStringLiteral("SF"));
    ASSERT_EQ(CommandIds::kSF, CurrentId());
    m_h.Click(CFPoint(8.3, 7.1));
    m_h.ProcessEvents();
    // The asking command still waits; the nodes stand around the click.
    EXPECT_EQ(kOrthoAskingId, CurrentId());
    EXPECT_TRUE(m_asked.empty());
    // Depth counts the rings around the base, so depth 2 gives 5 by 5 = 25 nodes, the base itself
    // among them.
    const int side = 2 * c.depth + 1;
    ASSERT_EQ(size_t(side * side), Tracker().GetOffsetNodes().size());
    // The click was rounded to a pixel, so the true base is read back; the node can then be
    // checked to 1e-12 instead of to a pixel.
    const CFPoint base = Mouse().GetOffsetBasePoint();
    ExpectNearPoint(base, CFPoint(8.3, 7.1), 0.05);  // the click, to a pixel
    const double a = DegToRad(c.degrees);
    // The step (along, across) times the spacing, turned by the grid angle. For 30 degrees,
    // spacing 1 and the node (1, 1) the offset is (cos 30 - sin 30, sin 30 + cos 30), about
    // (0.366, 1.366).
    const CFPoint node(base.x + c.along * c.spacing * std::cos(a) - c.across * c.spacing * std::sin(a),
                       base.y + c.along * c.spacing * std::sin(a) + c.across * c.spacing * std::cos(a));
    // A little off the node on purpose: the asking command must receive the node itself and not
    // the clicked place.
    m_h.Click(CFPoint(node.x + 0.02, node.y - 0.02));
    m_h.ProcessEvents();
    ASSERT_EQ(1u, m_asked.size());
    ExpectNearPoint(m_asked[0], node, 1e-12);
    EXPECT_FALSE(Tracker().HasOffsetNodes());  // cleared after the click, and their trap too
    // -1 stands for no trap. Zero could not, as it is the trap angle of a grid that is not turned.
    EXPECT_EQ(-1.0, GetSnapOffsetState().trapAngle);
    // Ends the asking command, so that the next case starts its own with nothing else running.
    m_h.PressEscape();
    m_h.ProcessEvents();
  }
}

// With auto-align on, a click beside a line turns the grid to the line; beside
// an arc or beside nothing the angle stays. The nodes stand around the click.
TEST_F(OrthoTrackingTest, SnapOffsetAutoAlignTakesTheAngleOfALineOnly) {
  m_h.Set(&Settings::SnapOffsetAutoAlignAngleToObject, 1);
  const double lineAngle = DegToRad(30.0);
  m_h.Objects().Add(std::make_unique<CLine>(
      CFPoint(2, 2), CFPoint(2 + 8 * std::cos(lineAngle), 2 + 8 * std::sin(lineAngle))));
  m_h.Objects().Add(std::make_unique<CArc>(CFPoint(12, 12), CFPoint(15, 15), CFPoint(18, 12), 0, 0, 0, 0));
  struct Case {
    CFPoint click;
    double wantDegrees;
  };
  // The first click is about 0.07 from the line. The second is 0.05 inside the top of the arc,
  // which has its centre at (15, 12) and radius 3, so it does have an object near it, but one with
  // no single direction to take.
  const Case cases[] = {
      {CFPoint(2 + 4 * std::cos(lineAngle) - 0.05, 2 + 4 * std::sin(lineAngle) + 0.05), 30.0},
      {CFPoint(15, 14.95), 10.0},  // on the arc
      {CFPoint(17, 3), 10.0},      // nothing near
  };
  for (const Case& c : cases) {
    // Set again for every case because a successful align writes into the shared state: without it
    // the arc case would start from the line's 30 degrees. 10 degrees differs from both 0 and 30,
    // so an angle that was reset also shows.
    GetSnapOffsetState().angle = DegToRad(10.0);
    m_h.TypeCommand(QStringLiteral("AK"));
    m_h.TypeCommand(QStringLiteral("SF"));
    m_h.Click(c.click);
    m_h.ProcessEvents();
    EXPECT_NEAR(DegToRad(c.wantDegrees), GetSnapOffsetState().angle, 1e-12) << c.click.x;
    ExpectNearPoint(Mouse().GetOffsetBasePoint(), c.click, 0.05);
    m_h.PressEscape();
    m_h.ProcessEvents();
  }
}

TEST_F(OrthoTrackingTest, SnapOffsetDepthAndDistanceKeepTheirRanges) {
  // Depth is held to 1..10 when the nodes are built: -3 and 0 act as 1, giving 3 by 3 = 9 nodes,
  // and 11 acts as 10, giving 21 by 21 = 441.
  const std::pair<int, size_t> depths[] = {{-3, 9}, {0, 9}, {1, 9}, {10, 441}, {11, 441}};
  for (const auto& [depth, count] : depths) {
    GetSnapOffsetState().depth = depth;
    ShowOffsetNodes(Tracker(), &Mouse(), CFPoint(1, 2));
    EXPECT_EQ(count, Tracker().GetOffsetNodes().size()) << depth;
  }
  // A new distance rebuilds showing nodes around the same base; 0 is only stored.
  GetSnapOffsetState().depth = 1;
  ShowOffsetNodes(Tracker(), &Mouse(), CFPoint(1, 2));
  SetSnapOffsetDistance(2.5);
  EXPECT_EQ(2.5, Config().SnapOffsetDist);
  // The list begins at the corner one step back along x and one step up along y, here (-1.5, 4.5),
  // so its first node shows both the base and the spacing.
  ExpectNearPoint(Tracker().GetOffsetNodes().front(), CFPoint(1 - 2.5, 2 + 2.5), 1e-12);
  SetSnapOffsetDistance(0.0);
  EXPECT_EQ(0.0, Config().SnapOffsetDist);
  // The nodes keep the spacing of 2.5; a spacing of 0 would put them all on the base.
  ExpectNearPoint(Tracker().GetOffsetNodes().front(), CFPoint(1 - 2.5, 2 + 2.5), 1e-12);
  // Nothing is built around a point that is not finite, and the trap goes with the nodes.
  ShowOffsetNodes(Tracker(), &Mouse(), CFPoint(std::nan(""), 0));
  EXPECT_FALSE(Tracker().HasOffsetNodes());
  ShowOffsetNodes(Tracker(), &Mouse(), CFPoint(0, 0));
  Tracker().ClearOffsetNodes();
  EXPECT_EQ(-1.0, GetSnapOffsetState().trapAngle);
}

TEST_F(OrthoTrackingTest, SnapOffsetKeysAndRepeat) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.TypeCommand(QStringLiteral("SF"));
  auto* command = dynamic_cast<CSnapOffsetCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, command);
  EXPECT_EQ(QStringLiteral("Click mouse to determine point > "), command->GetPrompt());
  EXPECT_EQ(QStringLiteral("[TAB]=Options"), command->GetOptionLine());
  // A letter the command has no use for is reported as not taken.
  EXPECT_FALSE(command->OnChar('x'));
  m_h.TypeCommand(QStringLiteral("SF"));  // inside itself: ends at once
  EXPECT_EQ(CommandIds::kSF, CurrentId());
  EXPECT_EQ(kOrthoAskingId, m_h.Processor().GetCommandAt(0)->GetCommandId());
}

// While nodes show, a rubber line near one of the grid's four axes follows it;
// off the axes, with the setting off or with nothing showing it is free.
TEST_F(OrthoTrackingTest, SnapOffsetGridAxesTrapTheRubberLine) {
  struct Case {
    bool nodes;
    int useTrap;
    double moveDegrees;  // direction of the move from the last point
    bool trapped;
    double axisDegrees;
  };
  // With the grid at 30 degrees the axes are 30, 120, 210 and 300. Moves at 32, 118 and 298.5 are
  // at most 2 degrees off and are caught; 45 is 15 degrees from the nearest axis and stays free.
  // The last two cases repeat the 32 degree move with the setting off and with no nodes.
  const Case cases[] = {
      {true, 1, 32.0, true, 30.0}, {true, 1, 118.0, true, 120.0}, {true, 1, 298.5, true, 300.0},
      {true, 1, 45.0, false, 0.0}, {true, 0, 32.0, false, 0.0},   {false, 1, 32.0, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moveDegrees);
    m_h.Set(&Settings::UseSnapOffsetTrapAngle, c.useTrap);
    GetSnapOffsetState().angle = DegToRad(30.0);
    // Nodes of the previous case would still be showing, and the case without nodes would then be
    // trapped.
    Tracker().ClearOffsetNodes();
    if (c.nodes)
      ShowOffsetNodes(Tracker(), &Mouse(), CFPoint(5, 5));
    const CFPoint last(2, 3);
    Mouse().SetCursorPoint(last, true);
    const CFPoint to(last.x + 0.5 * std::cos(DegToRad(c.moveDegrees)),
                     last.y + 0.5 * std::sin(DegToRad(c.moveDegrees)));
    Mouse().TrackMouse(m_h.View().GetViewWorld(), to, CMouseInfo::MoveContext{true, true});
    const CFPoint cursor = Mouse().GetCursorPoint();
    if (c.trapped) {
      EXPECT_NEAR(DegToRad(c.axisDegrees), RayDirection(last, cursor), 1e-12);
      // The foot of the move on the axis through the last point.
      const double ux = std::cos(DegToRad(c.axisDegrees));
      const double uy = std::sin(DegToRad(c.axisDegrees));
      // The length of the move projected on the axis. A move of 0.5 at 32 degrees against the axis
      // at 30 gives 0.5 * cos 2, about 0.4997. The axis runs through the last point, not through
      // the base of the grid at (5, 5).
      const double t = (to.x - last.x) * ux + (to.y - last.y) * uy;
      ExpectNearPoint(cursor, CFPoint(last.x + t * ux, last.y + t * uy), 1e-12);
    } else {
      // Zero tolerance: a free move must come through untouched, not merely close.
      ExpectNearPoint(cursor, to, 0.0);
    }
  }
}

// A point a snap found is handed on where it was found, even near a grid axis.
TEST_F(OrthoTrackingTest, SnapDeliveryIsNotTrappedByTheOffsetGrid) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Click(CFPoint(2, 2));
  ShowOffsetNodes(Tracker(), &Mouse(), CFPoint(10, 10));
  // Showing nodes arms the trap with the grid's angle. Checking it first matters, since with no
  // trap armed the delivery below would pass without proving anything.
  ASSERT_EQ(0.0, GetSnapOffsetState().trapAngle);
  const CFPoint found(m_asked[0].x + 4.0, m_asked[0].y + 0.2);  // 2.9 degrees off the grid's x axis
  CSnapBaseCommand snap;
  // This snap is not started by a typed command, so it is tied to the processor by hand to have an
  // asking command to deliver to.
  snap.AttachToProcessor(m_h.Processor());
  ASSERT_TRUE(snap.DeliverPoint(found));
  // TakeLockedPoint is called once for each coordinate; passing false has to leave the lock in
  // place, or the second call would find nothing. The lock is then cancelled so that the plain
  // move below is free to follow the mouse.
  EXPECT_EQ(found, CFPoint(Mouse().TakeLockedPoint(false).x, Mouse().TakeLockedPoint(false).y));
  // A move the same way is trapped.
  Mouse().CancelLockedPoint();
  Mouse().TrackMouse(m_h.View().GetViewWorld(), found, CMouseInfo::MoveContext{true, true});
  // Exact equality: on the grid's x axis the trapped cursor has the very y of the last point, so
  // the 0.2 offset is gone.
  EXPECT_EQ(m_asked[0].y, Mouse().GetCursorPoint().y);
}

TEST_F(OrthoTrackingTest, SnapOffsetDialogWritesItsValuesAndRefusesBadFields) {
  // Angles are shown and typed in degrees but kept in radians, so 22.5 is expected back as
  // DegToRad(22.5). The depth typed as 14 is accepted and stored as 10, not refused.
  AnswerDialog<CSnapOffsetDlg>([] { RunSnapOffsetDialog(); },
                               [](CSnapOffsetDlg& d) {
                                 EXPECT_EQ(QStringLiteral("1"), d.GetItemText(CSnapOffsetDlg::kDistance));
                                 d.SetItemText(CSnapOffsetDlg::kDistance, QStringLiteral("2.125"));
                                 d.SetItemText(CSnapOffsetDlg::kAngle, QStringLiteral("22.5"));
                                 d.SetItemText(CSnapOffsetDlg::kAngleStep, QStringLiteral("15"));
                                 d.SetItemText(CSnapOffsetDlg::kDistanceStep, QStringLiteral("0.5"));
                                 d.SetItemText(CSnapOffsetDlg::kDepth, QStringLiteral("14"));
                                 d.CheckButton(CSnapOffsetDlg::kUseTrapAngle, 0);
                                 d.CheckButton(CSnapOffsetDlg::kAutoAlign, 1);
                                 d.accept();
                                 EXPECT_FALSE(d.isVisible());
                               });
  EXPECT_EQ(2.125, Config().SnapOffsetDist);
  EXPECT_EQ(0, Config().UseSnapOffsetTrapAngle);
  EXPECT_EQ(1, Config().SnapOffsetAutoAlignAngleToObject);
  EXPECT_NEAR(DegToRad(22.5), GetSnapOffsetState().angle, 1e-15);
  EXPECT_NEAR(DegToRad(15.0), GetSnapOffsetState().angleStep, 1e-15);
  EXPECT_EQ(0.5, GetSnapOffsetState().distanceStep);
  EXPECT_EQ(10, GetSnapOffsetState().depth);  // held to the grid's range

  // Tab while nodes show opens the dialog too; OK rebuilds them at the new spacing.
  ShowOffsetNodes(Tracker(), &Mouse(), CFPoint(4, 4));
  AnswerDialog<CSnapOffsetDlg>([this] { m_h.PressKey(Qt::Key_Tab); },
                               [](CSnapOffsetDlg& d) {
                                 d.SetItemText(CSnapOffsetDlg::kDistance, QStringLiteral("0.5"));
                                 d.SetItemText(CSnapOffsetDlg::kDepth, QStringLiteral("1"));
                                 d.SetItemText(CSnapOffsetDlg::kAngle, QStringLiteral("0"));
                                 d.accept();
                               });
  ASSERT_EQ(9u, Tracker().GetOffsetNodes().size());
  // With base (4, 4), spacing 0.5 and angle 0 the first node is (4 - 0.5, 4 + 0.5), so the base
  // survived the rebuild while spacing, depth and angle changed.
  ExpectNearPoint(Tracker().GetOffsetNodes().front(), CFPoint(3.5, 4.5), 1e-12);
  // The nodes go first, so nothing is showing that the new distance could concern. The values of
  // the first dialog are then put back, as the checks after the last dialog compare with them.
  Tracker().ClearOffsetNodes();
  m_h.Set(&Settings::SnapOffsetDist, 2.125);
  GetSnapOffsetState().angle = DegToRad(22.5);
  GetSnapOffsetState().depth = 10;

  // A field that does not read keeps the dialog open and writes nothing;
  // Cancel writes nothing either.
  AnswerDialog<CSnapOffsetDlg>([] { RunSnapOffsetDialog(); },
                               [](CSnapOffsetDlg& d) {
                                 EXPECT_EQ(QStringLiteral("22.5"), d.GetItemText(CSnapOffsetDlg::kAngle));
                                 d.SetItemText(CSnapOffsetDlg::kDistance, QStringLiteral("3"));
                                 // The depth has to be a whole number, so 2.5 is refused. The
                                 // distance of 3 typed before it is valid, but must not be stored
                                 // either: one bad field holds back all of them.
                                 d.SetItemText(CSnapOffsetDlg::kDepth, QStringLiteral("2.5"));
                                 d.accept();
                                 EXPECT_TRUE(d.isVisible());
                                 // Every field edited now reads well, so only the Cancel can be
                                 // what keeps 3 and 4 from being stored.
                                 d.SetItemText(CSnapOffsetDlg::kDepth, QStringLiteral("4"));
                                 d.reject();
                               });
  EXPECT_EQ(2.125, Config().SnapOffsetDist);
  EXPECT_EQ(10, GetSnapOffsetState().depth);
}

// ---- Ortho settings

TEST_F(OrthoTrackingTest, OrthoSettingsLettersAndAngles) {
  struct Case {
    const char* name;
    int mode, stop, trap;
    QString typed;  // letters act at once; an angle ends with Enter
    int wantMode, wantStop, wantTrap;
    double wantStopDegrees, wantOrthoDegrees;
  };
  // Each row holds the starting mode, stop and trap, the keys, and the state wanted after them.
  // From 1, 0, 0 the keys MT give 0, 0, 1: M turns the mode off and T turns the trap on. In the
  // last row x, y and z belong to the pending angle, which fails to read, so nothing changes.
  const Case cases[] = {
      {"stops on switch ortho on", 0, 0, 0, QStringLiteral("O"), 1, 1, 0, 0.0, 0.0},
      {"stops off leave ortho", 1, 1, 0, QStringLiteral("o"), 1, 0, 0, 0.0, 0.0},
      {"mode and trap toggle", 1, 0, 0, QStringLiteral("MT"), 0, 0, 1, 0.0, 0.0},
      {"stop angle 0 switches nothing", 0, 0, 0, QStringLiteral("A0\r"), 0, 0, 0, 0.0, 0.0},
      {"stop angle switches both", 0, 0, 0, QStringLiteral("A22.5\r"), 1, 1, 0, 22.5, 0.0},
      {"ortho angle switches both", 0, 0, 0, QStringLiteral("G37.25\r"), 1, 1, 0, 0.0, 37.25},
      {"an angle that does not read", 0, 0, 0, QStringLiteral("Gxyz\r"), 0, 0, 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings outlive the command, so each row writes its full starting state; the angle of
    // an earlier row would otherwise still be set.
    m_h.Set(&Settings::OrthoMode, c.mode);
    m_h.Set(&Settings::OrthoStop, c.stop);
    m_h.Set(&Settings::TrapOrtho, c.trap);
    m_h.Set(&Settings::OrthoAngle, 0.0);
    m_h.Set(&Settings::OrthoStopAngle, 0.0);
    m_h.TypeCommand(QStringLiteral("OS"));
    ASSERT_EQ(CommandIds::kOS, CurrentId());
    m_h.Type(c.typed);
    m_h.ProcessEvents();
    EXPECT_EQ(CommandIds::kOS, CurrentId());  // stays for more letters
    EXPECT_EQ(c.wantMode, Config().OrthoMode);
    EXPECT_EQ(c.wantStop, Config().OrthoStop);
    EXPECT_EQ(c.wantTrap, Config().TrapOrtho);
    EXPECT_NEAR(DegToRad(c.wantStopDegrees), Config().OrthoStopAngle, 1e-15);
    EXPECT_NEAR(DegToRad(c.wantOrthoDegrees), Config().OrthoAngle, 1e-15);
    m_h.Type(QStringLiteral("\r"));  // Enter with nothing pending ends it
    m_h.ProcessEvents();
    EXPECT_EQ(0u, CurrentId());
  }
}

TEST_F(OrthoTrackingTest, OrthoSettingsPromptShowsTheValuesAndThePendingAngle) {
  m_h.Set(&Settings::OrthoStop, 1);
  m_h.TypeCommand(QStringLiteral("OS"));
  auto* command = dynamic_cast<COrthoSettingsCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, command);
  const QString prompt = command->GetPrompt();
  // The expected text stops at the bracket before the number, so the check does not depend on how
  // the angle is formatted.
  EXPECT_TRUE(prompt.startsWith(QStringLiteral("_[O]rtho.stop(ON)  stop.[A]ngle("))) << prompt.toStdString();
  EXPECT_TRUE(prompt.contains(QStringLiteral("ortho.[M]ode(off)"))) << prompt.toStdString();
  m_h.Type(QStringLiteral("G"));
  EXPECT_TRUE(command->IsWaitingForValue());
  EXPECT_EQ(QStringLiteral("Enter Ortho Angle > "), command->GetPrompt());
  m_h.PressEscape();  // backs out of the angle only
  m_h.ProcessEvents();
  EXPECT_FALSE(command->IsWaitingForValue());
  EXPECT_EQ(CommandIds::kOS, CurrentId());
  // The first Escape left the command running, so the pointer was still good for the checks above.
  // This one ends the command, and the pointer is not used again.
  m_h.PressEscape();
  m_h.ProcessEvents();
  EXPECT_EQ(0u, CurrentId());
}

TEST_F(OrthoTrackingTest, OrthoSettingsDialogRoundTripsItsValues) {
  m_h.Set(&Settings::TrapThreshold, 12);
  m_h.TypeCommand(QStringLiteral("OS"));
  AnswerDialog<COrthoSettingsDlg>([this] { m_h.PressKey(Qt::Key_Tab); },
                                  [](COrthoSettingsDlg& d) {
                                    // The trap fields depend on ortho stop, which the fixture
                                    // turned off, so they start disabled and open up as soon as
                                    // the box is checked, before anything is accepted.
                                    EXPECT_FALSE(d.IsTrapGroupEnabled());
                                    d.CheckButton(COrthoSettingsDlg::kOrthoStop, 1);
                                    EXPECT_TRUE(d.IsTrapGroupEnabled());
                                    d.CheckButton(COrthoSettingsDlg::kTrapOrtho, 1);
                                    d.CheckButton(COrthoSettingsDlg::kDash, 1);
                                    d.SetItemText(COrthoSettingsDlg::kOrthoAngle, QStringLiteral("12.5"));
                                    d.SetItemText(COrthoSettingsDlg::kOrthoStopAngle, QStringLiteral("15"));
                                    d.SetItemText(COrthoSettingsDlg::kThreshold, QStringLiteral("20"));
                                    d.SetItemText(COrthoSettingsDlg::kColor, QStringLiteral("4"));
                                    d.accept();
                                    EXPECT_FALSE(d.isVisible());
                                  });
  m_h.ProcessEvents();
  EXPECT_EQ(0u, CurrentId());  // the dialog replaced the command
  EXPECT_EQ(1, Config().OrthoStop);
  EXPECT_EQ(1, Config().TrapOrtho);
  // The dash button is stored as line type 2.
  EXPECT_EQ(2, Config().TrapLineType);
  EXPECT_EQ(20, Config().TrapThreshold);
  EXPECT_NEAR(DegToRad(12.5), Config().OrthoAngle, 1e-15);
  EXPECT_NEAR(DegToRad(15.0), Config().OrthoStopAngle, 1e-15);
  // The stored colour is kept as it stands, to show below that the cancelled dialog leaves it
  // alone; the number 4 typed in the field is not compared with it directly.
  const COLORREF color = Config().TrapLineColor;

  // Opened again it shows what was written; a refused field keeps it open,
  // and Cancel writes nothing.
  m_h.Set(&Settings::OrthoSettingsDlg, 1);
  AnswerDialog<COrthoSettingsDlg>(
      [this] { m_h.TypeCommand(QStringLiteral("OS")); },
      [](COrthoSettingsDlg& d) {
        EXPECT_EQ(QStringLiteral("12.5"), d.GetItemText(COrthoSettingsDlg::kOrthoAngle));
        EXPECT_EQ(QStringLiteral("15"), d.GetItemText(COrthoSettingsDlg::kOrthoStopAngle));
        EXPECT_EQ(QStringLiteral("20"), d.GetItemText(COrthoSettingsDlg::kThreshold));
        EXPECT_EQ(QStringLiteral("4"), d.GetItemText(COrthoSettingsDlg::kColor));
        EXPECT_TRUE(d.IsButtonChecked(COrthoSettingsDlg::kDash));
        EXPECT_TRUE(d.IsButtonChecked(COrthoSettingsDlg::kOpenDialog));
        d.SetItemText(COrthoSettingsDlg::kOrthoAngle, QStringLiteral("ab"));
        // A valid change next to the bad angle: the trap has to stay on afterwards, as neither the
        // refused OK nor the Cancel may write it.
        d.CheckButton(COrthoSettingsDlg::kTrapOrtho, 0);
        d.accept();
        EXPECT_TRUE(d.isVisible());
        d.reject();
      });
  m_h.ProcessEvents();
  EXPECT_EQ(1, Config().TrapOrtho);
  EXPECT_NEAR(DegToRad(12.5), Config().OrthoAngle, 1e-15);
  EXPECT_EQ(color, Config().TrapLineColor);
}

// With the angles the command sets, the cursor follows the ortho axes from
// the last point of the asking command.
TEST_F(OrthoTrackingTest, CursorFollowsTheOrthoAnglesSetByTheCommand) {
  struct Case {
    QString typed;
    CFPoint moveTo;
    double wantDegrees;
  };
  // Directions are taken from (5, 5). (9, 6.2) lies at 16.7 degrees and goes to the axis at 30,
  // (4.5, 9) at 97.1 goes to 120, the axis square to it. (9, 6.5) lies at 20.6 and goes to the
  // stop at 22.5, and (9, 5.4) at 5.7 goes to plain ortho at 0.
  const Case cases[] = {
      {QStringLiteral("G30\r"), CFPoint(9, 6.2), 30.0},
      {QStringLiteral("G30\r"), CFPoint(4.5, 9), 120.0},
      {QStringLiteral("G0\rA22.5\r"), CFPoint(9, 6.5), 22.5},
      {QStringLiteral("M"), CFPoint(9, 5.4), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::OrthoStop, 0);
    m_h.Set(&Settings::OrthoAngle, 0.0);
    m_h.Set(&Settings::OrthoStopAngle, 0.0);
    m_asked.clear();
    m_h.TypeCommand(QStringLiteral("OS"));
    m_h.Type(c.typed);
    // Enter with no angle pending ends OS, so that the asking command starts alone; the settings
    // it made stay in force.
    m_h.Type(QStringLiteral("\r"));
    m_h.ProcessEvents();
    ASSERT_EQ(0u, CurrentId());
    m_h.TypeCommand(QStringLiteral("AK"));
    m_h.Click(CFPoint(5, 5));
    m_h.MoveTo(c.moveTo);
    m_h.Click(c.moveTo);
    m_h.ProcessEvents();
    ASSERT_EQ(2u, m_asked.size());
    EXPECT_NEAR(DegToRad(c.wantDegrees), RayDirection(m_asked[0], m_asked[1]), 1e-12);
    m_h.PressEscape();
    m_h.ProcessEvents();
  }
}

// ---- Polar point

TEST_F(OrthoTrackingTest, PolarPointTakesTheTypedAngleAndTheClickedDistance) {
  const double anglesDegrees[] = {30.0, 37.5, 57.2957795};
  for (double degrees : anglesDegrees) {
    SCOPED_TRACE(degrees);
    m_asked.clear();
    m_h.Set(&Settings::OrthoMode, 0);
    // Neither 0 nor one of the typed angles, so the check at the end can tell a restored angle
    // from one that was reset or left over.
    m_h.Set(&Settings::OrthoAngle, DegToRad(10.0));
    m_h.TypeCommand(QStringLiteral("AK"));
    m_h.Click(CFPoint(3, 3));
    // An angle with no distance starts the polar point command, which borrows the ortho settings
    // to hold the cursor on the ray. Ten digits are enough to write each of these angles in full.
    m_h.TypeCommand(QStringLiteral("<") + QString::number(degrees, 'g', 10));
    m_h.ProcessEvents();
    ASSERT_EQ(CommandIds::kDotPOLARPOINT, CurrentId());
    EXPECT_EQ(1, Config().OrthoMode);
    EXPECT_NEAR(DegToRad(degrees), Config().OrthoAngle, 1e-15);
    const double a = DegToRad(degrees);
    // Six units out on the ray, then moved off it by (0.1, -0.1). The direction must still be
    // exact, while the distance may shift by up to 0.14 plus the rounding to a pixel, hence the
    // tolerance of 0.2.
    const CFPoint near(3 + 6 * std::cos(a) + 0.1, 3 + 6 * std::sin(a) - 0.1);
    m_h.MoveTo(near);
    m_h.Click(near);
    m_h.ProcessEvents();
    EXPECT_EQ(kOrthoAskingId, CurrentId());
    ASSERT_EQ(2u, m_asked.size());
    EXPECT_NEAR(a, RayDirection(m_asked[0], m_asked[1]), 1e-12);
    EXPECT_NEAR(6.0, PointDistance(m_asked[0], m_asked[1]), 0.2);
    // Ortho as it was before the entry.
    EXPECT_EQ(0, Config().OrthoMode);
    // Compared for equality, as the earlier value is put back as it was and not worked out again.
    EXPECT_EQ(DegToRad(10.0), Config().OrthoAngle);
    m_h.PressEscape();
    m_h.ProcessEvents();
  }
}

TEST_F(OrthoTrackingTest, PolarEntryWithADistancePlacesThePointAtOnce) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Click(CFPoint(3, 3));
  m_h.TypeCommand(QStringLiteral("4<30"));
  m_h.ProcessEvents();
  EXPECT_EQ(kOrthoAskingId, CurrentId());
  ASSERT_EQ(2u, m_asked.size());
  // The distance is known, so no click is needed: 4 at 30 degrees from (3, 3) is (3 + 3.464, 3 +
  // 2), and ortho is off afterwards.
  ExpectNearPoint(m_asked[1], CFPoint(3 + 4 * std::cos(DegToRad(30.0)), 3 + 2.0), 1e-12);
  EXPECT_EQ(0, Config().OrthoMode);
}

// ---- Tracking

TEST_F(OrthoTrackingTest, TrackingHandsTheLastCornerToTheCommandBelow) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Click(CFPoint(1, 1));
  m_h.TypeCommand(QStringLiteral("TK"));
  ASSERT_EQ(CommandIds::kTK, CurrentId());
  auto* tracking = dynamic_cast<CTrackingCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, tracking);
  EXPECT_EQ(QStringLiteral("Type [L] to start from Last Point"), tracking->GetOptionLine());
  m_h.Type(QStringLiteral("L"));  // from the asking command's last point
  EXPECT_EQ(QStringLiteral("You are now tracking - <PU> or <TAB> to finish> "), tracking->GetPrompt());
  EXPECT_EQ(1, Config().OrthoMode);
  const CFPoint start = tracking->GetCorner();
  ExpectNearPoint(start, m_asked[0], 0.0);
  // Each leg follows an ortho axis from the last corner: along x, then along y.
  m_h.MoveTo(CFPoint(6, 1.3));
  m_h.Click(CFPoint(6, 1.3));
  const CFPoint first = tracking->GetCorner();
  // The click was 0.3 above the start, yet y is unchanged to the last bit: the leg lies on the
  // axis.
  EXPECT_EQ(start.y, first.y);
  m_h.MoveTo(CFPoint(5.8, 4));
  m_h.Click(CFPoint(5.8, 4));
  // From about (6, 1) to (5.8, 4) the move is mostly upward, so the leg turns to pi/2 and the
  // corner keeps its x.
  EXPECT_NEAR(kHalfPi, tracking->GetLegDirection(), 1e-12);
  const CFPoint corner = tracking->GetCorner();
  EXPECT_EQ(first.x, corner.x);
  EXPECT_NEAR(4.0, corner.y, 0.05);
  m_h.PressKey(Qt::Key_Tab);
  m_h.ProcessEvents();
  EXPECT_EQ(kOrthoAskingId, CurrentId());
  // The corners on the way stay inside the tracking: the asking command has its own first click
  // and the final corner, nothing between.
  ASSERT_EQ(2u, m_asked.size());
  // Zero tolerance, since the corner itself is handed on and does not pass through a pixel
  // position again.
  ExpectNearPoint(m_asked[1], corner, 0.0);
  EXPECT_EQ(0, Config().OrthoMode);  // as before tracking
}

// "=" while tracking picks a line: its bearing turns the legs instead of its
// angle and length being typed into the tracking.
TEST_F(OrthoTrackingTest, BearingPickWhileTrackingTurnsTheLegsAndTypesNothing) {
  m_h.RegisterCommand(QStringLiteral(".=B"), CommandIds::kDotEqualsB, RUNTIME_CLASS(CLikeCommand));
  const double bearing = DegToRad(30.0);
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(10, 10),
                                            CFPoint(10 + 6 * std::cos(bearing), 10 + 6 * std::sin(bearing))));
  // The new line reaches to about (15.2, 13). The extents are marked out of date after adding it,
  // and the view is set to hold the whole line so that the click near its far end hits it.
  m_h.Document().InvalidateExtents();
  m_h.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Click(CFPoint(1, 1));
  m_h.TypeCommand(QStringLiteral("TK"));
  auto* tracking = dynamic_cast<CTrackingCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, tracking);
  m_h.Type(QStringLiteral("L"));
  // Kept to show that the bearing pick does not count as a leg: the corner must still be here
  // after the line has been clicked.
  const CFPoint start = tracking->GetCorner();
  m_h.Type(QStringLiteral("="));
  m_h.ProcessEvents();
  ASSERT_EQ(CommandIds::kDotEqualsB, CurrentId());
  // Near the far end: the direction points there, 30 degrees.
  m_h.Click(CFPoint(10 + 5.9 * std::cos(bearing), 10 + 5.9 * std::sin(bearing)));
  m_h.ProcessEvents();
  ASSERT_EQ(CommandIds::kTK, CurrentId());
  // The bearing reaches the tracking as the ortho angle, which is what turns the legs that follow.
  EXPECT_NEAR(bearing, Config().OrthoAngle, 1e-12);
  EXPECT_TRUE(tracking->GetInputText().isEmpty()) << "no value typed into the tracking";
  ExpectNearPoint(tracking->GetCorner(), start, 0.0);
  // The next leg runs along the bearing from the last corner.
  const CFPoint along(start.x + 4 * std::cos(bearing) + 0.1, start.y + 4 * std::sin(bearing) - 0.1);
  m_h.MoveTo(along);
  m_h.Click(along);
  const CFPoint corner = tracking->GetCorner();
  // The click was off the ray by (0.1, -0.1), so only a leg held to the bearing can meet this
  // tolerance.
  EXPECT_NEAR(bearing, RayDirection(start, corner), 1e-9);
  m_h.PressKey(Qt::Key_Tab);
  m_h.ProcessEvents();
  ASSERT_EQ(2u, m_asked.size());
  ExpectNearPoint(m_asked[1], corner, 0.0);
  EXPECT_EQ(0.0, Config().OrthoAngle) << "the angle before tracking comes back";

}

TEST_F(OrthoTrackingTest, TrackingInsideItselfOrWithoutAStartDeliversNothing) {
  m_h.TypeCommand(QStringLiteral("AK"));
  m_h.Click(CFPoint(1, 1));
  m_h.TypeCommand(QStringLiteral("TK"));
  m_h.TypeCommand(QStringLiteral("TK"));  // ends at once
  EXPECT_EQ(CommandIds::kTK, CurrentId());
  EXPECT_EQ(kOrthoAskingId, m_h.Processor().GetCommandAt(0)->GetCommandId());
  // Once text is pending, L is one more character of it and not the option, so the step stays at 0
  // and no start point is taken.
  m_h.Type(QStringLiteral("12"));
  m_h.Type(QStringLiteral("L"));  // not the option after typed text
  auto* tracking = dynamic_cast<CTrackingCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, tracking);
  EXPECT_EQ(0, tracking->GetStep());
  m_h.PressEscape();  // cancels tracking only, with nothing delivered
  m_h.ProcessEvents();
  EXPECT_EQ(kOrthoAskingId, CurrentId());
  EXPECT_EQ(1u, m_asked.size());
  // Not dragging means no point is locked on the cursor, so the next press could not hand one to
  // the asking command by accident.
  EXPECT_FALSE(Mouse().IsDragging());
  // Ended before a start point was given: nothing either.
  m_h.TypeCommand(QStringLiteral("TK"));
  // Fetched again because Escape ended the earlier tracking; the old pointer belongs to a command
  // that no longer runs.
  tracking = dynamic_cast<CTrackingCommand*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(nullptr, tracking);
  // Ended at its first step, the tracking has no corner to give, so the asking command keeps its
  // single point and goes on waiting.
  tracking->EndCommand();
  m_h.ProcessEvents();
  EXPECT_EQ(kOrthoAskingId, CurrentId());
  EXPECT_EQ(1u, m_asked.size());
  EXPECT_FALSE(Mouse().IsDragging());
}

}  // namespace
