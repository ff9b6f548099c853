// The layer states dialog: a drawing's layers saved to a state file and read
// back (names with commas included), the load kinds and methods, files that
// cannot be read or written; the options and maximum-layers dialogs.
#include "layers/ui/LayerCommandFixture.h"
#include "layers/ui/LayerDialogs.h"

#include "app/CVantroDoc.h"
#include "controls/CGetValueDlg.h"
#include "controls/FileDialogService.h"
#include "util/FileHelpers.h"
#include "util/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace layer_states_dialog_test {

// Stands in for the layer services and counts beeps instead of sounding them, so a test can tell
// an applied load from a refused one by a number. GoogleTest builds a new fixture for each test,
// so the count starts at zero every time.
class BeepCounter : public layer_command_fixture::WindowedServices {
public:
  void MessageBeep(unsigned /*beepType*/) override { ++beeps; }
  int beeps = 0;
};

// Swaps in scripted file dialogs and the beep counter for the length of one test and puts the
// earlier services back afterwards. Tests queue a file answer before the call that opens the
// dialog, since the dialog is answered from inside that call.
class LayerStatesDialogTest : public layer_command_fixture::LayerCommandTest {
protected:
  // Both initializers use members declared further up, which C++ has built by then.
  // SetConfigServices returns the services it replaces, and m_previous keeps them for the
  // destructor.
  LayerStatesDialogTest() : m_fileScope(m_files), m_previous(SetConfigServices(&m_services)) {
    m_services.table = &Table();
  }
  // The destructor body runs before any member is destroyed, so the beep counter is no longer
  // installed when it goes away.
  ~LayerStatesDialogTest() override { SetConfigServices(m_previous); }
  LayerStatesDialogTest(const LayerStatesDialogTest&) = delete;
  LayerStatesDialogTest& operator=(const LayerStatesDialogTest&) = delete;

  // Only builds the name inside the temporary folder and creates nothing, so the same helper also
  // serves paths that must not exist.
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  // Sets up a table worth saving.
  void FillTable() {
    // The comma is deliberate: commas also separate the fields of a state line, so this name comes
    // back whole only if the reader does not end it at the first one.
    Table().SetLayerName(2, QStringLiteral("Walls, old"));
    Table().SetLayerName(9, QStringLiteral("Doors"));
    Table().SetProtected(3, true);
    Table().SetLocked(4, true);
    Table().SetNoPrint(5, true);
    Table().SetDisplayed(6, false);
    Table().SetByLayerColor(2, 12);
    Table().SetByLayerLineType(3, 4);
    Table().SetByLayerWidth(9, 2);
    // Any layer but 0 will do here, because the round trip sets the current layer to 0 before it
    // expects the file to bring 7 back.
    H().Document().SetCurrentLayer(7);
  }

  QTemporaryDir m_dir;
  ScriptedFileDialogService m_files;
  BeepCounter m_services;

private:
  // Must stay below m_files: members are destroyed in reverse order, so the scope ends while the
  // service it refers to still exists.
  FileDialogServiceScope m_fileScope;
  ConfigServices* m_previous;
};

TEST_F(LayerStatesDialogTest, SavedFileReadsBackEveryLayer) {
  FillTable();
  QStringList before;
  // The state lines serve as a snapshot of the table. Comparing two of these lists checks every
  // layer at once.
  Table().WriteLayerStates(before);
  {
    CLayerStatesDlg dialog(H().Document());
    m_files.QueueAnswer(Path("plan.dat"));
    ASSERT_TRUE(dialog.SaveLayerStateFile());
    EXPECT_EQ(m_files.Requests().back().initialFolder, LayerStatesFolder());
    EXPECT_FALSE(m_files.Requests().back().open);
  }
  // Everything changed, then the file loaded with names, states and properties.
  Table().Init();
  // The names are emptied by hand, so finding them again after the load can only be the file's
  // doing.
  for (int layer : {2, 9})
    Table().SetLayerName(layer, QString());
  // The file has no name for layer 30. Overwriting has to remove this one, or the lists compared
  // below would differ.
  Table().SetLayerName(30, QStringLiteral("Extra"));
  H().Document().SetCurrentLayer(0);
  CLayerStatesDlg dialog(H().Document());
  // Without this box the colour, line type and width set by FillTable would not be taken from the
  // file.
  dialog.CheckButton(CLayerStatesDlg::kIncludeProperties, 1);
  dialog.CheckButton(CLayerStatesDlg::kOverwrite, 1);
  m_files.QueueAnswer(Path("plan.dat"));
  ASSERT_TRUE(dialog.LoadLayerStateFile(QStringLiteral("dat")));
  QStringList after;
  Table().WriteLayerStates(after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(H().LayerNames()[2], QStringLiteral("Walls, old"));
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 7);
  // One beep for the whole test: the save is silent and the load sounds once.
  EXPECT_EQ(m_services.beeps, 1);
  EXPECT_EQ(GetConfiguration()->LayerStateLoadMethod, 1);
}

TEST_F(LayerStatesDialogTest, KindsAndMethodsApplyWhatTheySay) {
  FillTable();
  {
    CLayerStatesDlg dialog(H().Document());
    m_files.QueueAnswer(Path("s.dat"));
    ASSERT_TRUE(dialog.SaveLayerStateFile());
  }
  struct Case {
    const char* kind;
    int method;
    int radio;
    bool properties;
    bool namesBack;   // layer 2 named again
    bool statesBack;  // layer 3 protected again
    bool keepsOwnName;  // layer 9, renamed here, keeps the new name
  };
  // The file holds "Walls, old" for layer 2 and "Doors" for layer 9, while the table has no name
  // for 2 and "Gates" for 9. Overwrite and merge-overwrite turn "Gates" into "Doors". Merge-only
  // fills the empty name of 2 but leaves "Gates" alone, and "sta" touches no name at all.
  const std::vector<Case> cases = {
      {"nam", 1, CLayerStatesDlg::kOverwrite, false, true, false, false},
      {"sta", 1, CLayerStatesDlg::kOverwrite, false, false, true, true},
      {"dat", 2, CLayerStatesDlg::kMergeOverwrite, false, true, true, false},
      {"dat", 3, CLayerStatesDlg::kMergeOnly, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.method);
    // The cases share one table, so each starts by undoing what the load before it brought back.
    // Otherwise a load that did nothing could still pass.
    Table().SetLayerName(2, QString());
    Table().SetLayerName(9, QStringLiteral("Gates"));
    Table().SetProtected(3, false);
    Table().SetByLayerColor(2, -1);
    CLayerStatesDlg dialog(H().Document());
    dialog.CheckButton(c.radio, 1);
    dialog.CheckButton(CLayerStatesDlg::kIncludeProperties, c.properties);
    m_files.QueueAnswer(Path("s.dat"));
    ASSERT_TRUE(dialog.LoadLayerStateFile(QString::fromLatin1(c.kind)));
    EXPECT_EQ(GetConfiguration()->LayerStateLoadMethod, c.method);
    EXPECT_EQ(Table().HasName(2), c.namesBack);
    EXPECT_EQ(Table().IsProtected(3), c.statesBack);
    EXPECT_EQ(H().LayerNames()[9], c.keepsOwnName ? QStringLiteral("Gates") : QStringLiteral("Doors"));
    // The file's colour 12 arrives only with the properties box ticked; in the other cases the -1
    // set above stays.
    EXPECT_EQ(Table().GetByLayerColor(2), c.properties ? 12 : -1);
  }
}

// A file that cannot be read or written is reported, and only an applied
// load sounds; a missing file says so and changes nothing.
TEST_F(LayerStatesDialogTest, FilesThatCannotBeReadOrWrittenAreReported) {
  FillTable();
  QStringList before;
  Table().WriteLayerStates(before);
  CLayerStatesDlg dialog(H().Document());
  m_files.QueueAnswer(Path("missing.dat"));
  // A missing file returns true, just as an applied load does, so the return value alone does not
  // tell the two apart. The message, the beep count and the unchanged table do.
  EXPECT_TRUE(dialog.LoadLayerStateFile(QStringLiteral("dat")));
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("File < %1 > does not exist").arg(Path("missing.dat")));

  // A folder where the file should be: it exists and cannot be read.
  QDir(m_dir.path()).mkdir(QStringLiteral("folder.dat"));
  m_files.QueueAnswer(Path("folder.dat"));
  EXPECT_FALSE(dialog.LoadLayerStateFile(QStringLiteral("dat")));
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Problem accessing %1").arg(Path("folder.dat")));

  // The parent folders do not exist, so the file cannot be created.
  m_files.QueueAnswer(Path("no/such/folder/x.dat"));
  EXPECT_FALSE(dialog.SaveLayerStateFile());
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("Problem accessing %1").arg(Path("no/such/folder/x.dat")));
  EXPECT_EQ(m_services.beeps, 0);
  QStringList after;
  Table().WriteLayerStates(after);
  EXPECT_EQ(after, before);

  // Cancelling the file dialog keeps the dialog and changes nothing.
  m_files.QueueCancel();
  EXPECT_FALSE(dialog.LoadLayerStateFile(QStringLiteral("dat")));
}

// The buttons kept out of sight: two more saves, and unnaming every layer after a question.
TEST_F(LayerStatesDialogTest, HiddenButtonsSaveAndUnnameAll) {
  FillTable();
  QStringList before;
  Table().WriteLayerStates(before);
  CLayerStatesDlg dialog(H().Document());
  // A child of a window that is not shown is never visible in Qt, so without this call the
  // visibility checks below would pass for every button.
  dialog.show();
  for (const auto& [id, name] : {std::pair{CLayerStatesDlg::kSaveStatesOnly, "states.dat"},
                                 {CLayerStatesDlg::kSaveNamesOnly, "names.dat"}}) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(button->isVisible()) << id;
    m_files.QueueAnswer(Path(name));
    // Qt's click() needs the button enabled, not visible, so a hidden button still runs its
    // action.
    button->click();
    QStringList written;
    ASSERT_TRUE(ReadLines(Path(name), written)) << name;
    // Both buttons write names and states alike. Which part is used is decided on loading, by the
    // kind passed to LoadLayerStateFile.
    EXPECT_EQ(written, before) << name << ": the same file as the save button";
  }
  auto* all = qobject_cast<QAbstractButton*>(dialog.Item(CLayerStatesDlg::kUnnameAll));
  ASSERT_NE(all, nullptr);
  EXPECT_FALSE(all->isVisible());
  // The question is asked inside click(), so its answer has to be queued first.
  m_boxes.QueueAnswer(IDNO);
  all->click();
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Are you sure you want to Un-Named All layers?"));
  EXPECT_TRUE(Table().HasName(2)) << "No keeps the names";
  m_boxes.QueueAnswer(IDYES);
  all->click();
  for (const int layer : {2, 9})
    EXPECT_FALSE(Table().HasName(layer)) << layer;
  EXPECT_TRUE(Table().IsProtected(3)) << "only the names go";
}

TEST_F(LayerStatesDialogTest, OptionsDialogWritesTheSettings) {
  // 3 matches none of the three list radios, so the dialog opens with none checked.
  H().Set(&CConfiguration::ShortLayerList, 3);
  H().Set(&CConfiguration::SnapNonEditLayer, 0);
  CLayerOptionsDlg dialog;
  EXPECT_FALSE(dialog.IsButtonChecked(CLayerOptionsDlg::kFullList) ||
               dialog.IsButtonChecked(CLayerOptionsDlg::kShortList) ||
               dialog.IsButtonChecked(CLayerOptionsDlg::kDataOnly));
  dialog.CheckButton(CLayerOptionsDlg::kDeactivate, 1);
  dialog.CheckButton(CLayerOptionsDlg::kSnapNonEdit, 1);
  dialog.accept();
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 2) << "no list radio checked reads as data only";
  // The box says deactivate and the setting says activate, so a tick is stored as 0.
  EXPECT_EQ(GetConfiguration()->ActivateProtectedLayers, 0);
  EXPECT_EQ(GetConfiguration()->SnapNonEditLayer, 1);
}

TEST_F(LayerStatesDialogTest, MaximumLayers) {
  struct Case {
    int value;
    int limit;
  };
  // Small values count blocks of 1024: 3 gives 3072 and 5 gives 5120, with 0 raised to one block.
  // Large values are numbers of layers, cut down to whole blocks and capped at 5120: 2500 gives
  // 2048, 1100 gives 1024 and 9000 gives 5120.
  for (const Case& c : std::vector<Case>{{0, 1024}, {1, 1024}, {3, 3072}, {5, 5120}, {2500, 2048}, {9000, 5120},
                                         {1100, 1024}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SetConfiguredLayerLimit(c.value), c.limit);
    EXPECT_EQ(GetLayerLimit(), c.limit);
  }
  // The dialog is expected to open on its first radio, so the limit goes back to one block
  // whatever the loop ended with.
  SetConfiguredLayerLimit(1);
  // "/MAXLAYERS" with 5120 checked: layer lists then run to 5119.
  QTimer driver;
  // A modal dialog holds up the test until it closes, so it has to be worked from a timer that
  // fires inside its event loop. Ticks that come before the dialog is up do nothing.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CMaxLayersDlg*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    driver.stop();
    EXPECT_TRUE(dialog->IsButtonChecked(CMaxLayersDlg::kFirstRadio));
    EXPECT_EQ(dialog->GetItemText(CMaxLayersDlg::kText), QStringLiteral("Set the maximum number of layers to display"));
    // The fifth radio stands for five blocks: 5 x 1024 = 5120.
    dialog->CheckButton(CMaxLayersDlg::kFirstRadio + 4, 1);
    dialog->accept();
  });
  driver.start(5);
  H().TypeCommand(QStringLiteral("/MAXLAYERS"));
  H().ProcessEvents();
  EXPECT_EQ(GetLayerLimit(), 5120);
  EXPECT_EQ(Running(), nullptr);
}

// The question for an unnamed layer: asked only while the setting is on (or
// Shift is held), the name upper-cased, another layer's name switches to it.
TEST_F(LayerStatesDialogTest, UnnamedLayerQuestion) {
  Table().SetLayerName(5, QStringLiteral("DOORS"));
  // Passed by reference: the question can change it to another layer's number.
  int layer = 3;
  H().Set(&CConfiguration::ShowUnnamedLayerDialog, 0);
  EXPECT_EQ(AskLayerNameIfUnnamed(H().Document(), layer), 1);
  EXPECT_FALSE(Table().HasName(3));

  H().Set(&CConfiguration::ShowUnnamedLayerDialog, 1);
  struct Case {
    const char* typed;
    int result;
    int layer;
  };
  // The slash is refused, so giving up returns 0 and layer 3 stays unnamed. "walls" names layer 3
  // and returns 1. "doors" becomes "DOORS", which layer 5 already has, so the layer changes from 4
  // to 5 and 4 stays unnamed.
  for (const Case& c : {Case{"wa/lls", 0, 3}, Case{"walls", 1, 3}, Case{"doors", 1, 5}}) {
    SCOPED_TRACE(c.typed);
    // Layer 3 has a name once "walls" is accepted and would no longer be asked about, so the last
    // case starts from the unnamed layer 4.
    layer = c.typed[0] == 'd' ? 4 : 3;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<CLayerNameAskDialog*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      driver.stop();
      dialog->SetName(QString::fromLatin1(c.typed));
      dialog->accept();
      // A refused name leaves the dialog open. Unless it is rejected here its loop would not end
      // and the test would hang.
      if (dialog->isVisible())
        dialog->reject();  // refused: the user gives up
    });
    driver.start(5);
    EXPECT_EQ(AskLayerNameIfUnnamed(H().Document(), layer), c.result);
    EXPECT_EQ(layer, c.layer);
  }
  EXPECT_EQ(H().LayerNames()[3], QStringLiteral("WALLS"));
  EXPECT_TRUE(m_boxes.Shown().front().text.startsWith(
      QStringLiteral("Component names may not contain the following characters: ")));
  EXPECT_FALSE(Table().HasName(4));
  layer = 3;
  // The setting is still on and no timer is running, so a question asked here would block the
  // test.
  EXPECT_EQ(AskLayerNameIfUnnamed(H().Document(), layer), 1) << "a named layer asks nothing";
}

TEST_F(LayerStatesDialogTest, NameDialogNamesAndUnnames) {
  Table().SetLayerName(5, QStringLiteral("DOORS"));
  Table().SetLayerName(6, QStringLiteral("ROOF"));
  {
    CLayerNameDialog dialog(H().Document(), {3});
    dialog.SetLayer(3);
    EXPECT_EQ(dialog.GetItemText(1283), QStringLiteral("Enter Layer Name for Layer 3:"));
    dialog.SetName(QStringLiteral("DOORS"));
    // Shown without a modal loop, so accept() can be called directly and isVisible() tells whether
    // it closed the dialog.
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << "a name in use keeps the dialog open";
    EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Layer name already exists: DOORS"));
    dialog.SetName(QStringLiteral("Stairs"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    // This dialog keeps the name as typed, unlike the question for an unnamed layer, which stores
    // capitals.
    EXPECT_EQ(H().LayerNames()[3], QStringLiteral("Stairs"));
  }
  {
    CLayerNameDialog dialog(H().Document(), {3, 5});
    m_boxes.QueueAnswer(IDYES);
    // With false only the dialog's own layers 3 and 5 lose their names; with true layer 6 goes
    // too. The return value is false when the user answers No.
    EXPECT_TRUE(dialog.UnnameLayers(false));
    EXPECT_FALSE(Table().HasName(3));
    EXPECT_FALSE(Table().HasName(5));
    EXPECT_TRUE(Table().HasName(6));
    m_boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(dialog.UnnameLayers(true));
    EXPECT_TRUE(Table().HasName(6));
    m_boxes.QueueAnswer(IDYES);
    EXPECT_TRUE(dialog.UnnameLayers(true));
    EXPECT_FALSE(Table().HasName(6));
  }
  CLayerNameDialog none(H().Document(), {});
  EXPECT_FALSE(none.Item(CLayerNameDialog::kSelected)->isEnabled());
  EXPECT_EQ(none.GetItemText(1283), QStringLiteral("Enter Layer Name for Layer undefined:"));
  // With no layer set the number is asked for; a cancel keeps the dialog open.
  none.show();
  none.SetName(QStringLiteral("Fence"));
  // The cancelled round has to come first: both rounds use the same dialog, and the accepted one
  // closes it.
  for (const bool answer : {false, true}) {
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      auto* ask = qobject_cast<CGetValueDlg*>(QApplication::activeModalWidget());
      if (!ask)
        return;
      driver.stop();
      // The number is typed in both rounds, so the cancelled one also shows that an entered 12 is
      // dropped.
      ask->SetItemText(CGetValueDlg::kEdit, QStringLiteral("12"));
      if (answer)
        ask->accept();
      else
        ask->reject();
    });
    driver.start(5);
    none.accept();
    EXPECT_EQ(none.isVisible(), !answer);
  }
  EXPECT_EQ(H().LayerNames()[12], QStringLiteral("Fence"));
}

TEST_F(LayerStatesDialogTest, ByLayerStatesStoreOnOkAndSetupOnly) {
  H().Set(&CConfiguration::ByLayerColor, 1);
  H().Set(&CConfiguration::ByLayerLineType, 0);
  H().Set(&CConfiguration::ByLayerLineWidth, 0);
  {
    CByLayerStatesDlg dialog;
    EXPECT_TRUE(dialog.IsButtonChecked(CByLayerStatesDlg::kColor));
    dialog.CheckButton(CByLayerStatesDlg::kWidth, 1);
    dialog.reject();
    EXPECT_EQ(GetConfiguration()->ByLayerLineWidth, 0) << "Cancel stores nothing";
  }
  {
    CByLayerStatesDlg dialog;
    dialog.CheckButton(CByLayerStatesDlg::kLineType, 1);
    dialog.OnSetup();
    // Setup stores the boxes as OK does, but the dialog ends with a command's number as its result
    // in place of the usual accepted code.
    EXPECT_EQ(dialog.result(), int(CommandIds::kSlashLAYERMGRBYLAYER));
    EXPECT_EQ(GetConfiguration()->ByLayerLineType, 1);
  }
  CByLayerStatesDlg dialog;
  dialog.CheckButton(CByLayerStatesDlg::kColor, 0);
  dialog.accept();
  EXPECT_EQ(GetConfiguration()->ByLayerColor, 0);
}

// A layer list file: seven fields a line, read back as a state file without properties.
TEST_F(LayerStatesDialogTest, LayerListFileReadsBackAsStates) {
  FillTable();
  CLayerNameDialog names(H().Document(), {});
  const QString path = Path("list.dat");
  m_files.QueueAnswer(path);
  ASSERT_TRUE(names.SaveLayerListFile());
  EXPECT_TRUE(m_files.Requests().back().initialFolder.endsWith(QStringLiteral("LayerLists/")));
  QStringList lines;
  ASSERT_TRUE(ReadLines(path, lines));
  // There is one line for each layer up to the limit, named or not, so a line's index is its layer
  // number.
  ASSERT_EQ(lines.size(), GetLayerLimit());
  EXPECT_EQ(lines[2], QStringLiteral("2,Walls, old,DISPLAYED,,,,"));
  EXPECT_EQ(lines[7], QStringLiteral("7,,DISPLAYED,,,,CURRENT"));
  Table().SetLayerName(2, QString());
  Table().SetProtected(3, false);
  // The file is read straight into the table without a dialog; 1 is the method the overwrite radio
  // stores.
  ASSERT_TRUE(Table().ReadLayerStates(path, QStringLiteral("dat"), true, 1));
  EXPECT_EQ(H().LayerNames()[2], QStringLiteral("Walls, old"));
  EXPECT_TRUE(Table().IsProtected(3));
  EXPECT_EQ(Table().GetByLayerColor(2), 12) << "no property fields: the values stay";
  EXPECT_TRUE(CLayerStatesDlg::MacroHelpText().startsWith(QStringLiteral("Example use:\n\nLoad Examples\n")));
}

}  // namespace layer_states_dialog_test
