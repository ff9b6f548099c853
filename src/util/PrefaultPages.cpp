// Populating fresh pages on several threads before a single thread fills them,
// and releasing pages ahead of a large free.
#include "util/PrefaultPages.h"

#include "util/ParallelParts.h"

#include <QtGlobal>

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Below this one thread's faults cost less than starting threads.
constexpr std::size_t kWorthThreads = std::size_t(4) << 20;
// The piece of memory a part populates at least.
constexpr std::size_t kPartBytes = std::size_t(1) << 20;

}  // namespace

void PrefaultPages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  if (bytes < kWorthThreads)
    return;
  const auto page = quintptr(sysconf(_SC_PAGESIZE));
  // Only whole pages inside the range: a page shared with other data is
  // touched by its own writes.
  const quintptr begin = (quintptr(data) + page - 1) & ~(page - 1);
  const quintptr end = (quintptr(data) + bytes) & ~(page - 1);
  if (end <= begin)
    return;
  const std::size_t pages = std::size_t(end - begin) / page;
  const std::size_t pagesAPart = std::max<std::size_t>(1, kPartBytes / page);
  const qsizetype parts = std::min(UsableProcessors(), qsizetype((pages + pagesAPart - 1) / pagesAPart));
  ForEachPart(pages, std::max<qsizetype>(parts, 1), [&](qsizetype, std::size_t from, std::size_t to) {
    // Refused on kernels without it (EINVAL): the writes fault the pages in.
    madvise(reinterpret_cast<void*>(begin + from * page), (to - from) * page, MADV_POPULATE_WRITE);
  });
#else
  Q_UNUSED(data);
  Q_UNUSED(bytes);
#endif
}

void ReleasePages(void* data, std::size_t bytes) {
#ifdef __linux__
  const auto page = quintptr(sysconf(_SC_PAGESIZE));
  // Only whole pages inside the range: the allocator keeps its own words
  // just before it.
  const quintptr begin = (quintptr(data) + page - 1) & ~(page - 1);
  const quintptr end = (quintptr(data) + bytes) & ~(page - 1);
  if (end > begin)
    madvise(reinterpret_cast<void*>(begin), std::size_t(end - begin), MADV_DONTNEED);
#else
  Q_UNUSED(data);
  Q_UNUSED(bytes);
#endif
}
