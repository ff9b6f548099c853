// The layer manager window on the program harness: opened and closed by
// "LM", bulk changes through its buttons with what the view then draws and
// picks, undo since the window opened, the preview and its Escape keys.
#include "layers/ui/CLayerListDialog.h"
#include "layers/ui/LayerCommandFixture.h"
#include "layers/ui/LayerManagerModel.h"
#include "layers/ui/LayerManagerWindow.h"
#include "layers/ui/LayerMoveDialogs.h"

#include "app/CVantroDoc.h"
#include "commands/CommandHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>

#include "controls/CColourPicker.h"
#include "controls/CColourPopup.h"
#include "controls/CListBoxEx.h"
#include "controls/DialogHost.h"
#include "util/CommandIds.h"
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

namespace layer_manager_window_test {

using layer_command_fixture::kLayers;

class LayerManagerWindowTest : public layer_command_fixture::LayerCommandTest {
protected:
  ~LayerManagerWindowTest() override { CloseLayerManager(); }

  CLayerListDialog& Open(const char* code = "LM") {
    H().TypeCommand(QString::fromLatin1(code));
    CLayerListDialog* window = GetLayerManager();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // A real click on the window's button.
  static void Click(CLayerListDialog& window, int id) {
    auto* button = qobject_cast<QAbstractButton*>(window.Item(id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static bool Checked(CLayerListDialog& window, int id) { return window.IsButtonChecked(id); }
};

TEST_F(LayerManagerWindowTest, LmOpensAndClosesAndKeepsThePlacement) {
  CLayerListDialog& window = Open();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_FALSE(window.testAttribute(Qt::WA_QuitOnClose)) << "the program quits with its main window";
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Layer Manager"));
  EXPECT_EQ(window.List()->count(), GetLayerLimit());
  EXPECT_FALSE(window.IsPanelShown());
  window.setGeometry(120, 140, 300, 600);
  H().ProcessEvents();
  const QRect placed = window.frameGeometry();
  H().TypeCommand(QStringLiteral("LM"));
  EXPECT_EQ(GetLayerManager(), nullptr);
  EXPECT_EQ(Running(), nullptr);

  CLayerListDialog& again = Open();
  H().ProcessEvents();
  EXPECT_EQ(again.frameGeometry().topLeft(), placed.topLeft());
  EXPECT_EQ(again.frameGeometry().size(), placed.size());

  // The close box goes through the toggle as well; the close is never refused
  // (the program's quit closes every window first and stops at a refusal).
  QCloseEvent close;
  QApplication::sendEvent(&again, &close);
  EXPECT_TRUE(close.isAccepted());
  H().ProcessEvents();
  EXPECT_EQ(GetLayerManager(), nullptr);
}

TEST_F(LayerManagerWindowTest, ByLayerCommandOpensWithThePanel) {
  CLayerListDialog& window = Open("/LAYERMGRBYLAYER");
  EXPECT_TRUE(window.IsPanelShown());
  EXPECT_TRUE(window.Item(CLayerListDialog::kProperties)->isVisible());
  const int listHeight = window.List()->height();
  Click(window, CLayerListDialog::kByLayer);
  H().ProcessEvents();
  EXPECT_FALSE(window.IsPanelShown());
  EXPECT_FALSE(window.Item(CLayerListDialog::kProperties)->isVisible());
  EXPECT_GT(window.List()->height(), listHeight) << "the list grows to the bottom";
}

// Nothing selected: the data buttons are off and no state button is checked.
TEST_F(LayerManagerWindowTest, ButtonsFollowTheSelection) {
  CLayerListDialog& window = Open();
  for (const int id : {CLayerListDialog::kMove, CLayerListDialog::kCopy, CLayerListDialog::kErase,
                       CLayerListDialog::kSave, CLayerListDialog::kUndo})
    EXPECT_FALSE(window.Item(id)->isEnabled()) << id;
  for (const int id : {CLayerListDialog::kCurrent, CLayerListDialog::kDisplay, CLayerListDialog::kProtect,
                       CLayerListDialog::kLock, CLayerListDialog::kNoPrint})
    EXPECT_FALSE(Checked(window, id)) << id;
  EXPECT_TRUE(Checked(window, CLayerListDialog::kFull));

  // A user's click on row 3 selects layer 3.
  QListWidget& list = *window.List();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());
  EXPECT_EQ(window.Model().SelectedLayers(), std::vector<int>{3});
  EXPECT_TRUE(window.Item(CLayerListDialog::kErase)->isEnabled());
  EXPECT_TRUE(Checked(window, CLayerListDialog::kDisplay));
  // A double click makes it current.
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 3);
  EXPECT_TRUE(Checked(window, CLayerListDialog::kCurrent));
  EXPECT_TRUE(list.item(3)->data(Qt::UserRole).toString().at(1).unicode() & 0x01);
}

// Many layers hidden, protected and erased through the window, then taken
// back by the undo button: what draws and what can be picked follows.
TEST_F(LayerManagerWindowTest, BulkChangesAndUndoSinceTheWindowOpened) {
  Table().SetLocked(6, true);
  CLayerListDialog& window = Open();
  window.SelectLayers({0, 1, 2, 3, 4, 5, 6, 7});
  Click(window, CLayerListDialog::kDisplay);
  H().View().PaintNow();
  EXPECT_EQ(Hidden(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "the current layer stays";
  for (int layer = 1; layer < kLayers; ++layer) {
    EXPECT_FALSE(Drawn(layer)) << layer;
    EXPECT_FALSE(Pickable(layer)) << layer;
  }
  EXPECT_TRUE(Drawn(0));
  EXPECT_TRUE(window.Item(CLayerListDialog::kUndo)->isEnabled());
  Click(window, CLayerListDialog::kDisplay);
  EXPECT_EQ(Hidden(), std::vector<int>{});

  window.SelectLayers({2, 3});
  Click(window, CLayerListDialog::kProtect);
  EXPECT_TRUE(Table().IsProtected(2) && Table().IsProtected(3));
  EXPECT_FALSE(Pickable(2));
  // Rows rewritten in place carry the new flags.
  EXPECT_TRUE(window.List()->item(2)->data(Qt::UserRole).toString().at(1).unicode() & 0x08);

  // Erase on layers 4 to 6 asks first; the locked layer keeps its line.
  window.SelectLayers({4, 5, 6});
  m_boxes.QueueAnswer(IDNO);
  Click(window, CLayerListDialog::kErase);
  EXPECT_TRUE(Pickable(4));
  m_boxes.QueueAnswer(IDYES);
  Click(window, CLayerListDialog::kErase);
  H().View().PaintNow();
  EXPECT_FALSE(Drawn(4));
  EXPECT_FALSE(Drawn(5));
  EXPECT_TRUE(Drawn(6));
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Erase objects on selected layer - are you sure?"));

  // One click: the erase comes back and the layer states of the launch.
  Click(window, CLayerListDialog::kUndo);
  H().View().PaintNow();
  EXPECT_TRUE(Drawn(4));
  EXPECT_TRUE(Pickable(5));
  EXPECT_FALSE(Table().IsProtected(2));
  EXPECT_TRUE(Pickable(2));
  EXPECT_TRUE(Table().IsLocked(6));
  EXPECT_FALSE(window.Item(CLayerListDialog::kUndo)->isEnabled());
}

TEST_F(LayerManagerWindowTest, OnOffAndListModesThroughTheWindow) {
  Table().SetLayerName(40, QStringLiteral("Survey"));
  CLayerListDialog& window = Open();
  window.SelectLayers({0, 1});
  Click(window, CLayerListDialog::kOff);
  EXPECT_EQ(Hidden(), std::vector<int>{1});
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Hiding current layer is not allowed.]")));
  Click(window, CLayerListDialog::kShort);
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 1);
  EXPECT_TRUE(Checked(window, CLayerListDialog::kShort));
  EXPECT_FALSE(Checked(window, CLayerListDialog::kFull));
  EXPECT_EQ(window.List()->count(), kLayers + 1);
  EXPECT_EQ(window.Model().SelectedLayers(), (std::vector<int>{0, 1})) << "the selection stays";
  Click(window, CLayerListDialog::kDisplayed);
  EXPECT_EQ(window.List()->count(), GetLayerLimit() - 1);
  Click(window, CLayerListDialog::kFull);

  // The search box narrows the list to the names that hold the text.
  Click(window, CLayerListDialog::kSearch);
  auto* search = qobject_cast<QLineEdit*>(window.Item(CLayerListDialog::kSearchEdit));
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->isVisible());
  QTest::keyClicks(search, QStringLiteral("surv"));
  ASSERT_EQ(window.List()->count(), 1);
  EXPECT_EQ(window.Model().Rows().front().layer, 40);
  Click(window, CLayerListDialog::kSearch);
  EXPECT_FALSE(search->isVisible());
  EXPECT_EQ(window.List()->count(), GetLayerLimit());
}

// The panel shows the selection's shared values; Apply writes the fields.
TEST_F(LayerManagerWindowTest, ByLayerPanelShowsAndApplies) {
  Table().SetByLayerColor(2, 4);
  Table().SetByLayerColor(3, 4);
  Table().SetByLayerWidth(3, 2);
  CLayerListDialog& window = Open("/LAYERMGRBYLAYER");
  window.SelectLayers({2, 3});
  EXPECT_EQ(window.GetItemText(CLayerListDialog::kColorEdit), QStringLiteral("4"));
  EXPECT_EQ(window.GetItemText(CLayerListDialog::kWidthEdit), QString()) << "values differ";
  window.SetItemText(CLayerListDialog::kLineTypeEdit, QStringLiteral("5"));
  Click(window, CLayerListDialog::kColorClear);
  Click(window, CLayerListDialog::kApply);
  for (const int layer : {2, 3}) {
    EXPECT_EQ(Table().GetByLayerColor(layer), -1) << layer;
    EXPECT_EQ(Table().GetByLayerLineType(layer), 5) << layer;
  }
  EXPECT_EQ(Table().GetByLayerWidth(3), 2) << "an empty field leaves the value";
}

// Preview shows only the selection; the first Escape ends it and keeps the
// window, the second closes the window.
TEST_F(LayerManagerWindowTest, PreviewAndTheTwoEscapes) {
  Table().SetDisplayed(7, false);
  CLayerListDialog& window = Open();
  window.SelectLayers({3, 5});
  Click(window, CLayerListDialog::kPreview);
  EXPECT_TRUE(window.Model().IsPreview());
  EXPECT_EQ(Hidden(), (std::vector<int>{0, 1, 2, 4, 6, 7}));
  window.SelectLayers({2});
  EXPECT_EQ(Hidden(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 2) << "one selected row becomes current";
  QTest::keyClick(&window, Qt::Key_Escape);
  H().ProcessEvents();
  EXPECT_FALSE(window.Model().IsPreview());
  EXPECT_EQ(Hidden(), std::vector<int>{7});
  ASSERT_EQ(GetLayerManager(), &window);
  QTest::keyClick(&window, Qt::Key_Escape);
  H().ProcessEvents();
  EXPECT_EQ(GetLayerManager(), nullptr);
}

// Without a preview the first Escape closes the window, whether it was
// opened by "LM" or with the by-layer panel.
TEST_F(LayerManagerWindowTest, EscapeClosesTheWindowWhenNoPreviewShows) {
  for (const char* code : {"LM", "/LAYERMGRBYLAYER"}) {
    SCOPED_TRACE(code);
    H().TypeCommand(QString::fromLatin1(code));
    CLayerListDialog* window = GetLayerManager();
    ASSERT_NE(window, nullptr);
    window->SelectLayers({2});
    ASSERT_FALSE(window->Model().IsPreview());
    QTest::keyClick(window, Qt::Key_Escape);
    H().ProcessEvents();
    EXPECT_EQ(GetLayerManager(), nullptr);
    CloseLayerManager();
  }
}

TEST_F(LayerManagerWindowTest, TheRightClickMenuCarriesItsIds) {
  CLayerListDialog& window = Open();
  std::unique_ptr<QMenu> menu = window.MakeContextMenu();
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator())
      texts << action->text();
  }
  EXPECT_EQ(texts.size(), 20);
  EXPECT_EQ(texts.front(), QStringLiteral("Set Current"));
  EXPECT_EQ(texts.back(), QStringLiteral("Options..."));
  // Help asks for the manager's own topic.
  struct HelpHost : DialogHost {
    void ShowContextHelp(int helpId) override { topics.push_back(helpId); }
    std::vector<int> topics;
  } help;
  DialogHost* previous = SetDialogHost(&help);
  Click(window, CLayerListDialog::kHelp);
  SetDialogHost(previous);
  EXPECT_EQ(help.topics, std::vector<int>{int(CommandIds::kLM)});
  // "Display This Layer Only" through its id.
  window.SelectLayers({4});
  window.RunId(CLayerListDialog::kDisplayOnly);
  EXPECT_EQ(Hidden(), (std::vector<int>{1, 2, 3, 5, 6, 7}));
  window.RunId(CLayerListDialog::kDisplayAll);
  EXPECT_EQ(Hidden(), std::vector<int>{});
}

// What the manager asks of the program around it: the refresh timer while it
// is open, and the keys it hands to the drawing view.
struct ToolWindowHost : CommandHost {
  void StartFrameTimer(int id, int milliseconds) override { timers.emplace_back(id, milliseconds); }
  void StopFrameTimer(int id) override { timers.emplace_back(id, -1); }
  bool IsPointerOverView() override { return overView; }
  void TypeIntoView(int key, const QString& text) override {
    keys.push_back(key);
    texts += text;
  }
  bool overView = false;
  std::vector<std::pair<int, int>> timers;  // (id, period), -1 for a stop
  std::vector<int> keys;
  QString texts;
};

TEST_F(LayerManagerWindowTest, KeysLetGoOverTheDrawingGoToTheView) {
  ToolWindowHost host;
  ToggleLayerManager(int(CommandIds::kLM), H().Document(), &host);
  CLayerListDialog* window = GetLayerManager();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(host.timers, (std::vector<std::pair<int, int>>{{kDialogRefreshTimer, 250}}));
  QTest::keyClick(window->List(), Qt::Key_Y);
  EXPECT_TRUE(host.keys.empty()) << "the pointer is elsewhere: the key stays in the manager";
  host.overView = true;
  QTest::keyClicks(window->List(), QStringLiteral("yh"));
  QTest::keyClick(window->List(), Qt::Key_Backspace);
  EXPECT_EQ(host.keys, (std::vector<int>{Qt::Key_Y, Qt::Key_H, Qt::Key_Backspace}));
  EXPECT_EQ(host.texts.left(2), QStringLiteral("yh"));
  ToggleLayerManager(int(CommandIds::kLM), H().Document(), &host);
  EXPECT_EQ(GetLayerManager(), nullptr);
  EXPECT_EQ(host.timers.back(), std::make_pair(kDialogRefreshTimer, -1)) << "closing stops the timer it started";
}

// Move through the window with three selected rows: the multi-layer dialog.
TEST_F(LayerManagerWindowTest, MoveButtonOpensTheDialogForTheSelection) {
  Table().SetLayerName(1, QStringLiteral("Walls"));
  CLayerListDialog& window = Open();
  window.SelectLayers({1, 2, 3});
  QTimer driver;
  bool seen = false;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CLayerMoveDialog*>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    driver.stop();
    seen = true;
    dialog->SetItemText(CLayerMoveDialog::kOffsetField, QStringLiteral("100"));
    dialog->accept();
  });
  driver.start(5);
  Click(window, CLayerListDialog::kMove);
  H().ProcessEvents();
  EXPECT_TRUE(seen);
  int moved = 0;
  for (const auto& object : H().Objects())
    moved += !object->IsErased() && object->GetLayer() >= 101 && object->GetLayer() <= 103 ? 1 : 0;
  EXPECT_EQ(moved, 3);
  EXPECT_TRUE(Table().HasName(101));
  EXPECT_FALSE(Table().HasName(1));
  EXPECT_TRUE(window.Model().IsChanged());
  Click(window, CLayerListDialog::kUndo);
  EXPECT_TRUE(Pickable(1));
  EXPECT_EQ(H().LayerNames()[1], QStringLiteral("Walls"));
  EXPECT_FALSE(Table().HasName(101)) << "the moved name is not left behind";

  // Copy the states, change them, paste them back.
  window.RunId(CLayerListDialog::kCopyStates);
  window.SelectLayers({2, 3});
  Click(window, CLayerListDialog::kLock);
  window.RunId(CLayerListDialog::kPasteStates);
  EXPECT_FALSE(Table().IsLocked(2));
  EXPECT_FALSE(Table().IsLocked(3));
}

// A colour chosen with the colour button, then another selection: asked, and
// on Yes given to the rows selected when the colour was chosen.
TEST_F(LayerManagerWindowTest, ColourChoiceAsksBeforeTheSelectionMoves) {
  CLayerListDialog& window = Open("/LAYERMGRBYLAYER");
  window.SelectLayers({2, 3});
  Click(window, CLayerListDialog::kColorButton);
  CColourPopup* popup = window.ColourButton()->Popup();
  ASSERT_NE(popup, nullptr);
  popup->SetHotIndex(5);
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_EQ(window.GetItemText(CLayerListDialog::kColorEdit), QStringLiteral("5"));
  EXPECT_EQ(window.ColourButton()->GetColourIndex(), 5);
  m_boxes.QueueAnswer(IDYES);
  window.SelectLayers({4});
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral("Would you like to save the Layer Property changes?"));
  EXPECT_EQ(Table().GetByLayerColor(2), 5);
  EXPECT_EQ(Table().GetByLayerColor(3), 5);
  EXPECT_EQ(Table().GetByLayerColor(4), -1);
  // No: nothing applied, and the next selection asks nothing.
  Click(window, CLayerListDialog::kColorButton);
  window.ColourButton()->Popup()->SetHotIndex(9);
  QTest::keyClick(window.ColourButton()->Popup(), Qt::Key_Return);
  m_boxes.QueueAnswer(IDNO);
  const size_t asked = m_boxes.Shown().size();
  window.SelectLayers({5});
  EXPECT_EQ(m_boxes.Shown().size(), asked + 1);
  EXPECT_EQ(Table().GetByLayerColor(4), -1);
  window.SelectLayers({6});
  EXPECT_EQ(m_boxes.Shown().size(), asked + 1);
}

}  // namespace layer_manager_window_test
