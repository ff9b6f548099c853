// The in-place editor of a grid cell: a multi-line edit laid over the cell
// that keeps the keyboard until the user leaves it and then reports the text.
#pragma once

#include <QPlainTextEdit>
#include <QRect>

class CNewGridCell;
class CNewGridCtrl;

class CNewInPlaceEdit : public QPlainTextEdit {
  Q_OBJECT
public:
  // A child of the grid's viewport over rect. The first character decides the
  // start: VK_LBUTTON or Return put the caret at the end, Backspace deletes
  // from the end, a navigation key, Tab or Space select the text, any other
  // character replaces it.
  // The report goes to where the cell is when the edit ends, so rows sorted,
  // inserted or deleted meanwhile do not move the text into another cell.
  CNewInPlaceEdit(CNewGridCtrl* grid, CNewGridCell& cell, const QRect& rect, Qt::Alignment alignment,
                  const QString& text, int firstChar);

  // Reports the text to the grid once, then closes; the object deletes itself.
  void EndEdit();
  // A character that reached the cell while it is being edited.
  void ForwardCharacter(int character);
  // The cell went away: no report reaches it.
  void ForgetCell() { m_cellGone = true; }
  [[nodiscard]] int LastKey() const { return m_lastKey; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void LeaveWith(int key);
  void GrowToText();

  CNewGridCtrl* m_grid;
  CNewGridCell* m_cell;  // not owned; forgotten when the cell goes
  QString m_initialText;
  int m_lastKey = 0;
  bool m_exitOnArrows;
  bool m_ending = false;
  bool m_cellGone = false;
  QRect m_rect;
};
