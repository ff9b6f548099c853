// Plain message boxes answered by the scripted service, and the custom boxes
// on screen, whose buttons answer to their keyboard letters.
#include "util/ui/UserMessages.h"

#include "platform/MessageBoxService.h"
#include "platform/ui/QtMessageBoxService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace user_messages_test {

TEST(UserMessagesTest, BoxesShowTheirTextAndButtons) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope useBoxes(boxes);
  boxes.QueueAnswers({IDYES, IDNO});
  EXPECT_TRUE(AskYesNo(QStringLiteral("Save?")));
  EXPECT_FALSE(AskYesNo(QStringLiteral("Save?")));
  ShowMessage(QStringLiteral("Done"));
  ShowMessageWithLines(QStringLiteral("Missing files:\n"),
                       {QStringLiteral("a.txt"), QStringLiteral("b.txt")});

  ASSERT_EQ(boxes.Shown().size(), 4u);
  EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(boxes.Shown()[2].type, MB_OK);
  EXPECT_EQ(boxes.Shown()[2].text, QStringLiteral("Done"));
  EXPECT_EQ(boxes.Shown()[3].text, QStringLiteral("Missing files:\na.txt\nb.txt\n"));
}

// Presses a letter on the box once it is up and answers what the box answered.
int AskAndPress(const std::function<int()>& ask, Qt::Key key) {
  QTimer poll;
  int polls = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      if (++polls > 1000) {
        ADD_FAILURE() << "no message box appeared";
        poll.stop();
      }
      return;
    }
    poll.stop();
    QTest::keyClick(box, key);
    // The button of the letter goes down at once and clicks a moment later;
    // a letter no button takes leaves the box up: it is closed unanswered.
    const QList<QAbstractButton*> all = box->buttons();
    if (std::none_of(all.begin(), all.end(), [](const QAbstractButton* button) { return button->isDown(); }))
      box->reject();
  });
  poll.start(5);
  return ask();
}

// On screen each button of a question takes a keyboard letter of its own,
// as Yes and No of the standard boxes do: its first letter no button before
// it took.
TEST(UserMessagesTest, OnScreenEachButtonAnswersToItsKeyboardLetter) {
  tv::QtMessageBoxService screen;
  const tv::MessageBoxServiceScope shown(screen);
  const QString text = QStringLiteral("Plan.zqd has changes that are not saved.");
  const auto saveDiscardCancel = [&] { return AskSaveDiscardCancel(text, QStringLiteral("Close Tab")); };
  const auto buttons = [&](QStringList labels, std::vector<int> answers) {
    return [=] { return AskWithButtons(text, QString(), MB_ICONWARNING, labels, answers, answers.front()); };
  };
  const auto offer = buttons({QStringLiteral("Open"), QStringLiteral("Keep for later"), QStringLiteral("Discard")},
                             {IDYES, IDRETRY, IDNO});
  const auto sameFirst = buttons({QStringLiteral("Save"), QStringLiteral("Save As")}, {IDYES, IDNO});
  const struct {
    const char* name;
    std::function<int()> ask;
    Qt::Key key;
    int answer;
  } cases[] = {
      {"Save", saveDiscardCancel, Qt::Key_S, IDYES},
      {"Discard", saveDiscardCancel, Qt::Key_D, IDNO},
      {"Cancel", saveDiscardCancel, Qt::Key_C, IDCANCEL},
      {"Open", offer, Qt::Key_O, IDYES},
      {"Keep for later", offer, Qt::Key_K, IDRETRY},
      {"Discard of the offer", offer, Qt::Key_D, IDNO},
      {"the second of two with one first letter", sameFirst, Qt::Key_A, IDNO},
      {"Yes of a standard box",
       [&] { return tv::MessageBox(text, MB_YESNOCANCEL | MB_DEFBUTTON3); }, Qt::Key_Y, IDYES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AskAndPress(c.ask, c.key), c.answer);
  }
}

}  // namespace user_messages_test
