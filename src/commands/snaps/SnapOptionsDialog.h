// "Auto Snap Options": the auto-snap kinds, the preview, sticky snaps, what
// snaps look inside and the four snap sets; and "Define Auto-Snap set", which
// names a set or undefines it.
#pragma once

#include "controls/CDialogEx.h"

class CSnapPreviewTracker;
class QLineEdit;
struct Settings;

class CSnapOptionsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 515;
  // Controls.
  static constexpr int kPreviewBox = 1308;
  static constexpr int kAllBox = 1313;
  static constexpr int kPercentEdit = 1221;
  static constexpr int kDistanceEdit = 1225;
  static constexpr int kToleranceEdit = 1222;
  static constexpr int kHoverEdit = 1223;
  static constexpr int kShortSizeEdit = 1224;
  static constexpr int kDontLaunchBox = 1309;
  static constexpr int kSetAndExitBox = 1277;
  static constexpr int kShowAllRadio = 1378;
  static constexpr int kShowNearRadio = 1379;
  static constexpr int kShowClosestRadio = 1380;
  static constexpr int kSetButtonA = 1573;
  static constexpr int kSetAsDefault = 3;
  static constexpr int kApply = 1005;

  // The tracker's hover machinery rests while the dialog is open; null: none.
  explicit CSnapOptionsDlg(CSnapPreviewTracker* tracker = nullptr, QWidget* parent = nullptr);
  ~CSnapOptionsDlg() override;

  // Dialog state from the settings (a preview of 4, "none", becomes 1 there).
  void LoadFromConfig(Settings& c);
  // Everything the dialog shows into the settings given: the running ones or
  // a configuration file's.
  void SaveToConfig(Settings& c);
  void OK(Settings* configuration) override;
  // The running settings, then the default configuration file.
  void SaveAsDefault();

  // Enabling, the set buttons' captions and the group's caption.
  void UpdateControls();
  // The current options as a set text (they are applied first).
  void BuildSetString(QString& text);
  void ApplySetString(const QString& text);
  // A set button, letter 'A' to 'D': after a change, with Shift or for an
  // empty set the define dialog names (or undefines) it; else it is applied.
  void OnSetButton(char letter);
  bool IsChanged() const { return m_changed != 0; }
  double GetShortSize() const { return m_shortSize; }

protected:
  void OnInitDialog() override;
  bool UpdateData(bool saveAndValidate) override;
  bool GetToolTipText(int id, QString& text) override;

private:
  void BuildControls();
  void OnImmediateBox(int id);
  void OnAllBox();
  bool AreAllKindsChecked() const;
  void StoreSet();
  void ApplySet();
  void Accept();

  CSnapPreviewTracker* m_tracker;
  double m_percentage = 0.5;
  double m_distance = 12.0;
  double m_tolerance = 0.25;
  double m_shortSize = 0.25;
  double m_hoverTime = 0.05;
  QString m_setName;
  char m_setLetter = 'A';
  int m_changed = 0;
  bool m_loading = false;
};

class CPreDefineDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 532;
  static constexpr int kNameEdit = 1221;
  // The answer of OK and of "Undefine".
  static constexpr int kOkCode = 1314;
  static constexpr int kUndefine = 3;

  explicit CPreDefineDlg(const QString& name, QWidget* parent = nullptr);
  const QString& GetName() const { return m_name; }

protected:
  void OnInitDialog() override;

private:
  QString m_name;
  QLineEdit* m_edit = nullptr;
};
