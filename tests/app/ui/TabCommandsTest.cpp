// The drawing tabs of the main window: moves, renames, colours, the
// layout-disabled toggle, closing the others and selecting by text, typed as
// commands or picked on the tab bar; its menu; and files dropped on the window.
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingReadTarget.h"
#include "app/DrawingTabColours.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameTabs.h"
#include "app/ui/TabColorsDialog.h"
#include "app/ui/TabCommands.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/CConfiguration.h"
#include "controls/CTabCtrlEx.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "formats/DWGExport.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "print/PrintSettingsFiles.h"
#include "support/ForeignLayoutFile.h"
#include "support/SettingsSnapshot.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

void AddDiagonalLineAt(CVantroDoc& doc, double x) {
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  line->AddVertex(CFPoint(x, 0.0));
  line->AddVertex(CFPoint(x + 1.0, 1.0));
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  add.Add(std::move(line));
  add.Commit();
}

// "3D" comes with the surveying commands: the tests that type it join it alone.
void JoinThreeDViewTabCommand() {
  CCommandAlias& table = GetCommandProcessor().GetCommandTable();
  if (table.GetCommandId(QStringLiteral("3D")) == 0)
    table.AddCommand(QStringLiteral("3D"), CommandIds::kThreeDViewTab, QStringLiteral("3D View Tab"),
                     QStringLiteral("Tessaline"), RUNTIME_CLASS(C3DViewTabCommand), 0);
}

class TabCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    GetConfiguration()->IncSave = 0;
    GetConfiguration()->FileLocking = 0;
    m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
    m_frame->resize(1000, 700);
    m_frame->show();
    // Typed codes reach the command processor once the frame is ready.
    m_clock.Advance(300);
  }
  void TearDown() override {
    GetCommandProcessor().EndCommands();
    GetCommandProcessor().SetInputText(QString());
    m_frame.reset();
  }

  CVantroDoc& Doc() { return CVantroDoc::Whole(m_frame->Document()); }
  CDrawingTabs& Tabs() { return Doc().GetDrawingTabs(); }
  CTabCtrlEx& Bar() { return m_frame->DrawingTabBar(); }
  [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }

  // Five drawing tabs A..E, B and D modified, A current.
  void FiveTabs() {
    Doc().SetPathName(Path(QStringLiteral("A.zqd")));
    for (const char* name : {"B", "C", "D", "E"})
      Doc().AddTab(Path(QString::fromLatin1(name) + QStringLiteral(".zqd")), true);
    Tabs().GetTabRecord(1, true).modified = true;
    Tabs().GetTabRecord(3, true).modified = true;
    Doc().SwitchDrawingTab(Tabs().GetCurrentIndex(), 0);
    m_frame->RefreshDrawingTabBar();
  }
  QString Order() {
    QString order;
    for (int i = 0; i < Bar().count(); ++i) {
      order += Bar().GetItemLabel(i).left(1);
      if (Bar().IsItemModified(i))
        order += u'*';
    }
    return order;
  }
  // The tab list and the bar agree, name for name.
  void ExpectBarFollowsTabs() {
    ASSERT_EQ(Bar().count(), Tabs().GetCount());
    for (int i = 0; i < Bar().count(); ++i)
      EXPECT_EQ(Bar().GetItemLabel(i), QFileInfo(Tabs().GetTabRecord(i, true).name).fileName()) << i;
    EXPECT_EQ(Bar().currentIndex(), Tabs().GetCurrentIndex());
  }
  void Type(const QString& text) {
    for (const QChar c : text) {
      if (c == u'\r')
        QTest::keyClick(&m_frame->View(), Qt::Key_Return);
      else
        QTest::keyClicks(&m_frame->View(), QString(c));
      QCoreApplication::processEvents();
    }
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
  }

  // sheets.dxf, whose layout becomes a tab, opened first: current layer 2,
  // layer 3 shown and 4 hidden; then plan.zqd (lines on layers 0 and 3) in a
  // drawing tab of its own, current: layer 0, layer 3 hidden and 4 shown.
  void OpenSheetsThenPlan();

  SettingsSnapshot m_settings;
  QTemporaryDir m_folder;
  ManualTimerClock m_clock;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace

namespace {

void TabCommandsTest::OpenSheetsThenPlan() {
  // A foreign file whose layout becomes a tab, opened first.
  const QString sheets = Path(QStringLiteral("sheets.dxf"));
  ASSERT_TRUE(WriteForeignFileWithLayout(sheets, Doc(), 2));
  // A native drawing of two lines, layer 0 and layer 3.
  const QString plan = Path(QStringLiteral("plan.zqd"));
  {
    CVantroDoc writer;
    for (const int layer : {0, 3}) {
      DrawingTransaction add = writer.BeginTransaction(kUndoAdd);
      add.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(260, 115 - layer), layer, 0, 0, 0));
      add.Commit();
    }
    ASSERT_TRUE(writer.SaveNativeDrawing(plan, false, CVantroDoc::kOwnVersion));
  }
  Doc().SetCurrentLayer(2);
  ASSERT_TRUE(Doc().OpenDrawingFile(sheets));
  ASSERT_EQ(Tabs().GetCount(), 2) << "the drawing and its layout";
  m_frame->OnDocumentTabSwitched();
  ASSERT_EQ(GetSettingValues()->CurrentLayer, 2);
  Doc().GetLayerTable().SetDisplayed(3, true);
  Doc().GetLayerTable().SetDisplayed(4, false);
  m_frame->View().SetWorldWindow(CFRect(-2000, -2000, 2000, 2000));

  Doc().AddTab(plan, true);
  ASSERT_TRUE(Doc().OpenDrawingFile(plan));
  m_frame->OnDocumentTabSwitched();
  ASSERT_EQ(Tabs().GetCurrentIndex(), 2);
  Doc().SetCurrentLayer(0);
  Doc().GetLayerTable().SetDisplayed(3, false);
  Doc().GetLayerTable().SetDisplayed(4, true);
  Doc().SetModifiedFlag(false);
}

}  // namespace

TEST_F(TabCommandsTest, TabCommandsOnFiveTabs) {
  FiveTabs();
  ASSERT_EQ(Order(), QStringLiteral("AB*CD*E"));

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* order;
    int current;
  };
  const Step steps[] = {
      {"drag A between C and D", [&] { m_frame->Tabs().MoveTab(0, 2); }, "B*CAD*E", 2},
      {"drag E to the front", [&] { m_frame->Tabs().MoveTab(4, 0); }, "EB*CAD*", 3},
      {"/TAB 2 selects the second tab", [&] { Type(QStringLiteral("/TAB\r2\r")); }, "EB*CAD*", 1},
      {"/TAB by name", [&] { Type(QStringLiteral("/TAB\rd\r")); }, "EB*CAD*", 4},
      {"rename D to Site", [&] { EXPECT_TRUE(m_frame->Tabs().RenameCurrentTab(QStringLiteral("Site"))); },
       "EB*CAS*", 4},
      {"an empty name is refused", [&] { EXPECT_FALSE(m_frame->Tabs().RenameCurrentTab(QStringLiteral(" "))); },
       "EB*CAS*", 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(Order(), QLatin1String(step.order));
    EXPECT_EQ(Tabs().GetCurrentIndex(), step.current);
    ExpectBarFollowsTabs();
  }
  EXPECT_EQ(Tabs().GetTabRecord(4, true).name, Path(QStringLiteral("Site.zqd")));
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Invalid label name"));

  // Colours reach the labels by tab.
  DrawingTabColourSink* sink = DrawingTabColourSinkSlot();
  ASSERT_NE(sink, nullptr);
  sink->ShowDrawingTabColours({std::nullopt, std::nullopt, RGB(0, 160, 0)});
  EXPECT_EQ(Bar().LabelColour(2), QColor(0, 160, 0));
  EXPECT_EQ(Bar().LabelColour(1), QColor(0xFF, 0, 0)) << "a modified tab stays red";

  // Close all but this: asked first; the modified drawings are offered for
  // saving, and Cancel there keeps every tab.
  m_boxes.ClearShown();
  m_boxes.QueueAnswers({IDYES, IDCANCEL});
  Type(QStringLiteral("/CLOSEALLBUTCURRENT\r"));
  ASSERT_GE(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Are you sure?"));
  EXPECT_EQ(Tabs().GetCount(), 5);
  // No: nothing happens at all.
  m_boxes.ClearShown();
  m_boxes.QueueAnswers({IDNO});
  Type(QStringLiteral("/CLOSEALLBUTCURRENT\r"));
  EXPECT_EQ(Tabs().GetCount(), 5);
  // Yes, and the drawings not saved.
  for (int i = 0; i < Tabs().GetCount(); ++i)
    Tabs().GetTabRecord(i, true).modified = false;
  m_frame->RefreshDrawingTabBar();
  m_boxes.QueueAnswers({IDYES});
  Type(QStringLiteral("/CLOSEALLBUTCURRENT\r"));
  EXPECT_EQ(Order(), QStringLiteral("S"));
  EXPECT_EQ(Tabs().GetCurrentIndex(), 0);
  EXPECT_EQ(Doc().GetPathName(), Path(QStringLiteral("Site.zqd")));
  ExpectBarFollowsTabs();
}

// Closing a modified drawing's tab offers to save it, in words that leave
// the file alone; an unchanged one is only asked about.
TEST_F(TabCommandsTest, ClosingAModifiedTabOffersSaveDiscardAndCancel) {
  const struct {
    const char* name;
    int answer;
    int tabsLeft;
    bool written;
  } cases[] = {
      {"Cancel keeps the tab", IDCANCEL, 2, false},
      {"Discard closes it and writes nothing", IDNO, 1, false},
      {"Save writes the drawing, then closes", IDYES, 1, true},
  };
  for (const auto& c : cases) {
    const QString second = Path(QString::fromLatin1(c.name).left(4) + QStringLiteral(".zqd"));
    Doc().SetPathName(Path(QStringLiteral("First.zqd")));
    AddDiagonalLineAt(Doc(), 0);
    Doc().AddTab(second, true);
    AddDiagonalLineAt(Doc(), 5);
    ASSERT_TRUE(Doc().IsTabModified(Tabs().GetCurrentIndex())) << c.name;
    m_boxes.ClearShown();
    m_boxes.QueueAnswer(c.answer);
    m_frame->Tabs().RemoveCurrentTab();
    ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.name;
    const auto& box = m_boxes.Shown()[0];
    EXPECT_EQ(box.buttons,
              (QStringList{QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")}))
        << c.name;
    EXPECT_TRUE(box.text.contains(QFileInfo(second).fileName())) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QStringLiteral("permanently"))) << box.text.toStdString();
    EXPECT_EQ(Tabs().GetCount(), c.tabsLeft) << c.name;
    EXPECT_EQ(QFileInfo::exists(second), c.written) << c.name;
    // The next case starts from one empty drawing.
    m_frame->Tabs().CloseTabs(true);
    Doc().SetModifiedFlag(false);
  }
  // An unchanged tab is asked about as before, with no save to offer.
  Doc().SetPathName(Path(QStringLiteral("First.zqd")));
  AddDiagonalLineAt(Doc(), 0);
  Doc().AddTab(Path(QStringLiteral("Second.zqd")), true);
  AddDiagonalLineAt(Doc(), 5);
  Doc().SetModifiedFlag(false);
  m_boxes.ClearShown();
  m_boxes.QueueAnswer(IDYES);
  m_frame->Tabs().RemoveCurrentTab();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].buttons.isEmpty());
  EXPECT_EQ(Tabs().GetCount(), 1);
}

TEST_F(TabCommandsTest, DisableLayoutRoundTripAndTheDrawingTabStaysFirst) {
  Doc().SetPathName(Path(QStringLiteral("Plan.zqd")));
  AddDiagonalLineAt(Doc(), 0);
  CDrawObjectArray none;
  const int layout = Doc().AddStoredLayout(QStringLiteral("Sheet 1"), QString(), none, false);
  m_frame->RefreshDrawingTabBar();
  ASSERT_EQ(Bar().count(), 2);

  // Not a layout tab: nothing to toggle.
  Type(QStringLiteral("/DISABLELAYOUT\r"));
  EXPECT_TRUE(m_boxes.Shown().empty());

  ASSERT_TRUE(m_frame->Tabs().SelectTabByText(QStringLiteral("Sheet 1")));
  ASSERT_EQ(Tabs().GetCurrentIndex(), layout);
  Type(QStringLiteral("/DISABLELAYOUT\r"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("This layout tab is now disabled."));
  EXPECT_EQ(Tabs().GetLayoutDisabled(layout), 1);
  QMenu menu;
  m_frame->Tabs().BuildTabMenu(menu);
  const auto item = [&menu](int number) -> QAction* {
    for (QAction* action : menu.actions())
      if (!action->isSeparator() && action->data().toInt() == number)
        return action;
    return nullptr;
  };
  ASSERT_NE(item(FrameTabs::kDisableLayout), nullptr);
  EXPECT_TRUE(item(FrameTabs::kDisableLayout)->isChecked());
  // A layout tab exists: no new drawing tab.
  EXPECT_FALSE(item(FrameTabs::kNewDrawing)->isEnabled());
  m_boxes.ClearShown();
  Type(QStringLiteral("NT\r"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("Sorry, New Drawing Tabs are not supported when View or Layout Tabs exist."));
  EXPECT_EQ(Tabs().GetCount(), 2);
  EXPECT_EQ(Tabs().GetCurrentIndex(), layout);
  EXPECT_EQ(item(FrameTabs::kReorder), nullptr) << "one drawing tab";
  EXPECT_NE(item(FrameTabs::kCloseOthers), nullptr);

  // Again: enabled, without a word.
  Type(QStringLiteral("/DISABLELAYOUT\r"));
  EXPECT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(Tabs().GetLayoutDisabled(layout), 0);

  // The drawing tab cannot leave the front while a layout follows it.
  m_frame->Tabs().MoveTab(1, 0);
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[1].text, QStringLiteral("The Drawing Tab cannot be moved"));
  EXPECT_TRUE(Tabs().IsDrawingTab(0));
  EXPECT_EQ(Bar().GetItemLabel(0), QStringLiteral("Plan.zqd"));
}

TEST_F(TabCommandsTest, TheMenuOfOneAndOfSeveralDrawings) {
  const auto numbers = [this] {
    QMenu menu;
    m_frame->Tabs().BuildTabMenu(menu);
    QStringList items;
    for (QAction* action : menu.actions())
      items << (action->isSeparator() ? QStringLiteral("-")
                                      : QString::number(action->data().toInt()) +
                                            (action->isEnabled() ? QString() : QStringLiteral("g")));
    return items.join(u' ');
  };
  // One drawing: no reorder, no close-others; every new-tab item is offered.
  EXPECT_EQ(numbers(), QStringLiteral("1 9 3 - 4 - 2 5 - 7 8"));
  // "NT" makes a second drawing tab, and the window's title names it.
  Doc().SetPathName(Path(QStringLiteral("Plan.zqd")));
  EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Trelvar - Plan.zqd"));
  Type(QStringLiteral("NT\r"));
  ASSERT_EQ(Tabs().GetCount(), 2);
  EXPECT_EQ(Tabs().GetCurrentIndex(), 1);
  EXPECT_EQ(Bar().GetItemLabel(1), QStringLiteral("Untitled"));
  EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Trelvar - Untitled"));
  EXPECT_EQ(numbers(), QStringLiteral("1 9g 3g - 4 11 - 2 5 6 - 7 8"));

  // What the tabs there are allow (drawing tabs, a layout, a view).
  struct Case {
    int drawings;
    bool layout;
    bool view;
    bool newDrawing, newLayout, newView;
  };
  const Case cases[] = {
      {1, false, false, true, true, true},
      {2, false, false, true, false, false},
      {1, true, false, false, true, false},
      {1, false, true, false, false, true},
      {1, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    const FrameTabs::NewTabItems items = FrameTabs::AllowedNewTabs(c.drawings, c.layout, c.view);
    EXPECT_EQ(items.drawing, c.newDrawing) << c.drawings << c.layout << c.view;
    EXPECT_EQ(items.layout, c.newLayout) << c.drawings << c.layout << c.view;
    EXPECT_EQ(items.view, c.newView) << c.drawings << c.layout << c.view;
  }
  EXPECT_EQ(FrameTabs::CommandForMenuItem(FrameTabs::kCloseOthers), int(CommandIds::kSlashCLOSEALLBUTCURRENT));
  EXPECT_EQ(FrameTabs::CommandForMenuItem(FrameTabs::kSave), int(CommandIds::kDS));
}

TEST_F(TabCommandsTest, DroppedFilesOpenTheFirstLocalOneInATabOfItsOwn) {
  // Two drawings made by the program.
  for (const char* name : {"north.zqd", "south.zqd"}) {
    CVantroDoc maker;
    AddDiagonalLineAt(maker, 0);
    AddDiagonalLineAt(maker, 4);
    ASSERT_TRUE(maker.SaveDrawingFile(Path(QString::fromLatin1(name)), false, CVantroDoc::kOwnVersion));
  }
  const auto drop = [this](const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_frame.get(), &enter);
    QDropEvent event(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_frame.get(), &event);
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
    return enter.isAccepted();
  };
  const QUrl north = QUrl::fromLocalFile(Path(QStringLiteral("north.zqd")));
  const QUrl south = QUrl::fromLocalFile(Path(QStringLiteral("south.zqd")));

  // Two files at once: the first opens, in the empty first tab.
  EXPECT_TRUE(drop({north, south}));
  ASSERT_EQ(Tabs().GetCount(), 1);
  EXPECT_EQ(Doc().GetPathName(), north.toLocalFile());
  EXPECT_EQ(Doc().GetObjectCount(), 2);
  // The next one gets a tab of its own beside the drawing.
  EXPECT_TRUE(drop({south}));
  ASSERT_EQ(Tabs().GetCount(), 2);
  EXPECT_EQ(Doc().GetPathName(), south.toLocalFile());
  EXPECT_EQ(Bar().GetItemLabel(1), QStringLiteral("south.zqd"));
  EXPECT_EQ(GetConfiguration()->DrawingPath, m_folder.path() + u'/');
  EXPECT_TRUE(m_boxes.Shown().empty());

  // No local file: refused, nothing opens.
  EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.com/plan.zqd"))}));
  EXPECT_EQ(Tabs().GetCount(), 2);
  // A file gone by the time it is opened is told.
  m_frame->Tabs().OpenDroppedFile(Path(QStringLiteral("gone.zqd")));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("The file no longer exists at this location: ") + Path(QStringLiteral("gone.zqd")));
  EXPECT_EQ(Tabs().GetCount(), 2);

  // A file whose layouts would be tabs joins no other drawing, whatever its
  // kind: told before any tab is made, nothing opens.
  const QString sheets = Path(QStringLiteral("sheets.dxf"));
  ASSERT_TRUE(WriteForeignFileWithLayout(sheets, Doc()));
  m_boxes.ClearShown();
  EXPECT_TRUE(drop({QUrl::fromLocalFile(sheets)}));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("sheets.dxf contains Tabs")))
      << m_boxes.Shown()[0].text.toStdString();
  EXPECT_EQ(Tabs().GetCount(), 2);
  EXPECT_EQ(Doc().GetPathName(), south.toLocalFile());
}

// "YT", "/VIEWTAB", "3D" and the duplicate tab: what each makes, what each
// refuses beside the tabs there are, and a layout made so saved and read back.
TEST_F(TabCommandsTest, NewLayoutViewAndThreeDTabs) {
  JoinThreeDViewTabCommand();
  Doc().SetPathName(Path(QStringLiteral("Plan.zqd")));
  AddDiagonalLineAt(Doc(), 0);
  const auto menuNumbers = [this] {
    QMenu menu;
    m_frame->Tabs().BuildTabMenu(menu);
    QStringList items;
    for (QAction* action : menu.actions())
      items << (action->isSeparator() ? QStringLiteral("-")
                                      : QString::number(action->data().toInt()) +
                                            (action->isEnabled() ? QString() : QStringLiteral("g")));
    return items.join(u' ');
  };
  const auto lastBox = [this] { return m_boxes.Shown().empty() ? QString() : m_boxes.Shown().back().text; };

  // Enter takes the default name.
  Type(QStringLiteral("YT\r\r"));
  ASSERT_EQ(Tabs().GetCount(), 2);
  EXPECT_EQ(Tabs().GetCurrentIndex(), 1);
  EXPECT_TRUE(Tabs().IsLayoutTab(1));
  EXPECT_EQ(Tabs().GetTabRecord(1, true).subName, QStringLiteral("* Layout *"));
  EXPECT_EQ(Bar().GetItemLabel(1), QStringLiteral("* Layout *"));
  EXPECT_TRUE(Tabs().GetTabRecord(1, true).modified) << "a new layout is a change of the drawing";
  AddDiagonalLineAt(Doc(), 10);
  AddDiagonalLineAt(Doc(), 20);
  ASSERT_EQ(Doc().GetObjectCount(), 2);

  // A layout tab is current: the duplicate and layout file items are offered,
  // the drawing and view items are not.
  const QString layoutMenu = menuNumbers();
  EXPECT_TRUE(layoutMenu.startsWith(QStringLiteral("1g 9 3g - 22 20 21 - 4 - 2 5 6 34934 -")))
      << layoutMenu.toStdString();

  // A name used already is refused.
  m_boxes.ClearShown();
  Type(QStringLiteral("YT\r* layout *\r"));
  EXPECT_EQ(lastBox(), QStringLiteral("The Layout Tab name already exists."));
  EXPECT_EQ(Tabs().GetCount(), 2);

  // With the copy option, toggled by Tab and kept as the setting, the new
  // layout takes the current one's objects as copies of its own.
  GetConfiguration()->MakeLayoutTabCopy = 0;
  Type(QStringLiteral("YT\r"));
  QTest::keyClick(&m_frame->View(), Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_EQ(GetConfiguration()->MakeLayoutTabCopy, 1);
  Type(QStringLiteral("Sheet 2\r"));
  ASSERT_EQ(Tabs().GetCount(), 3);
  EXPECT_EQ(Tabs().GetTabRecord(2, true).subName, QStringLiteral("Sheet 2"));
  ASSERT_EQ(Doc().GetObjectCount(), 2);
  EXPECT_NE(Tabs().GetObjectArray(2).GetAt(0), Tabs().GetObjectArray(1).GetAt(0));
  // The duplicate item copies too.
  ASSERT_TRUE(m_frame->Tabs().DuplicateCurrentLayout());
  ASSERT_EQ(Tabs().GetCount(), 4);
  EXPECT_EQ(Tabs().GetTabRecord(3, true).subName, QStringLiteral("Copy of Sheet 2"));
  EXPECT_EQ(Tabs().GetObjectArray(3).GetSize(), 2);

  // Layouts exist: no view tab, no 3D view tab.
  m_boxes.ClearShown();
  Type(QStringLiteral("/VIEWTAB\r"));
  EXPECT_EQ(lastBox(),
            QStringLiteral(
                "Sorry, View Tabs are not supported when multiple drawings loaded or Layout Tabs exist."));
  Type(QStringLiteral("3D\r"));
  EXPECT_EQ(lastBox(),
            QStringLiteral(
                "Sorry, 3D View Tabs are not supported when multiple drawings loaded or Layout Tabs exist."));
  EXPECT_EQ(Tabs().GetCount(), 4);

  // Saved and read back, the layouts come again with their objects.
  ASSERT_TRUE(Doc().SaveDrawingFile(Path(QStringLiteral("Plan.zqd")), false, CVantroDoc::kOwnVersion));
  CVantroDoc reread;
  ASSERT_TRUE(reread.OpenDrawingFile(Path(QStringLiteral("Plan.zqd"))));
  EXPECT_EQ(reread.GetDrawingTabs().GetLayoutNames(),
            QStringList({QStringLiteral("* Layout *"), QStringLiteral("Sheet 2"),
                         QStringLiteral("Copy of Sheet 2")}));
  EXPECT_EQ(reread.GetDrawingTabs().GetObjectArray(3).GetSize(), 2);
}

TEST_F(TabCommandsTest, ViewTabsAndTheThreeDViewTab) {
  JoinThreeDViewTabCommand();
  Doc().SetPathName(Path(QStringLiteral("Site.zqd")));
  AddDiagonalLineAt(Doc(), 0);
  const auto lastBox = [this] { return m_boxes.Shown().empty() ? QString() : m_boxes.Shown().back().text; };
  // With one tab, "3D" makes its tab without asking.
  Type(QStringLiteral("3D\r"));
  ASSERT_EQ(Tabs().GetCount(), 2);
  EXPECT_TRUE(Tabs().IsThreeDTab(1));
  EXPECT_EQ(Tabs().GetTabRecord(1, true).subName, QStringLiteral(" 3D View : 1 "));
  EXPECT_EQ(Doc().GetObjectCount(), 1) << "a view tab shows its drawing";
  // Going back to the drawing and typing "3D" again goes to that tab.
  m_frame->Tabs().SelectTab(0);
  Type(QStringLiteral("3D\r"));
  EXPECT_EQ(Tabs().GetCount(), 2);
  EXPECT_EQ(Tabs().GetCurrentIndex(), 1);

  Type(QStringLiteral("/VIEWTAB\rNorth corner\r"));
  ASSERT_EQ(Tabs().GetCount(), 3);
  EXPECT_EQ(Tabs().GetViewKind(2), kViewTab);
  EXPECT_EQ(Bar().GetItemLabel(2), QStringLiteral("North corner"));
  // Escape leaves the tabs as they are.
  Type(QStringLiteral("/VIEWTAB\r"));
  QTest::keyClick(&m_frame->View(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(Tabs().GetCount(), 3);

  // View tabs exist: no layout tab, no drawing tab.
  m_boxes.ClearShown();
  Type(QStringLiteral("YT\r"));
  EXPECT_EQ(lastBox(),
            QStringLiteral("Sorry, Layout Tabs are not supported when Multiple Drawings loaded or if "
                           "drawing has View Tabs."));
  Type(QStringLiteral("NT\r"));
  EXPECT_EQ(lastBox(),
            QStringLiteral("Sorry, New Drawing Tabs are not supported when View or Layout Tabs exist."));
  EXPECT_EQ(Tabs().GetCount(), 3);
}

// View tabs are kept in the drawing file apart from its named views: saved
// and opened again, each view tab comes back as a tab with its view (the 3D
// one as a 3D view tab while the survey commands are shown), a view named
// with "NV" stays a named view, saving the opened drawing again writes each
// tab once, and a drawing opened in its place leaves none behind.
TEST_F(TabCommandsTest, ViewTabsComeBackFromTheFileAndNamedViewsStayNamedViews) {
  JoinThreeDViewTabCommand();
  const QString site = Path(QStringLiteral("Site.zqd"));
  Doc().SetPathName(site);
  AddDiagonalLineAt(Doc(), 0);
  AddDiagonalLineAt(Doc(), 40);
  Type(QStringLiteral("NV\rGate\r"));
  ASSERT_EQ(Doc().GetNamedViews(true).size(), 1u);
  Type(QStringLiteral("3D\r"));
  m_frame->Tabs().SelectTab(0);
  Type(QStringLiteral("/VIEWTAB\rNorth corner\r"));
  ASSERT_EQ(Tabs().GetCount(), 3);
  ASSERT_EQ(Tabs().GetCurrentIndex(), 2);
  // The view tab shows a part of the drawing of its own.
  m_frame->View().SetWorldWindow(CFRect(0, 0, 5, 5));
  ASSERT_TRUE(Doc().SaveDrawingFile(site, false, CVantroDoc::kOwnVersion));
  // The save parks the view the current view tab shows.
  const CFRect shown = Tabs().GetTabRecord(2, true).GetSavedView();
  ASSERT_FALSE(shown.IsEmpty());
  EXPECT_EQ(Tabs().GetCurrentIndex(), 2);

  const auto expectTabs = [&](CVantroDoc& doc) {
    CDrawingTabs& again = doc.GetDrawingTabs();
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again.GetCurrentIndex(), 0);
    EXPECT_EQ(again.GetTabRecord(1, true).subName, QStringLiteral(" 3D View : 1 "));
    EXPECT_EQ(again.GetViewKind(1), GetShowSurveyCommands() ? ::kThreeDViewTab : ::kViewTab);
    EXPECT_EQ(again.GetTabRecord(2, true).subName, QStringLiteral("North corner"));
    EXPECT_EQ(again.GetViewKind(2), kViewTab);
    EXPECT_EQ(again.GetTabRecord(2, true).GetSavedView(), shown);
    EXPECT_EQ(doc.GetObjectCount(), 2);
    ASSERT_EQ(doc.GetNamedViews(true).size(), 1u);
    EXPECT_EQ(doc.GetNamedViews(true)[0].name, QStringLiteral("Gate"));
    // The tabs hold the views now: nothing is kept twice.
    EXPECT_TRUE(doc.GetTables().viewTabs.empty());
    EXPECT_FALSE(doc.IsModified());
  };
  CVantroDoc reread;
  ASSERT_TRUE(reread.OpenDrawingFile(site));
  expectTabs(reread);
  const QString copy = Path(QStringLiteral("Site 2.zqd"));
  ASSERT_TRUE(reread.SaveDrawingFile(copy, false, CVantroDoc::kOwnVersion));
  CVantroDoc second;
  ASSERT_TRUE(second.OpenDrawingFile(copy));
  expectTabs(second);

  // A drawing with named views and no view tab opens with its one tab.
  CVantroDoc plain;
  AddDiagonalLineAt(plain, 0);
  plain.GetTables().SetNamedView({QStringLiteral("Yard"), CFRect(0, 0, 2, 1), 0});
  const QString yard = Path(QStringLiteral("Yard.zqd"));
  ASSERT_TRUE(plain.SaveDrawingFile(yard, false, CVantroDoc::kOwnVersion));
  CVantroDoc yardAgain;
  ASSERT_TRUE(yardAgain.OpenDrawingFile(yard));
  EXPECT_EQ(yardAgain.GetDrawingTabs().GetCount(), 1);
  ASSERT_EQ(yardAgain.GetNamedViews(true).size(), 1u);
  EXPECT_EQ(yardAgain.GetNamedViews(true)[0].name, QStringLiteral("Yard"));
  // A drawing opened over one with view tabs (saved under another name
  // since it was opened) takes their place: they go with the drawing.
  reread.SetReplaceOnLoad([&reread] { reread.DeleteContents(); });
  ASSERT_TRUE(reread.OpenDrawingFile(yard));
  EXPECT_EQ(reread.GetDrawingTabs().GetCount(), 1);
  EXPECT_EQ(reread.GetDrawingTabs().CountViewTabs(), 0);

  // Opened in the window, the tab bar shows the drawing's view tabs.
  m_frame.reset();
  m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
  m_frame->resize(1000, 700);
  m_frame->show();
  m_frame->Tabs().OpenDroppedFile(site);
  ASSERT_EQ(Bar().count(), 3);
  EXPECT_EQ(Bar().GetItemLabel(2), QStringLiteral("North corner"));
  EXPECT_EQ(Tabs().GetCurrentIndex(), 0);
  // Going to the view tab shows the view it was saved with.
  m_frame->Tabs().SelectTab(2);
  EXPECT_EQ(Tabs().GetCurrentIndex(), 2);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// "Tab Colors": the colour each print-settings file keeps, read on choosing
// the file and written by Apply; a file that cannot be written is told.
TEST_F(TabCommandsTest, TabColoursDialogReadsAndWritesTheFiles) {
  const QString folder = m_folder.path() + u'/';
  const auto write = [&](const QString& name, const QByteArray& text) {
    QFile file(folder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  write(QStringLiteral("Arch D.pra"), "Device = Plotter\n");
  write(QStringLiteral("Letter.pra"), "Device = Office\nTabColor = 12\n");
  write(QStringLiteral("notes.txt"), "not a settings file\n");
  const CPrintSettingsFiles files(folder);

  CTabColorsDialog dialog(files, QStringLiteral("letter"));
  EXPECT_EQ(dialog.SettingsName(), QStringLiteral("Letter"));
  EXPECT_EQ(dialog.Color(), 12);
  dialog.SelectFile(0);
  EXPECT_EQ(dialog.SettingsName(), QStringLiteral("Arch D"));
  EXPECT_EQ(dialog.Color(), 0) << "no colour line reads as 0";
  dialog.SelectColor(40);
  int applied = 0;
  QObject::connect(&dialog, &CTabColorsDialog::Applied, [&applied] { ++applied; });
  EXPECT_TRUE(dialog.Apply());
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(files.GetPrintSettingsTabColor(QStringLiteral("Arch D")), 40);
  EXPECT_EQ(files.GetPrintSettingsTabColor(QStringLiteral("Letter")), 12);
  dialog.SelectColor(300);  // out of range: the selection stays
  EXPECT_EQ(dialog.Color(), 40);

  // A file taken away before Apply: told, nothing else written.
  ASSERT_TRUE(QFile::remove(folder + QStringLiteral("Arch D.pra")));
  m_boxes.ClearShown();
  EXPECT_FALSE(dialog.Apply());
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("The tab colour could not be written")));
  EXPECT_EQ(applied, 1);
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Arch D.pra")));
}

// Closing every tab deletes the drawing's objects: the object the snap
// preview hovered goes with them, so that the status pane no longer reads it.
TEST_F(TabCommandsTest, ClosingAllTabsForgetsTheHoveredObject) {
  Doc().SetPathName(Path(QStringLiteral("Plan.zqd")));
  AddDiagonalLineAt(Doc(), 0);
  CDrawObjectArray none;
  Doc().AddStoredLayout(QStringLiteral("Sheet 1"), QString(), none, false);
  m_frame->RefreshDrawingTabBar();
  ASSERT_EQ(Doc().GetObjectCount(), 1);
  CDrawObject* line = Doc().GetObjects().GetAt(0);
  GetConfiguration()->AutoSnapMode = 1;
  GetConfiguration()->AutoSnapShowSnaps = 0;
  GetConfiguration()->AutoSnapTolerance = 0.25;
  // The line fills the view, and the cursor rests on it.
  m_frame->View().OnInitialUpdate();
  m_frame->View().GetSnapTracker().SetView(&m_frame->View().GetViewWorld());
  ASSERT_TRUE(
      m_frame->View().GetSnapTracker().ScanForObjects(CDrawObjectPtrArray(line), CFPoint(0.5, 0.5), nullptr));
  ASSERT_EQ(m_frame->View().GetSnapTracker().GetHoveredSource(), line);
  // While "Are you sure?" is up the cursor may rest on the line: the
  // closing itself comes after that.
  m_frame->Tabs().CloseTabs(true);
  EXPECT_EQ(Tabs().GetCount(), 1);
  EXPECT_EQ(Doc().GetObjectCount(), 0);
  EXPECT_EQ(m_frame->View().GetSnapTracker().GetHoveredSource(), nullptr);
}

// A drawing whose file brought layout tabs closes beside another drawing:
// the one left keeps its current layer, its layers' shown and hidden marks,
// its extents and the view a switch gives it; the closed drawing's layout
// settings never become its own.
TEST_F(TabCommandsTest, ClosingADrawingWithLayoutsLeavesTheOtherDrawingAsItWas) {
  ASSERT_NO_FATAL_FAILURE(OpenSheetsThenPlan());
  const int planTab = 2;
  const CFRect planExtents = Doc().GetExtents();
  // The view A shows after a plain switch away and back.
  m_frame->Tabs().SelectTab(0);
  ASSERT_EQ(GetSettingValues()->CurrentLayer, 2);
  m_frame->Tabs().SelectTab(planTab);
  ASSERT_EQ(GetSettingValues()->CurrentLayer, 0);
  const CFRect planView = m_frame->View().GetVisibleWorldRect();

  // Ctrl+W on B, and Yes.
  m_frame->Tabs().SelectTab(0);
  Doc().SetModifiedFlag(false);
  m_boxes.QueueAnswer(IDYES);
  m_frame->Tabs().RemoveCurrentTab();
  ASSERT_EQ(Tabs().GetCount(), 1) << "B and its layout went";
  EXPECT_EQ(Tabs().GetTabRecord(0, true).name, Path(QStringLiteral("plan.zqd")));
  EXPECT_EQ(GetSettingValues()->CurrentLayer, 0);
  EXPECT_FALSE(Doc().GetLayerTable().IsDisplayed(3));
  EXPECT_TRUE(Doc().GetLayerTable().IsDisplayed(4));
  EXPECT_TRUE(Doc().GetLayerTable().IsDisplayed(0));
  const CFRect extents = Doc().GetExtents();
  EXPECT_EQ(extents, planExtents);
  EXPECT_NEAR(extents.Width(), 260.0, 1e-9);
  EXPECT_NEAR(extents.Height(), 115.0, 1e-9);
  // "ZA" fits A's own lines.
  const CFRect all = m_frame->View().GetZoomAllRect();
  EXPECT_LT(all.Width(), 300.0) << all.left << " " << all.right;
  EXPECT_LE(all.left, 0.0);
  EXPECT_GE(all.right, 260.0);
  const CFRect view = m_frame->View().GetVisibleWorldRect();
  EXPECT_NEAR(view.left, planView.left, 1e-9);
  EXPECT_NEAR(view.right, planView.right, 1e-9);
  EXPECT_NEAR(view.bottom, planView.bottom, 1e-9);
  EXPECT_NEAR(view.top, planView.top, 1e-9);
  // A line drawn next goes onto A's current layer.
  EXPECT_EQ(static_cast<DrawingReadTarget&>(Doc()).CurrentLineWork().layer, 0);
}

// A layout tab entered from another drawing's tab takes its own drawing's
// settings, not those of the tab left.
TEST_F(TabCommandsTest, ALayoutEnteredFromAnotherDrawingKeepsItsDrawingsSettings) {
  ASSERT_NO_FATAL_FAILURE(OpenSheetsThenPlan());
  ASSERT_EQ(GetSettingValues()->CurrentLayer, 0);
  ASSERT_TRUE(Tabs().IsLayoutTab(1));
  m_frame->Tabs().SelectTab(1);
  EXPECT_EQ(GetSettingValues()->CurrentLayer, 2) << "the layout's drawing's current layer";
  m_frame->Tabs().SelectTab(2);
  EXPECT_EQ(GetSettingValues()->CurrentLayer, 0) << "the plan's own again";
}
