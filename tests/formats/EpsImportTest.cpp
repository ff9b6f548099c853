// EPS line work read back: a table of one-operator-per-line texts, the stored
// plot of the HPGL writer drawn by hp2xx and flattened by pstoedit against
// its own HPGL import, and a curve's extents against ghostscript's bounding box.
#include "entities/CBezier.h"
#include "entities/CLine.h"
#include "formats/EpsImport.h"
#include "formats/HPGLImport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace eps_import_test {

// The shape in which expected and imported objects are compared: a letter for the class and the
// vertices in inches, in the order the object gives them.
struct Drawn {
  char kind;  // 'L' line, 'B' Bézier
  std::vector<CFPoint> points;
};

// The file is closed by the destructor of QFile on return, which also flushes it, so the path
// handed back names a complete file that an importer or another program can open. A failed open is
// recorded as a test failure, but the path is returned all the same.
QString WriteText(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return path;
}

std::vector<Drawn> DrawnOf(const CDrawObjectArray& objects) {
  std::vector<Drawn> drawn;
  for (const auto& object : objects) {
    // The letter comes from the cast alone: whatever is not a CBezier counts as 'L', so the vertex
    // counts compared later are what tells a two-point line from another shape.
    Drawn d{dynamic_cast<const CBezier*>(object.get()) ? 'B' : 'L', {}};
    for (int i = 0; i < object->GetVertexCount(); ++i)
      d.points.push_back(object->Vertex(i));
    drawn.push_back(d);
  }
  return drawn;
}

TEST(EpsImport, OperatorLinesBecomeLinesAndBeziers) {
  // The move to 100 100 stands before %%EndSetup on purpose. If the importer took it, the cases
  // without a move of their own would start at (100/72, 100/72) and not at the origin they expect.
  const QByteArray setup = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n100 100 m\n%%EndSetup\n";
  struct Case {
    const char* what;
    QByteArray body;
    std::vector<Drawn> expected;
  };
  // EPS counts in points of 1/72 inch and the drawing in inches. 172 is 100 + 72, so b lies
  // exactly one inch beyond a.
  const double a = 100 / 72.0, b = 172 / 72.0;
  // The current point runs through every expectation: an object starts where the one before it
  // ended. In the case of numbers from the next line, the bare l ends at (0, 2), with 144 / 72 as
  // its y, and the following line then runs from there to 216 / 72 = 3 on both axes. The word
  // closepath counts as a curve because of its first letter, so its six numbers are two control
  // points and the end.
  const Case cases[] = {
      {"move, line, curve",
       "100 100 m\n172 100 l\n172 172 100 172 100 100 c\n",
       {{'L', {{a, a}, {b, a}}}, {'B', {{b, a}, {b, b}, {a, b}, {a, a}}}}},
      // Capitals and any word starting with the operator's letter; blank lines.
      {"capitals and long operator names", "\n  100 100 M\n\n172 100 Lineto\n100 100 172 172 100 172 closepath\n",
       {{'L', {{a, a}, {b, a}}}, {'B', {{b, a}, {a, a}, {b, b}, {a, b}}}}},
      // A line before any move starts at the origin.
      {"line before a move", "72 72 l\n", {{'L', {{0, 0}, {1, 1}}}}},
      // Other operators are skipped; words that are no numbers read 0.
      {"other operators", "0.5 setlinewidth\nnewpath\nstroke\nx 72 l\n", {{'L', {{0, 0}, {0, 1}}}}},
      // Missing numbers come from the next line, whose rest is dropped.
      {"numbers from the next line", "l\n144 0 0 l\n216 216 l\n",
       {{'L', {{0, 0}, {0, 2}}}, {'L', {{0, 2}, {3, 3}}}}},
      // More than 32 words: the line is skipped, the import goes on.
      {"a line of too many words", QByteArray("1 ").repeated(33) + "l\n72 0 l\n", {{'L', {{0, 0}, {1, 0}}}}},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = WriteText(dir, "t.eps", setup + c.body);
    CDrawObjectArray objects;
    // The first two properties, 3 and 5, are read back below as the layer and the colour of every
    // object the case gives.
    const FileResult result = ImportEPSFile(path, EpsObjectProperties{3, 5, 2, 1}, objects);
    ASSERT_TRUE(result) << c.what;
    const std::vector<Drawn> drawn = DrawnOf(objects);
    // The sizes are asserted, not merely expected, because the loops below index both lists by the
    // same number; a shorter list would be read past its end.
    ASSERT_EQ(drawn.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].kind, c.expected[i].kind) << c.what << " object " << i;
      ASSERT_EQ(drawn[i].points.size(), c.expected[i].points.size()) << c.what << " object " << i;
      for (size_t k = 0; k < drawn[i].points.size(); ++k) {
        EXPECT_NEAR(drawn[i].points[k].x, c.expected[i].points[k].x, 1e-12) << c.what << " object " << i;
        EXPECT_NEAR(drawn[i].points[k].y, c.expected[i].points[k].y, 1e-12) << c.what << " object " << i;
      }
    }
    for (const auto& object : objects) {
      EXPECT_EQ(object->GetLayer(), 3) << c.what;
      EXPECT_EQ(object->GetColor(), COLORREF(5)) << c.what;
    }
  }
}

TEST(EpsImport, WithoutTheSetupEndOrTheFileNothingIsRead) {
  QTemporaryDir dir;
  CDrawObjectArray objects;
  // Without %%EndSetup the import still succeeds and simply gives no objects, unlike the missing
  // file below, which is a failure. The same array serves both calls, so the last check covers
  // them together.
  EXPECT_TRUE(ImportEPSFile(WriteText(dir, "n.eps", "100 100 m\n172 100 l\n"), {}, objects));
  EXPECT_TRUE(objects.IsEmpty());
  const QString missing = dir.filePath(QStringLiteral("missing.eps"));
  const FileResult result = ImportEPSFile(missing, {}, objects);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.ErrorText(), QStringLiteral("EPS file not found ") + missing);
  EXPECT_TRUE(objects.IsEmpty());
}

// Runs another program to its end and tells whether it exited with 0 within two minutes. A program
// that cannot be started also gives false, since there is nothing to wait for. The output is
// filled on success alone, standard output first and standard error after it; ghostscript's bbox
// device reports on standard error, so both are needed.
bool RunPeer(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitCode() != 0)
    return false;
  if (output)
    *output = process.readAllStandardOutput() + process.readAllStandardError();
  return true;
}

// A directed piece from a to b. The comparison below matches a with a and b with b, so a segment
// drawn the other way round would not pass.
struct Segment {
  CFPoint a, b;
};

double Distance(const CFPoint& p, const CFPoint& q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Reads the first two vertices of each object, so it is meant for arrays of lines; a curve would
// shrink to the piece between its start and its first control point. Order is kept, which the
// comparison by index relies on.
std::vector<Segment> SegmentsOf(const CDrawObjectArray& objects) {
  std::vector<Segment> segments;
  for (const auto& object : objects) {
    const Segment s{object->Vertex(0), object->Vertex(1)};
    if (Distance(s.a, s.b) > 1e-9)  // hp2xx starts each run with a zero-length draw
      segments.push_back(s);
  }
  return segments;
}

// The corner of the bounding box, its x and y taken separately, so it need not be an end of a
// segment. An empty list leaves both at 1e300.
CFPoint LowerLeft(const std::vector<Segment>& segments) {
  CFPoint low{1e300, 1e300};
  for (const Segment& s : segments)
    for (const CFPoint& p : {s.a, s.b}) {
      low.x = std::min(low.x, p.x);
      low.y = std::min(low.y, p.y);
    }
  return low;
}

// The stored plot drawn by hp2xx as EPS, flattened by pstoedit into one
// operator per line: the same segments as the plot's own import, within a
// point (hp2xx places the drawing at its page's corner, so both are compared
// from their lower left corners).
TEST(EpsImport, Hp2xxDrawingOfTheStoredPlotGivesItsSegments) {
  const QString hp2xx = QStandardPaths::findExecutable(QStringLiteral("hp2xx"));
  const QString pstoedit = QStandardPaths::findExecutable(QStringLiteral("pstoedit"));
  if (hp2xx.isEmpty() || pstoedit.isEmpty())
    GTEST_SKIP() << "hp2xx or pstoedit is not installed (scripts/setup-deps --test installs them)";
  // An unset variable reads as an empty string, which leaves a path from the root; the check on
  // the next line then stops the test with that path in the message.
  const QString plot = qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/print/fixed-dialect1.plt");
  ASSERT_TRUE(QFile::exists(plot)) << plot.toStdString();
  QTemporaryDir dir;
  const QString drawn = dir.filePath(QStringLiteral("drawn.eps"));
  const QString flat = dir.filePath(QStringLiteral("flat.eps"));
  // The order is fixed: pstoedit reads the file hp2xx has just written. The option -t keeps the
  // plot's true size, so the two results differ by a shift and need no scaling before they are
  // compared.
  ASSERT_TRUE(RunPeer(hp2xx, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("-m"), QStringLiteral("eps"),
                          QStringLiteral("-f"), drawn, plot}));
  ASSERT_TRUE(RunPeer(pstoedit, {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("ps"), drawn, flat}));

  CDrawObjectArray hpgl, eps;
  ASSERT_TRUE(ImportHPGLFile(plot, {}, hpgl));
  const FileResult read = ImportEPSFile(flat, {}, eps);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  const std::vector<Segment> expected = SegmentsOf(hpgl);
  const std::vector<Segment> actual = SegmentsOf(eps);
  // Guards against a hollow success: two empty lists would have equal sizes and skip the loop.
  ASSERT_GT(expected.size(), 100u);
  ASSERT_EQ(actual.size(), expected.size());
  const CFPoint e0 = LowerLeft(expected), a0 = LowerLeft(actual);
  constexpr double kPoint = 1.0 / 72.0;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Each end is taken relative to its own drawing's lower left corner. With a corner at (1, 2),
    // an end at (3, 5) is compared as (2, 3), whatever place the page gave it.
    const CFPoint ea{expected[i].a.x - e0.x, expected[i].a.y - e0.y};
    const CFPoint eb{expected[i].b.x - e0.x, expected[i].b.y - e0.y};
    const CFPoint aa{actual[i].a.x - a0.x, actual[i].a.y - a0.y};
    const CFPoint ab{actual[i].b.x - a0.x, actual[i].b.y - a0.y};
    EXPECT_LE(Distance(ea, aa), kPoint) << "segment " << i;
    EXPECT_LE(Distance(eb, ab), kPoint) << "segment " << i;
  }
}

// A curve's extents against the bounding box ghostscript draws it in.
TEST(EpsImport, CurveExtentsMatchGhostscriptsBoundingBox) {
  const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
  if (gs.isEmpty())
    GTEST_SKIP() << "ghostscript is not installed (scripts/setup-deps --test installs it)";
  QTemporaryDir dir;
  // A line width of 0 keeps the stroke's thickness out of the box. The straight piece to 320 180
  // sets the right edge, while the top edge belongs to the curve: it rises to about 367 points,
  // well below its control point at 500, so taking control points as extents would fail.
  const QString path = WriteText(dir, "curve.eps",
                                 "%!PS-Adobe-3.0 EPSF-3.0\n%%EndSetup\n0 setlinewidth\nnewpath\n"
                                 "100 100 moveto\n300 400 50 500 250 120 curveto\n250 120 moveto\n"
                                 "320 180 lineto\nstroke\nshowpage\n");
  QByteArray output;
  ASSERT_TRUE(RunPeer(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-sDEVICE=bbox"), path},
                  &output));
  const qsizetype at = output.indexOf("%%HiResBoundingBox:");
  ASSERT_GE(at, 0) << output.toStdString();
  // 19 is the length of the marker found above, so the slice runs from just after its colon to the
  // line's end. Collapsing the blanks before the split keeps empty pieces out of the four numbers.
  const QList<QByteArray> box = output.mid(at + 19, output.indexOf('\n', at) - at - 19).simplified().split(' ');
  ASSERT_EQ(box.size(), 4);

  CDrawObjectArray objects;
  ASSERT_TRUE(ImportEPSFile(path, {}, objects));
  // One curve and one line; the second moveto, to the point the curve ended at, makes no object.
  ASSERT_EQ(objects.GetSize(), 2);
  double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
  for (const auto& object : objects) {
    const bool curve = dynamic_cast<const CBezier*>(object.get()) != nullptr;
    // The extremes of a straight line are its ends, so one step, i = 0 and i = 1, is enough. A
    // curve may turn between its ends and is sampled at 20001 values of t, both ends included.
    const int steps = curve ? 20000 : 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = double(i) / steps, u = 1 - t;
      CFPoint p = object->Vertex(curve ? 0 : (i == 0 ? 0 : 1));
      if (curve) {
        const CFPoint p0 = object->Vertex(0), p1 = object->Vertex(1), p2 = object->Vertex(2), p3 = object->Vertex(3);
        // The cubic Bézier formula. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which puts y
        // at 12.5 + 150 + 187.5 + 15 = 365 points.
        p = {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
             u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
      }
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  }
  // The device's grid is a few thousandths of an inch.
  constexpr double kWithin = 0.01;
  EXPECT_NEAR(left, box[0].toDouble() / 72, kWithin);
  EXPECT_NEAR(bottom, box[1].toDouble() / 72, kWithin);
  EXPECT_NEAR(right, box[2].toDouble() / 72, kWithin);
  EXPECT_NEAR(top, box[3].toDouble() / 72, kWithin);
}

}  // namespace eps_import_test
