// The numbering of the text indexer: the default next text of an indexed
// text, and the list of texts that its copies carry, from the indexed text
// and the next pattern (the text of the first copy).
#pragma once

#include <QString>
#include <QStringList>

namespace TextIndexSequence {

// The most texts a list holds.
inline constexpr int kMaxEntries = 100;

// The text after the indexed one: a number that does not begin with "0" gives
// its integer part plus one; otherwise the last run of digits counts up with
// carry and keeps its width ("A-19" -> "A-20", "007" -> "008", "99" -> "100");
// without digits, the character after the first one.
[[nodiscard]] QString DefaultNextText(const QString& text);

// The texts of copies 1, 2, ... for the indexed text and next pattern (an
// empty pattern takes the default next text). False, with the list empty, when
// the pattern gives no sequence (the same text or number, or the indexed text
// with more after it).
[[nodiscard]] bool BuildList(const QString& indexed, const QString& nextPattern, QStringList& list);

// The error shown when BuildList finds no sequence.
[[nodiscard]] QString NoSequenceMessage();

}  // namespace TextIndexSequence
