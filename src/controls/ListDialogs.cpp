// The error list and the simple list dialog.
#include "controls/ListDialogs.h"

#include "controls/CHListBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Both dialogs build their widgets in the constructor and leave the contents to OnInitDialog,
// which reads the public fields. The messages, items, label, caption and OK-only flag therefore
// have to be set before the dialog starts, as nothing here copies later changes into the widgets.
// The buttons end the dialog through accept or reject, so the caller learns the choice from the
// dialog's result.
CErrorMessages::CErrorMessages(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Error Messages"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("The following errors were found."), this));
  m_list = new CHListBox(this);
  SetItemId(m_list, kList);
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void CErrorMessages::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Without messages the list stays empty and no row is selected below.
  if (m_messages) {
    for (const QString& message : *m_messages)
      m_list->AddString(message);
  }
  m_list->setFocus();
  if (m_list->count() > 0)
    m_list->setCurrentRow(0);
}

CSimpleListboxDlg::CSimpleListboxDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Point List"));
  auto* layout = new QVBoxLayout(this);
  m_labelText = new QLabel(this);
  SetItemId(m_labelText, kLabel);
  m_list = new QListWidget(this);
  SetItemId(m_list, kList);
  layout->addWidget(m_labelText);
  layout->addWidget(m_list);
  auto* row = new QHBoxLayout;
  row->addStretch();
  m_yes = new QPushButton(QStringLiteral("Yes"), this);
  m_no = new QPushButton(QStringLiteral("No"), this);
  SetItemId(m_yes, kYes);
  SetItemId(m_no, kNo);
  m_yes->setDefault(true);
  connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
  row->addWidget(m_yes);
  row->addWidget(m_no);
  layout->addLayout(row);
  resize(440, 340);
}

void CSimpleListboxDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_list->addItems(m_items);
  if (m_okOnly) {
    // The single button is "Yes" under another text, so "OK" still ends the dialog as accepted.
    m_no->hide();
    m_yes->setText(QStringLiteral("OK"));
  }
  // An empty caption keeps the "Point List" title from the constructor.
  if (!m_caption.isEmpty())
    setWindowTitle(m_caption);
  m_labelText->setText(m_label);
}
