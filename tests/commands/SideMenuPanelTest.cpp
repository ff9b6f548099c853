// The side-menu window: docked at the view's right edge, padded to the rows
// that fit, ready only after its first timer, following the view's pointer
// height and paging keys, handing typed keys on to the view, and putting the
// cursor settings back when it closes.
#include "commands/NameListDialogs.h"
#include "commands/PickListDialogs.h"

#include "commands/CCommand.h"
#include "commands/CommandHost.h"
#include "config/CConfiguration.h"
#include "controls/CListBoxEx.h"
#include "support/QStringPrinter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

namespace side_menu_panel_test {

class RecordingHost : public CommandHost {
public:
  QRect GetViewScreenRect() override { return view; }
  void ReplayKeyToView(int key, int /*modifiers*/, const QString& text) override {
    keys.append(text.isEmpty() ? QString::number(key) : text);
  }
  void RegisterSideMenu(SideMenuTarget* menu) override { registered = menu; }
  void UnregisterSideMenu(SideMenuTarget* menu) override {
    if (registered == menu)
      registered = nullptr;
  }
  QRect view{100, 50, 800, 600};
  QStringList keys;
  SideMenuTarget* registered = nullptr;
};

class TypedTextCommand : public CCommand {
public:
  bool OnTextInput(const QString& text) override {
    typed.append(text);
    return true;
  }
  QStringList typed;
};

class SideMenuPanelTest : public testing::Test {
protected:
  SideMenuPanelTest() {
    CConfiguration& settings = *GetConfiguration();
    m_restrict = settings.RestrictCursor;
    m_tandem = settings.TandemCursor;
    m_font = settings.MenuFont;
    settings.RestrictCursor = 1;
    settings.TandemCursor = 0;
    settings.MenuFont = QStringLiteral("System Default");
  }
  ~SideMenuPanelTest() override {
    CConfiguration& settings = *GetConfiguration();
    settings.RestrictCursor = m_restrict;
    settings.TandemCursor = m_tandem;
    settings.MenuFont = m_font;
  }
  SideMenuPanelTest(const SideMenuPanelTest&) = delete;
  SideMenuPanelTest& operator=(const SideMenuPanelTest&) = delete;

  // A width list (16 rows) opened as a command's opener opens it.
  std::unique_ptr<CWidthListDialog> OpenWidths(int height = 380) {
    auto dialog = std::make_unique<CWidthListDialog>(nullptr, CNameListDialog::kTemplateId);
    m_host.view.setHeight(height);
    dialog->SetHost(&m_host);
    dialog->SetPickReceiver([this](const QString& text) { m_picked.append(text); });
    dialog->Open();
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
  }
  static int RowHeight(const CNameListDialog& dialog) { return dialog.List()->sizeHintForRow(0); }

  RecordingHost m_host;
  QStringList m_picked;

private:
  int m_restrict = 0;
  int m_tandem = 0;
  QString m_font;
};

TEST_F(SideMenuPanelTest, OpensDockedPaddedAndPutsTheCursorSettingsBack) {
  {
    auto dialog = OpenWidths(1000);
    // Against the view's right edge, a pixel inside at the top and bottom.
    EXPECT_EQ(dialog->geometry().right(), m_host.view.right());
    EXPECT_EQ(dialog->geometry().top(), m_host.view.top() + 1);
    EXPECT_EQ(dialog->height(), m_host.view.height() - 2);
    EXPECT_EQ(m_host.registered, dialog.get());
    EXPECT_EQ(GetConfiguration()->RestrictCursor, 0);
    EXPECT_EQ(GetConfiguration()->TandemCursor, 1);

    // A tall view fits more rows than the 16 widths: blank rows pad the list.
    ASSERT_GT(dialog->VisibleRowCount(), 16);
    EXPECT_EQ(dialog->List()->count(), dialog->VisibleRowCount());
    EXPECT_EQ(dialog->List()->item(16)->text(), QString(20, u' '));
    EXPECT_EQ(dialog->GetShownNames().size(), 16);
    EXPECT_EQ(dialog->GetShownNames().last(), QStringLiteral("15"));
  }
  EXPECT_EQ(m_host.registered, nullptr);
  EXPECT_EQ(GetConfiguration()->RestrictCursor, 1);
  EXPECT_EQ(GetConfiguration()->TandemCursor, 0);
}

TEST_F(SideMenuPanelTest, PicksWaitForTheReadyTimerAndKeepBlankRowsAndDropBrackets) {
  auto dialog = OpenWidths(1000);
  CListBoxEx* list = dialog->List();
  list->setCurrentRow(3);
  EXPECT_FALSE(dialog->PickHighlighted());  // the first 25 ms take no pick
  dialog->OnPick();
  EXPECT_TRUE(m_picked.isEmpty());

  dialog->OnTimer(CNameListDialog::kReadyPickTimer);
  ASSERT_TRUE(dialog->IsPickReady());
  EXPECT_TRUE(dialog->PickHighlighted());
  // A click on a blank row hands its twenty blanks on.
  list->setCurrentRow(list->count() - 1);
  dialog->OnPick();
  // A drawing's own font is listed in brackets and picked without them.
  dialog->Pick(QStringLiteral("[Roman]"));
  EXPECT_EQ(m_picked, (QStringList{QStringLiteral("3"), QString(20, u' '), QStringLiteral("Roman")}));

  // A click on a row reaches the command once the click is handled.
  m_picked.clear();
  const QRect row5 = list->visualItemRect(list->item(5));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row5.center());
  EXPECT_TRUE(m_picked.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(m_picked, QStringList{QStringLiteral("5")});
}

TEST_F(SideMenuPanelTest, TheViewsPointerHeightChoosesTheRow) {
  auto dialog = OpenWidths(160);  // fewer rows fit than there are widths
  const int h = RowHeight(*dialog);
  ASSERT_GT(h, 0);
  const int fit = dialog->VisibleRowCount();
  ASSERT_GT(fit, 2);
  ASSERT_LE(fit, 13);
  struct Case {
    int top;
    int y;
    int row;  // -1: the selection stays
  };
  const std::vector<Case> cases = {
      {0, 0, 0},             // near the top edge: the row above, but never before 0
      {0, 3 * h + 8, 3},     // the row at that height
      {0, fit * h + 8, -1},  // past the rows that fit
      {3, 2, 2},             // near the top edge the row above the top comes in
      {3, 2 * h + 8, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "top " << c.top << " y " << c.y);
    dialog->SetTopIndex(c.top);
    ASSERT_EQ(dialog->TopIndex(), c.top);
    dialog->List()->setCurrentRow(12);
    dialog->SetTopIndex(c.top);
    dialog->HoverAt(10, c.y);
    EXPECT_EQ(dialog->List()->currentRow(), c.row < 0 ? 12 : c.row);
  }
}

TEST_F(SideMenuPanelTest, PagingWrapsAndArrowsStopAtTheEnds) {
  auto dialog = OpenWidths(130);
  const int visible = dialog->VisibleRowCount();
  ASSERT_GT(visible, 1);
  ASSERT_LT(visible, 8);
  dialog->PageScroll(false);  // up at the top wraps to the bottom
  EXPECT_GT(dialog->TopIndex(), 16 - visible - 2);
  dialog->SetTopIndex(0);
  dialog->PageScroll(true);
  EXPECT_EQ(dialog->TopIndex(), visible);
  // Down from the last page wraps to the top.
  for (int page = 0; page < 16 / visible + 1 && dialog->TopIndex() != 0; ++page)
    dialog->PageScroll(true);
  EXPECT_EQ(dialog->TopIndex(), 0);
  dialog->WheelScroll(-120, true);  // Shift and the wheel: to the end
  EXPECT_GT(dialog->TopIndex(), 0);
  dialog->WheelScroll(120, true);
  EXPECT_EQ(dialog->TopIndex(), 0);

  dialog->List()->setCurrentRow(0);
  dialog->SelectPrevious();
  EXPECT_EQ(dialog->List()->currentRow(), 0);
  dialog->SelectNext();
  EXPECT_EQ(dialog->List()->currentRow(), 1);
  dialog->List()->setCurrentRow(dialog->List()->count() - 1);
  dialog->SelectNext();
  EXPECT_EQ(dialog->List()->currentRow(), dialog->List()->count() - 1);
}

TEST_F(SideMenuPanelTest, TypedKeysGoOnToTheViewAndPagingStays) {
  auto dialog = OpenWidths(200);
  CListBoxEx* list = dialog->List();
  QTest::keyClick(list, Qt::Key_A, Qt::NoModifier);
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClick(list, Qt::Key_Escape);
  const int top = dialog->TopIndex();
  QTest::keyClick(list, Qt::Key_PageDown);
  EXPECT_NE(dialog->TopIndex(), top);
  EXPECT_EQ(m_host.keys, (QStringList{QStringLiteral("a"), QStringLiteral("\r"), QStringLiteral("\x1b")}));
  // Closing the window cancels as Escape does, and the panel stays for the command to end.
  dialog->close();
  EXPECT_EQ(m_host.keys.last(), QStringLiteral("\x1b"));
}

TEST_F(SideMenuPanelTest, TypedTextSelectsTheFirstRowThatBeginsLikeIt) {
  auto dialog = OpenWidths(1000);
  struct Case {
    const char* typed;
    const char* selected;
  };
  // "12" is not taken for "1", which agrees with it only as far as "1" goes.
  // With no row beginning with the whole text, the first that agrees as far as
  // the shorter goes.
  const Case cases[] = {{"1", "1"}, {"12", "12"}, {"9", "9"}, {"14", "14"}, {"150", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(dialog->MatchTypedText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.selected));
  }
  // Text no row begins like keeps the selection.
  EXPECT_EQ(dialog->MatchTypedText(QStringLiteral("x")), QStringLiteral("1"));
}

TEST_F(SideMenuPanelTest, TheLeftEdgeWidensThePanelWhichStaysDocked) {
  auto dialog = OpenWidths(400);
  const int width = dialog->width();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 50), dialog->mapToGlobal(QPointF(1, 50)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(dialog.get(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-59, 50), dialog->mapToGlobal(QPointF(-59, 50)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(dialog.get(), &release);
  EXPECT_EQ(dialog->width(), width + 60);
  EXPECT_EQ(dialog->geometry().right(), m_host.view.right());
}

TEST_F(SideMenuPanelTest, TheCommandsOpenerHandsThePanelItsHost) {
  TypedTextCommand command;
  command.ShowListDialog(CommandListDialogs::kWidth);
  CNameListDialog* dialog = command.ListDialogs().GetListDialog(CommandListDialogs::kWidth);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpened());
  dialog->OnTimer(CNameListDialog::kReadyPickTimer);
  dialog->List()->setCurrentRow(2);
  EXPECT_TRUE(dialog->PickHighlighted());
  EXPECT_EQ(command.typed, QStringList{QStringLiteral("2")});
  command.ListDialogs().CloseListDialogs();
  EXPECT_EQ(GetConfiguration()->TandemCursor, 0);
}

}  // namespace side_menu_panel_test
