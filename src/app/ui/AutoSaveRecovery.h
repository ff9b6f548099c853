// At start: the auto-save copies that runs which did not end cleanly left
// are told, one drawing at a time, and each is opened, kept for later or
// thrown away, as the user answers.
#pragma once

#include "app/AutoSaveSession.h"

#include "platform/MessageBoxService.h"

#include <QString>
#include <QStringList>

#include <functional>

// The answers of the offer's buttons ("Open", "Keep for later", "Discard",
// in that order, Open the default); Escape and the close box answer IDCANCEL.
inline constexpr int kOpenLeftCopy = IDYES;
inline constexpr int kKeepLeftCopyForLater = IDRETRY;
inline constexpr int kDiscardLeftCopy = IDNO;
[[nodiscard]] QStringList LeftAutoSaveCopyButtons();
// The buttons of the second question before a copy goes: "Discard" and
// "Back" (IDCANCEL, the default, as are Escape and the close box), which
// asks the offer again.
[[nodiscard]] QStringList DiscardLeftCopyButtons();

// The question for one left copy: its drawing's name, when it was saved,
// which of how many it is, why it is there (a run that did not end normally,
// or the user's Keep for later), and what each answer does.
QString LeftAutoSaveCopyQuestion(const QString& name, const QString& saved, bool untitled, int index,
                                 int count, bool keptForLater = false);
// The second question before a copy is thrown away: it is the only copy of
// its work, as every copy offered is.
QString DiscardLeftCopyQuestion(const QString& name, bool untitled);

// Asks about every copy the session took over, newest first: Open opens it
// through `open`, which answers whether it opened; Keep for later keeps it
// past the clean end, to be offered again; Discard throws it away once the
// second question confirms it; Escape keeps it until the next clean end.
// Answers how many were opened; the caller refreshes the window.
using OpenLeftCopy = std::function<bool(const AutoSaveSession::LeftCopy&)>;
int OfferLeftAutoSaveCopies(AutoSaveSession& session, const OpenLeftCopy& open);
