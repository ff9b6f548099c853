#include "app/ui/AutoSaveRecovery.h"

#include "platform/LocalText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

// A box with a button per answer (the first the default) and Escape and the
// close box answering IDCANCEL, through the message-box service.
int AskWithButtons(const QString& text, unsigned icon, const QStringList& labels, const std::vector<int>& answers,
                   int defaultAnswer) {
  const tv::CustomMessageBox box{text, QCoreApplication::applicationName(), icon, labels, defaultAnswer};
  return tv::CurrentMessageBoxService().ShowCustom(box, [&] {
    QMessageBox question(icon == MB_ICONWARNING ? QMessageBox::Warning : QMessageBox::Question,
                         QCoreApplication::applicationName(), text, QMessageBox::NoButton,
                         QApplication::activeWindow());
    question.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> buttons;
    for (qsizetype i = 0; i < labels.size(); ++i) {
      buttons.push_back(question.addButton(tv::LocalText(labels[i]), QMessageBox::ActionRole));
      if (answers[size_t(i)] == defaultAnswer)
        question.setDefaultButton(buttons.back());
    }
    // Escape and the close box need a button of their own to press.
    QPushButton* escape = question.addButton(QMessageBox::Cancel);
    escape->hide();
    question.setEscapeButton(escape);
    question.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
      if (question.clickedButton() == buttons[i])
        return answers[i];
    return IDCANCEL;
  });
}

}  // namespace

QStringList LeftAutoSaveCopyButtons() {
  return {QStringLiteral("Open"), QStringLiteral("Keep for later"), QStringLiteral("Discard")};
}

QStringList DiscardOnlyCopyButtons() {
  return {QStringLiteral("Discard"), QStringLiteral("Back")};
}

QString LeftAutoSaveCopyQuestion(const QString& name, const QString& saved, bool untitled, int index,
                                 int count) {
  const QString which = count > 1 ? QStringLiteral(" (%1 of %2)").arg(index).arg(count) : QString();
  const QString kept =
      untitled ? QStringLiteral("until Trelvar next ends normally")
               : QStringLiteral("with the drawing's auto-save copies, offered when the drawing opens");
  return QStringLiteral(
             "Trelvar did not end normally, and it left an auto-save copy%1 of\n\n%2\n\n"
             "auto-saved %3.\n\n"
             "Open = Open the copy (save it to keep its work)\n"
             "Keep for later = Keep the copy and offer it again at the next start\n"
             "Discard = Delete the copy\n\n"
             "Escape keeps the copy %4.")
      .arg(which, name, saved, kept);
}

QString DiscardOnlyCopyQuestion(const QString& name) {
  return QStringLiteral(
             "The auto-save copy is the only copy of\n\n%1\n\nIts work is lost once it is deleted. "
             "Delete it?")
      .arg(name);
}

int OfferLeftAutoSaveCopies(AutoSaveSession& session, const OpenLeftCopy& open) {
  const std::vector<AutoSaveSession::LeftCopy> left = session.ClaimLeftCopies();
  int opened = 0;
  int index = 0;
  for (const AutoSaveSession::LeftCopy& copy : left) {
    ++index;
    const bool untitled = copy.drawing.isEmpty();
    const QString name = untitled ? copy.name : QDir::toNativeSeparators(copy.drawing);
    const QString question = LeftAutoSaveCopyQuestion(
        name, copy.saved.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), untitled, index, int(left.size()));
    // A drawing without a file of its own has nothing else of its work.
    const bool onlyCopy = untitled || !QFileInfo(copy.drawing).isFile();
    int answer = IDCANCEL;
    for (;;) {
      answer = AskWithButtons(question, MB_ICONWARNING, LeftAutoSaveCopyButtons(),
                              {kOpenLeftCopy, kKeepLeftCopyForLater, kDiscardLeftCopy}, kOpenLeftCopy);
      if (answer != kDiscardLeftCopy || !onlyCopy)
        break;
      if (AskWithButtons(DiscardOnlyCopyQuestion(name), MB_ICONWARNING, DiscardOnlyCopyButtons(),
                         {kDiscardLeftCopy, IDCANCEL}, IDCANCEL) == kDiscardLeftCopy)
        break;
    }
    if (answer == kDiscardLeftCopy) {
      AutoSaveSession::Discard(copy);
      continue;
    }
    if (answer == kKeepLeftCopyForLater)
      session.KeepForLater(copy);
    else if (answer == kOpenLeftCopy && open(copy))
      ++opened;
  }
  return opened;
}
