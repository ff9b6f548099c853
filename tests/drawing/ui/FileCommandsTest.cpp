// The drawing load and save commands through the harness with a scripted file
// dialog: a drawing saved with "DS" comes back equal with "DL", a merge lands
// where it was placed, and an existing file is kept as ".bak" or not touched.
#include "support/ProgramHarness.h"
#include "support/ForeignLayoutFile.h"

#include "app/ui/DocumentTabsAccess.h"
#include "commands/DrawingCommandServices.h"
#include "app/ui/ShutdownQuestions.h"
#include "config/CConfiguration.h"
#include "controls/CZephYesNoToAllDialog.h"
#include "controls/FileDialogService.h"
#include "drawing/ui/DrawingLoadCommands.h"
#include "drawing/ui/DrawingSaveCommands.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "entities/CLine.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/RegistryValues.h"
#include "commands/CCommandProcessor.h"
#include "commands/PromptBarSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// The fields stand in the order of the CLine constructor's arguments, which the brace lists in the
// tests rely on. Equality goes member by member, so tests that move lines compare single
// coordinates with a tolerance instead.
struct LineRecord {
  CFPoint start;
  CFPoint end;
  int layer = 0;
  COLORREF color = 0;
  int width = 0;
  int linetype = 0;
  bool operator==(const LineRecord&) const = default;
};

// GoogleTest prints records through this operator when a comparison fails. It has to stay in the
// namespace of LineRecord to be found there.
std::ostream& operator<<(std::ostream& os, const LineRecord& line) {
  return os << "(" << line.start.x << "," << line.start.y << ")-(" << line.end.x << "," << line.end.y
            << ") layer " << line.layer << " colour " << line.color << " width " << line.width << " linetype "
            << line.linetype;
}

// Turns the current drawing into records that can be compared, in the order of the object list and
// without erased objects. It sees the tab that is current, so tests with several tabs switch
// first.
std::vector<LineRecord> Lines(ProgramHarness& harness) {
  std::vector<LineRecord> lines;
  for (const auto& object : harness.Objects()) {
    if (object->IsErased())
      continue;
    std::vector<CFPoint> points;
    object->GetPolyline(points, 0);
    // The ASSERT macros can't be used in a function that returns a value. EXPECT records the
    // failure, and the check after it skips the object so that points[1] is never read from a
    // shorter list.
    EXPECT_EQ(points.size(), 2u);
    if (points.size() != 2)
      continue;
    lines.push_back({points[0], points[1], object->GetLayer(), object->GetColor(), object->GetWidth(),
                     object->GetLineType()});
  }
  return lines;
}

// A file that can't be read gives an empty array, and two such results would compare equal. Tests
// that compare bytes before and after a save therefore do well to check first that the earlier
// read was not empty.
QByteArray ReadAllBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order of the members counts: the registry scope is in place before the harness is built and
// outlives it, and the dialog and message box scopes end before the services they were given.
class FileCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_harness.Set(&CConfiguration::DrawingPath, m_folder.path() + QLatin1Char('/'));
    // With the path locked, picking a file elsewhere does not move the drawing folder. Tests about
    // the remembered folder set this to 0 themselves.
    m_harness.Set(&CConfiguration::LockPath, 1);
    // The DWG/DXF option dialogs stay away from these loads and saves.
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGLoadOptions"), 1);
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGSaveOptions"), 1);
  }

  QString PathOf(const QString& name) const { return m_folder.filePath(name); }

  // All lines go into one transaction, so they enter the drawing together, in the order given, at
  // Commit.
  void AddLines(const std::vector<LineRecord>& lines) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    for (const LineRecord& line : lines)
      add.Add(
          std::make_unique<CLine>(line.start, line.end, line.layer, line.color, line.width, line.linetype));
    add.Commit();
  }

  // The whole save runs inside this call, so an answer to the overwrite question has to be queued
  // before it. The filter index counts from 1. Boxes shown by earlier saves stay in the recorded
  // list until ClearShown is called.
  void SaveAs(const QString& path, int filterIndex = 1) {
    m_dialogs.QueueAnswer(path, filterIndex);
    m_harness.TypeCommand(QStringLiteral("DS"));
  }

  // Leaves the same document empty, so that a following "DL" loads straight away. With an object
  // left in it, the load would be a merge that waits for a point.
  void CloseDrawing() { GetDrawingCommandServices().ClearDrawings(m_harness.Document(), false); }

  QTemporaryDir m_folder;
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  // Layers, colours, widths and linetypes differ from line to line, so swapped fields or swapped
  // lines show up. The fractions are sums of powers of two, which a double holds exactly, so a
  // round trip can be compared without a tolerance.
  const std::vector<LineRecord> m_lines = {
      {{1, 2}, {4, 6}, 0, 0x0000FF, 0, 0},
      {{4, 6}, {-3.25, 7.5}, 3, 0x00FF00, 2, 1},
      {{-3.25, 7.5}, {1e6, -0.125}, 1, 0xFF0000, 5, 2},
  };
};

TEST_F(FileCommandsTest, SavedDrawingLoadsBackEqual) {
  AddLines(m_lines);
  const QString path = PathOf(QStringLiteral("plan.zqd"));
  SaveAs(path);
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_EQ(m_harness.Document().GetPathName(), path);
  // A full save in the drawing's own format is what names the drawing and clears its modified
  // mark. The job, DWG and partial saves further down leave it modified.
  EXPECT_FALSE(m_harness.IsModified());
  ASSERT_EQ(m_dialogs.Requests().size(), 1u);
  EXPECT_FALSE(m_dialogs.Requests()[0].open);
  // This reference points into the list of requests. It is used up before the next dialog adds an
  // entry, and the load's request is fetched anew below.
  const FileDialogRequest& save = m_dialogs.Requests()[0];
  EXPECT_EQ(save.title, QStringLiteral("Drawing Save"));
  EXPECT_EQ(save.initialFileName, QStringLiteral("Untitled.zqd"));
  EXPECT_EQ(save.initialFolder, m_folder.path() + QLatin1Char('/'));

  CloseDrawing();
  ASSERT_EQ(m_harness.ObjectCount(), 0);
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(Lines(m_harness), m_lines);
  EXPECT_EQ(m_harness.Document().GetPathName(), path);
  const FileDialogRequest& load = m_dialogs.Requests().back();
  EXPECT_EQ(load.title, QStringLiteral("Drawing Load"));
  EXPECT_TRUE(load.open);
  EXPECT_TRUE(load.multiSelect);
  EXPECT_TRUE(load.filter.startsWith(QStringLiteral("Trelvar Pro Drawings (*.zqd)|*.zqd|")));
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(FileCommandsTest, OlderVersionChosenByFilterPositionLoadsBack) {
  AddLines(m_lines);
  const QString path = PathOf(QStringLiteral("old.zqd"));
  // Position 5 is the version before the current one.
  SaveAs(path, 5);
  ASSERT_TRUE(QFile::exists(path));
  CloseDrawing();
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(Lines(m_harness), m_lines);
  // Equal lines alone would not show which version was written. The schema number read from the
  // file does.
  EXPECT_EQ(m_harness.Document().GetLoadedSchema(), CVantroDoc::kOwnVersion - 1);
}

TEST_F(FileCommandsTest, VersionByFilterPosition) {
  const int current = CVantroDoc::kOwnVersion;
  struct Case {
    int position;
    int version;
  };
  // Positions from 5 on count back from the current version: position p gives current - (p - 4).
  // Position current + 2 thus gives 2, the oldest one offered. The next, current + 3, lies past
  // the end of the list and falls back to the current version.
  for (const Case& c : {Case{1, current}, Case{2, current}, Case{4, current}, Case{5, current - 1},
                        Case{6, current - 2}, Case{5 + current - 3, 2}, Case{5 + current - 2, current}}) {
    EXPECT_EQ(CDrawingSaveCommand::VersionAtFilterPosition(c.position, current, current), c.version)
        << "position " << c.position;
  }
  // The list holds one entry per older version, down to 2, after the four fixed ones.
  EXPECT_EQ(ToQtNameFilters(CDrawingSaveCommand::CurrentVersionFilter(current)).size(), 4 + current - 2);
}

TEST_F(FileCommandsTest, BackupKeepsOldFileAndReplacesOlderBackup) {
  const QString path = PathOf(QStringLiteral("plan.zqd"));
  const QString backup = PathOf(QStringLiteral("plan.bak"));
  AddLines({m_lines[0]});
  SaveAs(path);
  const QByteArray first = ReadAllBytes(path);
  ASSERT_FALSE(first.isEmpty());
  {
    // The block closes the file before the save runs, so the old backup is complete on disk and no
    // handle is open on it when it has to be replaced.
    QFile stale(backup);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("older backup");
  }
  AddLines({m_lines[1]});
  m_boxes.QueueAnswer(CDrawingSaveCommand::kBackup);
  SaveAs(path);
  // One box in all: the first save went to a name that did not exist yet and asked nothing.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("plan.zqd already exists.\nDo you wish to overwrite or backup this drawing?"));
  // The backup holds the bytes of the first save, so the older backup was replaced and the copy
  // was made before the new drawing was written.
  EXPECT_EQ(ReadAllBytes(backup), first);
  CloseDrawing();
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(Lines(m_harness), (std::vector<LineRecord>{m_lines[0], m_lines[1]}));
}

// The backup is a copy: a save that fails after it (here at a file-size limit,
// as on a full disk) leaves the drawing under its own name, and says why.
TEST_F(FileCommandsTest, SaveFailingAfterTheBackupKeepsTheDrawingAndSaysWhy) {
  const QString path = PathOf(QStringLiteral("plan.zqd"));
  AddLines({m_lines[0]});
  SaveAs(path);
  const QByteArray first = ReadAllBytes(path);
  ASSERT_FALSE(first.isEmpty());
  std::vector<LineRecord> more;
  // A hundred more lines make the second file clearly larger than the first, which the size limit
  // below depends on.
  for (int i = 0; i < 100; ++i)
    more.push_back({CFPoint(i * 1.37, i * 0.61), CFPoint(i * 2.11, -i * 0.29), i % 5, COLORREF(i * 977), 0, 0});
  AddLines(more);
  m_boxes.QueueAnswer(CDrawingSaveCommand::kBackup);
  {
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. When the
    // signal is ignored the write fails with an error instead, and the save command can report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Both the limit and the signal handler belong to the whole process. The guard restores them
    // when the block ends, also when the ASSERT below leaves the test early; otherwise later tests
    // would write under the tiny limit.
    const auto restore = qScopeGuard([&] {
      setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, previous);
    });
    // The backup copy fits; the new drawing, a hundred lines longer, does not.
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again without special rights. A file of exactly first.size() bytes is still allowed, which
    // is the size of the backup.
    small.rlim_cur = rlim_t(first.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveAs(path);
  }
  // The first box is the overwrite question, the second the report of the failure. The ASSERT also
  // guards the access to the second entry.
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  const QString told = m_boxes.Shown()[1].text;
  EXPECT_TRUE(told.contains(QStringLiteral("larger than the file size limit allows"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("The drawing on disk is unchanged."))) << told.toStdString();
  EXPECT_EQ(ReadAllBytes(path), first);
  EXPECT_EQ(ReadAllBytes(PathOf(QStringLiteral("plan.bak"))), first);
  EXPECT_TRUE(m_harness.IsModified());
}

TEST_F(FileCommandsTest, FailedBackupStopsTheSaveAndKeepsTheFile) {
  const QString path = PathOf(QStringLiteral("plan.zqd"));
  AddLines({m_lines[0]});
  SaveAs(path);
  const QByteArray first = ReadAllBytes(path);
  // A folder in the backup's place cannot be removed as a file.
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("plan.bak/inside")));
  // The new line makes the drawing differ from the file, so an unchanged file afterwards means
  // that nothing was written, not that the same bytes were written again.
  AddLines({m_lines[1]});
  m_boxes.QueueAnswer(CDrawingSaveCommand::kBackup);
  SaveAs(path);
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_TRUE(
      m_boxes.Shown()[1].text.startsWith(QStringLiteral("Problem accessing ") + path + QLatin1Char('\n')));
  EXPECT_EQ(ReadAllBytes(path), first);
  EXPECT_TRUE(m_harness.IsModified());
}

TEST_F(FileCommandsTest, CancelledDialogOrQuestionWritesNothing) {
  const QString path = PathOf(QStringLiteral("plan.zqd"));
  AddLines({m_lines[0]});
  // The two ways out are tried in turn: first the file dialog is cancelled, then, with the file in
  // place, the overwrite question. The second must leave neither a changed file nor a backup.
  m_dialogs.QueueCancel();
  m_harness.TypeCommand(QStringLiteral("DS"));
  EXPECT_FALSE(QFile::exists(path));

  SaveAs(path);
  const QByteArray first = ReadAllBytes(path);
  AddLines({m_lines[1]});
  m_boxes.QueueAnswer(IDCANCEL);
  SaveAs(path);
  EXPECT_EQ(ReadAllBytes(path), first);
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("plan.bak"))));

  // A cancelled load tells a running macro and loads nothing.
  CloseDrawing();
  m_dialogs.QueueCancel();
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_EQ(GetMacroProcessor().EntryStatus(), -2);
}

TEST_F(FileCommandsTest, AJobNameIsWrittenAsAJobFileNotAsANativeDrawing) {
  AddLines({m_lines[0]});
  // The drawing is saved first so that it has a path: the job file lists drawings by path, as the
  // check below shows. The line added after that makes the drawing modified, and writing the job
  // must not clear that mark.
  SaveAs(PathOf(QStringLiteral("plan.zqd")));
  AddLines({m_lines[1]});
  const QString path = PathOf(QStringLiteral("plan.zqj"));
  SaveAs(path, 2);
  ASSERT_TRUE(QFile::exists(path));
  const QByteArray job = ReadAllBytes(path);
  EXPECT_TRUE(job.startsWith("Collate = ")) << job.toStdString();
  EXPECT_TRUE(job.contains(PathOf(QStringLiteral("plan.zqd")).toUtf8()));
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_harness.IsModified());
}

TEST_F(FileCommandsTest, ADwgNameIsWrittenAsDwgAnExportThatLeavesTheDrawingModified) {
  AddLines({m_lines[0]});
  const QString path = PathOf(QStringLiteral("plan.dwg"));
  SaveAs(path, 2);
  ASSERT_TRUE(QFile::exists(path));
  // The version tag at the start of the file shows that the name's extension chose the DWG writer,
  // although the command was the plain "DS".
  EXPECT_TRUE(ReadAllBytes(path).startsWith("AC1015"));
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_harness.IsModified());
}

TEST_F(FileCommandsTest, DxfSaveAndLoadCarryTheLinesTheirLayersColoursAndWidths) {
  AddLines(m_lines);
  const QString path = PathOf(QStringLiteral("plan.dxf"));
  m_dialogs.QueueAnswer(path, 3);
  m_harness.TypeCommand(QStringLiteral("/DXFSAVE"));
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_TRUE(ReadAllBytes(path).contains("AcDbLine"));
  EXPECT_TRUE(m_boxes.Shown().empty());

  CloseDrawing();
  ASSERT_EQ(m_harness.ObjectCount(), 0);
  // Switches on the report after an import, which is the single box expected at the end. Without
  // it a successful load has nothing to show.
  m_harness.Set(&CConfiguration::WarningShowDWGReport, 1);
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("/DXFLOAD"));
  // The harness's linetype table is empty: numbers it does not hold are written continuous.
  std::vector<LineRecord> expected = m_lines;
  // Only the linetypes are levelled here. Coordinates, layers, colours and widths still have to
  // come back as they were saved.
  for (LineRecord& line : expected)
    line.linetype = 0;
  EXPECT_EQ(Lines(m_harness), expected);
  ASSERT_EQ(m_boxes.Shown().size(), 1u) << "the import report";
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Imported AutoCAD File ") + path));
}

TEST_F(FileCommandsTest, DxfSaveAndLoadCarryComponentDefinitionsAndTheirPlacements) {
  auto door = std::make_unique<CComponentDefinition>(QStringLiteral("DOOR"));
  door->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0)), true);
  m_harness.Document().AddComponentDefinition(door);
  {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    // The placement is scaled by 2, turned by 90 degrees and set at (3, 4), so that a lost scale,
    // angle or insertion point would each change the extents checked at the end.
    add.Add(std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 0, CFSize(2.0, 2.0), kPi / 2.0,
                                              CFPoint(3.0, 4.0)));
    add.Commit();
  }
  const QString path = PathOf(QStringLiteral("doors.dxf"));
  m_dialogs.QueueAnswer(path, 3);
  m_harness.TypeCommand(QStringLiteral("/DXFSAVE"));
  ASSERT_TRUE(QFile::exists(path));
  CloseDrawing();
  ASSERT_EQ(m_harness.ObjectCount(), 0);
  // The definition must be gone before the load. If clearing left it in the document, its presence
  // afterwards would say nothing about the file.
  ASSERT_FALSE(m_harness.Document().HasComponentDefinition(QStringLiteral("DOOR")));

  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("/DXFLOAD"));
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  ASSERT_TRUE(m_harness.Document().HasComponentDefinition(QStringLiteral("DOOR")));
  const CDrawObject& placed = *m_harness.Objects()[0];
  // The cast below is unchecked, so the type code has to be confirmed first, and fatally.
  ASSERT_EQ(placed.GetTypeCode(), EntityType::kComponentPlacement);
  EXPECT_TRUE(static_cast<const CComponentPlace&>(placed).HasDefinition());
  // The door's line, turned up and doubled, from the insertion point.
  const CFRect box = placed.Extents();
  // The line from (0, 0) to (1, 0) doubles to (2, 0), turns to (0, 2) and moves to (3, 4) to (3,
  // 6). The tolerance is needed because the cosine of kPi / 2 is not exactly zero in floating
  // point.
  EXPECT_NEAR(box.left, 3.0, 1e-9);
  EXPECT_NEAR(box.bottom, 4.0, 1e-9);
  EXPECT_NEAR(box.top, 6.0, 1e-9);
}

TEST_F(FileCommandsTest, ADxfLoadBindsTheExternalReferencesItNames) {
  // The ASSERT returns from the lambda, not from the test. The file closes when the lambda
  // returns, before the load reads it.
  const auto write = [this](const char* name, const QByteArray& data) {
    QFile file(PathOf(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
  };
  // plan.dxf: base point (10, 0), a line, and DOOR (one line) placed at (5, 5).
  write("plan.dxf",
        "0\nSECTION\n2\nHEADER\n9\n$INSBASE\n10\n10\n20\n0\n30\n0\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nDOOR\n70\n0\n10\n0\n20\n0\n30\n0\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n10\n20\n10\n30\n0\n11\n20\n21\n10\n31\n0\n"
        "0\nINSERT\n8\n0\n2\nDOOR\n10\n5\n20\n5\n30\n0\n0\nENDSEC\n0\nEOF\n");
  // host.dxf places plan.dxf, kept under another system's path, at (100, 0).
  write("host.dxf",
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nPLAN\n70\n4\n10\n0\n20\n0\n30\n0\n3\nPLAN\n1\n"
        "C:\\old\\plan.dxf\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nPLAN\n10\n100\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n");
  CConfiguration& configuration = *GetConfiguration();
  const int bind = configuration.DWGLOAD_BindXRefs;
  // The option is set directly in the shared configuration object, so the guard puts the old value
  // back however the test ends.
  const auto restore = qScopeGuard([&configuration, bind] { configuration.DWGLOAD_BindXRefs = bind; });
  configuration.DWGLOAD_BindXRefs = 1;  // "Bind XRefs"
  m_dialogs.QueueAnswer(PathOf(QStringLiteral("host.dxf")));
  m_harness.TypeCommand(QStringLiteral("/DXFLOAD"));
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  EXPECT_TRUE(m_harness.Document().HasComponentDefinition(QStringLiteral("PLAN")));
  // Binding brings in the blocks of the referenced file too, under the reference's name, a bar and
  // their own name. A block DOOR of the host itself would therefore not clash with it.
  EXPECT_TRUE(m_harness.Document().HasComponentDefinition(QStringLiteral("PLAN|DOOR")));
  const CDrawObject& placed = *m_harness.Objects()[0];
  ASSERT_EQ(placed.GetTypeCode(), EntityType::kComponentPlacement);
  // The plan's line at 100 to 110, 10 up; its door's line at 95 to 96, 5 up.
  const CFRect box = placed.Extents();
  // The plan's base point (10, 0) is subtracted first, then the insertion at (100, 0) is added.
  // The line from (10, 10) to (20, 10) becomes (100, 10) to (110, 10). The door at (5, 5), one
  // unit long, becomes (95, 5) to (96, 5). Without the base point the left side would be 105.
  EXPECT_NEAR(box.left, 95.0, 1e-9);
  EXPECT_NEAR(box.right, 110.0, 1e-9);
  EXPECT_NEAR(box.bottom, 5.0, 1e-9);
  EXPECT_NEAR(box.top, 10.0, 1e-9);
}

TEST_F(FileCommandsTest, ADamagedDxfLoadsNothingAndSaysWhy) {
  const QString path = PathOf(QStringLiteral("broken.dxf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file is well formed up to "1.5x", which stands where the X coordinate of the line must be
  // and is not a number.
  file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.5x\n");
  file.close();
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("/DXFLOAD"));
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_TRUE(m_harness.Document().GetPathName().isEmpty()) << "the refused file does not name the drawing";
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("The DXF file is damaged"))) << m_boxes.Shown()[0].text.toStdString();
}

// EPS line work joins the drawing with its current properties; the drawing
// keeps its own name.
TEST_F(FileCommandsTest, AnEpsFileImportsItsLineWorkUnderTheDrawingsName) {
  const QString path = PathOf(QStringLiteral("logo.eps"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The path has two drawn parts, one lineto and one curveto; the moveto draws nothing. That makes
  // the two objects expected below.
  file.write("%!PS-Adobe-3.0 EPSF-3.0\n%%EndSetup\n72 72 moveto\n144 72 lineto\n144 144 72 144 72 72 curveto\n");
  file.close();
  m_harness.Set(&CConfiguration::LockPath, 1);
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  ASSERT_EQ(m_harness.ObjectCount(), 2);
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_harness.Document().GetPathName().isEmpty()) << "the EPS file does not name the drawing";
  EXPECT_TRUE(m_harness.IsModified());
}

TEST_F(FileCommandsTest, MergePlacesLowerLeftCornerOnPickedPointOrKeepsCoordinatesOnEnter) {
  const QString path = PathOf(QStringLiteral("part.zqd"));
  const std::vector<LineRecord> part = {{{2, 3}, {5, 4}, 0, 0, 0, 0}, {{5, 4}, {3, 7}, 0, 0, 0, 0}};
  AddLines(part);
  SaveAs(path);
  CloseDrawing();
  const LineRecord existing{{0, 0}, {1, 1}, 0, 0, 0, 0};
  AddLines({existing});

  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  // Nothing is added while the merge waits for its point. The file's objects join the drawing with
  // the click.
  EXPECT_EQ(m_harness.ObjectCount(), 1);
  m_harness.MoveTo({10, 10});
  m_harness.Click({10, 10});
  std::vector<LineRecord> lines = Lines(m_harness);
  ASSERT_EQ(lines.size(), 3u);
  // A click hits a whole pixel, whose point in the drawing need not be exactly (10, 10), so the
  // expected position is taken from the pixel. It is read after the click and so relies on the
  // merge leaving the zoom as it was.
  const CFPoint picked = m_harness.PixelPoint({10, 10});
  // The file's lower-left corner (2, 3) lands on the picked point.
  const CFPoint shift = picked - CFPoint(2, 3);
  // If the pixel lay exactly at (10, 10) the shift would be (8, 7): the first line would start at
  // (10, 10) and the second would end at (11, 14).
  EXPECT_NEAR(lines[1].start.x, 2 + shift.x, 1e-9);
  EXPECT_NEAR(lines[1].start.y, 3 + shift.y, 1e-9);
  EXPECT_NEAR(lines[2].end.x, 3 + shift.x, 1e-9);
  EXPECT_NEAR(lines[2].end.y, 7 + shift.y, 1e-9);
  // The drawing keeps its name: a save never lands on the merged file.
  EXPECT_NE(m_harness.Document().GetPathName(), path);

  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  m_harness.Type(QStringLiteral("\r"));
  lines = Lines(m_harness);
  // One line of the drawing's own and two from each merge. The last two have the file's own
  // coordinates, since Enter moves nothing.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], part[0]);
  EXPECT_EQ(lines[4], part[1]);
}

TEST_F(FileCommandsTest, HighlightedObjectsAloneAreSavedAndThenUnhighlighted) {
  AddLines(m_lines);
  // One highlighted object is enough to turn "DS" into a save of the highlighted part: the file
  // read back at the end holds the second line and neither of the others.
  m_harness.Objects().GetAt(1)->SetHighlighted(true);
  const QString path = PathOf(QStringLiteral("part.zqd"));
  SaveAs(path);
  for (const auto& object : m_harness.Objects())
    EXPECT_FALSE(object->IsHighlighted());
  // Only a part was written: the drawing keeps its name and stays modified.
  EXPECT_NE(m_harness.Document().GetPathName(), path);
  EXPECT_TRUE(m_harness.IsModified());
  CloseDrawing();
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(Lines(m_harness), std::vector<LineRecord>{m_lines[1]});
}

TEST_F(FileCommandsTest, SeveralFilesLoadIntoTabsOfTheirOwnInNameOrder) {
  const QStringList names = {QStringLiteral("c.zqd"), QStringLiteral("a.zqd"), QStringLiteral("b.zqd")};
  // Each file gets one line of its own, so a line identifies its file: "c" holds m_lines[0], "a"
  // m_lines[1] and "b" m_lines[2].
  for (int i = 0; i < 3; ++i) {
    AddLines({m_lines[size_t(i)]});
    SaveAs(PathOf(names[i]));
    CloseDrawing();
  }
  // The names are handed over as c, a, b. That "c" ends up current, though it was picked first,
  // shows that the load sorts them.
  m_dialogs.QueueAnswer(QStringList{PathOf(names[0]), PathOf(names[1]), PathOf(names[2])});
  m_harness.TypeCommand(QStringLiteral("DL"));
  CVantroDoc& document = m_harness.Document();
  CDrawingTabs& tabs = document.GetDrawingTabs();
  ASSERT_EQ(tabs.CountDrawingTabs(), 3);
  // The last file in name order is the current drawing; each tab holds its own file.
  EXPECT_EQ(document.GetPathName(), PathOf(QStringLiteral("c.zqd")));
  EXPECT_EQ(Lines(m_harness), std::vector<LineRecord>{m_lines[0]});
  const struct {
    QString name;
    LineRecord line;
  } expected[] = {{QStringLiteral("a.zqd"), m_lines[1]}, {QStringLiteral("b.zqd"), m_lines[2]}};
  for (const auto& entry : expected) {
    // Tabs are found by the full path of their drawing. A negative index means that there is none,
    // and it must not reach the switch below.
    const int index = tabs.FindTab(PathOf(entry.name));
    ASSERT_GE(index, 0) << entry.name.toStdString();
    // The switch takes the tab to leave and the tab to enter. The current index is read afresh
    // each time because the pass before has changed it.
    document.SwitchDrawingTab(tabs.GetCurrentIndex(), index);
    EXPECT_EQ(Lines(m_harness), std::vector<LineRecord>{entry.line}) << entry.name.toStdString();
  }
}

// Drawings with layout tabs join no other drawing: in a load of several
// files, the one that would make a tab beside them is refused before its tab
// is made, so no empty tab named after it stays behind.
TEST_F(FileCommandsTest, SeveralFilesLeaveNoEmptyTabForAFileRefusedBesideLayouts) {
  const auto write = [this](const QString& name, bool withLayout) {
    return WriteForeignFileWithLayout(PathOf(name), m_harness.Document(), 0, withLayout);
  };
  const struct {
    QString sheets;  // the file with a layout
    QString plain;
    QString refusalStart;
  } cases[] = {
      // The layouts arrive first: the plain file may not join them.
      {QStringLiteral("a-sheets.dxf"), QStringLiteral("b-plain.dxf"),
       QStringLiteral("A new Drawing Tab cannot")},
      // The plain drawing arrives first: the file with layouts may not join it.
      {QStringLiteral("d-sheets.dxf"), QStringLiteral("c-plain.dxf"),
       QStringLiteral("d-sheets.dxf contains Tabs")},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.sheets.toStdString());
    ASSERT_TRUE(write(entry.sheets, true));
    ASSERT_TRUE(write(entry.plain, false));
    m_boxes.ClearShown();
    // The file with the layout is handed over first in both cases. The load sorts by name, so the
    // leading letters decide which one arrives first: a before b, but c before d.
    m_dialogs.QueueAnswer(QStringList{PathOf(entry.sheets), PathOf(entry.plain)});
    m_harness.TypeCommand(QStringLiteral("DL"));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(entry.refusalStart))
        << m_boxes.Shown()[0].text.toStdString();
    // One tab means that the refused file left none behind, and the object count shows that the
    // file before it did load.
    EXPECT_EQ(m_harness.Document().GetDrawingTabs().CountDrawingTabs(), 1);
    EXPECT_GT(m_harness.ObjectCount(), 0);
    CloseDrawing();
  }
}

TEST_F(FileCommandsTest, NewDrawingLoadReplacesTheDrawing) {
  const QString path = PathOf(QStringLiteral("plan.zqd"));
  AddLines({m_lines[0]});
  SaveAs(path);
  CloseDrawing();
  AddLines({m_lines[1], m_lines[2]});
  m_dialogs.QueueAnswer(path);
  // A hidden code: the menu's id runs it.
  EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kDotNEWDRAWING));
  // The answer has been taken from the queue, so the command really opened its dialog.
  EXPECT_EQ(m_dialogs.PendingAnswers(), 0u);
  // The two lines in the drawing are gone and no point was asked for: this command replaces the
  // drawing where "DL" would merge into it.
  EXPECT_EQ(Lines(m_harness), std::vector<LineRecord>{m_lines[0]});
  EXPECT_EQ(m_harness.Document().GetPathName(), path);
}

TEST_F(FileCommandsTest, NewDrawingLoadOfABadFileKeepsTheDrawing) {
  const QString broken = PathOf(QStringLiteral("broken.zqd"));
  AddLines({m_lines[0]});
  SaveAs(broken);
  QFile file(broken);
  // Half of a valid file still begins like a drawing, so the failure comes while it is being read
  // and not at a first look at its type.
  ASSERT_TRUE(file.resize(file.size() / 2));
  CloseDrawing();
  AddLines({m_lines[1], m_lines[2]});
  m_dialogs.QueueAnswer(broken);
  m_boxes.ClearShown();
  EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kDotNEWDRAWING));
  EXPECT_EQ(m_boxes.Shown().size(), 1u) << "the refused file is not reported";
  // The old lines are still there, so the drawing may be given up only once the new file has been
  // read in full.
  EXPECT_EQ(Lines(m_harness), (std::vector<LineRecord>{m_lines[1], m_lines[2]}));
  EXPECT_TRUE(m_harness.IsModified());
  EXPECT_NE(m_harness.Document().GetPathName(), broken);
}

// Answers like a modal dialog: events run while it is open.
class ModalFileDialogs : public ScriptedFileDialogService {
public:
  // Events that were already waiting are handled before the answer comes back, as in the event
  // loop of a real dialog. Anything the command posts before it opens the dialog is therefore
  // delivered too early to help after it closes.
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    QCoreApplication::processEvents();
    return ScriptedFileDialogService::Run(request);
  }
};

class RecordingPromptBars : public PromptBarSink {
public:
  // Kinds count from 1 and must not go past 3, the size of the array: kind 1 is kept in texts[0]
  // and kind 3 in texts[2]. Each bar keeps the last text it was given.
  void SetPromptBarText(int kind, const QString& text) override { texts[kind - 1] = text; }
  QString texts[3];
};

TEST_F(FileCommandsTest, MergePromptShowsAsSoonAsTheDialogCloses) {
  const QString part = PathOf(QStringLiteral("part.zqd"));
  AddLines({m_lines[0]});
  SaveAs(part);
  CloseDrawing();
  AddLines({m_lines[1]});
  ModalFileDialogs dialogs;
  // From here on dialogs go to the local service and not to the fixture's. The save above queues
  // its answer with the fixture's service, so it has to come before this line.
  FileDialogServiceScope scope(dialogs);
  RecordingPromptBars bars;
  m_harness.Processor().SetPromptBarSink(&bars);
  // The processor holds a plain pointer to the local sink. The guard is declared after the sink
  // and so runs before the sink is destroyed.
  const auto unset = qScopeGuard([&] { m_harness.Processor().SetPromptBarSink(nullptr); });
  dialogs.QueueAnswer(part);
  m_harness.TypeCommand(QStringLiteral("DL"));
  // No mouse move: the merge's option line is up already.
  EXPECT_EQ(bars.texts[2], QStringLiteral("[RET].=.(0,0).origin"));
  EXPECT_TRUE(bars.texts[0].contains(QStringLiteral("Drawing Load"))) << bars.texts[0].toStdString();
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(Lines(m_harness).size(), 2u);
}

TEST_F(FileCommandsTest, MergeIntoASavedDrawingLeavesItModified) {
  const QString part = PathOf(QStringLiteral("part.zqd"));
  AddLines({m_lines[0]});
  SaveAs(part);
  CloseDrawing();
  const QString plan = PathOf(QStringLiteral("plan.zqd"));
  AddLines({m_lines[1]});
  SaveAs(plan);
  // The merge has to start from an unmodified drawing, or the mark checked at the end could come
  // from the line added earlier.
  ASSERT_FALSE(m_harness.IsModified());
  m_dialogs.QueueAnswer(part);
  m_harness.TypeCommand(QStringLiteral("DL"));
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(Lines(m_harness).size(), 2u);
  EXPECT_EQ(m_harness.Document().GetPathName(), plan);
  EXPECT_TRUE(m_harness.IsModified()) << "the merged work would be lost at Quit";
  // Quit asks about it.
  DocumentTabsAccess tabs(m_harness.Document());
  m_boxes.ClearShown();
  // Cancel is the answer to the question about saving, and the false result below tells the caller
  // not to go on.
  m_boxes.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(AskToSaveSingleDrawing(tabs));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Do you want to save the current drawing?")));
}

TEST_F(FileCommandsTest, FailedSaveAsKeepsNameMarksAndLock) {
  m_harness.Set(&CConfiguration::FileLocking, 1);
  const QString plan = PathOf(QStringLiteral("plan.zqd"));
  AddLines({m_lines[0]});
  SaveAs(plan);
  AddLines({m_lines[1]});
  CVantroDoc& document = m_harness.Document();
  // The test needs a lock to lose: the first save must have locked the file before the failing
  // save is tried.
  ASSERT_TRUE(document.IsLockedBySession());
  // A name whose folder is a file: the write fails.
  QFile blocker(PathOf(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // "blocker" is a plain file, so nothing can be created below it and the write fails on any run,
  // whatever rights the user has.
  const QString failing = PathOf(QStringLiteral("blocker/other.zqd"));
  SaveAs(failing);
  EXPECT_FALSE(m_boxes.Shown().empty());
  // The failed save must not have gone halfway: the old name, the modified and autosave marks and
  // the lock with its file on disk all stay as they were.
  EXPECT_EQ(document.GetPathName(), plan);
  EXPECT_TRUE(m_harness.IsModified());
  EXPECT_TRUE(document.IsChangedSinceAutoSave());
  EXPECT_TRUE(document.IsLockedBySession());
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("plan.~ZQ"))));
}

TEST_F(FileCommandsTest, EmergencySaveWritesAMarkedCopyBesideTheChosenName) {
  const QString plan = PathOf(QStringLiteral("plan.zqd"));
  AddLines(m_lines);
  SaveAs(plan);
  AddLines({m_lines[0]});
  const QString chosen = PathOf(QStringLiteral("rescue.zqd"));
  m_dialogs.QueueAnswer(chosen);
  m_boxes.ClearShown();
  m_harness.TypeCommand(QStringLiteral("/EMERGENCYSAVE"));
  // The mark goes between the base name and the extension: "rescue.zqd" becomes
  // "rescue_EMERGENCYSAVE.zqd". The chosen name itself is not written.
  const QString target = PathOf(QStringLiteral("rescue_EMERGENCYSAVE.zqd"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Please note. Drawing saved to : < %1 >").arg(target));
  EXPECT_EQ(m_dialogs.Requests().back().filter, QStringLiteral("Emergency Save Drawing(*.zqd)|*.zqd||"));
  EXPECT_FALSE(QFile::exists(chosen));
  // An emergency copy is no ordinary save. The drawing keeps its own name and its modified mark,
  // so the user's work still counts as unsaved.
  EXPECT_EQ(m_harness.Document().GetPathName(), plan);
  EXPECT_TRUE(m_harness.IsModified());
  CloseDrawing();
  m_dialogs.QueueAnswer(target);
  m_harness.TypeCommand(QStringLiteral("DL"));
  // Three lines from the first save and the one added after it: the copy holds the unsaved state.
  EXPECT_EQ(Lines(m_harness).size(), 4u);
}

TEST_F(FileCommandsTest, DialogsStartInTheDrawingFolderOrTheDocumentsFolder) {
  const QString folder = m_folder.path() + QLatin1Char('/');
  m_dialogs.QueueCancel();
  m_harness.TypeCommand(QStringLiteral("DL"));
  ASSERT_EQ(m_dialogs.Requests().size(), 1u);
  EXPECT_EQ(m_dialogs.Requests()[0].initialFolder, folder);
  // A drawing folder that does not exist yet (a fresh installation) never
  // leaves the dialog in the working folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder may itself be missing, for example on a build machine, so the expected
  // value falls back to the home folder.
  const QString expected = QDir(documents).exists() ? documents : QDir::homePath();
  m_harness.Set(&CConfiguration::DrawingPath, folder + QStringLiteral("not made/"));
  for (const char* code : {"DL", "DS"}) {
    m_dialogs.QueueCancel();
    m_harness.TypeCommand(QString::fromLatin1(code));
    EXPECT_EQ(m_dialogs.Requests().back().initialFolder, expected) << code;
    EXPECT_NE(m_dialogs.Requests().back().initialFolder, QDir::currentPath()) << code;
  }
}

TEST_F(FileCommandsTest, TheDwgAndDxfLoadsAndSavesOfferTheDwgOptionsButton) {
  // The other loads offer them by the file type chosen (mode 1).
  const struct {
    const char* code;
    int mode;
  } cases[] = {{"/DXFLOAD", 2}, {"/DWGLOAD", 2}, {"/DXFSAVE", 2}, {"/DWGSAVE", 2},
               {"DL", 1},       {"IM", 1},       {"DS", 1}};
  for (const auto& c : cases) {
    m_dialogs.QueueCancel();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_FALSE(m_dialogs.Requests().empty()) << c.code;
    const FileDialogRequest& request = m_dialogs.Requests().back();
    EXPECT_EQ(request.optionMode, c.mode) << c.code;
    // The option members are tested as booleans, so these checks show that a handler is set, not
    // what it does.
    EXPECT_EQ(bool(request.options), c.mode != 0) << c.code;
    // The drawing types of mode 1 open the native file options.
    EXPECT_EQ(bool(request.nativeOptions), c.mode == 1) << c.code;
  }
}

TEST_F(FileCommandsTest, ExpertModeTakesTypedNameThenOriginPoint) {
  AddLines({m_lines[0]});
  SaveAs(PathOf(QStringLiteral("plan.zqd")));
  CloseDrawing();
  CMacroProcessor& macro = GetMacroProcessor();
  macro.SetExpertMode(true);
  // The macro processor is reached through a global function, so expert mode would outlast this
  // test. The guard switches it off even when an ASSERT ends the test early.
  const auto back = qScopeGuard([&macro] { macro.SetExpertMode(false); });
  m_harness.TypeCommand(QStringLiteral("DL"));
  // A bare name: the drawing folder and ".zqd" complete it; no dialog opens.
  m_harness.TypeCommand(QStringLiteral("plan"));
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  // The pixel's point at the zoom of the click (the load then zooms to all).
  const CFPoint origin = m_harness.PixelPoint({10, 10});
  // In expert mode a point is asked for even though the drawing is empty. The expected origin is
  // read before this click because the zoom changes with the load.
  m_harness.Click({10, 10});
  const LineRecord& line = m_lines[0];
  ASSERT_EQ(Lines(m_harness).size(), 1u);
  const LineRecord placed = Lines(m_harness)[0];
  // The point is added to the file's coordinates; it is not where the lower-left corner goes, as
  // in a merge through the dialog. With an origin of exactly (10, 10) the line from (1, 2) to (4,
  // 6) would run from (11, 12) to (14, 16).
  EXPECT_NEAR(placed.start.x, line.start.x + origin.x, 1e-9);
  EXPECT_NEAR(placed.end.y, line.end.y + origin.y, 1e-9);
  EXPECT_EQ(m_dialogs.Requests().size(), 1u);  // the save's only
  EXPECT_EQ(m_harness.Document().GetPathName(), PathOf(QStringLiteral("plan.zqd")));

  // Enter at the origin keeps the file's own coordinates.
  m_harness.TypeCommand(QStringLiteral("DL"));
  m_harness.TypeCommand(QStringLiteral("plan"));
  m_harness.Type(QStringLiteral("\r"));
  ASSERT_EQ(Lines(m_harness).size(), 2u);
  EXPECT_EQ(Lines(m_harness)[1], line);
}

TEST_F(FileCommandsTest, ChosenFolderBecomesDrawingFolderUnlessPathIsLocked) {
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("sub")));
  const QString path = PathOf(QStringLiteral("sub/plan.zqd"));
  const QString start = GetConfiguration()->DrawingPath;
  AddLines({m_lines[0]});
  SaveAs(path);
  EXPECT_EQ(GetConfiguration()->DrawingPath, start);

  m_harness.Set(&CConfiguration::LockPath, 0);
  // The file exists since the save above, so this save asks about it. That no answer is left in
  // the queue afterwards proves that the question was put.
  m_boxes.QueueAnswer(CDrawingSaveCommand::kOverwrite);
  SaveAs(path);
  EXPECT_EQ(m_boxes.PendingAnswers(), 0u);
  EXPECT_EQ(GetConfiguration()->DrawingPath, PathOf(QStringLiteral("sub/")));
  // The save has just moved the drawing folder. It is set back so that the last check shows what
  // the load does by itself.
  SetDrawingPath(*GetConfiguration(), start);
  CloseDrawing();
  m_dialogs.QueueAnswer(path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(GetConfiguration()->DrawingPath, PathOf(QStringLiteral("sub/")));
}

TEST_F(FileCommandsTest, SaveAllSavesTheChosenPathThenTheOtherModifiedDrawings) {
  const QString first = PathOf(QStringLiteral("a.zqd"));
  const QString second = PathOf(QStringLiteral("b.zqd"));
  for (const QString& path : {first, second}) {
    AddLines({m_lines[0]});
    SaveAs(path);
    CloseDrawing();
  }
  m_dialogs.QueueAnswer(QStringList{first, second});
  m_harness.TypeCommand(QStringLiteral("DL"));
  CVantroDoc& document = m_harness.Document();
  ASSERT_EQ(document.GetDrawingTabs().CountDrawingTabs(), 2);
  // Both drawings get a second line; "DS" on the current one answers "Save all".
  const int current = document.GetDrawingTabs().GetCurrentIndex();
  // Files load in name order, so "b.zqd" is current and "a.zqd" is the other tab.
  const int other = document.GetDrawingTabs().FindTab(first);
  ASSERT_NE(current, other);
  // The other drawing is changed first and the test then returns to the tab it came from, because
  // the save has to start from the current drawing.
  document.SwitchDrawingTab(current, other);
  AddLines({m_lines[1]});
  document.SwitchDrawingTab(other, current);
  AddLines({m_lines[2]});
  const QByteArray before = ReadAllBytes(first);
  // The answers are used in the order they are queued: first the overwrite question for "b.zqd",
  // then the question about the other modified drawing.
  m_boxes.QueueAnswer(CDrawingSaveCommand::kSaveAll);
  m_boxes.QueueAnswer(CZephYesNoToAllDialog::kYesToAll);
  SaveAs(second);
  ASSERT_GE(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].buttons.contains(QStringLiteral("Save &All drawings")));
  EXPECT_NE(ReadAllBytes(first), before);
  EXPECT_FALSE(m_harness.IsModified());

  GetDrawingCommandServices().ClearDrawings(document, true);
  m_dialogs.QueueAnswer(first);
  m_harness.TypeCommand(QStringLiteral("DL"));
  // The second line of "a.zqd" was added in a tab that was not current at the time of the save, so
  // it can be in the file only through "Save all".
  EXPECT_EQ(Lines(m_harness), (std::vector<LineRecord>{m_lines[0], m_lines[1]}));
}

TEST(FileDialogFilters, ProgramFiltersBecomeQtNameFilters) {
  // The program's form is a row of pairs, description and patterns, parted by bars and closed by
  // two. Each pair becomes one Qt entry.
  EXPECT_EQ(ToQtNameFilters(QStringLiteral("Trelvar Fonts (*.zqf)|*.zqf||")),
            QStringList{QStringLiteral("Trelvar Fonts (*.zqf)")});
  // In Qt's form the patterns stand in the brackets, parted by spaces, so the commas and
  // semicolons have to go. The next case shows that a missing space before the bracket is added.
  EXPECT_EQ(ToQtNameFilters(QStringLiteral(
                "Windows Metafile (*.wmf,*.emf)|*.wmf;*.emf|HPGL files (*.dpf,*.txt)|*.dpf;*.txt||")),
            (QStringList{QStringLiteral("Windows Metafile (*.wmf *.emf)"),
                         QStringLiteral("HPGL files (*.dpf *.txt)")}));
  EXPECT_EQ(ToQtNameFilters(QStringLiteral("Trelvar Pro v3.1 Drawing(*.zqd)|*.zqd||")),
            QStringList{QStringLiteral("Trelvar Pro v3.1 Drawing (*.zqd)")});
  EXPECT_TRUE(ToQtNameFilters(QString()).isEmpty());
}

}  // namespace
