// Where the drawing tabs' colours go: the frame that shows the tab bar
// installs itself here; without one the colours are dropped.
#pragma once

#include "platform/ColorRef.h"

#include <optional>
#include <vector>

class DrawingTabColourSink {
public:
  virtual ~DrawingTabColourSink() = default;
  // One entry per tab in tab-bar order; an empty entry is the bar's own colour.
  virtual void ShowDrawingTabColours(const std::vector<std::optional<COLORREF>>& colours) = 0;
};

inline DrawingTabColourSink*& DrawingTabColourSinkSlot() {
  static DrawingTabColourSink* sink = nullptr;
  return sink;
}

// Answers the sink installed before.
inline DrawingTabColourSink* InstallDrawingTabColourSink(DrawingTabColourSink* sink) {
  DrawingTabColourSink* previous = DrawingTabColourSinkSlot();
  DrawingTabColourSinkSlot() = sink;
  return previous;
}
