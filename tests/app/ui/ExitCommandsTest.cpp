// Ending the program from the main window: ".DREXIT" and ".DREXIT2", picked
// and from a macro, and "QU". A modified drawing is never closed unsaved
// behind the user: a save that is cancelled or fails keeps the program running.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/Startup.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "entities/CDrawObject.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "support/SettingsSnapshot.h"
#include "util/UtilServices.h"
#include "util/CommandIds.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

void AddLine(CVantroDoc& doc, double x) {
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  line->AddVertex(CFPoint(x, 0.0));
  line->AddVertex(CFPoint(x + 1.0, 1.0));
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  add.Add(std::move(line));
  add.Commit();
}

class ExitCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    GetConfiguration()->IncSave = 0;
    GetConfiguration()->FileLocking = 0;
    GetConfiguration()->DrawingPath = m_folder.path() + u'/';
    // A file where a folder should be: no one, root included, saves below it.
    QFile blocker(m_folder.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
    m_frame->resize(1000, 700);
    m_frame->show();
    m_clock.Advance(300);
  }
  void TearDown() override {
    GetMacroProcessor().ClearExitRequest();
    GetCommandProcessor().EndCommands();
    GetCommandProcessor().SetInputText(QString());
    m_frame.reset();
  }

  CVantroDoc& Doc() { return CVantroDoc::Whole(m_frame->Document()); }
  // A drawing with a line, changed since it was saved (or never saved).
  void ModifiedDrawing(const QString& path) {
    AddLine(Doc(), 0);
    Doc().SetPathName(path);
    Doc().SetModifiedFlag(true);
  }
  void Settle() {
    for (int i = 0; i < 10; ++i) {
      QCoreApplication::processEvents();
      m_clock.Advance(5);
    }
  }
  void Type(const QString& text) {
    for (const QChar c : text) {
      if (c == u'\r')
        QTest::keyClick(&m_frame->View(), Qt::Key_Return);
      else
        QTest::keyClicks(&m_frame->View(), QString(c));
      QCoreApplication::processEvents();
    }
    Settle();
  }
  // The menu's way: the command by its id.
  void Send(quint32 id) {
    m_frame->SendCommand(int(id));
    Settle();
  }
  void RunMacro(const QString& text) {
    RunMacroText(text);
    for (int turn = 0; GetMacroProcessor().IsActive() && turn < 2000; ++turn)
      Settle();
    ASSERT_FALSE(GetMacroProcessor().IsActive()) << "the macro did not end";
    Settle();
  }
  [[nodiscard]] bool Running() const { return m_frame->isVisible(); }
  [[nodiscard]] QStringList Texts() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts << box.text;
    return texts;
  }

  SettingsSnapshot m_settings;
  QTemporaryDir m_folder;
  ManualTimerClock m_clock;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_fileScope{m_files};
  std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace

TEST_F(ExitCommandsTest, ExitWithAnEmptyDrawingEndsAtOnceWithoutAQuestion) {
  Send(CommandIds::kDotDREXIT);
  EXPECT_FALSE(Running());
}

TEST_F(ExitCommandsTest, TheExitQuestionAndTheSaveQuestion) {
  AddLine(Doc(), 0);
  Doc().SetModifiedFlag(false);
  // Anything but Yes to the exit question keeps the program.
  for (const int answer : {IDNO, IDCANCEL}) {
    m_boxes.QueueAnswer(answer);
    Send(CommandIds::kDotDREXIT);
    EXPECT_TRUE(Running());
  }
  EXPECT_EQ(Texts(), QStringList(2, QStringLiteral("Are you sure you want to exit Trelvar Pro?")));

  // Modified: ".DREXIT2" asks only about saving; Cancel stays, No ends
  // without asking a second time at the close.
  m_boxes.ClearShown();
  Doc().SetModifiedFlag(true);
  m_boxes.QueueAnswer(IDCANCEL);
  Send(CommandIds::kDotDREXIT2);
  EXPECT_TRUE(Running());
  m_boxes.QueueAnswer(IDNO);
  Send(CommandIds::kDotDREXIT2);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Texts(), QStringList(2, QStringLiteral("Do you want to save the current drawing?")));
}

TEST_F(ExitCommandsTest, AMacroThatCancelsTheSaveAndExitsKeepsTheModifiedDrawing) {
  tv::InstallMacroProcessor();
  const auto remove = qScopeGuard([] { tv::RemoveMacroProcessor(); });
  ModifiedDrawing(m_folder.filePath(QStringLiteral("plan.zqd")));
  // "DS" cancelled in its dialog, then ".DREXIT2": the save question is asked
  // for real; Yes runs the save again, which is cancelled again.
  m_files.QueueCancel();
  m_files.QueueCancel();
  m_boxes.QueueAnswer(IDYES);
  RunMacro(QStringLiteral("DS;.DREXIT2;"));
  Settle();
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(m_files.PendingAnswers(), 0u) << "both saves showed their dialog";
  EXPECT_EQ(Texts(), QStringList{QStringLiteral("Do you want to save the current drawing?")});

  // A box the user closes without an answer is no "No" either.
  m_boxes.ClearShown();
  m_boxes.QueueAnswer(IDOK);
  RunMacro(QStringLiteral(".DREXIT2;"));
  EXPECT_TRUE(Running());
  EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("plan.zqd"))));

  // Saved this time: the program ends after the macro's step.
  m_boxes.ClearShown();
  m_boxes.QueueAnswer(IDYES);
  m_files.QueueAnswer(m_folder.filePath(QStringLiteral("plan.zqd")));
  RunMacro(QStringLiteral(".DREXIT2;"));
  Settle();
  EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("plan.zqd"))));
  EXPECT_FALSE(Running());
}

TEST_F(ExitCommandsTest, QuitWithASaveThatFailsKeepsTheProgramAndShowsWhy) {
  const QString bad = m_folder.filePath(QStringLiteral("blocked/plan.zqd"));
  ModifiedDrawing(bad);
  m_files.QueueAnswer(bad);
  Type(QStringLiteral("QU\rY\r"));
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(m_files.PendingAnswers(), 0u) << "the save ran";
  ASSERT_FALSE(m_boxes.Shown().empty()) << "the failed save is told";
  EXPECT_EQ(GetCommandProcessor().GetCurrentCommand(), nullptr) << "the quit command ended";

  // Saved where it can be: the program ends.
  m_boxes.ClearShown();
  const QString good = m_folder.filePath(QStringLiteral("plan.zqd"));
  m_files.QueueAnswer(good);
  Type(QStringLiteral("QU\rY\r"));
  EXPECT_TRUE(QFile::exists(good));
  EXPECT_FALSE(Running());
}

TEST_F(ExitCommandsTest, QuitWithoutSavingAsksAtTheCloseAndContinueStays) {
  ModifiedDrawing(m_folder.filePath(QStringLiteral("plan.zqd")));
  Type(QStringLiteral("QU\rN\rC\r"));
  EXPECT_TRUE(Running());
  EXPECT_EQ(GetCommandProcessor().GetCurrentCommand(), nullptr);
  EXPECT_TRUE(m_boxes.Shown().empty());
  // Quit: the close asks about the modified drawing; Cancel keeps it.
  m_boxes.QueueAnswer(IDCANCEL);
  Type(QStringLiteral("QU\rN\rQ\r"));
  EXPECT_TRUE(Running());
  EXPECT_EQ(Texts(), QStringList{QStringLiteral("Do you want to save the current drawing?")});
}

TEST_F(ExitCommandsTest, QuitFromAMacroEndsOnlyAfterItsSaveWorked) {
  tv::InstallMacroProcessor();
  const auto remove = qScopeGuard([] { tv::RemoveMacroProcessor(); });
  // The save goes under the drawing's own name in the drawing folder; below
  // a plain file it fails, and "Q" then does not end the program.
  ModifiedDrawing(m_folder.filePath(QStringLiteral("blocked/plan.zqd")));
  RunMacro(QStringLiteral("QU,Y,!,Q;"));
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_NE(GetCommandProcessor().GetCurrentCommand(), nullptr) << "the quit command still asks";
  GetCommandProcessor().EndCommands();

  m_boxes.ClearShown();
  Doc().SetPathName(m_folder.filePath(QStringLiteral("plan.zqd")));
  RunMacro(QStringLiteral("QU,Y,!,Q;"));
  Settle();
  EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("plan.zqd"))));
  EXPECT_FALSE(Running());
}

// "QU" over a changed drawing offers the save first; over drawings with
// nothing to save it asks only whether to quit.
TEST_F(ExitCommandsTest, QuitOffersTheSaveOnlyForAChangedDrawing) {
  ModifiedDrawing(m_folder.filePath(QStringLiteral("plan.zqd")));
  Type(QStringLiteral("QU\r"));
  CCommand* quit = GetCommandProcessor().GetCurrentCommand();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->GetPrompt(), QStringLiteral("Save Current Drawing?  ( _[Y]_ / _[N]_ ) >"));
  Type(QStringLiteral("N\rC\r"));
  EXPECT_TRUE(Running());

  Doc().SetModifiedFlag(false);
  Type(QStringLiteral("QU\r"));
  quit = GetCommandProcessor().GetCurrentCommand();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->GetPrompt(), QStringLiteral("[Q]uit  [C]ontinue  [E]nvironment.save>>"));
  Type(QStringLiteral("Q\r"));
  EXPECT_FALSE(Running());
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// A drawing reopened and only zoomed and panned is no changed drawing:
// quitting asks nothing about saving it.
TEST_F(ExitCommandsTest, ZoomingAReopenedDrawingLeavesNothingToSave) {
  const QString path = m_folder.filePath(QStringLiteral("plan.zqd"));
  AddLine(Doc(), 0);
  ASSERT_TRUE(Doc().SaveDrawingFile(path, false, CVantroDoc::kOwnVersion));
  Send(CommandIds::kDotSAVEBEFORE);
  ASSERT_TRUE(Doc().IsEmpty());
  ASSERT_TRUE(Doc().OpenDrawingFile(path));
  Doc().SetPathName(path);
  ASSERT_FALSE(Doc().IsModified());
  for (const char* zoom : {"ZA\r", "ZI\r", "ZO\r", "ZP\r"})
    Type(QString::fromLatin1(zoom));
  QTest::mouseMove(&m_frame->View(), QPoint(300, 300));
  QWheelEvent wheel(QPointF(300, 300), m_frame->View().mapToGlobal(QPointF(300, 300)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&m_frame->View(), &wheel);
  Settle();
  EXPECT_FALSE(Doc().IsModified());
  Type(QStringLiteral("QU\r"));
  CCommand* quit = GetCommandProcessor().GetCurrentCommand();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->GetPrompt(), QStringLiteral("[Q]uit  [C]ontinue  [E]nvironment.save>>"));
  Type(QStringLiteral("Q\r"));
  EXPECT_FALSE(Running());
  EXPECT_TRUE(m_boxes.Shown().empty());
}
