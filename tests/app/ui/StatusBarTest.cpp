// The status bar's panes: hover texts, highlighted (swapped) colours and
// widths that fit their texts; the indicator tips; the cursor-text window.
#include "app/ui/CCursorTextDlg.h"
#include "app/ui/CStatusBar.h"
#include "app/ui/PromptBarLayouts.h"
#include "controls/XStatusBar.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace PromptPane;

namespace {

QColor CentreColor(XStatusBar& bar, int pane) {
  QImage image(bar.size(), QImage::Format_RGB32);
  bar.render(&image);
  const QRect r = bar.GetItemRect(pane);
  // Left of the text, inside the border.
  return image.pixelColor(r.left() + 1, r.center().y());
}

}  // namespace

TEST(StatusBar, PanesShowTheirTipOnHoverAndSwapColoursWhenHighlighted) {
  XStatusBar bar;
  bar.SetIndicators({kPromptLine, kOrtho, kCoordinates},
                    {QStringLiteral("Prompt"), QStringLiteral("OR"), {}});
  bar.SetPaneInfo(1, kOrtho, 0, 40);
  bar.SetPaneInfo(2, kCoordinates, 0, 200);
  bar.resize(600, 24);
  bar.SetPaneTip(1, QStringLiteral("Ortho mode"));
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));

  // A pane without a tip shows none.
  const QPoint overCoordinates = bar.GetItemRect(2).center();
  QHelpEvent none(QEvent::ToolTip, overCoordinates, bar.mapToGlobal(overCoordinates));
  QApplication::sendEvent(&bar, &none);
  EXPECT_TRUE(QToolTip::text().isEmpty());
  const QPoint overOrtho = bar.GetItemRect(1).center();
  QHelpEvent help(QEvent::ToolTip, overOrtho, bar.mapToGlobal(overOrtho));
  QApplication::sendEvent(&bar, &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Ortho mode"));
  QToolTip::hideText();

  const QColor back(10, 20, 30);
  const QColor text(200, 210, 220);
  bar.SetPaneColors(1, back, text);
  EXPECT_EQ(CentreColor(bar, 1), back);
  bar.SetPaneHighlight(1, true);
  EXPECT_EQ(CentreColor(bar, 1), text);
  bar.SetPaneHighlight(1, false);
  EXPECT_EQ(CentreColor(bar, 1), back);

  // A wider text needs a wider pane, and the width covers the measured text.
  const QString coordinates = QStringLiteral("X -12345.6789 Y -12345.6789");
  EXPECT_GT(bar.PaneWidthFor(coordinates), bar.PaneWidthFor(QStringLiteral("OR")));
  EXPECT_GT(bar.PaneWidthFor(coordinates), bar.fontMetrics().horizontalAdvance(coordinates));
}

TEST(StatusBar, EveryIndicatorOfTheBarsHasATip) {
  for (int bar = 0; bar < 3; ++bar) {
    for (bool tablet : {false, true}) {
      const auto ids = PromptBarIndicators(bar, tablet);
      for (size_t i = 1; i < ids.size(); ++i) {
        if (ids[i] != kBlank) {
          EXPECT_FALSE(StatusPaneTip(ids[i]).isEmpty()) << bar << " " << ids[i];
        }
      }
    }
  }
}

TEST(StatusBar, CursorTextWindowFadesOnEmptyTextAndPicksItsTextColour) {
  CCursorTextDlg window;
  window.SetText(100, 50, QStringLiteral("Arc"), 7);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.IsFaded());
  EXPECT_EQ(window.LastCaller(), 7);
  EXPECT_EQ(window.geometry(), QRect(108, 50, 3 * 8 - 8, window.LineHeight() + 2));

  window.SetText(100, 50, QString(), 7);
  EXPECT_TRUE(window.IsFaded());
  EXPECT_TRUE(window.GetText().isEmpty());
  EXPECT_EQ(window.LastCaller(), -1);
  window.Show(false);
  EXPECT_FALSE(window.IsFaded());
  window.Hide(true);
  EXPECT_FALSE(window.isVisible());

  window.SetColors(15, RGB(255, 255, 255));
  EXPECT_EQ(window.TextColor(), RGB(0, 0, 0));
  window.SetColors(0, RGB(0, 0, 0));
  EXPECT_EQ(window.TextColor(), RGB(255, 255, 255));
}
