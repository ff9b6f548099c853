// The seed search: rays to the left of the seed pick the objects to start from, walks
// through the piece graph close loops (sharpest left turn first, or every path for
// small island pools), and the islands are the loops found inside the outer one.
#include "objectgeometry/SeedBoundary.h"

#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "geometry/GeomConstants.h"
#include "geometry/PolygonTests.h"
#include "objectgeometry/BoundaryGraph.h"
#include "objectgeometry/BoundaryLoops.h"
#include "objectgeometry/LoopAreas.h"
#include "objectgeometry/ObjectArrays.h"
#include "objectgeometry/ObjectIntersections.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kSeedEscapeKey = 27;
// Island pools smaller than this are searched exhaustively.
constexpr int kExhaustiveIslandPool = 24;
// The zoom rectangle of an incomplete path is grown by this fraction until valid.
constexpr double kZoomGrowth = 0.15;
// Step in curve parameter, not in length: 0.05 cuts a piece into 20 chords whatever its size.
constexpr double kSampleStep = 0.05;
constexpr double kBackwardsTolerance = 0.0001;
// Start value of the smallest gap; a value still at kNoGap means that no incomplete path was
// recorded.
constexpr double kNoGap = double(std::numeric_limits<float>::max());

// kGreedy stops at the first loop closed and records the paths that fail; kExhaustive follows all
// branches, keeps the loop of largest area and records no failures.
enum class WalkVariant { kGreedy, kExhaustive };

// Positive when b points to the left of a, negative to the right, 0 when they are parallel.
double TurnCross(CFPoint a, CFPoint b) {
  return a.x * b.y - a.y * b.x;
}

// Falls back to the chord from start to end when the object gives no direction at parameter 0.
CFPoint UnitStartDirection(const CDrawObject& object) {
  CFPoint d;
  if (object.DirectionAtParameter(d, 0.0))
    return UnitVector(d);
  return UnitVector(object.EndPoint() - object.StartPoint());
}

CFPoint UnitEndDirection(const CDrawObject& object) {
  CFPoint d;
  object.GetEndDirection(d);
  return UnitVector(d);
}

// The turn from direction d into c: about -2 straight back, 0 straight on, towards 2
// for a sharp left.
double TurningKey(CFPoint d, CFPoint c) {
  // Both arguments must be unit vectors. With d = (1, 0), a left turn c = (0, 1) gives s = 1 and
  // along = 0, so the key is 1.
  const double s = TurnCross(d, c);
  const double along = d.x * c.x + d.y * c.y;
  bool backwards = false;
  // d scaled by along and made unit again is d itself when c points forwards and -d when it points
  // backwards. The zero test avoids normalising a null vector at a right angle.
  if (along != 0.0) {
    const CFPoint parallel = UnitVector(CFPoint(d.x * along, d.y * along));
    backwards = PointDistance(parallel, d) > kBackwardsTolerance;
  }
  if (!backwards)
    return s;
  // The cross product alone shrinks again past a right angle, so it is mirrored there. For d = (1,
  // 0), c = (-0.6, 0.8) has s = 0.8 and key 1.2, while c = (-0.6, -0.8) has s = -0.8 and key -1.2.
  // Straight back has s = 0 and gets -2, the last choice.
  return s > 0.0 ? 2.0 - s : -2.0 + std::abs(s);
}

std::vector<CFPoint> SeedLoopPolygon(const CDrawObjectPtrArray& loop) {
  std::vector<CFPoint> polygon;
  for (CDrawObject* piece : loop) {
    if (piece->GetTypeCode() == EntityType::kLine) {
      polygon.push_back(piece->StartPoint());
      polygon.push_back(piece->EndPoint());
    } else {
      piece->SamplePointsAtParameters(polygon, 0.0, 1.0, kSampleStep);
    }
  }
  return polygon;
}

// The extents test comes first because it is cheap and spares most outlying points the angle sum.
// The box must be normalised by the caller.
bool InsideSeedPolygon(const std::vector<CFPoint>& polygon, const CFRect& box, CFPoint p) {
  return box.PtInRect(p) && PointInPolygonByAngles(polygon, p);
}

// One step of a path: an oriented clone of a pool piece. Paths share their beginnings,
// so a branch copies nothing.
struct PathStep {
  // Mutable because the destructor moves it out of steps that it reaches through pointers to
  // const.
  mutable std::shared_ptr<const PathStep> previous;
  std::unique_ptr<CDrawObject> piece;
  // Place of the piece's original in the pool, which is also its row in the adjacency table.
  int poolIndex = -1;
  int length = 1;
  // Borrowed from the path's first step. The chain of previous pointers keeps that step alive as
  // long as this one.
  const CDrawObject* first = nullptr;

  ~PathStep() {
    // Release a long chain without recursion.
    std::shared_ptr<const PathStep> p = std::move(previous);
    // A use count above 1 means that another path still shares the step, so the release stops
    // there. A step let go here has already lost its previous pointer, so its own destructor has
    // nothing to follow.
    while (p && p.use_count() == 1)
      p = std::move(p->previous);
  }
};
using Path = std::shared_ptr<const PathStep>;

// A null path starts a new one with length 1. Otherwise the old path stays as it was and is
// shared, which lets several candidates extend the same beginning.
Path Extend(const Path& path, std::unique_ptr<CDrawObject> piece, int poolIndex) {
  auto step = std::make_shared<PathStep>();
  step->previous = path;
  step->piece = std::move(piece);
  step->poolIndex = poolIndex;
  step->length = path ? path->length + 1 : 1;
  step->first = path ? path->first : step->piece.get();
  return step;
}

// The path's pieces from first to last.
std::vector<const CDrawObject*> PathPieces(const Path& path) {
  std::vector<const CDrawObject*> pieces;
  for (const PathStep* s = path.get(); s; s = s->previous.get())
    pieces.push_back(s->piece.get());
  std::ranges::reverse(pieces);
  return pieces;
}

// Tests from the newest piece back to the first and stops at the first hit.
template <class Test>
bool AnyStep(const Path& path, Test test) {
  for (const PathStep* s = path.get(); s; s = s->previous.get()) {
    if (test(*s->piece))
      return true;
  }
  return false;
}

// FindOuter has to run before FindIslands, which takes its loop as input. The graph and the report
// are held by reference and must outlive the search; the smallest gap and the cancel flag carry
// over from one call to the other.
class SeedSearch {
public:
  SeedSearch(BoundaryGraph& graph, CFPoint seed, SeedBoundaryReport& report)
      : m_graph(graph), m_seed(seed), m_report(report), m_tol(graph.GetGapTolerance()) {}

  bool FindOuter(CDrawObjectArray& outer);
  void FindIslands(const CDrawObjectArray& outer, std::vector<CDrawObjectArray>& islands, bool keepNested);
  [[nodiscard]] double SmallestGap() const { return m_smallestGap; }

private:
  std::vector<int> CastRay(const CDrawObjectPtrArray& objects) const;
  // Index in the pool of the piece crossed nearest to the left of the seed, or -1. Any deletion
  // from the pool makes it stale.
  int FirstCrossed(const CDrawObjectArray& pool) const {
    const std::vector<int> crossed = CastRay(BorrowObjects(pool));
    return crossed.empty() ? -1 : crossed.front();
  }
  void Orient(CDrawObject& piece, WalkVariant variant) const;
  std::vector<CDrawObjectArray> Walk(CDrawObjectArray& pool, int start, WalkVariant variant);
  void RecordIncomplete(const Path& path);
  // The flag lives in the graph and stays set, so after one key press all later checks report the
  // cancel without polling the keyboard.
  bool Cancelled() {
    int& cancel = m_graph.CancelFlag();
    if (cancel == 0 && CheckKeyPressed(kSeedEscapeKey))
      cancel = 1;
    return cancel != 0;
  }

  BoundaryGraph& m_graph;
  CFPoint m_seed;
  SeedBoundaryReport& m_report;
  double m_tol;
  double m_smallestGap = kNoGap;
};

// Objects crossed by the horizontal line through the seed left of it (or at it), the
// nearest crossing first; an object crossed twice is listed twice. A closed object
// counts only when it holds the seed.
std::vector<int> SeedSearch::CastRay(const CDrawObjectPtrArray& objects) const {
  struct Crossing {
    int index;
    CFPoint point;
  };
  std::vector<Crossing> crossings;
  const CFRect all = GetArrayExtents(objects);
  // The added 1 keeps the ray's ends clear of the objects even when their extents have no width.
  const double reach = all.Width() + 1.0;
  CLine ray(CFPoint(std::min(all.left, m_seed.x) - reach, m_seed.y),
            CFPoint(std::max(all.right, m_seed.x) + reach, m_seed.y));
  const CFRect rayBox = ray.Extents();
  std::vector<double> params;
  std::vector<double> rayParams;
  for (int i = 0; i < int(objects.GetSize()); ++i) {
    CDrawObject& object = *objects[i];
    CFRect box = object.Extents();
    box.NormalizeRect();
    if (!box.Intersects(rayBox))
      continue;
    params.clear();
    rayParams.clear();
    IntersectObjects(object, ray, params, rayParams);
    for (double t : params) {
      // Crossings beyond the object's own ends lie on its extension and do not count.
      if (t < 0.0 || t > 1.0)
        continue;
      if (object.IsClosed() && !object.ContainsPoint(m_seed))
        continue;
      CFPoint p;
      // The ray runs to both sides of the seed; this test keeps the left half and the seed's own
      // x.
      if (object.PointAtParameter(p, t) && p.x <= m_seed.x)
        crossings.push_back({i, p});
    }
  }
  std::ranges::stable_sort(crossings,
                           [](const Crossing& a, const Crossing& b) { return a.point.x < b.point.x; });
  std::vector<int> result;
  // Sorted by rising x and read backwards, so the nearest comes first: with the seed at x = 8,
  // crossings at 1, 4 and 7 are returned as 7, 4, 1. At equal x the one found later comes first.
  for (auto it = crossings.rbegin(); it != crossings.rend(); ++it)
    result.push_back(it->index);
  return result;
}

// Turns the start piece so that the seed lies on its left.
void SeedSearch::Orient(CDrawObject& piece, WalkVariant variant) const {
  if (piece.GetTypeCode() == EntityType::kArc) {
    CFPoint centre;
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;
    if (!piece.GetArcData(centre, radius, start, sweep))
      return;
    bool inside = PointDistance(m_seed, centre) < radius;
    if (variant == WalkVariant::kGreedy) {
      // Along the seed's horizontal line: the nearest arc point seen from the seed
      // and from the centre's foot lie the same way when the seed is inside.
      CLine line(CFPoint(centre.x - 2.0 * radius - 1.0, m_seed.y),
                 CFPoint(centre.x + 2.0 * radius + 1.0, m_seed.y));
      std::vector<double> params;
      std::vector<double> lineParams;
      IntersectObjects(piece, line, params, lineParams);
      std::vector<CFPoint> points;
      PointsAtParameters(points, piece, params);
      if (!points.empty()) {
        const CFPoint foot(centre.x, m_seed.y);
        auto nearest = [&points](CFPoint from) {
          return *std::ranges::min_element(points, [from](CFPoint a, CFPoint b) {
            return PointDistance(a, from) < PointDistance(b, from);
          });
        };
        const CFPoint fromSeed = UnitVector(nearest(m_seed) - m_seed);
        const CFPoint fromFoot = UnitVector(nearest(foot) - foot);
        inside = PointDistance(fromSeed, fromFoot) < kDirectionTolerance;
      }
    }
    // The middle vertex tells the sense of rotation: start (1, 0), middle (0, 1), end (-1, 0)
    // gives a cross product of 2, so counter-clockwise. A seed inside the circle is on the left of
    // a counter-clockwise arc and a seed outside on the left of a clockwise one.
    const bool counterClockwise =
        TurnCross(piece.Vertex(1) - piece.StartPoint(), piece.EndPoint() - piece.Vertex(1)) > 0.0;
    if (inside != counterClockwise)
      piece.Reverse();
    return;
  }
  // The start piece was crossed to the left of the seed, so walking down it has the seed on the
  // left. The piece is turned first and the two end directions are then compared.
  const CFPoint before = UnitEndDirection(piece);
  piece.Reverse();
  const CFPoint after = UnitEndDirection(piece);
  if (after.x <= 0.0 && after.y <= 0.0)
    return;
  // Turned back when the stored direction was the one going left and down, or the one going down
  // at all. An end direction of (0.7, -0.7) turns into (-0.7, 0.7), so the piece gets its stored
  // direction again.
  if ((before.x <= 0.0 && before.y <= 0.0) || (before.y < 0.0 && !(after.y < 0.0)))
    piece.Reverse();
}

void SeedSearch::RecordIncomplete(const Path& path) {
  const bool single = path->length == 1 && !path->piece->IsClosed();
  // A lone open piece counts as gap 0 rather than as its own length. Other paths are measured from
  // the first piece's start to the last piece's end.
  const double gap = single ? 0.0 : PointDistance(path->first->StartPoint(), path->piece->EndPoint());
  // Only a strictly smaller gap replaces the record, so among equal gaps the earliest stays.
  if (gap >= m_smallestGap)
    return;
  m_smallestGap = gap;
  m_report.lastEntity = path->piece->Clone();
  m_report.endPoint = path->piece->EndPoint();
  CFRect zoom = path->piece->Extents();
  zoom.NormalizeRect();
  // At most 8 growth steps, so a rectangle that never becomes valid cannot hang the search.
  for (int guard = 0; !zoom.IsValid() && guard < 8; ++guard)
    zoom.InflateByFractionMin(kZoomGrowth);
  m_report.zoomRect = zoom;
}

// Grows paths from the start piece by adding clones that begin where the last one ends. A lone
// candidate extends the path in place, several are put on the stack as separate paths. The pool
// must keep its order during the walk, as steps and adjacency refer to it by index.
std::vector<CDrawObjectArray> SeedSearch::Walk(CDrawObjectArray& pool, int start, WalkVariant variant) {
  std::vector<CDrawObjectArray> loops;
  // Turns the pool's own piece, not a clone, so it has to come before the first step is cloned
  // from it.
  Orient(*pool[start], variant);
  std::vector<std::vector<int>> adjacency;
  const CDrawObjectPtrArray pieces = BorrowObjects(pool);
  if (!BuildAdjacency(pieces, m_tol, adjacency, m_graph.CancelFlag()))
    return loops;

  // Depth first without recursion: the next branch to try sits on top.
  std::vector<Path> pending{Extend(nullptr, pool[start]->Clone(), start)};
  struct Candidate {
    std::unique_ptr<CDrawObject> piece;
    int poolIndex;
    double key;
  };
  std::vector<Candidate> candidates;
  while (!pending.empty()) {
    if (variant == WalkVariant::kGreedy && !loops.empty())
      break;
    // A cancelled walk returns nothing, even when loops were already closed.
    if (Cancelled())
      return {};
    Path path = std::move(pending.back());
    pending.pop_back();
    for (;;) {
      const CDrawObject& last = *path->piece;
      // A path closes as one closed piece, or when two or more pieces lead back to the start.
      // Without the length test an open piece shorter than the tolerance would count as a loop.
      if ((path->length == 1 && last.IsClosed()) ||
          (PointDistance(path->first->StartPoint(), last.EndPoint()) < m_tol && path->length > 1)) {
        CDrawObjectArray& loop = loops.emplace_back();
        for (const CDrawObject* piece : PathPieces(path))
          loop.Add(piece->Clone());
        break;
      }
      const CFPoint end = last.EndPoint();
      // The closing test has failed, so touching some piece's start here means that the path has
      // run into its own middle. Going on would circle without returning to the first piece.
      if (AnyStep(path, [&](const CDrawObject& p) { return PointDistance(end, p.StartPoint()) < m_tol; })) {
        if (variant == WalkVariant::kGreedy)
          RecordIncomplete(path);
        break;
      }
      candidates.clear();
      for (int j : adjacency[size_t(path->poolIndex)]) {
        const CDrawObject& next = *pool[j];
        // Neighbours that do not touch the end of the last piece cannot continue the path in its
        // walking direction.
        if (!TouchEndToAny(last, next, m_tol))
          continue;
        // Pieces already on the path are skipped by their geometry, which also rules out a
        // duplicate lying on top of one. This keeps the walk from going straight back.
        if (AnyStep(path, [&](const CDrawObject& p) {
              return ObjectsCoincide(const_cast<CDrawObject*>(&p), const_cast<CDrawObject*>(&next), m_tol);
            }))
          continue;
        // The clone is turned to start at the path's end; the pool piece keeps its direction for
        // other branches.
        std::unique_ptr<CDrawObject> clone = next.Clone();
        if (PointDistance(clone->StartPoint(), end) >= m_tol)
          clone->Reverse();
        candidates.push_back({std::move(clone), j, 0.0});
      }
      if (candidates.empty()) {
        if (variant == WalkVariant::kGreedy)
          RecordIncomplete(path);
        break;
      }
      if (candidates.size() == 1) {
        path = Extend(path, std::move(candidates.front().piece), candidates.front().poolIndex);
        continue;
      }
      if (variant == WalkVariant::kGreedy) {
        const CFPoint d = UnitEndDirection(last);
        for (Candidate& c : candidates)
          c.key = TurningKey(d, UnitStartDirection(*c.piece));
        // Sharpest left on top; among equal keys the later adjacency first.
        std::ranges::stable_sort(candidates,
                                 [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
        for (Candidate& c : candidates)
          pending.push_back(Extend(path, std::move(c.piece), c.poolIndex));
      } else {
        // Pushed in reverse, so the first neighbour in the adjacency ends up on top and is
        // followed first.
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
          pending.push_back(Extend(path, std::move(it->piece), it->poolIndex));
      }
      break;
    }
  }
  if (variant == WalkVariant::kGreedy || loops.empty())
    return loops;
  // Every closed path was recorded: keep the one of largest area.
  size_t best = 0;
  double bestArea = 0.0;
  for (size_t k = 0; k < loops.size(); ++k) {
    const double area = LoopArea(BorrowObjects(loops[k]));
    // The first of equal areas wins: 2, 5, 5 keeps the second loop. Loops of zero area never
    // qualify, so the result can be empty although paths were closed.
    if (area > bestArea) {
      bestArea = area;
      best = k;
    }
  }
  std::vector<CDrawObjectArray> result;
  if (bestArea > 0.0)
    result.push_back(std::move(loops[best]));
  return result;
}

bool SeedSearch::FindOuter(CDrawObjectArray& outer) {
  CDrawObjectPtrArray nodes;
  for (int i = 0; i < m_graph.NodeCount(); ++i)
    nodes.Add(m_graph.NodeObject(i));
  // The objects are tried from the nearest crossing outwards, and the first loop that holds the
  // seed ends the search.
  for (int node : CastRay(nodes)) {
    if (m_graph.IsCancelled())
      return false;
    m_graph.FloodAndSplit(node);
    CDrawObjectArray pool;
    m_graph.CollectPieces(pool, true);
    int start = FirstCrossed(pool);
    // A loop that misses the seed is taken out of the pool and the ray is cast again, because the
    // removal shifts the indices. When the walk closes no loop, start stays -1 and the next
    // crossed object is tried.
    while (start >= 0 && !m_graph.IsCancelled()) {
      std::vector<CDrawObjectArray> loops = Walk(pool, start, WalkVariant::kGreedy);
      start = -1;
      for (CDrawObjectArray& loop : loops) {
        if (LoopContainsPoint(BorrowObjects(loop), m_seed)) {
          outer = std::move(loop);
          return true;
        }
        RemoveCoincidentObjects(pool, BorrowObjects(loop), m_tol);
        start = FirstCrossed(pool);
      }
    }
  }
  return false;
}

void SeedSearch::FindIslands(const CDrawObjectArray& outer, std::vector<CDrawObjectArray>& islands,
                             bool keepNested) {
  const CDrawObjectPtrArray outerLoop = BorrowObjects(outer);
  CFRect box = GetArrayExtents(outerLoop);
  box.NormalizeRect();
  const double reach = std::max(box.Width(), box.Height());
  m_graph.WindowSplit(box);
  if (m_graph.IsCancelled())
    return;

  CDrawObjectArray pool;
  m_graph.CollectPieces(pool, false);
  // The outer loop's own pieces must go first, or the walks could find the outer boundary again as
  // an island.
  RemoveCoincidentObjects(pool, outerLoop, m_tol);
  const std::vector<CFPoint> polygon = SeedLoopPolygon(outerLoop);
  // Runs backwards because DeleteAt moves the later pieces down. A piece stays only when both of
  // its ends lie inside the outer polygon.
  for (qsizetype k = pool.GetSize() - 1; k >= 0; --k) {
    if (!InsideSeedPolygon(polygon, box, pool[k]->StartPoint()) ||
        !InsideSeedPolygon(polygon, box, pool[k]->EndPoint()))
      pool.DeleteAt(k);
  }

  std::vector<CDrawObjectArray> candidates;
  while (!pool.IsEmpty() && !m_graph.IsCancelled()) {
    int nearest = -1;
    // The larger side of the outer box is the starting limit: pieces at that distance or farther
    // are never chosen, and the loop ends when no nearer one is left.
    double nearestDistance = reach;
    for (int k = 0; k < int(pool.GetSize()); ++k) {
      CFPoint foot;
      const double d = pool[k]->DistanceToPoint(m_seed, foot);
      if (d < nearestDistance) {
        nearestDistance = d;
        nearest = k;
      }
    }
    if (nearest < 0)
      break;
    // With 23 pieces all branches are tried; with 24 the greedy walk takes over, since the number
    // of paths can grow steeply with the pool.
    const WalkVariant variant =
        pool.GetSize() >= kExhaustiveIslandPool ? WalkVariant::kGreedy : WalkVariant::kExhaustive;
    std::vector<CDrawObjectArray> loops = Walk(pool, nearest, variant);
    if (loops.empty()) {
      // Dropping the start piece that led to no loop shortens the pool, so the search moves on to
      // another start.
      pool.DeleteAt(nearest);
      continue;
    }
    for (CDrawObjectArray& loop : loops) {
      RemoveCoincidentObjects(pool, BorrowObjects(loop), m_tol);
      candidates.push_back(std::move(loop));
    }
  }
  if (m_graph.IsCancelled())
    return;

  std::vector<CFRect> boxes;
  for (auto it = candidates.begin(); it != candidates.end();) {
    CFRect r = GetArrayExtents(BorrowObjects(*it));
    // boxes gets an entry just for the loops that stay, so boxes[i] belongs to candidates[i]
    // below.
    if (IsLoopInsideLoop(outerLoop, box, BorrowObjects(*it), r)) {
      boxes.push_back(r);
      ++it;
    } else {
      it = candidates.erase(it);
    }
  }
  // All flags are set before any loop is moved out, because the tests read the other candidates.
  // If A holds B and B holds C, both B and C are flagged and A alone is kept.
  std::vector<char> nested(candidates.size(), 0);
  if (!keepNested && candidates.size() > 1) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      for (size_t j = 0; j < candidates.size() && !nested[i]; ++j) {
        if (i != j &&
            IsLoopInsideLoop(BorrowObjects(candidates[j]), boxes[j], BorrowObjects(candidates[i]), boxes[i]))
          nested[i] = 1;
      }
    }
  }
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!nested[i])
      islands.push_back(std::move(candidates[i]));
  }
}

// The caller's objects as the search's own: complex curves as their lines and arcs.
CDrawObjectArray WorkingCopy(const CDrawObjectPtrArray& objects) {
  CDrawObjectArray copy;
  CDrawObjectArray exploded;
  for (CDrawObject* object : objects) {
    if (object->GetTypeCode() == EntityType::kComplexCurve) {
      std::unique_ptr<CDrawObject> clone = object->Clone();
      clone->Explode(exploded);
    } else {
      copy.Add(object->Clone());
    }
  }
  for (qsizetype k = 0; k < exploded.GetSize(); ++k)
    copy.Add(exploded[k]->Clone());
  return copy;
}

// Falls back to 0.01 when there are no settings.
double SettingGapTolerance() {
  const Settings* settings = GetSettingValues();
  return settings ? settings->SeedFillGapTol : 0.01;
}

}  // namespace

bool LoopContainsPoint(const CDrawObjectPtrArray& loop, CFPoint p) {
  if (loop.IsEmpty())
    return false;
  CFRect box = GetArrayExtents(loop);
  box.NormalizeRect();
  return InsideSeedPolygon(SeedLoopPolygon(loop), box, p);
}

bool FindSeedBoundary(CDrawObjectArray& outer, std::vector<CDrawObjectArray>& islands,
                      const CDrawObjectPtrArray& objects, CFPoint seed, SeedBoundaryReport& report,
                      int keepNestedIslands, double gapTolerance) {
  outer.DeleteAll();
  islands.clear();
  report = SeedBoundaryReport();
  if (objects.IsEmpty())
    return false;
  try {
    // A negative tolerance asks for the setting; 0 or more is passed on as given.
    BoundaryGraph graph(WorkingCopy(objects), gapTolerance < 0.0 ? SettingGapTolerance() : gapTolerance);
    SeedSearch search(graph, seed, report);
    if (!graph.IsCancelled() && search.FindOuter(outer) && !graph.IsCancelled())
      search.FindIslands(outer, islands, keepNestedIslands != 0);
    // The message does not depend on success: failed paths met before or after the outer loop was
    // found are reported too.
    if (search.SmallestGap() < kNoGap) {
      const Settings* configuration = GetSettingValues();
      const double shown =
          configuration ? InchesToUnits(search.SmallestGap()) : search.SmallestGap();
      report.message = QString::asprintf("Smallest Incomplete Entity Connection Distance: %1.6lf\n", shown);
    }
    report.cancelled = graph.IsCancelled() ? 1 : 0;
    // A cancel returns false even when outer already holds a loop, so the return value decides
    // whether the arrays count.
    if (report.cancelled)
      return false;
  } catch (...) {
    // An exception from any step ends as a plain false with both arrays empty.
    outer.DeleteAll();
    islands.clear();
    return false;
  }
  return !outer.IsEmpty();
}
