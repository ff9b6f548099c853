// CViewport, the layout object that shows the model drawing through a border
// on paper at its own scale, centre and angle (type code 19).
#pragma once

#include "config/LayerPropertyMap.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "util/EntityTypeCodes.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One border vertex; a non-zero bulge makes the segment to the next an arc.
struct CPolylineVertex {
  CFPoint point;
  double bulge = 0.0;
  friend bool operator==(const CPolylineVertex&, const CPolylineVertex&) = default;
};

// A layer's colour, linetype or width is overridden (-1 leaves the layer's).
[[nodiscard]] inline bool IsLayerOverride(const CLayerPropertyMap& entry) {
  return entry.Values[0] != -1 || entry.Values[1] != -1 || entry.Values[2] != -1;
}

using LayerPropertyMap = std::vector<CLayerPropertyMap>;

// The map with one unset record per layer number.
void ResetLayerPropertyMap(LayerPropertyMap& map);

class CViewport : public CDrawObject {
  DECLARE_SERIAL(CViewport)

public:
  enum BorderKind { kRectangleBorder = 0, kCircleBorder = 1, kPolylineBorder = 2 };

  CViewport();
  CViewport(COLORREF color, int width, int layer, int lineType);
  // Forgets the replacements it is part of.
  ~CViewport() override;

  // Which copy replaced which viewport, for the windows that keep one: a
  // replacement is known while both viewports live, so an address the
  // allocator gives a later object never leads to a stale copy.
  static void RecordReplacement(const CViewport* replaced, CViewport* copy);
  // The copy that replaced the viewport at this address; null when none.
  [[nodiscard]] static CViewport* ReplacementOf(const void* replaced);
  [[nodiscard]] static size_t ReplacementCount();

  void Reset();
  CViewport& CopyFrom(const CViewport& other);
  std::unique_ptr<CDrawObject> Clone() const override;
  void MatchProperties(CDrawObject* source) override;
  int GetTypeCode() const override { return EntityType::kViewport; }
  void Serialize(CArchive& ar) override;

  // --- Border
  // Vertex 0 and 1 span the border's bounding rectangle on paper.
  void SetBorderRect(const CFPoint& a, const CFPoint& b);
  [[nodiscard]] CFRect GetBorderRect() const;
  [[nodiscard]] int GetBorderKind() const { return m_borderKind; }
  void SetBorderKind(int kind) { m_borderKind = kind; }
  [[nodiscard]] const std::vector<CPolylineVertex>& GetPolylineBorder() const { return m_polylineBorder; }
  void SetPolylineBorder(std::vector<CPolylineVertex> vertices) { m_polylineBorder = std::move(vertices); }
  // The points with bulge 0; the bounding rectangle follows unless it has no area.
  bool SetPolylineFromPoints(const std::vector<CFPoint>& points);
  // The objects joined into one closed curve (a closed polyline or a circle
  // alone, else a closed chain of lines, arcs and curves): its vertices and
  // bulges and its extents. False when they close no single curve.
  static bool BorderFromObjects(const CDrawObjectPtrArray& objects, std::vector<CPolylineVertex>& vertices,
                                CFRect& extents);
  // The border is that curve; the bounding rectangle follows.
  bool SetPolylineFromObjects(const CDrawObjectPtrArray& objects);
  void ShowBorder(bool show) { m_borderHidden = show ? 0 : 1; }
  [[nodiscard]] bool IsBorderShown() const { return m_borderHidden == 0; }
  void SetBorderHighlight(bool on) { m_borderHighlighted = on ? 1 : 0; }
  [[nodiscard]] bool IsBorderHighlighted() const { return m_borderHighlighted != 0; }
  [[nodiscard]] bool IsOpaque() const { return m_opaque != 0; }
  void SetOpaque(bool on) { m_opaque = on ? 1 : 0; }
  // The border as lines, a circle or a closed bulge polyline, on paper or,
  // with inModel, mapped into the model.
  void BuildBorderObjects(CDrawObjectArray& pieces, bool inModel) const;

  // --- View: scale, centre, angle and their history
  [[nodiscard]] double GetScale() const { return m_scale; }
  void SetScale(double scale);
  [[nodiscard]] CFPoint GetViewCenter() const { return m_viewCenter; }
  void SetViewCenter(const CFPoint& center);
  [[nodiscard]] double GetViewAngle() const { return m_viewAngle; }
  // Wrapped once into [0, 2 pi).
  void SetViewAngle(double angle);
  [[nodiscard]] bool IsZoomLocked() const { return m_zoomLocked != 0; }
  void SetZoomLocked(bool on) { m_zoomLocked = on ? 1 : 0; }
  // Answers 1 (and keeps it) when the stored value is not positive.
  double GetReferenceScale();
  void SetReferenceScale(double scale) { m_referenceScale = scale; }
  [[nodiscard]] double GetReferenceAngle() const { return m_referenceAngle; }
  void SetReferenceAngle(double angle) { m_referenceAngle = angle; }
  [[nodiscard]] double GetLinetypeScale() const { return m_linetypeScale; }
  void SetLinetypeScale(double scale) { m_linetypeScale = scale; }
  [[nodiscard]] double GetPreviousScale() const { return m_previousScale; }
  [[nodiscard]] CFPoint GetPreviousCenter() const { return m_previousCenter; }
  // Runtime values the viewport manager leaves for the zoom-value and angle
  // commands; never stored.
  [[nodiscard]] double GetPendingZoom() const { return m_pendingZoom; }
  void SetPendingZoom(double value) { m_pendingZoom = value; }
  [[nodiscard]] double GetPendingAngle() const { return m_pendingAngle; }
  void SetPendingAngle(double radians) { m_pendingAngle = radians; }
  [[nodiscard]] bool GetUseCenter() const { return m_useCenter != 0; }
  void SetUseCenter(bool on) { m_useCenter = on ? 1 : 0; }
  [[nodiscard]] int GetMapColor() const { return m_mapColor; }
  void SetMapColor(int color) { m_mapColor = color; }
  // The paper point moved inside the border's extents: picks that steer the
  // view stay inside it (there is no cursor confinement).
  [[nodiscard]] CFPoint ClampToBorder(const CFPoint& paper) const;

  // Model to paper: turn by the angle, less the centre, scale by (s, |s|),
  // plus the border centre. A negative scale mirrors x only.
  [[nodiscard]] CFTransform GetModelToPaperTransform() const;
  [[nodiscard]] CFTransform GetPaperToModelTransform() const;
  [[nodiscard]] CFPoint ModelToPaperPoint(const CFPoint& model) const;
  [[nodiscard]] CFPoint PaperToModelPoint(const CFPoint& paper) const;
  [[nodiscard]] CFPoint GetModelCenter() const;
  [[nodiscard]] CFRect GetModelWindow() const;

  // View operations (the in-place edit guard arrives with in-place editing).
  void ZoomIn() { SetScale(m_scale * 1.5); }
  void ZoomOut() { SetScale(m_scale / 1.5); }
  void ZoomPrevious();
  void CenterOnPaperPoint(const CFPoint& p);
  void PanByPaperLine(const CFPoint& p1, const CFPoint& p2);
  void PanInPlace(const CFPoint& p1, const CFPoint& p2);
  void ZoomToPaperWindow(const CFPoint& p1, const CFPoint& p2);
  void ZoomToModelRect(const CFRect& model);
  // Fits the objects the viewport shows, with a margin of 5 percent.
  void ZoomAll();
  // The cursor's paper point comes to the border centre.
  void WheelZoom(int delta, CFPoint& point);
  void SetViewAngleAtPaperPoint(const CFPoint& p, double angle);
  void TransformViewCenter(const CFTransform& modelTransform);

  // --- Layers shown
  // Entries are layer numbers as text or layer names. With listShowsLayers
  // 0 the listed layers are hidden, with 1 they are the only ones shown.
  [[nodiscard]] const QStringList& GetLayerList() const { return m_layerList; }
  void ClearLayerList() {
    m_layerList.clear();
    InvalidateContents();
  }
  // An existing layer's name is kept as its number; no duplicates by case.
  void AddLayerName(const QString& text);
  [[nodiscard]] bool GetListShowsLayers() const { return m_listShowsLayers != 0; }
  void SetListShowsLayers(bool on) {
    m_listShowsLayers = on ? 1 : 0;
    InvalidateContents();
  }
  [[nodiscard]] int FindLayerEntry(int layer) const;
  [[nodiscard]] bool ShowsLayer(int layer) const;
  // One entry per layer number below the limit: shown in this viewport.
  [[nodiscard]] std::vector<bool> GetLayerVisibility() const;
  // The hidden layers become the list (listShowsLayers 0); the contents are rebuilt.
  void SetLayerVisibility(const std::vector<bool>& shown);
  [[nodiscard]] const LayerPropertyMap& GetLayerPropertyMap() const { return m_layerPropertyMap; }
  LayerPropertyMap& LayerProperties() { return m_layerPropertyMap; }
  [[nodiscard]] bool GetIncludeErased() const { return m_includeErased != 0; }
  void SetIncludeErased(bool on) {
    m_includeErased = on ? 1 : 0;
    InvalidateContents();
  }

  // --- Names kept as extended data
  void SetName(const QString& name) override;
  void GetName(QString& name) const override;
  void SetNote(const QString& note);
  [[nodiscard]] QString GetNote() const;
  void SetEditBatchFile(const QString& path);
  [[nodiscard]] QString GetEditBatchFile() const;

  // --- The layers of external references as this viewport shows them, by
  // the reference's name (its file name without folder and extension)
  [[nodiscard]] bool GetXRefLayerBits(const QString& name, std::vector<bool>& bits) const;
  void SetXRefLayerBits(const QString& name, const std::vector<bool>& bits);
  // Keeps bits the viewport holds for the name already.
  void AddXRefLayerBits(const QString& name, const std::vector<bool>& bits);
  // The name a reference of the path is known by here.
  static QString XRefLayerName(const QString& path);

  // --- The objects shown (ViewportContents.cpp)
  // The model objects on shown layers, less viewports; rebuilt only when the
  // model array or its stamp (renewed by changes made to objects in place)
  // changed since it was built.
  const CDrawObjectPtrArray& GetShownObjects();
  void SetFixedObjects(const CDrawObjectPtrArray& objects);
  [[nodiscard]] bool HasFixedObjects() const { return !m_fixedObjects.IsEmpty(); }
  void InvalidateContents();
  [[nodiscard]] bool IsCacheValid(const CDrawObjectArray& model) const;

  // --- Geometry (ViewportGeometry.cpp)
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  bool ContainsPoint(const CFPoint& p) const override;
  bool IsInsideRect(const CFRect& r) const override;
  bool AnyVertexInRect(const CFRect& r) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  // The border moves; the model stays where it is.
  void Transform(const CFTransform& t) override;
  // Polygon vertices, else the rectangle's corners or the circle's four
  // side points (lower, right, upper, left).
  int GetGripCount() const override;
  bool GetGripPoint(CFPoint& p, int index) const override;
  // The model keeps its place on paper; a rectangle (also a closed
  // five-vertex polygon that is one) stays a rectangle.
  bool MoveGrip(int index, const CFPoint& p) override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;

  // --- Drawing (ViewportDrawing.cpp)
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void DrawBorder(CWorldDC* dc, const CFTransform& t, int drawOption);

private:
  // Moves the view so that the model point lies on the paper point again.
  void KeepModelPointAt(const CFPoint& model, const CFPoint& paper);
  void ClearRecordKeys();
  void StoreLayerDataAsXData();
  void ReadLayerDataFromXData();

  double m_scale = 1.0;
  CFPoint m_viewCenter;
  QStringList m_layerList;
  int m_borderHidden = 0;
  int m_borderHighlighted = 0;
  int m_zoomLocked = 0;
  int m_listShowsLayers = 0;
  double m_viewAngle = 0.0;
  int m_borderKind = kRectangleBorder;
  int m_opaque = 0;
  double m_referenceScale = 1.0;
  double m_referenceAngle = 0.0;
  double m_linetypeScale = -1.0;
  std::vector<CPolylineVertex> m_polylineBorder;
  double m_previousScale = 1.0;
  CFPoint m_previousCenter;
  int m_includeErased = 0;
  int m_mapColor = -1;
  double m_pendingZoom = 0.0;
  double m_pendingAngle = 0.0;
  int m_useCenter = 0;
  LayerPropertyMap m_layerPropertyMap;
  // Borrowed model objects; valid only while the model array's generation
  // and size are those it was built from, so no entry is read after the
  // array could have deleted it.
  CDrawObjectPtrArray m_objectCache;
  const CDrawObjectArray* m_cacheSource = nullptr;
  std::uint64_t m_cacheGeneration = 0;
  qsizetype m_cacheSourceSize = -1;
  int m_cacheSourceStamp = -1;
  CDrawObjectPtrArray m_fixedObjects;
};
