// The migration dialog and its command.
#include "settings/MigrateDialog.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CProgressDialog.h"
#include "controls/FileDialogService.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user choose an older version, its folder, the target and the categories, then runs the
// migration and reports how it went. The command opens the dialog modally; the constructor builds
// the check boxes from one table and preselects the newest older version it finds on disk.
// Pressing the default button goes through accept() to MigrateNow, which gathers the fields into
// options, hands them to RunMigration with a progress window, and closes the dialog only after a
// full success. The check boxes are found again by item id, and m_sourceVersion ties the combo,
// the labels and the options together.
IMPLEMENT_SERIAL(CMigrateCommand, CCommand, 1, ClassCategory::plain);

namespace {

// One row serves the constructor, ToggleAll and Options, so a new category needs only a row here
// to be shown, toggled and passed on. Its category value is used as an index into
// MigrationOptions::categories and must stay within that array.
struct CategoryBox {
  int id;
  MigrationCategory category;
  const char* text;
};
// The order of the rows is the order of the boxes on screen. The backups box is left out on
// purpose of being no category: "All" does not touch it, and Options reads it separately.
constexpr CategoryBox kCategoryBoxes[] = {
    {CMigrateDlg::kDrawings, MigrationCategory::kDrawings, "Drawings   (zqd)"},
    {CMigrateDlg::kComponents, MigrationCategory::kComponents, "Components   (zqc)"},
    {CMigrateDlg::kFonts, MigrationCategory::kFonts, "Fonts   (zqf)"},
    {CMigrateDlg::kHatches, MigrationCategory::kHatches, "Hatches   (zqh)"},
    {CMigrateDlg::kLinetypes, MigrationCategory::kLinetypes, "Linetypes   (linetypes.lst)"},
    {CMigrateDlg::kVideoMenus, MigrationCategory::kVideoMenus, "Video Menus   (zqv, mnu)"},
    {CMigrateDlg::kMacros, MigrationCategory::kMacros, "Macros   (zqm, mcr, macros.fil)"},
    {CMigrateDlg::kPlugIns, MigrationCategory::kPlugIns, "PlugIns"},
    {CMigrateDlg::kConfigurations, MigrationCategory::kConfigurations, "Configurations   (cfg)"},
    {CMigrateDlg::kPrinterSettings, MigrationCategory::kPrinterSettings,
     "Printer settings and Color Maps   (pra, prb, gpt)"},
    {CMigrateDlg::kSpelling, MigrationCategory::kSpelling, "Spellcheck Dictionary   (dic, usr)"},
    {CMigrateDlg::kToolbars, MigrationCategory::kToolbarsAndRegistry, "Toolbars and Registry settings"},
    {CMigrateDlg::kLists, MigrationCategory::kLists, "Quick List and Layer List files"},
};

QCheckBox* AddBox(CDialogEx& dialog, QBoxLayout& layout, int id, const QString& text, bool on) {
  auto* box = new QCheckBox(text, &dialog);
  // The id is how ToggleAll and Options find the box later, since no pointer to it is kept. Two
  // boxes must not share one.
  CDialogEx::SetItemId(box, id);
  box->setChecked(on);
  layout.addWidget(box);
  return box;
}

QString WithEndingSlash(QString path) {
  // An empty path stays empty and does not become "/", so that RunMigration can still tell that no
  // folder was given.
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  return path;
}

// The progress window as the migration sees it.
class ProgressWindow : public MigrationProgress {
public:
  // Caption, message and range are set before show(), so the window appears complete. It closes
  // when this object is destroyed.
  explicit ProgressWindow(QWidget* parent) : m_dialog(parent) {
    m_dialog.m_caption = QStringLiteral("Migrating Files");
    m_dialog.m_message = QStringLiteral("Migrating...");
    m_dialog.m_upper = 10;
    m_dialog.show();
  }
  void BeginCategory(const QString& name) override {
    m_name = name;
    m_dialog.StepWithMessage(name);
  }
  void ShowCopied(const QString& name, int copied, int total) override {
    m_dialog.SetTopText(name);
    m_dialog.SetMessageSuffix(QStringLiteral("%1 of %2 copied").arg(copied).arg(total));
  }
  bool IsCancelled() override {
    // The copy runs on the interface thread, so a click on Cancel is only delivered when events
    // are processed here. The migration calls this before each file, which also keeps the window
    // painted.
    QApplication::processEvents();
    return m_dialog.IsCancelled();
  }

private:
  CProgressDialog m_dialog;
  QString m_name;
};

}  // namespace

CMigrateDlg::CMigrateDlg(QWidget* parent) : CDialogEx(377, parent) {
  setWindowTitle(QStringLiteral("Migrate Environment"));
  auto* outer = new QVBoxLayout(this);
  auto* fromGroup = new QGroupBox(QStringLiteral("Migrate files from..."), this);
  CDialogEx::SetItemId(fromGroup, 1347);
  auto* fromLayout = new QVBoxLayout(fromGroup);
  m_versions = new QComboBox(fromGroup);
  CDialogEx::SetItemId(m_versions, kVersion);
  // Newest first, so the index is kNewestOlderVersion minus the version, and ChooseVersion relies
  // on that. With a newest version of 10, index 2 stands for version 8.
  for (int version = kNewestOlderVersion; version >= kOldestOlderVersion; --version)
    m_versions->addItem(QStringLiteral("Trelvar %1").arg(version));
  fromLayout->addWidget(m_versions);
  outer->addWidget(fromGroup);

  m_toGroup = new QGroupBox(this);
  CDialogEx::SetItemId(m_toGroup, kToGroup);
  auto* boxes = new QVBoxLayout(m_toGroup);
  for (const CategoryBox& box : kCategoryBoxes) {
    AddBox(*this, *boxes, box.id, QString::fromLatin1(box.text), true);
    // Sits directly below the drawings box because it refines that choice. It starts unticked, so
    // backups are copied only on request.
    if (box.id == kDrawings)
      AddBox(*this, *boxes, kBackups, QStringLiteral("Include Backup and Version Control Drawings"), false);
  }
  auto* all = new QPushButton(QStringLiteral("All"), m_toGroup);
  all->setAutoDefault(false);
  CDialogEx::SetItemId(all, kAll);
  boxes->addWidget(all);
  outer->addWidget(m_toGroup);

  // Adds a label, an edit field and a browse button. The label and edit pointers are filled
  // through references to the members, while the button is returned just so that it can be
  // connected below.
  const auto addFolderRow = [this, outer](int labelId, int editId, int browseId, QLabel*& label,
                                          QLineEdit*& edit) {
    label = new QLabel(this);
    CDialogEx::SetItemId(label, labelId);
    outer->addWidget(label);
    auto* row = new QHBoxLayout;
    edit = new QLineEdit(this);
    CDialogEx::SetItemId(edit, editId);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setAutoDefault(false);
    CDialogEx::SetItemId(browse, browseId);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    outer->addLayout(row);
    return browse;
  };
  QPushButton* browseFrom = addFolderRow(kFromLabel, kFrom, kBrowseFrom, m_fromLabel, m_from);
  QPushButton* browseTo = addFolderRow(kToLabel, kTo, kBrowseTo, m_toLabel, m_to);
  AddBox(*this, *outer, kOverwrite, QStringLiteral("Overwrite if file exists"), true);
  AddBox(*this, *outer, kSubfolders, QStringLiteral("Include Sub-folders"), true);

  auto* buttons = new QHBoxLayout;
  auto* migrate = new QPushButton(QStringLiteral("Migrate Now"), this);
  CDialogEx::SetItemId(migrate, 1);
  QFont bold = migrate->font();
  bold.setWeight(QFont::DemiBold);
  migrate->setFont(bold);
  migrate->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  CDialogEx::SetItemId(cancel, 2);
  buttons->addWidget(migrate);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);

  // This version's folders are the data folder of this user.
  m_to->setText(tv::DataFolder());
  // The search stops at the newest version with a folder on disk. If none is found, -1 leaves the
  // combo without a selection, the source field stays empty, and m_sourceVersion keeps its
  // starting value for the labels.
  int found = -1;
  for (int version = kNewestOlderVersion; version >= kOldestOlderVersion && found < 0; --version) {
    const QString folder = FindOlderVersionFolder(version);
    if (!folder.isEmpty()) {
      found = kNewestOlderVersion - version;
      m_sourceVersion = version;
      m_from->setText(folder);
    }
  }
  m_versions->setCurrentIndex(found);
  ShowVersions();

  connect(m_versions, &QComboBox::activated, this, &CMigrateDlg::ChooseVersion);
  connect(all, &QPushButton::clicked, this, &CMigrateDlg::ToggleAll);
  connect(browseFrom, &QPushButton::clicked, this, &CMigrateDlg::BrowseFrom);
  connect(browseTo, &QPushButton::clicked, this, &CMigrateDlg::BrowseTo);
  connect(migrate, &QPushButton::clicked, this, &CMigrateDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CMigrateDlg::ShowVersions() {
  // Reads m_sourceVersion, so it has to be called after each change of that member.
  m_fromLabel->setText(QStringLiteral("Migrate from ZNW%1 application path:").arg(m_sourceVersion));
  m_toLabel->setText(QStringLiteral("Migrate to ZNW%1 application path:").arg(kMigrationTargetVersion));
  m_toGroup->setTitle(QStringLiteral("Migrate files to Trelvar %1").arg(kMigrationTargetVersion));
}

void CMigrateDlg::ChooseVersion(int index) {
  // Rejects -1 and anything past the last item, which would otherwise give a version outside the
  // known range.
  if (index < 0 || index > kNewestOlderVersion - kOldestOlderVersion)
    return;
  m_sourceVersion = kNewestOlderVersion - index;
  ShowVersions();
  const QString folder = FindOlderVersionFolder(m_sourceVersion);
  if (!folder.isEmpty()) {
    m_from->setText(folder);
    return;
  }
  // The message comes first because the folder picker that follows would not explain by itself why
  // it opened.
  ShowMessageBox(QStringLiteral("Cannot find the Trelvar %1 folder, please locate it after pressing OK")
                     .arg(m_sourceVersion),
                 MB_OK);
  BrowseFrom();
}

void CMigrateDlg::ToggleAll() {
  // One cleared box is enough to make the button tick them all; only when every box is already
  // ticked does it clear them. With one box off, the first press ticks everything and the second
  // clears everything.
  bool allOn = true;
  for (const CategoryBox& box : kCategoryBoxes) {
    bool on = false;
    GetButtonCheckBool(box.id, on);
    allOn = allOn && on;
  }
  for (const CategoryBox& box : kCategoryBoxes)
    CheckButton(box.id, allOn ? 0 : 1);
}

void CMigrateDlg::BrowseFrom() {
  const QStringList candidates = OlderVersionFolders(m_sourceVersion);
  // The picker starts at the folder already entered, or else at the first place where this version
  // would be expected. Cancelling gives an empty path and leaves the field alone.
  const QString folder = PickFolder(QStringLiteral("Locate old ZNW%1 application path").arg(m_sourceVersion),
                                    m_from->text().isEmpty() ? candidates.value(0) : m_from->text());
  if (!folder.isEmpty())
    m_from->setText(WithEndingSlash(folder));
}

void CMigrateDlg::BrowseTo() {
  const QString folder = PickFolder(QStringLiteral("Migrate to"), m_to->text());
  if (!folder.isEmpty())
    m_to->setText(WithEndingSlash(folder));
}

MigrationOptions CMigrateDlg::Options() const {
  MigrationOptions options;
  options.sourceVersion = m_sourceVersion;
  options.sourceFolder = WithEndingSlash(m_from->text().trimmed());
  options.targetFolder = WithEndingSlash(m_to->text().trimmed());
  // The comparison is by text, so it holds only when the field names the user's data folder
  // exactly as DataFolder() writes it. Then the configuration says where its files belong; for
  // another target the field keeps its default, and RunMigration falls back to "cfg/" below the
  // target when that is empty.
  if (options.targetFolder == tv::DataFolder())
    options.targetCfgFolder = GetConfiguration()->GetDefaultCfgFolder();
  GetButtonCheckBool(kOverwrite, options.overwrite);
  GetButtonCheckBool(kSubfolders, options.subfolders);
  GetButtonCheckBool(kBackups, options.backups);
  for (const CategoryBox& box : kCategoryBoxes)
    GetButtonCheckBool(box.id, options.categories[std::size_t(box.category)]);
  return options;
}

bool CMigrateDlg::MigrateNow() {
  const MigrationOptions options = Options();
  {
    // The inner block closes the progress window before a message box is shown over the dialog.
    ProgressWindow progress(this);
    m_outcome = RunMigration(options, progress, tv::ProgramRegistry(), GetConfiguration());
  }
  update();
  // The outcomes are tested in this order because a refusal means that nothing was copied, while a
  // cancelled run or one with failures may have copied part of the files. Those files stay in the
  // target.
  if (!m_outcome.refusal.isEmpty()) {
    ShowMessageBox(m_outcome.refusal, MB_OK);
    return false;
  }
  // No message, since the user asked for the stop. The dialog stays open for another try, and
  // LastOutcome still holds what was done.
  if (m_outcome.cancelled)
    return false;
  if (!m_outcome.failures.isEmpty()) {
    ShowMessageBox(QStringLiteral("These files could not be migrated:\n\n") + m_outcome.failures.join(u'\n'),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  ShowMessageBox(QStringLiteral("Files successfully migrated!"), MB_OK);
  // Written only after a run without refusal, cancel or failure.
  WriteRegKeyInt(QStringLiteral("Migrated"), 1);
  return true;
}

void CMigrateDlg::accept() {
  // Replaces the usual closing on OK. The dialog stays open until a run succeeds, so the folders
  // or categories can be corrected and the run repeated.
  if (MigrateNow())
    CDialogEx::accept();
}

bool CMigrateCommand::Start() {
  CMigrateDlg dialog;
  // The result is ignored: the command counts as started whether the user migrated or cancelled,
  // because the dialog has already reported the outcome.
  dialog.exec();
  return true;
}

constexpr CommandRow kMigrateCommandsRows[] = {
    WithMenu({"/MIGRATE", CommandIds::kSlashMIGRATE, RUNTIME_CLASS(CMigrateCommand), "Migrate", "Utility", 4},
             {FrameMenu::kHelp, 2, 10, "Migrate from previous version..."}),
};
COMMAND_FAMILY(MigrateCommands, CommandSet::kMain, kMigrateCommandsRows)
