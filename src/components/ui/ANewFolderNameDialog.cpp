// The new-folder name dialog.
#include "components/ui/ANewFolderNameDialog.h"

#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr char16_t kForbidden[] = u"\"'\\/!?<>|";

}  // namespace

ANewFolderNameDialog::ANewFolderNameDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("New Folder"));
  setObjectName(QStringLiteral("NewFolderName"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Name of new folder."), this));
  // m_name starts as "New Folder", so the field opens filled, and the selection lets the first
  // typed character replace the whole text.
  m_edit = new QLineEdit(m_name, this);
  m_edit->setObjectName(QStringLiteral("FolderName"));
  m_edit->selectAll();
  layout->addWidget(m_edit);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &ANewFolderNameDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ANewFolderNameDialog::SetName(const QString& name) {
  m_name = name;
  m_edit->setText(name);
}

bool ANewFolderNameDialog::IsValidName(const QString& name) {
  // Just the exact names "." and ".." are refused here: "..." passes, and so does a name made of
  // blanks, since nothing is trimmed. A tab inside a name fails in the loop below, as its code 9
  // is less than 0x20.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return false;
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(kForbidden).contains(c))
      return false;
  return true;
}

const QString& ANewFolderNameDialog::RefusalText() {
  static const QString kText = QStringLiteral(
      "Folder names must be at least one charactet long. \nAnd cannot contain the characters \\/!\"?'<>|");
  return kText;
}

void ANewFolderNameDialog::accept() {
  const QString typed = m_edit->text();
  if (!IsValidName(typed)) {
    ShowMessageBox(RefusalText(), MB_OK);
    // The typed text stays in the field, so the user can correct it and press OK again.
    m_edit->setFocus();
    return;
  }
  // The name is stored only once it has passed, so after a refusal and then Cancel, Name() still
  // gives the earlier name.
  m_name = typed;
  QDialog::accept();
}
