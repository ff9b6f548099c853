// The job file list: which drawings of a job exist, and the search for the
// missing ones under a folder the user names.
#include "drawing/ui/JobFileValidateDlg.h"

#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "print/BatchPrintJobFile.h"
#include "util/PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Compares the drawings named by a job with the files on disk and lets the user repair the names
// before loading. CheckJobDrawings opens the dialog only if a drawing is missing and takes the
// names back only after "Load". Inside the dialog m_names and m_found run in parallel:
// SearchFolder changes both for a drawing it finds, and FillList redraws the list, the status line
// and the "Browse" button from them. Code that changes either one must call FillList afterwards,
// or the list shows the old state.
constexpr int kSwatchSize = 12;

QIcon JobListSwatch(const QColor& colour) {
  QPixmap swatch(kSwatchSize, kSwatchSize);
  swatch.fill(colour);
  return QIcon(swatch);
}

}  // namespace

CJobFileValidateDlg::CJobFileValidateDlg(CDrawingTabs& tabs, const QString& jobPath, const QStringList& names,
                                         QWidget* parent)
    : CDialogEx(kTemplate, parent), m_tabs(tabs), m_jobPath(jobPath), m_names(names) {
  setWindowTitle(QStringLiteral("Loading < %1 > job files").arg(QFileInfo(jobPath).fileName()));
  auto* layout = new QVBoxLayout(this);
  m_status = new QLabel(this);
  m_status->setWordWrap(true);
  SetItemId(m_status, kStatus);
  layout->addWidget(m_status);
  m_list = new QListWidget(this);
  m_list->setMinimumWidth(480);
  SetItemId(m_list, kList);
  layout->addWidget(m_list);
  auto* row = new QHBoxLayout;
  auto* load = new QPushButton(QStringLiteral("Load"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* browse = new QPushButton(QStringLiteral("Browse"), this);
  auto* update = new QPushButton(QStringLiteral("Update Job File"), this);
  SetItemId(load, IDOK);
  SetItemId(cancel, IDCANCEL);
  SetItemId(browse, kBrowse);
  SetItemId(update, kUpdate);
  load->setDefault(true);
  for (QPushButton* button : {load, cancel, browse, update})
    row->addWidget(button);
  layout->addLayout(row);
  connect(load, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, &CJobFileValidateDlg::Browse);
  connect(update, &QPushButton::clicked, this, &CJobFileValidateDlg::UpdateJobFile);

  // "Browse" opens here the first time, and afterwards at the folder chosen last.
  m_searchFolder = GetSettingValues()->JobPath;
  // There is nothing to write back until "Browse" has corrected a name.
  DisableItem(kUpdate, 1);
  // One flag for each name at the same index; the list of names must not grow, shrink or be
  // reordered after this.
  m_found.assign(size_t(m_names.size()), false);
  for (qsizetype i = 0; i < m_names.size(); ++i)
    m_found[size_t(i)] = QFileInfo::exists(CompleteName(m_names[i]));
  // Nothing found at all: the job and its drawings were moved together.
  if (std::none_of(m_found.begin(), m_found.end(), [](bool found) { return found; })) {
    // The job's own folder is tried only if the job folder of the settings yields no drawing at
    // all. An empty setting finds nothing and so leads straight to the second search.
    if (!SearchFolder(GetSettingValues()->JobPath))
      SearchFolder(QFileInfo(jobPath).absolutePath());
  }
  FillList();
}

// Works on a trimmed copy, so the name stored in the job keeps its form. The existence check and
// the list both use this, so the path shown is the path that was tested.
QString CJobFileValidateDlg::CompleteName(const QString& name) {
  QString path = name.trimmed();
  CompleteFilePath(GetSettingValues()->DrawingPath, path, QStringLiteral(".zqd"));
  return path;
}

// Subfolders are not searched: only the ends of the stored path are tried, the longest first. With
// the folder "/new" and the name "\jobs\north\plan" the candidates are /new/jobs/north/plan.zqd,
// /new/north/plan.zqd and /new/plan.zqd.
QString CJobFileValidateDlg::FindUnder(const QString& folder, const QString& name) {
  if (folder.isEmpty())
    return {};
  const QDir base(folder);
  // Both kinds of slash separate, whatever the platform. Empty parts are dropped because a leading
  // one would make the joined name absolute, and QDir::filePath would then ignore the folder.
  QStringList parts = name.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
  if (!parts.isEmpty() && GetFileExtension(parts.back()).isEmpty())
    parts.back() += QStringLiteral(".zqd");
  while (!parts.isEmpty()) {
    const QString candidate = base.filePath(parts.join(QLatin1Char('/')));
    if (QFileInfo(candidate).isFile())
      return QDir::cleanPath(candidate);
    parts.removeFirst();
  }
  return {};
}

bool CJobFileValidateDlg::SearchFolder(const QString& folder) {
  bool any = false;
  for (qsizetype i = 0; i < m_names.size(); ++i) {
    if (m_found[size_t(i)])
      continue;
    const QString found = FindUnder(folder, m_names[i]);
    if (found.isEmpty())
      continue;
    // The full path replaces the name, so CheckJobDrawings hands on the place found and "Update
    // Job File" writes it.
    m_names[i] = found;
    m_found[size_t(i)] = true;
    any = true;
  }
  return any;
}

void CJobFileValidateDlg::FillList() {
  m_list->clear();
  const QColor plain = palette().color(QPalette::Text);
  // Red on the list's own background, whatever the drawing palette holds.
  const QColor missing(Qt::red);
  bool all = true;
  for (qsizetype i = 0; i < m_names.size(); ++i) {
    const QString path = CompleteName(m_names[i]);
    const bool found = m_found[size_t(i)];
    all = all && found;
    auto* item = new QListWidgetItem(found ? path : path + QStringLiteral("   <not found>"), m_list);
    item->setIcon(JobListSwatch(found ? plain : missing));
    if (!found)
      item->setForeground(missing);
  }
  SetItemText(kStatus, all ? QStringLiteral("Job File List.  All files found! Press  << Load >>")
                           : QStringLiteral("Job File List. Files not found - Press << Browse >> to locate."));
  // "Load" stays enabled in both cases, so names that are still missing can reach the caller.
  DisableItem(kBrowse, all ? 1 : 0);
}

void CJobFileValidateDlg::Browse() {
  const QString folder = PickFolder(QStringLiteral("Enter folder of missing files"), m_searchFolder);
  if (folder.isEmpty())
    return;
  // Kept even if the search below finds nothing, so the next "Browse" starts where the user last
  // looked.
  m_searchFolder = folder;
  // A search without a hit leaves the button as it is: corrections from an earlier search can
  // still be written.
  if (SearchFolder(folder))
    DisableItem(kUpdate, 0);
  FillList();
}

void CJobFileValidateDlg::UpdateJobFile() {
  QString error;
  // A job that could not be written says so: the user would trust the old list.
  if (!WriteJobFile(m_tabs, m_jobPath, m_names, &error)) {
    ShowMessageBox(QStringLiteral("Error writing to: %1\n\n%2").arg(m_jobPath, error), MB_OK | MB_ICONWARNING);
    return;
  }
  // Reached only after a successful write; after an error the button stays enabled for another
  // try.
  DisableItem(kUpdate, 1);
}

bool CheckJobDrawings(CDrawingTabs& tabs, const QString& jobPath, QStringList& names) {
  const bool all = std::all_of(names.begin(), names.end(), [](const QString& name) {
    return QFileInfo::exists(CJobFileValidateDlg::CompleteName(name));
  });
  if (all)
    return true;
  CJobFileValidateDlg dialog(tabs, jobPath, names);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // After "Cancel" the caller's names are unchanged, since the dialog worked on its own copy.
  names = dialog.Names();
  return true;
}
