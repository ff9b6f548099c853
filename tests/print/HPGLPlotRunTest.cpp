// The plot run of a drawing into a plot file, read back by the HPGL import:
// where the placement puts a line, the page area in plotter units, an abort,
// and the texts that name the port.
#include "app/CVantroDoc.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "formats/HPGLImport.h"
#include "print/HPGLPlotRun.h"
#include "print/PrintPlacement.h"
#include "support/DocumentTestAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace hpgl_plot_run_test {

// Plots a small document through a print placement into a temporary file and checks the result by
// reading the file back as moves. The fixture makes a fresh document with two lines and a
// placement for each of its tests, which then fill in a job and hand all three to PlotToHPGL. The
// document has to be the context's current one while the plot runs. The port texts are checked by
// a plain test without the fixture, as they need neither document nor file.
class HPGLPlotRun : public ::testing::Test {
protected:
  void SetUp() override {
    m_context.SetCurrentDocument(&m_doc);
    CDrawObjectArray& objects = DocumentTestAccess::Objects(m_doc);
    objects.Add(std::make_unique<CLine>(CFPoint(10, 10), CFPoint(60, 60), 0, RGB(255, 0, 0), 0, 0));
    objects.Add(std::make_unique<CLine>(CFPoint(10, 60), CFPoint(70, 60), 0, RGB(255, 0, 0), 0, 0));
    m_doc.InvalidateExtents();
    // 10 by 7.5 inches, no margins, 10 drawing units to the inch, origin at 0.
    m_placement.SetPage({10, 7.5}, {0, 0, 0, 0});
    m_placement.SetPrintScale(10);
    m_placement.PlacePaper({0, 0});
  }
  // Members are destroyed in reverse order, the document before the context, so the pointer is
  // cleared while both still exist.
  void TearDown() override { m_context.SetCurrentDocument(nullptr); }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  CVantroDoc m_doc;
  CPrintPlacement m_placement;
  QTemporaryDir m_dir;
};

TEST_F(HPGLPlotRun, LinesLandWhereThePlacementPutsThem) {
  // The rectangle is the page in plotter units: 10 x 1016 = 10160 and 7.5 x 1016 = 7620.
  EXPECT_EQ(PlotDeviceRect(10, 7.5, 1016).right, 10160);
  EXPECT_EQ(PlotDeviceRect(10, 7.5, 1016).bottom, 7620);
  HPGLPlotJob job;
  job.path = m_dir.filePath(QStringLiteral("plan.plt"));
  const PrintRunResult result = PlotToHPGL(m_doc, m_placement, job);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.message, QStringLiteral("FILE: ") + job.path);
  EXPECT_EQ(result.objectsDrawn, 2);
  QFile file(job.path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::vector<HPGLMove> moves = ParseHPGL(file.readAll());
  // Two lines give two moves, so the pen-up travel from (60, 60) back to (10, 60) is not counted
  // as one.
  ASSERT_EQ(moves.size(), 2u);
  // World x lies at x / 10 inches from the sheet's left, y at y / 10 from its bottom.
  const double unit = 1.0 / 1016.0;
  EXPECT_NEAR(moves[0].from.x, 1.0, unit);
  EXPECT_NEAR(moves[0].from.y, 1.0, unit);
  EXPECT_NEAR(moves[0].to.x, 6.0, unit);
  EXPECT_NEAR(moves[0].to.y, 6.0, unit);
  EXPECT_NEAR(moves[1].from.x, 1.0, unit);
  EXPECT_NEAR(moves[1].to.x, 7.0, unit);
  EXPECT_NEAR(moves[1].to.y, 6.0, unit);
}

TEST_F(HPGLPlotRun, AnAbortedOrFailedPlotLeavesNoFile) {
  HPGLPlotJob job;
  job.path = m_dir.filePath(QStringLiteral("aborted.plt"));
  // The callback answers yes the first time it is asked, so the run ends as aborted.
  const PrintRunResult aborted = PlotToHPGL(m_doc, m_placement, job, [] { return true; });
  EXPECT_FALSE(aborted.ok);
  EXPECT_TRUE(aborted.aborted);
  EXPECT_FALSE(QFileInfo::exists(job.path));

  QStringList shown;
  // The folder does not exist, so the plot fails at opening, before an object is drawn. The same
  // text goes to the prompt and into the result.
  job.path = m_dir.filePath(QStringLiteral("no/folder/p.plt"));
  job.prompts.showError = [&shown](const QString& text) { shown << text; };
  const PrintRunResult failed = PlotToHPGL(m_doc, m_placement, job);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.objectsDrawn, 0);
  EXPECT_EQ(failed.message, QStringLiteral("Error opening ") + job.path);
  EXPECT_EQ(shown, QStringList{failed.message});
}

TEST(HPGLPlotPorts, TextsNameThePortOrTheFile) {
  struct Case {
    int comm;
    const char* port;
    const char* output;
  };
  const Case cases[] = {
      {1, "COM1", "COM1"}, {4, "COM4", "COM4"}, {6, "LPT2", "LPT2"}, {10, "/p/plan.plt", "FILE: /p/plan.plt"},
      {9, "", ""},         {0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlotPortText(c.comm, QStringLiteral("/p/plan.plt")), QString::fromLatin1(c.port)) << c.comm;
    EXPECT_EQ(PlotOutputText(c.comm, QStringLiteral("/p/plan.plt")), QString::fromLatin1(c.output)) << c.comm;
  }
  // For the spooler the second argument is a printer name, not a path, and both functions give the
  // same text.
  EXPECT_EQ(PlotPortText(kHPGLCommSpooler, QStringLiteral("Office")), QStringLiteral("lp:Office"));
  EXPECT_EQ(PlotOutputText(kHPGLCommSpooler, QStringLiteral("Office")), QStringLiteral("lp:Office"));
}

}  // namespace hpgl_plot_run_test
