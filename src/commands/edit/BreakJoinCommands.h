// What the join and break commands share: the object break rows live in
// BreakJoinCommands.cpp with the hidden rows the selection-driven ones post.
#pragma once

#include "entities/CDrawObject.h"
#include "geometry/CFPoint.h"
#include "util/CommandIds.h"

#include <QtGlobal>

#include <cmath>

// What the join and break commands share.
namespace breakjoin {
// Pieces shorter than this are dropped.
inline constexpr double kLeastPieceLength = 0.0001;
inline CFPoint Vertex(const CDrawObject& object, int index) {
  CFPoint p = object.Vertex(index);
  return p;
}
inline double Distance(const CFPoint& a, const CFPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace breakjoin
