// COrthoSettingsDlg, "Ortho Settings": ortho mode and angle, stop angles, the
// ortho trap with its threshold and line, and whether OS opens this dialog.
// The controls work on a copy of the values; OK writes the copy back.
#pragma once

#include "controls/CDialogEx.h"
#include "platform/ColorRef.h"

class CConfiguration;

// The eleven values the dialog edits.
struct OrthoSettingsValues {
  int orthoMode = 0;
  double orthoAngle = 0.0;  // radians
  int orthoStop = 0;
  double orthoStopAngle = 0.0;  // radians
  int trapOrtho = 0;
  int trapThreshold = 12;
  COLORREF trapLineColor = 0;
  int trapLineType = 0;
  int trapClick = 0;
  int showTrapLine = 0;
  int openDialog = 0;

  static OrthoSettingsValues From(const CConfiguration& c);
  void WriteTo(CConfiguration& c) const;
};

class COrthoSettingsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 561;
  enum ItemId {
    kOrthoMode = 1272,
    kOrthoAngle = 1221,
    kOrthoStop = 1273,
    kOrthoStopAngle = 1222,
    kTrapOrtho = 1274,
    kShowTrapLine = 1275,
    kTrapClick = 1276,
    kThreshold = 1223,
    kSolid = 1381,
    kDot = 1382,
    kDash = 1383,
    kColor = 1199,
    kColorPicker = 1232,
    kOpenDialog = 1284,
    kSaveDefault = 1313,
  };

  explicit COrthoSettingsDlg(QWidget* parent = nullptr);

  const OrthoSettingsValues& Values() const { return m_values; }
  // Reads the edits into the copy; false (copy unchanged) when one is refused.
  bool ReadFields();
  void accept() override;
  void OnSaveDefault();
  // Enabled only while ortho mode or ortho stops are ticked.
  bool IsTrapGroupEnabled() const;

private:
  void UpdateTrapGroup();

  OrthoSettingsValues m_values;
};

// Runs the dialog modally; OK writes the settings.
void RunOrthoSettingsDialog();
