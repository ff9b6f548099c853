// The two small dialogs that ask a placement's angle or scale factors. Each
// closes as OK (1), Cancel (2) or "&Use Mouse" (124, which keeps the values
// typed like OK).
#pragma once

#include "controls/CDialogEx.h"

class QLineEdit;

inline constexpr int kTransformDialogOk = 1;
inline constexpr int kTransformDialogCancel = 2;
inline constexpr int kTransformDialogUseMouse = 124;

class CComponentRotateDialog : public CDialogEx {
public:
  static constexpr int kTemplate = 140;

  // The angle in radians; the edit shows it in degrees from 0 to 360.
  explicit CComponentRotateDialog(double angle, QWidget* parent = nullptr);

  // Shows the dialog and answers how it was closed; OK and "&Use Mouse" take
  // the edit's angle (a text that is no number keeps the preset).
  int Ask();
  [[nodiscard]] double Angle() const { return m_angle; }
  [[nodiscard]] int ClosedAs() const { return m_closedAs; }
  QLineEdit& AngleEdit() { return *m_edit; }

private:
  void TakeValues();

  QLineEdit* m_edit = nullptr;
  double m_angle = 0.0;
  int m_closedAs = kTransformDialogOk;
};

class CComponentScaleDialog : public CDialogEx {
public:
  static constexpr int kTemplate = 141;

  CComponentScaleDialog(double x, double y, QWidget* parent = nullptr);

  // As the rotate dialog; a factor that is no number keeps its preset.
  int Ask();
  [[nodiscard]] double X() const { return m_x; }
  [[nodiscard]] double Y() const { return m_y; }
  [[nodiscard]] int ClosedAs() const { return m_closedAs; }
  QLineEdit& XEdit() { return *m_xEdit; }
  QLineEdit& YEdit() { return *m_yEdit; }

private:
  void TakeValues();

  QLineEdit* m_xEdit = nullptr;
  QLineEdit* m_yEdit = nullptr;
  double m_x = 0.0;
  double m_y = 0.0;
  int m_closedAs = kTransformDialogOk;
};
