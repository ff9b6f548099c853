// Incremental saves: the dated copies a native save leaves in the version
// folder, the first copy of a run, the saves that make none, and a version
// folder that cannot be made.
#include "app/IncrementalSave.h"

#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "app/DrawingTransaction.h"
#include "config/CConfiguration.h"
#include "entities/CDrawObject.h"
#include "platform/MessageBoxService.h"
#include "support/SettingsSnapshot.h"
#include "util/DateTime.h"
#include "util/FileResult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Saves drawings into a temporary folder and compares what lands on disk, either through a whole
// document or by calling IncrementalSave directly. The fixture puts its own clock in place of the
// real one, so the name of a copy is known to the second and a test moves m_now to make time pass.
// The settings belong to the whole process, so SetUp gives the ones that matter here known values
// before each test. In the document tests a line is added, the drawing saved, and the texts
// gathered by TellingDocument checked beside the files.
void AddSavedLine(CVantroDoc& doc, double x) {
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  // Calls with different x give different lines, so saves after each call differ in their bytes: x
  // = 5 runs from (5, 0) to (6, 1).
  line->AddVertex(CFPoint(x, 0.0));
  line->AddVertex(CFPoint(x + 1.0, 1.0));
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  add.Add(std::move(line));
  add.Commit();
}

// A file that cannot be opened reads as empty, so two missing files would compare equal; check
// that the files exist before comparing them.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records what the document tells and shows on the prompt line.
class TellingDocument : public CVantroDoc, public DocumentQuestions {
public:
  // The document answers its own questions, so what a save tells goes to the override below and no
  // other object has to outlive it.
  TellingDocument() { SetQuestions(this); }
  void TellFileResult(const FileResult& result) override {
    // One entry for each text, so the size of told counts the texts and not the results.
    for (const QString& text : result.TextsToTell())
      told << text;
  }
  void SetPromptText(const QString& text) override { prompts << text; }
  QStringList told;
  QStringList prompts;
};

class IncrementalSaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    CConfiguration& configuration = *GetConfiguration();
    configuration.IncSave = 1;
    // With no path set, copies go to INCSAVE/<title>/ in the drawing's own folder, which is where
    // Versions looks.
    configuration.IncSavePath.clear();
    configuration.NetworkOffline = 0;
    configuration.FileLocking = 0;
    // The function reads m_now at each call, so a later change to m_now takes effect at once. It
    // holds this, so TearDown must put the previous function back before the fixture goes.
    m_previousNow = SetNowFunction([this] { return m_now; });
  }
  void TearDown() override { SetNowFunction(m_previousNow); }

  [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }
  [[nodiscard]] QStringList Versions(const QString& title) const {
    // A folder that does not exist lists as empty, so a count of 0 does not tell a missing folder
    // from an empty one.
    return QDir(Path(QStringLiteral("INCSAVE/") + title)).entryList(QDir::Files, QDir::Name);
  }

  SettingsSnapshot m_settings;
  QTemporaryDir m_folder;
  QDateTime m_now{QDate(2024, 3, 5), QTime(9, 15, 2)};
  NowFn m_previousNow;
};

}  // namespace

TEST_F(IncrementalSaveTest, VersionNamesCarryTheDateTimeAndTheFirstMark) {
  // Each part of the time is padded to two digits: 9:15:02 becomes 091502, and 23:04:59 below
  // becomes 230459.
  EXPECT_EQ(VersionFileName(QStringLiteral("Plan"), m_now, true), QStringLiteral("Plan[2024-03-05#091502#First].zqd"));
  EXPECT_EQ(VersionFileName(QStringLiteral("Plan"), QDateTime(QDate(2031, 11, 28), QTime(23, 4, 59)), false),
            QStringLiteral("Plan[2031-11-28#230459].zqd"));
}

TEST_F(IncrementalSaveTest, EverySaveOfTheRunLeavesADatedCopyTheFirstMarked) {
  TellingDocument doc;
  const QString plan = Path(QStringLiteral("Plan.zqd"));
  AddSavedLine(doc, 0);
  ASSERT_TRUE(doc.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  doc.SetPathName(plan);
  const QString first = Path(QStringLiteral("INCSAVE/Plan/Plan[2024-03-05#091502#First].zqd"));
  ASSERT_TRUE(QFileInfo::exists(first)) << qPrintable(Versions(QStringLiteral("Plan")).join(u' '));
  EXPECT_EQ(Bytes(first), Bytes(plan));
  // The source was written at the real time, so a date carried over from it would not match. m_now
  // has no milliseconds, so the comparison does not hang on how finely the file system keeps
  // times.
  EXPECT_EQ(QFileInfo(first).lastModified(), m_now) << "the copy is dated now, not as its source";
  ASSERT_FALSE(doc.prompts.isEmpty());
  EXPECT_EQ(doc.prompts.back(),
            QStringLiteral("Drawing version updated: [%1]")
                .arg(Path(QStringLiteral("INCSAVE/Plan/Plan[2024-03-05#091502#First].zqd"))))
      << "the prompt names the copy as it is on disk";

  // The next save of the run: a plain copy of the file just written.
  m_now = m_now.addSecs(61);
  AddSavedLine(doc, 5);
  ASSERT_TRUE(doc.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  // 09:15:02 and 61 seconds make 09:16:03, hence 091603; the first mark is gone because the same
  // document has already left a copy.
  const QString second = Path(QStringLiteral("INCSAVE/Plan/Plan[2024-03-05#091603].zqd"));
  ASSERT_TRUE(QFileInfo::exists(second));
  EXPECT_EQ(Bytes(second), Bytes(plan));
  // The first copy still holds the drawing as it was before the second line, so the later save did
  // not write over it.
  EXPECT_NE(Bytes(second), Bytes(first));
  EXPECT_EQ(Versions(QStringLiteral("Plan")).size(), 2);
  EXPECT_TRUE(doc.told.isEmpty()) << qPrintable(doc.told.join(u'\n'));
}

TEST_F(IncrementalSaveTest, SavesThatMakeNoCopy) {
  CConfiguration& configuration = *GetConfiguration();
  const QString plan = Path(QStringLiteral("Plan.zqd"));
  // The unnamed file is created empty and closed at the end of the statement, so the cases that
  // save plan have a real source to copy.
  QFile(plan).open(QIODevice::WriteOnly);
  struct Case {
    const char* name;
    QString path;
    int incSave;
    int printing;
  };
  // The first two rows leave both settings as a copy needs them, so the path alone decides; the
  // last two keep a good path and change one setting each.
  const Case cases[] = {
      {"an automatic backup", Path(QStringLiteral("Backup/Plan.zqd")), 1, 0},
      {"a DWG drawing", Path(QStringLiteral("Plan.dwg")), 1, 0},
      {"IncSave off", plan, 0, 0},
      {"a print job's drawing", plan, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configuration.IncSave = c.incSave;
    configuration.Printing = c.printing;
    const IncrementalSaveResult result = IncrementalSave(configuration, c.path, plan, true, m_now);
    EXPECT_FALSE(result.copied);
    // An empty target and error set a skipped save apart from a failed copy, which reports both.
    EXPECT_TRUE(result.target.isEmpty());
    EXPECT_TRUE(result.error.isEmpty());
  }
  configuration.Printing = 0;
  // Not even an empty version folder may be left behind.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("INCSAVE"))));
}

TEST_F(IncrementalSaveTest, AVersionFolderThatCannotBeMadeRevertsToTheDefaultAndSaysSo) {
  CConfiguration& configuration = *GetConfiguration();
  // Below a plain file no one, root included, can make a folder.
  QFile blocker(Path(QStringLiteral("blocked")));
  // Opening for writing puts the file on disk, which turns "blocked" into a file where the path
  // needs a folder.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  configuration.IncSavePath = Path(QStringLiteral("blocked/versions/"));
  TellingDocument doc;
  const QString plan = Path(QStringLiteral("Plan.zqd"));
  AddSavedLine(doc, 0);
  ASSERT_TRUE(doc.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion)) << "the save itself stands";
  // The save itself clears the setting, and that is what sends the next copy to the default
  // folder.
  EXPECT_TRUE(configuration.IncSavePath.isEmpty());
  ASSERT_EQ(doc.told.size(), 1) << qPrintable(doc.told.join(u'\n'));
  EXPECT_EQ(doc.told[0], QStringLiteral("Version Control path does not exist:\n%1\n\nReverting to default:\n\n%2")
                             .arg(Path(QStringLiteral("blocked/versions/Plan/")),
                                  Path(QStringLiteral("INCSAVE/Plan/"))));
  EXPECT_TRUE(QFileInfo::exists(plan));

  // Next time the default folder takes the copy.
  doc.told.clear();
  AddSavedLine(doc, 3);
  ASSERT_TRUE(doc.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  EXPECT_EQ(Versions(QStringLiteral("Plan")).size(), 1);
  EXPECT_TRUE(doc.told.isEmpty());
}

// A copy that does not arrive (here its drawing is gone) is told in plain
// words, with the path it was to take.
TEST_F(IncrementalSaveTest, ACopyThatDoesNotArriveSaysSo) {
  CConfiguration& configuration = *GetConfiguration();
  // The direct call passes false for the first mark, so the expected name has none. The target is
  // worked out even though the source is missing, so the message can name it.
  const IncrementalSaveResult result =
      IncrementalSave(configuration, Path(QStringLiteral("Gone.zqd")), QString(), false, m_now);
  EXPECT_FALSE(result.copied);
  EXPECT_EQ(result.target, Path(QStringLiteral("INCSAVE/Gone/Gone[2024-03-05#091502].zqd")));
  EXPECT_FALSE(QFileInfo::exists(result.target));
  EXPECT_EQ(result.error,
            QStringLiteral("Incremental Save (Version Control) file was not saved. Make sure it "
                           "exists: <%1>\n\nVC command to set Inc Save path")
                .arg(result.target));
}
