// Drawing locks in use: opening and saving under a name lock the drawing for
// this copy, another copy's lock shows in the title and refuses saves over
// its file, and removing the tab or closing the document lets go of it.
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "app/DrawingLockFile.h"
#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "config/TempSaver.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// The pop-up warnings as the main window would show them.
class WarningServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
  bool ShowWarningDialog(const QString& text, int& /*style*/) override {
    warnings.append(text);
    return false;
  }
  QStringList warnings;
};

// Records the prompt and the save's lock question and refusal, which the
// frame's document would show as boxes.
class PromptDoc : public CVantroDoc, public DocumentQuestions {
public:
  PromptDoc() { SetQuestions(this); }
  void SetPromptText(const QString& text) override { prompts.append(text); }
  bool AskSaveOverOwnLock(const QString& question) override {
    told.append(question);
    return agree;
  }
  void TellSaveRefusedByLock(const QString& text) override { told.append(text); }
  QStringList prompts;
  QStringList told;
  bool agree = false;
};

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void AddLine(CVantroDoc& doc, double x) {
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  line->AddVertex(CFPoint(x, 0.0));
  line->AddVertex(CFPoint(x + 1.0, 1.0));
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  add.Add(std::move(line));
  add.Commit();
}

// A lock of a copy that runs on another host under another user.
void WriteForeignLock(const QString& drawing) {
  QFile file(DrawingLockFile::LockFileName(drawing));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("77@far-host/%1:far-host/ann\n")
                 .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
                 .toUtf8());
}

class DocumentLocks : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_config.FileLocking = 1;
    m_config.WarningLoadReadOnly = 2;
  }
  void TearDown() override {
    m_config.FileLocking = m_fileLocking;
    m_config.WarningLoadReadOnly = m_warningMode;
    SetConfigServices(m_previousServices);
  }

  QString Path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

  Settings& m_config = *GetSettingValues();
  // Tab switches read settings files back into the configuration, which clamps the limits.
  CTemp::Saver<double> m_widthLimit{&m_config.WidthLimit};
  CTemp::Saver<double> m_heightLimit{&m_config.HeightLimit};
  const int m_fileLocking = m_config.FileLocking;
  const int m_warningMode = m_config.WarningLoadReadOnly;
  WarningServices m_services;
  ConfigServices* m_previousServices = SetConfigServices(&m_services);
  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

}  // namespace

TEST_F(DocumentLocks, SavedAndOpenedDrawingsAreLockedForThisCopy) {
  const QString plan = Path("plan.zqd");
  const QString renamed = Path("renamed.zqd");
  {
    CVantroDoc first;
    m_context.SetCurrentDocument(&first);
    AddLine(first, 0);
    ASSERT_TRUE(first.SaveDrawingFile(plan, false, 11));
    first.SetPathName(plan);
    EXPECT_TRUE(first.IsLockedBySession());

    // Saved under a new name: the new name is locked, the old one let go.
    ASSERT_TRUE(first.SaveDrawingFile(renamed, false, 11));
    first.SetPathName(renamed);
    EXPECT_TRUE(first.IsLockedBySession());
    EXPECT_FALSE(first.IsDrawingLocked(plan));

    // A second document opens the old name and locks it for itself.
    CVantroDoc second;
    m_context.SetCurrentDocument(&second);
    ASSERT_TRUE(second.OpenDrawingFile(plan));
    EXPECT_TRUE(second.IsLockedBySession());
    EXPECT_EQ(second.GetTitle(), QStringLiteral("plan.zqd"));
    // A drawing tab removed takes its lock along; the other tab's drawing is not locked.
    second.AddTab(Path("other.zqd"), true);
    second.GetDrawingTabs().RemoveTab(0);
    EXPECT_FALSE(second.IsDrawingLocked(plan));
    m_context.SetCurrentDocument(nullptr);
    EXPECT_TRUE(m_services.warnings.isEmpty());
  }
  // The closed document released what it held.
  EXPECT_FALSE(QFile::exists(DrawingLockFile::LockFileName(renamed)));

  // Without "FileLocking" the drawing is locked all the same: another
  // running copy must learn who has it open.
  m_config.FileLocking = 0;
  CVantroDoc third;
  m_context.SetCurrentDocument(&third);
  ASSERT_TRUE(third.OpenDrawingFile(plan));
  EXPECT_TRUE(third.IsLockedBySession());
  m_context.SetCurrentDocument(nullptr);
}

TEST_F(DocumentLocks, AnotherCopysDrawingOpensLockedAndIsNotWrittenOver) {
  const QString plan = Path("plan.zqd");
  {
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    AddLine(writer, 0);
    m_config.FileLocking = 0;
    ASSERT_TRUE(writer.SaveDrawingFile(plan, false, 11));
    m_config.FileLocking = 1;
  }
  WriteForeignLock(plan);
  const QByteArray lockBefore = ReadFile(DrawingLockFile::LockFileName(plan));
  const QByteArray drawingBefore = ReadFile(plan);

  PromptDoc doc;
  m_context.SetCurrentDocument(&doc);
  ASSERT_TRUE(doc.OpenDrawingFile(plan));
  ASSERT_EQ(m_services.warnings.size(), 1);
  EXPECT_EQ(m_services.warnings[0],
            QStringLiteral("%1 is currently in use by far-host/ann.\nYou will not be able to "
                           "save to this file name.")
                .arg(plan));
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("plan.zqd (Locked) "));
  EXPECT_FALSE(doc.IsLockedBySession());
  EXPECT_EQ(ReadFile(DrawingLockFile::LockFileName(plan)), lockBefore);

  // Saving over it is refused with the holder named; the file stays as it was.
  AddLine(doc, 5);
  EXPECT_FALSE(doc.SaveDrawingFile(plan, false, 11));
  EXPECT_EQ(ReadFile(plan), drawingBefore);
  EXPECT_TRUE(m_boxes.Shown().empty()) << "the frame's document shows it";
  ASSERT_EQ(doc.told.size(), 1);
  EXPECT_EQ(doc.told[0], QStringLiteral("!!! Warning !!!   << %1 >>\n\nThis file is locked by < "
                                        "far-host/ann >.\n\nYou may try saving again under a different "
                                        "name.")
                             .arg(plan));
  ASSERT_EQ(doc.prompts.size(), 1);
  EXPECT_TRUE(doc.prompts[0].startsWith(QStringLiteral("!!! Warning !!!   << [%1] >>").arg(plan)));
  EXPECT_TRUE(doc.IsModified());
  // Under another name it saves, and that name is ours.
  const QString copy = Path("copy.zqd");
  ASSERT_TRUE(doc.SaveDrawingFile(copy, false, 11));
  EXPECT_TRUE(DrawingLockFile::IsOwnedBy(copy, doc.GetLockOwnerId()));
  EXPECT_EQ(ReadFile(DrawingLockFile::LockFileName(plan)), lockBefore);

  // A lock of the same user (another copy of this user's) asks first.
  QFile::remove(DrawingLockFile::LockFileName(plan));
  CVantroDoc mine;
  ASSERT_TRUE(mine.CreateDrawingLock(plan));
  doc.told.clear();
  doc.agree = false;
  EXPECT_FALSE(doc.SaveDrawingFile(plan, false, 11));
  EXPECT_EQ(ReadFile(plan), drawingBefore);
  EXPECT_EQ(doc.told, QStringList{QStringLiteral("This drawing is locked by you. Would you like to save to it anyway?")});
  EXPECT_TRUE(m_boxes.Shown().empty());
  doc.agree = true;
  EXPECT_TRUE(doc.SaveDrawingFile(plan, false, 11));
  EXPECT_NE(ReadFile(plan), drawingBefore);
  EXPECT_TRUE(DrawingLockFile::IsOwnedBy(plan, mine.GetLockOwnerId()));
  m_context.SetCurrentDocument(nullptr);
}

TEST_F(DocumentLocks, TitleFollowsTheCurrentTab) {
  CVantroDoc doc;
  m_context.SetCurrentDocument(&doc);
  const QString plan = Path("plan.zqd");
  WriteForeignLock(plan);
  doc.SetPathName(plan);
  doc.SetModifiedFlag(true);
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("plan.zqd (Locked) *"));
  const int second = doc.AddTab(Path("site.zqd"), true);
  doc.SwitchDrawingTab(0, second);
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("site.zqd"));
  doc.SwitchDrawingTab(second, 0);
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("plan.zqd (Locked) *"));
  // A layout shows its drawing.
  CDrawObjectArray none;
  const int layout = doc.AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
  doc.SwitchDrawingTab(0, layout);
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("plan.zqd (Locked) "));
  m_context.SetCurrentDocument(nullptr);
}
