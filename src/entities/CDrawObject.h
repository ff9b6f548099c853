// CDrawObject, the base class of every drawing entity: its members (vertices,
// layer, colour, width, linetype, undo and draw marks, extended data), the
// whole virtual protocol with its base behaviour, and the stored base record.
// The bodies are split by topic: CDrawObject.cpp (members, accessors, copies,
// protocol defaults), DrawObjectRecord.cpp (stored record),
// DrawObjectGeometry.cpp (vertices, hit tests, transforms, extents),
// DrawObjectProperties.cpp (property texts and lists, properties held as
// extended data), DrawObjectDrawing.cpp (drawing and pens),
// DrawObjectParameters.cpp and DrawObjectSnaps.cpp (parameter and snap entries).
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/Point3D.h"
#include "geometry/SmallVector.h"
#include "platform/ColorRef.h"
#include "platform/RuntimeClass.h"
#include "util/InternTable.h"
#include "util/ObjectTypeNames.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BatchCommandWriter;
class CArchive;
class CDefinition;
class CDefinitionPtrArray;
class CDrawObjectArray;
class CDrawObjectPtrArray;
class CFSize;
class CLayerTable;
class CPenCache;
class CSnapMarkList;
class SnapTrackerServices;
class CViewWorld;
class CWorldDC;
class DrawObjectDocument;
class CPen;
class XDataMgr;
class QByteArray;
class CBoundedAreaObject;
class CompactXDataForm;
class IContourObject;
class IDimensionObject;
class ISurveyPointObject;
class ReadNameLookups;
struct SurfaceFaceView;
struct DrawPartsOptions;
struct LinetypeFileLine;

// The colour value that means "no colour of its own: the layer's colour applies".
inline constexpr COLORREF kColorByLayer = 0x99999999u;
// What a distance answers when nothing is found.
inline constexpr double kNoDistance = 3.4028234663852886e38;
// GetProperties' height of objects that have none.
inline constexpr double kNoHeight = -99999.0;

// An entity's own data kept in the base's side record (a line's label pieces).
class DrawObjectCache {
public:
  virtual ~DrawObjectCache() = default;
};

// The base's values most entities never set, allocated on first use.
struct DrawObjectExtras {
  DrawObjectExtras();
  ~DrawObjectExtras();
  double storedValue = 0.0;
  int recordVersion = 0;
  int storedInt = 0;
  std::unique_ptr<XDataMgr> xData;
  // The extents of entities whose box is costly to compute.
  CFRect extents;
  std::unique_ptr<DrawObjectCache> entityCache;
};

// The vertices of an entity: lines and arcs keep theirs inline.
using VertexArray = SmallVector<CFPoint, 2>;

// While one lives, objects made on its thread by their default constructor
// are made for a record to be read into: their layer and linetype stay 0
// without the tables' names, which the record's base part sets right after.
class MadeForReading {
public:
  MadeForReading();
  ~MadeForReading();
  MadeForReading(const MadeForReading&) = delete;
  MadeForReading& operator=(const MadeForReading&) = delete;

private:
  bool m_outer;
};

// Gives back the names this thread's readers keep at hand (the last few
// met), so a drawing thrown away or closed takes every name it brought.
void ForgetThreadRecentNames();

class CDrawObject : public CObject, public CNameableObject {
  DECLARE_SERIAL(CDrawObject)

public:
  // Colour 0, width 0, linetype 0, layer 0 (with layer 0's name), file
  // version from the current document (1 without one).
  CDrawObject();
  CDrawObject(COLORREF color, int width, int layer, int lineType);
  ~CDrawObject() override;
  CDrawObject(const CDrawObject&) = delete;
  CDrawObject& operator=(const CDrawObject&) = delete;

  // =====================================================================
  // Framework and drawing
  // =====================================================================

  // The base record (layer, colour, width, linetype, stored values, names,
  // vertices, extended data from file version 4) for the object's file
  // version. Reading takes the current document unless SetDocument named one
  // before, then reconciles the layer and linetype names with it. Damaged
  // input raises CArchiveException or CInvalidArgException.
  void Serialize(CArchive& ar) override;
  // Reading only, for a kind stored as the base record alone: reads a record
  // in its common form (names of fewer than 255 bytes, no extended data) from
  // its own bytes, as Serialize reads it, when it fills them exactly; false,
  // with the object untouched, for any other, which Serialize reads.
  bool ReadPlainBaseRecord(QByteArrayView record);

  // Draws the geometry; the base keeps the paint warning "%d DrawIt Not
  // Implemented - Please Fix" (display/PaintWarnings).
  virtual void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption);
  // The drawing frame: skips erased objects, selects the pen, calls DrawIt.
  void Draw(CWorldDC* dc, const CFTransform& t, const CFRect& clip, int drawOption, int markOption);
  // Draw with an empty clip rectangle.
  void DrawUnclipped(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption);
  // Appends sample points in device coordinates; the base does nothing.
  virtual void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                               int& count) const;
  // The definition the object places; none in the base.
  virtual CDefinition* GetDefinition() const { return nullptr; }
  // The object drawn in the background colour, covering what lies under it;
  // with fill set filled component definitions paint their area as well.
  // The base draws nothing.
  virtual void DrawBlotOut(CWorldDC* /*dc*/, const CFTransform& /*t*/, bool /*fill*/) {}

  // =====================================================================
  // Hit testing, selection and transforms
  // =====================================================================

  // Distance from the point to the object under a transform.
  double DistanceToPointXf(const CFTransform& t, const CFPoint& p, CFPoint& nearest, int& part) const;
  // part = 0, then DistanceToPoint.
  double DistanceToPointPart(const CFPoint& p, CFPoint& nearest, int& part) const;
  // Distance from the point to the vertex polyline; kNoDistance without vertices.
  virtual double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const;
  // The vertex nearest to the point and its index.
  double NearestVertex(const CFPoint& p, CFPoint& vertex, int& index) const;
  // The nearer of the first and the last vertex.
  double NearestEndPoint(const CFPoint& p, CFPoint& vertex, int& index) const;
  // True when the nearer end point lies closer than the tolerance.
  bool IsEndPointNear(const CFPoint& p, double tolerance) const;
  // Window selection; forwards to IsInsideRect.
  virtual bool IsInsideWindow(const CFRect& r) const;
  // True when the extents lie inside the rectangle, edges included.
  virtual bool IsInsideRect(const CFRect& r) const;
  // AnyVertexInRect, else CrossesRect.
  bool IntersectsRect(const CFTransform& t, const CFRect& r, int option) const;
  // The entity's own crossing test; the base answers false.
  virtual bool CrossesRect(const CFTransform& /*t*/, const CFRect& /*r*/, int /*option*/) const {
    return false;
  }
  // True when a vertex lies inside the rectangle, edges included.
  virtual bool AnyVertexInRect(const CFRect& r) const;
  // Point-in-polygon test (false for fewer than 2 polygon points).
  static bool IsPointInPolygon(const std::vector<CFPoint>& polygon, const CFPoint& p);
  // Applies the transform (Transform); text, dimensions and curves replace it.
  virtual void Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t);
  // Rotates every vertex about the origin (radians); 0 does nothing.
  virtual void Rotate(double angle);
  // Moves the vertices inside the polygon.
  void StretchInPolygon(const CFTransform& t, const std::vector<CFPoint>& polygon);
  // Moves the vertices inside the rectangle; every vertex for a 0 x 0 rectangle.
  virtual void StretchInRect(const CFTransform& t, const CFRect& r);
  // Transforms the whole object (StretchInRect with the empty rectangle).
  virtual void Transform(const CFTransform& t);
  // A pure translation only; false for any other transform.
  virtual bool Move(const CFTransform& t);
  // True when the point lies inside a closed object.
  virtual bool ContainsPoint(const CFPoint& p) const;
  // GetVertexCount.
  virtual int GetGripCount() const;
  // Vertex.
  virtual bool GetGripPoint(CFPoint& p, int index) const;
  // Distance for picking inside closed objects or near open ones.
  double DistanceInsideOrNear(const CFPoint& p, const CFPoint& reference) const;
  // Window-polygon selection.
  bool IsInsidePolygon(const CFTransform& t, const std::vector<CFPoint>& polygon, int option) const;
  // Crossing-polygon or fence selection.
  bool CrossesPolygon(const CFTransform& t, const std::vector<CFPoint>& polygon, bool closed,
                      int option) const;
  // An entity's own answer for the two polygon tests; 0 (undecided) in the base.
  virtual int PolygonTestOwn(const CFTransform& /*t*/, const std::vector<CFPoint>& /*polygon*/,
                             int /*option*/) const {
    return 0;
  }

  // =====================================================================
  // Properties
  // =====================================================================

  // Stores the colour; the cached palette index is recomputed on demand.
  virtual void SetColor(COLORREF rgb);
  // For an index below 256: the palette colour of that index.
  virtual void SetColorIndex(int index);
  // True when the colour is not kColorByLayer.
  bool HasOwnColor() const;
  // The layer's linetype when taken by layer, else GetDrawLineType.
  int GetEffectiveLineType() const;
  // The layer's linetype name when taken by layer, else the stored name.
  void GetEffectiveLineTypeName(QString& name) const;
  // The layer's palette colour when taken by layer, else the stored colour.
  COLORREF GetEffectiveColor() const;
  // The layer's colour number when "XBLCOLOR" is 1, else GetColorIndex.
  int GetEffectiveColorIndex() const;
  // The layer's width when taken by layer, else the stored width.
  int GetEffectiveWidth() const;
  // GetLayer; components and survey points answer their parts' layers.
  virtual int GetPartLayer(int part) const;
  // The layer number; -1 is first resolved from the stored name.
  int GetLayer() const;
  // False while GetLayer would first resolve the number (through the shared layer table).
  bool IsLayerResolved() const { return m_layer != -1; }
  // Answers 1; components and survey points count their parts.
  virtual int GetPartCount() const { return 1; }
  // Stores the number and the layer table's own name for it.
  virtual void SetLayer(int layer);
  // A layer name, or a number given as text.
  void SetLayerByText(const QString& text);
  void SetWidth(int width);
  // Stores the number and the linetype table's name for it (0 for a flagged record).
  virtual void SetLineType(int lineType);
  // Strokes the approximating polyline under the transform with the named
  // linetype; 1 when drawn.
  virtual int DrawWithLineType(CWorldDC* dc, const QString& lineTypeName, const CFTransform& t);
  // DrawWithLineType with the stored linetype name.
  virtual int DrawLineTyped(CWorldDC* dc, const CFTransform& t);
  // Multiplies x and y of every vertex by the factors.
  virtual void ScaleXY(const CFPoint& factors);
  // ExplodeXf with no definitions and the identity. New pieces are appended to
  // result, which owns them.
  virtual void Explode(CDrawObjectArray& result);
  // Does nothing; entities that can be exploded replace it. definitions may be null.
  virtual void ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& /*result*/,
                         const CFTransform& /*t*/) {}
  // Answers 0.
  virtual bool CanExplode() const { return false; }
  // Answers 1.
  virtual bool IsPlainGeometry() const { return true; }
  // Adds the names of the text pieces of the object's linetype.
  void CollectLineTypeNames(QStringList& names) const;
  // DrawMarkerAtPoint with the first vertex.
  int DrawVertexMarker(CWorldDC* dc, int mode, const CPen* pen);

  // =====================================================================
  // Elevations and vertices
  // =====================================================================

  // The vertex with its elevation ("3D%d"; a compact surface face's from its mesh).
  virtual void Get3DVertex(Point3D& p, int index) const;
  // SetVertex and the elevation "3D%d".
  void Set3DVertex(int index, double x, double y, double z);
  // Box of all vertices with their elevations.
  void Get3DVertices(Box3D& box) const;
  // All vertices with their elevations (0 without any).
  void Get3DPoints(std::vector<Point3D>& points) const;
  virtual int GetVertexCount() const;
  void AddVertex(const CFPoint& p);
  // The vertex; the origin for an index out of range.
  CFPoint Vertex(int index) const;
  // Sets (growing the array with origin points) and invalidates the extents;
  // a negative index is ignored.
  virtual void SetVertex(int index, const CFPoint& p);
  // SetVertex; answers true.
  virtual bool MoveGrip(int index, const CFPoint& p);
  // The first vertex.
  void GetReferencePoint(CFPoint& p) const;
  void GetFirstVertex(CFPoint& p) const;
  void GetLastVertex(CFPoint& p) const;
  // The end opposite to the vertex nearest to the point.
  void GetFarEnd(CFPoint& out, const CFPoint& p) const;
  // GetFirstVertex when first, else GetLastVertex.
  void GetEndVertex(CFPoint& p, bool first) const;
  // The vertex found by NearestVertex; origin and index -1 when none.
  virtual void NearestVertexPoint(CFPoint& out, const CFPoint& p, int& index) const;
  // The same with NearestEndPoint.
  void NearestEndPointPoint(CFPoint& out, const CFPoint& p, int& index) const;
  // Answers 0; curves append their points with elevations.
  virtual int GetPolyline3DXf(std::vector<Point3D>& /*points*/, int /*option*/,
                              const CFTransform& /*t*/) const {
    return 0;
  }
  // Answers 0; most entities forward to GetPolylineXf with the identity.
  virtual int GetPolyline(std::vector<CFPoint>& /*points*/, int /*option*/) const { return 0; }
  // Answers 0; geometric entities append their approximating points.
  virtual int GetPolylineXf(std::vector<CFPoint>& /*points*/, const CFTransform& /*t*/,
                            int /*segments*/) const {
    return 0;
  }

  // =====================================================================
  // Copies and extents
  // =====================================================================

  // A new object of the same class with Assign applied.
  virtual std::unique_ptr<CDrawObject> Clone() const;
  // Clone then Transform; circles and arcs replace it to become ellipses under
  // a non-uniform scale.
  virtual std::unique_ptr<CDrawObject> CloneTransformed(const CFTransform& t) const;
  // Clone with erase, highlight and draw marks cleared.
  std::unique_ptr<CDrawObject> Duplicate() const;
  // The drag image in the background colour (exclusive-or).
  void DrawDragImage(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption);
  // Copies the base part (not the stored double, undo levels, marks, extents, file version).
  void Assign(const CDrawObject* other);
  // Extents under a transform.
  virtual void GetExtentsXf(CFRect& r, const CFTransform& t) const;
  // GetExtentsXf with the identity.
  virtual void GetExtents(CFRect& r) const;
  // The stored colour.
  COLORREF GetColor() const { return m_color; }
  // The stored linetype; 99 for a component placement without its own colour
  // while written for a file before version 4.
  int GetLineType() const;
  // Writes the object as macro commands; answers 0 (no commands) in the base.
  virtual int WriteBatchCommands(BatchCommandWriter& /*writer*/) const { return 0; }
  // The layer, width, linetype and colour commands that open an entity's
  // batch commands.
  void WriteBatchProperties(BatchCommandWriter& writer) const;
  // Reverses the vertex order.
  virtual void Reverse();
  // Segments for the approximating polyline: the kind's (EntityKinds.def).
  [[nodiscard]] int GetPolylineSegments() const;
  // True when the object is not degenerate.
  virtual bool UsesLineType() const;
  virtual bool IsClosed() const { return false; }
  // Length under a transform; 0.0 in the base.
  virtual double GetLengthXf(const CFTransform& /*t*/) const { return 0.0; }
  // Chord factor for the world device context: the kind's (EntityKinds.def).
  [[nodiscard]] double GetChordFactor() const;
  // Answers 0; arcs and circles answer their data.
  virtual bool GetArcData(CFPoint& /*center*/, double& /*radius*/, double& /*start*/,
                          double& /*sweep*/) const {
    return false;
  }
  // Empties the stored layer name when the name is empty or equal (with case);
  // placements pass it on to their definition's members.
  virtual void ClearLayerNameIfSame(const QString& name);
  // True when a vertex lies strictly inside the rectangle.
  virtual bool AnyVertexInRectStrict(const CFRect& r) const;
  // Type, palette index, layer, linetype, width; height kNoHeight and empty texts.
  virtual void GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width,
                             double& height, QString& text1, QString& text2) const;
  // Parameter of the nearest point of the object (projection onto the vertex polyline).
  virtual bool GetParameterAtPoint(double& parameter, const CFPoint& p) const;
  virtual bool GetEndDirection(CFPoint& direction) const;
  // The four common properties in one line.
  void GetPropertyText(QString& text) const;
  // Forwards to GetPropertyText.
  virtual void GetInfoText(QString& text) const;
  // Does nothing; text, dimensions and components add their fonts.
  virtual void CollectFontNames(QStringList& /*names*/) const {}
  // Appends the five property lines; answers false.
  virtual bool GetPropertyList(QStringList& lines) const;
  // Applies the property lines; answers false.
  virtual bool SetPropertyList(const QStringList& lines);
  // Draws in the contrast colour with a solid pen; clears both highlight marks.
  int DrawSimple(CWorldDC* dc, int option);
  // Marks the cached extents as holding no point.
  virtual void InvalidateExtents();
  // Makes the object's properties the drawing's current ones.
  virtual void MakeCurrent();
  // Takes colour, layer, linetype and width of the source.
  virtual void MatchProperties(CDrawObject* source);
  // The document's current colour, layer, linetype and width.
  virtual void ApplyCurrentSettings();
  // Answers 0.0; lines answer their direction.
  virtual double GetAngle() const { return 0.0; }
  virtual void SetAngle(double /*angle*/) {}
  // Answers an empty text.
  virtual void GetName(QString& name) const { name.clear(); }
  virtual void SetName(const QString& /*name*/) {}
  // Answers 0.0; curves answer their length.
  virtual double GetLength() const { return 0.0; }
  // True for a vertex list that no entity can be built from.
  virtual bool IsInvalid() const;
  // Distance from the start to the parameter; false (0) when not found.
  virtual bool DistanceAtParameter(double parameter, double& distance) const;
  // Parameter at a distance from the start, by bisection.
  virtual bool ParameterAtDistance(double& parameter, double distance, double tolerance) const;
  // Parameter at a distance from a start parameter.
  virtual bool ParameterAtDistanceFrom(double& parameter, double start, double distance,
                                       double tolerance) const;
  // Answers 0.0; closed entities answer their area.
  virtual double GetArea() const { return 0.0; }
  // Answers 0.
  virtual bool IsSurfaceTriangle() const { return false; }
  // The type code written into the object list: GetTypeCode.
  virtual int GetStoredTypeCode(int fileVersion) const;
  // Answers 0; every entity answers its type code.
  int GetTypeCode() const override { return 0; }
  // The first vertex.
  virtual void GetStartPoint(CFPoint& p) const;
  // The last vertex.
  virtual void GetEndPoint(CFPoint& p) const;
  // SetVertex of vertex 0.
  virtual void SetStartPoint(const CFPoint& p);
  // SetVertex of the last vertex.
  virtual void SetEndPoint(const CFPoint& p);
  // The first vertex.
  virtual void GetCenter(CFPoint& p) const;
  // Answers false; curves make two new objects (the caller owns them).
  virtual bool SplitAtParameter(std::unique_ptr<CDrawObject>& /*first*/,
                                std::unique_ptr<CDrawObject>& /*second*/, double /*parameter*/) const {
    return false;
  }
  // Pieces between the sorted parameters; answers their number.
  virtual int SplitAtParameters(CDrawObjectArray& result, const std::vector<double>& parameters) const;
  // Answers false; curves answer the point.
  virtual bool PointAtParameter(CFPoint& /*p*/, double /*parameter*/) const { return false; }
  virtual bool Point3DAtParameter(Point3D& /*p*/, double /*parameter*/) const { return false; }
  virtual bool DirectionAtParameter(CFPoint& /*direction*/, double /*parameter*/) const { return false; }
  // A new curve at the distance to the left, or null.
  virtual std::unique_ptr<CDrawObject> Offset(double distance, double tolerance) const;
  // A plain Clone; curves extend or trim to the parameter.
  virtual std::unique_ptr<CDrawObject> ExtendStart(double parameter) const;
  virtual std::unique_ptr<CDrawObject> ExtendEnd(double parameter) const;
  // Parameter helpers built on the elementary curve operations.
  // The point at t moved by distance along the unit left normal of the direction there.
  bool OffsetPointAtParameter(CFPoint& p, double parameter, double distance) const;
  // Appends the points at from, from + step, ... below to, then at to; false at the
  // first point the object cannot give.
  bool SamplePointsAtParameters(std::vector<CFPoint>& points, double from, double to, double step) const;
  // The foot of the perpendicular from p and the parameter there (ProjectPointOnObject);
  // false when there is none. The base searches the parametric form numerically.
  virtual bool GetPerpendicularFoot(CFPoint& foot, double& parameter, const CFPoint& p) const;
  // The foot from the object's own parameter of p (GetParameterAtPoint), else
  // the numeric search: for the curves whose parameter finds the nearest point.
  bool FootByOwnParameter(CFPoint& foot, double& parameter, const CFPoint& p) const;
  // The nearest point as a span of a complex curve: an end when the foot lies beyond
  // it. The base answers GetPerpendicularFoot's numeric search.
  virtual bool GetNearestPointOnSpan(CFPoint& point, double& parameter, const CFPoint& p) const;
  // The point touched by a tangent from p and its parameter (TangentPointOnObject); ref
  // picks between candidates. The base searches the parametric form numerically.
  virtual bool GetTangentPoint(CFPoint& point, double& parameter, const CFPoint& p, const CFPoint& ref) const;
  // A quick length for listings: the vertex polyline (1.0 past 25 vertices);
  // lines, arcs and circles answer their length, points 0.
  virtual double ApproximateLength() const;
  // 1 - |unit(p - P(t)) . unit(direction at t)|: 1 on the normal at t; kNoDistance
  // without a direction.
  double PerpendicularityAt(const CFPoint& p, double parameter) const;
  // unit(p - P(t)) . unit(direction at t); kNoDistance without a direction.
  double DotWithDirectionAt(const CFPoint& p, double parameter) const;
  // The t from `from` towards `to` by step (either sign) with the smallest
  // PerpendicularityAt, and its point.
  bool ScanPerpendicularParameter(const CFPoint& p, double from, double to, double step, double& parameter,
                                  CFPoint& out) const;
  // The nearest perpendicular foot on the chords P(t)-P(t + step) for t from `from` below
  // `to`, with its parameter.
  bool ScanChordFoot(const CFPoint& p, double from, double to, double step, double& parameter,
                     CFPoint& out) const;
  // Whether the object shows in the context (colour filter and colour collection).
  bool IsVisibleInDC(CWorldDC* dc) const;
  // Fewer than two vertices, or all of them within 1e-5.
  bool IsDegenerate() const;
  // Parameter limits of extending and trimming; the bounds are those of the
  // drawing (lines reach past them).
  virtual double GetMinExtendParameter(const CFRect& /*bounds*/) const { return -0.5; }
  virtual double GetMaxExtendParameter(const CFRect& /*bounds*/) const { return 1.5; }
  // GetLengthXf with the identity.
  virtual double GetCharacteristicSize() const;
  // Texts and dimensions drawn above the rest; none in the base.
  virtual bool GetTopFlag() const { return false; }
  // Same type code and the same vertices, forwards or reversed.
  virtual bool IsDuplicateOf(CDrawObject* other) const;
  virtual bool IsBulgePolyline() const { return false; }
  virtual bool HasSegments() const { return false; }
  // A copy of the span under the point, owned by the caller; none in the base.
  virtual std::unique_ptr<CDrawObject> GetSegmentAt(const CFPoint& /*p*/) const { return nullptr; }
  // When not erased, marks the layer as in use in the table.
  virtual void MarkLayerUsed(CLayerTable& table);
  // GetLayer equals the layer.
  virtual bool IsOnLayer(int layer) const;
  // The linetype table's record of the stored name; none when unknown.
  const LinetypeFileLine* GetLineTypeRecord() const;
  // Snap candidates and measuring marks.
  bool AutoSnapPoint(CFPoint& p, double aperture, QString& kind) const;
  virtual int AddSnapCandidates(SnapTrackerServices& tracker) const;
  int AddEndPointTracking(CDrawObjectPtrArray& objects, const CFPoint& p, SnapTrackerServices& tracker) const;
  bool ProjectPoint(const CFPoint& p, CFPoint& out) const;
  int AddPercentMarks(const CFPoint& p, CSnapMarkList& marks) const;
  int AddDistanceMarks(int option, const CFPoint& p, CSnapMarkList& marks, bool fromPoint) const;
  // "Dist Start Pt" (kind 3), then a point every SnapDistanceValue along the
  // object both ways from it (kind 11; a closed object one way round). With
  // flag set lines, arcs and circles measure from the foot of `from`, other
  // kinds from the nearer end; without it from the nearer end (or middle of a
  // line or arc). Lines, arcs, circles and straight-or-bulge polylines are
  // measured in closed form.
  int OfferDistancePoints(const CFPoint& from, SnapTrackerServices& tracker, int flag) const;
  int GetNearestEndOrMid(const CFPoint& p, CFPoint& out, int& which) const;
  // The integer "DRAW_ORDER", -1 when missing.
  virtual int GetDrawOrder() const;
  // m_drawOrder and "DRAW_ORDER".
  void SetDrawOrder(int order);
  bool IsDrawOrderNormal() const;
  void SetDrawOrderNormal(bool normal);
  // Draw order 5, or the top flag.
  bool IsDrawnOnTop() const;
  void SetDrawnOnTop(bool onTop);

  // =====================================================================
  // Kind answers of the multi-trim command
  // =====================================================================

  // Whether a point lies on side A of the object as the edge multi-trim cuts
  // at: left of a line (not on it), inside a circle or an arc's circle; the
  // base takes IsOnCutSideAAt where the point projects (false where it
  // projects nowhere).
  [[nodiscard]] virtual bool IsOnCutSideA(const CFPoint& point) const;
  // Side A at a parameter: right of the direction there; false where the
  // object has no point or direction at it.
  [[nodiscard]] bool IsOnCutSideAAt(const CFPoint& point, double parameter) const;

  // =====================================================================
  // Capabilities: interfaces of one subsystem that an entity opts into by
  // deriving from the interface and answering itself here.
  // =====================================================================

  // Contour commands and the contour linetype (entities/ContourCapable.h).
  virtual IContourObject* AsContour() { return nullptr; }
  const IContourObject* AsContour() const { return const_cast<CDrawObject*>(this)->AsContour(); }
  // Survey point number, description and labels (entities/SurveyPointCapable.h).
  virtual ISurveyPointObject* AsSurveyPoint() { return nullptr; }
  const ISurveyPointObject* AsSurveyPoint() const { return const_cast<CDrawObject*>(this)->AsSurveyPoint(); }
  // Settings, texts and pieces of dimensions (entities/DimensionCapable.h).
  virtual IDimensionObject* AsDimension() { return nullptr; }
  const IDimensionObject* AsDimension() const { return const_cast<CDrawObject*>(this)->AsDimension(); }
  // The boundary set and loops of fills and hatches (entities/FillBoundary.h).
  virtual CBoundedAreaObject* AsBoundedArea() { return nullptr; }
  const CBoundedAreaObject* AsBoundedArea() const { return const_cast<CDrawObject*>(this)->AsBoundedArea(); }
  // Terrain surface readers (entities/SurfaceFaceView.h). The base answers
  // from the "SURFTRI" mark and the vertex elevations; a kind that keeps its
  // face elsewhere answers both itself.
  [[nodiscard]] bool HoldsSurfaceFace() const override;
  [[nodiscard]] virtual SurfaceFaceView AsSurfaceFace() const;
  // The normal stored for a face's vertex: "NORMX%d", "NORMY%d", "NORMZ%d".
  [[nodiscard]] virtual Point3D StoredFaceNormal(int index) const;

  // =====================================================================
  // Non-virtual operations
  // =====================================================================

  // --- Colour, width, layer, linetype
  // The palette index of the colour (cached; exact match, else nearest).
  int GetColorIndex() const;
  int GetWidth() const { return m_width; }
  QString GetLayerName() const { return m_layerName.Text(); }
  QString GetLineTypeName() const { return m_lineTypeName.Text(); }
  // Finds the stored linetype name (number as hint); true when found with its
  // first flag set. False when the object takes no linetype.
  bool LookupLineType(int& number) const;
  // m_lineType, else the table's number of the stored name, else 0.
  int ResolveLineTypeNumber() const;
  // m_lineType unless an erased dithered image asks for the dither linetype.
  int GetDrawLineType() const;
  bool IsColorByLayer() const;
  bool IsWidthByLayer() const;
  bool IsLineTypeByLayer() const;
  void SetColorByLayer(bool flag);
  void SetWidthByLayer(bool flag);
  void SetLineTypeByLayer(bool flag);

  // --- Levels and marks
  bool IsErased() const { return m_eraseState != 0; }
  int GetEraseState() const { return m_eraseState; }
  void SetEraseLevel(int level) { m_eraseState = level; }
  // Stores the erase state and clears the erase marks.
  void MarkErased(int level);
  int GetUndoLevel() const { return m_createLevel; }
  void SetUndoLevel(int level) { m_createLevel = level; }
  int GetEraseUndoLevel() const { return m_eraseLevel; }
  void SetEraseUndoLevel(int level) { m_eraseLevel = level; }
  bool IsHighlighted() const { return m_highlighted != 0; }
  void SetHighlighted(bool flag) { m_highlighted = flag ? 1 : 0; }
  int GetObjectId() const { return m_objectId; }
  void SetObjectId(int id) { m_objectId = id; }
  int GetFileVersion() const { return m_fileVersion; }
  void SetFileVersion(int version) { m_fileVersion = version; }
  void SetDocument(DrawObjectDocument* document) { m_document = document; }
  // m_document, else the current document (which is then kept).
  DrawObjectDocument* GetDocument() const;
  double GetStoredValue() const { return m_extras ? m_extras->storedValue : 0.0; }
  void SetStoredValue(double value);
  int GetStoredInt() const { return m_extras ? m_extras->storedInt : 0; }
  void SetStoredInt(int value);
  int GetRecordVersion() const { return m_extras ? m_extras->recordVersion : 0; }
  void SetRecordVersion(int version);

  // --- Extended values (the accessors create the manager on demand)
  XDataMgr& GetXDataMgr();
  // Null when the object has no extended data; values the entity holds in a
  // form of its own are made into the list first.
  const XDataMgr* FindXDataMgr() const {
    if (m_compactXData)
      ExpandCompactXData();
    return m_extras ? m_extras->xData.get() : nullptr;
  }
  // The object has extended values, in the list or in the entity's own form.
  [[nodiscard]] bool HasXData() const { return m_compactXData != 0 || (m_extras && m_extras->xData); }
  // The entity holds its extended values in its own form; no list is made.
  [[nodiscard]] bool HoldsCompactXData() const { return m_compactXData != 0; }
  // Replaces the whole list (null: none).
  void SetXData(std::unique_ptr<XDataMgr> xdata);
  double GetXDataDouble(const QString& name, int occurrence) const;
  void SetXDataDouble(const QString& name, int occurrence, double value);
  void AddXDataDouble(const QString& name, double value);
  int CountXDataDoubles(const QString& name) const;
  void RemoveXDataDoubles(const QString& name);
  QString GetXDataString(const QString& name, int occurrence) const;
  void SetXDataString(const QString& name, int occurrence, const QString& value);
  void RemoveXDataString(const QString& name);
  int GetXDataInt(const QString& name, int occurrence, bool missingIsMinusOne) const;
  int CountXDataInts(const QString& name) const;
  void SetXDataInt(const QString& name, int occurrence, int value);
  void RemoveXDataInt(const QString& name);
  // The blob's own bytes (not a copy) and their count; null and 0 when missing.
  const char* GetXDataBlob(const QString& name, int occurrence, int& length) const;
  void SetXDataBlob(const QString& name, int occurrence, const char* bytes, int length);
  void RemoveXDataBlob(const QString& name);
  // CNameableObject: occurrence 0, 0 when missing.
  int GetXDataInt(const QString& name) const override { return GetXDataInt(name, 0, false); }
  double GetXDataDouble(const QString& name) const override { return GetXDataDouble(name, 0); }
  bool IsPolylineType() const override { return IsBulgePolyline(); }
  // The name of the kind table's row for GetTypeCode.
  const char* GetKindName() const override;

  // --- Reading helpers
  // Applies the stored layer name to the target drawing (merge, rename, renumber).
  void ReconcileLayer(const QString& name, bool reconcile);
  // Stores the name and takes the table's number for it; true when found.
  bool ReconcileLineType(const QString& name);
  // Files before version 4: keeps the stored layer name consistent with m_layer.
  void ReresolveLayerName();
  // The reconciliation a record read with lookups was left (ReadNameLookups).
  void ReconcileReadNames() { ReconcileAfterRead(); }
  // Serialises a record embedded in another, with the nesting counter raised.
  void SerializeNested(CArchive& ar, bool nested);
  // Copies the smaller of the two lengths.
  static void CopyStoredBlock(void* target, const void* source, int storedLength, int expectedLength);

  // --- Vertices and extents
  double GetVertexX(int index) const;
  double GetVertexY(int index) const;
  void SetVertexX(int index, double x);
  void SetVertexY(int index, double y);
  // True when any vertex has a NaN coordinate.
  bool HasNaNVertex() const;
  const VertexArray& Vertices() const { return m_vertices; }
  // Value form of GetExtents.
  CFRect Extents() const {
    CFRect r;
    GetExtents(r);
    return r;
  }
  // Value forms of GetStartPoint and GetEndPoint.
  CFPoint StartPoint() const {
    CFPoint p;
    GetStartPoint(p);
    return p;
  }
  CFPoint EndPoint() const {
    CFPoint p;
    GetEndPoint(p);
    return p;
  }
  // Centre of the extents under the transform; true when they fit the size.
  bool FitsInSize(const CFTransform& t, const CFSize& size, CFPoint& center) const;
  // The valid cache itself under the identity, or its corners mapped by a
  // rotation-free transform; false when the cache cannot answer.
  bool GetCachedExtents(CFRect& r, const CFTransform& t) const;

  // --- Properties held as extended data
  bool HasAll3DPoints() const;
  bool HasAny3DPoint() const;
  virtual bool Has3DVertex(int index) const;
  void Add3DVertex(double x, double y, double z);
  bool HasZeroElevation() const;
  bool IsBreakline() const;
  void SetBreakline(bool flag);
  bool IsTinBorder() const;
  void SetTinBorder(bool flag);

  // --- Property texts
  // The "#" placeholder rules of dimension texts.
  static void SplitDimensionText(QString& text, QString& prefix, QString& suffix);
  static QString JoinDimensionText(const QString& text, const QString& prefix, const QString& suffix);

  // --- Drawing and pens
  // The pen for colour, width and style after the background, width and print rules.
  const CPen* SelectPen(CPenCache& cache, int style, int width, COLORREF color, int layer, bool highlight,
                        bool erase);
  // SelectPen with the current document's pen cache and the object's layer.
  const CPen* SelectPenForDocument(int style, int width, COLORREF color, bool highlight, bool erase);
  // The default print conversion of a width number.
  static int PrintWidth(int width);
  // The pen-table and print-width rules.
  void ApplyPrintRules(int& width, COLORREF& color, bool& highlight, bool erase);
  // Whether the outline must be drawn with linetype pieces.
  bool UsesLineTypePattern(CWorldDC* dc) const;
  // Blot-out drawing of dimension and leader parts.
  static void DrawPartsInColour(const std::vector<CDrawObject*>& parts, CWorldDC* dc, const CFTransform& t,
                                DrawPartsOptions& options, int colorIndex);
  // The vertex marker at the point; answers the mode.
  int DrawMarkerAtPoint(const CFPoint& p, CWorldDC* dc, int mode, const CPen* pen);

  // --- Marks for one draw, set by the view and the document and cleared after it
  // 0, 1 (erase) or 2 (erase a dithered object's pieces).
  [[nodiscard]] int GetDrawErase() const { return m_drawErase; }
  void SetDrawErase(int mode) { m_drawErase = unsigned(mode) & 3u; }
  // Vertex marks of a highlighted object.
  [[nodiscard]] bool IsDrawHighlightA() const { return m_drawHighlightA != 0; }
  void SetDrawHighlightA(bool on) { m_drawHighlightA = on ? 1 : 0; }
  // The highlight pen.
  [[nodiscard]] bool IsDrawHighlightB() const { return m_drawHighlightB != 0; }
  void SetDrawHighlightB(bool on) { m_drawHighlightB = on ? 1 : 0; }
  [[nodiscard]] bool IsEraseDithered() const { return m_eraseDithered != 0; }
  void SetEraseDithered(bool on) { m_eraseDithered = on ? 1 : 0; }
  // A solid pen whatever the linetype.
  [[nodiscard]] bool UsesPlainPen() const { return m_plainPen != 0; }
  void SetPlainPen(bool on) { m_plainPen = on ? 1 : 0; }
  // The own colour even where the view draws everything black.
  [[nodiscard]] bool KeepsColor() const { return m_keepColor != 0; }
  void SetKeepColor(bool on) { m_keepColor = on ? 1 : 0; }

private:
  // Marks of one draw, packed: a large drawing holds millions of entities.
  unsigned m_plainPen : 1 = 0;
  unsigned m_highlighted : 1 = 0;
  unsigned m_drawHighlightA : 1 = 0;
  unsigned m_drawHighlightB : 1 = 0;
  unsigned m_eraseDithered : 1 = 0;
  unsigned m_keepColor : 1 = 0;
  unsigned m_drawErase : 2 = 0;
  // The extended values are in the entity's own form (see ExpandCompactXData).
  mutable unsigned m_compactXData : 1 = 0;

protected:
  // --- Extended values an entity holds in a form of its own (survey points):
  // entities/CompactXData.h; null for every other kind.
  [[nodiscard]] virtual const CompactXDataForm* CompactForm() const { return nullptr; }
  // The own form made into the list (nothing without one).
  void ExpandCompactXData() const;
  void SetHoldsCompactXData(bool on) { m_compactXData = on ? 1 : 0; }

  // Constructor work shared by both constructors.
  void CommonInit();
  // Made in the style of an object already set up: its colour, width, layer
  // and linetype with their names and its file version, without looking them
  // up again (objects made by the million in one style).
  struct LikeObject {};
  CDrawObject(LikeObject, const CDrawObject& like);
  // Reads the base record; the reconciliation follows in Serialize.
  void ReadBaseRecord(CArchive& ar);
  // What Serialize does once the base record is read: the document, the names.
  void FinishBaseRead();
  void WriteBaseRecord(CArchive& ar);
  // Reconciles layer and linetype names after a record was read.
  void ReconcileAfterRead();
  // ReconcileAfterRead through the lookups when it would change no table and
  // tell nothing; false, changing nothing, otherwise.
  bool ReconcilePlainly(ReadNameLookups& lookups);
  // The side record, created on first use.
  DrawObjectExtras& Extras() const;
  // The extents cache of entities that keep one (in the side record).
  CFRect& ExtentsCache() const { return Extras().extents; }
  // The entity's own cache in the side record; null when none was set.
  DrawObjectCache* GetEntityCache() const { return m_extras ? m_extras->entityCache.get() : nullptr; }
  void SetEntityCache(std::unique_ptr<DrawObjectCache> cache) const;

  VertexArray m_vertices;
  mutable DrawObjectDocument* m_document = nullptr;
  mutable std::unique_ptr<DrawObjectExtras> m_extras;
  COLORREF m_color = 0;
  int m_width = 0;
  mutable int m_layer = 0;
  int m_lineType = 0;
  InternedString m_layerName;
  InternedString m_lineTypeName;
  int m_objectId = 0;
  int m_eraseState = 0;
  int m_createLevel = 0;
  int m_eraseLevel = 0;
  mutable int m_colorIndex = -1;
  int m_fileVersion = 1;

public:
  // Device sampling of a world polyline for curves: each segment, mapped by
  // the transform, gets |larger of dx, dy| / worldStep points (held within
  // 3..50, both ends included), appended as device points of the view.
  static void AppendDevicePointsAlongPolyline(const std::vector<CFPoint>& polyline, const CFTransform& t,
                                              const CViewWorld& view, double worldStep,
                                              std::vector<CFPoint>& devicePoints);
};
