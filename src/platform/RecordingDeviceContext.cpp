// The recording device context.
#include "platform/RecordingDeviceContext.h"

#include <algorithm>

// Turns the drawing hooks of the base class into a list of events that a test can read back. Each
// hook goes through Record, which stamps the pens, raster operation and background colour of that
// moment; the two drawing hooks then fill in their own fields. The returned reference holds only
// until the next Record, since growing the vector may move the events.
RecordingDeviceContext::Event& RecordingDeviceContext::Record(Kind kind) {
  Event& event = m_events.emplace_back();
  event.kind = kind;
  event.pen = GetCurrentPen();
  event.selected = GetSelectedPen();
  event.rop = GetROP2();
  event.bkColor = GetBkColor();
  return event;
}

void RecordingDeviceContext::DrawSegment(POINT from, POINT to) {
  Event& event = Record(Kind::Line);
  event.from = from;
  event.to = to;
}

void RecordingDeviceContext::DrawPolygons(std::span<const POINT> points, std::span<const int> counts,
                                          COLORREF color, int fillRule) {
  Event& event = Record(Kind::Polygons);
  // Copied, because the spans only view the caller's arrays.
  event.points.assign(points.begin(), points.end());
  event.counts.assign(counts.begin(), counts.end());
  event.fillColor = color;
  event.fillRule = fillRule;
}

std::vector<RecordingDeviceContext::Event> RecordingDeviceContext::Lines() const {
  std::vector<Event> lines;
  std::copy_if(m_events.begin(), m_events.end(), std::back_inserter(lines),
               [](const Event& e) { return e.kind == Kind::Line; });
  return lines;
}

int RecordingDeviceContext::PenSelections() const {
  return static_cast<int>(
      std::count_if(m_events.begin(), m_events.end(), [](const Event& e) { return e.kind == Kind::Pen; }));
}
