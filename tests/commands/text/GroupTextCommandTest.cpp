// "GT": the assembly of pieces into lines and blanks as a table of layouts,
// then the command through the program harness: the grouped text replaces
// the pieces in one undo level that gives the records back to the byte, other
// objects stay, and a refused pick or a cancelled editor changes nothing; a
// grouped text that reads as a line or curve table is offered as one while
// the surveying commands show, and "MText" in the editor makes the result a
// multi-line text.
#include "support/ProgramHarness.h"
#include "support/DialogAnswer.h"
#include "support/EditExpectations.h"

#include "commands/CCommandProcessor.h"
#include "commands/text/CSelectionGroupTextCommand.h"
#include "commands/text/GroupTextAssembly.h"
#include "commands/text/TextEditorDialog.h"
#include "drawing/CUndoManager.h"
#include "entities/CCircle.h"
#include "entities/CMText.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"
#include "survey/ui/CTextTableDlg.h"
#include "util/EntityTypeCodes.h"
#include "util/RegistryValues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

namespace group_text_command_test {

// One character as a piece, with size 1 throughout. Distances between pieces can therefore be read
// directly as multiples of the character size.
GroupTextAssembly::Piece Character(char c, double x, double y, double angle = 0.0) {
  GroupTextAssembly::Piece piece;
  piece.text = QString(QChar(c));
  piece.insertion = piece.start = CFPoint(x, y);
  piece.angle = angle;
  piece.height = piece.charSize = 1.0;
  return piece;
}

TEST(GroupTextAssemblyTest, PiecesBecomeLinesWithBlanksForGapsAndEmptyLinesForRows) {
  const double a = 30.0 * std::numbers::pi / 180.0;
  // Places a character at distance d along a line turned by 30 degrees and gives it the same
  // angle. Both coordinates change from piece to piece, so an assembly that compared plain x and y
  // would take them for separate rows.
  const auto along = [a](char c, double d) { return Character(c, d * std::cos(a), d * std::sin(a), a); };
  // Pieces are ordered by position and not by their place in the list: "t", "c", "a" at 2, 0 and 1
  // read "cat". With a line pitch of 1.5, going from -1.5 to -4.5 is two pitches, which leaves one
  // empty line between b and c.
  const struct {
    const char* name;
    std::vector<GroupTextAssembly::Piece> pieces;
    const char* grouped;
  } cases[] = {
      {"a word", {Character('t', 2, 0), Character('c', 0, 0), Character('a', 1, 0)}, "cat"},
      {"one blank over 1.5 sizes", {Character('a', 0, 0), Character('b', 1.8, 0)}, "a b"},
      {"two blanks over 2 sizes", {Character('a', 0, 0), Character('b', 2.5, 0)}, "a  b"},
      {"rows one pitch apart", {Character('a', 0, 0), Character('b', 0, -1.5), Character('c', 0, -3)}, "a\rb\rc"},
      {"an empty row", {Character('a', 0, 0), Character('b', 0, -1.5), Character('c', 0, -4.5)}, "a\rb\r\rc"},
      {"along a turned line", {along('x', 0), along('y', 1), along('z', 2)}, "xyz"},
      {"another angle starts its own line", {Character('a', 0, 0), Character('b', 1, 0, 0.5)}, "a\rb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GroupTextAssembly::Assemble(c.pieces, CFPoint(0, 0), 1.5), QString::fromLatin1(c.grouped))
        << c.name;
  }
}

class GroupTextCommandTest : public testing::Test {
public:
  // Sets the conditions that the distances in the tests depend on, above all the line spacing of
  // 1.5. The shown area takes in the text rows, the circle and the pick at (12, -8) that is meant
  // to miss.
  GroupTextCommandTest() {
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::Highlight, 1);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    harness.Set(&CConfiguration::TextExplode2, 0);
    // The settings record is set as a whole, so it is copied, changed in one field and written
    // back, which keeps its other fields as they were.
    CTextSettings record = GetSettingValues()->TextSettingsRecord;
    record.LineSpacing = 1.5;
    harness.Set(&CConfiguration::TextSettingsRecord, record);
    harness.ShowWorld(CFRect(-5, 5, 15, -10));
  }

  // The object is highlighted once the drawing owns it. The plain pointer is taken first, because
  // the move leaves the unique_ptr empty.
  CDrawObject* Select(std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    harness.Objects().Add(std::move(object));
    added->SetHighlighted(true);
    return added;
  }

  // Two rows at 0 and -1.5 and a third where the test wants it: -3 continues the pitch, -4.5
  // leaves a row out.
  void SelectRows(double thirdY) {
    for (const auto& [text, y] : {std::pair{"One", 0.0}, std::pair{"Two", -1.5}, std::pair{"Three", thirdY}})
      Select(std::make_unique<CTextLine>(QString::fromLatin1(text), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0),
                                         0.0, CFPoint(0, y)));
  }

  QStringList LiveTexts() {
    QStringList texts;
    for (const auto& object : harness.Objects()) {
      // The type is checked before the cast, since these drawings also hold circles and multi-line
      // texts.
      if (!object->IsErased() && object->GetTypeCode() == CTextLine::kTypeCode)
        texts << static_cast<CTextLine*>(object.get())->GetText();
    }
    return texts;
  }

  int Level() { return harness.Document().GetUndoManager().GetLevel(); }

  // One text line per row, a line pitch apart, all selected.
  void SelectLines(const QStringList& rows) {
    double y = 0.0;
    for (const QString& row : rows) {
      Select(std::make_unique<CTextLine>(row, QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, CFPoint(0, y)));
      y -= 1.5;
    }
  }

  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
};

TEST_F(GroupTextCommandTest, RowsBecomeOneTextInOneLevelAndOtherObjectsStay) {
  const struct {
    const char* name;
    double thirdY;
    const char* grouped;
  } cases[] = {
      {"at the line spacing", -3.0, "One\rTwo\rThree"},
      {"one row left empty", -4.5, "One\rTwo\r\rThree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectRows(c.thirdY);
    Select(std::make_unique<CCircle>(CFPoint(10, 0), CFPoint(11, 0), 0, 0, 0, 0));
    // The stored form of the live objects is compared, not just their texts, so a lost colour,
    // layer or size would show after the undo as well.
    const QByteArray before = LiveStoredRecords(harness.Objects());
    // Read anew in each round, because the erasing at the end of a round may change the level too.
    const int level = Level();
    // Has to be waiting before the click, which opens the editor and does not return until it is
    // closed. Returning true accepts the text as it was grouped.
    DialogAnswer<CTextEditorDialog> answer(AcceptIf<CTextEditorDialog>([](CTextEditorDialog&) { return true; }));
    harness.TypeCommand(QStringLiteral("GT"));
    ASSERT_NE(harness.Processor().GetCurrentCommand(), nullptr);
    EXPECT_EQ(harness.Processor().GetCurrentCommand()->GetPrompt(),
              QStringLiteral("Pick Text Reference Point representing the start of the Text Group> "));
    // Falls inside the first character of "One", which starts at the origin with size 1.
    harness.Click({0.4, 0.4});
    harness.ProcessEvents();
    ASSERT_EQ(answer.shown, 1);
    EXPECT_EQ(LiveTexts(), QStringList{QString::fromLatin1(c.grouped)});
    int circles = 0;
    for (const auto& object : harness.Objects())
      circles += !object->IsErased() && object->GetTypeCode() == EntityType::kCircle ? 1 : 0;
    EXPECT_EQ(circles, 1) << "the circle takes no part and stays";
    EXPECT_EQ(Level(), level + 1);
    ASSERT_TRUE(harness.Document().UndoLastLevel(false));
    EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
    // The next case on a clean drawing.
    for (const auto& object : harness.Objects()) {
      // Everything live is highlighted and then erased with "ER", so that no row or circle of this
      // round is mixed into the next. Erased objects stay in the list, which is why the loops here
      // ask IsErased().
      if (!object->IsErased())
        object->SetHighlighted(true);
    }
    harness.TypeCommand(QStringLiteral("ER"));
    harness.ProcessEvents();
  }
}

TEST_F(GroupTextCommandTest, AMissedReferenceOrACancelledEditorChangesNothing) {
  SelectRows(-3.0);
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  harness.TypeCommand(QStringLiteral("GT"));
  // Far from all three rows, so no text can be taken as the start of the group.
  harness.Click({12, -8});
  harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Reference point not found"));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
  EXPECT_EQ(Level(), level);

  // The command works on what is highlighted, so the pieces are highlighted again for the second
  // try.
  for (const auto& object : harness.Objects())
    object->SetHighlighted(true);
  DialogAnswer<CTextEditorDialog> answer(AcceptIf<CTextEditorDialog>([](CTextEditorDialog&) { return false; }));
  harness.TypeCommand(QStringLiteral("GT"));
  harness.Click({0.4, 0.4});
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
  EXPECT_EQ(Level(), level);
}

TEST(GroupTextTableRowsTest, RowsStartingWithLOrCAndANumberAboveZeroBecomeTableRows) {
  // The first line gives the column names and the later ones the values: under "CURVE  RADIUS",
  // the row "C3  25.00" becomes "CURVE=C3,RADIUS=25.00". "L4  N45E" is dropped for having two
  // values under three names, and "C  1  2" because no number is joined to the letter.
  const struct {
    const char* name;
    const char* grouped;
    QStringList lineRows;
    QStringList curveRows;
  } cases[] = {
      {"line rows",
       "LINE  BEARING  DISTANCE\rL1  N45E  100.00\rL2  S10W  50.00",
       {"LINE=L1,BEARING=N45E,DISTANCE=100.00", "LINE=L2,BEARING=S10W,DISTANCE=50.00"},
       {}},
      {"curve rows", "CURVE  RADIUS\rC3  25.00", {}, {"CURVE=C3,RADIUS=25.00"}},
      {"a zero, a word and a short row count for neither",
       "LINE  BEARING  DISTANCE\rL0  N  1\rLx  N  1\rL4  N45E\rC  1  2",
       {},
       {}},
      {"longer rows keep the named columns", "A  B\rL7  x  extra", {"A=L7,B=x"}, {}},
      {"a single line is only names", "L1  N45E  100.00", {}, {}},
  };
  for (const auto& c : cases) {
    const GroupTextAssembly::TableRows rows = GroupTextAssembly::ReadTableRows(QString::fromLatin1(c.grouped));
    EXPECT_EQ(rows.lineRows, c.lineRows) << c.name;
    EXPECT_EQ(rows.curveRows, c.curveRows) << c.name;
  }
}

// The surveying commands shown for the test, and put back after it.
class GroupTextTableTest : public GroupTextCommandTest {
public:
  // The old value is read in the initialiser, before the body writes 1. The other way round the
  // destructor would put back the test's own value.
  GroupTextTableTest() : m_surveyShown(ReadRegKeyInt(kSurveyKey)) { WriteRegKeyInt(kSurveyKey, 1); }
  ~GroupTextTableTest() override { WriteRegKeyInt(kSurveyKey, m_surveyShown); }
  // A copy would run the destructor once more and write the stored value a second time, so copying
  // is ruled out.
  GroupTextTableTest(const GroupTextTableTest&) = delete;
  GroupTextTableTest& operator=(const GroupTextTableTest&) = delete;

  static inline const QString kSurveyKey = QStringLiteral("Tessaline\\Show Commands");

private:
  int m_surveyShown;
};

TEST_F(GroupTextTableTest, ATableLikeTextIsOfferedAsALineOrCurveTableAndTheAnswerDecides) {
  const QStringList lines = {QStringLiteral("LINE  BEARING  DISTANCE"), QStringLiteral("L1  N45E  100.00"),
                             QStringLiteral("L2  S10W  50.00")};
  const QStringList curves = {QStringLiteral("CURVE  RADIUS"), QStringLiteral("C1  25.00")};
  // The answer decides only where a question comes at all. The last two rows hold a Yes that must
  // not be used: "L0" does not count as a table row, and with the commands hidden even good rows
  // are grouped as plain text.
  const struct {
    const char* name;
    int surveyShown;
    QStringList rows;
    int answer;            // to the question, when one comes
    const char* question;  // empty: none
    const char* table;     // the table dialog's title; empty: the editor opens
    QStringList tableRows;
  } cases[] = {
      {"line rows, Yes", 1, lines, IDYES, "Is this text part of a Line Table?", "Line Table",
       {"LINE=L1,BEARING=N45E,DISTANCE=100.00", "LINE=L2,BEARING=S10W,DISTANCE=50.00"}},
      {"line rows, No", 1, lines, IDNO, "Is this text part of a Line Table?", "", {}},
      {"curve rows, Yes", 1, curves, IDYES, "Is this text part of a Curve Table?", "Curve Table",
       {"CURVE=C1,RADIUS=25.00"}},
      {"a zero row", 1, {QStringLiteral("LINE  BEARING"), QStringLiteral("L0  N")}, IDYES, "", "", {}},
      {"surveying commands hidden", 0, lines, IDYES, "", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Overrides the value set by the constructor for this round. The destructor still puts back
    // the one from before the test.
    WriteRegKeyInt(kSurveyKey, c.surveyShown);
    SelectLines(c.rows);
    const QByteArray before = LiveStoredRecords(harness.Objects());
    const int level = Level();
    // The list of shown boxes grows over all rounds, so only the difference tells whether this one
    // asked.
    const qsizetype asked = boxes.Shown().size();
    const bool questioned = *c.question != 0;
    // An answer is queued only where a question is expected. One left unused would be given to the
    // next round's question.
    if (questioned)
      boxes.QueueAnswers({c.answer});
    QString tableTitle;
    QStringList tableRows;
    // Both dialogs have an answer waiting, so whichever comes up is closed and the counts show
    // which it was. The table's title and rows are read before it is rejected.
    DialogAnswer<CTextTableDlg> table([&](CTextTableDlg& dialog) {
      tableTitle = dialog.windowTitle();
      tableRows = dialog.GridRows();
      dialog.done(QDialog::Rejected);
    });
    DialogAnswer<CTextEditorDialog> editor(AcceptIf<CTextEditorDialog>([](CTextEditorDialog&) { return false; }));
    harness.TypeCommand(QStringLiteral("GT"));
    harness.Click({0.4, 0.4});
    harness.ProcessEvents();
    ASSERT_EQ(boxes.Shown().size(), size_t(asked + (questioned ? 1 : 0)));
    if (questioned) {
      EXPECT_EQ(boxes.Shown().back().text, QString::fromLatin1(c.question));
    }
    if (*c.table != 0) {
      EXPECT_EQ(table.shown, 1);
      EXPECT_EQ(editor.shown, 0) << "a table taken opens no editor";
      EXPECT_EQ(tableTitle, QString::fromLatin1(c.table));
      EXPECT_EQ(tableRows, c.tableRows);
    } else {
      EXPECT_EQ(table.shown, 0);
      EXPECT_EQ(editor.shown, 1);
    }
    // Holds for all rows, because the table is rejected and the editor cancelled. Grouping may
    // change the drawing only once a dialog has been accepted.
    EXPECT_EQ(LiveStoredRecords(harness.Objects()), before) << "the pieces stay";
    EXPECT_EQ(Level(), level);
    // Erased objects from earlier rounds are still in the list and may keep their highlight, so
    // only the live ones are checked.
    for (const auto& object : harness.Objects())
      EXPECT_FALSE(!object->IsErased() && object->IsHighlighted()) << "the highlights are cleared";
    // The next case on a clean drawing.
    for (const auto& object : harness.Objects()) {
      if (!object->IsErased())
        object->SetHighlighted(true);
    }
    harness.TypeCommand(QStringLiteral("ER"));
    harness.ProcessEvents();
  }
}

TEST_F(GroupTextCommandTest, MTextInTheEditorMakesTheGroupedTextAMultiLineTextInOneLevel) {
  SelectRows(-3.0);
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  boxes.QueueAnswers({IDYES});
  DialogAnswer<CTextEditorDialog> answer([](CTextEditorDialog& dialog) {
    auto* mtext = qobject_cast<QAbstractButton*>(dialog.Item(CTextEditorDialog::kMText));
    ASSERT_NE(mtext, nullptr);
    mtext->click();
    // If the click did not close the editor, it is rejected here. The test then fails on the
    // checks below and does not wait in the modal dialog.
    if (dialog.isVisible())
      dialog.done(QDialog::Rejected);
  });
  harness.TypeCommand(QStringLiteral("GT"));
  harness.Click({0.4, 0.4});
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("Are you sure you want text converted to MText?"));
  std::vector<CMText*> mtexts;
  for (const auto& object : harness.Objects()) {
    if (!object->IsErased() && object->GetTypeCode() == CMText::kTypeCode)
      mtexts.push_back(static_cast<CMText*>(object.get()));
  }
  EXPECT_TRUE(LiveTexts().isEmpty()) << "no text line is left: " << LiveTexts().join(u'|').toStdString();
  ASSERT_EQ(mtexts.size(), 1u);
  // The pieces are counted by row. Their y is rounded to thousandths, so tiny differences within a
  // row do not count twice, while rows 1.5 apart are 1500 apart as keys.
  std::set<long long> rows;
  for (const CDrawObject* piece : mtexts[0]->GetPieces())
    rows.insert(std::llround(piece->Vertex(0).y * 1000.0));
  EXPECT_EQ(rows.size(), 3u) << "one row per grouped line";
  // Removing three text lines and adding the multi-line text must share one level, or the single
  // undo below would give back only a part.
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
}

}  // namespace group_text_command_test
