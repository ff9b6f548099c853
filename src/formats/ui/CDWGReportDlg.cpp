// The DWG/DXF conversion report.
#include "formats/ui/CDWGReportDlg.h"

#include "config/Settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <QTextStream>
#include <QVBoxLayout>

// The text is settled here once and kept in m_text with "\r\n" line ends, separate from what the
// edit holds. A report passed in gets the drawing's path and a blank line in front of it; lines
// taken from the log go in without that path.
CDWGReportDlg::CDWGReportDlg(const QString& report, const QString& logPath, const QString& drawingPath,
                             QWidget* parent)
    : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("DWG/DXF Report Log"));
  if (!report.isEmpty()) {
    m_text = drawingPath + QStringLiteral("\r\n\r\n") + report;
  } else {
    QFile log(logPath);
    // Reading by lines drops the line ends, so "\r\n" is put back after each one. A log that
    // cannot be opened leaves the text empty, and the dialog still comes up with the log's path
    // below.
    if (log.open(QIODevice::ReadOnly | QIODevice::Text)) {
      QTextStream in(&log);
      QString line;
      while (in.readLineInto(&line))
        m_text += line + QStringLiteral("\r\n");
    }
  }
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Report Log:"), this);
  SetItemId(heading, kReportLabel);
  layout->addWidget(heading);
  auto* text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  // A long line (the unit line, a path) wraps inside the box, at a blank
  // where it has one, so that every line shows whole.
  text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  SetItemId(text, kText);
  // The edit shows line feeds only.
  text->setPlainText(QString(m_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  layout->addWidget(text);
  auto* logLabel = new QLabel(QStringLiteral("Log saved to: ") + logPath, this);
  logLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  SetItemId(logLabel, kLogLabel);
  layout->addWidget(logLabel);
  auto* doNotShow = new QCheckBox(QStringLiteral("Don't show the DWG/DXF Report Dialog"), this);
  SetItemId(doNotShow, kDoNotShow);
  layout->addWidget(doNotShow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  SetItemId(buttons->button(QDialogButtonBox::Ok), 1);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDWGReportDlg::accept);
  layout->addWidget(buttons);
  resize(560, 360);
}

// The check box is read before the base class ends the dialog. Leaving by any way other than OK
// skips this, so m_showAgain stays 1.
void CDWGReportDlg::accept() {
  m_showAgain = IsButtonChecked(kDoNotShow) ? 0 : 1;
  CDialogEx::accept();
}

// The setting is written only after OK: 0 with the box ticked, 1 without. A dialog dismissed
// otherwise leaves the stored value as it was.
void RunDWGReportDialog(const QString& report, const QString& logPath, const QString& drawingPath) {
  CDWGReportDlg dialog(report, logPath, drawingPath);
  if (dialog.exec() == QDialog::Accepted)
    GetSettingValues()->WarningShowDWGReport = dialog.ShowAgain();
}
