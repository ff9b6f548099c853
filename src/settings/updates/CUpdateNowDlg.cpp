// The Update Now confirmation.
#include "settings/updates/CUpdateNowDlg.h"

#include "util/RegistryValues.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Builds a confirmation with a read-only text, a check box tied to a registry value, and OK and
// Cancel, which only end the dialog with their result. The caller fills the text through SetText.
CUpdateNowDlg::CUpdateNowDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Update Now"));
  auto* layout = new QVBoxLayout(this);
  m_text = new QPlainTextEdit(this);
  m_text->setReadOnly(true);
  // The object names are the numbers of the Item enum as text, so the two must change together.
  m_text->setObjectName(QStringLiteral("1221"));
  layout->addWidget(m_text);
  m_deleteFiles = new QCheckBox(QStringLiteral("Delete download files after install"), this);
  m_deleteFiles->setObjectName(QStringLiteral("1272"));
  const QString updates = QStringLiteral("Updates");
  const QString value = QStringLiteral("DeleteDownloadFiles");
  // setChecked does not emit clicked, so showing the stored state writes nothing back. A click
  // then flips the stored number: 0 becomes 1, anything else 0.
  m_deleteFiles->setChecked(ReadRegInt(updates, value) != 0);
  // Each click is stored at once, whatever button ends the dialog.
  connect(m_deleteFiles, &QCheckBox::clicked, this, [updates, value] {
    WriteRegInt(updates, value, ReadRegInt(updates, value) != 0 ? 0 : 1);
  });
  layout->addWidget(m_deleteFiles);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(380, 220);
}

void CUpdateNowDlg::SetText(const QString& text) {
  m_text->setPlainText(text);
}
