// "Curve Label Setup": the captions, order, visibility and delimiter of the
// curve label's items and the choice of separate text lines. The live
// settings change only on OK or "Save Env"; "Save Env" also writes them to
// the default configuration file, and says so when that fails.
#pragma once

#include "controls/CDialogEx.h"

#include <QString>

#include <array>

class CConfiguration;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// The dialog's copy of the curve label settings, items in the order arc,
// delta angle, chord, chord bearing, radius, tangent.
struct CurveLabelSetup {
  std::array<QString, 6> captions;
  std::array<int, 6> orders{};
  std::array<bool, 6> shows{};
  QString delimiter;
  bool explode = false;

  static CurveLabelSetup From(const CConfiguration& configuration);
  void ApplyTo(CConfiguration& configuration) const;
};

// The preview: sample values by order and caption, a blank for an empty delimiter.
[[nodiscard]] QString CurveLabelPreviewText(const CurveLabelSetup& setup);
// Writes the setup into "Trelvar.cfg" of the default configuration folder;
// false with the reason in error when the file was not written.
bool SaveCurveLabelSetup(const CurveLabelSetup& setup, const QString& folder, QString* error = nullptr);

class CArcLabelDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kExplode = 1307, kDelimiter = 1227, kPreview = 1240, kSaveEnv = 3 };
  static constexpr std::array<int, 6> kShowIds{1272, 1284, 1303, 1304, 1305, 1306};
  static constexpr std::array<int, 6> kCaptionIds{1221, 1222, 1223, 1224, 1225, 1226};
  static constexpr std::array<int, 6> kOrderIds{1231, 1232, 1233, 1234, 1235, 1236};

  explicit CArcLabelDlg(QWidget* parent = nullptr);

  // Opens the dialog modally, unless a curve table already holds the labels.
  static int Open(bool curveTableExists, QWidget* parent = nullptr);

  void UpdatePreview();
  void UpdateEnabling();
  [[nodiscard]] const CurveLabelSetup& Setup() const { return m_setup; }
  // "Save Env": the live settings and the default file; the dialog closes
  // only when the file was written.
  bool SaveEnv();

private:
  void OnOK();

  CurveLabelSetup m_setup;
  std::array<QCheckBox*, 6> m_shows{};
  std::array<QLineEdit*, 6> m_captions{};
  std::array<QSpinBox*, 6> m_orders{};
  QCheckBox* m_explode = nullptr;
  QLineEdit* m_delimiter = nullptr;
  QPlainTextEdit* m_preview = nullptr;
};
