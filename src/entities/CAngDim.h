// CAngDim, the angular dimension (type code 9): the angle between two rays
// from a common vertex, or in arc-length mode the length of a circular arc.
// It holds the definition points, a copy of the dimension settings and three
// texts; what it shows is a list of ordinary pieces it generates and owns.
// Bodies: CAngDim.cpp (members, record, protocol) and AngularDimLayout.cpp.
#pragma once

#include "entities/CDimensionBase.h"
#include "util/EntityTypeCodes.h"

#include <array>

struct DimTextPieces;

// The dimension arc: start, middle and end on the circle about vertex 0.
struct DimArcPoints {
  CFPoint start;
  CFPoint middle;
  CFPoint end;
};

class CAngDim : public CDimensionBase {
  DECLARE_SERIAL(CAngDim)

public:
  static constexpr int kTypeCode = EntityType::kAngularDimension;

  // Default settings, empty texts and four vertices at the origin: the
  // vertex (or arc centre), a point on each ray (or the arc's ends) and the
  // location the dimension arc passes through.
  CAngDim();
  ~CAngDim() override;

  CAngDim& CopyFrom(const CAngDim& other);

  // The swept angle, or the arc length in arc-length mode, as dimension text.
  QString GetMeasurementText() const;

  // --- Layout (AngularDimLayout.cpp)
  DimArcPoints ComputeArcPoints() const;
  void GeneratePieces(CDrawObjectArray& out) const override;
  // Lower left of the text box as it stands without the text offset.
  CFPoint GetDefaultTextCorner() const;

  // --- Edit points: the vertices, and the arc point in arc-length mode
  int GetEditPointCount() const;
  CFPoint GetEditPoint(int index) const;
  bool MoveEditPoint(int index, const CFPoint& p);
  // The grips a point-moving command takes are the edit points.
  int GetGripCount() const override { return GetEditPointCount(); }
  bool GetGripPoint(CFPoint& p, int index) const override {
    p = GetEditPoint(index);
    return true;
  }
  bool MoveGrip(int index, const CFPoint& p) override { return MoveEditPoint(index, p); }

  // Where a text typed after this one goes: below the first text piece, or
  // vertex 0 without text.
  CFPoint GetNextLinePoint() const override;

  // --- CDrawObject protocol
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return kTypeCode; }
  std::unique_ptr<CDrawObject> Clone() const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  // The pieces' distance; on a text box the flag is set and the distance is tiny.
  double HitDistance(const CFPoint& p, CFPoint& nearest, bool& onText) const;
  void SetVertex(int index, const CFPoint& p) override;
  // The arc point as well in arc-length mode.
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  bool UsesLineType() const override { return false; }
  double GetAngle() const override;
  void MatchProperties(CDrawObject* source) override;
  void MakeCurrent() override { MakeSettingsCurrent(); }
  // The settings, then the "AX" command with the four points and the texts.
  int WriteBatchCommands(BatchCommandWriter& writer) const override;

protected:
  // Text always in line with the arc and level.
  void KeepSettingsRules() override;
  // The location does not bound the dimension.
  int FirstExtentsVertex() const override { return 1; }
  // The edit points.
  void DrawMarks(CWorldDC* dc) const override;

private:
  DimTextPieces BuildTextPieces(const DimArcPoints& arc, const CFPoint& v1, const CFPoint& v2) const;
  void AddExtensionLine(CDrawObjectArray& out, const CFPoint& o, const CFPoint& a, const CFPoint& p,
                        const CFPoint& m) const;
  void AddDimensionArc(CDrawObjectArray& out, const DimArcPoints& arc, const std::array<CFPoint, 5>& box,
                       bool hasBox) const;
};
