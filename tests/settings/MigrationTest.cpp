// Migration from an older installation in temporary folders: what is copied
// and left out, a file that cannot be copied named in the outcome, the
// registry tree replaced only when the older one is there, the quick-list
// folders by version, overwrite off, missing folders, Cancel, and the dialog's
// boxes.
#include "settings/MigrateDialog.h"
#include "settings/Migration.h"

#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace migration_test {

// Runs the migration on real files in a temporary folder and compares what arrives with what was
// written there. The fixture holds the options and a progress object that records the categories
// begun and can raise Cancel; tests fill the older folder, call the migration and read back files,
// registry values and the outcome. Registry data of the older installation has to be saved to its
// file first, since the run is handed only the current store. The last test drives the dialog with
// scripted message boxes and a scripted folder picker.
class Progress : public MigrationProgress {
public:
  void BeginCategory(const QString& name) override {
    categories.append(name);
    // The name is appended first, so the size counts the category now beginning: a limit of 1
    // cancels during the first one, and 0 means no cancelling.
    if (cancelAfter > 0 && categories.size() >= cancelAfter)
      cancelled = true;
  }
  void ShowCopied(const QString& /*name*/, int /*copied*/, int /*total*/) override {}
  bool IsCancelled() override { return cancelled; }
  QStringList categories;
  qsizetype cancelAfter = 0;
  bool cancelled = false;
};

// The older, new and configuration folders are siblings in one temporary folder, because the
// migration refuses folders that lie inside each other.
class MigrationTest : public testing::Test {
protected:
  MigrationTest() {
    m_options.sourceFolder = m_dir.filePath(QStringLiteral("Trelvar 10")) + u'/';
    m_options.targetFolder = m_dir.filePath(QStringLiteral("now")) + u'/';
    m_options.targetCfgFolder = m_dir.filePath(QStringLiteral("config")) + u'/';
    // Only the target is made here. A test that wants the older folder creates it by writing into
    // it, and the configuration folder is left for the migration to make.
    QDir().mkpath(m_options.targetFolder);
  }

  [[nodiscard]] QString Old(const QString& relative) const { return m_options.sourceFolder + relative; }
  [[nodiscard]] QString New(const QString& relative) const { return m_options.targetFolder + relative; }
  // Creates the parent folders first, since opening a file for writing does not. A failed open
  // ends this helper but not the calling test.
  static void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A missing file and an empty one both read as no bytes, so tests compare with non-empty
  // contents and check absence through the file system instead.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The progress object is shared by the runs of one test, so its category list grows from run to
  // run.
  MigrationOutcome Run(tv::Registry& registry) {
    return RunMigration(m_options, m_progress, registry, nullptr);
  }

  QTemporaryDir m_dir;
  MigrationOptions m_options;
  Progress m_progress;
};

TEST_F(MigrationTest, OlderTreeIsCopiedAndTheFileThatCannotGoIsNamed) {
  Write(Old("ZQD/plan.zqd"), "plan");
  Write(Old("ZQD/sub/site.zqd"), "site");
  Write(Old("ZQD/Backup/plan.zqd"), "backup");
  Write(Old("ZQD/Version Control/plan_1.zqd"), "version");
  Write(Old("Fonts/simple.zqf"), "font");
  Write(Old("Macros.fil"), "macros");
  // This file goes to the separate configuration folder, while the Tabs subfolder beside it is
  // left behind.
  Write(Old("cfg/Trelvar.cfg"), "cfg");
  Write(Old("cfg/Tabs/tab1.cfg"), "tab");
  // The older folder is spelled in lower case and its files arrive under "ZQC", which matters on a
  // file system that tells case apart.
  Write(Old("zqc/door.zqc"), "door");
  Write(Old("zqc/locked.zqc"), "locked");
  // A file that cannot be copied: unreadable, or (for root, who reads
  // anything) a folder standing where its copy must go.
  if (geteuid() != 0)
    QFile::setPermissions(Old("zqc/locked.zqc"), QFileDevice::Permissions());
  else
    QDir().mkpath(New("ZQC/locked.zqc"));
  Write(Old("Layers/plan.dat"), "layers");

  tv::Registry older(Old(tv::Registry::ProgramFileName()));
  older.WriteValue(VersionRegistryKey(10), QStringLiteral("Theme"), QStringLiteral("Dark"));
  older.WriteValue(VersionRegistryKey(10) + QStringLiteral("\\Toolbars\\Main"), QStringLiteral("Shown"),
                   QStringLiteral("1"));
  // The migration finds this store as a file in the older folder, so unsaved values would not
  // reach it.
  ASSERT_TRUE(older.Save());
  tv::Registry current(m_dir.filePath(QStringLiteral("current.txt")));
  // This value lies under the key that is replaced and must vanish, which shows the tree is not
  // merged. The next one lies outside that key and must survive.
  current.WriteValue(VersionRegistryKey(11), QStringLiteral("OnlyHere"), QStringLiteral("x"));
  current.WriteValue(QStringLiteral("Software\\Other"), QStringLiteral("Kept"), QStringLiteral("y"));

  const MigrationOutcome outcome = Run(current);
  EXPECT_EQ(Read(New("ZQD/plan.zqd")), "plan");
  EXPECT_EQ(Read(New("ZQD/sub/site.zqd")), "site");
  EXPECT_FALSE(QFile::exists(New("ZQD/Backup/plan.zqd")));
  EXPECT_FALSE(QFile::exists(New("ZQD/Version Control/plan_1.zqd")));
  EXPECT_EQ(Read(New("Fonts/simple.zqf")), "font");
  EXPECT_EQ(Read(New("Macros.fil")), "macros");
  EXPECT_EQ(Read(m_options.targetCfgFolder + QStringLiteral("Trelvar.cfg")), "cfg");
  EXPECT_FALSE(QFile::exists(m_options.targetCfgFolder + QStringLiteral("Tabs/tab1.cfg")));
  EXPECT_EQ(Read(New("ZQC/door.zqc")), "door");
  EXPECT_EQ(Read(New("Layers/plan.dat")), "layers");
  // No copy was left half-made beside its target.
  EXPECT_FALSE(QFile::exists(New("ZQC/locked.zqc.migrating")));

  // Stops here unless there is exactly one failure, because the next check indexes it.
  ASSERT_EQ(outcome.failures.size(), 1) << outcome.failures.join(u'\n').toStdString();
  EXPECT_TRUE(outcome.failures[0].contains(QStringLiteral("locked.zqc")));
  // One file that could not be copied is enough to deny success, even though the other files and
  // the registry went over.
  EXPECT_FALSE(outcome.Succeeded());

  EXPECT_TRUE(outcome.registryCopied);
  // The value was written under the key of version 10 and is read under that of version 11, so the
  // copy moves the tree to the new version's key, subkeys included.
  EXPECT_EQ(current.ReadValue(VersionRegistryKey(11), QStringLiteral("Theme")), QStringLiteral("Dark"));
  EXPECT_EQ(
      current.ReadValue(VersionRegistryKey(11) + QStringLiteral("\\Toolbars\\Main"), QStringLiteral("Shown")),
      QStringLiteral("1"));
  EXPECT_FALSE(current.ReadValue(VersionRegistryKey(11), QStringLiteral("OnlyHere")).has_value());
  EXPECT_EQ(current.ReadValue(QStringLiteral("Software\\Other"), QStringLiteral("Kept")),
            QStringLiteral("y"));

  // A second run finds the files in place: nothing to replace, and the
  // copies made keep their bytes.
  const MigrationOutcome again = Run(current);
  EXPECT_EQ(Read(New("ZQD/plan.zqd")), "plan");
  // The blocked file fails again, and the files already in place add no failure of their own.
  EXPECT_EQ(again.failures.size(), 1);
}

// A link in the older folder is copied as the file it names only when that
// file lies inside the folder copied; one that points out of it is refused
// and named, and nothing of it arrives.
TEST_F(MigrationTest, ALinkThatPointsOutOfTheOlderFolderIsRefusedAndNamed) {
  const QString outside = m_dir.filePath(QStringLiteral("elsewhere/secret.zqd"));
  Write(outside, "secret");
  Write(Old("ZQD/plan.zqd"), "plan");
  Write(Old("ZQD/..notes.zqd"), "notes");
  Write(m_dir.filePath(QStringLiteral("parts/door.zqc")), "door");
  // The whole component folder is a link to a folder outside the older one. The earlier writes
  // have already made the older folder, which must exist to hold the link.
  ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("parts")), Old("zqc")));
  // A relative target is resolved from the folder of the link: from ZQD/sub, three steps up reach
  // the temporary folder and so "elsewhere", while one step up stays inside ZQD. That covers both
  // an absolute and a relative link in each direction.
  const struct {
    const char* link;    // in the older folder
    QString target;      // what it points to
    const char* copied;  // the bytes that arrive at the link's place; null: none
  } cases[] = {
      {"ZQD/secret.zqd", outside, nullptr},
      {"ZQD/sub/up.zqd", QStringLiteral("../../../elsewhere/secret.zqd"), nullptr},
      {"ZQD/alias.zqd", Old("ZQD/plan.zqd"), "plan"},
      {"ZQD/sub/near.zqd", QStringLiteral("../plan.zqd"), "plan"},
  };
  for (const auto& c : cases) {
    // Creating a link does not create its folder, and ZQD/sub does not exist until here.
    QDir().mkpath(QFileInfo(Old(QString::fromLatin1(c.link))).absolutePath());
    ASSERT_TRUE(QFile::link(c.target, Old(QString::fromLatin1(c.link)))) << c.link;
  }
  tv::Registry registry;
  const MigrationOutcome outcome = Run(registry);
  QStringList refused;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const QString link = QString::fromLatin1(c.link);
    if (c.copied) {
      EXPECT_EQ(Read(New(link)), c.copied);
      continue;
    }
    EXPECT_FALSE(QFileInfo::exists(New(link)));
    refused.append(Old(link) + QStringLiteral(": outside the folder migrated from"));
  }
  QStringList failures = outcome.failures;
  // Both lists are sorted, so the check does not depend on the order in which folders are walked.
  // Equality also proves that the links inside the folder raised no failure.
  failures.sort();
  refused.sort();
  EXPECT_EQ(failures, refused);
  EXPECT_FALSE(outcome.Succeeded());
  // A name that only begins with two dots stays inside; so do the files of
  // a drawing folder that is itself a link.
  EXPECT_EQ(Read(New("ZQD/..notes.zqd")), "notes");
  EXPECT_EQ(Read(New("ZQD/plan.zqd")), "plan");
  EXPECT_EQ(Read(New("ZQC/door.zqc")), "door");
  // The file outside keeps its bytes, so refusing the links did not touch what they point to.
  EXPECT_EQ(Read(outside), "secret");
}

TEST_F(MigrationTest, WithoutTheOlderKeyTheCurrentStoreStaysByteForByte) {
  Write(Old("ZQD/plan.zqd"), "plan");
  tv::Registry older(Old(tv::Registry::ProgramFileName()));
  // The older store exists but holds version 9 only, so the key looked for is absent.
  older.WriteValue(QStringLiteral("Software\\Trelvar Application\\ZNW9"), QStringLiteral("Theme"),
                   QStringLiteral("Light"));
  ASSERT_TRUE(older.Save());
  const QString path = m_dir.filePath(QStringLiteral("current.txt"));
  tv::Registry current(path);
  current.WriteValue(VersionRegistryKey(11), QStringLiteral("OnlyHere"), QStringLiteral("x"));
  // Saved before the run so that there are bytes to compare and the modified flag starts out
  // clear.
  ASSERT_TRUE(current.Save());
  const QByteArray before = Read(path);

  const MigrationOutcome outcome = Run(current);
  // A missing older key is not a failure; it shows only in the registry flag below.
  EXPECT_TRUE(outcome.Succeeded());
  EXPECT_FALSE(outcome.registryCopied);
  EXPECT_FALSE(current.IsModified());
  // Saving again after the run would write out any change made in memory, so equal bytes rule that
  // out too.
  ASSERT_TRUE(current.Save());
  EXPECT_EQ(Read(path), before);
}

TEST_F(MigrationTest, QuickListsFollowTheVersionAndOverwriteOffKeepsFiles) {
  // Version 10 keeps its lists in QuickLists and version 8 in FileLists, and both arrive in
  // QuickLists. For version 7 nothing is taken, even from a folder of the right name.
  struct Case {
    int version;
    const char* listed;  // the older folder of quick lists
    bool copied;
  };
  for (const Case& c :
       {Case{10, "QuickLists", true}, Case{8, "FileLists", true}, Case{7, "QuickLists", false}}) {
    SCOPED_TRACE(c.version);
    // Both trees are emptied so that no file of the previous version satisfies a check. The target
    // is then made again, because a missing one is refused.
    QDir(m_options.targetFolder).removeRecursively();
    QDir(m_options.sourceFolder).removeRecursively();
    QDir().mkpath(m_options.targetFolder);
    Write(Old(QString::fromLatin1(c.listed) + QStringLiteral("/recent.lst")), "recent");
    Write(Old("Layers/plan.dat"), "layers");
    m_options.sourceVersion = c.version;
    tv::Registry registry;
    EXPECT_TRUE(Run(registry).Succeeded());
    EXPECT_EQ(QFile::exists(New("QuickLists/recent.lst")), c.copied);
    // The layer file arrives for all three versions, so missing quick lists cannot be blamed on a
    // run that did nothing.
    EXPECT_EQ(Read(New("Layers/plan.dat")), "layers");
  }
  Write(Old("Fonts/simple.zqf"), "older");
  Write(New("Fonts/simple.zqf"), "mine");
  m_options.overwrite = false;
  tv::Registry registry;
  // A file kept because overwriting is off counts as success, not as a failure.
  EXPECT_TRUE(Run(registry).Succeeded());
  EXPECT_EQ(Read(New("Fonts/simple.zqf")), "mine");
  m_options.overwrite = true;
  EXPECT_TRUE(Run(registry).Succeeded());
  EXPECT_EQ(Read(New("Fonts/simple.zqf")), "older");
}

TEST_F(MigrationTest, MissingOrNestedFoldersAndCancelStop) {
  tv::Registry registry;
  // The refused cases change a copy, which leaves the fixture's options usable for the cancelled
  // run at the end.
  MigrationOptions options = m_options;
  struct Case {
    QString source;
    QString target;
    const char* refusal;
  };
  // The older folder must exist here, so that the third case is refused for its target and not for
  // its source.
  QDir().mkpath(m_options.sourceFolder);
  const Case cases[] = {
      {m_dir.filePath(QStringLiteral("none/")), m_options.targetFolder,
       "Migrating from folder does not exist."},
      {QString(), m_options.targetFolder, "Migrating from folder does not exist."},
      {m_options.sourceFolder, m_dir.filePath(QStringLiteral("none/")), "Migrate to folder does not exist."},
      {m_dir.path() + u'/', m_options.targetFolder,
       "The folders to migrate from and to lie inside each other."},
  };
  for (const Case& c : cases) {
    options.sourceFolder = c.source;
    options.targetFolder = c.target;
    const MigrationOutcome outcome = RunMigration(options, m_progress, registry, nullptr);
    // Compares just the beginning, so the refusal may go on after the sentence.
    EXPECT_TRUE(outcome.refusal.startsWith(QString::fromLatin1(c.refusal))) << outcome.refusal.toStdString();
    EXPECT_EQ(outcome.copied, 0);
  }
  // Refusal comes before any category begins, which also leaves the list empty for the exact
  // comparison after the cancelled run.
  EXPECT_TRUE(m_progress.categories.isEmpty());

  Write(Old("ZQD/plan.zqd"), "plan");
  Write(Old("Fonts/simple.zqf"), "font");
  m_progress.cancelAfter = 1;
  const MigrationOutcome outcome = Run(registry);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_FALSE(outcome.Succeeded());
  // Cancel was raised as the drawings began, and the fonts after them were not started.
  EXPECT_EQ(m_progress.categories, QStringList{QStringLiteral("Drawings")});
  EXPECT_FALSE(QFile::exists(New("Fonts/simple.zqf")));
}

TEST(MigrateDialogTest, AllTogglesTheCategoriesAndTheComboNamesTheVersion) {
  CMigrateDlg dialog;
  const auto on = [&dialog](int id) {
    bool checked = false;
    dialog.GetButtonCheckBool(id, checked);
    return checked;
  };
  EXPECT_TRUE(on(CMigrateDlg::kDrawings));
  EXPECT_FALSE(on(CMigrateDlg::kBackups));
  EXPECT_TRUE(on(CMigrateDlg::kOverwrite));
  // The dialog opens with drawings on and backups off, and from that mixed state the toggle
  // switches the categories off.
  dialog.ToggleAll();
  EXPECT_FALSE(on(CMigrateDlg::kDrawings));
  EXPECT_FALSE(on(CMigrateDlg::kLists));
  EXPECT_TRUE(on(CMigrateDlg::kOverwrite)) << "the options are not categories";
  // With the fonts as the single category checked, the toggle switches all on, so one check mark
  // is not enough to make it clear them.
  dialog.CheckButton(CMigrateDlg::kFonts, 1);
  dialog.ToggleAll();
  EXPECT_TRUE(on(CMigrateDlg::kDrawings));
  EXPECT_TRUE(on(CMigrateDlg::kFonts));
  // Every category has to be chosen here, backups included, although they started unchecked.
  const MigrationOptions options = dialog.Options();
  for (const bool chosen : options.categories)
    EXPECT_TRUE(chosen);
  EXPECT_EQ(dialog.GetItemText(CMigrateDlg::kToLabel), QStringLiteral("Migrate to ZNW11 application path:"));

  // A version installed nowhere: the message, then the picker, whose folder is taken.
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  ScriptedFileDialogService files;
  FileDialogServiceScope fileScope(files);
  // Queued before the version is chosen, because the picker opens within that call.
  files.QueueAnswer(QStringLiteral("/somewhere/old"));
  dialog.ChooseVersion(2);
  // The argument is the position in the list, not the version: entry 2 stands for version 8.
  EXPECT_EQ(dialog.SourceVersion(), 8);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            QStringLiteral("Cannot find the Trelvar 8 folder, please locate it after pressing OK"));
  EXPECT_EQ(dialog.GetItemText(CMigrateDlg::kFromLabel), QStringLiteral("Migrate from ZNW8 application path:"));
  // The picked path had no closing slash, and the options carry it with one.
  EXPECT_EQ(dialog.Options().sourceFolder, QStringLiteral("/somewhere/old/"));
  // "Migrate Now" on a folder that is not there: the message, and the dialog stays.
  EXPECT_FALSE(dialog.MigrateNow());
  // Looks at the last box, since the one about locating the folder is still in the list.
  EXPECT_TRUE(boxes.Shown().back().text.startsWith(QStringLiteral("Migrating from folder does not exist.")));
}

}  // namespace migration_test
