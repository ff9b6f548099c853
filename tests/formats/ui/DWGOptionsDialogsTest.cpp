// The DWG/DXF load and save option dialogs and the conversion report, alone
// and before the load and save commands.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "app/ui/ProgramConfigServices.h"
#include "drawing/CUndoManager.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "controls/FileDialogService.h"
#include "entities/CLine.h"
#include "formats/ui/CDWGReportDlg.h"
#include "formats/ui/DWGOptionsDialogs.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

const QString kDontWant = QStringLiteral("DontWantDialogWarnings");

// The report goes to the program's own dialog, as in the running program.
class ReportServices : public ConfigServices {
public:
  // The count goes up before the call is passed on, so it already includes a report whose dialog
  // is still open. The return value is the one the program's own services give, so the command
  // goes on as it would with them.
  bool ShowConversionReport(const QString& report, const QString& logPath, const QString& drawingPath) override {
    ++shown;
    return GetProgramConfigServices().ShowConversionReport(report, logPath, drawingPath);
  }
  int shown = 0;
};

// Drives the load options, save options and report dialogs from known settings, first as objects
// whose controls are set by id, then through typed commands that open them modally. Most checks
// follow one pattern: set a control, end the dialog with accept() or reject(), then read the
// configuration. Each test has its own registry object and temporary folder, so what one test
// stores there does not reach the next.
class DWGOptionsDialogsTest : public ::testing::Test {
protected:
  // Each starting value differs from the one the OK tests store later, for example unit 3 against
  // 5, spacing 0.1 against 0.25 and version R2000 against R12. A control that failed to store
  // would therefore be noticed. Keep that difference when changing a value here or in those tests.
  DWGOptionsDialogsTest() {
    m_h.Set(&Settings::ACADUnit, 3);
    m_h.Set(&Settings::DWGLOAD_ConvertByLayerProperties, 0);
    m_h.Set(&Settings::DWGLOAD_BindXRefs, 1);
    m_h.Set(&Settings::DWGLOAD_ExplodeRotatedAttributes, 1);
    m_h.Set(&Settings::DWGLOAD_ExplodePolylines, 0);
    m_h.Set(&Settings::DWGLOAD_ConvertXRefsToZQD, 0);
    m_h.Set(&Settings::DWGBetweenSpace, 0.1);
    m_h.Set(&Settings::DWGSpaceCharWidth, 0.4);
    m_h.Set(&Settings::ACADVersion, QStringLiteral("R2000"));
    m_h.Set(&Settings::DWGSAVE_ExplodeDimensions, 1);
    m_h.Set(&Settings::DWGSAVE_ExplodeComponentHiddenLayers, 1);
    m_h.Set(&Settings::DWGSAVE_ToMTEXT, 0);
    m_h.Set(&Settings::DWGSaveStripZ, 0);
    m_h.Set(&Settings::WarningShowDWGReport, 1);
    // The exchange installs the temporary folder and hands back the old one in a single step. The
    // slash is added because the path of a QTemporaryDir ends without one.
    m_dataFolder = std::exchange(Config().DataFolder, m_folder.path() + QLatin1Char('/'));
  }
  // The destructor body runs before the members are destroyed, so the old folder is back in the
  // configuration before m_folder deletes the temporary one.
  ~DWGOptionsDialogsTest() override { Config().DataFolder = m_dataFolder; }

  // A modal dialog opened by the action is answered by the script.
  template <class Dialog>
  void AnswerDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& script) {
    // The call to open() does not return while the modal dialog is up, so the answer has to come
    // from inside the dialog's own event loop. A timer polls there every millisecond until the
    // active modal widget is a Dialog; a widget of another type gives a null cast and the polling
    // goes on.
    bool seen = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || seen)
        return;
      // The flag and the stop come before the script, because the script may itself let events run
      // and must not be entered a second time for the same dialog.
      seen = true;
      poll.stop();
      script(*dialog);
      // A script that neither accepts nor rejects would leave open() waiting for good, so a dialog
      // that is still visible is cancelled here.
      if (dialog->isVisible())
        dialog->reject();
    });
    poll.start();
    open();
    // This stop matters when no matching dialog came up: the timer is then still running, and the
    // check below reports the missing dialog.
    poll.stop();
    EXPECT_TRUE(seen);
  }

  static QListWidget* Units(CFileDWGLoadOptionsDlg& d) {
    return qobject_cast<QListWidget*>(d.Item(CFileDWGLoadOptionsDlg::kUnitList));
  }
  static QComboBox* Versions(CFileDWGSaveOptionsDlg& d) {
    return qobject_cast<QComboBox*>(d.Item(CFileDWGSaveOptionsDlg::kVersion));
  }
  CConfiguration& Config() { return *GetConfiguration(); }

  // Members are destroyed in reverse order, so the harness goes first, then the registry scope,
  // then the registry it refers to, and the temporary folder last. Keep m_registry above
  // m_registryScope, which is built from it.
  QTemporaryDir m_folder;
  QString m_dataFolder;
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  ProgramHarness m_h;
};

TEST_F(DWGOptionsDialogsTest, LoadDialogShowsTheSettingsAndOkStoresEveryControl) {
  CFileDWGLoadOptionsDlg d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("DWG Load Options"));
  ASSERT_EQ(Units(d)->count(), 6);
  EXPECT_EQ(Units(d)->item(5)->text(), QStringLiteral("Feet/Inch"));
  // The stored unit counts from 1 and the list row from 0, so unit 3 selects row 2. The way back
  // is the same: row 4, chosen below, is stored as unit 5.
  EXPECT_EQ(Units(d)->currentRow(), 2);
  EXPECT_TRUE(d.IsButtonChecked(CFileDWGLoadOptionsDlg::kBindXRefs));
  EXPECT_FALSE(d.IsButtonChecked(CFileDWGLoadOptionsDlg::kExplodePolylines));
  EXPECT_FALSE(d.Item(CFileDWGLoadOptionsDlg::kRemoveHiddenLayers)->isEnabled());
  // The spacing is a fraction in the configuration and a percentage in the edit, so 0.1 shows as
  // 10.00%. The width keeps its value and only gains two decimals and an inch mark.
  EXPECT_EQ(d.GetItemText(CFileDWGLoadOptionsDlg::kBetweenSpace), QStringLiteral("10.00%"));
  EXPECT_EQ(d.GetItemText(CFileDWGLoadOptionsDlg::kSpaceWidth), QStringLiteral("0.40\""));
  EXPECT_FALSE(d.IsButtonChecked(CFileDWGLoadOptionsDlg::kDoNotShow));

  Units(d)->setCurrentRow(4);
  d.CheckButton(CFileDWGLoadOptionsDlg::kConvertByLayer, 1);
  d.CheckButton(CFileDWGLoadOptionsDlg::kBindXRefs, 0);
  d.CheckButton(CFileDWGLoadOptionsDlg::kExplodeRotatedAttributes, 0);
  d.CheckButton(CFileDWGLoadOptionsDlg::kExplodePolylines, 1);
  d.CheckButton(CFileDWGLoadOptionsDlg::kConvertXRefsToZqd, 1);
  d.CheckButton(CFileDWGLoadOptionsDlg::kDoNotShow, 1);
  // The suffix is optional when typing: 25 without a percent sign is stored as 0.25. The width is
  // typed with its inch mark and stored as 0.75.
  d.SetItemText(CFileDWGLoadOptionsDlg::kBetweenSpace, QStringLiteral("25"));
  d.SetItemText(CFileDWGLoadOptionsDlg::kSpaceWidth, QStringLiteral("0.75\""));
  // Ticking the do-not-show box acts only through OK.
  EXPECT_TRUE(DWGLoadOptionsWanted());
  d.accept();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Config().ACADUnit, 5);
  EXPECT_EQ(Config().DWGLOAD_ConvertByLayerProperties, 1);
  EXPECT_EQ(Config().DWGLOAD_BindXRefs, 0);
  EXPECT_EQ(Config().DWGLOAD_ExplodeRotatedAttributes, 0);
  EXPECT_EQ(Config().DWGLOAD_ExplodePolylines, 1);
  EXPECT_EQ(Config().DWGLOAD_ConvertXRefsToZQD, 1);
  EXPECT_DOUBLE_EQ(Config().DWGBetweenSpace, 0.25);
  EXPECT_DOUBLE_EQ(Config().DWGSpaceCharWidth, 0.75);
  EXPECT_FALSE(DWGLoadOptionsWanted());
}

TEST_F(DWGOptionsDialogsTest, LoadDialogWithoutAUnitKeepsItAndRefusesUnreadableFields) {
  m_h.Set(&Settings::ACADUnit, 0);
  {
    CFileDWGLoadOptionsDlg d;
    // Unit 0 has no row, since row 0 stands for unit 1. Nothing is selected then, and OK must
    // leave the 0 alone instead of storing a unit nobody picked.
    EXPECT_EQ(Units(d)->currentRow(), -1);
    EXPECT_TRUE(Units(d)->selectedItems().isEmpty());
    d.accept();
    EXPECT_EQ(Config().ACADUnit, 0);
  }
  CFileDWGLoadOptionsDlg d;
  // The width cannot be read as a number, while the ticked box beside it is a valid change.
  // Checking both afterwards shows that OK reads the fields before it stores anything, so a
  // refusal leaves no half-stored settings.
  d.SetItemText(CFileDWGLoadOptionsDlg::kSpaceWidth, QStringLiteral("wide"));
  d.CheckButton(CFileDWGLoadOptionsDlg::kExplodePolylines, 1);
  d.accept();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(Config().DWGLOAD_ExplodePolylines, 0) << "nothing stored from a refused OK";
  EXPECT_DOUBLE_EQ(Config().DWGSpaceCharWidth, 0.4);
}

TEST_F(DWGOptionsDialogsTest, SpinButtonsStepByATenthAndRefuseZero) {
  struct Case {
    const char* name;
    int field;  // the edit
    QString typed;
    int delta;  // -1 up, 1 down
    QString shown;
  };
  // The expected values follow from whole tenths: the typed value is cut down to a tenth, then
  // moved by one. So 12.5% counts as 1 and steps up to 2, shown as 20.00%, and 35% counts as 3 and
  // steps down to 2. Cutting needs a small tolerance, or 29.999% would count as 2 and step up to
  // 30.00% instead of 40.00%. A step that would reach zero keeps the value and only rewrites it in
  // the standard format, as 0.1 becomes 0.10".
  const Case cases[] = {
      {"spacing down from 10% refuses 0%", CFileDWGLoadOptionsDlg::kBetweenSpace, QStringLiteral("10.00%"), 1,
       QStringLiteral("10.00%")},
      {"spacing up from 12.5% rounds first", CFileDWGLoadOptionsDlg::kBetweenSpace, QStringLiteral("12.5%"), -1,
       QStringLiteral("20.00%")},
      {"spacing just below a step counts as it", CFileDWGLoadOptionsDlg::kBetweenSpace,
       QStringLiteral("29.999%"), -1, QStringLiteral("40.00%")},
      {"spacing down", CFileDWGLoadOptionsDlg::kBetweenSpace, QStringLiteral("35%"), 1, QStringLiteral("20.00%")},
      {"width up", CFileDWGLoadOptionsDlg::kSpaceWidth, QStringLiteral("0.4\""), -1, QStringLiteral("0.50\"")},
      {"width down from 0.1 refused", CFileDWGLoadOptionsDlg::kSpaceWidth, QStringLiteral("0.1"), 1,
       QStringLiteral("0.10\"")},
      {"width down from 0.25", CFileDWGLoadOptionsDlg::kSpaceWidth, QStringLiteral("0.25"), 1,
       QStringLiteral("0.10\"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dialog for each case starts from the stored settings again. None of these dialogs is
    // accepted, so no case changes the configuration for the next one.
    CFileDWGLoadOptionsDlg d;
    d.SetItemText(c.field, c.typed);
    if (c.field == CFileDWGLoadOptionsDlg::kBetweenSpace)
      d.SpinBetweenSpace(c.delta);
    else
      d.SpinSpaceWidth(c.delta);
    EXPECT_EQ(d.GetItemText(c.field), c.shown);
  }
  // The arrow widgets beside the edits are what the user clicks.
  CFileDWGLoadOptionsDlg d;
  QWidget* arrows = d.Item(CFileDWGLoadOptionsDlg::kSpaceWidthSpin);
  ASSERT_NE(arrows, nullptr);
  const auto buttons = arrows->findChildren<QAbstractButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // The first button found is the up arrow: the width goes from the stored 0.40" to 0.50". Child
  // widgets are found in the order of their parent's child list, so swapping the two arrows there
  // would break this check.
  buttons[0]->click();
  EXPECT_EQ(d.GetItemText(CFileDWGLoadOptionsDlg::kSpaceWidth), QStringLiteral("0.50\""));
}

TEST_F(DWGOptionsDialogsTest, CancelAfterChangingEveryControlChangesNothing) {
  CFileDWGLoadOptionsDlg load;
  Units(load)->setCurrentRow(0);
  for (const int id : {CFileDWGLoadOptionsDlg::kConvertByLayer, CFileDWGLoadOptionsDlg::kExplodePolylines,
                       CFileDWGLoadOptionsDlg::kConvertXRefsToZqd, CFileDWGLoadOptionsDlg::kDoNotShow})
    load.CheckButton(id, 1);
  // The step from 10% to 20% lives only in the edit, so the stored fraction must still be 0.1
  // after the cancel.
  load.SpinBetweenSpace(-1);
  load.reject();
  CFileDWGSaveOptionsDlg save;
  Versions(save)->setCurrentIndex(0);
  for (const int id : {CFileDWGSaveOptionsDlg::kToMText, CFileDWGSaveOptionsDlg::kStripZ,
                       CFileDWGSaveOptionsDlg::kDoNotShow})
    save.CheckButton(id, 1);
  save.reject();
  EXPECT_EQ(Config().ACADUnit, 3);
  EXPECT_EQ(Config().DWGLOAD_ConvertByLayerProperties, 0);
  EXPECT_EQ(Config().DWGLOAD_ExplodePolylines, 0);
  EXPECT_DOUBLE_EQ(Config().DWGBetweenSpace, 0.1);
  EXPECT_EQ(Config().ACADVersion, QStringLiteral("R2000"));
  EXPECT_EQ(Config().DWGSAVE_ToMTEXT, 0);
  EXPECT_EQ(Config().DWGSaveStripZ, 0);
  EXPECT_TRUE(DWGLoadOptionsWanted());
  EXPECT_TRUE(DWGSaveOptionsWanted());
}

TEST_F(DWGOptionsDialogsTest, SaveDialogSelectsTheStoredVersionAndOkStoresEveryControl) {
  struct Case {
    QString stored;
    int selected;
  };
  // The stored text is matched without regard to case, so r14 finds row 10, and by its beginning,
  // so R201 finds row 0, the first version that starts with it. R2018 is not in the list, which
  // leaves the box without a selection.
  const Case cases[] = {{QStringLiteral("R2000"), 9}, {QStringLiteral("r14"), 10}, {QStringLiteral("R201"), 0},
                        {QStringLiteral("R2018"), -1}, {QString(), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    m_h.Set(&Settings::ACADVersion, c.stored);
    CFileDWGSaveOptionsDlg d;
    ASSERT_EQ(Versions(d)->count(), 16);
    EXPECT_EQ(Versions(d)->currentIndex(), c.selected);
    d.accept();
    // With a selection, OK replaces the stored text by the item's data, so a lower-case or
    // shortened version is stored in its full form. Without one, the stored text stays as it was,
    // even if the list does not know it.
    EXPECT_EQ(Config().ACADVersion, c.selected < 0 ? c.stored : Versions(d)->itemData(c.selected).toString());
  }
  CFileDWGSaveOptionsDlg d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("DWG Save Options"));
  EXPECT_EQ(qobject_cast<QCheckBox*>(d.Item(CFileDWGSaveOptionsDlg::kExplodeDimensions))->text(),
            QStringLiteral("Explode Dimensions & Leaders"));
  // Row 12 is R12. The comparison below expects the bare version, because the text shown in the
  // list also carries a note about the release written.
  Versions(d)->setCurrentIndex(12);
  d.CheckButton(CFileDWGSaveOptionsDlg::kExplodeDimensions, 0);
  d.CheckButton(CFileDWGSaveOptionsDlg::kExplodeHiddenLayerComponents, 0);
  d.CheckButton(CFileDWGSaveOptionsDlg::kToMText, 1);
  d.CheckButton(CFileDWGSaveOptionsDlg::kStripZ, 1);
  d.CheckButton(CFileDWGSaveOptionsDlg::kDoNotShow, 1);
  d.accept();
  EXPECT_EQ(Config().ACADVersion, QStringLiteral("R12"));
  EXPECT_EQ(Config().DWGSAVE_ExplodeDimensions, 0);
  EXPECT_EQ(Config().DWGSAVE_ExplodeComponentHiddenLayers, 0);
  EXPECT_EQ(Config().DWGSAVE_ToMTEXT, 1);
  EXPECT_EQ(Config().DWGSaveStripZ, 1);
  EXPECT_FALSE(DWGSaveOptionsWanted());
  // A second dialog reads the choice back, which shows that the ticked box was stored outside the
  // first dialog.
  CFileDWGSaveOptionsDlg again;
  EXPECT_TRUE(again.IsButtonChecked(CFileDWGSaveOptionsDlg::kDoNotShow));
}

// Each choice of the list says what the writers put in the file for it, before
// anything is saved; the choice stored is the version's own text.
TEST_F(DWGOptionsDialogsTest, SaveDialogVersionsNameTheReleaseEachWrites) {
  const char* const expected[] = {
      "R2013 (DWG written as R2018)",
      "R2012 (written as R2010 in DXF, R2018 in DWG)",
      "R2011 (written as R2010 in DXF, R2018 in DWG)",
      "R2010 (DWG written as R2018)",
      "R2009 (written as R2007 in DXF, R2018 in DWG)",
      "R2008 (written as R2007 in DXF, R2018 in DWG)",
      "R2007 (DWG written as R2018)",
      "R2006 (written as R2004 in DXF, R2018 in DWG)",
      "R2004 (DWG written as R2018)",
      "R2000",
      "R14 (written as R2000)",
      "R13 (written as R2000)",
      "R12 (DWG written as R2000)",
      "R11 (written as R12 in DXF, R2000 in DWG)",
      "R10 (written as R12 in DXF, R2000 in DWG)",
      "R9 (written as R12 in DXF, R2000 in DWG)",
  };
  m_h.Set(&Settings::ACADVersion, QStringLiteral("R2010"));
  CFileDWGSaveOptionsDlg d;
  QComboBox* versions = Versions(d);
  // The count must match before the loop, which reads the table with the index of the list. A
  // longer list would otherwise read past the end of the table.
  ASSERT_EQ(versions->count(), int(std::size(expected)));
  for (int i = 0; i < versions->count(); ++i)
    EXPECT_EQ(versions->itemText(i), QLatin1String(expected[i])) << i;
  EXPECT_EQ(versions->currentIndex(), 3);
  // Row 7 shows a note that names R2004 and R2018, yet what OK stores must be plain R2006.
  versions->setCurrentIndex(7);
  d.accept();
  EXPECT_EQ(Config().ACADVersion, QStringLiteral("R2006"));
}

// Every line of the report shows whole in its box: a long one (the unit line
// of an open report, a path without a blank) wraps instead of running past
// the box's edge.
TEST_F(DWGOptionsDialogsTest, EveryLineOfTheReportShowsWhole) {
  const QString unitLine = QStringLiteral(
      "The file states its units as MM ($INSUNITS 4); it was read as INCH by the DWG unit setting.");
  // Ninety letters in a row offer no place to break at a word, so this path fits only if the box
  // may also wrap inside a word.
  const QString path = QStringLiteral("/home/user/drawings/") + QString(90, u'd') + QStringLiteral(".dwg");
  CDWGReportDlg d(unitLine + QStringLiteral("\r\n\r\nImported 3 LINE\r\n"), QString(), path);
  d.show();
  auto* text = qobject_cast<QPlainTextEdit*>(d.Item(CDWGReportDlg::kText));
  ASSERT_NE(text, nullptr);
  // Painting lays the lines out.
  text->grab();
  // A scroll range of zero means that nothing extends past the right edge. The loop below checks
  // the same for each laid-out line, so a failure names the text that is too wide.
  EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
  const int room = text->viewport()->width();
  int lines = 0;
  for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    ASSERT_NE(layout, nullptr);
    for (int i = 0; i < layout->lineCount(); ++i) {
      EXPECT_LE(layout->lineAt(i).naturalTextWidth(), room) << block.text().toStdString();
      ++lines;
    }
  }
  EXPECT_GT(lines, 5) << "the path and the unit line take more than a line each";
  // The dialog puts the drawing path and a blank line before the report. The edit holds plain line
  // feeds, so the CR LF pairs passed in come back as single line feeds, and wrapping adds no
  // characters to the text.
  EXPECT_EQ(text->toPlainText(),
            path + QStringLiteral("\n\n") + unitLine + QStringLiteral("\n\nImported 3 LINE\n"));
}

TEST_F(DWGOptionsDialogsTest, ReportShowsTheTextOrTheLogAndOkCanSwitchItOff) {
  const QString log = m_folder.filePath(QStringLiteral("ACADRead.log"));
  {
    // The file object lives in a block of its own, so it is closed and its content is on disk
    // before a dialog reads the log.
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("File: a.dxf\nImported line\n");
  }
  struct Case {
    QString report, logPath;
    QString text;
  };
  // A report that is not empty wins over the log and gets the drawing path as its heading. An
  // empty one is replaced by the log's text, with line ends turned into CR LF and no heading
  // added. A log that cannot be found gives an empty text.
  const Case cases[] = {
      {QStringLiteral("Imported x\r\n"), log, QStringLiteral("C:/a.dxf\r\n\r\nImported x\r\n")},
      {QString(), log, QStringLiteral("File: a.dxf\r\nImported line\r\n")},
      {QString(), m_folder.filePath(QStringLiteral("missing.log")), QString()},
  };
  for (const Case& c : cases) {
    CDWGReportDlg d(c.report, c.logPath, QStringLiteral("C:/a.dxf"));
    EXPECT_EQ(d.Text(), c.text);
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(d.Item(CDWGReportDlg::kText))->toPlainText(),
              QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(qobject_cast<QLabel*>(d.Item(CDWGReportDlg::kLogLabel))->text(),
              QStringLiteral("Log saved to: ") + c.logPath);
  }
  // Closing without OK keeps the setting; OK with the box ticked turns it off.
  AnswerDialog<CDWGReportDlg>([&] { RunDWGReportDialog(QStringLiteral("r"), log, QStringLiteral("a")); },
                              [](CDWGReportDlg& d) {
                                // The box is ticked and the dialog then cancelled, so the setting
                                // must stay 1. The next run accepts without the tick and also
                                // keeps it; only the tick together with OK, tried last, changes it
                                // to 0.
                                d.CheckButton(CDWGReportDlg::kDoNotShow, 1);
                                d.reject();
                              });
  EXPECT_EQ(Config().WarningShowDWGReport, 1);
  AnswerDialog<CDWGReportDlg>([&] { RunDWGReportDialog(QStringLiteral("r"), log, QStringLiteral("a")); },
                              [](CDWGReportDlg& d) { d.accept(); });
  EXPECT_EQ(Config().WarningShowDWGReport, 1);
  AnswerDialog<CDWGReportDlg>([&] { RunDWGReportDialog(QStringLiteral("r"), log, QStringLiteral("a")); },
                              [](CDWGReportDlg& d) {
                                d.CheckButton(CDWGReportDlg::kDoNotShow, 1);
                                d.accept();
                              });
  EXPECT_EQ(Config().WarningShowDWGReport, 0);
}

TEST_F(DWGOptionsDialogsTest, DxfCommandsAskTheOptionsAndShowTheReport) {
  ReportServices services;
  // The services object is a local of this test, so the previous pointer is kept and put back at
  // the end, before the object goes away.
  ConfigServices* previous = SetConfigServices(&services);
  ScriptedFileDialogService files;
  FileDialogServiceScope filesScope{files};
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  // With both flags at 0 the commands ask for their options, which AnswerDialog needs: it fails
  // when no dialog of its type appears.
  WriteRegInt(QStringLiteral("Misc"), QStringLiteral("TempDontShowDWGLoadOptions"), 0);
  WriteRegInt(QStringLiteral("Misc"), QStringLiteral("TempDontShowDWGSaveOptions"), 0);
  m_h.Set(&Settings::DXFPath, m_folder.path() + QLatin1Char('/'));
  m_h.Set(&Settings::LockPath, 1);
  {
    // The line is committed in a block of its own, so the transaction object is gone before a
    // command works on the document.
    DrawingTransaction add = m_h.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(5, 3)));
    add.Commit();
  }
  ASSERT_EQ(m_h.ObjectCount(), 1);
  const QString path = m_folder.filePath(QStringLiteral("plan.dxf"));

  // The save asks its options (the answer never stops it) and reports.
  files.QueueAnswer(path);
  AnswerDialog<CFileDWGSaveOptionsDlg>([&] { m_h.TypeCommand(QStringLiteral("/DXFSAVE")); },
                                       [&](CFileDWGSaveOptionsDlg& d) {
                                         d.CheckButton(CFileDWGSaveOptionsDlg::kStripZ, 1);
                                         // The same command opens the report later, after
                                         // AnswerDialog has stopped polling for the options
                                         // dialog, so the report needs an answer of its own. The
                                         // zero timer waits for the next event loop, which is the
                                         // report's once the options are closed. The cast guards
                                         // against another widget being active at that moment.
                                         QTimer::singleShot(0, [] {
                                           if (auto* report = qobject_cast<CDWGReportDlg*>(
                                                   QApplication::activeModalWidget()))
                                             report->accept();
                                         });
                                         d.reject();
                                       });
  EXPECT_TRUE(QFile::exists(path));
  // The tick was cancelled, so the setting stays 0 although the file was written.
  EXPECT_EQ(Config().DWGSaveStripZ, 0);
  EXPECT_GE(services.shown, 1);

  // Cancel in the load options loads nothing.
  m_h.Document().DeleteContents();
  // The count is taken after the document is emptied and serves as the base for both loads: the
  // cancelled one must leave it alone, the accepted one must raise it by one, for the single line
  // saved above.
  const int before = m_h.ObjectCount();
  files.QueueAnswer(path);
  AnswerDialog<CFileDWGLoadOptionsDlg>([&] { m_h.TypeCommand(QStringLiteral("/DXFLOAD")); },
                                       [](CFileDWGLoadOptionsDlg& d) { d.reject(); });
  EXPECT_EQ(m_h.ObjectCount(), before);

  // OK stores the unit, loads, and the report names the file.
  const int reports = services.shown;
  files.QueueAnswer(path);
  QString reportText;
  AnswerDialog<CFileDWGLoadOptionsDlg>([&] { m_h.TypeCommand(QStringLiteral("/DXFLOAD")); },
                                       [&](CFileDWGLoadOptionsDlg& d) {
                                         Units(d)->setCurrentRow(0);
                                         QTimer::singleShot(0, [&] {
                                           if (auto* report = qobject_cast<CDWGReportDlg*>(
                                                   QApplication::activeModalWidget())) {
                                             // The text is copied out before the report is
                                             // accepted, because the dialog can no longer be asked
                                             // once the command has returned.
                                             reportText = report->Text();
                                             report->accept();
                                           }
                                         });
                                         d.accept();
                                       });
  // Row 0 was chosen, which is unit 1.
  EXPECT_EQ(Config().ACADUnit, 1);
  EXPECT_EQ(m_h.ObjectCount(), before + 1);
  EXPECT_EQ(services.shown, reports + 1);
  EXPECT_TRUE(reportText.startsWith(path + QStringLiteral("\r\n\r\nImported AutoCAD File ") + path))
      << reportText.toStdString();
  EXPECT_TRUE(boxes.Shown().empty()) << "the report is no message box";
  SetConfigServices(previous);
}

}  // namespace
