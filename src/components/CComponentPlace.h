// CComponentPlace, the component placement (type code 7): one use of a named
// definition at an insertion point with a scale (a negative factor mirrors),
// an angle and attached attribute values. It owns no geometry: it draws,
// measures, hit-tests and explodes the definition's members through its
// placement transform.
#pragma once

#include "components/CAttribute.h"
#include "entities/CDrawObject.h"
#include "geometry/CFSize.h"
#include "util/EntityTypeCodes.h"

class CComponentDefinition;
class CFill;

class CComponentPlace : public CDrawObject {
  DECLARE_SERIAL(CComponentPlace)

public:
  // Scale (0, 0), no name, colour unset.
  CComponentPlace();
  // The insertion point is vertex 0 and the only vertex; the colour is unset.
  CComponentPlace(const QString& name, int layer, const CFSize& scale, double angle,
                  const CFPoint& insertion);
  ~CComponentPlace() override;

  // The members of nested definitions one walk from an outermost placement
  // may visit (the outermost's own members are not counted): past them a
  // nested placement is drawn as its box, hit-tested and measured by its
  // box, and walks that would add nothing new skip it. Nested placements
  // multiply: 30 a level over seven levels are 2.2e10 leaves.
  static constexpr qint64 kMaxNestedMembersWalked = 50000;
  // Since the program started, on this thread: the nested members walks
  // visited, and the nested placements they cut short (drawn or tested as
  // their boxes).
  [[nodiscard]] static qint64 NestedMembersWalked();
  [[nodiscard]] static qint64 NestedPlacementsCut();

  // --- Placement
  [[nodiscard]] QString GetName() const { return m_name; }
  void GetName(QString& name) const override { name = m_name; }
  void SetName(const QString& name) override;
  [[nodiscard]] CFSize GetScale() const { return m_scale; }
  // The cached extents are left as they are.
  void SetScale(const CFSize& scale) { m_scale = scale; }
  [[nodiscard]] double GetAngle() const override { return m_angle; }
  // Normalised into 0 to 2 pi; invalidates the extents.
  void SetAngle(double angle) override;
  [[nodiscard]] CFPoint GetInsertionPoint() const { return Vertex(0); }
  // The blot-out area painted behind the members, and its palette colour
  // (outside 0 to 255 the drawing's background colour).
  bool HasBackgroundFill() const { return m_blotout != 0; }
  void SetBackgroundFill(int flag) { m_blotout = flag; }
  int GetBackgroundColor() const { return m_blotoutColor; }
  void SetBackgroundColor(int color) { m_blotoutColor = color; }
  // The box of the blot-out area, given the placement's extents: the extents
  // at angle 0 grown by 1.05 about their centre and turned about the
  // insertion point by the angle.
  [[nodiscard]] CFRect GetBlotoutExtents(const CFRect& extents) const;
  [[nodiscard]] int GetUseOwnLineStyle() const { return m_useOwnLineStyle; }
  void SetUseOwnLineStyle(int flag) { m_useOwnLineStyle = flag; }
  [[nodiscard]] int GetSpareWord() const { return m_spareWord; }
  void SetSpareWord(int value) { m_spareWord = value; }
  // Empty, or two corners in the definition's coordinates that clip the members.
  [[nodiscard]] const std::vector<CFPoint>& GetClipBox() const { return m_clipBox; }
  void InsertClipBoxPoint(int index, const CFPoint& p);
  // A folder searched first when the definition must be read from a file.
  void SetSourceFolder(const QString& folder) { m_sourceFolder = folder; }
  [[nodiscard]] const QString& GetSourceFolder() const { return m_sourceFolder; }

  // The definition by name through the owner document; with load, a missing
  // one is read from its component file (a bare name only).
  [[nodiscard]] CComponentDefinition* GetDefinition(bool load) const;
  [[nodiscard]] CDefinition* GetDefinition() const override;
  [[nodiscard]] bool HasDefinition() const { return GetDefinition(false) != nullptr; }
  [[nodiscard]] bool HasAttributeDefinitions() const;

  // The placement transform: scale, rotate by the angle, move to the
  // insertion point; followed by t. A zero factor is reported, not refused.
  [[nodiscard]] CFTransform ComposePlacement(const CFTransform& t) const;
  // The same without the scale: attribute texts follow position and angle only.
  [[nodiscard]] CFTransform ComposeAttributePlacement(const CFTransform& t) const;

  // --- Attached attributes
  [[nodiscard]] int GetAttributeCount() const { return int(m_attributes.size()); }
  [[nodiscard]] bool HasAttributes() const { return !m_attributes.empty(); }
  // Null past the end.
  [[nodiscard]] CAttribute* GetAttributeAt(int index);
  [[nodiscard]] const CAttributeArray& GetAttributes() const { return m_attributes; }
  void AddAttribute(const CAttribute& attribute);
  // Any index outside the attributes removes nothing.
  void RemoveAttribute(int index);
  void SetAttributesColor(int color);
  // One copy of each of the definition's attribute definitions, with size,
  // colour and direction from the settings and the offset moved by the
  // insertion point.
  void AttachDefaultAttributes(const CComponentDefinition& definition);
  // The names, comma separated.
  [[nodiscard]] QString GetAttributeNamesText() const;
  // The texts of the attributes shown (or of one while attributeOnly is set),
  // in the attribute frame.
  void BuildAttributeTexts(CDrawObjectArray& out, int forceDisplay, int forceLabels) const;
  // The index of the first attribute whose text holds the point; -1 when none.
  int FindAttributeAt(const CFPoint& p) const;
  // Restricts drawing to one attribute (the drag of one attribute).
  void SetAttributeOnly(int index, bool on) {
    m_attributeOnlyIndex = index;
    m_attributeOnly = on ? 1 : 0;
  }
  [[nodiscard]] int GetAttributeOnlyIndex() const { return m_attributeOnlyIndex; }

  // Definition layers: "CMPDEFLAY" is 1 and ComponentDefLayers is on.
  [[nodiscard]] bool UsesDefinitionLayers() const;
  void SetUsesDefinitionLayers();
  // The last three characters read as a number lie in 32 to 255.
  [[nodiscard]] bool IsCharacterCode() const;
  // The cells of a table group: the header row (text members on the first
  // one's line) and the body; kind 1 for a "Curve" header, 2 for "Line",
  // else 0. Answers 1, also without a definition.
  int SplitTableTexts(QStringList& header, QStringList& body, int& kind) const;
  // Copies the base, placement values, attributes and clip box.
  void Assign(const CComponentPlace& other);
  // The names this placement refers to: its own, then those of its
  // definition's members; each once, without regard to case.
  void CollectNames(QStringList& names) const;
  // Inside the extents box or on its border.
  [[nodiscard]] bool IsPointInBox(const CFPoint& p) const;
  // True, and best lowered, when the insertion point lies within best of p.
  bool IsNearerThan(const CFPoint& p, double& best) const;

  // --- Entity protocol
  void Serialize(CArchive& ar) override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  // The members, the fill of a filled definition (with fill), the insertion
  // mark and the attribute texts, all in the background colour.
  void DrawBlotOut(CWorldDC* dc, const CFTransform& t, bool fill) override;
  // The definition's samples under the placement, then the attribute texts'.
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  // The corners and edge midpoints of the extents and their centre.
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool IsInsideWindow(const CFRect& r) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  void Rotate(double angle) override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Transform(const CFTransform& t) override;
  bool ContainsPoint(const CFPoint& p) const override;
  int GetPartCount() const override;
  int GetPartLayer(int part) const override;
  void MarkLayerUsed(CLayerTable& table) override;
  bool IsOnLayer(int layer) const override;
  void ScaleXY(const CFPoint& factors) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override { return true; }
  bool IsPlainGeometry() const override { return false; }
  void SetVertex(int index, const CFPoint& p) override;
  int GetPolyline(std::vector<CFPoint>& points, int option) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  std::unique_ptr<CDrawObject> Clone() const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  bool UsesLineType() const override { return false; }
  void GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width, double& height,
                     QString& text1, QString& text2) const override;
  void CollectFontNames(QStringList& names) const override;
  // The placement's own layer name, then every member's of the definition.
  void ClearLayerNameIfSame(const QString& name) override;
  void InvalidateExtents() override;
  void MakeCurrent() override;
  void MatchProperties(CDrawObject* source) override;
  int GetTypeCode() const override { return EntityType::kComponentPlacement; }
  // A blotted placement is drawn in the order of its own, before the rest.
  int GetDrawOrder() const override;

private:
  // The members to draw, measure and explode: all, or those on displayed
  // layers when definition layers are used.
  void VisibleMembers(const CComponentDefinition& definition, std::vector<CDrawObject*>& members) const;
  void DrawMembers(CWorldDC* dc, const CComponentDefinition& definition, const CFTransform& t, int drawOption,
                   int markOption);
  void DrawBlotoutArea(CWorldDC* dc, const CFTransform& t);
  // The area of a filled definition's members, built once and kept until
  // the extents are invalidated; null for a definition that is not filled.
  [[nodiscard]] CFill* DefinitionFill(const CComponentDefinition& definition) const;
  // The members drawn inside the clip box (a device clip; no blot-out).
  void DrawClippedMembers(CWorldDC* dc, const CComponentDefinition& definition, const CFTransform& d,
                          int drawOption);
  // The blot-out polygon in drawing coordinates, from the extents at angle 0.
  void BlotoutCorners(const CFRect& extentsAtZero, CFPoint corners[4]) const;
  // The extents under t as if the angle were the one given; nothing cached.
  [[nodiscard]] CFRect MeasureExtents(const CFTransform& t, double angle,
                                      const CComponentDefinition* definition) const;
  void BuildAttributeTextsAt(CDrawObjectArray& out, double angle, int forceDisplay, int forceLabels) const;
  void ReadAttributes(CArchive& ar, int version);

  // The factory's maker for type code 7, given when this file is linked.
  static const bool kRegistered;
  void WriteAttributes(CArchive& ar) const;

  double m_angle = 0.0;
  QString m_name;
  CFSize m_scale;
  CAttributeArray m_attributes;
  int m_blotout = 0;
  int m_blotoutColor = -1;
  CFPoint m_savedBoxMin;
  CFPoint m_savedBoxMax;
  int m_useOwnLineStyle = 0;
  int m_spareWord = 0;
  std::vector<CFPoint> m_clipBox;
  // Run-time state, neither stored nor copied.
  int m_attributeOnlyIndex = -1;
  int m_attributeOnly = 0;
  QString m_sourceFolder;
};
