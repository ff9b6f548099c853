// The command bars' editable combo box.
#include "controls/XComboBox.h"

#include <QFocusEvent>
#include <QLineEdit>

XComboBox::XComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // A typed name is taken by the owner; it never becomes an entry of the list.
  setInsertPolicy(QComboBox::NoInsert);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(12);
  connect(lineEdit(), &QLineEdit::returnPressed, this, &XComboBox::FocusLeft);
}

void XComboBox::showPopup() {
  emit UpdateRequested();
  emit DroppedDown();
  QComboBox::showPopup();
}

void XComboBox::hidePopup() {
  QComboBox::hidePopup();
  emit ClosedUp();
}

void XComboBox::showEvent(QShowEvent* event) {
  QComboBox::showEvent(event);
  emit UpdateRequested();
}

void XComboBox::enterEvent(QEnterEvent* event) {
  QComboBox::enterEvent(event);
  emit UpdateRequested();
}

void XComboBox::focusInEvent(QFocusEvent* event) {
  emit UpdateRequested();
  QComboBox::focusInEvent(event);
}

void XComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // The list taking the focus is the box's own.
  if (event->reason() != Qt::PopupFocusReason)
    emit FocusLeft();
}
