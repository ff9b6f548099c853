// Points found by their plan cell, so that a point near a place is found without
// scanning them all: the tolerance searches of the terrain code.
#pragma once

#include "geometry/Point3D.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// The cell must be at least the tolerance of the searches. The table's
// memory comes from Allocator (a large index may want large pages).
template <template <class> class Allocator = std::allocator>
class BasicPlanPointIndex {
public:
  // Cells are kept larger than asked, so that most searches look into one cell
  // instead of nine (the point is seldom within tol of a cell's side).
  explicit BasicPlanPointIndex(double cell) : m_cell(cell * kCellScale) {}

  // The first point (by insertion) closer than tol in plan, or in 3D when withZ; -1 for none.
  int Find(const std::vector<Point3D>& points, const Point3D& p, double tol, bool withZ) const {
    int best = -1;
    ForNearCells(p, tol, [&](uint64_t key) {
      for (int e = Head(key); e >= 0; e = m_entries[size_t(e)].next) {
        const int value = m_entries[size_t(e)].value;
        const Point3D& q = points[size_t(value)];
        const double d = withZ ? PointDistance3D(p.x, p.y, p.z, q.x, q.y, q.z) : std::hypot(p.x - q.x, p.y - q.y);
        if (d < tol && (best < 0 || value < best))
          best = value;
      }
    });
    return best;
  }
  // Every point closer than tol in plan.
  void FindAll(const std::vector<Point3D>& points, const Point3D& p, double tol, std::vector<int>& found) const {
    found.clear();
    ForNearCells(p, tol, [&](uint64_t key) {
      for (int e = Head(key); e >= 0; e = m_entries[size_t(e)].next) {
        const int value = m_entries[size_t(e)].value;
        const Point3D& q = points[size_t(value)];
        if (std::hypot(p.x - q.x, p.y - q.y) < tol)
          found.push_back(value);
      }
    });
  }
  // Every point in the cells a Find of p with tol looks into, nearer or not:
  // visit(value) for each, in no particular order.
  template <class Visit>
  void ForEachInNearCells(const Point3D& p, double tol, Visit visit) const {
    ForNearCells(p, tol, [&](uint64_t key) {
      for (int e = Head(key); e >= 0; e = m_entries[size_t(e)].next)
        visit(m_entries[size_t(e)].value);
    });
  }
  // A hint only: asks the memory for the cells a Find or Add of p will look at,
  // so that a loop over many points can ask a few points ahead and not wait
  // on each cell's cache miss in turn.
  void Prefetch(const Point3D& p, double tol) const {
    if (m_slots.empty())
      return;
    const size_t mask = m_slots.size() - 1;
    ForNearCells(p, tol, [&](uint64_t key) { __builtin_prefetch(&m_slots[FirstSlot(key, mask)]); });
  }
  void Add(const Point3D& p, int index) {
    if (2 * (m_used + 1) > m_slots.size())
      Rehash(m_slots.empty() ? kFirstSlots : 2 * m_slots.size());
    Slot& slot = m_slots[SlotOf(Key(Cell(p.x), Cell(p.y)))];
    if (slot.head < 0) {
      slot.key = Key(Cell(p.x), Cell(p.y));
      ++m_used;
    }
    m_entries.push_back({index, slot.head});
    slot.head = int(m_entries.size()) - 1;
  }
  void Reserve(size_t n) {
    m_entries.reserve(n);
    size_t slotCount = m_slots.empty() ? kFirstSlots : m_slots.size();
    while (slotCount < 2 * n)
      slotCount *= 2;
    if (slotCount > m_slots.size())
      Rehash(slotCount);
  }

private:
  static constexpr double kCellScale = 4.0;
  // Slack on the side tests for the rounding of the cell numbers.
  static constexpr double kSideSlack = 1e-6;

  int64_t Cell(double v) const { return int64_t(std::floor(v / m_cell)); }
  // The point's cell and those of its neighbours that a point closer than tol may lie in.
  template <class Visit>
  void ForNearCells(const Point3D& p, double tol, Visit visit) const {
    const double ux = p.x / m_cell, uy = p.y / m_cell;
    const int64_t cx = Cell(p.x), cy = Cell(p.y);
    const double reach = tol / m_cell + kSideSlack;
    const double fx = ux - std::floor(ux), fy = uy - std::floor(uy);
    const int64_t x0 = fx < reach ? -1 : 0, x1 = 1.0 - fx < reach ? 1 : 0;
    const int64_t y0 = fy < reach ? -1 : 0, y1 = 1.0 - fy < reach ? 1 : 0;
    for (int64_t dx = x0; dx <= x1; ++dx) {
      for (int64_t dy = y0; dy <= y1; ++dy)
        visit(Key(cx + dx, cy + dy));
    }
  }
  static uint64_t Key(int64_t x, int64_t y) { return uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y); }

  // An open-addressing table of the cells in use, each the head of its chain of
  // entries: no allocation a point, where a node-based map took one (a million
  // survey points spent most of their duplicate check in those).
  struct Slot {
    uint64_t key = 0;
    int head = -1;  // -1: the slot is free
  };
  struct Entry {
    int value;
    int next;
  };
  static constexpr size_t kFirstSlots = 64;

  static size_t FirstSlot(uint64_t key, size_t mask) { return size_t((key * 0xD6E8FEB86659FD93ull) >> 32) & mask; }
  // The slot holding the key, or the free one where it would go.
  [[nodiscard]] size_t SlotOf(uint64_t key) const {
    const size_t mask = m_slots.size() - 1;
    size_t i = FirstSlot(key, mask);
    while (m_slots[i].head >= 0 && m_slots[i].key != key)
      i = (i + 1) & mask;
    return i;
  }
  [[nodiscard]] int Head(uint64_t key) const { return m_slots.empty() ? -1 : m_slots[SlotOf(key)].head; }
  void Rehash(size_t slotCount) {
    std::vector<Slot, Allocator<Slot>> old(slotCount);
    old.swap(m_slots);
    for (const Slot& slot : old) {
      if (slot.head >= 0)
        m_slots[SlotOf(slot.key)] = slot;
    }
  }

  double m_cell;
  std::vector<Slot, Allocator<Slot>> m_slots;
  std::vector<Entry, Allocator<Entry>> m_entries;
  size_t m_used = 0;
};

using PlanPointIndex = BasicPlanPointIndex<>;
