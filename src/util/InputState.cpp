// Keyboard and mouse state, and the application event filter that holds back
// key presses and wheel turns for long work to poll.
#include "util/InputState.h"

#include "platform/ClosedWindowKeys.h"
#include "util/UtilServices.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>

#include <deque>
#include <memory>

namespace {

// Minutes of typing at a key every 40 ms, or of a key held down, through
// the longest work (256 ran out in ten seconds of fast typing, and the keys
// beyond went to the dialog's grid); beyond it, input goes through.
constexpr std::size_t kMaxHeldEvents = 16384;
// Rounds of the main frame's pump of waiting events.
constexpr int kMaxPumpRounds = 100;

// Sits on the application object and sees events before their receivers do. It follows which keys
// are down at all times and, while a recording is open, moves presses and wheel turns into one
// queue in order of arrival. Polls take entries out of that queue, and the end of the outermost
// recording posts the remainder to the original receivers.
class InputFilter : public QObject {
public:
  struct Held {
    // The receiver can be destroyed while its event waits; the pointer then turns null and
    // EndRecording drops the event.
    QPointer<QObject> receiver;
    // A clone owned by the queue, because the event passed to the filter does not outlive its
    // delivery. It is a QKeyEvent whenever key.virtualKey is not 0, and the casts in KeyText and
    // TakeKeyPresses rely on that.
    std::unique_ptr<QEvent> event;
    RecordedKeyPress key;  // virtualKey 0 for a wheel turn
  };

  void BeginRecording();
  void EndRecording();
  bool TakeKeyPress(RecordedKeyPress& press);
  bool TakeEscape();
  [[nodiscard]] QString KeyText() const;
  QList<HeldKeyPress> TakeKeyPresses();
  [[nodiscard]] bool HasWheel() const;
  [[nodiscard]] bool IsDown(int virtualKey) const { return m_keysDown.contains(virtualKey); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  [[nodiscard]] bool Records() const;
  void Track(const QKeyEvent& key);

  // Number of open recordings; nested ones share one queue.
  int m_depth = 0;
  QPointer<QWindow> m_modalAtStart;
  // A key for a window that closed meanwhile (the work's dialog) is held too.
  std::unique_ptr<ClosedWindowKeys> m_closedWindowKeys;
  std::deque<Held> m_held;
  // Virtual codes of keys pressed and not yet released. KeyDown asks Qt instead for modifiers and
  // mouse buttons.
  QSet<int> m_keysDown;
};

// The pointer clears itself when the application deletes the filter. The polling functions and the
// scope's destructor use this instead of Filter, so they never create a filter just to find it
// empty.
QPointer<InputFilter>& FilterInstance() {
  static QPointer<InputFilter> filter;
  return filter;
}

// Creates the filter on first use and returns null while there is no application object, so
// callers must test the result.
InputFilter* Filter() {
  QPointer<InputFilter>& filter = FilterInstance();
  if (!filter && QCoreApplication::instance()) {
    // Owned by the application, so it goes with it.
    filter = new InputFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
  return filter;
}

int VirtualKeyOf(const QKeyEvent& key) {
  return VirtualKeyFromQtKey(key.key(), key.modifiers().testFlag(Qt::KeypadModifier));
}

void InputFilter::BeginRecording() {
  if (m_depth++ == 0) {
    m_modalAtStart = QGuiApplication::modalWindow();
    m_closedWindowKeys = std::make_unique<ClosedWindowKeys>();
  }
}

void InputFilter::EndRecording() {
  // An end without a matching begin is ignored, so the depth cannot go negative. With two scopes
  // open, the inner end takes it from 2 to 1 and delivers nothing.
  if (m_depth == 0 || --m_depth > 0)
    return;
  m_closedWindowKeys.reset();
  // What the work did not take reaches its windows now, in the order it came.
  std::deque<Held> held;
  held.swap(m_held);
  // postEvent takes ownership, hence the release. An entry whose receiver is gone keeps its event,
  // which is freed together with the local queue.
  for (Held& entry : held) {
    if (entry.receiver)
      QCoreApplication::postEvent(entry.receiver, entry.event.release());
  }
}

// Wheel turns are passed over and keep their place. Erasing the entry destroys the cloned event,
// so a press taken here is not delivered to its window later.
bool InputFilter::TakeKeyPress(RecordedKeyPress& press) {
  for (auto it = m_held.begin(); it != m_held.end(); ++it) {
    if (it->key.virtualKey != 0) {
      press = it->key;
      m_held.erase(it);
      return true;
    }
  }
  return false;
}

bool InputFilter::TakeEscape() {
  for (auto it = m_held.begin(); it != m_held.end(); ++it) {
    if (it->key.virtualKey == VK_ESCAPE || (it->key.ctrl && it->key.virtualKey == 'C')) {
      m_held.erase(it);
      return true;
    }
  }
  return false;
}

QString InputFilter::KeyText() const {
  QString text;
  for (const Held& entry : m_held) {
    if (entry.key.virtualKey != 0)
      text += static_cast<const QKeyEvent&>(*entry.event).text();
  }
  return text;
}

QList<HeldKeyPress> InputFilter::TakeKeyPresses() {
  QList<HeldKeyPress> presses;
  // Erasing yields the next position, so the iterator advances by itself only past wheel turns.
  // From wheel, A, wheel, B the caller gets A and B, and both wheel turns stay queued.
  for (auto it = m_held.begin(); it != m_held.end();) {
    if (it->key.virtualKey == 0) {
      ++it;
      continue;
    }
    const auto& key = static_cast<const QKeyEvent&>(*it->event);
    presses.append({key.key(), int(key.modifiers()), key.text()});
    // Must follow the append: the reference to the key event points into the entry erased here.
    it = m_held.erase(it);
  }
  return presses;
}

bool InputFilter::HasWheel() const {
  for (const Held& entry : m_held) {
    if (entry.key.virtualKey == 0)
      return true;
  }
  return false;
}

bool InputFilter::Records() const {
  // A modal window that closed meanwhile (the dialog of the work) leaves
  // the keys held: only one opened since gets its input.
  const QWindow* modal = QGuiApplication::modalWindow();
  // Suppose dialog A is modal at the start. Input is held while A is open and also after it
  // closes, when no window is modal; if dialog B then opens, input goes through to B.
  return m_depth > 0 && m_held.size() < kMaxHeldEvents && (modal == m_modalAtStart || modal == nullptr);
}

// Repeats are skipped because a held key can produce release and press pairs, and such a release
// would report the key as up while it is still down.
void InputFilter::Track(const QKeyEvent& key) {
  const int virtualKey = VirtualKeyOf(key);
  if (virtualKey == 0 || key.isAutoRepeat())
    return;
  if (key.type() == QEvent::KeyPress)
    m_keysDown.insert(virtualKey);
  else
    m_keysDown.remove(virtualKey);
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // Only the user's input counts and waits; events the program sends or
      // delivers again later go through untouched.
      if (!event->spontaneous())
        return false;
      const auto& key = static_cast<const QKeyEvent&>(*event);
      // Tracking comes before the recording test, so IsKeyDown stays current during long work even
      // for presses that never reach a window.
      Track(key);
      if (event->type() == QEvent::KeyRelease || !Records())
        return false;
      const int virtualKey = VirtualKeyOf(key);
      // Code 0 marks a wheel turn in the queue, so a key without a virtual code cannot be stored
      // and goes to its window.
      if (virtualKey == 0)
        return false;
      m_held.push_back({watched,
                        std::unique_ptr<QEvent>(event->clone()),
                        {virtualKey, key.modifiers().testFlag(Qt::ControlModifier)}});
      return true;
    }
    case QEvent::ShortcutOverride:
      // A held key must not trigger a shortcut on its way in.
      if (Records()) {
        // Accepting makes Qt deliver the key as an ordinary press instead of a shortcut; that
        // press then arrives in the case above and is held.
        event->accept();
        return true;
      }
      return false;
    case QEvent::Wheel:
      if (!event->spontaneous() || !Records())
        return false;
      // The empty braces leave virtualKey at 0, by which HasWheel finds the entry and the key
      // functions skip it.
      m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone()), {}});
      return true;
    case QEvent::ApplicationStateChange:
      // Releases made while another program has the keyboard never arrive here.
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
        m_keysDown.clear();
      return false;
    default:
      return false;
  }
}

// Left and right codes map to the same Qt modifier, so the two sides are not told apart. The
// output is left unset when the answer is false.
bool IsModifierKey(int virtualKey, Qt::KeyboardModifier& modifier) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
      modifier = Qt::ShiftModifier;
      return true;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      modifier = Qt::ControlModifier;
      return true;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
      modifier = Qt::AltModifier;
      return true;
    default:
      return false;
  }
}

bool IsMouseButtonCode(int virtualKey, Qt::MouseButton& button) {
  switch (virtualKey) {
    case VK_LBUTTON:
      button = Qt::LeftButton;
      return true;
    case VK_RBUTTON:
      button = Qt::RightButton;
      return true;
    case VK_MBUTTON:
      button = Qt::MiddleButton;
      return true;
    default:
      return false;
  }
}

// The key's state; asking the window system for the modifiers when `now` is set.
bool KeyDown(int virtualKey, bool now) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return false;
  Qt::KeyboardModifier modifier;
  // The `now` choice matters for modifiers alone; buttons and other keys give the same answer
  // either way.
  if (IsModifierKey(virtualKey, modifier))
    return (now ? QGuiApplication::queryKeyboardModifiers() : QGuiApplication::keyboardModifiers())
        .testFlag(modifier);
  Qt::MouseButton button;
  if (IsMouseButtonCode(virtualKey, button))
    return QGuiApplication::mouseButtons().testFlag(button);
  // This installs the filter if nobody has yet. A key already down at that moment is unknown until
  // it is pressed again.
  const InputFilter* filter = Filter();
  return filter && filter->IsDown(virtualKey);
}

}  // namespace

void InstallInputStateFilter() {
  Filter();
}

bool IsKeyDown(int virtualKey) {
  return KeyDown(virtualKey, true);
}

bool IsShiftDown() {
  return IsKeyStateDown(VK_SHIFT);
}

bool IsCtrlDown() {
  return IsKeyStateDown(VK_CONTROL);
}

bool IsAltDown() {
  return IsKeyStateDown(VK_MENU);
}

bool IsKeyStateDown(int virtualKey) {
  return KeyDown(virtualKey, false);
}

bool IsMouseButtonDown() {
  return IsKeyDown(VK_LBUTTON) || IsKeyDown(VK_MBUTTON) || IsKeyDown(VK_RBUTTON);
}

bool IsLeftButtonDown() {
  return IsKeyDown(VK_LBUTTON);
}

// Shift with the middle button gives 0x1 | 0x4 = 0x5 and returns true.
bool GetMouseKeyFlags(unsigned& flags) {
  flags = 0;
  if (IsKeyDown(VK_LBUTTON) || IsKeyDown(VK_MBUTTON))
    flags |= MK_LBUTTON;
  if (IsKeyDown(VK_RBUTTON))
    flags |= MK_RBUTTON;
  const bool shift = IsKeyDown(VK_SHIFT);
  if (shift)
    flags |= MK_SHIFT;
  if (IsKeyDown(VK_CONTROL))
    flags |= MK_CONTROL;
  return shift;
}

bool IsNavigationKey(int virtualKey) {
  // The range test relies on End, Home and the four arrows having consecutive virtual codes.
  return virtualKey >= VK_END && virtualKey <= VK_DOWN && !IsShiftDown() && !IsCtrlDown() && !IsAltDown();
}

bool IsFunctionKey(int virtualKey) {
  return virtualKey >= VK_F1 && virtualKey <= VK_F12;
}

// The events are posted, so this returns before they are handled. Being the program's own, they
// pass the filter untouched: they are neither held by a recording nor seen by IsKeyDown.
void PressKey(int virtualKey) {
  const int qtKey = QtKeyFromVirtualKey(virtualKey);
  if (qtKey == 0 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  QObject* target = QGuiApplication::focusObject();
  if (!target)
    target = QGuiApplication::focusWindow();
  if (!target)
    return;
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier));
}

InputRecordingScope::InputRecordingScope() {
  if (InputFilter* filter = Filter())
    filter->BeginRecording();
}

InputRecordingScope::~InputRecordingScope() {
  if (InputFilter* filter = FilterInstance())
    filter->EndRecording();
}

bool TakeRecordedKeyPress(RecordedKeyPress& press) {
  InputFilter* filter = FilterInstance();
  return filter && filter->TakeKeyPress(press);
}

bool TakeRecordedEscape() {
  InputFilter* filter = FilterInstance();
  return filter && filter->TakeEscape();
}

QString RecordedKeyText() {
  const InputFilter* filter = FilterInstance();
  return filter ? filter->KeyText() : QString();
}

QList<HeldKeyPress> TakeRecordedKeyPresses() {
  InputFilter* filter = FilterInstance();
  return filter ? filter->TakeKeyPresses() : QList<HeldKeyPress>();
}

// Each call consumes at most one press. With A and then Escape waiting, the first call discards A
// and the second sets the flag; TakeRecordedEscape would find Escape at once and keep A.
void CheckEscape(int& flag) {
  RecordedKeyPress press;
  // The flag is tested first, so once it is set no further keys are consumed.
  if (flag == 0 && TakeRecordedKeyPress(press) &&
      (press.virtualKey == VK_ESCAPE || (press.ctrl && press.virtualKey == 'C')))
    flag = 1;
}

void CheckMouseWheel(int& flag) {
  const InputFilter* filter = FilterInstance();
  if (flag == 0 && filter && filter->HasWheel())
    flag = 1;
}

// Handlers run inside this call, so the caller's state may have changed when it returns. The
// second pump handles what arrived during the sleep, which blocks the thread. With zero or a
// negative time both pumps still run.
void PumpSleepPump(int milliseconds) {
  auto pump = [] {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; dispatcher && round < kMaxPumpRounds; ++round) {
      // False means nothing was handled, so the pump stops early instead of using up its rounds.
      if (!dispatcher->processEvents(QEventLoop::AllEvents))
        break;
    }
  };
  pump();
  if (milliseconds > 0)
    QThread::msleep(static_cast<unsigned long>(milliseconds));
  pump();
}

void PostMacroText(const QString& text) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    // The lambda holds its own copy of the text, since it runs after this function has returned,
    // in the application object's thread.
    QMetaObject::invokeMethod(
        app,
        [text] {
          if (!text.isEmpty())
            RunMacroText(text);
        },
        Qt::QueuedConnection);
  }
}
