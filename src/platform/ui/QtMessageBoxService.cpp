// QMessageBox behind the message-box service.
#include "platform/ui/QtMessageBoxService.h"

#include "platform/LocalText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace tv {

namespace {

// Turns a Windows answer code into Qt's button; IDOK and any code not listed become Ok. AnswerOf
// is the way back, so a new answer needs a case in both.
QMessageBox::StandardButton ButtonOf(int answer) {
  switch (answer) {
    case IDCANCEL:
      return QMessageBox::Cancel;
    case IDABORT:
      return QMessageBox::Abort;
    case IDRETRY:
      return QMessageBox::Retry;
    case IDIGNORE:
      return QMessageBox::Ignore;
    case IDYES:
      return QMessageBox::Yes;
    case IDNO:
      return QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

// The default covers Ok and also any button value without a case here.
int AnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Cancel:
      return IDCANCEL;
    case QMessageBox::Abort:
      return IDABORT;
    case QMessageBox::Retry:
      return IDRETRY;
    case QMessageBox::Ignore:
      return IDIGNORE;
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    default:
      return IDOK;
  }
}

// The mask drops the other bits of the type, such as the button set, which would otherwise keep
// the cases from matching.
QMessageBox::Icon IconOf(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// A box that ignores Escape and the close box when its button set has no
// answer for them.
class Box : public QMessageBox {
public:
  explicit Box(bool escapable, QWidget* parent) : QMessageBox(parent), m_escapable(escapable) {}

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!m_escapable && event->key() == Qt::Key_Escape) {
      // Accepted, so the key neither reaches QMessageBox's own Escape handling nor passes on to a
      // parent widget.
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // An ignored close event leaves the box open. Show also removes the close button, but a close
    // request can still arrive by other ways, such as the window system.
    if (!m_escapable) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

private:
  bool m_escapable;
};

}  // namespace

int QtMessageBoxService::Show(const QString& text, const QString& caption, unsigned type) {
  // 0 means the type has no answer for Escape. This one value decides whether the box can be
  // escaped, whether it has a close button, and what is answered when no button was clicked.
  const int escapeAnswer = EscapeMessageBoxAnswer(type);
  Box box(escapeAnswer != 0, QApplication::activeWindow());
  box.setWindowTitle(caption);
  // The program's texts hold '<' and '>' ("< %s >"); they are never markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(IconOf(type));
  // The buttons must be added before the default and escape buttons are chosen, since both are
  // looked up among those already in the box.
  for (int answer : MessageBoxButtons(type)) {
    // A translation replaces only the label. The button stays the same standard button, so the
    // answer does not depend on the language.
    QPushButton* button = box.addButton(ButtonOf(answer));
    if (HasTextTranslator())
      button->setText(LocalText(button->text()));
  }
  box.setDefaultButton(ButtonOf(DefaultMessageBoxAnswer(type)));
  if (escapeAnswer != 0)
    box.setEscapeButton(box.button(ButtonOf(escapeAnswer)));
  else
    box.setWindowFlag(Qt::WindowCloseButtonHint, false);
  // Blocks in its own event loop until the box is closed.
  box.exec();
  // No clicked button means the box ended some other way; then the escape answer counts, or the
  // default answer for a type that has none.
  if (QAbstractButton* clicked = box.clickedButton())
    return AnswerOf(box.standardButton(clicked));
  return escapeAnswer != 0 ? escapeAnswer : DefaultMessageBoxAnswer(type);
}

}  // namespace tv
