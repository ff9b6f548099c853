// CRadDiaDim, the radial (type code 10) and diameter (11) dimension: the
// centre of a circle or arc, a point on it and a placement point, a copy of
// the dimension settings and three texts. Its pieces are generated afresh
// for every drawing. Bodies: CRadDiaDim.cpp (members, record, protocol) and
// RadialDimLayout.cpp (the layout).
#pragma once

#include "entities/CDimensionBase.h"
#include "util/EntityTypeCodes.h"

class CRadDiaDim : public CDimensionBase {
  DECLARE_SERIAL(CRadDiaDim)

public:
  // Default settings with the font "Arial", empty texts and three vertices
  // at the origin: the centre, a point on the circle, the placement point.
  explicit CRadDiaDim(bool radial = true);
  ~CRadDiaDim() override;

  CRadDiaDim& CopyFrom(const CRadDiaDim& other);

  bool IsRadial() const { return m_radial != 0; }
  void SetRadial(bool radial);

  // The measured arc's start, a point on it and its end, kept as extended
  // data so that a placement beyond the centre can still reach the arc.
  void SetArcXData(const CFPoint& start, const CFPoint& onArc, const CFPoint& end);
  // False unless the three points are pairwise apart (missing ones read 0).
  bool GetArcXData(CFPoint& start, CFPoint& onArc, CFPoint& end) const;

  // The radius is the distance from vertex 0 to vertex 1.
  double GetRadius() const;
  bool IsPlacementOutside() const;
  // Radial only: the point on the stored arc across the centre from the
  // placement point, when the arc reaches there.
  bool GetArcFollowPoint(CFPoint& out) const;
  void GetDimLineEnds(CFPoint& e1, CFPoint& e2, bool& outside) const;
  void GetArrowEnds(CFPoint& a1, CFPoint& a2) const;
  // With aligned text, the direction of the line a-b read left to right.
  void TextAngleForLine(double& angle, CFPoint a, CFPoint b) const;
  // The radius or diameter as dimension text, with "R" or the diameter sign
  // in front when RadDiaStringIncludeSymbology is on.
  QString GetMeasurementText() const;
  void GeneratePieces(CDrawObjectArray& out) const override;
  // Where a text typed after this one goes: below the last text piece, or
  // vertex 0 without text.
  CFPoint GetNextLinePoint() const override;
  // Along the line from the centre to vertex 1.
  [[nodiscard]] LetteringText GetLetteringText() const override;

  // --- CDrawObject protocol
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override;
  std::unique_ptr<CDrawObject> Clone() const override;
  // The pieces go after every drawing.
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  // The pieces' distance; onText when the nearest piece is a text line.
  double HitDistance(const CFPoint& p, CFPoint& nearest, bool& onText) const;
  bool UsesLineType() const override { return false; }
  void MatchProperties(CDrawObject* source) override;
  void MakeCurrent() override { MakeSettingsCurrent(); }
  // The settings, then "RY" or "IY" with centre, circle point, no text and placement.
  int WriteBatchCommands(BatchCommandWriter& writer) const override;

private:
  int m_radial = 1;
};
