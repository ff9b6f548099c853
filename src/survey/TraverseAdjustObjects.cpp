/*
 * Gathers the line work connected to a start object, turns it into one ordered chain of owned
 * legs, and spreads a traverse's corrections over those legs and over copies of the survey points
 * on them. CollectTraverseMembers yields the members that OrderTraverseLegs splits and orders.
 * ReverseChain and StartLoopAt settle which leg comes first, so they belong before
 * DistributeCorrections, whose shifts build up from the first leg on. No state is kept between
 * calls; everything travels in the arrays passed in. One tolerance, kTraverseVertexTolerance,
 * decides whether two points are the same vertex.
 */
#include "survey/TraverseAdjustObjects.h"

#include "entities/CDrawObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFTransform.h"
#include "survey/ConnectedChains.h"
#include "survey/CurveChains.h"
#include "util/EntityTypeCodes.h"
#include "survey/PointLabelMoves.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString kLabelTextKind = QStringLiteral("F2F_TEXT_KIND");
// F2F_TEXT_KIND of a point-number label.
constexpr int kNumberLabelKind = 2;

CFTransform Translation(const CFPoint& by) {
  CFTransform shift;
  shift.SetIdentity();
  shift.TranslateXY(by.x, by.y);
  return shift;
}

}  // namespace

bool HasVertexNear(const CDrawObject& object, const CFPoint& location) {
  for (int i = 0; i < object.GetVertexCount(); ++i) {
    if (PointDistance(object.Vertex(i), location) < kTraverseVertexTolerance)
      return true;
  }
  return false;
}

bool IsTraverseLineWork(const CDrawObject& object) {
  const int type = object.GetTypeCode();
  return type == EntityType::kLine || type == EntityType::kArc || type == EntityType::kComplexCurve;
}

// A flood fill from start: each object taken off the stack looks up the work objects sharing one
// of its vertices and pushes those not reached before. start must not be null, and it is not
// tested for being erased or for its type as the candidates are.
void CollectTraverseMembers(std::span<CDrawObject* const> candidates, CDrawObject* start,
                            CDrawObjectPtrArray& members) {
  std::vector<CDrawObject*> work;
  for (CDrawObject* object : candidates) {
    // start stays out of work because it is added to members on its own; listed here too, it would
    // come out twice.
    if (object != nullptr && object != start && !object->IsErased() && IsTraverseLineWork(*object))
      work.push_back(object);
  }
  // Vertices by cell of the tolerance: a connection test looks at neighbours only.
  const auto cell = [](const CFPoint& p) {
    return qMakePair(qint64(std::floor(p.x / kTraverseVertexTolerance)),
                     qint64(std::floor(p.y / kTraverseVertexTolerance)));
  };
  QHash<QPair<qint64, qint64>, std::vector<int>> grid;
  for (int i = 0; i < int(work.size()); ++i) {
    for (int v = 0; v < work[size_t(i)]->GetVertexCount(); ++v)
      grid[cell(work[size_t(i)]->Vertex(v))].push_back(i);
  }
  // Set when an object is pushed, not when it is popped, so each one enters the stack at most once
  // and closed loops of line work come to an end.
  std::vector<char> connected(work.size(), 0);
  std::vector<CDrawObject*> stack{start};
  while (!stack.empty()) {
    const CDrawObject* at = stack.back();
    stack.pop_back();
    for (int v = 0; v < at->GetVertexCount(); ++v) {
      const CFPoint p = at->Vertex(v);
      const auto [cx, cy] = cell(p);
      // Two points within the tolerance can fall on either side of a cell border: x = 12.00009
      // lies in cell 120000 and x = 12.00011 in cell 120001. Looking one cell to each side finds
      // both.
      for (qint64 dx = -1; dx <= 1; ++dx) {
        for (qint64 dy = -1; dy <= 1; ++dy) {
          const auto found = grid.constFind(qMakePair(cx + dx, cy + dy));
          if (found == grid.constEnd())
            continue;
          for (const int owner : *found) {
            // A shared or neighbouring cell only makes the object a candidate, as points there can
            // still be farther apart than the tolerance; the measured distance decides.
            if (!connected[size_t(owner)] && HasVertexNear(*work[size_t(owner)], p)) {
              connected[size_t(owner)] = 1;
              stack.push_back(work[size_t(owner)]);
            }
          }
        }
      }
    }
  }
  members.Add(start);
  for (size_t i = 0; i < work.size(); ++i) {
    if (connected[i])
      members.Add(work[i]);
  }
}

// Splits the members into pieces, orders the curves among them and keeps only the first chain.
// Ownership of each piece ends up in legs, in leftovers, or with neither, in which case it is
// deleted on return.
bool OrderTraverseLegs(const CDrawObjectPtrArray& members, CDrawObjectArray& legs, CDrawObjectPtrArray& used,
                       CDrawObjectArray& leftovers) {
  CDrawObjectArray pieces;
  std::vector<CDrawObject*> owners;  // the member of each piece
  for (CDrawObject* member : members.Objects()) {
    AppendChainPieces(pieces, *member);
    // resize fills only the new entries, so the pieces just appended get this member and owners
    // stays parallel to pieces. A line giving one piece and then a polyline giving three make
    // {line, polyline, polyline, polyline}.
    owners.resize(size_t(pieces.GetSize()), member);
  }
  std::vector<CDrawObject*> curves;
  for (const auto& piece : pieces) {
    if (IsTraverseLineWork(*piece))
      curves.push_back(piece.get());
  }
  std::vector<CDrawObject*> ordered;
  std::vector<int> lengths;
  if (curves.empty() || SortIntoChains(curves, ordered, lengths, kTraverseVertexTolerance) < 1 ||
      lengths.front() < 1)
    return false;
  const std::vector<CDrawObject*> chain(ordered.begin(), ordered.begin() + lengths.front());
  std::vector<std::unique_ptr<CDrawObject>> owned(size_t(pieces.GetSize()));
  // Detached from the back, so the indices still to be visited do not shift and owned[i] keeps
  // matching owners[i]. The raw pointers in chain stay valid, as only the ownership moves.
  for (qsizetype i = pieces.GetSize() - 1; i >= 0; --i)
    owned[size_t(i)] = pieces.Detach(i);
  for (CDrawObject* piece : chain) {
    for (size_t i = 0; i < owned.size(); ++i) {
      if (owned[i].get() != piece)
        continue;
      if (std::find(used.Objects().begin(), used.Objects().end(), owners[i]) == used.Objects().end())
        used.Add(owners[i]);
      legs.Add(std::move(owned[i]));
      break;
    }
  }
  // A piece that became a leg is null by now. If two of a polyline's three segments are in the
  // chain, the third goes to leftovers; pieces of members without any leg are dropped.
  for (size_t i = 0; i < owned.size(); ++i) {
    if (owned[i] && std::find(used.Objects().begin(), used.Objects().end(), owners[i]) != used.Objects().end())
      leftovers.Add(std::move(owned[i]));
  }
  return !legs.IsEmpty();
}

// Shoelace sum over the chords plus a signed segment for each arc. A 10 by 10 square run
// counter-clockwise gives twice = 200, so 100; with its bottom side replaced by a
// counter-clockwise half circle of radius 5, the segment adds 39.27.
double ChainArea(const CDrawObjectArray& legs) {
  double twice = 0.0;
  double segments = 0.0;
  for (const auto& leg : legs) {
    const CFPoint a = leg->StartPoint();
    const CFPoint b = leg->EndPoint();
    twice += a.x * b.y - b.x * a.y;
    CFPoint centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
    if (leg->GetTypeCode() == EntityType::kArc && leg->GetArcData(centre, radius, startAngle, sweep)) {
      // The segment between chord and arc lies left of the chord for a counter-clockwise sweep.
      const double turn = std::fabs(sweep);
      const double segment = 0.5 * radius * radius * (turn - std::sin(turn));
      segments += sweep > 0.0 ? segment : -segment;
    }
  }
  // The absolute value comes last: a chain run clockwise turns the signs of both the polygon and
  // the segments, and they must be summed before the sign is dropped.
  return std::fabs(0.5 * twice + segments);
}

bool IsTraverseVertex(const CDrawObjectArray& legs, const CFPoint& location) {
  // Also where a loop's last leg comes back to it: the start never moves.
  if (legs.IsEmpty() || PointDistance(legs[0]->Vertex(0), location) < kTraverseVertexTolerance)
    return false;
  for (qsizetype leg = 0; leg < legs.GetSize(); ++leg) {
    const CDrawObject& object = *legs[leg];
    // The first leg's vertex 0 is the traverse's start, already ruled out above.
    for (int i = leg == 0 ? 1 : 0; i < object.GetVertexCount(); ++i) {
      if (PointDistance(object.Vertex(i), location) < kTraverseVertexTolerance)
        return true;
    }
  }
  return false;
}

std::vector<TraverseLeg> TraverseLegsOf(const CDrawObjectArray& legs) {
  std::vector<TraverseLeg> out;
  out.reserve(size_t(legs.GetSize()));
  for (const auto& leg : legs)
    out.push_back({leg->StartPoint(), leg->EndPoint(), leg->GetLength()});
  return out;
}

// Both the order and each leg's direction must turn, or ends would no longer meet the next starts:
// A-B, B-C becomes C-B, B-A.
void ReverseChain(CDrawObjectArray& legs) {
  CDrawObjectArray reversed;
  for (qsizetype i = legs.GetSize() - 1; i >= 0; --i) {
    std::unique_ptr<CDrawObject> leg = legs.Detach(i);
    leg->Reverse();
    reversed.Add(std::move(leg));
  }
  legs = std::move(reversed);
}

// With four legs and index 2 the order becomes 2, 3, 0, 1. If from is nearer leg 2's end,
// reversing gives 1, 0, 3, 2 and the second rotation 2, 1, 0, 3, each leg turned round. An index
// out of range leaves the chain as it is, and a tie keeps its direction.
void StartLoopAt(CDrawObjectArray& legs, qsizetype index, const CFPoint& from) {
  const qsizetype count = legs.GetSize();
  if (index < 0 || index >= count)
    return;
  const auto startWith = [&legs, count](qsizetype head) {
    std::vector<std::unique_ptr<CDrawObject>> owned(static_cast<size_t>(count));
    for (qsizetype i = count - 1; i >= 0; --i)
      owned[size_t(i)] = legs.Detach(i);
    std::rotate(owned.begin(), owned.begin() + head, owned.end());
    for (auto& leg : owned)
      legs.Add(std::move(leg));
  };
  startWith(index);
  const CDrawObject& first = *legs[0];
  if (PointDistance(first.EndPoint(), from) < PointDistance(first.StartPoint(), from)) {
    // Run the other way round: the leg, reversed, comes last; it leads again.
    ReverseChain(legs);
    startWith(count - 1);
  }
}

// The corrections are worked out once, before anything moves, as moved legs would measure
// differently. Shifts then add up: with 0.02 for the first leg and 0.03 for the second, the second
// leg's end moves 0.05 in all, while its point is tagged with 0.03 only.
void DistributeCorrections(CDrawObjectArray& legs, std::vector<TraversePointCopy>& points,
                           const TraverseMisclosure& misclosure) {
  const std::vector<CFPoint> corrections = CompassCorrections(TraverseLegsOf(legs), misclosure);
  for (qsizetype i = 0; i < legs.GetSize(); ++i) {
    const CFPoint correction = corrections[size_t(i)];
    CDrawObject& leg = *legs[i];
    // Read before the end is moved: the copies have taken the earlier shifts but not this one, so
    // they still match the old position.
    const CFPoint end = leg.EndPoint();
    leg.SetEndPoint(CFPoint(end.x + correction.x, end.y + correction.y));
    const CFTransform shift = Translation(correction);
    // Later legs keep their shape and start at the corrected end.
    for (qsizetype later = i + 1; later < legs.GetSize(); ++later)
      legs[later]->Transform(shift);
    bool matched = false;
    for (TraversePointCopy& point : points) {
      // Its leg's end does not move again, so neither may the point.
      if (point.done)
        continue;
      if (!matched && PointDistance(point.copy->Vertex(0), end) < kTraverseVertexTolerance) {
        matched = true;
        point.copy->Transform(shift);
        point.copy->SetXDataDouble(QStringLiteral("ADJX"), 0, correction.x);
        point.copy->SetXDataDouble(QStringLiteral("ADJY"), 0, correction.y);
        point.done = true;
        continue;
      }
      point.copy->Transform(shift);
    }
  }
}

void ReplaceAdjustedPointLabels(const CDrawObjectArray& objects, const CDrawObject& oldPoint,
                                CDrawObject& newPoint, CDrawObjectPtrArray& replaced, CDrawObjectArray& newLabels,
                                const QString& suffix) {
  // newLabels may already hold labels of other points; the suffix must reach only those appended
  // by this call.
  const qsizetype firstNew = newLabels.GetSize();
  MoveSurveyPointLabels(objects, oldPoint, newPoint, replaced, newLabels);
  newPoint.SetXDataInt(QStringLiteral("AJ-C"), 0, 1);
  if (suffix.isEmpty())
    return;
  for (qsizetype i = firstNew; i < newLabels.GetSize(); ++i) {
    auto* label = dynamic_cast<CTextLine*>(newLabels[i]);
    if (label == nullptr || label->GetXDataInt(kLabelTextKind, 0, false) != kNumberLabelKind)
      continue;
    const QString text = label->GetText();
    if (text.isEmpty() || text.endsWith(u'A'))
      continue;
    label->SetText(text + suffix);
    return;
  }
}

QString AdjustedPointReportText(const QString& oldNumber, const QString& newNumber, const QString& suffix,
                                const QString& adjN, const QString& adjE) {
  if (oldNumber == newNumber) {
    // The several texts go into one arg call, which fills all places in a single pass, so a
    // percent sign inside a point number is not taken for a placeholder.
    if (suffix == QLatin1String("A"))
      return QStringLiteral("%1 is now #%1A,%2,%3").arg(oldNumber, adjN, adjE);
    return QStringLiteral("%1,%2,%3").arg(oldNumber, adjN, adjE);
  }
  return QStringLiteral("%1 is now #%2,%3,%4").arg(oldNumber, newNumber, adjN, adjE);
}

QString AdjustedPointHeading() {
  return QStringLiteral("Point #,Adjust Northing,Adjust Easting");
}
