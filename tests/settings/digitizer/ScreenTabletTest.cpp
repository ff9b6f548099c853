// A tablet the system maps to the screen, with no event device: its pen
// events on the view take "DM", ".DA" and ".AA" in the inches of the screen
// it covers, so alignment, the active area and the menu boxes work as with an
// event device. Expected points come from the pen's screen positions alone
// (a similarity, or the area stretched over the view), not from the code's
// own geometry.
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "config/FakeConfigServices.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "geometry/Point3D.h"
#include "macro/MacroText.h"
#include "settings/digitizer/DigitizerState.h"
#include "settings/digitizer/ScreenTablet.h"
#include "support/ProgramHarness.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <complex>

namespace {

Settings& Values() {
  return *GetSettingValues();
}

// The program's route: button 0 gives the running command its point, menu
// boxes type their macros.
struct HarnessSink : TabletPointSink {
  explicit HarnessSink(ProgramHarness& harness) : h(harness) {}
  ProgramHarness& h;
  std::vector<CFPoint> points;
  QStringList macros;
  CFRect VisibleWorld() override { return h.View().GetVisibleWorldRect(); }
  void TabletButton(int button, const CFPoint& w) override {
    if (button != 0)
      return;
    points.push_back(w);
    if (h.Processor().GetCurrentCommandId() != 0)
      h.Processor().PostPointInput(MakePoint3D(w.x, w.y, 0.0));
  }
  void MoveCursor(const CFPoint&) override {}
  void RunMacro(const QString& macro) override {
    macros << macro;
    TypeMacroText(h.Processor(), macro);
  }
  void ShowPromptMessage(const QString&) override {}
};

struct ScreenTabletFixture : ::testing::Test {
  FakeConfigServices services;
  FakeServicesScope scope{services};
  ProgramHarness h;
  HarnessSink sink{h};
  QPointingDevice pen{QStringLiteral("screen pen"),
                      4712,
                      QInputDevice::DeviceType::Stylus,
                      QPointingDevice::PointerType::Pen,
                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                      1,
                      3};

  ScreenTabletFixture() {
    services.tablet = true;
    h.Set(&Settings::WarningObjectNotFound, kWarningPopup);
    h.Set(&Settings::TraceMode, 0);
    h.Set(&Settings::TraceScale, 1.0);
    h.Set(&Settings::DigitizerMode, 1);
    h.Set(&Settings::DigitizerAutoMode, 0);
    h.Set(&Settings::ManualEntryMode, 1);  // typed points are absolute
    Values().ActiveArea.SetRectEmpty();
    DigitizerState& state = GetDigitizerState();
    state.menus.RemoveAll();
    state.alignment = TabletAlignment();
    state.sink = &sink;
  }
  ~ScreenTabletFixture() override {
    DigitizerState& state = GetDigitizerState();
    state.sink = nullptr;
    state.menus.RemoveAll();
    state.alignment = TabletAlignment();
    state.screenTabletRect = CFRect();
    Values().ActiveArea.SetRectEmpty();
  }
  QPointF Global(QPointF local) { return h.View().mapToGlobal(local); }
  bool Send(QEvent::Type type, QPointF local, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QTabletEvent event(type, &pen, local, Global(local), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, button, held);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&h.View(), &event);
    return event.isAccepted();
  }
  // The pen moved to a point of the view, pressed and lifted there.
  void Tap(QPointF local) {
    EXPECT_TRUE(Send(QEvent::TabletMove, local, Qt::NoButton));
    EXPECT_TRUE(Send(QEvent::TabletPress, local, Qt::LeftButton));
    EXPECT_TRUE(Send(QEvent::TabletRelease, local, Qt::LeftButton));
    h.ProcessEvents();
  }
  void TypePoint(CFPoint p) { h.Type(QString::asprintf("%.6f,%.6f\r", p.x, p.y)); }
  // A screen position with y upwards, as the tablet's.
  std::complex<double> Up(QPointF local) {
    const QPointF g = Global(local);
    return {g.x(), -g.y()};
  }
};

void ExpectNear(const CFPoint& got, std::complex<double> expected) {
  EXPECT_NEAR(got.x, expected.real(), 1e-9);
  EXPECT_NEAR(got.y, expected.imag(), 1e-9);
}

}  // namespace

TEST_F(ScreenTabletFixture, TwoPenPointsAlignTheDrawingAndEveryPenPointMapsWithinANanometre) {
  const QPointF t1(100.25, 500.5), t2(300.75, 400.25), t3(640.5, 120.75);
  const CFPoint d1(100, 100), d2(100, 300);
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotDA));
  Tap(t1);
  TypePoint(d1);
  Tap(t2);
  TypePoint(d2);
  EXPECT_EQ(h.Processor().GetCurrentCommandId(), 0u);
  EXPECT_EQ(Values().TraceMode, 1);
  // The pen's points in trace mode: the similarity that takes T1, T2 onto D1, D2.
  sink.points.clear();
  for (const QPointF& t : {t1, t2, t3})
    Tap(t);
  ASSERT_EQ(sink.points.size(), 3u);
  const std::complex<double> z1(d1.x, d1.y), z2(d2.x, d2.y);
  const std::complex<double> turn = (z2 - z1) / (Up(t2) - Up(t1));
  ExpectNear(sink.points[0], z1);
  ExpectNear(sink.points[1], z2);
  ExpectNear(sink.points[2], z1 + turn * (Up(t3) - Up(t1)));
  // The scale is drawing units per tablet inch: the screen's physical inch.
  const double inches = std::abs(Up(t2) - Up(t1)) / QGuiApplication::primaryScreen()->physicalDotsPerInch();
  EXPECT_NEAR(Values().TraceScale, 200.0 / inches, 1e-9);
}

TEST_F(ScreenTabletFixture, PenCornersSetTheActiveAreaAndAPenPointOutsideItIsRefused) {
  const QPointF lowerLeft(200.5, 600.5), upperRight(700.25, 250.75);
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotAA));
  Tap(lowerLeft);
  Tap(upperRight);
  EXPECT_EQ(h.Processor().GetCurrentCommandId(), 0u);
  const double dpi = QGuiApplication::primaryScreen()->physicalDotsPerInch();
  const double widthPixels = upperRight.x() - lowerLeft.x(), heightPixels = lowerLeft.y() - upperRight.y();
  EXPECT_NEAR(Values().ActiveArea.Width(), widthPixels / dpi, 1e-12);
  EXPECT_NEAR(Values().ActiveArea.Height(), heightPixels / dpi, 1e-12);
  // Screen mode: the area is stretched over the view (0,0)-(20,15) by the
  // larger ratio; outside it (and any menu box) the pen points nowhere.
  sink.points.clear();
  const QPointF outside(100, 100), inside(450.5, 400.5);
  Tap(outside);
  EXPECT_TRUE(sink.points.empty());
  Tap(lowerLeft);
  Tap(inside);
  ASSERT_EQ(sink.points.size(), 2u);
  const CFRect view = h.View().GetVisibleWorldRect();
  ExpectNear(sink.points[0], {view.left, view.bottom});
  const double k = std::max(view.Width() / widthPixels, view.Height() / heightPixels);
  ExpectNear(sink.points[1],
             {view.left + k * (inside.x() - lowerLeft.x()), view.bottom + k * (lowerLeft.y() - inside.y())});
}

TEST_F(ScreenTabletFixture, AMenuBoxSetUpAndPickedWithThePenRunsItsMacro) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("screen.mnu"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Area,.AA\nMenus,DM\n");
  }
  ASSERT_TRUE(GetDigitizerState().menus.LoadMenuFile(path));
  // Menu area 1, two boxes side by side, digitized with the pen.
  h.TypeCommand(QStringLiteral("DM"));
  h.Type(QStringLiteral("S\r1\r"));
  Tap({800.5, 700.5});
  Tap({960.5, 650.5});
  h.Type(QStringLiteral("2\r1\r\r"));
  ASSERT_EQ(GetDigitizerState().menus.Areas().size(), 1u);
  EXPECT_EQ(h.Processor().GetCurrentCommandId(), 0u);
  // The active area away from the menu, also with the pen.
  ASSERT_TRUE(h.SendMenuId(CommandIds::kDotAA));
  Tap({100.5, 600.5});
  Tap({600.5, 100.5});
  ASSERT_FALSE(Values().ActiveArea.IsEmpty());
  sink.points.clear();
  Tap({920.5, 680.5});  // the right box
  EXPECT_EQ(sink.macros, QStringList{QStringLiteral("DM;")});
  EXPECT_TRUE(sink.points.empty()) << "a menu pick is no point";
  h.ProcessEvents();
  EXPECT_EQ(h.Processor().GetCurrentCommandId(), quint32(CommandIds::kDM));
  h.PressEscape();
}

TEST(ScreenTabletDevices, OnlyAPenAirbrushOrPuckCountsAsATablet) {
  using Type = QInputDevice::DeviceType;
  struct Case {
    Type type;
    bool tablet;
  };
  const Case cases[] = {{Type::Mouse, false},    {Type::Keyboard, false}, {Type::TouchScreen, false},
                        {Type::TouchPad, false}, {Type::Stylus, true},    {Type::Airbrush, true},
                        {Type::Puck, true}};
  QInputDevice keyboard(QStringLiteral("keys"), 1, Type::Keyboard);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    QInputDevice device(QStringLiteral("device"), 2, c.type);
    EXPECT_EQ(HasScreenTabletDevice({&keyboard, &device}), c.tablet);
  }
  EXPECT_FALSE(HasScreenTabletDevice({}));
}

TEST(ScreenTabletDevices, InchesGrowRightAndUpFromTheAreasLowerLeftCorner) {
  ScreenTabletGeometry g;
  g.desktop = QRectF(-100, 50, 1000, 800);
  g.dotsPerInch = 100.0;
  EXPECT_EQ(g.Inches(QPointF(-100, 850)), CFPoint(0, 0));
  EXPECT_EQ(g.Inches(QPointF(150, 650)), CFPoint(2.5, 2));
  EXPECT_EQ(g.TabletRect(), CFRect(0, 0, 10, 8));
}
