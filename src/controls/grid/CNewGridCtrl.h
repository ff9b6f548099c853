// The grid control's window: paints its cell store with fixed header rows and
// columns that stay while the rest scrolls under them, and turns the mouse and
// keyboard into focus moves, selections, column and row sizing, sorting and
// in-place edits. Everything it shows lives in the store (CGridCellStore).
#pragma once

#include "controls/grid/CGridCellStore.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>
#include <optional>
#include <memory>

class QRubberBand;
class QTimer;
class CNewInPlaceEdit;

class CNewGridCtrl : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit CNewGridCtrl(QWidget* parent = nullptr, int rows = 0, int cols = 0, int fixedRows = 0,
                        int fixedCols = 0);
  ~CNewGridCtrl() override;

  [[nodiscard]] CGridCellStore& Store() { return *m_store; }
  [[nodiscard]] const CGridCellStore& Store() const { return *m_store; }

  // ---- Layout on screen (viewport pixels)
  // Recomputes the scroll ranges from the sizes and the viewport.
  void ResetScrollBars();
  [[nodiscard]] CellId GetTopLeftNonFixedCell() const;
  // The non-fixed cells at least partly shown; out gets the covered rectangle.
  [[nodiscard]] CellRange GetVisibleNonFixedCellRange(QRect* covered = nullptr) const;
  // Leaves origin as it was (so 0, 0 when made so) for a cell without one.
  bool GetCellOrigin(int row, int col, QPoint& origin) const;
  // Right and bottom inclusive, as QRect keeps them.
  [[nodiscard]] bool GetCellRect(int row, int col, QRect& rect) const;
  [[nodiscard]] CellId GetCellFromPt(QPoint point, bool allowFixed = true) const;
  [[nodiscard]] bool IsCellVisible(int row, int col) const;
  void EnsureVisible(int row, int col);

  // ---- What the user does, also callable
  // Starts an in-place edit of the cell with the first character (VK_LBUTTON
  // for a mouse start, else the character typed or the navigation key).
  virtual void OnEditCell(int row, int col, QPoint point, int firstChar);
  // Stores an edited text unless the cell or the parent refuses it.
  virtual void OnEndEditCell(int row, int col, const QString& text);
  // Ends the focus cell's edit, if one is open.
  void EndEditing();
  // The editor's report: stores the text, then moves on when it left with a navigation key.
  void OnEditorEnded(int row, int col, const QString& text, int lastKey);
  [[nodiscard]] CNewInPlaceEdit* GetEditor() const { return m_editor.data(); }
  // Sorts by the column's text, or the caller's comparison when one is set.
  bool SortItems(int col, bool ascending, std::intptr_t data = 0);
  void OnFixedCellClick(const CellId& cell);

  // How many cells were drawn since the last reset (paints and single redraws).
  [[nodiscard]] int CellDrawCount() const { return m_cellDrawCount; }
  void ResetCellDrawCount() { m_cellDrawCount = 0; }

  // What the parent answers to a notification (code, row, column); a negative
  // answer to GVN_ENDLABELEDIT refuses an edit. Unset: 0.
  std::function<int(int code, int row, int col)> onNotify;

signals:
  // Every notification of the parent: selection changing and changed, clicks,
  // double and right clicks, an accepted edit, column width drags.
  void Notified(int code, int row, int col);
  // The Delete key (the grid changes nothing itself).
  void DeleteKeyPressed();
  // After every left button release on a cell.
  void Clicked();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // A new font goes to the default cells (the Greek font stays where the
  // user's locale asked for it); new system colours replace those the
  // default cells still had from the old ones.
  void changeEvent(QEvent* event) override;

private:
  enum class MouseMode {
    None,
    SelectAll,
    SelectCol,
    SelectRow,
    SelectCells,
    OverRowDivide,
    SizingRow,
    OverColDivide,
    SizingCol,
    PrepareEdit
  };
  int Notify(int code, int row, int col);
  int Notify(int code, const CellId& cell) { return Notify(code, cell.row, cell.col); }
  void OnSelecting(const CellId& cell);
  // Moves the focus cell by a key (a Qt key code); true when it moved.
  bool HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers);
  void OnAutoScroll();
  void RepaintCell(int row, int col);
  void DrawCellsInto(QPainter& painter, const QRect& clip);
  [[nodiscard]] int FirstRowAtScroll(int position) const;
  [[nodiscard]] int FirstColumnAtScroll(int position) const;
  [[nodiscard]] int VisibleHeight() const;
  [[nodiscard]] int VisibleWidth() const;
  // The divider column (row) under the point within the headers; -1 when none.
  [[nodiscard]] int ColumnDividerAt(QPoint point) const;
  [[nodiscard]] int RowDividerAt(QPoint point) const;
  void ScrollLines(Qt::Orientation orientation, int lines);

  std::unique_ptr<CGridCellStore> m_store;
  MouseMode m_mouseMode = MouseMode::None;
  CellId m_pressedCell;
  QPoint m_pressedPoint;
  QPoint m_lastPoint;
  int m_sizingIndex = -1;
  bool m_leftDown = false;
  int m_cellDrawCount = 0;
  QPointer<CNewInPlaceEdit> m_editor;
  QRubberBand* m_sizingLine = nullptr;
  QTimer* m_autoScroll = nullptr;
  int m_resizeCapture = 3;
  std::optional<QFont> m_greekFont;
  struct SystemColours {
    COLORREF text = 0;
    COLORREF window = 0;
    COLORREF face = 0;
  } m_systemColours;
};
