// "QE": the text forms of the quick edit dialog as a table, then the command
// through the program harness: a picked text edited in one undo level that
// Undo gives back to the byte, a new text typed on empty space, a change
// still waiting for the delay that OK applies before the text is stored, and
// Cancel, a refused pick and a refused delay that change nothing; a
// double-clicked dimension's three texts edited as one line, a text's locked
// wrap width kept through the edit, and the I-beam marker that follows the
// cursor until a key ends it.
#include "support/ProgramHarness.h"
#include "support/DialogAnswer.h"
#include "support/EditExpectations.h"

#include "commands/CCommandProcessor.h"
#include "commands/text/CQuickEditCommand.h"
#include "commands/text/QuickEditDialog.h"
#include "config/Warnings.h"
#include "app/ui/CVantroView.h"
#include "commands/text/TextWrapWidth.h"
#include "drawing/CUndoManager.h"
#include "entities/CLinDim.h"
#include "entities/CTextLine.h"
#include "entities/DimensionPieces.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace quick_edit_command_test {

// An object keeps its line breaks as carriage returns and the dialog's box keeps them as line
// feeds, so one table checks each direction. A run of breaks at the end shrinks to one both ways:
// "end\r\r\r" goes in as "end\n", and "a\nb\n\n\n" comes back as "a\rb\r". A "\r\n" pair counts as
// one break, not two.
TEST(QuickEditTextFormsTest, LinesGoInAndComeBackWithOneCarriageReturn) {
  const struct {
    const char* object;
    const char* dialog;
  } into[] = {
      {"two\rwords", "two\nwords"},
      {"end\r\r\r", "end\n"},
      {"crlf\r\nkept", "crlf\nkept"},
      {"", ""},
  };
  for (const auto& c : into)
    EXPECT_EQ(CQuickEditDialog::ToDialogText(QString::fromLatin1(c.object)), QString::fromLatin1(c.dialog)) << c.object;
  const struct {
    const char* dialog;
    const char* object;
  } back[] = {
      {"two\nwords", "two\rwords"},
      {"a\nb\n\n\n", "a\rb\r"},
      {"x\r\ny", "x\ry"},
  };
  for (const auto& c : back)
    EXPECT_EQ(CQuickEditDialog::FromDialogText(QString::fromLatin1(c.dialog)), QString::fromLatin1(c.object)) << c.dialog;
  // A single break becomes one space, and the space already standing after "two" is not doubled.
  // The empty line is a paragraph break and must survive, so "next" stays apart.
  EXPECT_EQ(CQuickEditDialog::ReflowForWrap(QStringLiteral("one\ntwo \nthree\n\nnext")),
            QStringLiteral("one two three\n\nnext"));
}

// The "#" mark stands for the measured value, that is for an empty override. With an override the
// three texts are simply run together: "p", "X" and "s" give "pXs", which holds no mark.
TEST(QuickEditDimTextTest, ThreeTextsGoIntoOneLineAndComeBackByTheMark) {
  const struct {
    const char* override;
    const char* prefix;
    const char* suffix;
    const char* joined;
  } join[] = {
      {"", "", "", "#"},
      {"12 ft", "", "", "12 ft"},
      {"", "ab ", " cd", "ab # cd"},
      {"X", "p", "s", "pXs"},
  };
  for (const auto& c : join)
    EXPECT_EQ(JoinDimTextParts(QString::fromLatin1(c.override), QString::fromLatin1(c.prefix),
                               QString::fromLatin1(c.suffix)),
              QString::fromLatin1(c.joined))
        << c.joined;
  // The first mark divides prefix from suffix and later marks stay in the suffix, so "a#b#c" gives
  // "a" and "b#c". A line without a mark becomes the override as a whole, and prefix and suffix
  // are emptied.
  const struct {
    const char* text;
    const char* override;
    const char* prefix;
    const char* suffix;
  } split[] = {
      {"ab#cd", "", "ab", "cd"},
      {"#", "", "", ""},
      {"no mark", "no mark", "", ""},
      {"a#b#c", "", "a", "b#c"},
  };
  for (const auto& c : split) {
    // The outputs start with a wrong value so that one left unwritten shows up. In the "#" row all
    // three must be overwritten with empty strings.
    QString override = QStringLiteral("old"), prefix = QStringLiteral("old"), suffix = QStringLiteral("old");
    SplitDimTextParts(QString::fromLatin1(c.text), override, prefix, suffix);
    EXPECT_EQ(override, QString::fromLatin1(c.override)) << c.text;
    EXPECT_EQ(prefix, QString::fromLatin1(c.prefix)) << c.text;
    EXPECT_EQ(suffix, QString::fromLatin1(c.suffix)) << c.text;
  }
}

class QuickEditCommandTest : public testing::Test {
public:
  // The tests lean on these values: Ctrl+Enter works as OK, a click on empty space starts a new
  // text, and the one second delay is what the options dialog shows as "1.00". A test that needs
  // another value sets it again before it types the command.
  QuickEditCommandTest() {
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::QE_DelayTextUpdate, 1);
    harness.Set(&CConfiguration::QE_DelayTextSeconds, 1.0);
    harness.Set(&CConfiguration::QE_StartTextIfNotFound, 1);
    harness.Set(&CConfiguration::QE_CtrlEnter_OK, 1);
    // The points clicked below, from (0.4, 0.4) to (8, -6), must lie inside this world area.
    harness.ShowWorld(CFRect(-5, 5, 15, -10));
  }

  // The raw pointer is taken before the move, since the list owns the text afterwards. With a
  // height of one unit and its point at (0, 0), such a text is hit by a click at (0.4, 0.4).
  CTextLine* AddText(const QString& text, const CFPoint& at) {
    auto line = std::make_unique<CTextLine>(text, QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, at);
    CTextLine* added = line.get();
    harness.Objects().Add(std::move(line));
    return added;
  }

  // An edit leaves the replaced object in the list, marked as erased, so erased ones must be
  // skipped or the old wording would be listed beside the new. The type code is compared first
  // because the static_cast relies on it.
  QStringList LiveTexts() {
    QStringList texts;
    for (const auto& object : harness.Objects()) {
      if (!object->IsErased() && object->GetTypeCode() == CTextLine::kTypeCode)
        texts << static_cast<CTextLine*>(object.get())->GetText();
    }
    return texts;
  }

  // Gives null both when no command runs and when another kind of command does, so it also serves
  // to check that the command has ended.
  CQuickEditCommand* Running() {
    return dynamic_cast<CQuickEditCommand*>(harness.Processor().GetCurrentCommand());
  }

  // Tests compare this with a value read after their objects were added, so only the levels made
  // by the command count.
  int Level() { return harness.Document().GetUndoManager().GetLevel(); }

  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  // Declared after the service it refers to, so it is built after that service and destroyed
  // before it.
  tv::MessageBoxServiceScope boxScope{boxes};
};

TEST_F(QuickEditCommandTest, APickedTextIsChangedInOneLevelThatUndoGivesBack) {
  AddText(QStringLiteral("Old"), {0, 0});
  // The stored records also cover what the wording alone does not show, so the comparison after
  // Undo catches a changed attribute as well.
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  // The answer must exist before the command is typed: the dialog comes up while the click and its
  // events are handled, and this function is what closes it.
  DialogAnswer<CQuickEditDialog> answer([](CQuickEditDialog& dialog) {
    EXPECT_EQ(dialog.ActiveBox()->toPlainText(), QStringLiteral("Old"));
    // The caret goes to the end first, so that the typed "er" makes "Older" out of "Old".
    dialog.ActiveBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog.ActiveBox(), QStringLiteral("er"));
    QTest::keyClick(dialog.ActiveBox(), Qt::Key_Return, Qt::ControlModifier);
  });
  harness.TypeCommand(QStringLiteral("QE"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Click on Text or Leader to Edit> "));
  harness.Click({0.4, 0.4});
  harness.ProcessEvents();
  // Without this check a dialog that never opened would go unnoticed, as the expectations inside
  // the answer would not have run.
  ASSERT_EQ(answer.shown, 1);
  EXPECT_EQ(LiveTexts(), QStringList{QStringLiteral("Older")});
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
}

TEST_F(QuickEditCommandTest, OkAppliesAChangeStillWaitingForTheDelay) {
  AddText(QStringLiteral("Short"), {0, 0});
  // These 43 characters are enough for the update to be held back; a short text would not show the
  // delay.
  const QString longText = QStringLiteral("A text well over thirty-two characters long");
  bool pendingAtOk = false;
  QString shownAtOk;
  DialogAnswer<CQuickEditDialog> answer([&](CQuickEditDialog& dialog) {
    dialog.ActiveBox()->selectAll();
    QTest::keyClicks(dialog.ActiveBox(), longText);
    // Has to be read before accept(), which applies the waiting change. The typing also has to
    // finish within the delay of one second.
    pendingAtOk = dialog.IsUpdatePending();
    dialog.accept();
    // If the command were gone already, shownAtOk would stay empty and the comparison below would
    // fail instead of a null pointer being used.
    if (CQuickEditCommand* command = Running())
      shownAtOk = static_cast<CTextLine*>(command->GetWorkingCopy())->GetText();
  });
  harness.TypeCommand(QStringLiteral("QE"));
  harness.Click({0.4, 0.4});
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_TRUE(pendingAtOk) << "a long text waits for the delay";
  EXPECT_EQ(shownAtOk, longText) << "OK shows the last keys before it closes";
  EXPECT_EQ(LiveTexts(), QStringList{longText});
}

TEST_F(QuickEditCommandTest, ANewTextTypedOnEmptySpaceIsStoredAsTyped) {
  const int level = Level();
  DialogAnswer<CQuickEditDialog> answer([](CQuickEditDialog& dialog) {
    QTest::keyClicks(dialog.ActiveBox(), QStringLiteral("ABC"));
    QTest::keyClick(dialog.ActiveBox(), Qt::Key_Return, Qt::ControlModifier);
  });
  harness.TypeCommand(QStringLiteral("QE"));
  // The drawing holds no objects, so this point finds nothing and the dialog opens for a new text.
  // Its box has to start empty for "ABC" to be the whole wording.
  harness.Click({8, -6});
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  ASSERT_EQ(LiveTexts(), QStringList{QStringLiteral("ABC")});
  EXPECT_EQ(Level(), level + 1);
}

TEST_F(QuickEditCommandTest, CancelAfterAChangeAsksAndThenChangesNothing) {
  AddText(QStringLiteral("Keep"), {0, 0});
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  // The answers are used in order: No to the first reject(), which leaves the dialog open, and Yes
  // to the second, which closes it. Visibility is therefore read between the two calls.
  boxes.QueueAnswers({IDNO, IDYES});
  bool stayedOpen = false;
  DialogAnswer<CQuickEditDialog> answer([&](CQuickEditDialog& dialog) {
    QTest::keyClicks(dialog.ActiveBox(), QStringLiteral("xyz"));
    dialog.reject();
    stayedOpen = dialog.isVisible();
    dialog.reject();
  });
  harness.TypeCommand(QStringLiteral("QE"));
  harness.Click({0.4, 0.4});
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_TRUE(stayedOpen) << "No keeps the dialog";
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Are you sure you want to exit and lose any changes?"));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
  EXPECT_EQ(Level(), level);
}

TEST_F(QuickEditCommandTest, FullEditCommitsAndOpensTheTextEditorLater) {
  AddText(QStringLiteral("Full"), {0, 0});
  DialogAnswer<CQuickEditDialog> answer([](CQuickEditDialog& dialog) {
    QTest::keyClicks(dialog.ActiveBox(), QStringLiteral("!"));
    dialog.PressFullEdit();
  });
  harness.TypeCommand(QStringLiteral("QE"));
  harness.Click({0.4, 0.4});
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  ASSERT_EQ(LiveTexts().size(), 1);
  // The caret is not placed before the "!" is typed, so only its presence is checked, not its
  // position.
  EXPECT_TRUE(LiveTexts()[0].contains(u'!'));
  // Must be an ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(harness.DelayedCommands().empty());
  EXPECT_EQ(harness.DelayedCommands().back(), (std::pair<int, int>{int(CommandIds::kDotCONTEX), 100}));
}

TEST_F(QuickEditCommandTest, NothingAtTheClickWithoutNewTextsKeepsAsking) {
  // Overrides the fixture's value: the same click at (8, -6) that starts a new text elsewhere must
  // now leave the command at its pick step.
  harness.Set(&CConfiguration::QE_StartTextIfNotFound, 0);
  harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPopup);
  harness.Set(&CConfiguration::WarningsSuppressed, 0);
  harness.TypeCommand(QStringLiteral("QE"));
  harness.Click({8, -6});
  harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr) << "the command keeps waiting";
  EXPECT_TRUE(Running()->IsPointStep());
  EXPECT_TRUE(LiveTexts().isEmpty());
  // The command is still waiting here, so Escape ends it before the fixture is taken down.
  harness.PressEscape();
}

TEST_F(QuickEditCommandTest, OptionsRefuseADelayThatIsNoNumber) {
  CQEOptionsDlg options;
  auto* seconds = qobject_cast<QLineEdit*>(options.Item(CQEOptionsDlg::kDelaySeconds));
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->text(), QStringLiteral("1.00"));
  // "abc" is no number at all, while "-1" is one but negative. Each is refused with one message
  // and leaves the stored delay at 1.0, hence two messages in total.
  for (const char* typed : {"abc", "-1"}) {
    seconds->setText(QString::fromLatin1(typed));
    EXPECT_FALSE(options.StoreSettings()) << typed;
    EXPECT_EQ(GetSettingValues()->QE_DelayTextSeconds, 1.0);
  }
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Invalid number: abc"));
  seconds->setText(QStringLiteral("0.5"));
  EXPECT_TRUE(options.StoreSettings());
  EXPECT_EQ(GetSettingValues()->QE_DelayTextSeconds, 0.5);
}

TEST_F(QuickEditCommandTest, ADoubleClickedDimensionTakesItsTextsFromTheOneLineInOneLevel) {
  auto dimension = std::make_unique<CLinDim>();
  dimension->SetVertex(0, CFPoint(0, 0));
  dimension->SetVertex(1, CFPoint(4, 0));
  dimension->SetVertex(2, CFPoint(2, 2));
  dimension->SetDimTexts(QString(), QStringLiteral("ab "), QStringLiteral(" cd"));
  // After the move the local pointer is null, and the edit may put another object in its place, so
  // the dimension is searched for again below.
  harness.Objects().Add(std::move(dimension));
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  QString shown;
  DialogAnswer<CQuickEditDialog> answer([&](CQuickEditDialog& dialog) {
    shown = dialog.ActiveBox()->toPlainText();
    dialog.ActiveBox()->selectAll();
    // The new line splits at its mark into the prefix "about ", whose trailing space is kept, and
    // the suffix "m". The override stays empty, so the measured value is still shown.
    QTest::keyClicks(dialog.ActiveBox(), QStringLiteral("about #m"));
    QTest::keyClick(dialog.ActiveBox(), Qt::Key_Return, Qt::ControlModifier);
  });
  harness.DoubleClick({1, 2});
  // Waits for both conditions, since the dialog having been shown does not yet mean that the
  // command has stored its result and ended.
  ASSERT_TRUE(harness.ProcessEventsUntil([&] { return answer.shown == 1 && Running() == nullptr; }));
  EXPECT_EQ(shown, QStringLiteral("ab # cd"));
  const CLinDim* changed = nullptr;
  for (const auto& object : harness.Objects()) {
    if (!object->IsErased() && object->GetTypeCode() == CLinDim::kTypeCode)
      changed = static_cast<const CLinDim*>(object.get());
  }
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->GetPrefix(), QStringLiteral("about "));
  EXPECT_EQ(changed->GetSuffix(), QStringLiteral("m"));
  EXPECT_EQ(changed->GetOverride(), QString());
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
}

TEST_F(QuickEditCommandTest, ALockedWrapWidthIsShownAndKeptThroughTheEdit) {
  CTextLine* text = AddText(QStringLiteral("Wrapped words"), {0, 0});
  CTextSettings record = text->GetSettings();
  // The field holds the wrap switch in its low byte together with the locked width. The checks at
  // the end therefore read the width through WrapWidthOf and the switch by masking with 0xFF.
  record.WordWrap = WordWrapField(true, 150);
  text->SetSettings(record);
  text->ResetLayout();
  int shownWidth = -1;
  bool shownWrap = false;
  DialogAnswer<CQuickEditDialog> answer([&](CQuickEditDialog& dialog) {
    shownWidth = dialog.GetWrapWidth();
    shownWrap = dialog.IsWordWrap();
    dialog.ActiveBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog.ActiveBox(), QStringLiteral("!"));
    dialog.accept();
  });
  harness.TypeCommand(QStringLiteral("QE"));
  harness.Click({0.4, 0.4});
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_EQ(shownWidth, 150);
  EXPECT_TRUE(shownWrap);
  const CTextLine* changed = nullptr;
  for (const auto& object : harness.Objects()) {
    if (!object->IsErased() && object->GetTypeCode() == CTextLine::kTypeCode)
      changed = static_cast<const CTextLine*>(object.get());
  }
  ASSERT_NE(changed, nullptr);
  // The edit stores a changed copy, so the pointer from AddText now leads to the erased original.
  // Checking that one would prove nothing about the kept width.
  ASSERT_NE(changed, text);
  EXPECT_TRUE(changed->GetText().endsWith(u'!'));
  EXPECT_EQ(WrapWidthOf(changed->GetSettings()), 150) << "the lock stays with the text";
  EXPECT_EQ(changed->GetSettings().WordWrap & 0xFF, 1);
}

TEST_F(QuickEditCommandTest, TheIBeamFollowsTheCursorAndAKeyTakesItOffForGood) {
  harness.Set(&CConfiguration::QE_ShowIBeamCursor, 1);
  // With a text height of 2 and no angle the marker's centre lies straight above the cursor by
  // half the height, which is the 1.0 expected below.
  CTextSettings current = GetSettingValues()->TextSettingsRecord;
  current.CharSize = CFSize(2.0, 2.0);
  current.Angle = 0.0;
  harness.Set(&CConfiguration::TextSettingsRecord, current);
  harness.TypeCommand(QStringLiteral("QE"));
  ASSERT_NE(Running(), nullptr);
  // Taken after the command has started but before the mouse moves, so it holds no marker. copy()
  // makes a deep copy that later drawing cannot change.
  const QImage before = harness.View().GetBackingImage().copy();
  // A pixel of the top cross bar, off the cursor's own lines.
  const auto barPixel = [&](const CFPoint& centre) {
    // Half a text height above the centre is the top of the marker. For a cursor near (3, -2) the
    // centre is near (3, -1) and the probed point near (3.12, 0).
    const POINT p = harness.View().WorldToClient(centre + CFPoint(0.12, 1.0));
    return QPoint(p.x, p.y);
  };
  // The mouse moves in whole pixels, so the target is put on one first. With the raw point,
  // rounding alone could break the 1e-9 comparisons.
  const CFPoint at = harness.PixelPoint({3, -2});
  harness.MoveTo(at);
  ASSERT_TRUE(Running()->IsIBeamShown());
  const CFPoint centre = Running()->GetIBeamCentre();
  EXPECT_NEAR(centre.x, at.x, 1e-9);
  EXPECT_NEAR(centre.y, at.y + 1.0, 1e-9) << "half a text height above the cursor";
  EXPECT_NE(harness.View().GetBackingImage().pixel(barPixel(centre)), before.pixel(barPixel(centre)));

  const CFPoint next = harness.PixelPoint({6, -4});
  harness.MoveTo(next);
  ASSERT_TRUE(Running()->IsIBeamShown());
  // The spot of the first marker must look as it did before any marker was drawn, which shows that
  // moving restores the background instead of leaving a trail.
  EXPECT_EQ(harness.View().GetBackingImage().pixel(barPixel(centre)), before.pixel(barPixel(centre)))
      << "the old marker is taken off";
  const CFPoint moved = Running()->GetIBeamCentre();
  EXPECT_NE(harness.View().GetBackingImage().pixel(barPixel(moved)), before.pixel(barPixel(moved)));

  harness.Type(QStringLiteral("a"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_FALSE(Running()->IsIBeamShown());
  EXPECT_EQ(harness.View().GetBackingImage().pixel(barPixel(moved)), before.pixel(barPixel(moved)));
  harness.MoveTo(harness.PixelPoint({2, -6}));
  EXPECT_FALSE(Running()->IsIBeamShown()) << "a key ends the marker for the command";
  // More than one Escape may be needed after the typed key. The bound keeps a command that ignores
  // Escape from looping forever, and the next check then reports it.
  for (int i = 0; i < 3 && Running() != nullptr; ++i)
    harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  // The cursor's own marks would make the images differ. With them off, the whole image is
  // compared, which also finds leftovers away from the probed pixels.
  harness.View().ShowCursorMarks(false);
  EXPECT_EQ(harness.View().GetBackingImage(), before);
}

}  // namespace quick_edit_command_test
