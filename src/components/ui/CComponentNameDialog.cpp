/*
 * Builds a small modal form for a component's name and checks what was typed before it lets the
 * form close. The default button and Ask both go through TakeValues, which copies the check box
 * and the text into the members, so Name and SaveToDisk are to be read only after Ask has returned
 * true.
 */
#include "components/ui/CComponentNameDialog.h"

#include "components/ComponentCreation.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kNameDialogOk = 1;
constexpr int kNameDialogCancel = 2;

}  // namespace

CComponentNameDialog::CComponentNameDialog(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Component Create"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter new Component Name:"), this), 0, 0, 1, 2);
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QStringLiteral("1160"));
  layout->addWidget(m_edit, 1, 0, 1, 2);
  m_save = new QCheckBox(QStringLiteral("Save new Component to Disk"), this);
  m_save->setObjectName(QStringLiteral("1272"));
  m_save->setChecked(true);
  layout->addWidget(m_save, 2, 0, 1, 2);
  auto* ok = new QPushButton(QStringLiteral("Enter Reference Point"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  layout->addWidget(ok, 3, 0);
  layout->addWidget(cancel, 3, 1);
  // The dialog closes only when the values were accepted; after a refusal it stays open with the
  // text still in the field.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (TakeValues())
      done(kNameDialogOk);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { done(kNameDialogCancel); });
  // The zero timer fires once control is back in an event loop. With m_edit as its context, the
  // call is dropped if the field is destroyed first.
  QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->setFocus(); });
}

bool CComponentNameDialog::Ask() {
  const tv::CustomMessageBox box{windowTitle(), windowTitle(), MB_OK,
                                 {QStringLiteral("Enter Reference Point"), QStringLiteral("Cancel")},
                                 kNameDialogOk};
  const int answer = tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); });
  // Scripted answers skip the button: the field is checked all the same.
  return answer == kNameDialogOk && TakeValues();
}

bool CComponentNameDialog::TakeValues() {
  // The check box is taken even when the name is then refused, while m_name keeps its former value
  // until a name passes both tests.
  m_saveToDisk = m_save->isChecked();
  const QString text = m_edit->text();
  if (text.isEmpty()) {
    tv::MessageBox(QStringLiteral("Invalid Component Name, please try again."));
    return false;
  }
  if (!IsValidComponentName(text)) {
    tv::MessageBox(QStringLiteral("Component names may not contain the following characters: ") +
                   QString::fromLatin1(kForbiddenNameCharacters) + QStringLiteral("\nPlease try again."));
    m_edit->setFocus();
    m_edit->selectAll();
    return false;
  }
  m_name = text;
  return true;
}
