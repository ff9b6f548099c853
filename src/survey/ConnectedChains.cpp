/*
 * Tells whether something has a vertex at a location, and gathers the connected run of lines, arcs
 * and bulge polylines around a pick. The gathering filters candidates, takes the nearest as seed,
 * spreads over shared vertices by means of a grid, turns the members into single pieces and sorts
 * these into chains. The first chain is turned to start at the picked end and moved to the
 * caller's array. The same tolerance decides touching, spreading and sorting.
 */
#include "survey/ConnectedChains.h"

#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "survey/CurveChains.h"
#include "util/EntityTypeCodes.h"

#include <QHash>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kChainVertexTolerance = 0.0001;
// The near-point snap's command, whose layer rules decide what counts.
constexpr unsigned kNearPointSnapId = 32843;

bool HasVertexNear(const CDrawObject& object, const CFPoint& location) {
  for (int i = 0; i < object.GetVertexCount(); ++i) {
    if (PointDistance(object.Vertex(i), location) < kChainVertexTolerance)
      return true;
  }
  return false;
}

bool IsChainPieceKind(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  return type == EntityType::kLine || type == EntityType::kArc ||
         (type == EntityType::kComplexCurve && object.IsBulgePolyline());
}

// Vertices by cell of the tolerance, so a connection test looks at neighbours only.
class ChainVertexGrid {
public:
  void Add(const CFPoint& p, int owner) { m_cells[Key(p)].push_back({p, owner}); }
  template <class Visit>
  void ForNear(const CFPoint& p, Visit visit) const {
    const auto [cx, cy] = Cell(p);
    // A cell is as wide as the tolerance, so points closer than that lie at most one cell apart on
    // each axis: x 0.00019 and 0.00021 fall in cells 1 and 2. Smaller cells would need a wider
    // search.
    for (qint64 dx = -1; dx <= 1; ++dx) {
      for (qint64 dy = -1; dy <= 1; ++dy) {
        const auto found = m_cells.constFind(qMakePair(cx + dx, cy + dy));
        if (found == m_cells.constEnd())
          continue;
        for (const auto& [q, owner] : *found) {
          if (PointDistance(p, q) < kChainVertexTolerance)
            visit(owner);
        }
      }
    }
  }

private:
  static QPair<qint64, qint64> Cell(const CFPoint& p) {
    return qMakePair(qint64(std::floor(p.x / kChainVertexTolerance)),
                     qint64(std::floor(p.y / kChainVertexTolerance)));
  }
  static QPair<qint64, qint64> Key(const CFPoint& p) { return Cell(p); }
  QHash<QPair<qint64, qint64>, std::vector<std::pair<CFPoint, int>>> m_cells;
};

}  // namespace

bool IsAtVisibleVertex(const CDrawObjectArray& objects, const CLayerTable& layers, const CFPoint& location) {
  for (const auto& object : objects) {
    if (!object->IsErased() && layers.CanSnapToLayer(object->GetLayer(), kNearPointSnapId) &&
        HasVertexNear(*object, location))
      return true;
  }
  return false;
}

bool FindSurveyPointAt(const CDrawObjectArray& objects, const CFPoint& location, CPointObject*& point) {
  point = nullptr;
  for (const auto& object : objects) {
    if (!object->IsErased() && object->GetTypeCode() == EntityType::kPoint &&
        HasVertexNear(*object, location)) {
      point = static_cast<CPointObject*>(object.get());
      return true;
    }
  }
  return false;
}

// Relies on IsChainPieceKind having let through just lines, arcs and bulge polylines, since
// whatever is not a line or arc is exploded.
void AppendChainPieces(CDrawObjectArray& out, CDrawObject& object) {
  const int type = object.GetTypeCode();
  if (type == EntityType::kLine || type == EntityType::kArc)
    out.Add(object.Clone());
  else
    object.Explode(out);
}

int CollectConnectedChain(const CDrawObjectArray& objects, const CLayerTable& layers, CDrawObjectArray& out,
                          const CFPoint& pick, double pickTolerance) {
  // Borrowed pointers, indexed alike by the grid's owners and the connected flags, so the list
  // must not be reordered once the grid is filled. out is touched only in the last loop; a return
  // of 0 leaves it as it was.
  std::vector<CDrawObject*> work;
  for (const auto& object : objects) {
    if (!object->IsErased() && IsChainPieceKind(*object) && layers.IsObjectDisplayed(*object))
      work.push_back(object.get());
  }
  // The seed: the candidate nearest the pick, within the tolerance.
  int seed = -1;
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < int(work.size()); ++i) {
    CFPoint nearest;
    const double d = work[size_t(i)]->DistanceToPoint(pick, nearest);
    if (d <= pickTolerance && d < best) {
      best = d;
      seed = i;
    }
  }
  if (seed < 0)
    return 0;

  ChainVertexGrid grid;
  for (int i = 0; i < int(work.size()); ++i) {
    for (int v = 0; v < work[size_t(i)]->GetVertexCount(); ++v)
      grid.Add(work[size_t(i)]->Vertex(v), i);
  }
  std::vector<char> connected(work.size(), 0);
  std::vector<int> stack{seed};
  connected[size_t(seed)] = 1;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    for (int v = 0; v < work[size_t(at)]->GetVertexCount(); ++v) {
      grid.ForNear(work[size_t(at)]->Vertex(v), [&](int owner) {
        if (!connected[size_t(owner)]) {
          // Marked when pushed, not when popped, so a closed loop ends and no object is stacked
          // twice.
          connected[size_t(owner)] = 1;
          stack.push_back(owner);
        }
      });
    }
  }

  CDrawObjectArray pieces;
  // The seed's pieces lead the list that is sorted, as only the first resulting chain is kept.
  AppendChainPieces(pieces, *work[size_t(seed)]);
  for (int i = 0; i < int(work.size()); ++i) {
    if (i != seed && connected[size_t(i)])
      AppendChainPieces(pieces, *work[size_t(i)]);
  }
  if (pieces.IsEmpty() && !work[size_t(seed)]->IsBulgePolyline())
    return 0;

  std::vector<CDrawObject*> curves;
  for (const auto& piece : pieces)
    curves.push_back(piece.get());
  std::vector<CDrawObject*> ordered;
  std::vector<int> lengths;
  if (SortIntoChains(curves, ordered, lengths, kChainVertexTolerance) < 1)
    return 0;
  // The first chain only, in chain order; the pieces of other chains go.
  std::vector<std::unique_ptr<CDrawObject>> owned;
  // From the back, so the indices still to come stay valid. The objects live on in owned, which
  // keeps the raw pointers in ordered usable.
  for (qsizetype i = pieces.GetSize() - 1; i >= 0; --i)
    owned.push_back(pieces.Detach(i));
  const auto take = [&owned](CDrawObject* piece) {
    for (auto& slot : owned) {
      if (slot.get() == piece)
        return std::move(slot);
    }
    return std::unique_ptr<CDrawObject>();
  };
  CDrawObjectArray chain;
  for (int i = 0; i < lengths.front(); ++i)
    chain.Add(take(ordered[size_t(i)]));

  // The chain starts at the picked end.
  CDrawObject* hit = nullptr;
  best = std::numeric_limits<double>::max();
  for (const auto& piece : chain) {
    CFPoint nearest;
    const double d = piece->DistanceToPoint(pick, nearest);
    if (d < best) {
      best = d;
      hit = piece.get();
    }
  }
  // For a line from (0,0) to (10,0) picked at (8,0) the end is 2 away and the start 8, so the
  // chain is turned. Both the order and each piece must flip, or neighbours would no longer meet
  // end to start.
  if (hit && PointDistance(pick, hit->EndPoint()) < PointDistance(pick, hit->StartPoint())) {
    CDrawObjectArray reversed;
    for (qsizetype i = chain.GetSize() - 1; i >= 0; --i) {
      std::unique_ptr<CDrawObject> piece = chain.Detach(i);
      piece->Reverse();
      reversed.Add(std::move(piece));
    }
    chain = std::move(reversed);
  }
  // No increment: Detach shortens the chain, so index 0 is the next piece each time.
  for (qsizetype i = 0; i < chain.GetSize();)
    out.Add(chain.Detach(i));
  return 1;
}
