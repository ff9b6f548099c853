// The folder dialog: layout of the folder row, the history, the OK check and
// following the folder shown or selected in the list.
#include "controls/CXFolderDialog.h"

#include "controls/CHistoryCombo.h"
#include "controls/CXFileDialog.h"
#include "platform/MessageBoxService.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CXFolderDialog::CXFolderDialog(const QString& startFolder, QWidget* parent)
    : QFileDialog(parent), m_startFolder(startFolder) {
  // The system's own dialog takes no row of ours.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setFileMode(QFileDialog::Directory);
  setOption(QFileDialog::ShowDirsOnly, true);
  setAcceptMode(QFileDialog::AcceptOpen);
  // A start folder that is gone opens the user's documents, not the program's
  // working folder.
  setDirectory(CXFileDialog::DialogStartFolder(startFolder));

  m_folderBox = new CHistoryCombo(false, this);
  m_folderBox->setObjectName(QStringLiteral("FolderBox"));
  m_folderBox->SetMaxEntries(kHistoryEntries);
  m_folderBox->m_checkExistence = true;
  m_folderBox->LoadFromProfile(QStringLiteral("FolderHistory"), QStringLiteral("Folder"), true);
  if (m_folderBox->count() > 0)
    m_folderBox->setEditText(m_folderBox->itemText(0));
  m_folderBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  // The folder row takes the place of the file-name and file-type rows.
  auto* grid = qobject_cast<QGridLayout*>(layout());
  const char* hidden[] = {"fileNameEdit", "fileNameLabel", "fileTypeCombo", "fileTypeLabel"};
  int row = -1;
  for (const char* name : hidden) {
    if (auto* widget = findChild<QWidget*>(QLatin1String(name))) {
      if (grid && row < 0) {
        const int index = grid->indexOf(widget);
        int column = 0, rowSpan = 0, columnSpan = 0;
        if (index >= 0)
          grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
      }
      widget->hide();
    }
  }
  auto* label = new QLabel(QStringLiteral("Folder:"), this);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(m_folderBox);
  if (grid) {
    if (row < 0)
      row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(m_folderBox, row, 1);
  }

  connect(this, &QFileDialog::directoryEntered, this, &CXFolderDialog::ShowFolder);
  connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
    if (QFileInfo(path).isDir())
      ShowFolder(path);
  });
  connect(m_folderBox, &QComboBox::activated, this, &CXFolderDialog::OnHistoryPicked);
}

int CXFolderDialog::exec() {
  setWindowTitle(m_title.isEmpty() ? QStringLiteral("Select Folder") : m_title);
  return QFileDialog::exec();
}

void CXFolderDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  // Typing goes to the folder box, not to the hidden file-name row; queued,
  // since the file dialog gives its own focus while it is being shown.
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_folderBox->setFocus();
        m_folderBox->lineEdit()->selectAll();
      },
      Qt::QueuedConnection);
}

void CXFolderDialog::ShowFolder(const QString& folder) {
  m_folder = QDir::cleanPath(folder);
  m_folderBox->setEditText(m_folder);
}

void CXFolderDialog::OnHistoryPicked(int index) {
  const QString folder = m_folderBox->itemText(index);
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
    setDirectory(folder);
    ShowFolder(folder);
  }
}

void CXFolderDialog::accept() {
  const QString text = m_folderBox->currentText().trimmed();
  if (text.isEmpty() || !QFileInfo(text).isDir()) {
    tv::MessageBox(QStringLiteral("The folder '%1' isn't accessible.").arg(text), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_folder = QDir::cleanPath(text);
  m_folderBox->setEditText(m_folder);
  m_folderBox->SaveToProfile(true);
  QDialog::done(QDialog::Accepted);
}
