// CArc, the circular arc stored as three points on it (type code 3): start,
// a point between the ends, end. Centre, radius and sweep are derived on demand.
#pragma once

#include "entities/CDrawObject.h"
#include "util/EntityTypeCodes.h"

// Vertex 0 is the start, vertex 1 lies strictly between the ends, vertex 2 is
// the end; the arc runs from 0 through 1 to 2. The record is the base record.
// A parameter t is the point at angle start + t * sweep.
class CArc : public CDrawObject {
  DECLARE_SERIAL(CArc)

public:
  CArc();
  CArc(const CFPoint& start, const CFPoint& middle, const CFPoint& end, int layer, COLORREF color, int width,
       int lineType);
  ~CArc() override;

  // The base part, then the cache as it is.
  CArc& CopyFrom(const CArc& other);
  std::unique_ptr<CDrawObject> Clone() const override;
  // Under a non-uniform scale the copy is the elliptical arc or ellipse.
  std::unique_ptr<CDrawObject> CloneTransformed(const CFTransform& t) const override;

  // --- Drawing (ArcCircleDisplay.cpp)
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& step) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  int DrawWithLineType(CWorldDC* dc, const QString& lineTypeName, const CFTransform& t) override;
  int DrawLineTyped(CWorldDC* dc, const CFTransform& t) override;
  int GetPolyline(std::vector<CFPoint>& points, int option) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;

  // --- Hit tests and vertices
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  // The ends; the middle vertex is never offered.
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  // The nearer end vertex (the middle vertex is never answered).
  void NearestVertexPoint(CFPoint& out, const CFPoint& p, int& index) const override;
  int GetPolyline3DXf(std::vector<Point3D>& points, int option, const CFTransform& t) const override;

  // --- Texts and property lists
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  void GetInfoText(QString& text) const override;
  bool GetPropertyList(QStringList& lines) const override;
  bool SetPropertyList(const QStringList& lines) override;
  // Also drops the arc data cache.
  void InvalidateExtents() override;

  // --- Measures and parameters
  double GetLengthXf(const CFTransform& t) const override;
  // Centre, radius, start angle and signed sweep; 0 for collinear or
  // coincident vertices (outs other than the centre untouched then).
  bool GetArcData(CFPoint& center, double& radius, double& start, double& sweep) const override;
  bool GetParameterAtPoint(double& parameter, const CFPoint& p) const override;
  double GetAngle() const override;
  double GetLength() const override;
  double ApproximateLength() const override { return GetLength(); }
  bool ParameterAtDistance(double& parameter, double distance, double tolerance) const override;
  // The sector area.
  double GetArea() const override;
  int GetTypeCode() const override { return EntityType::kArc; }
  [[nodiscard]] bool IsOnCutSideA(const CFPoint& point) const override;
  void GetCenter(CFPoint& p) const override;
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double parameter) const override;
  bool PointAtParameter(CFPoint& p, double parameter) const override;
  bool GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const override;
  bool GetNearestPointOnSpan(CFPoint& point, double& parameter, const CFPoint& p) const override;
  bool GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p,
                       const CFPoint& ref) const override;
  bool Point3DAtParameter(Point3D& p, double parameter) const override;
  bool DirectionAtParameter(CFPoint& direction, double parameter) const override;
  // A positive distance moves the arc to the left of its direction of travel.
  std::unique_ptr<CDrawObject> Offset(double distance, double tolerance) const override;
  std::unique_ptr<CDrawObject> ExtendStart(double parameter) const override;
  std::unique_ptr<CDrawObject> ExtendEnd(double parameter) const override;
  double GetMinExtendParameter(const CFRect& bounds) const override;
  double GetMaxExtendParameter(const CFRect& bounds) const override;
  double GetCharacteristicSize() const override;

  // --- The arc's own operations
  // 0 with centre and radius, 1 (outs untouched) when the points are collinear.
  int CircleFrom3Points(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, CFPoint& center,
                        double& radius) const;
  bool IsCollinear() const { return m_collinear != 0; }
  double GetRadius() const;
  double GetSweep() const;
  // True for a clockwise turn or collinear vertices.
  bool IsClockwise() const;
  // The exact elliptical copy (CEllArc, or CEllipse for a full turn) that a
  // non-uniform transform can be applied to; null when the setting
  // "scalearctoellipticalarc" is off.
  std::unique_ptr<CDrawObject> MakeEllipticalArc() const;
  // The crossing of the tangents at both ends; false for a half circle.
  bool GetTangentIntersection(CFPoint& p);
  void GetCurveData(double& delta, double& radius, double& length, double& tangent, double& chord);
  // Keeps start, centre and radius; beeps for a full turn or more.
  void SetArcLength(double length);
  // The break command's gap of length gap along the arc from the first point
  // (centred on it, or towards the second point); false without a centre.
  bool PlaceBreakGap(CFPoint& first, CFPoint& second, double gap, bool centred);
  // Moves a vertex along the circle and picks the middle vertex that keeps the
  // arc's side (fillet trimming); false when nothing changed.
  bool MoveVertexOnCircle(int index, const CFPoint& p);

private:
  // The foot on the circle when it lies inside the sweep, with its parameter.
  bool ProjectInsideSweep(CFPoint& foot, double& parameter, const CFPoint& p) const;

  // The cached values below are current.
  mutable int m_cacheValid = 0;
  mutable int m_collinear = 0;
  mutable CFPoint m_center;
  mutable double m_radius = 0.0;
  mutable double m_startAngle = 0.0;
  mutable double m_sweep = 0.0;
};

// For any object that answers arc data, the point at half its sweep;
// otherwise its vertex 1.
void GetArcMidPoint(CDrawObject& object, CFPoint& p);
