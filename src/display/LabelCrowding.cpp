// The level-of-detail grid of one picture: crowded labels and drawn markers.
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

}  // namespace

LabelCrowding::LabelCrowding(const QRect& device) : m_device(device.normalized()) {
  m_columns = std::max(0, (m_device.width() + kCellPixels - 1) / kCellPixels);
  m_rows = std::max(0, (m_device.height() + kCellPixels - 1) / kCellPixels);
  m_counts.assign(size_t(m_columns) * size_t(m_rows), 0);
}

bool LabelCrowding::CellsOf(const QRect& box, int& left, int& top, int& right, int& bottom) const {
  if (box.isEmpty() || m_columns == 0 || m_rows == 0)
    return false;
  const QRect inside = box.intersected(m_device);
  if (inside.isEmpty())
    return false;
  LabelCellSpan(inside.left() - m_device.left(), inside.right() - m_device.left(), m_columns, left, right);
  LabelCellSpan(inside.top() - m_device.top(), inside.bottom() - m_device.top(), m_rows, top, bottom);
  return true;
}

bool LabelCrowding::IsCrowded(const QRect& box) const {
  if (box.isEmpty())
    return false;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  // Nothing of it would show.
  if (!CellsOf(box, left, top, right, bottom))
    return true;
  // Its corners and middle first: where labels crowd one of them is taken,
  // so a crowded label costs a look or two whatever its length.
  const int middleColumn = (left + right) / 2;
  const int middleRow = (top + bottom) / 2;
  const auto taken = [this](int column, int row) {
    return m_counts[size_t(row) * size_t(m_columns) + size_t(column)] >= kLabelsPerFullCell;
  };
  if (taken(left, top) || taken(right, bottom) || taken(middleColumn, middleRow) || taken(right, top) ||
      taken(left, bottom))
    return true;
  // Labels drawn are few (each takes its cells), so a full look costs little in all.
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (taken(column, row))
        return true;
    }
  }
  return false;
}

void LabelCrowding::AddLabel(const QRect& box) {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  if (!CellsOf(box, left, top, right, bottom))
    return;
  for (int row = top; row <= bottom; ++row) {
    std::uint8_t* cells = m_counts.data() + size_t(row) * size_t(m_columns);
    for (int column = left; column <= right; ++column) {
      if (cells[column] < kLabelsPerFullCell)
        ++cells[column];
    }
  }
}

size_t LabelCrowding::MarkLookHash::operator()(const MarkLook& look) const {
  size_t h = std::hash<const void*>()(look.labels);
  for (const size_t part : {size_t(look.colour), size_t(look.width), size_t(look.style), size_t(look.halfPixels)})
    h = h * 1000003u ^ part;
  return h;
}

bool LabelCrowding::TakeMark(QPoint pixel, const MarkLook& look) {
  if (!m_device.contains(pixel))
    return true;
  if (m_marks.empty())
    m_marks.assign(size_t(m_device.width()) * size_t(m_device.height()), 0);
  if (m_lastLook == 0 || !(m_looks[m_lastLook - 1] == look)) {
    const auto found = m_lookNumbers.try_emplace(look, std::uint32_t(m_looks.size()) + 1).first;
    if (found->second > m_looks.size())
      m_looks.push_back(look);
    m_lastLook = found->second;
  }
  std::uint32_t& mark = m_marks[size_t(pixel.y() - m_device.top()) * size_t(m_device.width()) +
                                size_t(pixel.x() - m_device.left())];
  if (mark == m_lastLook)
    return false;
  mark = m_lastLook;
  return true;
}
