// The program's own list box for pickers and managers: each item is painted
// by one of six painters (widths, colours, layer lines, plain, flagged and
// coloured text) in the side-menu colours, and mouse events on items are
// reported to the owner as one notification.
#pragma once

#include <QListWidget>

class CListBoxEx : public QListWidget {
  Q_OBJECT
public:
  enum DrawingMode {
    kWidths = 0,
    kColors = 1,
    kLayers = 2,
    kPlainText = 3,
    kFlaggedText = 4,
    kColoredText = 5
  };
  // The codes of the item notification (the mouse message they stand for).
  static constexpr int kMouseMove = 0x200;
  static constexpr int kDoubleClick = 0x203;
  static constexpr int kRightButtonDown = 0x204;
  // Layer line markers: the first character of an ordinary and a marked line.
  static constexpr int kLayerLine = 255;
  static constexpr int kMarkedLayerLine = 254;

  explicit CListBoxEx(QWidget* parent = nullptr);

  void SetDrawingMode(int mode) { m_drawingMode = mode; }
  [[nodiscard]] int DrawingMode() const { return m_drawingMode; }
  // Items at or past the limit paint blank (no limit when 0 or less).
  void SetItemLimit(int limit) { m_itemLimit = limit; }
  [[nodiscard]] int ItemLimit() const { return m_itemLimit; }
  void SetWhiteBackground(bool on) { m_whiteBackground = on; }
  void SetNotifyMouseMoves(bool on);

  // -1 when nothing is selected.
  [[nodiscard]] virtual int GetFirstSelected() const;
  // Clears the selection and selects the item alone; answers the index.
  virtual int SelectOnly(int index);
  void SelectAll();
  void DeselectAll();

  // The colours every painter uses (COLORREF form).
  [[nodiscard]] static unsigned ListBackground();
  [[nodiscard]] static unsigned ListText();
  // The selection background behind a text colour.
  [[nodiscard]] static unsigned SelectionBackground(unsigned textColor);

signals:
  // A mouse event on an item: the code above and the item's index (-1 none).
  void ItemNotify(int code, int index);

protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  int m_drawingMode = kLayers;
  int m_itemLimit = -1;
  bool m_whiteBackground = false;
  bool m_notifyMouseMoves = false;
  mutable unsigned m_lastItemColor = 0;

  friend class ListBoxExPainter;
};
