// The native file settings the user sets in dialogs: "Incremental Save"
// (version control, with the recovery of a saved version) and "ZQD
// Load/Save Options" (opened from the drawing file dialogs).
#pragma once

#include "controls/CDialogEx.h"

class CVantroDoc;
class DrawingDocument;
class QCheckBox;
class QLineEdit;

class CVersionControlDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 421;
  static constexpr int kEnable = 1272;
  static constexpr int kFolder = 1224;
  static constexpr int kBrowse = 1314;
  static constexpr int kRecover = 1313;
  static constexpr int kSearch = 1574;
  static constexpr int kSearchBitmap = 26460;

  explicit CVersionControlDlg(DrawingDocument* document, QWidget* parent = nullptr);

  // The copy a recovery makes beside a saved version: "PLAN-003.zqd" gives
  // "PLAN-003-R.zqd".
  static QString RecoveryCopyPath(const QString& path);
  // Copies the saved version beside itself and opens the copy, in a tab of
  // its own when the drawing holds objects. False, with the reason shown,
  // when the copy cannot be made.
  static bool RecoverFile(CVantroDoc& document, const QString& path);

private:
  void Accept();
  void Browse();
  void Recover();
  void Search();

  CVantroDoc* m_document;
  QCheckBox* m_enable = nullptr;
  QLineEdit* m_folder = nullptr;
};

class CFileOptionsDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 547;
  static constexpr int kSaveDefault = 1313;

  explicit CFileOptionsDlg(QWidget* parent = nullptr);
  // The check box of the control id (1272 ... 1311).
  [[nodiscard]] QCheckBox* Box(int id) const;

private:
  void Store();
};

// Runs the options dialog from a drawing file dialog's "Options..." button.
void RunFileOptionsFromFileDialog();
