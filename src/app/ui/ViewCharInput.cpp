// The view's key presses as typed characters of the command processor.
#include "app/ui/ViewCharInput.h"

#include "commands/CCommandProcessor.h"

#include <QKeyEvent>
#include <QWidget>

ViewCharInput::ViewCharInput(QWidget& view, CCommandProcessor& processor)
    : QObject(&view), m_processor(processor) {
  view.installEventFilter(this);
}

ViewCharInput* ViewCharInput::Install(QWidget& view, CCommandProcessor& processor) {
  return new ViewCharInput(view, processor);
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

bool ViewCharInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress)
    return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const char16_t character = CharacterOf(key->key(), key->text());
  if (character == 0)
    return false;
  m_processor.CharInput(character, 1, 0);
  return true;
}
