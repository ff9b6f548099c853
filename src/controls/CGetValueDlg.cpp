// The value prompt.
#include "controls/CGetValueDlg.h"

#include "platform/MessageBoxService.h"
#include "util/NumberText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// Asks for one value and hands it back through public members. The caller sets the mode, label and
// starting value before exec; OnInitDialog copies them into the controls, and accept stores the
// entry once it is valid. AskForInteger wraps this sequence for whole numbers.
CGetValueDlg::CGetValueDlg(QWidget* parent) : CDialogEx(499, parent) {
  setWindowTitle(QStringLiteral("Enter Value"));
  auto* grid = new QGridLayout(this);
  m_labelText = new QLabel(this);
  m_labelText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetItemId(m_labelText, kLabel);
  m_edit = new QLineEdit(this);
  SetItemId(m_edit, kEdit);
  grid->addWidget(m_labelText, 0, 0);
  grid->addWidget(m_edit, 0, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 1, 0, 1, 2);
}

void CGetValueDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // kIntegerBlank matches neither branch, so its edit starts empty whatever m_intValue holds.
  if (m_mode == kInteger)
    m_edit->setText(QString::number(m_intValue));
  else if (m_mode == kText)
    m_edit->setText(m_textValue);
  if (!m_caption.isEmpty())
    setWindowTitle(m_caption);
  m_labelText->setText(m_label);
  m_edit->setFocus();
}

void CGetValueDlg::accept() {
  const QString text = m_edit->text();
  // Here OK on a blank entry acts as Cancel and leaves m_intValue alone. In kIntegerBlank the same
  // entry is accepted as 0 further down.
  if (m_mode == kInteger && text.trimmed().isEmpty()) {
    reject();
    return;
  }
  if (m_mode == kText) {
    // Text is stored untrimmed; only integers lose their outer spaces, so " 12 " is parsed as
    // "12".
    m_textValue = text;
  } else if (!text.trimmed().isEmpty()) {
    // Letters or an out-of-range number are refused, and the dialog stays.
    bool ok = false;
    const int value = ParseCInteger(text.trimmed(), &ok);
    if (!ok) {
      tv::MessageBox(QStringLiteral("Please enter an integer."), MB_OK | MB_ICONEXCLAMATION);
      m_edit->setFocus();
      m_edit->selectAll();
      return;
    }
    m_intValue = value;
  } else {
    m_intValue = 0;
  }
  CDialogEx::accept();
}

bool AskForInteger(const QString& prompt, int& value, QWidget* parent) {
  CGetValueDlg dialog(parent);
  dialog.m_label = prompt;
  dialog.m_mode = CGetValueDlg::kInteger;
  dialog.m_intValue = value;
  // On cancel the caller's value keeps what it had.
  if (dialog.exec() != QDialog::Accepted)
    return false;
  value = dialog.m_intValue;
  return true;
}
