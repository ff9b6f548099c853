// Where labels crowd on one picture: a grid of device cells counting the
// labels drawn over each. A label whose cells each hold several drawn labels
// already would paint mostly pixels painted already (the labels of points
// shot on one spot fall on the very same ones); it is not drawn one by one.
#pragma once

#include <QRect>

#include <cstdint>
#include <vector>

class LabelCrowding {
public:
  // Cells of this many device pixels each way.
  static constexpr int kCellPixels = 8;
  // A cell holding this many labels takes no more one by one.
  static constexpr int kLabelsPerFullCell = 4;
  // A label is looked at in at most this many cells each way, spread over
  // it, so a long label costs no more than a short one.
  static constexpr int kSamplesPerSide = 4;

  // The picture's device rectangle; labels reaching outside it are never crowded.
  explicit LabelCrowding(const QRect& device);

  // Every cell of the label (those whose centres it holds, or the one at its
  // own centre) is full; false for an empty box or one reaching outside.
  [[nodiscard]] bool IsCrowded(const QRect& box) const;
  // Counts a label drawn one by one on its cells.
  void AddLabel(const QRect& box);

private:
  // The cells of the box, or false when it has none in the picture.
  bool CellsOf(const QRect& box, int& left, int& top, int& right, int& bottom) const;
  // Calls visit with each sampled cell's count; stops when it answers false.
  template <class Visit>
  bool ForEachSample(const QRect& box, Visit visit) const;

  QRect m_device;
  int m_columns = 0;
  int m_rows = 0;
  mutable std::vector<std::uint8_t> m_counts;
};
