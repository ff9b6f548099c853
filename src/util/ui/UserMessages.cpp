// Plain message boxes.
#include "util/ui/UserMessages.h"

#include "platform/LocalText.h"
#include "platform/MessageBoxService.h"
#include "util/DelimitedFields.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

namespace {

// The buttons' texts as shown, each with a keyboard letter of its own, as
// the standard boxes' Yes and No have: its first letter or digit that no
// button before it took. A '&' of the text itself shows as it is.
QStringList WithKeyboardLetters(const QStringList& labels) {
  QStringList shown;
  // Holds lower-case letters, so "S" and "s" count as the same key. Earlier labels choose first.
  QSet<QChar> taken;
  for (const QString& label : labels) {
    QString text = tv::LocalText(label);
    // Must come before the marker is inserted, or the marker would be doubled too and show as a
    // plain character.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar letter = text[i].toLower();
      // After "&Save" has taken s, "Stop" becomes "S&top". A text with no free letter or digit
      // stays without a marker.
      if (text[i].isLetterOrNumber() && !taken.contains(letter)) {
        taken.insert(letter);
        text.insert(i, QLatin1Char('&'));
        // The insertion moved this letter one place on; going further would mark a second one.
        break;
      }
    }
    shown << text;
  }
  return shown;
}

}  // namespace

int AskSaveDiscardCancel(const QString& text, const QString& caption) {
  const QStringList labels{QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")};
  const tv::CustomMessageBox box{text, caption, MB_ICONQUESTION, labels, IDYES};
  // The service gets the description of the box and a lambda that builds the real one. The lambda
  // captures locals by reference, so it must not outlive this call.
  return tv::CurrentMessageBoxService().ShowCustom(box, [&] {
    QMessageBox question(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                         QApplication::activeWindow());
    // Otherwise Qt would guess the format, and a text that looks like HTML would lose its tags.
    question.setTextFormat(Qt::PlainText);
    const QStringList shown = WithKeyboardLetters(labels);
    QPushButton* save = question.addButton(shown[0], QMessageBox::AcceptRole);
    QPushButton* discard = question.addButton(shown[1], QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(shown[2], QMessageBox::RejectRole);
    question.setDefaultButton(save);
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() == save)
      return IDYES;
    // Escape and the close box report the escape button, so they end as IDCANCEL here.
    return question.clickedButton() == discard ? IDNO : IDCANCEL;
  });
}

int AskWithButtons(const QString& text, const QString& caption, unsigned icon, const QStringList& labels,
                   const std::vector<int>& answers, int defaultAnswer) {
  const tv::CustomMessageBox box{text, caption, icon, labels, defaultAnswer};
  return tv::CurrentMessageBoxService().ShowCustom(box, [&] {
    // The mask drops other flags before the comparison; a kind not listed below shows no icon.
    const unsigned kind = icon & MB_ICONMASK;
    const QMessageBox::Icon shown = kind == MB_ICONWARNING       ? QMessageBox::Warning
                                    : kind == MB_ICONERROR       ? QMessageBox::Critical
                                    : kind == MB_ICONINFORMATION ? QMessageBox::Information
                                    : kind == MB_ICONQUESTION    ? QMessageBox::Question
                                                                 : QMessageBox::NoIcon;
    QMessageBox question(shown, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    question.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> buttons;
    const QStringList texts = WithKeyboardLetters(labels);
    // The shorter list sets the number of buttons: three labels with two answers show two.
    for (qsizetype i = 0; i < labels.size() && size_t(i) < answers.size(); ++i) {
      // One role for all: the buttons stay in the order given.
      buttons.push_back(question.addButton(texts[i], QMessageBox::ActionRole));
      // If several answers equal the default, the last such button keeps it.
      if (answers[size_t(i)] == defaultAnswer)
        question.setDefaultButton(buttons.back());
    }
    // Escape and the close box press a button of their own, never shown.
    QPushButton* escape = question.addButton(QMessageBox::Cancel);
    // Action buttons do not count as a way out, so with several of them and no escape button
    // Escape would have no effect.
    escape->hide();
    question.setEscapeButton(escape);
    question.exec();
    // Buttons and answers share their index. The hidden button is not in the list, so it falls
    // through to IDCANCEL.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (question.clickedButton() == buttons[i])
        return answers[i];
    return IDCANCEL;
  });
}

bool AskYesNo(const QString& text) {
  // Any result other than IDYES counts as no.
  return tv::MessageBox(text, MB_YESNO) == IDYES;
}

void ShowMessage(const QString& text) {
  tv::MessageBox(text, MB_OK);
}

void ShowMessageWithLines(const QString& text, const QStringList& lines) {
  // Nothing is put between the two parts, so the text must end in its own line break if the lines
  // are to start on a new one.
  ShowMessage(text + JoinLinesLf(lines));
}
