// What the drawing view hands an open side menu while the tandem cursor is
// on: its pointer height, clicks, paging keys and the wheel. The side menu
// registers itself through CommandHost; the view holds the one registered.
#pragma once

class SideMenuTarget {
public:
  virtual ~SideMenuTarget() = default;

  // The view's pointer position, y already reduced by the room above the list.
  virtual void HoverAt(int x, int y) = 0;
  // A plain click or Home in the view; true when a row was handed on.
  virtual bool PickHighlighted() = 0;
  virtual void PageScroll(bool down) = 0;
  virtual void SelectNext() = 0;
  virtual void SelectPrevious() = 0;
  // Shift jumps to an end of the list.
  virtual void WheelScroll(int delta, bool shift) = 0;
  // Tab's snap-offset dialog gives way to the layer menu's search box: 1 when
  // the menu took the focus there.
  virtual int FocusSearch() = 0;
  // The room above the list (buttons or a preview), in pixels.
  [[nodiscard]] virtual int GetPreviewHeight() const = 0;
};
