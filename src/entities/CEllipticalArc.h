// CEllArc, the elliptical arc (type code 20): the ellipse's four axis end
// points plus start, middle and end points on it; exact under affine maps.
#pragma once

#include "entities/CEllipticCurve.h"
#include "util/EntityTypeCodes.h"

// Vertices 0-3 as the ellipse's; 4 start, 5 a middle point that picks which of
// the two arcs is meant, 6 end. The parameter u runs from the start (0) to the
// end (1): P(u) = E(t0 + s u), s signed.
class CEllArc : public CEllipticCurve {
  DECLARE_SERIAL(CEllArc)

public:
  CEllArc();
  CEllArc(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, const CFPoint& start,
          const CFPoint& middle, const CFPoint& end, int layer, COLORREF color, int width, int lineType);
  ~CEllArc() override;

  // The arc's ellipse under a transform with its axes rebuilt from the
  // diameters and the curve points moved onto it; t0 and the signed sweep stay
  // 0 when the arc cannot be placed.
  struct Rebuilt {
    CFPoint centre;
    double a = 0.0;
    double b = 0.0;
    double rotation = 0.0;
    double start = 0.0;
    double sweep = 0.0;
  };

  // --- The arc's own operations
  // The ellipse read directly from vertices 0, 1 and 3.
  void GetEllipseData(CFPoint& centre, double& a, double& b, double& rotation) const;
  // Counter-clockwise start and sweep (0 <= sweep < 2 pi); 0, 0 when they cannot be found.
  void GetStartAndSweep(double& start, double& sweep) const;
  // False when off the ellipse or outside the arc.
  bool GetParameterOfPoint(const CFPoint& p, double& u) const;
  void DrawChords(CWorldDC* dc, const CFTransform& t) override;
  Rebuilt RebuildEllipse(const CFTransform& t) const;
  // Circular arcs through P(u), P(u + step / 2), P(u + step) at steps of 1 / n.
  void ExplodeToArcs(CDrawObjectArray& result, int n);

  // --- Drawing and hit tests
  void StretchInRectDrag(const CFTransform& t, const CFRect& r);
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Transform(const CFTransform& t) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  // Axis grips keep the axes square and keep the nearer of the two arcs; curve
  // grips refit the ellipse about the same centre (false when none fits).
  bool MoveGrip(int index, const CFPoint& p) override;

  // --- Polylines and copies
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  std::unique_ptr<CDrawObject> Clone() const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  // Vertices 0, 1, 2, 4, 5, 6: vertex 3 is not written.
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  // Exchanges start and end; the middle point and the axes stay.
  void Reverse() override;
  double GetLengthXf(const CFTransform& t) const override;

  // --- Parameters and measures
  bool GetParameterAtPoint(double& parameter, const CFPoint& p) const override;
  double GetLength() const override;
  bool IsInvalid() const override;
  int GetTypeCode() const override { return EntityType::kEllipticalArc; }
  void GetStartPoint(CFPoint& p) const override;
  void GetEndPoint(CFPoint& p) const override;
  void GetCenter(CFPoint& p) const override;
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double parameter) const override;
  bool PointAtParameter(CFPoint& p, double parameter) const override;
  bool GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const override;
  // dE/dt, pointing the way the parameter grows; not unit length.
  bool DirectionAtParameter(CFPoint& direction, double parameter) const override;
  // A tensioned complex curve through offset points at parameter steps of 0.1.
  std::unique_ptr<CDrawObject> Offset(double distance, double tolerance) const override;
  // An arc shorter than a half turn reaches pi - sweep further at each end.
  double GetMinExtendParameter(const CFRect& bounds) const override;
  double GetMaxExtendParameter(const CFRect& bounds) const override;
  // a + b of the directly read ellipse.
  double GetCharacteristicSize() const override;

private:
  // t0 and the signed sweep on the directly read ellipse; 0, 0 on failure.
  void OrientedAngles(CFPoint& centre, double& a, double& b, double& rotation, double& t0,
                      double& sweep) const;
  // The extension reach in parameter units; 0 for an arc without a sweep.
  double ExtendReach() const;
  // Moves vertices 4, 5, 6 onto the directly read ellipse along rays from its centre.
  void ProjectCurvePoints();

protected:
  int CurveVertexCount() const override;
  int FirstCurveVertex() const override;
};
