// "COGO Options": whether the traverse commands add lines between the
// stations (and label them) and arcs for the curve traverses. OK stores the
// three switches; the close box and Escape store nothing.
#pragma once

#include "controls/CDialogEx.h"

class QCheckBox;

class CCogoOptionsDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 493;
  static constexpr int kLineWorkGroup = 1347;
  static constexpr int kAddLineBox = 1284;
  static constexpr int kAddBearingLabelBox = 1272;
  static constexpr int kAddArcBox = 1286;
  static constexpr int kPointLabelSettingsButton = 1313;

  explicit CCogoOptionsDlg(QWidget* parent = nullptr);

  // Runs the dialog; true on OK.
  bool Ask();
  // The boxes read into the members and stored; the dialog closes with OK.
  void OnOK();

  int m_addLine = 1;
  int m_addArc = 1;
  int m_addBearingLabel = 0;

private:
  void OnPointLabelSettings();

  QCheckBox* m_lineBox = nullptr;
  QCheckBox* m_labelBox = nullptr;
  QCheckBox* m_arcBox = nullptr;
};
