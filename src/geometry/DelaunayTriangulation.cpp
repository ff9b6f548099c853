#include "geometry/DelaunayTriangulation.h"

#include "geometry/ExactPredicates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {
namespace delaunay_detail {

// The vertex at infinity: a hull edge's outer neighbour is a triangle with this corner,
// so every edge has two triangles and points outside the hull need no special case.
constexpr int kInfinite = -1;
constexpr int kCancelPollPoints = 4096;

int Next(int i) {
  return i == 2 ? 0 : i + 1;
}
int Prev(int i) {
  return i == 0 ? 2 : i - 1;
}

struct Triangle {
  int v[3];
  int n[3];  // n[k]: the neighbour across the edge opposite v[k]
  uint32_t mark = 0;  // the stamp of the insertion that last visited it
};

uint64_t EdgeKey(int a, int b) {
  if (a > b)
    std::swap(a, b);
  return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

uint64_t DirectedKey(int a, int b) {
  return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

// The Hilbert curve's distance of a cell of a 65536 by 65536 grid. Each level
// of the curve turns the levels below by one of four symmetries (x and y
// swapped or not, both complemented or not); a table steps four levels at a
// time, where a loop of a level a step was a seventh of the triangulation.
struct HilbertStep {
  uint8_t digits;  // the four levels' quadrants, two bits each, the first highest
  uint8_t state;   // the symmetry for the levels below: bit 0 swap, bit 1 complement
};

constexpr std::array<HilbertStep, 4 * 256> MakeHilbertSteps() {
  std::array<HilbertStep, 4 * 256> steps{};
  for (uint32_t entry = 0; entry < 4 * 256; ++entry) {
    uint32_t state = entry >> 8;
    const uint32_t x = (entry >> 4) & 0xF;
    const uint32_t y = entry & 0xF;
    uint32_t digits = 0;
    for (int level = 3; level >= 0; --level) {
      const uint32_t bx = (x >> level) & 1;
      const uint32_t by = (y >> level) & 1;
      const uint32_t complement = state >> 1;
      const uint32_t rx = ((state & 1) ? by : bx) ^ complement;
      const uint32_t ry = ((state & 1) ? bx : by) ^ complement;
      digits = (digits << 2) | ((3 * rx) ^ ry);
      if (ry == 0)
        state ^= rx == 1 ? 3u : 1u;
    }
    steps[entry] = {uint8_t(digits), uint8_t(state)};
  }
  return steps;
}

constexpr std::array<HilbertStep, 4 * 256> kHilbertSteps = MakeHilbertSteps();

uint32_t HilbertKey(uint32_t x, uint32_t y) {
  uint32_t key = 0;
  uint32_t state = 0;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const HilbertStep step = kHilbertSteps[(state << 8) | (((x >> shift) & 0xF) << 4) | ((y >> shift) & 0xF)];
    key = (key << 8) | step.digits;
    state = step.state;
  }
  return key;
}

class Triangulator {
public:
  Triangulator(const std::vector<CFPoint>& points, const DelaunayCancel& cancel, const DelaunayParts& parts)
      : m_input(points), m_cancel(cancel), m_parts(parts) {}

  bool InsertAll(DelaunayResult& result);
  void Enforce(const IEDGE& edge, DelaunayResult& result);
  void Collect(std::vector<ITRIANGLE>& out, DelaunayNumbering numbering) const;
  std::vector<int32_t> TakeInsertionOrder() { return std::move(m_original); }
  bool Cancelled() { return m_cancel && m_cancel(); }
  bool HasTriangles() const { return !m_t.empty(); }

private:
  // Vertices are numbered in insertion order, so neighbours in the mesh are
  // neighbours in memory: walking the input's order cost a cache miss a corner.
  const CFPoint& P(int i) const { return m_p[size_t(i)]; }
  static bool IsGhost(const Triangle& t) { return t.v[0] < 0 || t.v[1] < 0 || t.v[2] < 0; }
  size_t PartCount() const { return m_parts.run ? std::max<size_t>(m_parts.parts, 1) : 1; }
  // work(part, from, to) over the parts of [0, count).
  template <class Work>
  void ForParts(size_t count, const Work& work) const;
  void SortByKey(std::unique_ptr<uint64_t[]>& items, size_t count) const;
  bool Conflicts(int t, const CFPoint& p) const;
  int Locate(const CFPoint& p) const;
  void Insert(int i);
  void LinkLocal(const std::vector<int>& tris, const std::unordered_map<uint64_t, std::pair<int, int>>& outer);
  int FindFan(int a, int b, int& c, int& d, int& onRay) const;
  bool EnforceStep(int& a, int b);
  void IndexVertices();

  const std::vector<CFPoint>& m_input;
  const DelaunayCancel& m_cancel;
  const DelaunayParts& m_parts;
  std::vector<CFPoint> m_p;     // the usable points in insertion (Hilbert) order
  std::vector<int> m_original;  // per vertex: its index in the input
  std::vector<int> m_rank;      // per input point: its vertex, -1 when not usable; made for the first forced edge
  std::vector<Triangle> m_t;
  uint32_t m_stamp = 0;
  std::vector<int> m_alias;    // the inserted vertex standing for each vertex, -1 for none
  std::vector<int> m_startOf;  // per vertex + 1: the new triangle whose edge starts there
  std::vector<int> m_vertexTri;
  std::unordered_set<uint64_t> m_forced;
  int m_last = -1;
  mutable uint32_t m_walkSeed = 1;
  std::vector<int> m_cavity;
  std::vector<int> m_stack;
  struct Boundary {
    int a, b, outer, outerEdge;
  };
  std::vector<Boundary> m_boundary;
};

template <class Work>
void Triangulator::ForParts(size_t count, const Work& work) const {
  const size_t parts = PartCount();
  const auto one = [&](size_t part) { work(part, count * part / parts, count * (part + 1) / parts); };
  if (parts == 1)
    one(0);
  else
    m_parts.run(parts, one);
}

// Sorts key-and-index words by their upper 32 bits, keeping the order of equal
// keys: four byte passes, where a comparison sort was a tenth of the work. Each
// part counts its own keys of a pass, and writes them after the earlier parts'
// of the same byte.
void Triangulator::SortByKey(std::unique_ptr<uint64_t[]>& items, size_t count) const {
  auto other = std::make_unique_for_overwrite<uint64_t[]>(count);
  const size_t parts = PartCount();
  std::vector<std::array<size_t, 256>> places(parts);
  for (int shift = 32; shift < 64; shift += 8) {
    const uint64_t* from = items.get();
    uint64_t* to = other.get();
    ForParts(count, [&](size_t part, size_t first, size_t last) {
      std::array<size_t, 256>& counts = places[part];
      counts.fill(0);
      for (size_t j = first; j < last; ++j)
        ++counts[(from[j] >> shift) & 0xFF];
    });
    size_t place = 0;
    for (size_t b = 0; b < 256; ++b) {
      for (std::array<size_t, 256>& counts : places) {
        const size_t n = counts[b];
        counts[b] = place;
        place += n;
      }
    }
    ForParts(count, [&](size_t part, size_t first, size_t last) {
      std::array<size_t, 256>& at = places[part];
      for (size_t j = first; j < last; ++j)
        to[at[(from[j] >> shift) & 0xFF]++] = from[j];
    });
    items.swap(other);
  }
}

bool Triangulator::Conflicts(int t, const CFPoint& p) const {
  const Triangle& tri = m_t[size_t(t)];
  int inf = -1;
  for (int k = 0; k < 3; ++k) {
    if (tri.v[k] == kInfinite)
      inf = k;
  }
  if (inf < 0)
    return InCircleSign(P(tri.v[0]), P(tri.v[1]), P(tri.v[2]), p) > 0;
  const CFPoint& u = P(tri.v[Next(inf)]);
  const CFPoint& w = P(tri.v[Prev(inf)]);
  const int side = ExactOrientation(u, w, p);
  if (side != 0)
    return side > 0;
  // On the hull edge's line: in conflict only strictly between its ends.
  if (u.x != w.x)
    return (p.x > std::min(u.x, w.x)) && (p.x < std::max(u.x, w.x));
  return (p.y > std::min(u.y, w.y)) && (p.y < std::max(u.y, w.y));
}

int Triangulator::Locate(const CFPoint& p) const {
  int t = m_last;
  for (;;) {
    const Triangle& tri = m_t[size_t(t)];
    if (IsGhost(tri))
      return t;
    m_walkSeed = m_walkSeed * 1103515245u + 12345u;
    const int first = int((m_walkSeed >> 16) % 3);
    bool moved = false;
    for (int j = 0; j < 3 && !moved; ++j) {
      const int k = (first + j) % 3;
      if (ExactOrientation(P(tri.v[Next(k)]), P(tri.v[Prev(k)]), p) < 0) {
        t = tri.n[k];
        moved = true;
      }
    }
    if (!moved)
      return t;
  }
}

void Triangulator::Insert(int i) {
  const CFPoint& p = P(i);
  const int start = Locate(p);
  const Triangle& found = m_t[size_t(start)];
  if (!IsGhost(found)) {
    for (int v : found.v) {
      if (P(v).x == p.x && P(v).y == p.y) {
        m_alias[size_t(i)] = v;
        return;
      }
    }
  }
  m_alias[size_t(i)] = i;
  m_stamp += 2;
  const uint32_t in = m_stamp;
  const uint32_t out = m_stamp + 1;
  m_cavity.assign(1, start);
  m_stack.assign(1, start);
  m_boundary.clear();
  m_t[size_t(start)].mark = in;
  while (!m_stack.empty()) {
    const int c = m_stack.back();
    m_stack.pop_back();
    for (int k = 0; k < 3; ++k) {
      const int nb = m_t[size_t(c)].n[k];
      if (m_t[size_t(nb)].mark == in)
        continue;
      if (m_t[size_t(nb)].mark != out && Conflicts(nb, p)) {
        m_t[size_t(nb)].mark = in;
        m_cavity.push_back(nb);
        m_stack.push_back(nb);
        continue;
      }
      m_t[size_t(nb)].mark = out;
      const Triangle& outer = m_t[size_t(nb)];
      const int outerEdge = outer.n[0] == c ? 0 : (outer.n[1] == c ? 1 : 2);
      m_boundary.push_back({m_t[size_t(c)].v[Next(k)], m_t[size_t(c)].v[Prev(k)], nb, outerEdge});
    }
  }
  // The cavity's k triangles become k + 2 around the new point.
  std::vector<int>& made = m_stack;
  made.clear();
  for (size_t e = 0; e < m_boundary.size(); ++e) {
    const Boundary& b = m_boundary[e];
    int slot;
    if (e < m_cavity.size()) {
      slot = m_cavity[e];
    } else {
      slot = int(m_t.size());
      m_t.emplace_back();
    }
    m_t[size_t(slot)] = Triangle{{b.a, b.b, i}, {-1, -1, b.outer}, in};
    m_t[size_t(b.outer)].n[b.outerEdge] = slot;
    m_startOf[size_t(b.a + 1)] = slot;
    made.push_back(slot);
    if (b.a != kInfinite && b.b != kInfinite)
      m_last = slot;
  }
  for (int slot : made) {
    const int next = m_startOf[size_t(m_t[size_t(slot)].v[1] + 1)];
    m_t[size_t(slot)].n[0] = next;
    m_t[size_t(next)].n[1] = slot;
  }
}

bool Triangulator::InsertAll(DelaunayResult& result) {
  const size_t n = m_input.size();
  const size_t parts = PartCount();
  struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    size_t usable = 0;
  };
  std::vector<Bounds> partBounds(parts);
  ForParts(n, [&](size_t part, size_t from, size_t to) {
    Bounds bounds;
    const CFPoint* input = m_input.data();
    for (size_t i = from; i < to; ++i) {
      const CFPoint& p = input[i];
      if (!std::isfinite(p.x) || !std::isfinite(p.y))
        continue;
      bounds.minX = std::min(bounds.minX, p.x);
      bounds.maxX = std::max(bounds.maxX, p.x);
      bounds.minY = std::min(bounds.minY, p.y);
      bounds.maxY = std::max(bounds.maxY, p.y);
      ++bounds.usable;
    }
    partBounds[part] = bounds;
  });
  Bounds all;
  std::vector<size_t> firstOfPart(parts);
  for (size_t part = 0; part < parts; ++part) {
    const Bounds& bounds = partBounds[part];
    all.minX = std::min(all.minX, bounds.minX);
    all.maxX = std::max(all.maxX, bounds.maxX);
    all.minY = std::min(all.minY, bounds.minY);
    all.maxY = std::max(all.maxY, bounds.maxY);
    firstOfPart[part] = all.usable;
    all.usable += bounds.usable;
  }
  const size_t count = all.usable;
  if (count < 3)
    return false;
  const double minX = all.minX;
  const double minY = all.minY;
  const double sx = all.maxX > minX ? 65535.0 / (all.maxX - minX) : 0.0;
  const double sy = all.maxY > minY ? 65535.0 / (all.maxY - minY) : 0.0;
  // Key and input index in one word: ties keep the input order, so of points at
  // one place the first in the input is the one inserted.
  auto order = std::make_unique_for_overwrite<uint64_t[]>(count);
  ForParts(n, [&](size_t part, size_t from, size_t to) {
    const CFPoint* input = m_input.data();
    uint64_t* out = order.get() + firstOfPart[part];
    for (size_t i = from; i < to; ++i) {
      const CFPoint& p = input[i];
      if (!std::isfinite(p.x) || !std::isfinite(p.y))
        continue;
      const uint32_t key = HilbertKey(uint32_t((p.x - minX) * sx), uint32_t((p.y - minY) * sy));
      *out++ = (uint64_t(key) << 32) | uint32_t(i);
    }
  });
  SortByKey(order, count);
  m_p.resize(count);
  m_original.resize(count);
  ForParts(count, [&](size_t /*part*/, size_t from, size_t to) {
    const CFPoint* input = m_input.data();
    const uint64_t* sorted = order.get();
    CFPoint* points = m_p.data();
    int* original = m_original.data();
    for (size_t j = from; j < to; ++j) {
      const uint32_t i = uint32_t(sorted[j]);
      points[j] = input[i];
      original[j] = int(i);
    }
  });
  order.reset();
  m_alias.assign(count, -1);
  m_startOf.assign(count + 1, -1);

  // The first triangle: the first point, the next one apart from it, the next one off their line.
  const int a = 0;
  int bi = 1;
  while (size_t(bi) < count && P(bi).x == P(a).x && P(bi).y == P(a).y)
    ++bi;
  if (size_t(bi) >= count)
    return false;
  int ci = bi + 1;
  while (size_t(ci) < count && ExactOrientation(P(a), P(bi), P(ci)) == 0)
    ++ci;
  if (size_t(ci) >= count)
    return false;
  int bb = bi;
  int c = ci;
  if (ExactOrientation(P(a), P(bb), P(c)) < 0)
    std::swap(bb, c);
  m_t.reserve(2 * count + 8);
  m_t.push_back(Triangle{{a, bb, c}, {1, 2, 3}});
  for (int k = 0; k < 3; ++k)
    m_t.push_back(Triangle{{m_t[0].v[Prev(k)], m_t[0].v[Next(k)], kInfinite}, {-1, -1, 0}});
  std::unordered_map<uint64_t, std::pair<int, int>> none;
  LinkLocal({1, 2, 3}, none);
  m_alias[size_t(a)] = a;
  m_alias[size_t(bb)] = bb;
  m_alias[size_t(c)] = c;
  m_last = 0;

  for (int j = 1; size_t(j) < count; ++j) {
    if (j == bi || j == ci)
      continue;
    if (j % kCancelPollPoints == 0 && Cancelled()) {
      result.cancelled = true;
      return false;
    }
    Insert(j);
  }
  for (size_t j = 0; j < count; ++j) {
    if (m_alias[j] >= 0 && m_alias[j] != int(j))
      result.repeats.push_back({m_original[j], m_original[size_t(m_alias[j])]});
  }
  std::sort(result.repeats.begin(), result.repeats.end(),
            [](const DelaunayResult::Repeat& a, const DelaunayResult::Repeat& b) { return a.point < b.point; });
  result.duplicates = int(result.repeats.size());
  return true;
}

void Triangulator::IndexVertices() {
  if (!m_vertexTri.empty())
    return;
  m_vertexTri.assign(m_p.size(), -1);
  for (size_t t = 0; t < m_t.size(); ++t) {
    for (int v : m_t[t].v) {
      if (v >= 0)
        m_vertexTri[size_t(v)] = int(t);
    }
  }
}

// Links the edges of the given triangles to each other and to the outer triangles
// listed by directed edge (the edge as the removed triangle had it).
void Triangulator::LinkLocal(const std::vector<int>& tris,
                             const std::unordered_map<uint64_t, std::pair<int, int>>& outer) {
  std::unordered_map<uint64_t, std::pair<int, int>> own;
  for (int t : tris) {
    for (int k = 0; k < 3; ++k)
      own[DirectedKey(m_t[size_t(t)].v[Next(k)], m_t[size_t(t)].v[Prev(k)])] = {t, k};
  }
  for (int t : tris) {
    for (int k = 0; k < 3; ++k) {
      const int u = m_t[size_t(t)].v[Next(k)];
      const int w = m_t[size_t(t)].v[Prev(k)];
      if (auto twin = own.find(DirectedKey(w, u)); twin != own.end()) {
        m_t[size_t(t)].n[k] = twin->second.first;
      } else if (auto o = outer.find(DirectedKey(u, w)); o != outer.end()) {
        m_t[size_t(t)].n[k] = o->second.first;
        m_t[size_t(o->second.first)].n[o->second.second] = t;
      }
    }
  }
}

// Around vertex a, the triangle (a, c, d) whose wedge holds the direction to b. onRay
// answers a vertex lying on the ray a-b (or b itself), else -1. Returns the triangle.
int Triangulator::FindFan(int a, int b, int& c, int& d, int& onRay) const {
  onRay = -1;
  const int start = m_vertexTri[size_t(a)];
  int t = start;
  do {
    const Triangle& tri = m_t[size_t(t)];
    const int k = tri.v[0] == a ? 0 : (tri.v[1] == a ? 1 : 2);
    c = tri.v[Next(k)];
    d = tri.v[Prev(k)];
    if (c == b || d == b) {
      onRay = b;
      return t;
    }
    if (c >= 0 && d >= 0) {
      const int oc = ExactOrientation(P(a), P(c), P(b));
      const int od = ExactOrientation(P(a), P(d), P(b));
      const auto ahead = [&](int v) {
        return (P(v).x - P(a).x) * (P(b).x - P(a).x) + (P(v).y - P(a).y) * (P(b).y - P(a).y) > 0.0;
      };
      if (oc == 0 && ahead(c)) {
        onRay = c;
        return t;
      }
      if (od == 0 && ahead(d)) {
        onRay = d;
        return t;
      }
      if (oc > 0 && od < 0)
        return t;
    }
    t = tri.n[Next(k)];
  } while (t != start);
  return -1;
}

// Makes a-b an edge up to the first vertex on it; a moves there. False when the way
// crosses a forced edge.
bool Triangulator::EnforceStep(int& a, int b) {
  int c, d, onRay;
  int t = FindFan(a, b, c, d, onRay);
  if (t < 0)
    return false;
  if (onRay >= 0) {
    m_forced.insert(EdgeKey(a, onRay));
    a = onRay;
    return true;
  }
  // Walk across the edges the segment crosses; c lies right of a-b, d left.
  std::vector<int> cavity{t};
  std::vector<int> right{c};
  std::vector<int> left{d};
  int r = c;
  int l = d;
  int end = -1;
  for (;;) {
    if (m_forced.count(EdgeKey(r, l)))
      return false;
    const Triangle& tri = m_t[size_t(t)];
    int k = 0;
    while (!((tri.v[Next(k)] == r && tri.v[Prev(k)] == l) || (tri.v[Next(k)] == l && tri.v[Prev(k)] == r)))
      ++k;
    t = tri.n[k];
    cavity.push_back(t);
    const Triangle& across = m_t[size_t(t)];
    int e = across.v[0];
    for (int v : across.v) {
      if (v != r && v != l)
        e = v;
    }
    if (e == b) {
      end = b;
      break;
    }
    const int side = ExactOrientation(P(a), P(b), P(e));
    if (side == 0) {
      end = e;
      break;
    }
    if (side > 0) {
      left.push_back(e);
      l = e;
    } else {
      right.push_back(e);
      r = e;
    }
  }

  std::unordered_map<uint64_t, std::pair<int, int>> outer;
  std::unordered_set<int> inCavity(cavity.begin(), cavity.end());
  for (int ct : cavity) {
    for (int k = 0; k < 3; ++k) {
      const int nb = m_t[size_t(ct)].n[k];
      if (inCavity.count(nb))
        continue;
      const Triangle& o = m_t[size_t(nb)];
      const int ok = o.n[0] == ct ? 0 : (o.n[1] == ct ? 1 : 2);
      outer[DirectedKey(m_t[size_t(ct)].v[Next(k)], m_t[size_t(ct)].v[Prev(k)])] = {nb, ok};
    }
  }

  // Each side is a pseudo-polygon on the new edge: its Delaunay triangles by the
  // vertex whose circle through the base holds no other vertex of the side.
  std::vector<std::array<int, 3>> made;
  const auto fill = [&](int baseA, int baseB, const std::vector<int>& chain) {
    struct Task {
      int a, b;
      size_t lo, hi;
    };
    std::vector<Task> tasks{{baseA, baseB, 0, chain.size()}};
    while (!tasks.empty()) {
      const Task task = tasks.back();
      tasks.pop_back();
      if (task.lo >= task.hi)
        continue;
      size_t best = task.lo;
      for (size_t j = task.lo + 1; j < task.hi; ++j) {
        if (InCircleSign(P(task.a), P(task.b), P(chain[best]), P(chain[j])) > 0)
          best = j;
      }
      made.push_back({task.a, task.b, chain[best]});
      tasks.push_back({task.a, chain[best], task.lo, best});
      tasks.push_back({chain[best], task.b, best + 1, task.hi});
    }
  };
  fill(a, end, left);
  std::vector<int> rightBack(right.rbegin(), right.rend());
  fill(end, a, rightBack);

  std::vector<int> slots;
  for (size_t j = 0; j < made.size(); ++j) {
    int slot;
    if (j < cavity.size()) {
      slot = cavity[j];
    } else {
      slot = int(m_t.size());
      m_t.emplace_back();
    }
    m_t[size_t(slot)] = Triangle{{made[j][0], made[j][1], made[j][2]}, {-1, -1, -1}};
    slots.push_back(slot);
  }
  // A polygon of m corners gives m - 2 triangles: both sides together as many as the cavity had.
  LinkLocal(slots, outer);
  for (int slot : slots) {
    for (int v : m_t[size_t(slot)].v)
      m_vertexTri[size_t(v)] = slot;
  }
  m_forced.insert(EdgeKey(a, end));
  a = end;
  return true;
}

void Triangulator::Enforce(const IEDGE& edge, DelaunayResult& result) {
  if (edge.p1 < 0 || edge.p2 < 0 || size_t(edge.p1) >= m_input.size() || size_t(edge.p2) >= m_input.size())
    return;
  if (m_rank.empty()) {
    m_rank.assign(m_input.size(), -1);
    for (size_t j = 0; j < m_original.size(); ++j)
      m_rank[size_t(m_original[j])] = int(j);
  }
  const int ra = m_rank[size_t(edge.p1)];
  const int rb = m_rank[size_t(edge.p2)];
  if (ra < 0 || rb < 0)
    return;
  int a = m_alias[size_t(ra)];
  const int b = m_alias[size_t(rb)];
  if (a < 0 || b < 0)
    return;
  IndexVertices();
  while (a != b) {
    if (!EnforceStep(a, b)) {
      result.unenforced.push_back(edge);
      return;
    }
  }
}

void Triangulator::Collect(std::vector<ITRIANGLE>& out, DelaunayNumbering numbering) const {
  // Each part counts its triangles, then writes them after the earlier parts'.
  const size_t parts = PartCount();
  std::vector<size_t> firstOfPart(parts + 1, 0);
  ForParts(m_t.size(), [&](size_t part, size_t from, size_t to) {
    size_t kept = 0;
    for (size_t t = from; t < to; ++t)
      kept += IsGhost(m_t[t]) ? 0 : 1;
    firstOfPart[part + 1] = kept;
  });
  for (size_t part = 0; part < parts; ++part)
    firstOfPart[part + 1] += firstOfPart[part];
  out.clear();
  out.resize(firstOfPart[parts]);
  const bool byInput = numbering == DelaunayNumbering::kInput;
  ForParts(m_t.size(), [&](size_t part, size_t from, size_t to) {
    const Triangle* triangles = m_t.data();
    const int* original = m_original.data();
    ITRIANGLE* written = out.data() + firstOfPart[part];
    for (size_t t = from; t < to; ++t) {
      const Triangle& tri = triangles[t];
      if (IsGhost(tri))
        continue;
      if (byInput)
        *written++ = {original[tri.v[0]], original[tri.v[1]], original[tri.v[2]]};
      else
        *written++ = {tri.v[0], tri.v[1], tri.v[2]};
    }
  });
}

}  // namespace delaunay_detail
}  // namespace

DelaunayResult TriangulateDelaunay(const std::vector<CFPoint>& points, const std::vector<IEDGE>& forced,
                                   const DelaunayCancel& cancel, DelaunayNumbering numbering,
                                   const DelaunayParts& parts) {
  DelaunayResult result;
  delaunay_detail::Triangulator triangulator(points, cancel, parts);
  if (!triangulator.InsertAll(result))
    return result;
  for (const IEDGE& edge : forced) {
    if (triangulator.Cancelled()) {
      result.cancelled = true;
      result.unenforced.clear();
      return result;
    }
    triangulator.Enforce(edge, result);
  }
  triangulator.Collect(result.triangles, numbering);
  if (numbering == DelaunayNumbering::kInsertion)
    result.inserted = triangulator.TakeInsertionOrder();
  return result;
}
