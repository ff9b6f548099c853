// CFill, the solid area fill (type code 14): its own copies of the boundary
// objects in loops, painted in one colour by the even-odd rule.
#pragma once

#include "entities/FillBoundary.h"
#include "entities/HatchLines.h"
#include "util/EntityTypeCodes.h"

class CHatch;

class CFill : public CBoundedAreaObject {
  DECLARE_SERIAL(CFill)

public:
  // Gap tolerance from the SeedFillGapTol setting; vertex 0, the reference
  // point, at (0, 0) until the extents choose it.
  CFill();
  CFill(int layer, COLORREF color);
  ~CFill() override;

  // Base record, boundary set, the 48-byte reserved block.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CDrawObject> Clone() const override;
  void CopyFrom(const CFill& other);

  // Covers the area with solid lines spacing apart (the pen plotter's way and
  // the screen's): horizontal under the transform, clipped by the even-odd rule.
  int BuildPlotterLines(std::vector<CLineSegment2D>& segments, const CFTransform& t, double spacing) const;
  // A hatch with copies of the boundary, the fill's colour and layer.
  std::unique_ptr<CHatch> ToHatch() const;
  // Fewer chords for curved boundaries while painting.
  void SetCoarseCurves(bool on);
  [[nodiscard]] bool HasCoarseCurves() const { return m_coarseCurves; }
  [[nodiscard]] const QByteArray& ReservedBlock() const { return m_reserved; }

  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  // The area in the drawing's background colour, where fills are shown.
  void DrawBlotOut(CWorldDC* dc, const CFTransform& t, bool fill) override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool IsInsideRect(const CFRect& r) const override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Transform(const CFTransform& t) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  void InvalidateExtents() override;
  void MakeCurrent() override;
  double GetArea() const override;
  int GetTypeCode() const override { return EntityType::kFill; }

protected:
  [[nodiscard]] std::unique_ptr<CBoundedAreaObject> MakeEmptyPart() const override;

private:
  QByteArray m_reserved;
  bool m_coarseCurves = false;
  mutable double m_area = -1.0;
  bool m_paintFailed = false;
};
