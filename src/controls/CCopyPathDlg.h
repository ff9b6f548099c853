// "Copy along a path settings": how many copies the path copy makes and how
// far apart, with the length of the path they share.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

class CCopyPathDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 582;
  static constexpr int kDistanceEdit = 1221;
  static constexpr int kCopiesEdit = 1222;
  static constexpr int kCalcGapButton = 1313;
  static constexpr int kMacroHelpButton = 1314;
  static constexpr int kObjectLengthText = 1619;

  explicit CCopyPathDlg(QWidget* parent = nullptr);

  // Distance := object length / number of copies, with the fields read first
  // and written back after.
  void CalcGapDistance();
  void ShowMacroHelp();
  // A macro's parameters, in order: "CO n", "DI d", "!" (skip the dialog) and
  // "#" (show it). True when the dialog is to be skipped. A count without a
  // distance shares the length; a distance without a count fits as many as the
  // length holds, none (with a message) when the distance exceeds it.
  [[nodiscard]] bool ReadMacroParameters(const QStringList& parameters);

  double m_objectLength = 0.0;  // shown only
  double m_distance = 0.0;      // between copies
  int m_copies = 0;

  void accept() override;

protected:
  void OnInitDialog() override;
  bool UpdateData(bool saveAndValidate) override;
};
