// CXRef, the external reference (type code 22): another drawing file shown at
// an insertion point with a scale (a negative factor mirrors), a rotation and
// an optional clip box. It stores only the path, the placement and its layer
// overrides; the referenced drawing is held once per file by the drawing
// tab's XRefMgr, and every draw, measure, hit test and explode looks it up
// there. Without it the object stands for itself by "XRef Not Found: <path>".
#pragma once

#include "config/LayerPropertyMap.h"
#include "entities/CDrawObject.h"
#include "geometry/CFSize.h"
#include "util/EntityTypeCodes.h"

#include <QStringList>

#include <array>
#include <vector>

class CTextLine;
class XRefMgr;
struct XRefData;

// A property map entry (config/LayerPropertyMap.h: colour, linetype, width and
// two values carried along; -1 is no override) that overrides anything.
bool IsPropertyOverride(const CLayerPropertyMap& entry);

// One layer of the referenced drawing as this reference shows it.
struct XRefLayerState {
  QString name;
  int displayed = 1;
  int overridden = 0;
  int inUse = 0;
  int sourceDisplay = 1;
};

class CXRef : public CDrawObject {
  DECLARE_SERIAL(CXRef)

public:
  // Empty path, scale (1, 1), rotation 0, placement mode from the settings.
  CXRef();
  CXRef(const QString& path, int layer, const CFSize& scale, double rotation, const CFPoint& insertion);
  ~CXRef() override;

  // --- Placement
  // Keeps the absolute form, and the text as given for writing back; a
  // relative text stays relative until AnchorTo places it.
  void SetPath(const QString& path);
  // A relative stored path is taken from the folder of the drawing that
  // holds this reference (the file it was read from); others stay.
  void AnchorTo(const QString& holderPath);
  // The drawing a relative stored path was placed from; empty when none.
  [[nodiscard]] const QString& GetHolderPath() const { return m_holderPath; }
  // While not empty, this text is written in place of the stored one (the
  // stored text re-based on the folder of another file, or the absolute path).
  void SetWrittenPath(const QString& path) { m_writtenPath = path; }
  [[nodiscard]] const QString& GetPath() const { return m_path; }
  // The path as the drawing stored it.
  [[nodiscard]] const QString& GetStoredPath() const { return m_storedPath; }
  // The path for a file written at targetPath: the stored text where it leads
  // from that file's folder to this reference's drawing; a relative text
  // placed from its holder, re-based on that folder; else the absolute path.
  [[nodiscard]] QString PathWrittenTo(const QString& targetPath) const;
  void GetName(QString& name) const override { name = m_path; }
  [[nodiscard]] CFSize GetScale() const { return m_scale; }
  void SetScale(const CFSize& scale);
  // Wrapped into 0 to 2 pi.
  void SetRotation(double angle);
  [[nodiscard]] double GetAngle() const override { return m_rotation; }
  void SetAngle(double angle) override;
  [[nodiscard]] CFPoint GetInsertionPoint() const { return Vertex(0); }
  [[nodiscard]] int GetPlacementMode() const { return m_placementMode; }
  void SetPlacementMode(int mode) { m_placementMode = mode; }
  [[nodiscard]] bool GetCollapseLayers() const { return m_collapseLayers; }
  void SetCollapseLayers(bool on) { m_collapseLayers = on; }
  // The last-modification stamp taken when the path was set.
  [[nodiscard]] const QString& GetFileStamp() const { return m_fileStamp; }

  // --- Clip box, in the referenced drawing's own coordinates
  void AddClipPoint(const CFPoint& p);
  [[nodiscard]] CFPoint GetClipPoint(int index) const;
  [[nodiscard]] int GetClipPointCount() const { return int(m_clipPoints.size()); }
  void ClearClipPoints();

  // --- Layers of the referenced drawing
  // Refreshed from the loaded drawing; one entry per layer up to the limit.
  void GetLayerStates(std::vector<XRefLayerState>& states) const;
  void SetLayerStates(const std::vector<XRefLayerState>& states);
  void SetLayerDisplayed(int layer, bool displayed);
  [[nodiscard]] bool IsLayerDisplayed(int layer) const;
  // Drops the override: the layer follows the referenced drawing again.
  void ClearLayerOverride(int layer);
  [[nodiscard]] bool IsLayerOverridden(int layer) const;

  // --- Per-layer property overrides (outside the map: nothing, -1)
  [[nodiscard]] const std::vector<CLayerPropertyMap>& GetPropertyMap() const { return m_propertyMap; }
  void ResetPropertyMap();
  void SetLayerColor(int layer, int value);
  [[nodiscard]] int GetLayerColor(int layer) const { return GetLayerProperties(layer).Values[0]; }
  void SetLayerLineType(int layer, int value);
  [[nodiscard]] int GetLayerLineType(int layer) const { return GetLayerProperties(layer).Values[1]; }
  void SetLayerWidth(int layer, int value);
  [[nodiscard]] int GetLayerWidth(int layer) const { return GetLayerProperties(layer).Values[2]; }
  [[nodiscard]] CLayerPropertyMap GetLayerProperties(int layer) const;
  [[nodiscard]] bool HasLayerProperties(int layer) const { return IsPropertyOverride(GetLayerProperties(layer)); }
  // While a viewport draws this reference: the main map with the viewport's
  // overrides laid over it, layer by layer, colours the members unless the
  // reference is clipped. Cleared, the main map colours them again.
  void ApplyViewportPropertyMap(const std::vector<CLayerPropertyMap>& viewportMap);
  void ClearViewportPropertyMap();
  [[nodiscard]] bool IsViewportPropertyMapInUse() const { return m_viewportMapInUse; }
  [[nodiscard]] const std::vector<CLayerPropertyMap>& GetViewportPropertyMap() const { return m_viewportPropertyMap; }

  // --- The referenced drawing
  // The tab's record of the path, loading it on first use; null when the
  // file is not there, failed to load or is on the way being drawn already.
  [[nodiscard]] XRefData* FindXRefData(int& status) const;
  // The referenced objects this reference shows: not erased, on layers shown.
  void GetVisibleMembers(std::vector<CDrawObject*>& members) const;
  // Point p of the referenced drawing lies at R(rotation) S(scale) p + insertion, then t.
  [[nodiscard]] CFTransform ComposePlacement(const CFTransform& t) const;
  [[nodiscard]] std::unique_ptr<CTextLine> MakeNotFoundText() const;
  // When the file's modification stamp differs from the one taken, the
  // drawing is read again and the new stamp kept; true then.
  bool IsFileChanged();
  // The path, status word and found-in path of the record; "Not Found" without one.
  void GetStatusTexts(QString& path, QString& status, QString& foundIn) const;
  // Smallest distance from p to the shown members under the placement and t.
  [[nodiscard]] double GetMemberDistance(const CFPoint& p, CFPoint& nearest, const CFTransform& t) const;
  bool IsNearerThan(const CFPoint& p, double& best) const;
  void CopyFrom(const CXRef& other);

  // --- Entity protocol
  void Serialize(CArchive& ar) override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  // The corners and edge midpoints of the extents and their centre.
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool IsInsideWindow(const CFRect& r) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  void Rotate(double angle) override;
  void Transform(const CFTransform& t) override;
  bool ContainsPoint(const CFPoint& p) const override;
  void ScaleXY(const CFPoint& factors) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override { return true; }
  bool IsPlainGeometry() const override { return false; }
  void SetVertex(int index, const CFPoint& p) override;
  std::unique_ptr<CDrawObject> Clone() const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  bool UsesLineType() const override { return false; }
  void GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width, double& height,
                     QString& text1, QString& text2) const override;
  void MakeCurrent() override;
  int GetTypeCode() const override { return EntityType::kExternalReference; }

private:
  // The layer entries, one per layer up to the limit, made on first need.
  std::vector<XRefLayerState>& LayerEntries() const;
  // The members of a record found already (and marked in use by the caller).
  void VisibleMembersOf(const XRefData& record, std::vector<CDrawObject*>& members) const;
  CLayerPropertyMap* PropertyEntry(int layer);
  // The map the members are drawn with: the main one when clipped.
  [[nodiscard]] const std::vector<CLayerPropertyMap>& DrawingPropertyMap(bool clipped) const;
  void WriteXData();
  void ReadXData();
  [[nodiscard]] CFRect MeasureExtents(const CFTransform& t, const XRefData* record, int status) const;

  static const bool kRegistered;

  QString m_path;
  QString m_storedPath;
  QString m_holderPath;
  QString m_writtenPath;
  QString m_fileStamp;
  double m_rotation = 0.0;
  CFSize m_scale{1.0, 1.0};
  std::vector<CFPoint> m_clipPoints;
  std::vector<CLayerPropertyMap> m_propertyMap;
  // Set by the viewport drawing this object, for that draw only; never copied or stored.
  std::vector<CLayerPropertyMap> m_viewportPropertyMap;
  bool m_viewportMapInUse = false;
  mutable std::vector<XRefLayerState> m_layerStates;
  int m_placementMode = 1;
  bool m_collapseLayers = false;
};

// For one write of a drawing to a file: a reference whose relative stored
// text would not lead from that file's folder to its drawing (a copy saved
// elsewhere) is written re-based on that folder until the scope ends; the
// clipboard's drawing, read from wherever it is pasted, names it absolutely.
class XRefWriteScope {
public:
  enum class Paths { kRebased, kAbsolute };
  explicit XRefWriteScope(const QString& targetPath, Paths paths = Paths::kRebased);
  ~XRefWriteScope();
  XRefWriteScope(const XRefWriteScope&) = delete;
  XRefWriteScope& operator=(const XRefWriteScope&) = delete;

  // Objects of other kinds are passed over.
  void Add(CDrawObject* object);
  // The paths of the references added that are written relative.
  [[nodiscard]] const QStringList& RelativelyHeld() const { return m_relative; }

private:
  QString m_target;
  Paths m_paths;
  std::vector<CXRef*> m_changed;
  QStringList m_relative;
};
