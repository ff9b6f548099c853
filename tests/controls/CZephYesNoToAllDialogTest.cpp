// The yes/no-to-all dialog driven on screen (offscreen platform) and through
// the scripted message-box service.
#include "controls/CZephYesNoToAllDialog.h"

#include "controls/DialogUnits.h"
#include "platform/MessageBoxService.h"
#include "platform/ui/QtMessageBoxService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Dialog = CZephYesNoToAllDialog;

// Puts the questions through the on-screen service. m_screen is declared before m_scope because
// members are built in that order and the scope is handed a reference to the service.
class YesNoToAllTest : public ::testing::Test {
protected:
  YesNoToAllTest() : m_scope(m_screen) {}

  // Asks and presses the button once the question is up.
  static int AskAndPress(Dialog& dialog, const QString& text, int button, unsigned style = 0) {
    // A real question keeps Ask from returning until it is answered, so the click is queued
    // beforehand; the zero timer fires once an event loop runs inside Ask. With the dialog as
    // context object, the click is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, button] { dialog.Button(button)->click(); });
    return dialog.Ask(text, QStringLiteral("Save Drawings"), style);
  }

  tv::QtMessageBoxService m_screen;
  tv::MessageBoxServiceScope m_scope;
};

TEST_F(YesNoToAllTest, YesToAllAnswersTheRestUntilStopAndStopBringsQuestionsBack) {
  Dialog dialog(false, nullptr);
  EXPECT_EQ(AskAndPress(dialog, QStringLiteral("Save a.zqd?"), Dialog::kYesToAll), IDYES);
  EXPECT_FALSE(dialog.Button(Dialog::kYes)->isEnabled());
  EXPECT_TRUE(dialog.Button(Dialog::kStop)->isEnabled());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Drawings"));

  // Nobody presses anything: the question only passes by.
  EXPECT_EQ(dialog.Ask(QStringLiteral("Save b.zqd?")), IDYES);
  EXPECT_EQ(dialog.MessageLabel()->text(), QStringLiteral("Save b.zqd?"));

  dialog.Button(Dialog::kStop)->click();  // while the program saves b
  // After Stop the next call returns 0, which is no answer: the question was not put to the user,
  // and the caller has to ask it again, as is done below for c. After this call the dialog is back
  // in answer mode.
  EXPECT_EQ(dialog.Ask(QStringLiteral("Save c.zqd?")), 0);
  EXPECT_TRUE(dialog.Button(Dialog::kYes)->isEnabled());
  EXPECT_FALSE(dialog.Button(Dialog::kStop)->isEnabled());
  EXPECT_EQ(AskAndPress(dialog, QStringLiteral("Save c.zqd?"), Dialog::kNo), IDNO);
}

TEST_F(YesNoToAllTest, HiddenWindowNeitherHangsAPassingQuestionNorHidesARealOne) {
  Dialog dialog(false, nullptr);
  EXPECT_EQ(AskAndPress(dialog, QStringLiteral("one"), Dialog::kYesToAll), IDYES);
  dialog.hide();
  EXPECT_EQ(dialog.Ask(QStringLiteral("two")), IDYES);
  dialog.Button(Dialog::kStop)->click();
  EXPECT_EQ(dialog.Ask(QStringLiteral("three")), 0);
  dialog.hide();
  // The 0 above has used up the Stop, so question four needs a person again. Visibility is checked
  // from the timer, while Ask is still waiting, because the window must have been brought back by
  // then.
  QTimer::singleShot(0, &dialog, [&dialog] {
    EXPECT_TRUE(dialog.isVisible());
    dialog.Button(Dialog::kNo)->click();
  });
  EXPECT_EQ(dialog.Ask(QStringLiteral("four")), IDNO);
}

TEST_F(YesNoToAllTest, CancelOnlyStopsAnAllModeButEndsTheRunInAnswerMode) {
  Dialog dialog(false, nullptr);
  EXPECT_EQ(AskAndPress(dialog, QStringLiteral("one"), Dialog::kNoToAll), IDNO);
  EXPECT_EQ(dialog.Ask(QStringLiteral("two")), IDNO);
  // In an all mode Cancel works like Stop: the automatic answers end and the next call returns 0.
  // Given to a waiting question, as the Escape key does below, it returns IDCANCEL, and the
  // following question gets the same answer unasked.
  dialog.Button(Dialog::kCancel)->click();
  EXPECT_EQ(dialog.Ask(QStringLiteral("three")), 0);

  QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialog.Ask(QStringLiteral("three")), IDCANCEL);
  EXPECT_EQ(dialog.Ask(QStringLiteral("four")), IDCANCEL);  // no loop runs: the test would hang otherwise
}

TEST_F(YesNoToAllTest, GrowsAroundItsCentreForALongMessageAndNeverShrinks) {
  Dialog dialog(false, nullptr);
  AskAndPress(dialog, QStringLiteral("short"), Dialog::kYes);
  const QRect first = dialog.geometry();
  const QString longText = QStringLiteral("A much longer question about a drawing with a long name, ") +
                           QStringLiteral("long enough to need a wider window\nand a second line");
  AskAndPress(dialog, longText, Dialog::kYes);
  const QRect wide = dialog.geometry();
  EXPECT_GT(wide.width(), first.width());
  EXPECT_GT(wide.height(), first.height());
  // An odd difference in size cannot be split evenly between two sides, so the centre may shift by
  // a pixel.
  EXPECT_LE(std::abs(wide.center().x() - first.center().x()), 1);
  EXPECT_LE(std::abs(wide.center().y() - first.center().y()), 1);
  EXPECT_GE(dialog.MessageLabel()->width(), QFontMetrics(dialog.font()).horizontalAdvance(longText.section('\n', 0, 0)));
  // The buttons stay below the text.
  EXPECT_GE(dialog.Button(Dialog::kYes)->y(), dialog.MessageLabel()->geometry().bottom());

  AskAndPress(dialog, QStringLiteral("short again"), Dialog::kYes);
  EXPECT_EQ(dialog.geometry().size(), wide.size());
  EXPECT_EQ(dialog.MessageLabel()->text(), QStringLiteral("short again"));
}

TEST_F(YesNoToAllTest, WarningStyleShowsTheIconAndMovesTheTextRight) {
  Dialog plain(false, nullptr);
  AskAndPress(plain, QStringLiteral("text"), Dialog::kYes);
  EXPECT_EQ(plain.IconLabel(), nullptr);
  EXPECT_EQ(plain.MessageLabel()->x(), DialogUnits(plain.font()).X(7));

  Dialog warned(false, nullptr);
  AskAndPress(warned, QStringLiteral("text"), Dialog::kYes, MB_ICONEXCLAMATION);
  ASSERT_NE(warned.IconLabel(), nullptr);
  EXPECT_FALSE(warned.IconLabel()->pixmap().isNull());
  EXPECT_GE(warned.MessageLabel()->x(), warned.IconLabel()->geometry().right());
}

TEST_F(YesNoToAllTest, OwnerIsDisabledWhileTheDialogLivesUnlessItWasAlready) {
  QMainWindow owner;
  {
    // The inner block ends the dialog's life before the owner is looked at again: the owner stays
    // disabled after the answer and comes back only when the dialog is destroyed.
    Dialog dialog(true, &owner);
    AskAndPress(dialog, QStringLiteral("text"), Dialog::kYes);
    EXPECT_FALSE(owner.isEnabled());
    // Disabling a widget in Qt reaches its child widgets but not child windows, so the dialog
    // stays usable although the owner is its parent.
    EXPECT_TRUE(dialog.isEnabled());
  }
  EXPECT_TRUE(owner.isEnabled());

  owner.setEnabled(false);
  {
    Dialog dialog(false, &owner);
    AskAndPress(dialog, QStringLiteral("text"), Dialog::kYes);
  }
  EXPECT_FALSE(owner.isEnabled());
}

TEST_F(YesNoToAllTest, ProgressTakesPositionAndRange) {
  Dialog dialog(false, nullptr);
  // The values have to be kept until the first question creates the window, and then show up in
  // the bar.
  dialog.SetProgress(1, 4);  // before the window exists
  AskAndPress(dialog, QStringLiteral("text"), Dialog::kYes);
  EXPECT_EQ(dialog.ProgressBar()->maximum(), 4);
  EXPECT_EQ(dialog.ProgressBar()->value(), 1);
  dialog.SetProgress(3, 4);
  EXPECT_EQ(dialog.ProgressBar()->value(), 3);
}

TEST(YesNoToAllScripted, UnattendedRunsAnswerByButtonWithoutAWindow) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  {
    // The default button is "Yes to All": nothing modified is lost unasked.
    Dialog dialog(false, nullptr);
    EXPECT_EQ(dialog.Ask(QStringLiteral("Save a?"), QStringLiteral("Save Drawings")), IDYES);
    EXPECT_EQ(dialog.Ask(QStringLiteral("Save b?"), QStringLiteral("Save Drawings")), IDYES);
    EXPECT_FALSE(dialog.IsCreated());
    // With no answers queued the service takes the default button. The second question is then
    // answered from the all mode, so two questions lead to one box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Save a?"));
    EXPECT_EQ(boxes.Shown()[0].buttons.size(), 5);
  }
  // IDNO answers question 1 and kNoToAll question 2. Question 3 is settled by the all mode and
  // takes nothing from the queue, so IDCANCEL is left over.
  boxes.QueueAnswers({IDNO, Dialog::kNoToAll, IDCANCEL});
  Dialog dialog(false, nullptr);
  EXPECT_EQ(dialog.Ask(QStringLiteral("1")), IDNO);
  EXPECT_EQ(dialog.Ask(QStringLiteral("2")), IDNO);
  EXPECT_EQ(dialog.Ask(QStringLiteral("3")), IDNO);
  EXPECT_EQ(boxes.PendingAnswers(), 1u);
}

}  // namespace
