// The crowding grid of labels on one picture.
#include "display/LabelCrowding.h"

#include <algorithm>

namespace {

// The cells whose centres lie within [low, high] on one axis, else the cell of
// the middle; cells of kCellPixels from 0.
void LabelCellSpan(int low, int high, int cells, int& first, int& last) {
  constexpr int kHalf = LabelCrowding::kCellPixels / 2;
  first = (low - kHalf + LabelCrowding::kCellPixels - 1) / LabelCrowding::kCellPixels;
  last = (high - kHalf) / LabelCrowding::kCellPixels;
  if (low - kHalf < 0)
    first = 0;
  if (first > last)
    first = last = ((low + high) / 2) / LabelCrowding::kCellPixels;
  first = std::clamp(first, 0, cells - 1);
  last = std::clamp(last, 0, cells - 1);
}

// The i-th of n samples spread evenly from first to last.
int LabelSample(int first, int last, int i, int n) {
  return n <= 1 ? first : first + (last - first) * i / (n - 1);
}

}  // namespace

LabelCrowding::LabelCrowding(const QRect& device) : m_device(device.normalized()) {
  m_columns = std::max(0, (m_device.width() + kCellPixels - 1) / kCellPixels);
  m_rows = std::max(0, (m_device.height() + kCellPixels - 1) / kCellPixels);
  m_counts.assign(size_t(m_columns) * size_t(m_rows), 0);
}

bool LabelCrowding::CellsOf(const QRect& box, int& left, int& top, int& right, int& bottom) const {
  if (box.isEmpty() || m_columns == 0 || m_rows == 0 || !m_device.contains(box))
    return false;
  LabelCellSpan(box.left() - m_device.left(), box.right() - m_device.left(), m_columns, left, right);
  LabelCellSpan(box.top() - m_device.top(), box.bottom() - m_device.top(), m_rows, top, bottom);
  return true;
}

template <class Visit>
bool LabelCrowding::ForEachSample(const QRect& box, Visit visit) const {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  if (!CellsOf(box, left, top, right, bottom))
    return false;
  const int columns = std::min(right - left + 1, kSamplesPerSide);
  const int rows = std::min(bottom - top + 1, kSamplesPerSide);
  for (int r = 0; r < rows; ++r) {
    std::uint8_t* cells = m_counts.data() + size_t(LabelSample(top, bottom, r, rows)) * size_t(m_columns);
    for (int c = 0; c < columns; ++c) {
      if (!visit(cells[LabelSample(left, right, c, columns)]))
        return false;
    }
  }
  return true;
}

bool LabelCrowding::IsCrowded(const QRect& box) const {
  return ForEachSample(box, [](std::uint8_t& count) { return count >= kLabelsPerFullCell; });
}

void LabelCrowding::AddLabel(const QRect& box) {
  ForEachSample(box, [](std::uint8_t& count) {
    if (count < kLabelsPerFullCell)
      ++count;
    return true;
  });
}
