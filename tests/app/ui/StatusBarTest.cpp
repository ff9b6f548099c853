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
  // A line's newline counts as one of its characters: 4 x 8 - 8 wide.
  window.SetText(100, 50, QStringLiteral("ab\ncdef"), 7);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.IsFaded());
  EXPECT_EQ(window.LastCaller(), 7);
  EXPECT_EQ(window.geometry(), QRect(108, 50, 24, 2 * window.LineHeight() + 2));
  window.SetText(100, 50, QStringLiteral("abcd\nef"), 7);
  EXPECT_EQ(window.geometry().width(), 32);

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

namespace {

// The runs as "text" for plain, "{text}" for highlight (with ":RRGGBB" when
// coloured by a code) and "_text_" for hidden ones.
QString Describe(const std::vector<XStatusBar::TextRun>& runs) {
  QString out;
  for (const XStatusBar::TextRun& run : runs) {
    switch (run.kind) {
      case XStatusBar::RunKind::plain:
        out += run.text;
        break;
      case XStatusBar::RunKind::highlight:
        out += QLatin1Char('{') + run.text +
               (run.color.isValid() ? QLatin1Char(':') + run.color.name().mid(1).toUpper() : QString()) +
               QLatin1Char('}');
        break;
      case XStatusBar::RunKind::hidden:
        out += QLatin1Char('_') + run.text + QLatin1Char('_');
        break;
    }
  }
  return out;
}

}  // namespace

TEST(StatusBar, MarkupDrawsOptionLettersInColourAndHidesSeparators) {
  struct Case {
    const char* text;
    bool markupOn;
    const char* runs;
  };
  const Case cases[] = {
      {"<*<*[RET]=accept  [RClick].for.more.options  [Max]=12", true,
       "{RET}=accept  {RClick}_._for_._more_._options  {Max}=12"},
      {"[^L^Stop] now", true, "{Stop:FF0000} now"},
      {"[^l^Go]", true, "{Go:FF0000}"},
      {"[^?^Odd]", true, "{Odd}"},  // a letter without a colour keeps the default
      {"_[P]attern(1.5)  [S]cale(2)", true, "___{P}attern(1.5)  {S}cale(2)"},
      {"Scale [1.5] of a.b", true, "Scale {1.5} of a_._b"},
      {"[Open", true, "{Open}"},
      {"Plain text. No markup_here", true, "Plain text. No markup_here"},
      {"Keep [brackets]", false, "Keep [brackets]"},
      {"|Second prompt", true, "Second prompt"},
      {"|`[A]uto", true, "{A}uto"},
      {"Dots\xff", false, "Dots\xff"},
      {"[E]nd\xff", true, "{E}nd."},
      // Joiners of one or two are gaps, never drawn; a longer run is a line.
      {"Seed_Hatch__--__[W]indow", true, "Seed___Hatch____--____{W}indow"},
      {"[L]ine ____ dashed", true, "{L}ine ____ dashed"},
      // Brackets inside a group are its text: a version copy's name.
      {"Drawing version updated: [/d/Plan[2024#First].zqd]", true,
       "Drawing version updated: {/d/Plan[2024#First].zqd}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(StatusMarkupRuns(QString::fromLatin1(c.text), c.markupOn)),
              QString::fromLatin1(c.runs))
        << c.text;
  EXPECT_TRUE(IsStatusMarkupText(QStringLiteral("<*<*Words")));
  EXPECT_TRUE(IsStatusMarkupText(QStringLiteral("|Second")));
  EXPECT_FALSE(IsStatusMarkupText(QStringLiteral("Enter point> ")));
}

TEST(StatusBar, MarkedUpPaneShowsGroupsInTheHighlightColourOnGrey) {
  XStatusBar bar;
  bar.SetIndicators({kPromptLine}, {});
  bar.resize(400, 24);
  const QString text = QStringLiteral("<*<*[WWW]  www");
  bar.SetPaneText(0, QStringLiteral("WWW  www"));
  ShowPaneMarkup(bar, 0, text);
  bar.SetHighlightColor(QColor(0, 0, 255));
  QImage image(bar.size(), QImage::Format_RGB32);
  bar.render(&image);
  const QRect r = bar.GetItemRect(0);
  EXPECT_EQ(image.pixelColor(r.left() + 1, r.center().y()), QColor(200, 200, 200));
  // The group's letters in blue, the rest in the text colour: no red anywhere.
  int blue = 0;
  int red = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      blue += c.blue() > 150 && c.red() < 100 && c.green() < 100;
      red += c.red() > 150 && c.blue() < 100 && c.green() < 100;
    }
  }
  EXPECT_GT(blue, 10);
  EXPECT_EQ(red, 0);
  // A plain text afterwards drops the runs and the grey.
  ShowPaneMarkup(bar, 0, QStringLiteral("Enter point> "));
  bar.render(&image);
  EXPECT_NE(image.pixelColor(r.left() + 1, r.center().y()), QColor(200, 200, 200));
}
