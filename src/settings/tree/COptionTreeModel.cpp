// The option tree's items, rows, focus, column and keyboard moves, without a window.
#include "settings/tree/COptionTreeModel.h"

#include <Qt>

#include <algorithm>
#include <cstdlib>

// --- Items

int COptionTreeItem::KindCode() const {
  switch (m_kind) {
    case Kind::CheckBox:
      return 1;
    case Kind::ComboBox:
      return 2;
    default:
      return 0;
  }
}

// Unlike KindCode, this gives an edit with a button a code of its own; plain and static items fall
// through to 1.
int COptionTreeItem::TypeCode() const {
  switch (m_kind) {
    case Kind::CheckBox:
      return 2;
    case Kind::ComboBox:
      return 4;
    case Kind::Edit:
      return 6;
    case Kind::EditWithButton:
      return 13;
    default:
      return 1;
  }
}

// Clearing m_committed arms EndEdit, which then answers true once.
void COptionTreeItem::BeginEdit() {
  m_activated = true;
  m_committed = false;
}

// Only the first call after BeginEdit answers true. A second end of the same edit, say from a key
// and then a loss of focus, answers false, so the caller can commit on true without doing it
// twice.
bool COptionTreeItem::EndEdit() {
  m_activated = false;
  if (m_committed)
    return false;
  m_committed = true;
  return true;
}

// Cuts the name out of the help text: "Draws <Cmd:LINE> now" gives "LINE". A text without the tag
// or its closing bracket, or a name with a tilde in it, gives an empty string. The tag's case must
// match.
QString COptionTreeItem::GetCommandReference(const QString& helpText) {
  static const QString kTag = QStringLiteral("<Cmd:");
  const qsizetype start = helpText.indexOf(kTag);
  if (start < 0)
    return {};
  const qsizetype from = start + kTag.size();
  const qsizetype end = helpText.indexOf(QLatin1Char('>'), from);
  if (end < 0)
    return {};
  const QString reference = helpText.mid(from, end - from);
  return reference.contains(QLatin1Char('~')) ? QString() : reference;
}

// --- The tree

COptionTreeModel::COptionTreeModel() : m_root(std::make_unique<COptionTreeItem>()) {
  m_root->m_expanded = true;
}

// Numbers come from m_counter, which DeleteItem doesn't lower, so a number isn't given twice until
// DeleteAllItems. A null item uses up no number.
COptionTreeItem* COptionTreeModel::InsertItem(std::unique_ptr<COptionTreeItem> item, COptionTreeItem* parent) {
  if (!item)
    return nullptr;
  COptionTreeItem* owner = parent ? parent : m_root.get();
  item->m_parent = owner;
  item->m_number = ++m_counter;
  // Taken before the move, which leaves item null.
  COptionTreeItem* inserted = item.get();
  owner->m_children.push_back(std::move(item));
  // The rows are marked stale before the notification, so a handler that calls Rows() already
  // finds the new item.
  Changed();
  Notify(kInserted, inserted);
  return inserted;
}

// Removes the item and everything below it, and sends kDeleting for each one while it still
// exists. The handler's answer is not used. For the root only the children go.
void COptionTreeModel::DeleteItem(COptionTreeItem* item) {
  if (!item)
    return;
  Notify(kDeleting, item);
  // Each recursive call erases the child from this vector, which is what ends the loop.
  while (!item->m_children.empty())
    DeleteItem(item->m_children.back().get());
  Changed();
  if (item == m_root.get())
    return;
  // A focus further down was already dropped by the recursion. No kSelectionChanged is sent here.
  if (m_focus == item)
    m_focus = nullptr;
  auto& siblings = item->m_parent->m_children;
  // The erase destroys the item, as the vector owns it; the caller's pointer is dangling from here
  // on.
  siblings.erase(std::find_if(siblings.begin(), siblings.end(), [item](const auto& child) { return child.get() == item; }));
}

// Handlers see m_loading as true while the items go; afterwards it is back at the caller's value.
// The counter restarts, so a reload that inserts the same items in the same order gives them the
// same numbers.
void COptionTreeModel::DeleteAllItems() {
  const bool loading = m_loading;
  m_loading = true;
  DeleteItem(m_root.get());
  m_loading = loading;
  m_focus = nullptr;
  m_counter = 0;
  m_scroll = 0;
  m_leadingLines.clear();
  Changed();
}

// A false answer does not stop the walk: the siblings are still visited. The visitor must not
// insert or delete items, because the loop runs over the live child vectors.
bool COptionTreeModel::EnumItems(COptionTreeItem* start, const std::function<bool(COptionTreeItem&)>& visit,
                                 bool includeRoot) const {
  COptionTreeItem* from = start ? start : m_root.get();
  bool result = true;
  if (from != m_root.get() || includeRoot) {
    if (!visit(*from))
      return false;
  }
  for (const auto& child : from->m_children) {
    if (!EnumItems(child.get(), visit, true))
      result = false;
  }
  return result;
}

COptionTreeItem* COptionTreeModel::FindItemById(int number) const {
  COptionTreeItem* found = nullptr;
  EnumItems(nullptr, [&](COptionTreeItem& item) {
    // After the match the remaining siblings are still visited, but their numbers differ, so found
    // keeps its value.
    if (item.m_number == number)
      found = &item;
    return found == nullptr;
  });
  return found;
}

// Appends to both lists without clearing them, and always in pairs, so the same index in each
// means the same item.
void COptionTreeModel::FindItemsByLabel(const QString& text, std::vector<int>& numbers, QStringList& labels) const {
  for (const auto& category : m_root->m_children) {
    for (const auto& item : category->m_children) {
      if (item->m_label.contains(text, Qt::CaseInsensitive)) {
        numbers.push_back(item->m_number);
        labels.push_back(item->m_label);
      }
    }
  }
}

std::vector<int> COptionTreeModel::GetExpandedIds() const {
  std::vector<int> numbers;
  for (const auto& category : m_root->m_children) {
    if (category->m_expanded)
      numbers.push_back(category->m_number);
  }
  return numbers;
}

// Only opens items: others keep their state, and numbers that no item has are skipped.
void COptionTreeModel::ExpandById(const std::vector<int>& numbers) {
  for (const int number : numbers) {
    if (COptionTreeItem* item = FindItemById(number))
      item->m_expanded = true;
  }
  Changed();
}

void COptionTreeModel::ExpandAll() {
  EnumItems(nullptr, [](COptionTreeItem& item) {
    item.m_expanded = true;
    return true;
  });
  Changed();
}

void COptionTreeModel::CollapseAll() {
  EnumItems(nullptr, [](COptionTreeItem& item) {
    item.m_expanded = false;
    return true;
  });
  Changed();
  // Must follow Changed(), or the check would read the old rows, where the focused item still has
  // a place.
  ClearFocusIfHidden();
}

void COptionTreeModel::SelectNone() {
  EnumItems(nullptr, [](COptionTreeItem& item) {
    item.m_selected = false;
    return true;
  });
}

// Neither selects nor notifies; FocusRow adds both.
void COptionTreeModel::SetFocusedItem(COptionTreeItem* item, int pageHeight) {
  m_focus = item;
  if (item)
    EnsureVisible(item, pageHeight);
}

void COptionTreeModel::EnsureVisible(COptionTreeItem* item, int pageHeight) {
  if (!item || item == m_root.get())
    return;
  // An item under a collapsed ancestor has no row, so the search below would not find it.
  for (COptionTreeItem* parent = item->m_parent; parent && parent != m_root.get(); parent = parent->m_parent) {
    if (!parent->m_expanded) {
      parent->m_expanded = true;
      Changed();
    }
  }
  for (const Row& row : Rows()) {
    if (row.item != item)
      continue;
    // A row above the page becomes its first. One below it is scrolled up with a line to spare:
    // top 105, height 21, page 100 and offset 0 give 105 + 21 + 21 - 100 = 47.
    if (row.top < m_scroll)
      SetScrollOffset(row.top, pageHeight);
    else if (row.top + item->Height() > m_scroll + pageHeight)
      SetScrollOffset(row.top + item->Height() + kLineStep - pageHeight, pageHeight);
    return;
  }
}

bool COptionTreeModel::Notify(int code, COptionTreeItem* item) const {
  // With the option off or no handler set nothing is vetoed, and an empty std::function is not
  // called.
  if (!(m_options & kNotify) || !m_notify)
    return false;
  return m_notify(code, item);
}

void COptionTreeModel::SetColumn(int x, int listWidth) {
  // The upper limit comes first so that 16 wins in a narrow list: a width of 20 gives 4, then 16.
  // In a width of 400, 390 becomes 384.
  if (listWidth > 0)
    x = std::min(x, listWidth - 16);
  m_column = std::max(x, 16);
}

// Rebuilt on the first call after Changed(). The Row pointers and references taken from it last
// only until the next rebuild.
const std::vector<COptionTreeModel::Row>& COptionTreeModel::Rows() const {
  if (m_rowsValid)
    return m_rows;
  m_rows.clear();
  int y = 0;
  const std::function<void(COptionTreeItem&, int)> add = [&](COptionTreeItem& item, int indent) {
    m_rows.push_back({&item, y, indent});
    y += item.Height();
    // A collapsed item keeps its own row, but nothing below it gets one.
    if (!item.m_expanded)
      return;
    // The children of a category start at the category's indent.
    const int childIndent = item.IsCategory() ? indent : indent + kExpandColumn;
    // For example, a category at 0 has its items at 0, their children at 16 and the next level at
    // 32.
    for (const auto& child : item.m_children)
      add(*child, childIndent);
  };
  for (const auto& category : m_root->m_children)
    add(*category, 0);
  m_contentHeight = y;
  m_rowsValid = true;
  return m_rows;
}

int COptionTreeModel::ContentHeight() const {
  (void)Rows();
  return m_contentHeight;
}

void COptionTreeModel::SetScrollOffset(int offset, int pageHeight) {
  // The inner max keeps the upper bound from going below 0 when the content is shorter than the
  // page, which std::clamp doesn't allow.
  const int most = std::max(0, ContentHeight() - pageHeight);
  m_scroll = std::clamp(offset, 0, most);
}

const COptionTreeModel::Row* COptionTreeModel::RowAt(const QPoint& point) const {
  const int y = point.y() + m_scroll;
  const auto& rows = Rows();
  // Rows are stacked without gaps: the last one starting at or above y.
  auto it = std::upper_bound(rows.begin(), rows.end(), y, [](int value, const Row& row) { return value < row.top; });
  // With tops 0, 21 and 42, y = 30 finds the row at 42 and steps back to 21. There is nothing to
  // step back to when the list is empty or y is above the first row.
  if (it == rows.begin())
    return nullptr;
  --it;
  return y < it->top + it->item->Height() ? &*it : nullptr;
}

int COptionTreeModel::HitTest(const QPoint& point) const {
  const Row* row = RowAt(point);
  if (!row)
    return kHitNone;
  // The splitter is tested before the value. With the column at 225, x from 220 to 230 is the
  // splitter and from 231 the value; on a category 220 to 230 falls through to the box and label
  // tests.
  if (!row->item->IsCategory() && std::abs(point.x() - m_column) <= 5)
    return kHitSplitter;
  if (point.x() > m_column + 5)
    return kHitValue;
  const int boxLeft = row->indent + 4;
  // The row's top is in content pixels and the point in window pixels, hence the scroll offset.
  const int boxTop = row->top - m_scroll + 5;
  if (row->item->HasChildren() && point.x() >= boxLeft && point.x() < boxLeft + 9 && point.y() >= boxTop &&
      point.y() < boxTop + 9)
    return kHitExpand;
  return kHitLabel;
}

void COptionTreeModel::FocusRow(COptionTreeItem* item, int pageHeight) {
  // Compared before SetFocusedItem overwrites m_focus. The notification goes last, so its handler
  // sees the new selection, focus and scroll offset.
  const bool changed = item != m_focus;
  SelectNone();
  if (item)
    item->m_selected = true;
  SetFocusedItem(item, pageHeight);
  if (changed)
    Notify(kSelectionChanged, item);
}

bool COptionTreeModel::ToggleExpanded(COptionTreeItem& item) {
  // Asked for collapsing as well as expanding. An item without children sends nothing.
  if (!item.HasChildren() || Notify(kExpanding, &item))
    return false;
  item.m_expanded = !item.m_expanded;
  Changed();
  ClearFocusIfHidden();
  return true;
}

void COptionTreeModel::ClearFocusIfHidden() {
  if (!m_focus)
    return;
  const auto& rows = Rows();
  if (std::none_of(rows.begin(), rows.end(), [this](const Row& row) { return row.item == m_focus; })) {
    m_focus->m_selected = false;
    // Cleared before the notification, so a handler that asks for the focus gets null, like the
    // item it is passed.
    m_focus = nullptr;
    Notify(kSelectionChanged, nullptr);
  }
}

// True means the key is one of the list's own, even when nothing moved: an empty list, no focus or
// a vetoed toggle.
bool COptionTreeModel::MoveByKey(int key, int pageHeight) {
  const auto& rows = Rows();
  if (rows.empty())
    return key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_End ||
           key == Qt::Key_Left || key == Qt::Key_Right;
  const auto at = std::find_if(rows.begin(), rows.end(), [this](const Row& row) { return row.item == m_focus; });
  const bool focused = at != rows.end();
  const auto position = static_cast<int>(at - rows.begin());
  const auto last = static_cast<int>(rows.size()) - 1;
  switch (key) {
    case Qt::Key_Down:
      // Without a focus, Down starts at the first row and Up at the last; with one, both stop at
      // the ends.
      FocusRow(rows[static_cast<size_t>(focused ? std::min(position + 1, last) : 0)].item, pageHeight);
      return true;
    case Qt::Key_Up:
      FocusRow(rows[static_cast<size_t>(focused ? std::max(position - 1, 0) : last)].item, pageHeight);
      return true;
    case Qt::Key_Home:
      FocusRow(rows.front().item, pageHeight);
      return true;
    case Qt::Key_End:
      FocusRow(rows.back().item, pageHeight);
      return true;
    case Qt::Key_Right:
      if (!focused)
        return true;
      if (m_focus->HasChildren() && !m_focus->m_expanded) {
        ToggleExpanded(*m_focus);
        return true;
      }
      // On a leaf or an item already open, Right acts as Down.
      return MoveByKey(Qt::Key_Down, pageHeight);
    case Qt::Key_Left:
      if (!focused)
        return true;
      if (m_focus->HasChildren() && m_focus->m_expanded) {
        ToggleExpanded(*m_focus);
        return true;
      }
      // On a leaf or a closed item, Left goes to the row above, which need not be the parent.
      return MoveByKey(Qt::Key_Up, pageHeight);
    default:
      return false;
  }
}
