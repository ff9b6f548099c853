// "Set Scroll Wheel Increment Values": how much one wheel notch changes each
// kind of value. While it is open the increments themselves are fixed steps,
// so its own boxes step sensibly; any end but OK puts the old ones back.
#pragma once

#include "controls/CDialogEx.h"

class CEditEx;

class CScrollWheelIncDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 418;
  explicit CScrollWheelIncDlg(QWidget* parent = nullptr);
  ~CScrollWheelIncDlg() override;

  void done(int result) override;

  // The values being edited: lengths in drawing units, angles in radians.
  double m_size = 0.0;
  double m_sizeMetric = 0.0;
  double m_angle = 0.0;
  double m_textSize = 0.0;
  double m_textSizeMetric = 0.0;
  double m_textAngle = 0.0;
  double m_componentScale = 0.0;
  double m_componentAngle = 0.0;

protected:
  void OnInitDialog() override;
  bool UpdateData(bool saveAndValidate) override;

private:
  struct Increments {
    double size, sizeMetric, angle, textSize, textSizeMetric, textAngle, componentScale, componentAngle;
  };
  static Increments ReadSettings();
  static void WriteSettings(const Increments& values);
  void OnOK();
  void RestoreSettings();

  Increments m_opened{};
  bool m_ok = false;
  CEditEx* m_sizeEdit = nullptr;
  CEditEx* m_sizeMetricEdit = nullptr;
  CEditEx* m_angleEdit = nullptr;
  CEditEx* m_textSizeEdit = nullptr;
  CEditEx* m_textSizeMetricEdit = nullptr;
  CEditEx* m_textAngleEdit = nullptr;
  CEditEx* m_componentScaleEdit = nullptr;
  CEditEx* m_componentAngleEdit = nullptr;
};

// Makes "Set Scroll Values..." of every wheel-stepped edit box open the
// dialog over the edit's window (off: none).
void InstallScrollWheelIncDialog(bool on);
