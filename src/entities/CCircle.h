// CCircle, the full circle stored as its centre and one point on it (type
// code 5); it splits into arcs.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "util/EntityTypeCodes.h"

// Vertex 0 is the centre; vertex 1 lies on the circle and fixes the radius
// only. A parameter t is the point at angle 2 pi t from the positive x axis.
class CCircle : public CDrawObject {
  DECLARE_SERIAL(CCircle)

public:
  CCircle();
  CCircle(const CFPoint& center, const CFPoint& onCircle, int layer, COLORREF color, int width, int lineType);
  ~CCircle() override;

  virtual CCircle& CopyFrom(const CCircle& other);
  std::unique_ptr<CDrawObject> Clone() const override;
  // Under a non-uniform scale the copy is an ellipse.
  std::unique_ptr<CDrawObject> CloneTransformed(const CFTransform& t) const override;
  double GetRadius() const;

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

  // --- Hit tests
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  // The circle line counts as inside.
  bool ContainsPoint(const CFPoint& p) const override;

  // --- Texts and property lists
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  void GetInfoText(QString& text) const override;
  bool GetPropertyList(QStringList& lines) const override;
  bool SetPropertyList(const QStringList& lines) override;

  // --- Measures and parameters
  void Reverse() override {}
  bool IsClosed() const override { return 1; }
  double GetLengthXf(const CFTransform& t) const override;
  bool GetArcData(CFPoint& center, double& radius, double& start, double& sweep) const override;
  bool GetParameterAtPoint(double& parameter, const CFPoint& p) const override;
  double GetLength() const override;
  double ApproximateLength() const override { return GetLength(); }
  bool ParameterAtDistance(double& parameter, double distance, double tolerance) const override;
  double GetArea() const override;
  int GetTypeCode() const override { return EntityType::kCircle; }
  [[nodiscard]] bool IsOnCutSideA(const CFPoint& point) const override;
  void GetStartPoint(CFPoint& p) const override;
  void GetEndPoint(CFPoint& p) const override;
  void SetStartPoint(const CFPoint& p) override;
  void SetEndPoint(const CFPoint& p) override;
  // Refuses parameters within 1e-5 of 0.
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double parameter) const override;
  int SplitAtParameters(CDrawObjectArray& result, const std::vector<double>& parameters) const override;
  bool PointAtParameter(CFPoint& p, double parameter) const override;
  bool GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const override;
  bool GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p,
                       const CFPoint& ref) const override;
  // A positive distance enlarges the circle.
  std::unique_ptr<CDrawObject> Offset(double distance, double tolerance) const override;
  double GetMinExtendParameter(const CFRect& /*bounds*/) const override { return 0.0; }
  double GetMaxExtendParameter(const CFRect& /*bounds*/) const override { return 1.0; }
  double GetCharacteristicSize() const override { return GetRadius(); }

  // --- The circle's own operations
  // The ellipse with the circle's shape, parameter 0 at (cx + r, cy); null
  // when the setting "scalecircletoellipse" is off.
  std::unique_ptr<CDrawObject> MakeEllipse() const;
  // The break command's gap of length gap from the first point; false for a
  // zero gap or a circle of radius 0.
  bool PlaceBreakGap(CFPoint& first, CFPoint& second, double gap, bool centred, const CFPoint& reference);
};
