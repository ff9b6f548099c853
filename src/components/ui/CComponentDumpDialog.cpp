/*
 * Lists the drawing's component definitions and writes the chosen ones to files, one for each
 * name. The mode fixed in the constructor steers the rest: UpdateOkButton derives the button's
 * text and state from it, Apply decides which names are taken, and SaveComponentFiles asks about
 * each name in dump mode. Run shows the dialog and calls Apply only after OK; Apply reads the list
 * and the folder field directly, so it does not depend on Run.
 */
#include "components/ui/CComponentDumpDialog.h"

#include "app/CVantroDoc.h"
#include "util/ui/ShowFileResult.h"
#include "config/Settings.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A folder ending in exactly one "/".
QString NormalisedFolder(QString folder) {
  // Both "/parts" and "/parts//" become "/parts/", so a file name can be appended directly.
  folder = QDir::fromNativeSeparators(folder.trimmed());
  while (folder.endsWith(QLatin1Char('/')))
    folder.chop(1);
  return folder + QLatin1Char('/');
}

}  // namespace

CComponentDumpDialog::CComponentDumpDialog(CVantroDoc& document, quint32 modeId, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_document(document), m_saveMode(modeId == CommandIds::kCD) {
  setWindowTitle(QStringLiteral("Component Dump"));
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(QStringLiteral("Select the components you wish to save. More than one component may be "
                                         "selected by pressing the CTRL key while pressing the left mouse button."),
                          this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  m_list = new QListWidget(this);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The list keeps itself sorted, and Apply reads it row by row, so files are written in the order
  // shown.
  m_list->setSortingEnabled(true);
  QStringList names;
  document.GetComponentDefinitionNames(names);
  for (const QString& name : names) {
    // An empty name would lead to a file called just ".zqc".
    if (!name.isEmpty())
      m_list->addItem(name);
  }
  layout->addWidget(m_list);
  layout->addWidget(new QLabel(QStringLiteral("Component Directory:"), this));
  auto* folderRow = new QHBoxLayout;
  m_folder = new QLineEdit(GetSettingValues()->ComponentPath, this);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  folderRow->addWidget(m_folder);
  folderRow->addWidget(browse);
  layout->addLayout(folderRow);
  auto* buttons = new QDialogButtonBox(this);
  m_ok = buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, &CComponentDumpDialog::BrowseFolder);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CComponentDumpDialog::UpdateOkButton);
  // No selection signal has come yet, so the first state is set by hand. Without this, dump mode
  // would open with "Save" and save mode with an enabled button and nothing selected.
  UpdateOkButton();
}

void CComponentDumpDialog::UpdateOkButton() {
  const bool any = !m_list->selectedItems().isEmpty();
  if (m_saveMode) {
    m_ok->setText(QStringLiteral("&Save"));
    m_ok->setEnabled(any);
  } else {
    m_ok->setText(any ? QStringLiteral("&Dump") : QStringLiteral("&Dump All"));
    m_ok->setEnabled(true);
  }
}

void CComponentDumpDialog::BrowseFolder() {
  const QString folder =
      QFileDialog::getExistingDirectory(this, QStringLiteral("Component Directory"), m_folder->text());
  // The result is empty when the folder choice is cancelled; the folder typed before then stays.
  if (!folder.isEmpty())
    m_folder->setText(folder);
}

int CComponentDumpDialog::Run() {
  // The button's text is read at this moment, so in dump mode it is "Dump All" if no name has been
  // selected beforehand.
  const tv::CustomMessageBox box{windowTitle(), windowTitle(), MB_OK, {m_ok->text(), QStringLiteral("Cancel")},
                                 IDOK};
  // The dialog itself runs only when the service calls the function passed to it; the service's
  // answer decides whether anything is written.
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }) !=
      IDOK)
    return 0;
  return Apply();
}

int CComponentDumpDialog::Apply() {
  QStringList names;
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->item(i)->isSelected())
      names.append(m_list->item(i)->text());
  }
  // With A, B and C listed, dump mode takes all three when none is selected and only B when B is
  // selected.
  if (!m_saveMode && names.isEmpty()) {
    for (int i = 0; i < m_list->count(); ++i)
      names.append(m_list->item(i)->text());
  }
  // The disabled button prevents this case in the dialog, but Apply can also be called directly.
  if (m_saveMode && names.isEmpty())
    return 0;
  return SaveComponentFiles(m_document, names, NormalisedFolder(m_folder->text()), !m_saveMode);
}

int CComponentDumpDialog::SaveComponentFiles(CVantroDoc& document, const QStringList& names, const QString& folder,
                                             bool ask) {
  int written = 0;
  for (const QString& name : names) {
    if (ask) {
      const int answer = tv::MessageBox(QStringLiteral("Save ") + name + QStringLiteral(".zqc ?"),
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
      // Cancel ends the run but keeps the files already written, and they are still counted.
      if (answer == IDCANCEL)
        break;
      if (answer != IDYES)
        continue;
    }
    const QString path = folder + name + QStringLiteral(".zqc");
    if (QFileInfo::exists(path)) {
      const int answer = tv::MessageBox(name + QStringLiteral(".zqc") + QStringLiteral(" exists, Overwrite?"),
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
      // In dump mode only Yes writes; Cancel ends a save run.
      if (answer == IDCANCEL && !ask)
        break;
      if (answer != IDYES)
        continue;
    }
    // A name without a definition is passed over with no message and is not counted.
    if (!document.HasComponentDefinition(name))
      continue;
    // The component's name reaches the document only as part of the path. A failure is shown and
    // the loop goes on with the next name.
    const FileResult result = document.SaveComponentFile(path);
    if (result)
      ++written;
    else
      ShowFileResult(result);
  }
  return written;
}
