// Linetype stroking, recorded as the world pieces handed to the device
// context: dots, dashes and centring of plain patterns, the pattern running
// on round vertices, scale, the fallbacks to solid lines, and an arc entity
// drawn through its linetype.
#include "drawing/LinetypeStroker.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/BuiltInLinetypes.h"
#include "entities/CArc.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "geometry/CFTransform.h"
#include "platform/RecordingDeviceContext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The order of the ends is kept as the stroker passed it, so a test can tell a closing stub, which
// runs backwards from the path's end, from a dash running forwards.
struct Piece {
  CFPoint a;
  CFPoint b;
  double Length() const { return PointDistance(a, b); }
};

// Records every piece in world units instead of drawing it.
class RecordingWorldDC : public CWorldDC {
public:
  using CWorldDC::CWorldDC;
  // The piece is stored before the callback runs, and the callback runs while the stroker is still
  // inside its path. The nesting test depends on that moment.
  void DrawLine(const CFPoint& a, const CFPoint& b, int /*adjust*/) override {
    pieces.push_back({a, b});
    if (onDraw)
      onDraw();
  }
  // Kept in call order, because tests compare pieces by index and read the first and last as the
  // path's start and end.
  std::vector<Piece> pieces;
  std::function<void()> onDraw;
};

struct Stretch {
  double from;
  double to;
};

// The drawn stretches of a path along the x axis, touching pieces merged.
std::vector<Stretch> StretchesAlongX(const std::vector<Piece>& pieces) {
  // Only x counts here, and min and max turn pieces drawn backwards round, so from never exceeds
  // to.
  std::vector<Stretch> runs;
  for (const Piece& piece : pieces)
    runs.push_back({std::min(piece.a.x, piece.b.x), std::max(piece.a.x, piece.b.x)});
  // Sorting comes first because the merge compares a run only with the last merged one. Pieces 0
  // to 0.5, 0.5 to 0.7 and a backward stub 0.7 to 0.69 become one stretch 0 to 0.7; taking the
  // larger end keeps a run lying inside another from shortening it.
  std::sort(runs.begin(), runs.end(), [](const Stretch& l, const Stretch& r) { return l.from < r.from; });
  std::vector<Stretch> merged;
  for (const Stretch& run : runs) {
    if (!merged.empty() && run.from <= merged.back().to + 1e-9)
      merged.back().to = std::max(merged.back().to, run.to);
    else
      merged.push_back(run);
  }
  return merged;
}

// Overlapping pieces count twice, unlike in StretchesAlongX, so the sum can slightly exceed the
// ink on the path.
double TotalLength(const std::vector<Piece>& pieces) {
  double total = 0.0;
  for (const Piece& piece : pieces)
    total += piece.Length();
  return total;
}

// Solid means one piece per segment, in path order and direction. A single stretch split in two,
// or an added end stub, already fails the count.
bool IsSolid(const std::vector<Piece>& pieces, std::span<const CFPoint> path) {
  if (pieces.size() != path.size() - 1)
    return false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].a != path[i] || pieces[i].b != path[i + 1])
      return false;
  }
  return true;
}

class LinetypeStroker : public testing::Test {
protected:
  void SetUp() override {
    // The settings outlive a test, so the old values are saved before anything that can fail:
    // GoogleTest runs TearDown even when an assertion ends SetUp early.
    Settings& configuration = *GetSettingValues();
    m_savedScale = configuration.LineTypeScale;
    m_savedFallback = configuration.DitherLtypeIndex;
    configuration.LineTypeScale = 1.0;
    configuration.DitherLtypeIndex = 9;

    const QString path = m_folder.filePath(QStringLiteral("Linetypes.lst"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuiltInLinetypeList());
    // Closing flushes the buffered text; the loader opens the same path by name and could
    // otherwise find the list incomplete.
    file.close();
    ASSERT_TRUE(Linetypes().LoadPlainList(path));
    LinetypeFileLine fence;
    fence.Name = QStringLiteral("FENCE");
    fence.Symbolic = 1;
    // Positive lengths are drawn and negative ones are gaps, as in the plain patterns passed to
    // StrokePlainPattern below.
    fence.Dashes = {DashStruct(0.5), DashStruct(-0.5)};
    Linetypes().AppendDrawingLinetype(fence);  // number 81

    m_view.resolution = 96.0;
    m_view.SetMargin(0);
    // At 96 pixels per inch this is 10 by 5 inches, the same figures SetZoom divides. A zoom of 2
    // therefore shows 5 by 2.5 units, and an output length in inches is halved to get drawing
    // units.
    m_view.SetDeviceRect({0, 0, 960, 480});
    SetZoom(2.0);
  }
  void TearDown() override {
    GetSettingValues()->LineTypeScale = m_savedScale;
    GetSettingValues()->DitherLtypeIndex = m_savedFallback;
  }

  CLinetypeMgr& Linetypes() { return m_context.Linetypes(); }
  // Inches of output per drawing unit.
  void SetZoom(double zoom) { m_view.SetWorldRect(CFRect(0, 0, 10.0 / zoom, 5.0 / zoom)); }

  // A fresh context per call keeps the pieces of one path apart from the next. No owner is passed,
  // which is what the symbolic case in FallsBackToSolidLines relies on.
  std::vector<Piece> Draw(std::span<const CFPoint> path, const char* name, int number) {
    RecordingWorldDC dc(m_output, m_view);
    DrawLinetypedPath(dc, path, QString::fromLatin1(name), number, nullptr);
    return dc.pieces;
  }

  CViewWorld m_view;
  RecordingDeviceContext m_output;

private:
  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  // Must stay declared after m_context: it is built from that object and, as members are destroyed
  // in reverse order, goes away before it.
  ScopedDrawObjectContext m_scope{m_context};
  double m_savedScale = 0.0;
  int m_savedFallback = 0;
};

}  // namespace

TEST(PolylineWalker, StepsStopAtEveryVertex) {
  const CFPoint path[] = {{0, 0}, {1, 0}, {1, 1}};
  PolylineWalker walker(path);
  CFPoint point;
  ASSERT_TRUE(walker.First(point));
  EXPECT_EQ(point, CFPoint(0, 0));
  ASSERT_TRUE(walker.Next(point, 0.4, point));
  EXPECT_EQ(point, CFPoint(0.4, 0));
  EXPECT_EQ(walker.GetCurrentVertex(), 0);
  // From 0.4 a step of 0.8 would reach 1.2, but it is cut at the vertex at 1. The remaining 0.4 is
  // not carried over; the caller has to step again.
  ASSERT_TRUE(walker.Next(point, 0.8, point));
  EXPECT_EQ(point, CFPoint(1, 0)) << "a step never passes a vertex";
  EXPECT_EQ(walker.GetCurrentVertex(), 1);
  ASSERT_TRUE(walker.Next(point, 0.5, point));
  EXPECT_EQ(point, CFPoint(1, 0.5));
  ASSERT_TRUE(walker.Next(point, 10, point));
  EXPECT_EQ(point, CFPoint(1, 1));
  // Standing on the last vertex there is nothing left to walk, so the result is false instead of a
  // repeated end point.
  EXPECT_FALSE(walker.Next(point, 1, point));
  PolylineWalker empty({});
  EXPECT_FALSE(empty.First(point));
}

TEST_F(LinetypeStroker, DeviceDotsKeepTheirScreenSpacingAndEndInAShortStub) {
  const CFPoint path[] = {{0, 0}, {1, 0}};
  const double dot = 0.00875 / 2.0;
  const std::vector<Piece> pieces = Draw(path, "DOTD", 9);
  // About 40 dots fit, 1 / 0.025. The check also guards the indexing and the unsigned size
  // arithmetic below.
  ASSERT_GT(pieces.size(), 30u);
  // Dots every 0.05 inch of output at a zoom of 2, the first at the start.
  EXPECT_NEAR(pieces[0].a.x, 0.0, 1e-4);
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    EXPECT_NEAR(pieces[i].Length(), dot, 1e-12) << i;
    // The first dot has no predecessor, and the last dot before the stub is left out of the
    // spacing check; the stub itself is outside the loop.
    if (i > 0 && i + 1 < pieces.size() - 1) {
      EXPECT_NEAR(pieces[i].a.x - pieces[i - 1].a.x, 0.025, 3e-5) << i;
    }
  }
  // The stub runs back from the end, 0.9 dot lengths for this linetype.
  EXPECT_EQ(pieces.back().a, CFPoint(1, 0));
  EXPECT_NEAR(pieces.back().b.x, 1.0 - 0.9 * dot, 1e-12);
}

TEST_F(LinetypeStroker, CentredPatternsCarryEqualPartDashesAtBothEnds) {
  const CFPoint path[] = {{0, 0}, {1, 0}};
  const std::vector<Piece> pieces = Draw(path, "DASHDOTD", 5);
  const std::vector<Stretch> runs = StretchesAlongX(pieces);
  // Dashes of 0.164 and dots at a zoom of 2: the lead plus half a dash at each end.
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_NEAR(runs.front().from, 0.0, 1e-12);
  EXPECT_NEAR(runs.back().to, 1.0, 1e-12);
  const double dash = 0.3281 / 2.0;
  const double pattern = dash + 2.0 * 0.0938 / 2.0;
  // Three patterns of 0.25785 fit in the path, leaving a lead of 0.113225 at each end. With half a
  // dash, 0.082025, the first stretch ends near 0.19525. Two such ends, two whole dashes and three
  // dots make the seven stretches.
  EXPECT_NEAR(runs.front().to, (1.0 - 3.0 * pattern) / 2.0 + dash / 2.0, 2e-5);
  // Each finished element runs 0.00001 long, which the ends absorb.
  EXPECT_NEAR(runs.front().to - runs.front().from, runs.back().to - runs.back().from, 2e-4);
  int dots = 0;
  for (const Stretch& run : runs)
    dots += std::fabs(run.to - run.from - 0.00875 / 2.0) < 1e-9 ? 1 : 0;
  EXPECT_EQ(dots, 3);

  // Shorter than one pattern: the lead and half the first dash cover it all.
  const CFPoint shortPath[] = {{0, 0}, {0.5, 0}};
  // No whole 1.0 pattern fits in 0.5, so the lead is 0.25 and half the dash adds 0.325: together
  // 0.575, past the path's end.
  const std::vector<Stretch> shortRuns = StretchesAlongX(Draw(shortPath, "DASHED", 42));
  ASSERT_EQ(shortRuns.size(), 1u);
  EXPECT_NEAR(shortRuns[0].from, 0.0, 1e-12);
  EXPECT_NEAR(shortRuns[0].to, 0.5, 1e-12);
}

TEST_F(LinetypeStroker, PatternRunsOnRoundVerticesAndFollowsTheMultiplier) {
  const CFPoint path[] = {{0, 0}, {0.5, 0}, {0.5, 2}};
  const double dashed[] = {0.65, -0.35};
  struct Case {
    double multiplier;
    std::vector<Piece> expected;
  };
  // Distances run along the path, 2.5 in all. At multiplier 1 dashes start at 0, 1 and 2, which is
  // y 0.5 and 1.5 after the corner; at 2 the dash is 1.3 and the gap 0.7, so the second starts at
  // 2. The last dash is cut at the end, and a dash crossing the corner gives two pieces.
  const Case cases[] = {
      // The first dash bends round the corner and keeps its length of 0.65.
      {1.0, {{{0, 0}, {0.5, 0}}, {{0.5, 0}, {0.5, 0.15}}, {{0.5, 0.5}, {0.5, 1.15}}, {{0.5, 1.5}, {0.5, 2}}}},
      {2.0, {{{0, 0}, {0.5, 0}}, {{0.5, 0}, {0.5, 0.8}}, {{0.5, 1.5}, {0.5, 2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    GetSettingValues()->LineTypeScale = c.multiplier;
    RecordingWorldDC dc(m_output, m_view);
    StrokePlainPattern(dc, path, false, 2, dashed, false, 42);
    // Without centring the path ends in the stub of three dot lengths.
    ASSERT_EQ(dc.pieces.size(), c.expected.size() + 1);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(dc.pieces[i].a.x, c.expected[i].a.x, 1e-4) << i;
      EXPECT_NEAR(dc.pieces[i].a.y, c.expected[i].a.y, 1e-4) << i;
      EXPECT_NEAR(dc.pieces[i].b.x, c.expected[i].b.x, 1e-4) << i;
      EXPECT_NEAR(dc.pieces[i].b.y, c.expected[i].b.y, 1e-4) << i;
    }
    EXPECT_EQ(dc.pieces.back().a, CFPoint(0.5, 2));
    // Three dot lengths are 0.013125 at this zoom, so the stub ends at y 1.986875.
    EXPECT_NEAR(dc.pieces.back().b.y, 2.0 - 3.0 * 0.00875 / 2.0, 1e-12);
  }
}

TEST_F(LinetypeStroker, FallsBackToSolidLines) {
  const CFPoint path[] = {{0, 0}, {1, 0}, {1, 1}};
  struct Case {
    const char* label;
    const char* name;
    int number;
    double zoom;
    bool solid;
  };
  // The name is tried first and the number serves only when the name is unknown. The two far zooms
  // bracket the visibility limit: the 1.0 pattern of DASHED measures 0.005 inch of output in one
  // and 0.02 in the other.
  const Case cases[] = {
      {"continuous", "CONTINUOUS", 0, 2.0, true},
      {"world pattern zoomed far out", "DASHED", 42, 0.005, true},
      {"world pattern just large enough to show", "DASHED", 42, 0.02, false},
      {"unknown name, valid plain number", "NOSUCH", 42, 2.0, false},
      {"unknown name, number out of range", "NOSUCH", 500, 2.0, true},
      {"unknown name, symbolic number", "NOSUCH", 81, 2.0, true},
      {"symbolic linetype without an owner to take properties from", "FENCE", 0, 2.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetZoom(c.zoom);
    const std::vector<Piece> pieces = Draw(path, c.name, c.number);
    EXPECT_EQ(IsSolid(pieces, path), c.solid);
  }
  SetZoom(2.0);
  EXPECT_TRUE(Draw(std::span<const CFPoint>(path, 1), "DASHED", 42).empty()) << "one point draws nothing";
}

TEST_F(LinetypeStroker, PatternsThatCannotBeWalkedAreDrawnSolid) {
  const CFPoint path[] = {{0, 0}, {1, 0}};
  const double zeros[] = {0.0, 0.0};
  const double notANumber[] = {0.5, std::nan("")};
  const double infinite[] = {0.5, -INFINITY};
  // The arrays decay to pointers here, so the count of 2 in the call must match their length. A
  // zero total would never advance along the path, and NaN or infinity gives no usable position.
  for (const double* lengths : {zeros, notANumber, infinite}) {
    RecordingWorldDC dc(m_output, m_view);
    StrokePlainPattern(dc, path, true, 2, lengths, true, 3);
    EXPECT_TRUE(IsSolid(dc.pieces, path));
  }
  // A fine pattern on a long path passes the piece limit and is drawn solid over it.
  const CFPoint longPath[] = {{0, 0}, {1000, 0}};
  RecordingWorldDC dc(m_output, m_view);
  const double fine[] = {0.071, -0.071};
  StrokePlainPattern(dc, longPath, true, 2, fine, true, 12);
  // Dashes already sent to the device cannot be taken back, so the whole segment follows them as
  // the last piece. More than one piece shows that the pattern was started.
  ASSERT_GT(dc.pieces.size(), 1u);
  EXPECT_LT(dc.pieces.size(), 10100u);
  EXPECT_EQ(dc.pieces.back().a, longPath[0]);
  EXPECT_EQ(dc.pieces.back().b, longPath[1]);
}

TEST_F(LinetypeStroker, NestedPathsAndInheritedLinetypesDrawSolid) {
  const CFPoint path[] = {{0, 0}, {2, 0}};
  const CFPoint symbol[] = {{0, 1}, {2, 1}};
  RecordingWorldDC dc(m_output, m_view);
  std::vector<Piece> nested;
  dc.onDraw = [&] {
    // The callback fires again for later outer pieces; this guard lets only the first draw the
    // inner path. The inner context has no callback, so nothing recurses.
    if (!nested.empty())
      return;
    RecordingWorldDC inner(m_output, m_view);
    DrawLinetypedPath(inner, symbol, QStringLiteral("DASHED"), 42, nullptr);
    nested = inner.pieces;
  };
  DrawLinetypedPath(dc, path, QStringLiteral("DASHED"), 42, nullptr);
  EXPECT_TRUE(IsSolid(nested, symbol)) << "a path drawn inside another is solid";
  EXPECT_GT(StretchesAlongX(dc.pieces).size(), 1u) << "the outer path keeps its pattern";

  RecordingWorldDC member(m_output, m_view);
  // Index 0 set on the context overrides the DASHED name and number 42 given in the call below.
  member.SetLinetypeIndex(0);
  DrawLinetypedLine(member, QStringLiteral("DASHED"), 42, path[0], path[1], nullptr);
  EXPECT_TRUE(IsSolid(member.pieces, path)) << "a component's inherited CONTINUOUS wins";
}

TEST_F(LinetypeStroker, ArcEntityIsStrokedAlongItsChords) {
  // A half circle of radius 2 about the origin in DASHED (0.65 dash, 0.35 space).
  CArc arc(CFPoint(2, 0), CFPoint(0, 2), CFPoint(-2, 0), 0, 0, 0, 42);
  RecordingWorldDC dc(m_output, m_view);
  ASSERT_EQ(arc.DrawLineTyped(&dc, GetIdentityMatrix()), 1);
  const double length = 2.0 * M_PI;
  const double drawn = TotalLength(dc.pieces);
  // Dashes cover 0.65 of each pattern, about 4.08 of the arc's 6.28. The bounds leave room for the
  // fitting at the ends and for chords being shorter than the arc.
  EXPECT_GT(drawn, 0.6 * length);
  EXPECT_LT(drawn, 0.75 * length);
  for (const Piece& piece : dc.pieces) {
    // Points on a chord lie slightly inside the circle, so the tolerance also limits how coarse
    // the chords may be.
    EXPECT_NEAR(VectorLength(piece.a), 2.0, 0.01);
    EXPECT_NEAR(VectorLength(piece.b), 2.0, 0.01);
  }
  EXPECT_NEAR(dc.pieces.front().a.x, 2.0, 1e-9);
  // The last piece runs forward to the arc's end point, so a dash closes the arc and no backward
  // stub follows it.
  EXPECT_NEAR(dc.pieces.back().b.x, -2.0, 1e-9);
}
