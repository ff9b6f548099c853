// Chaining drawing objects end to end.
#include "objectgeometry/ObjectChains.h"

#include "entities/CDrawObject.h"
#include "objectgeometry/ObjectArrays.h"
#include "platform/Exceptions.h"

#include <QStringLiteral>

namespace {

// The framework array's index check: chains read the first and last entries freely.
CDrawObject* At(const CDrawObjectPtrArray& array, qsizetype index) {
  // The index is signed, so GetSize() - 1 on an empty array arrives here as -1 and raises the
  // exception instead of reaching the array. The chain functions rely on this for empty input and
  // make no check of their own.
  if (index < 0 || index >= array.GetSize())
    throw CInvalidArgException(
        QStringLiteral("object index %1 outside an array of %2").arg(index).arg(array.GetSize()));
  return array[index];
}

}  // namespace

bool IsChainClosed(const CDrawObjectPtrArray& array, double tol, double* gap) {
  CDrawObject* first = At(array, 0);
  if (array.GetSize() == 1)
    return first->IsClosed();
  const double d = PointDistance(first->StartPoint(), At(array, array.GetSize() - 1)->EndPoint());
  if (gap != nullptr)
    *gap = d;
  return d < tol;
}

bool IsChainClosed(const CDrawObjectPtrArray& array, double tol) {
  return IsChainClosed(array, tol, nullptr);
}

bool ChainEndMeetsAnyStart(const CDrawObjectPtrArray& array, double tol) {
  const CFPoint end = At(array, array.GetSize() - 1)->EndPoint();
  for (CDrawObject* object : array) {
    if (PointDistance(end, object->StartPoint()) < tol)
      return true;
  }
  return false;
}

int FindNearestSuccessor(int index, CDrawObjectPtrArray& array, double* dist) {
  const CFPoint e = At(array, index)->EndPoint();
  double best = kNoDistance;
  int result = index;
  for (int j = index + 1; j < array.GetSize(); ++j) {
    CDrawObject* candidate = array[j];
    const double ds = PointDistance(e, candidate->StartPoint());
    const double de = PointDistance(e, candidate->EndPoint());
    // Both comparisons are strict, so on equal distances the earlier object and its current
    // direction stay. With best 2, ds 3 and de 1, best is first set to 3, then the candidate is
    // reversed and best becomes 1. A reversed candidate stays reversed even if a later one beats
    // it.
    if (ds < best || de < best) {
      result = j;
      best = ds;
      if (de < ds) {
        candidate->Reverse();
        best = de;
      }
    }
  }
  *dist = best;
  return result;
}

int ChainFrom(int index, CDrawObjectPtrArray& array, double tol, int* done) {
  CDrawObject* head = At(array, index);
  if (head->IsClosed()) {
    *done = 1;
    return index;
  }
  *done = 0;
  const CFPoint s = head->StartPoint();
  const int last = int(array.GetSize()) - 1;
  if (index >= last) {
    *done = 1;
    return index;
  }
  // On entry to each pass, index to i - 1 already form the chain and i is at most last, so the
  // search always has a later object to look at.
  for (int i = index + 1;; ++i) {
    double d = 0.0;
    const int j = FindNearestSuccessor(i - 1, array, &d);
    if (!(d < tol))
      return i - 1;
    CDrawObject* next = array[j];
    // Swaps the found object into the next chain place. The displaced object moves to j and stays
    // available to later passes; when j equals i nothing changes.
    array.SetAt(j, array[i]);
    array.SetAt(i, next);
    if (PointDistance(next->EndPoint(), s) < tol || i >= last) {
      *done = 1;
      return i;
    }
  }
}

int ChainWithGrowingTolerance(int index, CDrawObjectPtrArray& array) {
  double tol = kChainFirstTolerance;
  int done = 0;
  int result = ChainFrom(index, array, tol, &done);
  // Each retry starts again at index, but on the array as the previous pass left it, with its
  // swaps and reversals. The tolerances run 0.001, 0.0176, 0.0342 and so on; when the next would
  // exceed the limit, the last pass's result stands.
  while (done == 0) {
    tol += kChainToleranceStep;
    if (tol > kChainGapTolerance)
      break;
    result = ChainFrom(index, array, tol, &done);
  }
  return result;
}

bool EndsMatch(CFPoint p, CFPoint q, CDrawObject* object) {
  const CFPoint s = object->StartPoint();
  const CFPoint e = object->EndPoint();
  return (PointDistance(p, s) < kEndPointTolerance && PointDistance(q, e) < kEndPointTolerance) ||
         (PointDistance(p, e) < kEndPointTolerance && PointDistance(q, s) < kEndPointTolerance);
}

bool ObjectsShareVertex(CDrawObject* a, CDrawObject* b) {
  // Without this test an object compared with itself would match at its first vertex.
  if (!IsOtherUnhighlighted(a, b))
    return false;
  for (int i = 0, n = a->GetVertexCount(); i < n; ++i) {
    CFPoint va = a->Vertex(i);
    for (int k = 0, m = b->GetVertexCount(); k < m; ++k) {
      CFPoint vb = b->Vertex(k);
      if (PointDistance(va, vb) < kEndPointTolerance)
        return true;
    }
  }
  return false;
}
