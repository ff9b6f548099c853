// Splitting a pass over a large array between threads: a million entries
// are looked at in a few milliseconds on several threads.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <functional>

// The processors this process may run on (its affinity mask), at least one.
qsizetype UsableProcessors();

// How many parts a pass over count entries should be split into: one below
// a size where threads pay, else one a processor up to a few.
qsizetype PartsForCount(std::size_t count);
// The same for work of microseconds an entry: threads pay from a few
// thousand entries, and every processor helps (up to 16).
qsizetype PartsForHeavyWork(std::size_t count);
// A count from which PartsForHeavyWork answers the same for any larger one:
// a pass that only counts may stop there.
std::size_t HeavyWorkCountForMostParts();

// Runs work(part, from, to) over the parts of [0, count), the first on the
// calling thread, each other on a thread of its own; returns when all are
// done. The work must not throw. Work that writes through its captures per
// entry makes the threads wait on each other: read them into locals first.
void ForEachPart(std::size_t count, qsizetype parts,
                 const std::function<void(qsizetype part, std::size_t from, std::size_t to)>& work);
