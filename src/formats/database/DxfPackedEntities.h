// Model-space entities kept packed while a large drawing is imported: each
// record holds its kind and only the values that differ from a new entity's,
// names by number, in blocks that never move. A line takes about 70 bytes
// instead of a whole entity's 900.
#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace dxf {

struct Entity;

class PackedEntities {
public:
  // Entities with attributes, hatch paths, pattern lines, dimension
  // overrides, a viewport or a clip, and images, proxies, dimensions and
  // hatches (which later steps look up in the list) stay whole, as do the
  // kinds the packing does not name.
  static bool CanPack(const Entity& entity);

  // Packs one entity (CanPack) at the end.
  void Append(const Entity& entity);
  // Marks the place of the next model-space entity kept whole in the database's list.
  void AppendWholeMark();
  // Packs one entity (CanPack) at the end and returns its place, for Unpack.
  [[nodiscard]] std::uint64_t Keep(const Entity& entity);
  void Unpack(std::uint64_t place, Entity& entity) const;
  // Unpacks a kept entity that is wanted no more after: a block whose
  // records were all taken so is let go (a record kept later starts a new
  // one). Each place is taken at most once, and is not unpacked after.
  void Take(std::uint64_t place, Entity& entity);
  // The bytes the blocks hold room for.
  [[nodiscard]] std::size_t HeldBytes() const;

  [[nodiscard]] bool IsEmpty() const { return m_count == 0; }
  // Records, the marks among them.
  [[nodiscard]] std::size_t Size() const { return m_count; }

  // Reads the records in order: Next unpacks a packed one into entity and
  // returns true, or returns true with whole set for a mark; false at the end.
  class Cursor {
  public:
    explicit Cursor(const PackedEntities& list) : m_list(list) {}
    bool Next(Entity& entity, bool& whole);

  private:
    const PackedEntities& m_list;
    std::size_t m_block = 0;
    std::size_t m_at = 0;
  };

private:
  // Returns the record's place: its block's number, then its offset there.
  std::uint64_t Store(const std::vector<char>& record);
  // Unpacks the record at start; returns where the next one begins.
  const char* UnpackRecord(const char* start, Entity& entity) const;
  std::uint32_t NameNumber(const QString& name);
  std::uint32_t NumberOfName(const QString& name);

  struct RecentName {
    const QChar* text = nullptr;
    std::uint32_t number = 0;
  };

  std::vector<std::vector<char>> m_blocks;  // each filled within the room it was given
  std::vector<std::uint32_t> m_untaken;     // records of each block not taken yet
  std::vector<QString> m_names;  // texts by number, names shared
  QHash<QString, std::uint32_t> m_nameNumbers;
  std::array<RecentName, 16> m_recentNames{};
  std::size_t m_count = 0;
  std::vector<char> m_scratch;
  friend class PackedRecordWriter;
};

}  // namespace dxf
