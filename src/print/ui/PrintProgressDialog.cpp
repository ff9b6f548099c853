// The print progress window.
#include "print/ui/PrintProgressDialog.h"

#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

int BarValue(qint64 value) {
  return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

}  // namespace

CPrintProgressDialog::CPrintProgressDialog(const Job& job, QWidget* parent) : CDialogEx(0, parent), m_job(job) {
  setWindowTitle(Verb());
  auto* layout = new QVBoxLayout(this);
  auto* summary = new QLabel(Summary());
  summary->setWordWrap(true);
  layout->addWidget(summary);
  m_copyLabel = new QLabel;
  m_copyBar = new QProgressBar;
  m_copyBar->setRange(1, std::max(1, job.copies));
  m_objectLabel = new QLabel;
  m_objectBar = new QProgressBar;
  m_objectBar->setRange(1, std::max(1, BarValue(job.objects)));
  layout->addWidget(m_copyLabel);
  layout->addWidget(m_copyBar);
  layout->addWidget(m_objectLabel);
  layout->addWidget(m_objectBar);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  layout->addWidget(cancel);
  connect(cancel, &QPushButton::clicked, this, &CPrintProgressDialog::AskAbort);
  SetCopy(0);
  ResetObjects();
}

QString CPrintProgressDialog::Verb() const {
  return m_job.printing ? QStringLiteral("Printing") : QStringLiteral("Plotting");
}

QString CPrintProgressDialog::Summary() const {
  QString text =
      QStringLiteral("%1 %2 copies of %3 to %4").arg(Verb()).arg(m_job.copies).arg(m_job.drawing, m_job.device);
  if (!m_job.file.isEmpty())
    text += QStringLiteral("\r\nWriting: %1").arg(m_job.file);
  return text;
}

QString CPrintProgressDialog::CopyText() const {
  return QStringLiteral("%1 copy %2 of %3").arg(Verb()).arg(m_copy).arg(m_job.copies);
}

QString CPrintProgressDialog::ObjectText() const {
  return QStringLiteral("%1 object %2 of %3 - %4").arg(Verb()).arg(m_object).arg(m_job.objects).arg(m_description);
}

void CPrintProgressDialog::SetCopy(int copy) {
  m_copy = copy;
  m_copyLabel->setText(CopyText());
  m_copyBar->setValue(std::max(1, copy));
}

void CPrintProgressDialog::NextCopy() {
  SetCopy(m_copy + 1);
}

void CPrintProgressDialog::NextObject(const QString& description) {
  ++m_object;
  m_description = description;
  m_objectLabel->setText(ObjectText());
  m_objectBar->setValue(std::max(1, BarValue(m_object)));
}

void CPrintProgressDialog::SetObjectsDone(qint64 drawn) {
  m_object = drawn - 1;
  NextObject(QString());
}

void CPrintProgressDialog::ResetObjects() {
  m_object = -1;
  NextObject(QString());
}

void CPrintProgressDialog::AskAbort() {
  if (ShowMessageBox(QStringLiteral("Abort Print?"), MB_YESNO | MB_ICONQUESTION) == IDYES)
    m_abort = true;
}
