// CAngDim, the angular dimension (type code 9): the angle between two rays
// from a common vertex, or in arc-length mode the length of a circular arc.
// It holds the definition points, a copy of the dimension settings and three
// texts; what it shows is a list of ordinary pieces it generates and owns.
// Bodies: CAngDim.cpp (members, record, protocol) and AngularDimLayout.cpp.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DimSettings.h"
#include "entities/DimensionCapable.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityTypeCodes.h"

#include <array>

struct DimTextPieces;

// The dimension arc: start, middle and end on the circle about vertex 0.
struct DimArcPoints {
  CFPoint start;
  CFPoint middle;
  CFPoint end;
};

class CAngDim : public CDrawObject, public IDimensionObject {
  DECLARE_SERIAL(CAngDim)

public:
  static constexpr int kTypeCode = EntityType::kAngularDimension;

  // Default settings, empty texts and four vertices at the origin: the
  // vertex (or arc centre), a point on each ray (or the arc's ends) and the
  // location the dimension arc passes through.
  CAngDim();
  ~CAngDim() override;

  CAngDim& CopyFrom(const CAngDim& other);

  // --- IDimensionObject
  IDimensionObject* AsDimension() override { return this; }
  const DimSettings& GetDimSettings() const override { return m_settings; }
  // Text always in line with the arc and level.
  void SetDimSettings(const DimSettings& settings) override;
  void GetDimTexts(QString& override, QString& prefix, QString& suffix) const override;
  void SetDimTexts(const QString& override, const QString& prefix, const QString& suffix) override;
  void SetDimTextFromEntry(const QString& entry) override;
  const CDrawObjectArray& GetPieceList() const override;

  const QString& GetPrefix() const { return m_prefix; }
  const QString& GetSuffix() const { return m_suffix; }
  const QString& GetOverride() const { return m_override; }
  void ClearPieces() const;
  // The swept angle, or the arc length in arc-length mode, as dimension text.
  QString GetMeasurementText() const;

  // --- Layout (AngularDimLayout.cpp)
  DimArcPoints ComputeArcPoints() const;
  void GeneratePieces(CDrawObjectArray& out) const;
  // Lower left of the text box as it stands without the text offset.
  CFPoint GetDefaultTextCorner() const;

  // --- Edit points: the vertices, and the arc point in arc-length mode
  int GetEditPointCount() const;
  CFPoint GetEditPoint(int index) const;
  bool MoveEditPoint(int index, const CFPoint& p);

  // --- CDrawObject protocol
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return kTypeCode; }
  std::unique_ptr<CDrawObject> Clone() const override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  // Vertices 0 to 2 inside; the location does not count.
  bool AnyVertexInRect(const CFRect& r) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  // The pieces' distance; on a text box the flag is set and the distance is tiny.
  double HitDistance(const CFPoint& p, CFPoint& nearest, bool& onText) const;
  void SetVertex(int index, const CFPoint& p) override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override { return true; }
  bool IsPlainGeometry() const override { return false; }
  bool UsesLineType() const override { return false; }
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  double GetAngle() const override;
  void CollectFontNames(QStringList& names) const override;
  void SetColor(COLORREF rgb) override;
  void SetColorIndex(int index) override;
  void SetLayer(int layer) override;
  void MatchProperties(CDrawObject* source) override;
  void InvalidateExtents() override;
  // The settings, then the "AX" command with the four points and the texts.
  int WriteBatchCommands(BatchCommandWriter& writer) const override;

private:
  void EnsurePieces() const;
  DimTextPieces BuildTextPieces(const DimArcPoints& arc, const CFPoint& v1, const CFPoint& v2) const;
  void AddExtensionLine(CDrawObjectArray& out, const CFPoint& o, const CFPoint& a, const CFPoint& p,
                        const CFPoint& m) const;
  void AddDimensionArc(CDrawObjectArray& out, const DimArcPoints& arc, const std::array<CFPoint, 5>& box,
                       bool hasBox) const;

  mutable DimSettings m_settings;
  QString m_prefix;
  QString m_suffix;
  QString m_override;
  int m_drag = 0;
  mutable CDrawObjectArray m_pieces;
};
