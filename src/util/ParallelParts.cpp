#include "util/ParallelParts.h"

#include <algorithm>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

// Each part holds at least this many entries, and there are no more parts
// than this.
constexpr std::size_t kPartSize = 65536;
constexpr qsizetype kMostParts = 8;
constexpr std::size_t kHeavyPartSize = 4096;
constexpr qsizetype kMostHeavyParts = 16;

}  // namespace

// A process bound to two of many gains nothing from more threads than two,
// it only switches between them.
qsizetype UsableProcessors() {
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
    return qsizetype(CPU_COUNT(&allowed));
#endif
  return std::max<qsizetype>(qsizetype(std::thread::hardware_concurrency()), 1);
}

qsizetype PartsForCount(std::size_t count) {
  if (count < kPartSize)
    return 1;
  return std::clamp<qsizetype>(UsableProcessors(), 1, kMostParts);
}

qsizetype PartsForHeavyWork(std::size_t count) {
  if (count < 2 * kHeavyPartSize)
    return 1;
  const qsizetype processors = UsableProcessors();
  return std::clamp<qsizetype>(std::min(processors, qsizetype(count / kHeavyPartSize)), 1, kMostHeavyParts);
}

std::size_t HeavyWorkCountForMostParts() {
  return kHeavyPartSize * std::size_t(kMostHeavyParts);
}

void ForEachPart(std::size_t count, qsizetype parts,
                 const std::function<void(qsizetype part, std::size_t from, std::size_t to)>& work) {
  parts = std::max<qsizetype>(parts, 1);
  const auto run = [&](qsizetype part) {
    work(part, count * std::size_t(part) / std::size_t(parts), count * std::size_t(part + 1) / std::size_t(parts));
  };
  // Threads of their own: a pool's idle threads can take longer to wake
  // than new ones take to start.
  std::vector<std::jthread> threads;
  threads.reserve(std::size_t(parts - 1));
  for (qsizetype part = 1; part < parts; ++part)
    threads.emplace_back(run, part);
  run(0);
}
