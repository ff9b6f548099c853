// The one walk over a dialog's child widgets that puts its texts in the
// user's language.
#include "controls/DialogTexts.h"

#include "platform/LocalText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

// Sets only a text that has a translation: setting a label's text would drop
// its picture, and an unchanged text need not be laid out again.
template <class Setter>
void SetLocal(const QString& english, Setter set) {
  const QString local = tv::LocalText(english);
  if (local != english)
    set(local);
}

}  // namespace

void TranslateDialogTexts(QWidget& dialog) {
  if (!tv::HasTextTranslator())
    return;
  SetLocal(dialog.windowTitle(), [&dialog](const QString& text) { dialog.setWindowTitle(text); });
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(child))
      SetLocal(label->text(), [label](const QString& text) { label->setText(text); });
    else if (auto* button = qobject_cast<QAbstractButton*>(child))
      SetLocal(button->text(), [button](const QString& text) { button->setText(text); });
    else if (auto* group = qobject_cast<QGroupBox*>(child))
      SetLocal(group->title(), [group](const QString& text) { group->setTitle(text); });
  }
}
