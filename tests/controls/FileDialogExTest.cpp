// The per-type folder file dialog: the folder for each type (missing ones go
// to the data folder, empty ones stay), the typed name kept across a change,
// and the initial type applied before the dialog shows.
#include "controls/CFileDialogEx.h"

#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

namespace file_dialog_ex_test {

// Pairs of description and pattern separated by bars. The four types come in the same order as the
// lists in Fill, because a type's index selects from both.
const QString kFilter = QStringLiteral("Configuration (*.cfg)|*.cfg|Linetypes (*.lst)|*.lst|"
                                       "Palettes (*.pal)|*.pal|All Files (*.*)|*.*||");

class FileDialogExTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_cfg = m_dir.path() + QStringLiteral("/cfg");
    m_lst = m_dir.path() + QStringLiteral("/lst");
    ASSERT_TRUE(QDir().mkpath(m_cfg));
    ASSERT_TRUE(QDir().mkpath(m_lst));
  }
  // The two lists run in parallel, one entry per type. The folders cover the different outcomes:
  // one with a trailing slash, one plain, one that does not exist and one empty.
  void Fill(CFileDialogEx& dialog) {
    dialog.m_patterns = {"*.cfg", "*.lst", "*.pal", "*.*"};
    dialog.m_folders = {m_cfg + "/", m_lst, m_dir.path() + "/missing", QString()};
  }
  // Temporary folders may be reached through symbolic links, so both sides of a comparison are
  // resolved first.
  static QString Shown(const CFileDialogEx& dialog) { return QDir(dialog.directory()).canonicalPath(); }
  QTemporaryDir m_dir;
  QString m_cfg, m_lst;
};

TEST_F(FileDialogExTest, FolderForEachType) {
  CFileDialogEx dialog(true, QStringLiteral("cfg"), QString(), kFilter);
  Fill(dialog);
  EXPECT_EQ(dialog.FolderForType(0), m_cfg);
  EXPECT_EQ(dialog.FolderForType(1), m_lst);
  EXPECT_EQ(dialog.FolderForType(2), tv::DataFolder()) << "a missing folder";
  EXPECT_EQ(dialog.FolderForType(3), QString()) << "an empty folder stays";
  EXPECT_EQ(dialog.FolderForType(4), QString()) << "no pattern";
  // Two folders remain for four patterns. Type 2 now has no entry at all and gives an empty
  // string, whereas its missing folder led to the data folder.
  dialog.m_folders.removeLast();
  dialog.m_folders.removeLast();
  EXPECT_EQ(dialog.FolderForType(2), QString()) << "no folder entry";
}

TEST_F(FileDialogExTest, ATypeChangeMovesAndKeepsTheTypedName) {
  for (const bool open : {true, false}) {
    CFileDialogEx dialog(open, QStringLiteral("cfg"), QString(), kFilter);
    Fill(dialog);
    // Starts outside the folders of the types, so a change of type has to move the dialog visibly.
    dialog.setDirectory(m_dir.path());
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("abc.cfg"));
    dialog.selectNameFilter(QStringLiteral("Linetypes (*.lst)"));
    // Emitted by hand to stand for a user's pick. The name is then remembered without its
    // extension: abc.cfg becomes abc, so the old type's ending does not stick to the new one.
    emit dialog.filterSelected(QStringLiteral("Linetypes (*.lst)"));
    EXPECT_EQ(Shown(dialog), QDir(m_lst).canonicalPath()) << open;
    EXPECT_EQ(dialog.RememberedBaseName(), QStringLiteral("abc"));
    EXPECT_EQ(dialog.FileNameText(), QStringLiteral("abc")) << open;
    // An empty folder leaves the dialog where it is; the name stays.
    emit dialog.filterSelected(QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(Shown(dialog), QDir(m_lst).canonicalPath());
    EXPECT_EQ(dialog.FileNameText(), QStringLiteral("abc"));
  }
}

TEST_F(FileDialogExTest, TheInitialTypeIsAppliedBeforeShowing) {
  CFileDialogEx dialog(true, QStringLiteral("cfg"), QString(), kFilter);
  Fill(dialog);
  // The index counts from 0, so 1 is the linetype entry. Fill has to come before PrepareToShow,
  // which takes the folder from those lists.
  dialog.m_initialFilterIndex = 1;
  dialog.PrepareToShow();
  EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Linetypes (*.lst)"));
  EXPECT_EQ(Shown(dialog), QDir(m_lst).canonicalPath());
}

}  // namespace file_dialog_ex_test
