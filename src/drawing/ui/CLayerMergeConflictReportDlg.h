// The layer conflicts a merge found, listed after the merge; the user can
// switch the report off from here.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

class QPlainTextEdit;

class CLayerMergeConflictReportDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int {
    kText = 1221,
    kDoNotShow = 1272,
    kOptions = 33164,
  };
  static constexpr int kTemplate = 415;

  explicit CLayerMergeConflictReportDlg(const QStringList& lines, QWidget* parent = nullptr);
  // The lines as shown, each ended by a line break.
  [[nodiscard]] const QString& Text() const { return m_reportText; }

private:
  QString m_reportText;
  QPlainTextEdit* m_text = nullptr;
};

// Runs the report when the setting asks for it and there are lines; true when shown.
bool ShowLayerMergeConflictReport(const QStringList& lines, QWidget* parent = nullptr);
