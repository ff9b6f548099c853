// The file-exists warning of the print and plot runs.
#include "print/ui/FileExistsWarningDlg.h"

#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CFileExistsWarningDlg::CFileExistsWarningDlg(const QString& path, bool alwaysOverwrite, QWidget* parent)
    : CDialogEx(0, parent), m_path(path), m_alwaysOverwrite(alwaysOverwrite) {
  const bool exists = QFileInfo::exists(path);
  setWindowTitle(exists ? QStringLiteral("File Exists Warning") : QStringLiteral("Save Print File"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(exists ? QStringLiteral("File Exists:") : QStringLiteral("Filename:")), 0, 0, 1, 3);
  m_name = new QLabel(path);
  m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(m_name, 1, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Change Plotfile Folder:")), 2, 0);
  m_folder = new QLineEdit(GetSettingValues()->PlotPath);
  m_folder->setReadOnly(true);
  grid->addWidget(m_folder, 2, 1);
  auto* browse = new QPushButton(QStringLiteral("..."));
  grid->addWidget(browse, 2, 2);
  m_always = new QCheckBox(QStringLiteral("Always Overwrite"));
  m_always->setChecked(alwaysOverwrite);
  grid->addWidget(m_always, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  auto* overwrite = new QPushButton(exists ? QStringLiteral("Overwrite") : QStringLiteral("Save"));
  overwrite->setDefault(true);
  auto* rename = new QPushButton(QStringLiteral("Rename"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  buttons->addWidget(overwrite);
  buttons->addWidget(rename);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 4, 0, 1, 3);

  connect(browse, &QPushButton::clicked, this, &CFileExistsWarningDlg::Browse);
  connect(m_always, &QCheckBox::toggled, this, [this](bool on) { m_alwaysOverwrite = on; });
  connect(m_folder, &QLineEdit::textChanged, this, [this](const QString& folder) { ChangeFolder(folder); });
  connect(overwrite, &QPushButton::clicked, this, [this] {
    if (!OnOverwrite())
      Browse();
  });
  connect(rename, &QPushButton::clicked, this, [this] {
    m_choice = Choice::kRename;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    m_choice = Choice::kCancel;
    reject();
  });
}

void CFileExistsWarningDlg::ChangeFolder(const QString& folder) {
  if (folder.isEmpty())
    return;
  QString normal = QDir::cleanPath(folder) + QLatin1Char('/');
  GetSettingValues()->PlotPath = normal;
  m_path = QDir(normal).filePath(QFileInfo(m_path).fileName());
  m_name->setText(m_path);
  if (m_folder->text() != normal) {
    const QSignalBlocker block(m_folder);
    m_folder->setText(normal);
  }
}

bool CFileExistsWarningDlg::OnOverwrite() {
  m_choice = Choice::kOverwrite;
  const QString folder = GetSettingValues()->PlotPath;
  if (QFileInfo(folder).isDir()) {
    accept();
    return true;
  }
  ShowMessageBox(
      QStringLiteral("Folder <%1> does not exist.\n\nPlease browse to the correct folder and try again.").arg(folder),
      MB_OK);
  return false;
}

void CFileExistsWarningDlg::Browse() {
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Plot File Folder"),
                                                           GetSettingValues()->PlotPath);
  if (!folder.isEmpty())
    ChangeFolder(folder);
}
