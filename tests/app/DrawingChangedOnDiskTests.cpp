// A save never replaces a drawing's file that someone changed on disk since
// this copy loaded or saved it without asking: what counts as a change, what
// each answer keeps, and what the copy remembers after its own saves.
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "app/DrawingDiskState.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "support/DrawingFileSteps.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace drawing_changed_on_disk_test {

using drawing_file_steps::AddLine;
using drawing_file_steps::ReadBytes;

// The document with the save's question answered as the test says.
class AskedDoc : public CVantroDoc, public DocumentQuestions {
public:
  AskedDoc() { SetQuestions(this); }
  bool AskSaveOverChangedFile(const QString& question) override {
    asked.append(question);
    return agree;
  }
  QStringList asked;
  bool agree = false;
};

// What another program does to the file while the drawing is open.
struct OutsideChange {
  const char* name;
  std::function<void(const QString&)> apply;
  bool changed;  // a save is to ask
};

void ReplaceThroughRename(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  ASSERT_TRUE(file.commit());
}

class DrawingChangedOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_plan = m_folder.filePath(QStringLiteral("plan.zqd"));
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    AddLine(writer, 0.0);
    ASSERT_TRUE(writer.SaveDrawingFile(m_plan, false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
  }
  void TearDown() override { m_context.SetCurrentDocument(nullptr); }

  QTemporaryDir m_folder;
  QString m_plan;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(DrawingChangedOnDisk, ASaveAsksOnlyWhenTheFileChangedAndEachAnswerKeepsItsSide) {
  const OutsideChange changes[] = {
      {"left alone", [](const QString&) {}, false},
      {"another copy's save (a new file renamed over it)",
       [](const QString& path) { ReplaceThroughRename(path, ReadBytes(path)); }, true},
      {"written in place, same size, a second later",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         const QDateTime before = file.fileTime(QFileDevice::FileModificationTime);
         const QByteArray bytes = file.readAll();
         file.seek(0);
         file.write(bytes);
         file.flush();
         ASSERT_TRUE(file.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime));
       },
       true},
      {"grown by a byte",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("x");
       },
       true},
      {"removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, false},
  };
  const QByteArray original = ReadBytes(m_plan);
  for (const OutsideChange& change : changes) {
    for (const bool agree : {false, true}) {
      SCOPED_TRACE(std::string(change.name) + (agree ? ", answered Yes" : ", answered No"));
      ReplaceThroughRename(m_plan, original);
      AskedDoc doc;
      m_context.SetCurrentDocument(&doc);
      ASSERT_TRUE(doc.OpenDrawingFile(m_plan));
      AddLine(doc, 5.0);
      change.apply(m_plan);
      const QByteArray outside = ReadBytes(m_plan);
      doc.agree = agree;
      const bool saved = doc.SaveDrawingFile(m_plan, false, CVantroDoc::kOwnVersion);
      if (!change.changed) {
        EXPECT_TRUE(saved);
        EXPECT_TRUE(doc.asked.isEmpty());
      } else {
        ASSERT_EQ(doc.asked.size(), 1);
        EXPECT_EQ(
            doc.asked[0],
            m_plan + QStringLiteral("\n\nThis file was changed on disk after it was loaded or last saved "
                                    "here, by another program or another copy of this program.\n\nSave "
                                    "over it anyway?\n\nYes = Replace the file on disk with this "
                                    "drawing\nNo = Cancel Save (the file on disk stays as it is)"));
        EXPECT_EQ(saved, agree);
        if (!agree) {
          EXPECT_EQ(ReadBytes(m_plan), outside) << "No leaves the other program's file";
          EXPECT_TRUE(doc.IsModified());
        }
      }
      if (saved) {
        EXPECT_NE(ReadBytes(m_plan), outside);
        EXPECT_FALSE(doc.IsModified());
        // The copy's own save is what it remembers: the next save asks nothing.
        doc.asked.clear();
        AddLine(doc, 9.0);
        EXPECT_TRUE(doc.SaveDrawingFile(m_plan, false, CVantroDoc::kOwnVersion));
        EXPECT_TRUE(doc.asked.isEmpty());
      }
      EXPECT_TRUE(m_boxes.Shown().empty());
      m_context.SetCurrentDocument(nullptr);
    }
  }
}

TEST_F(DrawingChangedOnDisk, OnlyTheRememberedFileIsGuarded) {
  AskedDoc doc;
  m_context.SetCurrentDocument(&doc);
  ASSERT_TRUE(doc.OpenDrawingFile(m_plan));
  EXPECT_EQ(doc.GetRememberedDiskState().path, m_plan);
  EXPECT_TRUE(doc.GetRememberedDiskState().SameFileAs(DrawingDiskState::Of(m_plan)));

  // Saved under a new name, the drawing goes by that name: its file is the one remembered.
  const QString copy = m_folder.filePath(QStringLiteral("copy.zqd"));
  ASSERT_TRUE(doc.SaveDrawingFile(copy, false, CVantroDoc::kOwnVersion));
  EXPECT_EQ(doc.GetRememberedDiskState().path, copy);
  // A selection saved elsewhere leaves the remembered file as it is.
  const QString part = m_folder.filePath(QStringLiteral("part.zqd"));
  ASSERT_TRUE(doc.SaveDrawingFile(part, true, CVantroDoc::kOwnVersion));
  EXPECT_EQ(doc.GetRememberedDiskState().path, copy);

  // The old name changed on disk is none of the new name's business; the
  // remembered one changed is, by any spelling of its path.
  ReplaceThroughRename(m_plan, ReadBytes(m_plan));
  EXPECT_TRUE(doc.MayReplaceOnDisk(copy));
  ReplaceThroughRename(copy, ReadBytes(copy));
  EXPECT_FALSE(doc.MayReplaceOnDisk(m_folder.path() + QStringLiteral("/./sub/../copy.zqd")));
  EXPECT_EQ(doc.asked.size(), 1);
}

TEST_F(DrawingChangedOnDisk, ADxfDrawingIsAskedForBeforeItsWriterStarts) {
  const QString dxf = m_folder.filePath(QStringLiteral("plan.dxf"));
  {
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    AddLine(writer, 0.0);
    ASSERT_TRUE(writer.SaveDrawingFile(dxf, false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
  }
  AskedDoc doc;
  m_context.SetCurrentDocument(&doc);
  ASSERT_TRUE(doc.OpenDrawingFile(dxf));
  AddLine(doc, 5.0);
  ReplaceThroughRename(dxf, ReadBytes(dxf) + "999\nanother program's line\n");
  const QByteArray outside = ReadBytes(dxf);
  EXPECT_FALSE(doc.SaveDrawingFile(dxf, false, CVantroDoc::kOwnVersion));
  ASSERT_EQ(doc.asked.size(), 1);
  EXPECT_TRUE(doc.asked[0].startsWith(dxf + QStringLiteral("\n\nThis file was changed on disk")));
  EXPECT_EQ(ReadBytes(dxf), outside);
  doc.agree = true;
  EXPECT_TRUE(doc.SaveDrawingFile(dxf, false, CVantroDoc::kOwnVersion));
  EXPECT_NE(ReadBytes(dxf), outside);
  // Written by this copy, it is what the copy remembers.
  doc.asked.clear();
  EXPECT_TRUE(doc.SaveDrawingFile(dxf, false, CVantroDoc::kOwnVersion));
  EXPECT_TRUE(doc.asked.isEmpty());
  EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace drawing_changed_on_disk_test
