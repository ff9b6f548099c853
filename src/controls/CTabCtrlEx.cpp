// The drawing-tab control: items, colours, marks, moves and copies.
#include "controls/CTabCtrlEx.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {
// Stored colours are 0x00BBGGRR.
QColor FromColorRef(unsigned value) {
  // The low byte is red: 0xFFE7D6 gives red 0xD6, green 0xE7 and blue 0xFF.
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
}  // namespace

CTabCtrlEx::CTabCtrlEx(QWidget* parent) : QTabBar(parent) {
  setMovable(true);
  setExpanding(false);
  setDrawBase(false);
  setUsesScrollButtons(true);
  setElideMode(Qt::ElideNone);
  // A drag moves the tab step by step; the owner hears of it once, at the end.
  connect(this, &QTabBar::tabMoved, this, [this](int from, int to) {
    // Only the first step sets the start: a drag over 1 to 2 and 2 to 3 is kept as from 1 to 3.
    if (m_dragFrom < 0)
      m_dragFrom = from;
    m_dragTo = to;
  });
}

// Goes from the index to the serial in the tab's data, and from there to the item. Don't hold the
// pointer across a removal, since tabRemoved rebuilds the map from copies.
CTabCtrlEx::Item* CTabCtrlEx::ItemAt(int index) {
  if (!IsValid(index))
    return nullptr;
  const auto it = m_items.find(tabData(index).toInt());
  return it == m_items.end() ? nullptr : &it->second;
}

const CTabCtrlEx::Item* CTabCtrlEx::ItemAt(int index) const {
  return const_cast<CTabCtrlEx*>(this)->ItemAt(index);
}

// Qt calls this from within insertTab, so each new tab has its item by the time insertTab returns.
// The tab data is reserved for the serial; setting it from outside would cut the tab off from its
// item.
void CTabCtrlEx::tabInserted(int index) {
  if (!tabData(index).isValid()) {
    const int serial = m_nextSerial++;
    m_items.emplace(serial, Item{});
    setTabData(index, serial);
  }
  QTabBar::tabInserted(index);
}

// Qt calls this after the tab is gone, so the loop sees only the remaining ones: with serials 1, 2
// and 3, removing the second tab keeps 1 and 3. Serials are not used again.
void CTabCtrlEx::tabRemoved(int index) {
  // The removed tab's data is gone: keep only the items of the tabs there are.
  std::map<int, Item> kept;
  for (int i = 0; i < count(); ++i) {
    const int serial = tabData(i).toInt();
    if (const auto it = m_items.find(serial); it != m_items.end())
      kept.emplace(serial, it->second);
  }
  m_items.swap(kept);
  QTabBar::tabRemoved(index);
}

// An index equal to the count appends. A label of 127 characters passes, one of 128 is refused.
int CTabCtrlEx::InsertItem(int index, const QString& label, int data) {
  if (index < 0 || index > count())
    return kIndexOutOfRange;
  if (label.size() > kMaxLabel)
    return kLabelTooLong;
  const int at = insertTab(index, label);
  ItemAt(at)->data = data;
  return at;
}

int CTabCtrlEx::DeleteItem(int index) {
  if (!IsValid(index))
    return kIndexOutOfRange;
  removeTab(index);
  return kOk;
}

void CTabCtrlEx::DeleteAllItems() {
  while (count() > 0)
    removeTab(count() - 1);
}

int CTabCtrlEx::SetItemLabel(int index, const QString& label) {
  if (!IsValid(index))
    return kIndexOutOfRange;
  if (label.size() > kMaxLabel)
    return kLabelTooLong;
  setTabText(index, label);
  return kOk;
}

QString CTabCtrlEx::GetItemLabel(int index) const {
  return IsValid(index) ? tabText(index) : QString();
}

int CTabCtrlEx::SetCurSel(int index) {
  if (!IsValid(index))
    return kIndexOutOfRange;
  // Blocking the signals keeps currentChanged from reaching the owner for a selection made by the
  // program.
  const QSignalBlocker quiet(this);
  setCurrentIndex(index);
  return kOk;
}

int CTabCtrlEx::SetItemData(int index, int data) {
  Item* item = ItemAt(index);
  if (!item)
    return kIndexOutOfRange;
  item->data = data;
  update();
  return kOk;
}

// The error code shares its range with the data, so a stored -2 would look like an index out of
// range.
int CTabCtrlEx::GetItemData(int index) const {
  const Item* item = ItemAt(index);
  return item ? item->data : kIndexOutOfRange;
}

int CTabCtrlEx::SetFlag(int index, bool Item::*flag, bool on) {
  Item* item = ItemAt(index);
  if (!item)
    return kIndexOutOfRange;
  item->*flag = on;
  update();
  return kOk;
}

// An index out of range gives 0, the same as an unchanged mark, and not an error code.
int CTabCtrlEx::SetItemModified(int index, bool on) {
  Item* item = ItemAt(index);
  if (!item || item->modified == on)
    return 0;
  item->modified = on;
  update();
  return 1;
}

bool CTabCtrlEx::IsItemModified(int index) const {
  const Item* item = ItemAt(index);
  return item && item->modified;
}

void CTabCtrlEx::SetItemTextColour(int index, std::optional<QColor> colour) {
  if (Item* item = ItemAt(index)) {
    item->textColour = colour;
    update();
  }
}

int CTabCtrlEx::GetItemMark(int index) const {
  const Item* item = ItemAt(index);
  return item ? int(item->mark) : 1;
}

// Both sides are in the top-level window's coordinates: in a window 800 wide, a tab ending at x =
// 850 is clipped. The answer changes with resizing and tab scrolling, so it is worked out on each
// call.
bool CTabCtrlEx::IsItemClipped(int index) const {
  if (!IsValid(index))
    return false;
  const QWidget* top = window();
  const int right = mapTo(top, tabRect(index).topRight()).x();
  return right > top->width();
}

// Both marks can apply, as in ">> Plan*". They are never stored in the tab text, so GetItemLabel
// and CopyName work on the bare label.
QString CTabCtrlEx::ShownText(int index) const {
  const Item* item = ItemAt(index);
  if (!item)
    return {};
  QString text = tabText(index);
  if (item->modified && item->data == kDrawingKind)
    text += QLatin1Char('*');
  if (IsItemClipped(index))
    text.prepend(QStringLiteral(">> "));
  return text;
}

// Later tests win: light blue over yellow, and blue over both. Blue also replaces the black of the
// selected tab, while yellow and light blue show only on tabs that are not selected.
QColor CTabCtrlEx::BackgroundColour(int index) const {
  const Item* item = ItemAt(index);
  if (!item)
    return {};
  const bool selected = index == currentIndex();
  QColor colour = selected ? QColor(Qt::black) : palette().color(QPalette::Button);
  if (!selected) {
    if (item->yellow)
      colour = FromColorRef(0x9EFFFF);
    if (item->lightBlue)
      colour = FromColorRef(0xFFE7D6);
  }
  if (item->blue)
    colour = FromColorRef(0xFFAAAA);
  return colour;
}

// From weakest to strongest: the usual colour, the owner's colour, the disabled look, then red for
// a modified tab unless noRed is set.
QColor CTabCtrlEx::LabelColour(int index) const {
  const Item* item = ItemAt(index);
  if (!item)
    return {};
  const bool selected = index == currentIndex();
  QColor colour = selected ? QColor(Qt::white) : palette().color(QPalette::ButtonText);
  if (item->textColour)
    colour = *item->textColour;
  if (item->disabledLook)
    colour = palette().color(QPalette::Disabled, QPalette::ButtonText);
  if (item->modified && !item->noRed)
    colour = FromColorRef(0x0000FF);
  return colour;
}

void CTabCtrlEx::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  painter.fillRect(rect(), FromColorRef(0xFFF5EB));
  const auto paintTab = [&](int index) {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    const QRect area = option.rect.adjusted(1, 2, -1, 0);
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    painter.fillRect(area, BackgroundColour(index));
    painter.setPen(palette().color(QPalette::Shadow));
    // drawRect with a one-pixel pen reaches one pixel past the size, hence the smaller rectangle.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setPen(LabelColour(index));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, ShownText(index));
  };
  // The selected tab last, on top of its neighbours.
  for (int i = 0; i < count(); ++i)
    if (i != currentIndex())
      paintTab(i);
  // An empty bar has the current index -1, which must not be painted.
  if (IsValid(currentIndex()))
    paintTab(currentIndex());
}

void CTabCtrlEx::mousePressEvent(QMouseEvent* event) {
  // A right press does not reach the base class, so it neither selects nor drags a tab. The index
  // sent is -1 beside the tabs.
  if (event->button() == Qt::RightButton) {
    emit ItemRightClicked(tabAt(event->position().toPoint()), event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QTabBar::mousePressEvent(event);
}

// The base class goes first, so a move it makes on release is still recorded. The fields are reset
// before the signal, ready for the next drag; a tab dragged back to where it started reports
// nothing.
void CTabCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
  QTabBar::mouseReleaseEvent(event);
  const int from = m_dragFrom;
  const int to = m_dragTo;
  m_dragFrom = m_dragTo = -1;
  if (from >= 0 && from != to)
    emit ItemDragged(from, to);
}

void CTabCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
  emit ItemDoubleClicked(tabAt(event->position().toPoint()));
  QTabBar::mouseDoubleClickEvent(event);
}

// Taking the tab out shifts those after it down by one, hence to - 1 when moving right. With A B C
// D, moving 0 to 3 gives target 2 and B C A D; moving 3 to 1 gives A D B C.
void CTabCtrlEx::MoveItem(int from, int to, bool notify) {
  if (!IsValid(from) || to < 0 || to > count() || to == from || to == from + 1)
    return;
  const int target = to > from ? to - 1 : to;
  {
    // The blocker also silences tabMoved, which would otherwise be recorded as a drag. Its scope
    // must end before ItemMoved is emitted, or that signal would be lost too.
    const QSignalBlocker quiet(this);
    moveTab(from, target);
    setCurrentIndex(target);
  }
  if (notify)
    emit ItemMoved(target);
}

// "Plan" gives "Plan (2)". "Plan(2)" gives "Plan(3)", since its own name is taken. "Plan (2)"
// matches as well, with the space kept in the base, and gives "Plan (3)". "Plan(1)" does not match
// and becomes "Plan(1) (2)".
QString CTabCtrlEx::CopyName(const QString& label) const {
  // "Plan(2)" .. "Plan(99)" continue their own numbers; any other label gets " (k)".
  static const QRegularExpression kNumbered(QStringLiteral("^(.+)\\(([2-9]|[1-9][0-9])\\)$"));
  QString base = label;
  QString pattern = QStringLiteral("%1 (%2)");
  if (const QRegularExpressionMatch match = kNumbered.match(label); label.size() > 3 && match.hasMatch()) {
    base = match.captured(1);
    pattern = QStringLiteral("%1(%2)");
  }
  const auto used = [this](const QString& name) {
    for (int i = 0; i < count(); ++i)
      if (tabText(i) == name)
        return true;
    return false;
  };
  // Takes the first free number, so a gap is filled: beside "Plan(2)" and "Plan(4)" the copy is
  // "Plan(3)". The loop ends because there are only so many tabs to clash with.
  for (int k = 2;; ++k) {
    const QString name = pattern.arg(base).arg(k);
    if (!used(name))
      return name;
  }
}

void CTabCtrlEx::CopyItem(int from, int to, bool notify) {
  if (!IsValid(from) || to < 0 || to > count())
    return;
  // Name and data are read before the insertion, which can shift the tab at from. Flags and text
  // colour are not copied; the new item starts with its defaults.
  const QString name = CopyName(tabText(from));
  const int data = ItemAt(from)->data;
  int at;
  {
    const QSignalBlocker quiet(this);
    // The number can push a label past the limit: 125 characters plus " (2)" make 129, InsertItem
    // returns a negative code, and no ItemCopied is sent.
    at = InsertItem(to, name, data);
    setCurrentIndex(at);
  }
  if (notify && at >= 0)
    emit ItemCopied(at);
}
