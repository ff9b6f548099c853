// Field to finish of 100,000 coded points (lines, breaklines, arcs about
// radius points, components and plain points) read, built and handed to the
// drawing in one step, beside the point loader's road for the same file.
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "config/CConfiguration.h"
#include "entities/DrawObjectContext.h"
#include "platform/TextFile.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/LoadedPoints.h"
#include "survey/PointFiles.h"
#include "survey/ui/CFieldToFinishCommand.h"
#include "support/DocumentTestAccess.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace field_to_finish_bench {

// Times two ways of turning one generated text file of coded points into drawing objects, with a
// new document for each iteration. CodedFile and CodeTable write their inputs into one temporary
// folder, so both benchmarks read identical point lines. A Context has to be alive around each
// run: it registers its member as the global draw object context and clears that on exit. Each
// loop makes its document current before the timed work and clears it again before the document is
// destroyed, all with the clock paused.
struct Context {
  Context() { SetDrawObjectContext(&context); }
  ~Context() { SetDrawObjectContext(nullptr); }
  TestDrawObjectContext context;
};

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

// Figures of 50 points each, five codes in turn; every tenth CR point is a radius point.
QString CodedFile(int count) {
  const QString path = Folder().filePath(QStringLiteral("coded%1.txt").arg(count));
  // The count is part of the name, so the second benchmark finds the file of the first and reuses
  // it.
  if (!QFile::exists(path)) {
    const char* codes[] = {"EP", "TC", "BL", "CR", "TREE"};
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i) {
      // Points 1 to 50 are figure 0 (EP), 51 to 100 figure 1 (TC), and point 251 starts EP again.
      const int figure = (i - 1) / 50;
      QString description = QString::fromLatin1(codes[figure % 5]);
      // Point 1234 becomes 1234,5351.000,2001.700,103.25,TREE: place 234 in row 1, shifted by 0.2,
      // and figure 24, whose code index is 4.
      lines << QStringLiteral("%1,%2,%3,%4,%5")
                   .arg(i)
                   .arg(5000.0 + (i % 1000) * 1.5, 0, 'f', 3)
                   .arg(2000.0 + (i / 1000) * 1.5 + (i % 7) * 0.1, 0, 'f', 3)
                   .arg(100.0 + (i % 37) * 0.25, 0, 'f', 2)
                   .arg(description);
    }
    WriteTextLines(path, lines);
  }
  return path;
}

// Holds one row for each code that CodedFile writes, so the two lists have to change together.
QString CodeTable() {
  const QString path = Folder().filePath(QStringLiteral("FieldCodes.txt"));
  if (!QFile::exists(path))
    WriteTextLines(path, {QStringLiteral("EP,OFF^^,Lines,12,1,0,0"), QStringLiteral("TC,OFF^^,Lines,13,2,0,0"),
                          QStringLiteral("BL,OFF^^,Breakline,14,3,0,0"),
                          QStringLiteral("CR,OFF^^,Curve-Right-CW,15,4,0,0"),
                          QStringLiteral("TREE,ON^^Tree,TREE,16,,,")});
  return path;
}

void BM_FieldToFinishFile(benchmark::State& state) {
  Context scope;
  GetConfiguration()->UseUnAssignedZValue = 0;
  GetConfiguration()->ZeroZisUnAssigned = 0;
  // A copy, because the shared settings are changed in place on the next line and put back after
  // the loop.
  const FieldToFinishSettings saved = GetFieldToFinishSettings();
  GetFieldToFinishSettings().UseDynamicLabels = 1;
  const QString path = CodedFile(int(state.range(0)));
  const QString codes = CodeTable();
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    state.ResumeTiming();
    benchmark::DoNotOptimize(PlaceFieldToFinishFile(*doc, path, codes).objects);
    state.PauseTiming();
    state.counters["objects"] = double(doc->GetObjectCount());
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
  GetFieldToFinishSettings() = saved;
}
BENCHMARK(BM_FieldToFinishFile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The loader's road for the same file: read, build the points, check, one undo step.
void BM_LoadCodedFileAsPoints(benchmark::State& state) {
  Context scope;
  // The settings are local here, so nothing shared has to be restored.
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = 1;
  const QString path = CodedFile(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVantroDoc>();
    scope.context.SetCurrentDocument(doc.get());
    state.ResumeTiming();
    QStringList lines;
    ReadPointFileLines(path, lines);
    PointFileFormat format = ProposePointFileFormat(lines, 0);
    AddLineNumbers(lines, format);
    NormalizePointLines(lines, DelimiterOfIndex(format.delimiterIndex));
    (void)NumberPointLines(lines, std::nullopt);
    std::vector<PointFileRecord> records;
    ReadPointRecords(lines, format.layout, format.unit, settings.Vars.DecimalValue, records);
    CDrawObjectArray objects;
    CreateLoadedPoints(records, doc->GetObjectArray(), settings, settings.Vars, objects);
    // Runs before anything is added to the document; the count is only kept from being optimized
    // away and does not stop the load.
    benchmark::DoNotOptimize(CheckLoadedDuplicates(doc->GetObjectArray(), objects).numberCount);
    std::vector<std::unique_ptr<CDrawObject>> taken(size_t(objects.GetSize()));
    // Going from the last index down, a removal cannot shift the indexes still to be visited, and
    // taken keeps the order of objects.
    for (qsizetype i = objects.GetSize() - 1; i >= 0; --i)
      taken[size_t(i)] = objects.Detach(i);
    DrawingTransaction change = doc->BeginTransaction(kUndoAdd);
    change.SetPointNumbersChecked();
    for (auto& object : taken)
      change.Add(std::move(object));
    change.Commit();
    state.PauseTiming();
    scope.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadCodedFileAsPoints)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace field_to_finish_bench
