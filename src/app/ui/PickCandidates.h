// PickCandidates: what a pick found inside boxed entities (text, hatches,
// images, components, viewports, references). A pick that meets no stroke
// within the tolerance takes the smallest box of the first kind in a fixed
// order. The record lives for one pick and owns nothing.
#pragma once

#include "geometry/CFPoint.h"

#include <array>

class CDrawObject;
class CFRect;

// Whether the extents hold a box at all (a copied rectangle forgets its
// has-points flag, so all four sides at 0 count as none).
bool HasPickBox(const CFRect& box);

// A later entity must be closer by more than this to replace the one found.
inline constexpr double kPickTieMargin = 0.0001;
// How far beyond its extents (in pick tolerances) an entity is worth a test.
inline constexpr double kPickBoxReach = 1.25;

// The quick box test: the point lies within the entity's extents grown by
// reach; an entity without extents is never ruled out by it.
bool PickBoxReaches(const CDrawObject& object, const CFPoint& point, double reach);

class PickCandidates {
public:
  // tolerance: the view's pick tolerance at the time of the pick.
  explicit PickCandidates(double tolerance) : m_tolerance(tolerance) {}

  // Whether the point lies inside the entity's extents grown by 0.02 on
  // every side. Inside, an entity of a boxed kind takes its kind's slot when
  // the slot is empty or holds an entity with a larger box. A blocked record
  // answers 0 and takes nothing.
  int Consider(CDrawObject* entity, const CFPoint& point);
  // The first filled slot in the order component, hatch, text line,
  // multi-line text, reference, viewport, image; the point becomes its first
  // vertex. Null when every slot is empty.
  CDrawObject* Best(CFPoint& point) const;
  // Whether the entity's kind has a slot.
  static bool IsBoxedKind(int type);
  // A kind's slot in the order Best tries them; kNotBoxed for a kind
  // without one or a code without a kind, kUnnamedKind for a kind of the
  // kind table the order does not name yet (a new kind must be placed).
  static int SlotOf(int type);
  static constexpr int kNotBoxed = -1;
  static constexpr int kUnnamedKind = -2;

  int m_enabled = 0;
  int m_replacements = 0;
  double m_tolerance;
  double m_blocked = 0.0;

private:
  std::array<CDrawObject*, 7> m_slots{};
};
