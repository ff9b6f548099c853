// Caption buttons: a slim header row inside a window with toggling bitmap
// buttons numbered from 1 (rightmost), a green frame under the mouse, and a
// signal for each click. The window manager owns the real title bar.
#pragma once

#include <QIcon>
#include <QMap>
#include <QWidget>

class CCaptionButton {
public:
  QIcon m_normal;
  QIcon m_pressed;  // the normal picture when none is given
  int m_xAdjust = -1;
  int m_yAdjust = 0;
  bool m_hidden = false;
  bool m_doubleWidth = false;
  bool m_registeredChecked = false;
  bool m_checked = false;
  bool m_hover = false;
  bool m_enabled = true;
};

class CCaptionButtonBar : public QWidget {
  Q_OBJECT
public:
  static constexpr int kButtonWidth = 22;
  static constexpr int kButtonHeight = 18;

  explicit CCaptionButtonBar(QWidget* parent = nullptr);

  // Enters the button under its number (replacing an earlier one); the
  // registered and checked states become the state.
  void Register(int number, const QIcon& normal, const QIcon& pressed, bool state);
  // The button of a number, or null.
  [[nodiscard]] CCaptionButton* Button(int number);
  void RemoveAll() { m_buttons.clear(); update(); }
  // The button's rectangle; only numbers 1 to the count are laid out.
  [[nodiscard]] QRect ButtonRect(int number) const;
  // The number of the button at the point, 0 for none.
  [[nodiscard]] int ButtonAt(const QPoint& point) const;
  [[nodiscard]] QSize sizeHint() const override;

signals:
  // A click toggled the button: its number and new checked state.
  void HitCaptionButton(int number, bool checked);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void SetHover(int number);
  QMap<int, CCaptionButton> m_buttons;
};
