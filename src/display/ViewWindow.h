// What the zoom, pan and named-view commands ask of the view that shows the
// drawing: its world window, the zoom-all rectangle and the one-deep zoom
// history. The drawing view answers through the commands' view object; a
// command finds it with a cast and does nothing without one.
#pragma once

#include "geometry/CFRect.h"

class ViewWindow {
public:
  // How SetWorldWindow repaints.
  static constexpr int kRepaint = 0;
  static constexpr int kRepaintWithMargin = 1;  // margin on whatever the rectangle
  static constexpr int kNoRepaint = 2;          // the next paint shows the window

  virtual ~ViewWindow() = default;

  // The window shown (fitted to the view's shape).
  [[nodiscard]] virtual CFRect GetWorldWindow() const = 0;
  // The window shown becomes the previous one; the rectangle is fitted.
  virtual void SetWorldWindow(const CFRect& rect, int mode) = 0;
  // The drawing's extents, or the limits sheet when they are flat or empty.
  [[nodiscard]] virtual CFRect GetZoomAllRect() const = 0;
  // The zoom-all rectangle shown as SetWorldWindow shows it, counted once (a
  // large drawing's labels sized on the screen take a walk over every object).
  virtual CFRect ShowZoomAllWindow(int mode) {
    const CFRect rect = GetZoomAllRect();
    SetWorldWindow(rect, mode);
    return rect;
  }
  [[nodiscard]] virtual CFRect GetPreviousWorldWindow() const = 0;
  // The window as it stands (the rectangle asked for, its margin, the
  // previous window), for a command that zooms for a while and gives it back.
  struct SavedWindow {
    CFRect requested;
    bool margin = false;
    CFRect previous;
  };
  [[nodiscard]] virtual SavedWindow SaveWindow() const = 0;
  // The saved window shown (fitted to the view's shape now), its previous one with it.
  virtual void RestoreWindow(const SavedWindow& saved) = 0;
  // After a zoom command: the next wheel step first records the window shown
  // as the previous one, so a run of wheel steps is one change for "ZP".
  virtual void SetZoomChanged() = 0;
  // Drawing units per inch of screen of the rectangle at the view's shape.
  [[nodiscard]] virtual double ZoomValueOf(const CFRect& rect) const = 0;
  // The rectangle resized about its centre to show the zoom value.
  virtual void ScaleRectToZoomValue(double value, CFRect& rect) const = 0;
  // The drawing is redrawn without changing the window (cursor marks erased).
  virtual void RedrawAll() = 0;
};
