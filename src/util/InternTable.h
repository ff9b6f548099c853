// InternTable, one shared copy of each distinct text, and InternedString, a
// 4-byte handle to it: a million entities on one layer hold one layer name.
// Entries live as long as the table (the process for Shared()); texts are
// layer and linetype names, few in any session.
#pragma once

#include "platform/Exceptions.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class InternTable {
public:
  InternTable();
  ~InternTable();
  InternTable(const InternTable&) = delete;
  InternTable& operator=(const InternTable&) = delete;

  // The table entity names are kept in.
  static InternTable& Shared();

  // The number of the text, adding it when new; the null text is 0, and an
  // empty text that is not null has a number of its own. Safe from any thread.
  std::uint32_t Intern(const QString& text);
  // The text of a number Intern answered; the reference stays valid as long
  // as the table. Safe from any thread, without a lock.
  const QString& Text(std::uint32_t id) const {
    return m_chunks[id >> kChunkBits].load(std::memory_order_acquire)[id & (kChunkSize - 1)];
  }
  // Distinct texts held, the empty one included.
  std::uint32_t Count() const { return m_count.load(std::memory_order_acquire); }

private:
  std::uint32_t InternLocked(const QString& text);

  static constexpr std::uint32_t kChunkBits = 10;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr std::uint32_t kMaxChunks = 1u << 14;

  std::unique_ptr<std::atomic<QString*>[]> m_chunks;
  const std::uint64_t m_serial;
  std::atomic<std::uint32_t> m_count{0};
  std::mutex m_mutex;
  QHash<QString, std::uint32_t> m_ids;
};

// ---- implementation

namespace intern_detail {
// Tables are told apart by serial, not address: a new table may take a dead one's place.
inline std::atomic<std::uint64_t> g_nextSerial{1};

}  // namespace intern_detail

inline InternTable::InternTable()
    : m_chunks(new std::atomic<QString*>[kMaxChunks]), m_serial(intern_detail::g_nextSerial.fetch_add(1)) {
  for (std::uint32_t i = 0; i < kMaxChunks; ++i)
    m_chunks[i].store(nullptr, std::memory_order_relaxed);
  // Number 0, the null text, is never looked up.
  m_chunks[0].store(new QString[kChunkSize], std::memory_order_release);
  m_count.store(1, std::memory_order_release);
}

inline InternTable::~InternTable() {
  for (std::uint32_t i = 0; i < kMaxChunks; ++i)
    delete[] m_chunks[i].load(std::memory_order_relaxed);
}

inline InternTable& InternTable::Shared() {
  // Never destroyed: entities in static storage may outlive any other static.
  static InternTable* const kTable = new InternTable;
  return *kTable;
}

namespace intern_detail {

// The last texts a thread interned: a load interns the same few names
// millions of times, and these answer without the lock. An entry is looked
// for at the slot of its characters' address (a text read again shares
// them), then at the slot of its contents. Each entry keeps its text alive,
// so a matching data pointer is the same text.
struct RecentTexts {
  static constexpr int kSize = 32;
  std::uint64_t table[kSize] = {};
  QString text[kSize];
  std::uint32_t id[kSize] = {};

  void Remember(int slot, std::uint64_t serial, const QString& value, std::uint32_t number) {
    table[slot] = serial;
    text[slot] = value;
    id[slot] = number;
  }
};

inline thread_local RecentTexts t_recent;

inline int AddressSlot(const QString& text) {
  return int((reinterpret_cast<std::uintptr_t>(text.constData()) >> 4) % RecentTexts::kSize);
}

}  // namespace intern_detail

inline std::uint32_t InternTable::Intern(const QString& text) {
  if (text.isNull())
    return 0;
  intern_detail::RecentTexts& recent = intern_detail::t_recent;
  const int spot = intern_detail::AddressSlot(text);
  if (recent.table[spot] == m_serial && recent.text[spot].constData() == text.constData() &&
      recent.text[spot].size() == text.size())
    return recent.id[spot];
  const int slot = int(qHash(text) % intern_detail::RecentTexts::kSize);
  std::uint32_t id = 0;
  if (recent.table[slot] == m_serial && recent.text[slot] == text) {
    id = recent.id[slot];
  } else {
    id = InternLocked(text);
    recent.Remember(slot, m_serial, text, id);
  }
  recent.Remember(spot, m_serial, text, id);
  return id;
}

inline std::uint32_t InternTable::InternLocked(const QString& text) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_ids.constFind(text);
  if (found != m_ids.constEnd())
    return found.value();
  const std::uint32_t id = m_count.load(std::memory_order_relaxed);
  if (id >> kChunkBits >= kMaxChunks)
    // Only a damaged file holds so many names; the reader refuses it.
    throw CArchiveException(CArchiveException::generic);
  QString* chunk = m_chunks[id >> kChunkBits].load(std::memory_order_relaxed);
  if (!chunk) {
    chunk = new QString[kChunkSize];
    m_chunks[id >> kChunkBits].store(chunk, std::memory_order_release);
  }
  chunk[id & (kChunkSize - 1)] = text;
  m_ids.insert(text, id);
  m_count.store(id + 1, std::memory_order_release);
  return id;
}

// A text kept as its number in InternTable::Shared().
class InternedString {
public:
  InternedString() = default;
  explicit InternedString(const QString& text) : m_id(InternTable::Shared().Intern(text)) {}
  InternedString& operator=(const QString& text) {
    m_id = text.isNull() ? 0 : InternTable::Shared().Intern(text);
    return *this;
  }

  [[nodiscard]] const QString& Text() const { return InternTable::Shared().Text(m_id); }
  [[nodiscard]] bool IsEmpty() const { return m_id == 0 || Text().isEmpty(); }
  void Clear() { m_id = 0; }
  [[nodiscard]] std::uint32_t Id() const { return m_id; }

private:
  std::uint32_t m_id = 0;
};
