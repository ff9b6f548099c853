// The input-pending probe: what it records while watching, what it ignores,
// and that the watched events still reach their receivers.
#include "platform/InputPending.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// A receiver that counts what reaches it.
class Receiver : public QObject {
public:
  int keys = 0;

protected:
  // The count goes up before the base class handles the event, so it shows delivery whatever the
  // base class does with the key.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress)
      ++keys;
    return QObject::event(e);
  }
};

void SendKey(QObject& to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  // sendEvent delivers at once, without an event loop. The event can therefore live on the stack,
  // and the probe's record can be checked as soon as this function returns.
  QCoreApplication::sendEvent(&to, &press);
}

void SendWheel(QObject& to) {
  // The turn is in the angle delta, 120 being one notch of a common wheel; the pixel delta stays
  // empty.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&to, &wheel);
}

void SendMove(QObject& to, QPoint global, Qt::MouseButtons buttons = Qt::NoButton) {
  // A move has no button of its own; those held down go into the separate buttons argument. One
  // point serves as local, scene and global position.
  QMouseEvent move(QEvent::MouseMove, QPointF(global), QPointF(global), QPointF(global), Qt::NoButton,
                   buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&to, &move);
}

class InputPendingTest : public ::testing::Test {
protected:
  // The probe is one object shared by all tests of the program, so a watch left open would leak
  // into the next test. The receiver is new for each test.
  InputPending& m_probe = InputPending::Instance();
  Receiver m_receiver;
};

TEST_F(InputPendingTest, RecordsOnlyWhileWatchingAndLetsEventsThrough) {
  SendKey(m_receiver, Qt::Key_A);
  EXPECT_FALSE(m_probe.IsWatching());
  {
    InputPendingWatch watch;
    EXPECT_FALSE(m_probe.PeekKey()) << "input before the watch is not pending";
    SendKey(m_receiver, Qt::Key_B);
    SendKey(m_receiver, Qt::Key_C);
    SendWheel(m_receiver);
    // The lines below dereference the result, so the test has to stop here if no key was recorded.
    ASSERT_TRUE(m_probe.PeekKey());
    EXPECT_EQ(m_probe.PeekKey()->key, Qt::Key_B) << "the first key pressed is the one peeked";
    EXPECT_TRUE(m_probe.IsWheelPending());
    // Peeking leaves the record alone.
    EXPECT_EQ(m_probe.PeekKey()->key, Qt::Key_B);
  }
  EXPECT_FALSE(m_probe.IsWatching());
  EXPECT_FALSE(m_probe.PeekKey());
  EXPECT_FALSE(m_probe.IsWheelPending());
  SendKey(m_receiver, Qt::Key_D);
  EXPECT_FALSE(m_probe.PeekKey()) << "nothing is recorded once the watch closed";
  // The four are A before the watch, B and C during it and D after it.
  EXPECT_EQ(m_receiver.keys, 4) << "every key still reached its receiver";
}

TEST_F(InputPendingTest, NestedWatchesShareOneRecord) {
  InputPendingWatch outer;
  SendKey(m_receiver, Qt::Key_X);
  {
    InputPendingWatch inner;
    EXPECT_TRUE(m_probe.PeekKey()) << "an inner watch does not forget the outer one's input";
  }
  // Closing the inner watch must not stop the recording; that is up to the outermost one.
  EXPECT_TRUE(m_probe.IsWatching());
  EXPECT_TRUE(m_probe.PeekKey());
  // Clear empties the record while the watch stays open.
  m_probe.Clear();
  EXPECT_FALSE(m_probe.PeekKey());
}

TEST_F(InputPendingTest, ModifierKeysCountAsHeld) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    Qt::KeyboardModifiers expected;
  };
  // Pressing Shift or Control itself arrives here without its modifier flag, and the probe adds
  // it. Other keys keep the flags they came with, as the Tab row shows.
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, Qt::NoModifier},
      {Qt::Key_A, Qt::ShiftModifier, Qt::ShiftModifier},
      {Qt::Key_Shift, Qt::NoModifier, Qt::ShiftModifier},
      {Qt::Key_Control, Qt::NoModifier, Qt::ControlModifier},
      {Qt::Key_Tab, Qt::ControlModifier, Qt::ControlModifier},
  };
  for (const Case& c : cases) {
    // Each row needs its own watch: the probe keeps the first key pressed, so with a shared one
    // every row would see the A of the first.
    InputPendingWatch watch;
    SendKey(m_receiver, c.key, c.modifiers);
    ASSERT_TRUE(m_probe.PeekKey());
    EXPECT_EQ(m_probe.PeekKey()->key, c.key);
    EXPECT_EQ(m_probe.PeekKey()->modifiers, c.expected) << "key " << c.key;
  }
}

TEST_F(InputPendingTest, MovementTestReportsEachStepOfTheThresholdOnce) {
  InputPendingWatch watch;
  EXPECT_FALSE(m_probe.MouseMovedBy(4, false)) << "no move pending";

  SendMove(m_receiver, QPoint(100, 100));
  ASSERT_TRUE(m_probe.PeekMouseMove());
  // The first move is reported and makes (100, 100) the reference for later calls.
  EXPECT_TRUE(m_probe.MouseMovedBy(4, false));
  EXPECT_FALSE(m_probe.MouseMovedBy(4, false)) << "the reported position is the new reference";

  SendMove(m_receiver, QPoint(103, 97));
  // A call that answers false must leave the reference at (100, 100). Otherwise the next call,
  // with threshold 2, would measure no distance at all.
  EXPECT_FALSE(m_probe.MouseMovedBy(4, false)) << "3 pixels on both axes is below 4";
  EXPECT_TRUE(m_probe.MouseMovedBy(2, false));

  SendMove(m_receiver, QPoint(103, 120));
  // The reference is now (103, 97), so the pointer is 23 pixels away and only the missing button
  // makes this false. The reference stays, which lets the same position count once the button is
  // held.
  EXPECT_FALSE(m_probe.MouseMovedBy(4, true)) << "the left button is not held";
  SendMove(m_receiver, QPoint(103, 120), Qt::LeftButton);
  EXPECT_TRUE(m_probe.MouseMovedBy(4, true));
}

}  // namespace

namespace {

// The receiver of releases too.
class KeyLog : public QObject {
public:
  QStringList seen;

protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<const QKeyEvent*>(e);
      // One entry is a sign for press or release, the key number and an r for a repeat: a repeated
      // press of A, key 65, reads "+65r".
      seen << QStringLiteral("%1%2%3")
                  .arg(e->type() == QEvent::KeyPress ? QStringLiteral("+") : QStringLiteral("-"))
                  .arg(key->key())
                  .arg(key->isAutoRepeat() ? QStringLiteral("r") : QString());
    }
    return QObject::event(e);
  }
};

void Send(QObject& to, QEvent::Type type, int key, bool repeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
  QCoreApplication::sendEvent(&to, &event);
}

}  // namespace

// Escape found held during long work: its queued press, repeats and release
// never reach the next receiver; the next Escape does. Another key first
// ends the swallowing without being taken.
TEST(InputPendingSwallow, TheQueuedEscapeIsTakenAwayOnceAndNothingElse) {
  InputPending& probe = InputPending::Instance();
  KeyLog log;
  probe.SwallowQueuedEscape();
  Send(log, QEvent::KeyPress, Qt::Key_Escape);
  Send(log, QEvent::KeyPress, Qt::Key_Escape, true);
  Send(log, QEvent::KeyRelease, Qt::Key_Escape);
  // The release ends the swallowing. Without that the next Escape, a new key press by the user,
  // would be lost as well.
  EXPECT_FALSE(probe.IsSwallowingEscape());
  Send(log, QEvent::KeyPress, Qt::Key_Escape);
  // Comparing the whole log also proves that the press, the repeat and the release before it left
  // no entry.
  EXPECT_EQ(log.seen, QStringList({QStringLiteral("+%1").arg(int(Qt::Key_Escape))}));

  log.seen.clear();
  probe.SwallowQueuedEscape();
  // This other key is delivered and ends the swallowing, so the Escape behind it arrives too.
  Send(log, QEvent::KeyPress, Qt::Key_A);
  Send(log, QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_FALSE(probe.IsSwallowingEscape());
  EXPECT_EQ(log.seen, QStringList({QStringLiteral("+%1").arg(int(Qt::Key_A)),
                                   QStringLiteral("+%1").arg(int(Qt::Key_Escape))}));
}
