// The one-call file, folder and value dialogs: what the file dialog is asked
// for a path, the replace question of a save, the folder's form, and a value
// dialog that refuses letters and takes a whole number.
#include "controls/ValueDialogs.h"

#include "controls/CGetValueDlg.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "support/DialogAnswer.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace value_dialogs_test {

// Calls the one-call dialogs with scripted services for the file dialog and the message box, so no
// test waits for a user. Answers are queued before the call, and the recorded requests and
// messages are checked after it. Each service is declared before the scope object that refers to
// it, so the scope ends first. The value dialogs are answered through DialogAnswer instead, whose
// callback has to be in place before the Ask function runs.
class ValueDialogsTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  // The closing slash matters: the requests are expected to name the folder in exactly this form.
  [[nodiscard]] QString Folder() const { return m_dir.path() + u'/'; }

  QTemporaryDir m_dir;
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_filesScope{m_files};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxesScope{m_boxes};
};

TEST_F(ValueDialogsTest, FileDialogIsSetUpFromThePath) {
  struct Case {
    bool open;
    const char* name;
    const char* filter;
    const char* extension;
    const char* initialName;
  };
  // The path's extension decides the request. From "plan.ZQD" come a filter for *.ZQD, the default
  // extension "ZQD" and the bare name "plan"; "notes" has none, so the filter takes all files and
  // the extension is "*".
  for (const Case& c : {Case{true, "plan.ZQD", "Filter (*.ZQD)|*.ZQD||", "ZQD", "plan"},
                        Case{false, "notes", "Filter (*.*)|*.*||", "*", "notes"}}) {
    SCOPED_TRACE(c.name);
    QString path = Folder() + QString::fromLatin1(c.name);
    const QString before = path;
    m_files.QueueCancel();
    EXPECT_FALSE(c.open ? RunOpenDialog(QStringLiteral("Open"), path) : RunSaveDialog(QStringLiteral("Save"), path));
    EXPECT_EQ(path, before) << "a cancel leaves the path alone";
    const FileDialogRequest& request = m_files.Requests().back();
    EXPECT_EQ(request.open, c.open);
    EXPECT_EQ(request.filter, QString::fromLatin1(c.filter));
    EXPECT_EQ(request.defaultExtension, QString::fromLatin1(c.extension));
    EXPECT_EQ(request.initialFileName, QString::fromLatin1(c.initialName));
    EXPECT_EQ(request.initialFolder, Folder());
    EXPECT_EQ(request.title, QString::fromLatin1(c.open ? "Open" : "Save"));
  }
}

TEST_F(ValueDialogsTest, SaveAsksBeforeReplacingAFileAndNoChoosesAgain) {
  const QString existing = Folder() + QStringLiteral("old.txt");
  {
    // The inner block closes the file again, leaving an empty one on disk for the save dialog to
    // find.
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString fresh = Folder() + QStringLiteral("new.txt");
  m_files.QueueAnswer(existing);
  m_files.QueueAnswer(fresh);
  // One No against two queued paths: refusing to replace old.txt brings the file dialog up again,
  // and new.txt does not exist, so it is taken without a second question.
  m_boxes.QueueAnswer(IDNO);
  QString path = existing;
  EXPECT_TRUE(RunSaveDialog(QStringLiteral("Save"), path));
  EXPECT_EQ(path, fresh);
  ASSERT_EQ(m_boxes.Shown().size(), 1U);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("old.txt already exists.\nDo you want to replace it?"));

  // Yes takes the file; an open dialog never asks.
  m_files.QueueAnswer(existing);
  m_boxes.QueueAnswer(IDYES);
  EXPECT_TRUE(RunSaveDialog(QStringLiteral("Save"), path));
  EXPECT_EQ(path, existing);
  m_files.QueueAnswer(existing);
  EXPECT_TRUE(RunOpenDialog(QStringLiteral("Open"), path));
  // The list of messages grows over the whole test: one from the first save, one from the second,
  // none from the open dialog.
  EXPECT_EQ(m_boxes.Shown().size(), 2U);
}

TEST_F(ValueDialogsTest, ChosenFolderEndsInOneSlashAndCancelKeepsTheOld) {
  QString folder = QStringLiteral("/start/");
  m_files.QueueAnswer(Folder() + QStringLiteral("data"));
  EXPECT_TRUE(BrowseForFolder(QStringLiteral("Pick"), folder));
  // The queued answer had no closing slash; the function adds it.
  EXPECT_EQ(folder, Folder() + QStringLiteral("data/"));
  EXPECT_TRUE(m_files.Requests().back().folder);
  EXPECT_EQ(m_files.Requests().back().initialFolder, QStringLiteral("/start/"));
  m_files.QueueCancel();
  EXPECT_FALSE(BrowseForFolder(QStringLiteral("Pick"), folder));
  EXPECT_EQ(folder, Folder() + QStringLiteral("data/"));
}

TEST_F(ValueDialogsTest, IntegerEntryRefusesLettersAndAnEmptyEntryCancels) {
  // Letters and a number past the integer range are refused with a message
  // and the dialog stays; the next entry is taken.
  int typedRound = 0;
  // The callback runs while AskIntegerValue below has its dialog up, so the "5" it expects is the
  // value passed in there.
  DialogAnswer<CGetValueDlg> answer([&](CGetValueDlg& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter Value"));
    // The second text exceeds the largest 32-bit int, 2147483647, and the third starts with digits
    // but is not a number as a whole.
    for (const char* typed : {"abc", "99999999999", "12x"}) {
      edit->setText(QString::fromLatin1(typed));
      dialog.accept();
      EXPECT_TRUE(dialog.isVisible()) << typed;
      ++typedRound;
    }
    // Blanks around the number are accepted.
    edit->setText(QStringLiteral(" 42 "));
    dialog.accept();
  });
  int value = 5;
  EXPECT_TRUE(AskIntegerValue(QStringLiteral("Layer:"), value));
  EXPECT_EQ(value, 42);
  // Shows that the callback ran to its end. Had no dialog come up, the checks inside it would have
  // been skipped without a failure.
  EXPECT_EQ(typedRound, 3);
  ASSERT_EQ(m_boxes.Shown().size(), 3U);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("Please enter an integer."));

  DialogAnswer<CGetValueDlg> empty([](CGetValueDlg& dialog) {
    dialog.findChild<QLineEdit*>()->clear();
    dialog.accept();
  });
  // Accepting an empty entry counts as a cancel: the answer is false, no further number is stored
  // and 42 stays.
  EXPECT_FALSE(AskIntegerValue(QStringLiteral("Layer:"), value));
  EXPECT_EQ(value, 42);
}

TEST_F(ValueDialogsTest, TextEntryShowsTheTitleAndReturnsTheText) {
  DialogAnswer<CGetValueDlg> answer([](CGetValueDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename"));
    auto* edit = dialog.findChild<QLineEdit*>();
    EXPECT_EQ(edit->text(), QStringLiteral("Walls"));
    edit->setText(QStringLiteral("Doors"));
    dialog.accept();
  });
  QString text = QStringLiteral("Walls");
  EXPECT_TRUE(AskTextValue(QStringLiteral("Rename"), QStringLiteral("Name:"), text));
  EXPECT_EQ(text, QStringLiteral("Doors"));
  DialogAnswer<CGetValueDlg> cancel([](CGetValueDlg& dialog) { dialog.reject(); });
  EXPECT_FALSE(AskTextValue(QStringLiteral("Rename"), QStringLiteral("Name:"), text));
  EXPECT_EQ(text, QStringLiteral("Doors"));
}

}  // namespace value_dialogs_test
