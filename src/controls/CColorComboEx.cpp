// The colour swatch combo box.
#include "controls/CColorComboEx.h"

#include "config/Palette.h"
#include "config/Settings.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <stdexcept>
#include <utility>

namespace {

// Shows palette entries as painted swatches, both in the drop-down list and in the closed box.
// FillColours or SetColours stores the colours and adds the items, the delegate hands each list
// row to DrawItem, and paintEvent uses the same DrawItem for the current index. Painting looks a
// colour up by the item's index, so items and m_colours have to stay in step. Colours carry red in
// the low byte: 0x000000FF is pure red.
QColor SwatchColour(unsigned rgb) {
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// The drop-down list draws its rows through the box.
class SwatchDelegate : public QStyledItemDelegate {
public:
  // The box is also the delegate's QObject parent and deletes it, which is why holding a plain
  // reference is enough.
  explicit SwatchDelegate(CColorComboEx& box) : QStyledItemDelegate(&box), m_box(box) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    m_box.DrawItem(*painter, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Swatches sit 3 pixels closer than text rows.
    const QSize proposed = QStyledItemDelegate::sizeHint(option, index);
    return {proposed.width(), proposed.height() - 3};
  }

private:
  CColorComboEx& m_box;
};

}  // namespace

CColorComboEx::CColorComboEx(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new SwatchDelegate(*this));
}

void CColorComboEx::FillColours(int count, int select) {
  for (int i = 0; i < count; ++i) {
    m_colours.push_back(ColorIndexToRGB(i));
    addItem(QString::number(i));
  }
  // Qt makes the first item added to an empty box current, so a negative select leaves that item
  // selected there.
  if (select >= 0)
    setCurrentIndex(select);
  m_showNumbers = true;
}

void CColorComboEx::SetColours(std::vector<unsigned> colours) {
  m_colours = std::move(colours);
  clear();
  for (size_t i = 0; i < m_colours.size(); ++i)
    addItem(QString());
}

bool CColorComboEx::IsDarkColour(int index) const {
  if (index < 0 || size_t(index) >= m_colours.size())
    throw std::out_of_range("colour index");
  // Entry 0 counts as dark and 1 to 14 as light whatever their RGB value; from 15 on the colour
  // itself decides.
  if (index == 0)
    return true;
  if (index < 15)
    return false;
  const unsigned rgb = m_colours[size_t(index)];
  const unsigned red = rgb & 0xFF;
  const unsigned green = (rgb >> 8) & 0xFF;
  const unsigned blue = (rgb >> 16) & 0xFF;
  // With no green and blue below 128 the red does not matter, so 0x000000FF counts as dark.
  // 0x00202020 does not, because 32 is not below 32.
  return (red < 32 && green < 32 && blue < 32) || (green == 0 && blue < 128);
}

void CColorComboEx::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const {
  painter.save();
  // An index without a colour, such as -1 when nothing is current, gets just the black frame. The
  // test also keeps IsDarkColour from throwing during painting.
  if (index >= 0 && size_t(index) < m_colours.size()) {
    const QRect swatch = rect.adjusted(2, 2, -2, -2);
    painter.fillRect(swatch, SwatchColour(m_colours[size_t(index)]));
    if (m_showNumbers && index < 256) {
      const QString number = QString::number(index);
      painter.setPen(IsDarkColour(index) ? Qt::white : Qt::black);
      const int width = painter.fontMetrics().horizontalAdvance(number);
      // drawText takes the baseline, not the top, hence the 5 pixels below the centre.
      painter.drawText(swatch.center().x() - width / 2, swatch.center().y() + 5, number);
    }
    if (selected) {
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

void CColorComboEx::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  DrawItem(painter, field, currentIndex(), false);
}
