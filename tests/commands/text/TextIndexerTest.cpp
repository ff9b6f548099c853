// The text indexer: its numbering as a table of indexed texts and patterns,
// then "TX" through the program harness: the copies in a row or one per
// click, each with its own text, one undo level that gives the records back
// to the byte, and refused input that changes nothing.
#include "support/ProgramHarness.h"
#include "support/DialogAnswer.h"
#include "support/EditExpectations.h"

#include "commands/CCommandProcessor.h"
#include "commands/text/CSelectionTextIndexerCommand.h"
#include "commands/text/TextIndexSequence.h"
#include "commands/text/TextIndexerDialogs.h"
#include "drawing/CUndoManager.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace text_indexer_test {

// The number inside the text is what counts, wherever it stands: "Room 9b" becomes "Room 10b" with
// its tail kept. The hyphen in "A-19" is no minus sign, so the result is "A-20" and not "A-18".
// Padding holds the width until a carry needs it: "009" gives "010" and "099" gives "100". Without
// a digit a letter advances, and empty text stays empty.
TEST(TextIndexSequenceTest, DefaultNextTextCountsWithCarryAndKeepsThePadding) {
  const struct {
    const char* text;
    const char* next;
  } cases[] = {
      {"A-19", "A-20"}, {"Z9", "Z10"},   {"007", "008"}, {"009", "010"},  {"099", "100"},
      {"9", "10"},      {"7", "8"},      {"1.5", "2"},   {"A-109", "A-110"}, {"A-101", "A-102"},
      {"X", "Y"},       {"Room 9b", "Room 10b"}, {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextIndexSequence::DefaultNextText(QString::fromLatin1(c.text)), QString::fromLatin1(c.next))
        << c.text;
  }
}

// The list starts at the pattern, and the difference between indexed text and pattern is the step:
// "10" with "8" steps by -2 and runs through zero to "-2". An empty pattern gives the same start
// as DefaultNextText. Numbers fill 100 entries. Letters go round instead: "Room X" with "Room Y"
// yields Y, Z, X and stops at 3, its last entry being the indexed text itself.
TEST(TextIndexSequenceTest, ListsCountFromTheIndexedTextAndPattern) {
  const struct {
    const char* indexed;
    const char* pattern;
    std::vector<const char*> first;  // the first entries
    int size;
  } cases[] = {
      {"A-19", "", {"A-20", "A-21", "A-22"}, 100},
      {"Z9", "", {"Z10", "Z11"}, 100},
      {"007", "", {"008", "009", "010", "011"}, 100},
      {"A-101", "", {"A-102", "A-103", "A-104", "A-105", "A-106", "A-107", "A-108", "A-109", "A-110"}, 100},
      {"2.5", "3", {"3", "3.5", "4", "4.5"}, 100},
      {"10", "8", {"8", "6", "4", "2", "0", "-2"}, 100},
      {"Room X", "Room Y", {"Room Y", "Room Z", "Room X"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.indexed);
    QStringList list;
    ASSERT_TRUE(TextIndexSequence::BuildList(QString::fromLatin1(c.indexed), QString::fromLatin1(c.pattern), list));
    EXPECT_EQ(list.size(), c.size);
    // The size check above does not stop the test, so value() is used: past the end it returns an
    // empty string, and a short list shows up as a mismatch instead of an invalid access.
    for (size_t i = 0; i < c.first.size(); ++i)
      EXPECT_EQ(list.value(qsizetype(i)), QString::fromLatin1(c.first[i])) << i;
  }
  // A counter that grows past its zeros: A099, then A100.
  QStringList list;
  // Entry i holds the number 6 + i, so index 93 is 99, the last that fits three digits with a
  // leading zero, and index 94 is 100.
  ASSERT_TRUE(TextIndexSequence::BuildList(QStringLiteral("A005"), QStringLiteral("A006"), list));
  EXPECT_EQ(list[0], QStringLiteral("A006"));
  EXPECT_EQ(list[4], QStringLiteral("A010"));
  EXPECT_EQ(list[93], QStringLiteral("A099"));
  EXPECT_EQ(list[94], QStringLiteral("A100"));
}

TEST(TextIndexSequenceTest, APatternThatChangesNothingIsNoSequence) {
  // Either the pattern equals the text, which leaves a step of zero, or it adds something the text
  // has no counterpart for, as "Room 2" does to "Room".
  const std::pair<const char*, const char*> cases[] = {
      {"A", "A"}, {"A", "AB"}, {"7", "7"}, {"", ""}, {"Room", "Room 2"},
  };
  for (const auto& [indexed, pattern] : cases) {
    // The list starts out filled so that the emptiness check proves a failed build clears old
    // entries, rather than leaving them untouched.
    QStringList list{QStringLiteral("old")};
    EXPECT_FALSE(TextIndexSequence::BuildList(QString::fromLatin1(indexed), QString::fromLatin1(pattern), list))
        << indexed << " / " << pattern;
    EXPECT_TRUE(list.isEmpty());
  }
}

// Fixture for the "TX" tests. Members are built in declaration order and destroyed in reverse, so
// the registry and its scope are in place before the harness starts and outlast it. The
// constructor body runs after that and sets a common start: linear copy, with no options dialog.
class TextIndexerTest : public testing::Test {
public:
  TextIndexerTest() {
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::Highlight, 1);
    harness.Set(&CConfiguration::ManualEntryMode, 1);
    // The setting outlives a command, since typing "M" writes it back, so each test starts from
    // the linear method explicitly.
    harness.Set(&CConfiguration::TextIndexerMultiCopy, 0);
    // With 1 stored here "TX" goes straight to its first prompt; the options dialog test writes 0
    // to bring the dialog up.
    WriteRegKeyInt(CTextIndexerOptionsDlg::DontShowDialogKey(), 1);
  }

  // The raw pointer is taken before the move because the unique_ptr is empty afterwards. The
  // drawing owns the object, so the returned pointer is good only while the drawing holds it.
  CDrawObject* Select(std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    harness.Objects().Add(std::move(object));
    added->SetHighlighted(true);
    return added;
  }

  CTextLine* SelectText(const QString& text, const CFPoint& at) {
    return static_cast<CTextLine*>(
        Select(std::make_unique<CTextLine>(text, QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, at)));
  }

  // Texts come back in the order the drawing stores them, which the tests rely on: the indexed
  // text first, then its copies in the order made. Erased objects can still sit in the container,
  // so they are skipped, and the type code is checked before the cast.
  std::vector<CTextLine*> LiveTexts() {
    std::vector<CTextLine*> texts;
    for (const auto& object : harness.Objects()) {
      if (!object->IsErased() && object->GetTypeCode() == CTextLine::kTypeCode)
        texts.push_back(static_cast<CTextLine*>(object.get()));
    }
    return texts;
  }

  int LiveCount() {
    int count = 0;
    for (const auto& object : harness.Objects())
      count += object->IsErased() ? 0 : 1;
    return count;
  }

  // Null means that the text indexer is not the current command; another command could still be
  // running.
  CSelectionTextIndexerCommand* Running() {
    return dynamic_cast<CSelectionTextIndexerCommand*>(harness.Processor().GetCurrentCommand());
  }

  int Level() { return harness.Document().GetUndoManager().GetLevel(); }

  // Refusals are told apart from ordinary prompts by their opening bracket. The caller must take
  // the prompt count before typing, or the refusal it looks for falls before the start.
  QStringList RefusalsSince(qsizetype shown) {
    QStringList told;
    for (const QString& prompt : harness.Prompts().mid(shown)) {
      if (prompt.startsWith(QLatin1Char('[')))
        told << prompt;
    }
    return told;
  }

  tv::Registry registry;
  tv::RegistryScope registryScope{registry};
  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
};

TEST_F(TextIndexerTest, TypedCountMakesARowOfNumberedCopiesWithTheCompanionsInOneLevel) {
  SelectText(QStringLiteral("A-19"), {1, 1});
  Select(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(3, 0)));
  // Taken after the selection is set up and before the command runs, so that undo has to restore
  // exactly these bytes.
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  harness.TypeCommand(QStringLiteral("TX"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Text Indexer - (Linear-copy method)"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select starting point> "));
  EXPECT_TRUE(Running()->GetOptionLine().endsWith(QStringLiteral("[Sample:]  A-20 / A-21 / A-22 / A-23 / A-24 ")));
  // The two points give the offset between neighbours, here (0, -2). The text at (1, 1) therefore
  // gets copies at y = -1, -3 and -5.
  harness.Type(QStringLiteral("0,0\r"));
  harness.Type(QStringLiteral("0,-2\r"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter number of indexed copies> "));
  harness.Type(QStringLiteral("3\r"));
  harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);

  const std::vector<CTextLine*> texts = LiveTexts();
  ASSERT_EQ(texts.size(), 4u);
  const char* expected[] = {"A-19", "A-20", "A-21", "A-22"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[size_t(i)]->GetText(), QString::fromLatin1(expected[i]));
    ExpectNearPoint(texts[size_t(i)]->Vertex(0), CFPoint(1, 1 - 2.0 * i));
  }
  // Four texts and four lines: the originals plus three copies of both selected objects.
  EXPECT_EQ(LiveCount(), 8) << "each copy brings its line";
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
}

TEST_F(TextIndexerTest, RefusedCountsChangeNothingAndTheStepWaits) {
  SelectText(QStringLiteral("007"), {0, 0});
  const QByteArray before = LiveStoredRecords(harness.Objects());
  harness.TypeCommand(QStringLiteral("TX"));
  harness.Type(QStringLiteral("0,0\r"));
  harness.Type(QStringLiteral("5,0\r"));
  // The values -1 and 101 lie just outside the accepted range of 0 to 100, while "abc" fails
  // earlier, as no number at all.
  const struct {
    const char* typed;
    const char* told;
  } cases[] = {
      {"abc", "[Invalid number: abc]"},
      {"-1", "[Value must be from 0 to 100: -1]"},
      {"101", "[Value must be from 0 to 100: 101]"},
  };
  for (const auto& c : cases) {
    const qsizetype shown = harness.Prompts().size();
    harness.Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    harness.ProcessEvents();
    EXPECT_EQ(RefusalsSince(shown), QStringList{QString::fromLatin1(c.told)}) << c.typed;
    ASSERT_NE(Running(), nullptr) << c.typed;
    // Step 3 is the wait for the count. A refusal must leave the command there with the drawing
    // untouched, so that the next entry can be typed directly.
    EXPECT_EQ(Running()->GetStep(), 3);
    EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
  }
  // The same command accepts a valid count after three refusals, and numbering starts at "008" as
  // if nothing had been typed before.
  harness.Type(QStringLiteral("3\r"));
  harness.ProcessEvents();
  QStringList made;
  for (const CTextLine* text : LiveTexts())
    made << text->GetText();
  EXPECT_EQ(made, (QStringList{QStringLiteral("007"), QStringLiteral("008"), QStringLiteral("009"),
                               QStringLiteral("010")}));
}

TEST_F(TextIndexerTest, ShiftWheelCountsCopiesAndEnterMakesThem) {
  SelectText(QStringLiteral("Z9"), {0, 0});
  harness.TypeCommand(QStringLiteral("TX"));
  harness.Type(QStringLiteral("0,0\r"));
  harness.Type(QStringLiteral("3,0\r"));
  // A wheel delta of 120 is one notch. The count starts at 1, so three notches bring it to the 4
  // shown in the prompt.
  for (int i = 0; i < 3; ++i)
    harness.Wheel({3, 0}, 120, Qt::ShiftModifier);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter number of indexed copies (4) > "));
  // Enter without a number takes the count from the prompt: four copies, "Z10" to "Z13", next to
  // the original.
  harness.Type(QStringLiteral("\r"));
  harness.ProcessEvents();
  QStringList made;
  for (const CTextLine* text : LiveTexts())
    made << text->GetText();
  EXPECT_EQ(made, (QStringList{QStringLiteral("Z9"), QStringLiteral("Z10"), QStringLiteral("Z11"),
                               QStringLiteral("Z12"), QStringLiteral("Z13")}));
}

TEST_F(TextIndexerTest, MultiCopyPlacesOneNumberedCopyPerClickEachItsOwnLevel) {
  SelectText(QStringLiteral("9"), {0, 0});
  const int level = Level();
  harness.TypeCommand(QStringLiteral("TX"));
  harness.Type(QStringLiteral("M"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->IsMultiCopy());
  EXPECT_EQ(GetSettingValues()->TextIndexerMultiCopy, 1);
  harness.Type(QStringLiteral("0,0\r"));
  // After the base point each further point places one copy and uses up one list entry. Both
  // offsets are measured from the base point, so the second copy lands on (2, 3) and not on (4,
  // 3).
  harness.Type(QStringLiteral("2,0\r"));
  harness.Type(QStringLiteral("2,3\r"));
  harness.PressEscape();
  harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CTextLine*> texts = LiveTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->GetText(), QStringLiteral("10"));
  ExpectNearPoint(texts[1]->Vertex(0), CFPoint(2, 0));
  EXPECT_EQ(texts[2]->GetText(), QStringLiteral("11"));
  ExpectNearPoint(texts[2]->Vertex(0), CFPoint(2, 3));
  // Two clicks make two levels; neither the base point nor Escape adds one, and Escape keeps the
  // copies already placed.
  EXPECT_EQ(Level(), level + 2);
}

TEST_F(TextIndexerTest, ASelectionWithoutTextSaysSoAndChangesNothing) {
  Select(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(3, 0)));
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  harness.TypeCommand(QStringLiteral("TX"));
  harness.ProcessEvents();
  // The command ends by itself after the message, without asking for a point or opening an undo
  // level.
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Text not found"));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
  EXPECT_EQ(Level(), level);
}

TEST_F(TextIndexerTest, OptionsDialogTakesTheEditedListAndRefusesANonSequence) {
  WriteRegKeyInt(CTextIndexerOptionsDlg::DontShowDialogKey(), 0);
  SelectText(QStringLiteral("A-19"), {0, 0});
  bool refused = false;
  // The answer must exist before "TX" is typed, because the dialog is shown and answered during
  // that call. The lambda writes to the local variable by reference.
  DialogAnswer<CTextIndexerOptionsDlg> answer([&](CTextIndexerOptionsDlg& dialog) {
    auto* sample = qobject_cast<QPlainTextEdit*>(dialog.Item(CTextIndexerOptionsDlg::kSample));
    EXPECT_TRUE(sample->toPlainText().startsWith(QStringLiteral("A-20\nA-21\n")));
    // A pattern equal to the indexed text has no step, so ReIndex reports failure and the sample
    // keeps the list it had.
    qobject_cast<QLineEdit*>(dialog.Item(CTextIndexerOptionsDlg::kNextPattern))->setText(QStringLiteral("A-19"));
    refused = !dialog.ReIndex();
    EXPECT_TRUE(sample->toPlainText().startsWith(QStringLiteral("A-20\n"))) << "a refused pattern keeps the list";
    // The edited lines replace the computed list. Trailing blanks and the empty last line must not
    // reach it, which leaves two entries.
    sample->setPlainText(QStringLiteral("North  \nSouth\n"));
    dialog.accept();
  });
  harness.TypeCommand(QStringLiteral("TX"));
  ASSERT_EQ(answer.shown, 1);
  EXPECT_TRUE(refused);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, TextIndexSequence::NoSequenceMessage());
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTextList(), (QStringList{QStringLiteral("North"), QStringLiteral("South")}));
  harness.Type(QStringLiteral("0,0\r"));
  harness.Type(QStringLiteral("0,1\r"));
  // Five is within the accepted range but the list holds two entries, so two copies are made,
  // three texts with the original.
  harness.Type(QStringLiteral("5\r"));
  harness.ProcessEvents();
  EXPECT_EQ(LiveTexts().size(), 3u) << "no copies past the list";
}

}  // namespace text_indexer_test
