// The video menu's files: the label markup of both formats, the pages of a
// page file and the walk through them, and the folders and rows of a native file.
#include "settings/toolbars/VideoMenuFile.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace video_menu_file_test {

// Feeds literal lines to the video menu's parsers and checks the labels, colours, notes, pages and
// rows they produce, with no window involved. The parsers write into objects the caller passes, so
// each check follows the call that fills them. A page file becomes a flat list of pages with a
// current and a previous number, while a native file becomes a tree whose rows point into a shared
// command list.
TEST(VideoMenuFile, LabelMarkup) {
  struct Case {
    const char* label;
    bool native;
    const char* text;
    int colour;
  };
  // A letter's colour is its character code less 64, so "B" gives 66 - 64 = 2. Digits between two
  // "^" count as a number only in a native file; otherwise "1" alone is taken as the letter, 49 -
  // 64 = -15, and "2^Palette" remains. A label without markup gives 0 in a native file and -1 in
  // the other.
  const std::vector<Case> cases = {
      {"^^^BRed text", true, "Red text", 2},
      {"^^^BRed text", false, "Red text", 2},
      {"^AFirst", true, "First", 0},  // "A" is the default colour in a native file
      {"^AFirst", false, "First", 1},
      {"^12^Palette", true, "Palette", 12},
      {"^12^Palette", false, "2^Palette", '1' - 64},  // letter rules only: a negative code
      {"Plain", true, "Plain", 0},
      {"Plain", false, "Plain", -1},
      {"A^^b", false, "Ab", -1},
      {"^Z", false, "^Z", -1},  // one character after the "^" is no markup
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QString label = QString::fromLatin1(c.label);
    // The call also strips the markup from the label, so it must come before the label is
    // compared.
    EXPECT_EQ(TakeVideoMenuColour(label, c.native), c.colour);
    EXPECT_EQ(label, QString::fromLatin1(c.text));
  }
  // The trailing dots and blanks leave the label, and the comment marks nested in the note turn
  // into square brackets.
  QString label = QStringLiteral("Zoom all ..  /* whole /*drawing*/ */");
  QString note;
  SplitVideoMenuNote(label, note);
  EXPECT_EQ(label, QStringLiteral("Zoom all"));
  EXPECT_EQ(note, QStringLiteral("whole [drawing]"));
}

TEST(VideoMenuFile, PageFileAndItsWalk) {
  // The line before the first "*" heading belongs to no page and is dropped.
  const QStringList lines = {"Dropped,XX",          "*Main",      "Zoom All /* all */,ZA", "", "Text only",
                             "^^^CDraw,**Draw; go", "* Draw page", "Line,LI",               "*Edit",
                             "Move,MV"};
  VideoMenuPages menu;
  LoadMenuPages(lines, menu.pages);
  ASSERT_EQ(menu.pages.size(), 3u);
  EXPECT_EQ(menu.pages[0].name, QStringLiteral("Main"));
  EXPECT_EQ(menu.pages[1].name, QStringLiteral("Draw page"));
  const CMenuPage& main = menu.pages[0];
  // The heading is itself the first item, and the blank line keeps its place as an empty one:
  // heading, Zoom All, blank, Text only and Draw make five.
  ASSERT_EQ(main.items.size(), 5u);
  EXPECT_EQ(main.items[0].label, QStringLiteral("*Main"));
  EXPECT_EQ(main.items[1].label, QStringLiteral("Zoom All"));
  EXPECT_EQ(main.items[1].command, QStringLiteral("ZA"));
  EXPECT_EQ(main.items[1].note, QStringLiteral("all"));
  EXPECT_TRUE(main.items[2].label.isEmpty());
  EXPECT_EQ(main.items[3].label, QStringLiteral("Text only"));
  EXPECT_TRUE(main.items[3].command.isEmpty());
  EXPECT_EQ(main.items[4].label, QStringLiteral("Draw"));
  EXPECT_EQ(main.items[4].command, QStringLiteral("**Draw"));  // cut at ";"
  EXPECT_EQ(main.items[4].colour, 3);

  struct Step {
    const char* what;
    int current;
    int previous;
  };
  // Text that is no next or prev step is taken as "pg " plus a target, and mid(3) cuts off those
  // three characters.
  const auto walk = [&menu](const char* what) {
    const QString step = QString::fromLatin1(what);
    if (step == QLatin1String("next"))
      menu.NextPage(false);
    else if (step == QLatin1String("next ctrl"))
      menu.NextPage(true);
    else if (step == QLatin1String("prev"))
      menu.PreviousPage(false);
    else if (step == QLatin1String("prev ctrl"))
      menu.PreviousPage(true);
    else
      menu.GoToPage(step.mid(3));
  };
  // The steps share one menu, so each starts where the last one ended and their order matters.
  // With three pages, "prev" from 0 wraps to 2 and "next" from 2 wraps to 0; with ctrl they go to
  // the last and the first page. "pg ed" finds Edit by the start of its name in any case, and an
  // unknown name leads to page 0.
  const std::vector<Step> steps = {
      {"prev", 2, 0},      {"next", 0, 0},     {"next ctrl", 2, 0}, {"next", 0, 0}, {"pg 2", 2, 0},
      {"pg 0", 0, 0},      {"pg draw", 1, 0},  {"pg 0", 0, 0},      {"pg ed", 2, 0}, {"pg nothing", 0, 2},
      {"prev ctrl", 0, 2}, {"pg 9", 9, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    walk(step.what);
    EXPECT_EQ(menu.current, step.current);
    EXPECT_EQ(menu.previous, step.previous);
  }
  EXPECT_EQ(menu.Shown(), nullptr);  // a number out of range leaves the tree empty

  // With no heading anywhere, the lines are not dropped but form a single page without a name.
  std::vector<CMenuPage> unnamed;
  LoadMenuPages({"A,1", "B"}, unnamed);
  ASSERT_EQ(unnamed.size(), 1u);
  EXPECT_TRUE(unnamed[0].name.isEmpty());
  EXPECT_EQ(unnamed[0].items.size(), 2u);
}

TEST(VideoMenuFile, NativeFoldersAndRows) {
  const QStringList lines = {"* menu",         "Draw,**",  "Views,/VMP,++,**", ",skip,**", "* Draw",
                             "Line /* continuous */,LI", "Sub,**",   "Just text",  "", "* Missing",
                             "^5^Arc,AR"};
  VideoMenuTree tree;
  LoadVideoMenuRows(lines, tree);
  // Two rows, since the folder line with an empty label is skipped.
  ASSERT_EQ(tree.rows.size(), 2u);
  EXPECT_EQ(tree.rows[0].label, QStringLiteral("Draw"));
  EXPECT_EQ(tree.rows[0].value, kVideoMenuFolder);
  EXPECT_EQ(tree.rows[1].label, QStringLiteral("Views"));
  // Commands between a folder's name and its "**" are kept apart from the rows, as name, colon,
  // commands and semicolon.
  EXPECT_EQ(tree.folderCommands, QStringList{QStringLiteral("Views:/VMP,++;")});
  const std::vector<VideoMenuRow>& draw = tree.rows[0].children;
  ASSERT_EQ(draw.size(), 5u);
  EXPECT_EQ(draw[0].label, QStringLiteral("Line"));
  // The value is the index into tree.commands: Line is 0 for LI and Sub is 1. Text without a
  // command has -1.
  EXPECT_EQ(draw[0].value, 0);
  EXPECT_EQ(draw[1].label, QStringLiteral("Sub"));
  EXPECT_EQ(draw[1].value, 1);
  EXPECT_EQ(draw[2].value, -1);
  EXPECT_EQ(draw[3].label, QStringLiteral(" "));
  // A "*" line naming no folder keeps the parent.
  EXPECT_EQ(draw[4].label, QStringLiteral("Arc"));
  EXPECT_EQ(draw[4].colour, 5);
  // Inside a folder, "Sub,**" makes no subfolder but a command that goes to that page. The notes
  // run parallel to the commands, so a command without a note has an empty entry.
  EXPECT_EQ(tree.commands, (QStringList{"LI", "pg,Sub;", "AR"}));
  EXPECT_EQ(tree.notes, (QStringList{"continuous", "", ""}));
}

}  // namespace video_menu_file_test
