// Opening a host drawing that references 50 drawings of 20,000 plan lines
// each, beside the yardstick: opening one drawing that holds the same
// 1,000,000 lines. Both go through the document's whole open.
#include "BenchApplication.h"
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "entities/DrawObjectContext.h"
#include "PlanLines.h"
#include "support/DocumentTestAccess.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace xref_load_bench {

// Times the document's open on drawings written to a temporary folder: a host that refers to many
// files, and one file that holds the lines of them all. A shared plan writes the files once, on
// first use and before the timed loop. Both benchmarks hand a path and an expected object count to
// one routine, which opens the file into a new document and marks the run as an error if too
// little was loaded.
constexpr int kReferences = 50;
constexpr int kLinesEach = 20'000;

// An open shows no box: a failure is the benchmark's error.
class XRefBenchDoc : public CVantroDoc, public DocumentQuestions {
public:
  // The document answers its own questions, so a failed file result only sets a flag, read after
  // the open. Nothing clears the flag, so each open needs a new document.
  XRefBenchDoc() { SetQuestions(this); }
  void TellFileResult(const FileResult& result) override {
    if (!result.ok)
      failed = true;
  }
  bool failed = false;
};

struct XRefLoadPlan {
  XRefLoadPlan() {
    BenchApplication();
    // Set before the first document is made; the destructor's body clears it while the member it
    // points to still exists.
    SetDrawObjectContext(&context);
    CFRect extents;
    CVantroDoc whole;
    context.SetCurrentDocument(&whole);
    MakePlanLines(kReferences * kLinesEach, extents,
                  [&](std::unique_ptr<CLine> line) { DocumentTestAccess::Objects(whole).Add(std::move(line)); });
    wholePath = folder.filePath(QStringLiteral("whole.zqd"));
    if (!whole.SaveDrawingFile(wholePath, false, CVantroDoc::kOwnVersion))
      std::fprintf(stderr, "XRefLoadBench: the whole drawing was not saved\n");
    // The same lines, cut into the referenced drawings.
    const CDrawObjectArray& lines = whole.GetObjects();
    CVantroDoc host;
    for (int part = 0; part < kReferences; ++part) {
      CVantroDoc piece;
      context.SetCurrentDocument(&piece);
      for (qsizetype i = qsizetype(part) * kLinesEach; i < qsizetype(part + 1) * kLinesEach; ++i)
        DocumentTestAccess::Objects(piece).Add(lines.GetAt(i)->Clone());
      const QString path = folder.filePath(QStringLiteral("part%1.zqd").arg(part));
      if (!piece.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion))
        std::fprintf(stderr, "XRefLoadBench: part %d was not saved\n", part);
      auto xref = std::make_unique<CXRef>(path, 0, CFSize(1, 1), 0.0, CFPoint());
      xref->SetPlacementMode(0);
      DocumentTestAccess::Objects(host).Add(std::move(xref));
    }
    context.SetCurrentDocument(&host);
    hostPath = folder.filePath(QStringLiteral("host.zqd"));
    if (!host.SaveDrawingFile(hostPath, false, CVantroDoc::kOwnVersion))
      std::fprintf(stderr, "XRefLoadBench: the host was not saved\n");
    // The host is a local of this constructor, so the context must let go of it before it is
    // destroyed.
    context.SetCurrentDocument(nullptr);
  }
  ~XRefLoadPlan() { SetDrawObjectContext(nullptr); }

  QTemporaryDir folder;
  TestDrawObjectContext context;
  QString wholePath;
  QString hostPath;
};

XRefLoadPlan& ThePlan() {
  static XRefLoadPlan plan;
  return plan;
}

// The lines the open made available: the drawing's own, or those its references hold.
qsizetype LoadedLines(XRefBenchDoc& doc) {
  qsizetype count = doc.GetObjects().GetSize();
  if (XRefMgr* manager = doc.GetXRefMgr()) {
    for (int i = 0; i < manager->GetCount(); ++i)
      count += manager->GetXRefData(i)->objects.GetSize();
  }
  return count;
}

void OpenAndCount(benchmark::State& state, const QString& path, qsizetype expected) {
  XRefLoadPlan& plan = ThePlan();
  for (auto _ : state) {
    state.PauseTiming();
    // Done untimed before each open, so that none gains from what the one before left in this
    // cache.
    ClearXRefSearchCache();
    auto doc = std::make_unique<XRefBenchDoc>();
    plan.context.SetCurrentDocument(doc.get());
    state.ResumeTiming();
    const bool opened = doc->OpenDrawingFile(path);
    state.PauseTiming();
    if (!opened || doc->failed || LoadedLines(*doc) < expected)
      state.SkipWithError("the drawing did not open whole");
    plan.context.SetCurrentDocument(nullptr);
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = double(expected);
}

void BM_OpenHostOf50References(benchmark::State& state) {
  // The host's own objects count too: 50 x 20,000 lines and 50 references make 1,000,050. With one
  // reference left empty the count is 980,050, and the run is marked as an error.
  OpenAndCount(state, ThePlan().hostPath, qsizetype(kReferences) * kLinesEach + kReferences);
}
BENCHMARK(BM_OpenHostOf50References)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_OpenOneDrawingOfTheSameLines(benchmark::State& state) {
  OpenAndCount(state, ThePlan().wholePath, qsizetype(kReferences) * kLinesEach);
}
BENCHMARK(BM_OpenOneDrawingOfTheSameLines)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace xref_load_bench
