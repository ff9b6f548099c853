#include "app/ui/AutoSaveRecovery.h"

#include "platform/MessageBoxService.h"

#include <QDir>

QString LeftAutoSaveCopyQuestion(const QString& name, const QString& saved, bool untitled, int index,
                                 int count) {
  const QString which = count > 1 ? QStringLiteral(" (%1 of %2)").arg(index).arg(count) : QString();
  const QString kept =
      untitled ? QStringLiteral("it is removed when Trelvar next ends normally")
               : QStringLiteral(
                     "it stays with the drawing's auto-save copies and is offered when the drawing opens");
  return QStringLiteral(
             "Trelvar did not end normally, and it left an auto-save copy%1 of\n\n%2\n\n"
             "auto-saved %3.\n\nOpen it now?\n\n"
             "Yes = Open the copy (save it to keep its work)\n"
             "No = Discard the copy\n"
             "Cancel = Keep the copy for now (%4)")
      .arg(which, name, saved, kept);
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
    const int answer = tv::MessageBox(question, MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDNO) {
      AutoSaveSession::Discard(copy);
      continue;
    }
    if (answer == IDYES && open(copy))
      ++opened;
  }
  return opened;
}
