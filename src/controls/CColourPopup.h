// The grid of the program's numbered colours that drops down from a colour
// picker: tracks the pointer and the arrow keys, shows the number under them
// in its status box, and ends with the colour accepted or cancelled.
#pragma once

#include <QString>
#include <QWidget>

class CColourPopup : public QWidget {
  Q_OBJECT
public:
  static constexpr int kStatusBox = -2;
  static constexpr int kCellSize = 18;
  static constexpr int kMargin = 2;

  // Shown at once at the point (screen pixels) with count cells.
  CColourPopup(const QPoint& at, int initialNumber, const QString& statusText, int count = 256,
               int columns = 16, QWidget* owner = nullptr);

  [[nodiscard]] int HotIndex() const { return m_hot; }
  [[nodiscard]] int ChosenIndex() const { return m_chosen; }
  [[nodiscard]] int CurrentNumber() const { return m_current; }
  [[nodiscard]] const QString& StatusText() const { return m_statusText; }
  [[nodiscard]] QRect CellRect(int index) const;
  // The index under a point of the popup (-1 none).
  [[nodiscard]] int IndexAt(const QPoint& point) const;
  void SetHotIndex(int index);

signals:
  void SelectionChanged(int number);
  // The popup closes itself after either.
  void SelectionAccepted(int number);
  void SelectionCancelled(int number);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void End(bool accept);
  [[nodiscard]] int Rows() const { return (m_count + m_columns - 1) / m_columns; }
  [[nodiscard]] QRect StatusRect() const;
  // The next index for an arrow key.
  [[nodiscard]] int Step(int key) const;

  int m_initial;
  int m_current;
  int m_count;
  int m_columns;
  int m_hot = -1;
  int m_chosen = -1;
  QString m_statusText;
  bool m_ended = false;
};
