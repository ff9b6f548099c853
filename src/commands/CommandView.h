// What a command asks of the drawing view it draws on: exclusive-or images on
// the backing image, object drawing, repaints, the drag image's device points
// and the cursor. The host hands it out (CommandHost::GetView); without a view
// (headless runs, macros without a window) the host answers null and the
// command's drawing helpers do nothing.
#pragma once

#include "geometry/CFPoint.h"
#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"

#include <QSize>

#include <vector>

class CDrawObject;
class CDrawObjectPtrArray;
class CFRect;
class CFTransform;
class QImage;

class CommandView {
public:
  virtual ~CommandView() = default;

  // --- Exclusive-or images: drawing one again removes it.
  virtual void XorLine(const CFPoint& a, const CFPoint& b, COLORREF color) = 0;
  // In the drag colour; wide draws it thick.
  virtual void XorSegment(const CFPoint& a, const CFPoint& b, bool wide) = 0;
  // The circle around centre through onCircle, in the drag colour.
  virtual void XorCircle(const CFPoint& centre, const CFPoint& onCircle) = 0;
  virtual void XorRect(const CFPoint& a, const CFPoint& b, COLORREF color) = 0;
  // The objects under the transform; boxesOnly draws their boxes (fast drags).
  virtual void XorObjects(const CDrawObjectPtrArray& objects, const CFTransform& transform,
                          bool boxesOnly) = 0;
  // The view's own cursor marks go before a rubber band is drawn anew.
  virtual void HideCursorMarks() = 0;

  // --- The drag image: device points built once per zoom, then shifted.
  virtual void BuildDragImage(const CDrawObjectPtrArray& objects, std::vector<POINT>& pixels) = 0;
  virtual void XorDragPixels(const std::vector<POINT>& pixels) = 0;
  virtual POINT WorldToClient(const CFPoint& point) const = 0;
  virtual double GetZoomScale() const = 0;
  // The high-definition drag image: the picture shown now and its replacement,
  // the objects drawn plainly on an image of the colour that covers the
  // window pixels of the area, which may reach beyond the window (a crossed
  // box in their place once drawing took the time limit), and the centre of
  // the view. Without a window nothing is captured.
  virtual bool CapturePicture(QImage& /*picture*/) { return false; }
  virtual void ShowPicture(const QImage& /*picture*/) {}
  virtual void RenderObjects(const CDrawObjectPtrArray& /*objects*/, COLORREF /*background*/,
                             const RECT& /*area*/, double /*timeLimitSeconds*/, QImage& /*image*/) {}
  [[nodiscard]] virtual CFPoint GetViewCentre() const { return {}; }
  // A length on the screen in inches as world units; 0 without a screen.
  [[nodiscard]] virtual double ScreenToWorldLength(double /*inches*/) const { return 0.0; }

  // --- Pictures of the drawing for export
  // The client area's size in pixels; empty without a window.
  [[nodiscard]] virtual QSize GetClientSize() const { return {}; }
  // The current layout's displayed objects as the view draws them, on the
  // background (no grid, origin mark, cursor marks or command images): the
  // drawing's extents fitted into a picture of the size, or with wholeView
  // the window shown at the client size. window receives the world rectangle
  // the picture covers, edge to edge. False (picture untouched) without a
  // window or when the picture cannot be allocated.
  virtual bool RenderDrawingPicture(const QSize& /*size*/, COLORREF /*background*/, bool /*wholeView*/,
                                    QImage& /*picture*/, CFRect& /*window*/) {
    return false;
  }

  // --- Objects and repaints
  virtual void DrawObjects(const CDrawObjectPtrArray& objects) = 0;
  virtual void DrawObjectsHighlighted(const CDrawObjectPtrArray& objects, COLORREF color) = 0;
  // The objects drawn in one colour, not highlighted (a preview of a conversion).
  virtual void DrawObjectsInColor(const CDrawObjectPtrArray& objects, COLORREF color) {
    DrawObjectsHighlighted(objects, color);
  }
  // Paints the objects over in the background colour.
  virtual void EraseObjects(const CDrawObjectPtrArray& objects) = 0;
  // Repaints the area the objects cover.
  virtual void RedrawObjects(const CDrawObjectPtrArray& objects) = 0;
  virtual void RedrawWorldRect(const CFRect& rect) = 0;
  // Shows the world rectangle in the view (a zoom to it).
  virtual void ZoomToWorldRect(const CFRect& /*rect*/) {}
  // Marks the points with small circles for a moment (the view takes them off again).
  virtual void FlashPoints(const std::vector<CFPoint>& /*points*/) {}
  // The world rectangle the view shows; false without a window.
  virtual bool GetVisibleWorldRect(CFRect& /*rect*/) const { return false; }
  // The grid's dots on the picture as it is (draw 1), or painted over (0).
  virtual void DrawGridNow(int /*draw*/) {}

  // --- Selection: the view's pick and window (without a view nothing is found)
  // Toggles the highlight of the object at the point that the command may
  // take; null when there is none.
  virtual CDrawObject* PickToggle(const CFPoint& /*point*/, unsigned /*commandId*/) { return nullptr; }
  // The object a pick highlighted last, for comparison only: it may have left
  // the drawing since. Null when none.
  [[nodiscard]] virtual const CDrawObject* GetLastPointedPick() const { return nullptr; }
  // Highlights what the window between the corners takes, as given: drawn
  // leftwards it takes the crossing objects too. Answers how many.
  virtual int SelectWindow(const CFRect& /*rect*/) { return 0; }
  // Highlights what lies inside the polygon, or what the fence (an open
  // line) touches. Answers how many.
  virtual int SelectPolygon(const std::vector<CFPoint>& /*outline*/, bool /*fence*/) { return 0; }
  // Appends, unhighlighted, the objects that lie inside the rectangle or, with
  // anyVertex, that have a vertex inside it (the direction makes no difference).
  virtual void SelectInRect(const CFRect& /*rect*/, bool /*anyVertex*/, CDrawObjectPtrArray& /*objects*/) {}
  // Appends, unhighlighted, the objects inside the closed polygon or, with
  // touching, that touch it.
  virtual void SelectInPolygon(const std::vector<CFPoint>& /*polygon*/, bool /*touching*/,
                               CDrawObjectPtrArray& /*objects*/) {}

  // --- The cursor: world points of the view's mouse information
  virtual CFPoint GetCursorPoint() const = 0;
  // The last point picked or typed: the base of relative entries.
  virtual CFPoint GetLastPoint() const = 0;
  // alsoLast: the point becomes the last point too.
  virtual void SetCursorPoint(const CFPoint& point, bool alsoLast) = 0;

  // The shape of the mouse cursor over the view while the command hovers
  // over its own marks (grips); kDefault gives the view its own back.
  enum class CursorShape { kDefault, kSizeNWSE, kSizeNESW, kSizeNS, kSizeWE, kMove, kRotate, kPan, kPanHeld };
  virtual void SetCommandCursor(CursorShape /*shape*/) {}
  // While suppressed the mouse information draws no cursor marker.
  virtual void SetCursorMarkerSuppressed(bool /*suppressed*/) {}
  // Arms the magnifier lens (the next left press shows it) or, when armed,
  // disarms it; a lens on show stays. Answers whether it is armed; false
  // without a window.
  virtual bool ToggleMagnifierLens() { return false; }

  // The object of one of the kinds (EntityType codes; none: any) under the
  // point that the running command may edit; null when there is none.
  virtual CDrawObject* FindObject(const CFPoint& /*point*/, const std::vector<int>& /*kinds*/) {
    return nullptr;
  }
  // The same, passing only objects the selection filter accepts while it is on.
  virtual CDrawObject* FindFilteredObject(const CFPoint& /*point*/) { return nullptr; }
  // The object a viewport or an external reference shows at the point; null when none or for other objects.
  virtual CDrawObject* FindObjectInside(CDrawObject& /*container*/, const CFPoint& /*point*/) {
    return nullptr;
  }

  // An object shown over the drawing for milliseconds, then deleted; it never
  // enters the drawing. False (and the object deleted) while another is shown.
  virtual bool ShowTemporaryObject(std::unique_ptr<CDrawObject> /*object*/, int /*milliseconds*/) {
    return false;
  }

  // --- Undo or redo: the running command is offered it first, then the
  // drawing's last level goes back and the view repaints.
  virtual void OnUndo(bool redo) = 0;
};
