// "PT": numbering after the drawing's highest number, static and dynamic
// labels in one undo level, Backspace, description and elevation prompts,
// and the answers to a taken number or location.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/CSurveyPointCommand.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "platform/TextFile.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the "PT" command by typed text and keys, with message-box answers queued ahead, and
// checks the drawing, the prompts and the point file that result. A run starts with TypeCommand,
// takes lines ended by a return and ends with Escape; ProcessEvents follows each entered line
// before its result is read. The field-to-finish settings, last description and registry path live
// outside the harness, so the fixture copies them first and puts them back in its destructor.
class SurveyPointCommandTest : public testing::Test {
protected:
  // Members initialise in declaration order, so the three saved values are read before the harness
  // exists and before any setting below is changed.
  SurveyPointCommandTest()
      : m_savedF2F(GetFieldToFinishSettings()),
        m_savedDescription(CSurveyPointCommand::LastDescription()),
        m_savedPointFile(ReadRegString(kF2FKey, kLastPointFile, QString())) {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    // With both prompts off, one coordinate entry is enough to place a point; the description and
    // elevation test turns them on for itself.
    m_harness.Set(&CConfiguration::AskForDesc, 0);
    m_harness.Set(&CConfiguration::AskForZ, 0);
    m_harness.Set(&CConfiguration::NoZ, 0);
    // Off, so Escape ends a run without asking to append its points to a file; the point file test
    // turns it on.
    m_harness.Set(&CConfiguration::AppendPoints, 0);
    m_harness.Set(&CConfiguration::ExportPointDecimalValue, 2);
    m_harness.Set(&CConfiguration::AppendCommaToExportedPoints, 0);
    m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
  }
  // The last description and point file outlive a run of the command, as
  // they do in the program: each test starts from what the run found.
  ~SurveyPointCommandTest() override {
    GetFieldToFinishSettings() = m_savedF2F;
    CSurveyPointCommand::LastDescription() = m_savedDescription;
    WriteRegString(kF2FKey, kLastPointFile, m_savedPointFile, true);
  }

  static inline const QString kF2FKey = QStringLiteral("F2F");
  static inline const QString kLastPointFile = QStringLiteral("LastSurveyPtFilename");

  // Null when no command runs or the current one is of another type, so tests use it to check both
  // that PT started and that Escape ended it.
  CSurveyPointCommand* Running() {
    return dynamic_cast<CSurveyPointCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  // The index counts every object in the list, labels and erased ones included, and the result is
  // null when the object there is not a point.
  CPointObject* PointAt(int index) { return dynamic_cast<CPointObject*>(m_harness.Objects().GetAt(index)); }
  // Puts a numbered point straight into the list without running PT, so the extents are marked
  // stale by hand. The number is text, which allows values such as 25A.
  void AddExisting(const QString& number, double x, double y) {
    auto point = std::make_unique<CPointObject>(CFPoint(x, y), 0, 0, 0);
    point->SetPointNumber(number);
    m_harness.Objects().Add(std::move(point));
    m_harness.Document().InvalidateExtents();
  }
  // Erased objects can stay in the list, so its size alone would not show what Backspace or a
  // replacement took away. Static labels count here as well as points.
  int LiveCount() {
    int live = 0;
    for (const auto& object : m_harness.Objects())
      live += object->IsErased() ? 0 : 1;
    return live;
  }

  FieldToFinishSettings m_savedF2F;
  QString m_savedDescription;
  QString m_savedPointFile;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  // Declared last, so it is built once the message-box scope is in place and destroyed before that
  // scope and its scripted service.
  ProgramHarness m_harness;
};

TEST_F(SurveyPointCommandTest, NumbersFollowTheDrawingsHighestNumber) {
  m_harness.TypeCommand(QStringLiteral("PT"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetNumber(), QStringLiteral("1"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter point > "));
  m_harness.Type(QStringLiteral("10,20\r"));
  m_harness.ProcessEvents();
  m_harness.Type(QStringLiteral("30,40\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  EXPECT_EQ(PointAt(0)->PointNumberText(), QStringLiteral("1"));
  EXPECT_EQ(PointAt(1)->PointNumberText(), QStringLiteral("2"));
  // Dynamic labels: the point carries its label settings and draws its own.
  EXPECT_TRUE(PointAt(1)->HasLabelSettings());
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter next point > "));
  EXPECT_TRUE(Running()->GetOptionLine().startsWith(QStringLiteral("[TAB]=options -- PtNum(3/ON)")));
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);

  // Gaps stay; "25A" counts as 25.
  AddExisting(QStringLiteral("25A"), 100, 100);
  // Added last but lower than 25, so the expected 26 comes from the highest number, not from the
  // latest point (7 + 1 = 8) or the first gap (3).
  AddExisting(QStringLiteral("7"), 200, 100);
  m_harness.TypeCommand(QStringLiteral("PT"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetNumber(), QStringLiteral("26"));
  m_harness.PressEscape();
}

TEST_F(SurveyPointCommandTest, StaticLabelsShareTheUndoLevelAndBackspaceTakesThemBack) {
  GetFieldToFinishSettings().UseDynamicLabels = false;
  m_harness.TypeCommand(QStringLiteral("PT"));
  m_harness.Type(QStringLiteral("10,20\r"));
  m_harness.ProcessEvents();
  m_harness.Type(QStringLiteral("30,40\r"));
  m_harness.ProcessEvents();
  // Point, number, elevation and coordinate labels (no description yet).
  ASSERT_EQ(LiveCount(), 8);
  // Each placement fills four slots, 0 to 3 for the first point and 4 to 7 for the second, so
  // index 7 is the last label of point 2.
  auto* coordinates = dynamic_cast<CTextLine*>(m_harness.Objects().GetAt(7));
  ASSERT_NE(coordinates, nullptr);
  EXPECT_EQ(coordinates->GetXDataString(QStringLiteral("PTNUM"), 0), QStringLiteral("2"));
  EXPECT_EQ(coordinates->GetXDataInt(QStringLiteral("F2F_TEXT_KIND"), 0, false), 3);
  // Point and last label share a level, so one Backspace below removes all four objects of point 2
  // and the count drops from 8 to 4.
  EXPECT_EQ(m_harness.Objects().GetAt(4)->GetUndoLevel(), m_harness.Objects().GetAt(7)->GetUndoLevel());

  m_harness.PressKey(Qt::Key_Backspace);
  m_harness.ProcessEvents();
  EXPECT_EQ(LiveCount(), 4);
  // The number taken back is offered again: 3 was next, now it is 2.
  EXPECT_EQ(Running()->GetNumber(), QStringLiteral("2"));
  m_harness.PressKey(Qt::Key_Backspace);
  m_harness.PressKey(Qt::Key_Backspace);  // nothing left of this run: only a beep
  m_harness.ProcessEvents();
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_EQ(Running()->GetNumber(), QStringLiteral("1"));
  // The extra Backspace must not push the count below zero or the number below 1.
  EXPECT_EQ(Running()->GetPlacedCount(), 0);
  m_harness.PressEscape();
}

TEST_F(SurveyPointCommandTest, AsksDescriptionThenElevation) {
  m_harness.Set(&CConfiguration::AskForDesc, 1);
  m_harness.Set(&CConfiguration::AskForZ, 1);
  m_harness.TypeCommand(QStringLiteral("PT"));
  m_harness.Type(QStringLiteral("5,6\r"));
  m_harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), CSurveyPointCommand::kDescription);
  m_harness.Type(QStringLiteral("IRON PIN\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Elevation (Z) value > "));
  m_harness.Type(QStringLiteral("100.5\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  Point3D at;
  PointAt(0)->Get3DVertex(at, 0);
  EXPECT_DOUBLE_EQ(at.z, 100.5);
  QString description;
  PointAt(0)->GetDescription(description);
  EXPECT_EQ(description, QStringLiteral("IRON PIN"));

  // The next point offers the last description for editing; Enter keeps it.
  m_harness.Type(QStringLiteral("7,8\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Description > IRON PIN"));
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  m_harness.Type(QStringLiteral("abc\r"));  // not a length: the elevation stays
  m_harness.ProcessEvents();
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  PointAt(1)->GetDescription(description);
  EXPECT_EQ(description, QStringLiteral("IRON PIN"));
  PointAt(1)->Get3DVertex(at, 0);
  EXPECT_DOUBLE_EQ(at.z, 100.5);
  m_harness.PressEscape();
}

TEST_F(SurveyPointCommandTest, TakenNumberAnswers) {
  // Answers count the warning's buttons from one: 3 is buttons[2], the next available number, and
  // 0 is the box closed without a choice. pointsAfter includes the two existing points, so
  // replacing gives 2 - 1 + 1 = 2 and a new number gives 2 + 1 = 3.
  const struct {
    std::vector<int> answers;  // the warning's, then the re-number entry's
    int pointsAfter;
    const char* number;  // of the new point, when one was made
  } cases[] = {
      {{1}, 2, "3"},                // replace: point 3 goes, the new one comes
      {{2, IDOK}, 3, "6"},          // re-number: the entry offers the next free number
      {{2, IDCANCEL}, 2, nullptr},  // cancelling the entry creates nothing
      {{3}, 3, "6"},                // the next available number
      {{4}, 2, nullptr},            // start over
      {{0}, 2, nullptr},            // closed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.front());
    // Each case starts from points 3 and 5 alone; a leftover point 6 would change the next free
    // number.
    m_harness.Document().DeleteContents();
    AddExisting(QStringLiteral("3"), 0, 0);
    AddExisting(QStringLiteral("5"), 10, 0);
    m_harness.TypeCommand(QStringLiteral("PT"));
    ASSERT_NE(Running(), nullptr);
    // PT would propose 6 here, so the number is forced to 3 to cause the clash.
    Running()->SetNumber(QStringLiteral("3"));
    // Queued before the coordinates are typed, because the warning comes up while that entry is
    // handled.
    for (const int answer : c.answers)
      m_boxes.QueueAnswer(answer);
    m_boxes.ClearShown();
    m_harness.Type(QStringLiteral("50,50\r"));
    m_harness.ProcessEvents();
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("Pt Number < 3 > already exists."));
    EXPECT_EQ(m_boxes.Shown().front().buttons.size(), 4);
    EXPECT_EQ(m_boxes.Shown().front().buttons[2], QStringLiteral("&Use next available Pt Number <6>"));
    EXPECT_EQ(LiveCount(), c.pointsAfter);
    if (c.number) {
      // A new point goes to the end of the list, so the last slot holds it whether or not point 3
      // was replaced.
      auto* made = PointAt(int(m_harness.Objects().GetSize()) - 1);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->PointNumberText(), QString::fromLatin1(c.number));
      CFPoint at = made->Vertex(0);
      EXPECT_EQ(at, CFPoint(50, 50));
    }
    // Every queued answer was used, so the re-number cases really asked a second time.
    EXPECT_EQ(m_boxes.PendingAnswers(), 0u);
    m_harness.PressEscape();
  }
}

TEST_F(SurveyPointCommandTest, TakenLocationCanBeAllowed) {
  // Both coordinates are exact in binary, so the typed text gives precisely the same location.
  AddExisting(QStringLiteral("2"), 12.5, 7.25);
  m_harness.TypeCommand(QStringLiteral("PT"));
  m_boxes.QueueAnswer(2);
  m_harness.Type(QStringLiteral("12.5,7.25\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(
      m_boxes.Shown()[0].text.startsWith(QStringLiteral("Duplicate Point found at the same location")));
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QStringLiteral("12.50000")))
      << m_boxes.Shown()[0].text.toStdString();
  EXPECT_EQ(m_boxes.Shown()[0].buttons.size(), 3);
  EXPECT_EQ(LiveCount(), 2);
  EXPECT_EQ(PointAt(1)->PointNumberText(), QStringLiteral("3"));
  m_harness.PressEscape();
}

TEST_F(SurveyPointCommandTest, AddPointsContinuesThePointFileAndAppendsTheRun) {
  // The folder is deleted when the test body ends; the fixture's destructor then restores the
  // saved path, so the registry does not keep pointing into it.
  QTemporaryDir dir;
  // Numbers 1 to 12 propose 13, but 100 to 150 propose 2 and not 151, so the proposal is not
  // simply the file's last number plus one.
  const struct {
    int first, last;
    const char* proposed;
  } cases[] = {{1, 12, "13"}, {100, 150, "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.proposed);
    QStringList lines;
    for (int i = c.first; i <= c.last; ++i)
      lines << QStringLiteral("%1,%2,%3,0.00,CP").arg(i).arg(i * 10).arg(i * 20);
    const QString path = dir.filePath(QStringLiteral("run%1.txt").arg(c.first));
    ASSERT_TRUE(WriteTextLines(path, lines));
    // Set before PT starts, because the proposed number is checked as soon as the command runs.
    WriteRegString(kF2FKey, kLastPointFile, path, true);
    m_harness.Set(&CConfiguration::AppendPoints, 1);
    m_harness.TypeCommand(QStringLiteral("PT"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetNumber(), QString::fromLatin1(c.proposed));
    // The description prompt is off, so the text is set directly; it ends up as the last field of
    // the appended line.
    Running()->m_description = QStringLiteral("CP");
    m_harness.Type(QStringLiteral("1000,2000\r"));
    m_harness.ProcessEvents();
    m_boxes.ClearShown();
    // Escape ends the run and raises the append question, so the answer has to be waiting by then.
    m_boxes.QueueAnswer(IDYES);
    m_harness.PressEscape();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Append (1) points to %1?").arg(path));
    QStringList after;
    ASSERT_TRUE(ReadTextLines(path, after));
    ASSERT_EQ(after.size(), lines.size() + 1);
    // The file has y before x: the typed 1000,2000 is written as 2000.00,1000.00, with the two
    // decimals set in the fixture and no trailing comma.
    EXPECT_EQ(after.back(),
              QStringLiteral("%1,2000.00,1000.00,0.00,CP").arg(QString::fromLatin1(c.proposed)));
    // Otherwise the point placed by this case would still be in the drawing when the next case
    // checks its proposed number.
    m_harness.Document().DeleteContents();
  }
}

}  // namespace
