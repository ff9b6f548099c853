// Typed characters of the drawing view for the command processor: the view's
// keyboard handling is not there yet, so this filter on the view hands each
// character of a key press to the processor's character input.
#pragma once

#include <QObject>

class CCommandProcessor;
class QWidget;

class ViewCharInput : public QObject {
public:
  // Filters the view's key presses from now on; the view owns the filter.
  static ViewCharInput* Install(QWidget& view, CCommandProcessor& processor);

  // The character a key press types: Escape, Enter, Backspace and Tab by key,
  // others by their text; 0 for keys that type nothing (arrows, function keys).
  static char16_t CharacterOf(int key, const QString& text);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  ViewCharInput(QWidget& view, CCommandProcessor& processor);

  CCommandProcessor& m_processor;
};
