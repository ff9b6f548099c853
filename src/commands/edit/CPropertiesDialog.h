// The current-properties dialog ("Drawing Properties"): colour number with
// its colour picker, layer, line width and linetype, each by number or
// through its pick dialog. Four timers: the picker follows a typed colour
// number (1), the colour popup opens by itself (2, then 3 gives the focus
// back) and the linetype dialog opens by itself (4).
#pragma once

#include "controls/CDialogEx.h"
#include "platform/ColorRef.h"

#include <QTimer>

#include <array>

class CColourPicker;
class QLineEdit;

// A linetype number the drawing can use.
[[nodiscard]] bool IsLinetypeNumber(int number);

class CPropertiesDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 255;
  static constexpr int kColourEdit = 1199;
  static constexpr int kPicker = 1232;
  static constexpr int kLayerEdit = 1198;
  static constexpr int kLayerBrowse = 1315;
  static constexpr int kWidthEdit = 1196;
  static constexpr int kWidthPick = 1314;
  static constexpr int kLinetypeEdit = 1195;
  static constexpr int kLinetypePick = 1313;
  static constexpr COLORREF kNoColour = 0x99999999u;
  static constexpr int kPickerTimer = 1;
  static constexpr int kPopupTimer = 2;
  static constexpr int kFocusTimer = 3;
  static constexpr int kLinetypeTimer = 4;

  CPropertiesDialog(QWidget* parent, int focusId);
  ~CPropertiesDialog() override;

  // The values in and, after OK, out; negative (and kNoColour) for none.
  COLORREF m_colour = kNoColour;
  int m_width = -1;
  int m_layer = -1;
  int m_linetype = -1;

  // A dialog timer fired (the timers' own slot; tests call it).
  void OnDialogTimer(int id);
  [[nodiscard]] bool IsDialogTimerActive(int id) const;
  [[nodiscard]] CColourPicker* Picker() const { return m_picker; }
  [[nodiscard]] int ShownColourNumber() const { return m_shownNumber; }
  void BrowseLinetype();
  void BrowseWidth();
  void BrowseLayer();
  // Why the fields cannot be taken (the system's words), empty when they can.
  [[nodiscard]] QString RefuseFields() const;

  void accept() override;

protected:
  void OnInitDialog() override;

private:
  void StartDialogTimer(int id, int milliseconds);
  void StopDialogTimer(int id);
  [[nodiscard]] QLineEdit* Edit(int id) const;
  static void SetIntOrEmpty(QLineEdit* edit, int value);

  int m_focusId = 0;
  int m_shownNumber = -1;
  CColourPicker* m_picker = nullptr;
  std::array<QTimer, 4> m_timers;
};
