// A device context that draws nothing and records what it was asked to draw:
// pens, raster operations, background colours, lines and filled polygons, for
// tests of drawing code.
#pragma once

#include "platform/DeviceContext.h"

#include <vector>

class RecordingDeviceContext final : public DeviceContext {
public:
  enum class Kind { Pen, RasterOp, BkColor, Line, Polygons };

  // One recorded call, with the pen and raster operation in force at that moment.
  struct Event {
    Kind kind = Kind::Line;
    POINT from;  // lines only
    POINT to;
    CPen pen;                        // the current pen (a copy)
    const CPen* selected = nullptr;  // the pen object selected (null: the default pen)
    int rop = R2_COPYPEN;
    COLORREF bkColor = 0;
    std::vector<POINT> points;  // filled polygons only
    std::vector<int> counts;
    COLORREF fillColor = 0;
    int fillRule = ALTERNATE;
  };

  explicit RecordingDeviceContext(RECT clipBox = {0, 0, 1000, 1000}) : m_clip(clipBox) {}

  [[nodiscard]] RECT GetClipBox() const override { return m_clip; }

  [[nodiscard]] const std::vector<Event>& Events() const { return m_events; }
  // The recorded lines, in order.
  [[nodiscard]] std::vector<Event> Lines() const;
  // How often a pen reached this context.
  [[nodiscard]] int PenSelections() const;
  void Clear() { m_events.clear(); }

protected:
  void DrawSegment(POINT from, POINT to) override;
  void DrawPolygons(std::span<const POINT> points, std::span<const int> counts, COLORREF color,
                    int fillRule) override;
  void OnPenSelected() override { Record(Kind::Pen); }
  void OnRasterOpChanged() override { Record(Kind::RasterOp); }
  void OnBkColorChanged() override { Record(Kind::BkColor); }

private:
  Event& Record(Kind kind);

  RECT m_clip;
  std::vector<Event> m_events;
};
