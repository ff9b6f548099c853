// The option tree without its window: the items, their numbers, the focus, the
// rows in display order with their places, the column, the scroll offset, the
// hit test and the keyboard moves. The widget (COptionTree) paints it and
// turns its notifications into signals; tests drive it headless.
#pragma once

#include "settings/tree/COptionTreeItem.h"

#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class COptionTreeModel {
public:
  // Options.
  static constexpr int kShowInfo = 0x1;
  static constexpr int kNotify = 0x2;
  static constexpr int kDefaultInfoText = 0x4;
  static constexpr int kShadeExpandColumn = 0x8;
  static constexpr int kShadeCategories = 0x10;

  // Hit codes.
  static constexpr int kHitLabel = 2024;
  static constexpr int kHitSplitter = 2025;
  static constexpr int kHitExpand = 2026;
  static constexpr int kHitValue = 2027;
  static constexpr int kHitNone = 2028;

  // Notification codes; a true answer vetoes where the action allows it.
  static constexpr int kInserted = -1101;
  static constexpr int kDeleting = -1102;
  static constexpr int kCommitted = -1105;
  static constexpr int kSelectionChanged = -1107;
  static constexpr int kExpanding = -1108;
  static constexpr int kSplitterDrag = -1109;
  static constexpr int kActivating = -1110;

  static constexpr int kExpandColumn = 16;
  static constexpr int kDefaultColumn = 225;
  static constexpr int kLineStep = 21;

  // One painted row: the item, its top in content pixels and its indent.
  struct Row {
    COptionTreeItem* item = nullptr;
    int top = 0;
    int indent = 0;
  };

  COptionTreeModel();

  [[nodiscard]] COptionTreeItem& Root() const { return *m_root; }
  // Appends the item as the last child (of the root when parent is null) and
  // numbers it; the model owns it.
  COptionTreeItem* InsertItem(std::unique_ptr<COptionTreeItem> item, COptionTreeItem* parent = nullptr);
  void DeleteItem(COptionTreeItem* item);
  // Every item goes; the next one inserted is number 1 again.
  void DeleteAllItems();
  // Depth-first from start (the root when null), each item before its
  // children; the root itself only with includeRoot. A false answer skips
  // the item's children and makes the walk's answer false.
  bool EnumItems(COptionTreeItem* start, const std::function<bool(COptionTreeItem&)>& visit,
                 bool includeRoot = false) const;
  [[nodiscard]] COptionTreeItem* FindItemById(int number) const;
  // The items directly under a category whose labels hold the text, ignoring case.
  void FindItemsByLabel(const QString& text, std::vector<int>& numbers, QStringList& labels) const;
  [[nodiscard]] std::vector<int> GetExpandedIds() const;
  void ExpandById(const std::vector<int>& numbers);
  void ExpandAll();
  void CollapseAll();
  void SelectNone();
  [[nodiscard]] int ItemCount() const { return m_counter; }

  [[nodiscard]] COptionTreeItem* GetFocusedItem() const { return m_focus; }
  // Focuses the item (or none) and scrolls it into view.
  void SetFocusedItem(COptionTreeItem* item, int pageHeight);
  // Expands the item's ancestors and scrolls its row into the page.
  void EnsureVisible(COptionTreeItem* item, int pageHeight);

  [[nodiscard]] int Options() const { return m_options; }
  void SetOptions(int options) { m_options = options; }
  void SetNotify(const std::function<bool(int code, COptionTreeItem* item)>& notify) { m_notify = notify; }
  // Sends a notification while option kNotify is on; true when it is vetoed.
  bool Notify(int code, COptionTreeItem* item) const;

  [[nodiscard]] int Column() const { return m_column; }
  // At least 16, at most the list width less 16 when the width is known.
  void SetColumn(int x, int listWidth);

  // The rows in display order, as they stand (rebuilt after every change).
  [[nodiscard]] const std::vector<Row>& Rows() const;
  [[nodiscard]] int ContentHeight() const;
  [[nodiscard]] int ScrollOffset() const { return m_scroll; }
  // Clamped to 0 .. content height less the page.
  void SetScrollOffset(int offset, int pageHeight);
  // The row under a point of the list window (y as shown, scrolled); null below the last.
  [[nodiscard]] const Row* RowAt(const QPoint& point) const;
  [[nodiscard]] int HitTest(const QPoint& point) const;
  // The keyboard moves of the list: Up, Down, Home, End, Left, Right (Qt key
  // codes). False when the key is not one of them.
  bool MoveByKey(int key, int pageHeight);
  // Deselects every item and selects and focuses this one; notifies when it changed.
  void FocusRow(COptionTreeItem* item, int pageHeight);
  // Flips the expanded state unless vetoed; true when it flipped.
  bool ToggleExpanded(COptionTreeItem& item);
  // True while many items are inserted at once.
  bool m_loading = false;

  // The labels of the items the user went to, oldest first.
  QStringList m_history;
  // Lines of the source before its first item (written back as they were).
  QStringList m_leadingLines;

private:
  void Changed() { m_rowsValid = false; }
  void ClearFocusIfHidden();

  std::unique_ptr<COptionTreeItem> m_root;
  int m_counter = 0;
  int m_options = 0;
  COptionTreeItem* m_focus = nullptr;
  int m_column = kDefaultColumn;
  int m_scroll = 0;
  std::function<bool(int, COptionTreeItem*)> m_notify;
  mutable std::vector<Row> m_rows;
  mutable int m_contentHeight = 0;
  mutable bool m_rowsValid = false;
};
