// CParabola, the quadratic curve (type code 16): a parabolic arc given as a
// quadratic bezier on three control vertices; parameters outside 0..1 extrapolate.
#pragma once

#include "entities/CSampledCurve.h"
#include "entities/PowerBasisCurves.h"
#include "util/EntityTypeCodes.h"

#include <array>

// Vertices 0 and 2 are the ends, vertex 1 the control point where the end
// tangents meet. The stored record is the base record. Operations on fewer
// than three vertices raise CInvalidArgException.
class CParabola : public CSampledCurve {
  DECLARE_SERIAL(CParabola)

public:
  CParabola();
  CParabola(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, int layer, COLORREF color, int width,
            int lineType);
  ~CParabola() override;

  // a2, a1, a0 of the own vertices.
  QuadraticCoefficients GetCoefficients() const;
  static QuadraticCoefficients CoefficientsFromPoints(const std::array<CFPoint, 3>& points);
  static std::array<CFPoint, 3> PointsFromCoefficients(const QuadraticCoefficients& a);
  static CFPoint EvaluatePoints(const std::array<CFPoint, 3>& points, double t);
  // Replaces the points by the control points of their parabola between the
  // parameters a and b.
  static void SubCurve(std::array<CFPoint, 3>& points, double a, double b);

  // --- Drawing
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;

  // --- Hit tests, polylines, extents
  // Both end vertices inside the rectangle; the control vertex and the bulge
  // are not tested.
  bool IsInsideWindow(const CFRect& r) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  std::unique_ptr<CDrawObject> Clone() const override;

  // --- Texts and measures
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  // The closed-form arc length; 0 for a straight curve with its control
  // vertex midway between the ends.
  double GetLength() const override;
  int GetTypeCode() const override { return EntityType::kParabola; }

  // --- Parameters
  // Only for 0 < parameter < 1; nothing is created otherwise.
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double parameter) const override;
  bool PointAtParameter(CFPoint& p, double parameter) const override;
  // The derivative, not normalised.
  bool DirectionAtParameter(CFPoint& direction, double parameter) const override;

  // Copies everything through Assign; nothing for the curve itself.
  virtual CParabola& CopyFrom(const CParabola& other);

private:
  // The three control vertices; CInvalidArgException with fewer.
  std::array<CFPoint, 3> ControlPoints() const;
  std::unique_ptr<CDrawObject> CloneBetween(double a, double b) const override;
  std::vector<CFPoint> CheckedControlPoints() const override;
  int DistanceSamples() const override;
};
