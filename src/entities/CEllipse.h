// CEllipse, the full ellipse (type code 13): four axis end points as its only
// data, exact under any affine transform by rebuilding the true axes.
#pragma once

#include "entities/CEllipticCurve.h"
#include "util/EntityTypeCodes.h"

class CEllArc;

// Vertices 0-1 are the first diameter (vertex 1 at parameter 0), vertices 2-3
// the second (vertex 2 at +90 degrees after Normalize). The parameter u runs
// counter-clockwise: P(u) = E(2 pi u).
class CEllipse : public CEllipticCurve {
  DECLARE_SERIAL(CEllipse)

public:
  CEllipse();
  CEllipse(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, int layer,
           COLORREF color, int width, int lineType);
  ~CEllipse() override;

  // --- The ellipse's own operations
  // Squares the second axis onto the first, keeping its length.
  void Normalize();
  // The axis points as Normalize would store them; queries measure these.
  std::array<CFPoint, 4> NormalizedAxisPoints() const;
  // Centre, first and second semi-axis and rotation read from the vertices as stored.
  void GetEllipseData(CFPoint& centre, double& a, double& b, double& rotation) const;
  // False when the point lies 0.0001 or more off the ellipse.
  bool GetParameterOfPoint(const CFPoint& p, double& u) const;
  void DrawChords(CWorldDC* dc, const CFTransform& t) override;
  // The arc from P(u1) over P((u1 + u2) / 2) to P(u2); null when its ends are
  // no more than 0.001 apart.
  std::unique_ptr<CEllArc> MakeArc(double u1, double u2) const;

  // n three-point arcs through the 2n-chord polyline; n = 4 tries the
  // four-centre construction first.
  void ExplodeToArcs(CDrawObjectArray& result, int n);
  // Four arcs of the four-centre construction; false when it has no centres.
  bool ExplodeFourCentre(CDrawObjectArray& result);

  // --- Drawing and hit tests
  void Transform(const CFTransform& t) override;
  // Circular arcs ("ExplodeEllipseToArcs" of them), then the transform on every
  // object of the result.
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;

  // --- Polylines and copies
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  std::unique_ptr<CDrawObject> Clone() const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  // A closed ellipse keeps its sense of travel.
  void Reverse() override {}
  bool IsClosed() const override { return 1; }
  // A size measure for the chord count, not a perimeter.
  double GetLengthXf(const CFTransform& t) const override;

  // --- Parameters and measures
  bool GetParameterAtPoint(double& parameter, const CFPoint& p) const override;
  double GetLength() const override;
  double GetArea() const override;
  int GetTypeCode() const override { return EntityType::kEllipse; }
  void GetCenter(CFPoint& p) const override;
  // Two elliptical arcs, 0..u and u..1; false for |u| <= 0.00001.
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double parameter) const override;
  int SplitAtParameters(CDrawObjectArray& result, const std::vector<double>& parameters) const override;
  bool PointAtParameter(CFPoint& p, double parameter) const override;
  bool GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const override;
  // dP/dt at t = 2 pi u, not scaled to the parameter, not unit length.
  bool DirectionAtParameter(CFPoint& direction, double parameter) const override;
  // A tensioned complex curve through offset points at parameter steps of 0.01.
  std::unique_ptr<CDrawObject> Offset(double distance, double tolerance) const override;
  // Extending never lengthens a closed ellipse.
  double GetMinExtendParameter(const CFRect& /*bounds*/) const override { return 0.0; }
  double GetMaxExtendParameter(const CFRect& /*bounds*/) const override { return 1.0; }
  // The smaller semi-axis.
  double GetCharacteristicSize() const override;

private:
  // The four vertices, or the origin for missing ones.
  std::array<CFPoint, 4> AxisPoints() const;

protected:
  int CurveVertexCount() const override;
  int FirstCurveVertex() const override;
};

// The true axes (a >= b), rotation and centre of the image of an ellipse whose
// transformed diameters are t0-t1 and t2-t3 (conjugate diameters of the image).
// False when the two diameters are parallel: the centre is then the midpoint of t0, t1.
bool EllipseFromTransformedDiameters(CFPoint& centre, double& a, double& b, double& rotation, CFPoint t0,
                                     CFPoint t1, CFPoint t2, CFPoint t3);

// Distance from p to a chord polyline: start is the first candidate, then every
// chord whose perpendicular foot from p lies on it.
double ChordDistanceToPoint(const std::vector<CFPoint>& polyline, const CFPoint& start, const CFPoint& p,
                            CFPoint& nearest);
// True when a chord meets a side of the rectangle (both parameters in 0..1).
bool PolylineCrossesRect(const std::vector<CFPoint>& polyline, const CFRect& r);
