// The drawing-tab control: one tab per open drawing, layout or view, with its
// own colours, the modified mark ("*" and a red label), the ">> " of a tab
// cut off at the window's edge, moves by dragging, copies with numbered
// names, and the clicks its owner acts on.
#pragma once

#include <QColor>
#include <QTabBar>

#include <map>
#include <optional>

class CTabCtrlEx : public QTabBar {
  Q_OBJECT
public:
  // Result codes of the operations.
  static constexpr int kOk = 0;
  static constexpr int kIndexOutOfRange = -2;
  static constexpr int kLabelTooLong = -7;
  static constexpr int kMaxLabel = 127;
  // Tab kinds the owner gives (item data).
  static constexpr int kDrawingKind = 0;

  explicit CTabCtrlEx(QWidget* parent = nullptr);

  // Index or error code; a label over 127 characters is refused.
  int InsertItem(int index, const QString& label, int data);
  int DeleteItem(int index);
  void DeleteAllItems();
  int SetItemLabel(int index, const QString& label);
  [[nodiscard]] QString GetItemLabel(int index) const;
  int SetCurSel(int index);
  int SetItemData(int index, int data);
  [[nodiscard]] int GetItemData(int index) const;  // -2 out of range
  int SetItemYellow(int index, bool on) { return SetFlag(index, &Item::yellow, on); }
  int SetItemLightBlue(int index, bool on) { return SetFlag(index, &Item::lightBlue, on); }
  int SetItemNoRed(int index, bool on) { return SetFlag(index, &Item::noRed, on); }
  int SetItemBlue(int index, bool on) { return SetFlag(index, &Item::blue, on); }
  int SetItemDisabledLook(int index, bool on) { return SetFlag(index, &Item::disabledLook, on); }
  // 1 when the mark changed.
  int SetItemModified(int index, bool on);
  [[nodiscard]] bool IsItemModified(int index) const;
  // A colour of the owner's (the drawing-tab colour) for the label; none: the usual.
  void SetItemTextColour(int index, std::optional<QColor> colour);
  int SetItemMark(int index, bool on) { return SetFlag(index, &Item::mark, on); }
  // 1 for an index out of range.
  [[nodiscard]] int GetItemMark(int index) const;
  // The tab's right edge lies beyond the main window's.
  [[nodiscard]] bool IsItemClipped(int index) const;
  // The text as painted: ">> " when clipped, "*" after a modified drawing tab.
  [[nodiscard]] QString ShownText(int index) const;
  // The background and label colours as painted.
  [[nodiscard]] QColor BackgroundColour(int index) const;
  [[nodiscard]] QColor LabelColour(int index) const;

  // The tab taken out and put back before the tab at `to` (counted before the
  // removal; the count puts it last); nothing when `to` is `from` or `from + 1`.
  // The moved tab is selected; ItemMoved reports its new index.
  void MoveItem(int from, int to, bool notify = true);
  // A copy with the next free numbered name inserted at `to` and selected.
  void CopyItem(int from, int to, bool notify = true);
  // The name of a copy of the label among the labels there are.
  [[nodiscard]] QString CopyName(const QString& label) const;

signals:
  void ItemRightClicked(int index, const QPoint& globalPosition);
  void ItemDoubleClicked(int index);
  void ItemMoved(int newIndex);
  void ItemCopied(int newIndex);
  // A drag by the user ended with the tab that was at `from` now at `to`.
  void ItemDragged(int from, int to);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void tabInserted(int index) override;
  void tabRemoved(int index) override;

private:
  struct Item {
    int data = 0;
    bool yellow = false;
    bool lightBlue = false;
    bool noRed = false;
    bool blue = false;
    bool modified = false;
    bool disabledLook = false;
    bool mark = false;
    std::optional<QColor> textColour;
  };
  [[nodiscard]] bool IsValid(int index) const { return index >= 0 && index < count(); }
  int SetFlag(int index, bool Item::*flag, bool on);
  Item* ItemAt(int index);
  [[nodiscard]] const Item* ItemAt(int index) const;

  // By serial: each tab's data holds its item's serial, so that moves made
  // by dragging keep the items with their tabs.
  std::map<int, Item> m_items;
  // The drag under way: where its tab started and where it is now (-1: none).
  int m_dragFrom = -1;
  int m_dragTo = -1;
  int m_nextSerial = 1;
};
