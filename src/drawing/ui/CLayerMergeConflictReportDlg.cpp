// The layer merge conflict report.
#include "drawing/ui/CLayerMergeConflictReportDlg.h"

#include "config/Settings.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CLayerMergeConflictReportDlg::CLayerMergeConflictReportDlg(const QStringList& lines, QWidget* parent)
    : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Layer Merge Conflict Report"));
  auto* layout = new QVBoxLayout(this);
  m_text = new QPlainTextEdit(this);
  m_text->setReadOnly(true);
  SetItemId(m_text, kText);
  for (const QString& line : lines)
    m_reportText += line + QStringLiteral("\r\n");
  // The edit shows line feeds only.
  m_text->setPlainText(QString(m_reportText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  layout->addWidget(m_text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  QPushButton* doNotShow =
      buttons->addButton(QStringLiteral("Do not show this message again"), QDialogButtonBox::ActionRole);
  SetItemId(doNotShow, kDoNotShow);
  connect(doNotShow, &QPushButton::clicked, this, [this] {
    GetSettingValues()->ShowLayerMergeConflictReport = 0;
    accept();
  });
  // The options button of the template is never shown.
  QPushButton* options = buttons->addButton(QStringLiteral("Layer Merge  Conflict Options..."), QDialogButtonBox::ActionRole);
  SetItemId(options, kOptions);
  options->setVisible(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(520, 300);
}


bool ShowLayerMergeConflictReport(const QStringList& lines, QWidget* parent) {
  if (lines.isEmpty() || !GetSettingValues()->ShowLayerMergeConflictReport)
    return false;
  CLayerMergeConflictReportDlg dialog(lines, parent);
  dialog.exec();
  return true;
}
