// Input state and the input long work polls, driven by events marked as the
// user's (spontaneous), the way the window system delivers them.
#include "util/InputState.h"

#include "util/SlicedWork.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QStringList>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <utility>
#include <vector>

namespace {

// Counts the input that reaches it.
class Receiver : public QObject {
public:
  std::vector<int> keys;  // Qt key codes of key presses, in order
  int wheels = 0;

protected:
  // Sees an event only once it is really delivered, so input held back by a recording leaves both
  // counters as they were.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress)
      keys.push_back(static_cast<QKeyEvent*>(event)->key());
    else if (event->type() == QEvent::Wheel)
      ++wheels;
    // The base class runs queued calls, which arrive as events too. Without this, the lambda that
    // the sliced work test queues on the receiver would not run.
    return QObject::event(event);
  }
};

// Delivered like QTest does: sendEvent would clear the spontaneous mark.
void SendUserEvent(QObject& receiver, QEvent& event) {
  QSpontaneKeyEvent::setSpontaneous(&event);
  // notify still passes the event through the application's event filters. The event lives on the
  // caller's stack and is gone when the caller returns, so whatever holds input longer needs its
  // own copy.
  QCoreApplication::instance()->notify(&receiver, &event);
}

void UserKey(QObject& receiver, QEvent::Type type, int key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(type, key, modifiers);
  SendUserEvent(receiver, event);
}

void UserWheel(QObject& receiver) {
  QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  SendUserEvent(receiver, event);
}

// As in Qt, buttons is the state after the event: a press includes its own button, a release
// leaves it out.
void UserButton(QObject& receiver, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(1, 1), QPointF(1, 1), button, buttons, Qt::NoModifier);
  SendUserEvent(receiver, event);
}

class InputStateTest : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so the filter is asked for many times in one process.
  void SetUp() override { InstallInputStateFilter(); }
  Receiver m_receiver;
};

TEST_F(InputStateTest, CheckEscapeTakesOneKeyPerCallAndStopsOnceSet) {
  InputRecordingScope recording;
  UserKey(m_receiver, QEvent::KeyPress, Qt::Key_A);
  UserKey(m_receiver, QEvent::KeyPress, Qt::Key_Escape);
  UserKey(m_receiver, QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_TRUE(m_receiver.keys.empty());

  // The record holds A, Escape, Escape. The first call takes A and leaves 0, the second takes an
  // Escape and sets 1, the third returns with the flag set and takes nothing, so one Escape is
  // left for TakeRecordedKeyPress.
  int flag = 0;
  CheckEscape(flag);  // takes the A
  EXPECT_EQ(flag, 0);
  CheckEscape(flag);
  EXPECT_EQ(flag, 1);
  CheckEscape(flag);  // reads nothing more
  EXPECT_EQ(flag, 1);
  RecordedKeyPress press;
  ASSERT_TRUE(TakeRecordedKeyPress(press));
  EXPECT_EQ(press.virtualKey, VK_ESCAPE);
  EXPECT_FALSE(TakeRecordedKeyPress(press));
  // With the record empty, a check leaves the flag at 0.
  flag = 0;
  CheckEscape(flag);
  EXPECT_EQ(flag, 0);

  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int flag;
  };
  // Ctrl+C stops work just as Escape does, but C alone or with Shift does not. Shift does not
  // spoil Escape.
  const Case cases[] = {
      {Qt::Key_C, Qt::ControlModifier, 1},
      {Qt::Key_C, Qt::NoModifier, 0},
      {Qt::Key_C, Qt::ShiftModifier, 0},
      {Qt::Key_Escape, Qt::ShiftModifier, 1},
  };
  for (const Case& c : cases) {
    UserKey(m_receiver, QEvent::KeyPress, c.key, c.modifiers);
    // Each check takes the one key of its case, whether or not it sets the flag, so the next case
    // starts with an empty record.
    int caseFlag = 0;
    CheckEscape(caseFlag);
    EXPECT_EQ(caseFlag, c.flag) << c.key << " " << c.modifiers.toInt();
  }
}

// Type-ahead: the work takes Escape alone, shows what else was typed and
// hands those keys on itself; wheel turns stay for their receivers.
TEST_F(InputStateTest, EscapeIsTakenAloneAndTheTypedKeysAreHandedOnWithTheirTexts) {
  {
    InputRecordingScope recording;
    const auto key = [this](int code, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
      SendUserEvent(m_receiver, event);
    };
    key(Qt::Key_Z, QStringLiteral("z"));
    UserWheel(m_receiver);
    key(Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
    // Finding no Escape must take nothing: z and A are still in the text read below.
    EXPECT_FALSE(TakeRecordedEscape());
    key(Qt::Key_Escape, QString(QChar(27)));
    key(Qt::Key_Return, QStringLiteral("\r"));
    // Reading the text leaves the keys recorded, Escape included, and the wheel turn adds nothing
    // to it.
    EXPECT_EQ(RecordedKeyText(), QStringLiteral("zA\x1b\r"));
    EXPECT_TRUE(TakeRecordedEscape());
    EXPECT_FALSE(TakeRecordedEscape());
    EXPECT_EQ(RecordedKeyText(), QStringLiteral("zA\r"));
    // Takes what is left in typing order, with modifiers and text: z, A and Return. A second call
    // finds nothing.
    const QList<HeldKeyPress> typed = TakeRecordedKeyPresses();
    ASSERT_EQ(typed.size(), 3);
    EXPECT_EQ(typed[0].key, int(Qt::Key_Z));
    EXPECT_EQ(typed[1].modifiers, int(Qt::ShiftModifier));
    EXPECT_EQ(typed[2].text, QStringLiteral("\r"));
    EXPECT_TRUE(TakeRecordedKeyPresses().isEmpty());
    EXPECT_TRUE(m_receiver.keys.empty());
  }
  // The recording has ended, so the input it still held is delivered now: the wheel turn, but none
  // of the keys taken above.
  QCoreApplication::sendPostedEvents(&m_receiver);
  EXPECT_TRUE(m_receiver.keys.empty()) << "the keys taken are the work's to hand on";
  EXPECT_EQ(m_receiver.wheels, 1);
}

// Work past the point where it could stop shows after each slice what was
// typed during it; Escape waits there with the other keys.
TEST_F(InputStateTest, WorkRunToItsEndShowsTheKeysTypedAfterEachSlice) {
  SlicedWork work;
  // Queued, so the keys are not typed here but when events are handled while the work runs. No
  // recording is opened in this test; the work holds the keys itself.
  QMetaObject::invokeMethod(
      &m_receiver,
      [this] {
        QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        SendUserEvent(m_receiver, q);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        SendUserEvent(m_receiver, escape);
      },
      Qt::QueuedConnection);
  int steps = 0;
  QStringList shown;
  // The third step returns true and ends the work. The text is shown after steps 1 and 2 only, and
  // both times in full, because showing it does not take the keys.
  work.RunToEnd([&steps] { return ++steps == 3; }, [&shown](const QString& typed) { shown << typed; });
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("q\x1b"), QStringLiteral("q\x1b")}));
  const QList<HeldKeyPress> typed = work.TakeTypedKeys();
  ASSERT_EQ(typed.size(), 2);
  EXPECT_EQ(typed[1].key, int(Qt::Key_Escape));
  EXPECT_TRUE(m_receiver.keys.empty());
}

TEST_F(InputStateTest, HeldInputReachesItsReceiverAfterTheWorkInOrder) {
  {
    InputRecordingScope outer;
    {
      // The end of a nested recording must not release its input: the check below still finds this
      // Escape while the outer recording runs.
      InputRecordingScope inner;
      UserKey(m_receiver, QEvent::KeyPress, Qt::Key_Escape);
      UserKey(m_receiver, QEvent::KeyPress, Qt::Key_L);
    }
    UserKey(m_receiver, QEvent::KeyPress, Qt::Key_I);
    UserWheel(m_receiver);
    // Events the program sends itself are not held.
    QKeyEvent sent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier);
    // sendEvent clears the spontaneous mark, so X arrives at once, ahead of the keys typed before
    // it.
    QCoreApplication::sendEvent(&m_receiver, &sent);
    EXPECT_EQ(m_receiver.keys, std::vector<int>{Qt::Key_X});
    EXPECT_EQ(m_receiver.wheels, 0);

    int flag = 0;
    CheckEscape(flag);
    EXPECT_EQ(flag, 1);
  }
  QCoreApplication::sendPostedEvents(&m_receiver);
  EXPECT_EQ(m_receiver.keys, (std::vector<int>{Qt::Key_X, Qt::Key_L, Qt::Key_I}));
  EXPECT_EQ(m_receiver.wheels, 1);

  // Without a recording, input goes straight through and nothing is recorded.
  UserKey(m_receiver, QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_EQ(m_receiver.keys.back(), Qt::Key_Escape);
  int flag = 0;
  CheckEscape(flag);
  EXPECT_EQ(flag, 0);
}

TEST_F(InputStateTest, WheelTurnStaysWaitingForEveryCheck) {
  InputRecordingScope recording;
  int flag = 0;
  // Unlike CheckEscape, this check does not use up what it finds: one turn sets the flag for both
  // calls below.
  CheckMouseWheel(flag);
  EXPECT_EQ(flag, 0);
  UserWheel(m_receiver);
  CheckMouseWheel(flag);
  EXPECT_EQ(flag, 1);
  int second = 0;
  CheckMouseWheel(second);
  EXPECT_EQ(second, 1);
  // A wheel turn is no key press.
  int escape = 0;
  CheckEscape(escape);
  EXPECT_EQ(escape, 0);
}

TEST_F(InputStateTest, KeyStatesFollowTheUsersKeys) {
  UserKey(m_receiver, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(IsShiftDown());
  EXPECT_TRUE(IsKeyStateDown(VK_SHIFT));
  // Home lies within the range tested below, but does not count as a navigation key while Shift is
  // down. The same holds for Left with Ctrl.
  EXPECT_FALSE(IsNavigationKey(VK_HOME));
  unsigned flags = 0;
  // True here with Shift held and no button; the mouse test below gets false with a button and no
  // Shift, although the flags are set there too.
  EXPECT_TRUE(GetMouseKeyFlags(flags));
  EXPECT_EQ(flags, MK_SHIFT);
  UserKey(m_receiver, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  EXPECT_FALSE(IsShiftDown());

  UserKey(m_receiver, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(IsCtrlDown());
  EXPECT_FALSE(IsNavigationKey(VK_LEFT));
  // Ctrl has to be up again before the loop, or codes 35 to 40 would not be navigation keys.
  UserKey(m_receiver, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);

  // Both loops run past each end of their range, so a bound that is off by one shows: 34 and 41
  // are no navigation keys, 111 and 124 no function keys.
  for (int key = 30; key <= 45; ++key)
    EXPECT_EQ(IsNavigationKey(key), key >= 35 && key <= 40) << key;
  for (int key = 100; key <= 130; ++key)
    EXPECT_EQ(IsFunctionKey(key), key >= 112 && key <= 123) << key;

  UserKey(m_receiver, QEvent::KeyPress, Qt::Key_Q);
  EXPECT_TRUE(IsKeyDown('Q'));
  EXPECT_TRUE(IsKeyStateDown('Q'));
  UserKey(m_receiver, QEvent::KeyRelease, Qt::Key_Q);
  EXPECT_FALSE(IsKeyDown('Q'));
}

TEST_F(InputStateTest, MouseButtonsAndTheirFlags) {
  struct Case {
    Qt::MouseButton button;
    unsigned flags;
  };
  // The middle button reports the left button's flag, yet IsLeftButtonDown stays false for it.
  const Case cases[] = {
      {Qt::LeftButton, MK_LBUTTON}, {Qt::MiddleButton, MK_LBUTTON}, {Qt::RightButton, MK_RBUTTON}};
  for (const Case& c : cases) {
    UserButton(m_receiver, QEvent::MouseButtonPress, c.button, c.button);
    EXPECT_TRUE(IsMouseButtonDown()) << c.button;
    EXPECT_EQ(IsLeftButtonDown(), c.button == Qt::LeftButton);
    unsigned flags = 0;
    EXPECT_FALSE(GetMouseKeyFlags(flags));
    EXPECT_EQ(flags, c.flags) << c.button;
    // Leaves no button down, so the flags of the next case hold that case's button alone.
    UserButton(m_receiver, QEvent::MouseButtonRelease, c.button, Qt::NoButton);
    EXPECT_FALSE(IsMouseButtonDown());
  }
}

TEST_F(InputStateTest, PostedMacroTextRunsWhenEventsAreHandled) {
  QStringList ran;
  // The runner refers to the local list, so the previous one must be put back before the test
  // returns.
  MacroTextFn previous = SetMacroTextRunner([&ran](const QString& text) { ran += text; });
  PostMacroText(QStringLiteral("ZA"));
  // An empty text is posted as well but never reaches the runner: the list ends up with "ZA"
  // alone.
  PostMacroText(QString());
  EXPECT_TRUE(ran.isEmpty());
  PumpSleepPump(1);
  EXPECT_EQ(ran, QStringList{QStringLiteral("ZA")});
  SetMacroTextRunner(std::move(previous));
}

TEST(VirtualKeysTest, TranslationsBothWays) {
  struct Case {
    int qtKey;
    bool keypad;
    int virtualKey;
  };
  // The keypad flag tells apart keys that share a Qt code: 7 gives '7' or 0x67, Plus gives
  // VK_OEM_PLUS or VK_ADD. Asterisk maps to the digit key '8', and an unknown key to 0.
  const Case cases[] = {
      {Qt::Key_A, false, 'A'},
      {Qt::Key_7, false, '7'},
      {Qt::Key_7, true, 0x67},
      {Qt::Key_Escape, false, VK_ESCAPE},
      {Qt::Key_F1, false, VK_F1},
      {Qt::Key_F12, false, VK_F12},
      {Qt::Key_Home, false, VK_HOME},
      {Qt::Key_QuoteLeft, false, VK_OEM_3},
      {Qt::Key_Plus, false, VK_OEM_PLUS},
      {Qt::Key_Plus, true, VK_ADD},
      {Qt::Key_Asterisk, false, '8'},
      {Qt::Key_unknown, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.keypad), c.virtualKey) << std::hex << c.qtKey;

  // Only keys off the keypad survive the round trip. VK_ADD becomes Key_Plus, which without the
  // keypad flag goes back to VK_OEM_PLUS, so it is checked one way below.
  for (int virtualKey :
       {int('A'), int('0'), VK_ESCAPE, VK_F1, VK_F12, VK_HOME, VK_OEM_3, VK_RETURN, VK_SHIFT})
    EXPECT_EQ(VirtualKeyFromQtKey(QtKeyFromVirtualKey(virtualKey)), virtualKey) << virtualKey;
  // A mouse button has a virtual key code but no Qt key, hence 0.
  EXPECT_EQ(QtKeyFromVirtualKey(VK_LBUTTON), 0);
  EXPECT_EQ(QtKeyFromVirtualKey(VK_ADD), Qt::Key_Plus);
}

}  // namespace
