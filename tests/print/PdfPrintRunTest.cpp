// A print run into a PDF file, read back by a PDF reader: the texts are
// found, a known line is dark where the placement puts it, the file stays
// vector (its size does not follow the resolution), and an abort leaves
// the previous file alone.
#include "app/CVantroDoc.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/CFontsList.h"
#include "entities/DrawObjectContext.h"
#include "layers/CViewport.h"
#include "entities/FontServices.h"
#include "platform/InputPending.h"
#include "platform/ColorRef.h"
#include "print/PrintPlacement.h"
#include "print/PrintRun.h"
#include "support/SettingsSnapshot.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "config/TempSaver.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// Runs a reader of the test set-up (poppler-utils); the output on success.
bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) {
    ADD_FAILURE() << program.toStdString() << " is not installed (scripts/setup-deps --test installs poppler-utils)";
    return false;
  }
  QProcess process;
  process.start(path, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return false;
  }
  if (output)
    *output = process.readAllStandardOutput();
  return true;
}

class PdfPrintRun : public ::testing::Test {
protected:
  void SetUp() override {
    m_context.SetCurrentDocument(&m_doc);
    // The shipped stroke font, copied: loading a folder writes its list there.
    const QString fontFolder = m_dir.path() + QStringLiteral("/Fonts/");
    QDir().mkpath(fontFolder);
    QFile::copy(qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/../../data/Fonts/MAIN.zqf"),
                fontFolder + QStringLiteral("MAIN.zqf"));
    m_fonts.GetFontsList().Load(fontFolder);
    CDrawObjectArray& objects = DocumentTestAccess::Objects(m_doc);
    objects.Add(std::make_unique<CLine>(CFPoint(10, 10), CFPoint(60, 60), 0, kBlack, 0, 0));
    objects.Add(std::make_unique<CLine>(CFPoint(10, 60), CFPoint(70, 60), 0, kBlack, 0, 0));
    objects.Add(std::make_unique<CArc>(CFPoint(20, 20), CFPoint(40, 40), CFPoint(60, 20), 0, kBlack, 0, 0));
    objects.Add(std::make_unique<CTextLine>(QStringLiteral("SURVEY PLAN"), QStringLiteral("MAIN"), 0, 1,
                                            CFSize(3, 3), 0.0, CFPoint(10, 80)));
    objects.Add(std::make_unique<CTextLine>(QStringLiteral("Lot 12"), QStringLiteral("MAIN"), 0, 1,
                                            CFSize(2, 2), 0.0, CFPoint(30, 30)));
    m_doc.InvalidateExtents();
    // Letter, quarter-inch margins, 10 drawing units to the inch, origin at 0.
    m_placement.SetPage({8.5, 11}, {0.25, 0.25, 0.25, 0.25});
    m_placement.SetPrintScale(10);
    m_placement.PlacePaper({0, 0});
  }
  void TearDown() override { m_context.SetCurrentDocument(nullptr); }
  [[nodiscard]] QString Path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  ScopedFontServices m_fonts;
  CVantroDoc m_doc;
  CPrintPlacement m_placement;
  QTemporaryDir m_dir;
};

}  // namespace

TEST_F(PdfPrintRun, TextIsFoundAndTheLineIsDarkWhereThePlacementPutsIt) {
  const QString pdf = Path("plan.pdf");
  const PrintRunResult result = PrintToPdf(m_doc, m_placement, pdf, 600);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.message, QStringLiteral("PDF file saved to: ") + pdf);
  EXPECT_EQ(result.objectsDrawn, 5);

  QByteArray text;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &text));
  EXPECT_TRUE(text.contains("SURVEY PLAN")) << text.toStdString();
  EXPECT_TRUE(text.contains("Lot 12")) << text.toStdString();

  QByteArray info;
  ASSERT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}, &info));
  EXPECT_TRUE(info.contains("612 x 792 pts")) << "letter paper: " << info.toStdString();

  constexpr int kDpi = 50;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, Path("page")}));
  const QImage page(Path("page.png"));
  ASSERT_FALSE(page.isNull());
  ASSERT_EQ(page.width(), 425);
  ASSERT_EQ(page.height(), 550);
  // World (x, y) lies at 0.25 + x / 10 inches from the left and 0.25 + y / 10
  // from the bottom of the sheet.
  auto darkest = [&](double x, double y) {
    const int px = int(std::lround((0.25 + x / 10.0) * kDpi));
    const int py = int(std::lround((11.0 - 0.25 - y / 10.0) * kDpi));
    int best = 255;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        best = std::min(best, qGray(page.pixel(std::clamp(px + dx, 0, page.width() - 1),
                                               std::clamp(py + dy, 0, page.height() - 1))));
    return best;
  };
  for (double t = 0.05; t < 1.0; t += 0.1) {
    EXPECT_LT(darkest(10 + 50 * t, 10 + 50 * t), 128) << "along the diagonal at " << t;
    EXPECT_LT(darkest(10 + 60 * t, 60), 128) << "along the level line at " << t;
  }
  EXPECT_LT(darkest(40, 40), 128) << "the top of the arc";
  // The strokes of "SURVEY PLAN" (3 units high from (10, 80)) mark its box.
  int marked = 0;
  for (double x = 11; x < 30; x += 1)
    marked += darkest(x, 81.5) < 128 ? 1 : 0;
  EXPECT_GT(marked, 10) << "the text's strokes are printed";
  for (const CFPoint& empty : {CFPoint(60, 10), CFPoint(75, 40), CFPoint(5, 100), CFPoint(70, 100)})
    EXPECT_GT(darkest(empty.x, empty.y), 200) << "nothing drawn at " << empty.x << ", " << empty.y;
}

TEST_F(PdfPrintRun, TheFileIsVectorItsSizeDoesNotFollowTheResolution) {
  ASSERT_TRUE(PrintToPdf(m_doc, m_placement, Path("low.pdf"), 150).ok);
  ASSERT_TRUE(PrintToPdf(m_doc, m_placement, Path("high.pdf"), 2400).ok);
  const qint64 low = QFileInfo(Path("low.pdf")).size();
  const qint64 high = QFileInfo(Path("high.pdf")).size();
  ASSERT_GT(low, 0);
  // A raster page would grow 256-fold; the numbers of a vector page grow by a few digits.
  EXPECT_LT(double(high), 1.25 * double(low)) << low << " bytes at 150 dpi, " << high << " at 2400";
  QFile file(Path("high.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("/Subtype /Image")) << "no picture of the page";
}

TEST_F(PdfPrintRun, AnAbortedRunSaysSoAndLeavesTheOldFileAlone) {
  const QString pdf = Path("plan.pdf");
  {
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the good print of yesterday");
  }
  int asked = 0;
  const PrintRunResult result = PrintToPdf(m_doc, m_placement, pdf, 300, [&asked] { return ++asked >= 1; });
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.aborted);
  EXPECT_TRUE(result.message.contains(QStringLiteral("aborted"))) << result.message.toStdString();
  EXPECT_FALSE(result.message.contains(QStringLiteral("Error writing to"))) << result.message.toStdString();
  EXPECT_GE(asked, 1);
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("the good print of yesterday"));

  const PrintRunResult nowhere = PrintToPdf(m_doc, m_placement, Path("no such folder/plan.pdf"), 300);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_TRUE(nowhere.message.startsWith(QStringLiteral("Error writing to: ")));
}

TEST_F(PdfPrintRun, AFailedWriteLeavesTheOldFileWholeAndSaysWhy) {
  const QString pdf = Path("plan.pdf");
  const QByteArray yesterday("the good print of yesterday");
  {
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(yesterday);
  }
  // A whole print is thousands of bytes; the limit lets a few hundred through,
  // so the run fails in the middle of the page, not at its opening.
  PrintRunResult result;
  {
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto restore = qScopeGuard([&] {
      setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, previous);
    });
    rlimit small = saved;
    small.rlim_cur = 600;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    result = PrintToPdf(m_doc, m_placement, pdf, 600);
  }
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.aborted);
  const std::string told = result.message.toStdString();
  EXPECT_TRUE(result.message.startsWith(QStringLiteral("Error writing to: ") + pdf)) << told;
  EXPECT_TRUE(result.message.contains(QStringLiteral("larger than the file size limit allows"))) << told;
  EXPECT_TRUE(result.message.endsWith(QStringLiteral("The file on disk is unchanged."))) << told;
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), yesterday);
  // No half-written temporary file stays beside it.
  EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("plan*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("plan.pdf")});

  // A folder that does not exist: nothing was there and nothing is written.
  const PrintRunResult nowhere = PrintToPdf(m_doc, m_placement, Path("no such folder/plan.pdf"), 300);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_TRUE(nowhere.message.endsWith(QStringLiteral("No file was written.")))
      << nowhere.message.toStdString();

  // With the limit gone the same print goes through and replaces the old file.
  ASSERT_TRUE(PrintToPdf(m_doc, m_placement, pdf, 600).ok);
  QFile fresh(pdf);
  ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
  EXPECT_TRUE(fresh.readAll().startsWith("%PDF"));
}

TEST_F(PdfPrintRun, ThePrinterRoadPlacesThePageByThePrintersOffsetsAndAnAbortStartsNoJob) {
  // A printer whose output is a file stands in for a device of the print
  // service: same page layout, offsets and job.
  const QString out = Path("printer.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                    QMarginsF(0.5, 0.75, 0.5, 0.5), QPageLayout::Inch));

  int asked = 0;
  const PrintRunResult aborted =
      PrintToPrinter(m_doc, m_placement, printer, [&asked] { return ++asked > 0; });
  EXPECT_TRUE(aborted.aborted);
  EXPECT_TRUE(aborted.message.contains(QStringLiteral("aborted"))) << aborted.message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out)) << "no job was begun";
  EXPECT_EQ(printer.printerState(), QPrinter::Idle);

  const PrintRunResult result = PrintToPrinter(m_doc, m_placement, printer);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  QByteArray text;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"), {out, QStringLiteral("-")}, &text));
  EXPECT_TRUE(text.contains("SURVEY PLAN")) << text.toStdString();
  constexpr int kDpi = 50;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                       QStringLiteral("-png"), QStringLiteral("-singlefile"), out, Path("printed")}));
  const QImage page(Path("printed.png"));
  ASSERT_EQ(page.size(), QSize(425, 550));
  // The placement's quarter-inch margins hold on the sheet, whatever the
  // printer's own offsets: the ends of the level line at y = 60.
  for (const CFPoint& p : {CFPoint(12, 60), CFPoint(40, 60), CFPoint(68, 60)}) {
    const int px = int(std::lround((0.25 + p.x / 10.0) * kDpi));
    const int py = int(std::lround((11.0 - 0.25 - p.y / 10.0) * kDpi));
    int best = 255;
    for (int dy = -2; dy <= 2; ++dy)
      best = std::min(best, qGray(page.pixel(px, py + dy)));
    EXPECT_LT(best, 128) << p.x << ", " << p.y;
  }
}

TEST_F(PdfPrintRun, KeysAndWheelTurnsWaitingDuringARunDoNotCutThePrintShort) {
  // The screen's redraw stops on waiting input; a print must not, or the page
  // would lose objects and still be reported as printed.
  InputPendingWatch watch;
  QObject receiver;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(&receiver, &key);
  QWheelEvent wheel(QPointF(), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&receiver, &wheel);
  ASSERT_TRUE(InputPending::Instance().PeekKey());
  ASSERT_TRUE(InputPending::Instance().IsWheelPending());

  const QString pdf = Path("busy.pdf");
  ASSERT_TRUE(PrintToPdf(m_doc, m_placement, pdf, 300).ok);
  ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, Path("busy")}));
  const QImage page(Path("busy.png"));
  ASSERT_FALSE(page.isNull());
  // Every object's ink: the diagonal's middle and the level line's middle.
  int best = 255;
  for (int d = -2; d <= 2; ++d)
    best = std::min(best, qGray(page.pixel(int(std::lround((0.25 + 3.5) * 50)) + d,
                                           int(std::lround((10.75 - 3.5) * 50)))));
  EXPECT_LT(best, 128) << "the first line was printed";
  best = 255;
  for (int d = -2; d <= 2; ++d)
    best = std::min(best, qGray(page.pixel(int(std::lround((0.25 + 4.0) * 50)),
                                           int(std::lround((10.75 - 6.0) * 50)) + d)));
  EXPECT_LT(best, 128) << "the second line was printed";
}

namespace {

// Pixels of a colour page rendered at dpi: the run of ink across y at column x.
struct InkRun {
  int thickness = 0;
  QRgb middle = qRgb(255, 255, 255);
};

InkRun InkAcross(const QImage& page, int x, int fromY, int toY) {
  InkRun run;
  int first = -1;
  for (int y = fromY; y <= toY; ++y) {
    if (qGray(page.pixel(x, y)) < 230) {
      if (first < 0)
        first = y;
      ++run.thickness;
    }
  }
  if (first >= 0)
    run.middle = page.pixel(x, first + run.thickness / 2);
  return run;
}

int ColourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

}  // namespace

TEST_F(PdfPrintRun, APenTableChangesThePrintedWidthAndColourAndCopiesMakePages) {
  CConfiguration& configuration = *GetConfiguration();
  CTemp::Saver<std::vector<PenTableItem>> table(&configuration.PenTable);
  CTemp::Saver<int> usePenTable(&configuration.UsePenTable);
  CTemp::Saver<double> printedWidth(&configuration.PrintedLineWidth);
  configuration.PrintedLineWidth = 0.25;
  constexpr int kDrawn = 1;
  constexpr int kPrinted = 5;
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(10, 95), CFPoint(70, 95), 0, ColorIndexToRGB(kDrawn), 0, 0));
  configuration.PenTable.assign(kDrawn + 1, PenTableItem{});
  for (int i = 0; i <= kDrawn; ++i)
    configuration.PenTable[size_t(i)].Pen = i;
  configuration.PenTable[kDrawn] = PenTableItem{kDrawn, 2.0 / 25.4, kPrinted, -1};
  struct {
    const char* name;
    int usePenTable;
    int minThickness;
    int maxThickness;
    COLORREF colour;
  } const cases[] = {
      {"without the table: the printed line width, the drawing's colour", 0, 1, 2, ColorIndexToRGB(kDrawn)},
      {"the table's 2 mm in the row's colour", 1, 7, 10, ColorIndexToRGB(kPrinted)},
  };
  constexpr int kDpi = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    configuration.UsePenTable = c.usePenTable;
    const QString pdf = Path(QStringLiteral("pens%1.pdf").arg(c.usePenTable));
    ASSERT_TRUE(PrintToPdf(m_doc, m_placement, pdf, 600).ok);
    const QString png = Path(QStringLiteral("pens%1").arg(c.usePenTable));
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi),
                                                      QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                                      png}));
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // The line at y = 95 lies 9.75 inches up the sheet; across it at x = 40.
    const InkRun run = InkAcross(page, int((0.25 + 4.0) * kDpi), 110, 140);
    EXPECT_GE(run.thickness, c.minThickness);
    EXPECT_LE(run.thickness, c.maxThickness);
    const COLORREF expected = c.colour;
    EXPECT_LT(ColourDistance(run.middle, qRgb(GetRValue(expected), GetGValue(expected), GetBValue(expected))), 60)
        << std::hex << run.middle;
  }

  // A printer that cannot make copies itself gets one page per copy.
  const QString out = Path("copies.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  PrintRunOptions options;
  options.copies = 3;
  ASSERT_TRUE(PrintToPrinter(m_doc, m_placement, printer, {}, {}, options).ok);
  QByteArray info;
  ASSERT_TRUE(RunTool(QStringLiteral("pdfinfo"), {out}, &info));
  EXPECT_TRUE(info.contains("Pages:           3")) << info.toStdString();
}

// The clip window is the printed area grown by 0.01: a wide line lying on
// the area's border prints its whole width, on both sides of the border,
// while a line a little further out stays off the page.
TEST_F(PdfPrintRun, ALineOnThePrintedAreasBorderPrintsItsWholeWidth) {
  CConfiguration& configuration = *GetConfiguration();
  CTemp::Saver<double> printedWidth(&configuration.PrintedLineWidth);
  configuration.PrintedLineWidth = 2.0;  // mm: 7 to 8 pixels at 100 dpi
  CDrawObjectArray& objects = DocumentTestAccess::Objects(m_doc);
  // The printed area runs from (0, 0) to (80, 105).
  objects.Add(std::make_unique<CLine>(CFPoint(10, 0), CFPoint(70, 0), 0, kBlack, 0, 0));
  objects.Add(std::make_unique<CLine>(CFPoint(0, 90), CFPoint(0, 100), 0, kBlack, 0, 0));
  objects.Add(std::make_unique<CLine>(CFPoint(10, -2), CFPoint(70, -2), 0, kBlack, 0, 0));
  m_doc.InvalidateExtents();
  const QString pdf = Path("border.pdf");
  ASSERT_TRUE(PrintToPdf(m_doc, m_placement, pdf, 600).ok);
  constexpr int kDpi = 100;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, Path("border")}));
  const QImage page(Path("border.png"));
  ASSERT_EQ(page.size(), QSize(850, 1100));
  const int borderY = int(std::lround((11.0 - 0.25) * kDpi));  // y = 0
  const int borderX = int(std::lround(0.25 * kDpi));           // x = 0
  struct Across {
    const char* name;
    bool vertical;  // the run is counted across y
    int at;         // the column or row counted along
    int border;
  } const cases[] = {
      {"the bottom border", true, int(std::lround((0.25 + 4.0) * kDpi)), borderY},
      {"the left border", false, int(std::lround((11.0 - 0.25 - 9.5) * kDpi)), borderX},
  };
  for (const Across& c : cases) {
    SCOPED_TRACE(c.name);
    int inside = 0;
    int outside = 0;
    for (int d = -12; d <= 12; ++d) {
      const int x = c.vertical ? c.at : c.border + d;
      const int y = c.vertical ? c.border + d : c.at;
      if (qGray(page.pixel(x, y)) >= 128)
        continue;
      // Inside the area is up from the bottom border and right of the left one.
      const bool in = c.vertical ? d < 0 : d > 0;
      (in ? inside : outside) += d == 0 ? 0 : 1;
    }
    EXPECT_GE(inside, 3);
    EXPECT_GE(outside, 3) << "the half of the pen outside the area is printed too";
  }
  // The line 2 units below the area (20 pixels down the margin) is not printed.
  const int below = borderY + 20;
  int ink = 0;
  for (int x = int(std::lround((0.25 + 2.0) * kDpi)); x < int(std::lround((0.25 + 6.0) * kDpi)); ++x)
    ink += qGray(page.pixel(x, below)) < 128 ? 1 : 0;
  EXPECT_EQ(ink, 0);
}

TEST_F(PdfPrintRun, ALayoutPrintsItsViewportsModelClippedToEachAndNothingOutside) {
  // Switching tabs loads each tab's settings.
  const SettingsSnapshot settings;
  // Paper units as the placement's: 10 to the inch from the sheet's margin.
  CDrawObjectArray sheet;
  auto whole = std::make_unique<CViewport>(kBlack, 0, 0, 0);
  whole->SetBorderRect(CFPoint(10, 10), CFPoint(40, 40));
  whole->ShowBorder(false);
  whole->SetScale(0.5);
  whole->SetViewCenter(CFPoint(40, 40));
  auto detail = std::make_unique<CViewport>(kBlack, 0, 0, 0);
  detail->SetBorderRect(CFPoint(50, 10), CFPoint(80, 40));
  detail->ShowBorder(false);
  detail->SetViewCenter(CFPoint(40, 60));
  sheet.Add(std::move(whole));
  sheet.Add(std::move(detail));
  const int layout = m_doc.AddStoredLayout(QStringLiteral("Sheet"), QString(), sheet, false);
  m_doc.SwitchDrawingTab(0, layout);
  const QString pdf = Path("layout.pdf");
  ASSERT_TRUE(PrintToPdf(m_doc, m_placement, pdf, 600).ok);
  m_doc.SwitchDrawingTab(layout, 0);

  constexpr int kDpi = 50;
  ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, Path("layout")}));
  const QImage page(Path("layout.png"));
  ASSERT_EQ(page.size(), QSize(425, 550));
  const auto pixel = [](double paper, bool vertical) {
    return vertical ? int(std::lround((11.0 - 0.25 - paper / 10.0) * kDpi))
                    : int(std::lround((0.25 + paper / 10.0) * kDpi));
  };
  const auto dark = [&](const CFPoint& paper) {
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        best = std::min(best, qGray(page.pixel(pixel(paper.x, false) + dx, pixel(paper.y, true) + dy)));
    return best < 160;
  };
  int inWhole = 0;
  int inDetail = 0;
  int outside = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) >= 160)
        continue;
      const CFPoint paper((double(x) / kDpi - 0.25) * 10.0, (11.0 - 0.25 - double(y) / kDpi) * 10.0);
      // Half a pixel of slack at the borders.
      const auto within = [&](double left, double bottom, double right, double top) {
        return paper.x > left - 0.2 && paper.x < right + 0.2 && paper.y > bottom - 0.2 && paper.y < top + 0.2;
      };
      if (within(10, 10, 40, 40))
        ++inWhole;
      else if (within(50, 10, 80, 40))
        ++inDetail;
      else
        ++outside;
    }
  }
  EXPECT_GT(inWhole, 50);
  EXPECT_GT(inDetail, 30);
  EXPECT_EQ(outside, 0) << "the model ends at the borders: the text above the first is clipped";
  // At half scale about (40, 40) the diagonal's middle (35, 35) lies at (22.5, 22.5);
  // at full scale about (40, 60) the level line crosses the second at y = 25.
  EXPECT_TRUE(dark(CFPoint(22.5, 22.5)));
  EXPECT_TRUE(dark(CFPoint(65, 25)));
  EXPECT_FALSE(dark(CFPoint(65, 32)));
}

TEST_F(PdfPrintRun, TheColourOrderAndBackwardRedrawDecideWhichLineLiesOnTop) {
  CConfiguration& configuration = *GetConfiguration();
  CTemp::Saver<std::vector<PenTableItem>> table(&configuration.PenTable);
  CTemp::Saver<int> usePenTable(&configuration.UsePenTable);
  CTemp::Saver<int> backward(&configuration.BackwardRedraw);
  constexpr int kRed = 1;
  constexpr int kBlue = 5;
  // Red across, then blue up through it; both 2 mm wide.
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(10, 95), CFPoint(70, 95), 0, ColorIndexToRGB(kRed), 0, 0));
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(40, 88), CFPoint(40, 99), 0, ColorIndexToRGB(kBlue), 0, 0));
  configuration.UsePenTable = 1;
  configuration.PenTable.assign(kBlue + 1, PenTableItem{});
  for (int i = 0; i <= kBlue; ++i)
    configuration.PenTable[size_t(i)].Pen = i;
  configuration.PenTable[kRed] = PenTableItem{kRed, 2.0 / 25.4, -1, 2};
  configuration.PenTable[kBlue] = PenTableItem{kBlue, 2.0 / 25.4, -1, 1};
  struct {
    const char* name;
    int backwardRedraw;
    int usePrintOrder;
    int bottomUp;
    int onTop;
  } const cases[] = {
      {"drawing order", 0, 0, 0, kBlue},
      {"backward redraw", 1, 0, 0, kRed},
      {"bottom up: order 1 (blue) first", 0, 1, 1, kRed},
      {"the colour order outranks backward redraw", 1, 1, 1, kRed},
      {"top down: order 1 (blue) last", 0, 1, 0, kBlue},
  };
  constexpr int kDpi = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    configuration.BackwardRedraw = c.backwardRedraw;
    PrintRunOptions options;
    options.pens.mapColors = 1;
    options.pens.usePrintOrder = c.usePrintOrder;
    options.pens.printOrderBottomToTop = c.bottomUp;
    const QString pdf = Path("order.pdf");
    ASSERT_TRUE(PrintToPdf(m_doc, m_placement, pdf, 600, {}, {}, options).ok);
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi),
                                                      QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                                      Path("order")}));
    const QImage page(Path("order.png"));
    ASSERT_FALSE(page.isNull());
    const QRgb crossing = page.pixel(int((0.25 + 4.0) * kDpi), int((11.0 - 0.25 - 9.5) * kDpi));
    const COLORREF expected = ColorIndexToRGB(c.onTop);
    EXPECT_LT(ColourDistance(crossing, qRgb(GetRValue(expected), GetGValue(expected), GetBValue(expected))), 60)
        << std::hex << crossing;
  }
}
