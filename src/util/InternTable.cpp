// The shared text table: entries counted by their handles, each freed with
// its last, the room of freed ones taken again lowest first, and a chunk
// whose entries are all free given back.
#include "util/InternTable.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <utility>

namespace {

// The last texts a thread interned in the shared table: a load interns the
// same few names millions of times, and these answer without the lock. An
// entry is looked for at the slot of its characters' address (a text read
// again shares them), then at the slot of its contents. Each slot holds a
// stock of references to its name, so a matching data pointer is the same
// text and the number stays that text's.
struct RecentTexts {
  static constexpr int kSize = 32;
  QString text[kSize];
  InternedCredits names[kSize];

  void Remember(int slot, const QString& value, InternedString&& name) {
    text[slot] = value;
    names[slot].Hold(std::move(name));
  }
  void Forget() {
    for (int i = 0; i < kSize; ++i) {
      names[i].Reset();
      text[i] = QString();
    }
  }
};

thread_local RecentTexts t_recent;

int AddressSlot(const QString& text) {
  return int((reinterpret_cast<std::uintptr_t>(text.constData()) >> 4) % RecentTexts::kSize);
}

}  // namespace

InternTable::InternTable(std::uint32_t capacity) : InternTable(capacity, false) {}

InternTable::InternTable(std::uint32_t capacity, bool shared)
    : m_shared(shared),
      m_chunks(new std::atomic<Entry*>[kMaxChunks]),
      m_capacity(std::min(capacity, kMaxTexts)),
      m_chunkUsed(kMaxChunks, 0),
      m_chunkFirstFree(kMaxChunks, 0) {
  for (std::uint32_t i = 0; i < kMaxChunks; ++i)
    m_chunks[i].store(nullptr, std::memory_order_relaxed);
  // Number 0, the null text, is never looked up nor freed.
  m_chunks[0].store(new Entry[kChunkSize], std::memory_order_release);
  m_chunkUsed[0] = 1;
  m_chunkFirstFree[0] = 1;
  m_chunksWithRoom.insert(0);
}

InternTable::~InternTable() {
  for (std::uint32_t i = 0; i < kMaxChunks; ++i)
    delete[] m_chunks[i].load(std::memory_order_relaxed);
}

std::uint32_t InternTable::Intern(const QString& text) {
  if (text.isNull())
    return 0;
  if (!m_shared)
    return InternLocked(text, 1);
  RecentTexts& recent = t_recent;
  const int spot = AddressSlot(text);
  if (recent.names[spot].Id() != 0 && recent.text[spot].constData() == text.constData() &&
      recent.text[spot].size() == text.size()) {
    InternedString name = recent.names[spot].Next();
    return std::exchange(name.m_id, 0);
  }
  const int slot = int(qHash(text) % RecentTexts::kSize);
  if (recent.names[slot].Id() == 0 || recent.text[slot] != text) {
    // One for the caller, one for each slot's stock.
    const std::uint32_t id = InternLocked(text, spot == slot ? 2 : 3);
    InternedString forSlot;
    forSlot.m_id = id;
    recent.Remember(slot, text, std::move(forSlot));
    if (spot != slot) {
      InternedString forSpot;
      forSpot.m_id = id;
      recent.Remember(spot, text, std::move(forSpot));
    }
    return id;
  }
  InternedString name = recent.names[slot].Next();
  const std::uint32_t id = std::exchange(name.m_id, 0);
  if (spot != slot)
    recent.Remember(spot, text, recent.names[slot].Next());
  return id;
}

void InternTable::ForgetThreadRecentTexts() { t_recent.Forget(); }

std::uint32_t InternTable::SetCapacity(std::uint32_t capacity) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  return std::exchange(m_capacity, std::min(capacity, kMaxTexts));
}

std::uint32_t InternTable::InternLocked(const QString& text, std::uint64_t refs) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_ids.constFind(text);
  if (found != m_ids.constEnd()) {
    // A count at zero comes back here only: its freeing, waiting for the lock, leaves it.
    At(found.value()).refs.fetch_add(refs, std::memory_order_relaxed);
    return found.value();
  }
  // Only a damaged file, or drawings open with more names than the memory
  // holds, bring so many; the reader refuses the file.
  if (m_count.load(std::memory_order_relaxed) > m_capacity || (m_chunksWithRoom.empty() && m_chunksMade >= kMaxChunks))
    throw CArchiveException(CArchiveException::generic);
  std::uint32_t chunk = 0;
  if (!m_chunksWithRoom.empty()) {
    chunk = *m_chunksWithRoom.begin();
  } else {
    chunk = m_chunksMade++;
    m_chunksWithRoom.insert(chunk);
  }
  Entry* entries = m_chunks[chunk].load(std::memory_order_relaxed);
  if (!entries) {
    entries = new Entry[kChunkSize];
    m_chunks[chunk].store(entries, std::memory_order_release);
  }
  std::uint32_t index = m_chunkFirstFree[chunk];
  while (!entries[index].text.isNull())
    ++index;
  entries[index].text = text;
  entries[index].refs.store(refs, std::memory_order_relaxed);
  m_chunkFirstFree[chunk] = std::uint16_t(index + 1);
  if (++m_chunkUsed[chunk] == kChunkSize)
    m_chunksWithRoom.erase(chunk);
  const std::uint32_t id = (chunk << kChunkBits) | index;
  m_ids.insert(text, id);
  m_count.fetch_add(1, std::memory_order_release);
  return id;
}

void InternTable::FreeUnused(std::uint32_t id) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  const std::uint32_t chunk = id >> kChunkBits;
  Entry* entries = m_chunks[chunk].load(std::memory_order_relaxed);
  // Freed meanwhile by another thread that let go of it after taking it up again.
  if (!entries)
    return;
  Entry& entry = entries[id & (kChunkSize - 1)];
  if (entry.text.isNull() || entry.refs.load(std::memory_order_acquire) != 0)
    return;
  m_ids.remove(entry.text);
  entry.text = QString();
  m_count.fetch_sub(1, std::memory_order_release);
  m_chunkFirstFree[chunk] = std::min(m_chunkFirstFree[chunk], std::uint16_t(id & (kChunkSize - 1)));
  m_chunksWithRoom.insert(chunk);
  if (--m_chunkUsed[chunk] == 0) {
    // No handle reads a chunk of free entries.
    m_chunks[chunk].store(nullptr, std::memory_order_relaxed);
    delete[] entries;
    m_chunkFirstFree[chunk] = 0;
  }
  // A table emptied of a drawing's many names gives back its room too.
  if (m_ids.capacity() > 1024 && m_ids.size() < m_ids.capacity() / 8)
    m_ids.squeeze();
}
