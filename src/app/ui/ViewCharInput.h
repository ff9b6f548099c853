// The drawing view's keyboard road: a filter on the view that hands each key
// press to the view's pre-translation, key-down and character handlers and
// each release to its key-up handler, and keeps Qt's shortcuts from taking
// the keys that type command codes.
#pragma once

#include <QObject>

class CCommandProcessor;
class CVantroView;
class QKeyEvent;

class ViewCharInput : public QObject {
public:
  // Filters the view's keys from now on; the view owns the filter.
  static ViewCharInput* Install(CVantroView& view, CCommandProcessor& processor);

  // The character a key press types: Escape, Enter, Backspace and Tab by key,
  // others by their text; 0 for keys that type nothing (arrows, function keys).
  static char16_t CharacterOf(int key, const QString& text);
  // The view's whole handling of one key press or release (also for keys the
  // main window sends on); true when the view used it.
  static bool DeliverKey(CVantroView& view, const QKeyEvent& event);
  // A key that the view takes before any shortcut: everything without Ctrl or
  // Alt, and the clipboard keys.
  static bool OverridesShortcut(const QKeyEvent& event);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit ViewCharInput(CVantroView& view);

  CVantroView& m_view;
};
