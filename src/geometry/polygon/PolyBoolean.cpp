// Entry point and core of the integer polygon engine's boolean operations.
#include "geometry/polygon/PolyBoolean.h"

#include "geometry/polygon/PolyError.h"
#include "geometry/polygon/PolyLabels.h"
#include "geometry/polygon/PolyNodes.h"
#include "geometry/polygon/PolyRegion.h"
#include "geometry/polygon/PolyResultAssembly.h"
#include "geometry/polygon/SnapRoundSweep.h"

#include <new>

namespace {

// An operand's region list: the first polygon made counter-clockwise, every further one
// clockwise and placed as a hole. A polygon that collapses (no three distinct points off
// one line, or no area) encloses nothing and is left out.
PolyRegion* BuildOperand(const std::vector<PolyPointArray>& polygons) {
  PolyRegion* operand = nullptr;
  // The guard watches the list variable itself, so regions added later are freed too if a later
  // polygon throws.
  PolyRegionListGuard guard(operand);
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    PolyContourPtr contour = MakeContour(polygons[i].data(), polygons[i].size());
    if (contour == nullptr || !PrepareContour(contour.get()))
      continue;
    // The test uses the input position, so when polygon 0 collapses, polygon 1 is still turned
    // clockwise as a hole. A counter-clockwise polygon at i = 2 gives true != false and is
    // reversed.
    if (IsCounterClockwise(contour.get()) != (i == 0))
      ReverseContour(contour.get());
    InsertContour(operand, contour.get());
    // Ownership passes to the list only after the insertion has returned; if it throws, the smart
    // pointer still frees the contour.
    contour.release();
  }
  return guard.Release();
}

void CopyRegionOut(PolyRegion* region, std::vector<PolyPointArray>& out) {
  out.clear();
  ForEachContour(region, [&](PolyContour* c) {
    PolyPointArray& points = out.emplace_back();
    points.reserve(static_cast<std::size_t>(c->count));
    ForEachVertex(c, [&](PolyVertex* v) { points.push_back(PointOf(v)); });
  });
}

}  // namespace

void FillSweepEdges(PolyRegion* operand, std::vector<SweepEdge>& edges) {
  ForEachRegion(operand, [&](PolyRegion* region) {
    ForEachContour(region, [&](PolyContour* contour) {
      ForEachVertex(contour, [&](PolyVertex* v) {
        PolyVertex* w = v->next;
        // Left is the end with the smaller x, or the smaller y on a vertical edge. From (9,0) to
        // (4,3) forward is false and left is (4,3); from (5,2) to (5,7) it is true. The flag keeps
        // the ring direction that the swap would lose.
        const bool forward = v->x < w->x || (v->x == w->x && v->y < w->y);
        SweepEdge& e = edges.emplace_back();
        e.left = forward ? v : w;
        e.right = forward ? w : v;
        e.contour = contour;
        e.forward = forward;
        SetSweepEdgeLine(e);
      });
    });
  });
}

// Runs in fixed stages: reset labels, sweep, build nodes, label each operand against the other,
// collect. Regions gather in a guarded list that reaches the caller only on success.
int BooleanCore(PolyRegion* first, PolyRegion* second, PolyRegion*& result, int operation) {
  result = nullptr;
  PolyRegion* collected = nullptr;
  PolyRegionListGuard collectedGuard(collected);
  // The region guard does not cover this list, so both handlers below free it themselves.
  PolyContour* pendingHoles = nullptr;
  try {
    ResetLabels(first, true);
    ResetLabels(second, false);

    std::vector<SweepEdge> edges;
    // Each vertex starts one edge, so a square with a triangular hole needs 4 + 3 = 7 entries.
    std::size_t vertexCount = 0;
    for (PolyRegion* operand : {first, second})
      ForEachRegion(operand, [&](PolyRegion* region) {
        ForEachContour(region, [&](PolyContour* c) { vertexCount += static_cast<std::size_t>(c->count); });
      });
    edges.reserve(vertexCount);
    FillSweepEdges(first, edges);
    FillSweepEdges(second, edges);

    PolyLinkPool links;
    SnapRoundSweep(edges, links);
    BuildNodes(first);
    BuildNodes(second);
    LabelContours(second, first);
    LabelContours(first, second);

    const PolyOperationRules rules = RulesOfOperation(operation);
    CollectRegionList(rules, first, collected, pendingHoles);
    CollectRegionList(rules, second, collected, pendingHoles);
    // Holes wait until both operands have been collected, because the region around a hole may
    // come from either one.
    InsertPendingHoles(collected, pendingHoles);
  } catch (const CPolyEngineError& error) {
    FreeContourList(pendingHoles);
    return error.Code();
  } catch (const std::bad_alloc&) {
    FreeContourList(pendingHoles);
    return kPolyOutOfMemory;
  }
  result = collectedGuard.Release();
  return kPolyOk;
}

CPolyEngine::~CPolyEngine() {
  PolyResultFree();
}

int CPolyEngine::PolyBooleanOp(const std::vector<PolyPointArray>& first,
                               const std::vector<PolyPointArray>& second, int operation) {
  // Comes before the checks, so even a call that fails drops the previous result.
  PolyResultFree();
  if (first.empty() || second.empty())
    return 0;
  try {
    PolyRegionListPtr a(BuildOperand(first));
    PolyRegionListPtr b(BuildOperand(second));
    // Tested after both operands are built, so an operand that cannot be built gives 0 even with
    // an unknown code.
    if (operation != kPolyIntersection && operation != kPolyDifference)
      return 1;
    PolyRegion* result = nullptr;
    // The core reports success as 0, the reverse of this method's 1.
    if (BooleanCore(a.get(), b.get(), result, operation) != kPolyOk)
      return 0;
    m_result = result;
    return 1;
  } catch (const CPolyEngineError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int CPolyEngine::PolyResultFirst(std::vector<PolyPointArray>& region) {
  region.clear();
  // Restarts the walk, so the result can be read more than once.
  m_cursor = m_result;
  if (m_cursor == nullptr)
    return 0;
  try {
    CopyRegionOut(m_cursor, region);
  } catch (const std::bad_alloc&) {
    region.clear();
    return 0;
  }
  return 1;
}

int CPolyEngine::PolyResultNext(std::vector<PolyPointArray>& region) {
  region.clear();
  // True before PolyResultFirst has been called and after the walk has ended.
  if (m_cursor == nullptr)
    return 0;
  m_cursor = m_cursor->next;
  // Once past the last region the cursor stays there.
  if (m_cursor == m_result) {
    m_cursor = nullptr;
    return 0;
  }
  try {
    CopyRegionOut(m_cursor, region);
  } catch (const std::bad_alloc&) {
    region.clear();
    return 0;
  }
  return 1;
}

void CPolyEngine::PolyResultFree() {
  FreeRegionList(m_result);
  // The cursor pointed into the list just freed.
  m_cursor = nullptr;
}

CPolyEngine& ThePolyEngine() {
  // Built on first use and destroyed at exit, when its destructor releases a result still held.
  // The free functions below share it, so a new operation discards the result of the one before.
  static CPolyEngine engine;
  return engine;
}

int PolyBooleanOp(const std::vector<PolyPointArray>& first, const std::vector<PolyPointArray>& second,
                  int operation) {
  return ThePolyEngine().PolyBooleanOp(first, second, operation);
}

int PolyResultFirst(std::vector<PolyPointArray>& region) {
  return ThePolyEngine().PolyResultFirst(region);
}

int PolyResultNext(std::vector<PolyPointArray>& region) {
  return ThePolyEngine().PolyResultNext(region);
}

void PolyResultFree() {
  ThePolyEngine().PolyResultFree();
}
