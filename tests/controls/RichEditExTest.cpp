// The styled report text: markup to runs, the runs as formats, the background
// pass driven tick by tick, and restyling after an edit.
#include "controls/CRichEditEx.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace rich_edit_ex_test {

// The markup turns on this no-break space, which looks like an ordinary blank in a source line, so
// the tests never write it directly.
const QChar kNb(0xA0);

// Each "~" of the literal becomes the marker character, one for one, so positions counted in the
// literal hold in the result. A test text therefore cannot contain a real tilde.
QString Nb(const char* text) {
  QString s = QString::fromLatin1(text);
  s.replace(QLatin1Char('~'), kNb);
  return s;
}

TEST(RichEditExMarkup, RunsOfTheMarkup) {
  using R = StyledRun;
  struct Case {
    const char* name;
    QString text;
    std::vector<StyledRun> runs;
  };
  // Runs are half-open and take in their markers: in "Layer:~Walls~" the markers stand at 6 and
  // 12, which gives 6 to 13. In the colour case the run 6 to 11 also takes the blank at 10. A
  // semicolon with nothing after it still yields a run, an empty one at 2.
  const Case cases[] = {
      {"a marked run", Nb("Layer:~Walls~"), {{6, 13, R::kMarked, 0}}},
      {"marked run then plain tail", Nb("Layer:~Walls~ end"), {{6, 13, R::kMarked, 0}, {13, 17, R::kPlain, 0}}},
      {"a colour number with its markers and the blank", Nb("Color;~12~ x"),
       {{6, 11, R::kColoured, 0x0000FF}, {11, 12, R::kPlain, 0}}},
      {"an unclosed run stops before the line end", Nb("A:~open\nB"),
       {{2, 7, R::kMarked, 0}, {7, 9, R::kPlain, 0}}},
      {"colour 1 is navy", Nb("Color;~1~"), {{6, 9, R::kColoured, 0x800000}}},
      {"out of the table is black", Nb("Color;~15~"), {{6, 10, R::kColoured, 0}}},
      {"no digit is black", Nb("Color;~x~"), {{6, 9, R::kColoured, 0}}},
      {"a semicolon at the end", Nb("a;"), {{2, 2, R::kColoured, 0}}},
      {"plain text only", Nb("plain"), {{0, 5, R::kPlain, 0}}},
      {"empty", Nb(""), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StyledRunsOf(c.text), c.runs) << c.name;
  // The flag is already true on entry, so the call gives up and returns no runs.
  bool stop = true;
  EXPECT_TRUE(StyledRunsOf(Nb("~a~"), &stop).empty());
  // The marker and blank after the digits do not disturb the number. The value has red in its low
  // byte: 0x0000FF is the pure red expected of the control below.
  EXPECT_EQ(StyledRunColour(QStringLiteral("12~ ")), 0x0000FFu);
  EXPECT_EQ(StyledRunColour(QStringLiteral("7")), 0xD2D2D2u);
}

// Colour and boldness of the character at a position.
struct Look {
  QColor colour;
  bool bold;
};
// A cursor reports the format of the character before it, so the selection has to end at position
// + 1. There must be a character at the given position.
Look LookAt(const CRichEditEx& edit, int position) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(position);
  cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
  const QTextCharFormat format = cursor.charFormat();
  return {format.foreground().color(), format.fontWeight() == QFont::Bold};
}

TEST(RichEditExControl, StylesThePassInTicksOfFiveHundred) {
  CRichEditEx edit;
  QString text;
  while (text.size() < 1200)
    text += Nb("Color;~12~ red and ~bold~\n");
  // Each line has 26 characters, so the loop stops at 47 lines, or 1222 characters. The cut to
  // 1200 leaves the last line unfinished.
  text.truncate(1200);
  edit.SetText(text);
  EXPECT_TRUE(edit.IsStylingPassRunning());
  EXPECT_EQ(edit.StylingPosition(), 0);
  EXPECT_FALSE(LookAt(edit, 6).bold) << "nothing styled before the first tick";
  int ticks = 0;
  // The ticks are called by hand, without waiting for a timer. The limit of 10 keeps a pass that
  // never ends from hanging the test.
  while (edit.IsStylingPassRunning() && ticks < 10) {
    edit.OnStylingTimer();
    ++ticks;
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(edit.StylingPosition(), edit.TextLength());
  // 40 * 26 is 1040, past the first 1000 characters, so this line is styled only by the third
  // tick. Within a line, 6 is the first marker, 12 lies in "red" and 20 is the "b" of "bold".
  const int lastLine = 40 * 26;  // a whole line near the end
  const Look red = LookAt(edit, lastLine + 6);
  EXPECT_EQ(red.colour, QColor(255, 0, 0));
  EXPECT_TRUE(red.bold);
  EXPECT_FALSE(LookAt(edit, lastLine + 12).bold) << "text between runs keeps its plain look";
  EXPECT_TRUE(LookAt(edit, lastLine + 20).bold);

  // A second, shorter text starts again from 0.
  edit.SetText(Nb("Layer:~0~"));
  EXPECT_EQ(edit.StylingPosition(), 0);
  EXPECT_TRUE(edit.IsStylingPassRunning());
  edit.OnStylingTimer();
  EXPECT_FALSE(edit.IsStylingPassRunning());
  EXPECT_TRUE(LookAt(edit, 7).bold);
  EXPECT_EQ(LookAt(edit, 7).colour, QColor(0, 0, 0));

  edit.SetText(Nb("Layer:~0~"));
  edit.StopStyling();
  EXPECT_FALSE(edit.IsStylingPassRunning());
  // A tick that arrives after the stop must change nothing.
  edit.OnStylingTimer();
  EXPECT_FALSE(LookAt(edit, 7).bold) << "stopped for good";
}

TEST(RichEditExControl, AnEditRestylesTheLinesItTouched) {
  CRichEditEx edit;
  edit.setReadOnly(false);
  edit.SetText(Nb("first\nsecond\nthird"));
  // The text is short enough for one tick, which ends the first pass, so the styling seen below
  // comes from the edit.
  edit.OnStylingTimer();
  QTextCursor cursor(edit.document());
  // Position 7 is just after the "s" of "second", since "first" and its line end take 0 to 5. The
  // line becomes "sColor;~2~ econd", with its first marker at 6 + 1 + 6 = 13.
  cursor.setPosition(7);
  cursor.insertText(Nb("Color;~2~ "));
  // Pending events run first, so restyling that was put off until after the edit is done before
  // the look is read.
  QCoreApplication::processEvents();
  const Look green = LookAt(edit, 6 + 1 + 6);
  EXPECT_EQ(green.colour, QColor(0, 128, 0));
  EXPECT_TRUE(green.bold);
  EXPECT_FALSE(LookAt(edit, 0).bold);
}

}  // namespace rich_edit_ex_test
