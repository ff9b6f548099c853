// The multi-selection tree: item looks, selection and click reports, and
// moving items by drag and drop.
#include "controls/CTreeCtrlEx.h"

#include <QDropEvent>
#include <QMouseEvent>

// Keeps a colour and font per item in m_looks, keyed by the item's pointer, and writes them into
// the item's data roles through ApplyLook. The mouse overrides filter and report presses before
// Qt's selection handling runs. startDrag decides whether the current item may leave its place,
// and dropEvent hands it to MoveItemOnto, which moves the item object itself. startDrag refuses
// while m_dragAllowed is false; InitDragAndDrop sets it together with Qt's own drag properties.
CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHeaderHidden(true);
  connect(this, &QTreeWidget::itemSelectionChanged, this, &CTreeCtrlEx::SelectionNotice);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (m_sortOnExpand)
      item->sortChildren(0, Qt::AscendingOrder);
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
    // Items hidden by the collapse leave the selection.
    QList<QTreeWidgetItem*> below{item};
    // A stack walk instead of recursion: it reaches every level below the collapsed item, closed
    // sub-branches too. The collapsed item itself keeps its selected state.
    while (!below.isEmpty()) {
      QTreeWidgetItem* next = below.takeLast();
      for (int i = 0; i < next->childCount(); ++i) {
        next->child(i)->setSelected(false);
        below << next->child(i);
      }
    }
  });
}

void CTreeCtrlEx::ApplyLook(QTreeWidgetItem* item) {
  const auto found = m_looks.constFind(item);
  if (found == m_looks.constEnd())
    return;
  const Color_Font& look = *found;
  // Clearing the role lets the palette colour show through again. Any other value becomes a fixed
  // brush: 0x000080FF gives red 255, green 128, blue 0.
  if (look.colour == kDefaultColour)
    item->setData(0, Qt::ForegroundRole, QVariant());
  else
    item->setForeground(0, QColor(GetRValue(look.colour), GetGValue(look.colour), GetBValue(look.colour)));
  if (look.hasFont)
    item->setFont(0, look.font);
}

void CTreeCtrlEx::SetItemColor(QTreeWidgetItem* item, COLORREF colour) {
  if (!item)
    return;
  // The first use creates an entry with the default colour and no font, so a font set earlier or
  // later survives a colour change.
  m_looks[item].colour = colour;
  ApplyLook(item);
}

void CTreeCtrlEx::SetItemFont(QTreeWidgetItem* item, const QFont& font) {
  if (!item)
    return;
  Color_Font& look = m_looks[item];
  look.font = font;
  look.hasFont = true;
  ApplyLook(item);
}

bool CTreeCtrlEx::GetItemColorFont(QTreeWidgetItem* item, Color_Font* out) const {
  const auto found = m_looks.constFind(item);
  if (found == m_looks.constEnd())
    return false;
  // A null out turns the call into a plain check for an entry; when there is none, out is left
  // untouched.
  if (out)
    *out = *found;
  return true;
}

void CTreeCtrlEx::InitDragAndDrop() {
  // Also lifts m_disabled, so the left button works again after this call.
  m_disabled = false;
  m_dragAllowed = true;
  m_leavesOnly = true;
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::InternalMove);
}

QTreeWidgetItem* CTreeCtrlEx::CopyItemTo(const QTreeWidgetItem* item, QTreeWidgetItem* parent,
                                         QTreeWidgetItem* after) {
  auto* copy = new QTreeWidgetItem;
  for (int column = 0; column < item->columnCount(); ++column) {
    copy->setText(column, item->text(column));
    copy->setIcon(column, item->icon(column));
    copy->setData(column, Qt::UserRole, item->data(column, Qt::UserRole));
  }
  copy->setFlags(item->flags());
  copy->setCheckState(0, item->checkState(0));
  if (parent) {
    // An after item that is not a direct child of parent is ignored and the copy goes last; an
    // after at index 2 gives index 3.
    const int index = after && after->parent() == parent ? parent->indexOfChild(after) + 1 : parent->childCount();
    parent->insertChild(index, copy);
  } else {
    const int index = after && !after->parent() ? indexOfTopLevelItem(after) + 1 : topLevelItemCount();
    insertTopLevelItem(index, copy);
  }
  const auto look = m_looks.constFind(item);
  if (look != m_looks.constEnd()) {
    // Stored under the copy's own pointer first, since ApplyLook reads the map.
    m_looks.insert(copy, *look);
    ApplyLook(copy);
  }
  return copy;
}

void CTreeCtrlEx::ClearSelection(bool keepCaret) {
  QTreeWidgetItem* caret = currentItem();
  clearSelection();
  // NoUpdate moves the caret without selecting; a plain setCurrentItem would select the item again
  // and undo the clearing.
  if (!keepCaret)
    setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
  else if (caret)
    setCurrentItem(caret, 0, QItemSelectionModel::NoUpdate);
}

void CTreeCtrlEx::mousePressEvent(QMouseEvent* event) {
  if (m_disabled && event->button() == Qt::LeftButton)
    return;
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    // A right press keeps a selection of several items for their menu.
    if (item && CountSelected() < 2) {
      clearSelection();
      setCurrentItem(item);
    }
    emit ItemRightPressed(item);
    event->accept();
    // The base class does not get the right press, so the selection stays as it was set here.
    return;
  }
  // Sent before Qt handles the press, so a listener still sees the previous selection and current
  // item.
  if (item && event->button() == Qt::LeftButton)
    emit ItemPressed(item);
  QTreeWidget::mousePressEvent(event);
}

void CTreeCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
  if (m_disabled && event->button() == Qt::LeftButton)
    return;
  QTreeWidget::mouseReleaseEvent(event);
}

void CTreeCtrlEx::mouseMoveEvent(QMouseEvent* event) {
  if (m_disabled)
    return;
  QTreeWidget::mouseMoveEvent(event);
}

void CTreeCtrlEx::startDrag(Qt::DropActions actions) {
  QTreeWidgetItem* item = currentItem();
  // The current item alone decides, however many are selected, because it is also the one
  // dropEvent moves.
  if (!m_dragAllowed || !item || (m_leavesOnly && item->childCount() > 0))
    return;
  QTreeWidget::startDrag(actions);
}

bool CTreeCtrlEx::MoveItemOnto(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
  if (!dragged || dragged == target)
    return false;
  // Walks from the target up to the root; a null target skips the loop and leads to the top level.
  for (QTreeWidgetItem* up = target; up; up = up->parent())
    if (up == dragged)
      return false;  // into its own branch
  // Under the target's parent after the target, or into a top-level target.
  QTreeWidgetItem* parent = target ? (target->parent() ? target->parent() : target) : nullptr;
  if (target)
    target->setExpanded(true);
  QTreeWidgetItem* oldParent = dragged->parent();
  if (oldParent)
    oldParent->removeChild(dragged);
  else
    takeTopLevelItem(indexOfTopLevelItem(dragged));
  // The item itself moves, with its children and its look.
  if (parent) {
    // Counted after the removal above. With children A, B, C and A dropped on C, C is then at 1
    // and A goes in at 2, the last place.
    const int index = target && target->parent() == parent ? parent->indexOfChild(target) + 1 : parent->childCount();
    parent->insertChild(index, dragged);
  } else {
    addTopLevelItem(dragged);
  }
  ApplyLook(dragged);
  // Made current before the signal, so listeners find the moved item as the current one.
  setCurrentItem(dragged);
  emit ItemDropped(dragged);
  return true;
}

void CTreeCtrlEx::dropEvent(QDropEvent* event) {
  QTreeWidgetItem* dragged = currentItem();
  QTreeWidgetItem* target = itemAt(event->position().toPoint());
  // The move is ours; Qt's own would copy and remove behind our back.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  MoveItemOnto(dragged, target);
}
