// "/YTEX" and "/YTIM" on the program harness: a layout with erased objects
// exported to DXF and to a drawing holds only its live objects (the peer
// library counts them); the import fills a tab in one undo level; a refused,
// missing or damaged file changes nothing and says so.
#include "layers/ui/LayerCommandFixture.h"

#include "app/CDrawingTabs.h"
#include "app/CTabSettings.h"
#include "app/CVantroDoc.h"
#include "config/Warnings.h"
#include "controls/FileDialogService.h"
#include "drawing/CUndoManager.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "support/PeerScripts.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace layout_tab_file_commands_test {

// Opens a document called House.zqd in a temporary folder with one stored layout, Sheet1, whose
// four lines include two erased ones, and makes that layout current. File dialogs are answered
// from the queue in m_files and message boxes from m_boxes, so a test queues its answers first,
// runs the command, and then reads the recorded requests, the live objects and the undo level.
// Files go through m_dir, so what one command exports the next can import.
class LayoutTabFileCommandsTest : public layer_command_fixture::LayerCommandTest {
protected:
  LayoutTabFileCommandsTest() : m_filesScope(m_files) {
    // The path has to be set before any export: its base name is the first half of the proposed
    // file name "House_Sheet1".
    H().Document().SetPathName(m_dir.filePath(QStringLiteral("House.zqd")));
    // Sheet1: four lines, the middle two erased.
    CDrawObjectArray lines;
    for (int i = 0; i < 4; ++i)
      lines.Add(std::make_unique<CLine>(Left(i), Right(i), 1, RGB(0, 0, 255), 0, 0));
    // Erased objects stay in the array, so Sheet1 holds four objects of which two are live. A
    // command that took the array as it stands would write 4.
    lines.GetAt(1)->MarkErased(kEraseErased);
    lines.GetAt(2)->MarkErased(kEraseErased);
    m_sheet = H().Document().AddStoredLayout(QStringLiteral("Sheet1"), QString(), lines, false);
    Enter(m_sheet);
  }
  // The switch needs the tab being left as well as the one to enter, so the current index is read
  // at the moment of the call.
  void Enter(int tab) { H().Document().SwitchDrawingTab(H().Document().GetDrawingTabs().GetCurrentIndex(), tab); }
  int NewLayout(const QString& name) {
    CDrawObjectArray none;
    return H().Document().AddStoredLayout(name, QString(), none, false);
  }
  // Counts in the current tab only. The size of the list would not do, since erased objects remain
  // in it: Sheet1 has size 4 and gives 2 here.
  int LiveObjects() {
    int live = 0;
    for (const auto& object : H().Document().GetObjects())
      live += object->IsErased() ? 0 : 1;
    return live;
  }
  // The answer must be queued before the command runs, because the dialog opens inside Run. The
  // path comes back whether or not a file was written, so callers check the file themselves.
  QString Export(const QString& name) {
    const QString path = m_dir.filePath(name);
    m_files.QueueAnswer(path);
    Run("/YTEX", {});
    EXPECT_EQ(Running(), nullptr);
    return path;
  }

  QTemporaryDir m_dir;
  ScriptedFileDialogService m_files;
  int m_sheet = -1;

private:
  // Declared after m_files, so it is built after the service it installs and destroyed before it;
  // the other order would leave the scope with a service that is gone.
  FileDialogServiceScope m_filesScope;
};

TEST_F(LayoutTabFileCommandsTest, ExportWritesOnlyLiveObjectsToEveryFormat) {
  const QString drawing = Export(QStringLiteral("out.zqd"));
  ASSERT_EQ(m_files.Requests().size(), 1u);
  const FileDialogRequest& request = m_files.Requests().front();
  EXPECT_FALSE(request.open);
  EXPECT_EQ(request.initialFileName, QStringLiteral("House_Sheet1"));
  EXPECT_EQ(request.defaultExtension, QStringLiteral("zqd"));
  EXPECT_TRUE(request.filter.contains(QStringLiteral("AutoCAD DXF (*.dxf)|*.dxf")));
  NativeFileContent content;
  // Reading the file back checks what was really written; the size and the erased flags are both
  // checked, as two objects could still include an erased one.
  ASSERT_TRUE(ReadNativeFile(drawing, content));
  EXPECT_EQ(content.objects.GetSize(), 2);
  for (const auto& object : content.objects)
    EXPECT_FALSE(object->IsErased());
  for (const auto& object : H().Document().GetObjects())
    EXPECT_FALSE(object->IsHighlighted()) << "the tab's highlights come back as they were";

  // The extension picks the writer in any case.
  const QString dxf = Export(QStringLiteral("out.DXF"));
  ASSERT_TRUE(QFile::exists(dxf));
  // The peer checks come last, so the checks of the native file and of the written DXF's existence
  // still run where the peer is not available.
  SKIP_WITHOUT_PEER();
  QString output;
  ASSERT_EQ(dxf_peer_test::RunScript(QStringLiteral("ezdxf_layer_counts.py"), {dxf}, output), 0)
      << output.toStdString();
  // The newline closes the count, so 20 or 24 lines on a layer cannot pass for 2.
  EXPECT_TRUE(output.contains(QRegularExpression(QStringLiteral("layer: \\S+ LINE 2\\n"))))
      << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String(" LINE 4"))) << output.toStdString();
}

TEST_F(LayoutTabFileCommandsTest, ExportRefusesAnEmptyTabAndKeepsAFileTheUserKeeps) {
  H().Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
  Enter(NewLayout(QStringLiteral("Empty")));
  Run("/YTEX", {});
  // No request was recorded: the empty tab is refused before the file dialog opens.
  EXPECT_TRUE(m_files.Requests().empty());
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[There is no drawing to save.]")))
      << m_warnings.join(u'|').toStdString();

  Enter(m_sheet);
  const QString path = m_dir.filePath(QStringLiteral("kept.zqd"));
  {
    // The inner block closes the file, so its bytes are on disk before the export looks at the
    // path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
  }
  // Two questions come up in one run: the file dialog takes the path that Export queues, and the
  // overwrite box takes this "No".
  m_boxes.QueueAnswer(IDNO);
  Export(QStringLiteral("kept.zqd"));
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("File already exists, overwrite it?"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

TEST_F(LayoutTabFileCommandsTest, ImportFillsTheTabInOneUndoLevel) {
  const QString path = Export(QStringLiteral("sheet.zqd"));
  const int fresh = NewLayout(QStringLiteral("Sheet2"));
  Enter(fresh);
  // Read after the new layout is made and entered, so only the import can raise it.
  const int level = H().Document().GetUndoManager().GetLevel();
  // "/YTIM" asks its question first and opens the file dialog only after "Yes", so both answers
  // are queued.
  m_boxes.QueueAnswer(IDYES);
  m_files.QueueAnswer(path);
  Run("/YTIM", {});
  EXPECT_EQ(Running(), nullptr);
  // The last request is the import's; the first one belongs to the export above.
  EXPECT_TRUE(m_files.Requests().back().open);
  EXPECT_EQ(m_files.Requests().back().filter, QStringLiteral("Trelvar Drawings (*.zqd)|*.zqd||"));
  EXPECT_EQ(LiveObjects(), 2);
  EXPECT_EQ(H().Document().GetUndoManager().GetLevel(), level + 1);
  EXPECT_TRUE(H().Document().IsModified());
  // The tab owns its own copies: Sheet1's objects are untouched.
  const CTabSettings& sheet = H().Document().GetDrawingTabs().GetTabRecord(m_sheet, true);
  // Four, as the erased pair still counts in the stored array.
  EXPECT_EQ(sheet.Objects().GetSize(), 4);
  for (const auto& object : H().Document().GetObjects()) {
    for (const auto& other : sheet.Objects())
      EXPECT_NE(object.get(), other.get());
  }

  ASSERT_TRUE(H().Document().UndoLastLevel(false));
  EXPECT_EQ(LiveObjects(), 0) << "one undo leaves the tab empty";
}

TEST_F(LayoutTabFileCommandsTest, ImportReplacesAndUndoBringsTheOldObjectsBack) {
  // Sheet1 (two live lines) takes a drawing of eight lines.
  Enter(0);
  // Tab 0 holds the base fixture's lines, kLayers of them, so the saved drawing differs in number
  // from Sheet1's two.
  const QString path = m_dir.filePath(QStringLiteral("eight.zqd"));
  ASSERT_TRUE(H().Document().SaveNativeDrawing(path, false, CVantroDoc::kOwnVersion));
  Enter(m_sheet);
  m_boxes.QueueAnswer(IDYES);
  m_files.QueueAnswer(path);
  Run("/YTIM", {});
  EXPECT_EQ(LiveObjects(), layer_command_fixture::kLayers);
  ASSERT_TRUE(H().Document().UndoLastLevel(false));
  // The undo has to reverse both halves of the import. Taking out only the new lines would leave
  // 0, and bringing back only the old ones would give kLayers + 2.
  EXPECT_EQ(LiveObjects(), 2);
}

TEST_F(LayoutTabFileCommandsTest, RefusedMissingOrDamagedFilesChangeNothing) {
  const QString damaged = m_dir.filePath(QStringLiteral("damaged.zqd"));
  {
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(300, '\x7f'));
  }
  const QString empty = m_dir.filePath(QStringLiteral("empty.zqd"));
  // An empty layout saved as a drawing: a drawing without objects.
  Enter(NewLayout(QStringLiteral("Blank")));
  ASSERT_TRUE(H().Document().SaveNativeDrawing(empty, true, CVantroDoc::kOwnVersion));
  Enter(m_sheet);

  struct Case {
    const char* name;
    QString path;
    QString message;
  };
  // A file that cannot be found and one that cannot be read share a message; a readable drawing
  // without objects gets its own, which names the path.
  const Case cases[] = {
      {"missing", m_dir.filePath(QStringLiteral("missing.zqd")), QStringLiteral("Problem accessing")},
      {"damaged", damaged, QStringLiteral("Problem accessing")},
      {"no objects", empty, QStringLiteral("No data was loaded from <%1>").arg(empty)},
  };
  const int level = H().Document().GetUndoManager().GetLevel();
  for (const Case& c : cases) {
    // Cleared for each case, so the two boxes counted below are this run's question and its
    // failure message.
    m_boxes.ClearShown();
    m_boxes.QueueAnswer(IDYES);
    m_files.QueueAnswer(c.path);
    Run("/YTIM", {});
    EXPECT_EQ(Running(), nullptr) << c.name;
    EXPECT_EQ(LiveObjects(), 2) << c.name;
    EXPECT_EQ(H().Document().GetUndoManager().GetLevel(), level) << c.name;
    ASSERT_EQ(m_boxes.Shown().size(), 2u) << c.name;
    EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(c.message))
        << c.name << ": " << m_boxes.Shown().back().text.toStdString();
  }

  // No to the question opens no dialog.
  const std::size_t requests = m_files.Requests().size();
  m_boxes.QueueAnswer(IDNO);
  Run("/YTIM", {});
  EXPECT_EQ(m_files.Requests().size(), requests);
  EXPECT_EQ(LiveObjects(), 2);
}

}  // namespace layout_tab_file_commands_test
