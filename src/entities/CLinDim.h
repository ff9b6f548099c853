// CLinDim, the linear dimension (type code 8): horizontal, vertical, aligned,
// angled or ordinate, defined by two definition points and a point on the
// dimension line and a copy of the dimension settings. What it shows is a list
// of ordinary pieces it generates and owns. Bodies: CLinDim.cpp (members,
// record, protocol) and LinearDimLayout.cpp (the layout).
#pragma once

#include "entities/CDimensionBase.h"
#include "util/EntityTypeCodes.h"

#include <array>

struct DimTextPieces;

// LinearAlignmentType, held as DimSettings::DimDirection.
namespace LinearAlignment {
inline constexpr int kHorizontal = 0;
inline constexpr int kVertical = 1;
inline constexpr int kAligned = 2;
inline constexpr int kAtAnAngle = 3;
}  // namespace LinearAlignment

// The dimension line's ends and the definition points in the same order.
struct DimLinePoints {
  CFPoint d1;
  CFPoint d2;
  CFPoint a;
  CFPoint b;
};

class CLinDim : public CDimensionBase {
  DECLARE_SERIAL(CLinDim)

public:
  static constexpr int kTypeCode = EntityType::kLinearDimension;

  // Default settings, empty texts and three vertices at the origin.
  CLinDim();
  ~CLinDim() override;

  CLinDim& CopyFrom(const CLinDim& other);

  // The measured value as dimension text: the given value, or the length
  // of the dimension line when it is within 0.00001 of 0.
  QString GetMeasurementText(double value) const;

  // --- Layout (LinearDimLayout.cpp)
  DimLinePoints ComputeDimLinePoints() const;
  // The text anchor and direction on the dimension line.
  CFPoint DimLineMidpoint() const;
  double TextAngle(const DimLinePoints& points) const;
  bool IsTextMovedOff() const;
  // The centre of the text box without the text offset.
  CFPoint DefaultTextPosition() const;
  void GeneratePieces(CDrawObjectArray& out) const override;

  // --- CDrawObject protocol
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return kTypeCode; }
  std::unique_ptr<CDrawObject> Clone() const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  bool AnyVertexInRect(const CFRect& r) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  void SetVertex(int index, const CFPoint& p) override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) override;
  void Rotate(double angle) override;
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  bool IsDuplicateOf(CDrawObject* other) const override;
  void MatchProperties(CDrawObject* source) override;
  // Its width and settings (and with UseCurrentLayerForDims its layer) become current.
  void MakeCurrent() override { MakeSettingsCurrent(); }
  // "LX" with the two measured points, the text answer and the placement.
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  // The last text piece's next line, set below an above-line text and
  // shifted for the appended text's justification.
  CFPoint GetNextLinePoint() const override;
  // At its first text piece's angle (upright without one), justified as appended texts are.
  [[nodiscard]] LetteringText GetLetteringText() const override;
  // MatchProperties keeping the own direction.
  void MatchPropertiesKeepAlignment(CDrawObject* source);

protected:
  // The entity goes onto DimLayer.
  void KeepSettingsRules() override;

private:
  // Re-places vertex 2 after a definition point moved.
  void FollowDefinitionPoint(const CFPoint& oldA, const CFPoint& oldB);
  // The settings with a negative precision and the stored aspect marker repaired.
  DimSettings RepairedSettings(bool aspect) const;
  // Text pieces and box for the current geometry.
  DimTextPieces BuildTextPieces(const DimLinePoints& points) const;
  void GenerateOrdinate(CDrawObjectArray& out) const;
  // The text offset carried by a transform of the vertices.
  void TransformTextOffset(const CFTransform& t);
};
