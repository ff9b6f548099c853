// CSnapPreviewTracker, the auto-snap preview: finds the object under the
// resting cursor (and a second one for intersections), collects the points a
// pick would snap to, keeps sticky points and snap-offset nodes in front of
// them, and answers which candidate a pick takes.
#pragma once

#include "commands/SnapObjectIndex.h"
#include "entities/SnapCandidates.h"
#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CDrawObjectPtrArray;
class CViewWorld;

// The running command's rubber-band line, the base of the perpendicular and
// tangent candidates.
struct SnapRubberLine {
  CFPoint start;
  CFPoint end;
  bool shown = false;
};

class CSnapPreviewTracker : public SnapTrackerServices {
public:
  using RubberLine = SnapRubberLine;

  CSnapPreviewTracker();
  ~CSnapPreviewTracker() override;
  CSnapPreviewTracker(const CSnapPreviewTracker&) = delete;
  CSnapPreviewTracker& operator=(const CSnapPreviewTracker&) = delete;

  // AutoSnapMode, but off when AutoSnapShowSnaps is 4.
  static bool IsAutoSnapOn();
  // AutoSnapTolerance screen inches (Tolerance when that is not positive) as
  // a world length of the view.
  static double GetAutoSnapTolerance(const CViewWorld& view);
  // The view whose zoom turns screen tolerances into world lengths.
  void SetView(const CViewWorld* view) { m_view = view; }
  double GetTolerance() const;

  // ---- Hover
  // Looks for the object under the cursor among the displayed objects, from
  // the top of the drawing order; a hovered object that is still near is
  // kept. True when an object is hovered afterwards.
  bool ScanForObjects(CDrawObjectArray& objects, const CFPoint& cursor);
  // The same walk over the frame's quick list; with an index of that list
  // only the entries it answers near the cursor are tested, which finds the
  // same objects.
  bool ScanForObjects(const CDrawObjectPtrArray& list, const CFPoint& cursor,
                      const SnapObjectIndex* index = nullptr);
  // The types a scan looks at: point, line, arc, bezier, circle, complex
  // curve, ellipse, parabola and elliptical arc.
  static bool IsSnappableObject(CDrawObject& object);
  // The drawing's object that is hovered (not owned), or null.
  CDrawObject* GetHoveredSource() const { return m_hoveredSource; }
  CDrawObject* GetSecondSource() const { return m_secondSource; }
  // Forgets the hovered objects and empties the candidate list.
  void DropObjects();

  // The candidates at the marker point: offset nodes, sticky points, then
  // the hovered object's own points. Inactive: the list unchanged (an erase
  // gets back what was drawn).
  const std::vector<CSnapPoint>& CollectCandidates(const CFPoint& point, bool active,
                                                   const RubberLine& rubber = RubberLine());
  const std::vector<CSnapPoint>& GetCandidates() const { return m_candidates; }

  // The candidate a pick at the point takes: offset nodes first, then the
  // candidate list; out is (x, y, value). index is its place in its list.
  bool PickNearest(const CFPoint& point, Point3D& out, int& index, bool skipObjectKind,
                   bool clearOffsetNodes);
  // The entry nearest the point among those closer than tol; the earlier
  // wins a tie; -1 when none.
  static int NearestCandidate(const std::vector<CSnapPoint>& list, const CFPoint& point, double tol);

  // ---- Candidates
  // The running command's base point never becomes a candidate.
  void SetReferencePoint(const CFPoint& p) { m_reference = p; }
  void ClearReferencePoint();
  // Within 0.1 of the reference point.
  bool IsAtReference(const CFPoint& p) const;
  // A candidate of the kind with the kind's label.
  void AddKindCandidate(const CFPoint& p, int kind);
  void AddCandidate(const CSnapPoint& point);
  // Removes a candidate at the same place first.
  void ReplaceCandidate(const CSnapPoint& point);
  void Offer3DPoint(double x, double y, double z, int kind, const QString& label);
  // The label AddKindCandidate gives a kind.
  static QString KindLabel(int kind);

  // ---- Sticky points and offset nodes
  // Appends unless a sticky point lies within 0.00001.
  void AddStickyPoint(const CSnapPoint& point);
  void AddOffsetNode(const CSnapPoint& point);
  bool HasStickyPoints() const { return !m_sticky.empty(); }
  bool HasOffsetNodes() const { return !m_offsetNodes.empty(); }
  const std::vector<CSnapPoint>& GetStickyPoints() const { return m_sticky; }
  const std::vector<CSnapPoint>& GetOffsetNodes() const { return m_offsetNodes; }
  // Empties the offset nodes and lifts their trap angle from the cursor.
  void ClearOffsetNodes();
  void ClearAll();

  // Appends each entry of from (Object entries skipped when asked) unless
  // one of into lies within 0.001 or it lies at the reference point; true
  // when any was left out.
  bool MergeCandidates(std::vector<CSnapPoint>& into, const std::vector<CSnapPoint>& from,
                       bool skipObjectKind) const;
  // A command's own points (kind 0): 0 when any was left out, else the
  // sticky count before, for TruncateSticky when the command ends.
  int AddStickyPoints(const std::vector<CFPoint>& points);
  // Shortens the sticky list to count entries when count is a valid index.
  void TruncateSticky(int count);
  // Removes the first sticky point within 0.1 of the point.
  void RemoveStickyNear(const CFPoint& p);
  // A locked point (kind 15) joins the sticky list.
  void AddLockedPoint(const CFPoint& p);

  // Tab over an object, or a pick of the AS command: the points of the
  // hovered object (else of the object under the cursor, the drawing's own,
  // may be null) at the marker point become sticky, with its crossings with
  // the sticky objects. commandRunning: a command asks for input.
  bool MakeSticky(const CFPoint& marker, bool commandRunning, CDrawObject* underCursor);
  // The SD command's start point: the object's distance points measured
  // from the point become sticky (flag as CDrawObject::OfferDistancePoints).
  void MakeObjectSticky(CDrawObject& object, const CFPoint& point, int flag);
  // The object's own candidates at the point join the sticky list; the
  // hovered object stays as it was.
  void CollectForObject(CDrawObject& object, const CFPoint& point);
  // How many objects had their points made sticky.
  size_t GetStickyObjectCount() const { return m_stickySources.size(); }

  // A (2n + 1)-square grid of offset nodes around the point, n the node
  // depth, spaced SnapOffsetDist and turned by the offset angle; with the
  // keep flag set they go to the sticky list instead. altHeld sets the flag
  // for the builds that follow. The spacing is SnapOffsetDist; depth, angle
  // and trap angle are the run's (SnapOffsetState.h).
  void ShowOffsetNodes(const CFPoint& p, int tag, bool altHeld = false);
  // The offset nodes join the sticky list.
  void KeepOffsetNodes();
  void SetKeepOffsetNodes(bool on) { m_keepOffsetNodes = on; }
  bool IsKeepingOffsetNodes() const { return m_keepOffsetNodes; }
  int GetOffsetTag() const { return m_offsetTag; }

  // The hover machinery follows auto-snap: switching on holds
  // AutoSnapPreviewDelay to 0.05..1 s and answers the interval in
  // milliseconds (0 when off). Either way the hovered objects go.
  int EnableHoverTimer(bool on);
  bool IsHoverTimerOn() const { return m_hoverTimerOn; }
  // Starts the timer that owns the ticks (interval in milliseconds) or stops
  // it (0); EnableHoverTimer calls it.
  void SetHoverTimerSwitch(std::function<void(int)> timerSwitch) { m_hoverTimerSwitch = std::move(timerSwitch); }
  // The still-cursor test at a screen position: within margin pixels of the
  // last position counts one more still tick, else the count and the rest
  // time start again there. True when the cursor moved.
  bool CheckMouseMoved(int x, int y, int margin);
  // One tick while the cursor rests: after 0.75 s of rest the hovered object
  // is tested again at a tenth of the tolerance and dropped when the cursor
  // crept off it. True when an object is still hovered (nothing to scan).
  bool OnHoverTick();
  int GetStillTicks() const { return m_stillTicks; }
  double GetHoverTime() const { return m_hoverTime; }

  // ---- What objects offer (SnapTrackerServices)
  void OfferSnapPoint(const CFPoint& p, int kind) override;
  void Offer3DSnapPoint(const Point3D& p, int kind, const QString& label) override;
  void OfferMark(const CSnapPoint& mark, bool replaceSame) override;
  bool IsHoverCurrent() override { return true; }
  bool IsHoverInProgress() const override { return m_scanRunning; }
  CFPoint GetHoverPoint() const override { return m_cursor; }

private:
  // The scan over count entries from the last one, or over those the index
  // answers near the cursor when given.
  bool Scan(qsizetype count, const std::function<CDrawObject*(qsizetype)>& entry,
            const SnapObjectIndex* index, const CFPoint& cursor);
  bool RetestObjects(double factor);
  bool CanIntersect(CDrawObject& a, CDrawObject& b) const;
  bool IsLongEnough(CDrawObject& object) const;
  double ScreenLength(double inches) const;
  bool Accepts(const CFPoint& p) const;
  void AddMidPoint(const CFPoint& point);
  void AddIntersection(const CFPoint& point);
  void AddPerpendicular(const CFPoint& point, const RubberLine& rubber);
  void AddTangent(const CFPoint& point, const RubberLine& rubber);
  void AddPercentPoints();
  void AddCenter();
  void AddObjectPoint(const CFPoint& point);
  void IntersectWithSticky(const CFPoint& point, std::vector<CSnapPoint>& out);
  void TakeObject(CDrawObject& object, const CFPoint& hoverStart);
  void ReleaseObjects();
  void AddStickySource(const CDrawObject& object);

  const CViewWorld* m_view = nullptr;
  std::vector<CSnapPoint> m_candidates;
  std::vector<CSnapPoint> m_sticky;
  std::vector<CSnapPoint> m_offsetNodes;
  CFPoint m_cursor;
  CFPoint m_hoverStart;
  CFPoint m_reference;
  bool m_scanRunning = false;
  std::unique_ptr<CDrawObject> m_hovered;
  std::unique_ptr<CDrawObject> m_second;
  CDrawObject* m_hoveredSource = nullptr;
  CDrawObject* m_secondSource = nullptr;
  int m_hoveredIndex = -1;
  std::vector<SnapObjectIndex::Near> m_near;  // the index's answer, kept for its storage
  // The drawing's objects made sticky, only compared, never followed.
  std::vector<const CDrawObject*> m_stickySources;
  // Copies of the sticky objects, for the crossings of later sticky objects.
  std::vector<std::unique_ptr<CDrawObject>> m_stickyObjects;
  bool m_keepOffsetNodes = false;
  int m_offsetTag = 0;
  bool m_hoverTimerOn = false;
  std::function<void(int)> m_hoverTimerSwitch;
  int m_stillTicks = 0;
  double m_hoverTime = 0.0;
  int m_lastX = -1;  // screen position of the last still-cursor test
  int m_lastY = -1;
  bool m_creptSinceTick = false;  // the cursor moved within the margin
  bool m_askedTabForSticky = false;
};

// The wheel over offset nodes: Ctrl+Alt steps the depth (1 to 10), Ctrl the
// angle (kept in 0..2 pi), Alt the spacing (never below 0). Only the sign of
// delta counts.
void AdjustSnapOffsetByWheel(bool ctrl, bool alt, int delta);
