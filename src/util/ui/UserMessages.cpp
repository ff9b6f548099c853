// Plain message boxes.
#include "util/ui/UserMessages.h"

#include "platform/LocalText.h"
#include "platform/MessageBoxService.h"
#include "util/DelimitedFields.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int AskSaveDiscardCancel(const QString& text, const QString& caption) {
  const QStringList labels{QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")};
  const tv::CustomMessageBox box{text, caption, MB_ICONQUESTION, labels, IDYES};
  return tv::CurrentMessageBoxService().ShowCustom(box, [&] {
    QMessageBox question(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                         QApplication::activeWindow());
    question.setTextFormat(Qt::PlainText);
    QPushButton* save = question.addButton(tv::LocalText(labels[0]), QMessageBox::AcceptRole);
    QPushButton* discard = question.addButton(tv::LocalText(labels[1]), QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(tv::LocalText(labels[2]), QMessageBox::RejectRole);
    question.setDefaultButton(save);
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() == save)
      return IDYES;
    return question.clickedButton() == discard ? IDNO : IDCANCEL;
  });
}

bool AskYesNo(const QString& text) {
  return tv::MessageBox(text, MB_YESNO) == IDYES;
}

void ShowMessage(const QString& text) {
  tv::MessageBox(text, MB_OK);
}

void ShowMessageWithLines(const QString& text, const QStringList& lines) {
  ShowMessage(text + JoinLinesLf(lines));
}
