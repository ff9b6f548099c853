// The rows of the load and save commands beyond "DL" and "DS": each opens its
// own dialog, the import type is remembered, a layer load only adds objects on
// its layer, and files of a format without a reader or writer change nothing.
#include "support/ProgramHarness.h"

#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "commands/DrawingCommandServices.h"
#include "drawing/ui/DrawingLoadDialogSetup.h"
#include "drawing/ui/DrawingSaveCommands.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace CommandIds;

// A file that can't be opened reads as empty, the same as a file with no bytes, so a comparison
// through this helper tells something only when the expected contents are not empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing truncates, so a second call on the same path replaces the contents. The file
// is closed when the helper returns, which puts the bytes on disk before a command reads them. The
// ASSERT leaves this helper only: the calling test goes on after a failed open.
void WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

// Members are built in the order they are declared and destroyed in reverse. The registry scope
// therefore surrounds the whole life of the harness, and each scope ends before the object it was
// built from. Keep that order when adding members.
class FileCommandRowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works with folders that
    // were not made.
    ASSERT_TRUE(m_folder.isValid());
    // The DWG/DXF option dialogs stay away from these loads and saves.
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGLoadOptions"), 1);
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGSaveOptions"), 1);
    // Every type its own folder, so a row that takes the wrong one shows.
    for (const char* name : {"zqd", "ksd", "dwg", "dxf", "mvd", "import", "plot", "fonts"})
      ASSERT_TRUE(QDir(m_folder.path()).mkpath(QLatin1String(name)));
    m_harness.Set(&Settings::DrawingPath, Folder("zqd"));
    m_harness.Set(&Settings::KSDPath, Folder("ksd"));
    m_harness.Set(&Settings::DWGPath, Folder("dwg"));
    m_harness.Set(&Settings::DXFPath, Folder("dxf"));
    m_harness.Set(&Settings::MVDPath, Folder("mvd"));
    m_harness.Set(&Settings::ImportPath, Folder("import"));
    m_harness.Set(&Settings::PlotPath, Folder("plot"));
    m_harness.Set(&Settings::FontPath, Folder("fonts"));
    m_harness.Set(&Settings::LockPath, 1);
    // The remembered import type is set through a free function and not through the harness, so it
    // would carry over from one test to the next. It is put back at both ends: the import test
    // below leaves it at 3, while the row test expects "IM" to open on its first type.
    SetImportFilterPosition(0);
  }

  void TearDown() override { SetImportFilterPosition(0); }

  // The closing slash matters, because the tests compare whole strings with the folder settings
  // and with the dialog's initial folder: "dwg" becomes the temporary folder's path followed by
  // "/dwg/".
  QString Folder(const char* name) const { return m_folder.filePath(QLatin1String(name)) + QLatin1Char('/'); }

  // Each call is a transaction of its own and takes effect with Commit. The layer is what the
  // layer load test tells its lines apart by.
  void AddLine(const CFPoint& a, const CFPoint& b, int layer = 0) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(a, b, layer, 0, 0, 0));
    add.Commit();
  }

  // The layers come in the order of the object list, so a comparison checks both where the objects
  // went and that merged objects follow the ones already there.
  std::vector<int> Layers() {
    std::vector<int> layers;
    for (const auto& object : m_harness.Objects())
      layers.push_back(object->GetLayer());
    return layers;
  }

  // Needs at least one dialog to have been opened, since back() of an empty list is undefined. The
  // tests take it anew after each command.
  const FileDialogRequest& LastRequest() const { return m_dialogs.Requests().back(); }

  QTemporaryDir m_folder;
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(FileCommandRowsTest, EachLoadRowOpensItsOwnDialog) {
  // One expected dialog per command. The folder fields are short names that go through Folder(),
  // and "types" is the number of entries the file type list must have.
  const struct Row {
    quint32 id;
    const char* extension;
    const char* firstType;
    int types;
    const char* folder;
    // The folder the second file type moves to; null when types do not move the dialog.
    const char* secondTypeFolder;
  } rows[] = {
      {kIM, "ksd", "Kestrin Drawings (*.ksd)", 7, "ksd", "dwg"},
      {kDotLOADFONT, "zqf", "Trelvar Fonts (*.zqf)", 1, "fonts", nullptr},
      {kSlashLAYERLOAD, "zqd", "Trelvar Pro Drawings (*.zqd)", 5, "zqd", "dwg"},
      {kSlashMVDLOAD, "mvd", "Morvane Drawings (*.mvd)", 1, "mvd", nullptr},
      {kSlashKSDLOAD, "ksd", "Kestrin Drawings (*.ksd)", 2, "ksd", "ksd"},
      {kSlashDWGLOAD, "dwg", "AutoCAD DWG (*.dwg)", 2, "dwg", nullptr},
      {kSlashDXFLOAD, "dxf", "AutoCAD DXF (*.dxf)", 2, "dxf", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // No answer is queued, so each dialog ends as cancelled. Counting before and after shows that
    // the command opened exactly one, and that the request read below is its own and not that of
    // the row before.
    const std::size_t before = m_dialogs.Requests().size();
    ASSERT_TRUE(m_harness.SendMenuId(row.id));
    ASSERT_EQ(m_dialogs.Requests().size(), before + 1);
    const FileDialogRequest& request = LastRequest();
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.title, QStringLiteral("Drawing Load"));
    EXPECT_EQ(request.defaultExtension, QLatin1String(row.extension));
    EXPECT_EQ(request.initialFolder, Folder(row.folder));
    // The filter index counts from 1, while the name list and the type folders below count from 0:
    // index 1 goes with types[0], and typeFolders.value(1) belongs to the second type.
    EXPECT_EQ(request.filterIndex, 1);
    const QStringList types = ToQtNameFilters(request.filter);
    ASSERT_EQ(types.size(), row.types);
    EXPECT_EQ(types[0], QLatin1String(row.firstType));
    if (row.secondTypeFolder)
      EXPECT_EQ(request.typeFolders.value(1), Folder(row.secondTypeFolder));
    else
      EXPECT_TRUE(request.typeFolders.isEmpty());
  }
  // The cancelled dialogs loaded nothing and told the macro engine.
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(FileCommandRowsTest, ImportReopensOnTheTypeChosenLastWithItsFolder) {
  m_harness.Set(&Settings::LockPath, 0);
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("plots")));
  // The last type of the list: HPGL files, which go to the plot folder.
  const QString plot = m_folder.filePath(QStringLiteral("plots/site.plt"));
  // A plot that never puts its pen down: read, and nothing comes of it.
  WriteFile(plot, "IN;SP1;PU0,0;PU100,100;");
  // The second argument is the file type picked in the dialog, counted from 1. The import list has
  // seven types, so 7 is the last one.
  m_dialogs.QueueAnswer(plot, 7);
  m_harness.TypeCommand(QStringLiteral("IM"));
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  // Positions past the third set the import folder.
  EXPECT_EQ(GetSettingValues()->ImportPath, m_folder.filePath(QStringLiteral("plots/")));
  EXPECT_EQ(GetSettingValues()->PlotPath, Folder("plot"));

  // This dialog has no queued answer and is cancelled; it is opened to see what it starts with.
  // The folder comes from the plot setting of the remembered type, "plot/", and not from the
  // import folder, which has just become "plots/".
  m_harness.TypeCommand(QStringLiteral("IM"));
  EXPECT_EQ(LastRequest().filterIndex, 7);
  EXPECT_EQ(LastRequest().initialFolder, Folder("plot"));
  EXPECT_EQ(LastRequest().defaultExtension, QStringLiteral("dpf"));

  // Locked folders stay, but the type is still remembered.
  m_harness.Set(&Settings::LockPath, 1);
  const QString dxf = m_folder.filePath(QStringLiteral("plots/site.dxf"));
  WriteFile(dxf, "0\nSECTION\n");
  m_dialogs.QueueAnswer(dxf, 3);
  m_harness.TypeCommand(QStringLiteral("IM"));
  EXPECT_EQ(GetSettingValues()->DXFPath, Folder("dxf"));
  m_harness.TypeCommand(QStringLiteral("IM"));
  // The first import remembered 7 and the one before this remembered 3, so the position is stored
  // while the folders are locked. DXFPath kept its value, which is why the dialog is back in
  // "dxf/" although the file came from "plots/".
  EXPECT_EQ(LastRequest().filterIndex, 3);
  EXPECT_EQ(LastRequest().initialFolder, Folder("dxf"));
  EXPECT_EQ(LastRequest().defaultExtension, QStringLiteral("dxf"));
}

TEST_F(FileCommandRowsTest, ForeignFileIsRefusedAndTheDrawingStaysAsItWas) {
  const struct Case {
    const char* code;
    const char* file;
    QByteArray contents;
    const char* message;  // "%1" the path
  } cases[] = {
      {"/DWGLOAD", "plan.dwg", QByteArray("AC1009", 6) + QByteArray(64, '\0'),
       "%1 was not loaded: the file is a DWG drawing of R11/R12 (AC1009); DWG drawings of R13 to R2018 are "
       "read."},
      {"/DWGLOAD", "noise.dwg", QByteArray("\x13\xf7 not a drawing at all", 24),
       "%1 was not loaded: the file is not a DWG drawing."},
      {"/DXFLOAD", "plan.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n",
       "The DXF file is damaged: The file ends before its end-of-file mark. (line 6)"},
      // Read whole as records: the first one is damaged.
      {"/KSDLOAD", "old.ksd", QByteArray(32, '\0'),
       "Kestrin drawing old.ksd\r\nInvalid zero length record - Load aborted (record number 0)\r\nError "
       "detected converting KSD file"},
      {"/MVDLOAD", "old.mvd", "MVD",
       "Error Reading: %1 - please send to Trelvar technical support\n\nThe file is too short for a drawing "
       "header."},
      {"IM", "logo.wmf", QByteArray(32, '\x01'), "The file is not a Windows metafile.\n\n%1"},
  };
  const QString own = Folder("zqd") + QStringLiteral("own.zqd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const QString path = m_folder.filePath(QLatin1String(c.file));
    WriteFile(path, c.contents);
    // Loaded into an empty drawing, then merged into one with a line.
    for (const bool empty : {true, false}) {
      // Each pass starts from a cleared drawing with the same name and no recorded boxes, so the
      // counts and the name checked below belong to this load alone.
      GetDrawingCommandServices().ClearDrawings(m_harness.Document(), false);
      m_harness.Document().SetPathName(own);
      if (!empty)
        AddLine({0, 0}, {1, 1});
      m_boxes.ClearShown();
      m_dialogs.QueueAnswer(path);
      m_harness.TypeCommand(QLatin1String(c.code));
      // With an object in the drawing the load is a merge, and Enter answers its question for a
      // point. An empty drawing takes the file without that step, so no key is sent.
      if (!empty)
        m_harness.Type(QStringLiteral("\r"));
      ASSERT_EQ(m_boxes.Shown().size(), 1u);
      EXPECT_EQ(m_boxes.Shown()[0].text, QString::fromLatin1(c.message).replace(QLatin1String("%1"), path));
      EXPECT_EQ(m_harness.ObjectCount(), empty ? 0 : 1);
      EXPECT_EQ(m_harness.Document().GetPathName(), own);
      EXPECT_EQ(ReadAll(path), c.contents);
    }
  }
}

TEST_F(FileCommandRowsTest, DwgUnitQuestionIsSkippedOnceThenArmed) {
  const QString misc = QStringLiteral("Misc");
  const QString once = QStringLiteral("TempDontShowDWGLoadOptions");
  WriteRegInt(misc, once, 1);
  // A cancelled dialog asks nothing and leaves the flag.
  m_harness.TypeCommand(QStringLiteral("/DWGLOAD"));
  // The default given here is 1 as well, so this shows that the flag was not set to 0. After the
  // DXF load the expected value is 0, which the default can't supply: there it must have been
  // written.
  EXPECT_EQ(ReadRegIntDefault(misc, once, 1), 1);
  const QString path = m_folder.filePath(QStringLiteral("plan.dxf"));
  WriteFile(path, "0\nSECTION\n");
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("/DXFLOAD"));
  EXPECT_EQ(ReadRegIntDefault(misc, once, 1), 0);
  // "DL" never asks.
  WriteRegInt(misc, once, 1);
  // The same DXF file goes through "DL" this time, so the difference in the flag comes from the
  // command and not from the type of the file.
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(ReadRegIntDefault(misc, once, 1), 1);
}

TEST_F(FileCommandRowsTest, FontLoadAsksBeforeErasingAndNoKeepsTheDrawing) {
  AddLine({0, 0}, {1, 1});
  const QString font = Folder("fonts") + QStringLiteral("ROMAN.zqf");
  WriteFile(font, "not a font");
  // With the folders unlocked a load may move the drawing folder. The check at the end of the loop
  // shows that a font load leaves it alone, with either answer.
  m_harness.Set(&Settings::LockPath, 0);
  const QString drawingFolder = GetSettingValues()->DrawingPath;
  const QString warning = QStringLiteral(
      "Warning: Your current drawing will be erased.\nIf you have not saved, press NO.\n\nContinue?");
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    m_boxes.ClearShown();
    m_boxes.QueueAnswer(answer);
    m_dialogs.QueueAnswer(font);
    ASSERT_TRUE(m_harness.SendMenuId(kDotLOADFONT));
    ASSERT_GE(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, warning);
    // No stops there; Yes reaches the reader, which refuses this file.
    EXPECT_EQ(m_boxes.Shown().size(), answer == IDNO ? 1u : 2u);
    // The line survives the answer Yes too: the drawing may be erased only after the reader has
    // accepted the font, not as soon as the question is answered.
    EXPECT_EQ(m_harness.ObjectCount(), 1);
    EXPECT_EQ(GetSettingValues()->DrawingPath, drawingFolder);
  }
}

TEST_F(FileCommandRowsTest, LayerLoadPutsTheFileOnTheLoadLayerAndKeepsTheDrawingsTables) {
  const QString path = Folder("zqd") + QStringLiteral("walls.zqd");
  CVantroDoc& document = m_harness.Document();
  document.GetLayerTable().SetLayerName(3, QStringLiteral("WALLS"));
  AddLine({2, 3}, {5, 4}, 0);
  AddLine({5, 4}, {3, 7}, 3);
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DS"));
  ASSERT_TRUE(QFile::exists(path));

  GetDrawingCommandServices().ClearDrawings(document, false);
  const QString own = Folder("zqd") + QStringLiteral("site.zqd");
  document.SetPathName(own);
  // Layer 3 is called WALLS in the saved file and ROOF here. Comparing the names after the load
  // shows that the file's layer table did not replace or extend this one.
  document.GetLayerTable().SetLayerName(3, QStringLiteral("ROOF"));
  AddLine({0, 0}, {1, 1}, 1);
  const QStringList names = m_harness.LayerNames();
  document.SetLayerLoadTarget(7);
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("/LAYERLOAD"));
  m_harness.Type(QStringLiteral("\r"));
  // The drawing's own line stays on layer 1. The file's lines, saved on layers 0 and 3, both land
  // on the target layer 7.
  EXPECT_EQ(Layers(), (std::vector<int>{1, 7, 7}));
  EXPECT_EQ(m_harness.LayerNames(), names);
  EXPECT_EQ(document.GetPathName(), own);
  // The target served this load only.
  EXPECT_EQ(document.GetLoadLayer(), -1);
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  m_harness.Type(QStringLiteral("\r"));
  // The plain merge that follows keeps the file's layers 0 and 3, which it could not do if the
  // target 7 were still in force.
  EXPECT_EQ(Layers(), (std::vector<int>{1, 7, 7, 0, 3}));
}

TEST_F(FileCommandRowsTest, DwgAndDxfSavesOfAJobNameBackUpThenWriteTheJobAndRememberTheirFolder) {
  m_harness.Set(&Settings::LockPath, 0);
  AddLine({0, 0}, {1, 1});
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("out")));
  const QString folder = m_folder.filePath(QStringLiteral("out/"));
  const struct Case {
    quint32 id;
    const char* file;
    int position;
    QString Settings::*remembered;
  } cases[] = {
      // The name's extension decides the writer: a job file of the open tabs.
      {kSlashDWGSAVE, "plan.zqj", 2, &Settings::DWGPath},
      // The command's own type decides the folder, not the type picked.
      {kSlashDXFSAVE, "plan.zqj", 2, &Settings::DXFPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The setting starts at another folder, so finding "out/" in it afterwards proves that this
    // save wrote it.
    m_harness.Set(c.remembered, Folder("zqd"));
    const QString path = folder + QLatin1String(c.file);
    WriteFile(path, "an older drawing");
    m_boxes.ClearShown();
    // Both cases use the same file name. Without this removal the backup of the first case could
    // pass for that of the second.
    QFile::remove(folder + QStringLiteral("plan.bak"));
    m_boxes.QueueAnswer(CDrawingSaveCommand::kBackup);
    m_dialogs.QueueAnswer(path, c.position);
    ASSERT_TRUE(m_harness.SendMenuId(c.id));
    const FileDialogRequest& request = LastRequest();
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.filter, CDrawingSaveCommand::CurrentVersionFilter(CVantroDoc::kOwnVersion));
    // The overwrite question only; the old file went to ".bak" first.
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("plan.zqj already exists.")));
    EXPECT_TRUE(ReadAll(path).startsWith("Collate = "));
    EXPECT_EQ(ReadAll(folder + QStringLiteral("plan.bak")), QByteArray("an older drawing"));
    EXPECT_EQ(GetSettingValues()->*c.remembered, folder);
    // A job file does not hold the drawing's own contents, so writing one must not mark the
    // drawing as saved.
    EXPECT_TRUE(m_harness.IsModified());
  }
}

}  // namespace
