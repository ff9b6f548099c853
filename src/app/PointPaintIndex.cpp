// The quadtree of a layout's plain points and the walk of one paint over it.
#include "app/PointPaintIndex.h"

#include "display/CViewWorld.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "util/EntityTypeCodes.h"
#include "util/ParallelParts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace {

// Finest cells per side at most (two 16-bit halves of a 32-bit code).
constexpr int kPaintIndexMaxBits = 16;
// Steps of a place's offset inside its finest cell, each way.
constexpr double kOffsetSteps = 65536.0;

std::uint32_t SpreadBits(std::uint32_t v) {
  v &= 0xFFFFu;
  v = (v | (v << 8)) & 0x00FF00FFu;
  v = (v | (v << 4)) & 0x0F0F0F0Fu;
  v = (v | (v << 2)) & 0x33333333u;
  v = (v | (v << 1)) & 0x55555555u;
  return v;
}

std::uint32_t GatherBits(std::uint32_t v) {
  v &= 0x55555555u;
  v = (v | (v >> 1)) & 0x33333333u;
  v = (v | (v >> 2)) & 0x0F0F0F0Fu;
  v = (v | (v >> 4)) & 0x00FF00FFu;
  v = (v | (v >> 8)) & 0x0000FFFFu;
  return v;
}

// What a point's marker and its sharing of pixels follow: the pen's stored
// sources (the layer gives the rest) and the look of its labels.
struct PaintLook {
  int layer = 0;
  COLORREF colour = 0;
  int width = 0;
  int linetype = 0;
  const void* labels = nullptr;
  friend bool operator==(const PaintLook&, const PaintLook&) = default;
};

struct PaintLookHash {
  size_t operator()(const PaintLook& k) const {
    size_t h = std::hash<const void*>()(k.labels);
    for (const size_t part : {size_t(k.layer), size_t(k.colour), size_t(k.width), size_t(k.linetype)})
      h = h * 1000003u ^ part;
    return h;
  }
};

PaintLook LookOf(const CPointObject& point) {
  return {point.GetLayer(), point.GetColor(), point.GetWidth(), point.GetDrawLineType(), point.PixelLabelLook()};
}

const CPointObject* PlainPointOf(const CDrawObject& object) {
  if (object.GetTypeCode() != EntityType::kPoint || object.IsErased() || object.GetVertexCount() < 1)
    return nullptr;
  // Only the points of the normal bucket (DrawOrderBuckets::Add) keep their place among the others.
  const int order = object.GetDrawOrder();
  if ((order >= 1 && order <= 5) || object.GetTopFlag())
    return nullptr;
  const auto* point = dynamic_cast<const CPointObject*>(&object);
  if (point == nullptr)
    return nullptr;
  const CFPoint p = point->Vertex(0);
  return std::isfinite(p.x) && std::isfinite(p.y) ? point : nullptr;
}

// The parts a piece of a pass is split into (threads pay from some tens of
// thousands of entries).
qsizetype PartsForPiece(size_t count) {
  return count < (size_t(1) << 16) ? 1 : std::max<qsizetype>(1, PartsForCount(count));
}

// Appends to level the cells of the next level up of the items that begin
// a cell in [from, to) (both moved on to the first item of a cell): items
// in code order, item k's cell prefixOf(k), itemOf(k) its least position
// and look. Parts on several threads, each from the first item of a cell on.
template <class Node, class PrefixOf, class ItemOf>
void AppendLevel(std::vector<Node>& level, size_t from, size_t to, size_t count, std::uint32_t mixed,
                 PrefixOf prefixOf, ItemOf itemOf) {
  const auto cellStart = [&](size_t k) {
    while (k > 0 && k < count && prefixOf(k) == prefixOf(k - 1))
      ++k;
    return std::min(k, count);
  };
  from = cellStart(from);
  to = cellStart(to);
  if (from >= to)
    return;
  const qsizetype parts = std::max<qsizetype>(1, PartsForCount(to - from));
  std::vector<size_t> begins(static_cast<size_t>(parts) + 1, to);
  for (qsizetype part = 0; part < parts; ++part)
    begins[size_t(part)] = cellStart(from + (to - from) * size_t(part) / size_t(parts));
  std::vector<std::vector<Node>> made(static_cast<size_t>(parts));
  ForEachPart(size_t(parts), parts, [&](qsizetype part, size_t, size_t) {
    std::vector<Node>& cells = made[size_t(part)];
    for (size_t k = begins[size_t(part)]; k < std::max(begins[size_t(part)], begins[size_t(part) + 1]); ++k) {
      const std::uint32_t prefix = prefixOf(k);
      const Node item = itemOf(k);
      if (cells.empty() || cells.back().prefix != prefix) {
        cells.push_back(Node{prefix, std::uint32_t(k), item.first, item.group});
        continue;
      }
      Node& node = cells.back();
      node.first = std::min(node.first, item.first);
      if (node.group != item.group)
        node.group = mixed;
    }
  });
  size_t total = level.size();
  for (const auto& part : made)
    total += part.size();
  level.reserve(total);
  for (auto& part : made) {
    level.insert(level.end(), part.begin(), part.end());
    part = std::vector<Node>();
  }
}

std::uint32_t CodeOf(std::uint64_t entry) {
  return std::uint32_t(entry >> 32);
}

std::uint32_t PositionOf(std::uint64_t entry) {
  return std::uint32_t(entry & 0xFFFFFFFFu);
}

}  // namespace

bool PointPaintIndex::IsCurrentFor(const CDrawObjectArray& objects) const {
  return m_array == &objects && m_generation == objects.GetGeneration() &&
         m_labelRevision == CPointObject::LabelLookRevision();
}

bool PointPaintIndex::IsCurrentBefore(const CDrawObjectArray& objects, const CDrawObjectPtrArray& appended,
                                      std::uint64_t labelRevision) const {
  const qsizetype count = objects.GetSize();
  if (m_array != &objects || m_labelRevision != labelRevision ||
      m_count + appended.GetSize() != count)
    return false;
  // The same array before them: its last object where it was, and the
  // appended ones after it in their order.
  if (m_count > 0 && objects.GetAt(m_count - 1) != m_lastObject)
    return false;
  for (qsizetype k = 0; k < appended.GetSize(); ++k) {
    if (objects.GetAt(m_count + k) != appended.GetAt(k))
      return false;
  }
  return true;
}

void PointPaintIndex::Append(const CDrawObjectArray& objects, bool setIds) {
  ++m_revision;
  const qsizetype count = objects.GetSize();
  if (m_appended + (count - m_count) > kMinimumObjects || count >= qsizetype(0xFFFFFFFFu)) {
    Build(objects, setIds);
    return;
  }
  for (qsizetype i = m_count; i < count; ++i) {
    CDrawObject& object = *objects.GetAt(i);
    if (setIds && m_idsSet)
      object.SetObjectId(int(i));
    m_highestLayer = std::max(m_highestLayer, object.GetLayer());
    m_others.push_back(i);
    if (object.GetTypeCode() == EntityType::kPoint)
      m_otherPoints.push_back(i);
  }
  m_idsSet = m_idsSet && setIds;
  m_appended += count - m_count;
  m_count = count;
  m_lastObject = count > 0 ? objects.GetAt(count - 1) : nullptr;
  m_generation = objects.GetGeneration();
  m_labelRevision = CPointObject::LabelLookRevision();
}

// A build of the index in steps, each a piece of one of its passes: the
// objects filed a piece at a time (their parts on several threads), the
// entries sorted, gathered and gone up the levels a piece at a time. The
// pieces and their parts change nothing of the result: a build of one
// piece a pass and one of many make the same index.
struct PointPaintIndex::Builder {
  // What a part of the objects holds: its points' count, box and looks.
  struct PartFiling {
    size_t from = 0;
    size_t to = 0;
    size_t filed = 0;
    size_t start = 0;  // of its points among all filed
    std::unordered_map<PaintLook, std::uint32_t, PaintLookHash> looks;
    std::vector<std::uint32_t> global;  // its look numbers among all
    std::vector<qsizetype> others;
    std::vector<qsizetype> otherPoints;
    int highest = 0;
    CFRect box;
  };
  enum class Stage { kFile, kLook, kPlace, kGrow, kCount, kScatter, kGather, kLevel, kDone };

  Builder(const CDrawObjectArray& objects, bool setIds, size_t piece)
      : objects(objects), setIds(setIds), piece(std::max<size_t>(1, piece)), count(size_t(objects.GetSize())) {
    ix.m_array = &objects;
    ix.m_generation = objects.GetGeneration();
    ix.m_labelRevision = CPointObject::LabelLookRevision();
    ix.m_idsSet = setIds;
    ix.m_count = qsizetype(count);
    ix.m_lastObject = count > 0 ? objects.GetAt(qsizetype(count) - 1) : nullptr;
    // Positions are kept in 32 bits.
    if (count >= size_t(0xFFFFFFFFu)) {
      for (size_t i = 0; i < count; ++i)
        ix.m_others.push_back(qsizetype(i));
      stage = Stage::kDone;
    }
  }

  // One piece; true when the index is whole.
  bool Step() {
    switch (stage) {
      case Stage::kFile: File(); break;
      case Stage::kLook: Look(); break;
      case Stage::kPlace: Place(); break;
      case Stage::kGrow: Grow(); break;
      case Stage::kCount: Count(); break;
      case Stage::kScatter: Scatter(); break;
      case Stage::kGather: Gather(); break;
      case Stage::kLevel: Level(); break;
      case Stage::kDone: break;
    }
    return stage == Stage::kDone;
  }

  // The first walk over the objects: each part's points, their box and looks.
  void File() {
    const size_t from = next;
    const size_t to = std::min(count, next + piece);
    const qsizetype parts = std::max<qsizetype>(1, PartsForCount(to - from));
    const size_t base = filings.size();
    filings.resize(base + size_t(parts));
    pieceStarts.push_back(base);
    ForEachPart(to - from, parts, [&](qsizetype part, size_t partFrom, size_t partTo) {
      PartFiling f;
      f.from = from + partFrom;
      f.to = from + partTo;
      PaintLook lastLook;
      bool haveLast = false;
      for (size_t i = f.from; i < f.to; ++i) {
        CDrawObject& object = *objects.GetAt(qsizetype(i));
        if (setIds)
          object.SetObjectId(int(i));
        f.highest = std::max(f.highest, object.GetLayer());
        const CPointObject* point = PlainPointOf(object);
        if (point == nullptr) {
          f.others.push_back(qsizetype(i));
          if (object.GetTypeCode() == EntityType::kPoint)
            f.otherPoints.push_back(qsizetype(i));
          continue;
        }
        const PaintLook look = LookOf(*point);
        if (!haveLast || !(look == lastLook)) {
          f.looks.try_emplace(look, std::uint32_t(f.looks.size()));
          lastLook = look;
          haveLast = true;
        }
        const CFPoint p = point->Vertex(0);
        if (f.filed == 0)
          f.box = CFRect(p.x, p.y, p.x, p.y);
        else
          f.box = CFRect(std::min(f.box.left, p.x), std::min(f.box.bottom, p.y), std::max(f.box.right, p.x),
                         std::max(f.box.top, p.y));
        ++f.filed;
      }
      filings[base + size_t(part)] = std::move(f);
    });
    for (size_t k = base; k < filings.size(); ++k) {
      PartFiling& f = filings[k];
      ix.m_highestLayer = std::max(ix.m_highestLayer, f.highest);
      ix.m_others.insert(ix.m_others.end(), f.others.begin(), f.others.end());
      ix.m_otherPoints.insert(ix.m_otherPoints.end(), f.otherPoints.begin(), f.otherPoints.end());
      f.others = std::vector<qsizetype>();
      f.otherPoints = std::vector<qsizetype>();
    }
    next = to;
    if (next == count) {
      pieceStarts.push_back(filings.size());
      stage = Stage::kLook;
    }
  }

  // The looks numbered in the order of their first points, as one walk
  // would, and the cells laid over the points' box.
  void Look() {
    std::unordered_map<PaintLook, std::uint32_t, PaintLookHash> looks;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    for (PartFiling& f : filings) {
      f.start = total;
      if (f.filed == 0)
        continue;
      std::vector<PaintLook> inOrder(f.looks.size());
      for (const auto& [look, local] : f.looks)
        inOrder[local] = look;
      f.global.resize(inOrder.size());
      for (size_t g = 0; g < inOrder.size(); ++g) {
        const auto found = looks.try_emplace(inOrder[g], std::uint32_t(looks.size())).first;
        if (found->second == ix.m_groupLayers.size())
          ix.m_groupLayers.push_back(inOrder[g].layer);
        f.global[g] = found->second;
      }
      if (total == 0) {
        left = f.box.left;
        right = f.box.right;
        bottom = f.box.bottom;
        top = f.box.top;
      } else {
        left = std::min(left, f.box.left);
        right = std::max(right, f.box.right);
        bottom = std::min(bottom, f.box.bottom);
        top = std::max(top, f.box.top);
      }
      total += f.filed;
    }
    if (total == 0) {
      filings = std::vector<PartFiling>();
      stage = Stage::kDone;
      return;
    }
    // Finest cells about as many as the points, were they spread evenly.
    const double side = std::max(right - left, top - bottom);
    const double area = std::max((right - left) * (top - bottom), side * side / double(total));
    const double spacing = std::sqrt(area / double(total));
    int bits = 1;
    while (bits < kPaintIndexMaxBits && side / double(1u << bits) > spacing)
      ++bits;
    ix.m_bits = bits;
    ix.m_left = left;
    ix.m_bottom = bottom;
    const double cells = double(1u << bits);
    ix.m_cell = side > 0.0 ? side / cells * (1.0 + 1e-12) : 1.0;
    // How far a place may stray from its cell by rounding, with a wide margin.
    ix.m_slack = 1e-9 * (std::fabs(left) + std::fabs(bottom) + side + ix.m_cell);
    manyLooks = ix.m_groupLayers.size() > 1;
    // Reserved, not touched: each piece fills its own part.
    entries.reserve(total);
    offsets.reserve(total);
    filed.reserve(total);
    if (manyLooks)
      groupOf.reserve(total);
    next = 0;
    stage = Stage::kPlace;
  }

  // The second walk, once the cells are known: each part's points filed at
  // their own place by the ordinal of the filed point, which ascends with
  // its position: its code and ordinal, its offset inside its cell in 16
  // bits a side, its position and its look.
  void Place() {
    const size_t base = pieceStarts[next];
    const size_t parts = pieceStarts[next + 1] - base;
    const PartFiling& lastPart = filings[base + parts - 1];
    const size_t end = lastPart.start + lastPart.filed;
    // Each at its size once: grown a piece at a time they doubled past it,
    // a copy of the old beside the new at each step.
    if (next == 0) {
      entries.reserve(total);
      offsets.reserve(total);
      filed.reserve(total);
      if (manyLooks)
        groupOf.reserve(total);
    }
    entries.resize(end);
    offsets.resize(end);
    filed.resize(end);
    if (manyLooks)
      groupOf.resize(end);
    const std::uint32_t last = (1u << ix.m_bits) - 1;
    ForEachPart(parts, qsizetype(parts), [&](qsizetype part, size_t, size_t) {
      const PartFiling& f = filings[base + size_t(part)];
      size_t k = f.start;
      PaintLook lastLook;
      std::uint32_t lastGroup = 0;
      bool haveLast = false;
      for (size_t i = f.from; i < f.to; ++i) {
        const CPointObject* point = PlainPointOf(*objects.GetAt(qsizetype(i)));
        if (point == nullptr)
          continue;
        if (manyLooks) {
          const PaintLook look = LookOf(*point);
          if (!haveLast || !(look == lastLook)) {
            lastGroup = f.global[f.looks.find(look)->second];
            lastLook = look;
            haveLast = true;
          }
          groupOf[k] = lastGroup;
        }
        const CFPoint p = point->Vertex(0);
        const double fx = (p.x - ix.m_left) / ix.m_cell;
        const double fy = (p.y - ix.m_bottom) / ix.m_cell;
        const auto cx = std::uint32_t(std::clamp(std::floor(fx), 0.0, double(last)));
        const auto cy = std::uint32_t(std::clamp(std::floor(fy), 0.0, double(last)));
        const auto ux = std::uint32_t(std::clamp(std::floor((fx - cx) * kOffsetSteps), 0.0, kOffsetSteps - 1.0));
        const auto uy = std::uint32_t(std::clamp(std::floor((fy - cy) * kOffsetSteps), 0.0, kOffsetSteps - 1.0));
        const std::uint32_t code = SpreadBits(cx) | (SpreadBits(cy) << 1);
        entries[k] = (std::uint64_t(code) << 32) | std::uint32_t(k);
        offsets[k] = ux | (uy << 16);
        filed[k] = std::uint32_t(i);
        ++k;
      }
    });
    ++next;
    if (next + 1 == pieceStarts.size()) {
      filings = std::vector<PartFiling>();
      pieceStarts = std::vector<size_t>();
      shift = 32;
      buffer.reserve(total);
      next = 0;
      stage = Stage::kGrow;
    }
  }

  // The sort's second array, a piece at a time.
  void Grow() {
    buffer.resize(std::min(total, buffer.size() + piece));
    if (buffer.size() == total)
      stage = Stage::kCount;
  }

  // Sorting the entries by their codes, equal codes keeping their order: a
  // stable radix sort of the high half, each pass counting each part's
  // codes, then scattering each part to the places its counts give.
  void Count() {
    const size_t from = next;
    const size_t to = std::min(total, next + piece);
    const qsizetype parts = PartsForPiece(to - from);
    const size_t base = starts.size();
    starts.resize(base + size_t(parts));
    ForEachPart(to - from, parts, [&](qsizetype part, size_t partFrom, size_t partTo) {
      std::array<size_t, 256> counts{};
      for (size_t k = from + partFrom; k < from + partTo; ++k)
        ++counts[(entries[k] >> shift) & 0xFFu];
      starts[base + size_t(part)] = counts;
    });
    next = to;
    if (next < total)
      return;
    size_t at = 0;
    for (size_t b = 0; b < 256; ++b) {
      for (auto& part : starts) {
        const size_t n = part[b];
        part[b] = at;
        at += n;
      }
    }
    next = 0;
    partsDone = 0;
    stage = Stage::kScatter;
  }

  void Scatter() {
    const size_t from = next;
    const size_t to = std::min(total, next + piece);
    const qsizetype parts = PartsForPiece(to - from);
    const size_t base = partsDone;
    ForEachPart(to - from, parts, [&](qsizetype part, size_t partFrom, size_t partTo) {
      std::array<size_t, 256> place = starts[base + size_t(part)];
      for (size_t k = from + partFrom; k < from + partTo; ++k)
        buffer[place[(entries[k] >> shift) & 0xFFu]++] = entries[k];
    });
    partsDone += size_t(parts);
    next = to;
    if (next < total)
      return;
    entries.swap(buffer);
    starts.clear();
    next = 0;
    shift += 8;
    if (shift < 32 + 2 * ix.m_bits) {
      stage = Stage::kCount;
      return;
    }
    buffer = std::vector<std::uint64_t>();
    ix.m_offsets.reserve(total);
    if (manyLooks)
      ix.m_groups.reserve(total);
    stage = Stage::kGather;
  }

  // Each sorted entry's offset and look, and its position in place of its ordinal.
  void Gather() {
    const size_t from = next;
    const size_t to = std::min(total, next + piece);
    ix.m_offsets.resize(to);
    if (manyLooks)
      ix.m_groups.resize(to);
    ForEachPart(to - from, PartsForPiece(to - from), [&](qsizetype, size_t partFrom, size_t partTo) {
      for (size_t k = from + partFrom; k < from + partTo; ++k) {
        const std::uint32_t ordinal = PositionOf(entries[k]);
        ix.m_offsets[k] = offsets[ordinal];
        if (manyLooks)
          ix.m_groups[k] = groupOf[ordinal];
        entries[k] = (entries[k] & 0xFFFFFFFF00000000u) | filed[ordinal];
      }
    });
    next = to;
    if (next < total)
      return;
    ix.m_entries = std::move(entries);
    offsets = std::vector<std::uint32_t>();
    filed = std::vector<std::uint32_t>();
    groupOf = std::vector<std::uint32_t>();
    ix.m_levels.reserve(size_t(ix.m_bits));
    BeginLevel(1);
  }

  void BeginLevel(int l) {
    level = l;
    next = 0;
    ix.m_levels.emplace_back();
    // Pieces append to it: room for every cell of the level, not touched.
    const size_t below = LevelBelowSize();
    if (below > piece)
      ix.m_levels.back().reserve(std::min(below, size_t(1) << (2 * (ix.m_bits - l))));
    stage = Stage::kLevel;
  }

  [[nodiscard]] size_t LevelBelowSize() const {
    return level == 1 ? ix.m_entries.size() : ix.m_levels[size_t(level) - 2].size();
  }

  // Level 1 from the entries, each next level from the one below.
  void Level() {
    const size_t below = LevelBelowSize();
    const size_t from = next;
    const size_t to = std::min(below, next + piece);
    std::vector<Node>& cells = ix.m_levels.back();
    if (level == 1) {
      const std::vector<std::uint64_t>& items = ix.m_entries;
      AppendLevel<Node>(
          cells, from, to, below, kMixed, [&](size_t k) { return CodeOf(items[k]) >> 2; },
          [&](size_t k) { return Node{0, 0, PositionOf(items[k]), ix.GroupAt(k)}; });
    } else {
      const std::vector<Node>& items = ix.m_levels[size_t(level) - 2];
      AppendLevel<Node>(
          cells, from, to, below, kMixed, [&](size_t k) { return items[k].prefix >> 2; },
          [&](size_t k) { return items[k]; });
    }
    next = to;
    if (next < below)
      return;
    if (level == ix.m_bits)
      stage = Stage::kDone;
    else
      BeginLevel(level + 1);
  }

  PointPaintIndex ix;  // the index being made
  const CDrawObjectArray& objects;
  const bool setIds;
  const size_t piece;
  const size_t count;
  Stage stage = Stage::kFile;
  size_t next = 0;  // where the stage's next piece begins
  std::vector<PartFiling> filings;
  std::vector<size_t> pieceStarts;  // each piece's first filing, and the end
  size_t total = 0;                 // points filed
  bool manyLooks = false;
  std::vector<std::uint64_t> entries;
  std::vector<std::uint64_t> buffer;
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint32_t> filed;
  std::vector<std::uint32_t> groupOf;
  int shift = 32;
  std::vector<std::array<size_t, 256>> starts;  // by part of the pass
  size_t partsDone = 0;
  int level = 0;
};

void PointPaintIndex::Release() {
  const std::uint64_t revision = m_revision;
  *this = PointPaintIndex();
  m_revision = revision + 1;
}

void PointPaintIndex::Build(const CDrawObjectArray& objects, bool setIds) {
  Release();
  const std::uint64_t revision = m_revision;
  Builder builder(objects, setIds, std::max<size_t>(1, size_t(objects.GetSize())));
  while (!builder.Step()) {
  }
  *this = std::move(builder.ix);
  m_revision = revision + 1;
}

PointPaintIndex::SlicedBuild::SlicedBuild(const PointPaintIndex& index, const CDrawObjectArray& objects,
                                          bool setIds, qsizetype piece)
    : m_index(index),
      m_revision(index.m_revision),
      m_builder(std::make_unique<Builder>(objects, setIds, size_t(std::max<qsizetype>(1, piece)))) {}

PointPaintIndex::SlicedBuild::~SlicedBuild() = default;

bool PointPaintIndex::SlicedBuild::Step() {
  return m_builder->Step();
}

bool PointPaintIndex::SlicedBuild::Holds(const CDrawObjectArray& objects) const {
  const PointPaintIndex& made = m_builder->ix;
  return m_index.m_revision == m_revision && made.m_array == &objects &&
         made.m_generation == objects.GetGeneration() && made.m_labelRevision == CPointObject::LabelLookRevision();
}

bool PointPaintIndex::SlicedBuild::SetsIds() const {
  return m_builder->setIds;
}

void PointPaintIndex::Take(SlicedBuild& build) {
  const std::uint64_t revision = m_revision;
  *this = std::move(build.m_builder->ix);
  m_revision = revision + 1;
}

bool PointPaintIndex::SameAs(const PointPaintIndex& o) const {
  return m_array == o.m_array && m_generation == o.m_generation && m_count == o.m_count &&
         m_lastObject == o.m_lastObject && m_appended == o.m_appended && m_labelRevision == o.m_labelRevision &&
         m_idsSet == o.m_idsSet && m_highestLayer == o.m_highestLayer && m_entries == o.m_entries &&
         m_offsets == o.m_offsets && m_groups == o.m_groups && m_groupLayers == o.m_groupLayers &&
         m_levels == o.m_levels && m_others == o.m_others && m_otherPoints == o.m_otherPoints &&
         m_bits == o.m_bits && m_left == o.m_left && m_bottom == o.m_bottom && m_cell == o.m_cell &&
         m_slack == o.m_slack;
}

std::uint32_t PointPaintIndex::GroupAt(size_t entry) const {
  return m_groups.empty() ? 0u : m_groups[entry];
}

// One paint's walk: the first pass notes per pixel the first point of the one
// look that lands there (or that several looks do); the second emits every
// point of the pixels several looks share, whose order the loop must keep.
// It goes a piece at a time: the cells still to visit wait on a stack.
class PointPaintIndex::Walk {
public:
  Walk(const PointPaintIndex& index, const Paint& paint, std::vector<qsizetype>& out)
      : m_index(index), m_device(paint.device), m_view(*paint.view), m_out(out) {
    m_clip = m_view.GetClipRect();
    m_shown.resize(index.m_groupLayers.size());
    for (size_t g = 0; g < m_shown.size(); ++g)
      m_shown[g] = !paint.layerShown || paint.layerShown(index.m_groupLayers[g]) ? 1 : 0;
    if (paint.pixelDetail && !paint.device.isEmpty()) {
      const size_t pixels = size_t(paint.device.width()) * size_t(paint.device.height());
      m_first.assign(pixels, 0);
      m_look.assign(pixels, 0);
    }
    if (index.m_levels.empty())
      m_stage = Stage::kDone;
    else if (m_look.empty())
      BeginPass(kCull, Stage::kCull);
    else
      m_stage = Stage::kOtherPoints;
  }

  // One piece of the walk; true when the walk is done.
  bool Step() {
    const PointPaintIndex& ix = m_index;
    switch (m_stage) {
      case Stage::kOtherPoints: {
        // Points not filed that mark pixels make those pixels keep their order.
        const size_t end = std::min(ix.m_otherPoints.size(), m_next + kPieceItems);
        for (; m_next < end; ++m_next) {
          const CDrawObject* object = ix.m_array->GetAt(ix.m_otherPoints[m_next]);
          if (object->GetVertexCount() < 1)
            continue;
          const CFPoint p = object->Vertex(0);
          if (!m_view.IsOutsideClip(p))
            MarkMixed(m_view.WorldToDevice(p));
        }
        if (m_next == ix.m_otherPoints.size())
          BeginPass(kNote, Stage::kNote);
        break;
      }
      case Stage::kCull:
      case Stage::kNote:
      case Stage::kMixedOnly:
        for (int n = 0; n < kPieceCells && !m_stack.empty(); ++n)
          VisitNext();
        if (m_stack.empty()) {
          m_next = 0;
          m_stage = m_stage == Stage::kNote ? Stage::kScan : Stage::kDone;
        }
        break;
      case Stage::kScan: {
        const size_t end = std::min(m_look.size(), m_next + kPieceItems);
        for (; m_next < end; ++m_next) {
          if (m_look[m_next] == kMixed)
            m_mixed = true;
          else if (m_look[m_next] != 0)
            m_out.push_back(qsizetype(m_first[m_next]));
        }
        if (m_next == m_look.size()) {
          if (m_mixed)
            BeginPass(kMixedOnly, Stage::kMixedOnly);
          else
            m_stage = Stage::kDone;
        }
        break;
      }
      case Stage::kDone:
        break;
    }
    return m_stage == Stage::kDone;
  }

private:
  enum Pass { kCull, kNote, kMixedOnly };

  enum class Stage { kOtherPoints, kCull, kNote, kScan, kMixedOnly, kDone };
  // Cells visited, or objects or pixels looked at, in one piece.
  static constexpr int kPieceCells = 64;
  static constexpr size_t kPieceItems = 65536;

  // The children still to visit of a cell of the level above: cells of
  // the level, or at level 0 runs of finest cells in the entries.
  struct Pending {
    int level;
    size_t next;
    size_t to;
  };

  void BeginPass(Pass pass, Stage stage) {
    m_pass = pass;
    m_stage = stage;
    m_stack.clear();
    m_stack.push_back(Pending{int(m_index.m_levels.size()), 0, m_index.m_levels.back().size()});
  }

  void VisitNext() {
    Pending& top = m_stack.back();
    if (top.next >= top.to) {
      m_stack.pop_back();
      return;
    }
    if (top.level > 0) {
      VisitCell(top.level, top.next++, m_pass);
      return;
    }
    const std::vector<std::uint64_t>& entries = m_index.m_entries;
    const size_t from = top.next;
    const std::uint32_t code = CodeOf(entries[from]);
    size_t end = from + 1;
    while (end < top.to && CodeOf(entries[end]) == code)
      ++end;
    top.next = end;
    VisitRun(code, from, end, m_pass);
  }

  // The node's children in the level below: [from, to).
  void ChildRange(int level, size_t node, size_t& from, size_t& to) const {
    const std::vector<Node>& nodes = m_index.m_levels[size_t(level - 1)];
    from = nodes[node].begin;
    const size_t belowSize =
        level == 1 ? m_index.m_entries.size() : m_index.m_levels[size_t(level - 2)].size();
    to = node + 1 < nodes.size() ? nodes[node + 1].begin : belowSize;
  }

  // The entries of a cell of the level with that prefix.
  void EntryRange(int level, std::uint32_t prefix, size_t& from, size_t& to) const {
    const std::vector<std::uint64_t>& entries = m_index.m_entries;
    const int shift = 2 * level;
    const std::uint64_t lowCode = std::uint64_t(prefix) << shift;
    const std::uint64_t highCode = (std::uint64_t(prefix) + 1) << shift;
    from = size_t(std::lower_bound(entries.begin(), entries.end(), lowCode << 32) - entries.begin());
    to = highCode > 0xFFFFFFFFu
             ? entries.size()
             : size_t(std::lower_bound(entries.begin() + qsizetype(from), entries.end(), highCode << 32) -
                      entries.begin());
  }

  // A cell's box with the rounding slack: every point filed in it lies inside.
  [[nodiscard]] CFRect CellBox(int level, std::uint32_t prefix) const {
    const PointPaintIndex& ix = m_index;
    const double size = ix.m_cell * double(1u << level);
    const double x = double(GatherBits(prefix));
    const double y = double(GatherBits(prefix >> 1));
    CFRect box;
    box.left = ix.m_left + x * size - ix.m_slack;
    box.right = ix.m_left + (x + 1.0) * size + ix.m_slack;
    box.bottom = ix.m_bottom + y * size - ix.m_slack;
    box.top = ix.m_bottom + (y + 1.0) * size + ix.m_slack;
    return box;
  }

  void VisitCell(int level, size_t node, Pass pass) {
    const PointPaintIndex& ix = m_index;
    const Node& cell = ix.m_levels[size_t(level - 1)][node];
    const CFRect box = CellBox(level, cell.prefix);
    if (box.right < m_clip.left || box.left > m_clip.right || box.top < m_clip.bottom || box.bottom > m_clip.top)
      return;
    if (cell.group != kMixed && m_shown[cell.group] == 0)
      return;
    const bool inside = box.left >= m_clip.left && box.right <= m_clip.right && box.bottom >= m_clip.bottom &&
                        box.top <= m_clip.top;
    if (inside && pass == kCull) {
      size_t from = 0;
      size_t to = 0;
      EntryRange(level, cell.prefix, from, to);
      EmitEntries(from, to);
      return;
    }
    if (inside && pass != kCull && OnePixel(box)) {
      const POINT pixel = m_view.WorldToDevice(CFPoint(box.left, box.top));
      LandCell(pixel, cell.group, cell.first, pass, [&](size_t& from, size_t& to) {
        EntryRange(level, cell.prefix, from, to);
      });
      return;
    }
    // Visited later, from the stack; level 1's children are runs of finest
    // cells in the entries.
    size_t from = 0;
    size_t to = 0;
    ChildRange(level, node, from, to);
    m_stack.push_back(Pending{level - 1, from, to});
  }

  // A finest cell: entries [from, to).
  void VisitRun(std::uint32_t code, size_t from, size_t to, Pass pass) {
    const PointPaintIndex& ix = m_index;
    const CFRect box = CellBox(0, code);
    if (box.right < m_clip.left || box.left > m_clip.right || box.top < m_clip.bottom || box.bottom > m_clip.top)
      return;
    const bool inside = box.left >= m_clip.left && box.right <= m_clip.right && box.bottom >= m_clip.bottom &&
                        box.top <= m_clip.top;
    if (pass == kCull) {
      EmitEntries(from, to);
      return;
    }
    if (inside && OnePixel(box)) {
      std::uint32_t group = ix.GroupAt(from);
      std::uint32_t first = PositionOf(ix.m_entries[from]);
      for (size_t k = from + 1; k < to; ++k) {
        first = std::min(first, PositionOf(ix.m_entries[k]));
        if (ix.GroupAt(k) != group)
          group = kMixed;
      }
      if (group != kMixed && m_shown[group] == 0)
        return;
      const POINT pixel = m_view.WorldToDevice(CFPoint(box.left, box.top));
      LandCell(pixel, group, first, pass, [&](size_t& f, size_t& t) {
        f = from;
        t = to;
      });
      return;
    }
    // Straddling a pixel's edge or the clip's: point by point, each by the
    // little box its offset gives, and by its place only where that box
    // itself straddles an edge.
    const double step = ix.m_cell / kOffsetSteps;
    const double cellLeft = ix.m_left + double(GatherBits(code)) * ix.m_cell;
    const double cellBottom = ix.m_bottom + double(GatherBits(code >> 1)) * ix.m_cell;
    for (size_t k = from; k < to; ++k) {
      const std::uint32_t group = ix.GroupAt(k);
      if (m_shown[group] == 0)
        continue;
      const std::uint32_t position = PositionOf(ix.m_entries[k]);
      const std::uint32_t offset = ix.m_offsets[k];
      const double ux = double(offset & 0xFFFFu);
      const double uy = double(offset >> 16);
      const double x0 = cellLeft + ux * step - ix.m_slack;
      const double x1 = cellLeft + (ux + 1.0) * step + ix.m_slack;
      const double y0 = cellBottom + uy * step - ix.m_slack;
      const double y1 = cellBottom + (uy + 1.0) * step + ix.m_slack;
      if (x1 < m_clip.left || x0 > m_clip.right || y1 < m_clip.bottom || y0 > m_clip.top)
        continue;
      POINT pixel{m_view.WorldToDeviceX(x0), m_view.WorldToDeviceY(y0)};
      const bool known = x0 >= m_clip.left && x1 <= m_clip.right && y0 >= m_clip.bottom && y1 <= m_clip.top &&
                         pixel.x == m_view.WorldToDeviceX(x1) && pixel.y == m_view.WorldToDeviceY(y1);
      if (!known) {
        const CFPoint p = ix.m_array->GetAt(position)->Vertex(0);
        if (m_view.IsOutsideClip(p))
          continue;
        pixel = m_view.WorldToDevice(p);
      }
      const int at = PixelIndex(pixel);
      if (at < 0) {
        // Outside the picture a point always draws.
        if (pass == kNote)
          m_out.push_back(position);
        continue;
      }
      if (pass == kNote)
        Land(at, group, position);
      else if (m_look[size_t(at)] == kMixed)
        m_out.push_back(position);
    }
  }

  // A cell whose points all land on one pixel.
  template <class Range>
  void LandCell(POINT pixel, std::uint32_t group, std::uint32_t first, Pass pass, Range range) {
    const int at = PixelIndex(pixel);
    if (at >= 0 && pass == kNote) {
      Land(at, group, first);
      return;
    }
    // Outside the picture (noted once), or a pixel several looks share.
    if ((at < 0 && pass == kNote) || (at >= 0 && pass == kMixedOnly && m_look[size_t(at)] == kMixed)) {
      size_t from = 0;
      size_t to = 0;
      range(from, to);
      for (size_t k = from; k < to; ++k) {
        if (m_shown[m_index.GroupAt(k)] != 0)
          m_out.push_back(PositionOf(m_index.m_entries[k]));
      }
    }
  }

  void EmitEntries(size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      if (m_shown[m_index.GroupAt(k)] != 0)
        m_out.push_back(PositionOf(m_index.m_entries[k]));
    }
  }

  [[nodiscard]] bool OnePixel(const CFRect& box) const {
    return m_view.WorldToDeviceX(box.left) == m_view.WorldToDeviceX(box.right) &&
           m_view.WorldToDeviceY(box.bottom) == m_view.WorldToDeviceY(box.top);
  }

  [[nodiscard]] int PixelIndex(POINT pixel) const {
    const QRect& device = m_device;
    if (!device.contains(pixel.x, pixel.y))
      return -1;
    return (pixel.y - device.top()) * device.width() + (pixel.x - device.left());
  }

  void Land(int at, std::uint32_t group, std::uint32_t position) {
    std::uint32_t& look = m_look[size_t(at)];
    if (group == kMixed) {
      look = kMixed;
    } else if (look == 0) {
      look = group + 1;
      m_first[size_t(at)] = position;
    } else if (look == group + 1) {
      m_first[size_t(at)] = std::min(m_first[size_t(at)], position);
    } else {
      look = kMixed;
    }
  }

  void MarkMixed(POINT pixel) {
    const int at = PixelIndex(pixel);
    if (at >= 0)
      m_look[size_t(at)] = kMixed;
  }

  const PointPaintIndex& m_index;
  const QRect m_device;
  const CViewWorld& m_view;
  std::vector<qsizetype>& m_out;
  CFRect m_clip;
  Stage m_stage = Stage::kDone;
  Pass m_pass = kCull;
  std::vector<Pending> m_stack;
  size_t m_next = 0;
  bool m_mixed = false;
  std::vector<char> m_shown;
  std::vector<std::uint32_t> m_first;
  std::vector<std::uint32_t> m_look;
};

void PointPaintIndex::Collect(const Paint& paint, std::vector<qsizetype>& positions) const {
  Collection collection(*this, paint);
  collection.Resume([] { return false; });
  positions = std::move(collection.Positions());
}

PointPaintIndex::Collection::Collection(const PointPaintIndex& index, const Paint& paint)
    : m_index(index), m_revision(index.m_revision) {
  if (paint.view == nullptr)
    return;
  m_view = std::make_unique<CViewWorld>(*paint.view);
  Paint own = paint;
  own.view = m_view.get();
  m_walk = std::make_unique<Walk>(index, own, m_positions);
}

PointPaintIndex::Collection::~Collection() = default;

bool PointPaintIndex::Collection::Holds(const CDrawObjectArray& objects) const {
  return m_index.m_revision == m_revision && m_index.IsCurrentFor(objects);
}

bool PointPaintIndex::Collection::Resume(const std::function<bool()>& stop) {
  if (m_walk) {
    while (!m_walk->Step()) {
      if (stop())
        return false;
    }
    m_walk.reset();
    m_view.reset();
  } else if (m_done) {
    return true;
  }
  // The walk's positions, then every object not filed, ascending without a
  // sort: a bit per position of the array.
  const PointPaintIndex& ix = m_index;
  std::vector<qsizetype> filed = std::move(m_positions);
  std::vector<std::uint64_t> marks((size_t(ix.m_array != nullptr ? ix.m_array->GetSize() : 0) + 63) / 64, 0);
  for (const qsizetype position : filed)
    marks[size_t(position) / 64] |= std::uint64_t(1) << (size_t(position) % 64);
  for (const qsizetype position : ix.m_others)
    marks[size_t(position) / 64] |= std::uint64_t(1) << (size_t(position) % 64);
  m_positions.clear();
  m_positions.reserve(filed.size() + ix.m_others.size());
  for (size_t word = 0; word < marks.size(); ++word) {
    for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1)
      m_positions.push_back(qsizetype(word * 64 + size_t(std::countr_zero(bits))));
  }
  m_done = true;
  return true;
}
