// The bug report's attachment list through a stand-in xdg-email: the job file
// of every open drawing tab goes with each drawing (a changed or untitled one
// as a copy) and no file of the user's is written; one tab gives the message.
#include "support/MailStub.h"
#include "support/ProgramHarness.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "app/DrawingTransaction.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/BugReport.h"
#include "settings/commands/BugReportDialog.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace bug_report_attachments_test {

// The user's files below the folder with their bytes; the open drawings' lock
// files ("*.~ZQ") come and go with their tabs.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.fileName().endsWith(QLatin1String(".~ZQ")))
      continue;
    files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
  }
  return files;
}

int ObjectsInFile(const QString& path) {
  CVantroDoc document;
  return document.LoadNativeDrawing(path) ? document.GetObjectCount() : -1;
}

class BugReportAttachmentsTest : public testing::Test {
protected:
  BugReportAttachmentsTest() {
    QDir().mkpath(Folder("drawings"));
    QDir().mkpath(Folder("autosave"));
    m_harness.Set(&Settings::DrawingPath, Folder("drawings"));
    m_harness.Set(&Settings::AutoSavePath, Folder("autosave"));
    GetConfiguration()->JobFileName = QStringLiteral("Default.zqj");
    WriteRegKeyInt(kBugNumberKey, 0);
    QDir(CBugReportDialog::ReportFolder()).removeRecursively();
    // The user's own job file, of another job: the report must not rewrite it.
    QFile job(Folder("drawings") + QStringLiteral("Default.zqj"));
    if (job.open(QIODevice::WriteOnly))
      job.write("Collate = TRUE\r\nFilename = /elsewhere/other.zqd\r\n");
  }
  ~BugReportAttachmentsTest() override {
    delete GetBugReportDialog();
    AttachConfigurationFile() = false;
  }
  QString Folder(const char* name) const { return m_user.path() + QLatin1Char('/') + QLatin1String(name) + u'/'; }
  QString Drawing(const char* name) const { return Folder("drawings") + QLatin1String(name); }
  CVantroDoc& Document() { return m_harness.Document(); }
  CDrawingTabs& Tabs() { return Document().GetDrawingTabs(); }

  void AddLine(double x) {
    DrawingTransaction add = Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(x, 0), CFPoint(x, 1), 0, 0, 0, 0));
    add.Commit();
  }
  // The current tab saved under the name with one line, unchanged since.
  void SaveCurrentAs(const char* name, double x) {
    AddLine(x);
    ASSERT_TRUE(Document().SaveDrawingFile(Drawing(name), false, CVantroDoc::kOwnVersion));
    Document().SetPathName(Drawing(name));
    Document().SetModifiedFlag(false);
  }
  // Tab "a.zqd" saved and unchanged; tab "b.zqd" saved, then a second line
  // drawn; with three, an untitled tab with one line. The last is current.
  void OpenTabs(int count) {
    SaveCurrentAs("a.zqd", 1);
    Document().AddTab(Drawing("b.zqd"), true);
    SaveCurrentAs("b.zqd", 2);
    AddLine(3);
    if (count == 3) {
      Document().AddTab(QStringLiteral("Untitled"), true);
      AddLine(4);
    }
    ASSERT_EQ(Tabs().CountDrawingTabs(), count);
  }

  // "FB", then the attachment dialog with the rows ticked by a click each.
  CBugReportDialog* OpenReportWithRows(std::initializer_list<int> rows) {
    m_harness.TypeCommand(QStringLiteral("FB"));
    CBugReportDialog* report = GetBugReportDialog();
    if (!report)
      return nullptr;
    QTimer::singleShot(0, [rows] {
      auto* dialog = qobject_cast<CAttachmentDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QListWidget* list = dialog->List();
      for (int row : rows) {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
      }
      dialog->accept();
    });
    qobject_cast<QPushButton*>(report->Item(CBugReportDialog::kAttachments))->click();
    qobject_cast<QLineEdit*>(report->Item(CBugReportDialog::kBrief))->setText(QStringLiteral("Tabs"));
    report->show();
    return report;
  }
  QString AttachmentsButtonText(CBugReportDialog* report) {
    return qobject_cast<QPushButton*>(report->Item(CBugReportDialog::kAttachments))->text();
  }
  // The attachments of the mail; its subject, body and address checked.
  QStringList SentAttachments(CBugReportDialog* report) {
    const BugReport sent = report->GetReport();
    report->OnSend();
    EXPECT_TRUE(m_stub.WaitForResult());
    const QStringList arguments = m_stub.LastArguments();
    EXPECT_EQ(arguments.mid(0, 4), (QStringList{QStringLiteral("--subject"), ReportMailSubject(sent),
                                                QStringLiteral("--body"), BuildReportText(sent)}));
    EXPECT_EQ(arguments.value(arguments.size() - 1), QStringLiteral("support@trelvar.org"));
    QStringList attached;
    for (qsizetype i = 4; i + 1 < arguments.size(); i += 2) {
      EXPECT_EQ(arguments[i], QStringLiteral("--attach"));
      attached.append(arguments[i + 1]);
    }
    return attached;
  }
  // The drawings a job file names, in its order.
  static QStringList JobDrawings(const QString& path) {
    QFile file(path);
    QStringList names;
    if (!file.open(QIODevice::ReadOnly))
      return names;
    for (const QByteArray& line : file.readAll().split('\n')) {
      if (line.startsWith("Filename = "))
        names.append(QString::fromUtf8(line.mid(11)).trimmed());
    }
    return names;
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_scope{m_boxes};
  QTemporaryDir m_user;
  ProgramHarness m_harness;
  MailStub m_stub;
};

TEST_F(BugReportAttachmentsTest, TwoTabsGoAsTheJobFileAndEachDrawingWithTheChangedOneCopied) {
  OpenTabs(2);
  const QMap<QString, QByteArray> before = Snapshot(Folder("drawings"));
  CBugReportDialog* report = OpenReportWithRows({kSlotDrawing, kSlotJob});
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(AttachmentsButtonText(report), QStringLiteral("Attachments (2)"));

  const QStringList attached = SentAttachments(report);
  ASSERT_EQ(attached.size(), 3) << attached.join(u' ').toStdString();
  const QString mailFolder = QFileInfo(attached[0]).path() + u'/';
  EXPECT_FALSE(mailFolder.startsWith(m_user.path())) << mailFolder.toStdString();
  // The current drawing once, as the copy the job's list shares.
  EXPECT_EQ(attached, (QStringList{mailFolder + QStringLiteral("b.zqd"), mailFolder + QStringLiteral("Default.zqj"),
                                   Drawing("a.zqd")}));
  EXPECT_EQ(JobDrawings(attached[1]), (QStringList{Drawing("a.zqd"), Drawing("b.zqd")}));
  EXPECT_EQ(ObjectsInFile(attached[0]), 2);  // the drawing as it is now, not as saved
  EXPECT_EQ(ObjectsInFile(Drawing("b.zqd")), 1);
  EXPECT_EQ(Snapshot(Folder("drawings")), before);
  EXPECT_EQ(Tabs().GetCurrentIndex(), 1);
  EXPECT_TRUE(Document().IsTabModified(1));
  EXPECT_FALSE(Document().IsTabModified(0));
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(BugReportAttachmentsTest, ThreeTabsWithAnUntitledOneAttachEveryDrawingOnce) {
  OpenTabs(3);
  const QMap<QString, QByteArray> before = Snapshot(Folder("drawings"));
  // From the untitled tab; the report is sent from the first.
  m_harness.TypeCommand(QStringLiteral("FB"));
  ASSERT_NE(GetBugReportDialog(), nullptr);
  {
    CAttachmentDialog dialog(QStringList(), GetBugReportDialog()->Drawing());
    EXPECT_EQ(dialog.List()->item(kSlotDrawing)->text(), QStringLiteral("Current Drawing (Untitled)"));
  }
  delete GetBugReportDialog();
  Document().SwitchDrawingTab(Tabs().GetCurrentIndex(), 0);
  CBugReportDialog* report = OpenReportWithRows({kSlotJob});
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(AttachmentsButtonText(report), QStringLiteral("Attachments (1)"));

  const QStringList attached = SentAttachments(report);
  ASSERT_EQ(attached.size(), 4) << attached.join(u' ').toStdString();
  const QString mailFolder = QFileInfo(attached[0]).path() + u'/';
  EXPECT_EQ(attached, (QStringList{mailFolder + QStringLiteral("Default.zqj"), Drawing("a.zqd"),
                                   mailFolder + QStringLiteral("b.zqd"), mailFolder + QStringLiteral("Untitled.zqd")}));
  EXPECT_EQ(JobDrawings(attached[0]), (QStringList{Drawing("a.zqd"), Drawing("b.zqd"), QStringLiteral("Untitled.zqd")}));
  EXPECT_EQ(ObjectsInFile(attached[2]), 2);
  EXPECT_EQ(ObjectsInFile(attached[3]), 1);
  EXPECT_EQ(Snapshot(Folder("drawings")), before);
  // The copies were written from their tabs; the user's tab is current again.
  EXPECT_EQ(Tabs().GetCurrentIndex(), 0);
  EXPECT_EQ(Document().GetObjectCount(), 1);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(BugReportAttachmentsTest, OneTabGivesTheMessageAndNoJobFile) {
  SaveCurrentAs("a.zqd", 1);
  const QMap<QString, QByteArray> before = Snapshot(Folder("drawings"));
  CBugReportDialog* report = OpenReportWithRows({kSlotJob, kSlotDrawing});
  ASSERT_NE(report, nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Must have multiple drawing tabs."));
  EXPECT_EQ(AttachmentsButtonText(report), QStringLiteral("Attachments (1)"));
  m_boxes.ClearShown();
  EXPECT_EQ(SentAttachments(report), QStringList{Drawing("a.zqd")});
  EXPECT_EQ(Snapshot(Folder("drawings")), before);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(BugReportAttachmentsTest, WhatCannotBeWrittenAtSendIsToldAndNoMailGoes) {
  OpenTabs(2);
  const QMap<QString, QByteArray> before = Snapshot(Folder("drawings"));
  const QByteArray temp = qgetenv("TMPDIR");
  const struct {
    const char* what;
    std::function<void()> spoil;
    QString message;
  } cases[] = {
      {"no mail folder", [] { qputenv("TMPDIR", "/nonexistent/trelvar"); },
       QStringLiteral("No folder for the mail's attachments could be made in /nonexistent/trelvar.")},
      // Chosen with two tabs; one was closed before Send.
      {"one tab left",
       [this] {
         Document().SwitchDrawingTab(Tabs().GetCurrentIndex(), 0);
         Tabs().RemoveTab(1);
       },
       QStringLiteral("Must have multiple drawing tabs.")},
  };
  const QStringList rootBefore = QDir(QStringLiteral("/")).entryList({QStringLiteral("trelvar-mail-*")}, QDir::Dirs);
  for (const auto& c : cases) {
    CBugReportDialog* report = OpenReportWithRows({kSlotJob});
    ASSERT_NE(report, nullptr) << c.what;
    c.spoil();
    m_boxes.ClearShown();
    report->OnSend();
    qputenv("TMPDIR", temp);
    ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.what;
    EXPECT_EQ(m_boxes.Shown()[0].text, c.message) << c.what;
    EXPECT_EQ(m_stub.Calls(), 0) << c.what;
    EXPECT_TRUE(report->isVisible()) << c.what;  // back, for another try
    delete report;
  }
  EXPECT_EQ(Snapshot(Folder("drawings")), before);
  // Qt names no temporary folder when TMPDIR does not exist: nothing went to "/".
  EXPECT_EQ(QDir(QStringLiteral("/")).entryList({QStringLiteral("trelvar-mail-*")}, QDir::Dirs), rootBefore);
}

TEST_F(BugReportAttachmentsTest, AClickOnAnEntryTogglesItOnceAndTheJobRowNamesTheJobFile) {
  ReportDrawing drawing;
  drawing.title = QStringLiteral("a.zqd");
  CAttachmentDialog dialog(QStringList(), drawing);
  QListWidget* list = dialog.List();
  ASSERT_EQ(list->count(), int(kFixedSlots));
  EXPECT_EQ(list->item(kSlotJob)->text(), QStringLiteral("Current Job File include All Drawings (Default.zqj)"));
  dialog.show();
  for (int row = 0; row < list->count(); ++row) {
    QListWidgetItem* item = list->item(row);
    // On the check box itself and on the text alike.
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    EXPECT_EQ(item->checkState(), Qt::Checked) << row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(item->checkState(), Qt::Unchecked) << row;
  }
  list->setCurrentRow(kSlotPrinter);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(list->item(kSlotPrinter)->checkState(), Qt::Checked);
}

}  // namespace bug_report_attachments_test
