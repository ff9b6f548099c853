// The view's status panes: what each indicator shows for the settings, the
// coordinate pane following the cursor in the drawing's units and precision,
// and, in the real frame, panes wide enough for their texts with a hover text.
#include "app/ui/CCursorTextDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CStatusBar.h"
#include "app/ui/CVantroView.h"
#include "app/ui/PromptBarLayouts.h"
#include "app/ui/PromptBars.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Palette.h"
#include "controls/XStatusBar.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "platform/FrameTimers.h"
#include "platform/Registry.h"
#include "support/ProgramHarness.h"
#include "support/ScreenShots.h"
#include "support/SettingsSnapshot.h"
#include "support/XSession.h"
#include "util/RegistryValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace PromptPane;

namespace {

StatusPaneUpdate Pane(CVantroView& view, quint32 id) {
  StatusPaneUpdate pane;
  pane.id = id;
  view.UpdateStatusPane(pane);
  return pane;
}

}  // namespace

TEST(ViewStatusPanes, IndicatorsShowTheirSettings) {
  struct Case {
    quint32 id;
    int Settings::*setting;
    int value;
    const char* text;
    bool highlighted;
  };
  const Case cases[] = {
      {kAutoSnap, &Settings::AutoSnapMode, 1, "AS", true},
      {kAutoSnap, &Settings::AutoSnapMode, 0, "AS", false},
      {kOrtho, &Settings::OrthoMode, 1, "OR", true},
      {kCursorFree, &Settings::CursorFree, 1, "CF", true},
      {kAllLayers, &Settings::AllLayerEdit, 0, "AL", false},
      {kSnapNonEdit, &Settings::SnapNonEditLayer, 1, "SY", true},
      {kRestrictCursor, &Settings::RestrictCursor, 1, "XC", true},
      {kXor, &Settings::DisplayXOR, 0, "XOR", false},
      {kLineWidth, &Settings::LineWidth, 2, "LW", true},
      {kLineWidth, &Settings::LineWidth, 1, "LW", false},
      {kLinetype, &Settings::LineType, 3, "LT", true},
      {kEntryMode, &Settings::ManualEntryMode, 0, "REL", false},
      {kEntryMode, &Settings::ManualEntryMode, 2, "BAS", false},
      {kEntryMode, &Settings::ManualEntryMode, 7, "ABS", false},
      {kUnits, &Settings::Unit, 3, "MM", false},
      {kUnits, &Settings::Unit, 6, "FI", false},
      {kUnits, &Settings::Unit, 9, "IN", false},
  };
  for (const Case& c : cases) {
    ProgramHarness harness;
    harness.Set(c.setting, c.value);
    const StatusPaneUpdate pane = Pane(harness.View(), c.id);
    EXPECT_TRUE(pane.handled) << c.id;
    EXPECT_EQ(pane.text, QLatin1String(c.text)) << c.id << " " << c.value;
    EXPECT_EQ(pane.highlighted, c.highlighted) << c.id << " " << c.value;
  }
  ProgramHarness harness;
  // The prompt lines are written by the command processor, not here.
  for (quint32 id : {kCommandLine, kPromptLine, kOptionLine, quint32(9999)})
    EXPECT_FALSE(Pane(harness.View(), id).handled) << id;
}

TEST(ViewStatusPanes, LayerPaneDescribesTheObjectUnderTheCursor) {
  ProgramHarness harness;
  harness.Set(&Settings::AutoSnapMode, 1);
  harness.Set(&Settings::AutoSnapTolerance, 0.25);
  harness.Set(&Settings::AutoSnapObject, 1);
  harness.Set(&Settings::SnapToGrid, 0);
  harness.Set(&Settings::CurrentLayer, 0);
  auto line = std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5));
  line->SetLayer(3);
  line->SetColor(ColorIndexToRGB(5));
  line->SetWidth(2);
  harness.Objects().Add(std::move(line));
  harness.MoveTo(CFPoint(15, 12));  // nothing near
  EXPECT_EQ(Pane(harness.View(), kLayer).text, QStringLiteral("Layer: 0"));
  harness.MoveTo(CFPoint(6, 5.05));
  EXPECT_EQ(Pane(harness.View(), kLayer).text, QStringLiteral("Layer: 0  [Line (L:3  C:5  T:0  W:2)]"));
}

TEST(ViewStatusPanes, LayerPaneWarnsOfALockedOrHiddenCurrentLayer) {
  struct Case {
    bool locked;
    bool shown;
    const char* text;
    bool red;
  };
  const Case cases[] = {
      {false, true, "Walls", false},
      {true, true, "Walls (L)", true},
      {false, false, "!!!   Walls   !!!", true},
  };
  for (const Case& c : cases) {
    ProgramHarness harness;
    harness.Set(&Settings::CurrentLayer, 4);
    CLayerTable& layers = harness.Document().GetLayerTable();
    layers.SetLayerName(4, QStringLiteral("Walls"));
    layers.SetLocked(4, c.locked);
    layers.SetDisplayed(4, c.shown);
    const StatusPaneUpdate pane = Pane(harness.View(), kLayer);
    EXPECT_EQ(pane.text, QLatin1String(c.text));
    EXPECT_EQ(pane.textColor == RGB(255, 0, 0), c.red) << c.text;
  }
}

TEST(ViewStatusPanes, UnitPaneIsHighlightedWhileTheDrawingIsScaled) {
  for (const double scale : {1.0, 2.5}) {
    ProgramHarness harness;
    harness.Set(&Settings::Unit, 2);
    harness.Set(&Settings::UnitScale, scale);
    const StatusPaneUpdate pane = Pane(harness.View(), kUnits);
    EXPECT_EQ(pane.text, QStringLiteral("FT"));
    EXPECT_EQ(pane.highlighted, scale != 1.0);
  }
}

TEST(ViewStatusPanes, ColorPaneIsPaintedInTheCurrentColorWithReadableText) {
  struct Case {
    int number;
    int textNumber;
  };
  for (const Case c : {Case{7, 0}, Case{9, 15}, Case{1, 15}, Case{17, 0}, Case{18, 15}}) {
    ProgramHarness harness;
    harness.Set(&Settings::LineColor, ColorIndexToRGB(c.number));
    const StatusPaneUpdate pane = Pane(harness.View(), kColor);
    EXPECT_EQ(pane.text, QString::number(c.number));
    EXPECT_EQ(pane.backColor, ColorIndexToRGB(c.number)) << c.number;
    EXPECT_EQ(pane.textColor, ColorIndexToRGB(c.textNumber)) << c.number;
  }
}

TEST(ViewStatusPanes, CoordinatePaneFollowsTheCursorInUnitsAndPrecision) {
  struct Case {
    int places;
    int unit;
    CFPoint at;
    const char* text;
  };
  const Case cases[] = {
      {4, 1, {3.52, 2.48}, "X 3.5200 Y 2.4800"},
      {2, 1, {12.0, 7.5}, "X 12.00 Y 7.50"},
      {1, 3, {1.0, 2.0}, "X 25.4 Y 50.8"},  // inches shown as millimetres
  };
  for (const Case& c : cases) {
    ProgramHarness harness;
    harness.Set(&Settings::DecimalMode, 1);
    harness.Set(&Settings::DecimalValue, c.places);
    harness.Set(&Settings::Unit, c.unit);
    harness.Set(&Settings::DisplayCoordMode, 1);
    harness.Set(&Settings::DisplayCoordCartesian, 1);
    harness.Set(&Settings::ShowUnits, 0);
    harness.MoveTo(c.at);
    EXPECT_EQ(Pane(harness.View(), kCoordinates).text, QLatin1String(c.text));
  }
}

TEST(ViewStatusPanes, StatusInfoHoldsTheChosenItems) {
  tv::Registry store;
  tv::RegistryScope scope{store};
  const QStringList items{"Zoom", "AU", "VC", "LZ", "LT", "LW", "BR", "SG", "KS", "OA", "AF", "SF", "Mem"};
  struct Case {
    const char* what;
    int show;
    const char* barString;
    QStringList on;
    int extraSpace;
    QString expected;  // a pattern
  };
  const QString angle = QRegularExpression::escape(GetConfigServices().AngleToText(0.0, 0));
  const Case cases[] = {
      {"only the bar string", 0, "Job 7", {"LT"}, 0, QStringLiteral("<\\*<\\*\\[Job 7\\]  ")},
      {"nothing at all", 0, "", {}, 1, QStringLiteral("<\\*<\\*")},
      {"two items in order",
       1,
       "",
       {"OA", "LT"},
       0,
       QStringLiteral("<\\*<\\*LT:\\[3\\]  OA:\\[ON/%1/T\\]  ").arg(angle)},
      {"blanks doubled", 1, "", {"LW"}, 1, QStringLiteral("<\\*<\\*LW:\\[2\\]    ")},
      {"memory, one comma at most",
       1,
       "",
       {"Mem"},
       0,
       QStringLiteral("<\\*<\\*Mem:\\[[1-9][0-9]*(,[0-9]{3})?\\]K  ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness harness;
    harness.Set(&Settings::ShowStatusPrompt, c.show);
    harness.Set(&Settings::StatusBarString, QString::fromLatin1(c.barString));
    harness.Set(&Settings::LineType, 3);
    harness.Set(&Settings::LineWidth, 2);
    harness.Set(&Settings::OrthoMode, 1);
    harness.Set(&Settings::OrthoAngle, 0.0);
    harness.Set(&Settings::TrapOrtho, 1);
    for (const QString& item : items)
      WriteRegInt(QStringLiteral("StatusPrompt"), item, c.on.contains(item) ? 1 : 0);
    WriteRegInt(QStringLiteral("StatusPrompt"), QStringLiteral("ExtraSpace"), c.extraSpace);
    QString text;
    harness.View().BuildStatusInfo(text);
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(c.expected));
    EXPECT_TRUE(pattern.match(text).hasMatch()) << text.toStdString();
  }
  // A choice missing from the store is written with its default.
  DeleteRegKey(kEnvironmentRoot + QStringLiteral("StatusPrompt"));
  ProgramHarness harness;
  harness.Set(&Settings::ShowStatusPrompt, 1);
  QString text;
  harness.View().BuildStatusInfo(text);
  EXPECT_EQ(ReadRegString(QStringLiteral("StatusPrompt"), QStringLiteral("Zoom"), QString()),
            QStringLiteral("1"));
  EXPECT_EQ(ReadRegString(QStringLiteral("StatusPrompt"), QStringLiteral("ExtraSpace"), QString()),
            QStringLiteral("0"));
  EXPECT_TRUE(text.contains(QLatin1String("Zoom:[")));
}

TEST(ViewStatusPanes, CursorTextShowsOnlyWithObjectInfoAndAText) {
  ProgramHarness harness;
  CVantroView& view = harness.View();
  harness.Set(&Settings::ObjectInfo, 1);
  view.SetCursorText(QStringLiteral("Line\nLayer 3"));
  view.UpdateCursorText();
  CCursorTextDlg* window = view.GetCursorTextWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  const QPoint corner = view.mapToGlobal(QPoint(0, 0));
  // Eight pixels a character of the longest line, one line height a line.
  EXPECT_EQ(window->geometry(), QRect(corner.x() + 8, corner.y(), 7 * 8 - 8, 2 * window->LineHeight() + 2));

  harness.Set(&Settings::ObjectInfo, 0);
  view.UpdateCursorText();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(view.GetCursorText().isEmpty());
}

TEST(ViewStatusPanes, FramesPanesFollowTheMouseFitTheirTextsAndSayWhatTheyAre) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.resize(1200, 800);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  const SettingsSnapshot settingsAsFound;
  CConfiguration* settings = GetConfiguration();
  settings->SetDefaults();
  settings->DecimalMode = 1;
  settings->DecimalValue = 4;
  settings->ShowUnits = 1;
  CVantroView& view = frame.View();
  XStatusBar* prompt = frame.PromptBars().Bar(1);
  int coordinates = -1;
  for (int pane = 0; pane < prompt->GetCount(); ++pane) {
    if (prompt->GetItemID(pane) == kCoordinates)
      coordinates = pane;
  }
  ASSERT_GE(coordinates, 0);
  // Idle, the prompt line is empty rather than a placeholder word.
  EXPECT_TRUE(prompt->GetPaneText(0).isEmpty()) << qPrintable(prompt->GetPaneText(0));

  std::vector<QString> seen;
  for (const QPoint pixel : {QPoint(100, 80), QPoint(400, 300)}) {
    QTest::mouseMove(&view, pixel);
    const CFPoint world = view.ClientToWorld({pixel.x(), pixel.y()});
    const QString expected = QStringLiteral("X %1\" Y %2\"").arg(world.x, 0, 'f', 4).arg(world.y, 0, 'f', 4);
    // The pane follows on the frame's next turn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompt->GetPaneText(coordinates) == expected; }, 5000))
        << prompt->GetPaneText(coordinates).toStdString() << " for " << expected.toStdString()
        << "; mouse grabber " << (QWidget::mouseGrabber() ? QWidget::mouseGrabber()->metaObject()->className() : "none")
        << ", popup "
        << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->metaObject()->className() : "none")
        << ", modal "
        << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "none");
    seen.push_back(prompt->GetPaneText(coordinates));
  }
  EXPECT_NE(seen[0], seen[1]);

  for (int bar = 0; bar < 3; ++bar) {
    const XStatusBar* statusBar = frame.PromptBars().Bar(bar);
    for (int pane = 1; pane < statusBar->GetCount(); ++pane) {
      if (statusBar->GetPaneWidth(pane) <= 1)
        continue;  // hidden
      const QString text = statusBar->GetPaneText(pane);
      EXPECT_GE(statusBar->GetItemRect(pane).width(), statusBar->PaneWidthFor(text))
          << bar << ":" << pane << " " << qPrintable(text);
      EXPECT_FALSE(statusBar->GetPaneTip(pane).isEmpty()) << bar << ":" << pane;
    }
  }

  // The flat background setting greys every pane, whatever its colours.
  settings->DarkerPromptBackground = 1;
  frame.StatusPanes().UpdatePanes();
  QImage image(prompt->size(), QImage::Format_RGB32);
  prompt->render(&image);
  for (int pane = 0; pane < prompt->GetCount(); ++pane) {
    const QRect r = prompt->GetItemRect(pane);
    if (r.width() > 2) {
      EXPECT_EQ(image.pixelColor(r.left() + 1, r.center().y()), QColor(212, 212, 212)) << pane;
    }
  }
  GetCommandProcessor().EndCommands();
}

// The idle status row (Zoom:, AU: ...) shows once the frame is ready, not
// first at the pointer's first move over the view: a window that has not been
// touched yet shows its whole bars.
TEST(ViewStatusPanes, TheIdleStatusRowShowsWhenTheFrameIsReadyWithoutAMouseMove) {
  ManualTimerClock clock;
  const SettingsSnapshot settingsAsFound;
  GetConfiguration()->SetDefaults();
  GetSettingValues()->ShowStatusPrompt = 1;
  CMainFrame frame(nullptr, &clock);
  frame.resize(1200, 800);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QCoreApplication::sendPostedEvents();
  const XStatusBar* options = frame.PromptBars().Bar(2);
  ASSERT_NE(options, nullptr);
  ASSERT_FALSE(frame.IsReady());
  EXPECT_FALSE(options->GetPaneText(0).contains(QLatin1String("Zoom:"))) << qPrintable(options->GetPaneText(0));
  clock.Advance(200);
  ASSERT_TRUE(frame.IsReady());
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(options->GetPaneText(0).contains(QLatin1String("Zoom:"))) << qPrintable(options->GetPaneText(0));
  GetCommandProcessor().EndCommands();
}

// The status row's zoom follows the view's window, whoever sets it: after a
// zoom that no command and no pointer move went with (a start whose file
// asked a question zoomed after the row was shown), the row shows the new
// zoom at the frame's next turn.
TEST(ViewStatusPanes, TheStatusRowsZoomFollowsTheWindowWithoutAMouseMove) {
  ManualTimerClock clock;
  const SettingsSnapshot settingsAsFound;
  GetConfiguration()->SetDefaults();
  GetSettingValues()->ShowStatusPrompt = 1;
  CMainFrame frame(nullptr, &clock);
  frame.resize(1200, 800);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  clock.Advance(200);
  ASSERT_TRUE(frame.IsReady());
  QCoreApplication::sendPostedEvents();
  const XStatusBar* options = frame.PromptBars().Bar(2);
  ASSERT_NE(options, nullptr);
  CVantroView& view = frame.View();
  const auto zoom = [&view] {
    // The row shows the item's brackets as its look, not as text.
    return QStringLiteral("Zoom:%1 ").arg(QString::asprintf("%.2f", 1.0 / view.GetViewWorld().GetZoomScale()));
  };
  EXPECT_TRUE(options->GetPaneText(0).contains(zoom())) << qPrintable(options->GetPaneText(0));
  QString before = zoom();
  const struct {
    const char* name;
    std::function<void()> set;
  } windows[] = {
      {"a window set", [&] { view.SetWorldWindow(CFRect(0.0, 0.0, 12.0, 8.0)); }},
      {"a window set for the next paint", [&] { view.SetWorldWindowMode(CFRect(-300.0, -200.0, 300.0, 200.0), 2); }},
      {"the whole drawing", [&] { view.SetWorldWindow(view.GetZoomAllRect()); }},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    w.set();
    ASSERT_NE(zoom(), before) << "the window changed the zoom";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(options->GetPaneText(0).contains(zoom())) << qPrintable(options->GetPaneText(0));
    before = zoom();
  }
  GetCommandProcessor().EndCommands();
}

namespace {

// The rows under the drawing view: the prompt bars with their panes. The view
// is the block of rows mostly in its black background.
QImage BarsBelowView(const QImage& shot) {
  int bottom = -1;
  for (int y = 0; y < shot.height(); ++y) {
    int dark = 0;
    for (int x = 0; x < shot.width(); ++x)
      dark += shot.pixel(x, y) == qRgb(0, 0, 0);
    if (dark > shot.width() / 2)
      bottom = y;
  }
  return bottom < 0 || bottom + 1 >= shot.height()
             ? QImage()
             : shot.copy(0, bottom + 1, shot.width(), shot.height() - bottom - 1);
}

// Whether the bottom row of the bars shows the idle status items (Zoom:,
// VC: ...) in its left third: the program shows them once its frame is ready.
bool StatusRowShown(const QImage& bars) {
  if (bars.height() < 24)
    return false;
  int marks = 0;
  for (int y = bars.height() - 22; y < bars.height(); ++y) {
    const QRgb background = bars.pixel(4, y);
    for (int x = 5; x < bars.width() / 3; ++x)
      marks += bars.pixel(x, y) != background;
  }
  return marks > 200;
}

}  // namespace

// The real program on a virtual X display: the mouse moved over the drawing
// changes the coordinate pane, and moved back shows the same text again.
TEST(ViewStatusPanesOnScreen, CoordinatePanesFollowTheMouseOverTheDrawing) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString output = ScreenshotFolder();
  XSession session;
  const ProgramOnScreen started = StartProgramOnScreen(
      session,
      "BackgroundColor = 0;\r\nGridDisplay = FALSE;\r\nDecimalMode = TRUE;\r\nDecimalValue = 4;\r\n"
      "HideOriginPt = TRUE;\r\n",
      // The bars whole: the status row is shown, so that only the pointer's
      // moves change them from here on.
      [](const QImage& shot) { return StatusRowShown(BarsBelowView(shot)); },
      // Without the items that change with time, not with the pointer.
      "[Software\\Trelvar Application\\ZNW11\\Environment\\StatusPrompt]\n\"AU\"=\"0\"\n\"Mem\"=\"0\"\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QImage& first = started.first;
  const QRect frame(QPoint(0, 0), first.size());

  // Each position waits for the bars to settle: the same in two screenshots
  // in a row, and (when asked) different from the ones shown before.
  const auto barsAt = [&](QPoint pixel, const QImage& before) {
    EXPECT_TRUE(session.MoveMouse(window, pixel));
    QImage last;
    return session.WaitForScreenshot(
        window,
        [&](const QImage& s) {
          const QImage bars = BarsBelowView(s);
          const bool settled = bars == last && bars != before;
          last = bars;
          return settled;
        },
        20 * kScreenSecond);
  };
  const QPoint a(frame.width() / 4, frame.height() / 4);
  const QPoint b(frame.width() * 2 / 3, frame.height() / 2);
  // The first position must show other panes than the program's first
  // picture: a capture taken before the pointer's move arrived is not it.
  const QImage atA = barsAt(a, BarsBelowView(first));
  const QImage atB = barsAt(b, BarsBelowView(atA));
  const QImage backAtA = barsAt(a, BarsBelowView(atB));
  ASSERT_TRUE(atA.save(output + QStringLiteral("/trelvar-coordinates-a.png")));
  ASSERT_TRUE(atB.save(output + QStringLiteral("/trelvar-coordinates-b.png")));
  ASSERT_TRUE(BarsBelowView(atA).save(output + QStringLiteral("/trelvar-coordinates-a-bars.png")));
  ASSERT_TRUE(BarsBelowView(atB).save(output + QStringLiteral("/trelvar-coordinates-b-bars.png")));
  EXPECT_NE(BarsBelowView(atB), BarsBelowView(atA)) << "the coordinate pane did not follow the mouse";
  EXPECT_EQ(BarsBelowView(backAtA), BarsBelowView(atA)) << "the same place shows different panes";
}
