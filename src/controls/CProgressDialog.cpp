// The progress window.
#include "controls/CProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a modeless progress window and keeps its position and message apart from the widgets that
// show them. The caller fills in the public caption, message and range before OnInitDialog copies
// them to the widgets, then steps the position and polls the cancel flag.
CProgressDialog::CProgressDialog(QWidget* parent) : CDialogEx(kTemplate, parent) {
  auto* layout = new QVBoxLayout(this);
  m_top = new QLabel(this);
  m_top->setAlignment(Qt::AlignCenter);
  SetItemId(m_top, kTopText);
  m_centred = new QLabel(QStringLiteral("Centered Message"), this);
  m_centred->setAlignment(Qt::AlignCenter);
  SetItemId(m_centred, kMessage);
  m_bar = new QProgressBar(this);
  SetItemId(m_bar, kBar);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Keeps Enter from pressing Cancel.
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &CProgressDialog::reject);
  layout->addWidget(m_top);
  layout->addWidget(m_centred);
  layout->addWidget(m_bar);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  setModal(false);
}

void CProgressDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  setWindowTitle(m_caption);
  m_position = 0;
  m_centred->setText(m_message);
  m_bar->setRange(m_lower, m_upper);
}

void CProgressDialog::SetTopText(const QString& text) {
  m_message = text;
  m_top->setText(text);
}

void CProgressDialog::SetMessageSuffix(const QString& text) {
  // m_message stays unchanged, so suffixes do not pile up: "Loading" with "3 of 9" shows "Loading
  // , 3 of 9".
  m_centred->setText(QStringLiteral("%1 , %2").arg(m_message, text));
}

void CProgressDialog::SetProgressPos(int position) {
  m_position = position;
  ShowPosition();
}

// From position 3 this shows 3 and leaves 4, while StepWithMessage shows and leaves 4.
void CProgressDialog::StepProgress() {
  ShowPosition();
  ++m_position;
}

void CProgressDialog::StepWithMessage(const QString& text) {
  m_message = text;
  ++m_position;
  ShowPosition();
  m_centred->setText(m_message);
}

void CProgressDialog::ShowPosition() {
  // QProgressBar ignores a value outside its range.
  m_bar->setValue(m_position);
}

void CProgressDialog::reject() {
  // The window stays: the caller sees the flag and decides.
  m_cancelled = true;
}
