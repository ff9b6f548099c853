// CLine, the straight segment between two vertices (type code 2): its geometry,
// drawing with linetypes, property list and the cached pieces of its bearing label.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "util/EntityTypeCodes.h"

// Vertex 0 is the start, vertex 1 the end; every operation reads only these
// two. The stored record is the base record.
class CLine : public CDrawObject {
  DECLARE_SERIAL(CLine)

public:
  CLine();
  CLine(const CFPoint& p1, const CFPoint& p2, int layer, COLORREF color, int width, int lineType);
  // Each point's z is stored as that vertex's elevation.
  CLine(const Point3D& p1, const Point3D& p2, int layer, COLORREF color, int width, int lineType);
  // Temporary construction geometry: red (RGB 255), width 0, layer 0, linetype 0.
  CLine(const CFPoint& p1, const CFPoint& p2);
  ~CLine() override;

  // --- Drawing
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  // step: the sampling step in device pixels; 6 to 50 points, both ends included.
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& step) const override;
  int DrawWithLineType(CWorldDC* dc, const QString& lineTypeName, const CFTransform& t) override;
  int DrawLineTyped(CWorldDC* dc, const CFTransform& t) override;

  // --- Hit tests
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  // Always false.
  bool AnyVertexInRectStrict(const CFRect& r) const override;

  // --- Polylines and copies
  int GetPolyline3DXf(std::vector<Point3D>& points, int option, const CFTransform& t) const override;
  int GetPolyline(std::vector<CFPoint>& points, int option) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  // A new line filled by CopyFrom; the label cache is not copied.
  std::unique_ptr<CDrawObject> Clone() const override;

  // --- Texts and property lists
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  void GetInfoText(QString& text) const override;
  bool GetPropertyList(QStringList& lines) const override;
  bool SetPropertyList(const QStringList& lines) override;
  // The edits of the line's property list (x1, y1, x2, y2, length, angle) on
  // vertices 0 and 1 of any object; the arc takes the same edits.
  static void ApplyEndPointEdits(CDrawObject& object, const QStringList& lines);
  // Also drops the label cache.
  void InvalidateExtents() override;

  // --- Parameters and measures
  // One coordinate only: x unless the line is within 0.0001 of vertical.
  bool GetParameterAtPoint(double& parameter, const CFPoint& p) const override;
  // PointAngle from vertex 0 to vertex 1, 0 to 2 pi.
  double GetAngle() const override;
  double GetLength() const override;
  double ApproximateLength() const override { return GetLength(); }
  // distance / length; false outside 0..length. A zero-length line answers 0 for 0.
  bool ParameterAtDistance(double& parameter, double distance, double tolerance) const override;
  int GetTypeCode() const override { return EntityType::kLine; }
  [[nodiscard]] bool IsOnCutSideA(const CFPoint& point) const override;
  bool SplitAtParameter(std::unique_ptr<CDrawObject>& first, std::unique_ptr<CDrawObject>& second,
                        double parameter) const override;
  // Not clamped: any parameter gives a point on the infinite line.
  bool PointAtParameter(CFPoint& p, double parameter) const override;
  bool GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const override;
  bool GetNearestPointOnSpan(CFPoint& point, double& parameter, const CFPoint& p) const override;
  bool GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p,
                       const CFPoint& ref) const override;
  bool Point3DAtParameter(Point3D& p, double parameter) const override;
  // vertex 1 - vertex 0, not normalised.
  bool DirectionAtParameter(CFPoint& direction, double parameter) const override;
  // Positive distances move the line to the left of its direction.
  std::unique_ptr<CDrawObject> Offset(double distance, double tolerance) const override;
  std::unique_ptr<CDrawObject> ExtendStart(double parameter) const override;
  std::unique_ptr<CDrawObject> ExtendEnd(double parameter) const override;
  double GetMinExtendParameter(const CFRect& bounds) const override;
  double GetMaxExtendParameter(const CFRect& bounds) const override;
  // Three times the length.
  double GetCharacteristicSize() const override;

  // --- The line's own operations
  // Copies everything through Assign; nothing for the line itself.
  virtual CLine& CopyFrom(const CLine& other);
  // Vertex 0 to the point at a, vertex 1 to the point at b (both taken first).
  virtual bool SetToParameters(double a, double b);

  // Refreshes the label cache; true when it holds any object.
  bool BuildBearingLabel(const CFTransform& t);
  // Refreshes the cache and appends the cached pieces on displayed layers to
  // out, which does not own them; true when out holds any object.
  bool GetBearingLabelPieces(const CFTransform& t, CDrawObjectPtrArray& out);
  const CDrawObjectArray& LabelPieces() const;
  double GetLabelScale() const;

private:
  // The two ends under the transform; false for a line with fewer than two vertices.
  bool Ends(CFPoint& a, CFPoint& b, const CFTransform& t) const;
  void DrawLabelPieces(CWorldDC* dc, const CFTransform& t);
  // The label cache, kept in the base's side record since few lines show a
  // label; null before the first label is built.
  struct LabelCache;
  LabelCache* FindLabelCache() const;
  LabelCache& GetLabelCache();
};
