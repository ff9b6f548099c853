// CComplexCurve, the curve through an ordered vertex list (type code 6): a
// polyline with bulges, a fitted or tensioned smooth curve, or a handle curve,
// answered through a cached chain of span objects (beziers, lines and arcs).
// Bodies: CComplexCurve.cpp (data, spans, parameter mapping, record),
// ComplexCurveGeometry.cpp (measures and edits), ComplexCurveDrawing.cpp
// (drawing and text output). Contour and terrain-face roles add their own
// branches in ContourCurves.cpp and TerrainFaces.cpp.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/ContourCapable.h"
#include "entities/DrawObjectArray.h"
#include "util/EntityTypeCodes.h"

#include <memory>
#include <vector>

// One cached distance along a curve and the curve parameter it belongs to.
// Stored as 16 raw bytes: distance, then parameter.
struct DistParamDownStruct {
  double distance = 0.0;
  double parameter = 0.0;
};

class CComplexCurve : public CDrawObject, public IContourObject {
  DECLARE_SERIAL(CComplexCurve)

public:
  enum CurveKind { kFitted = 0, kTensioned = 1, kBulgePolyline = 2 };

  // No vertices, kind 0, no caches.
  CComplexCurve();
  CComplexCurve(const std::vector<CFPoint>& points, int layer, COLORREF color, int width, int lineType);
  // Each point's z becomes that vertex's elevation ("3D%d").
  CComplexCurve(const std::vector<Point3D>& points, int layer, COLORREF color, int width, int lineType);
  CComplexCurve(int layer, COLORREF color, int width, int lineType);
  ~CComplexCurve() override;

  // --- Framework and record
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return EntityType::kComplexCurve; }

  // --- Copies
  // Base data, kind, bulge flag and handle tables; caches are not copied.
  virtual CComplexCurve& CopyFrom(const CComplexCurve& other);
  std::unique_ptr<CDrawObject> Clone() const override;
  std::unique_ptr<CDrawObject> CloneTransformed(const CFTransform& t) const override;

  // --- Kind, bulges, handles and vertices
  int GetCurveType() const { return m_curveType; }
  // Does not invalidate: callers changing an existing curve follow with InvalidateExtents.
  void SetCurveType(int kind) { m_curveType = kind; }
  bool IsBulgePolyline() const override { return m_curveType == kBulgePolyline ? 1 : 0; }
  bool IsTensionCurve() const { return m_curveType == kTensioned; }
  // The extended double "TENSION"; 0 when missing.
  double GetTension();
  double GetBulge(int index) const;
  // Stores only bulges above 1e-5 in magnitude; does not invalidate.
  void SetBulge(int index, double bulge);
  bool HasBulges() const { return m_hasBulges; }
  // Empties the vertices and the handle tables; does not invalidate.
  void ClearVertices();
  bool HasHandles() const { return m_side && !m_side->handles.empty(); }
  int GetHandleCount() const { return m_side ? int(m_side->handles.size()) : 0; }
  // The two inner control points of the span starting at the vertex; false
  // without a table entry.
  bool GetHandlePoints(int index, CFPoint& first, CFPoint& second) const;
  void SetVertexWithHandles(int index, const CFPoint& p, double length1, double angle1, double length2,
                            double angle2);
  // Vertex from B0, handles from B1 and B2 of the object's first three vertices.
  void SetVertexFromBezier(int index, const CDrawObject& bezier);
  // Appends the vertex and a further "3D%d" item.
  void AppendPoint3D(const Point3D& p);
  void CollectPoints3D(std::vector<Point3D>& points) const;
  // The base operation, then InvalidateExtents.
  void SetVertex(int index, const CFPoint& p) override;

  // --- Spans
  // Builds the span cache once; queries build it on demand.
  void BuildSegments() const;
  int GetSegmentCount() const;
  // The cached span itself (the curve keeps it); null outside the spans.
  CDrawObject* GetSegment(int index) const;
  const CDrawObjectArray& Segments() const { return Spans(); }
  // A new copy of span i under the transform; null outside the spans.
  std::unique_ptr<CDrawObject> CopySegment(int index, const CFTransform& t) const;
  // ParameterToSegment, then a copy of that span.
  std::unique_ptr<CDrawObject> SegmentAtParameter(double parameter, int& index, double& local) const;
  // The split form of the parameter mapping; false below 3 vertices.
  bool ParameterToSegment(double parameter, int& index, double& local) const;
  bool HasSegments() const override { return 1; }
  // A copy of the nearest span, owned by the caller, with the curve's layer,
  // colour, width and linetype; null without spans.
  std::unique_ptr<CDrawObject> GetSegmentAt(const CFPoint& p) const override;
  void ResetSegmentLineTypes();
  // True when every span is a bezier.
  bool AllBezierSegments() const;
  int GetBulgeArcFlag(int& hasArc) const;

  // --- Caches
  void InvalidateExtents() override;
  const std::vector<DistParamDownStruct>& DistanceTable(bool reversed) const;
  // The distance cached for the parameter (within 1e-5) in the table.
  static bool LookUpDistance(const std::vector<DistParamDownStruct>& table, double parameter,
                             double& distance);
  // The distance table of the drawing curve that this one is a marked snap
  // copy of; null when it is none.
  std::vector<DistParamDownStruct>* SnapCopyDistanceTable() const;

  // --- Lengths, closure, parameters (ComplexCurveGeometry.cpp)
  double GetLength() const override;
  double GetLengthXf(const CFTransform& t) const override;
  double GetCharacteristicSize() const override;
  bool IsClosed() const override;
  bool IsInvalid() const override;
  void GetCenter(CFPoint& p) const override;
  double GetArea() const override;
  bool PointAtParameter(CFPoint& p, double parameter) const override;
  bool GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const override;
  bool GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p,
                       const CFPoint& ref) const override;
  bool Point3DAtParameter(Point3D& p, double parameter) const override;
  bool DirectionAtParameter(CFPoint& direction, double parameter) const override;
  bool DistanceAtParameter(double parameter, double& distance) const override;
  bool ParameterAtDistance(double& parameter, double distance, double tolerance) const override;
  bool ParameterAtDistanceFrom(double& parameter, double start, double distance,
                               double tolerance) const override;
  bool GetParameterAtPoint(double& parameter, const CFPoint& p) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;

  // --- Edits giving new objects owned by the caller
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double parameter) const override;
  std::unique_ptr<CDrawObject> ExtendStart(double parameter) const override;
  std::unique_ptr<CDrawObject> ExtendEnd(double parameter) const override;
  double GetMinExtendParameter(const CFRect& /*bounds*/) const override { return -1.0; }
  double GetMaxExtendParameter(const CFRect& /*bounds*/) const override { return 2.0; }
  std::unique_ptr<CDrawObject> Offset(double distance, double tolerance) const override;

  // --- Edits in place
  void Reverse() override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override;
  bool IsPlainGeometry() const override;

  // --- Polylines
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  int GetPolyline(std::vector<CFPoint>& points, int density) const override;
  int GetPolyline3DXf(std::vector<Point3D>& points, int option, const CFTransform& t) const override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;

  // --- Drawing and texts (ComplexCurveDrawing.cpp)
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  // The spans, or straight chords in the fast-curve mode on the screen.
  void DrawPlain(CWorldDC* dc, const CFTransform& t);
  int DrawLineTyped(CWorldDC* dc, const CFTransform& t) override;
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  void GetInfoText(QString& text) const override;

  // --- Contour and terrain-face roles (forwarding to ContourCurves and TerrainFaces)
  IContourObject* AsContour() override { return this; }
  std::unique_ptr<LinetypeFileLine>& ContourLinetype() override { return Side().contourLineType; }
  bool IsContour() const override;
  bool GetContourInfo(double& level) const override;
  // Stores fit, level and labels, then sets the kind (1 when tensioned, else 0).
  void SetCurveFit(int isContour, double level, bool tensioned, double tension,
                   const ContourAttributes* labels) override;
  bool GetContourLabel(ContourAttributes& labels) const override;
  bool SetContourLabel(const ContourAttributes& labels, bool invalidate) override;
  bool HasAutomaticLabels() override;
  bool IsSurfaceTriangle() const override;
  void GetNormal(Point3D& normal);
  int IntersectSurfaceWithLine(CDrawObject* line);
  void MakeCurrent() override;

  // Pieces of at most this many points go to the linetype stroker; each
  // piece starts at the last point of the one before.
  static constexpr int kStrokePieceSize = 757;

protected:
  // No vertices, kind 0, in the style of the like object (see CDrawObject's).
  CComplexCurve(LikeObject tag, const CDrawObject& like);

private:
  // The inner control points of a handle curve's span from a vertex, as
  // lengths and angles from it.
  struct HandleEntry {
    double length1 = 0.0;
    double angle1 = 0.0;
    double length2 = 0.0;
    double angle2 = 0.0;
  };
  // What only some curves hold (handle curves, contours, measured curves):
  // made on first use, so a plain polyline or a surface face carries none.
  struct SideRecord {
    std::vector<HandleEntry> handles;
    std::vector<DistParamDownStruct> distParamTable;
    std::vector<DistParamDownStruct> distParamTableReversed;
    // Cached approximating polyline of contours and its density (-1: none).
    int cachedDensity = -1;
    std::vector<CFPoint> cachedPolyline;
    // Linetype record built for a labelled contour.
    std::unique_ptr<LinetypeFileLine> contourLineType;
  };
  SideRecord& Side() const;

  // Replaces the vertex list by the spans' start points and handles, then the end point.
  void RebuildFromSpans();
  void RefreshHasBulges() const;
  // The tension the span builder uses: 1 to 10, else 5.
  double EffectiveTension() const;
  // Point form of the parameter mapping.
  bool PointFormMapping(double parameter, int& index, double& local) const;

  // The built spans, or an empty array when none are held.
  const CDrawObjectArray& Spans() const;
  // The array the spans are built into, made on first use.
  CDrawObjectArray& SpanRoom() const;
  // The spans held, given up: the cache is empty after.
  CDrawObjectArray TakeSpans();

  int m_curveType = kFitted;
  mutable bool m_hasBulges = false;
  // Spans built on demand from the vertices; cleared when they change. Held
  // apart so that a curve never drawn (a surface face) carries no array.
  mutable std::unique_ptr<CDrawObjectArray> m_spans;
  mutable std::unique_ptr<SideRecord> m_side;
};
