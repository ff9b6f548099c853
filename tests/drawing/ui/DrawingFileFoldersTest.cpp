// Where the drawing load and save dialogs open: the save on the type its
// command names in the drawing's own folder, the load and a new drawing's
// save where the user last loaded or saved, and never in the data folder.
#include "support/ProgramHarness.h"

#include "config/CConfiguration.h"
#include "controls/CXFileDialog.h"
#include "controls/FileDialogService.h"
#include "commands/DrawingCommandServices.h"
#include "drawing/ui/DrawingFileFolders.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace drawing_file_folders_test {

// Types load and save commands into the program harness and reads, from a scripted dialog service,
// the folder, file name and type each dialog would have opened with. Saves and loads answered with
// a real path move the remembered folder, and cancelled dialogs then show where it stands. The
// folders a and b are places a user went to, while zqd is the configured one, so the folder in a
// request tells which rule chose it. The order of steps within a test matters, because each load
// or save changes where the next dialog starts. A last test checks the folder rule alone, without
// a dialog.
class DrawingFileFolders : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    for (const char* name : {"zqd", "a", "b"})
      ASSERT_TRUE(QDir(m_folder.path()).mkpath(QLatin1String(name)));
    // All three settings name zqd, so a dialog that opens in a or b can't have got that folder
    // from here.
    m_harness.Set(&CConfiguration::DrawingPath, Folder("zqd"));
    m_harness.Set(&CConfiguration::DWGPath, Folder("zqd"));
    m_harness.Set(&CConfiguration::DXFPath, Folder("zqd"));
    m_harness.Set(&CConfiguration::LockPath, 0);
    // Members are built before SetUp runs, so these values go into the test's own registry.
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGSaveOptions"), 1);
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGLoadOptions"), 1);
  }
  // Ends in a slash because the dialog requests are compared as exact strings.
  QString Folder(const char* name) const { return m_folder.filePath(QLatin1String(name)) + QLatin1Char('/'); }
  void AddLine() {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(4, 5)));
    add.Commit();
  }
  // Queues the cancel before typing, as the dialog wants its answer while the command runs. A
  // cancelled dialog loads and saves nothing, so callers can ask several commands in a row about
  // the same state.
  const FileDialogRequest& Asked(const char* code) {
    m_dialogs.QueueCancel();
    m_harness.TypeCommand(QString::fromLatin1(code));
    EXPECT_FALSE(m_dialogs.Requests().empty()) << code;
    return m_dialogs.Requests().back();
  }
  void CloseDrawing() { GetDrawingCommandServices().ClearDrawings(m_harness.Document(), false); }

  QTemporaryDir m_folder;
  tv::Registry m_registry;
  // Stands before the harness so that the harness starts with the test's registry and is gone
  // before the scope ends.
  tv::RegistryScope m_registryScope{m_registry};
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(DrawingFileFolders, EachSaveOpensOnItsOwnTypeInTheDrawingsOwnFolder) {
  AddLine();
  const QString plan = m_folder.filePath(QStringLiteral("a/plan.zqd"));
  // A real save first, which gives the drawing its name and its own folder a; the cancelled
  // dialogs below are measured against it.
  m_dialogs.QueueAnswer(plan);
  m_harness.TypeCommand(QStringLiteral("DS"));
  ASSERT_TRUE(QFile::exists(plan));
  const struct {
    const char* code;
    int filterIndex;
    const char* name;
    const char* type;
  } cases[] = {{"/DXFSAVE", 3, "plan.dxf", "AutoCAD DXF (*.dxf)"},
               {"/DWGSAVE", 2, "plan.dwg", "AutoCAD DWG (*.dwg)"},
               {"DS", 1, "plan.zqd", "Trelvar Pro Drawing (*.zqd)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const FileDialogRequest& request = Asked(c.code);
    EXPECT_EQ(request.filterIndex, c.filterIndex);
    // The filter index counts from 1 and the list from 0: index 3 for /DXFSAVE reads entry 2, the
    // DXF type.
    EXPECT_EQ(ToQtNameFilters(request.filter).value(c.filterIndex - 1), QLatin1String(c.type));
    EXPECT_EQ(request.initialFileName, QLatin1String(c.name));
    EXPECT_EQ(request.initialFolder, Folder("a"));
  }
}

// The DXF save and load keep their own folder setting, and still move the
// drawing dialogs to where the file went or came from.
TEST_F(DrawingFileFolders, LoadsAndNewDrawingsStartWhereTheUserLastLoadedOrSaved) {
  AddLine();
  const QString saved = m_folder.filePath(QStringLiteral("a/first.dxf"));
  m_dialogs.QueueAnswer(saved, 3);
  m_harness.TypeCommand(QStringLiteral("/DXFSAVE"));
  ASSERT_TRUE(QFile::exists(saved));
  // With the drawing closed, its own folder can no longer be the source of the answer; only the
  // remembered one can.
  CloseDrawing();
  EXPECT_EQ(Asked("DL").initialFolder.toStdString(), Folder("a").toStdString()) << "where the last save went";

  // A load elsewhere moves both dialogs there, the new drawing's save too.
  const QString loaded = m_folder.filePath(QStringLiteral("b/second.dxf"));
  // Copied by file instead of saved by command, so that only the load can move the dialogs to b.
  ASSERT_TRUE(QFile::copy(saved, loaded));
  m_dialogs.QueueAnswer(loaded);
  m_harness.TypeCommand(QStringLiteral("/DXFLOAD"));
  ASSERT_GT(m_harness.ObjectCount(), 0);
  CloseDrawing();
  EXPECT_EQ(Asked("DL").initialFolder.toStdString(), Folder("b").toStdString());
  const FileDialogRequest& save = Asked("DS");
  EXPECT_EQ(save.initialFolder.toStdString(), Folder("b").toStdString());
  EXPECT_EQ(save.initialFileName, QStringLiteral("Untitled.zqd"));

  // Locked folders keep the drawing folder.
  m_harness.Set(&CConfiguration::DrawingPath, Folder("zqd"));
  // The last load went to b, so getting zqd now shows that the lock outranks the remembered
  // folder.
  m_harness.Set(&CConfiguration::LockPath, 1);
  EXPECT_EQ(Asked("DL").initialFolder.toStdString(), Folder("zqd").toStdString());
  EXPECT_EQ(Asked("DS").initialFolder.toStdString(), Folder("zqd").toStdString());
}

TEST_F(DrawingFileFolders, TheDataFolderIsNeverWhereADrawingDialogOpensOrMoves) {
  CConfiguration& configuration = *GetConfiguration();
  const QString data = configuration.GetDataFolder();
  // The folder really exists, so the dialogs must pass it over for where it lies and not because
  // it is missing.
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("ZQD")));
  // The factory folders: the drawing folder below the data folder, DWG and DXF in it.
  m_harness.Set(&CConfiguration::DrawingPath, data + QStringLiteral("ZQD/"));
  m_harness.Set(&CConfiguration::DXFPath, data);
  m_harness.Set(&CConfiguration::LockPath, 1);
  // An empty folder yields the general start folder, which is what the dialogs should fall back
  // to.
  const QString documents = CXFileDialog::DialogStartFolder(QString());
  for (const char* code : {"DL", "DS", "/DXFSAVE", "/DXFLOAD"}) {
    SCOPED_TRACE(code);
    const FileDialogRequest& request = Asked(code);
    EXPECT_EQ(request.initialFolder, documents);
    // Each file type can bring a folder of its own, and switching the type must not lead into the
    // data folder either.
    for (const QString& folder : request.typeFolders)
      EXPECT_FALSE(folder.startsWith(data)) << folder.toStdString();
  }
  // A DWG folder of the user's own still goes with its type.
  m_harness.Set(&CConfiguration::DWGPath, Folder("b"));
  // Entry 1 is the DWG type, the one with filter index 2.
  EXPECT_EQ(Asked("DS").typeFolders.value(1), Folder("b"));
  // Fonts do live there.
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("Fonts")));
  m_harness.Set(&CConfiguration::FontPath, data + QStringLiteral("Fonts/"));
  m_dialogs.QueueCancel();
  // The rule is for drawings only: the font dialog must still open inside the data folder.
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kDotLOADFONT));
  EXPECT_EQ(m_dialogs.Requests().back().initialFolder, data + QStringLiteral("Fonts/"));
}

// The data folder counts with or without its closing slash, and so does anything below it. A
// folder such as trelvar-plans only shares the first letters and must come back unchanged, so
// comparing bare prefixes is not enough. Empty means there is no user folder.
TEST(DrawingFileFolderRules, AFolderInTheDataFolderIsNoUserFolder) {
  const struct {
    const char* folder;
    const char* shown;
  } cases[] = {
      {"/home/u/.local/share/trelvar/", ""},
      {"/home/u/.local/share/trelvar/ZQD/", ""},
      {"/home/u/.local/share/trelvar", ""},
      {"/home/u/.local/share/trelvar-plans/", "/home/u/.local/share/trelvar-plans/"},
      {"/home/u/plans/", "/home/u/plans/"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UserFileFolder(QLatin1String(c.folder), QStringLiteral("/home/u/.local/share/trelvar/")),
              QLatin1String(c.shown))
        << c.folder;
}

}  // namespace drawing_file_folders_test
