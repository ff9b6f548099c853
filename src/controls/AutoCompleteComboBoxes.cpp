// The completing and coloured combo boxes.
#include "controls/AutoCompleteComboBoxes.h"

#include "platform/ColorRef.h"

#include <QKeyEvent>
#include <QLineEdit>

void CompleteComboEditText(QComboBox& combo) {
  QLineEdit* edit = combo.lineEdit();
  if (!edit)
    return;
  const QString typed = edit->text();
  const qsizetype length = typed.size();
  const int oldSelection = combo.currentIndex();
  const int cursor = edit->cursorPosition();
  int match = -1;
  if (length > 0) {
    for (int entry = 0; entry < combo.count(); ++entry) {
      if (combo.itemText(entry).startsWith(typed, Qt::CaseInsensitive)) {
        match = entry;
        break;
      }
    }
  }
  if (match < 0) {
    // As typed, the caret where it was.
    const QSignalBlocker quiet(&combo);
    if (oldSelection >= 0 && combo.itemText(oldSelection) != typed)
      combo.setCurrentIndex(oldSelection);
    edit->setText(typed);
    edit->setCursorPosition(cursor);
    return;
  }
  combo.setCurrentIndex(match);
  edit->setText(combo.itemText(match));
  edit->setSelection(int(length), int(combo.itemText(match).size() - length));
}

CComboBoxAutoEx::CComboBoxAutoEx(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    if (m_autoComplete)
      CompleteComboEditText(*this);
  });
}

void CComboBoxAutoEx::keyPressEvent(QKeyEvent* event) {
  m_autoComplete = event->key() != Qt::Key_Delete && event->key() != Qt::Key_Backspace;
  QComboBox::keyPressEvent(event);
}

CComboBoxLayer::CComboBoxLayer(QWidget* parent) : QComboBox(parent) {}

void CComboBoxLayer::AddColoredItem(const QString& text, unsigned color, const QVariant& data) {
  addItem(text, data);
  if (color != 0)
    setItemData(count() - 1, QColor(GetRValue(color), GetGValue(color), GetBValue(color)),
                Qt::ForegroundRole);
}

CComboBoxLayerAutoEx::CComboBoxLayerAutoEx(QWidget* parent) : CComboBoxLayer(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { CompleteComboEditText(*this); });
}

int CComboBoxLayerAutoEx::GetSelectedLayer(bool allowEmpty) {
  CompleteComboEditText(*this);
  if (allowEmpty && lineEdit()->text().isEmpty())
    return -1;
  const int selected = currentIndex();
  if (selected < 0)
    return allowEmpty ? -1 : 0;
  return selected;
}

void CComboBoxLayerAutoEx::ReselectCurrent() {
  if (const int selected = currentIndex(); selected >= 0) {
    setCurrentIndex(selected);
    lineEdit()->setText(itemText(selected));
  }
}
