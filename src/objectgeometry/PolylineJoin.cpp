// Joining a run of drawing objects into one polyline.
#include "objectgeometry/PolylineJoin.h"

#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "geometry/ArcPrimitives.h"
#include "geometry/GeomConstants.h"
#include "objectgeometry/BoundaryLoops.h"
#include "objectgeometry/ObjectArrays.h"
#include "util/EntityTypeCodes.h"

namespace {


// A lone object is split in the middle so that its polyline has a middle vertex.
constexpr double kLoneObjectSplit = 0.5;
// Curves other than lines and arcs become 12 chords each.
constexpr int kCurveChords = 12;

// Layer, colour, width and line type come from the model in any case; MatchProperties runs on top
// of them only when copyProperties is set.
std::unique_ptr<CComplexCurve> NewPolyline(CDrawObject* model, bool copyProperties) {
  auto curve = std::make_unique<CComplexCurve>(model->GetLayer(), model->GetColor(), model->GetWidth(),
                                               model->GetLineType());
  if (copyProperties)
    curve->MatchProperties(model);
  return curve;
}

// Appends vertex index of the object, with its elevation when it carries one.
void AppendVertex(CComplexCurve& curve, CDrawObject* object, int index) {
  Point3D p;
  object->Get3DVertex(p, index);
  curve.AddVertex(CFPoint(p.x, p.y));
  // Set3DVertex addresses the vertex just added, so AddVertex has to run first.
  if (object->Has3DVertex(index))
    curve.Set3DVertex(curve.GetVertexCount() - 1, p.x, p.y, p.z);
}

}  // namespace

std::unique_ptr<CComplexCurve> JoinToPolyline(const CDrawObjectPtrArray& list) {
  if (list.IsEmpty())
    return nullptr;
  const bool lines = AllLines(list);
  const bool linesOrArcs = lines || AllLinesOrArcs(list);
  if (!linesOrArcs && !AllUseLineType(list))
    return nullptr;

  CDrawObjectArray pieces;
  // A lone line becomes two halves and so three vertices: start, middle, end. A lone curve of
  // another kind is cloned whole, since its samples already give inner vertices.
  if (list.GetSize() == 1 && linesOrArcs) {
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    list[0]->SplitAtParameter(first, second, kLoneObjectSplit);
    if (first != nullptr)
      pieces.Add(std::move(first));
    if (second != nullptr)
      pieces.Add(std::move(second));
  } else {
    AppendClones(pieces, list);
  }
  if (pieces.IsEmpty())
    return nullptr;

  // head and tail point into pieces, which owns the objects, so pieces must stay unchanged until
  // the curve is built.
  CDrawObject* head = pieces[0];
  CDrawObject* tail = pieces[pieces.GetSize() - 1];
  std::unique_ptr<CComplexCurve> curve = NewPolyline(head, true);
  // A piece gives its start alone, as its end is the next one's start; the tail then adds the
  // closing end, so n pieces make n + 1 vertices.
  if (lines) {
    for (const auto& piece : pieces)
      AppendVertex(*curve, piece.get(), 0);
    AppendVertex(*curve, tail, 1);
  } else if (linesOrArcs) {
    // Lines and arcs both start at vertex 0 and end at their last vertex.
    for (const auto& piece : pieces)
      AppendVertex(*curve, piece.get(), 0);
    AppendVertex(*curve, tail, tail->GetVertexCount() - 1);
    // Bulge k belongs to the segment that leaves vertex k, which is piece k. The last vertex has
    // no piece and gets 0, as lines do.
    for (int k = 0, n = curve->GetVertexCount(); k < n; ++k) {
      double bulge = 0.0;
      if (k < pieces.GetSize() && pieces[k]->GetTypeCode() == EntityType::kArc) {
        CFPoint v[3];
        for (int i = 0; i < 3; ++i)
          v[i] = pieces[k]->Vertex(i);
        int collinear = 0;
        bulge = BulgeFromArcPoints(v[0], v[1], v[2], collinear);
        if (collinear != 0)
          bulge = 0.0;
      }
      curve->SetBulge(k, bulge);
    }
  } else {
    std::vector<CFPoint> points;
    for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
      std::vector<CFPoint> samples;
      pieces[i]->SamplePointsAtParameters(samples, 0.0, 1.0, 1.0 / kCurveChords);
      const bool last = i == pieces.GetSize() - 1;
      // The last sample of a piece is the next piece's start, so it is dropped except on the last
      // piece; otherwise the joints would be doubled. The empty test keeps samples.end() - 1
      // valid.
      if (!samples.empty())
        points.insert(points.end(), samples.begin(), last ? samples.end() : samples.end() - 1);
    }
    for (CFPoint p : points)
      curve->AddVertex(p);
  }
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  curve->InvalidateExtents();
  return curve;
}

std::unique_ptr<CComplexCurve> JoinClosedChain(const CDrawObjectPtrArray& list) {
  CDrawObjectPtrArray chains;
  IntArray sizes;
  SplitIntoClosedChains(list, chains, sizes, kEndPointTolerance);
  // chains holds the objects chain after chain and sizes the object count of each, so a single
  // entry means that chains is just that one chain.
  if (sizes.size() != 1)
    return nullptr;
  return JoinToPolyline(chains);
}

std::unique_ptr<CComplexCurve> ClosedChainToPolyline(const CDrawObjectPtrArray& list) {
  CDrawObjectPtrArray chains;
  IntArray sizes;
  SplitIntoClosedChains(list, chains, sizes, kEndPointTolerance);
  if (sizes.empty())
    return nullptr;
  const int count = sizes.front();
  std::unique_ptr<CComplexCurve> curve = NewPolyline(chains[0], false);
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  for (int i = 0; i < count; ++i) {
    CDrawObject* object = chains[i];
    // An object's last vertex is left out because the next object starts there: three vertices
    // give 0 and 1. The final object's last vertex is added after the loop.
    for (int k = 0, n = object->GetVertexCount(); k + 1 < n; ++k)
      AppendVertex(*curve, object, k);
  }
  CDrawObject* last = chains[count - 1];
  if (last->GetVertexCount() > 0)
    AppendVertex(*curve, last, last->GetVertexCount() - 1);
  curve->InvalidateExtents();
  if (!curve->IsClosed())
    return nullptr;
  return curve;
}
