// The incremental-save and load/save options dialogs.
#include "drawing/ui/FileSettingsDialogs.h"

#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "controls/CButtonEx.h"
#include "controls/CXFileDialog.h"
#include "controls/FileDialogService.h"
#include "commands/DrawingCommandServices.h"
#include "platform/MessageBoxService.h"
#include "util/PathHelpers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// ---- Incremental Save

CVersionControlDlg::CVersionControlDlg(DrawingDocument* document, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_document(CVantroDoc::Whole(document)) {
  // The controls are filled from the configuration once, here. Edits stay in the widgets until
  // Accept copies them back, so Cancel has nothing to undo.
  const CConfiguration& configuration = *GetConfiguration();
  setWindowTitle(QStringLiteral("Incremental Save"));
  auto* layout = new QVBoxLayout(this);
  m_enable = new QCheckBox(QStringLiteral("Enable Incremental Save"), this);
  m_enable->setChecked(configuration.IncSave != 0);
  SetItemId(m_enable, kEnable);
  layout->addWidget(m_enable);
  layout->addWidget(new QLabel(QStringLiteral("Incremental Save Folder:"), this));
  auto* row = new QHBoxLayout;
  m_folder = new QLineEdit(configuration.IncSavePath, this);
  m_folder->setMinimumWidth(360);
  SetItemId(m_folder, kFolder);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  SetItemId(browse, kBrowse);
  row->addWidget(m_folder);
  row->addWidget(browse);
  layout->addLayout(row);
  // The folder named in this text is the one Recover builds when the setting is empty; change both
  // together.
  auto* note = new QLabel(QStringLiteral("Note: If no folder specified, Incremental Saved files will be located in the "
                                         "IncSave folder under the Drawing path."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* tools = new QHBoxLayout;
  auto* recover = new QPushButton(QStringLiteral("Recover File..."), this);
  // The search utility's picture before the caption.
  auto* search = new CButtonEx(QStringLiteral("Search..."), this);
  SetupBitmapTextButton(*search, kSearchBitmap);
  SetItemId(recover, kRecover);
  SetItemId(search, kSearch);
  tools->addWidget(recover);
  tools->addWidget(search);
  tools->addStretch();
  layout->addLayout(tools);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  SetItemId(buttons->button(QDialogButtonBox::Ok), IDOK);
  SetItemId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
  layout->addWidget(buttons);
  // OK goes to this class's Accept, which stores the settings and then closes through QDialog's
  // accept. Connecting it straight to QDialog's slot would close the dialog and lose the edits.
  connect(buttons, &QDialogButtonBox::accepted, this, &CVersionControlDlg::Accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, &CVersionControlDlg::Browse);
  connect(recover, &QPushButton::clicked, this, &CVersionControlDlg::Recover);
  connect(search, &QAbstractButton::clicked, this, &CVersionControlDlg::Search);
}

void CVersionControlDlg::Accept() {
  CConfiguration& configuration = *GetConfiguration();
  configuration.IncSave = m_enable->isChecked() ? 1 : 0;
  // A folder of blanks only is trimmed to empty and skips normalizing. It has to be stored as
  // empty, because that is what Recover tests to choose the default folder.
  QString folder = m_folder->text().trimmed();
  if (!folder.isEmpty())
    NormalizeFolder(folder);
  configuration.IncSavePath = folder;
  accept();
}

void CVersionControlDlg::Browse() {
  const QString folder = PickFolder(QStringLiteral("Incremental Save Folder"), m_folder->text());
  // An empty result leaves the typed folder as it was. A picked one only goes into the edit field
  // and reaches the configuration through Accept.
  if (!folder.isEmpty())
    m_folder->setText(folder);
}

QString CVersionControlDlg::RecoveryCopyPath(const QString& path) {
  // Only the last extension is dropped: "/plans/A.v2.zqd" gives "/plans/A.v2-R.zqd". Recovering a
  // recovered copy adds another mark, "A-R.zqd" giving "A-R-R.zqd", so the result never equals the
  // source. RecoverFile relies on this, since it removes a file of the resulting name before it
  // copies.
  const QFileInfo info(path);
  return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-R.zqd");
}

bool CVersionControlDlg::RecoverFile(CVantroDoc& document, const QString& path) {
  // The saved version itself is only read; the drawing that opens is the copy, so later saves
  // under its name leave the version as it was. An existing copy has to be removed first because
  // QFile::copy does not overwrite.
  const QString copy = RecoveryCopyPath(path);
  // An earlier recovery's copy is replaced by this version.
  if (QFileInfo::exists(copy) && !QFile::remove(copy)) {
    tv::MessageBox(QStringLiteral("Problem accessing %1").arg(copy), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  QFile source(path);
  // The copy is made before the document is touched, so a failure up to here leaves the tabs and
  // the open drawing unchanged.
  if (!source.copy(copy)) {
    tv::MessageBox(QStringLiteral("Problem accessing %1\n%2").arg(copy, source.errorString()), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The copy's path is data: it opens like a load into a new tab, no macro text is built.
  if (!document.GetObjects().IsEmpty())
    document.AddTab(copy, true);
  // The tab must be added before this call so that a drawing with objects keeps its own tab; an
  // empty one is reused. The result is also false when the copy was made but did not open, and the
  // copy then stays on disk.
  const bool opened = document.OpenDrawingFile(copy);
  // Refreshed whether or not the file opened, since a tab may have been added either way.
  GetDrawingCommandServices().RefreshDrawingTabs();
  return opened;
}

void CVersionControlDlg::Recover() {
  // The stored folder is used, not the text in the edit field, so a folder just typed counts only
  // after OK.
  QString folder = GetConfiguration()->IncSavePath;
  if (folder.isEmpty())
    folder = GetConfiguration()->DrawingPath + QStringLiteral("IncSave/");
  CXFileDialog dialog(true, QStringLiteral("zqd"), QString(), QStringLiteral("Incremental Save Files (*.zqd)|*.zqd||"));
  dialog.m_title = QStringLiteral("Recover File");
  dialog.m_initialDir = folder;
  // The document pointer can be null, and RecoverFile takes a reference, so it is tested before
  // being dereferenced.
  if (dialog.DoModal() != IDOK || !m_document)
    return;
  // This is QDialog's accept, not Accept: after a recovery the dialog closes without storing the
  // check box or folder. On failure it stays open for another choice.
  if (RecoverFile(*m_document, dialog.GetPathName()))
    accept();
}

void CVersionControlDlg::Search() {
  // No file-search program is standard on this system.
  tv::MessageBox(QStringLiteral("Search Everything utility not found."), MB_OK | MB_ICONINFORMATION);
}

// ---- ZQD Load/Save Options

namespace {

struct OptionBox {
  int id;
  const char* text;
  // A pointer to member lets one table serve both loading and storing, so a setting listed here
  // must be an int field of Settings.
  int Settings::*setting;
};

// The boxes appear in table order, not id order: 1310 and 1311 stand before 1307. Ids must be
// unique within this dialog because Store finds each box by its id. The IncSave row edits the same
// setting as the check box in CVersionControlDlg.
const OptionBox kOptionBoxes[] = {
    {1272, "Lock Path    (don't allow path to be changed by DL or DS)", &Settings::LockPath},
    {1284, "File Lock    (only you can save to this file when opened)", &Settings::FileLocking},
    {1303, "Save to Original Folder    (DS will default to the original folder)", &Settings::SaveToOriginalFolder},
    {1304, "Restore Layer States    (restore the drawing's Display/Hidden layer states)",
     &Settings::RestoreHiddenLayerStatus},
    {1305, "Auto Save    (Highly Recommended : use AU command for more options)", &Settings::AutoSave},
    {1306, "Incremental Save    (Highly Recommended : use VC for more options)", &Settings::IncSave},
    {1310, "Details View : Drawing Load/Save dialogs  (Unchecked = List Mode)", &Settings::DrawingDialogDetailsMode},
    {1311, "Details View : Component Load/Save dialogs     (Unchecked = List Mode)",
     &Settings::ComponentDialogDetailsMode},
    {1307, "Network Offline    (don't look in network paths for XRefs)", &Settings::NetworkOffline},
    {1308, "Do not load the drawing's settings", &Settings::SkipZQDSettings},
    {1309, "Load Admin.cfg after drawing is loaded ", &Settings::LoadAdminCFG},
};

}  // namespace

CFileOptionsDlg::CFileOptionsDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("ZQD Load/Save Options"));
  const Settings& settings = *GetConfiguration();
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Drawing Settings"), this);
  auto* boxes = new QVBoxLayout(group);
  for (const OptionBox& option : kOptionBoxes) {
    auto* box = new QCheckBox(QString::fromLatin1(option.text), group);
    // Any value other than 0 shows as checked, and Store writes back 1, so a setting of 2 becomes
    // 1 after OK.
    box->setChecked(settings.*option.setting != 0);
    SetItemId(box, option.id);
    boxes->addWidget(box);
  }
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A button with ActionRole triggers neither accepted nor rejected, so it needs its own clicked
  // connection below and has to close the dialog itself.
  auto* saveDefault = buttons->addButton(QStringLiteral("Save Default"), QDialogButtonBox::ActionRole);
  SetItemId(saveDefault, kSaveDefault);
  SetItemId(buttons->button(QDialogButtonBox::Ok), IDOK);
  SetItemId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    Store();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(saveDefault, &QPushButton::clicked, this, [this] {
    // Store has to run first, so that the settings saved by the next call include the boxes as
    // they are now.
    Store();
    GetConfiguration()->SaveEnvironment(1);
    accept();
  });
}

QCheckBox* CFileOptionsDlg::Box(int id) const {
  // Gives null both for an unknown id and for a control that is no check box, such as
  // kSaveDefault.
  return qobject_cast<QCheckBox*>(Item(id));
}

void CFileOptionsDlg::Store() {
  Settings& settings = *GetConfiguration();
  for (const OptionBox& option : kOptionBoxes) {
    // A row whose box is not found is skipped and its setting keeps its value.
    if (QCheckBox* box = Box(option.id))
      settings.*option.setting = box->isChecked() ? 1 : 0;
  }
}

void RunFileOptionsFromFileDialog() {
  CFileOptionsDlg dialog;
  // Blocks until the dialog closes. The result is not passed on, so a caller sees changes only by
  // reading the configuration again.
  dialog.exec();
}
