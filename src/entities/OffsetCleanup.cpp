// Clean-up of sampled offset curves: cutting out self-intersection loops and inserting
// exact offset points where the polyline strays from the true offset.
#include "entities/OffsetCleanup.h"

#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "geometry/LinesArcs.h"
#include "entities/ObjectProjection.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kOffsetClosedTolerance = 0.0001;
constexpr double kSampleSlack = 1e-8;
// Crossing points this close are one node of the closed loop's graph.
constexpr double kNodeTolerance = 1e-9;

// The crossings of segments i < j whose line parameters both lie strictly inside (0, 1).
std::vector<CrossStruct> SelfCrossings(const std::vector<CFPoint>& points, std::vector<double>* tOfFirst,
                                       std::vector<double>* tOfSecond) {
  std::vector<CrossStruct> crossings;
  const size_t segments = points.size() < 2 ? 0 : points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    for (size_t j = i + 1; j < segments; ++j) {
      CFPoint at;
      double t = 0.0;
      double u = 0.0;
      if (!IntersectLines(at, points[i], points[i + 1], points[j], points[j + 1], t, u))
        continue;
      if (t <= 0.0 || t >= 1.0 || u <= 0.0 || u >= 1.0)
        continue;
      const size_t before = crossings.size();
      AddCrossing(crossings, CrossStruct{int(i), int(j), at});
      if (crossings.size() > before && tOfFirst != nullptr) {
        tOfFirst->push_back(t);
        tOfSecond->push_back(u);
      }
    }
  }
  return crossings;
}

void RemoveOpenLoops(const std::vector<CFPoint>& points, std::vector<CFPoint>& result) {
  std::vector<CrossStruct> crossings = SelfCrossings(points, nullptr, nullptr);
  if (crossings.empty()) {
    result.insert(result.end(), points.begin(), points.end());
    return;
  }
  // Of the crossings on one segment the farthest jump comes first: it cuts the
  // outermost loop, and the crossings inside it go with it.
  std::stable_sort(crossings.begin(), crossings.end(), [](const CrossStruct& a, const CrossStruct& b) {
    return a.m_first != b.m_first ? a.m_first < b.m_first : a.m_second > b.m_second;
  });
  size_t cursor = 0;
  const int n = int(points.size());
  for (int k = 0; k < n; ++k) {
    // Crossings inside a loop already cut away are passed over, so later loops still go.
    while (cursor < crossings.size() && crossings[cursor].m_first < k)
      ++cursor;
    if (cursor < crossings.size() && crossings[cursor].m_first == k) {
      result.push_back(points[size_t(k)]);
      result.push_back(crossings[cursor].m_point);
      k = crossings[cursor].m_second;
      ++cursor;
    } else {
      result.push_back(points[size_t(k)]);
    }
  }
}

double SignedArea(const std::vector<CFPoint>& ring) {
  double area = 0.0;
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    area += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
  return area / 2.0;
}

// The planar graph of a closed polyline cut at its self-crossings, and the face around
// the seed point traced with the face kept on the left.
class LoopGraph {
public:
  explicit LoopGraph(const std::vector<CFPoint>& ring) {
    std::vector<double> tFirst;
    std::vector<double> tSecond;
    const std::vector<CrossStruct> crossings = SelfCrossings(ring, &tFirst, &tSecond);
    const size_t segments = ring.size() - 1;
    // The nodes along each segment by their parameter.
    std::vector<std::vector<std::pair<double, int>>> along(segments);
    for (size_t s = 0; s < segments; ++s) {
      along[s].emplace_back(0.0, NodeOf(ring[s]));
      along[s].emplace_back(1.0, NodeOf(ring[s + 1]));
    }
    for (size_t c = 0; c < crossings.size(); ++c) {
      const int node = NodeOf(crossings[c].m_point);
      along[size_t(crossings[c].m_first)].emplace_back(tFirst[c], node);
      along[size_t(crossings[c].m_second)].emplace_back(tSecond[c], node);
    }
    m_out.resize(m_nodes.size());
    for (auto& list : along) {
      std::sort(list.begin(), list.end());
      for (size_t i = 0; i + 1 < list.size(); ++i)
        AddEdge(list[i].second, list[i + 1].second);
    }
  }

  // The face holding the seed, counter-clockwise; empty when the seed lies outside.
  std::vector<CFPoint> FaceAround(CFPoint seed) const {
    // The edge first hit by a ray from the seed towards +x, taken upwards so that the
    // seed lies on its left.
    int from = -1;
    int to = -1;
    double nearest = 0.0;
    for (size_t a = 0; a < m_out.size(); ++a) {
      for (int b : m_out[a]) {
        const CFPoint p = m_nodes[a];
        const CFPoint q = m_nodes[size_t(b)];
        if (!(p.y <= seed.y && q.y > seed.y))
          continue;
        const double x = p.x + (seed.y - p.y) / (q.y - p.y) * (q.x - p.x);
        if (x <= seed.x || (from >= 0 && x >= nearest))
          continue;
        nearest = x;
        from = int(a);
        to = b;
      }
    }
    std::vector<CFPoint> face;
    if (from < 0)
      return face;
    const int startFrom = from;
    const int startTo = to;
    const size_t limit = 2 * EdgeCount() + 2;
    for (size_t step = 0; step < limit; ++step) {
      face.push_back(m_nodes[size_t(from)]);
      const int next = NextOnFace(from, to);
      from = to;
      to = next;
      if (from == startFrom && to == startTo) {
        face.push_back(face.front());
        if (SignedArea(face) <= 0.0)
          face.clear();
        return face;
      }
    }
    face.clear();
    return face;
  }

private:
  int NodeOf(CFPoint p) {
    for (size_t i = 0; i < m_nodes.size(); ++i) {
      if (std::fabs(m_nodes[i].x - p.x) <= kNodeTolerance && std::fabs(m_nodes[i].y - p.y) <= kNodeTolerance)
        return int(i);
    }
    m_nodes.push_back(p);
    return int(m_nodes.size() - 1);
  }

  void AddEdge(int a, int b) {
    if (a == b)
      return;
    if (std::find(m_out[size_t(a)].begin(), m_out[size_t(a)].end(), b) != m_out[size_t(a)].end())
      return;
    m_out[size_t(a)].push_back(b);
    m_out[size_t(b)].push_back(a);
  }

  size_t EdgeCount() const {
    size_t count = 0;
    for (const auto& list : m_out)
      count += list.size();
    return count;
  }

  // Arriving at v from u with the face on the left: the first edge clockwise from v->u.
  int NextOnFace(int u, int v) const {
    const CFPoint pv = m_nodes[size_t(v)];
    const double back = std::atan2(m_nodes[size_t(u)].y - pv.y, m_nodes[size_t(u)].x - pv.x);
    int best = u;
    double bestTurn = 0.0;
    for (int w : m_out[size_t(v)]) {
      if (w == u)
        continue;
      double turn = back - std::atan2(m_nodes[size_t(w)].y - pv.y, m_nodes[size_t(w)].x - pv.x);
      while (turn <= 0.0)
        turn += kTwoPi;
      while (turn > kTwoPi)
        turn -= kTwoPi;
      if (best == u || turn < bestTurn) {
        best = w;
        bestTurn = turn;
      }
    }
    return best;
  }

  std::vector<CFPoint> m_nodes;
  std::vector<std::vector<int>> m_out;
};

void KeepMainLoop(std::vector<CFPoint>& points, std::vector<CFPoint>& result) {
  if (points.size() < 2)
    return;
  if (PointDistance(points.back(), points.front()) > kOffsetClosedTolerance)
    points.push_back(points.front());
  CFRect box(points.front(), points.front());
  for (const CFPoint& p : points)
    box.AddPoint(p);
  std::vector<CFPoint> face = LoopGraph(points).FaceAround(box.CenterPoint());
  if (face.empty())
    return;
  // The loop keeps the direction of travel of the input.
  if (SignedArea(points) < 0.0)
    std::reverse(face.begin(), face.end());
  result.insert(result.end(), face.begin(), face.end());
}

}  // namespace

void AddCrossing(std::vector<CrossStruct>& crossings, const CrossStruct& crossing) {
  for (const CrossStruct& c : crossings) {
    if (c.m_first == crossing.m_first && c.m_second == crossing.m_second)
      return;
  }
  crossings.push_back(crossing);
}

void RemoveOffsetLoops(std::vector<CFPoint>& points, std::vector<CFPoint>& result, bool closed) {
  if (closed)
    KeepMainLoop(points, result);
  else
    RemoveOpenLoops(points, result);
}

bool RefineOffsetCurve(const CDrawObject& source, CDrawObject& offsetCurve, double distance, double tolerance,
                       double step, int& inserted) {
  auto* curve = dynamic_cast<CComplexCurve*>(&offsetCurve);
  if (curve == nullptr || !(step > 0.0))
    return false;
  std::vector<NodeInsert> inserts;
  for (int i = 1; double(i) * step + step + kSampleSlack < 1.0; ++i) {
    const double t = double(i) * step + step / 2.0;
    CFPoint p;
    CFPoint q;
    if (!source.PointAtParameter(p, t) || !source.OffsetPointAtParameter(q, t, distance))
      return false;
    CFPoint r;
    double u = 0.0;
    if (!ProjectPointOnObject(r, u, p, *curve))
      continue;
    if (std::fabs(PointDistance(p, q) - PointDistance(p, r)) > tolerance) {
      int index = 0;
      double local = 0.0;
      if (!curve->ParameterToSegment(u, index, local))
        return false;
      // The end of the curve lies on its last segment.
      index = std::min(index, curve->GetVertexCount() - 2);
      inserts.push_back(NodeInsert{q, index});
    }
  }
  if (inserts.empty())
    return true;
  inserted = 1;
  const std::vector<CFPoint> old(curve->Vertices());
  std::vector<CFPoint> rebuilt;
  rebuilt.reserve(old.size() + inserts.size());
  size_t copied = 0;
  for (const NodeInsert& insert : inserts) {
    while (copied < old.size() && copied <= size_t(insert.m_segment))
      rebuilt.push_back(old[copied++]);
    rebuilt.push_back(insert.m_point);
  }
  while (copied < old.size())
    rebuilt.push_back(old[copied++]);
  curve->ClearVertices();
  for (const CFPoint& p : rebuilt)
    curve->AddVertex(p);
  curve->InvalidateExtents();
  return true;
}
