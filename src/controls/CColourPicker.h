// CColourPicker: a button showing a palette colour; pressed, it drops down
// the 256 colours of the palette, and a pick becomes its colour number.
#pragma once

#include <QToolButton>

class QGridLayout;
class QMenu;

class CColourPicker : public QToolButton {
  Q_OBJECT

public:
  static constexpr int kPaletteColumns = 16;

  explicit CColourPicker(QWidget* parent = nullptr);

  // Shows the colour number (a negative number: none).
  void SetupIndexPicker(int number);
  [[nodiscard]] int GetColourIndex() const { return m_number; }
  // What a click on the colour number in the drop-down does.
  void Pick(int number);
  // The drop-down (built on first use).
  QMenu& Palette();

signals:
  void colourChosen(int number);

private:
  void ShowSwatch();

  int m_number = -1;
  QMenu* m_palette = nullptr;
};
