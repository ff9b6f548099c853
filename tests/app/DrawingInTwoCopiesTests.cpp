// One drawing open in two running copies of the program (this test program
// started again as the first copy): the second is told who has it open, gets
// it read-only under that name, and no save of either is lost without a word.
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "app/DrawingLockFile.h"
#include "config/ConfigServices.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "support/DrawingFileSteps.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace drawing_in_two_copies_test {

const char kPeerVariable[] = "TV_TEST_PEER_COPY_DRAWING";
constexpr int kPeerWaitMs = 60000;

using drawing_file_steps::AddLine;
using drawing_file_steps::ReadBytes;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The first running copy: this program running only the peer test below,
// which opens the drawing as the program does and then saves or ends on the
// parent's word.
class PeerCopy {
public:
  explicit PeerCopy(const QString& drawing) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPeerVariable), drawing);
    // The peer runs its one test whatever sharding or report file this run uses.
    for (const char* name : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_OUTPUT", "GTEST_FILTER"})
      environment.remove(QString::fromLatin1(name));
    m_process.setProcessEnvironment(environment);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=DrawingPeerCopy.DISABLED_OpensSavesAndEndsWhenTold")});
  }
  ~PeerCopy() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(kPeerWaitMs);
    }
  }
  PeerCopy(const PeerCopy&) = delete;
  PeerCopy& operator=(const PeerCopy&) = delete;

  // The rest of the first line the peer writes with the prefix; empty when
  // none came before the peer ended or the bound passed.
  QString WaitFor(const QString& prefix) {
    const QDeadlineTimer deadline(kPeerWaitMs);
    while (!deadline.hasExpired()) {
      while (m_process.canReadLine()) {
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (line.startsWith(prefix))
          return line.mid(prefix.size());
      }
      if (m_process.state() == QProcess::NotRunning)
        break;
      m_process.waitForReadyRead(int(deadline.remainingTime()));
    }
    return QString();
  }

  void Tell(const char* word) {
    m_process.write(word);
    m_process.write("\n");
    m_process.waitForBytesWritten(kPeerWaitMs);
  }

  // Tells the peer to end as a copy that closes; true when it exited cleanly.
  bool End() {
    Tell("end");
    m_process.closeWriteChannel();
    return m_process.waitForFinished(kPeerWaitMs) && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0;
  }

  // Ends the peer the hard way, as a crash would: it releases nothing.
  bool Kill() {
    m_process.kill();
    return m_process.waitForFinished(kPeerWaitMs);
  }

private:
  QProcess m_process;
};

// The pop-up warnings as the main window shows them.
class PopupWarnings : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
  bool ShowWarningDialog(const QString& text, int& /*style*/) override {
    shown.append(text);
    return false;
  }
  QStringList shown;
};

// The second copy's document: its save questions and refusals recorded and
// answered as the test says, as the frame's boxes would be.
class SecondCopy : public CVantroDoc, public DocumentQuestions {
public:
  SecondCopy() { SetQuestions(this); }
  bool AskSaveOverOwnLock(const QString& question) override {
    asked.append(question);
    return saveOverLock;
  }
  void TellSaveRefusedByLock(const QString& text) override { asked.append(text); }
  bool AskSaveOverChangedFile(const QString& question) override {
    asked.append(question);
    return saveOverChange;
  }
  QStringList asked;
  bool saveOverLock = false;
  bool saveOverChange = false;
};

class DrawingInTwoCopies : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    // The settings a new user starts with: no "FileLocking", the warning as a pop-up.
    m_config.FileLocking = 0;
    m_config.WarningLoadReadOnly = 2;
  }
  void TearDown() override {
    m_context.SetCurrentDocument(nullptr);
    SetConfigServices(m_previousServices);
  }

  Settings& m_config = *GetSettingValues();
  CTemp::Saver<int> m_fileLocking{&m_config.FileLocking};
  CTemp::Saver<int> m_warningMode{&m_config.WarningLoadReadOnly};
  PopupWarnings m_warnings;
  ConfigServices* m_previousServices = SetConfigServices(&m_warnings);
  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

// Runs only inside the peer process started by the test below.
TEST(DrawingPeerCopy, DISABLED_OpensSavesAndEndsWhenTold) {
  const QString drawing = qEnvironmentVariable(kPeerVariable);
  ASSERT_FALSE(drawing.isEmpty());
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  CVantroDoc document;
  context.SetCurrentDocument(&document);
  ASSERT_TRUE(document.OpenDrawingFile(drawing));
  Say("OPENED " + document.GetLockOwnerId().toStdString());
  for (std::string line; std::getline(std::cin, line) && line == "save";) {
    AddLine(document, 100.0);
    Say(document.SaveDrawingFile(drawing, false, CVantroDoc::kOwnVersion) ? "SAVED yes" : "SAVED no");
  }
  context.SetCurrentDocument(nullptr);
}

TEST_F(DrawingInTwoCopies, TheSecondIsToldOpensItReadOnlyAndLosesNoSaveWithoutAsking) {
  const QString plan = m_folder.filePath(QStringLiteral("plan.zqd"));
  {
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    AddLine(writer, 0.0);
    ASSERT_TRUE(writer.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
  }
  ASSERT_FALSE(DrawingLockFile::Exists(plan)) << "the writer let go of it when it ended";

  PeerCopy first(plan);
  const QString owner = first.WaitFor(QStringLiteral("OPENED "));
  ASSERT_FALSE(owner.isEmpty()) << "the first copy did not open the drawing";
  DrawingLockFile::Holder holder;
  ASSERT_TRUE(DrawingLockFile::Read(plan, holder));
  EXPECT_EQ(holder.owner, owner);

  // The second copy opens it: told who has it, and the title says it is locked.
  SecondCopy second;
  m_context.SetCurrentDocument(&second);
  ASSERT_TRUE(second.OpenDrawingFile(plan));
  ASSERT_EQ(m_warnings.shown.size(), 1);
  EXPECT_EQ(m_warnings.shown[0],
            QStringLiteral("%1 is currently in use by %2.\nYou will not be able to save to this file name.")
                .arg(plan, second.GetUserText()));
  EXPECT_EQ(second.GetTitle(), QStringLiteral("plan.zqd (Locked) "));
  EXPECT_FALSE(second.IsLockedBySession());
  ASSERT_TRUE(DrawingLockFile::Read(plan, holder));
  EXPECT_EQ(holder.owner, owner) << "the first copy's lock stays as it was";

  // Its save under that name is refused: the same user is asked first, and No keeps the file.
  AddLine(second, 5.0);
  const QByteArray original = ReadBytes(plan);
  EXPECT_FALSE(second.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  EXPECT_EQ(
      second.asked,
      QStringList{QStringLiteral("This drawing is locked by you. Would you like to save to it anyway?")});
  EXPECT_EQ(ReadBytes(plan), original);
  EXPECT_TRUE(second.IsModified());

  // The first copy saves its work.
  first.Tell("save");
  ASSERT_EQ(first.WaitFor(QStringLiteral("SAVED ")), QStringLiteral("yes"));
  const QByteArray firstsWork = ReadBytes(plan);
  ASSERT_NE(firstsWork, original);

  // The user of the second copy saves over the lock after all: the file
  // changed since it was loaded, so that is asked too, and No keeps the first's save.
  second.asked.clear();
  second.saveOverLock = true;
  EXPECT_FALSE(second.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  ASSERT_EQ(second.asked.size(), 2);
  EXPECT_TRUE(second.asked[1].startsWith(plan + QStringLiteral("\n\nThis file was changed on disk")))
      << second.asked[1].toStdString();
  EXPECT_EQ(ReadBytes(plan), firstsWork);
  EXPECT_TRUE(second.IsModified());

  // The first copy ends and lets go of the drawing.
  ASSERT_TRUE(first.End());
  EXPECT_FALSE(DrawingLockFile::Exists(plan));

  // Without the lock the change on disk is still asked; Yes replaces it and
  // the second copy now holds the drawing.
  second.asked.clear();
  second.saveOverLock = false;
  second.saveOverChange = true;
  EXPECT_TRUE(second.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  ASSERT_EQ(second.asked.size(), 1);
  EXPECT_TRUE(second.asked[0].contains(QStringLiteral("This file was changed on disk")));
  EXPECT_NE(ReadBytes(plan), firstsWork);
  EXPECT_TRUE(second.IsLockedBySession());
  EXPECT_FALSE(second.IsModified());
  // Its own save is what the file holds now: the next save asks nothing.
  second.asked.clear();
  AddLine(second, 9.0);
  EXPECT_TRUE(second.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  EXPECT_TRUE(second.asked.isEmpty());
  EXPECT_TRUE(m_boxes.Shown().empty()) << "every question went through the document's seams";
}

TEST_F(DrawingInTwoCopies, ALockLeftByACopyThatWasKilledIsTakenOverAtTheNextOpening) {
  const QString plan = m_folder.filePath(QStringLiteral("plan.zqd"));
  {
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    AddLine(writer, 0.0);
    ASSERT_TRUE(writer.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
  }
  PeerCopy first(plan);
  const QString owner = first.WaitFor(QStringLiteral("OPENED "));
  ASSERT_FALSE(owner.isEmpty()) << "the first copy did not open the drawing";
  ASSERT_TRUE(first.Kill());
  DrawingLockFile::Holder holder;
  ASSERT_TRUE(DrawingLockFile::Read(plan, holder));
  ASSERT_EQ(holder.owner, owner) << "a killed copy cannot release its lock";

  // Nobody holds the drawing any more: it opens as this copy's own, without a warning.
  SecondCopy second;
  m_context.SetCurrentDocument(&second);
  ASSERT_TRUE(second.OpenDrawingFile(plan));
  EXPECT_TRUE(m_warnings.shown.isEmpty());
  EXPECT_EQ(second.GetTitle(), QStringLiteral("plan.zqd"));
  EXPECT_TRUE(second.IsLockedBySession());
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("plan.zqd"), QStringLiteral("plan.~ZQ")}));
  AddLine(second, 5.0);
  EXPECT_TRUE(second.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  EXPECT_TRUE(second.asked.isEmpty());
}

}  // namespace drawing_in_two_copies_test
