// "CT" on the program harness: twenty Kestrin drawings, two of them broken,
// become eighteen native drawings with the failures named and the settings
// as they were; a drawing batch refuses a drawing that is not empty; keep in
// place writes beside the sources; an existing drawing is replaced only
// after the question; Close stops a batch before its next file; a shape font
// becomes a native font in the chosen font folder; symbol libraries and
// component files come in through the document's imports.
#include "formats/ui/CConvertDialog.h"

#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "entities/CLine.h"
#include "formats/KsdFixtures.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace convert_dialog_test {

using namespace ksd_fixtures;

// Two records, which give two objects once converted. The damaged form differs only in the second
// record's last argument, 900 in place of -1, so the first record is still well formed. x moves
// the first record's second point, which lets callers make drawings that differ.
QByteArray KsdDrawing(bool damaged, float x) {
  Writer w;
  w.Record(2, 3, 1, Data(2).Point(2, 0.0F, 0.0F).Point(12, x, 0.0F));
  w.Record(10, 3, 2, Data(2).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 0.0F), 0, 1, damaged ? 900 : -1);
  return w.File(SettingsBlock(1));
}

// Members are built in the order declared and destroyed in reverse, and the fixture depends on it.
// The folder outlives whatever uses its files, the settings snapshot is taken before the harness
// exists and goes after it, and each scope is gone before the scripted service it refers to.
class ConvertDialogTest : public ::testing::Test {
protected:
  // Runs after all members are built, so the snapshot comes before these settings change. Both
  // folders must exist before a test writes, because QFile creates no missing directories.
  ConvertDialogTest() {
    QDir(m_folder.path()).mkdir(QStringLiteral("in"));
    QDir(m_folder.path()).mkdir(QStringLiteral("out"));
    m_harness.Set(&CConfiguration::LockPath, 0);
    m_harness.Set(&CConfiguration::ReadKSDHeader, 0);
  }

  [[nodiscard]] QString PathOf(const QString& name) const { return m_folder.filePath(name); }
  // Replaces a file already there and returns the full path, ready to queue as a dialog answer.
  // The file is closed on return, so its bytes are on disk before a batch opens it. EXPECT is used
  // because ASSERT needs a function returning void.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = PathOf(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Runs the batch the dialog started to its end, a tick at a time.
  static void RunToEnd(CConvertDialog& dialog) {
    // The test drives the ticks itself. The limit of 1000 turns a batch that never ends into a
    // failure instead of a hang.
    for (int tick = 0; dialog.IsBatchRunning() && tick < 1000; ++tick)
      dialog.Tick();
    ASSERT_FALSE(dialog.IsBatchRunning());
  }

  QTemporaryDir m_folder;
  SettingsSnapshot m_settings;
  ProgramHarness m_harness;
  // Answers are queued before the call that opens the dialogs, in the order the dialogs ask.
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(ConvertDialogTest, TwentyDrawingsTwoBrokenGiveEighteenAndNameTheFailures) {
  QStringList paths;
  for (int i = 0; i < 20; ++i) {
    const bool broken = i == 4 || i == 13;
    // The number is padded to two digits, so the broken drawings are site04 and site13.
    paths << Write(QStringLiteral("in/site%1.ksd").arg(i, 2, 10, QLatin1Char('0')), KsdDrawing(broken, 1.0F + float(i)));
  }
  CConfiguration& c = *GetConfiguration();
  c.KSDPath = PathOf(QStringLiteral("in/"));
  const QString drawingFolder = c.DrawingPath;
  const int polygonSides = c.PolygonSides;
  const int showReport = c.WarningShowDWGReport;
  // First the source files, then the output folder.
  m_dialogs.QueueAnswer(paths);
  m_dialogs.QueueAnswer(PathOf(QStringLiteral("out")));
  CConvertDialog dialog(m_harness.Document());
  dialog.ConvertDrawings(ConvertDrawingKind::kKsd);
  // ConvertDrawings only starts the batch; the files are worked through by Tick.
  ASSERT_TRUE(dialog.IsBatchRunning());
  dialog.Tick();
  // The count starts at one while the names start at site00.
  EXPECT_EQ(dialog.StatusText(), QStringLiteral("Converting 1 of 20: site00"));
  RunToEnd(dialog);

  const QStringList written = QDir(PathOf(QStringLiteral("out"))).entryList({QStringLiteral("*.zqd")}, QDir::Files);
  EXPECT_EQ(written.size(), 18);
  EXPECT_FALSE(written.contains(QStringLiteral("site04.zqd")));
  EXPECT_FALSE(written.contains(QStringLiteral("site13.zqd")));
  const QString finished = dialog.StatusText();
  EXPECT_TRUE(finished.startsWith(QStringLiteral("Finished : 18 KSD files converted!"))) << finished.toStdString();
  EXPECT_TRUE(finished.contains(QStringLiteral("site04.ksd"))) << finished.toStdString();
  EXPECT_TRUE(finished.contains(QStringLiteral("site13.ksd"))) << finished.toStdString();
  EXPECT_TRUE(m_boxes.Shown().empty()) << "a batch asks nothing of a broken file";
  // A batch needs an empty drawing to start, so what one file brought in must not stay behind for
  // the next.
  EXPECT_TRUE(m_harness.Document().IsEmpty()) << "the drawing is cleared after every file";

  // The settings are those of before, but the drawing folder follows the batch.
  EXPECT_EQ(c.PolygonSides, polygonSides);
  EXPECT_EQ(c.WarningShowDWGReport, showReport);
  // The folder was answered without a closing slash and is stored with one.
  EXPECT_EQ(c.DrawingPath, PathOf(QStringLiteral("out/")));
  // Shows that the folder really changed, so the check before it could not pass on the old value.
  EXPECT_NE(c.DrawingPath, drawingFolder);

  // A converted drawing opens with its line.
  ASSERT_TRUE(m_harness.Document().OpenDrawingFile(PathOf(QStringLiteral("out/site07.zqd"))));
  EXPECT_EQ(m_harness.Document().GetObjectCount(), 2);
}

TEST_F(ConvertDialogTest, ADrawingBatchRefusesADrawingThatIsNotEmpty) {
  {
    // The inner scope ends the transaction before the dialog looks at the document.
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
    add.Commit();
  }
  CConvertDialog dialog(m_harness.Document());
  for (const ConvertDrawingKind kind : {ConvertDrawingKind::kKsd, ConvertDrawingKind::kMvd, ConvertDrawingKind::kDwg})
    dialog.ConvertDrawings(kind);
  // No answers are queued: the refusal has to come before any file is asked for.
  EXPECT_TRUE(m_dialogs.Requests().empty()) << "no file dialog opens";
  // One box for each kind, in the loop's order, so index 0 is the KSD refusal and index 2 the DWG
  // one. ASSERT guards the indexing below.
  ASSERT_EQ(m_boxes.Shown().size(), 3u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(
      QStringLiteral("The Drawing must be Empty to convert Kestrin *.KSD files")));
  EXPECT_TRUE(m_boxes.Shown()[2].text.startsWith(QStringLiteral("The Drawing must be Empty to convert *.DWG files")));
}

TEST_F(ConvertDialogTest, KeepInPlaceWritesBesideTheSourcesAndReplacesOnlyAfterTheQuestion) {
  const QString a = Write(QStringLiteral("in/a.ksd"), KsdDrawing(false, 2.0F));
  const QString b = Write(QStringLiteral("in/b.ksd"), KsdDrawing(false, 3.0F));
  // Bytes no conversion would write, so an overwritten b.zqd can't be mistaken for the kept one.
  const QByteArray kept("not a drawing");
  Write(QStringLiteral("in/b.zqd"), kept);
  CConvertDialog dialog(m_harness.Document());
  // Takes the first check box found in the dialog, which has to be the keep in place one; a box
  // added ahead of it would break this test.
  dialog.findChild<QCheckBox*>()->setChecked(true);
  m_dialogs.QueueAnswer(QStringList{a, b});
  m_boxes.QueueAnswer(IDNO);  // b.zqd exists: keep it
  dialog.ConvertDrawings(ConvertDrawingKind::kKsd);
  RunToEnd(dialog);
  // The single request is the one for the source files.
  EXPECT_EQ(m_dialogs.Requests().size(), 1u) << "no folder is asked for";
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("in/a.zqd"))));
  QFile file(PathOf(QStringLiteral("in/b.zqd")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), kept);
  // Only b.zqd was there beforehand, so a.ksd must be converted without a question.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QStringLiteral("b.zqd")));
  // A file kept by the answer No is not counted as converted, yet the closing status still names
  // it.
  EXPECT_TRUE(dialog.StatusText().startsWith(QStringLiteral("Finished : 1 KSD files converted!")));
  EXPECT_TRUE(dialog.StatusText().contains(QStringLiteral("b.ksd")));
}

TEST_F(ConvertDialogTest, CloseStopsABatchBeforeItsNextFile) {
  QStringList paths;
  for (int i = 0; i < 3; ++i)
    paths << Write(QStringLiteral("in/s%1.ksd").arg(i), KsdDrawing(false, 1.0F));
  m_dialogs.QueueAnswer(paths);
  m_dialogs.QueueAnswer(PathOf(QStringLiteral("out")));
  CConvertDialog dialog(m_harness.Document());
  dialog.ConvertDrawings(ConvertDrawingKind::kKsd);
  // One tick deals with the first of the three files.
  dialog.Tick();
  dialog.reject();
  // Covers both a batch that ends within reject() and one that needs another tick to notice it.
  RunToEnd(dialog);
  // One output means that the first file was finished, not thrown away, and that the other two
  // were never written.
  EXPECT_EQ(QDir(PathOf(QStringLiteral("out"))).entryList({QStringLiteral("*.zqd")}, QDir::Files).size(), 1);
  EXPECT_TRUE(dialog.StatusText().startsWith(QStringLiteral("Finished : 1 KSD files converted!")));
}

TEST_F(ConvertDialogTest, AShapeFontBecomesANativeFontInTheChosenFolder) {
  // A shapes file with font information ("above" 4) and the letter A.
  QByteArray shx = QByteArray("AutoCAD-86 shapes 1.0\r\n\x1A");
  // Appends a 16-bit value, low byte first.
  const auto word = [&shx](int v) {
    shx += char(v & 0xFF);
    shx += char(v >> 8);
  };
  // The explicit lengths keep the zero bytes inside the literals; without them QByteArray would
  // stop at the first zero.
  const QByteArray info = QByteArray("TEST\0", 5) + QByteArray("\x04\x00\x00\x00", 4);
  const QByteArray letter = QByteArray("A\0", 2) + QByteArray("\x14\x10\x00", 3);
  // The words are the lowest shape number 0, the highest 65 and the count 2, then a number and a
  // byte length for each shape: 0 with 9 bytes and 65 with 5. The lengths are taken from the data,
  // so changing a shape keeps the table right.
  word(0);
  word(65);
  word(2);
  word(0);
  word(int(info.size()));
  word(65);
  word(int(letter.size()));
  // The shape data follows in the order of the table, since the lengths alone tell where one shape
  // ends.
  shx += info + letter;
  const QString font = Write(QStringLiteral("in/simplex.shx"), shx);
  m_dialogs.QueueAnswer(font);
  m_dialogs.QueueAnswer(PathOf(QStringLiteral("out")));
  CConvertDialog dialog(m_harness.Document());
  dialog.ConvertFontFiles();
  RunToEnd(dialog);
  // The native font is named after the source file in capitals, not after the name TEST inside it.
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("out/SIMPLEX.zqf"))));
  EXPECT_TRUE(dialog.StatusText().startsWith(QStringLiteral("Finished : 1 font files converted!")))
      << dialog.StatusText().toStdString();
}

// A symbol library (version 2) of symbols without objects.
QByteArray SymbolLibrary(const QList<QByteArray>& names) {
  QByteArray out;
  const auto u16 = [&out](int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
  };
  // Low byte first, like u16.
  const auto u32 = [&out](quint32 v) {
    for (int i = 0; i < 4; ++i)
      out += char((v >> (8 * i)) & 0xFF);
  };
  // Pads a name with zeros to its fixed 33 bytes. leftJustified does not cut a longer one, which
  // would shift everything behind it.
  const auto name = [&out](const QByteArray& text) { out += text.leftJustified(33, '\0'); };
  // The section's name and count, then a name and a 32-bit value for each symbol: two symbols give
  // 37 + 2 * 37 = 111 bytes.
  const quint32 sectionSize = 33 + 4 + quint32(names.size()) * (33 + 4);
  u16(2);
  // The section starts right after the header of 2 + 4 * 4 + 10 * 4 = 58 bytes. The next value is
  // where it ends, 169 for two symbols. Adding a header field means changing both.
  u32(58);
  u32(58 + sectionSize);
  u32(0);
  u32(0);
  for (int i = 0; i < 10; ++i)
    u32(0);
  name("LIB");
  u32(quint32(names.size()));
  for (const QByteArray& symbol : names) {
    name(symbol);
    u32(0);
  }
  return out;
}

TEST_F(ConvertDialogTest, SymbolLibrariesAndComponentFilesComeInThroughTheDocumentsImports) {
  CVantroDoc& document = m_harness.Document();
  const QString library = Write(QStringLiteral("in/site.mvs"), SymbolLibrary({"HYDRANT", "MANHOLE"}));
  // A native component file under the older product's extension.
  const QString parts = PathOf(QStringLiteral("in/parts.cmp"));
  {
    // A separate document writes the file, so TREE can reach the tested document only through the
    // import.
    CVantroDoc writer;
    ComponentDefList list;
    auto tree = std::make_unique<CComponentDefinition>(QStringLiteral("TREE"));
    tree->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)), true);
    list.Add(std::move(tree));
    ASSERT_TRUE(writer.WriteComponentFile(parts, CVantroDoc::kOwnComponentType, list));
  }
  // Both kinds of file go into one selection, so a single run has to tell them apart.
  m_dialogs.QueueAnswer(QStringList{library, parts});
  m_dialogs.QueueAnswer(PathOf(QStringLiteral("out")));
  CConvertDialog dialog(document);
  dialog.ConvertSymbolFiles();
  // The conversion is done when the call returns, with no ticks to run. The streamed text is
  // evaluated only on failure, when there is a first box to index.
  EXPECT_TRUE(m_boxes.Shown().empty()) << m_boxes.Shown()[0].text.toStdString();
  for (const char* name : {"HYDRANT", "MANHOLE", "TREE"}) {
    const CComponentDefinition* definition = document.GetDefinitions().Find(QString::fromLatin1(name));
    ASSERT_NE(definition, nullptr) << name;
    // Code page 437 is expected of the native component as well as of the library's symbols.
    EXPECT_EQ(definition->GetCodePage(), 437) << name;
  }
  EXPECT_EQ(document.GetDefinitions().Find(QStringLiteral("TREE"))->Members().GetSize(), 1);
  // The written file takes the definition's name, TREE, not that of its source, parts.cmp.
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("out/TREE.zqc"))));
  EXPECT_TRUE(dialog.StatusText().startsWith(QStringLiteral("Component Files Converted!")))
      << dialog.StatusText().toStdString();

  // A file that is neither is refused with its reason and adds nothing.
  const qsizetype before = document.GetDefinitions().GetSize();
  // Two bytes, less than the header of a symbol library. The definitions from the first run are
  // still there, so the count is compared with the one taken just before.
  m_dialogs.QueueAnswer(Write(QStringLiteral("in/broken.mvs"), "MV"));
  dialog.ConvertSymbolFiles();
  // The first run showed no box, so the only one recorded belongs to this file.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Unable to place component broken for the following reason:\n")))
      << m_boxes.Shown()[0].text.toStdString();
  EXPECT_EQ(document.GetDefinitions().GetSize(), before);
}

}  // namespace convert_dialog_test
