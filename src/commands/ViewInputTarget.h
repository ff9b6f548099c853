// What the drawing view hands its pointing input to: the command processor
// implements it; without one the view only tracks the cursor.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"
#include "platform/DeviceContext.h"
#include "util/InputState.h"

struct WheelInput;

class CWorldDC;

// The middle button's flag of a mouse message, beside the other flags of
// util/InputState.h.
inline constexpr unsigned MK_MBUTTON = 0x10;

// The processor's side of the view's mouse road. Each query answers for the
// running command; with no command running the processor gives the answers
// noted here (the ones a command-less view would assume).
class ViewInputTarget {
public:
  virtual ~ViewInputTarget() = default;

  // The point road of a click: starts the default command when none runs and
  // hands the point to the running command's point input.
  virtual void PointInput(const Point3D& point) = 0;
  // The settled cursor point of a move (world units).
  virtual void OnMouseMove(unsigned flags, const CFPoint& point) = 0;
  virtual void OnLButtonUp(unsigned flags, const Point3D& point) = 0;
  virtual void OnRButtonUp(unsigned flags, const Point3D& point) = 0;
  // True when the command took the right press (device position).
  virtual bool OnRButtonDown(unsigned flags, POINT position) = 0;
  // The right button as Enter (kind 2 from the view); true when taken.
  virtual bool OnRightClick(int kind) = 0;
  // Non-zero when the command took the double click.
  virtual int OnDoubleClick(const CFPoint& point) = 0;
  // The cursor shape; 0 when the command set none.
  virtual int OnSetCursor() = 0;
  // The command takes even a plain wheel turn. No command: false.
  virtual bool WantsWheel() = 0;
  // A wheel turn with a modifier (or one the command wants); true when the
  // command took it. No command: false.
  virtual bool OnWheelModifier(const WheelInput& wheel) = 0;

  // No command running.
  [[nodiscard]] virtual bool IsIdle() const = 0;
  // No command: false for all of these.
  [[nodiscard]] virtual bool IsTransparent() const = 0;
  [[nodiscard]] virtual bool WantsButtonDown() const = 0;
  [[nodiscard]] virtual bool WantsCursorTracking() const = 0;
  // No command: true.
  [[nodiscard]] virtual bool AllowsSnap() const = 0;
  // Whether the command had a click before; marks the click. No command: true.
  virtual bool TestAndSetClick() = 0;
  // The running command's drag images are always their bounding box (the
  // mirror commands and drawing rotate).
  [[nodiscard]] virtual bool DrawsDragBoxes() const = 0;
  // Shift is (or was at the drag's start) held during a drag.
  [[nodiscard]] virtual bool IsBoxDrag() const = 0;
  // The running command takes back its own last step (redo: does it again)
  // instead of the drawing's undo; false when it leaves it to the drawing.
  virtual bool OfferUndo(bool redo) = 0;

  // The view is about to repaint, and has painted (the command redraws its
  // own images on the painted view).
  virtual void OnViewWillRepaint() = 0;
  virtual void OnViewPaint(CWorldDC& dc) = 0;
  // While true the view paints none of the drawing's objects, only what the
  // command draws itself (a fast preview).
  [[nodiscard]] virtual bool HidesDrawingObjects() const { return false; }
};
