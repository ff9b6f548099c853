// The main window's keys for the drawing view.
#include "app/ui/FrameKeyboard.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/DocumentTabsAccess.h"
#include "app/ui/ViewCharInput.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool TakesTextItself(const QWidget& widget) {
  if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
      qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget))
    return true;
  const auto* combo = qobject_cast<const QComboBox*>(&widget);
  return combo && combo->isEditable();
}

// Keys that type nothing themselves but change what the next key types.
bool ShapesTheNextKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_AltGr ||
         key == Qt::Key_CapsLock || key == Qt::Key_Multi_key ||
         (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay);
}

class FrameKeyboard : public QObject {
public:
  explicit FrameKeyboard(CMainFrame& frame) : QObject(&frame), m_frame(frame) {
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    CVantroView* view = m_frame.FindView();
    if (!widget || !view || !widget->isWidgetType() || widget->window() != &m_frame)
      return false;
    if (widget == view || view->isAncestorOf(widget) || TakesTextItself(*widget))
      return false;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
      return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // A text box lets Shift alone (before a "+") pass to its parents: it is
    // still the box's, as its text comes next; other keys it lets pass
    // (Escape, the function keys) go to the view. The box is the window's own
    // focus widget: the application has none while no window is active, as
    // after a question box closed without a desktop.
    if (const QWidget* focus = m_frame.focusWidget();
        focus && focus != widget && TakesTextItself(*focus) && ShapesTheNextKey(key.key()))
      return false;
    if (key.modifiers().testFlag(Qt::AltModifier) || key.key() == Qt::Key_Alt)
      return false;
    if (type == QEvent::ShortcutOverride) {
      if (!ViewCharInput::OverridesShortcut(key))
        return false;
      event->accept();
      return true;
    }
    // Taking the focus also ends the menu bar's keyboard navigation.
    if (type == QEvent::KeyPress)
      view->setFocus(Qt::ShortcutFocusReason);
    ViewCharInput::DeliverKey(*view, key);
    return true;
  }

private:
  CMainFrame& m_frame;
};

}  // namespace

void InstallFrameKeyboard(CMainFrame& frame) {
  frame.View().SetDrawingTabs(&frame.TabsAccess());
  new FrameKeyboard(frame);
}
