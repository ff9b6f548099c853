// A push button that shows one of the program's colours with a drop-down
// arrow; a click drops the colour popup below it, and the choice is reported
// by signals. Works with colour numbers as well as with RGB values.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "controls/CColourPopup.h"

class CColourPicker : public QPushButton {
  Q_OBJECT
public:
  // The two numbers that mean "no colour of its own": the button face shows.
  static constexpr int kNoColour = -99999;
  static constexpr unsigned kNoColourToo = 0x99999999u;

  explicit CColourPicker(QWidget* parent = nullptr);

  // The text colour in selection mode 1, else the face colour (0x00BBGGRR).
  [[nodiscard]] unsigned GetColour() const { return m_selectionMode == 1 ? m_textColour : m_faceColour; }
  void SetColour(unsigned colour);
  void SetSelectionMode(int mode) { m_selectionMode = mode; }
  void SetCustomText(const QString& text) { m_customText = text; }
  [[nodiscard]] int GetColourIndex() const { return m_colourNumber; }
  // Stores the number and shows its colour (the button face for "no colour").
  void SetColourIndex(int number);
  // The colour-number picker: the number, the status text "Color : ".
  void SetupIndexPicker(int number);
  [[nodiscard]] static unsigned IndexToRGB(int number);
  [[nodiscard]] bool IsActive() const { return m_popup != nullptr; }
  [[nodiscard]] CColourPopup* Popup() const { return m_popup; }
  void OpenPopupBelow();

signals:
  void SelectionChanged(int number);
  void PopupDropped();
  void PopupClosed();
  void SelectionConfirmed(int number);
  void SelectionCancelled(int number);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  unsigned m_faceColour;
  unsigned m_textColour;
  int m_selectionMode = 2;
  int m_colourNumber = kNoColour;
  QString m_customText = QStringLiteral("More Colours...");
  QPointer<CColourPopup> m_popup;
};
