// The drawing view as the commands see it: the view's exclusive-or drawing,
// object drawing, drag image and mouse information behind CommandView. The
// frame's command host and the test harness hand one out for their view.
#pragma once

#include "commands/CommandView.h"
#include "display/ViewWindow.h"

// Lets commands work on a view through two interfaces, one for drawing, picking and the cursor and
// one for the world window, without knowing the widget. Calls are passed on to the one CVantroView
// given at construction, with arguments put into the view's records, flags and draw modes on the
// way. The adapter holds nothing but that reference, so cursor points, magnifier state and the
// shown window live in the view, and several adapters on one view see the same state.
class CVantroView;

class ViewCommandView : public CommandView, public ViewWindow {
public:
  // The view is borrowed and has to outlive this object.
  explicit ViewCommandView(CVantroView& view) : m_view(view) {}

  void XorLine(const CFPoint& a, const CFPoint& b, COLORREF color) override;
  void XorSegment(const CFPoint& a, const CFPoint& b, bool wide) override;
  void XorCircle(const CFPoint& centre, const CFPoint& onCircle) override;
  void XorRect(const CFPoint& a, const CFPoint& b, COLORREF color) override;
  void XorObjects(const CDrawObjectPtrArray& objects, const CFTransform& transform, bool boxesOnly) override;
  void HideCursorMarks() override;
  void DrawGridNow(int draw) override;
  void BuildDragImage(const CDrawObjectPtrArray& objects, std::vector<POINT>& pixels) override;
  void XorDragPixels(const std::vector<POINT>& pixels) override;
  [[nodiscard]] POINT WorldToClient(const CFPoint& point) const override;
  [[nodiscard]] double GetZoomScale() const override;
  [[nodiscard]] double ScreenToWorldLength(double inches) const override;
  // False means that picture has been overwritten with a null image.
  bool CapturePicture(QImage& picture) override;
  void ShowPicture(const QImage& picture) override;
  void RenderObjects(const CDrawObjectPtrArray& objects, COLORREF background, const RECT& area,
                     double timeLimitSeconds, QImage& image) override;
  [[nodiscard]] CFPoint GetViewCentre() const override;
  [[nodiscard]] QSize GetClientSize() const override;
  bool RenderDrawingPicture(const QSize& size, COLORREF background, bool wholeView, QImage& picture,
                            CFRect& window) override;
  void DrawObjects(const CDrawObjectPtrArray& objects) override;
  void DrawObjectsHighlighted(const CDrawObjectPtrArray& objects, COLORREF color) override;
  void DrawObjectsInColor(const CDrawObjectPtrArray& objects, COLORREF color) override;
  void EraseObjects(const CDrawObjectPtrArray& objects) override;
  void RedrawObjects(const CDrawObjectPtrArray& objects) override;
  void RedrawWorldRect(const CFRect& rect) override;
  void ZoomToWorldRect(const CFRect& rect) override;
  void FlashPoints(const std::vector<CFPoint>& points) override;
  // Returns true in each case here, so rect is set after the call.
  bool GetVisibleWorldRect(CFRect& rect) const override;
  CDrawObject* PickToggle(const CFPoint& point, unsigned commandId) override;
  [[nodiscard]] const CDrawObject* GetLastPointedPick() const override;
  int SelectWindow(const CFRect& rect) override;
  int SelectPolygon(const std::vector<CFPoint>& outline, bool fence) override;
  void SelectInRect(const CFRect& rect, bool anyVertex, CDrawObjectPtrArray& objects) override;
  void SelectInPolygon(const std::vector<CFPoint>& polygon, bool touching,
                       CDrawObjectPtrArray& objects) override;
  [[nodiscard]] CFPoint GetCursorPoint() const override;
  [[nodiscard]] CFPoint GetLastPoint() const override;
  void SetCursorPoint(const CFPoint& point, bool alsoLast) override;
  void SetCommandCursor(CursorShape shape) override;
  void SetCursorMarkerSuppressed(bool suppressed) override;
  bool ToggleMagnifierLens() override;
  void OnUndo(bool redo) override;
  CDrawObject* FindObject(const CFPoint& point, const std::vector<int>& kinds) override;
  CDrawObject* FindFilteredObject(const CFPoint& point) override;
  CDrawObject* FindObjectInside(CDrawObject& container, const CFPoint& point) override;
  // The object is handed over for good: the caller's pointer is empty afterwards, even when the
  // result is false.
  bool ShowTemporaryObject(std::unique_ptr<CDrawObject> object, int milliseconds) override;

  // ---- ViewWindow
  [[nodiscard]] CFRect GetWorldWindow() const override;
  // Passes the mode on to the view, whereas ZoomToWorldRect sets the window without one.
  void SetWorldWindow(const CFRect& rect, int mode) override;
  [[nodiscard]] CFRect GetZoomAllRect() const override;
  CFRect ShowZoomAllWindow(int mode) override;
  [[nodiscard]] CFRect GetPreviousWorldWindow() const override;
  // The saved value is the view's own record of its window, meant to be handed back to
  // RestoreWindow.
  [[nodiscard]] SavedWindow SaveWindow() const override;
  void RestoreWindow(const SavedWindow& saved) override;
  void SetZoomChanged() override;
  [[nodiscard]] double ZoomValueOf(const CFRect& rect) const override;
  // Changes rect in place; const holds because the view's transform is copied first.
  void ScaleRectToZoomValue(double value, CFRect& rect) const override;
  void RedrawAll() override;

  // Gives a changeable view from a const adapter, since const does not reach through a reference
  // member. The const methods above can call non-const view methods for the same reason.
  [[nodiscard]] CVantroView& View() const { return m_view; }

private:
  CVantroView& m_view;
};
