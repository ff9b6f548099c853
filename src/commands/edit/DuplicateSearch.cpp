// Duplicate and zero-length search of the clean commands.
#include "commands/edit/DuplicateSearch.h"

#include "components/CComponentPlace.h"
#include "entities/CDrawObject.h"
#include "entities/CTextLine.h"
#include "entities/EntityKinds.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace {

// Vertices of duplicates lie this close (distance not greater).
constexpr double kDsDuplicateTolerance = 0.0001;
// Component placements compare insertion point, scale and angle this close.
constexpr double kDsComponentTolerance = 0.00001;
// Curves of no more length than this have collapsed.
constexpr double kDsZeroLength = 0.00001;
// Objects on a layer outside 0 to this number are reported along with the collapsed ones.
constexpr int kDsHighestLayer = 5119;
// The hash cells of the vertex boxes; a box coordinate nearer than the
// margin to a cell border is also looked for in the neighbouring cell.
constexpr double kDsCellSize = 0.01;
// Must exceed the duplicate tolerance, or a match just across a cell border would be missed, and
// stay far below the cell size, so that a coordinate is near one border at most.
constexpr double kDsCellMargin = 1.5 * kDsDuplicateTolerance;
// Coordinates beyond this share one cell (their cell number would overflow).
constexpr double kDsLargestCellCoordinate = 1e12;

// Objects are compared only when they share class, layer and the cells of their box, which spares
// testing each pair in the drawing.
struct BoxKey {
  std::type_index type;
  int layer;
  std::array<qint64, 4> cell;
  bool operator==(const BoxKey& other) const {
    return type == other.type && layer == other.layer && cell == other.cell;
  }
};

struct BoxKeyHash {
  // Must use nothing that operator== ignores, since equal keys need equal hashes. Multiplying
  // after each cell makes the order of the four cells count.
  std::size_t operator()(const BoxKey& key) const {
    std::size_t h = key.type.hash_code() ^ (std::size_t(key.layer) * 0x9E3779B97F4A7C15ULL);
    for (qint64 c : key.cell)
      h = (h ^ std::size_t(c)) * 0x100000001B3ULL;
    return h;
  }
};

bool IsComponent(const CDrawObject& object) {
  return dynamic_cast<const CComponentPlace*>(&object) != nullptr;
}

// Texts and placements are compared by their insertion point only.
bool ComparesInsertionPointOnly(const CDrawObject& object) {
  return object.GetTypeCode() == EntityType::kTextLine || IsComponent(object);
}

// The box of the points the comparison looks at; false when one is not finite.
bool ComparedBox(const CDrawObject& object, std::array<double, 4>& box) {
  // An object without vertices keeps the zero box and still counts as finite.
  const int count = ComparesInsertionPointOnly(object) ? std::min(1, object.GetVertexCount())
                                                       : object.GetVertexCount();
  box = {0.0, 0.0, 0.0, 0.0};
  for (int i = 0; i < count; ++i) {
    const CFPoint p = object.Vertex(i);
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return false;
    if (i == 0) {
      box = {p.x, p.y, p.x, p.y};
      continue;
    }
    box[0] = std::min(box[0], p.x);
    box[1] = std::min(box[1], p.y);
    box[2] = std::max(box[2], p.x);
    box[3] = std::max(box[3], p.y);
  }
  return true;
}

qint64 CellOf(double value) {
  if (std::fabs(value) > kDsLargestCellCoordinate)
    return 0;
  // Floor keeps the cells equally wide across zero: 0.004 falls in cell 0 and -0.004 in cell -1,
  // where truncation would put both in 0.
  return qint64(std::floor(value / kDsCellSize));
}

}  // namespace

// The boxes are taken once, at construction. After objects are moved or change layer, a new search
// is needed, as lookups would go by the old cells.
struct DuplicateSearch::Index {
  std::unordered_map<BoxKey, std::vector<int>, BoxKeyHash> buckets;
  std::vector<std::array<double, 4>> boxes;
  std::vector<bool> indexed;
};

DuplicateSearch::DuplicateSearch(const CDrawObjectPtrArray& objects)
    : m_objects(objects), m_index(std::make_unique<Index>()) {
  const qsizetype count = objects.GetSize();
  m_index->boxes.resize(std::size_t(count));
  m_index->indexed.assign(std::size_t(count), false);
  m_index->buckets.reserve(std::size_t(count));
  for (qsizetype i = 0; i < count; ++i) {
    const CDrawObject& object = *objects.GetAt(i);
    if (object.IsErased())
      continue;
    // Points and component placements get in whatever their kind says about duplicates. An object
    // skipped here keeps indexed false and can still be found as zero length.
    if (!CanBeDuplicate(object) && object.GetTypeCode() != EntityType::kPoint && !IsComponent(object))
      continue;
    std::array<double, 4>& box = m_index->boxes[std::size_t(i)];
    if (!ComparedBox(object, box))
      continue;
    BoxKey key{std::type_index(typeid(object)), object.GetLayer(), {}};
    for (int d = 0; d < 4; ++d)
      key.cell[std::size_t(d)] = CellOf(box[std::size_t(d)]);
    // Indices go in ascending order, which keeps each bucket sorted for the binary search in
    // IsDuplicateAt.
    m_index->buckets[key].push_back(int(i));
    m_index->indexed[std::size_t(i)] = true;
  }
}

DuplicateSearch::~DuplicateSearch() = default;

bool DuplicateSearch::CanBeDuplicate(const CDrawObject& object) {
  switch (EntityKindOf(object).duplicate) {
    case KindDuplicate::Sound:
      // A degenerate object of such a kind is no duplicate candidate; the zero length test may
      // still report it.
      return !object.IsDegenerate();
    case KindDuplicate::Always:
      return true;
    case KindDuplicate::Never:
      return false;
  }
  return false;
}

bool DuplicateSearch::IsZeroLength(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  if (object.IsErased() || type == EntityType::kLeader)
    return false;
  CFRect extents;
  object.GetExtentsXf(extents, GetIdentityMatrix());
  // Both sides must be exactly 0, so a horizontal line, with height 0 but some width, passes.
  // Points are exempt because they have no extent by nature.
  if (extents.Width() == 0.0 && extents.Height() == 0.0 && type != EntityType::kPoint)
    return true;
  const int layer = object.GetLayer();
  if (layer < 0 || layer > kDsHighestLayer)
    return true;
  if ((type == EntityType::kBezier || type == EntityType::kComplexCurve || type == EntityType::kParabola) &&
      std::fabs(object.GetLength()) <= kDsZeroLength)
    return true;
  // Text that is empty or just white space shows nothing and counts as collapsed.
  if (type == EntityType::kTextLine) {
    if (const auto* text = dynamic_cast<const CTextLine*>(&object); text && text->GetText().trimmed().isEmpty())
      return true;
  }
  return object.IsInvalid();
}

bool DuplicateSearch::IsDuplicateComponent(const CDrawObject& a, const CDrawObject& b) {
  const auto* first = dynamic_cast<const CComponentPlace*>(&a);
  const auto* second = dynamic_cast<const CComponentPlace*>(&b);
  // The exact classes must agree, so a placement does not match one of a derived class.
  if (!first || !second || a.IsErased() || b.IsErased() || typeid(a) != typeid(b))
    return false;
  if (first->GetName() != second->GetName() || a.GetLayer() != b.GetLayer())
    return false;
  if (a.GetVertexCount() == 0 || b.GetVertexCount() == 0 ||
      PointDistance(a.Vertex(0), b.Vertex(0)) > kDsComponentTolerance)
    return false;
  const CFSize s = first->GetScale();
  const CFSize t = second->GetScale();
  return std::fabs(s.cx - t.cx) < kDsComponentTolerance && std::fabs(s.cy - t.cy) < kDsComponentTolerance &&
         std::fabs(first->GetAngle() - second->GetAngle()) < kDsComponentTolerance;
}

// Looks only at objects later in the array. Of three identical objects at 0, 1 and 2, the first
// two are reported and the last is not, so erasing the hits leaves one copy in the drawing.
bool DuplicateSearch::IsDuplicateAt(qsizetype index) const {
  if (index < 0 || index >= m_objects.GetSize())
    throw std::invalid_argument("DuplicateSearch: index outside the array");
  CDrawObject& a = *m_objects.GetAt(index);
  if (a.IsErased() || !m_index->indexed[std::size_t(index)])
    return false;
  const bool component = IsComponent(a);
  if (!component) {
    if (!CanBeDuplicate(a) && a.GetTypeCode() != EntityType::kPoint)
      return false;
    // Multi-line text and text tables never match.
    if (a.GetTypeCode() == EntityType::kMultiLineText || a.GetTypeCode() == EntityType::kTextTable)
      return false;
  }
  const std::array<double, 4>& box = m_index->boxes[std::size_t(index)];
  // The cells a box within the tolerance can fall in, per coordinate.
  std::array<std::array<qint64, 2>, 4> choices{};
  // Each coordinate has one or two candidate cells, so at most 16 keys are looked up.
  std::array<int, 4> counts{};
  for (std::size_t d = 0; d < 4; ++d) {
    const qint64 cell = CellOf(box[d]);
    choices[d][0] = cell;
    counts[d] = 1;
    if (std::fabs(box[d]) > kDsLargestCellCoordinate)
      continue;
    // For 5.0001 the cell is 500; less the margin it is 4.99995 in cell 499, so both are searched
    // and a partner at 5.00005 or 4.99999 is found.
    if (CellOf(box[d] - kDsCellMargin) != cell)
      choices[d][counts[d]++] = cell - 1;
    else if (CellOf(box[d] + kDsCellMargin) != cell)
      choices[d][counts[d]++] = cell + 1;
  }
  BoxKey key{std::type_index(typeid(a)), a.GetLayer(), {}};
  for (int i0 = 0; i0 < counts[0]; ++i0) {
    for (int i1 = 0; i1 < counts[1]; ++i1) {
      for (int i2 = 0; i2 < counts[2]; ++i2) {
        for (int i3 = 0; i3 < counts[3]; ++i3) {
          key.cell = {choices[0][std::size_t(i0)], choices[1][std::size_t(i1)], choices[2][std::size_t(i2)],
                      choices[3][std::size_t(i3)]};
          const auto found = m_index->buckets.find(key);
          if (found == m_index->buckets.end())
            continue;
          const std::vector<int>& later = found->second;
          // Starts just past this object's own index, which needs the bucket sorted.
          for (auto j = std::upper_bound(later.begin(), later.end(), int(index)); j != later.end(); ++j) {
            CDrawObject* b = m_objects.GetAt(*j);
            // The same object listed twice is not its own duplicate, and one erased since the
            // index was built no longer counts.
            if (b == &a || b->IsErased())
              continue;
            // The shared cells only narrow the choice; the real comparison against the tolerances
            // happens here.
            if (component ? IsDuplicateComponent(a, *b) : a.IsDuplicateOf(b))
              return true;
          }
        }
      }
    }
  }
  return false;
}

bool DuplicateSearch::IsZeroLengthAt(qsizetype index) const {
  if (index < 0 || index >= m_objects.GetSize())
    throw std::invalid_argument("DuplicateSearch: index outside the array");
  return IsZeroLength(*m_objects.GetAt(index));
}

CDrawObjectPtrArray DuplicateSearch::FindAll(const Progress& progress) const {
  CDrawObjectPtrArray found;
  const qsizetype count = m_objects.GetSize();
  for (qsizetype i = 0; i < count; ++i) {
    // An object that is both duplicate and collapsed is added once.
    if (IsDuplicateAt(i) || IsZeroLengthAt(i))
      found.Add(m_objects.GetAt(i));
    // With 120 objects, progress is called at 0, 50 and 100. A stop keeps the hits up to and
    // including object i, and an empty progress function lets the search run through.
    if (i % 50 == 0 && progress && progress(i, found.GetSize()))
      break;
  }
  return found;
}
