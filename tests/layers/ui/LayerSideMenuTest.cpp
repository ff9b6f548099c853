// The layer side menu: its filter buttons choose the rows the drawing lists,
// the list toggle goes between short and full, a pick hands the row's label
// to the command, the search box, "All", the row menu, and the view handing
// its pointer, clicks and keys to the open menu.
#include "layers/ui/LayerSideMenu.h"
#include "layers/ui/LayerCommandFixture.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "commands/CCommand.h"
#include "components/xref/CXRef.h"
#include "commands/PickListDialogs.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "commands/CMacroProcessor.h"
#include "controls/CButtonEx.h"
#include "controls/CListBoxEx.h"
#include "layers/CViewport.h"
#include "layers/ViewportEditBatch.h"
#include "util/CommandIds.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <QAbstractButton>
#include <QTest>

namespace layer_side_menu_test {

using LayerSideMenuTest = layer_command_fixture::LayerCommandTest;

// A bare command, enough to own a set of list dialogs without the command processor running
// anything.
class ListOwner : public CCommand {};

// Finds a button by the text on it, hidden buttons included, since findChildren does not look at
// visibility. Returns null when no button has the text, so callers assert on the result first.
CButtonEx* FilterButton(CLayerQuickListDialog& dialog, const QString& text) {
  for (CButtonEx* button : dialog.findChildren<CButtonEx*>()) {
    if (button->text() == text)
      return button;
  }
  return nullptr;
}

TEST_F(LayerSideMenuTest, FilterButtonsChooseTheListedLayers) {
  // Layer 30 has a name but no object, and layer 2 has an object but is hidden; together they tell
  // the four filters apart.
  Table().SetLayerName(30, QStringLiteral("Named"));
  Table().SetDisplayed(2, false);
  H().Document().RecomputeLayerUse(0);
  H().Set(&CConfiguration::ShortLayerList, 1);
  CLayerQuickListDialog dialog(nullptr, CNameListDialog::kTemplateId);
  dialog.SetDocument(&H().Document());
  dialog.Refresh();
  EXPECT_EQ(dialog.CheckedFilter(), 1);
  // Short lists layers with data or a name, shown or hidden: the eight with data, layer 2 among
  // them, and the named 30 make nine rows.
  EXPECT_EQ(dialog.GetShownNames(), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "30 Named"}));

  struct Case {
    const char* button;
    int mode;
    qsizetype rows;
    QString first4;
  };
  // Data drops 30 and leaves 8; Display misses only the hidden layer 2, hence one row below the
  // limit and a start of 0 1 3 4. Short comes last so that the search below runs on its nine rows.
  const std::vector<Case> cases = {
      {"Data", 2, 8, "0 1 2 3"},
      {"Display", 3, GetLayerLimit() - 1, "0 1 3 4"},
      {"Full", 0, GetLayerLimit(), "0 1 2 3"},
      {"Short", 1, 9, "0 1 2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QAbstractButton* button = FilterButton(dialog, QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(GetConfiguration()->ShortLayerList, c.mode);
    EXPECT_EQ(dialog.CheckedFilter(), c.mode);
    const QStringList shown = dialog.GetShownNames();
    ASSERT_EQ(shown.size(), c.rows);
    EXPECT_EQ(shown.first(4).join(u' '), c.first4);
  }
  // The search text filters within the chosen rows.
  dialog.SetSearchText(QStringLiteral("nam"));
  EXPECT_EQ(dialog.GetShownNames(), QStringList{QStringLiteral("30 Named")});

  QStringList picked;
  dialog.SetPickReceiver([&picked](const QString& text) { picked << text; });
  dialog.Pick(dialog.GetShownNames().front());
  EXPECT_EQ(picked, QStringList{QStringLiteral("30 Named")});
}

TEST_F(LayerSideMenuTest, ListToggleGoesBetweenShortAndFull) {
  H().Set(&CConfiguration::ShortLayerList, 1);
  ListOwner owner;
  CommandListDialogs& lists = owner.ListDialogs();
  lists.ShowListDialog(CommandListDialogs::kLayer);
  auto* dialog = dynamic_cast<CLayerQuickListDialog*>(lists.GetListDialog(CommandListDialogs::kLayer));
  ASSERT_NE(dialog, nullptr);
  // The return value is 1 both ways while the setting goes from 1 to 0 and back to 1, so it does
  // not tell the new mode.
  EXPECT_EQ(lists.ToggleLayerListMode(), 1);
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 0);
  EXPECT_EQ(dialog->CheckedFilter(), 0);
  EXPECT_EQ(lists.ToggleLayerListMode(), 1);
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 1);
}

// A layer panel as a layer command opens it, ready for picks.
class CommandPanel {
public:
  // The document, the command id and the receiver are all set before Open, so the panel opens
  // knowing which command it serves and where a pick goes.
  CommandPanel(CVantroDoc& document, quint32 commandId) : dialog(nullptr, CNameListDialog::kTemplateId) {
    // No search text left over from elsewhere filters the rows.
    GetConfiguration()->LayerFilterText.clear();
    dialog.SetDocument(&document);
    dialog.SetCommandId(commandId);
    // The lambda keeps a pointer to this panel, so a panel must stay at its address for as long as
    // the dialog can report a pick.
    dialog.SetPickReceiver([this](const QString& text) { picked << text; });
    dialog.Open();
    dialog.show();
    QCoreApplication::processEvents();
    // The ready timer's handler is called directly, so the tests need not wait for it before
    // picking.
    dialog.OnTimer(CNameListDialog::kReadyPickTimer);
  }
  CLayerQuickListDialog dialog;
  QStringList picked;
};

TEST_F(LayerSideMenuTest, SearchBoxFiltersByNameAndLeavesNumbersToTheCommandLine) {
  H().Set(&CConfiguration::LayerSearchMode, 0);
  GetConfiguration()->LayerFilterText.clear();
  Table().SetLayerName(3, QStringLiteral("Roads"));
  Table().SetLayerName(12, QStringLiteral("Roadside"));
  Table().SetLayerName(14, QStringLiteral("Water"));
  H().Set(&CConfiguration::ShortLayerList, 1);
  CommandPanel panel(H().Document(), 0);
  CLayerQuickListDialog& dialog = panel.dialog;
  const int above = dialog.GetPreviewHeight();
  const int rowsBefore = dialog.VisibleRowCount();
  dialog.ToggleSearch();
  EXPECT_EQ(GetConfiguration()->LayerSearchMode, 1);
  auto* box = qobject_cast<QLineEdit*>(dialog.Item(CLayerQuickListDialog::kSearchBox));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_GT(dialog.GetPreviewHeight(), above);  // room for the box above the list
  // The shorter list keeps only the padding that now fits.
  EXPECT_LT(dialog.VisibleRowCount(), rowsBefore);
  // The list is filled up with padding rows to the visible height but not cut: it has as many rows
  // as fit, or as many as there are names if that is more. Here layers 0 to 7, 12 and 14 make ten
  // names.
  EXPECT_EQ(dialog.List()->count(), std::max(dialog.VisibleRowCount(), int(dialog.GetShownNames().size())));

  // Typed letters go into the box; a layer number stays on the command line.
  EXPECT_EQ(dialog.MatchTypedText(QStringLiteral("road")), QString());
  EXPECT_EQ(box->text(), QStringLiteral("road"));
  EXPECT_EQ(GetConfiguration()->LayerFilterText, QStringLiteral("road"));
  EXPECT_EQ(dialog.GetShownNames(), (QStringList{QStringLiteral("3 Roads"), QStringLiteral("12 Roadside")}));
  dialog.MatchTypedText(QStringLiteral("14"));
  EXPECT_EQ(box->text(), QStringLiteral("road"));
  // The same text again changes nothing.
  EXPECT_EQ(dialog.MatchTypedText(QStringLiteral("ROAD")), QString());

  // The filter buttons keep the search; the search button clears it and hides the box.
  dialog.ChooseFilter(1);
  EXPECT_EQ(dialog.GetShownNames().size(), 2);
  dialog.ToggleSearch();
  EXPECT_EQ(GetConfiguration()->LayerSearchMode, 0);
  EXPECT_TRUE(GetConfiguration()->LayerFilterText.isEmpty());
  EXPECT_FALSE(box->isVisible());
  EXPECT_GT(dialog.GetShownNames().size(), 2);
  GetConfiguration()->LayerFilterText.clear();
}

TEST_F(LayerSideMenuTest, AllTogglesTheListedLayersByTheRunningCommand) {
  // Each case sets the hidden layers, presses "All" once and lists what is displayed. In the
  // second, with 4 hidden, the hide command takes 1, 2, 3, 5, 6 and 7 away as well and leaves the
  // current layer 0.
  struct Case {
    const char* name;
    quint32 command;
    int filter;
    std::vector<int> hidden;  // before "All"
    std::vector<int> shown;   // after, of layers 0 to 7
  };
  const std::vector<Case> cases = {
      // Hide: all but the current one hidden already, so they are displayed.
      {"hide, rest hidden", CommandIds::kYH, 1, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
      // Hide with some displayed: the listed ones go, the current one stays.
      {"hide, some shown", CommandIds::kYH, 1, {4}, {0}},
      // Display with one hidden: every listed one is displayed.
      {"display, one hidden", CommandIds::kYD, 1, {4}, {0, 1, 2, 3, 4, 5, 6, 7}},
      // Display with all displayed: all are hidden but the current one.
      {"display, all shown", CommandIds::kYD, 1, {}, {0}},
  };
  // Named, the layers are listed short whether shown or not.
  for (int layer = 1; layer < layer_command_fixture::kLayers; ++layer)
    Table().SetLayerName(layer, QStringLiteral("L%1").arg(layer));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    H().Set(&CConfiguration::ShortLayerList, c.filter);
    // Every case starts from all layers displayed, since the one before leaves its own result in
    // the table.
    H().Document().SetAllLayersDisplayed(true);
    for (int layer : c.hidden)
      Table().SetDisplayed(layer, false);
    H().Document().RecomputeLayerUse(0);
    CommandPanel panel(H().Document(), c.command);
    // All eight must be listed, as "All" works on listed layers here; a hidden one that dropped
    // out of the list would not be switched.
    ASSERT_EQ(panel.dialog.GetShownNames().size(), 8);
    // "All" is on show, inside the panel, for the display and hide commands.
    const QWidget* all = panel.dialog.Item(CLayerQuickListDialog::kAll);
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->isVisible());
    EXPECT_LE(all->geometry().right(), panel.dialog.width());
    // The preview height is the room above the list, so the button must end within it to stay
    // clear of the rows.
    EXPECT_LE(all->geometry().bottom(), panel.dialog.GetPreviewHeight());
    panel.dialog.ToggleAllListed();
    std::vector<int> shown;
    for (int layer = 0; layer < layer_command_fixture::kLayers; ++layer) {
      if (H().Document().IsLayerDisplayed(layer))
        shown.push_back(layer);
    }
    EXPECT_EQ(shown, c.shown);
  }
  // Displayed-only with a single listed layer: every layer comes back.
  for (int layer = 1; layer < layer_command_fixture::kLayers; ++layer)
    Table().SetLayerName(layer, QString());
  // Mode 3 lists displayed layers only, and hiding all leaves the current layer 0, so a single row
  // remains. Were "All" to act on that row alone, the hidden layers could not be brought back from
  // this list.
  H().Set(&CConfiguration::ShortLayerList, 3);
  H().Document().SetAllLayersDisplayed(false);
  CommandPanel panel(H().Document(), CommandIds::kYD);
  ASSERT_EQ(panel.dialog.GetShownNames(), QStringList{QStringLiteral("0")});
  panel.dialog.ToggleAllListed();
  // The last layer has neither data nor a name and was not listed, so it shows that this case goes
  // beyond the listed rows.
  EXPECT_TRUE(H().Document().IsLayerDisplayed(GetLayerLimit() - 1));
}

TEST_F(LayerSideMenuTest, RowMenuNamesTheLayerAndRunsItsCommands) {
  Table().SetLayerName(30, QStringLiteral("Named"));
  H().Set(&CConfiguration::ShortLayerList, 1);
  // These settings are put at 0 so that the only check mark left in the menu is that of the short
  // list.
  H().Set(&CConfiguration::MoveLayerNameWithData, 0);
  H().Set(&CConfiguration::LayerSearchMode, 0);
  H().Set(&CConfiguration::ComponentDefLayers, 0);
  CommandPanel panel(H().Document(), 0);
  CLayerQuickListDialog& dialog = panel.dialog;
  // A row is resolved by its full label, by the name alone or by the number alone; text that fits
  // no layer gives -1.
  EXPECT_EQ(dialog.LayerOfRow(QStringLiteral("30 Named")), 30);
  EXPECT_EQ(dialog.LayerOfRow(QStringLiteral("Named")), 30);
  EXPECT_EQ(dialog.LayerOfRow(QStringLiteral("5")), 5);
  EXPECT_EQ(dialog.LayerOfRow(QStringLiteral("nothing")), -1);

  EXPECT_FALSE(dialog.Item(CLayerQuickListDialog::kAll)->isVisible());  // not for other commands
  std::unique_ptr<QMenu> menu = dialog.BuildItemMenu(30);
  const QList<QAction*> actions = menu->actions();
  ASSERT_FALSE(actions.isEmpty());
  EXPECT_EQ(actions.front()->text(), QStringLiteral("***   30 Named   ***"));
  QStringList checked;
  for (const QAction* action : actions) {
    if (action->isChecked())
      checked << action->text();
  }
  EXPECT_EQ(checked, QStringList{QStringLiteral("Short List")});

  // Layer 30 becomes current before everything is hidden, because the current layer is the one
  // that stays on.
  dialog.RunItemCommand(CLayerQuickListDialog::kSetCurrent, 30);
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 30);
  dialog.RunItemCommand(CLayerQuickListDialog::kHideAll, 30);
  EXPECT_FALSE(H().Document().IsLayerDisplayed(1));
  EXPECT_TRUE(H().Document().IsLayerDisplayed(30));  // the current layer stays
  dialog.RunItemCommand(CLayerQuickListDialog::kMoveNameWithData, 30);
  EXPECT_EQ(GetConfiguration()->MoveLayerNameWithData, 1);
  dialog.RunItemCommand(CLayerQuickListDialog::kFullList, 30);
  EXPECT_EQ(dialog.CheckedFilter(), 0);
  // The rows carry the states the commands left: layer 1 hidden now.
  const int row1 = int(dialog.GetShownNames().indexOf(QStringLiteral("1")));
  ASSERT_GE(row1, 0);
  // The second character of a row's text holds state bits; 0x02 is set while the layer is
  // displayed, so 0 here means hidden.
  EXPECT_EQ(dialog.List()->item(row1)->text().at(1).unicode() & 0x02, 0);
  H().Set(&CConfiguration::CurrentLayer, 0);
}

TEST_F(LayerSideMenuTest, TheHideCommandsMenuShowsEachLayerItHides) {
  H().Set(&CConfiguration::ShortLayerList, 0);
  GetConfiguration()->LayerFilterText.clear();
  // The test lets the list dialogs open and turns their suppression on again at its end.
  GetMacroProcessor().SetListSuppressed(false);
  H().TypeCommand(QStringLiteral("YH"));
  CCommand* running = H().Processor().GetCurrentCommand();
  ASSERT_NE(running, nullptr);
  // The dialog belongs to the running command, so the pointer is good only until that command
  // ends.
  auto* dialog = dynamic_cast<CLayerQuickListDialog*>(running->ListDialogs().GetListDialog(CommandListDialogs::kLayer));
  ASSERT_NE(dialog, nullptr);
  // The full list starts at layer 0 and skips none, so row 3 is layer 3. A nonzero result means
  // displayed.
  const auto displayedBit = [dialog](int row) { return dialog->List()->item(row)->text().at(1).unicode() & 0x02; };
  ASSERT_NE(displayedBit(3), 0);
  // The selected row is rebuilt, and a layer elsewhere reloads the list.
  dialog->List()->setCurrentRow(3);
  H().Type(QStringLiteral("3\r"));
  EXPECT_FALSE(H().Document().IsLayerDisplayed(3));
  EXPECT_EQ(displayedBit(3), 0);
  // Hiding 3 rewrites its row, and the selection must survive that; layer 5 below is hidden while
  // another row is selected.
  EXPECT_EQ(dialog->List()->currentRow(), 3);
  H().Type(QStringLiteral("5\r"));
  EXPECT_EQ(displayedBit(5), 0);
  H().PressEscape();
  GetMacroProcessor().SetListSuppressed(true);
}

// The row menu's data operations on the layer's objects: selected, erased,
// or handed to the change, move and copy commands, which start after the
// asking command has ended, with the layer as their first answer.
TEST_F(LayerSideMenuTest, RowMenuOperatesOnTheLayersData) {
  H().Set(&CConfiguration::ShortLayerList, 0);
  GetConfiguration()->LayerFilterText.clear();
  GetMacroProcessor().SetListSuppressed(false);
  // Returns the first object on the layer whether erased or not, which the erase check needs to
  // look at layer 4's object afterwards.
  const auto lineOn = [this](int layer) -> CDrawObject* {
    for (const std::unique_ptr<CDrawObject>& object : H().Objects()) {
      if (object->GetLayer() == layer)
        return object.get();
    }
    return nullptr;
  };
  // Starts a new hide command each time; the dialog comes from that command, so it has to be
  // fetched again after every Escape.
  const auto openMenu = [this]() -> CLayerQuickListDialog* {
    H().TypeCommand(QStringLiteral("YH"));
    CCommand* running = H().Processor().GetCurrentCommand();
    return running ? dynamic_cast<CLayerQuickListDialog*>(running->ListDialogs().GetListDialog(CommandListDialogs::kLayer))
                   : nullptr;
  };
  CLayerQuickListDialog* dialog = openMenu();
  ASSERT_NE(dialog, nullptr);
  const std::unique_ptr<QMenu> menu = dialog->BuildItemMenu(3);
  QStringList items;
  for (const QAction* action : menu->actions())
    items << action->text();
  for (const char* item : {"Select Data on this Layer", "Erase Data on this Layer", "Change Data on this Layer",
                           "Move Data to another Layer", "Copy Data to another Layer"})
    EXPECT_TRUE(items.contains(QString::fromLatin1(item))) << item;

  dialog->RunItemCommand(CLayerQuickListDialog::kSelectData, 3);
  // Each layer is checked, so an operation that reached beyond its own layer would show up too.
  for (int layer = 0; layer < layer_command_fixture::kLayers; ++layer)
    EXPECT_EQ(lineOn(layer)->IsHighlighted(), layer == 3) << "layer " << layer;
  lineOn(3)->SetHighlighted(false);
  dialog->RunItemCommand(CLayerQuickListDialog::kEraseData, 4);
  for (int layer = 0; layer < layer_command_fixture::kLayers; ++layer)
    EXPECT_EQ(lineOn(layer)->IsErased(), layer == 4) << "layer " << layer;
  H().PressEscape();
  H().ProcessEvents();

  const struct {
    int item;
    quint32 command;
    const char* prompt;
  } cases[] = {{CLayerQuickListDialog::kChangeData, CommandIds::kYG, ""},
               {CLayerQuickListDialog::kMoveData, CommandIds::kDotLAYMOVE, "Enter Destination Layer> "},
               {CLayerQuickListDialog::kCopyData, CommandIds::kDotLAYCOPY, "Enter Destination Layer> "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    dialog = openMenu();
    ASSERT_NE(dialog, nullptr);
    dialog->RunItemCommand(c.item, 5);
    // Right after the call the hide command is still current. The dialog whose handler just ran
    // belongs to it, so the switch to the new command waits until events are processed.
    EXPECT_EQ(H().Processor().GetCurrentCommandId(), CommandIds::kYH) << "queued after the menu";
    H().ProcessEvents();
    CCommand* running = H().Processor().GetCurrentCommand();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->GetCommandId(), c.command);
    EXPECT_EQ(H().Processor().GetStackCount(), 1) << "the asking command ended";
    EXPECT_TRUE(lineOn(5)->IsHighlighted()) << "layer 5 was its first answer";
    if (*c.prompt != 0) {
      EXPECT_EQ(running->GetPrompt(), QString::fromLatin1(c.prompt));
    }
    // The layer is handed over through a one-time argument; the new command has already taken it,
    // so a second take gives nothing and no later command can pick it up by mistake.
    EXPECT_FALSE(H().Processor().TakeLayerArgument().has_value()) << "taken once";
    H().PressEscape();
    H().ProcessEvents();
    // Without this the next case would find layer 5 highlighted already and its check would prove
    // nothing.
    lineOn(5)->SetHighlighted(false);
  }
  GetMacroProcessor().SetListSuppressed(true);
}

TEST_F(LayerSideMenuTest, TheViewHandsItsPointerClicksAndKeysToTheOpenMenu) {
  H().Set(&CConfiguration::ShortLayerList, 0);
  CommandPanel panel(H().Document(), 0);
  CLayerQuickListDialog& dialog = panel.dialog;
  // The view now forwards input to a dialog that lives in this function, so the link is cut again
  // at the end before the panel is destroyed.
  H().View().SetSideMenu(&dialog);
  const int rowHeight = dialog.List()->sizeHintForRow(0);
  ASSERT_GT(rowHeight, 0);
  // The view's pointer height, less the room above the list and 8 pixels, chooses the row.
  const int x = 50;
  // From elsewhere first: a move onto the pointer's last place is no move.
  QTest::mouseMove(&H().View(), QPoint(x + 7, 1));
  // Less the preview height and 8, the pointer is 3 rows and 2 pixels down; divided by the row
  // height that gives row 3. The 2 pixels keep it off the row's edge.
  QTest::mouseMove(&H().View(), QPoint(x, dialog.GetPreviewHeight() + 8 + 3 * rowHeight + 2));
  EXPECT_EQ(dialog.List()->currentRow(), 3);
  H().PressKey(Qt::Key_Down);
  EXPECT_EQ(dialog.List()->currentRow(), 4);
  H().PressKey(Qt::Key_Up);
  H().PressKey(Qt::Key_Up);
  EXPECT_EQ(dialog.List()->currentRow(), 2);
  // A plain click picks the highlighted row, as does Home.
  QTest::mouseClick(&H().View(), Qt::LeftButton, {}, QPoint(x, dialog.GetPreviewHeight() + 8 + 2));
  H().PressKey(Qt::Key_Home);
  // The click point is only 2 pixels into row 0, yet both picks give "2": the highlighted row
  // counts, not the one under the click.
  EXPECT_EQ(panel.picked, (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
  H().View().SetSideMenu(nullptr);
}

// However narrow, every button and the search box lie inside the panel,
// none over another, and the list starts below them.
TEST_F(LayerSideMenuTest, TheButtonsWrapInsideThePanelAboveTheList) {
  for (const int searching : {0, 1}) {
    for (const int width : {160, 230, 420}) {
      SCOPED_TRACE(testing::Message() << "search " << searching << ", width " << width);
      H().Set(&CConfiguration::LayerSearchMode, searching);
      CommandPanel panel(H().Document(), CommandIds::kYH);
      CLayerQuickListDialog& dialog = panel.dialog;
      dialog.resize(width, dialog.height());
      // The new size is laid out once events are processed; geometry read before that might still
      // be the old one.
      QCoreApplication::processEvents();
      std::vector<QRect> placed;
      for (CButtonEx* button : dialog.findChildren<CButtonEx*>())
        if (button->isVisibleTo(&dialog))
          placed.push_back(button->geometry());
      // The hidden buttons were skipped above; "All" is in the count because the panel serves the
      // hide command.
      EXPECT_EQ(placed.size(), 7u) << "Search, Full, Short, Data, Display, XRef and All";
      QLineEdit* box = dialog.findChild<QLineEdit*>();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->isVisibleTo(&dialog), searching != 0);
      if (box->isVisibleTo(&dialog))
        placed.push_back(box->geometry());
      int bottom = 0;
      for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_GE(placed[i].left(), 0);
        // The widths tried are all over 60, so the panel's own width is the bound that applies
        // here.
        EXPECT_LE(placed[i].right(), std::max(width, 50 + 10)) << i;
        bottom = std::max(bottom, placed[i].bottom());
        for (size_t j = i + 1; j < placed.size(); ++j)
          EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " and " << j;
      }
      EXPECT_GT(dialog.List()->geometry().top(), bottom);
    }
  }
}

// The drawing's one reference, as the drawing holds it now (a switch replaces it).
CXRef* OnlyXRef(CVantroDoc& document) {
  // Erased references are passed over, and the type code is checked before the cast. The pointer
  // belongs to the drawing's array, so the tests call this again after each switch rather than
  // keep it.
  for (const auto& object : document.GetCurrentObjectArray())
    if (!object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference)
      return static_cast<CXRef*>(object.get());
  return nullptr;
}

int RowOfText(const CLayerQuickListDialog& dialog, const QString& text) {
  // A list text can start with two extra characters, the second holding a host layer's state bits,
  // so the label is compared both without them and as it stands. The first match counts, and -1
  // means no such row.
  for (int i = 0; i < dialog.List()->count(); ++i)
    if (dialog.List()->item(i)->text().mid(2) == text || dialog.List()->item(i)->text() == text)
      return i;
  return -1;
}

TEST_F(LayerSideMenuTest, AReferenceRowSwitchesTheReferencesLayerNeverTheHosts) {
  H().Set(&CConfiguration::ShortLayerList, 1);
  H().Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 0);
  // The path leads to no file, which is why the header says File Not Found; the layer names come
  // from the states set below.
  auto reference = std::make_unique<CXRef>(QStringLiteral("/nowhere/base.zqd"), 2, CFSize(1, 1), 0.0, CFPoint(0, 0));
  std::vector<XRefLayerState> states;
  reference->GetLayerStates(states);
  // The index into the states is the layer number: states[3] becomes the row "base:3 Walls". The
  // whole vector is then written back, as editing this copy does not touch the reference.
  states[3].name = QStringLiteral("Walls");
  states[5].name = QStringLiteral("Doors");
  reference->SetLayerStates(states);
  // Adding hands over ownership, so the local pointer is null from here on and the object is
  // looked up through the drawing.
  H().Objects().Add(std::move(reference));
  H().Document().RecomputeLayerUse(0);

  CommandPanel panel(H().Document(), CommandIds::kYH);
  CLayerQuickListDialog& dialog = panel.dialog;
  const QString wallsRow = QStringLiteral("  base:3 Walls");
  EXPECT_EQ(RowOfText(dialog, wallsRow), -1) << "no reference rows while the button is off";
  CButtonEx* xrefs = FilterButton(dialog, QStringLiteral("XRef"));
  ASSERT_NE(xrefs, nullptr);
  xrefs->click();
  EXPECT_TRUE(xrefs->IsChecked());
  EXPECT_EQ(GetConfiguration()->ShowXRefsLayersInViewportLayersMgr, 1);
  const QStringList shown = dialog.GetShownNames();
  const qsizetype header = shown.indexOf(QStringLiteral("-base (File Not Found ON)  ============"));
  ASSERT_GE(header, 0) << shown.join(u'|').toStdString();
  EXPECT_EQ(shown.mid(header + 1, 2), (QStringList{wallsRow, QStringLiteral("  base:5 Doors")}));

  // On the hide command the reference's layer 3 goes off, in one undo level; the host's layer 3 stays.
  const int level = H().Document().GetUndoManager().GetLevel();
  dialog.List()->setCurrentRow(RowOfText(dialog, wallsRow));
  dialog.OnPick();
  ASSERT_NE(OnlyXRef(H().Document()), nullptr);
  EXPECT_FALSE(OnlyXRef(H().Document())->IsLayerDisplayed(3));
  EXPECT_TRUE(OnlyXRef(H().Document())->IsLayerDisplayed(5));
  EXPECT_TRUE(Table().IsDisplayed(3));
  EXPECT_EQ(H().Document().GetUndoManager().GetLevel(), level + 1);
  EXPECT_TRUE(panel.picked.isEmpty()) << "the row's number never reaches the command";
  EXPECT_EQ(dialog.List()->currentRow(), RowOfText(dialog, wallsRow)) << "the switched row stays selected";

  // "All" on the hide command switches this drawing's layers only.
  dialog.ToggleAllListed();
  EXPECT_FALSE(Table().IsDisplayed(1));
  EXPECT_TRUE(OnlyXRef(H().Document())->IsLayerDisplayed(5));
  // All host layers are shown again so that the check after the display command can tell whether
  // any was touched.
  H().Document().SetAllLayersDisplayed(true);

  // The display command shows it again; any other command gets nothing and a message.
  CommandPanel display(H().Document(), CommandIds::kYD);
  display.dialog.List()->setCurrentRow(RowOfText(display.dialog, wallsRow));
  display.dialog.OnPick();
  EXPECT_TRUE(OnlyXRef(H().Document())->IsLayerDisplayed(3));
  EXPECT_TRUE(display.picked.isEmpty());
  for (int layer = 0; layer < layer_command_fixture::kLayers; ++layer)
    EXPECT_TRUE(Table().IsDisplayed(layer)) << layer;

  CommandPanel other(H().Document(), CommandIds::kYC);
  m_warnings.clear();
  other.dialog.List()->setCurrentRow(RowOfText(other.dialog, QStringLiteral("  base:5 Doors")));
  other.dialog.OnPick();
  EXPECT_TRUE(other.picked.isEmpty());
  ASSERT_EQ(m_warnings.size(), 1);
  EXPECT_TRUE(m_warnings.front().contains(QStringLiteral("external reference base.zqd")))
      << m_warnings.front().toStdString();
  EXPECT_TRUE(OnlyXRef(H().Document())->IsLayerDisplayed(5));

  // The header closes and opens the reference's layers instead of answering.
  other.dialog.List()->setCurrentRow(RowOfText(other.dialog, QStringLiteral("-base (File Not Found ON)  ============")));
  other.dialog.OnPick();
  // Closing takes the reference's rows out of the list and turns the leading - of the header into
  // +, so the header has to be searched for under its new text.
  EXPECT_EQ(RowOfText(other.dialog, wallsRow), -1);
  const int closed = RowOfText(other.dialog, QStringLiteral("+base (File Not Found ON)  ============"));
  ASSERT_GE(closed, 0);
  other.dialog.List()->setCurrentRow(closed);
  other.dialog.OnPick();
  EXPECT_GE(RowOfText(other.dialog, wallsRow), 0);
  EXPECT_TRUE(other.picked.isEmpty());
  // A pick on a host row still answers with its label.
  other.dialog.List()->setCurrentRow(RowOfText(other.dialog, QStringLiteral("3")));
  other.dialog.OnPick();
  EXPECT_EQ(other.picked, QStringList{QStringLiteral("3")});
  H().Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 0);
}

// A reference "base" whose layers 3 and 5 are named, placed in the drawing.
void PlaceReference(ProgramHarness& harness) {
  auto reference = std::make_unique<CXRef>(QStringLiteral("/nowhere/base.zqd"), 2, CFSize(1, 1), 0.0, CFPoint(0, 0));
  std::vector<XRefLayerState> states;
  reference->GetLayerStates(states);
  states[3].name = QStringLiteral("Walls");
  states[5].name = QStringLiteral("Doors");
  reference->SetLayerStates(states);
  harness.Objects().Add(std::move(reference));
  harness.Document().RecomputeLayerUse(0);
}

// The leading minus marks an open reference, whose layer rows are listed; a closed one has a plus
// instead.
const QString kBaseHeader = QStringLiteral("-base (File Not Found ON)  ============");

TEST_F(LayerSideMenuTest, WhileAViewportIsEditedTheXRefButtonIsDisabledAndItsSettingOff) {
  H().Set(&CConfiguration::ShortLayerList, 1);
  PlaceReference(H());
  H().Objects().Add(std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0));
  // The viewport was just added at the end, so its index is the size less one; the tabs are told
  // the active viewport by that index, and -1 means none.
  const int viewportIndex = H().Document().GetCurrentObjectArray().GetSize() - 1;
  // Only the address of this second drawing is used, to stand for an edit that belongs elsewhere.
  CVantroDoc elsewhere;
  enum class Edit { kNone, kInPlace, kModelTab, kOtherDrawingsModelTab };
  struct {
    const char* name;
    Edit edit;
    bool locked;
  } const cases[] = {
      {"no viewport edited", Edit::kNone, false},
      {"a viewport edited in place", Edit::kInPlace, true},
      {"a viewport's model-tab edit of this drawing", Edit::kModelTab, true},
      {"another drawing's model-tab edit", Edit::kOtherDrawingsModelTab, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting starts on in each case; otherwise a locked panel turning it off could not be
    // seen.
    H().Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 1);
    H().Document().GetDrawingTabs().SetActiveViewport(c.edit == Edit::kInPlace ? viewportIndex : -1);
    ViewportModelEdit& modelEdit = GetViewportModelEdit();
    modelEdit = ViewportModelEdit();
    // A model-tab edit locks the panel only if it is active and its document is the panel's own.
    // The fourth case is active but points elsewhere, so the button stays free.
    modelEdit.active = c.edit == Edit::kModelTab || c.edit == Edit::kOtherDrawingsModelTab;
    modelEdit.document = c.edit == Edit::kOtherDrawingsModelTab ? static_cast<const void*>(&elsewhere)
                                                                 : static_cast<const void*>(&H().Document());
    {
      CommandPanel panel(H().Document(), CommandIds::kYH);
      CButtonEx* xrefs = FilterButton(panel.dialog, QStringLiteral("XRef"));
      ASSERT_NE(xrefs, nullptr);
      EXPECT_EQ(panel.dialog.IsViewportEdited(), c.locked);
      EXPECT_EQ(xrefs->isEnabled(), !c.locked);
      EXPECT_EQ(xrefs->IsChecked(), !c.locked);
      // Merely opening the panel writes the setting: while locked it drops from 1 to 0 before any
      // button is pressed.
      EXPECT_EQ(GetConfiguration()->ShowXRefsLayersInViewportLayersMgr, c.locked ? 0 : 1);
      EXPECT_EQ(panel.dialog.GetShownNames().contains(kBaseHeader), !c.locked);
      // Locked, the handler itself refuses too; free, it switches the rows off and on.
      panel.dialog.ToggleXRefs();
      // Free, the first call goes from 1 to 0 and the second from 0 to 1; locked, it is 0 already
      // and both calls leave it there.
      EXPECT_EQ(GetConfiguration()->ShowXRefsLayersInViewportLayersMgr, 0);
      EXPECT_FALSE(panel.dialog.GetShownNames().contains(kBaseHeader));
      panel.dialog.ToggleXRefs();
      EXPECT_EQ(GetConfiguration()->ShowXRefsLayersInViewportLayersMgr, c.locked ? 0 : 1);
      EXPECT_EQ(panel.dialog.GetShownNames().contains(kBaseHeader), !c.locked);
      EXPECT_EQ(xrefs->isEnabled(), !c.locked);
    }
    // The edit over, the button works again; the setting stays as the edit left it.
    H().Document().GetDrawingTabs().SetActiveViewport(-1);
    GetViewportModelEdit() = ViewportModelEdit();
    H().Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 0);
    CommandPanel after(H().Document(), CommandIds::kYH);
    CButtonEx* xrefs = FilterButton(after.dialog, QStringLiteral("XRef"));
    ASSERT_NE(xrefs, nullptr);
    EXPECT_TRUE(xrefs->isEnabled());
    xrefs->click();
    EXPECT_TRUE(after.dialog.GetShownNames().contains(kBaseHeader));
  }
  H().Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 0);
}

TEST_F(LayerSideMenuTest, TheFiltersAreHotTrackedTogglesThatTheListStateKeepsRight) {
  H().Set(&CConfiguration::ShortLayerList, 0);
  H().Set(&CConfiguration::LayerSearchMode, 0);
  CommandPanel panel(H().Document(), CommandIds::kYH);
  struct Case {
    const char* text;
    int style;
  };
  // The filters and Search keep a pressed state, so they are toggles; "All" and "Alert" are plain
  // push buttons. "Alert" is found though it is not on show in this panel.
  for (const Case& c : {Case{"Search", CButtonEx::kToggleHot}, Case{"Full", CButtonEx::kToggleHot},
                        Case{"Short", CButtonEx::kToggleHot}, Case{"Data", CButtonEx::kToggleHot},
                        Case{"Display", CButtonEx::kToggleHot}, Case{"XRef", CButtonEx::kToggleHot},
                        Case{"All", CButtonEx::kPushHot}, Case{"Alert", CButtonEx::kPushHot}}) {
    SCOPED_TRACE(c.text);
    CButtonEx* button = FilterButton(panel.dialog, QString::fromLatin1(c.text));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetDrawStyle(), c.style);
  }
  // A click on the checked filter would toggle it off; the list's mode keeps it on.
  CButtonEx* full = FilterButton(panel.dialog, QStringLiteral("Full"));
  CButtonEx* data = FilterButton(panel.dialog, QStringLiteral("Data"));
  ASSERT_TRUE(full->IsChecked());
  // A real click goes through the button's own toggling as well as the panel's handler, which a
  // direct call to the handler would miss.
  QTest::mouseClick(full, Qt::LeftButton, {}, full->rect().center());
  EXPECT_TRUE(full->IsChecked());
  QTest::mouseClick(data, Qt::LeftButton, {}, data->rect().center());
  EXPECT_TRUE(data->IsChecked());
  EXPECT_FALSE(full->IsChecked());
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 2);
}

TEST_F(LayerSideMenuTest, AReferenceRowsMenuGreysWhatWouldActOnTheHostsLayers) {
  H().Set(&CConfiguration::ShortLayerList, 1);
  H().Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 1);
  // Layer 3 is named in both the drawing and the reference, so the same number appears in two rows
  // that must behave differently.
  Table().SetLayerName(3, QStringLiteral("Host"));
  PlaceReference(H());
  CommandPanel panel(H().Document(), CommandIds::kYC);
  CLayerQuickListDialog& dialog = panel.dialog;

  // The order counts, since the list of greyed items is compared in menu order.
  const QStringList hostOnly = {QStringLiteral("Set Current"),
                                QStringLiteral("Name / UnName Layer"),
                                QStringLiteral("Display All Layers"),
                                QStringLiteral("Hide All Layers"),
                                QStringLiteral("Select Data on this Layer"),
                                QStringLiteral("Erase Data on this Layer"),
                                QStringLiteral("Change Data on this Layer"),
                                QStringLiteral("Move Data to another Layer"),
                                QStringLiteral("Copy Data to another Layer"),
                                QStringLiteral("Copy Layer States"),
                                QStringLiteral("Paste Layer States"),
                                QStringLiteral("Save/Load Layer States...")};
  const auto greyed = [](const QMenu& menu) {
    QStringList texts;
    // Only items that carry data are counted; a separator, or a disabled line without data, is not
    // a command that was greyed.
    for (const QAction* action : menu.actions())
      if (!action->isSeparator() && !action->isEnabled() && action->data().isValid())
        texts << action->text();
    return texts;
  };
  struct {
    const char* name;
    QString row;
    QString title;
    int layer;
    QStringList greyed;
  } const cases[] = {
      {"a reference's layer row", QStringLiteral("  base:3 Walls"), QStringLiteral("***   base:3 Walls   ***"), -1,
       hostOnly},
      {"a reference's header", kBaseHeader, QStringLiteral("***   base   ***"), -1, hostOnly},
      {"this drawing's layer of the same number", QStringLiteral("3 Host"), QStringLiteral("***   3 Host   ***"), 3,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int row = RowOfText(dialog, c.row);
    ASSERT_GE(row, 0) << dialog.GetShownNames().join(u'|').toStdString();
    // -2 is none of the expected results, so a call that left the layer unset would be noticed.
    int layer = -2;
    const std::unique_ptr<QMenu> menu = dialog.BuildRowMenu(row, layer);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(layer, c.layer);
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front()->text(), c.title);
    EXPECT_EQ(greyed(*menu), c.greyed);
  }
  // The panel's own items still work from a reference's row.
  dialog.RunItemCommand(CLayerQuickListDialog::kFullList, -1);
  EXPECT_EQ(dialog.CheckedFilter(), 0);
  // Nothing reaches a layer of this drawing without one.
  H().Set(&CConfiguration::CurrentLayer, 0);
  // The row menu gives -1 for reference rows, and a command run with it must leave the current
  // layer alone.
  dialog.RunItemCommand(CLayerQuickListDialog::kSetCurrent, -1);
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 0);
  // A blank row has no menu.
  int layer = 0;
  EXPECT_EQ(dialog.BuildRowMenu(RowOfText(dialog, CNameListDialog::BlankRow()), layer), nullptr);
  H().Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 0);
}

}  // namespace layer_side_menu_test
