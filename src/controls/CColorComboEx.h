// A drop-down list of colour swatches out of the program's palette, each
// swatch optionally carrying its colour number.
#pragma once

#include <QComboBox>

#include <vector>

class QPainter;

class CColorComboEx : public QComboBox {
  Q_OBJECT
public:
  explicit CColorComboEx(QWidget* parent = nullptr);

  // Colours 0 to count - 1 of the palette, items "%d"; selects the index when
  // it is not negative; numbers shown from now on.
  void FillColours(int count, int select);
  // Colours given before the box is shown: one empty item each.
  void SetColours(std::vector<unsigned> colours);
  [[nodiscard]] const std::vector<unsigned>& Colours() const { return m_colours; }
  [[nodiscard]] bool ShowsNumbers() const { return m_showNumbers; }
  // Whether the swatch's number is written in white; throws std::out_of_range
  // for an index outside the colours.
  [[nodiscard]] bool IsDarkColour(int index) const;
  // One item: the swatch shrunk by 2, its number, the focus mark, a black frame.
  void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<unsigned> m_colours;  // 0x00BBGGRR, one per item
  bool m_showNumbers = false;
};
