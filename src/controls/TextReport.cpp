// The report window.
#include "controls/TextReport.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

std::unique_ptr<CEditDialog>& ReportSlot() {
  static std::unique_ptr<CEditDialog> report;
  return report;
}

}  // namespace

CEditDialog::CEditDialog() : CDialogEx(kTemplate, nullptr) {
  setWindowTitle(QStringLiteral("Macro Report"));
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(this);
  m_edit = new QPlainTextEdit(this);
  SetItemId(m_edit, kText);
  layout->addWidget(m_edit);
  resize(520, 330);
}

void CEditDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (!m_title.isEmpty())
    setWindowTitle(m_title);
  m_edit->setPlainText(m_text);
}

QString CEditDialog::ShownText() const {
  return m_edit->toPlainText();
}

void CEditDialog::accept() {
  // Deleting the window from its own handler waits for the event loop.
  QMetaObject::invokeMethod(
      this, [] { CloseTextReport(); }, Qt::QueuedConnection);
  hide();
}

void ShowTextReport(const QString& title, const QString& text, int value) {
  CloseTextReport();
  auto report = std::make_unique<CEditDialog>();
  report->m_title = title;
  report->m_text = text;
  report->m_value = value;
  report->show();
  ReportSlot() = std::move(report);
}

void CloseTextReport() {
  std::unique_ptr<CEditDialog> report = std::move(ReportSlot());
  if (report)
    report->CloseDown();
}

CEditDialog* OpenTextReport() {
  return ReportSlot().get();
}
