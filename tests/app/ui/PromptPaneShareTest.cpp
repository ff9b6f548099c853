// The prompt bars' panes under long texts: a fixed pane grows for its text
// only up to its share of the row and elides the rest, so the command line
// beside it keeps showing the running command.
#include "app/CVantroDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CStatusBar.h"
#include "app/ui/CVantroView.h"
#include "app/ui/PromptBarLayouts.h"
#include "app/ui/PromptBars.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/XStatusBar.h"
#include "entities/CLayerTable.h"
#include "platform/FrameTimers.h"
#include "support/SettingsSnapshot.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace prompt_pane_share_test {

// Types a command into a full main frame while the current layer has first a very long and then a
// short name, and measures the first prompt bar each time. This lookup finds a pane by its id, as
// its position depends on the layout, and returns -1 when the bar lacks it. The test keeps the
// stored pane text, the text drawn and the pane's rectangle apart, since only the drawn text may
// be shortened.
int PaneOf(const XStatusBar& bar, quint32 id) {
  for (int pane = 0; pane < bar.GetCount(); ++pane) {
    if (bar.GetItemID(pane) == id)
      return pane;
  }
  return -1;
}

TEST(PromptPaneShare, ALongLayerNameIsElidedAndTheCommandLineStillShowsTheCommand) {
  const SettingsSnapshot settingsAsFound;
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.resize(1200, 800);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  XStatusBar& bar = *frame.PromptBars().Bar(0);
  const int layerPane = PaneOf(bar, PromptPane::kLayer);
  // Rules out both a missing pane, -1, and pane 0, which is the command line measured against it.
  ASSERT_GT(layerPane, 0);
  const int layer = GetConfiguration()->CurrentLayer;
  CLayerTable& layers = frame.Document().GetLayerTable();

  struct Case {
    const char* name;
    QString layerName;
    // The long name comes first on purpose: the short one must then appear whole, with nothing
    // left over from the elided state.
    bool elided;
  } const cases[] = {
      {"a name of 287 characters", QString(287, QLatin1Char('W')), true},
      {"a short name afterwards", QStringLiteral("WALLS"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layers.SetLayerName(layer, c.layerName);
    frame.StatusPanes().UpdatePanes();
    QTest::keyClicks(&frame.View(), QStringLiteral("li"));
    QTest::keyClick(&frame.View(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Updated once more after the command has started, so the panes are measured with both the
    // layer name and the command in place.
    frame.StatusPanes().UpdatePanes();

    EXPECT_EQ(bar.GetPaneText(layerPane), c.layerName) << "the pane keeps the whole name";
    const QRect layerRect = bar.GetItemRect(layerPane);
    EXPECT_LE(layerRect.width(), bar.width() / 3);
    const QString shown = bar.ShownPaneText(layerPane);
    // U+2026 is the single ellipsis character that ends an elided text.
    EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.elided) << shown.toStdString();
    EXPECT_LE(bar.fontMetrics().horizontalAdvance(shown), layerRect.width());
    if (!c.elided) {
      EXPECT_EQ(shown, c.layerName);
    }

    EXPECT_EQ(bar.GetPaneText(0), QStringLiteral("LI : Line  "));
    EXPECT_GE(bar.GetItemRect(0).width(), bar.PaneWidthFor(bar.GetPaneText(0)))
        << "the command line has room for the running command";
    // Ends the line command, otherwise the next pass would type "li" into a command still running.
    QTest::keyClick(&frame.View(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(GetCommandProcessor().IsIdle());
  }
}

}  // namespace prompt_pane_share_test
