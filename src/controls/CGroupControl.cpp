// The carrying group box and the horizontally scrolling list box.
#include "controls/CGroupControl.h"

#include "platform/WaitCursor.h"

#include <QEvent>
#include <QMoveEvent>

// Lets a group box act on siblings lying inside it as if they were its children, and gives a list
// box a measured text extent. Showing, enabling and moving the box all go through ForContained,
// which finds the siblings anew from their current geometry each time. The list box tracks its
// widest text as rows come and go.
CGroupControl::CGroupControl(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QList<QWidget*> CGroupControl::ContainedControls(const QRect& area) const {
  QList<QWidget*> contained;
  QWidget* parent = parentWidget();
  if (!parent || m_suspended)
    return contained;
  const QList<QWidget*> siblings = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // Without m_followingOnly, siblings that come before the box count from the start.
  bool after = !m_followingOnly;
  for (QWidget* sibling : siblings) {
    if (sibling == this) {
      after = true;
      continue;
    }
    if (!after || sibling->isWindow())
      continue;
    const QRect rect = sibling->geometry();
    // Two corners mean wholly inside, one partly covered. A control larger than the area on every
    // side has none inside and counts as outside.
    const int corners = int(area.contains(rect.topLeft())) + int(area.contains(rect.bottomRight()));
    if (corners == 0) {
      if (m_followingOnly)
        break;
      continue;
    }
    if (corners == 2 || m_includePartlyCovered)
      contained << sibling;
  }
  return contained;
}

void CGroupControl::ForContained(const QRect& area, const std::function<void(QWidget*)>& apply) const {
  for (QWidget* control : ContainedControls(area))
    apply(control);
}

void CGroupControl::setVisible(bool visible) {
  QGroupBox::setVisible(visible);
  ForContained(geometry(), [visible](QWidget* control) { control->setVisible(visible); });
}

void CGroupControl::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  // Only the box's own enabling, not one inherited from the parent.
  if (event->type() == QEvent::EnabledChange) {
    // A disabled parent already disables the siblings. Passing that on would mark them as disabled
    // themselves, and they would stay so after the parent is enabled again.
    const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
    ForContained(geometry(), [enabled](QWidget* control) { control->setEnabled(enabled); });
  }
}

void CGroupControl::moveEvent(QMoveEvent* event) {
  QGroupBox::moveEvent(event);
  const QPoint offset = event->pos() - event->oldPos();
  if (offset.isNull())
    return;
  // The siblings have not moved yet, so they are looked up in the old rectangle. A box going from
  // x 10 to x 30 shifts each of them by 20.
  ForContained(QRect(event->oldPos(), size()), [offset](QWidget* control) { control->move(control->pos() + offset); });
  update();
}

CHScrollListBox::CHScrollListBox(QWidget* parent) : QListWidget(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int CHScrollListBox::TextWidth(const QString& text) const {
  return fontMetrics().horizontalAdvance(text) + 3;
}

int CHScrollListBox::AddString(const QString& text) {
  addItem(text);
  m_extent = std::max(m_extent, TextWidth(text));
  return count() - 1;
}

int CHScrollListBox::InsertString(int index, const QString& text) {
  // A position out of range appends: 9 in a list of three rows returns 3.
  if (index < 0 || index > count())
    index = count();
  insertItem(index, text);
  m_extent = std::max(m_extent, TextWidth(text));
  return index;
}

int CHScrollListBox::DeleteString(int index) {
  if (index < 0 || index >= count())
    return -1;
  delete takeItem(index);
  // The removed row may have been the widest, so the rest is measured again; additions need only a
  // comparison.
  RecomputeExtent();
  return count();
}

void CHScrollListBox::ResetContent() {
  clear();
  m_extent = 0;
}

void CHScrollListBox::RecomputeExtent() {
  WaitCursor wait;
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, TextWidth(item(i)->text()));
  m_extent = widest;
}
