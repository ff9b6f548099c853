// The per-type folder file dialog: the folder for each file type and the
// typed name that survives the change.
#include "controls/CFileDialogEx.h"

#include "controls/FileDialogService.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

// Moves a Qt file dialog to another folder whenever the user picks another file type. The filter
// signal leads to OnTypeChange, which saves the typed base name, asks FolderForType for the folder
// and puts the name back. m_patterns and m_folders are matched to the filters by position and must
// be filled before exec.
CFileDialogEx::CFileDialogEx(bool openFileDialog, const QString& defaultExtension, const QString& fileName,
                             const QString& filter, QWidget* parent)
    : QFileDialog(parent), m_open(openFileDialog), m_nameFilters(ToQtNameFilters(filter)) {
  // The file-name box is read and written on a type change.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setOption(QFileDialog::DontConfirmOverwrite, true);
  setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(openFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  setNameFilters(m_nameFilters);
  setDefaultSuffix(defaultExtension);
  if (!fileName.isEmpty())
    selectFile(fileName);
  connect(this, &QFileDialog::filterSelected, this,
          [this](const QString& name) { OnTypeChange(int(m_nameFilters.indexOf(name))); });
}

QString CFileDialogEx::FolderForType(int index) const {
  if (index < 0 || index >= m_patterns.size() || index >= m_folders.size() || m_folders[index].isEmpty())
    return QString();
  QString folder = m_folders[index];
  // "/cfg//" becomes "/cfg", while a lone "/" is kept because it is the root.
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
    folder.chop(1);
  return QFileInfo(folder).isDir() ? folder : tv::DataFolder();
}

QString CFileDialogEx::FileNameText() const {
  const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  return edit ? edit->text() : QString();
}

void CFileDialogEx::OnTypeChange(int index) {
  if (m_navigating)
    return;
  // This is the object name of the name box in Qt's own dialog, hence the non-native option set in
  // the constructor.
  auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!edit)
    return;
  // Only the last suffix goes: "plan.v2.cfg" gives "plan.v2". An empty box or a wildcard keeps the
  // name remembered earlier.
  const QString typed = QFileInfo(edit->text()).completeBaseName();
  if (!typed.isEmpty() && !typed.contains(QLatin1Char('*')))
    m_baseName = typed;
  const QString folder = FolderForType(index);
  if (folder.isEmpty())
    return;
  m_navigating = true;
  setDirectory(folder);
  // The typed name, without the old type's extension, stays in the box.
  edit->setText(m_baseName);
  m_navigating = false;
}

void CFileDialogEx::PrepareToShow() {
  if (m_initialFilterIndex >= 0 && m_initialFilterIndex < m_nameFilters.size()) {
    // filterSelected reports a user's choice, so the folder change is called directly after
    // selecting the filter.
    selectNameFilter(m_nameFilters[m_initialFilterIndex]);
    OnTypeChange(m_initialFilterIndex);
  }
}

int CFileDialogEx::exec() {
  PrepareToShow();
  return QFileDialog::exec();
}
