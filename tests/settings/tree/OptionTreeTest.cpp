// The option tree control: its model headless (numbers, search, keys, hit
// codes, rows and indents) and its window driven by the mouse and keys (the
// column, toggling categories, one-click checks, editors that commit on Enter
// and drop their text on Escape, the browse button's own corner).
#include "settings/tree/COptionTree.h"

#include "controls/CColourPopup.h"
#include "platform/MessageBoxService.h"
#include "settings/tree/BrowseListDialogs.h"
#include "util/RegistryValues.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace option_tree_test {

using Model = COptionTreeModel;

// Two categories: "General" with an edit, a check and a sub-group holding a
// static item; "Paths" with a folder item.
struct SampleTree {
  explicit SampleTree(Model& model) {
    general = model.InsertItem(std::make_unique<COptionTreeItem>());
    general->SetLabelText(QStringLiteral("General"));
    auto editItem = std::make_unique<COptionTreeItemEdit>();
    editItem->SetLabelText(QStringLiteral("AutoSaveMinutes"));
    editItem->SetInfoText(QStringLiteral("Minutes <Cmd:AU,M>"));
    editItem->SetText(QStringLiteral("3"));
    edit = static_cast<COptionTreeItemEdit*>(model.InsertItem(std::move(editItem), general));
    auto checkItem = std::make_unique<COptionTreeItemCheckBox>();
    checkItem->SetLabelText(QStringLiteral("AutoSave"));
    checkItem->SetCheckText(QStringLiteral("TRUE"), QStringLiteral("FALSE"));
    check = static_cast<COptionTreeItemCheckBox*>(model.InsertItem(std::move(checkItem), general));
    group = model.InsertItem(std::make_unique<COptionTreeItem>(), general);
    group->SetLabelText(QStringLiteral("Auto group"));
    auto staticItem = std::make_unique<COptionTreeItemStatic>();
    staticItem->SetLabelText(QStringLiteral("Deep"));
    deep = model.InsertItem(std::move(staticItem), group);
    paths = model.InsertItem(std::make_unique<COptionTreeItem>());
    paths->SetLabelText(QStringLiteral("Paths Auto"));
    auto folderItem = std::make_unique<COptionTreeItemEditWithButton>();
    folderItem->SetLabelText(QStringLiteral("DrawingPath"));
    folderItem->SetButtonKind(COptionTreeItemEditWithButton::kFolder);
    folderItem->SetText(QStringLiteral("/plans/"));
    folder = static_cast<COptionTreeItemEditWithButton*>(model.InsertItem(std::move(folderItem), paths));
  }
  COptionTreeItem* general;
  COptionTreeItemEdit* edit;
  COptionTreeItemCheckBox* check;
  COptionTreeItem* group;
  COptionTreeItem* deep;
  COptionTreeItem* paths;
  COptionTreeItemEditWithButton* folder;
};

TEST(OptionTreeModel, NumbersSearchAndRowsFollowTheTree) {
  Model model;
  SampleTree tree(model);
  EXPECT_EQ(tree.general->GetNumber(), 1);
  EXPECT_EQ(tree.folder->GetNumber(), 7);
  EXPECT_EQ(model.FindItemById(5), tree.deep);
  EXPECT_EQ(model.FindItemById(99), nullptr);

  // Only items directly under a category are found, never a category.
  std::vector<int> numbers;
  QStringList labels;
  model.FindItemsByLabel(QStringLiteral("auto"), numbers, labels);
  EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(labels, (QStringList{QStringLiteral("AutoSaveMinutes"), QStringLiteral("AutoSave"), QStringLiteral("Auto group")}));

  // A category's children keep its indent; deeper ones move 16 pixels a level.
  model.ExpandAll();
  std::vector<std::pair<COptionTreeItem*, int>> rows;
  for (const Model::Row& row : model.Rows())
    rows.emplace_back(row.item, row.indent);
  EXPECT_EQ(rows, (std::vector<std::pair<COptionTreeItem*, int>>{{tree.general, 0}, {tree.edit, 0}, {tree.check, 0},
                                                                {tree.group, 0}, {tree.deep, 16}, {tree.paths, 0},
                                                                {tree.folder, 0}}));
  EXPECT_EQ(model.GetExpandedIds(), (std::vector<int>{1, 6}));
  model.CollapseAll();
  model.ExpandById({6, 42});
  EXPECT_EQ(model.Rows().size(), 3u);  // general, paths and its folder item
  EXPECT_EQ(model.ContentHeight(), 3 * COptionTreeItem::kRowHeight);

  // A multi-line edit is 75 pixels high.
  tree.edit->CreateEditItem(COptionTreeItemEdit::kMultiLine);
  EXPECT_EQ(tree.edit->Height(), 75);

  // After deleting every item numbering starts again at 1.
  model.DeleteAllItems();
  EXPECT_TRUE(model.Rows().empty());
  EXPECT_EQ(model.InsertItem(std::make_unique<COptionTreeItem>())->GetNumber(), 1);
}

TEST(OptionTreeModel, KeysMoveTheFocusAndNotify) {
  Model model;
  SampleTree tree(model);
  model.SetOptions(Model::kNotify);
  std::vector<std::pair<int, COptionTreeItem*>> sent;
  model.SetNotify([&](int code, COptionTreeItem* item) {
    sent.emplace_back(code, item);
    return false;
  });
  const int page = 400;
  const std::vector<std::pair<int, COptionTreeItem*>> steps = {
      {Qt::Key_Down, tree.general},   // none focused: the first row
      {Qt::Key_Right, tree.general},  // expands it
      {Qt::Key_Right, tree.edit},     // expanded already: as Down
      {Qt::Key_End, tree.paths},      {Qt::Key_Down, tree.paths},  // the last row stays
      {Qt::Key_Home, tree.general},   {Qt::Key_Left, tree.general},  // collapses it
      {Qt::Key_Up, tree.general},
  };
  for (const auto& [key, expected] : steps) {
    EXPECT_TRUE(model.MoveByKey(key, page));
    EXPECT_EQ(model.GetFocusedItem(), expected) << key;
  }
  EXPECT_FALSE(tree.general->IsExpanded());
  EXPECT_TRUE(tree.general->IsSelected());
  EXPECT_FALSE(model.MoveByKey(Qt::Key_A, page));
  // A selection change is told once per change: general, edit, paths, general.
  std::vector<COptionTreeItem*> selections;
  for (const auto& [code, item] : sent)
    if (code == Model::kSelectionChanged)
      selections.push_back(item);
  EXPECT_EQ(selections, (std::vector<COptionTreeItem*>{tree.general, tree.edit, tree.paths, tree.general}));

  // A veto keeps the expanded state.
  model.SetNotify([](int code, COptionTreeItem*) { return code == Model::kExpanding; });
  EXPECT_FALSE(model.ToggleExpanded(*tree.general));
  EXPECT_FALSE(tree.general->IsExpanded());
}

TEST(OptionTreeModel, HitCodesAndColumnLimits) {
  Model model;
  SampleTree tree(model);
  model.ExpandAll();
  model.SetColumn(200, 0);
  const int row = COptionTreeItem::kRowHeight;
  const struct {
    QPoint point;
    int code;
  } cases[] = {
      {{6, 8}, Model::kHitExpand},                 // the box of the category
      {{60, 8}, Model::kHitLabel},                 // a category has no splitter
      {{203, row + 5}, Model::kHitSplitter},       // within 5 pixels of the column
      {{206, row + 5}, Model::kHitValue},
      {{60, row + 5}, Model::kHitLabel},
      {{6, 3 * row + 8}, Model::kHitExpand},       // the group's box under the category
      {{22, 4 * row + 8}, Model::kHitLabel},       // its child has no box
      {{60, 7 * row + 3}, Model::kHitNone},        // below the last row
  };
  ASSERT_EQ(model.Rows()[3].item, tree.group);
  for (const auto& c : cases) {
    EXPECT_EQ(model.HitTest(c.point), c.code) << c.point.x() << "," << c.point.y();
  }
  model.SetColumn(5, 400);
  EXPECT_EQ(model.Column(), 16);
  model.SetColumn(900, 400);
  EXPECT_EQ(model.Column(), 384);
}

TEST(OptionTreeItems, CommandReferences) {
  const struct {
    const char* help;
    const char* reference;
  } cases[] = {
      {"Number of minutes between Auto Saves 1-60<Cmd:AU,M>", "AU,M"},
      {"Dimension font <ListFont><Cmd:~DQ>", ""},
      {"<Cmd:QS", ""},
      {"no reference", ""},
      {"<ListColor><Cmd:DI,F,T>", "DI,F,T"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(COptionTreeItem::GetCommandReference(QLatin1String(c.help)), QLatin1String(c.reference)) << c.help;
}

// --- The window

class OptionTreeWindow : public testing::Test {
protected:
  OptionTreeWindow() {
    WriteRegKeyInt(QStringLiteral("AQColumn"), 0);
    m_tree = std::make_unique<COptionTree>(nullptr, Model::kShowInfo | Model::kNotify);
    m_sample = std::make_unique<SampleTree>(m_tree->Model());
    m_tree->resize(500, 400);
    m_tree->show();
    m_tree->Model().ExpandAll();
    m_tree->UpdateTree();
    QApplication::processEvents();
  }

  [[nodiscard]] QPoint RowPoint(int row, int x) const { return {x, row * COptionTreeItem::kRowHeight + 10}; }
  void Click(QPoint point) { QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, point); }
  // What the window system sends for a double click: press, release, double click, release.
  void DoubleClick(QPoint point) {
    QTest::mousePress(m_tree->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(m_tree->viewport(), Qt::LeftButton, {}, point);
    QMouseEvent event(QEvent::MouseButtonDblClick, point, m_tree->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_tree->viewport(), &event);
    QTest::mouseRelease(m_tree->viewport(), Qt::LeftButton, {}, point);
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_scope{m_boxes};
  std::unique_ptr<COptionTree> m_tree;
  std::unique_ptr<SampleTree> m_sample;
};

TEST_F(OptionTreeWindow, ColumnComesFromTheRegistryAndDragsStopAtTheEdges) {
  EXPECT_EQ(m_tree->Model().Column(), 225);  // no value above 100 stored
  WriteRegKeyInt(QStringLiteral("AQColumn"), 100);
  EXPECT_EQ(COptionTree().Model().Column(), 225);
  WriteRegKeyInt(QStringLiteral("AQColumn"), 180);
  EXPECT_EQ(COptionTree().Model().Column(), 180);  // and its end writes 225 back
  EXPECT_EQ(ReadRegKeyInt(QStringLiteral("AQColumn")), 180);

  const int width = m_tree->viewport()->width();
  for (const auto& [target, expected] : std::vector<std::pair<int, int>>{{10, 41}, {width + 50, width - 25}, {150, 150}}) {
    const QPoint splitter = RowPoint(1, m_tree->Model().Column());
    QTest::mousePress(m_tree->viewport(), Qt::LeftButton, {}, splitter);
    QTest::mouseMove(m_tree->viewport(), QPoint(target, splitter.y()));
    QTest::mouseRelease(m_tree->viewport(), Qt::LeftButton, {}, QPoint(target, splitter.y()));
    EXPECT_EQ(m_tree->Model().Column(), expected) << target;
  }
}

TEST_F(OptionTreeWindow, ClicksToggleCategoriesAndFlipChecks) {
  COptionTreeItem& general = *m_sample->general;
  Click(RowPoint(0, 300));  // anywhere on the category row
  EXPECT_FALSE(general.IsExpanded());
  DoubleClick(RowPoint(0, 300));
  EXPECT_FALSE(general.IsExpanded());  // press and double click: two toggles
  Click(RowPoint(0, 300));
  ASSERT_TRUE(general.IsExpanded());

  std::vector<int> codes;
  QObject::connect(m_tree.get(), &COptionTree::Notify, [&](int code, COptionTreeItem*) { codes.push_back(code); });
  const bool before = m_sample->check->GetCheck();
  Click(RowPoint(2, 300));  // the check's value column: one click flips it
  EXPECT_EQ(m_sample->check->GetCheck(), !before);
  EXPECT_EQ(codes, (std::vector<int>{Model::kSelectionChanged, Model::kActivating, Model::kCommitted}));
  Click(RowPoint(2, 60));  // its label only selects it
  EXPECT_EQ(m_sample->check->GetCheck(), !before);
  EXPECT_EQ(m_tree->InfoTitle(), QStringLiteral("AutoSave"));
  // A row whose description is only its command reference says what sets it.
  m_sample->check->SetInfoText(QStringLiteral("<Cmd:AU,E>"));
  EXPECT_EQ(m_tree->InfoDescription(),
            QStringLiteral("Set with the AU command (Auto Save Settings), its choice E."));
  Click(RowPoint(1, 60));
  EXPECT_EQ(m_tree->InfoDescription(), QStringLiteral("Minutes "));  // the tags are not shown
  Click(RowPoint(20, 60));  // below the last row: nothing focused
  EXPECT_EQ(m_tree->Model().GetFocusedItem(), nullptr);
  EXPECT_EQ(m_tree->Model().m_history,
            (QStringList{QStringLiteral("AutoSave"), QStringLiteral("AutoSave"), QStringLiteral("AutoSaveMinutes")}));
}

TEST_F(OptionTreeWindow, EditorsCommitOnEnterAndDropTheirTextOnEscape) {
  const struct {
    int key;
    const char* typed;
    const char* kept;
  } cases[] = {{Qt::Key_Return, "17", "17"}, {Qt::Key_Escape, "99", "17"}};
  for (const auto& c : cases) {
    Click(RowPoint(1, 300));
    auto* edit = qobject_cast<QLineEdit*>(m_tree->Editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(m_tree->EditedItem(), m_sample->edit);
    edit->setText(QLatin1String(c.typed));
    QTest::keyClick(edit, static_cast<Qt::Key>(c.key));
    EXPECT_EQ(m_tree->Editor(), nullptr);
    EXPECT_EQ(m_sample->edit->GetText(), QLatin1String(c.kept));
  }
}

TEST_F(OptionTreeWindow, TheBrowseButtonsCornerRunsItsActionAndTheRestOnlyEdits) {
  QStringList asked;
  m_tree->m_folderPicker = [&](const QString& title, const QString& start) {
    asked << title << start;
    return QStringLiteral("/chosen/");
  };
  const int right = m_tree->viewport()->width() - 1;
  Click(RowPoint(6, 300));  // the folder item, away from the corner
  QApplication::processEvents();
  EXPECT_TRUE(asked.isEmpty());
  ASSERT_NE(m_tree->Editor(), nullptr);
  QTest::keyClick(m_tree->Editor(), Qt::Key_Escape);

  Click(RowPoint(6, right - 5));  // inside the rightmost 24 pixels
  QApplication::processEvents();
  EXPECT_EQ(asked, (QStringList{QStringLiteral("Pick the  Folder"), QStringLiteral("/plans/")}));
  ASSERT_NE(m_tree->Editor(), nullptr);
  QTest::keyClick(m_tree->Editor(), Qt::Key_Return);
  EXPECT_EQ(m_sample->folder->GetText(), QStringLiteral("/chosen/"));
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(OptionTreeWindow, ColourAndLinetypeButtonsPutTheirChoiceIntoTheEdit) {
  COptionTreeItemEditWithButton& item = *m_sample->folder;
  const struct {
    int kind;
    const char* chosen;
  } cases[] = {{COptionTreeItemEditWithButton::kColour, "7"}, {COptionTreeItemEditWithButton::kLinetype, "3"}};
  for (const auto& c : cases) {
    item.SetButtonKind(c.kind);
    m_tree->ActivateItem(&item);
    ASSERT_NE(m_tree->Editor(), nullptr);
    m_tree->RunButtonAction(item);
    if (c.kind == COptionTreeItemEditWithButton::kColour) {
      auto* popup = m_tree->findChild<CColourPopup*>();
      ASSERT_NE(popup, nullptr);
      emit popup->SelectionAccepted(7);
    } else {
      auto* picker = m_tree->findChild<CLTypeBrowseDlg*>();
      ASSERT_NE(picker, nullptr);
      picker->m_chosenIndex = 3;
      CBrowseAnswerEvent answer(CBrowseAnswerEvent::kOK, picker);
      QApplication::sendEvent(m_tree.get(), &answer);
      EXPECT_EQ(m_tree->findChild<CLTypeBrowseDlg*>(), nullptr);  // the tree deleted it
    }
    ASSERT_NE(m_tree->Editor(), nullptr);
    QTest::keyClick(m_tree->Editor(), Qt::Key_Return);
    EXPECT_EQ(item.GetText(), QLatin1String(c.chosen)) << c.kind;
  }
}

}  // namespace option_tree_test
