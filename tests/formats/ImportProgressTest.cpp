// The progress line of imports and exports: its percentages, its item form,
// how often it writes the status pane, and the repaint switched off.
#include "config/ConfigServices.h"
#include "drawing/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "formats/ImportProgress.h"

#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

namespace import_progress_test {

// Records what is written into the pane; the pane answers with it.
class PaneRecorder : public ConfigServices {
public:
  PaneRecorder() : m_previous(SetConfigServices(this)) {}
  ~PaneRecorder() override { SetConfigServices(m_previous); }
  QString StatusPaneText() override { return pane; }
  void SetStatusPaneText(const QString& text) override {
    pane = text;
    written << text;
  }
  void RepaintWaitingWindows() override { ++repaints; }

  QString pane;
  QStringList written;
  int repaints = 0;

private:
  ConfigServices* m_previous;
};

TEST(ImportProgress, PercentagesItemsAndTheEmptyPaneAtTheEnd) {
  struct Case {
    const char* name;
    int limit;
    int steps;
    const char* item;  // null: plain steps
    QStringList expected;
  };
  const Case cases[] = {
      {"three steps", 3, 3, nullptr, {"[walk ... 33%]", "[walk ... 66%]", "[walk ... 100%]", ""}},
      {"past the limit", 2, 4, nullptr, {"[walk ... 50%]", "[walk ... 100%]", ""}},
      {"with an item", 2, 2, "DOOR", {"[walk DOOR... 50%]", "[walk DOOR... 100%]", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaneRecorder recorder;
    ImportProgress progress(QStringLiteral("walk"), c.limit);
    for (int i = 0; i < c.steps; ++i) {
      if (c.item)
        progress.StepItem(QLatin1String(c.item));
      else
        progress.Step();
    }
    progress.Finish();
    EXPECT_EQ(recorder.written, c.expected);
  }
}

TEST(ImportProgress, TheBlockWalksTextEndsInABlankAndTheItemChangesTheLine) {
  PaneRecorder recorder;
  ImportProgress progress(QStringLiteral("a.dxf: Block Section - Currently Converting "), 200);
  progress.StepItem(QStringLiteral("DOOR"));
  progress.StepItem(QStringLiteral("WINDOW"));  // still 1 %, another name
  EXPECT_EQ(recorder.written, (QStringList{QStringLiteral("[a.dxf: Block Section - Currently Converting  DOOR... 0%]"),
                                           QStringLiteral("[a.dxf: Block Section - Currently Converting  WINDOW... 1%]")}));
}

TEST(ImportProgress, AMillionStepsWriteThePaneOncePerPercentAndRepaintOnlyWhenAllowed) {
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "repainting");
    PaneRecorder recorder;
    std::optional<ImportProgressQuiet> silence;
    if (quiet)
      silence.emplace();
    ImportProgress progress(QStringLiteral("big"), 1000000);
    for (int i = 0; i < 1000000; ++i)
      progress.Step();
    EXPECT_EQ(recorder.written.size(), 101) << "0 to 100 percent";
    EXPECT_EQ(recorder.written.back(), QStringLiteral("[big ... 100%]"));
    EXPECT_EQ(recorder.repaints, quiet ? 0 : 101);
  }
  EXPECT_TRUE(ImportProgress::RepaintAllowed()) << "the quiet spell ends with its scope";
}

TEST(ImportProgress, ALineThePaneAlreadyShowsIsNotWrittenAgain) {
  PaneRecorder recorder;
  recorder.pane = QStringLiteral("[walk ... 50%]");
  ImportProgress progress(QStringLiteral("walk"), 2);
  progress.Step();
  EXPECT_TRUE(recorder.written.isEmpty());
  EXPECT_EQ(recorder.repaints, 0);
}

TEST(ImportProgress, TheImportWalksBlocksAndEntitiesOnThePaneAndLeavesItEmpty) {
  PaneRecorder recorder;
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  dxf::Database db;
  for (int i = 0; i < 3; ++i) {
    dxf::Entity& line = db.entities.emplace_back();
    line.kind = dxf::EntityKind::kLine;
    line.type = QStringLiteral("LINE");
    line.p1 = {1.0, double(i), 0.0};
  }
  dxf::BlockRecord& block = db.blocks.emplace_back();
  block.name = QStringLiteral("Door");
  block.entities.push_back(db.entities.front());
  DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), QStringLiteral("in.dxf"));
  ForeignDrawingContent content;
  ConvertDWGDatabase(import, content);
  EXPECT_EQ(recorder.written,
            (QStringList{QStringLiteral("[in.dxf: Block Section - Currently Converting  DOOR... 100%]"),
                         QString(),
                         QStringLiteral("[in.dxf: Converting Entity Section ... 33%]"),
                         QStringLiteral("[in.dxf: Converting Entity Section ... 66%]"),
                         QStringLiteral("[in.dxf: Converting Entity Section ... 100%]"),
                         QString()}));
}

}  // namespace import_progress_test
