// The on-screen message box, driven headless: its buttons, icon, default
// button and Escape give the Windows answers.
#include "platform/ui/QtMessageBoxService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the box showed, copied while it is up, so that the expectations can run after Show has
// returned.
struct Seen {
  QString caption;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows a box through the service and acts on it once it is up.
int ShowAndAct(unsigned type, const std::function<void(QMessageBox*)>& act, Seen& seen,
               const QString& text = QStringLiteral("Remove all Drawings and Tabs.\n\nAre you sure?")) {
  // Show does not return before the box is answered, so the timer is started first and fires
  // inside the box's own event loop.
  QTimer poll;
  int polls = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      // At 5 ms a poll, the failure is recorded after about five seconds without a box.
      if (++polls > 1000)
        ADD_FAILURE() << "no message box appeared";
      return;
    }
    // The timer stops before the box is used, since a further tick during the action would read
    // the box and act on it a second time.
    poll.stop();
    // The box is read before the action, which normally closes it. A box without a default button
    // is recorded as NoButton.
    seen = {box->windowTitle(),
            box->text(),
            box->textFormat(),
            box->icon(),
            box->standardButtons(),
            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton};
    act(box);
  });
  poll.start(5);
  return tv::QtMessageBoxService().Show(text, QStringLiteral("Trelvar"), type);
}

// The button must be one the box has, because QMessageBox::button gives null for any other.
std::function<void(QMessageBox*)> Click(QMessageBox::StandardButton button) {
  return [button](QMessageBox* box) { box->button(button)->click(); };
}

// The key goes to the box itself and not to one of its buttons, so Enter has to find the default
// button and Escape the cancelling one.
std::function<void(QMessageBox*)> Press(Qt::Key key) {
  return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}

TEST(QtMessageBoxService, ButtonsKeysAndIconsGiveTheWindowsAnswers) {
  using B = QMessageBox;
  struct Case {
    const char* name;
    unsigned type;
    std::function<void(QMessageBox*)> act;
    int answer;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::Icon icon;
  };
  // Without an MB_DEFBUTTON flag the first button is the default; MB_DEFBUTTON3 on Yes/No/Cancel
  // makes it Cancel. Escape answers Cancel where there is one, No for Yes/No and OK when OK stands
  // alone.
  const Case cases[] = {
      {"OK by Enter", MB_OK, Press(Qt::Key_Return), IDOK, B::Ok, B::Ok, B::NoIcon},
      {"OK by Escape", MB_OK | MB_ICONINFORMATION, Press(Qt::Key_Escape), IDOK, B::Ok, B::Ok, B::Information},
      {"OK/Cancel by Escape", MB_OKCANCEL | MB_ICONERROR, Press(Qt::Key_Escape), IDCANCEL, B::Ok | B::Cancel,
       B::Ok, B::Critical},
      {"Yes/No by Enter on the second button", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION,
       Press(Qt::Key_Return), IDNO, B::Yes | B::No, B::No, B::Question},
      {"Yes/No by Escape", MB_YESNO, Press(Qt::Key_Escape), IDNO, B::Yes | B::No, B::Yes, B::NoIcon},
      {"Yes/No/Cancel by click", MB_YESNOCANCEL | MB_ICONWARNING, Click(B::No), IDNO,
       B::Yes | B::No | B::Cancel, B::Yes, B::Warning},
      {"Yes/No/Cancel by Escape", MB_YESNOCANCEL | MB_DEFBUTTON3, Press(Qt::Key_Escape), IDCANCEL,
       B::Yes | B::No | B::Cancel, B::Cancel, B::NoIcon},
      {"Abort/Retry/Ignore by Enter", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, Press(Qt::Key_Return), IDRETRY,
       B::Abort | B::Retry | B::Ignore, B::Retry, B::NoIcon},
      {"Abort/Retry/Ignore ignores Escape", MB_ABORTRETRYIGNORE,
       [](QMessageBox* box) {
         QTest::keyClick(box, Qt::Key_Escape);
         // This set has no cancelling button, so Escape must leave the box open. The click on
         // Ignore then ends it; without that click Show would go on waiting.
         EXPECT_TRUE(box->isVisible());
         box->button(QMessageBox::Ignore)->click();
       },
       IDIGNORE, B::Abort | B::Retry | B::Ignore, B::Abort, B::NoIcon},
      {"Retry/Cancel by click", MB_RETRYCANCEL, Click(B::Retry), IDRETRY, B::Retry | B::Cancel, B::Retry,
       B::NoIcon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen seen;
    EXPECT_EQ(ShowAndAct(c.type, c.act, seen), c.answer);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.caption, QStringLiteral("Trelvar"));
  }
}

TEST(QtMessageBoxService, TextIsShownAsPlainText) {
  // The tags would turn bold under Qt's automatic format, and the line break and ampersand must
  // survive as well.
  const QString text = QStringLiteral("< <b>Layer 1</b> >\nis locked & hidden");
  Seen seen;
  ShowAndAct(MB_OK, Click(QMessageBox::Ok), seen, text);
  EXPECT_EQ(seen.text, text);
  // The text reads back the same in any format, so it is this check that shows the tags are
  // displayed as typed.
  EXPECT_EQ(seen.format, Qt::PlainText);
}

}  // namespace
