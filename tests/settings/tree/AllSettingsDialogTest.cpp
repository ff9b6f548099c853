// The all-settings dialog's own behaviour: the history menu, the expand state
// kept between openings (and left out with Shift held), search, the File
// menu's Close, Ctrl+C of a live value, the close box applying and Close not;
// and the configuration file editor ("EC") beside it.
#include "settings/tree/CAllSettingsDialog.h"
#include "settings/tree/CEditConfigDialog.h"

#include "config/CConfiguration.h"
#include "controls/DialogHost.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "settings/tree/COptionTree.h"
#include "settings/tree/CSearchAQDlg.h"
#include "support/SettingsSnapshot.h"
#include "support/QStringPrinter.h"
#include "util/ClipboardText.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace all_settings_dialog_test {

// Stands in for the program's dialog host, so a test can hold or release Shift by setting a flag
// instead of depending on the real keyboard. Shift starts released.
class ShiftHost : public DialogHost {
public:
  Qt::KeyboardModifiers KeyboardModifiers() override { return shift ? Qt::ShiftModifier : Qt::NoModifier; }
  bool shift = false;
};

// Looks an item up by its exact, case-sensitive label. Categories are passed over, and the result
// is null when no setting has that label. The pointer belongs to the dialog's tree, so it must not
// be used after the dialog is gone.
COptionTreeItem* Setting(CAllSettingsDialog& dialog, const QString& key) {
  COptionTreeItem* found = nullptr;
  dialog.Tree()->Model().EnumItems(nullptr, [&](COptionTreeItem& item) {
    // The callback returns true for every item, so it is the test on found that keeps the first
    // match from being replaced by a later one.
    if (!found && !item.IsCategory() && item.GetLabelText() == key)
      found = &item;
    return true;
  });
  return found;
}

// Puts the test's own host and scripted message boxes in place while a test runs. Member order
// matters: m_host is built before the initializer of m_previousHost hands out its address, and
// m_scope goes away before the m_boxes it refers to.
class AllSettingsDialogTest : public testing::Test {
protected:
  AllSettingsDialogTest() : m_previousHost(SetDialogHost(&m_host)) {
    // The dialog reads its history and expand state from these two values when it opens. Blanking
    // them keeps what an earlier dialog stored from changing the counts and lists checked below.
    for (const char* key : {"AQ-MostRecent", "Dialog\\AllSettings\\Expand"})
      WriteRegString(QLatin1String(key), QString(), QString(), true);
  }
  // The destructor body runs before the members are destroyed, so the earlier host is back before
  // m_host ceases to exist.
  ~AllSettingsDialogTest() override { SetDialogHost(m_previousHost); }

  SettingsSnapshot m_settings;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_scope{m_boxes};
  ShiftHost m_host;
  DialogHost* m_previousHost;
};

TEST_F(AllSettingsDialogTest, HistoryMenuShowsDistinctLabelsNewestFirstAndIsKeptByApply) {
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  // A reference to the model's own list, oldest entry first. The assignments below therefore
  // change what the menu and ApplySettings see.
  QStringList& history = dialog.Tree()->Model().m_history;
  history = {QStringLiteral("AutoSave"), QStringLiteral("CloudMin"), QStringLiteral("autosave")};
  for (int i = 0; i < 30; ++i)
    history << QStringLiteral("Item%1").arg(i);
  // The list now holds 3 + 30 = 33 labels, but the menu stops at 25. Counting back from Item29,
  // the 25th is Item5, so Item0 to Item4 and the three first labels are left out.
  const QStringList entries = dialog.HistoryMenuEntries();
  ASSERT_EQ(entries.size(), 25);
  EXPECT_EQ(entries.front(), QStringLiteral("Item29"));
  EXPECT_EQ(entries.back(), QStringLiteral("Item5"));
  history = {QStringLiteral("AutoSave"), QStringLiteral("CloudMin"), QStringLiteral("autosave")};
  // Labels that differ only in case count as one, and the newest spelling wins: "autosave" stays
  // and the older "AutoSave" is dropped.
  EXPECT_EQ(dialog.HistoryMenuEntries(), (QStringList{QStringLiteral("autosave"), QStringLiteral("CloudMin")}));

  dialog.ApplySettings();
  // Only the menu drops repeats. The stored value is the raw list, oldest first and joined by
  // commas.
  EXPECT_EQ(ReadRegString(QStringLiteral("AQ-MostRecent"), QString(), QString()),
            QStringLiteral("AutoSave,CloudMin,autosave"));
  CAllSettingsDialog again(*GetConfiguration());
  again.OpenDialog();
  EXPECT_EQ(again.Tree()->Model().m_history, history);  // repeats kept
}

TEST_F(AllSettingsDialogTest, ExpandStateIsRestoredUnlessShiftIsHeld) {
  std::vector<int> expanded;
  {
    CAllSettingsDialog dialog(*GetConfiguration());
    dialog.OpenDialog();
    COptionTreeModel& model = dialog.Tree()->Model();
    EXPECT_TRUE(model.GetExpandedIds().empty());
    const auto& categories = model.Root().Children();
    ASSERT_GT(categories.size(), 5u);
    // Two categories that are not neighbours, so the stored list must name each one and cannot
    // pass as a single range.
    categories[1]->Expand(true);
    categories[4]->Expand(true);
    expanded = model.GetExpandedIds();
    dialog.SaveDialogState();
  }
  // The ids are followed by a closing 0: ids 3 and 9, for example, would be stored as "3,9,0".
  EXPECT_EQ(ReadRegString(QStringLiteral("Dialog\\AllSettings\\Expand"), QString(), QString()),
            QStringLiteral("%1,%2,0").arg(expanded[0]).arg(expanded[1]));
  CAllSettingsDialog restored(*GetConfiguration());
  restored.OpenDialog();
  EXPECT_EQ(restored.Tree()->Model().GetExpandedIds(), expanded);
  // The stored value still names both categories, since nothing has been saved since. An empty
  // result below therefore comes from Shift and not from a lost value.
  m_host.shift = true;
  CAllSettingsDialog collapsed(*GetConfiguration());
  collapsed.OpenDialog();
  EXPECT_TRUE(collapsed.Tree()->Model().GetExpandedIds().empty());
}

TEST_F(AllSettingsDialogTest, SearchGoesToTheFoundItemAndNeverFindsCategories) {
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  dialog.OpenSearch();
  CSearchAQDlg& search = *dialog.SearchDialog();
  // Part of a label is enough and case is ignored, so this finds "AutoSaveMinutes".
  search.Edit().setText(QStringLiteral("autosavemin"));
  ASSERT_EQ(search.Found().count(), 1);
  EXPECT_EQ(search.Found().item(0)->text(), QStringLiteral("AutoSaveMinutes"));
  search.Edit().setText(QStringLiteral("Paths"));  // a category's label ("File / Paths") is not searched
  // FoundNumbers runs parallel to the list: entry i is the item id of row i. The loop makes no
  // claim about how many rows there are, only that none of them is a category.
  for (int i = 0; i < search.Found().count(); ++i)
    EXPECT_FALSE(dialog.Tree()->Model().FindItemById(search.FoundNumbers()[static_cast<size_t>(i)])->IsCategory());
  search.Edit().setText(QStringLiteral("AutoSaveMinutes"));
  // Picking a row selects the item, opens its category, moves the focus and adds the label to the
  // history. The checks below take these one by one.
  search.PickRow(0);
  COptionTreeItem* item = Setting(dialog, QStringLiteral("AutoSaveMinutes"));
  EXPECT_TRUE(item->IsSelected());
  EXPECT_TRUE(item->GetParent()->IsExpanded());
  // The pane describes the item gone to, not the one before.
  EXPECT_EQ(dialog.Tree()->Model().GetFocusedItem(), item);
  EXPECT_TRUE(dialog.Tree()->InfoDescription().contains(QStringLiteral("minutes"), Qt::CaseInsensitive))
      << dialog.Tree()->InfoDescription().toStdString();
  EXPECT_EQ(dialog.Tree()->Model().m_history.back(), QStringLiteral("AutoSaveMinutes"));
  EXPECT_EQ(search.Edit().text(), QStringLiteral("AutoSaveMinutes"));
  search.CloseSearch();
}

TEST_F(AllSettingsDialogTest, FileCloseMakesSaveWriteTheDefaultFileAndCopyGivesTheLiveValue) {
  GetConfiguration()->AutoSaveMinutes = 8;
  QTemporaryDir folder;
  const QString other = folder.path() + QStringLiteral("/Other.cfg");
  {
    // The inner scope closes the file, and so flushes it, before the dialog reads it.
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(";Other\r\nAutoSaveMinutes = 44;\r\n");
  }
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  ScriptedFileDialogService files;
  const FileDialogServiceScope fileScope(files);
  files.QueueAnswer(other);
  ASSERT_TRUE(dialog.OpenFile());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("All Settings > Other.cfg"));
  dialog.CloseFile();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("All Settings"));
  // With the default file deleted first, finding it after Save shows that Save wrote there and no
  // longer to Other.cfg.
  QFile::remove(dialog.DefaultPath());
  ASSERT_TRUE(dialog.Save());
  EXPECT_TRUE(QFileInfo::exists(dialog.DefaultPath()));

  // Ctrl+C copies the live value, not the one shown (44 from the other file).
  COptionTreeItem* item = Setting(dialog, QStringLiteral("AutoSaveMinutes"));
  dialog.Tree()->Model().FocusRow(item, 300);
  dialog.CopyFocusedSetting();
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("AutoSaveMinutes = 8"));
  // A label that names no variable is reported in a message box, yet the copy still goes ahead
  // with "__Unknown__" as the value.
  item->SetLabelText(QStringLiteral("NoSuchSetting"));
  dialog.CopyFocusedSetting();
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Variable name not found: NoSuchSetting"));
  EXPECT_EQ(PasteTextFromClipboard(), QStringLiteral("NoSuchSetting = __Unknown__"));
}

TEST_F(AllSettingsDialogTest, TheCloseBoxAppliesAndCloseDoesNot) {
  for (const bool closeBox : {false, true}) {
    GetConfiguration()->AutoSaveMinutes = 3;
    CAllSettingsDialog dialog(*GetConfiguration());
    dialog.OpenDialog();
    // This changes only the text held by the tree's item. The configuration keeps 3 until the
    // dialog applies, so 21 afterwards means applied and 3 means discarded. The cast relies on
    // this setting being an edit item.
    static_cast<COptionTreeItemEdit*>(Setting(dialog, QStringLiteral("AutoSaveMinutes")))->SetText(QStringLiteral("21"));
    dialog.show();
    if (closeBox)
      dialog.close();
    else
      dialog.reject();
    EXPECT_EQ(GetConfiguration()->AutoSaveMinutes, closeBox ? 21 : 3) << closeBox;
  }
}

TEST_F(AllSettingsDialogTest, KeysOpenTheSearchAndHelpAndTheViewMenuExpandsThenCollapsesAll) {
  CAllSettingsDialog dialog(*GetConfiguration());
  dialog.OpenDialog();
  COptionTreeModel& model = dialog.Tree()->Model();
  dialog.ToggleExpandAll();
  // Compares counts only: there are as many expanded ids as top-level categories.
  EXPECT_EQ(model.GetExpandedIds().size(), model.Root().Children().size());
  dialog.ToggleExpandAll();
  EXPECT_TRUE(model.GetExpandedIds().empty());

  QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
  // Sending the event straight to the dialog needs no window activation or keyboard focus.
  QApplication::sendEvent(&dialog, &f4);
  ASSERT_NE(dialog.SearchDialog(), nullptr);
  EXPECT_TRUE(dialog.SearchDialog()->isVisible());
  dialog.SearchDialog()->CloseSearch();
  // A data folder without help: the run's own may hold the program's pages
  // (the start copies them there).
  QTemporaryDir noHelp;
  ASSERT_TRUE(noHelp.isValid());
  GetConfiguration()->DataFolder = noHelp.path() + u'/';
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &f1);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Help is not installed"));
}

// --- The configuration file editor

class EditConfigDialogTest : public testing::Test {
protected:
  SettingsSnapshot m_settings;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_scope{m_boxes};
};

TEST_F(EditConfigDialogTest, OpensOnTheRunningConfigurationWithoutATemporaryFile) {
  CConfiguration& c = *GetConfiguration();
  // Listed before the dialog exists, so that a file made while it opens would show up in the
  // second listing.
  const QStringList before = QDir(c.GetCfgPath()).entryList(QDir::Files);
  CEditConfigDialog dialog(c);
  EXPECT_EQ(dialog.LabelText(), QStringLiteral("Current Configuration"));
  QString text = c.ConfigurationFileText();
  // The editor shows the configuration text without its last character.
  text.chop(1);
  EXPECT_EQ(dialog.Text().toPlainText(), text);
  // The label names no file yet, but a save already has its target.
  EXPECT_EQ(dialog.CurrentPath(), c.GetCfgPath() + QStringLiteral("Trelvar.cfg"));
  EXPECT_EQ(QDir(c.GetCfgPath()).entryList(QDir::Files), before);
}

TEST_F(EditConfigDialogTest, SaveWritesTheCurrentFileAndReloadsItIntoTheRun) {
  CConfiguration& c = *GetConfiguration();
  // Must be set before the dialog is built, because the editor takes its text from the running
  // configuration at that point.
  c.AutoSaveMinutes = 3;
  CEditConfigDialog dialog(c);
  QString text = dialog.Text().toPlainText();
  text.replace(QRegularExpression(QStringLiteral("AutoSaveMinutes = \\d+;")), QStringLiteral("AutoSaveMinutes = 12;"));
  dialog.Text().setPlainText(text);
  ASSERT_TRUE(dialog.SaveFile());
  // The 12 was typed only into the editor's text, so it can reach the run only through the reload
  // that follows the write.
  EXPECT_EQ(c.AutoSaveMinutes, 12);
  QFile file(dialog.CurrentPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains("AutoSaveMinutes = 12;"));
  // The editor's text separates lines with "\n"; the file gets "\r\n".
  EXPECT_TRUE(bytes.contains("\r\n"));
  EXPECT_EQ(dialog.LabelText(), dialog.CurrentPath());
}

TEST_F(EditConfigDialogTest, AFileThatCannotBeOpenedOrWrittenIsToldAndChangesNothing) {
  CEditConfigDialog dialog(*GetConfiguration());
  const QString shown = dialog.Text().toPlainText();
  QTemporaryDir folder;
  ScriptedFileDialogService files;
  const FileDialogServiceScope fileScope(files);
  // The answer carries both a path and the file kind picked in the dialog. As the open fails, the
  // kind must stay kConfiguration and not become kPalette.
  files.QueueAnswer(folder.path() + QStringLiteral("/missing.pal"), CEditConfigDialog::kPalette);
  EXPECT_FALSE(dialog.OpenFileDialog());
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Unable to open ")));
  EXPECT_EQ(dialog.Text().toPlainText(), shown);
  EXPECT_EQ(dialog.CurrentKind(), CEditConfigDialog::kConfiguration);

  // An older product's menu opens, but cannot be reloaded; a save where no file can be made is told.
  const QString plain = folder.path() + QStringLiteral("/plain");
  const QString menu = folder.path() + QStringLiteral("/old.mnu");
  for (const QString& path : {plain, menu}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("line one\r\nline two\r\n");
  }
  files.QueueAnswer(menu, CEditConfigDialog::kOlderMenu);
  ASSERT_TRUE(dialog.OpenFileDialog());
  // Line ends are read as "\n", and the one after the last line is not shown as an empty line.
  EXPECT_EQ(dialog.Text().toPlainText(), QStringLiteral("line one\nline two"));
  EXPECT_FALSE(dialog.ReloadEnabled());
  files.QueueAnswer(plain, CEditConfigDialog::kAllFiles);
  ASSERT_TRUE(dialog.OpenFileDialog());
  // The file has to go first, as mkpath cannot make a folder where a file of that name stands. The
  // dialog still has this path as its save target.
  QFile::remove(plain);
  ASSERT_TRUE(QDir().mkpath(plain + QStringLiteral("/x")));  // now a folder: the save cannot replace it
  EXPECT_FALSE(dialog.SaveFile());
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(QStringLiteral("Unable to save ")));
  EXPECT_TRUE(QFileInfo(plain).isDir());
}

}  // namespace all_settings_dialog_test
