// Combo boxes of the layer, linetype, font and attribute dialogs: one whose
// edit completes the typed text with the first matching entry, one whose
// entries show in their own colours (the layer colours), and the two together.
#pragma once

#include <QComboBox>

// The completion both completing boxes share: the first entry that begins with
// the typed text (any case) is selected and its rest selected in the edit.
void CompleteComboEditText(QComboBox& combo);

class CComboBoxAutoEx : public QComboBox {
  Q_OBJECT
public:
  explicit CComboBoxAutoEx(QWidget* parent = nullptr);
  [[nodiscard]] bool IsAutoComplete() const { return m_autoComplete; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  // Delete and Backspace switch it off until the next other key.
  bool m_autoComplete = true;
};

class CComboBoxLayer : public QComboBox {
  Q_OBJECT
public:
  explicit CComboBoxLayer(QWidget* parent = nullptr);
  // An entry drawn in the colour (0x00BBGGRR; 0 keeps the system colours).
  void AddColoredItem(const QString& text, unsigned color, const QVariant& data = {});
};

class CComboBoxLayerAutoEx : public CComboBoxLayer {
  Q_OBJECT
public:
  explicit CComboBoxLayerAutoEx(QWidget* parent = nullptr);
  // Completes the edit first; -1 for an empty edit with allowEmpty, else the
  // selected row (no selection: 0, or -1 with allowEmpty).
  int GetSelectedLayer(bool allowEmpty);
  // The current entry again, so the edit shows its whole text.
  void ReselectCurrent();
};
