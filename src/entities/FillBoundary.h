// The boundary set of fills and hatches: owned copies of the objects that
// enclose the area, grouped into closed loops (outer loops and islands, in
// the order they were chained), with the stored record both entities share.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <QByteArray>

#include <utility>
#include <vector>

class CArchive;
class CFTransform;

// Number of objects of each loop, in loop order.
using IntArray = std::vector<int>;
using BoundarySegment = std::pair<CFPoint, CFPoint>;

class CBoundarySet {
public:
  explicit CBoundarySet(double gapTolerance) : m_gapTolerance(gapTolerance) {}

  [[nodiscard]] const CDrawObjectArray& Objects() const { return m_objects; }
  [[nodiscard]] const IntArray& LoopSizes() const { return m_loopSizes; }
  [[nodiscard]] bool AreLoopsAssembled() const { return m_loopsAssembled != 0; }
  [[nodiscard]] double GetGapTolerance() const { return m_gapTolerance; }
  [[nodiscard]] int GetLoopCount() const { return int(m_loopSizes.size()); }

  // Appends the object; the loops are assembled later, once all are in (an
  // object added after an assembly has them assembled again).
  void Add(std::unique_ptr<CDrawObject> object) {
    m_objects.Add(std::move(object));
    m_loopsAssembled = 0;
  }
  // Takes the objects over as loops of the given sizes (already assembled).
  void SetBoundary(CDrawObjectArray objects, const IntArray& loopSizes);
  // Gives the objects to the caller and forgets the loops.
  CDrawObjectArray Detach();
  // Copies of the other's objects, its loops and tolerance.
  void CopyFrom(const CBoundarySet& other);

  // Chains the objects into closed loops within the gap tolerance (objects
  // turned where needed); objects that close no loop leave the boundary.
  // Nothing when the loops are assembled already.
  void AssembleLoops();
  // The objects of loop n; false when there is no such loop.
  bool GetLoopObjects(int n, CDrawObjectPtrArray& out) const;
  // The loop's outline (lines by their ends, curves by chords), and its box.
  void GetLoopOutline(int n, std::vector<CFPoint>& points, CFRect& box) const;
  // Every point of loop inner lies inside loop outer (boxes first).
  [[nodiscard]] bool IsLoopInsideLoop(int inner, int outer) const;
  // Loops not taken that lie inside no other untaken loop, in loop order.
  void FindOuterLoops(IntArray& out, const IntArray& taken) const;
  // Outermost loops first, then the loops directly inside them, and so on.
  void OrderLoopsOuterFirst(IntArray& out) const;
  // Area of the loops: each added or taken away by how deep it is nested.
  [[nodiscard]] double GetArea() const;
  // The area centroid of the loops, islands taken away; false without area.
  bool GetCentroid(CFPoint& centroid) const;
  // Total length of the boundary objects.
  [[nodiscard]] double GetLength() const;
  // True when the point lies inside the area by the even-odd rule.
  [[nodiscard]] bool IsInsideRegion(const CFPoint& p) const;

  // Every object transformed.
  void Transform(const CFTransform& t);
  // Union of the objects' extents under the transform (empty without objects).
  [[nodiscard]] CFRect GetExtents(const CFTransform& t) const;
  // The boundary vertex nearest to the point (the first one on a tie).
  [[nodiscard]] CFPoint NearestVertex(const CFPoint& p) const;

  // Loops flag, object count and records (class form below version 4, type
  // code and record from 4 on), loop count and sizes. Damaged input raises
  // CArchiveException; an unknown type code is a load error.
  void Serialize(CArchive& ar, int fileVersion);

private:
  CDrawObjectArray m_objects;
  IntArray m_loopSizes;
  int m_loopsAssembled = 0;
  double m_gapTolerance = 0.01;
};

// The straight segments of the objects: a line as itself, another object by
// 64 chords when closed and 32 when open.
void GetBoundarySegments(const CDrawObjectArray& objects, std::vector<BoundarySegment>& segments);

// What fills and hatches share: the boundary set and the parts of the entity
// protocol that only look at it.
class CBoundedAreaObject : public CDrawObject {
public:
  explicit CBoundedAreaObject(double gapTolerance);

  CBoundedAreaObject* AsBoundedArea() override { return this; }

  [[nodiscard]] CBoundarySet& Boundary() { return m_boundary; }
  [[nodiscard]] const CBoundarySet& Boundary() const { return m_boundary; }
  // Appends a copy; the fill keeps a duplicate, the hatch a clone.
  virtual void AddBoundaryObject(const CDrawObject& object);
  void AddBoundaryObjects(const CDrawObjectPtrArray& objects);
  // Takes the objects over as already assembled loops.
  virtual void SetBoundary(CDrawObjectArray objects, const IntArray& loopSizes);
  // Gives the objects to the caller; the entity is left empty.
  virtual CDrawObjectArray DetachBoundary();
  void AssembleLoops() { m_boundary.AssembleLoops(); }
  // Covers the area in one colour with the output's polygon fill, islands
  // left open; boundary objects under the transform.
  void PaintArea(CWorldDC& dc, const CFTransform& t, COLORREF color) const;
  // One point list per closed loop, outer loops first.
  void GetLoopPolygons(std::vector<std::vector<CFPoint>>& out) const;
  [[nodiscard]] bool HasSeveralOuterLoops() const;
  // With more than one outer loop: one new entity of this kind per outer loop,
  // with the properties of this one and copies of the loop and of the islands
  // inside it, appended to out. This entity does not change.
  void SplitByOuterLoops(CDrawObjectArray& out) const;

  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  bool AnyVertexInRect(const CFRect& r) const override;
  // The extents grown by 0.1: a quick test that islands do not leave open;
  // Boundary().IsInsideRegion answers whether the point is in the area.
  bool ContainsPoint(const CFPoint& p) const override;
  int GetPolyline(std::vector<CFPoint>& points, int option) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  // The boundary objects' snap points, then the centroid of the area (kind 12).
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  bool UsesLineType() const override { return false; }
  double GetLength() const override { return m_boundary.GetLength(); }
  bool IsDuplicateOf(CDrawObject* other) const override;
  bool CanExplode() const override { return true; }
  bool IsPlainGeometry() const override { return false; }
  // Area, perimeter and centroid of the boundary loops.

protected:
  // An empty entity of the same kind, with the current gap tolerance.
  [[nodiscard]] virtual std::unique_ptr<CBoundedAreaObject> MakeEmptyPart() const = 0;
  // Copies the base part and the boundary; extents start over.
  void CopyBoundedArea(const CBoundedAreaObject& other);
  // The stored block behind the boundary: an int32 length and the bytes, of
  // which the first min(length, block size) are kept.
  static void WriteBlock(CArchive& ar, const QByteArray& block);
  static void ReadBlock(CArchive& ar, QByteArray& block);

  CBoundarySet m_boundary;
};
