// The command bars' editable combo box: the frame fills it and handles its
// choices; the box only tells when it is about to be looked at, when its
// list opens and closes, and when it loses the focus.
#pragma once

#include <QComboBox>

class XComboBox : public QComboBox {
  Q_OBJECT
public:
  explicit XComboBox(QWidget* parent = nullptr);

  void showPopup() override;
  void hidePopup() override;

signals:
  // Shown, hovered, focused or opened: the owner brings the entries up to date.
  void UpdateRequested();
  void DroppedDown();
  void ClosedUp();
  // Left by the focus (or Enter typed): the owner reads the edit text.
  void FocusLeft();

protected:
  void showEvent(QShowEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
