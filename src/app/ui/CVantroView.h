// CVantroView, the drawing view: the widget in which the current drawing is
// shown and which receives every mouse event of the drawing area. It owns the
// world transform and a backing image of the design; paints render the
// drawing into the image, and immediate drawing (drag images, rubber bands,
// cursor marks) goes to the image in exclusive-or mode and repaints only the
// touched rectangle.
#pragma once

#include "app/DrawParams.h"
#include "app/DrawingChange.h"
#include "app/PointPaintIndex.h"
#include "app/ui/ViewSnapSearch.h"
#include "commands/CMouseInfo.h"
#include "display/CMagnifier.h"
#include "display/CViewWorld.h"
#include "display/ViewWindow.h"
#include "display/ui/ThreeDScene.h"
#include "entities/CDrawObject.h"  // the object arrays of DrawParams.h delete through it
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "geometry/Point3D.h"
#include "platform/ColorRef.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class CCommandProcessor;

class CCursorTextDlg;
class CDrawObjectPtrArray;
class PickCandidates;
class CSnapPreviewTracker;
class CTabSettings;
class DrawingTabsAccess;
class QKeyEvent;
class DrawingDocument;
class CViewport;
class CThreeDViewWidget;
class CWorldDC;
class DeviceContext;
class ViewSelectionIndex;
class PainterDeviceContext;
class QTimer;
class QWheelEvent;
class ViewInputTarget;
class SideMenuTarget;
class QPainter;

// Records of the XOR primitives that commands pass by value.
struct StatusPaneUpdate;

struct XorRectRecord {
  COLORREF color = 0;
  int rasterOp = 10;  // R2_NOTXORPEN
  CFPoint a;
  CFPoint b;
  int dashed = 0;
};
struct XorLineRecord {
  COLORREF color = 0;
  int kind = 0;
  CFPoint a;
  CFPoint b;
};
struct XorSegmentRecord {
  CFPoint a;
  CFPoint b;
  int thick = 0;
};
struct XorCircleRecord {
  CFPoint centre;
  CFPoint onCircle;
  int thick = 0;
};
struct XorArcRecord {
  int word = 0;
  int kind = 0;
  CFPoint p1;
  CFPoint p2;
  CFPoint p3;
};
struct TextCaretRecord {
  int rasterOp = 10;  // R2_NOTXORPEN
  CFPoint position;
  double height = 0.0;
  double angle = 0.0;  // radians
  int erase = 0;
};

// The view is its document's drawing-loop host while it lives: the loop
// reads and sets the view's redraw-interrupted flag and its pixel lengths.
// It listens to the document's changes and turns each into drawing.
class CVantroView : public QWidget, public DrawingLoopHost, public DrawingChangeListener {
  Q_OBJECT

public:
  // The frame makes the view the drawing area of its central widget,
  // new CVantroView(&document, frame), calls OnInitialUpdate once it is shown
  // (and after a drawing is loaded), and hands it the command processor with
  // SetInputTarget. The document stays the caller's.
  explicit CVantroView(DrawingDocument* document, QWidget* parent = nullptr);
  ~CVantroView() override;

  [[nodiscard]] DrawingDocument* GetDocument() const { return m_document; }
  CViewWorld& GetViewWorld() { return m_world; }
  // A world device context on the view's picture with its world transform;
  // what it draws shows on the window when it is deleted.
  std::unique_ptr<CWorldDC> CreateWorldDC();
  [[nodiscard]] const CViewWorld& GetViewWorld() const { return m_world; }
  CMouseInfo& GetMouseInfo() { return m_mouseInfo; }
  // The command processor's side of the mouse road; null: only the cursor is tracked.
  void SetInputTarget(ViewInputTarget* target) { m_inputTarget = target; }
  [[nodiscard]] ViewInputTarget* GetInputTarget() const { return m_inputTarget; }
  // The open side menu that follows the pointer (the tandem cursor); null for none.
  void SetSideMenu(SideMenuTarget* menu) { m_sideMenu = menu; }
  [[nodiscard]] SideMenuTarget* GetSideMenu() const { return m_sideMenu; }

  // ---- Lengths and tolerance (drawing units)
  [[nodiscard]] double ScreenToWorldLength(double inches) const override {
    return ScreenToWorldLengthFor(inches, m_world);
  }
  [[nodiscard]] double ScreenToWorldLengthFor(double inches, const CViewWorld& world) const;
  [[nodiscard]] double HundredthsToWorldLength(int n) const { return ScreenToWorldLength(n / 100.0); }
  // The Tolerance setting (at least 0.05 inch on screen) as a world length.
  [[nodiscard]] double GetPickTolerance() const;
  [[nodiscard]] bool IsWithinPickTolerance(double distance) const { return GetPickTolerance() >= distance; }

  // ---- Coordinates
  [[nodiscard]] CFPoint ClientToWorld(POINT p) const { return m_world.DeviceToWorld(p); }
  [[nodiscard]] POINT WorldToClient(const CFPoint& p) const { return m_world.WorldToDevice(p); }
  // Left and top from the bottom-left corner, right and bottom from the
  // top-right one: top comes out larger than bottom.
  [[nodiscard]] RECT WorldRectToClientRect(const CFRect& r) const;
  [[nodiscard]] CFRect GetVisibleWorldRect() const { return m_world.GetWorldRect(); }
  [[nodiscard]] CFPoint GetCursorWorldPoint() const;
  // Moves the system cursor there; the move it causes is skipped once.
  void MoveCursorToWorldPoint(const CFPoint& p);
  // Tablet button 1 acts as the middle mouse button at the world point.
  void TabletMiddleButton(const CFPoint& world, bool down);

  // ---- World window
  // The window shown; the margin is on when it equals the drawing's extents.
  void SetWorldWindow(const CFRect& r);
  [[nodiscard]] CFRect GetPrevWorldRect() const { return m_prevWorldRect; }
  // While on, a resize keeps the drawing's scale and its top left corner in
  // place instead of refitting the window shown (a side panel comes or goes).
  void SetKeepScaleOnResize(bool on) { m_keepScaleOnResize = on; }
  // The drawing's extents, or the default sheet for an empty drawing.
  [[nodiscard]] CFRect GetZoomAllRect() const;
  // Shows the window given (a tab's, as it was left), else the drawing's
  // extents; the paint that follows draws the drawing.
  void OnInitialUpdate(const std::optional<ViewWindow::SavedWindow>& window = std::nullopt);
  // The window as it stands, and shown again (fitted to the view's shape now).
  [[nodiscard]] ViewWindow::SavedWindow SaveWindow() const;
  void RestoreWindow(const ViewWindow::SavedWindow& saved);

  // ---- Background
  // Ignored while the background is fixed.
  void SetBackgroundColor(COLORREF color);
  [[nodiscard]] COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  void SetFixedBackground(bool on) { m_fixedBackground = on; }

  void SetSkipMouseMove(bool on) { m_skipMouseMove = on; }
  int TakeSkipMouseMove();
  // One-shot: the next mouse move is ignored.
  void SetSkipMouseMoveOnce() { m_skipMouseMoveOnce = true; }

  // ---- Painting (ViewPainting.cpp)
  // Paints the drawing into the backing image and repaints the window.
  void PaintNow();
  // The whole image is stale; the next paint renders it.
  void InvalidateDrawing();
  // The grid (draw 1) or its erasure (draw 0) on the output.
  void DrawGrid(DeviceContext& dc, int draw);
  // The same on the picture shown, without a repaint of the drawing.
  void DrawGridNow(int draw);
  // The image the window shows.
  [[nodiscard]] const QImage& GetBackingImage() const { return m_image; }
  // Ends the entity collection of a paint at once (cleared after every paint).
  void StopDrawing() { m_stopDrawing = true; }
  // The long-paint probe: 0 nothing pending, 1 a key press, 2 a wheel turn.
  // The application installs one that knows the pending input; tests install their own.
  void SetPendingInputProbe(std::function<int()> probe) { m_pendingInput = std::move(probe); }
  // The probe over the application's input-pending record (platform/InputPending).
  static int PendingInputKind();
  [[nodiscard]] bool WasPaintInterrupted() const { return m_paintInterrupted; }
  // ---- DrawingLoopHost
  // An interrupted redraw is repeated: the next paint event draws again.
  [[nodiscard]] bool IsRedrawInterrupted() const override { return m_paintInterrupted; }
  void SetRedrawInterrupted(bool on) override { m_paintInterrupted = on; }
  // The main frame's print-mode forwarder.
  bool OrderObjectsForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered) override;
  [[nodiscard]] int GetHighestLayerUsed() const { return m_highestLayer; }
  // Entities handed to the drawing loop by the last paint.
  [[nodiscard]] qsizetype GetLastPaintCount() const { return m_lastPaintCount; }
  [[nodiscard]] QString GetPromptText() const { return m_prompt; }
  void SetPrompt(const QString& text);

  // ---- The three-dimensional view (ViewThreeD.cpp)
  // Shows its window while a 3D view tab is current and hides it otherwise.
  void SyncThreeDView();
  // A new drawing: every list and the context are made afresh.
  void ResetThreeDView();
  [[nodiscard]] ThreeDSceneSource ThreeDSource();
  [[nodiscard]] CThreeDViewWidget* GetThreeDViewWidget() const { return m_threeDView; }
  void SetQuiet(bool on) { m_quiet = on; }

  // ---- Painting in slices (ViewPaintSlices.cpp)
  // A large drawing is rendered a slice at a time, with the event loop
  // running between slices: input is handled at once, and the picture
  // shown changes only when the render is whole. Off: one paint draws all.
  void SetSlicedPaint(bool on) { m_slicedPaintOn = on; }
  // A layout of at least this many objects is painted through the points'
  // level-of-detail index (PointPaintIndex), a smaller one by the walk over
  // every object; negative: always the full walk, the yardstick of checks.
  // By default, a layout of more objects than the view has pixels, where
  // points must share pixels at zoom all and the index pays.
  void SetPointIndexFrom(qsizetype objects) { m_pointIndexFrom = objects; }
  static constexpr qsizetype kPointIndexFromPixels = std::numeric_limits<qsizetype>::max();
  // The index describes the current layout as it stands.
  [[nodiscard]] bool HasCurrentPointIndex() const;
  [[nodiscard]] bool IsSlicedPaintRunning() const { return m_slices != nullptr; }
  // The render runs the points' index's collection, a piece a slice.
  [[nodiscard]] bool IsCollectingPoints() const;
  // How long one slice runs; 0: a single piece of work a slice.
  void SetSliceBudget(qint64 nanoseconds) { m_sliceBudgetNs = nanoseconds; }
  // A render in slices runs, or the paint asked for will start one.
  [[nodiscard]] bool IsSlicedPaintComing() const;
  // The index is being built a piece a slice after a sliced paint.
  [[nodiscard]] bool IsBuildingPointIndex() const { return m_pointIndexBuild != nullptr; }
  // Objects or entries a piece of that build.
  void SetPointIndexPiece(qsizetype piece) { m_pointIndexPiece = piece; }

  // ---- World window, wheel and pan (ViewPanWheel.cpp)
  // The window as every zoom sets it: the window shown becomes the previous
  // one; mode 0 repaints, 1 also turns the margin on, 2 leaves the repaint
  // to the next paint.
  // zoomAllCounted: GetZoomAllRect was asked just before and the drawing has
  // not changed since: what it counted is fitted again, not counted again.
  void SetWorldWindowMode(const CFRect& r, int mode, bool zoomAllCounted = false);
  // The document keeps the window shown, a hundredth of its larger side
  // wider all round: what a tab switch and a named view remember.
  void StoreShownViewRect();
  void SetPrevWorldRect(const CFRect& r) { m_prevWorldRect = r; }
  // Set by the zoom commands; the next plain wheel step records the window
  // shown as the previous one and clears it.
  void SetZoomChanged(bool on) { m_zoomChanged = on; }
  [[nodiscard]] bool IsZoomChanged() const { return m_zoomChanged; }
  // The wheel at a client position: with Ctrl, Shift or Alt (or when the
  // command wants every turn) the running command may take it; else
  // WheelStep. False when the wheel is turned off.
  bool OnMouseWheel(unsigned flags, int delta, POINT position);
  // The view's own wheel: a zoom about the point under the cursor, or on the
  // modifier path a step of the shown snap-offset nodes or a pan of a sixth
  // of the window.
  bool WheelStep(unsigned flags, int delta, POINT position, bool modifierPath);
  // One step of a middle-button drag: the picture scrolls; a final step (or
  // a rest) sets the panned window.
  void PanStep(POINT press, POINT current, bool final);
  // The rest timer's final pan step at the last pan position.
  void OnPanRestTimer();
  // The wheel-pan target in the client rectangle for the cursor position.
  static POINT PanTargetFromCursor(const RECT& client, POINT cursor, bool backwards);

  // ---- Pan-rest timer (ViewTimers.cpp)
  // 1 once the cursor went more than 5 pixels from the press in x or y.
  int PassedDragThreshold(int x, int y, int x0, int y0);
  [[nodiscard]] bool IsPanActive() const { return m_panning; }
  // 1 when the cursor rested at one pixel for two ticks in a row.
  int CheckPanRest(POINT cursor);
  void StartPanTimer();
  void StopPanTimer();
  // One tick of the 250 ms pan timer at the cursor position.
  void OnPanTimerTick(POINT cursor);
  [[nodiscard]] bool IsPanTimerArmed() const { return m_panTimerArmed; }

  // ---- Object drawing, drag images and cursor marks (ViewObjectDrawing.cpp)
  int DrawObjectsXf(const CFTransform& xf, const CDrawObjectPtrArray& objects, int mode, COLORREF color);
  int DrawObjects(const CDrawObjectPtrArray& objects, int mode, COLORREF color);
  int DrawObjectsXfPlain(const CFTransform& xf, const CDrawObjectPtrArray& objects);
  int EraseObjectsXf(const CFTransform& xf, const CDrawObjectPtrArray& objects);
  // The drag image; drawing it a second time removes it.
  void XorDrawObjectsXf(const CDrawObjectPtrArray& objects, const CFTransform& xf, const CFRect& drawRect,
                        bool forceBox);
  void XorDrawObject(CDrawObject* object, const CFTransform& xf);
  void XorDrawArray(const CDrawObjectPtrArray& objects, const CFTransform& xf);
  void XorDrawArrayEx(const CDrawObjectPtrArray& objects, const CFTransform& xf, bool forceBox);
  // The device points of the objects' drag image, at "DragDensity", into the
  // list; answers 0 with "HDDrag" on (the objects then draw themselves). A
  // build past one second thins out, and gives up after two.
  int OnBuildDragImage(const CDrawObjectPtrArray& objects, std::vector<POINT>& points);
  // Hides the cursor marks and arms or disarms the magnifier lens, never
  // while the lens is shown; a left release and Escape disarm it.
  void ToggleMagnifierMode();
  [[nodiscard]] bool IsMagnifierMode() const { return m_magnifierMode; }
  [[nodiscard]] const CMagnifier& GetMagnifier() const { return m_Magnifier; }
  // The picture as the window shows it, without the cursor marks.
  QImage CapturePicture();
  // Replaces the picture shown (the same size) and repaints.
  void ShowPicture(const QImage& picture);
  // The objects drawn plainly, where they lie, on an image of the colour that
  // covers the window pixels of the area (which may reach beyond the window).
  // Once drawing has taken the time limit it stops, and a crossed box over
  // the objects' extents in the rubber band colour stands for them.
  QImage RenderObjectsImage(const CDrawObjectPtrArray& objects, COLORREF background, const RECT& area,
                            double timeLimitSeconds);
  // The current layout's displayed objects on the background into a picture:
  // the drawing's extents (the zoom-all rectangle) fitted into the size
  // with the zoom-all margin, or with wholeView the window shown at the client size.
  // window receives the picture's world rectangle. Null for an empty size or
  // one that cannot be allocated. The view and its picture stay as they are.
  QImage RenderDrawingPicture(QSize size, COLORREF background, bool wholeView, CFRect& window);
  // Inverts each point as one pixel, only with "ShowDragImage" on and "HDDrag" off.
  int DrawDragPixels(const std::vector<POINT>& points);
  [[nodiscard]] CFRect GetDragBoxRect() const { return m_dragBoxRect; }
  void SetDragBoxRect(const CFRect& r) { m_dragBoxRect = r; }
  void XorRect(XorRectRecord record);
  void EraseLine(CFPoint a, CFPoint b);
  void XorLine(XorLineRecord record);
  void XorSegment(XorSegmentRecord record);
  void XorCircle(XorCircleRecord record);
  // The arc through three points; answers 1.
  int XorArc(const XorArcRecord& record);
  // A text caret: a stem of the height with two short serifs, turned by the
  // angle about its centre; answers 1.
  int DrawTextCaret(const TextCaretRecord& record);
  // Draws the array as the document draws it, without hiding the marks.
  int RedrawObjects(const CDrawObjectPtrArray& objects);
  // A filled red square of 10 by 10 pixels at the point.
  void DrawMarker(const CFPoint& p);
  void BeginForcedColor(CWorldDC& dc, int on, COLORREF color);
  void EndForcedColor(CWorldDC& dc);
  void ShowCursorMarks(bool show);
  void OnHideCursorMarks();
  void OnShowCursorMarks() { ShowCursorMarks(true); }
  // Repaints only what touches the world rectangle (grown by 10%).
  void RedrawWorldRect(const CFRect& r);
  // The device area the last region redraw painted.
  [[nodiscard]] RECT GetLastRedrawArea() const { return m_lastRedrawArea; }

  // ---- Selection windows and fences (ViewSelection.cpp)
  // The objects a selection may take: live, on a displayed layer the running
  // command may edit, and accepted by it; withLayerRules: not on a layer
  // locked or protected for it either.
  [[nodiscard]] bool IsSelectableObject(CDrawObject& object, bool withLayerRules) const;
  // The objects in the world rectangle, in array order, appended to objects.
  // Mode 1 takes those inside it, mode 0 those it crosses as well; a window
  // drawn from right to left (right below left: the corners as the user gave
  // them) takes crossing ones whatever the mode. With "Highlight" on and a
  // highlight value the found ones are drawn in the highlight colour; the
  // drag box becomes the extents of the whole array.
  void SelectByWindow(CDrawObjectPtrArray& objects, const CFRect& rect, int highlight, int mode);
  int OnSelectWindow(const CFRect& rect, CDrawObjectPtrArray& objects);
  void SelectWindowInto(CDrawObjectPtrArray& objects, const CFRect& rect);
  void SelectWindowEx(CDrawObjectPtrArray& objects, const CFRect& rect, int highlight, int mode);
  // The objects with a vertex in the rectangle; drawn highlighted when asked.
  void SelectInside(CDrawObjectPtrArray& objects, const CFRect& rect, bool draw);
  // The selection engine's window: the found objects take the highlight
  // value (and are drawn so). Answers how many.
  struct SelectWindowRecord {
    CFRect rect;
    int mode = 1;
    int highlight = 1;
    int explodable = 0;
  };
  int SelectWindowFiltered(const SelectWindowRecord& record);
  // The selection engine's polygon (mode 1) and fence (mode 0): inside the
  // polygon with inside set, else crossing it; the found ones take the
  // highlight value. Answers how many.
  int SelectByPolygon(const std::vector<CFPoint>& polygon, int mode, bool inside, int highlight,
                      int explodable);
  // The objects inside the polygon (crossing it too with crossing set)
  // appended to objects; no layer lock test.
  void SelectPolygonInto(const std::vector<CFPoint>& polygon, CDrawObjectPtrArray& objects, bool draw,
                         bool crossing);
  // The live highlighted objects of the current layout in array order;
  // without all only those the running command may edit.
  void GetSelectedObjects(CDrawObjectPtrArray& objects, bool all);
  // While a viewport is edited in place its paper-to-model transform: the
  // corners of a selection window are mapped through it once. Null: none.
  void SetViewportEditTransform(const CFTransform* toModel);
  // The grid behind window selection (made on the first selection).
  [[nodiscard]] const ViewSelectionIndex* GetSelectionIndex() const { return m_selectionIndex.get(); }

  // ---- Temporary objects (ViewTemporaryObjects.cpp)
  // Shown over the drawing (a circle around a point gone to) and removed
  // again a moment later, or at once by ClearTemporaryObjects.
  static constexpr int kTemporaryObjectMs = 2000;
  void FlashTemporaryObject(std::unique_ptr<CDrawObject> object) override;
  // A copy of the object in the highlight colour, shown for the same moment.
  void FlashObject(const CDrawObject& object);
  // Where the empty-space popup of a double click goes (a test records it);
  // null: the frame's "Default.pop" menu.
  void SetEmptySpacePopupHandler(std::function<void(const QPoint&)> handler) {
    m_emptySpacePopupHandler = std::move(handler);
  }
  // Shown for milliseconds when no other temporary object is; false (the
  // object deleted) while one is.
  bool ShowTemporaryObject(std::unique_ptr<CDrawObject> object, int milliseconds);
  void ClearTemporaryObjects();
  // Part of every paint that is not cut short.
  void DrawTemporaryObjects(CWorldDC& dc);
  bool GetShownWorldWindow(CFRect& window) const override;
  void ShowWorldWindow(const CFRect& window, int mode) override;
  void RedrawView() override { InvalidateDrawing(); }
  void ShowPromptText(const QString& text) override { SetPrompt(text); }
  [[nodiscard]] const std::vector<std::unique_ptr<CDrawObject>>& GetTemporaryObjects() const {
    return m_temporaryObjects;
  }

  // ---- Highlight and object images (ViewHighlight.cpp)
  // Hides the marks, draws the object (highlighted when asked) and shows them.
  void DrawObject(CDrawObject* object, bool highlighted);
  void OnDrawObject(bool highlighted, CDrawObject* object) { DrawObject(object, highlighted); }
  void DrawArray(const CDrawObjectPtrArray& objects);
  // Takes the object's image off, then draws it.
  void RedrawObject(CDrawObject* object);
  // Paints the objects over in the background colour.
  void EraseObjectImages(const CDrawObjectPtrArray& objects);
  void EraseObjectImage(CDrawObject* object);
  void EraseArrayImages(const CDrawObjectPtrArray& objects) { EraseObjectImages(objects); }
  // Clears the highlight marks and takes the highlighted images off.
  void EraseHighlightedImages(const CDrawObjectPtrArray& objects, bool force);
  void EraseHighlightedImage(CDrawObject* object);
  // Marks the objects highlighted and draws them in the highlight colour.
  void HighlightArray(const CDrawObjectPtrArray& objects);
  void HighlightObject(CDrawObject* object);
  // The same for the live ones only.
  void HighlightAndDraw(const CDrawObjectPtrArray& objects);
  // Clears the marks; with redraw the picture under the objects is painted
  // again from the drawing, so that crossing objects keep every pixel.
  void UnhighlightArray(const CDrawObjectPtrArray& objects, bool redraw);
  void UnhighlightAll(bool redraw);
  // The object alone, or everything for null; with redraw.
  void UnhighlightObjectOrAll(CDrawObject* object);
  // Draws (draw) or takes off the images of the live objects on the layer
  // (-1: every layer); the second over the current layout.
  void RedrawLayerObjects(const CDrawObjectPtrArray& objects, int layer, bool draw);
  void RedrawLayer(int layer, bool draw);
  // Repaints the device area of the object's extents.
  void RedrawObjectArea(CDrawObject* object);
  // The object in exclusive-or: drawing it again removes it.
  void XorDrawObjectInPlace(CDrawObject* object);

  // ---- Mouse input (ViewMouseInput.cpp)
  // Brings cursor, marks and the command's rubber band up to date.
  void RefreshCursor();
  void TrackMouse(unsigned flags, const CFPoint& point, bool moved);
  // Finishes a drag and replaces the point by the settled cursor point;
  // answers whether the running command is transparent.
  bool EndMouseDrag(Point3D& point);
  int SendPointToCommand(Point3D point);
  // A left-button press at the cursor point, delivered after the current
  // handler returns (a snap's placed point reaches the command this way).
  void PostLButtonDown();
  // Takes back (redo: does again) the drawing's last undo level, unless the
  // running command takes it itself; marks the drawing modified and redraws.
  void OnUndo(bool redo);
  // New objects are drawn; anything taken off, or an undo, repaints the picture.
  void OnDrawingChanged(const DrawingChange& change) override;
  // Set by the frame for 250 ms after activation: presses are no picks.
  void SetIgnoreButtons(bool on) { m_ignoreButtons = on; }
  void SetCommandHover(bool on) { m_commandHover = on; }
  // One-shot, set by the processor's point input: the move a command start
  // causes is not tracked.
  void SetSkipNextMove() { m_skipNextMove = true; }

  // ---- Auto-snap (ViewAutoSnap.cpp)
  CSnapPreviewTracker& GetSnapTracker() { return *m_snapTracker; }
  // A tick of the frame's hover timer: while the cursor rests over this
  // view, an object that came under it (a finished command, an undo) shows
  // its snap points, and one it crept off goes.
  void OnSnapHoverTimer();
  // Makes this view the one the snaps deliver to.
  void MakeActiveSnapView();
  // The search the hover and picks ask, made when first wanted.
  ViewSnapSearch& GetSnapSearch();
  // A large layout's search is being built, a slice at a time; the hover
  // waits for it, a pick finishes it.
  [[nodiscard]] bool IsSnapSearchBuilding() const { return m_snapSearch && m_snapSearch->IsBuilding(); }
  // The candidates whose glyphs are on the picture now.
  [[nodiscard]] const std::vector<CSnapPoint>& GetShownSnaps() const { return m_shownSnaps; }

  // ---- Object picking (ViewPicking.cpp)
  // The entity under the point: the nearest within the pick tolerance whose
  // layer the running command may snap to (snapping) or edit, of a listed
  // type (an empty list takes all), passing the selection filter (filtered).
  // A later one in the scan must be closer by more than 0.0001. Without
  // one, the smallest box the point lies in (PickCandidates). Null on
  // failure, which the user is told of.
  // ---- Layout viewports (ViewViewports.cpp)
  // The smallest-area viewport of the layout holding the point becomes the
  // processor's current object; false when none does.
  bool FindViewportAt(const CFPoint& point);
  // The layout's active viewport (live, a viewport) and its state word (0
  // when active without an in-place edit), else null.
  CViewport* GetActiveViewport(int* state = nullptr) const;
  // The active viewport when it holds the point and the flag is set or its state is 0.
  [[nodiscard]] CViewport* GetActiveViewportAt(const CFPoint& point, bool flag) const;
  // Activation: the border drawn active or inactive, the status text, the
  // layout's active viewport. 0 for a null viewport.
  int ActivateViewport(CViewport* viewport, bool on);
  void DeactivateViewport();
  // Escape twice: the border map off, the active viewport deactivated and
  // the model-tab edit of a viewport left (its layer-state question asked).
  void EndViewportModes();
  // The strip at the top centre that names the viewport mode; show false
  // removes it unless a mode still holds (in model) or mode is set.
  void ShowEditingBanner(bool show, bool mode);
  [[nodiscard]] bool IsEditingBannerShown() const { return m_bannerShown; }
  [[nodiscard]] QRect GetEditingBannerRect() const { return m_bannerRect; }
  [[nodiscard]] const QString& GetEditingBannerText() const { return m_bannerText; }
  int ToggleViewport(CViewport* viewport);
  // After a layout was loaded or pasted: viewports flagged active are activated.
  void ActivateFlaggedViewports(const CDrawObjectPtrArray& objects);
  [[nodiscard]] bool LayoutHasViewports() const;
  void InvalidateViewports();
  // The pick of a command working through the active viewport: inside it
  // the model objects it shows (the result gets a temporary transform onto
  // the layout), else the layout's objects, then viewports, then references.
  CDrawObject* PickInViewport(const CFPoint& point, double tolerance, CFPoint* nearest);
  CDrawObject* PickInViewportAt(const CFPoint& point) { return PickInViewport(point, GetPickTolerance(), nullptr); }
  // The object a viewport or an external reference shows at the layout point; null for any other container.
  CDrawObject* FindObjectInside(CDrawObject& container, const CFPoint& point);
  // A clone of the nearest object for snapping (the border map's outlines
  // first while it is on), kept by the view until the next call; null when none.
  CDrawObject* FindSnapObject(const CFPoint& point, CFPoint& on, double& distance);
  // Temporary transforms of objects picked through a viewport.
  void AddTempTransform(CDrawObject* object, const CFTransform& toLayout, const CFTransform& back);
  void UndoTempTransforms();
  void RedoTempTransforms();
  void RemoveTempTransform(CDrawObject* object);
  // Every applied entry is taken back first: a model object never stays in layout units.
  void ClearTempTransforms();
  [[nodiscard]] size_t TempTransformCount() const { return m_tempTransforms.size(); }
  // The viewport border map: the outlines of the viewports of every layout
  // (on the drawing tab, in model units) or of the current one.
  void BuildOverlay();
  [[nodiscard]] const CDrawObjectArray& GetOverlay() const { return m_overlay; }
  const std::vector<CFPoint>& GetOverlayVertices();
  // A fresh open or a merge through the document; a failed fresh open keeps
  // the drawing (the document reports why). 1 when the file was opened.
  int OpenFile(const QString& path);

  CDrawObject* FindObject(const CFPoint& point, const std::vector<int>& types, bool snapping, bool filtered);
  CDrawObject* FindObjectAt(const CFPoint& point, const std::vector<int>& types, bool filtered) {
    return FindObject(point, types, true, filtered);
  }
  CDrawObject* FindObjectForSnap(const CFPoint& point, bool filtered) {
    return FindObject(point, {}, true, filtered);
  }
  CDrawObject* FindAnyObject(const CFPoint& point) { return FindObject(point, {}, false, false); }
  // FindObject's rules over the array, in its order (no index).
  CDrawObject* FindNearestInArray(const CDrawObjectPtrArray& array, const CFPoint& point,
                                  const std::vector<int>& types, bool snapping, bool filtered);
  CDrawObject* FindNearestInArrayAny(const CDrawObjectPtrArray& array, const CFPoint& point) {
    return FindNearestInArray(array, point, {}, false, false);
  }
  // The selection engine's single pick: toggles the highlight of the entity
  // found for the command (its kinds) and redraws it; null when nothing is
  // found or the selection filter refuses it.
  CDrawObject* PickToggle(const CFPoint& point, unsigned commandId);
  // The object a pick highlighted last (compared, never followed).
  [[nodiscard]] const CDrawObject* GetLastPointedPick() const { return m_lastPointedPick; }
  // Whether the armed selection filter takes the entity (a dimension also by
  // one of its part colours); explodable: only entities made of parts.
  [[nodiscard]] int SelectionFilterAccepts(CDrawObject* entity, bool explodable) const;
  // Picks walk the whole layout instead of asking the grid index: the
  // yardstick of measurements and checks.
  void SetPickByFullScan(bool on) { m_pickByFullScan = on; }

  // ---- Object queries (ViewObjectQueries.cpp)
  // The last entity of the layout that is not erased and lies on a shown
  // layer; with all, simply the last one. Null for an empty layout.
  [[nodiscard]] CDrawObject* GetLastObject(bool all) const;
  // The nearest point on an entity the command may snap to, of a listed type
  // (empty: all), closer than twice the pick tolerance; at equal distances
  // the later entity. 1 when found.
  int FindNearestPointOnObjects(const CFPoint& point, CFPoint& nearest, const std::vector<int>& types);
  // The nearest snappable entity on a layer the command may edit, within the
  // pick tolerance; a later one must be closer by more than 0.0001.
  CDrawObject* FindNearestSnappable(const CFPoint& point);
  // The entities of the type that are not erased (on shown layers when asked).
  bool CollectObjectsOfType(CDrawObjectPtrArray& out, int type, bool displayedOnly) const;
  // The component placements of that collection whose definition holds a member.
  bool CollectPopulatedComponents(CDrawObjectPtrArray& out, bool displayedOnly) const;
  // The external references of the array that are not erased.
  static bool CollectXRefs(const CDrawObjectPtrArray& array, CDrawObjectPtrArray& out);
  // A viewport goes into viewports, a reference into xrefs; false for any other kind.
  static bool SplitViewportsAndXRefs(CDrawObject* object, CDrawObjectPtrArray& viewports, CDrawObjectPtrArray& xrefs);
  // The candidates the running command may pick, in their order, then the
  // viewports, then the references; a text line only when it starts in, or
  // shows in, the visible window grown by a quarter about its centre.
  void OrderPickCandidates(const CDrawObjectPtrArray& candidates, CDrawObjectPtrArray& out) const;
  // From start on, the first entity whose stored array index is the one asked for.
  int FindArrayIndex(qsizetype& index, const CDrawObjectPtrArray& array, qsizetype start,
                     int storedIndex) const;
  // Whether an entity of the layout that is not erased is highlighted.
  [[nodiscard]] bool AnyObjectHighlighted() const;
  // No command runs.
  [[nodiscard]] bool IsIdle() const;

  // ---- Keyboard (ViewKeyboard.cpp). Keys are virtual-key numbers (VirtualKeyOf).
  // The processor that takes typed characters, and the drawing tabs Ctrl+Tab
  // cycles through; neither is owned.
  void SetCommandProcessor(CCommandProcessor* processor) { m_processor = processor; }
  void SetDrawingTabs(DrawingTabsAccess* tabs) { m_tabs = tabs; }
  // The key-tap clock in milliseconds; tests install their own.
  void SetKeyClock(std::function<qint64()> clock) { m_keyClock = std::move(clock); }
  static int VirtualKeyOf(const QKeyEvent& event);
  // A key press or release before the handlers below: clipboard keys become
  // commands, and a fast double Escape stops a running macro; true when consumed.
  bool PreTranslateKey(const QKeyEvent& event);
  void OnKeyDown(int key, int repeat, bool shift, bool ctrl, bool alt = false);
  // A key pressed while a running macro is being stopped (and the debugger
  // is closed) is dropped, its character too; Ctrl+C, the cancel question, is not.
  [[nodiscard]] static bool DropsKeyWhileMacroStops(int key, bool ctrl);
  // A key no handler takes runs its key macro; true when one ran.
  bool RunKeyMacro(int key, bool shift, bool ctrl, bool alt);
  // Whether Ctrl was held when the last key macro started.
  [[nodiscard]] bool MacroKeyCtrlHeld() const { return m_macroKeyCtrl; }
  // A button's macro (number as the key tables give it) with Shift and Ctrl
  // from the mouse flags and Alt as held, run when not empty; true when one ran.
  [[nodiscard]] QString ButtonMacroFor(int number, unsigned flags) const;
  bool RunButtonMacro(int number, unsigned flags);
  void OnKeyUp(int key);
  void OnChar(char16_t character, int repeat, bool shift, bool ctrl);
  // The arrow key's grid step of the cursor (along the ortho angle when ortho is on).
  void StepCursor(int key);
  // Shift with Page Up/Down, Home, End or an arrow: a wheel-pan step that way.
  void KeypadPan(int key);
  void ResetAfterDoubleEscape();
  // Keypad 5: the automatic save at once, when one may run now.
  void SaveNowFromKeypad();
  // Aborts every macro and cancels the top command twice.
  void StopMacroByEscape();
  void BeginCtrlTap();
  void EndCtrlTap();
  void EndCtrlTiming();
  void BeginShiftTap();
  void EndShiftTap();
  // The grave key's own action; the character may become '/'. True when consumed.
  bool OnGraveKey(char16_t& character);
  // The Win (Super) key with a letter or digit: its WinKey macro; true when one ran.
  bool OnHotKey(char16_t character);
  [[nodiscard]] int GetEscapeCount() const { return m_escCount; }
  // The command of the code goes to the main window, or the unknown-command message.
  void SendCommandCode(const QString& code);

  // ---- Message table (ViewMessages.cpp)
  // A private view message (ViewMessages.h) with its parameters; the
  // parameters that point carry the sender's records. Messages whose
  // handler is not built, and unknown numbers, get the default answer 0.
  std::intptr_t OnViewMessage(unsigned message, std::intptr_t wparam, std::intptr_t lparam);

  // ---- Status panes and cursor text (ViewStatusPanes.cpp)
  // The text, colours and highlight of one indicator pane; each handler
  // serves its own indicators and leaves the others unhandled.
  void OnUpdateLayerPanes(StatusPaneUpdate& pane);
  void OnUpdateModePanes(StatusPaneUpdate& pane);
  void OnUpdateInfoPanes(StatusPaneUpdate& pane);
  // Whichever handler serves the indicator; false when none does.
  bool UpdateStatusPane(StatusPaneUpdate& pane);
  // The cursor-text window at the view's top-left corner while ObjectInfo is
  // on and there is a text; hidden otherwise.
  void SetCursorText(const QString& text) { m_cursorText = text; }
  [[nodiscard]] QString GetCursorText() const { return m_cursorText; }
  void UpdateCursorText();
  void HideCursorText();
  [[nodiscard]] CCursorTextDlg* GetCursorTextWindow() const { return m_cursorTextWnd.get(); }

  // ---- Document services: saves, auto-save, emergency save, names (ViewDocumentServices.cpp)
  // The name as a full path in the drawing folder (the drawing's own folder
  // with "SaveToOriginalFolder"), with ".zqd" when it has no extension.
  [[nodiscard]] QString GetDefaultSavePath(const QString& name) const;
  [[nodiscard]] QString GetDrawingSavePath() const;
  // Saves the whole drawing to the path; a missing folder is reported and nothing is written.
  bool SaveDrawingTo(const QString& path);
  // SaveDrawingTo the drawing's own save path, the prompt left alone meanwhile.
  bool SaveDrawingNow();
  // One step of the frame's auto-save: a copy in the backup folder of the
  // next drawing of the round (a round takes every drawing changed since its
  // copy, the current one first, one a step so that input is served between
  // them); the drawing keeps its marks. Answers whether the round has more.
  bool AutoSaveNextDrawing();
  // Writes "<stem>_EMERGENCYSAVE<ext>" beside the path; answers it when written.
  QString OnEmergencySave(const QString& path);
  // Kind 1 saves only the highlighted entities and keeps the name; any other
  // kind saves the drawing, which takes the path as its name once written.
  bool SaveDrawingAs(int kind, const QString& path, int version);
  // SaveDrawingAs in the drawing's own version.
  bool OnSaveDrawing(int kind, const QString& path);
  // The version code a save message asks for: 0x8280 to 0x8289 give 2 to 11,
  // 0x8290 gives 12, 0x8210 the document's own; -1 for any other message.
  [[nodiscard]] static int SaveVersionForMessage(int message);
  // SaveDrawingAs in the version of the save message.
  bool OnSaveDrawingVersion(int message, int kind, const QString& path);
  // Saves under the drawing's save path in "DrawingPath"; empty when that folder is missing.
  QString SaveToDrawingsFolder();
  // The drawing takes the path as its name; with fromMessage set a layout or
  // view tab is left alone. Offers to release the new name's lock.
  void SetDrawingName(const QString& path, bool fromMessage);
  void ClearPrompt() { SetPrompt(QString()); }
  // New objects for the drawing in one add step; drawn unless quiet. The
  // array is left empty.
  void AppendObjects(CDrawObjectArray& objects, bool redraw);
  // Turns the current drawing (with closeAll every drawing) into an empty
  // "Untitled" one and shows it whole.
  void OnClearDrawing(bool closeAll);
  // Shows the drawing's extents so that they fit a box of the pixel size;
  // x and y receive the box's top-left client corner, centred on them.
  void FitExtentsToPixelBox(int& x, int& y, int width, int height);
  // One pixel wider and back: the window lays itself out anew.
  void NudgeWindowSize();
  // Appends the status items the settings ask for, behind the status markup.
  void BuildStatusInfo(QString& text);

signals:
  // The prompt line text the view sets (grid messages); the prompt bar shows it.
  void PromptChanged(const QString& text);
  // A paint rendered the drawing (not the skipped first one): the frame's
  // first-paint actions (the command-line drawing, the end of the start-up)
  // hang on this.
  void Painted();
  // The cursor moved over the drawing: the coordinate pane follows.
  void CursorMoved();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void tabletEvent(QTabletEvent* event) override;

  void OnMouseMove(unsigned flags, POINT p);
  void TakeFocusOnMouseMove();
  void OnLButtonDown(unsigned flags, POINT p);
  void OnLButtonUp(unsigned flags, POINT p);
  void OnLButtonDblClk(unsigned flags, POINT p);
  // A double click while the line command or quick select runs edits the
  // object under the cursor; true when one was taken.
  bool EditObjectAtCursor();
  // Between commands a right click on an image opens the image menu; true when it did.
  bool ShowImageMenuAtCursor(POINT p);
  bool ShowEmptySpaceMenuAtCursor(POINT p);
  // The quick-select popup for the object under the cursor, shown once the
  // handler has returned; false when the frame has none.
  bool PostQuickSelectMenu(POINT p);
  // The empty-space popup at p, shown once the handler has returned; false without one.
  bool PostEmptySpacePopup(POINT p);
  void OnRButtonDown(unsigned flags, POINT p);
  // Alt+right press: marks the pending offset pick; true when taken.
  bool OnAltRButtonDown(POINT p);
  // A left press while an offset pick is pending shows the offset nodes and
  // is consumed; true when it was.
  bool TakePendingOffsetPick();
  // A press on the editing banner: asks to leave its mode; true when it lay on it.
  bool TakeEditingBannerClick(POINT p);
  // The banner after a redraw, for modes that commands switched.
  void SyncEditingBanner();
  void SetEditingBanner(bool shown, bool inModel);
  void PaintEditingBanner(QPainter& painter);
  void OnRButtonUp(unsigned flags, POINT p);
  void OnRButtonDblClk(unsigned flags, POINT p);
  void OnMButtonDown(unsigned flags, POINT p);
  void OnMButtonUp(unsigned flags, POINT p);
  // The drag of a pan held by the button (MK_MBUTTON, or MK_LBUTTON while
  // the auto pan command runs) starts at p.
  void BeginDragPan(unsigned button, POINT p);
  // True when the move belongs to a middle-button pan.
  bool OnPanMouseMove(unsigned flags, POINT p);

private:
  void StartTemporaryTimer(int milliseconds);
  struct PaintSlices;
  // The positions, ascending, of the layout's objects a paint visits, from
  // the points' index; false when the paint walks every object. mayBuild:
  // an index not current is built first, else the paint walks every object.
  bool CollectPaintPositions(const CDrawObjectArray& objects, bool commandRunning,
                             std::vector<qsizetype>& positions, bool mayBuild = true);
  // The index made ready and the paint it collects for; false as above.
  bool PreparePointPaint(const CDrawObjectArray& objects, bool commandRunning, bool mayBuild,
                         PointPaintIndex::Paint& paint);
  // The layout is large enough for the points' index.
  [[nodiscard]] bool UsesPointIndex(const CDrawObjectArray& objects) const;
  // Builds the index once a sliced paint is whole, for the paints after it,
  // a slice at a time.
  void BuildPointIndexLater();
  // The sliced build for the objects as they stand, made now (a paint
  // begun before its first slice finishes it first); false when the index
  // is current.
  bool PreparePointIndexBuild();
  // That build begun at once, its slices sent for.
  void StartPointIndexBuild();
  void RunPointIndexSlice();
  // The build under way, finished if it still holds; true: the index is current.
  bool FinishPointIndexBuild(const CDrawObjectArray& objects, bool setIds);
  // The paint's index after a change: objects appended are taken in, a load filed at once.
  void FilePaintIndex(const DrawingChange& change, bool indexHeld);
  // One point drawn may stand for the others of its look on its pixel: no
  // point's pen changes while it is drawn (highlights, layer maps, marks).
  [[nodiscard]] bool PointPixelDetailHolds(const CDrawObjectArray& objects, const DrawParams& params) const;
  // Starts a sliced render of a large drawing; false when the drawing is
  // small enough to be painted at once.
  bool BeginSlicedPaint();
  // The drawing is large enough, and the view free, for a paint in slices.
  [[nodiscard]] bool SlicesPaint() const;
  // A sliced build of the points' index for these objects is under way.
  [[nodiscard]] bool BuildsPointIndexFor(const CDrawObjectArray& objects, bool commandRunning) const;
  // The render's collection of the positions the index gives, when it can.
  void BeginIndexedCollection(PaintSlices& slices, const CDrawObjectArray& objects);
  // Runs slices for up to the budget; true when the render is whole.
  bool RunPaintSlices(qint64 budgetNs);
  void ScheduleSlice();
  void OnSliceDue();
  void CompleteSlicedPaint();
  // Copies the picture shifted by the offset and fills the strips it uncovers.
  void ScrollImage(int dx, int dy);

  // Renders the drawing into the backing image, or only into the area.
  void OnDraw(const RECT* area);
  // Parameters for the document's drawing loop with the window shown as its
  // draw rectangle.
  DrawParams DocumentDrawParams();
  [[nodiscard]] bool IsLayerDisplayed(int layer) const;
  // The world window, with the margin when it is the drawing's extents.
  void ApplyWorldWindow(const CFRect& r, bool isExtents);
  // What follows every change of the world window: the document's view
  // rectangle, the last move position and the status row.
  void AfterWorldWindowChanged();
  // Makes the image match the widget (a new image is stale).
  void EnsureImage();
  // The same, and a stale image is painted at once.
  void EnsureValidImage();
  // Shows the part of the image drawn since the context was made.
  void ShowTouched(const PainterDeviceContext& dc);
  [[nodiscard]] COLORREF DragColor() const;
  void DrawPrimitive(COLORREF color, int rop, int style, int width,
                     const std::function<void(CWorldDC&)>& draw);
  [[nodiscard]] unsigned FlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) const;
  // Finds the object under the point; true when its candidates are to win
  // over grid snap for this move.
  bool UpdateSnapHover(const CFPoint& point);
  // The frame's quick lists when the frame shows this view's document.
  ObjectQuickLists* SnapFrameLists();
  // One slice of the snap search's build; the hover follows once it is whole.
  void ScheduleSnapSearchSlice();
  void OnSnapSearchSliceDue();
  // Erases the glyphs drawn last and draws those at the marker point.
  void UpdateSnapPreview(DeviceContext& dc);
  void EraseSnapPreview(DeviceContext& dc);
  // The picture was repainted underneath: no glyph is on it any longer.
  void ForgetSnapPreview() { m_shownSnaps.clear(); }
  // The candidate a press at the point takes; false when none.
  bool PickAutoSnap(const CFPoint& click, Point3D& snapped);
  // The running command's id; 0 when none runs.
  [[nodiscard]] unsigned RunningCommandId() const;
  // The entities a pick at the point may find (their boxes grown by reach
  // hold it), from the last to the first of the layout, or the other way.
  void CollectPickCandidates(const CFPoint& point, double reach, bool forward,
                             std::vector<CDrawObject*>& out);
  struct PickRules;
  // The rules of a pick by the running command; the types stay the caller's.
  [[nodiscard]] PickRules MakePickRules(const std::vector<int>& types, bool snapping, bool filtered) const;
  CDrawObject* FindNearest(const std::vector<CDrawObject*>& candidates, const CFPoint& point,
                           const PickRules& rules, PickCandidates& record);

  struct TempTransform {
    CDrawObject* object = nullptr;
    CFTransform toLayout;
    CFTransform back;
    bool applied = false;
  };
  std::vector<TempTransform> m_tempTransforms;
  std::unique_ptr<CDrawObject> m_snapClone;
  CDrawObjectArray m_overlay;
  std::vector<CFPoint> m_overlayVertices;

  DrawingDocument* m_document;
  ViewInputTarget* m_inputTarget = nullptr;
  SideMenuTarget* m_sideMenu = nullptr;
  CViewWorld m_world;
  CMouseInfo m_mouseInfo;
  QImage m_image;
  CMagnifier m_Magnifier;  // NOLINT(readability-identifier-naming): the lens member by its given name
  std::unique_ptr<MagnifierSurface> m_magnifierSurface;
  CThreeDViewWidget* m_threeDView = nullptr;  // a child: Qt deletes it with the view
  bool m_magnifierMode = false;
  bool m_imageValid = false;
  bool m_bannerShown = false;
  QRect m_bannerRect;
  QString m_bannerText;

  COLORREF m_backgroundColor = 0xFFFFFFFFu;  // -1 until set
  bool m_fixedBackground = false;
  double m_screenDpi = 96.0;
  CFRect m_prevWorldRect;
  // The last zoom-all window: a window set is the extents when it is this
  // one (counting screen-size labels again for each zoom would walk them all).
  mutable CFRect m_zoomAllRect;
  // What the last GetZoomAllRect counted of the drawing, before the fit to
  // the window: fitted again at another zoom, it is not counted again.
  struct ZoomAllCount {
    CFRect extents;
    bool screenLabels = false;
    CFRect fixed;
    CFRect reach;
  };
  mutable ZoomAllCount m_zoomAllCount;
  CFRect FitZoomAllRect(const ZoomAllCount& count) const;
  bool m_keepScaleOnResize = false;
  CFRect m_dragBoxRect;
  CFTransform m_identityXf;
  int m_drawResult = 0;
  QString m_prompt;
  bool m_quiet = false;
  // The tabs the auto-save round has still to copy; compared with the live
  // records only, never followed, as a tab may have closed since.
  std::vector<const CTabSettings*> m_autoSaveRound;

  // Painting
  bool m_haveCursor = false;  // the mouse has been over the view
  bool m_skipFirstPaint = false;
  bool m_paintGuard = false;
  bool m_stopDrawing = false;
  bool m_paintInterrupted = false;
  bool m_painting = false;
  int m_highestLayer = 0;
  qsizetype m_lastPaintCount = 0;
  std::function<int()> m_pendingInput;
  RECT m_lastRedrawArea;

  // Mouse input
  bool m_skipMouseMoveOnce = false;
  bool m_skipMouseMove = false;
  bool m_skipNextMove = false;
  POINT m_lastMovePos{-1, -1};
  POINT m_lastTrackedPos{-999, -999};
  POINT m_mousePos;
  bool m_ignoreButtons = false;
  bool m_doubleClickConsumed = false;
  // No command ran when the last left press came: a double click's first
  // press then only began the line it ends.
  bool m_pressFoundIdle = false;
  std::function<void(const QPoint&)> m_emptySpacePopupHandler;
  bool m_commandHover = false;

  // Selection
  std::unique_ptr<ViewSelectionIndex> m_selectionIndex;  // made on the first window selection
  std::unique_ptr<CFTransform> m_viewportEditTransform;
  // The objects of the current layout found in the rectangle by the test.
  void FindInRect(const CFRect& rect, bool withLayerRules, CDrawObjectPtrArray& found,
                  const std::function<bool(CDrawObject&)>& test);
  // The live objects' extents on displayed layers; the drag box of a selection.
  [[nodiscard]] CFRect VisibleExtents(const CDrawObjectPtrArray& objects) const;

  // Keyboard
  CCommandProcessor* m_processor = nullptr;
  DrawingTabsAccess* m_tabs = nullptr;
  std::function<qint64()> m_keyClock;
  int m_escCount = 0;
  int m_macroEscCount = 0;  // Escapes while a macro runs (the fast double stops it)
  qint64 m_lastEscTime = -1;
  bool m_swallowNextChar = false;
  bool m_ctrlMeasuring = false;
  bool m_ctrlCombined = false;
  bool m_clipboardKey = false;
  bool m_macroKeyCtrl = false;
  qint64 m_ctrlStart = 0;
  bool m_shiftMeasuring = false;
  qint64 m_shiftStart = 0;

  // Sliced painting
  std::unique_ptr<PaintSlices> m_slices;
  bool m_slicedPaintOn = true;
  qint64 m_sliceBudgetNs = 5'000'000;  // input waits at most this long, plus its own handling
  std::unique_ptr<PointPaintIndex> m_pointIndex;  // made by a large load or the first paint of a large layout
  qsizetype m_pointIndexFrom = kPointIndexFromPixels;
  std::unique_ptr<PointPaintIndex::SlicedBuild> m_pointIndexBuild;  // the deferred build under way
  qsizetype m_pointIndexPiece = PointPaintIndex::SlicedBuild::kPiece;
  bool m_pointIndexSliceDue = false;

  // Zoom history, wheel and pan
  bool m_zoomChanged = false;
  bool m_panning = false;    // the pan button is down over the view
  unsigned m_panButton = 0;  // the MK_ flag of the button that holds the pan
  bool m_panMoved = false;   // past the dead zone: dragging
  bool m_panAtRest = false;  // the rest redraw of this position was done
  bool m_panTimerArmed = false;
  int m_panRestTicks = -1;  // -1 while the pan timer is stopped
  POINT m_panPress{0, 0};
  POINT m_panLast{0, 0};
  CViewWorld m_panStartWorld;  // the transform when the pan started
  std::unique_ptr<QTimer> m_panTimer;
  std::vector<std::unique_ptr<CDrawObject>> m_temporaryObjects;
  std::unique_ptr<QTimer> m_temporaryTimer;

  // Auto-snap
  std::unique_ptr<CSnapPreviewTracker> m_snapTracker;
  const CDrawObject* m_lastPointedPick = nullptr;
  std::unique_ptr<ViewSnapSearch> m_snapSearch;  // made on the first hover
  bool m_snapSliceScheduled = false;
  bool m_snapReferenceFromRubber = false;         // the tracker's reference point is the rubber band's start
  std::vector<CSnapPoint> m_shownSnaps;
  int m_shownNearest = -1;
  double m_shownTolerance = 0.0;
  bool m_shownStickyOrNodes = false;
  CFPoint m_shownMarker;

  // Picking
  bool m_pickByFullScan = false;

  // Cursor text
  QString m_cursorText;
  std::unique_ptr<CCursorTextDlg> m_cursorTextWnd;  // made on first use
};
