// The folder dialog: the folder box's history, OK on an existing and on a
// missing folder, a history pick, and the folder picker of the file-dialog seam.
#include "controls/CHistoryCombo.h"
#include "controls/CXFileDialog.h"
#include "controls/CXFolderDialog.h"
#include "controls/QtFileDialogService.h"

#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

namespace folder_dialog_test {

const QString kHistoryKey = kEnvironmentRoot + QStringLiteral("FolderHistory");

class FolderDialogTest : public testing::Test {
protected:
  // Each scope is handed a reference to the member declared just before it, so the order of these
  // members matters: the registry and the message boxes must exist before their scopes and outlive
  // them.
  FolderDialogTest() : m_registryScope(m_store), m_boxScope(m_boxes) {}
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_a = m_dir.path() + QStringLiteral("/a");
    m_b = m_dir.path() + QStringLiteral("/b");
    ASSERT_TRUE(QDir().mkpath(m_a));
    ASSERT_TRUE(QDir().mkpath(m_b));
  }
  // A value that does not exist reads as an empty string, which lets the tests below check that an
  // entry is gone.
  [[nodiscard]] QString Stored(const QString& name) const {
    return m_store.ReadValue(kHistoryKey, name).value_or(QString());
  }
  tv::Registry m_store;
  tv::RegistryScope m_registryScope;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  QTemporaryDir m_dir;
  QString m_a, m_b;
};

TEST_F(FolderDialogTest, OkTakesAnExistingFolderAndKeepsItOnTop) {
  // The history is written before the dialog is built, as it fills its box from these values. The
  // middle entry names a folder that was never created.
  m_store.WriteValue(kHistoryKey, QStringLiteral("Folder0"), m_a);
  m_store.WriteValue(kHistoryKey, QStringLiteral("Folder1"), m_dir.path() + QStringLiteral("/deleted"));
  m_store.WriteValue(kHistoryKey, QStringLiteral("Folder2"), m_b);
  CXFolderDialog dialog(m_dir.path());
  dialog.show();
  CHistoryCombo* box = dialog.FolderBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Entries(), QStringList({m_a, m_b})) << "a deleted folder is left out";
  EXPECT_EQ(box->currentText(), m_a) << "the first entry stands in the box";
  auto* label = dialog.findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("fileNameEdit"))->isHidden());

  box->setEditText(m_b);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetFolder(), m_b);
  // The chosen folder moves to the top and a slides down to second place. b is not listed twice,
  // and the old third value no longer holds it.
  EXPECT_EQ(Stored(QStringLiteral("Folder0")), m_b);
  EXPECT_EQ(Stored(QStringLiteral("Folder1")), m_a);
  EXPECT_EQ(Stored(QStringLiteral("Folder2")), QString());
  EXPECT_EQ(Stored(QStringLiteral("Folder")), m_b) << "the current item under the prefix itself";
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(FolderDialogTest, AMissingFolderIsRefusedWithAMessage) {
  CXFolderDialog dialog(m_dir.path());
  dialog.show();
  // An empty box is refused just like a missing folder, with nothing between the quotes of the
  // message.
  for (const QString& text : {m_dir.path() + QStringLiteral("/missing"), QString()}) {
    dialog.FolderBox()->setEditText(text);
    dialog.accept();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("The folder '%1' isn't accessible.").arg(text));
    // Cleared in each round so that the count of one above speaks for the current text alone.
    m_boxes.ClearShown();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
    EXPECT_TRUE(dialog.GetFolder().isEmpty());
  }
  // Holds if the key was never created or its first entry is empty: a refused folder must not
  // enter the history.
  EXPECT_FALSE(m_store.KeyExists(kHistoryKey) && !Stored(QStringLiteral("Folder0")).isEmpty());
}

TEST_F(FolderDialogTest, FollowsTheFolderShownAndAHistoryPick) {
  m_store.WriteValue(kHistoryKey, QStringLiteral("Folder0"), m_b);
  CXFolderDialog dialog(m_a);
  dialog.show();
  emit dialog.directoryEntered(m_a);
  EXPECT_EQ(dialog.FolderBox()->currentText(), m_a);
  // Index 0 is the stored folder b. Picking it has to move the dialog there as well as change the
  // text, while the step before went the other way, from dialog to box.
  emit dialog.FolderBox()->activated(0);
  EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(m_b).canonicalPath());
  EXPECT_EQ(dialog.FolderBox()->currentText(), m_b);

  // A start folder that does not exist is replaced by what DialogStartFolder gives for it, so the
  // expectation asks that function instead of naming a place.
  CXFolderDialog gone(m_dir.path() + QStringLiteral("/gone"));
  EXPECT_EQ(QDir(gone.directory()).canonicalPath(),
            QDir(CXFileDialog::DialogStartFolder(m_dir.path() + QStringLiteral("/gone"))).canonicalPath());
}

TEST_F(FolderDialogTest, TheFolderPickerOfTheSeamUsesIt) {
  QString title;
  // Run blocks until the dialog closes, so the pick is queued first and happens inside its event
  // loop. The title is copied there because the dialog is out of the test's reach afterwards.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CXFolderDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    dialog->FolderBox()->setEditText(m_a);
    dialog->accept();
  });
  QtFileDialogService service;
  FileDialogRequest request;
  request.folder = true;
  request.initialFolder = m_dir.path();
  const FileDialogAnswer answer = service.Run(request);
  EXPECT_EQ(title, QStringLiteral("Select Folder"));
  ASSERT_TRUE(answer.accepted);
  EXPECT_EQ(answer.paths, QStringList({m_a}));
}

}  // namespace folder_dialog_test
