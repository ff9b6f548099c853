#include "app/ui/AutoSaveRecovery.h"

#include "util/ui/UserMessages.h"

#include <QCoreApplication>
#include <QDir>

QStringList LeftAutoSaveCopyButtons() {
  return {QStringLiteral("Open"), QStringLiteral("Keep for later"), QStringLiteral("Discard")};
}

QStringList DiscardLeftCopyButtons() {
  return {QStringLiteral("Discard"), QStringLiteral("Back")};
}

QString LeftAutoSaveCopyQuestion(const QString& name, const QString& saved, bool untitled, int index,
                                 int count, bool keptForLater) {
  const QString which = count > 1 ? QStringLiteral(" (%1 of %2)").arg(index).arg(count) : QString();
  const QString escape =
      untitled ? QStringLiteral("keeps the copy until Trelvar next ends normally")
               : QStringLiteral("keeps the copy with the drawing's auto-save copies, offered when the drawing opens");
  const QString why = keptForLater
                          ? QStringLiteral("Kept for later at an earlier start: an auto-save copy%1 of\n\n%2\n\n"
                                           "auto-saved %3.\n\n")
                          : QStringLiteral("Trelvar did not end normally, and it left an auto-save copy%1 of\n\n%2\n\n"
                                           "auto-saved %3.\n\n");
  return (why + QStringLiteral(
             "Open: open the copy (save it to keep its work)\n"
             "Keep for later: keep the copy and offer it again at the next start\n"
             "Discard: delete the copy\n\n"
             "Escape %4."))
      .arg(which, name, saved, escape);
}

QString DiscardLeftCopyQuestion(const QString& name, bool untitled) {
  const QString why = untitled ? QStringLiteral("which was never saved")
                               : QStringLiteral("newer than the drawing's saved file");
  return QStringLiteral(
             "The auto-save copy is the only copy of the work in\n\n%1\n\n(%2). "
             "Its work is lost once the copy is deleted.\n\nDiscard it?")
      .arg(name, why);
}

int OfferLeftAutoSaveCopies(AutoSaveSession& session, const OpenLeftCopy& open) {
  const std::vector<AutoSaveSession::LeftCopy> left = session.ClaimLeftCopies();
  const QString caption = QCoreApplication::applicationName();
  int opened = 0;
  int index = 0;
  for (const AutoSaveSession::LeftCopy& copy : left) {
    ++index;
    const bool untitled = copy.drawing.isEmpty();
    const QString name = untitled ? copy.name : QDir::toNativeSeparators(copy.drawing);
    const QString question =
        LeftAutoSaveCopyQuestion(name, copy.saved.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), untitled, index,
                                 int(left.size()), copy.keptForLater);
    // Every copy offered holds work no file has (one older than its drawing
    // is not offered), so a discard is asked once more.
    int answer = IDCANCEL;
    do {
      answer = AskWithButtons(question, caption, MB_ICONWARNING, LeftAutoSaveCopyButtons(),
                              {kOpenLeftCopy, kKeepLeftCopyForLater, kDiscardLeftCopy}, kOpenLeftCopy);
    } while (answer == kDiscardLeftCopy &&
             AskWithButtons(DiscardLeftCopyQuestion(name, untitled), caption, MB_ICONWARNING,
                            DiscardLeftCopyButtons(), {kDiscardLeftCopy, IDCANCEL}, IDCANCEL) != kDiscardLeftCopy);
    if (answer == kDiscardLeftCopy)
      AutoSaveSession::Discard(copy);
    else if (answer == kKeepLeftCopyForLater)
      session.KeepForLater(copy);
    else if (answer == kOpenLeftCopy && open(copy))
      ++opened;
  }
  return opened;
}
