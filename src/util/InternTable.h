// InternTable, one shared copy of each distinct text, and InternedString, a
// 4-byte counted handle to it: a million entities on one layer hold one
// layer name. An entry goes with its last handle, so the names a closed or
// refused drawing brought go with it and the table holds what is in use.
#pragma once

#include <QHash>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class InternTable {
public:
  // The most texts any table holds at once.
  static constexpr std::uint32_t kMaxTexts = (1u << 24) - 1;

  // capacity: the texts held at once before Intern refuses a new one.
  explicit InternTable(std::uint32_t capacity = kMaxTexts);
  ~InternTable();
  InternTable(const InternTable&) = delete;
  InternTable& operator=(const InternTable&) = delete;

  // The table entity names are kept in.
  static InternTable& Shared();

  // The number of the text with one reference for the caller to give back
  // (Release), adding the text when new; the null text is 0 and counts
  // nothing, and an empty text that is not null has a number of its own.
  // Throws CArchiveException when the table is full. Safe from any thread.
  std::uint32_t Intern(const QString& text);
  // Count more references to a number the caller holds one of.
  void AddRef(std::uint32_t id, std::uint64_t count = 1) {
    if (id != 0)
      At(id).refs.fetch_add(count, std::memory_order_relaxed);
  }
  // Gives back count references; the text goes with the last one.
  void Release(std::uint32_t id, std::uint64_t count = 1) {
    if (id != 0 && At(id).refs.fetch_sub(count, std::memory_order_acq_rel) == count)
      FreeUnused(id);
  }
  // The text of a number held; the reference stays valid while the number
  // is. Safe from any thread, without a lock.
  [[nodiscard]] const QString& Text(std::uint32_t id) const { return At(id).text; }
  // Distinct texts held, the null one included.
  [[nodiscard]] std::uint32_t Count() const { return m_count.load(std::memory_order_acquire); }
  // Sets the texts held at once (at most kMaxTexts) and answers the old
  // bound; tests fill the shared table with it.
  std::uint32_t SetCapacity(std::uint32_t capacity);

  // Gives back what this thread keeps at hand of the shared table's texts
  // (the last few it interned), so nothing of a drawing thrown away stays.
  static void ForgetThreadRecentTexts();

private:
  struct Entry {
    QString text;  // null while the entry is free
    std::atomic<std::uint64_t> refs{0};
  };
  static constexpr std::uint32_t kChunkBits = 10;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr std::uint32_t kMaxChunks = 1u << 14;

  [[nodiscard]] Entry& At(std::uint32_t id) const {
    return m_chunks[id >> kChunkBits].load(std::memory_order_acquire)[id & (kChunkSize - 1)];
  }
  // The number of the text with refs references added.
  std::uint32_t InternLocked(const QString& text, std::uint64_t refs);
  void FreeUnused(std::uint32_t id);

  const bool m_shared;
  std::unique_ptr<std::atomic<Entry*>[]> m_chunks;
  std::atomic<std::uint32_t> m_count{1};
  // Under the mutex: the numbers of the texts, and where there is room.
  std::mutex m_mutex;
  std::uint32_t m_capacity;
  QHash<QString, std::uint32_t> m_ids;
  std::vector<std::uint16_t> m_chunkUsed;
  std::vector<std::uint16_t> m_chunkFirstFree;  // no free entry before it
  std::set<std::uint32_t> m_chunksWithRoom;     // of those made, lowest first
  std::uint32_t m_chunksMade = 1;

  friend class InternedString;
  friend class InternedCredits;
  InternTable(std::uint32_t capacity, bool shared);
};

inline InternTable& InternTable::Shared() {
  // Never destroyed: entities in static storage may outlive any other static.
  static InternTable* const kTable = new InternTable(kMaxTexts, true);
  return *kTable;
}

// A text kept as its number in InternTable::Shared().
class InternedString {
public:
  InternedString() = default;
  explicit InternedString(const QString& text) : m_id(InternTable::Shared().Intern(text)) {}
  InternedString(const InternedString& other) : m_id(other.m_id) {
    if (m_id != 0)
      InternTable::Shared().AddRef(m_id);
  }
  InternedString(InternedString&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
  InternedString& operator=(const InternedString& other) {
    if (other.m_id != m_id) {
      if (other.m_id != 0)
        InternTable::Shared().AddRef(other.m_id);
      ReleaseId();
      m_id = other.m_id;
    }
    return *this;
  }
  InternedString& operator=(InternedString&& other) noexcept {
    if (&other != this) {
      ReleaseId();
      m_id = other.m_id;
      other.m_id = 0;
    }
    return *this;
  }
  InternedString& operator=(const QString& text) {
    // The text it holds already (a name put back as it was read) costs nothing.
    if (m_id != 0 && !text.isNull() && Text().constData() == text.constData() && Text().size() == text.size())
      return *this;
    const std::uint32_t id = text.isNull() ? 0 : InternTable::Shared().Intern(text);
    ReleaseId();
    m_id = id;
    return *this;
  }
  ~InternedString() { ReleaseId(); }

  [[nodiscard]] const QString& Text() const { return InternTable::Shared().Text(m_id); }
  [[nodiscard]] bool IsEmpty() const { return m_id == 0 || Text().isEmpty(); }
  void Clear() {
    ReleaseId();
    m_id = 0;
  }
  [[nodiscard]] std::uint32_t Id() const { return m_id; }

private:
  friend class InternTable;
  friend class InternedCredits;
  // Most handles a load makes and drops are of no text: those never reach the table.
  void ReleaseId() {
    if (m_id != 0)
      InternTable::Shared().Release(m_id);
  }
  std::uint32_t m_id = 0;
};

// A stock of references to one name of the shared table, taken in blocks:
// readers on several threads hand out a million handles of the same few
// names without each touching the entry's count. Gives back what is left
// when it takes another name or goes.
class InternedCredits {
public:
  InternedCredits() = default;
  ~InternedCredits() { Reset(); }
  InternedCredits(const InternedCredits&) = delete;
  InternedCredits& operator=(const InternedCredits&) = delete;

  // Holds the name from now on (its reference taken over).
  void Hold(InternedString&& name) {
    Reset();
    m_id = name.m_id;
    name.m_id = 0;
    m_credits = 1;
  }
  // One more handle to the name held; the stock keeps one reference for the next block.
  [[nodiscard]] InternedString Next() {
    if (m_id == 0)
      return {};
    if (m_credits == 1) {
      InternTable::Shared().AddRef(m_id, kBlock);
      m_credits += kBlock;
    }
    --m_credits;
    InternedString name;
    name.m_id = m_id;
    return name;
  }
  [[nodiscard]] std::uint32_t Id() const { return m_id; }
  void Reset() {
    InternTable::Shared().Release(m_id, m_credits);
    m_id = 0;
    m_credits = 0;
  }

private:
  static constexpr std::uint64_t kBlock = 1024;
  std::uint32_t m_id = 0;
  std::uint64_t m_credits = 0;
};
