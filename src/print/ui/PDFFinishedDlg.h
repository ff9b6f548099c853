// "PDF saving...": the PDF is written; the user may view it, open its
// folder, or go on.
#pragma once

#include "controls/CDialogEx.h"

class QPushButton;

class CPDFFinishedDlg : public CDialogEx {
  Q_OBJECT

public:
  CPDFFinishedDlg(const QString& path, const QString& message, QWidget* parent = nullptr);

private:
  QString m_path;
  QPushButton* m_view = nullptr;
};
