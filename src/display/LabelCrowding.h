// What one picture of many points holds already, for its level of detail: a
// grid of device cells marking where labels were drawn (a label over a cell
// that holds one is crowded out and not drawn, so the labels drawn are bounded
// by the screen, not by the points), and the device pixels where point
// points were drawn (a point drawn again on the same pixel with the same pen,
// marker size and label look paints nothing new, so it is left out).
#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <unordered_map>
#include <vector>

class LabelCrowding {
public:
  // Cells of this many device pixels each way.
  static constexpr int kCellPixels = 8;
  // A cell holding this many labels takes no more.
  static constexpr int kLabelsPerFullCell = 1;

  // The picture's device rectangle.
  explicit LabelCrowding(const QRect& device);

  // Some cell of the label's part inside the picture (those whose centres it
  // holds, or the one at its middle) holds a drawn label, or no part of it is
  // inside; false for an empty box.
  [[nodiscard]] bool IsCrowded(const QRect& box) const;
  // Counts a label drawn on the cells of its part inside the picture.
  void AddLabel(const QRect& box);

  // How a point is drawn: its marker's pen and half size in pixels, and the
  // look its labels share with others (null: none).
  struct MarkLook {
    std::uint32_t colour = 0;
    int width = 0;
    int style = 0;
    int halfPixels = 0;
    const void* labels = nullptr;
    friend bool operator==(const MarkLook&, const MarkLook&) = default;
  };
  // True the first time a point of this look is asked for at this device
  // pixel (it is then noted as drawn); false when one was drawn there already.
  // Pixels outside the picture are always drawn.
  [[nodiscard]] bool TakeMark(QPoint pixel, const MarkLook& look);

  // Whether the drawing is large enough on this picture for labels, asked of
  // decide once per picture rather than once per point.
  template <class Decide>
  [[nodiscard]] bool LabelsShowOnThisPicture(Decide decide) {
    if (m_labelsShow < 0)
      m_labelsShow = decide() ? 1 : 0;
    return m_labelsShow != 0;
  }

private:
  // The cells of the box's part inside the picture, or false when it has none.
  bool CellsOf(const QRect& box, int& left, int& top, int& right, int& bottom) const;

  QRect m_device;
  int m_columns = 0;
  int m_rows = 0;
  std::vector<std::uint8_t> m_counts;
  // Per pixel, 1 + the index of the look last drawn there (0: none); made on first use.
  std::vector<std::uint32_t> m_marks;
  // The looks seen, each with its number (1 + its place in m_looks): points
  // whose labels are built each have a look of their own, and a walk through
  // millions of them for every mark would never end.
  struct MarkLookHash {
    size_t operator()(const MarkLook& look) const;
  };
  std::unordered_map<MarkLook, std::uint32_t, MarkLookHash> m_lookNumbers;
  std::vector<MarkLook> m_looks;
  std::uint32_t m_lastLook = 0;
  int m_labelsShow = -1;  // not asked yet
};
