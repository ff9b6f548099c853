// The field-to-finish dialog: its start (a cancelled first file still leaves
// a dialog that answers its keys), the tabs by column layout, the point grid
// saved and kept when a write fails, the Codes page whose edits survive the
// switch of "Show All Codes", the settings fields, the preview and "Place".
// The timers are fired by hand; nothing waits for one.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "controls/CColourPicker.h"
#include "controls/FileDialogService.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/FieldToFinishLists.h"
#include "survey/ui/CFieldToFinishDlg.h"
#include "entities/CLayerTable.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"
#include "support/QStringPrinter.h"
#include "support/DialogAnswer.h"
#include "entities/CLine.h"
#include "layers/ui/LayerDialogs.h"
#include "survey/ui/FieldToFinishSmallDialogs.h"
#include "survey/ui/CCogoOptionsDlg.h"
#include "survey/ui/FieldToFinishLabelDoors.h"
#include "survey/ui/PointLabelDialogs.h"
#include "survey/FieldToFinishFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class RecordingLauncher : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& url) override {
    opened << url;
    return true;
  }
  bool StartProgram(const QString& program, const QStringList& /*arguments*/) override {
    started << program;
    return true;
  }
  QList<QUrl> opened;
  QStringList started;
};

class FieldToFinishDlgTest : public testing::Test {
protected:
  FieldToFinishDlgTest() : m_saved(GetFieldToFinishSettings()) {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UseUnAssignedZValue, 0);
    m_harness.Set(&CConfiguration::ZeroZisUnAssigned, 0);
    // Unnamed layers are taken as they are, unless a test asks for the naming.
    m_harness.Set(&CConfiguration::ShowUnnamedLayerDialog, 0);
    WriteRegInt(QStringLiteral("F2F"), QStringLiteral("CollectOrderedPoints"), 0);
    GetFieldToFinishSettings().Unit = 0;
    WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastFilename"), QString(), true);
    m_codes = m_dir.filePath(QStringLiteral("FieldCodes.txt"));
    EXPECT_TRUE(WriteTextLines(m_codes, {QStringLiteral("EP,OFF^^,Lines,3,1,0,0"),
                                       QStringLiteral("CR,OFF^^,Curve-Right-CW,5,2,0,0"),
                                       QStringLiteral("TREE,OFF^^OAK,Points,3,5,0,0")}));
    m_points = WriteFile(QStringLiteral("job.txt"),
                         {QStringLiteral("1,0,0,10,EP"), QStringLiteral("2,0,10,11,EP"),
                          QStringLiteral("3,10,10,12,EP"), QStringLiteral("4,10,20,13,TREE")});
  }
  ~FieldToFinishDlgTest() override { GetFieldToFinishSettings() = m_saved; }

  QString WriteFile(const QString& name, const QStringList& lines) {
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(WriteTextLines(path, lines));
    return path;
  }
  // The dialog shown with its timers stopped: the test fires them.
  std::unique_ptr<CFieldToFinishDlg> Open(const QString& file) {
    // No last file to restore: the file dialog answers.
    WriteRegString(QStringLiteral("F2F"), QStringLiteral("LastFilename"), QString(), true);
    auto dialog = std::make_unique<CFieldToFinishDlg>(m_harness.Document());
    dialog->SetCodesFile(m_codes);
    dialog->SetSettingsFile(m_dir.filePath(QStringLiteral("FieldToFinish.cfg")));
    dialog->show();
    dialog->StopAllTimers();
    if (file.isEmpty())
      m_files.QueueCancel();
    else
      m_files.QueueAnswer(file);
    dialog->FireTimer(CFieldToFinishDlg::kStartTimer);
    dialog->StopAllTimers();
    return dialog;
  }
  static QString Cell(CFieldToFinishDlg& dialog, int row, int col) {
    return dialog.Grid()->Store().GetItemText(row + 1, col);
  }
  int Count(int type) {
    int n = 0;
    for (const auto& object : m_harness.Objects())
      n += !object->IsErased() && object->GetTypeCode() == type ? 1 : 0;
    return n;
  }
  FieldToFinishSettings m_saved;
  QTemporaryDir m_dir;
  QString m_codes;
  QString m_points;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_fileScope{m_files};
  ProgramHarness m_harness;
};

TEST_F(FieldToFinishDlgTest, CancelledFirstFileLeavesADialogThatAnswersEscape) {
  auto dialog = std::make_unique<CFieldToFinishDlg>(m_harness.Document());
  dialog->SetCodesFile(m_codes);
  dialog->show();
  dialog->StopAllTimers();
  // Before the start step every key is swallowed: Escape asks nothing.
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(m_boxes.Shown().empty());

  m_files.QueueCancel();
  dialog->FireTimer(CFieldToFinishDlg::kStartTimer);
  EXPECT_TRUE(dialog->IsReadyForInput());
  EXPECT_TRUE(dialog->PointLines().isEmpty());
  // Escape asks; No keeps the dialog, Yes closes it.
  m_boxes.QueueAnswers({IDNO, IDYES});
  QTest::keyClick(dialog->Grid(), Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClick(dialog->Grid(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[0].text, u"Are you sure you want to close Field to Finish?");
}

TEST_F(FieldToFinishDlgTest, CloseBoxAnsweredNoKeepsAWorkingDialog) {
  auto dialog = Open(m_points);
  m_boxes.QueueAnswer(IDNO);
  dialog->close();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->IsClosedDown());
  // Yes closes, asked once.
  m_boxes.ClearShown();
  m_boxes.QueueAnswer(IDYES);
  dialog->close();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

TEST_F(FieldToFinishDlgTest, OpenedFileFillsTheGridAndTheTabsFollowTheLayout) {
  auto dialog = Open(m_points);
  EXPECT_EQ(dialog->TabTexts(), QStringList({"Points", "Codes", "Settings", "Preview"}));
  EXPECT_EQ(dialog->SettingsPage(), 2);
  ASSERT_EQ(dialog->Grid()->Store().GetRowCount(), 5);
  EXPECT_EQ(dialog->Grid()->Store().GetItemText(0, 1), u"Northing (Y)");
  EXPECT_EQ(Cell(*dialog, 3, 4), u"TREE");
  EXPECT_EQ(Cell(*dialog, 1, 2), u"10");
  // Ctrl+A on the grid selects every row, and "Place" counts them.
  QTest::keyClick(dialog->Grid(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(dialog->SelectedRows().size(), 4u);
  EXPECT_EQ(dialog->PlaceCaption(), u"Place (4)");
  // Selecting by the code of the focused row adds the rows of that code.
  dialog->Grid()->Store().ClearSelection();
  dialog->Grid()->Store().SetFocusCell(1, 0);
  dialog->SelectRows({3});
  dialog->SelectPointsOfCode();
  EXPECT_EQ(dialog->SelectedRows(), (std::vector<int>{3}));
  dialog->Grid()->Store().ClearSelection();
  dialog->SelectRows({0});
  dialog->SelectPointsOfCode();
  EXPECT_EQ(dialog->SelectedRows(), (std::vector<int>{0, 1, 2}));

  // A file without descriptions has no Codes page, and the first radio places points.
  const QString bare = WriteFile(QStringLiteral("bare.txt"), {QStringLiteral("1,0,0,10"), QStringLiteral("2,5,5,11")});
  WriteRegInt(QStringLiteral("F2F"), QStringLiteral("FormatIndex"), 3);
  auto second = Open(bare);
  EXPECT_EQ(second->Format().layout, 3);
  EXPECT_EQ(second->TabTexts(), QStringList({"Points", "Settings", "Preview"}));
  EXPECT_EQ(second->SettingsPage(), 1);
  EXPECT_EQ(second->Item(CFieldToFinishDlg::kUseFieldCodes)->property("text").toString(), u"Place Points");

  // A file that cannot be read is said and leaves the open file as it was.
  m_files.QueueAnswer(m_dir.filePath(QStringLiteral("missing.txt")));
  m_boxes.ClearShown();
  EXPECT_FALSE(dialog->OpenAsciiFile());
  EXPECT_EQ(dialog->PointFile(), m_points);
  EXPECT_EQ(dialog->PointLines().size(), 4);
  EXPECT_FALSE(m_boxes.Shown().empty());
}

TEST_F(FieldToFinishDlgTest, SaveWritesTheGridAndKeepsItWhenTheWriteFails) {
  auto dialog = Open(m_points);
  dialog->Grid()->Store().SetItemText(2, 4, QStringLiteral("EP AB"));
  // A folder that does not exist: the write fails, is said, and the edit stays.
  m_files.QueueAnswer(m_dir.filePath(QStringLiteral("no/such/folder/out.txt")));
  EXPECT_FALSE(dialog->SaveAsciiFile());
  EXPECT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(Cell(*dialog, 1, 4), u"EP AB");
  EXPECT_EQ(dialog->PointFile(), m_points);

  m_files.QueueAnswer(m_dir.filePath(QStringLiteral("job-Modified.txt")));
  ASSERT_TRUE(dialog->SaveAsciiFile());
  ASSERT_FALSE(m_files.Requests().empty());
  EXPECT_EQ(m_files.Requests().back().initialFileName, u"job-Modified.txt");
  QStringList written;
  ASSERT_TRUE(ReadTextLines(m_dir.filePath(QStringLiteral("job-Modified.txt")), written));
  EXPECT_EQ(written.value(1), u"2,0,10,11,EP AB");
  EXPECT_EQ(dialog->PointFile(), m_dir.filePath(QStringLiteral("job-Modified.txt")));
  // Saved again, the name keeps its one "-Modified".
  m_files.QueueCancel();
  EXPECT_FALSE(dialog->SaveAsciiFile());
  EXPECT_EQ(m_files.Requests().back().initialFileName, u"job-Modified.txt");
}

TEST_F(FieldToFinishDlgTest, CodeCommandWordsGoAfterTheCode) {
  auto dialog = Open(m_points);
  struct Case {
    QString before;
    int command;
    QString after;
  };
  const Case cases[] = {
      {QStringLiteral("IP"), kCodeArcBegin, QStringLiteral("IP AB")},
      {QStringLiteral("CURB AB"), kCodeArcRight, QStringLiteral("CURB AR AB")},
      {QStringLiteral("IP AB"), 0, QStringLiteral("IP")},
      {QStringLiteral("IP AB fence"), 0, QStringLiteral("IP fence")},
      // A second word that is no command word is the user's text: clearing keeps it.
      {QStringLiteral("IP fence"), 0, QStringLiteral("IP fence")},
      {QStringLiteral("IP"), 0, QStringLiteral("IP")},
  };
  dialog->SelectRows({0});
  for (const Case& c : cases) {
    dialog->Grid()->Store().SetItemText(1, 4, c.before);
    dialog->ApplyCodeCommand(c.command);
    EXPECT_EQ(Cell(*dialog, 0, 4), c.after) << c.before.toStdString();
  }
  // Without a selected row nothing changes.
  dialog->Grid()->Store().ClearSelection();
  dialog->ApplyCodeCommand(kCodeArcBegin);
  EXPECT_EQ(Cell(*dialog, 0, 4), u"IP");
}

TEST_F(FieldToFinishDlgTest, ShowAllCodesKeepsTheEditsOfTheRowsShown) {
  auto dialog = Open(m_points);
  dialog->SelectTab(dialog->CodesPage());
  ASSERT_EQ(dialog->CurrentPage(), 1);
  // The relevant codes of the file: EP and TREE.
  ASSERT_EQ(dialog->Grid()->Store().GetRowCount(), 3);
  EXPECT_EQ(Cell(*dialog, 0, 0), u"EP");
  EXPECT_EQ(Cell(*dialog, 1, 0), u"TREE");
  EXPECT_FALSE(dialog->Grid()->Store().GetCheck(2, 1));
  EXPECT_EQ(Cell(*dialog, 1, 4), u"5");

  // A row selected alone loads into the editors; an edit there and one in a cell.
  dialog->SelectRows({1});
  dialog->FireTimer(CFieldToFinishDlg::kTrackTimer);
  auto* label = qobject_cast<QLineEdit*>(dialog->Item(CFieldToFinishDlg::kCodeLabel));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), u"OAK");
  label->setText(QStringLiteral("MAPLE"));
  dialog->Grid()->Store().SetItemText(1, 5, QStringLiteral("7"));

  dialog->SetShowAllCodes(true);
  ASSERT_EQ(dialog->Grid()->Store().GetRowCount(), 4);
  QStringList codes;
  for (int r = 0; r < 3; ++r)
    codes << Cell(*dialog, r, 0);
  EXPECT_EQ(codes, QStringList({"CR", "EP", "TREE"}));
  EXPECT_EQ(Cell(*dialog, 2, 1), u"MAPLE");
  EXPECT_TRUE(dialog->Grid()->Store().GetCheck(3, 1));
  EXPECT_EQ(Cell(*dialog, 1, 5), u"7");
  // The Layer cell holds the layer's label, which the file keeps.
  QString layer;
  m_harness.Document().GetLayerTable().GetLayerLabel(3, layer);
  QStringList file;
  ASSERT_TRUE(ReadTextLines(m_codes, file));
  EXPECT_TRUE(file.contains(QStringLiteral("TREE,ON^^MAPLE,Points,%1,5,0,0").arg(layer))) << file.join(u'|').toStdString();
  EXPECT_TRUE(file.contains(QStringLiteral("EP,OFF^^,Lines,%1,1,7,0").arg(layer))) << file.join(u'|').toStdString();

  // Enter on the page applies the editors to the selected row.
  dialog->Grid()->Store().ClearSelection();
  dialog->SelectRows({0});
  dialog->FireTimer(CFieldToFinishDlg::kTrackTimer);
  EXPECT_EQ(qobject_cast<QLineEdit*>(dialog->Item(CFieldToFinishDlg::kCodeText))->text(), u"CR");
  label->setText(QStringLiteral("CURB"));
  QTest::keyClick(dialog->Grid(), Qt::Key_Return);
  EXPECT_EQ(Cell(*dialog, 0, 1), u"CURB");
  EXPECT_TRUE(dialog->Grid()->Store().GetCheck(1, 1));

  // Back to the relevant codes: the row of CR, not shown, is kept in the table.
  dialog->SetShowAllCodes(false);
  EXPECT_EQ(dialog->Grid()->Store().GetRowCount(), 3);
  ASSERT_TRUE(ReadTextLines(m_codes, file));
  EXPECT_EQ(file.size(), 3);
  EXPECT_TRUE(std::any_of(file.begin(), file.end(),
                          [](const QString& row) { return row.startsWith(QStringLiteral("CR,ON^^CURB,Curve-Right-CW,5")); }))
      << file.join(u'|').toStdString();
}

TEST_F(FieldToFinishDlgTest, CodesThatCannotBeWrittenStayInTheGrid) {
  auto dialog = Open(m_points);
  dialog->SelectTab(dialog->CodesPage());
  dialog->Grid()->Store().SetItemText(1, 5, QStringLiteral("9"));
  // The table's file turns into a folder: no write can replace it.
  const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
  dialog->SetCodesFile(blocked);
  m_boxes.ClearShown();
  dialog->SetShowAllCodes(true);
  EXPECT_FALSE(dialog->ShowAllCodes());
  EXPECT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(Cell(*dialog, 0, 5), u"9");
  EXPECT_EQ(dialog->Grid()->Store().GetRowCount(), 3);
}

TEST_F(FieldToFinishDlgTest, DeleteOnTheCodesPageAsksAndRemovesTheCodeFromTheTable) {
  auto dialog = Open(m_points);
  dialog->SelectTab(dialog->CodesPage());
  dialog->Grid()->setFocus();
  dialog->SelectRows({1});
  m_boxes.QueueAnswer(IDNO);
  QTest::keyClick(dialog->Grid(), Qt::Key_Delete);
  EXPECT_EQ(dialog->Grid()->Store().GetRowCount(), 3);
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text, u"Are you sure you want to Delete the selected items?");
  ASSERT_EQ(dialog->SelectedRows(), std::vector<int>{1});
  m_boxes.QueueAnswer(IDYES);
  QTest::keyClick(dialog->Grid(), Qt::Key_Delete);
  // The file still uses TREE, so the relevant view shows it again, now without a row of its own.
  ASSERT_EQ(dialog->Grid()->Store().GetRowCount(), 3);
  EXPECT_EQ(Cell(*dialog, 1, 0), u"TREE");
  EXPECT_EQ(Cell(*dialog, 1, 2), u"");
  QStringList file;
  ASSERT_TRUE(ReadTextLines(m_codes, file));
  for (const QString& row : file)
    EXPECT_FALSE(row.startsWith(QStringLiteral("TREE,"))) << row.toStdString();
  EXPECT_EQ(file.size(), 2);
}

TEST_F(FieldToFinishDlgTest, EditFileOpensTheFileAndNeverRunsIt) {
  RecordingLauncher launcher;
  ShellLauncherScope scope(launcher);
  auto dialog = Open(m_points);
  dialog->OnEditFile();
  ASSERT_EQ(launcher.opened.size(), 1);
  EXPECT_EQ(launcher.opened[0].toLocalFile(), m_points);
  dialog->SelectTab(dialog->CodesPage());
  dialog->OnEditFile();
  ASSERT_EQ(launcher.opened.size(), 2);
  EXPECT_EQ(launcher.opened[1].toLocalFile(), m_codes);
  EXPECT_TRUE(QFile::exists(m_codes + QStringLiteral(".bak")) || QFile::exists(m_dir.filePath("FieldCodes.bak")));
  EXPECT_EQ(dialog->CurrentPage(), 0);
  EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(FieldToFinishDlgTest, SettingsFieldsFollowEachOther) {
  auto dialog = Open(m_points);
  EXPECT_EQ(CFieldToFinishDlg::ScaleCaption(240.0), u"( 1\" = 20' )");
  EXPECT_EQ(CFieldToFinishDlg::ScaleCaption(100.0), u"( 1\" = 8' )");
  dialog->SelectTab(dialog->SettingsPage());
  FieldToFinishDialogValues& values = dialog->Values();
  dialog->SetTextScale(100.0);
  dialog->SetTextSize(0.2);
  EXPECT_DOUBLE_EQ(values.actualSize, 20.0);
  dialog->SetActualSize(50.0);
  EXPECT_DOUBLE_EQ(values.textSize, 0.5);
  // The actual size was typed last: a new scale keeps it and changes the text size.
  dialog->SetTextScale(200.0);
  EXPECT_DOUBLE_EQ(values.textSize, 0.25);
  dialog->SetTextScale(0.0);
  EXPECT_DOUBLE_EQ(values.textScaleFactor, 200.0);

  // Two kinds selected take the values applied; the current kind stays the one alone last.
  dialog->SelectLabelKinds({2});
  dialog->SelectLabelKinds({0, 2});
  dialog->Item(1228)->setProperty("value", 20.0);
  dialog->ApplyLabelFieldsToSelection();
  EXPECT_NEAR(values.labelSlant[0], 20.0 * M_PI / 180.0, 1e-9);
  EXPECT_NEAR(values.labelSlant[2], 20.0 * M_PI / 180.0, 1e-9);
  EXPECT_EQ(values.currentKind, 2);
  EXPECT_EQ(dialog->LabelGroupCaption(), u"  Set Properties for  * COORD *");
  // The colour picker beside the label colour sets the current kind's colour.
  auto* picker = qobject_cast<CColourPicker*>(dialog->Item(1479));
  ASSERT_NE(picker, nullptr);
  emit picker->SelectionChanged(7);
  EXPECT_EQ(values.labelColor[2], 7);
  EXPECT_EQ(dialog->Item(1480)->property("value").toInt(), 7);

  // Mile: the drawing works in feet while the dialog is open and gets its unit back after.
  const int unit = GetSettingValues()->Unit;
  dialog->SetInputUnit(2);
  EXPECT_EQ(GetSettingValues()->Unit, 2);
  dialog.reset();
  EXPECT_EQ(GetSettingValues()->Unit, unit);
}

TEST_F(FieldToFinishDlgTest, PreviewPassesThroughThePointsPageAndPlaceHandsOver) {
  auto dialog = Open(m_points);
  dialog->SelectTab(dialog->SettingsPage());
  dialog->SelectTab(dialog->PreviewPage());
  // From the Settings page the preview waits for a pass through the Points page.
  EXPECT_EQ(dialog->PreviewObjectCount(), 0);
  dialog->FireTimer(CFieldToFinishDlg::kPreviewTimer);
  EXPECT_EQ(dialog->CurrentPage(), dialog->PreviewPage());
  EXPECT_GT(dialog->PreviewObjectCount(), 4);
  // The preview changes nothing in the drawing.
  EXPECT_EQ(Count(EntityType::kPoint), 0);

  // "Place" with no row selected asks; "All (4)" places every row and closes.
  m_boxes.QueueAnswer(IDNO);
  dialog->OnPlace();
  EXPECT_TRUE(dialog->Placed());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Count(EntityType::kPoint), 4);
  EXPECT_EQ(Count(EntityType::kLine), 2);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(Count(EntityType::kPoint), 0);
}

TEST_F(FieldToFinishDlgTest, PlaceSelectedRowsAndNoneChangesNothing) {
  auto dialog = Open(m_points);
  dialog->SelectRows({3});
  // "None" places nothing and the dialog stays.
  m_boxes.QueueAnswer(IDCANCEL);
  dialog->OnPlace();
  EXPECT_FALSE(dialog->Placed());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Count(EntityType::kPoint), 0);
  // "Selected (1)": the one row.
  m_boxes.QueueAnswer(IDYES);
  dialog->OnPlace();
  EXPECT_TRUE(dialog->Placed());
  EXPECT_EQ(Count(EntityType::kPoint), 1);
  EXPECT_EQ(Count(EntityType::kLine), 0);
}

TEST_F(FieldToFinishDlgTest, PointLabelSettingsModeShowsOnlyTheSettings) {
  const QString settingsFile = m_dir.filePath(QStringLiteral("FieldToFinish.cfg"));
  {
    CFieldToFinishDlg dialog(m_harness.Document(), FieldToFinishDialogMode::kPointLabelSettings);
    dialog.SetSettingsFile(settingsFile);
    dialog.show();
    dialog.StopAllTimers();
    dialog.FireTimer(CFieldToFinishDlg::kLabelSettingsTimer);
    EXPECT_EQ(dialog.windowTitle(), u"Point Label Settings");
    EXPECT_EQ(dialog.CurrentPage(), dialog.SettingsPage());
    EXPECT_FALSE(dialog.Item(CFieldToFinishDlg::kTabs)->isVisible());
    EXPECT_FALSE(dialog.Item(CFieldToFinishDlg::kPlace)->isVisible());
    EXPECT_EQ(dialog.Item(CFieldToFinishDlg::kSave)->property("text").toString(), u"OK");
    EXPECT_EQ(dialog.Item(CFieldToFinishDlg::kClose)->property("text").toString(), u"Cancel");
    // Escape closes at once, asking nothing, and writes nothing.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_FALSE(QFile::exists(settingsFile));
  }
  CFieldToFinishDlg dialog(m_harness.Document(), FieldToFinishDialogMode::kPointLabelSettings);
  dialog.SetSettingsFile(settingsFile);
  dialog.show();
  dialog.StopAllTimers();
  dialog.FireTimer(CFieldToFinishDlg::kLabelSettingsTimer);
  dialog.SelectLabelKinds({3});
  dialog.SetTextSize(0.4);
  QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(CFieldToFinishDlg::kSave)), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(GetFieldToFinishSettings().Vars.LabelSize[3], 0.4);
  EXPECT_TRUE(QFile::exists(settingsFile));
}

TEST_F(FieldToFinishDlgTest, ExtractCodesAddsTheFileCodesTheTableLacks) {
  const QString path = WriteFile(QStringLiteral("fence.txt"), {QStringLiteral("1,0,0,10,FENCE"), QStringLiteral("2,0,10,11,EP"),
                                                               QStringLiteral("3,5,5,12,FENCE")});
  auto dialog = Open(path);
  QTest::mouseClick(static_cast<QPushButton*>(dialog->Item(CFieldToFinishDlg::kExtractCodes)), Qt::LeftButton);
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text, u"1 code(s) added to the code table.");
  QStringList file;
  ASSERT_TRUE(ReadTextLines(m_codes, file));
  EXPECT_EQ(file.size(), 4);
  EXPECT_TRUE(file.back().startsWith(QStringLiteral("FENCE"))) << file.back().toStdString();
}

TEST_F(FieldToFinishDlgTest, PointNumberBaseIsAddedWhenPlacing) {
  auto dialog = Open(m_points);
  dialog->SetPointNumberBase(QStringLiteral("1000"));
  // "Override Layer": one layer for everything placed; the layer boxes of the kinds are then off.
  auto* override = qobject_cast<QCheckBox*>(dialog->Item(1306));
  auto* layer = qobject_cast<QComboBox*>(dialog->Item(1350));
  ASSERT_TRUE(override != nullptr && layer != nullptr);
  override->setChecked(true);
  layer->setCurrentIndex(9);
  emit layer->activated(9);
  EXPECT_EQ(dialog->OverrideLayer(), 9);
  EXPECT_FALSE(dialog->Item(1345)->isEnabled());
  dialog->SelectRows({0, 3});
  dialog->OnPlace();
  ASSERT_TRUE(dialog->Placed());
  QStringList numbers;
  for (const auto& object : m_harness.Objects()) {
    if (auto* point = dynamic_cast<CPointObject*>(object.get())) {
      QString number;
      point->GetPointNumber(number);
      numbers << number;
    }
  }
  EXPECT_EQ(numbers, QStringList({"1001", "1004"}));
  for (const auto& object : m_harness.Objects())
    EXPECT_EQ(object->GetLayer(), 9);
}

// Manual line work: the chosen type applied to chosen points, kept in the
// dialog (and its preview) until "Place".
class FieldToFinishManualTest : public FieldToFinishDlgTest {
protected:
  std::unique_ptr<CFieldToFinishDlg> OpenManual() {
    auto dialog = Open(m_points);
    dialog->OnManualLineWork();
    return dialog;
  }
  static void ChooseType(CFieldToFinishDlg& dialog, const QString& type) {
    auto* box = qobject_cast<QComboBox*>(dialog.Item(CFieldToFinishDlg::kTypeBox));
    ASSERT_NE(box, nullptr);
    const int index = box->findText(type);
    ASSERT_GE(index, 0) << type.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  static void Check(CFieldToFinishDlg& dialog, int id, bool on) {
    qobject_cast<QCheckBox*>(dialog.Item(id))->setChecked(on);
  }
  static void SetOrdered(CFieldToFinishDlg& dialog, const QString& text) {
    qobject_cast<QLineEdit*>(dialog.Item(CFieldToFinishDlg::kOrderedPoints))->setText(text);
  }
};

TEST_F(FieldToFinishManualTest, AddedObjectsStayInTheDialogUntilPlaceHandsThemOverAsOneLevel) {
  auto dialog = OpenManual();
  EXPECT_TRUE(dialog->IsManualLineWork());
  EXPECT_EQ(dialog->TabTexts(), QStringList({"Points", "Settings", "Preview"}));
  EXPECT_TRUE(dialog->Item(CFieldToFinishDlg::kAddToDrawing)->isVisibleTo(dialog.get()));
  EXPECT_FALSE(dialog->Item(CFieldToFinishDlg::kExtractCodes)->isVisibleTo(dialog.get()));
  // Nothing chosen, neither box on: nothing to add.
  EXPECT_FALSE(dialog->Item(CFieldToFinishDlg::kAddToDrawing)->isEnabled());
  ChooseType(*dialog, QStringLiteral("Lines"));
  EXPECT_TRUE(dialog->Item(CFieldToFinishDlg::kAddToDrawing)->isEnabled());
  Check(*dialog, CFieldToFinishDlg::kIncludePoints, true);
  dialog->SelectRows({0, 1, 2});

  DialogAnswer<CAddToListConfirmationDlg> answer([](CAddToListConfirmationDlg& confirm) {
    EXPECT_EQ(confirm.m_message, u"Apply < Lines > to the following < 3 > points?");
    EXPECT_EQ(confirm.m_lines.size(), 3);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(confirm.Item(1272))->isChecked());
    static_cast<QPushButton*>(confirm.Item(IDOK))->click();
  });
  // Enter on the Points page of manual line work adds.
  QTest::keyClick(dialog->Grid(), Qt::Key_Return);
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(dialog->AddedObjectCount(), 5);
  EXPECT_EQ(dialog->PlaceCaption(), u"Place (3)");
  EXPECT_EQ(Count(EntityType::kPoint), 0);
  EXPECT_TRUE(dialog->SelectedRows().empty());

  // With no row selected the preview shows exactly what was added.
  dialog->SelectTab(dialog->PreviewPage());
  EXPECT_EQ(dialog->PreviewObjectCount(), 5);
  dialog->SelectTab(0);

  dialog->OnPlace();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->Placed());
  EXPECT_EQ(dialog->AddedObjectCount(), 0);
  EXPECT_EQ(dialog->PlaceCaption(), u"Place");
  EXPECT_EQ(Count(EntityType::kPoint), 3);
  EXPECT_EQ(Count(EntityType::kLine), 2);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(Count(EntityType::kPoint), 0);
  EXPECT_EQ(Count(EntityType::kLine), 0);
}

TEST_F(FieldToFinishManualTest, NoAnswerAddsNothingAndClearOrAModeChangeDropsTheAdded) {
  auto dialog = OpenManual();
  ChooseType(*dialog, QStringLiteral("Polyline"));
  DialogAnswer<CAddToListConfirmationDlg> no([](CAddToListConfirmationDlg& confirm) {
    static_cast<QPushButton*>(confirm.Item(IDCANCEL))->click();
  });
  dialog->OnAddToDrawing();
  EXPECT_EQ(no.shown, 1);
  EXPECT_EQ(dialog->AddedObjectCount(), 0);

  DialogAnswer<CAddToListConfirmationDlg> yes([](CAddToListConfirmationDlg& confirm) {
    static_cast<QPushButton*>(confirm.Item(IDOK))->click();
  });
  dialog->OnAddToDrawing();
  // Every row, without points: one polyline.
  ASSERT_EQ(dialog->AddedObjectCount(), 1);
  m_boxes.QueueAnswer(IDNO);
  dialog->OnClearLinework();
  EXPECT_EQ(dialog->AddedObjectCount(), 1);
  m_boxes.QueueAnswer(IDYES);
  dialog->OnClearLinework();
  EXPECT_EQ(m_boxes.Shown().back().text, u"Are you sure you want to clear out all Linework objects?");
  EXPECT_EQ(dialog->AddedObjectCount(), 0);

  DialogAnswer<CAddToListConfirmationDlg> again([](CAddToListConfirmationDlg& confirm) {
    static_cast<QPushButton*>(confirm.Item(IDOK))->click();
  });
  ChooseType(*dialog, QStringLiteral("Polyline"));
  dialog->OnAddToDrawing();
  ASSERT_EQ(dialog->AddedObjectCount(), 1);
  // Back to field codes: the added objects go without a question.
  m_boxes.ClearShown();
  dialog->OnUseFieldCodes();
  EXPECT_EQ(dialog->AddedObjectCount(), 0);
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(dialog->TabTexts(), QStringList({"Points", "Codes", "Settings", "Preview"}));
}

TEST_F(FieldToFinishManualTest, OrderedPointsAndShortcutLists) {
  auto dialog = OpenManual();
  Check(*dialog, CFieldToFinishDlg::kCollectOrdered, true);
  EXPECT_EQ(ReadRegIntDefault(QStringLiteral("F2F"), QStringLiteral("CollectOrderedPoints"), 0), 1);
  // A later number before an earlier row is found all the same; 9 has no row and is named.
  ChooseType(*dialog, QStringLiteral("Lines"));
  SetOrdered(*dialog, QStringLiteral("3,1,9"));
  DialogAnswer<CAddToListConfirmationDlg> answer([](CAddToListConfirmationDlg& confirm) {
    EXPECT_EQ(confirm.m_lines, QStringList({"3,10,10,12,EP", "1,0,0,10,EP"}));
    EXPECT_TRUE(confirm.m_message.contains(QStringLiteral("Not in the point list: 9")));
    static_cast<QPushButton*>(confirm.Item(IDOK))->click();
  });
  dialog->OnAddToDrawing();
  ASSERT_EQ(dialog->AddedObjectCount(), 1);
  EXPECT_TRUE(dialog->OrderedPointsText().isEmpty());

  // A shortcut list: no question; each run of numbers with its own type.
  SetOrdered(*dialog, QStringLiteral("1,2,LI,2,3,4,PO"));
  EXPECT_TRUE(dialog->Item(CFieldToFinishDlg::kAddToDrawing)->isEnabled());
  m_boxes.ClearShown();
  dialog->OnAddToDrawing();
  EXPECT_EQ(dialog->AddedObjectCount(), 1 + 1 + 3);
  EXPECT_EQ(dialog->AddedPointCount(), 2 + 2 + 3);
  // An unknown shortcut is said and the run keeps its type.
  SetOrdered(*dialog, QStringLiteral("1,4,XX"));
  m_boxes.ClearShown();
  EXPECT_TRUE(dialog->ApplyLineWorkShortcuts(dialog->OrderedPointsText()));
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_boxes.Shown().front().text.startsWith(QStringLiteral("Unrecognized Line Work shortcut command")));

  // Clicked rows join the ordered list; a typed range stays whole; a click
  // back on the first point closes the figure.
  SetOrdered(*dialog, QStringLiteral("1,2-3"));
  dialog->Grid()->Store().ClearSelection();
  dialog->SelectRows({3});
  dialog->FireTimer(CFieldToFinishDlg::kOrderedPointsTimer);
  EXPECT_EQ(dialog->OrderedPointsText(), u"1,2,3,4");
  dialog->Grid()->Store().ClearSelection();
  dialog->SelectRows({1});
  dialog->FireTimer(CFieldToFinishDlg::kOrderedPointsTimer);
  EXPECT_EQ(dialog->OrderedPointsText(), u"1,2,3,4");
  dialog->Grid()->Store().ClearSelection();
  dialog->SelectRows({0});
  dialog->FireTimer(CFieldToFinishDlg::kOrderedPointsTimer);
  EXPECT_EQ(dialog->OrderedPointsText(), u"1,2,3,4,1");
}

TEST_F(FieldToFinishManualTest, ComponentListAddsAndRemovesKindsAndPicksTheMarker) {
  QTemporaryDir components;
  for (const char* name : {"HYDRANT.zqc", "Manhole.zqc"})
    ASSERT_TRUE(WriteTextLines(QDir(components.path()).filePath(QString::fromLatin1(name)), {QStringLiteral("x")}));
  m_harness.Set(&CConfiguration::ComponentPath, components.path() + u'/');
  const double wheel = 0.3;
  m_harness.Set(&CConfiguration::WheelIncAngle, wheel);
  auto dialog = OpenManual();
  DialogAnswer<CCompListDlg> pick([](CCompListDlg& list) {
    EXPECT_EQ(list.List()->count(), 2);
    EXPECT_TRUE(list.Item(CCompListDlg::kAngleField)->isEnabled());
    EXPECT_DOUBLE_EQ(GetSettingValues()->WheelIncAngle, 45.0 * M_PI / 180.0);
    list.List()->setCurrentRow(0);
    list.Item(CCompListDlg::kAngleField)->setProperty("value", 45.0);
    list.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  ChooseType(*dialog, QStringLiteral("< Add Component... >"));
  EXPECT_EQ(pick.shown, 1);
  EXPECT_DOUBLE_EQ(GetSettingValues()->WheelIncAngle, wheel);
  auto* box = qobject_cast<QComboBox*>(dialog->Item(CFieldToFinishDlg::kTypeBox));
  EXPECT_EQ(box->currentText(), QStringLiteral("HYDRANT A:45.0\u00b0"));
  QStringList listed;
  ReadComponentList(ComponentListPath(), listed);
  EXPECT_EQ(listed, QStringList({QStringLiteral("HYDRANT A:45.0\u00b0")}));
  EXPECT_TRUE(dialog->Item(CFieldToFinishDlg::kAddToDrawing)->isEnabled());

  m_boxes.QueueAnswer(IDYES);
  ChooseType(*dialog, QStringLiteral("< Remove Components... >"));
  EXPECT_EQ(m_boxes.Shown().back().text, u"Are you sure you want all components removed from the list?");
  EXPECT_FALSE(QFile::exists(ComponentListPath()));
  EXPECT_LT(box->findText(QStringLiteral("HYDRANT A:45.0\u00b0")), 0);
  EXPECT_EQ(box->currentIndex(), 0);

  // The marker's "...": the list without its angle; OK names the marker and switches it on.
  dialog->SelectTab(dialog->SettingsPage());
  DialogAnswer<CCompListDlg> marker([](CCompListDlg& list) {
    EXPECT_FALSE(list.Item(CCompListDlg::kAngleField)->isEnabled());
    list.List()->setCurrentRow(1);
    list.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  static_cast<QPushButton*>(dialog->Item(CFieldToFinishDlg::kElevMarkerBrowse))->click();
  EXPECT_EQ(marker.shown, 1);
  EXPECT_EQ(dialog->Item(CFieldToFinishDlg::kElevMarkerName)->property("text").toString(), u"Manhole");
  EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog->Item(CFieldToFinishDlg::kElevMarker))->isChecked());
}

TEST_F(FieldToFinishDlgTest, AnUnnamedOverrideLayerIsNamedFirst) {
  m_harness.Set(&CConfiguration::ShowUnnamedLayerDialog, 1);
  auto dialog = Open(m_points);
  dialog->SelectTab(dialog->SettingsPage());
  qobject_cast<QCheckBox*>(dialog->Item(CFieldToFinishDlg::kOverrideLayer))->setChecked(true);
  auto* layer = qobject_cast<QComboBox*>(dialog->Item(CFieldToFinishDlg::kOverrideLayerBox));
  ASSERT_FALSE(m_harness.Document().GetLayerTable().HasName(21));
  // Cancelled: the choice does not go on.
  DialogAnswer<CLayerNameAskDialog> cancel([](CLayerNameAskDialog& ask) { ask.reject(); });
  layer->setCurrentIndex(21);
  emit layer->activated(21);
  EXPECT_EQ(cancel.shown, 1);
  EXPECT_EQ(dialog->OverrideLayer(), -1);
  EXPECT_EQ(layer->currentIndex(), -1);
  // Named: the layer is taken and the list shows its name.
  DialogAnswer<CLayerNameAskDialog> name([](CLayerNameAskDialog& ask) {
    ask.SetName(QStringLiteral("SURVEY"));
    ask.accept();
  });
  layer->setCurrentIndex(21);
  emit layer->activated(21);
  EXPECT_EQ(name.shown, 1);
  EXPECT_EQ(dialog->OverrideLayer(), 21);
  EXPECT_TRUE(m_harness.Document().GetLayerTable().HasName(21));
  EXPECT_TRUE(layer->currentText().contains(QStringLiteral("SURVEY"))) << layer->currentText().toStdString();
}

}  // namespace

namespace {

// Runs the custom boxes it is asked for, so a door's dialog really opens.
class RunningMessageBoxService : public tv::ScriptedMessageBoxService {
public:
  int ShowCustom(const tv::CustomMessageBox& /*box*/, const std::function<int()>& showModal) override {
    return showModal();
  }
};

class FieldToFinishLabelDoorTest : public FieldToFinishDlgTest {
protected:
  FieldToFinishLabelDoorTest() {
    m_harness.Set(&CConfiguration::MoveLabelsToPointLayer, 0);
    InstallFieldToFinishLabelDoors([this] { return m_document; });
    QFile::remove(FieldToFinishFilePath());
  }
  // The doors write the program's own settings file: later tests read it.
  ~FieldToFinishLabelDoorTest() override {
    RemoveFieldToFinishLabelDoors();
    QFile::remove(FieldToFinishFilePath());
  }
  // The dialog as the door opened it, its timers stopped and its layout made.
  static void Prepare(CFieldToFinishDlg& dialog) {
    dialog.StopAllTimers();
    dialog.FireTimer(CFieldToFinishDlg::kLabelSettingsTimer);
  }
  CVantroDoc* m_document = &m_harness.Document();
  RunningMessageBoxService m_running;
  tv::MessageBoxServiceScope m_runningScope{m_running};
};

}  // namespace

TEST_F(FieldToFinishLabelDoorTest, SettingsDoorOpensTheLabelSettingsModeAndItsOkStores) {
  ASSERT_TRUE(CanOpenPointLabelSettings());
  const QString settingsFile = FieldToFinishFilePath();
  const double before = GetFieldToFinishSettings().Vars.LabelSize[3];
  {
    DialogAnswer<CFieldToFinishDlg> cancel([](CFieldToFinishDlg& dialog) {
      Prepare(dialog);
      EXPECT_EQ(dialog.windowTitle(), u"Point Label Settings");
      dialog.SelectLabelKinds({3});
      dialog.SetTextSize(0.4);
      QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(CFieldToFinishDlg::kClose)), Qt::LeftButton);
    });
    EXPECT_FALSE(OpenPointLabelSettings());
    EXPECT_EQ(cancel.shown, 1);
  }
  EXPECT_DOUBLE_EQ(GetFieldToFinishSettings().Vars.LabelSize[3], before);
  EXPECT_FALSE(QFile::exists(settingsFile));

  DialogAnswer<CFieldToFinishDlg> ok([](CFieldToFinishDlg& dialog) {
    Prepare(dialog);
    EXPECT_FALSE(dialog.Item(CFieldToFinishDlg::kEditDescription)->isVisible());
    dialog.SelectLabelKinds({3});
    dialog.SetTextSize(0.4);
    QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(CFieldToFinishDlg::kSave)), Qt::LeftButton);
  });
  // The COGO options' "Point Label Settings..." is the way in.
  CCogoOptionsDlg options;
  auto* button = qobject_cast<QPushButton*>(options.Item(CCogoOptionsDlg::kPointLabelSettingsButton));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  button->click();
  EXPECT_EQ(ok.shown, 1);
  EXPECT_DOUBLE_EQ(GetFieldToFinishSettings().Vars.LabelSize[3], 0.4);
  EXPECT_TRUE(QFile::exists(settingsFile));
}

TEST_F(FieldToFinishLabelDoorTest, ChangeDoorOpensTheChangeModeAndHandsBackItsFields) {
  const QString settingsFile = FieldToFinishFilePath();
  DialogAnswer<CFieldToFinishDlg> answer([](CFieldToFinishDlg& dialog) {
    Prepare(dialog);
    EXPECT_EQ(dialog.windowTitle(), u"Change Point Labels");
    auto* description = qobject_cast<QLineEdit*>(dialog.Item(CFieldToFinishDlg::kChangeDescription));
    auto* edit = qobject_cast<QCheckBox*>(dialog.Item(CFieldToFinishDlg::kEditDescription));
    auto* move = qobject_cast<QCheckBox*>(dialog.Item(CFieldToFinishDlg::kMoveLabelsToPointLayer));
    ASSERT_TRUE(description != nullptr && edit != nullptr && move != nullptr);
    EXPECT_TRUE(description->isVisible());
    EXPECT_EQ(description->text(), u"OLD");
    // The description is typed only once "Edit Description" is on.
    EXPECT_FALSE(description->isEnabled());
    EXPECT_FALSE(move->isChecked());
    edit->click();
    EXPECT_TRUE(description->isEnabled());
    description->setText(QStringLiteral(" FENCE "));
    move->click();
    QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(CFieldToFinishDlg::kSave)), Qt::LeftButton);
  });
  QString description = QStringLiteral("OLD");
  bool editDescription = false;
  bool moveToPointLayer = false;
  ASSERT_TRUE(OpenPointLabelChange(description, editDescription, moveToPointLayer));
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(description, u"FENCE");
  EXPECT_TRUE(editDescription);
  EXPECT_TRUE(moveToPointLayer);
  EXPECT_EQ(GetSettingValues()->MoveLabelsToPointLayer, 1);
  // The change form neither reads nor writes the settings file.
  EXPECT_FALSE(QFile::exists(settingsFile));

  // Cancel hands back nothing and keeps the move setting.
  DialogAnswer<CFieldToFinishDlg> cancel([](CFieldToFinishDlg& dialog) {
    Prepare(dialog);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Item(CFieldToFinishDlg::kMoveLabelsToPointLayer))->isChecked());
    qobject_cast<QCheckBox*>(dialog.Item(CFieldToFinishDlg::kMoveLabelsToPointLayer))->click();
    QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(CFieldToFinishDlg::kClose)), Qt::LeftButton);
  });
  EXPECT_FALSE(OpenPointLabelChange(description, editDescription, moveToPointLayer));
  EXPECT_EQ(cancel.shown, 1);
  EXPECT_EQ(GetSettingValues()->MoveLabelsToPointLayer, 1);
}

TEST_F(FieldToFinishLabelDoorTest, WithoutADrawingNeitherDoorOpens) {
  m_document = nullptr;
  QString description = QStringLiteral("OLD");
  bool editDescription = false;
  bool moveToPointLayer = false;
  EXPECT_FALSE(OpenPointLabelSettings());
  EXPECT_FALSE(OpenPointLabelChange(description, editDescription, moveToPointLayer));
  EXPECT_EQ(description, u"OLD");
  RemoveFieldToFinishLabelDoors();
  EXPECT_FALSE(CanOpenPointLabelSettings());
}
