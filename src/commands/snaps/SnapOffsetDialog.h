// CSnapOffsetDlg, "Snap Offset Options": the buttons that show snap-offset
// nodes, the node distance, angle and depth with their wheel steps.
#pragma once

#include "controls/CDialogEx.h"

struct Settings;

class CSnapOffsetDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 534;
  enum ItemId {
    kAltB1 = 1272,
    kAltB1CurrentPoint = 1378,
    kAltB1ObjectPoint = 1379,
    kAltB3 = 1284,
    kDistance = 1221,
    kDistanceStep = 1222,
    kAltWheel = 1304,
    kAngle = 1225,
    kAngleStep = 1223,
    kCtrlWheel = 1305,
    kAutoAlign = 1303,
    kUseTrapAngle = 1308,
    kDepth = 1224,
    kCtrlAltWheel = 1307,
    kShowHelpPrompt = 1306,
    kSetAsDefault = 1313,
  };

  explicit CSnapOffsetDlg(QWidget* parent = nullptr);

  // Reads the fields (false, nothing written, when one does not parse) and
  // writes every value into the configuration and the run-time state.
  bool SaveToConfig(Settings& configuration);
  void OK(Settings* configuration) override;
  void accept() override;
  void OnSetAsDefault();

protected:
  bool UpdateData(bool saveAndValidate) override;

private:
  double m_distance = 0.0;
  int m_depth = 1;
  double m_distanceStep = 0.0;
  double m_angle = 0.0;  // radians
  double m_angleStep = 0.0;
};

// Runs the dialog modally; OK and "Set as Default" apply it.
void RunSnapOffsetDialog();
