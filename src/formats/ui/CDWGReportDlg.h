// The report of a DWG/DXF import or export, shown after the conversion with
// the path of its log file; the user can switch the report off from here.
#pragma once

#include "controls/CDialogEx.h"

class QPlainTextEdit;

class CDWGReportDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 413;
  enum ItemId : int {
    kText = 1221,
    kReportLabel = 1284,
    kLogLabel = 1283,
    kDoNotShow = 1272,
  };

  // An empty report shows the lines of the log file instead.
  CDWGReportDlg(const QString& report, const QString& logPath, const QString& drawingPath,
                QWidget* parent = nullptr);
  // The text as shown, its lines ended by "\r\n".
  [[nodiscard]] const QString& Text() const { return m_text; }
  // 0 once the user ticked the check box and pressed OK.
  [[nodiscard]] int ShowAgain() const { return m_showAgain; }
  void accept() override;

private:
  QString m_text;
  int m_showAgain = 1;
};

// Runs the report modally; OK stores the show-again answer in the setting.
void RunDWGReportDialog(const QString& report, const QString& logPath, const QString& drawingPath);
