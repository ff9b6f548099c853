// The colour map dialog: rows edited through its fields, written back only
// on Apply, the width mode, the order cleared on Yes, the zero-width warning
// once, a table saved and loaded again through the file dialogs, the colour
// button, and the colour map buttons of the system's page set-up.
#include "print/CColorMapDialog.h"

#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "controls/CColourPicker.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "print/PrintCommandDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// The tests work on the one configuration that GetConfiguration() returns and on shared pen table
// switches, so each test starts from known values here and the old switches are put back
// afterwards.
class ColorMapDialogTest : public testing::Test {
protected:
  // Members are initialised before this body runs, so m_savedSwitches already holds the earlier
  // switches when they are reset here.
  ColorMapDialogTest() {
    m_configuration.PenTable.clear();
    m_configuration.PenTableName = QStringLiteral("Plans");
    m_configuration.LineWidthMultiplier = 1.0;
    CurrentPenTableSwitches() = PenTableSwitches();
  }
  ~ColorMapDialogTest() override { CurrentPenTableSwitches() = m_savedSwitches; }

  // Setting the text does not change the row; UpdateRow does that. A failed ASSERT leaves only
  // this helper, not the test that called it.
  static void Field(CColorMapDialog& dialog, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
  }
  // A missing item and an item with no text both give an empty string, so a check against
  // QString() accepts either.
  static QString Cell(const CColorMapDialog& dialog, int row, int column) {
    const QTableWidgetItem* item = dialog.Grid()->item(row, column);
    return item ? item->text() : QString();
  }

  // Must stay ahead of the savers below: members are initialised in the order declared, and each
  // saver takes the address of a field reached through this reference.
  CConfiguration& m_configuration = *GetConfiguration();
  CTemp::Saver<std::vector<PenTableItem>> m_table{&m_configuration.PenTable};
  CTemp::Saver<QString> m_name{&m_configuration.PenTableName};
  CTemp::Saver<double> m_lwm{&m_configuration.LineWidthMultiplier};
  CTemp::Saver<QString> m_dataFolder{&m_configuration.DataFolder};
  PenTableSwitches m_savedSwitches = CurrentPenTableSwitches();
  // Each scripted service is declared before the scope that refers to it. Destruction runs
  // backwards, so the scope ends while its service still exists.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_fileScope{m_files};
  QTemporaryDir m_folder;
};

TEST_F(ColorMapDialogTest, ARowEditedThroughItsFieldsReachesTheTableOnApply) {
  CColorMapDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Color Map Table : Plans"));
  ASSERT_EQ(dialog.Grid()->rowCount(), 256);
  // Chooses the row that the fields and UpdateRow work on. With no colour list given the grid has
  // 256 rows, and grid row 5 is colour 5.
  dialog.SelectPen(5);
  Field(dialog, 1221, QStringLiteral("0.35"));
  Field(dialog, 1199, QStringLiteral("12"));
  Field(dialog, 1223, QStringLiteral("2"));
  dialog.UpdateRow();
  // Stops the test before index 5 is read from a table that is too short, as the configured table
  // started empty.
  ASSERT_GE(dialog.GetWorkingTable().size(), 6U);
  const PenTableItem row = dialog.GetWorkingTable()[5];
  EXPECT_EQ(row.Pen, 5);
  // The field is in millimetres and the table in inches: 0.35 / 25.4 is about 0.01378. The grid
  // shows millimetres again, with three decimals.
  EXPECT_NEAR(row.Width, 0.35 / 25.4, 1e-12);
  EXPECT_EQ(row.OutputColor, 12);
  EXPECT_EQ(row.PrintOrder, 2);
  EXPECT_EQ(Cell(dialog, 5, 1), QStringLiteral("0.350"));
  EXPECT_EQ(Cell(dialog, 5, 2), QStringLiteral("12"));
  EXPECT_EQ(Cell(dialog, 5, 3), QStringLiteral("2"));
  // The rows grown on the way are unset, not colour 0's copies.
  EXPECT_EQ(dialog.GetWorkingTable()[3].Pen, 3);
  // -1 marks a colour that is not mapped, so the drawing's own is kept.
  EXPECT_EQ(dialog.GetWorkingTable()[3].OutputColor, -1);
  EXPECT_TRUE(m_configuration.PenTable.empty()) << "nothing written before Apply";
  dialog.Apply();
  ASSERT_EQ(m_configuration.PenTable.size(), dialog.GetWorkingTable().size());
  EXPECT_EQ(m_configuration.PenTable[5].OutputColor, 12);
  EXPECT_EQ(CurrentPenTableSwitches().mapColors, 1);

  // A width of 0 warns once; an empty colour keeps the drawing's.
  Field(dialog, 1221, QStringLiteral("0"));
  Field(dialog, 1199, QString());
  dialog.UpdateRow();
  dialog.UpdateRow();
  // Two updates with width 0 give one message in total, which also shows that the edits before
  // them raised none.
  EXPECT_EQ(m_boxes.Shown().size(), 1U);
  EXPECT_EQ(dialog.GetWorkingTable()[5].OutputColor, -1);

  // A colour or order no int holds is refused with a message; the row stays.
  Field(dialog, 1221, QStringLiteral("0.5"));
  Field(dialog, 1199, QStringLiteral("7"));
  dialog.UpdateRow();
  // Each pass first puts valid text in both fields and then spoils one, so the message can come
  // only from that one. 1e30 is a readable number but far beyond the range of int.
  for (const auto& [id, text] : {std::pair{1199, QStringLiteral("1e30")}, std::pair{1223, QStringLiteral("-1e30")}}) {
    Field(dialog, 1199, QStringLiteral("7"));
    Field(dialog, 1223, QStringLiteral("2"));
    Field(dialog, id, text);
    // Earlier messages stay in the list, so the check is on its growth by one, not on its size.
    const size_t shown = m_boxes.Shown().size();
    dialog.UpdateRow();
    ASSERT_EQ(m_boxes.Shown().size(), shown + 1) << text.toStdString();
    EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Invalid number: ") + text);
    EXPECT_EQ(dialog.GetWorkingTable()[5].OutputColor, 7) << text.toStdString();
    EXPECT_EQ(dialog.GetWorkingTable()[5].PrintOrder, 2) << text.toStdString();
  }

  // Width mode lists 16 rows in place of the 256 colours, and Apply then stores the mode as
  // mapColors 0.
  dialog.SetColorMode(false);
  EXPECT_EQ(dialog.Grid()->rowCount(), 16);
  EXPECT_EQ(dialog.Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Width #"));
  dialog.Apply();
  EXPECT_EQ(CurrentPenTableSwitches().mapColors, 0);
}

TEST_F(ColorMapDialogTest, OnlyTheDrawingsColoursAreListedAndTheOrderClearsOnYes) {
  // Eight entries make indexes 3 and 7 valid. The values in braces are pen, width, printed colour
  // and print order.
  m_configuration.PenTable.assign(8, PenTableItem{});
  m_configuration.PenTable[3] = PenTableItem{3, 0.01, -1, 1};
  m_configuration.PenTable[7] = PenTableItem{7, 0.02, -1, 2};
  // Grid rows follow the given list while the working table is still indexed by pen: grid row 1 is
  // pen 7, found at GetWorkingTable()[7].
  CColorMapDialog dialog({3, 7});
  ASSERT_EQ(dialog.Grid()->rowCount(), 2);
  EXPECT_EQ(Cell(dialog, 1, 0), QStringLiteral("7"));
  EXPECT_EQ(Cell(dialog, 1, 3), QStringLiteral("2"));
  // The answer has to be queued before the call, because the question is asked inside ClearOrder.
  m_boxes.QueueAnswer(IDNO);
  dialog.ClearOrder();
  EXPECT_EQ(dialog.GetWorkingTable()[7].PrintOrder, 2);
  m_boxes.QueueAnswer(IDYES);
  dialog.ClearOrder();
  EXPECT_EQ(dialog.GetWorkingTable()[3].PrintOrder, -1);
  EXPECT_EQ(dialog.GetWorkingTable()[7].PrintOrder, -1);
  EXPECT_EQ(Cell(dialog, 1, 3), QString());
}

TEST_F(ColorMapDialogTest, ATableSavedIsLoadedBackWithItsMode) {
  ASSERT_TRUE(m_folder.isValid());
  m_configuration.DataFolder = m_folder.path() + QLatin1Char('/');
  const QString path = m_folder.filePath(QStringLiteral("Site.gpt"));
  {
    // The block ends the first dialog before the second is made. Apply is not called before Save.
    CColorMapDialog dialog;
    dialog.SetColorMode(false);
    dialog.SelectPen(2);
    Field(dialog, 1221, QStringLiteral("0.5"));
    Field(dialog, 1223, QStringLiteral("3"));
    dialog.UpdateRow();
    m_files.QueueAnswer(path);
    dialog.Save();
    ASSERT_EQ(m_files.Requests().size(), 1U);
    EXPECT_EQ(m_files.Requests().back().title, QStringLiteral("Save Color Map Table"));
    EXPECT_FALSE(m_files.Requests().back().open);
  }
  CColorMapDialog dialog;
  m_files.QueueAnswer(path);
  dialog.Load();
  // The table takes its name from the file without folder or extension, replacing the "Plans" set
  // by the fixture.
  EXPECT_EQ(m_configuration.PenTableName, QStringLiteral("Site"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Color Map Table : Site"));
  EXPECT_EQ(dialog.Grid()->rowCount(), 16) << "the file's width mode";
  ASSERT_GE(dialog.GetWorkingTable().size(), 3U);
  // The tolerance is wider than the 1e-12 used for a row edited in memory, which leaves room for
  // rounding on the way through the file.
  EXPECT_NEAR(dialog.GetWorkingTable()[2].Width, 0.5 / 25.4, 1e-9);
  EXPECT_EQ(dialog.GetWorkingTable()[2].PrintOrder, 3);
}

TEST_F(ColorMapDialogTest, TheColourButtonAndTheColourFieldFollowEachOther) {
  m_configuration.PenTable.assign(6, PenTableItem{});
  m_configuration.PenTable[5] = PenTableItem{5, 0.01, 12, -1};
  CColorMapDialog dialog;
  auto* button = qobject_cast<CColourPicker*>(dialog.Item(1232));
  ASSERT_NE(button, nullptr);
  auto* field = qobject_cast<QLineEdit*>(dialog.Item(1199));
  ASSERT_NE(field, nullptr);
  dialog.SelectPen(5);
  EXPECT_EQ(button->GetColourIndex(), 12) << "the row's printed colour";
  dialog.SelectPen(4);
  EXPECT_EQ(button->GetColourIndex(), CColourPicker::kNoColour) << "a row that keeps the drawing's colour";
  // The button follows the typed text at once, with no UpdateRow in between.
  field->setText(QStringLiteral("40"));
  EXPECT_EQ(button->GetColourIndex(), 40);
  // A pick on the button writes its number into the field; the popup's
  // special entries stand for colour numbers.
  struct {
    int entry;
    QString field;
  } const picks[] = {{7, QStringLiteral("7")}, {-13, QStringLiteral("27")}, {-10, QStringLiteral("16")}};
  for (const auto& pick : picks) {
    // Emitting the signal directly stands in for a pick, so no popup has to be opened.
    emit button->SelectionConfirmed(pick.entry);
    EXPECT_EQ(field->text(), pick.field) << pick.entry;
  }
  dialog.UpdateRow();
  // Row 4 is still selected and the last pick was entry -10, so the field's 16 is what reaches the
  // table.
  EXPECT_EQ(dialog.GetWorkingTable()[4].OutputColor, 16);
  // With the picks above this covers the entries -13 to -10. An entry outside them, such as -9,
  // comes back unchanged.
  EXPECT_EQ(PopupColorNumber(-12), 23);
  EXPECT_EQ(PopupColorNumber(-11), 19);
  EXPECT_EQ(PopupColorNumber(-9), -9);

  dialog.SetColorMode(false);
  EXPECT_FALSE(button->isEnabled()) << "widths have no printed colour";
  EXPECT_FALSE(field->isEnabled());
  dialog.SetColorMode(true);
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(ColorMapDialogTest, TheSystemPageSetUpCarriesTheColourMapButtons) {
  // The program's own dialogs (no test answers installed).
  SetPrintCommandDialogs(nullptr);
  PrintPageChoice page;
  page.colorMapName = QStringLiteral("Pens");
  page.useColorMap = false;
  int edits = 0;
  int news = 0;
  // Stands in for the colour map dialog and switches the map on while the set-up is still open, so
  // the check box has to pick up the new value.
  page.editColorMap = [&](bool makeNew) {
    ++(makeNew ? news : edits);
    page.useColorMap = true;
  };
  bool checked = false;
  // PageSetup blocks while its dialog is open. The timer is set first and fires once the dialog's
  // event loop runs; the locals captured by reference outlive that call.
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    QCheckBox* use = nullptr;
    for (QCheckBox* box : shown->findChildren<QCheckBox*>())
      if (box->text() == QStringLiteral("Use Color Map (Pens)"))
        use = box;
    // EXPECT, not ASSERT, so that the lambda carries on to accept() and the modal dialog closes
    // even when the box is not found. The later use of the pointer is guarded for the same reason.
    EXPECT_NE(use, nullptr);
    for (QPushButton* button : shown->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Edit...") || button->text() == QStringLiteral("New..."))
        button->click();
    // Read after both clicks and before accept(), while the dialog and its box still exist.
    checked = use && use->isChecked();
    shown->accept();
  });
  ASSERT_TRUE(GetPrintCommandDialogs().PageSetup(page));
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(news, 1);
  EXPECT_TRUE(checked) << "the box shows what the colour map dialog left";
  EXPECT_TRUE(page.useColorMap);
}

// The system's page set-up shown with the printer settings of two pairs;
// drive works the shown dialog, which is cancelled when drive leaves it open.
bool RunSetUp(PrintPageChoice& page, const std::function<void(QDialog&)>& drive) {
  SetPrintCommandDialogs(nullptr);
  QTimer::singleShot(0, [&drive] {
    auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    drive(*shown);
    // A dialog that drive has already accepted is hidden by now and must keep its result;
    // rejecting it as well would replace that.
    if (shown->isVisible())
      shown->reject();
  });
  return GetPrintCommandDialogs().PageSetup(page);
}

// Returns the first child of the type whose text matches exactly, or null, which callers check
// before use.
template <class Widget>
Widget* Find(QDialog& dialog, const QString& text) {
  for (Widget* widget : dialog.findChildren<Widget*>())
    if (widget->text() == text)
      return widget;
  return nullptr;
}

TEST_F(ColorMapDialogTest, TheSystemPageSetUpsPrinterSettingsCloseItForTheCommand) {
  using Action = PrintPageChoice::Action;
  // One run of the set-up: the state it starts from, what is done to it, and the result, action
  // and settings name expected afterwards.
  struct Case {
    const char* name;
    bool modified;
    int boxAnswer;  // the "Update: B?" question; 0: not asked
    std::function<void(QDialog&)> drive;
    bool accepted;
    Action action;
    QString settingsName;
    bool useSettings;
  };
  // Builds a drive function that presses the button with this text. The pointer is kept by value,
  // which suits the string literals passed in.
  const auto click = [](const char* text) {
    return [text](QDialog& dialog) {
      QPushButton* button = Find<QPushButton>(dialog, QString::fromLatin1(text));
      ASSERT_NE(button, nullptr) << text;
      EXPECT_TRUE(button->isEnabled()) << text;
      button->click();
    };
  };
  const auto pick = [](int row) {
    return [row](QDialog& dialog) {
      auto* list = dialog.findChild<QComboBox*>(QStringLiteral("PrinterSettingsList"));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->currentText(), QStringLiteral("B")) << "the pair in use is chosen";
      list->setCurrentIndex(row);
      // Changing the index from code does not emit activated, which Qt keeps for the user's
      // choice, so it is emitted by hand.
      emit list->activated(row);
    };
  };
  // Picking "A" and ticking the box both end in kLoadByName, the second with the name "B" already
  // in use. For the update question, Yes saves under the name, No goes to a file, and Cancel
  // leaves no action.
  const Case cases[] = {
      {"another pair picked", false, 0, pick(0), true, Action::kLoadByName, QStringLiteral("A"), false},
      {"the blank entry picked", false, 0, pick(2), false, Action::kNone, QStringLiteral("B"), false},
      {"Use Printer Settings ticked", false, 0,
       [](QDialog& dialog) {
         QCheckBox* use = Find<QCheckBox>(dialog, QStringLiteral("Use Printer Settings"));
         ASSERT_NE(use, nullptr);
         use->click();
       },
       true, Action::kLoadByName, QStringLiteral("B"), true},
      {"load", false, 0, click("Load Printer Settings File ..."), true, Action::kLoadFromFile,
       QStringLiteral("B"), false},
      {"save", false, 0, click("Save/Create Printer Settings File ..."), true, Action::kSaveToFile,
       QStringLiteral("B"), false},
      {"update, Yes", true, IDYES, click("Update Settings File"), true, Action::kSaveUnderName,
       QStringLiteral("B"), false},
      {"update, No", true, IDNO, click("Update Settings File"), true, Action::kSaveToFile,
       QStringLiteral("B"), false},
      {"update, Cancel", true, IDCANCEL, click("Update Settings File"), false, Action::kNone,
       QStringLiteral("B"), false},
      {"colour map file", false, 0, click("Load Color Map..."), true, Action::kLoadColorMap,
       QStringLiteral("B"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintPageChoice page;
    page.settingsNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(" ")};
    page.settingsName = QStringLiteral("B");
    page.settingsModified = c.modified;
    // The message service is shared by all cases, so each one compares with the count at its own
    // start.
    const size_t asked = m_boxes.Shown().size();
    if (c.boxAnswer != 0)
      m_boxes.QueueAnswer(c.boxAnswer);
    EXPECT_EQ(RunSetUp(page, c.drive), c.accepted);
    EXPECT_EQ(page.action, c.action);
    EXPECT_EQ(page.settingsName, c.settingsName);
    EXPECT_EQ(page.usePrinterSettings, c.useSettings && c.accepted);
    ASSERT_EQ(m_boxes.Shown().size(), asked + (c.boxAnswer != 0 ? 1 : 0));
    if (c.boxAnswer != 0) {
      EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Update: B?"));
      EXPECT_EQ(m_boxes.Shown().back().caption, QStringLiteral("Update Printer Settings"));
    }
  }
  // A colour map picked closes the set-up with its name; the one in use does not.
  for (const int row : {1, 0}) {
    SCOPED_TRACE(row);
    PrintPageChoice maps;
    maps.colorMapNames = {QStringLiteral(" "), QStringLiteral("Pens"), QStringLiteral("Plans")};
    maps.colorMapName = QStringLiteral("Plans");
    const bool picked = RunSetUp(maps, [row](QDialog& dialog) {
      auto* list = dialog.findChild<QComboBox*>(QStringLiteral("ColorMapList"));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->currentText(), QStringLiteral("Plans"));
      list->setCurrentIndex(row == 0 ? 2 : row);
      emit list->activated(row == 0 ? 2 : row);
    });
    EXPECT_EQ(picked, row == 1);
    EXPECT_EQ(maps.colorMapName, row == 1 ? QStringLiteral("Pens") : QStringLiteral("Plans"));
  }
  // "Print to file" is taken on OK, unless there is nothing else to print to;
  // "Reset Margins" closes the set-up.
  for (const bool fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    PrintPageChoice output;
    output.printToFileFixed = fixed;
    bool enabled = !fixed;
    EXPECT_TRUE(RunSetUp(output, [&enabled](QDialog& dialog) {
      QCheckBox* toFile = Find<QCheckBox>(dialog, QStringLiteral("Print to file"));
      ASSERT_NE(toFile, nullptr);
      enabled = toFile->isEnabled();
      // setChecked also works on a disabled box, so printToFile is expected to be true in both
      // passes.
      toFile->setChecked(true);
      dialog.accept();
    }));
    EXPECT_EQ(enabled, !fixed);
    EXPECT_TRUE(output.printToFile);
    EXPECT_FALSE(output.resetMargins);
    // The same choice object goes through a second run, after the check that the first left
    // resetMargins false.
    EXPECT_TRUE(RunSetUp(output, click("Reset Margins")));
    EXPECT_TRUE(output.resetMargins);
  }
  // Nothing changed since the last save: there is nothing to update.
  PrintPageChoice page;
  page.settingsName = QStringLiteral("B");
  // Starts as the opposite of the expected value, so the check fails if the function below never
  // runs.
  bool updateEnabled = true;
  RunSetUp(page, [&updateEnabled](QDialog& dialog) {
    QPushButton* update = Find<QPushButton>(dialog, QStringLiteral("Update Settings File"));
    ASSERT_NE(update, nullptr);
    updateEnabled = update->isEnabled();
  });
  EXPECT_FALSE(updateEnabled);
}

}  // namespace
