// Block pool of node links, with a few spare blocks kept between operations.
#include "geometry/polygon/PolyNodeLink.h"

#include "geometry/polygon/PolyError.h"

#include <new>

namespace {

constexpr std::size_t kSpareBlocks = 16;

// Room for every spare block is reserved at once, so that giving blocks back never
// allocates. Never destroyed, like the record pools.
std::vector<std::unique_ptr<PolyNodeLink[]>>& SpareBlocks() {
  static auto& spare = *[] {
    auto* blocks = new std::vector<std::unique_ptr<PolyNodeLink[]>>;
    blocks->reserve(kSpareBlocks);
    return blocks;
  }();
  return spare;
}

}  // namespace

void PolyLinkPool::NewBlock() {
  std::vector<std::unique_ptr<PolyNodeLink[]>>& spare = SpareBlocks();
  try {
    m_blocks.reserve(m_blocks.size() + 1);
    if (spare.empty()) {
      m_blocks.push_back(std::make_unique_for_overwrite<PolyNodeLink[]>(kBlockSize));
    } else {
      m_blocks.push_back(std::move(spare.back()));
      spare.pop_back();
    }
  } catch (const std::bad_alloc&) {
    throw CPolyEngineError(kPolyOutOfMemory);
  }
  m_used = 0;
}

void PolyLinkPool::LinkPoolFree() {
  std::vector<std::unique_ptr<PolyNodeLink[]>>& spare = SpareBlocks();
  for (std::unique_ptr<PolyNodeLink[]>& block : m_blocks) {
    if (spare.size() == kSpareBlocks)
      break;
    spare.push_back(std::move(block));
  }
  m_blocks.clear();
  m_used = kBlockSize;
}
