// The HP-GL plot context: the texts of segments, pens and set-ups by dialect,
// stored plots byte for byte, plots read back by the HPGL import, a plot
// rendered by hp2xx, and plots that fail leaving no file.
#include "print/HPGLPlotFixture.h"

#include "formats/HPGLImport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace hpgl_plot_test {

using namespace hpgl_plot_fixture;


// Plots segments and a fixed drawing through CHPGLDC into temporary files and checks the text that
// comes out, both directly and through two readers, ParseHPGL and hp2xx. Most tests go the same
// way: make a view, make a context on a path, draw, then finish or destroy the context and read
// the file. The file is complete only after that last step, which is why contexts sit in inner
// blocks that end before the reading. Prompts are answered and recorded by a Recorded object, so
// questions and errors can be compared as lists.
QString DataPath(const char* name) {
  return QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/print/") +
         QString::fromLatin1(name);
}

// The plot text of segments drawn on a 16 x 10 inch area after the set-up.
QByteArray SegmentsText(int type, const std::vector<std::pair<CFPoint, CFPoint>>& segments,
                        const std::vector<const CPen*>& pens = {&PalettePen(1)}) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.plt"));
  Recorded recorded;
  {
    // The block ends the context before the file is read: Finish is not called here, so the end
    // sequence is written when the context is destroyed.
    CViewWorld view = PlotView(16000.0 / kUnitsPerInch, 10000.0 / kUnitsPerInch);
    CHPGLDC dc(view, path, Dialect(type), recorded.Prompts());
    for (size_t i = 0; i < segments.size(); ++i) {
      // The last pen serves all further segments. The list must hold at least one pen, as size() -
      // 1 would wrap round on an empty one.
      dc.SelectPen(pens[std::min(i, pens.size() - 1)]);
      dc.DrawLine(segments[i].first, segments[i].second, 0);
    }
  }
  EXPECT_TRUE(recorded.errors.isEmpty());
  const QByteArray all = ReadAll(path);
  // From the first pen change to the end sequence.
  const qsizetype from = all.indexOf("PU;SP", all.indexOf('\n') + 1);
  return from < 0 ? all : all.mid(from);
}

// Takes plotter units and returns inches, the world unit of PlotView: (1016, 508) becomes (1.0,
// 0.5). The expected texts can thus be written with the same numbers as the segments.
CFPoint Inches(double x, double y) {
  return {x / kUnitsPerInch, y / kUnitsPerInch};
}

TEST(HPGLPlot, SegmentsPensAndDialectsWriteTheirTexts) {
  struct Case {
    const char* name;
    int type;
    std::vector<std::pair<CFPoint, CFPoint>> segments;
    std::vector<const CPen*> pens;
    const char* text;
  };
  // Dialect() sets eight pens, so colour numbers 9 and 17 both lie past the last one; the case
  // below expects pens 1 and 8 for them.
  const CPen pen9(PS_SOLID, 1, ColorIndexToRGB(9));
  const CPen pen17(PS_SOLID, 1, ColorIndexToRGB(17));
  // Same colour as PalettePen(1) but another object and another width, which shows that the colour
  // number alone decides whether a pen change is written.
  const CPen otherPen1(PS_SOLID, 3, ColorIndexToRGB(1));
  // Some rows traced: in dialect 3 the centre (8000, 5000) is subtracted, so the corner (16000,
  // 10000) is sent as 8000,5000. In the inch row 1015 and 1017 both become 1016, while 2032 is
  // already twice 1016 and stays. In the last row the line from x = -100 is cut at the area's edge
  // and starts at 0,100, and the segment wholly outside leaves not even a pen-up move.
  const Case cases[] = {
      {"a joined segment continues with PA only",
       1,
       {{Inches(0, 0), Inches(100, 0)}, {Inches(100, 0), Inches(100, 50)}},
       {&PalettePen(1)},
       "PU;SP1;\nPU;PA0,0;\nPD;PA100,0;\nPA100,50;\nPU;SP;"},
      {"dialect 2 ends commands without line feeds",
       2,
       {{Inches(0, 0), Inches(100, 0)}, {Inches(200, 0), Inches(200, 50)}},
       {&PalettePen(1)},
       "PU;SP1;\nPU;PA0,0;PD;PA100,0;PU;PA200,0;PD;PA200,50;PUSP0PG;"},
      {"dialect 3 measures from the centre of the area",
       3,
       {{Inches(8000, 5000), Inches(16000, 10000)}},
       {&PalettePen(1)},
       "PU;SP1;\nPU;PA0,0;\nPD;PA8000,5000;\nPU;SP;"},
      {"dialect 100 sends pen-down ends only",
       100,
       {{Inches(10, 10), Inches(20, 20)}},
       {&PalettePen(1)},
       "IN;PA;\nPD20,20;\nSP0;"},
      {"colours past the pens wrap round them",
       1,
       {{Inches(0, 0), Inches(10, 0)}, {Inches(10, 0), Inches(20, 0)}},
       {&pen9, &pen17},
       "PU;SP1;\nPU;PA0,0;\nPD;PA10,0;\nPU;SP8;\nPU;PA10,0;\nPD;PA20,0;\nPU;SP;"},
      {"two pens of one colour number change the pen once",
       1,
       {{Inches(0, 0), Inches(10, 0)}, {Inches(10, 0), Inches(20, 0)}},
       {&PalettePen(1), &otherPen1},
       "PU;SP1;\nPU;PA0,0;\nPD;PA10,0;\nPA20,0;\nPU;SP;"},
      {"one unit off the inch is the inch",
       1,
       {{Inches(1015, 1017), Inches(2032, 1015)}},
       {&PalettePen(1)},
       "PU;SP1;\nPU;PA1016,1016;\nPD;PA2032,1016;\nPU;SP;"},
      {"a segment wholly outside the area is left out, one across it is cut",
       1,
       {{Inches(-500, -500), Inches(-100, -10)}, {Inches(-100, 100), Inches(100, 100)}},
       {&PalettePen(1)},
       "PU;SP1;\nPU;PA0,100;\nPD;PA100,100;\nPU;SP;"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SegmentsText(c.type, c.segments, c.pens).toStdString(), c.text) << c.name;
}

TEST(HPGLPlot, SetUpsOfTheDialects) {
  QTemporaryDir dir;
  struct Case {
    int type;
    const char* start;
  };
  // The area size goes into the set-up: dialect 1 counts from the corner, 0 to 16000, dialect 3
  // from the centre, -8000 to 8000, and dialect 2 sends the plain size with PS. NP8 agrees with
  // the eight pens of Dialect().
  const Case cases[] = {
      {1, "\x17.@;3: IN;PA;VS 50;IP0,0,16000,10000;SC0,16000,0,10000;PU;SP1;\n"},
      {2, "\x1b%-1BBPINPS16000,10000NP8PC8PW0VS50;\n"},
      {3, "\x17.@;3: IN;PA;VS 50;IP-8000,-5000,8000,5000;SC-8000,8000,-5000,5000;PU;SP1;\n"},
      {100, "IN;PA;\n"},
      {7, ""},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("setup%1.plt").arg(c.type));
    {
      CViewWorld view = PlotView(16000.0 / kUnitsPerInch, 10000.0 / kUnitsPerInch);
      CHPGLDC dc(view, path, Dialect(c.type), {});
    }
    const QByteArray all = ReadAll(path);
    EXPECT_TRUE(all.startsWith(c.start)) << c.type << ": " << all.toStdString();
  }
}

TEST(HPGLPlot, PlotterCommandFileSections) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    int type;
    const char* commands;
    const char* plot;
  };
  // In the first row the blank line after MY INIT; is dropped, and the deinit text follows the
  // built-in PU;SP; instead of replacing it. In the second the section name is matched whatever
  // its case, and without an init section IN;PA; is still written.
  const Case cases[] = {
      {"an init section replaces the set-up", 1, "*preinit\nPRE;\n*init\nMY INIT;\n\n*deinit\nBYE;\n",
       "PRE;\nMY INIT;\nPU;SP;BYE;\n"},
      {"only a preinit section comes before the built-in set-up", 100, "*PreInit\nPRE;\n",
       "PRE;\nIN;PA;\nSP0;"},
  };
  for (const Case& c : cases) {
    const QString commands = dir.filePath(QStringLiteral("commands.txt"));
    QFile file(commands);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.commands);
    // Closing flushes the commands to disk before the context reads them.
    file.close();
    const QString path = dir.filePath(QStringLiteral("c.plt"));
    // Both rows plot to the same path, and the prompts given below are empty, so the earlier plot
    // is removed first and no overwrite question can arise.
    QFile::remove(path);
    {
      CViewWorld view = PlotView(1.0, 1.0);
      HPGLPlotterSettings settings = Dialect(c.type);
      settings.plotCommandFile = commands;
      CHPGLDC dc(view, path, settings, {});
    }
    EXPECT_EQ(ReadAll(path).toStdString(), c.plot) << c.name;
  }
}

TEST(HPGLPlot, MissingPlotterCommandFileIsReportedAndTheBuiltInSetUpUsed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.plt"));
  Recorded recorded;
  HPGLPlotterSettings settings = Dialect(100);
  settings.plotCommandFile = dir.filePath(QStringLiteral("none.txt"));
  {
    CViewWorld view = PlotView(1.0, 1.0);
    CHPGLDC dc(view, path, settings, recorded.Prompts());
    // The missing command file is reported but does not fail the plot, unlike an output that
    // cannot be opened.
    EXPECT_TRUE(dc.Finish());
  }
  EXPECT_EQ(ReadAll(path), QByteArray("IN;PA;\nSP0;"));
  // Stops the test here if nothing was reported, since front() needs a non-empty list.
  ASSERT_FALSE(recorded.errors.isEmpty());
  EXPECT_EQ(recorded.errors.front(), QStringLiteral("Could not open: %1").arg(settings.plotCommandFile));
}

TEST(HPGLPlot, StoredPlotsByteForByte) {
  QTemporaryDir dir;
  for (const int type : {1, 2}) {
    const QString name = QStringLiteral("fixed-dialect%1.plt").arg(type);
    Recorded recorded;
    const QString path = PlotFixedDrawing(dir.filePath(name), type, recorded);
    const QByteArray stored = ReadAll(DataPath(name.toLatin1().constData()));
    // ReadAll returns an empty array for a file it cannot open, so a missing stored plot is told
    // apart from one that differs.
    ASSERT_FALSE(stored.isEmpty()) << "no stored plot " << name.toStdString();
    EXPECT_TRUE(ReadAll(path) == stored) << name.toStdString() << " differs from the stored plot";
  }
}

double Distance(const CFPoint& a, const CFPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(HPGLPlot, PlotsReadBackAsTheirSegmentsAndChords) {
  QTemporaryDir dir;
  for (const int type : {1, 2}) {
    Recorded recorded;
    const QString path = PlotFixedDrawing(dir.filePath(QStringLiteral("r%1.plt").arg(type)), type, recorded);
    const std::vector<HPGLMove> moves = ParseHPGL(ReadAll(path));
    constexpr double kUnit = 1.0 / kUnitsPerInch;
    // Direction counts: a segment drawn from b to a does not match. Each end may be off by one
    // plotter unit, because the file holds whole units.
    const auto has = [&](CFPoint a, CFPoint b) {
      return std::any_of(moves.begin(), moves.end(), [&](const HPGLMove& m) {
        return Distance(m.from, a) <= kUnit && Distance(m.to, b) <= kUnit;
      });
    };
    // The text's strokes: H at 7, then P after H's 0.6 and the 0.2 spacing, of a 0.5 cell.
    EXPECT_TRUE(has({7.0, 6.0}, {7.3, 6.5})) << type << ": the H";
    // The P starts (0.6 + 0.2) x 0.5 = 0.4 after the H, at 7.4. Its stroke runs 0.6 x 0.5 = 0.3 to
    // the right and 0.5 up.
    EXPECT_TRUE(has({7.4, 6.0}, {7.7, 6.5})) << type << ": the P";
    for (auto [a, b] : std::vector<std::pair<CFPoint, CFPoint>>{{{0.5, 0.5}, {10.5, 0.5}},
                                                                {{10.5, 0.5}, {10.5, 8.0}},
                                                                {{10.5, 8.0}, {0.5, 8.0}},
                                                                {{0.5, 8.0}, {0.5, 0.5}},
                                                                {{1.0, 1.0}, {4.25, 3.5}},
                                                                {{8.0, 2.0}, {9.0, 2.0}}})
      EXPECT_TRUE(has(a, b)) << type << ": (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
    // The arc and the circle come back as chords whose ends lie on them and
    // whose middles stray less than the plot's chord tolerance.
    constexpr double kChordTolerance = 0.005;
    struct Curve {
      CFPoint centre;
      double radius;
      double sweep;
    };
    for (const Curve& curve :
         {Curve{{6.0, 4.0}, 1.5, std::numbers::pi / 2.0}, Curve{{3.0, 6.0}, 1.0, 2 * std::numbers::pi}}) {
      double swept = 0.0;
      int chords = 0;
      for (const HPGLMove& m : moves) {
        // Only moves with both ends on the curve are taken as its chords; the other lines of the
        // drawing are passed over.
        if (std::fabs(Distance(m.from, curve.centre) - curve.radius) > kUnit ||
            std::fabs(Distance(m.to, curve.centre) - curve.radius) > kUnit)
          continue;
        ++chords;
        const CFPoint middle{(m.from.x + m.to.x) / 2, (m.from.y + m.to.y) / 2};
        // The gap between a chord's middle and the curve limits the chord's length. At radius 1.5
        // a gap of 0.005 allows about 9 degrees a chord, so the quarter arc needs about ten, and
        // the full circle of radius 1 about 32.
        EXPECT_LT(curve.radius - Distance(middle, curve.centre), kChordTolerance);
        // A chord of length d at radius r spans 2 asin(d / 2r). The min keeps a rounded length
        // from pushing the argument above 1, where asin gives NaN. The sum shows that the curve is
        // covered once: a missing chord makes it too small, a repeated one too large.
        swept += 2.0 * std::asin(std::min(1.0, Distance(m.from, m.to) / (2.0 * curve.radius)));
      }
      EXPECT_GE(chords, 6);
      EXPECT_NEAR(swept, curve.sweep, 0.01) << type << ": radius " << curve.radius;
    }
  }
}

// The extents in millimetres of what an hp2xx EPS draws: the points of its
// "x y D" lines and the "x y M" each run of them starts from.
CFRect DrawnExtents(const QByteArray& eps) {
  CFRect extents;
  const auto add = [&extents](double x, double y) { extents.AddPoint({x, y}); };
  // Keeps the last two numbers in turn, whatever came before them. After "1 2 3" the count is 3
  // and the slots hold 3 and 2; (3 - 2) % 2 picks the 2 as x and (3 - 1) % 2 the 3 as y.
  double numbers[2] = {0.0, 0.0};
  int count = 0;
  // A move is held back until a draw follows it, so pen-up travel that draws nothing does not
  // widen the extents.
  std::optional<std::pair<double, double>> moveTo;
  for (const QByteArray& token : eps.mid(eps.indexOf("%%EndPageSetup")).simplified().split(' ')) {
    bool ok = false;
    const double value = token.toDouble(&ok);
    if (ok) {
      numbers[count % 2] = value;
      ++count;
      continue;
    }
    if (count >= 2 && token == "M")
      moveTo = std::pair{numbers[(count - 2) % 2], numbers[(count - 1) % 2]};
    if (count >= 2 && token == "D") {
      if (moveTo)
        add(moveTo->first, moveTo->second);
      moveTo.reset();
      add(numbers[(count - 2) % 2], numbers[(count - 1) % 2]);
    }
    // Any word that is not a number ends the operands, so those of other operators are not taken
    // for a point.
    count = 0;
  }
  return extents;
}

TEST(HPGLPlot, Hp2xxRendersThePlotAtItsExtents) {
  const QString hp2xx = QStandardPaths::findExecutable(QStringLiteral("hp2xx"));
  if (hp2xx.isEmpty())
    GTEST_SKIP() << "hp2xx is not installed (scripts/setup-deps --test installs it)";
  // One plotter unit is 25.4 / 1016 = 0.025 mm, or about 0.071 points.
  constexpr double kMmPerUnit = 25.4 / kUnitsPerInch;
  constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
  struct Case {
    int type;
    // The box hp2xx gives the page, in inches: the drawing's extents for
    // dialect 1, the plot size that dialect 2 sends with PS.
    double boxWidth;
    double boxHeight;
  };
  // The drawing spans 0.5 to 10.5 by 0.5 to 8 inches on an 11 by 8.5 inch area.
  for (const Case& c : {Case{1, 10.0, 7.5}, Case{2, 11.0, 8.5}}) {
    QTemporaryDir dir;
    Recorded recorded;
    const QString path = PlotFixedDrawing(dir.filePath(QStringLiteral("e.plt")), c.type, recorded);
    const QString eps = dir.filePath(QStringLiteral("e.eps"));
    QProcess process;
    // The sizes compared below need the plot at true size, which -t asks for.
    process.start(hp2xx, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("-m"),
                          QStringLiteral("eps"), QStringLiteral("-f"), eps, path});
    // Also fails when the program could not be started, not only when it runs past a minute.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray text = ReadAll(eps);
    const qsizetype at = text.indexOf("%%BoundingBox:");
    ASSERT_GE(at, 0) << c.type << ": no bounding box in the EPS";
    // 14 is the length of "%%BoundingBox:". The four numbers are left, bottom, right and top.
    const QList<QByteArray> numbers =
        text.mid(at + 14, text.indexOf('\n', at) - at - 14).simplified().split(' ');
    ASSERT_EQ(numbers.size(), 4);
    // The box is in whole points, rounded up.
    const double width = numbers[2].toDouble() - numbers[0].toDouble();
    const double height = numbers[3].toDouble() - numbers[1].toDouble();
    // Dialect 1 should give 720 by 540 points and dialect 2 792 by 612, within the rounding to
    // whole points and one plotter unit.
    EXPECT_NEAR(width, c.boxWidth * 72.0, 1.0 + kPointsPerUnit) << c.type;
    EXPECT_NEAR(height, c.boxHeight * 72.0, 1.0 + kPointsPerUnit) << c.type;
    // What is drawn spans the drawing within one plotter unit (and the
    // hundredth of a millimetre hp2xx writes).
    const CFRect drawn = DrawnExtents(text);
    constexpr double kWithin = kMmPerUnit + 0.005;
    EXPECT_NEAR(drawn.right - drawn.left, 10.0 * 25.4, kWithin) << c.type;
    EXPECT_NEAR(drawn.top - drawn.bottom, 7.5 * 25.4, kWithin) << c.type;
    // Dialect 1 is left out because its box starts at the drawing itself, so the half inch to the
    // sheet's edge is not in the EPS.
    if (c.type == 2) {
      // On the whole plot area the drawing keeps its place.
      EXPECT_NEAR(drawn.left, 0.5 * 25.4, kWithin);
      EXPECT_NEAR(drawn.bottom, 0.5 * 25.4, kWithin);
    }
  }
}

TEST(HPGLPlot, FailedPlotsLeaveNoPlotFile) {
  QTemporaryDir dir;
  // The blocks below share this file and rely on their order: it must still hold OLD until the
  // last block overwrites it.
  const QString existing = dir.filePath(QStringLiteral("old.plt"));
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("OLD");
  }
  {
    // Declining to overwrite keeps the old file and writes nothing.
    Recorded recorded;
    recorded.overwrite = false;
    CViewWorld view = PlotView(11.0, 8.5);
    CHPGLDC dc(view, existing, Dialect(1), recorded.Prompts());
    // Drawing goes on after the refusal; the calls must be harmless, and the refusal must be
    // reported once, not once for each object.
    DrawFixedDrawing(dc);
    EXPECT_FALSE(dc.Finish());
    EXPECT_EQ(recorded.questions, QStringList{QStringLiteral("%1 exists. Overwrite?").arg(existing)});
    EXPECT_EQ(recorded.errors, QStringList{QStringLiteral("Plot aborted!")});
  }
  // Read after the context is gone, so its destructor is covered as well as Finish.
  EXPECT_EQ(ReadAll(existing), QByteArray("OLD"));
  {
    // A folder that is not there.
    Recorded recorded;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/p.plt"));
    CViewWorld view = PlotView(11.0, 8.5);
    CHPGLDC dc(view, missing, Dialect(1), recorded.Prompts());
    // Checked before anything is drawn: the output is opened by the constructor.
    EXPECT_TRUE(dc.Failed());
    EXPECT_FALSE(dc.Finish());
    EXPECT_EQ(recorded.errors, QStringList{QStringLiteral("Error opening %1").arg(missing)});
  }
  for (const int comm : {3, 7}) {
    // A port that cannot be opened fails the plot, named with its cause.
    Recorded recorded;
    HPGLPlotterSettings settings = Dialect(1);
    settings.comm = comm;
    // The error names this device and not the path handed to the context.
    settings.device = dir.filePath(QStringLiteral("no-such-port"));
    CViewWorld view = PlotView(11.0, 8.5);
    CHPGLDC dc(view, existing, settings, recorded.Prompts());
    DrawFixedDrawing(dc);
    EXPECT_FALSE(dc.Finish());
    EXPECT_EQ(recorded.errors, QStringList{QStringLiteral("Error opening %1\n\nNo such file or directory")
                                               .arg(settings.device)});
  }
  {
    // The folder goes away part-way: the failure is reported, and neither the
    // half plot nor the old file's replacement is left as a success.
    const QString folder = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/p.plt");
    Recorded recorded;
    CViewWorld view = PlotView(11.0, 8.5);
    CHPGLDC dc(view, target, Dialect(1), recorded.Prompts());
    DrawFixedDrawing(dc);
    // The context is still open and has its drawing, so what fails is the finishing and not the
    // opening.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_FALSE(dc.Finish());
    EXPECT_EQ(recorded.errors.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(target));
  }
  {
    // Overwriting with Yes replaces the file only when the plot is complete.
    Recorded recorded;
    // Recorded answers yes by default, and PlotFixedDrawing itself expects Finish to succeed. Its
    // context is gone on return, so the file can be read at once; the start and the end sequence
    // together show a whole plot.
    PlotFixedDrawing(existing, 1, recorded);
    EXPECT_TRUE(ReadAll(existing).startsWith("\x17.@;3: IN;"));
    EXPECT_TRUE(ReadAll(existing).endsWith("PU;SP;"));
  }
}

}  // namespace hpgl_plot_test
