// The document's drawing tabs: switching keeps each drawing's settings,
// layers and entities; settings files belong to the copy that made them;
// the tab list's names, kinds and removals.
#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "platform/Exceptions.h"
#include "support/DocumentTestAccess.h"
#include "support/SettingsSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TabsPromptDoc : public CVantroDoc {
public:
  QStringList prompts;
  void ShowTabsPrompt(const QString& text) override { prompts.append(text); }
};

std::unique_ptr<CDrawObject> MakeLine(double x) {
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  line->AddVertex(CFPoint(x, 0.0));
  line->AddVertex(CFPoint(x + 1.0, 1.0));
  return line;
}

void AddLines(CVantroDoc& doc, int count) {
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  for (int i = 0; i < count; ++i)
    add.Add(MakeLine(i));
  add.Commit();
}

QString LayerName(CVantroDoc& doc, int layer) {
  QString name;
  doc.GetLayerTable().GetLayerName(layer, name);
  return name;
}

class DocumentTabs : public ::testing::Test {
protected:
  void SetUp() override { m_context.SetCurrentDocument(&m_doc); }
  // The run's settings that the tests change go back afterwards.
  void TearDown() override {
    m_context.SetCurrentDocument(nullptr);
    m_config.LineWidth = m_lineWidth;
    m_config.ChamferDist1 = m_chamfer;
  }

  CConfiguration& m_config = *GetConfiguration();
  const int m_lineWidth = m_config.LineWidth;
  const double m_chamfer = m_config.ChamferDist1;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  TabsPromptDoc m_doc;
};

TEST_F(DocumentTabs, SwitchingAToBToAKeepsEachDrawing) {
  CDrawingTabs& tabs = m_doc.GetDrawingTabs();
  m_config.LineWidth = 3;
  m_config.ChamferDist1 = 0.5;
  m_doc.GetLayerTable().SetLayerName(5, QStringLiteral("WALLS"));
  m_doc.GetLayerTable().SetLocked(6, true);
  AddLines(m_doc, 2);
  const QString fileA = tabs.GetTabRecord(0, true).settingsFile;

  ASSERT_EQ(m_doc.AddTab(QStringLiteral("/work/B.zqd"), true), 1);
  EXPECT_EQ(tabs.GetCurrentIndex(), 1);
  // B starts empty, with its own layers.
  EXPECT_TRUE(m_doc.GetObjects().IsEmpty());
  EXPECT_FALSE(m_doc.GetLayerTable().HasName(5));
  m_config.LineWidth = 7;
  m_config.ChamferDist1 = 2.0;
  m_doc.GetLayerTable().SetLayerName(5, QStringLiteral("DOORS"));
  AddLines(m_doc, 3);
  const QString fileB = tabs.GetTabRecord(1, true).settingsFile;

  m_doc.SwitchDrawingTab(1, 0);
  EXPECT_EQ(m_doc.GetDrawingName(), QStringLiteral("Untitled"));
  EXPECT_EQ(m_config.LineWidth, 3);
  EXPECT_DOUBLE_EQ(m_config.ChamferDist1, 0.5);
  EXPECT_EQ(LayerName(m_doc, 5), QStringLiteral("WALLS"));
  EXPECT_TRUE(m_doc.GetLayerTable().IsLocked(6));
  EXPECT_EQ(m_doc.GetObjects().GetSize(), 2);

  m_doc.SwitchDrawingTab(0, 1);
  EXPECT_EQ(m_doc.GetDrawingName(), QStringLiteral("/work/B.zqd"));
  EXPECT_EQ(m_config.LineWidth, 7);
  EXPECT_DOUBLE_EQ(m_config.ChamferDist1, 2.0);
  EXPECT_EQ(LayerName(m_doc, 5), QStringLiteral("DOORS"));
  EXPECT_FALSE(m_doc.GetLayerTable().IsLocked(6));
  EXPECT_EQ(m_doc.GetObjects().GetSize(), 3);

  m_doc.SwitchDrawingTab(1, 0);
  EXPECT_EQ(m_config.LineWidth, 3);
  EXPECT_EQ(m_doc.GetObjects().GetSize(), 2);

  // Entering the current tab again reads its file back without saving first.
  m_config.LineWidth = 11;
  tabs.SetCurrentTab(0);
  EXPECT_EQ(m_config.LineWidth, 3);

  // Releasing a tab deletes its settings file and nothing else.
  ASSERT_TRUE(QFile::exists(fileA));
  ASSERT_TRUE(QFile::exists(fileB));
  tabs.RemoveTab(1);
  EXPECT_EQ(tabs.GetCount(), 1);
  EXPECT_FALSE(QFile::exists(fileB));
  EXPECT_TRUE(QFile::exists(fileA));
}

TEST_F(DocumentTabs, SettingsFilesBelongToTheCopyThatMadeThem) {
  const QString folder = m_config.GetTabsFolder();
  // What another running copy left in the same folder.
  const QString foreign = folder + QStringLiteral("TabCfg_Other_[2026-01-01#000000_7]_1.cfg");
  {
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LineWidth = 9;\n");
  }
  const auto removeForeign = qScopeGuard([&] { QFile::remove(foreign); });
  QString ownA;
  QString ownB;
  {
    CVantroDoc other;
    ownA = other.GetDrawingTabs().GetTabRecord(0, true).settingsFile;
    other.AddTab(QStringLiteral("/work/Second.zqd"), true);
    ownB = other.GetDrawingTabs().GetTabRecord(1, true).settingsFile;
    EXPECT_EQ(QFileInfo(ownA).absolutePath(), QFileInfo(foreign).absolutePath());
    EXPECT_NE(ownA, ownB);
    ASSERT_TRUE(QFile::exists(ownA));
  }
  // Closing the document deleted its own files only.
  EXPECT_FALSE(QFile::exists(ownA));
  EXPECT_FALSE(QFile::exists(ownB));
  EXPECT_TRUE(QFile::exists(foreign));

  // The exit clean-up takes what this copy left, never the other copy's file.
  const QString current = m_doc.GetDrawingTabs().GetTabRecord(0, true).settingsFile;
  ASSERT_TRUE(QFile::exists(current));
  EXPECT_GE(DeleteOwnTabSettingsFiles(), 1);
  EXPECT_FALSE(QFile::exists(current));
  EXPECT_TRUE(QFile::exists(foreign));
}

TEST_F(DocumentTabs, StoredLayoutTabsAndTheirSettingsFiles) {
  CDrawingTabs& tabs = m_doc.GetDrawingTabs();
  ASSERT_TRUE(tabs.ReuseEmptyTab(QStringLiteral("/work/Plan.zqd")));
  const int sheet = tabs.AddStoredTab(QStringLiteral("/work/Plan.zqd"), QStringLiteral("Sheet 1"),
                                      QStringLiteral("MyPenTableName = keep;\nPenTableName = old;\n"), kPlainTab);
  ASSERT_EQ(sheet, 1);
  const CTabSettings& layout = tabs.GetTabRecord(sheet, true);
  EXPECT_TRUE(layout.isLayout);
  EXPECT_FALSE(layout.isDrawingTab);
  const QRegularExpression pattern(
      QStringLiteral("^TabCfg_Plan_Sheet 1_\\[\\d{4}-\\d\\d-\\d\\d#\\d{6}_\\d+\\]_\\d+\\.cfg$"));
  EXPECT_TRUE(pattern.match(QFileInfo(layout.settingsFile).fileName()).hasMatch())
      << layout.settingsFile.toStdString();
  EXPECT_EQ(QFileInfo(layout.settingsFile).absolutePath() + QLatin1Char('/'), m_config.GetTabsFolder());

  // Rewriting one key leaves a key that merely ends like it alone.
  tabs.SetLayoutPrintNames(QStringLiteral("Plotter"), QStringLiteral("new"));
  QString value;
  ASSERT_TRUE(tabs.ReadTabSetting(sheet, QStringLiteral("PenTableName"), value));
  EXPECT_EQ(value, QStringLiteral("new"));
  ASSERT_TRUE(tabs.ReadTabSetting(sheet, QStringLiteral("mypentablename"), value));
  EXPECT_EQ(value, QStringLiteral("keep"));
  EXPECT_FALSE(tabs.ReadTabSetting(sheet, QStringLiteral("Missing"), value));

  // A layout's export: its live entities, its settings and its layer status.
  CDrawObjectArray& sheetObjects = DocumentTestAccess::Objects(tabs.GetTabRecord(sheet, true));
  sheetObjects.Add(CreateDrawObject(2));
  sheetObjects.Add(CreateDrawObject(2));
  sheetObjects.GetAt(1)->MarkErased(kEraseErased);
  tabs.GetTabRecord(sheet, true).tables.layers->SetLocked(2, true);
  CDrawObjectPtrArray exported;
  QString text;
  ASSERT_TRUE(tabs.GetLayoutExport(QString(), QStringLiteral("SHEET 1"), exported, text));
  EXPECT_EQ(exported.GetSize(), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("PenTableName = new")));
  const QString status = text.mid(text.indexOf(QStringLiteral("\nLayerStatus = ")) + 15);
  EXPECT_EQ(status.left(3), QStringLiteral("115"));
  EXPECT_FALSE(tabs.GetLayoutExport(QString(), QStringLiteral("Sheet 9"), exported, text));

  // A layout named like the drawing gets "-1"; a trailing full stop goes;
  // characters a file name cannot hold are replaced and announced.
  tabs.AddStoredTab(QStringLiteral("/work/Plan.zqd"), QStringLiteral("plan"), QString(), kPlainTab);
  tabs.AddStoredTab(QStringLiteral("/work/Plan.zqd"), QStringLiteral("Detail."), QString(), kPlainTab);
  tabs.AddStoredTab(QStringLiteral("/work/Plan.zqd"), QStringLiteral("A:B"), QString(), kViewTab);
  EXPECT_EQ(tabs.GetLayoutNames(), (QStringList{QStringLiteral("Sheet 1"), QStringLiteral("plan-1"),
                                                QStringLiteral("Detail")}));
  EXPECT_TRUE(tabs.GetTabRecord(4, true).settingsFile.contains(QStringLiteral("TabCfg_Plan_A_B_")));
  ASSERT_EQ(m_doc.prompts.size(), 1);
  EXPECT_TRUE(m_doc.prompts[0].startsWith(QStringLiteral("[Illegal characters were stripped")));
  // A stored drawing with tabs makes no second drawing tab.
  EXPECT_EQ(tabs.CountDrawingTabs(), 1);
  EXPECT_EQ(tabs.CountLayoutTabs(), 3);
  EXPECT_EQ(tabs.CountViewTabs(), 1);
}

TEST_F(DocumentTabs, VisitingALayoutTabLoadsItsSettingsOnlyForTheVisit) {
  CDrawingTabs& tabs = m_doc.GetDrawingTabs();
  ASSERT_TRUE(tabs.ReuseEmptyTab(QStringLiteral("/work/Plan.zqd")));
  const int sheet = tabs.AddStoredTab(QStringLiteral("/work/Plan.zqd"), QStringLiteral("Sheet 1"),
                                      QStringLiteral("ChamferDist1 = 2.5;\n"), kPlainTab);
  // Back on the drawing without the exchange, which would park the run's settings in the layout's file.
  tabs.SelectIndex(0);
  m_config.ChamferDist1 = 0.75;
  const CFRect sheetView(1, 2, 3, 4);
  tabs.GetTabRecord(sheet, true).RememberView(sheetView);
  const int previous = tabs.GetPreviousIndex();

  double during = 0.0;
  int currentDuring = -1;
  EXPECT_TRUE(tabs.VisitTab(sheet, [&] {
    during = m_config.ChamferDist1;
    currentDuring = tabs.GetCurrentIndex();
  }));
  EXPECT_EQ(during, 2.5) << "the layout's own settings while it is visited";
  EXPECT_EQ(currentDuring, sheet);
  EXPECT_EQ(m_config.ChamferDist1, 0.75) << "the current tab's settings come back";
  EXPECT_EQ(tabs.GetCurrentIndex(), 0);
  EXPECT_EQ(tabs.GetPreviousIndex(), previous);
  EXPECT_EQ(tabs.GetTabRecord(sheet, true).GetSavedView(), sheetView) << "the layout's remembered view stays";

  // A visit of the current tab changes nothing.
  EXPECT_TRUE(tabs.VisitTab(0, [&] { during = m_config.ChamferDist1; }));
  EXPECT_EQ(during, 0.75);
}

// What an auto-save copies: every drawing changed since its copy, the current
// one first, a change in a layout tab counting for its drawing; a copy of a
// drawing not current sees that drawing's settings, objects and extents, and
// the current one finds its own again after.
TEST_F(DocumentTabs, DrawingsChangedSinceTheirCopyAndAVisitOfOne) {
  // The tabs' settings files round the settings through their text.
  const SettingsSnapshot settingsAsFound;
  CDrawingTabs& tabs = m_doc.GetDrawingTabs();
  ASSERT_TRUE(tabs.ReuseEmptyTab(QStringLiteral("/work/Plan.zqd")));
  m_config.LineWidth = 2;
  AddLines(m_doc, 1);
  const int sheet = tabs.AddStoredTab(QStringLiteral("/work/Plan.zqd"), QStringLiteral("Sheet 1"), QString(),
                                      kPlainTab);
  tabs.SelectIndex(0);
  const int second = m_doc.AddTab(QStringLiteral("/work/B.zqd"), true);
  m_config.LineWidth = 4;
  AddLines(m_doc, 3);
  const int third = m_doc.AddTab(QStringLiteral("/work/C.zqd"), true);
  m_config.LineWidth = 7;
  AddLines(m_doc, 1);
  for (int i = 0; i < tabs.GetCount(); ++i)
    tabs.GetTabRecord(i, true).changedSinceAutoSave = false;
  tabs.GetTabRecord(sheet, true).changedSinceAutoSave = true;
  tabs.GetTabRecord(third, true).changedSinceAutoSave = true;

  EXPECT_EQ(tabs.DrawingsChangedSinceAutoSave(), (std::vector<int>{third, 0}));
  tabs.SelectIndex(sheet);
  EXPECT_EQ(tabs.CurrentDrawingIndex(), 0);
  EXPECT_EQ(tabs.DrawingsChangedSinceAutoSave(), (std::vector<int>{0, third}));
  EXPECT_TRUE(tabs.IsChangedSinceAutoSave());
  tabs.ClearChangedSinceAutoSave();
  EXPECT_FALSE(tabs.GetTabRecord(sheet, true).changedSinceAutoSave) << "the layout's change is in the copy";
  EXPECT_EQ(tabs.DrawingsChangedSinceAutoSave(), (std::vector<int>{third}));
  tabs.SelectIndex(third);

  const CFRect extents = m_doc.GetExtents();
  const QString title = m_doc.GetTitle();
  int width = 0;
  qsizetype objects = 0;
  QString name;
  CFRect visitedExtents;
  EXPECT_TRUE(m_doc.VisitDrawingTab(second, [&] {
    width = m_config.LineWidth;
    objects = m_doc.GetObjects().GetSize();
    name = m_doc.GetPathName();
    visitedExtents = m_doc.GetExtents();
  }));
  EXPECT_EQ(width, 4);
  EXPECT_EQ(objects, 3);
  EXPECT_EQ(name, QStringLiteral("/work/B.zqd"));
  EXPECT_EQ(visitedExtents, CFRect(0.0, 0.0, 3.0, 1.0));
  EXPECT_EQ(tabs.GetCurrentIndex(), third);
  EXPECT_EQ(m_config.LineWidth, 7);
  EXPECT_EQ(m_doc.GetObjects().GetSize(), 1);
  EXPECT_EQ(extents, CFRect(0.0, 0.0, 1.0, 1.0));
  EXPECT_EQ(m_doc.GetExtents(), extents);
  EXPECT_EQ(m_doc.GetTitle(), title);
}

TEST_F(DocumentTabs, TabListRules) {
  CDrawingTabs& tabs = m_doc.GetDrawingTabs();
  // The last tab is never removed.
  tabs.RemoveTab(0);
  EXPECT_EQ(tabs.GetCount(), 1);

  tabs.ReuseEmptyTab(QStringLiteral("/b/PLAN.ZQD"));
  EXPECT_EQ(tabs.FindTab(QStringLiteral("/a/plan.zqd")), 0);
  EXPECT_EQ(tabs.FindTab(QStringLiteral("/a/other.zqd")), -1);
  // Only an empty current tab is reused.
  AddLines(m_doc, 1);
  EXPECT_FALSE(tabs.ReuseEmptyTab(QStringLiteral("/b/Next.zqd")));
  m_doc.GetLayerTable().SetLayerName(2, QStringLiteral("GRID"));

  // A view tab shows the drawing's entities and tables.
  const int view = tabs.AddTab(QStringLiteral("PLAN"), false, false, kViewTab);
  tabs.SetSubName(QStringLiteral("North.View"));
  EXPECT_EQ(tabs.GetTabLabel(), QStringLiteral("North_View"));
  EXPECT_EQ(&tabs.GetTabRecord(view, false), &tabs.GetTabRecord(0, true));
  EXPECT_EQ(&m_doc.GetLayerTable(), &tabs.GetLayerTable(0));
  EXPECT_EQ(&m_doc.GetObjects(), &tabs.GetObjectArray(0));
  EXPECT_EQ(&m_doc.GetUndoManager(), tabs.GetTabRecord(0, true).undo.get());
  // The entry view is the whole drawing the first time, then the saved one.
  EXPECT_TRUE(tabs.GetEntryView(view).IsEmpty());
  tabs.GetTabRecord(view, true).RememberView(CFRect(1, 2, 3, 4));
  EXPECT_EQ(tabs.GetEntryView(view), CFRect(1, 2, 3, 4));
  std::vector<CViewTabInfo> infos;
  ASSERT_EQ(tabs.GetViewTabInfos(infos), 1);
  EXPECT_EQ(infos[0].name, QStringLiteral("North.View"));

  // A layout tab has its own entities and undo, starting with the drawing's layers.
  const int layout = tabs.AddTab(QStringLiteral("/b/PLAN.ZQD"), false, true, kPlainTab);
  EXPECT_TRUE(m_doc.GetObjects().IsEmpty());
  EXPECT_NE(&m_doc.GetUndoManager(), tabs.GetTabRecord(0, true).undo.get());
  QString name;
  tabs.GetTabRecord(layout, true).tables.layers->GetLayerName(2, name);
  EXPECT_EQ(name, QStringLiteral("GRID"));
  // The drawing's tables answer for a layout tab.
  EXPECT_EQ(&m_doc.GetLayerTable(), &tabs.GetLayerTable(0));

  // One drawing with its layout current: the drawing and the layout stay.
  int current = layout;
  int second = -1;
  tabs.CloseOtherTabs(current, second);
  EXPECT_EQ(tabs.GetCount(), 2);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(second, layout);
  EXPECT_TRUE(tabs.IsLayoutTab(1));

  // Two drawings: only the current one stays.
  tabs.RemoveAllTabs(false);
  ASSERT_EQ(tabs.GetCount(), 1);
  const int next = m_doc.AddTab(QStringLiteral("/b/Next.zqd"), true);
  current = next;
  tabs.CloseOtherTabs(current, second);
  ASSERT_EQ(tabs.GetCount(), 1);
  EXPECT_EQ(m_doc.GetDrawingName(), QStringLiteral("/b/Next.zqd"));
  EXPECT_THROW(tabs.SetCurrentTab(5), CInvalidArgException);
}

TEST_F(DocumentTabs, ViewportEditUsesTheDrawingsSettings) {
  CDrawingTabs& tabs = m_doc.GetDrawingTabs();
  m_config.LineWidth = 3;
  const int layout = tabs.AddTab(QStringLiteral("Untitled"), false, true, kPlainTab);
  m_config.LineWidth = 5;
  tabs.SetActiveViewport(0);
  EXPECT_EQ(tabs.GetActiveViewport(), 0);
  EXPECT_EQ(m_config.LineWidth, 3);
  tabs.SetActiveViewport(-1);
  EXPECT_EQ(m_config.LineWidth, 5);
  EXPECT_EQ(tabs.GetCurrentIndex(), layout);
}

TEST_F(DocumentTabs, ReorderKeepsEveryRecordOnce) {
  CDrawingTabs& tabs = m_doc.GetDrawingTabs();
  tabs.ReuseEmptyTab(QStringLiteral("/a/Same.zqd"));
  m_doc.AddTab(QStringLiteral("/b/Same.zqd"), true);
  m_doc.AddTab(QStringLiteral("/c/Last.zqd"), true);
  CTabSettings* last = &tabs.GetTabRecord(2, true);
  tabs.ReorderTabs({QStringLiteral("Last"), QStringLiteral("Same"), QStringLiteral("Same")});
  ASSERT_EQ(tabs.GetCount(), 3);
  EXPECT_EQ(tabs.GetDrawingTabNames(), (QStringList{QStringLiteral("/c/Last.zqd"), QStringLiteral("/a/Same.zqd"),
                                                    QStringLiteral("/b/Same.zqd")}));
  // The current record stays current.
  EXPECT_EQ(&tabs.GetCurrentTab(), last);
  EXPECT_EQ(tabs.GetCurrentIndex(), 0);
}

// A drawing of lines from each point to the next, saved at path.
void SaveLines(const QString& path, const std::vector<CFPoint>& points) {
  CVantroDoc drawing;
  DrawingTransaction add = drawing.BeginTransaction(kUndoAdd);
  for (std::size_t i = 1; i < points.size(); ++i) {
    std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
    line->AddVertex(points[i - 1]);
    line->AddVertex(points[i]);
    add.Add(std::move(line));
  }
  add.Commit();
  ASSERT_TRUE(drawing.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion)) << path.toStdString();
}

// Several files opened one after another, each but the first into a tab of
// its own, before any extents were asked (the start with several files):
// every tab entered answers its own drawing's extents, the first one too,
// not those of the empty drawing it showed before its file came.
TEST_F(DocumentTabs, EachTabOpenedAfterAnotherAnswersItsOwnExtents) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Drawing {
    const char* name;
    double width;
    double height;
  };
  const Drawing native{"native.zqd", 260.0, 115.0};
  const Drawing other{"other.zqd", 40.0, 30.0};
  const Drawing dxf{"other.dxf", 70.0, 20.0};
  const Drawing third{"third.dxf", 5.0, 90.0};
  for (const Drawing& d : {native, other, dxf, third})
    SaveLines(folder.filePath(QString::fromLatin1(d.name)),
              {CFPoint(0, 0), CFPoint(d.width, 0), CFPoint(d.width, d.height)});
  struct Case {
    const char* name;
    std::vector<Drawing> files;
  };
  const Case cases[] = {
      {"a native drawing second", {native, other}},
      {"a DXF second", {native, dxf}},
      {"three files", {native, other, third}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVantroDoc doc;
    m_context.SetCurrentDocument(&doc);
    const auto back = qScopeGuard([this] { m_context.SetCurrentDocument(&m_doc); });
    CDrawingTabs& tabs = doc.GetDrawingTabs();
    // The empty drawing shown first, zoomed to all.
    const CFRect empty = doc.GetExtents();
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      const QString path = folder.filePath(QString::fromLatin1(c.files[i].name));
      if (i > 0)
        doc.AddTab(path, true);
      ASSERT_TRUE(doc.OpenDrawingFile(path)) << path.toStdString();
    }
    for (int i = 0; i < tabs.GetCount(); ++i) {
      if (i != tabs.GetCurrentIndex())
        doc.SwitchDrawingTab(tabs.GetCurrentIndex(), i);
      const CFRect extents = doc.GetExtents();
      EXPECT_NEAR(extents.Width(), c.files[size_t(i)].width, 1e-9)
          << c.files[size_t(i)].name << "; the empty drawing's: " << empty.Width();
      EXPECT_NEAR(extents.Height(), c.files[size_t(i)].height, 1e-9) << c.files[size_t(i)].name;
    }
  }
}

}  // namespace
