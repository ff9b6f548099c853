// The view's key presses and releases for its keyboard handlers.
#include "app/ui/ViewCharInput.h"

#include "app/ui/CVantroView.h"

#include <QKeyEvent>

// Turns the view's Qt key events into calls on the view's own key handlers. Install gives the view
// its command processor and then creates the filter, which has the view as QObject parent and so
// is deleted with it. For a key that may be a shortcut, eventFilter first settles whether the view
// or the shortcut gets it, then hands presses and releases to DeliverKey. DeliverKey is static and
// keeps no state, so it serves keys from outside the filter in the same way.
ViewCharInput::ViewCharInput(CVantroView& view) : QObject(&view), m_view(view) {
  view.installEventFilter(this);
}

ViewCharInput* ViewCharInput::Install(CVantroView& view, CCommandProcessor& processor) {
  view.SetCommandProcessor(&processor);
  return new ViewCharInput(view);
}

char16_t ViewCharInput::CharacterOf(int key, const QString& text) {
  switch (key) {
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    default:
      break;
  }
  // Control characters other than the ones above are no typing.
  if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
    return 0;
  return text.at(0).unicode();
}

bool ViewCharInput::OverridesShortcut(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::MetaModifier))
    return false;
  if (!modifiers.testFlag(Qt::ControlModifier))
    return true;
  if (modifiers.testFlag(Qt::ShiftModifier))
    return false;
  // Ctrl+C goes to the view, while Ctrl+Shift+C was turned down above and stays a shortcut.
  return event.key() == Qt::Key_C || event.key() == Qt::Key_X || event.key() == Qt::Key_V;
}

bool ViewCharInput::DeliverKey(CVantroView& view, const QKeyEvent& event) {
  if (view.PreTranslateKey(event))
    return true;
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  const int key = CVantroView::VirtualKeyOf(event);
  // A Meta hot key ends here without OnKeyDown or OnChar; its release still reaches OnKeyUp below.
  if (event.type() == QEvent::KeyPress && event.modifiers().testFlag(Qt::MetaModifier) &&
      ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
    view.OnHotKey(char16_t(key));
    return true;
  }
  if (event.type() == QEvent::KeyRelease) {
    // Qt reports a held key as repeated release and press pairs. Dropping the repeated releases
    // leaves one OnKeyUp for the whole hold.
    if (!event.isAutoRepeat())
      view.OnKeyUp(key);
    return true;
  }
  const bool alt = event.modifiers().testFlag(Qt::AltModifier);
  view.OnKeyDown(key, event.isAutoRepeat() ? 2 : 1, shift, ctrl, alt);
  // Ctrl and Alt combinations type nothing.
  if (ctrl || alt)
    return true;
  if (const char16_t character = CharacterOf(event.key(), event.text()); character != 0)
    view.OnChar(character, 1, shift, ctrl);
  return true;
}

bool ViewCharInput::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      if (OverridesShortcut(*static_cast<QKeyEvent*>(event))) {
        // Accepting a ShortcutOverride makes Qt send the key on as an ordinary KeyPress instead of
        // firing the shortcut.
        event->accept();
        return true;
      }
      // A shortcut takes the key: it still ends a Ctrl tap.
      if (static_cast<QKeyEvent*>(event)->key() < Qt::Key_Shift ||
          static_cast<QKeyEvent*>(event)->key() > Qt::Key_Alt)
        m_view.EndCtrlTiming();
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return DeliverKey(m_view, *static_cast<QKeyEvent*>(event));
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
