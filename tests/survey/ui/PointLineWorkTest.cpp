// Line work by point numbers: the run reader, the splitting of a typed line
// into runs, "PW" drawing one undo level per run, and the two point-number
// dialogs.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "survey/PointNumberList.h"
#include "survey/ui/CPointLineWorkCommand.h"
#include "survey/ui/PointNumberDialogs.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>

namespace {

// Tests line work from typed point numbers at three levels: reading one run into locations,
// splitting a typed line into runs, and the running command drawing lines between numbered points.
// The first two need no drawing; the command tests fill one through the fixture and compare lines
// by the x of their ends. This registry value decides whether survey commands draw at all, so the
// fixture saves and restores it. The dialog tests at the end are separate and use scripted message
// boxes.
const QString kLineWorkShowSurvey = QStringLiteral("Tessaline\\Show Commands");

TEST(ParsePointNumberList, ReadsRunsOfNumbersIntoLocations) {
  // Points 1 to 5 and 10 to 12 exist, at x = their number.
  const auto find = [](const QString& number, Point3D& location) {
    // Text that is no number reads as 0, and the comparison with the number's own spelling then
    // refuses it: "x" is not "0", and "007" is not "7".
    const int n = number.toInt();
    if (number != QString::number(n) || !((n >= 1 && n <= 5) || (n >= 10 && n <= 12)))
      return false;
    // The y of twice x is checked below, to show that the whole location is passed on and not just
    // x.
    location = Point3D{double(n), 2.0 * n, 0.5};
    return true;
  };
  struct Case {
    const char* text;
    bool read;
    std::vector<int> numbers;
  };
  // A range runs in either direction and skips numbers without a point: "11-p" goes down from 11
  // towards 0 and yields 11, 10 and then 5 to 1. A "c" repeats the first point found at the end,
  // so "1,3,9pc" gives 1, 3, 1.
  const Case cases[] = {
      {"1-3", false, {}},  // no "p"
      {"1-3P", true, {1, 2, 3}},
      {"3-1p", true, {3, 2, 1}},
      {"p10-12", true, {10, 11, 12}},
      {"1-3pc", true, {1, 2, 3, 1}},
      {"1,3,9pc", true, {1, 3, 1}},     // 9 has no point
      {"1,3-5p", true, {1, 3, 4, 5}},
      {"11-p", true, {11, 10, 5, 4, 3, 2, 1}},  // an empty range end reads 0
      {"7,8,9pc", true, {}},            // none found: read, but nothing to close
      {"5,5p", true, {5, 5}},
      {"9pc", false, {}},               // one number is no list
      {"1,x,2p", false, {}},
      {"a1,2p", false, {}},
  };
  for (const Case& c : cases) {
    // Starts with a stray point; as no expected list holds a 9, the reader must empty the list
    // even when it refuses the text.
    std::vector<Point3D> points{Point3D{9, 9, 9}};
    EXPECT_EQ(ParsePointNumberList(QString::fromLatin1(c.text), points, find), c.read) << c.text;
    std::vector<int> got;
    for (const Point3D& p : points)
      got.push_back(int(p.x));
    EXPECT_EQ(got, c.numbers) << c.text;
    if (!points.empty()) {
      EXPECT_EQ(points.front().y, 2.0 * points.front().x) << c.text;
    }
  }
}

TEST(PointLineWork, SplitsTypedLinesIntoRuns) {
  struct Case {
    const char* text;
    QStringList runs;
  };
  // A star starts a new run and a plus counts as a comma. Blanks beside a comma or star are
  // dropped, and a line of blanks gives no run.
  const Case cases[] = {
      {"451-461c*430-450c*516+408+409+410", {"451-461c", "430-450c", "516,408,409,410"}},
      {"430-450 * 500,501", {"430-450", "500,501"}},
      {"10, 12 ,14", {"10,12,14"}},
      {"  ", {}},
      {"5", {"5"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CPointLineWorkCommand::SplitRuns(QString::fromLatin1(c.text)), c.runs) << c.text;
}

// Each point lies at x equal to its number, so a drawn line can be read back as numbers. "007"
// lies at x 7, which shows whether a typed 7 wrongly finds it.
class PointLineWorkTest : public testing::Test {
protected:
  PointLineWorkTest() : m_shown(ReadRegKeyInt(kLineWorkShowSurvey)) {
    WriteRegKeyInt(kLineWorkShowSurvey, 1);
    for (const char* number : {"5", "10", "11", "12", "20", "21", "007"})
      AddPoint(QString::fromLatin1(number));
  }
  ~PointLineWorkTest() override { WriteRegKeyInt(kLineWorkShowSurvey, m_shown); }

  void AddPoint(const QString& number) {
    const double n = number.toDouble();
    auto point = std::make_unique<CPointObject>(CFPoint(n, 100.0 + n), 0, 0, 0);
    point->SetPointNumber(number);
    m_harness.Objects().Add(std::move(point));
  }
  // The lines drawn, as "from>to" by the x of their ends.
  QStringList Lines() {
    QStringList lines;
    for (const auto& object : m_harness.Objects()) {
      // Undone lines may remain in the array as erased objects, so they are left out.
      if (const auto* line = dynamic_cast<const CLine*>(object.get()); line && !line->IsErased())
        lines << QStringLiteral("%1>%2").arg(line->StartPoint().x).arg(line->EndPoint().x);
    }
    return lines;
  }
  void RunPW(const QString& typed) {
    m_harness.TypeCommand(QStringLiteral("PW"));
    // A failed ASSERT here leaves this helper, not the test that called it.
    ASSERT_NE(dynamic_cast<CPointLineWorkCommand*>(m_harness.Processor().GetCurrentCommand()), nullptr);
    // Enter must finish the command, whatever was typed; the check below names the text that left
    // it running.
    m_harness.Type(typed + u'\r');
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << typed.toStdString();
  }

  int m_shown;
  ProgramHarness m_harness;
};

TEST_F(PointLineWorkTest, DrawsEachRunAsItsOwnUndoLevel) {
  struct Case {
    const char* typed;
    QStringList lines;
  };
  // A run with fewer than two points found draws nothing, so "7,5" is left with 5 alone. A run
  // that cannot be read does not stop the next: "5,x 20,21" still draws 20 to 21.
  const Case cases[] = {
      {"10-12", {"10>11", "11>12"}},
      {"12-10", {"12>11", "11>10"}},
      {"10-12c", {"10>11", "11>12", "12>10"}},
      {"10,12 * 20,21", {"10>12", "20>21"}},
      {"10+12+20", {"10>12", "12>20"}},
      {"P10-12", {"10>11", "11>12"}},
      {"5", {}},
      {"5,5", {"5>5"}},
      {"7,5", {}},  // 7 is not the point numbered 007
      {"5,x 20,21", {"20>21"}},
  };
  for (const Case& c : cases) {
    RunPW(QString::fromLatin1(c.typed));
    EXPECT_EQ(Lines(), c.lines) << c.typed;
    // The cases share one drawing, so the lines are undone level by level until none is left. The
    // undo's result ends the loop when there is nothing more to undo.
    while (!Lines().isEmpty() && m_harness.Document().UndoLastLevel(false)) {
    }
  }
  // Two runs parted by a blank make three lines on two levels; one undo takes back only the line
  // from 20 to 21.
  RunPW(QStringLiteral("10-12 20,21"));
  ASSERT_EQ(Lines().size(), 3);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(Lines(), QStringList({"10>11", "11>12"}));
}

TEST_F(PointLineWorkTest, PromptsAndEndsWithoutDrawingWhenSurveyCommandsAreHidden) {
  m_harness.TypeCommand(QStringLiteral("PW"));
  auto* command = dynamic_cast<CPointLineWorkCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(command, nullptr);
  m_harness.Type(QStringLiteral("10-1"));
  EXPECT_EQ(command->GetPrompt(), QStringLiteral("Enter Pt Numbers > 10-1"));
  m_harness.PressEscape();
  // Hidden survey commands can still be started, as RunPW requires, but no line may come of it.
  WriteRegKeyInt(kLineWorkShowSurvey, 0);
  RunPW(QStringLiteral("10-12"));
  EXPECT_TRUE(Lines().isEmpty());
}

TEST(PointNumberDialogs, BaseIsTheNextHundredAboveTheHighestNumber) {
  // The base lies strictly above the number: 457 gives 500, but 500 gives 600. The letter in "25A"
  // does not prevent an answer.
  for (const auto& [highest, base] : std::map<QString, QString>{
           {"457", "500"}, {"500", "600"}, {"1", "100"}, {"99", "100"}, {"25A", "100"}, {"1299", "1300"}})
    EXPECT_EQ(PointNumberBaseAbove(highest), base) << highest.toStdString();

  CDrawObjectArray objects;
  // The highest number is neither first nor last, and "A9" must not be taken for it.
  for (const char* number : {"12", "457", "A9", "30"}) {
    auto point = std::make_unique<CPointObject>(CFPoint(0, 0), 0, 0, 0);
    point->SetPointNumber(QString::fromLatin1(number));
    objects.Add(std::move(point));
  }
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope{boxes};
  CPtNumBaseDlg dialog(objects);
  QString base = QStringLiteral("1000");
  // No answer is queued, and the scripted boxes then accept the dialog; the caller's 1000 is
  // overwritten.
  ASSERT_TRUE(dialog.Ask(base));
  EXPECT_EQ(base, QStringLiteral("500"));
  EXPECT_EQ(dialog.GetItemText(CPtNumBaseDlg::kHighestText), QStringLiteral("* highest pt num in drawing : 457 *"));
  // With the text selected, typing replaces the proposed base at once.
  EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.Item(CPtNumBaseDlg::kBaseEdit))->hasSelectedText());

  // Without a numbered point the caller's base stays; Cancel gives nothing back.
  CPtNumBaseDlg empty{CDrawObjectArray()};
  boxes.QueueAnswer(IDCANCEL);
  base = QStringLiteral("1000");
  EXPECT_FALSE(empty.Ask(base));
  EXPECT_EQ(empty.GetBase(), QStringLiteral("1000"));
  EXPECT_TRUE(empty.GetItemText(CPtNumBaseDlg::kHighestText).isEmpty());
}

TEST(PointNumberDialogs, SelectorAnswersAllOrTheTypedList) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope{boxes};
  CPtSelectorDlg dialog;
  // Typed once and kept through all three answers, "all" and Cancel included.
  qobject_cast<QLineEdit*>(dialog.Item(CPtSelectorDlg::kNumbersEdit))->setText(QStringLiteral("1,2,7-10"));
  struct Case {
    int answer;
    bool ok;
    bool all;
  };
  // Cancel comes after the "all" button, so it also shows that the "all" mark of the previous
  // answer is cleared.
  for (const Case c : {Case{IDOK, true, false}, Case{CPtSelectorDlg::kAllButton, true, true},
                       Case{IDCANCEL, false, false}}) {
    boxes.QueueAnswer(c.answer);
    EXPECT_EQ(dialog.Ask(), c.ok) << c.answer;
    EXPECT_EQ(dialog.IsAll(), c.all) << c.answer;
    EXPECT_EQ(dialog.GetNumbers(), QStringLiteral("1,2,7-10"));
  }
}

}  // namespace
