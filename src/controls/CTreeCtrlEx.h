// A tree with a colour and font per item, selection of several items with
// Ctrl and Shift, moving an item by drag and drop, and click reports.
#pragma once

#include "platform/ColorRef.h"

#include <QFont>
#include <QHash>
#include <QTreeWidget>

class CTreeCtrlEx : public QTreeWidget {
  Q_OBJECT
public:
  // The window-text colour.
  static constexpr COLORREF kDefaultColour = 0xFFFFFFFF;

  struct Color_Font {
    COLORREF colour = kDefaultColour;
    QFont font;
    bool hasFont = false;  // else the control's own font
  };

  explicit CTreeCtrlEx(QWidget* parent = nullptr);

  void SetItemColor(QTreeWidgetItem* item, COLORREF colour);
  void SetItemFont(QTreeWidgetItem* item, const QFont& font);
  // Whether the item has an entry; copies it.
  bool GetItemColorFont(QTreeWidgetItem* item, Color_Font* out) const;
  // Drag and drop on, leaves only.
  void InitDragAndDrop();
  // A new item under parent (the top level for none) after the given one,
  // with the source's texts, icon and data; the children are not copied.
  QTreeWidgetItem* CopyItemTo(const QTreeWidgetItem* item, QTreeWidgetItem* parent, QTreeWidgetItem* after);
  void ClearSelection(bool keepCaret);
  [[nodiscard]] int CountSelected() const { return int(selectedItems().size()); }

  bool m_dragAllowed = false;
  bool m_leavesOnly = false;
  bool m_disabled = false;
  bool m_sortOnExpand = true;

signals:
  // A left-button press on an item.
  void ItemPressed(QTreeWidgetItem* item);
  // A right-button press on an item, or elsewhere (null).
  void ItemRightPressed(QTreeWidgetItem* item);
  // The selection changed.
  void SelectionNotice();
  // An item was moved by drag and drop; the moved item.
  void ItemDropped(QTreeWidgetItem* item);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions actions) override;
  void dropEvent(QDropEvent* event) override;

public:
  // Moves the dragged item onto the target as a drop does; false when
  // nothing moves (dropped on itself or inside itself).
  bool MoveItemOnto(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

private:
  void ApplyLook(QTreeWidgetItem* item);
  QHash<const QTreeWidgetItem*, Color_Font> m_looks;
};
