// "QE": the text forms of the quick edit dialog as a table, then the command
// through the program harness: a picked text edited in one undo level that
// Undo gives back to the byte, a new text typed on empty space, a change
// still waiting for the delay that OK applies before the text is stored, and
// Cancel, a refused pick and a refused delay that change nothing.
#include "support/ProgramHarness.h"
#include "support/DialogAnswer.h"
#include "support/EditExpectations.h"

#include "commands/CCommandProcessor.h"
#include "commands/text/CQuickEditCommand.h"
#include "commands/text/QuickEditDialog.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CTextLine.h"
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
  EXPECT_EQ(CQuickEditDialog::ReflowForWrap(QStringLiteral("one\ntwo \nthree\n\nnext")),
            QStringLiteral("one two three\n\nnext"));
}

class QuickEditCommandTest : public testing::Test {
public:
  QuickEditCommandTest() {
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::QE_DelayTextUpdate, 1);
    harness.Set(&CConfiguration::QE_DelayTextSeconds, 1.0);
    harness.Set(&CConfiguration::QE_StartTextIfNotFound, 1);
    harness.Set(&CConfiguration::QE_CtrlEnter_OK, 1);
    harness.ShowWorld(CFRect(-5, 5, 15, -10));
  }

  CTextLine* AddText(const QString& text, const CFPoint& at) {
    auto line = std::make_unique<CTextLine>(text, QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, at);
    CTextLine* added = line.get();
    harness.Objects().Add(std::move(line));
    return added;
  }

  QStringList LiveTexts() {
    QStringList texts;
    for (const auto& object : harness.Objects()) {
      if (!object->IsErased() && object->GetTypeCode() == CTextLine::kTypeCode)
        texts << static_cast<CTextLine*>(object.get())->GetText();
    }
    return texts;
  }

  CQuickEditCommand* Running() {
    return dynamic_cast<CQuickEditCommand*>(harness.Processor().GetCurrentCommand());
  }

  int Level() { return harness.Document().GetUndoManager().GetLevel(); }

  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
};

TEST_F(QuickEditCommandTest, APickedTextIsChangedInOneLevelThatUndoGivesBack) {
  AddText(QStringLiteral("Old"), {0, 0});
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  DialogAnswer<CQuickEditDialog> answer([](CQuickEditDialog& dialog) {
    EXPECT_EQ(dialog.ActiveBox()->toPlainText(), QStringLiteral("Old"));
    dialog.ActiveBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog.ActiveBox(), QStringLiteral("er"));
    QTest::keyClick(dialog.ActiveBox(), Qt::Key_Return, Qt::ControlModifier);
  });
  harness.TypeCommand(QStringLiteral("QE"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Click on Text or Leader to Edit> "));
  harness.Click({0.4, 0.4});
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_EQ(LiveTexts(), QStringList{QStringLiteral("Older")});
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
}

TEST_F(QuickEditCommandTest, OkAppliesAChangeStillWaitingForTheDelay) {
  AddText(QStringLiteral("Short"), {0, 0});
  const QString longText = QStringLiteral("A text well over thirty-two characters long");
  bool pendingAtOk = false;
  QString shownAtOk;
  DialogAnswer<CQuickEditDialog> answer([&](CQuickEditDialog& dialog) {
    dialog.ActiveBox()->selectAll();
    QTest::keyClicks(dialog.ActiveBox(), longText);
    pendingAtOk = dialog.IsUpdatePending();
    dialog.accept();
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
  EXPECT_TRUE(LiveTexts()[0].contains(u'!'));
  ASSERT_FALSE(harness.DelayedCommands().empty());
  EXPECT_EQ(harness.DelayedCommands().back(), (std::pair<int, int>{int(CommandIds::kDotCONTEX), 100}));
}

TEST_F(QuickEditCommandTest, NothingAtTheClickWithoutNewTextsKeepsAsking) {
  harness.Set(&CConfiguration::QE_StartTextIfNotFound, 0);
  harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPopup);
  harness.Set(&CConfiguration::WarningsSuppressed, 0);
  harness.TypeCommand(QStringLiteral("QE"));
  harness.Click({8, -6});
  harness.ProcessEvents();
  ASSERT_NE(Running(), nullptr) << "the command keeps waiting";
  EXPECT_TRUE(Running()->IsPointStep());
  EXPECT_TRUE(LiveTexts().isEmpty());
  harness.PressEscape();
}

TEST_F(QuickEditCommandTest, OptionsRefuseADelayThatIsNoNumber) {
  CQEOptionsDlg options;
  auto* seconds = qobject_cast<QLineEdit*>(options.Item(CQEOptionsDlg::kDelaySeconds));
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->text(), QStringLiteral("1.00"));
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

}  // namespace quick_edit_command_test
