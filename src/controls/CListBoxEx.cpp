// The owner-drawn list box: one painter per drawing mode, the layer-state
// icons drawn as small shapes, and the item notifications.
#include "controls/CListBoxEx.h"

#include "config/Palette.h"
#include "config/Settings.h"
#include "platform/ColorRef.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// A colour number keeps red in its low byte, so the bytes are taken apart one by one: 0x0099FF
// gives red 255, green 153 and blue 0.
QColor ListBoxColor(unsigned color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

constexpr unsigned kRed = RGB(255, 0, 0);
constexpr unsigned kHeadingGrey = 0xC4C4C4;
constexpr unsigned kHeadingOrange = 0x0099FF;

// The state bits of a layer line's second character.
constexpr int kBitCurrent = 0x01;
constexpr int kBitDisplayed = 0x02;
constexpr int kBitInUse = 0x04;
constexpr int kBitProtected = 0x08;
constexpr int kBitLocked = 0x10;
constexpr int kBitNoPrint = 0x20;
constexpr int kBitOwnSettings = 0x40;

// One layer-state icon, centred on the point: the pictures are ours.
void DrawLayerIcon(QPainter& painter, QPoint centre, char kind) {
  // The box reaches four pixels to each side of the centre, nine in all. PaintLayerLine puts its
  // icon columns eleven pixels apart, so neighbouring icons stay clear of each other.
  const QRect box(centre.x() - 4, centre.y() - 4, 9, 9);
  // Each icon changes pen and brush. The save and the restore at the end bring back the pen that
  // paint() chose, which the layer name is drawn with after the icons.
  painter.save();
  painter.setPen(Qt::NoPen);
  switch (kind) {
    case 'U':  // in use: a filled square
      painter.setBrush(QColor(0, 128, 0));
      painter.drawRect(box.adjusted(1, 1, -1, -1));
      break;
    case 'N':  // not printed: a cross over it
      painter.setPen(QPen(QColor(160, 0, 0), 2));
      painter.drawLine(box.topLeft(), box.bottomRight());
      painter.drawLine(box.topRight(), box.bottomLeft());
      break;
    case 'C':  // current and displayed: a filled disc
      painter.setBrush(QColor(220, 0, 0));
      painter.drawEllipse(box);
      break;
    case 'c':  // current, not displayed: a ring
      painter.setPen(QPen(QColor(220, 0, 0), 1));
      painter.drawEllipse(box);
      break;
    case 'D':  // displayed: an eye-like disc
      painter.setBrush(QColor(255, 200, 0));
      painter.drawEllipse(box.adjusted(1, 2, -1, -2));
      break;
    case 'P':  // protected: a shield
      painter.setBrush(QColor(0, 90, 200));
      painter.drawPolygon(QPolygon({box.topLeft(), box.topRight(), QPoint(box.center().x(), box.bottom())}));
      break;
    case 'L':  // locked: a padlock body
    case 'l':  // locked while adding is allowed: an open one
      painter.setBrush(kind == 'L' ? QColor(90, 90, 90) : QColor(170, 170, 170));
      painter.drawRect(box.adjusted(0, 4, 0, 0));
      // The shackle takes its colour from the brush, so the pen must be set before the next line
      // clears that brush.
      painter.setPen(QPen(painter.brush().color(), 1));
      painter.setBrush(Qt::NoBrush);
      // Qt counts arc angles in sixteenths of a degree, so this draws the upper half of the
      // ellipse from 0 to 180 degrees.
      painter.drawArc(box.adjusted(2, 0, -2, -3), 0, 180 * 16);
      break;
    case 'M':  // marked line
      painter.setBrush(QColor(255, 0, 255));
      painter.drawRect(box.adjusted(2, 2, -2, -2));
      break;
    case 'B':  // own colour, linetype or width
      painter.setBrush(QColor(128, 0, 200));
      painter.drawPolygon(
          QPolygon({QPoint(box.center().x(), box.top()), box.bottomRight(), box.bottomLeft()}));
      break;
    default:
      break;
  }
  painter.restore();
}

}  // namespace

// Paints the rows of one CListBoxEx. paint() settles the text colour, background and focus frame
// for every mode, then PaintItem draws the content of the current mode inside the narrowed
// rectangle. It reads the list's private mode, limit and last colour as a friend.
class ListBoxExPainter : public QStyledItemDelegate {
public:
  explicit ListBoxExPainter(CListBoxEx& list) : QStyledItemDelegate(&list), m_list(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool selected = option.state & QStyle::State_Selected;
    // A limit of 0 or less switches the test off. With a limit of 5, rows 0 to 4 have content and
    // row 5 is the first blank one. In colour mode such a row is left entirely unpainted; other
    // modes still draw its background and focus frame.
    const bool pastLimit = m_list.m_itemLimit > 0 && row >= m_list.m_itemLimit;
    if (pastLimit && m_list.m_drawingMode == CListBoxEx::kColors)
      return;
    unsigned textColor = CListBoxEx::ListText();
    if (m_list.m_drawingMode == CListBoxEx::kLayers && IsLayerLine(text) &&
        (text.at(1).unicode() & kBitCurrent))
      textColor = kRed;
    if (m_list.m_drawingMode == CListBoxEx::kColoredText) {
      // The colour comes from the role after Qt::UserRole. Only a positive value counts; a row
      // without one takes the colour kept in the list from the last coloured row painted, which is
      // why that member is mutable.
      const int data = index.data(Qt::UserRole + 1).toInt();
      if (data > 0)
        m_list.m_lastItemColor = unsigned(data);
      textColor = m_list.m_lastItemColor;
    }
    QRect rect = option.rect;
    painter->save();
    // The selection colour is derived from the text colour, so textColor must be final before this
    // fill.
    painter->fillRect(rect, ListBoxColor(selected ? CListBoxEx::SelectionBackground(textColor)
                                                  : CListBoxEx::ListBackground()));
    if (option.state & QStyle::State_HasFocus) {
      painter->setPen(QPen(Qt::DotLine));
      painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // The fill and the focus frame use the whole item; the content stays two pixels inside it,
    // clear of the frame.
    rect.adjust(2, 2, -2, -2);
    if (!pastLimit) {
      const QColor pen = (option.state & QStyle::State_Enabled)
                             ? ListBoxColor(textColor)
                             : option.palette.color(QPalette::Disabled, QPalette::Text);
      painter->setPen(pen);
      PaintItem(*painter, rect, row, text, pen);
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Sixteen pixels is the least row height, which leaves room for the nine-pixel icons and the
    // ten-pixel colour swatch even with a small font.
    size.setHeight(std::max(size.height(), 16));
    return size;
  }

  // Callers read the state bits from the second character only after this test, because the length
  // check is what makes that character certain to exist. Text without a marker is drawn as it is.
  static bool IsLayerLine(const QString& text) {
    return text.size() >= 2 && (text.at(0).unicode() == CListBoxEx::kLayerLine ||
                                text.at(0).unicode() == CListBoxEx::kMarkedLayerLine);
  }

private:
  void PaintItem(QPainter& painter, const QRect& rect, int row, const QString& text,
                 const QColor& pen) const {
    // Adding 4 undoes the narrowing by paint(), and the integer division rounds down to an even
    // number. A rectangle 101 wide gives 105 / 2 * 2 - 10 = 94.
    const int right = (rect.width() + 4) / 2 * 2 - 10;
    switch (m_list.m_drawingMode) {
      case CListBoxEx::kWidths: {
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        // The row number is the line thickness in pixels. Row 0 would give an empty rectangle, so
        // it is drawn one pixel thick like row 1.
        const int thickness = std::max(row, 1);
        painter.fillRect(QRect(rect.left() + 18, rect.center().y() - thickness / 2, right - 20, thickness),
                         pen);
        break;
      }
      case CListBoxEx::kColors: {
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        const QRect swatch(rect.left() + 25, rect.center().y() - 5, right - 27, 10);
        // The row number is the colour index; rows from 256 on show the colour of index 0.
        const int number = row >= 256 ? 0 : row;
        painter.fillRect(swatch, ListBoxColor(ColorIndexToRGB(number)));
        painter.setPen(Qt::black);
        painter.drawRect(swatch);
        break;
      }
      case CListBoxEx::kLayers:
        PaintLayerLine(painter, rect, text);
        break;
      case CListBoxEx::kFlaggedText:
        PaintFlaggedText(painter, rect, text);
        break;
      default:
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        break;
    }
  }

  // Draws the first bracketed part in red and leaves out the brackets. "A[bc]d" has its brackets
  // at 1 and 4, so it comes out as "A", a red "bc" and "d". Without a complete pair the text is
  // drawn unchanged.
  static void PaintFlaggedText(QPainter& painter, const QRect& rect, const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
    if (close < 0) {
      painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
      return;
    }
    QRect at = rect;
    const QFontMetrics metrics = painter.fontMetrics();
    const QString before = text.left(open);
    const QString flagged = text.mid(open + 1, close - open - 1);
    painter.drawText(at, Qt::AlignLeft | Qt::AlignVCenter, before);
    // Each piece starts where the previous one ended. The widths come from the painter's own font,
    // so they match what was just drawn.
    at.setLeft(at.left() + metrics.horizontalAdvance(before));
    const QPen pen = painter.pen();
    painter.setPen(ListBoxColor(kRed));
    painter.drawText(at, Qt::AlignLeft | Qt::AlignVCenter, flagged);
    at.setLeft(at.left() + metrics.horizontalAdvance(flagged));
    painter.setPen(pen);
    painter.drawText(at, Qt::AlignLeft | Qt::AlignVCenter, text.mid(close + 1));
  }

  static void PaintLayerLine(QPainter& painter, const QRect& rect, const QString& text) {
    if (!IsLayerLine(text)) {
      painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
      return;
    }
    // The marker and the state character are data and are never drawn; the visible text starts at
    // the third character.
    const QString shown = text.mid(2);
    // A line ending in five equals signs is a heading: it gets no icons and no indent, and its own
    // colour replaces the one paint() set. It is grey when "off)" occurs after its first character
    // and orange otherwise.
    if (shown.endsWith(QStringLiteral("====="))) {
      const bool off = shown.mid(1).contains(QStringLiteral("off)"));
      painter.setPen(ListBoxColor(off ? kHeadingGrey : kHeadingOrange));
      painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
      return;
    }
    const int bits = text.at(1).unicode();
    const int y = rect.center().y();
    // The icon columns are centred 2, 13, 24 and 35 pixels from here. The last one ends 43 pixels
    // from the left edge of the rectangle, just before the name at 45.
    const int x = rect.left() + 4;
    if (bits & kBitInUse)
      DrawLayerIcon(painter, QPoint(x + 2, y), 'U');
    // This shares the column of the in-use square and is drawn second, so the cross lies on top of
    // the square.
    if (bits & kBitNoPrint)
      DrawLayerIcon(painter, QPoint(x + 2, y), 'N');
    if (bits & kBitCurrent)
      DrawLayerIcon(painter, QPoint(x + 13, y), (bits & kBitDisplayed) ? 'C' : 'c');
    else if (bits & kBitDisplayed)
      DrawLayerIcon(painter, QPoint(x + 13, y), 'D');
    if (bits & kBitProtected)
      DrawLayerIcon(painter, QPoint(x + 24, y), 'P');
    // The mark and the padlock compete for one column and the mark wins, so a marked line doesn't
    // show that it is locked. Either one is drawn over the shield of a protected layer.
    if (text.at(0).unicode() == CListBoxEx::kMarkedLayerLine)
      DrawLayerIcon(painter, QPoint(x + 24, y), 'M');
    else if (bits & kBitLocked)
      DrawLayerIcon(painter, QPoint(x + 24, y), GetSettingValues()->AddToLockedLayer ? 'l' : 'L');
    if (bits & kBitOwnSettings)
      DrawLayerIcon(painter, QPoint(x + 35, y), 'B');
    painter.drawText(rect.adjusted(45, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
  }

  CListBoxEx& m_list;
};

// The last colour starts as the menu text colour, so rows painted before any coloured one have a
// usable colour.
CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent), m_lastItemColor(ListText()) {
  setItemDelegate(new ListBoxExPainter(*this));
  // Qt may now measure one item and use its size for all, which suits rows that hold a single line
  // of text.
  setUniformItemSizes(true);
  QPalette colours = palette();
  // The base colour fills the area below the last row. It is read once here, while the painter
  // asks for the background at every paint.
  colours.setColor(QPalette::Base, ListBoxColor(ListBackground()));
  setPalette(colours);
}

void CListBoxEx::SetNotifyMouseMoves(bool on) {
  m_notifyMouseMoves = on;
  // Without tracking, Qt reports mouse moves only while a button is held down.
  setMouseTracking(on);
}

unsigned CListBoxEx::ListBackground() {
  return GetSettingValues()->MenuBackgroundColor;
}

unsigned CListBoxEx::ListText() {
  return GetMenuTextColor();
}

unsigned CListBoxEx::SelectionBackground(unsigned textColor) {
  // Black text on a white list uses the system's highlight colour. Any other pair inverts bits of
  // the text colour so that the two differ: red text, 0x0000FF, gives 0xFFE729, a light blue. The
  // mask keeps the result within three bytes.
  if (textColor == 0 && ListBackground() == 0xFFFFFF) {
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    return RGB(highlight.red(), highlight.green(), highlight.blue());
  }
  return (textColor ^ 0xFFE7D6u) & 0xFFFFFFu;
}

int CListBoxEx::GetFirstSelected() const {
  for (int row = 0; row < count(); ++row) {
    if (item(row)->isSelected())
      return row;
  }
  return -1;
}

// An index out of range just clears the selection, and it is still returned unchanged, so the
// result doesn't tell whether an item was selected.
int CListBoxEx::SelectOnly(int index) {
  clearSelection();
  if (index >= 0 && index < count()) {
    item(index)->setSelected(true);
    // NoUpdate moves the current row without touching the selection made on the line before.
    setCurrentRow(index, QItemSelectionModel::NoUpdate);
  }
  return index;
}

void CListBoxEx::SelectAll() {
  selectAll();
}

void CListBoxEx::DeselectAll() {
  clearSelection();
}

void CListBoxEx::mouseMoveEvent(QMouseEvent* event) {
  if (m_notifyMouseMoves)
    emit ItemNotify(kMouseMove, indexAt(event->position().toPoint()).row());
  QListWidget::mouseMoveEvent(event);
}

void CListBoxEx::mouseDoubleClickEvent(QMouseEvent* event) {
  emit ItemNotify(kDoubleClick, indexAt(event->position().toPoint()).row());
  QListWidget::mouseDoubleClickEvent(event);
}

void CListBoxEx::mousePressEvent(QMouseEvent* event) {
  // A right click doesn't reach the base class, so Qt's own selection handling never sees it. The
  // selection is adjusted before the signal, so the owner finds the clicked item already selected.
  // A click on empty space reports -1.
  if (event->button() == Qt::RightButton) {
    const int row = indexAt(event->position().toPoint()).row();
    // One selected item follows the click; a wider selection stays.
    if (selectedItems().size() == 1 && row >= 0)
      SelectOnly(row);
    emit ItemNotify(kRightButtonDown, row);
    return;
  }
  QListWidget::mousePressEvent(event);
}
