// CBezier, the single cubic bezier curve (type code 4) on four control
// vertices, worked on in power-basis form; parameters outside 0..1 extrapolate.
#pragma once

#include "entities/CSampledCurve.h"
#include "entities/PowerBasisCurves.h"
#include "util/EntityTypeCodes.h"

#include <array>

// Vertices 0 and 3 are the ends, 1 and 2 the handles. The stored record is the
// base record. Operations on fewer than four vertices raise CInvalidArgException.
class CBezier : public CSampledCurve {
  DECLARE_SERIAL(CBezier)

public:
  CBezier();
  CBezier(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, int layer,
          COLORREF color, int width, int lineType);
  ~CBezier() override;

  // a3, a2, a1, a0 of the own vertices.
  CubicCoefficients GetCoefficients() const;
  // The same from the vertices with their elevations.
  std::array<Point3D, 4> Get3DCoefficients() const;
  // Replaces the points by the control points of their curve between the
  // parameters a and b (either may lie outside 0..1, b may be below a). Points
  // that all coincide in sequence stand for this curve's own vertices.
  void SubCurve(std::array<CFPoint, 4>& points, double a, double b) const;

  // --- Drawing
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;

  // --- Hit tests, polylines, extents
  // The ends; the handles are never offered.
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  // option: the segment count, at least 2.
  int GetPolyline3DXf(std::vector<Point3D>& points, int option, const CFTransform& t) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  std::unique_ptr<CDrawObject> Clone() const override;

  // --- Texts and measures
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  void GetInfoText(QString& text) const override;
  // The arc length.
  double GetLength() const override;
  bool IsInvalid() const override;
  int GetTypeCode() const override { return EntityType::kBezier; }

  // --- Parameters
  // Any parameter, also outside 0..1.
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double parameter) const override;
  bool PointAtParameter(CFPoint& p, double parameter) const override;
  bool Point3DAtParameter(Point3D& p, double parameter) const override;
  // The derivative, not normalised.
  bool DirectionAtParameter(CFPoint& direction, double parameter) const override;
  // A tensioned complex curve through the offset points at parameter steps of
  // 0.1; null with fewer than 3 of them.
  std::unique_ptr<CDrawObject> Offset(double distance, double tolerance) const override;

  // Copies everything through Assign; nothing for the curve itself.
  virtual CBezier& CopyFrom(const CBezier& other);

private:
  // The four control vertices; CInvalidArgException with fewer.
  std::array<CFPoint, 4> ControlPoints() const;
  // A clone whose control vertices are this curve's between a and b.
  std::unique_ptr<CDrawObject> CloneBetween(double a, double b) const override;
  std::vector<CFPoint> CheckedControlPoints() const override;
  int DistanceSamples() const override;
};
