// "Tension Setting": the curve tension of contours, 1 (loopier) to 10
// (tighter); "Apply" and the wheel show it in the contour dialog's preview
// without keeping it there.
#pragma once

#include "controls/CDialogEx.h"

class CContourSettingsDlg;
class CEditEx;

class CTensionDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 472;
  static constexpr double kWheelStep = 0.1;
  // The contour dialog whose preview shows the tension tried (may be null).
  CTensionDlg(double tension, CContourSettingsDlg* contour, QWidget* parent = nullptr);

  // Takes the box's value and shows it in the preview.
  void OnApply();

  double m_tension;

protected:
  bool UpdateData(bool saveAndValidate) override;

private:
  void OnWheel();

  CContourSettingsDlg* m_contour;
  CEditEx* m_edit = nullptr;
};
