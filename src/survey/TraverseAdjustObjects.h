// The compass-rule adjustment carried out on drawing objects: the traverse's
// legs (owned copies in traverse order) take their corrections end to end,
// the survey points at their vertices follow, and adjusted points and their
// labels replace the old ones. The commands of "AJ" drive it.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "survey/TraverseAdjustment.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class CDrawObject;

// Vertices closer than this are one and the same point of the traverse.
inline constexpr double kTraverseVertexTolerance = 0.0001;

// A working copy of a survey point found at a traverse vertex.
struct TraversePointCopy {
  CDrawObject* original = nullptr;  // the drawing's point
  std::unique_ptr<CDrawObject> copy;
  bool done = false;  // moved by its own leg's correction
};

// The object has a vertex closer than kTraverseVertexTolerance to the location.
[[nodiscard]] bool HasVertexNear(const CDrawObject& object, const CFPoint& location);
// A line, an arc or a polyline or complex curve: what a traverse is drawn with.
[[nodiscard]] bool IsTraverseLineWork(const CDrawObject& object);
// The live line work among the candidates connected to start vertex to
// vertex, directly or through others: start first, then the rest in
// candidate order.
void CollectTraverseMembers(std::span<CDrawObject* const> candidates, CDrawObject* start,
                            CDrawObjectPtrArray& members);
// The members' legs (lines and arcs copied, other objects exploded) ordered
// into chains; legs receives the first chain in chain order. used receives
// the members that gave it a leg, and leftovers their pieces outside it (a
// member replaced by its legs keeps those as they were). False when the
// ordering gives nothing.
bool OrderTraverseLegs(const CDrawObjectPtrArray& members, CDrawObjectArray& legs, CDrawObjectPtrArray& used,
                       CDrawObjectArray& leftovers);
// The area the closed chain of legs encloses: the polygon of their ends and
// each arc's segment on its side.
[[nodiscard]] double ChainArea(const CDrawObjectArray& legs);
// The location lies at a vertex of a leg and not at the traverse's first
// vertex (not even where a loop comes back to it): the start never moves.
[[nodiscard]] bool IsTraverseVertex(const CDrawObjectArray& legs, const CFPoint& location);
// Each leg's first vertex, end point and length (arc length for an arc).
[[nodiscard]] std::vector<TraverseLeg> TraverseLegsOf(const CDrawObjectArray& legs);
// Reverses each leg and their order: the traverse runs from its other end.
void ReverseChain(CDrawObjectArray& legs);
// A chain that closes on itself has no end to start from: it is turned to
// start with the leg at index, run from that leg's end nearer from.
void StartLoopAt(CDrawObjectArray& legs, qsizetype index, const CFPoint& from);
// The legs and the point copies after the corrections: each leg's end takes
// its correction and every later leg and point moves with it; the first copy
// at a leg's end is tagged "ADJX"/"ADJY" with that leg's own correction.
void DistributeCorrections(CDrawObjectArray& legs, std::vector<TraversePointCopy>& points,
                           const TraverseMisclosure& misclosure);
// The old point's labels go to replaced and moved copies (with the new
// number, location and elevation texts) to newLabels; the new point is tagged
// "AJ-C" = 1, and with a suffix the first non-empty number label that does not
// already end in "A" gets it appended.
void ReplaceAdjustedPointLabels(const CDrawObjectArray& objects, const CDrawObject& oldPoint,
                                CDrawObject& newPoint, CDrawObjectPtrArray& replaced, CDrawObjectArray& newLabels,
                                const QString& suffix);
// The report text of an adjusted traverse point: "15 is now #15A,N,E",
// "15,N,E" or "15 is now #21,N,E".
[[nodiscard]] QString AdjustedPointReportText(const QString& oldNumber, const QString& newNumber,
                                              const QString& suffix, const QString& adjN, const QString& adjE);
// The heading of those records.
[[nodiscard]] QString AdjustedPointHeading();
