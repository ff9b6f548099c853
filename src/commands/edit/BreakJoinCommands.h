// The rows of the join and break commands: object break, and the hidden rows
// that the selection-driven join, multi-break and intersection break post.
#pragma once

#include "entities/CDrawObject.h"
#include "geometry/CFPoint.h"

#include <QtGlobal>

#include <cmath>

class CCommandAlias;

namespace BreakJoinIds {
inline constexpr quint32 kObjectBreak = 34020;        // "OB"
inline constexpr quint32 kMultiBreak = 34447;         // "UB", selection first
inline constexpr quint32 kIntersectionBreak = 34451;  // "IB", selection first
inline constexpr quint32 kJoin = 34460;               // "JN", selection first
inline constexpr quint32 kMultiBreakAction = 34448;
inline constexpr quint32 kIntersectionBreakAction = 34452;
inline constexpr quint32 kJoinAction = 34461;
inline constexpr quint32 kViewCancel = 33381;  // the view drops its picked object
}  // namespace BreakJoinIds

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

void RegisterBreakJoinCommands(CCommandAlias& table);
