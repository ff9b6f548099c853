// Packing and unpacking of entities: a presence mask over the members below,
// then the values of the members present, in this order.
#include "formats/database/DxfPackedEntities.h"

#include "formats/database/DxfDatabase.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace dxf {

// Every member of an entity, by how it is packed: Name members by a shared
// number, Text members by a number of their own, vectors of plain values as
// their bytes. A member added to Entity goes here (or into CanPack's list of
// those kept whole); the size check below fails until it does.
#define TV_PACKED_ENTITY_FIELDS(X)                                                                               \
  X(Name, type) X(Name, props.layer) X(Name, props.linetype) X(Plain, props.color) X(Plain, props.trueColor)     \
  X(Plain, props.lineweight) X(Plain, props.linetypeScale) X(Plain, props.invisible) X(Plain, props.paperSpace)  \
  X(Plain, props.extrusion) X(Plain, p0) X(Plain, p1) X(Plain, majorAxis) X(Plain, radius) X(Plain, startAngle)  \
  X(Plain, endAngle) X(Plain, ratio) X(List, vertices) X(Plain, closed) X(Plain, flags) X(Plain, elevation)       \
  X(Plain, constantWidth) X(Plain, degree) X(List, knots) X(List, weights) X(List, controlPoints)               \
  X(List, fitPoints) X(Name, block) X(Plain, scale) X(Plain, rotation) X(Plain, columns) X(Plain, rows)          \
  X(Plain, columnSpacing) X(Plain, rowSpacing) X(Text, text) X(Text, tag) X(Text, prompt) X(Name, style)         \
  X(Plain, height) X(Plain, widthFactor) X(Plain, oblique) X(Plain, generation) X(Plain, horizontalMode)         \
  X(Plain, verticalMode) X(Plain, attachment) X(Plain, lineSpacing) X(Plain, boxWidth) X(Text, pattern)          \
  X(Plain, patternAngle) X(Plain, patternScale) X(Plain, solid) X(Plain, gradient) X(Plain, point13)             \
  X(Plain, point14) X(Plain, point15) X(Plain, point16) X(Plain, gradientColor) X(Plain, gradientTrueColor)     \
  X(Plain, spacing)

#if defined(__x86_64__) && defined(__GLIBCXX__)
// Checked only for 64-bit x86 with libstdc++, as the size of Entity depends on the platform and
// the library's own types. A member that fits into existing padding leaves the size as it was, so
// the check does not catch that one.
static_assert(sizeof(Entity) == 944, "an Entity member was added: pack it in TV_PACKED_ENTITY_FIELDS or keep it whole");
#endif

namespace {

// Stands where a record's kind byte would, so no kind that CanPack accepts may have the value 255.
constexpr unsigned char kWholeMark = 0xFF;
constexpr std::size_t kPackedBlockBytes = std::size_t(1) << 20;

// Bit for bit, so that -0.0 and the NaNs come back as they went in.
template <typename T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Each row of the list expands to +1, so the count follows the list by itself. It is 59 now, which
// leaves five bits of the mask free.
#define TV_PACKED_COUNT(kind, member) +1
constexpr int kPackedFieldCount = 0 TV_PACKED_ENTITY_FIELDS(TV_PACKED_COUNT);
#undef TV_PACKED_COUNT
static_assert(kPackedFieldCount <= 64, "the presence mask holds 64 members");

}  // namespace

namespace {

// A text the list keeps: one that only points at outside characters (raw
// data) is copied, so that it outlives them.
QString KeptText(const QString& text) {
  // Qt gives a string made over raw data no owned buffer, and isMutable() is false for it. An
  // owned string is returned as it is and shares its buffer, with no characters copied.
  return text.data_ptr().isMutable() ? text : QString(text.constData(), text.size());
}

}  // namespace

// Appends values to a record with no tags, lengths or alignment between them. PackedRecordReader
// must therefore take them in the same order and with the same types.
class PackedRecordWriter {
public:
  PackedRecordWriter(PackedEntities& list, std::vector<char>& out) : m_list(list), m_out(out) {}

  template <typename T>
  void Plain(const T& value) {
    const char* bytes = reinterpret_cast<const char*>(&value);
    m_out.insert(m_out.end(), bytes, bytes + sizeof(T));
  }
  void Name(const QString& value) { Plain(m_list.NameNumber(value)); }
  void Text(const QString& value) {
    // The number is taken before the push, so it is the place the text is about to get. Texts are
    // not entered in m_nameNumbers: two equal texts get two numbers, and no hash is worked out for
    // them.
    Plain(std::uint32_t(m_list.m_names.size()));
    m_list.m_names.push_back(KeptText(value));
  }
  template <typename T>
  void List(const std::vector<T>& values) {
    static_assert(std::is_trivially_copyable_v<T>);
    Plain(std::uint64_t(values.size()));
    const char* bytes = reinterpret_cast<const char*>(values.data());
    m_out.insert(m_out.end(), bytes, bytes + values.size() * sizeof(T));
  }

private:
  PackedEntities& m_list;
  std::vector<char>& m_out;
};

namespace {

class PackedRecordReader {
public:
  PackedRecordReader(const char* at, const std::vector<QString>& names) : m_at(at), m_names(names) {}
  [[nodiscard]] const char* At() const { return m_at; }

  template <typename T>
  void Plain(T& value) {
    // Values lie at whatever offset the ones before them left, so they are copied out bytewise;
    // reading through a cast pointer could be misaligned.
    std::memcpy(&value, m_at, sizeof(T));
    m_at += sizeof(T);
  }
  void Name(QString& value) {
    std::uint32_t number = 0;
    Plain(number);
    value = m_names[number];
  }
  // Names and texts lie in the same m_names and differ only in how the writer numbers them, so one
  // lookup serves both.
  void Text(QString& value) { Name(value); }
  template <typename T>
  void List(std::vector<T>& values) {
    std::uint64_t count = 0;
    Plain(count);
    values.resize(std::size_t(count));
    std::memcpy(values.data(), m_at, std::size_t(count) * sizeof(T));
    m_at += count * sizeof(T);
  }

private:
  const char* m_at;
  const std::vector<QString>& m_names;
};

bool DiffersPlain(const auto& a, const auto& b) { return !SameBits(a, b); }
bool DiffersName(const QString& a, const QString& b) { return a != b; }
bool DiffersText(const QString& a, const QString& b) { return a != b; }
// A list is present when it holds anything; the new entity's list is not looked at. An empty list
// costs no bytes, not even its count.
bool DiffersList(const auto& a, const auto&) { return !a.empty(); }

// The defaults the mask is worked out against. UnpackRecord starts from Entity() as well, so a
// member left out of a record comes back with the same value.
const Entity& NewEntity() {
  static const Entity kEntity;
  return kEntity;
}

}  // namespace

bool PackedEntities::CanPack(const Entity& entity) {
  // The kinds named here only: a kind added later stays whole until its members are packed.
  switch (entity.kind) {
  case EntityKind::kLine:
  case EntityKind::kArc:
  case EntityKind::kCircle:
  case EntityKind::kPoint:
  case EntityKind::kEllipse:
  case EntityKind::kLwPolyline:
  case EntityKind::kPolyline:
  case EntityKind::kSpline:
  case EntityKind::kInsert:
  case EntityKind::kText:
  case EntityKind::kMText:
  case EntityKind::kAttributeDefinition:
  case EntityKind::kOther:
  case EntityKind::kLeader:
  case EntityKind::kCorners:
    break;
  default:
    return false;
  }
  // These members have no row in the packed list, so an entity that uses one would lose it without
  // notice. Keep does not ask again: the caller has to check here first.
  return entity.attributes.empty() && entity.loops.empty() && entity.patternLines.empty() &&
         entity.dimOverrides.empty() && !entity.viewport && !entity.clip && !entity.props.paperSpace;
}

std::uint32_t PackedEntities::NameNumber(const QString& name) {
  // Names shared with a table (as the DWG reader's are) are found by their
  // text's place before they are hashed; the text itself decides.
  RecentName& recent = m_recentNames[(reinterpret_cast<std::uintptr_t>(name.constData()) >> 4) % m_recentNames.size()];
  // The address alone is not enough, since a freed text's memory can be used again for another
  // one. The comparison with the kept name catches that, and a miss only costs the hash lookup.
  if (recent.text == name.constData() && m_names[recent.number] == name)
    return recent.number;
  const std::uint32_t number = NumberOfName(name);
  recent = {name.constData(), number};
  return number;
}

std::uint32_t PackedEntities::NumberOfName(const QString& name) {
  if (const auto found = m_nameNumbers.constFind(name); found != m_nameNumbers.constEnd())
    return found.value();
  const auto number = std::uint32_t(m_names.size());
  m_names.push_back(KeptText(name));
  // The key is the kept text, not the caller's, so that the table too never points at outside
  // characters.
  m_nameNumbers.insert(m_names.back(), number);
  return number;
}

void PackedEntities::Append(const Entity& entity) { (void)Keep(entity); }

// Writes the kind byte, the 8-byte mask and then the members whose bit is set, and returns the
// place for Unpack or Take. For an entity that differs from a new one only in props.layer, p0 and
// p1, bits 1, 10 and 11 are set: the mask is 2 + 1024 + 2048 = 3074, and a 4-byte name number and
// the two points follow it.
std::uint64_t PackedEntities::Keep(const Entity& entity) {
  m_scratch.clear();
  PackedRecordWriter out(*this, m_scratch);
  out.Plain(static_cast<unsigned char>(entity.kind));
  const Entity& fresh = NewEntity();
  std::uint64_t mask = 0;
  int bit = 0;
#define TV_PACKED_MASK(kind, member)                \
  if (Differs##kind(entity.member, fresh.member)) \
    mask |= std::uint64_t(1) << bit;                \
  ++bit;
  TV_PACKED_ENTITY_FIELDS(TV_PACKED_MASK)
#undef TV_PACKED_MASK
  out.Plain(mask);
#define TV_PACKED_PUT(kind, member)            \
  if ((mask & (std::uint64_t(1) << bit)) != 0) \
    out.kind(entity.member);                   \
  ++bit;
  // Both passes, and the one in UnpackRecord, count bits from 0 over the same list, so a bit means
  // the same member in all three.
  bit = 0;
  TV_PACKED_ENTITY_FIELDS(TV_PACKED_PUT)
#undef TV_PACKED_PUT
  return Store(m_scratch);
}

// Holds the place of an entity kept elsewhere, so that a Cursor meets it in its turn. The record
// is this one byte, with no mask after it.
void PackedEntities::AppendWholeMark() {
  m_scratch.assign(1, char(kWholeMark));
  (void)Store(m_scratch);
}

std::uint64_t PackedEntities::Store(const std::vector<char>& record) {
  // A record is never split over two blocks, and a block never grows past what it reserved. A
  // block emptied by Take has no capacity left, so the next record opens a new one.
  if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < record.size()) {
    m_blocks.emplace_back().reserve(std::max(kPackedBlockBytes, record.size()));
    m_untaken.push_back(0);
  }
  ++m_untaken.back();
  // A record larger than a block begins one of its own: its offset is 0.
  const std::uint64_t place = (std::uint64_t(m_blocks.size() - 1) << 32) | std::uint64_t(m_blocks.back().size());
  m_blocks.back().insert(m_blocks.back().end(), record.begin(), record.end());
  ++m_count;
  return place;
}

// The upper 32 bits of a place are the block and the lower 32 the offset in it: byte 100 of the
// third block is (2 << 32) | 100.
void PackedEntities::Unpack(std::uint64_t place, Entity& entity) const {
  (void)UnpackRecord(m_blocks[std::size_t(place >> 32)].data() + (place & 0xFFFFFFFFu), entity);
}

// Unpacks a record and counts it as done; the block's memory goes with the last one. Take each
// place once, as a second call would count for another record still unread. Records added by
// Append or AppendWholeMark count too, so a block that holds one is not freed by taking the rest.
void PackedEntities::Take(std::uint64_t place, Entity& entity) {
  Unpack(place, entity);
  const std::size_t block = std::size_t(place >> 32);
  // Swapping with an empty vector gives the memory back, which clear() would not. The empty block
  // stays in m_blocks, so the block numbers in other places still hold.
  if (m_untaken[block] > 0 && --m_untaken[block] == 0)
    std::vector<char>().swap(m_blocks[block]);
}

// Counts the blocks by what they reserved, not by what is filled; names and texts are not
// included.
std::size_t PackedEntities::HeldBytes() const {
  std::size_t bytes = 0;
  for (const std::vector<char>& block : m_blocks)
    bytes += block.capacity();
  return bytes;
}

const char* PackedEntities::UnpackRecord(const char* start, Entity& entity) const {
  // Only the members present are written below, so an entity used again must lose its old values
  // first.
  entity = Entity();
  entity.kind = static_cast<EntityKind>(static_cast<unsigned char>(*start));
  PackedRecordReader in(start + 1, m_names);
  std::uint64_t mask = 0;
  in.Plain(mask);
  int bit = 0;
#define TV_PACKED_GET(kind, member)            \
  if ((mask & (std::uint64_t(1) << bit)) != 0) \
    in.kind(entity.member);                    \
  ++bit;
  TV_PACKED_ENTITY_FIELDS(TV_PACKED_GET)
#undef TV_PACKED_GET
  return in.At();
}

// Walks the records in the order they were stored and returns false at the end. When whole comes
// back true, the entity is left untouched and the caller has to supply the one kept whole.
bool PackedEntities::Cursor::Next(Entity& entity, bool& whole) {
  // Passes over the end of a block and over blocks emptied by Take, several in a row if need be.
  while (m_block < m_list.m_blocks.size() && m_at >= m_list.m_blocks[m_block].size()) {
    ++m_block;
    m_at = 0;
  }
  if (m_block >= m_list.m_blocks.size())
    return false;
  const char* start = m_list.m_blocks[m_block].data() + m_at;
  whole = static_cast<unsigned char>(*start) == kWholeMark;
  if (whole) {
    ++m_at;
    return true;
  }
  // Records do not store their length; the next one starts where unpacking this one stopped.
  m_at = std::size_t(m_list.UnpackRecord(start, entity) - m_list.m_blocks[m_block].data());
  return true;
}

}  // namespace dxf
