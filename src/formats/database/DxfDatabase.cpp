// Version texts and the lookups of the foreign drawing database.
#include "formats/database/DxfDatabase.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace dxf {

namespace {

// Answers questions about a drawing database already filled: which version a header text means,
// which record bears a name, how deeply blocks nest and whether one contains itself. The record
// lookups share one case-insensitive scan. Both block walks first turn the inserts into lists of
// block numbers, then go through these with a stack of their own, so deep nesting cannot exhaust
// the call stack. The nesting depth means something only for blocks without a cycle, so look for a
// cycle first. The OLE functions read and patch corner points inside raw frame data.
struct VersionName {
  Version version;
  const char* text;
};
// Must stay in ascending order of the texts, because VersionFromText keeps the last entry that is
// not above the given text.
constexpr std::array<VersionName, 9> kVersionNames{{{Version::kR12, "AC1009"},
                                                    {Version::kR13, "AC1012"},
                                                    {Version::kR14, "AC1014"},
                                                    {Version::kR2000, "AC1015"},
                                                    {Version::kR2004, "AC1018"},
                                                    {Version::kR2007, "AC1021"},
                                                    {Version::kR2010, "AC1024"},
                                                    {Version::kR2013, "AC1027"},
                                                    {Version::kR2018, "AC1032"}}};

// The first of several records with the same name wins. The pointer leads into the vector and is
// invalid once the vector reallocates.
template <typename Record>
const Record* FindByName(const std::vector<Record>& records, const QString& name) {
  for (const Record& record : records)
    if (record.name.compare(name, Qt::CaseInsensitive) == 0)
      return &record;
  return nullptr;
}

}  // namespace

Version VersionFromText(const QString& text) {
  // Files before R12 read like R12; unknown later texts like the newest we know.
  Version result = Version::kR12;
  // No early exit: "AC1016" passes the entries up to "AC1015" and so gives kR2000.
  for (const VersionName& entry : kVersionNames)
    if (text.compare(QLatin1String(entry.text), Qt::CaseInsensitive) >= 0)
      result = entry.version;
  return result;
}

const char* VersionText(Version version) {
  for (const VersionName& entry : kVersionNames)
    if (entry.version == version)
      return entry.text;
  return "AC1015";
}

std::size_t Database::ModelEntityCount() const {
  if (packed.IsEmpty())
    return entities.size();
  // Model-space entities kept whole already have their mark in packed, so adding all of entities
  // would count them twice; only the paper-space ones are added, as VisitModelEntities visits
  // those too.
  std::size_t paper = 0;
  for (const Entity& entity : entities)
    paper += entity.props.paperSpace ? 1 : 0;
  return packed.Size() + paper;
}

void ReadOwnSpacing(TextSpacing& spacing, int index, double value) {
  if (!std::isfinite(value) || value < 0.0 || value > kMaxTextSpacing) {
    // One bad value drops both. If the first is -3 and the second 0.5, only blank gets set
    // afterwards, between stays -1 and IsGiven remains false.
    spacing = TextSpacing();
    return;
  }
  if (index == 0)
    spacing.between = value;
  else if (index == 1)
    spacing.blank = value;
}

void Database::Note(const QString& text) {
  for (ReadNote& note : readNotes)
    if (note.text == text) {
      ++note.count;
      return;
    }
  readNotes.push_back({text, 1});
}

const LayerRecord* Database::FindLayer(const QString& name) const {
  return FindByName(layers, name);
}

const LinetypeRecord* Database::FindLinetype(const QString& name) const {
  return FindByName(linetypes, name);
}

const BlockRecord* Database::FindBlock(const QString& name) const {
  return FindByName(blocks, name);
}

const TextStyleRecord* Database::FindTextStyle(const QString& name) const {
  return FindByName(textStyles, name);
}

const DimStyleRecord* Database::FindDimStyle(const QString& name) const {
  return FindByName(dimStyles, name);
}

namespace {

// The blocks each block places, by number.
std::vector<std::vector<int>> PlacedBlocks(const std::vector<BlockRecord>& blocks) {
  QHash<QString, int> index;
  for (int i = 0; i < int(blocks.size()); ++i)
    index.insert(blocks[size_t(i)].name.toUpper(), i);
  std::vector<std::vector<int>> placed(blocks.size());
  // A block inserted twice is listed twice, and an insert naming no known block adds nothing.
  for (size_t i = 0; i < blocks.size(); ++i)
    for (const Entity& entity : blocks[i].entities)
      if (entity.kind == EntityKind::kInsert)
        if (const auto found = index.constFind(entity.block.toUpper()); found != index.constEnd())
          placed[i].push_back(found.value());
  return placed;
}

}  // namespace

int Database::FindBlockNesting(QString& deepest) const {
  const std::vector<std::vector<int>> placed = PlacedBlocks(blocks);
  // Post-order with an explicit stack; depth 0 is not yet known.
  std::vector<int> depth(blocks.size(), 0);
  int most = 0;
  for (size_t root = 0; root < blocks.size(); ++root) {
    if (depth[root] != 0)
      continue;
    std::vector<std::pair<int, size_t>> stack{{int(root), 0}};
    while (!stack.empty()) {
      auto& [block, next] = stack.back();
      const std::vector<int>& children = placed[size_t(block)];
      if (next < children.size()) {
        const int child = children[next++];
        // The stack size limit stops the descent if blocks do form a cycle, where a block still on
        // the stack has depth 0 and would be pushed again and again. The push may move the stack's
        // elements, so block and next must not be used after it.
        if (depth[size_t(child)] == 0 && stack.size() <= blocks.size())
          stack.emplace_back(child, 0);
        continue;
      }
      // All children are finished by now. If A places B and B places C, then C gets 1, B 2 and A
      // 3.
      int levels = 1;
      for (const int child : children)
        levels = std::max(levels, depth[size_t(child)] + 1);
      depth[size_t(block)] = levels;
      // Strictly greater, so the first block to reach the greatest depth is the one named; without
      // blocks, deepest is left alone.
      if (levels > most) {
        most = levels;
        deepest = blocks[size_t(block)].name;
      }
      stack.pop_back();
    }
  }
  return most;
}

QString Database::FindBlockCycle() const {
  const std::vector<std::vector<int>> placed = PlacedBlocks(blocks);
  // Depth-first search with an explicit stack: 0 unseen, 1 on the path, 2 done.
  std::vector<char> state(blocks.size(), 0);
  for (size_t root = 0; root < blocks.size(); ++root) {
    if (state[root] != 0)
      continue;
    std::vector<std::pair<int, size_t>> stack{{int(root), 0}};
    state[root] = 1;
    while (!stack.empty()) {
      auto& [block, next] = stack.back();
      if (next < placed[size_t(block)].size()) {
        const int child = placed[size_t(block)][next++];
        // A child still on the path leads back to itself, and a block that inserts itself is
        // caught here at once. A block reached by two separate routes is already 2 the second time
        // and is no cycle.
        if (state[size_t(child)] == 1)
          return blocks[size_t(child)].name;
        if (state[size_t(child)] == 0) {
          // Marked before the push, so each block enters the stack at most once.
          state[size_t(child)] = 1;
          stack.emplace_back(child, 0);
        }
      } else {
        state[size_t(block)] = 2;
        stack.pop_back();
      }
    }
  }
  return {};
}

namespace {

constexpr qsizetype kOleCornersAt = 2;
// 2 + 12 * 8 = 98 bytes, the least data that can hold the mark and the corners.
constexpr qsizetype kOleCornersEnd = kOleCornersAt + 12 * qsizetype(sizeof(double));
constexpr unsigned char kOleMark[2] = {0x80, 0x55};

bool HasOleCorners(const QByteArray& data) {
  // The size is tested first, so the two mark bytes are there to be read.
  return data.size() >= kOleCornersEnd && static_cast<unsigned char>(data[0]) == kOleMark[0] &&
         static_cast<unsigned char>(data[1]) == kOleMark[1];
}

}  // namespace

bool ReadOleFrameCorners(const QByteArray& data, Point3D& upperLeft, Point3D& lowerRight) {
  if (!HasOleCorners(data))
    return false;
  double v[12];
  // Copied rather than read through a pointer, as doubles at offset 2 are not aligned.
  std::memcpy(v, data.constData() + kOleCornersAt, sizeof v);  // little-endian, as stored
  // All twelve numbers must be finite, though only two corners are taken; on failure the caller's
  // points keep their values.
  for (const double d : v)
    if (!std::isfinite(d))
      return false;
  upperLeft = {v[0], v[1], v[2]};
  lowerRight = {v[6], v[7], v[8]};
  return true;
}

bool WriteOleFrameCorners(QByteArray& data, const Point3D& upperLeft, const Point3D& lowerRight) {
  if (!HasOleCorners(data))
    return false;
  // The other two corners are made from the given two: the upper right takes its x from lowerRight
  // and its y and z from upperLeft, the lower left the reverse.
  const double v[12] = {upperLeft.x,  upperLeft.y,  upperLeft.z,  lowerRight.x, upperLeft.y,  upperLeft.z,
                        lowerRight.x, lowerRight.y, lowerRight.z, upperLeft.x,  lowerRight.y, lowerRight.z};
  // data() detaches the array first, so other QByteArray copies sharing these bytes keep the old
  // corners. The size and the bytes after the corners do not change.
  std::memcpy(data.data() + kOleCornersAt, v, sizeof v);
  return true;
}

}  // namespace dxf
