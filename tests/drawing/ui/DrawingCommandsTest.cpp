// The drawing remove, new and close commands against a real document: every
// command with every answer, on modified and unmodified drawings, and the
// rule that a modified drawing goes only after it was saved or the user said
// to discard it.
#include "drawing/ui/DrawingCommands.h"
#include "util/CommandIds.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "commands/DrawingCommandServices.h"
#include "entities/CPointObject.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"
#include "support/BoxAnsweringDocument.h"
#include "support/DocumentTestAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace drawing_commands_test {

using namespace CommandIds;

// Drives the drawing remove, new, close and save-before commands through a command processor
// joined to a real document, with message boxes answered from a queue. A test fills the current
// tab with points, runs a command and then looks at three places: the document, the drawing's file
// on disk and the boxes that were shown. The object count ties these together, as a drawing counts
// as kept or saved only when all its points are found. Answers must be queued before the command
// runs, because the box takes its answer while the command is at work.
constexpr int kObjects = 3;
constexpr char16_t kEscape = 27;

// Gives the command processor the fixture's document to work on. It holds only a reference, so the
// document has to outlive the host.
class DocumentHost : public CommandHost {
public:
  explicit DocumentHost(CVantroDoc& document) : m_document(document) {}
  CVantroDoc* GetDocument() override { return &m_document; }

private:
  CVantroDoc& m_document;
};

// Where the drawing's file goes: a folder that takes it, a path whose folder
// is a plain file (every save fails, even for root), or no path at all
// (the save asks for a name, which headless is a cancel).
enum class PathKind { good, failing, untitled };

// Entities of the drawing file at the path; -1 when there is no readable file.
int ObjectsInFile(const QString& path) {
  // The -1 keeps "no file" apart from a readable file with zero objects. An untitled drawing has
  // an empty path and so also ends here.
  if (path.isEmpty() || !QFileInfo::exists(path))
    return -1;
  NativeFileContent content;
  if (!ReadNativeFile(path, content))
    return -1;
  return int(content.objects.GetSize());
}

// Builds the smallest setup in which the commands run: document, host, processor and scripted
// boxes. The member order matters, since members are destroyed in reverse: the processor goes
// before the host it points to, and the host before the document it refers to.
struct DrawingCommandsTest : ::testing::Test {
  DrawingCommandsTest() {
    // Only this family's rows are registered, so a code typed in a test can reach no command from
    // elsewhere.
    processor.GetCommandTable().AddRows(FindCommandFamily("DrawingCommands")->rows);
    processor.SetHost(&host);
    blocker = folder.filePath(QStringLiteral("blocker"));
    // Creates an empty plain file. A path such as blocker/drawing3.zqd then names a file below
    // something that is no folder, which no permission can make writable.
    QFile file(blocker);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Ends a command left waiting, for example after a failed assertion, while the document, host
  // and boxes still exist.
  ~DrawingCommandsTest() override { processor.EndCommands(); }

  // Gives a path only and creates nothing on disk. For untitled it returns an empty string, which
  // FillCurrent takes as "leave the name alone".
  QString PathFor(PathKind kind, const QString& name) const {
    switch (kind) {
      case PathKind::good:
        return folder.filePath(name);
      case PathKind::failing:
        return blocker + QLatin1Char('/') + name;
      case PathKind::untitled:
        break;
    }
    return {};
  }

  // Fills the current drawing tab; an unmodified drawing with a good path is
  // on disk as it stands.
  void FillCurrent(const QString& path, bool modified) {
    // Without a path the document keeps the name it has, as an untitled drawing or a layout tab
    // needs.
    if (!path.isEmpty())
      document.SetPathName(path);
    for (int i = 0; i < kObjects; ++i)
      DocumentTestAccess::Objects(document).Add(std::make_unique<CPointObject>(CFPoint(i, 2 * i), 0, 0, 0));
    // Only an unmodified drawing is written here, so for a modified one a file holding all points
    // can only come from the command under test.
    if (!modified && !path.isEmpty() && !path.startsWith(blocker)) {
      ASSERT_TRUE(document.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion));
    }
    // Comes last so that the flag has the wanted value whatever adding the points and saving did
    // to it.
    document.SetModifiedFlag(modified);
  }

  // The name as a code when it can be typed, else the id.
  void Run(quint32 id) {
    // Codes with a leading dot are run by id and the others are typed with Return, so /DXS goes
    // through the same character input a user would use. The assertion stops an id without a table
    // row from passing as a command that did nothing.
    QString code;
    ASSERT_TRUE(processor.GetCommandTable().GetCommandName(id, code));
    if (code.startsWith(QLatin1Char('.'))) {
      processor.RunCommandId(id);
    } else {
      Type(code);
    }
    Settle();
  }
  // Always adds Return after the text. Escape must therefore be sent by CharInput on its own.
  void Type(const QString& text) {
    for (QChar c : text)
      processor.CharInput(c.unicode());
    processor.CharInput(u'\r');
  }
  // Lets queued events run before the result is read. Several rounds are made because handling one
  // event may queue another.
  void Settle() {
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
  }
  // The name is compared with the full path, and the count is needed as well: an untitled drawing
  // may have the same name before and after it is cleared, so only its 3 points tell the two
  // apart.
  bool CurrentHoldsDrawing(const QString& name) {
    return document.GetDrawingName() == name && document.GetObjectCount() == kObjects;
  }
  // A cleared drawing must be unnamed, empty and unmodified at once; a flag left set would make
  // the next close ask about an empty drawing.
  bool IsCleared() {
    return document.GetDrawingName() == QLatin1String("Untitled") && document.GetObjectCount() == 0 &&
           !document.IsModified();
  }

  QTemporaryDir folder;
  QString blocker;
  // Tells a failed save with its box, as the frame's document does.
  BoxAnsweringDocument document;
  DocumentHost host{document};
  CCommandProcessor processor{std::make_unique<CCommandAlias>(CCommandAlias::EmptyTable{})};
  tv::ScriptedMessageBoxService boxes;
  // Declared after the boxes it installs, so the scope ends before they are destroyed.
  tv::MessageBoxServiceScope boxScope{boxes};
};

// Runs each command and answer as a row of one table and checks the outcome against that row, then
// checks the general rule without using the row's kept and saved columns. A new command or answer
// needs only a new row.
TEST_F(DrawingCommandsTest, NoModifiedDrawingIsLostUnlessTheUserDiscardsIt) {
  // typed: the answer typed into "DX" ("\x1b" is Escape); box: the answer to
  // the "/DXS" question. kept: the drawing is still there as it was; saved:
  // its file holds it; discards: the answer tells to throw the changes away.
  struct Case {
    const char* name;
    quint32 id;
    const char* typed;
    // Zero means that no box answer is queued, either because no question is expected or because
    // the command asks in its prompt.
    int box;
    bool modified;
    PathKind path;
    bool kept;
    bool saved;
    // Exempts a row from the loss check at the end of the loop, so it may be true only where the
    // command or the answer itself means to discard.
    bool discards;
  };
  // Two rows traced: "DX yes" on a modified drawing ends with no drawing and no file, so kept and
  // saved are false and discards is true. "DX yes, unmodified" has saved true although DX writes
  // nothing, because FillCurrent had already put the file there.
  const Case cases[] = {
      {"DX yes", kDX, "Y", 0, true, PathKind::good, false, false, true},
      {"DX yes, unmodified", kDX, "y", 0, false, PathKind::good, false, true, false},
      {"DX no", kDX, "N", 0, true, PathKind::good, true, false, false},
      {"DX other letter", kDX, "Q", 0, true, PathKind::good, true, false, false},
      {"DX escape", kDX, "\x1b", 0, true, PathKind::good, true, false, false},
      {"DX save", kDX, "S", 0, true, PathKind::good, false, true, false},
      {"DX save fails", kDX, "s", 0, true, PathKind::failing, true, false, false},
      {"DX save cancelled", kDX, "S", 0, true, PathKind::untitled, true, false, false},
      {".DX2 asks nothing", kDotDX2, "", 0, true, PathKind::good, false, false, true},
      {"/NEWDRAWING yes", kSlashNEWDRAWING, "", IDYES, true, PathKind::good, false, true, false},
      {"/NEWDRAWING unmodified", kSlashNEWDRAWING, "", 0, false, PathKind::good, false, true, false},
      {"/NEWDRAWING yes, save fails", kSlashNEWDRAWING, "", IDYES, true, PathKind::failing, true, false,
       false},
      {"/NEWDRAWING yes, save cancelled", kSlashNEWDRAWING, "", IDYES, true, PathKind::untitled, true, false,
       false},
      {"/NEWDRAWING no", kSlashNEWDRAWING, "", IDNO, true, PathKind::good, false, false, true},
      {"/NEWDRAWING cancel", kSlashNEWDRAWING, "", IDCANCEL, true, PathKind::good, true, false, false},
      {".SAVEBEFORE saves", kDotSAVEBEFORE, "", 0, true, PathKind::good, false, true, false},
      {".SAVEBEFORE unmodified", kDotSAVEBEFORE, "", 0, false, PathKind::good, false, true, false},
      {".SAVEBEFORE save fails", kDotSAVEBEFORE, "", 0, true, PathKind::failing, true, false, false},
      {".SAVEBEFORE save cancelled", kDotSAVEBEFORE, "", 0, true, PathKind::untitled, true, false, false},
      {"/DXS yes", kSlashDXS, "", IDYES, true, PathKind::good, false, true, false},
      {"/DXS yes, save fails", kSlashDXS, "", IDYES, true, PathKind::failing, true, false, false},
      {"/DXS yes, save cancelled", kSlashDXS, "", IDYES, true, PathKind::untitled, true, false, false},
      {"/DXS no", kSlashDXS, "", IDNO, true, PathKind::good, false, false, true},
      {"/DXS cancel", kSlashDXS, "", IDCANCEL, true, PathKind::good, true, false, false},
      {"/DXS unmodified", kSlashDXS, "", 0, false, PathKind::good, false, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row from an empty document, as the row before may have kept its drawing.
    GetDrawingCommandServices().ClearDrawings(document, true);
    // The running number gives each row its own file, so a file saved by an earlier row can't pass
    // for this row's save.
    const QString path = PathFor(c.path, QStringLiteral("drawing%1.zqd").arg(n++));
    FillCurrent(path, c.modified);
    // Read back from the document rather than taken from the path, which is empty for an untitled
    // drawing.
    const QString name = document.GetDrawingName();
    boxes.ClearShown();
    if (c.box != 0)
      boxes.QueueAnswer(c.box);

    Run(c.id);
    // DX asks in the command prompt, so the processor must still be busy here; the other commands
    // have finished by now, their question being a box.
    if (c.id == kDX) {
      EXPECT_FALSE(processor.IsIdle());
      if (QString::fromLatin1(c.typed) == QStringLiteral("\x1b"))
        processor.CharInput(kEscape);
      else
        Type(QString::fromLatin1(c.typed));
      Settle();
    }

    EXPECT_TRUE(processor.IsIdle());
    // An answer left in the queue means the expected question never came; it would also answer a
    // box of the next row.
    EXPECT_EQ(boxes.PendingAnswers(), 0u);
    const bool kept = CurrentHoldsDrawing(name);
    EXPECT_EQ(kept, c.kept);
    if (kept) {
      // A drawing that stays must keep its modified flag too. After a failed save a cleared flag
      // would let the next close drop the changes without asking.
      EXPECT_EQ(document.IsModified(), c.modified);
    } else {
      EXPECT_TRUE(IsCleared());
    }
    const bool inFile = ObjectsInFile(path) == kObjects;
    EXPECT_EQ(inFile, c.saved);
    // The rule itself: unless the user chose to discard, the points must be in the document or in
    // the file. It catches a wrong row in the table as well as a wrong command.
    if (c.modified && !c.discards) {
      EXPECT_TRUE(kept || inFile) << "a modified drawing was lost";
    }
    // A save that failed was reported to the user.
    if (c.path == PathKind::failing) {
      EXPECT_FALSE(boxes.Shown().empty());
    }
    // Close and New ask, and only for a modified drawing.
    const bool asked = std::any_of(boxes.Shown().begin(), boxes.Shown().end(), [](const auto& box) {
      return box.text.startsWith(QStringLiteral("The drawing <"));
    });
    // The check works both ways: DX, .DX2 and .SAVEBEFORE must not show this question, and neither
    // may close or new on an unmodified drawing.
    EXPECT_EQ(asked, (c.id == kSlashDXS || c.id == kSlashNEWDRAWING) && c.modified);
  }
}

TEST_F(DrawingCommandsTest, NewNeverWritesAFileTheUserDidNotSave) {
  const QString path = PathFor(PathKind::good, QStringLiteral("kept.zqd"));
  FillCurrent(path, false);
  // Two days back, so that a rewrite shows in the file time however coarse the file system's clock
  // is.
  const QDateTime old = QDateTime::currentDateTime().addDays(-2);
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
  }
  // Reading inside a lambda closes the file again before the command runs.
  const QByteArray bytes = [&] {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  Run(kSlashNEWDRAWING);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(IsCleared());
  EXPECT_EQ(QFileInfo(path).lastModified(), old) << "New wrote the drawing's file";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes are compared too, since a write that restored the file time would pass the check
  // above.
  EXPECT_EQ(file.readAll(), bytes);
}

TEST_F(DrawingCommandsTest, CloseQuestionNamesTheDrawingAndAMacroAnswerKeepsIt) {
  // The name has two dots on purpose: the question must drop the folder and the last extension
  // only, so "site plan.v2.zqd" shows as "site plan.v2".
  FillCurrent(PathFor(PathKind::good, QStringLiteral("site plan.v2.zqd")), true);
  boxes.QueueAnswer(IDCANCEL);  // the default answer would be Yes
  Run(kSlashDXS);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            QStringLiteral(
                "The drawing <site plan.v2> has been modified.\nWould you like to save the file before "
                "closing it?\nIf you do not save it, all modifications since the last save will be lost."));
  // The mask leaves only the button set, so the icon and default button bits don't matter here.
  EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
  // Must stop the test on failure, because the second close below needs the same modified drawing.
  ASSERT_TRUE(CurrentHoldsDrawing(folder.filePath(QStringLiteral("site plan.v2.zqd"))));

  // Under a macro the box answers by itself; that answer is neither Yes nor No.
  ExpertModeFn previous = SetExpertModeQuery([] { return true; });
  boxes.ClearShown();
  Run(kSlashDXS);
  // The query is program-wide, so the previous one goes back before the checks.
  SetExpertModeQuery(std::move(previous));
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(CurrentHoldsDrawing(folder.filePath(QStringLiteral("site plan.v2.zqd"))));
  EXPECT_TRUE(document.IsModified());
}

// Puts a value in each place that belongs to the program rather than to the drawing, removes the
// last drawing and expects each value gone or back at its default.
TEST_F(DrawingCommandsTest, RemovingTheOnlyDrawingResetsTheProgramWideState) {
  FillCurrent(PathFor(PathKind::good, QStringLiteral("only.zqd")), true);
  // Made by hand because this drawing was never saved. Checking that the lock file exists keeps
  // the later "is gone" check from passing for nothing.
  ASSERT_TRUE(document.CreateDrawingLock(document.GetPathName()));
  const QString lock = CVantroDoc::GetLockFileName(document.GetPathName());
  ASSERT_TRUE(QFileInfo::exists(lock));
  CMacroProcessor& macro = GetMacroProcessor();
  macro.SetUniversalPoint(3, CFPoint(1, 2));
  macro.UserList(4) << QStringLiteral("entry");
  macro.GlobalStrings() << QStringLiteral("global");
  // Both values differ from the 1.0 and 0 expected afterwards, so a missing reset can't go
  // unnoticed.
  GetSettingValues()->UnitScale = 12.0;
  GetSettingValues()->AutoSaveIncrementalCount = 5;

  Run(kDX);
  EXPECT_EQ(processor.GetOptionText(), QStringLiteral("[Y]es../  [N]o../  [S]ave"));
  EXPECT_EQ(processor.GetPromptText(),
            QStringLiteral("Are you sure you want to permanently remove the drawing?"));
  EXPECT_EQ(processor.GetTitleText(), QStringLiteral("Remove Drawing  "));
  Type(QStringLiteral("Y"));
  Settle();

  EXPECT_TRUE(IsCleared());
  EXPECT_EQ(document.GetDrawingTabs().GetCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(lock));
  // An unset point is marked by a special value in both coordinates, so (0, 0) remains a usable
  // point.
  EXPECT_EQ(macro.GetUniversalPoint(3),
            CFPoint(CMacroProcessor::kUnsetUniversal, CMacroProcessor::kUnsetUniversal));
  EXPECT_TRUE(macro.UserList(4).isEmpty());
  EXPECT_TRUE(macro.GlobalStrings().isEmpty());
  EXPECT_EQ(GetSettingValues()->UnitScale, 1.0);
  EXPECT_EQ(GetSettingValues()->AutoSaveIncrementalCount, 0);
}

// The counterpart of the test before: while another drawing is open, Y clears the current tab but
// leaves the tab itself, the other drawing and the program-wide settings as they are.
TEST_F(DrawingCommandsTest, WithTwoDrawingsYesRemovesOnlyTheCurrentOne) {
  FillCurrent(PathFor(PathKind::good, QStringLiteral("first.zqd")), true);
  document.AddTab(PathFor(PathKind::good, QStringLiteral("second.zqd")), true);
  // AddTab makes the new tab current, so this second fill goes into second.zqd and leaves the
  // first drawing alone.
  FillCurrent(PathFor(PathKind::good, QStringLiteral("second.zqd")), true);
  GetSettingValues()->UnitScale = 12.0;

  Run(kDX);
  EXPECT_EQ(processor.GetOptionText(),
            QStringLiteral("[Y]es../  [N]o../  [S]ave.all.tabs./  close.[A]ll.tabs"));
  Type(QStringLiteral("Y"));
  Settle();

  CDrawingTabs& tabs = document.GetDrawingTabs();
  ASSERT_EQ(tabs.GetCount(), 2);
  EXPECT_EQ(tabs.GetTabRecord(0, true).name, folder.filePath(QStringLiteral("first.zqd")));
  EXPECT_TRUE(tabs.GetTabRecord(0, true).modified);
  EXPECT_TRUE(IsCleared());
  EXPECT_EQ(GetSettingValues()->UnitScale, 12.0);
  // The setting outlives the test, and here the command rightly left it at 12, so the test puts it
  // back.
  GetSettingValues()->UnitScale = 1.0;
}

TEST_F(DrawingCommandsTest, SaveAllTabsSavesEveryModifiedDrawingBeforeAskingToRemoveThem) {
  struct Case {
    const char* name;
    PathKind otherPath;
    // Zero means the removal question must not come at all, which the check on asked below relies
    // on.
    int removeAnswer;
    bool removed;
  };
  const Case cases[] = {
      {"all saved, removal confirmed", PathKind::good, IDYES, true},
      {"all saved, removal declined", PathKind::good, IDNO, false},
      {"the other drawing's save fails", PathKind::failing, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetDrawingCommandServices().ClearDrawings(document, true);
    const QString other = PathFor(c.otherPath, QStringLiteral("other%1.zqd").arg(n));
    // Only this line raises n, so both files of a case carry the same number.
    const QString current = PathFor(PathKind::good, QStringLiteral("current%1.zqd").arg(n++));
    FillCurrent(other, true);
    document.AddTab(current, true);
    FillCurrent(current, true);
    boxes.ClearShown();
    if (c.removeAnswer != 0)
      boxes.QueueAnswer(c.removeAnswer);

    Run(kDX);
    Type(QStringLiteral("S"));
    Settle();

    EXPECT_TRUE(processor.IsIdle());
    // Holds in the failing case too: one drawing that can't be saved doesn't stop the other from
    // reaching its file.
    EXPECT_EQ(ObjectsInFile(current), kObjects);
    EXPECT_EQ(ObjectsInFile(other), c.otherPath == PathKind::good ? kObjects : -1);
    const bool asked = std::any_of(boxes.Shown().begin(), boxes.Shown().end(), [](const auto& box) {
      return box.text == QStringLiteral("Remove all Drawings and Tabs.\n\nAre you sure?");
    });
    EXPECT_EQ(asked, c.removeAnswer != 0);
    CDrawingTabs& tabs = document.GetDrawingTabs();
    if (c.removed) {
      EXPECT_EQ(tabs.GetCount(), 1);
      EXPECT_TRUE(IsCleared());
    } else {
      ASSERT_EQ(tabs.GetCount(), 2);
      EXPECT_EQ(tabs.GetTabRecord(0, true).name, other);
      // A saved drawing loses its modified mark even when the removal is declined, while the one
      // whose save failed must keep it.
      EXPECT_EQ(tabs.GetTabRecord(0, true).modified, c.otherPath != PathKind::good);
      EXPECT_TRUE(CurrentHoldsDrawing(current));
    }
  }
}

TEST_F(DrawingCommandsTest, ClosingFromALayoutTabTakesTheDrawingsLayoutsAlong) {
  const QString path = PathFor(PathKind::good, QStringLiteral("plan.zqd"));
  FillCurrent(path, true);
  CDrawingTabs& tabs = document.GetDrawingTabs();
  // Same path as the first tab but with a sub name, which makes it a layout of the same drawing
  // and not a second one.
  tabs.AddTab(path, false, true, kPlainTab);
  tabs.SetSubName(QStringLiteral("Sheet 1"));
  // The empty path keeps the name; the call puts points in the layout tab and marks it modified,
  // so the close has something to ask about.
  FillCurrent(QString(), true);
  ASSERT_EQ(tabs.GetCount(), 2);
  boxes.QueueAnswer(IDNO);

  Run(kSlashDXS);

  // Two tabs become one, and the one left must be a drawing tab without a sub name; a layout left
  // behind would belong to no open drawing.
  ASSERT_EQ(tabs.GetCount(), 1);
  EXPECT_TRUE(tabs.IsDrawingTab(0));
  EXPECT_TRUE(tabs.GetTabRecord(0, true).subName.isEmpty());
  EXPECT_TRUE(IsCleared());
}

TEST_F(DrawingCommandsTest, RemovingAllWithoutAskingLeavesOurDrawingFileWritable) {
  const QString path = PathFor(PathKind::good, QStringLiteral("held.zqd"));
  FillCurrent(path, false);
  // The save locked the drawing for this copy.
  ASSERT_TRUE(document.IsLockedBySession());
  const QFileDevice::Permissions writable = QFileDevice::WriteOwner | QFileDevice::WriteUser;
  // Takes the write permission away, so finding it set at the end proves the command gave it back.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) & ~writable));
  document.AddTab(PathFor(PathKind::good, QStringLiteral("second.zqd")), true);
  FillCurrent(PathFor(PathKind::good, QStringLiteral("second.zqd")), true);
  document.SwitchDrawingTab(1, 0);
  // Makes the macro's entity list refer to an object that the command is about to remove; the list
  // must be empty afterwards, or it would still refer to that object.
  GetMacroProcessor().SetEntityListToObject(document.GetObjects().GetAt(0));
  boxes.ClearShown();

  Run(kDotDX2);

  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(QFile::permissions(path) & writable, writable);
  EXPECT_EQ(document.GetDrawingTabs().GetCount(), 1);
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(GetMacroProcessor().GetEntityList().empty());
}

}  // namespace drawing_commands_test
