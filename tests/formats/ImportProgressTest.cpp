// The progress line of imports and exports: its percentages, its item form,
// how often it writes the status pane, and the repaint switched off.
#include "config/ConfigServices.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGImport.h"
#include "formats/ImportProgress.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace import_progress_test {

// Records what is written into the pane; the pane answers with it.
class PaneRecorder : public ConfigServices {
public:
  // Installs itself and keeps the services that were there before. m_previous is declared last, so
  // the pane, the list and the counter are already built when the recorder becomes reachable.
  PaneRecorder() : m_previous(SetConfigServices(this)) {}
  // Puts the former services back, so recorders must end in the reverse order of their making; the
  // scopes in these tests see to that.
  ~PaneRecorder() override { SetConfigServices(m_previous); }
  QString StatusPaneText() override { return pane; }
  // The pane keeps the latest text as well as the list, because the progress line compares its new
  // text with what the pane shows. A recorder that always answered with an empty pane would hide
  // the repeated lines.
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
  // Percentages are cut, not rounded: 2 of 3 steps show 66. Past the limit the value stays at 100,
  // so steps 3 and 4 of the second case write nothing new. The empty text at the end comes from
  // Finish.
  const Case cases[] = {
      {"three steps", 3, 3, nullptr, {"[walk ... 33%]", "[walk ... 66%]", "[walk ... 100%]", ""}},
      {"past the limit", 2, 4, nullptr, {"[walk ... 50%]", "[walk ... 100%]", ""}},
      {"whole percents of a hundred", 100, 30, nullptr, {}},
      {"with an item", 2, 2, "DOOR", {"[walk DOOR... 50%]", "[walk DOOR... 100%]", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the progress, so it is destroyed after it and is still installed for the
    // progress's whole life.
    PaneRecorder recorder;
    ImportProgress progress(QStringLiteral("walk"), c.limit);
    for (int i = 0; i < c.steps; ++i) {
      if (c.item)
        progress.StepItem(QLatin1String(c.item));
      else
        progress.Step();
    }
    progress.Finish();
    // An empty list stands for the case of a hundred, whose lines are computed here: 30 steps and
    // the text written by Finish make 31 entries.
    if (c.expected.isEmpty()) {
      // Each step its own percent: none shows the one before it again.
      ASSERT_EQ(recorder.written.size(), c.steps + 1);
      for (int i = 0; i < c.steps; ++i)
        EXPECT_EQ(recorder.written[i], QStringLiteral("[walk ... %1%]").arg(i + 1));
      continue;
    }
    EXPECT_EQ(recorder.written, c.expected);
  }
}

TEST(ImportProgress, TheBlockWalksTextEndsInABlankAndTheItemChangesTheLine) {
  PaneRecorder recorder;
  // The walk's text ends in a blank and the line adds another before the item, hence two blanks
  // before DOOR. With a limit of 200, the first step is 0.5 percent and shows 0, the second is 1
  // percent.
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
    // An optional, so that the quiet object can be left out in one round and still live to the end
    // of the other; its destruction at the end of the round allows repaints again, which the last
    // check relies on.
    std::optional<ImportProgressQuiet> silence;
    if (quiet)
      silence.emplace();
    ImportProgress progress(QStringLiteral("big"), 1000000);
    for (int i = 0; i < 1000000; ++i)
      progress.Step();
    // One line for each whole percent: the first 9999 steps share 0 %, step 10000 shows 1 %.
    // Finish is not called, so the last entry is the line of 100 % and no empty text follows.
    EXPECT_EQ(recorder.written.size(), 101) << "0 to 100 percent";
    EXPECT_EQ(recorder.written.back(), QStringLiteral("[big ... 100%]"));
    EXPECT_EQ(recorder.repaints, quiet ? 0 : 101);
  }
  EXPECT_TRUE(ImportProgress::RepaintAllowed()) << "the quiet spell ends with its scope";
}

TEST(ImportProgress, ALineThePaneAlreadyShowsIsNotWrittenAgain) {
  PaneRecorder recorder;
  // Set directly, past the recorder's list. The first of two steps gives this very line, so
  // neither a write nor a repaint may follow.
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
  // Each section counts for itself and ends with an empty pane: one block is 100 % at once, three
  // entities give 33, 66 and 100. The block Door is shown in capitals.
  EXPECT_EQ(recorder.written,
            (QStringList{QStringLiteral("[in.dxf: Block Section - Currently Converting  DOOR... 100%]"),
                         QString(),
                         QStringLiteral("[in.dxf: Converting Entity Section ... 33%]"),
                         QStringLiteral("[in.dxf: Converting Entity Section ... 66%]"),
                         QStringLiteral("[in.dxf: Converting Entity Section ... 100%]"),
                         QString()}));
}

// The file itself is read with its own line, a percent at a time, which ends
// empty even when the file turns out damaged.
TEST(ImportProgress, ReadingTheFileShowsEachPercentOfItsBytes) {
  QByteArray lines = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 20000; ++i)
    lines += "0\nLINE\n8\n0\n10\n" + QByteArray::number(i) + "\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
  struct Case {
    const char* name;
    QByteArray data;
    bool loads;
  };
  // The second file is whole up to its last record, where a text stands in place of the coordinate
  // after code 10. The reader therefore meets the damage when nearly all percents have been shown.
  const Case cases[] = {
      {"a whole file", lines + "0\nENDSEC\n0\nEOF\n", true},
      {"a file cut short in its last record", lines + "0\nLINE\n10\nnot a number\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.dxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.data);
    file.close();
    TestDrawObjectContext context;
    ScopedDrawObjectContext scope{context};
    CLayerTable layers;
    ForeignDrawingContent content;
    // Installed after the file is written and closed, right before the import, so the list begins
    // with the read's first percent.
    PaneRecorder recorder;
    const FileResult result =
        ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content);
    ASSERT_EQ(bool(result), c.loads) << result.ErrorText().toStdString();
    // Every percent in turn, from the first.
    qsizetype read = 0;
    // Counts the leading lines that show 1 %, 2 % and so on without a gap; it stops at the first
    // other text, so read is also the index of that text.
    while (read < recorder.written.size() &&
           recorder.written[read] == QStringLiteral("[%1:  ... %2%]").arg(path).arg(read + 1))
      ++read;
    // The next check indexes with read, which equals the size if the pane never left the percent
    // lines.
    ASSERT_LT(read, recorder.written.size()) << recorder.written.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(recorder.written[read], QString()) << "the read's line ends empty";
    if (c.loads) {
      EXPECT_EQ(read, 100);
      EXPECT_EQ(content.objects.GetSize(), 20000);
      EXPECT_GT(recorder.written.size(), read + 1) << "the conversion's lines follow";
      EXPECT_EQ(recorder.written.back(), QString());
    } else {
      EXPECT_GE(read, 95) << "the damage is found at the end";
      EXPECT_EQ(recorder.written.size(), read + 1) << "nothing is converted";
    }
  }
}

}  // namespace import_progress_test
