// At start: the auto-save copies that runs which did not end cleanly left
// are told, one drawing at a time, and each is opened, thrown away or kept
// until the next clean end, as the user answers.
#pragma once

#include "app/AutoSaveSession.h"

#include <QString>

#include <functional>

// The question for one left copy: its drawing's name, when it was saved,
// which of how many it is, and what each answer does.
QString LeftAutoSaveCopyQuestion(const QString& name, const QString& saved, bool untitled, int index,
                                 int count);

// Asks about every copy the session took over, newest first (message boxes:
// Yes opens it through `open`, which answers whether it opened; No throws it
// away; Cancel keeps it). Answers how many were opened; the caller refreshes
// the window.
using OpenLeftCopy = std::function<bool(const AutoSaveSession::LeftCopy&)>;
int OfferLeftAutoSaveCopies(AutoSaveSession& session, const OpenLeftCopy& open);
