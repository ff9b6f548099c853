// CHatch, the pattern hatch (type code 15): the boundary set, the pattern name
// with its scale, angle and origin, an optional background fill, and the
// generated lines, kept and stored so a hatch draws without regenerating.
#pragma once

#include "entities/FillBoundary.h"
#include "entities/HatchLines.h"
#include "util/EntityTypeCodes.h"

class CFill;

// Lines of a hatch with this name came from elsewhere and cannot be regenerated.
inline constexpr char kUnknownHatchName[] = "*UNKNOWN";
// Bytes of the stored settings block.
inline constexpr int kHatchSettingsBlockSize = 96;

class CHatch : public CBoundedAreaObject {
  DECLARE_SERIAL(CHatch)

public:
  // Gap tolerance 0.01; the commands pass the SeedFillGapTol setting.
  CHatch();
  explicit CHatch(double gapTolerance);
  ~CHatch() override;

  // Base record, boundary set, generated lines, the 96-byte settings block.
  // Files of version 4 and below end the lines at a repetition of the first.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CDrawObject> Clone() const override;
  void CopyFrom(const CHatch& other);

  // The hatch keeps a clone, not a duplicate.
  void AddBoundaryObject(const CDrawObject& object) override;
  CDrawObjectArray DetachBoundary() override;

  // --- Settings; changing them keeps the old lines until Regenerate or ClearSegments.
  void GetName(QString& name) const override { name = m_name; }
  [[nodiscard]] const QString& GetPatternName() const { return m_name; }
  // At most 32 characters are kept.
  void SetName(const QString& name) override;
  [[nodiscard]] double GetScaleX() const { return m_scaleX; }
  void SetScaleX(double scale) { m_scaleX = scale; }
  [[nodiscard]] double GetScaleY() const { return m_scaleY; }
  void SetScaleY(double scale) { m_scaleY = scale; }
  double GetAngle() const override { return m_angle; }
  void SetAngle(double angle) override { m_angle = angle; }
  // An opaque area painted behind the hatch, and its palette colour
  // (outside 0 to 255 the drawing's background colour).
  bool HasBackgroundFill() const { return m_backgroundFill != 0.0; }
  void SetBackgroundFill(int on) { m_backgroundFill = on ? 1.0 : 0.0; }
  int GetBackgroundColor() const { return int(m_backgroundColor); }
  void SetBackgroundColor(int color) { m_backgroundColor = color; }
  [[nodiscard]] CFPoint GetOriginOffset() const { return m_originOffset; }
  void SetOriginOffset(const CFPoint& offset) { m_originOffset = offset; }
  [[nodiscard]] const QString& GetImportLabel() const { return m_importLabel; }
  void SetImportLabel(const QString& label) { m_importLabel = label; }
  [[nodiscard]] bool IsUnknownPattern() const;

  // --- Origin: an offset from the centre of the extents; within 0.001 of 0 none is set.
  [[nodiscard]] bool HasOrigin() const;
  [[nodiscard]] CFPoint GetEffectiveOrigin() const;
  // The offset becomes the point less the extents centre; the lines go.
  void SetOriginPoint(const CFPoint& point);
  [[nodiscard]] CFPoint GetMarkerPoint() const;
  [[nodiscard]] bool IsMarkerInRect(const CFRect& r) const;

  // --- Lines
  [[nodiscard]] const std::vector<CLineSegment2D>& GetSegments() const { return m_lines; }
  void SetSegments(std::vector<CLineSegment2D> lines) { m_lines = std::move(lines); }
  void ClearSegments() { m_lines.clear(); }
  // True when lines are kept or could be generated from the pattern library;
  // false when the pattern is missing or the generation was cancelled.
  bool EnsureSegments();
  bool Regenerate();
  // 0 when the pattern is missing.
  [[nodiscard]] int EstimateSegments() const;
  // At least the segments its lines would make; above kMaxHatchMemorySegments none are made.
  [[nodiscard]] qint64 SegmentBound() const;
  // A fill with copies of the boundary, the hatch's colour and layer.
  std::unique_ptr<CFill> ToFill() const;

  // --- Entity protocol
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool IsInsideRect(const CFRect& r) const override { return IsMarkerInRect(r); }
  bool IsInsideWindow(const CFRect& r) const override { return IsMarkerInRect(r); }
  void Rotate(double angle) override { m_angle += angle; }
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Transform(const CFTransform& t) override;
  void ScaleXY(const CFPoint& factors) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  void InvalidateExtents() override;
  void GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width, double& height,
                     QString& text1, QString& text2) const override;
  void MakeCurrent() override;
  void MatchProperties(CDrawObject* source) override;
  double GetArea() const override;
  int GetTypeCode() const override { return EntityType::kHatch; }

protected:
  [[nodiscard]] std::unique_ptr<CBoundedAreaObject> MakeEmptyPart() const override;

private:
  [[nodiscard]] QByteArray SettingsBlock() const;
  void ApplySettingsBlock(const QByteArray& block);

  std::vector<CLineSegment2D> m_lines;
  QString m_importLabel;
  QString m_name;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  double m_angle = 0.0;
  CFPoint m_originOffset;
  double m_backgroundFill = 0.0;
  double m_backgroundColor = -1.0;
  mutable double m_area = -1.0;
};
