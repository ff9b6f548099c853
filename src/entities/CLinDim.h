// CLinDim, the linear dimension (type code 8): horizontal, vertical, aligned,
// angled or ordinate, defined by two definition points and a point on the
// dimension line and a copy of the dimension settings. What it shows is a list
// of ordinary pieces it generates and owns. Bodies: CLinDim.cpp (members,
// record, protocol) and LinearDimLayout.cpp (the layout).
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DimSettings.h"
#include "entities/DimensionCapable.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityTypeCodes.h"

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

class CLinDim : public CDrawObject, public IDimensionObject {
  DECLARE_SERIAL(CLinDim)

public:
  static constexpr int kTypeCode = EntityType::kLinearDimension;

  // Default settings, empty texts and three vertices at the origin.
  CLinDim();
  ~CLinDim() override;

  CLinDim& CopyFrom(const CLinDim& other);

  // --- IDimensionObject
  IDimensionObject* AsDimension() override { return this; }
  const DimSettings& GetDimSettings() const override { return m_settings; }
  void SetDimSettings(const DimSettings& settings) override;
  void GetDimTexts(QString& override, QString& prefix, QString& suffix) const override;
  void SetDimTexts(const QString& override, const QString& prefix, const QString& suffix) override;
  void SetDimTextFromEntry(const QString& entry) override;
  const CDrawObjectArray& GetPieceList() const override;

  const QString& GetPrefix() const { return m_prefix; }
  const QString& GetSuffix() const { return m_suffix; }
  const QString& GetOverride() const { return m_override; }
  // Deletes the pieces: they are generated again on first use.
  void ClearPieces() const;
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
  // Fills the list with the dimension's pieces.
  void GeneratePieces(CDrawObjectArray& out) const;

  // --- CDrawObject protocol
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return kTypeCode; }
  std::unique_ptr<CDrawObject> Clone() const override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  bool AnyVertexInRect(const CFRect& r) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  void SetVertex(int index, const CFPoint& p) override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) override;
  void Rotate(double angle) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override { return true; }
  bool IsPlainGeometry() const override { return false; }
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  void CollectFontNames(QStringList& names) const override;
  void SetColor(COLORREF rgb) override;
  bool IsDuplicateOf(CDrawObject* other) const override;
  void MatchProperties(CDrawObject* source) override;
  // MatchProperties keeping the own direction.
  void MatchPropertiesKeepAlignment(CDrawObject* source);
  void InvalidateExtents() override;

private:
  // The pieces, generated when the list is empty.
  void EnsurePieces() const;
  // Re-places vertex 2 after a definition point moved.
  void FollowDefinitionPoint(const CFPoint& oldA, const CFPoint& oldB);
  // The settings with a negative precision and the stored aspect marker repaired.
  DimSettings RepairedSettings(bool aspect) const;
  // Text pieces and box for the current geometry.
  DimTextPieces BuildTextPieces(const DimLinePoints& points) const;
  void GenerateOrdinate(CDrawObjectArray& out) const;
  // The text offset carried by a transform of the vertices.
  void TransformTextOffset(const CFTransform& t);

  DimSettings m_settings;
  QString m_prefix;
  QString m_suffix;
  QString m_override;
  int m_drag = 0;
  mutable CDrawObjectArray m_pieces;
};
