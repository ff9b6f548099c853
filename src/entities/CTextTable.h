// CTextTable, the text table entity (type code 25): text lines grouped under
// one shared text record, with an optional filled box behind them. It has no
// stored form and no factory entry, so it never reaches a drawing file: the
// object lists leave it out when writing and stop at its empty record when
// reading one a damaged file holds.
#pragma once

#include "config/CTextSettings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "util/EntityTypeCodes.h"

#include <QString>

#include <vector>

// One cell of the table's grid; nothing fills the grid yet.
struct CTextCell {
  QString text;
  double sizes[5] = {-1.0, -1.0, -1.0, -1.0, -1.0};
  quint8 flag = 0;
  int indices[3] = {-1, -1, -1};
  double offset = 0.0;
  CFPoint origin;
  int kind = 0;
  int link = -1;
};

class CTextTable : public CDrawObject {
public:
  static constexpr int kTypeCode = EntityType::kTextTable;
  // The mask modes: none, the plain box and the box of a masked text.
  static constexpr int kMaskNone = 0;
  static constexpr int kMaskBox = 1;
  static constexpr int kMaskOn = 5;

  // An empty table: no members, the record defaults, one vertex (0, 0).
  CTextTable();
  ~CTextTable() override;

  // --- Content
  // Takes the member over; the table draws and measures it from now on.
  void AddMember(std::unique_ptr<CDrawObject> member);
  int GetMemberCount() const { return int(m_members.GetSize()); }
  CDrawObject* GetMember(int index) const { return m_members.GetAt(index); }
  const CTextSettings& GetSettings() const { return m_settings; }
  void SetSettings(const CTextSettings& settings);
  const std::vector<std::vector<CTextCell>>& GetRows() const { return m_rows; }
  // The members' extents as last measured (the transforms scale it too).
  CFRect GetBox() const { return m_box; }

  // --- Background mask
  bool IsMaskOn() const { return m_maskMode != kMaskNone; }
  void SetMaskOn(bool on) { m_maskMode = on ? kMaskOn : kMaskNone; }
  bool IsMaskBox() const { return m_maskMode == kMaskBox; }
  void SetMaskBox() { m_maskMode = kMaskBox; }
  bool IsMaskFilled() const { return m_maskMode == kMaskOn; }
  void SetMaskFilled() { m_maskMode = kMaskOn; }
  int GetMaskMode() const { return m_maskMode; }
  int GetMaskColor() const { return m_maskColor; }
  void SetMaskColor(int color) { m_maskColor = color; }

  // --- CDrawObject protocol
  // Nothing is stored, not even the base record.
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return kTypeCode; }
  int GetStoredTypeCode(int /*fileVersion*/) const override { return kTypeCode; }
  std::unique_ptr<CDrawObject> Clone() const override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  // The members' extents; members smaller than 0.00001 both ways are left out.
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  void InvalidateExtents() override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  // The first member's start (the base extents' minimum corner without members).
  bool AnyVertexInRect(const CFRect& r) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  // The extents' centre follows t; box and members scale about it by t's
  // absolute scale factors and t's turn adds to the angle.
  void Transform(const CFTransform& t) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override { return true; }
  void MakeCurrent() override;
  void CollectFontNames(QStringList& names) const override;
  double GetAngle() const override { return m_settings.Angle; }
  void SetAngle(double angle) override { m_settings.Angle = angle; }

private:
  // The mask box behind the members, in the mask colour or the background's.
  void DrawMask(CWorldDC* dc, const CFTransform& t);
  void DrawOutline(CWorldDC* dc, const CFTransform& t);

  CFRect m_box;
  int m_maskColor = -1;
  CTextSettings m_settings;
  int m_maskMode = kMaskNone;
  std::vector<std::vector<CTextCell>> m_rows;
  CDrawObjectArray m_members;
};
