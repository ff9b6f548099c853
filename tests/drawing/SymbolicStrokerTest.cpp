// Symbolic linetypes: where symbols and texts land along lines, corners and
// arcs (stations, angles, sizes) under every scale and unit rule, the pieces
// an explosion gives, the line under a symbol, the end of the path cutting the
// last symbol, and missing symbols reported without a message box.
#include "drawing/SymbolicStroker.h"

#include "components/CComponentDefinition.h"
#include "display/PaintWarnings.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CWorldDC.h"
#include "drawing/LinetypeStroker.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CFontChar.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CNativeFont.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "geometry/CFTransform.h"
#include "platform/RecordingDeviceContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Runs the symbolic stroker on small hand-calculated paths and compares what it draws or collects
// with expected stations, a station being the middle of the run a symbol takes on the path. The
// fixture builds a context with a document, a linetype table, a two-stroke arrow and a two-letter
// font; its tests parse a pattern with Linetype, give it to a polyline from Owner, and pass owner
// and path to a collector or a recording device context. Colour tells symbols from dashes in the
// result. Scales live in the global settings, so savers keep the old values, and paint warnings
// are emptied around the fixture's tests.
constexpr double kSymbolPi = std::numbers::pi;
// The K=3 in the patterns gives symbol pieces this colour. It must differ from kOwnerColor, which
// the dashes take, because the tests sort pieces by it.
constexpr int kSymbolColor = 3;
constexpr int kOwnerColor = 1;
constexpr int kPieceLayer = 5;

// Turns radians into degrees from about 0 up to 360, so directions can be compared as numbers:
// -pi/2 becomes 270. The bounds are shifted down by 1e-6 so that rounding noise on either side of
// zero stays near 0: 359.9999999 becomes -0.0000001 instead of missing an expected 0 by a full
// turn.
double SymbolDegrees(double radians) {
  double degrees = radians * 180.0 / kSymbolPi;
  while (degrees < -1e-6)
    degrees += 360.0;
  while (degrees >= 360.0 - 1e-6)
    degrees -= 360.0;
  return degrees;
}

// A document that keeps definitions and serves component files from a
// pretend folder, noting every name it was asked to read.
class SymbolFileDocument : public HeadlessDocument {
public:
  CComponentDefinition* FindComponentDefinition(const QString& name) override { return definitions.Find(name); }
  CComponentDefinition* LoadComponentDefinition(const QString& name, const QString& folder) override {
    // The request is noted before the lookup, so a name with no file is recorded too.
    fileRequests.append(name);
    requestFolders.append(folder);
    if (!files.contains(name, Qt::CaseInsensitive))
      return nullptr;
    auto definition = std::make_unique<CComponentDefinition>(name);
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(2, 0)), true);
    // The definition is moved into the list here, so the result has to be looked up again by name.
    // From now on FindComponentDefinition finds it as well.
    definitions.Add(std::move(definition));
    return definitions.Find(name);
  }
  ComponentDefList definitions;
  QStringList files;
  QStringList fileRequests;
  // Grows in step with fileRequests, but a test that clears just fileRequests leaves the folders
  // of earlier requests here.
  QStringList requestFolders;
};

// Records every line piece in world units.
class PieceRecordingDC : public CWorldDC {
public:
  using CWorldDC::CWorldDC;
  // Nothing is passed on to the device; the pieces are kept in drawing order, which the tests on
  // merged stretches rely on.
  void DrawLine(const CFPoint& a, const CFPoint& b, int /*adjust*/) override { pieces.push_back({a, b}); }
  std::vector<std::pair<CFPoint, CFPoint>> pieces;
};

// Counts the pieces and keeps the last.
class PieceCountingDC : public CWorldDC {
public:
  using CWorldDC::CWorldDC;
  void DrawLine(const CFPoint& a, const CFPoint& b, int /*adjust*/) override {
    // A count and the last piece keep memory constant where a test allows about a million pieces.
    ++count;
    last = {a, b};
  }
  int count = 0;
  std::pair<CFPoint, CFPoint> last;
};

// A character drawn as one stroke across its cell.
std::unique_ptr<CFontChar> GlyphStroke(double width) {
  auto definition = std::make_unique<CFontChar>();
  // The stroke gives the glyph extents of width by 1, so A and B together are 0.6 + 0.7 = 1.3 wide
  // before a pattern fits them to its size.
  definition->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(width, 1.0), 0, 0, 0, 0), true);
  return definition;
}

class SymbolicStroker : public testing::Test {
protected:
  // Sets known scales and fills the tables. The savers are members, so they already hold the old
  // values when this body overwrites the settings.
  SymbolicStroker() : m_scope(m_context) {
    m_context.SetCurrentDocument(&m_doc);
    Settings& settings = *GetSettingValues();
    settings.LineTypeScale = 1.0;
    settings.UseSymbolicLineTypeScale = 0;
    settings.SymbolicLineTypeScale = 1.0;
    settings.DitherLtypeIndex = 9;
    TakePaintWarnings();
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    // Appended first, it takes number 0, which exploded pieces and the plain owner refer to.
    m_context.Linetypes().AppendLinetype(continuous);

    // ARROW: a head from (0, -0.5) to the tip (1, 0) and back to (0, 0.5):
    // extents (0, -0.5)-(1, 0.5), so the tip lies half a length ahead of the station.
    auto arrow = std::make_unique<CComponentDefinition>(QStringLiteral("ARROW"));
    // The order and direction of the two strokes matter: the tests read the tip as vertex 1 of a
    // symbol's first stroke.
    arrow->AddObject(std::make_unique<CLine>(CFPoint(0, -0.5), CFPoint(1, 0)), true);
    arrow->AddObject(std::make_unique<CLine>(CFPoint(1, 0), CFPoint(0, 0.5)), true);
    m_doc.definitions.Add(std::move(arrow));

    const QString folder = m_fontFolder.path() + QLatin1Char('/');
    auto font = std::make_unique<CNativeFont>(QStringLiteral("MAIN"));
    font->SetChar('A', GlyphStroke(0.6));
    font->SetChar('B', GlyphStroke(0.7));
    // The font list loads from a folder, so the file must be written before Load looks there.
    font->WriteFile(folder + QStringLiteral("MAIN.zqf"));
    m_fonts.GetFontsList().Load(folder);
  }
  ~SymbolicStroker() override { TakePaintWarnings(); }

  // A new symbolic linetype of the pattern line; its number.
  int Linetype(const QString& pattern) {
    // The counter makes a new name at each call, so the lookup below finds this record and not one
    // from an earlier case of the same test.
    LinetypeFileLine record;
    const QString name = QStringLiteral("SYM%1").arg(++m_linetypes);
    CLinetypeMgr::ParseLinetypeLine(record, QStringLiteral("*%1,test").arg(name), pattern);
    m_context.Linetypes().AppendDrawingLinetype(record);
    // If the lookup failed, the expectation would report it and the number would stay 0, the
    // continuous linetype.
    int index = 0;
    EXPECT_TRUE(m_context.Linetypes().FindLinetype(name, 0, index));
    return index;
  }

  // A polyline owner in that linetype.
  std::unique_ptr<CDrawObject> Owner(const std::vector<CFPoint>& points, int linetype) {
    // The owner supplies linetype and colour. The collectors take the path as a separate argument,
    // so callers pass the same points to both.
    auto owner = std::make_unique<CComplexCurve>(points, 0, COLORREF(0), 0, 0);
    owner->SetCurveType(CComplexCurve::kBulgePolyline);
    owner->SetColorIndex(kOwnerColor);
    owner->SetLineType(linetype);
    return owner;
  }

  // Must stay ahead of m_scope, which is constructed from it.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  SymbolFileDocument m_doc;
  QTemporaryDir m_fontFolder;
  ScopedFontServices m_fonts;
  CTemp::Saver<double> m_lineTypeScale{&GetSettingValues()->LineTypeScale};
  CTemp::Saver<double> m_symbolicScale{&GetSettingValues()->SymbolicLineTypeScale};
  CTemp::Saver<int> m_useSymbolicScale{&GetSettingValues()->UseSymbolicLineTypeScale};
  CTemp::Saver<int> m_fallbackLinetype{&GetSettingValues()->DitherLtypeIndex};
  int m_linetypes = 0;
};

// The expected place of a symbol: the middle of its run, and its direction in the range
// SymbolDegrees gives.
struct SymbolStation {
  double x;
  double y;
  double degrees;
};

// Half a circle about the origin, counter-clockwise from (radius, 0) to (-radius, 0), as chords +
// 1 points. With radius 2 the path is about 6.28 long, room for four repetitions of 1.5.
std::vector<CFPoint> ArcChords(double radius, int chords) {
  std::vector<CFPoint> points;
  for (int i = 0; i <= chords; ++i) {
    const double a = kSymbolPi * i / chords;
    points.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return points;
}

// The chord midpoint of a run along a circle about the origin from s0 to s1 and its direction.
SymbolStation ChordOnCircle(double radius, double s0, double s1) {
  // An arc length over the radius is an angle: on radius 2 the run from 1.0 to 1.5 goes from 0.5
  // to 0.75 rad. The middle of its chord lies 2 * cos(0.125) = 1.984 from the centre, slightly
  // inside the circle, and its direction is about 125.8 degrees.
  const CFPoint a(radius * std::cos(s0 / radius), radius * std::sin(s0 / radius));
  const CFPoint b(radius * std::cos(s1 / radius), radius * std::sin(s1 / radius));
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, SymbolDegrees(PointAngle(a, b))};
}

}  // namespace

// The reported points are checked against the stations, while direction and size are read from the
// arrow strokes themselves, so a symbol in the right place but turned or scaled wrongly still
// fails.
TEST_F(SymbolicStroker, SymbolsLandAtTheirStationsAlongLinesCornersAndArcs) {
  const std::vector<CFPoint> line = {{0, 0}, {4.6, 0}};
  // The path is 5 long with its bend at 2. Under dashArrow the second dash runs from 1.5 to 2.5
  // round the vertex and the next symbol from 2.5 to 3, which is y 0.5 to 1 on the second leg,
  // hence the station (2, 0.75).
  const std::vector<CFPoint> corner = {{0, 0}, {2, 0}, {2, 3}};
  const std::vector<CFPoint> arc = ArcChords(2.0, 400);
  const QString dashArrow = QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5,K=3]");
  struct Case {
    const char* what;
    QString pattern;
    std::vector<CFPoint> path;
    double lineTypeScale;
    double symbolicScale;  // 0: the switch off
    SymbolicZoom zoom;
    bool useViewScale;
    // For a run across the vertex the station is the middle of the chord between its ends: 1.8 to
    // 2.2 goes from (1.8, 0) to (2, 0.2), so (1.9, 0.1) at 45 degrees. The symbol still keeps its
    // full length of 0.4.
    std::vector<SymbolStation> stations;
    double tipReach;  // station to arrow tip: half the symbol's length
    double tolerance;
  };
  // Scale 2 with symbolic scale 0.5 gives dashes of 2 and symbols of 0.25, so the first symbol is
  // at 2 + 0.125. Device sizes are divided by the zoom: 0.5 / 0.5 = 1 for the view, 0.5 / 0.25 = 2
  // for the extents. Centred, three repetitions fill 4.5 of 4.6 and the spare 0.1 is split between
  // the ends: 0.05 + 1.25 = 1.3. On a path of 1.7 the symbol keeps its 0.5 and the two dashes
  // share 1.2, so its middle is at 0.6 + 0.25.
  const std::vector<Case> cases = {
      {"line", dashArrow, line, 1, 0, {}, true, {{1.25, 0, 0}, {2.75, 0, 0}, {4.25, 0, 0}}, 0.25, 1e-4},
      {"corner: the dash bends, the symbols turn", dashArrow, corner, 1, 0, {}, true,
       {{1.25, 0, 0}, {2, 0.75, 90}, {2, 2.25, 90}}, 0.25, 1e-4},
      {"a symbol across the vertex sits on the chord of its run", QStringLiteral("WORLD-U,1.8,[C=ARROW,S=0.4,K=3]"),
       corner, 1, 0, {}, true, {{1.9, 0.1, 45}, {2, 2.2, 90}}, 0.2, 1e-4},
      {"arc", dashArrow, arc, 1, 0, {}, true,
       {ChordOnCircle(2, 1.0, 1.5), ChordOnCircle(2, 2.5, 3.0), ChordOnCircle(2, 4.0, 4.5), ChordOnCircle(2, 5.5, 6.0)}, 0.25, 2e-3},
      {"linetype multiplier", dashArrow, {{0, 0}, {7.2, 0}}, 2, 0, {}, true, {{2.5, 0, 0}, {5.5, 0, 0}}, 0.5, 1e-4},
      {"symbolic scale for the symbols only", dashArrow, {{0, 0}, {7.2, 0}}, 2, 0.5, {}, true,
       {{2.125, 0, 0}, {4.375, 0, 0}, {6.625, 0, 0}}, 0.125, 1e-4},
      {"device units at the view's zoom", QStringLiteral("DEVICE-U,0.5,[C=ARROW,S=0.25,K=3]"), line, 1, 0,
       {0.5, 0.25}, true, {{1.25, 0, 0}, {2.75, 0, 0}, {4.25, 0, 0}}, 0.25, 1e-4},
      {"device units at the zoom of the extents", QStringLiteral("DEVICE-U,0.5,[C=ARROW,S=0.25,K=3]"), line, 1, 0,
       {0.5, 0.25}, false, {{2.5, 0, 0}}, 0.5, 1e-4},
      {"centred: equal leads at both ends", QStringLiteral("WORLD-C,1.0,[C=ARROW,S=0.5,K=3]"), line, 1, 0, {},
       true, {{1.3, 0, 0}, {2.8, 0, 0}, {4.3, 0, 0}}, 0.25, 1e-4},
      {"shorter than one repetition: the dashes stretch",
       QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5,K=3],1.0"), {{0, 0}, {1.7, 0}}, 1, 0, {}, true,
       {{0.85, 0, 0}}, 0.25, 1e-4},
      {"right to left", dashArrow, {{4.6, 0}, {0, 0}}, 1, 0, {}, true,
       {{3.35, 0, 180}, {1.85, 0, 180}, {0.35, 0, 180}}, 0.25, 1e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetSettingValues()->LineTypeScale = c.lineTypeScale;
    GetSettingValues()->UseSymbolicLineTypeScale = c.symbolicScale > 0 ? 1 : 0;
    // With the switch off this writes 0, so if the value were applied regardless, the arrows would
    // collapse and the reach check would fail.
    GetSettingValues()->SymbolicLineTypeScale = c.symbolicScale;
    auto owner = Owner(c.path, Linetype(c.pattern));
    CDrawObjectArray pieces;
    std::vector<CFPoint> placed;
    ASSERT_TRUE(CollectSymbolicPieces(*owner, c.path, c.zoom, c.useViewScale, kPieceLayer, pieces, &placed));
    std::vector<CLine*> heads;
    for (const auto& piece : pieces) {
      if (piece->GetColorIndex() == kSymbolColor) {
        // The type is asserted before the cast below relies on it.
        ASSERT_EQ(piece->GetTypeCode(), EntityType::kLine);
        heads.push_back(static_cast<CLine*>(piece.get()));
      }
    }
    ASSERT_EQ(placed.size(), c.stations.size());
    // An arrow has two strokes. The counts are asserted first because the loop indexes both lists
    // by station.
    ASSERT_EQ(heads.size(), 2 * c.stations.size());
    for (size_t i = 0; i < c.stations.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(placed[i].x, c.stations[i].x, c.tolerance);
      EXPECT_NEAR(placed[i].y, c.stations[i].y, c.tolerance);
      // Relies on pieces coming in path order with the strokes as defined: entry 2 * i is then the
      // lower stroke of symbol i, and its vertex 1 the tip.
      CFPoint tip = heads[2 * i]->Vertex(1);
      EXPECT_NEAR(SymbolDegrees(PointAngle(placed[i], tip)), c.stations[i].degrees, 0.05);
      EXPECT_NEAR(PointDistance(placed[i], tip), c.tipReach, 1e-6);
    }
  }
}

TEST_F(SymbolicStroker, PrintingSizesDeviceUnitsWithTheGivenScale) {
  const std::vector<CFPoint> line = {{0, 0}, {4.6, 0}};
  auto owner = Owner(line, Linetype(QStringLiteral("DEVICE-U,0.5,[C=ARROW,S=0.25,K=3]")));
  // At scale 0.5 the dash is 0.5 / 0.5 = 1 and the symbol 0.25 / 0.5 = 0.5, so symbols sit at
  // 1.25, 2.75 and 4.25. At 0.25 both sizes double and one symbol fits, at 2 + 0.5.
  for (const auto& [scale, stations] :
       std::vector<std::pair<double, std::vector<double>>>{{0.5, {1.25, 2.75, 4.25}}, {0.25, {2.5}}}) {
    SCOPED_TRACE(scale);
    CDrawObjectArray pieces;
    ASSERT_TRUE(CollectSymbolicScaled(*owner, line, scale, kPieceLayer, pieces));
    std::vector<double> heads;
    for (const auto& piece : pieces) {
      if (piece->GetColorIndex() != kSymbolColor)
        continue;
      // Vertex 1 is the tip for an arrow's first stroke alone; for the second it is the tail end,
      // which is why the comparison below takes the even entries.
      CFPoint tip = piece->Vertex(1);
      heads.push_back(tip.x);
    }
    ASSERT_EQ(heads.size(), 2 * stations.size());
    for (size_t i = 0; i < stations.size(); ++i)
      EXPECT_NEAR(heads[2 * i], stations[i] + 0.125 / scale, 1e-4) << i;  // the tip, half a symbol ahead
  }
}

TEST_F(SymbolicStroker, TextsStayReadableUnlessTheirRotationIsGiven) {
  struct Case {
    const char* what;
    QString pattern;
    std::vector<CFPoint> path;
    std::vector<double> stations;  // x along the path
    double degrees;
  };
  // A repetition is 1.0 + 0.6 = 1.6, so the text centres lie 1.3, 2.9 and 4.5 from the start. A
  // path from 5 back to 0 mirrors them to 3.7, 2.1 and 0.5.
  const std::vector<Case> cases = {
      {"left to right", QStringLiteral("WORLD-U,1.0,[T=AB,S=0.6,K=3]"), {{0, 0}, {5, 0}}, {1.3, 2.9, 4.5}, 0},
      {"right to left is turned to read", QStringLiteral("WORLD-U,1.0,[T=AB,S=0.6,K=3]"), {{5, 0}, {0, 0}},
       {3.7, 2.1, 0.5}, 0},
      {"upwards", QStringLiteral("WORLD-U,1.0,[T=AB,S=0.6,K=3]"), {{0, 0}, {0, 5}}, {1.3, 2.9, 4.5}, 90},
      {"a given rotation holds whatever the direction", QStringLiteral("WORLD-U,1.0,[T=AB,S=0.6,R=30,K=3]"),
       {{5, 0}, {0, 0}}, {3.7, 2.1, 0.5}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owner = Owner(c.path, Linetype(c.pattern));
    CDrawObjectArray pieces;
    std::vector<CFPoint> placed;
    ASSERT_TRUE(CollectSymbolicPieces(*owner, c.path, {}, true, kPieceLayer, pieces, &placed));
    std::vector<CTextLine*> texts;
    for (const auto& piece : pieces) {
      if (piece->GetTypeCode() == EntityType::kTextLine)
        texts.push_back(static_cast<CTextLine*>(piece.get()));
    }
    ASSERT_EQ(placed.size(), c.stations.size());
    // One text per character, as a text line explodes.
    ASSERT_EQ(texts.size(), 2 * c.stations.size());
    for (size_t i = 0; i < c.stations.size(); ++i) {
      // Picks the coordinate that runs along the path: y for the upward case, x for the others.
      const bool vertical = c.path[1].x == c.path[0].x;
      EXPECT_NEAR(vertical ? placed[i].y : placed[i].x, c.stations[i], 1e-4) << i;
      EXPECT_EQ(texts[2 * i]->GetText(), QStringLiteral("A"));
      EXPECT_EQ(texts[2 * i + 1]->GetText(), QStringLiteral("B"));
      for (CTextLine* text : {texts[2 * i], texts[2 * i + 1]}) {
        EXPECT_NEAR(SymbolDegrees(text->GetAngle()), c.degrees, 1e-6) << i;
        EXPECT_EQ(text->GetColorIndex(), kSymbolColor);
        EXPECT_EQ(text->GetLayer(), kPieceLayer);
      }
    }
    // The extents of a turned text would not give its width, so the span is measured at 0 degrees.
    if (c.degrees == 0) {
      // Unturned, the pair spans the 0.6 the element gives it, centred on its station.
      CFRect first;
      CFRect second;
      texts[0]->GetExtents(first);
      texts[1]->GetExtents(second);
      EXPECT_NEAR(second.right - first.left, 0.6, 1e-6);
      EXPECT_NEAR((second.right + first.left) / 2, placed[0].x, 1e-6);
    }
  }
}

TEST_F(SymbolicStroker, ExplosionJoinsTouchingDashesAndGivesTheSymbols) {
  const std::vector<CFPoint> corner = {{0, 0}, {2, 0}, {2, 3}};
  struct Case {
    const char* what;
    bool separateLines;
    std::vector<std::vector<CFPoint>> dashes;
  };
  // Symbols take 1 to 1.5, 2.5 to 3 and 4 to 4.5 of the 5-unit path. That leaves four dashes, the
  // second with its corner at (2, 0); separate lines split it there, which makes five.
  const std::vector<Case> cases = {
      {"joined: the bent dash is one polyline, the rest lines",
       false,
       {{{0, 0}, {1, 0}}, {{1.5, 0}, {2, 0}, {2, 0.5}}, {{2, 1}, {2, 2}}, {{2, 2.5}, {2, 3}}}},
      {"separate lines", true,
       {{{0, 0}, {1, 0}}, {{1.5, 0}, {2, 0}}, {{2, 0}, {2, 0.5}}, {{2, 1}, {2, 2}}, {{2, 2.5}, {2, 3}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owner = Owner(corner, Linetype(QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5,K=3]")));
    CDrawObjectArray pieces;
    if (c.separateLines)
      ASSERT_TRUE(CollectSymbolicLines(*owner, corner, {}, true, true, kPieceLayer, pieces));
    else
      ASSERT_TRUE(CollectSymbolicPieces(*owner, corner, {}, true, kPieceLayer, pieces));
    std::vector<std::vector<CFPoint>> dashes;
    int symbolLines = 0;
    for (const auto& piece : pieces) {
      EXPECT_EQ(piece->GetLayer(), kPieceLayer);
      // The pieces are already cut to the pattern, so they must be continuous or the pattern would
      // be applied to them again.
      EXPECT_EQ(piece->GetLineType(), 0);
      EXPECT_EQ(piece->GetLineTypeName(), QStringLiteral("CONTINUOUS"));
      if (piece->GetColorIndex() == kSymbolColor) {
        ++symbolLines;
        continue;
      }
      EXPECT_EQ(piece->GetColorIndex(), kOwnerColor);
      std::vector<CFPoint> vertices;
      for (int v = 0; v < piece->GetVertexCount(); ++v) {
        CFPoint p = piece->Vertex(v);
        // Rounding to a thousandth lets the vertex lists be compared with plain equality below.
        vertices.push_back({std::round(p.x * 1e3) / 1e3, std::round(p.y * 1e3) / 1e3});
      }
      EXPECT_EQ(piece->GetTypeCode(), vertices.size() == 2 ? EntityType::kLine : EntityType::kComplexCurve);
      dashes.push_back(vertices);
    }
    // Sorted by start point, lowest y first and then x, so the comparison does not depend on the
    // order in which dashes are collected.
    std::sort(dashes.begin(), dashes.end(), [](const auto& a, const auto& b) {
      return std::make_pair(a[0].y, a[0].x) < std::make_pair(b[0].y, b[0].x);
    });
    EXPECT_EQ(dashes, c.dashes);
    // Three symbols of two strokes; joining or separating the dashes leaves them alone.
    EXPECT_EQ(symbolLines, 6);
  }
  // A plain linetype has nothing to collect.
  auto plain = Owner(corner, 0);
  CDrawObjectArray none;
  EXPECT_FALSE(CollectSymbolicPieces(*plain, corner, {}, true, kPieceLayer, none));
  EXPECT_TRUE(none.IsEmpty());
}

// Records what is drawn, reduces the pieces lying on y = 0 to merged stretches and compares those.
// Strokes off the path count just towards how far along x the drawing goes.
TEST_F(SymbolicStroker, DrawingPutsTheLineUnderASymbolOnlyWhenAskedAndCutsTheLastSymbolAtTheEnd) {
  CViewWorld view;
  view.resolution = 96.0;
  view.SetMargin(0);
  view.SetDeviceRect({0, 0, 960, 480});
  view.SetWorldRect(CFRect(0, 0, 10, 5));
  RecordingDeviceContext output;
  struct Case {
    const char* what;
    QString pattern;
    double length;
    std::vector<std::pair<double, double>> onPath;  // the drawn stretches of y = 0
  };
  const std::vector<Case> cases = {
      {"space under the symbols", QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5,D=SPACE]"), 4.6,
       {{0, 1}, {1.5, 2.5}, {3, 4}, {4.5, 4.6}}},
      {"line under the symbols", QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5,D=LINE]"), 4.6, {{0, 4.6}}},
      {"a missing symbol takes its run as a solid piece", QStringLiteral("WORLD-U,1.0,[C=NOSUCH,S=0.5]"), 4.6,
       {{0, 4.6}}},
      {"the path ends inside a symbol", QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5]"), 4.4,
       {{0, 1}, {1.5, 2.5}, {3, 4}}},
      {"the path ends inside a missing symbol", QStringLiteral("WORLD-U,1.0,[C=NOSUCH,S=0.5]"), 4.4, {{0, 4.4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CFPoint> path = {{0, 0}, {c.length, 0}};
    auto owner = Owner(path, Linetype(c.pattern));
    PieceRecordingDC dc(output, view);
    QString name;
    owner->GetEffectiveLineTypeName(name);
    DrawLinetypedPath(dc, path, name, 0, owner.get());
    std::vector<std::pair<double, double>> runs;
    double farthest = 0.0;
    for (const auto& [a, b] : dc.pieces) {
      farthest = std::max({farthest, a.x, b.x});
      // Both ends must lie on the path. An arrow stroke has at most one end at y = 0, so arrows
      // drop out here and the stretches come from dashes and from lines drawn along a symbol's
      // run.
      if (std::fabs(a.y) > 1e-9 || std::fabs(b.y) > 1e-9)
        continue;
      const double from = std::min(a.x, b.x);
      const double to = std::max(a.x, b.x);
      // Pieces that touch within 1e-3 become one stretch. Comparing with the last stretch alone is
      // enough while the pieces arrive in path order.
      if (!runs.empty() && from <= runs.back().second + 1e-3)
        runs.back().second = std::max(runs.back().second, to);
      else
        runs.emplace_back(from, to);
    }
    ASSERT_EQ(runs.size(), c.onPath.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_NEAR(runs[i].first, c.onPath[i].first, 1e-3) << i;
      EXPECT_NEAR(runs[i].second, c.onPath[i].second, 1e-3) << i;
    }
    EXPECT_LE(farthest, c.length + 1e-9) << "nothing is drawn past the path's end";
  }
  // The cut symbol: its lower stroke from (4, -0.25) towards (4.5, 0) stops at x = 4.4.
  const std::vector<CFPoint> path = {{0, 0}, {4.4, 0}};
  auto owner = Owner(path, Linetype(QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5]")));
  PieceRecordingDC dc(output, view);
  StrokeSymbolic(dc, path, *owner);
  // The stroke rises 0.25 over a length of 0.5, so at x = 4.4 it has reached -0.25 + 0.4 * 0.5 =
  // -0.05. The symbol has to be clipped there, not dropped as a whole.
  const bool cut = std::any_of(dc.pieces.begin(), dc.pieces.end(), [](const auto& piece) {
    return PointDistance(piece.first, CFPoint(4, -0.25)) < 2e-4 && PointDistance(piece.second, CFPoint(4.4, -0.05)) < 2e-4;
  });
  EXPECT_TRUE(cut);
}

// A name with a slash, a backslash or a colon must not reach the file lookup, even where its last
// part is a component that exists; it is then treated like one that was not found.
TEST_F(SymbolicStroker, SymbolComponentsAreReadByBareNameOnlyAndMissingOnesReportedAfterThePaint) {
  const std::vector<CFPoint> path = {{0, 0}, {4.6, 0}};
  m_doc.files = {QStringLiteral("POST")};
  struct Case {
    const char* name;
    bool askedForFile;
    bool found;
  };
  const Case cases[] = {
      {"POST", true, true},
      {"NOSUCH", true, false},
      {"../POST", false, false},
      {"sub/POST", false, false},
      {"..\\POST", false, false},
      {"C:POST", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_doc.fileRequests.clear();
    auto owner = Owner(path, Linetype(QStringLiteral("WORLD-U,1.0,[C=%1,S=0.5,K=3]").arg(QLatin1String(c.name))));
    CDrawObjectArray pieces;
    std::vector<CFPoint> placed;
    ASSERT_TRUE(CollectSymbolicPieces(*owner, path, {}, true, kPieceLayer, pieces, &placed));
    // One request at most, although the path has room for three symbols.
    EXPECT_EQ(m_doc.fileRequests, c.askedForFile ? QStringList{QLatin1String(c.name)} : QStringList{});
    EXPECT_EQ(placed.size(), c.found ? 3u : 0u);
    // Taking the warnings also empties the list for the next case. A symbol that is not found
    // gives one warning, not one for each of its three runs.
    const QStringList warnings = TakePaintWarnings();
    EXPECT_EQ(warnings, c.found ? QStringList{}
                                : QStringList{QStringLiteral("%1 : definition not found!").arg(QLatin1String(c.name))});
    if (!c.found) {
      // Dashes and the symbols' runs touch: one solid polyline over the whole path.
      ASSERT_EQ(pieces.GetSize(), 1);
      CFRect box;
      pieces[0]->GetExtents(box);
      EXPECT_NEAR(box.left, 0.0, 1e-9);
      EXPECT_NEAR(box.right, 4.6, 1e-9);
    }
  }
  // The files are looked for in the linetype folder first.
  ASSERT_FALSE(m_doc.requestFolders.isEmpty());
  // The folders are not cleared between cases, so the first entry belongs to the first request,
  // the one for POST.
  EXPECT_EQ(m_doc.requestFolders.front(), GetConfiguration()->GetLinetypesFolder());
  // The geometry is cached: drawing again asks the disk nothing more.
  m_doc.fileRequests.clear();
  // A new linetype under another name, but with the same component. The first case put POST into
  // the document's definitions, so no request may follow.
  auto again = Owner(path, Linetype(QStringLiteral("WORLD-U,1.0,[C=POST,S=0.5,K=3]")));
  CDrawObjectArray pieces;
  ASSERT_TRUE(CollectSymbolicPieces(*again, path, {}, true, kPieceLayer, pieces));
  EXPECT_TRUE(m_doc.fileRequests.isEmpty()) << "POST is the drawing's now";
}

TEST_F(SymbolicStroker, ManySegmentsAndFinePatternsStayBounded) {
  // A polyline of 200,000 segments along x, each 0.01 long, in a fine world pattern.
  std::vector<CFPoint> path;
  // The 200,001 points make a path 2000 long; the 1e-9 zigzag in y keeps neighbouring segments
  // from being exactly collinear.
  for (int i = 0; i <= 200000; ++i)
    path.emplace_back(i * 0.01, (i % 2) * 1e-9);
  auto owner = Owner(path, Linetype(QStringLiteral("WORLD-U,0.05,-0.05,[C=ARROW,S=0.1,K=3],-0.05")));
  CDrawObjectArray pieces;
  std::vector<CFPoint> placed;
  ASSERT_TRUE(CollectSymbolicPieces(*owner, path, {}, true, kPieceLayer, pieces, &placed));
  // A repetition is 0.05 + 0.05 + 0.1 + 0.05 = 0.25 long, the negative lengths being gaps, so
  // about 8000 symbols fit. The tolerance of 2 covers the path's end and rounding.
  EXPECT_NEAR(double(placed.size()), 2000.0 / 0.25, 2.0);

  // A pattern far too fine for its path is drawn solid instead of walked for ever.
  CViewWorld view;
  view.resolution = 96.0;
  view.SetMargin(0);
  view.SetDeviceRect({0, 0, 960, 480});
  view.SetWorldRect(CFRect(0, 0, 2, 1));
  RecordingDeviceContext output;
  PieceCountingDC dc(output, view);
  const std::vector<CFPoint> longLine = {{0, 0}, {1e9, 0}};
  // A repetition of 0.002 on a path of 1e9 would mean 5e11 dashes, so the stroker has to give up
  // on the pattern; the last piece must then be the full path.
  auto fine = Owner(longLine, Linetype(QStringLiteral("WORLD-U,0.001,-0.001")));
  StrokeSymbolic(dc, longLine, *fine);
  EXPECT_LT(dc.count, 1100000);
  EXPECT_EQ(dc.last.first, longLine[0]);
  EXPECT_EQ(dc.last.second, longLine[1]);
}

// Symbols' own strokes are nested paths: drawn solid whatever the table's
// first record is, so a symbol never strokes itself again.
TEST(SymbolicStrokerNesting, SymbolsDrawSolidEvenWhenTheFirstRecordIsSymbolic) {
  // This test needs a context of its own, since the fixture gives number 0 to a continuous record.
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  // The savers must come before the two assignments, or they would keep the test's values.
  CTemp::Saver<double> lineTypeScale(&GetSettingValues()->LineTypeScale);
  CTemp::Saver<int> fallback(&GetSettingValues()->DitherLtypeIndex);
  GetSettingValues()->LineTypeScale = 1.0;
  GetSettingValues()->DitherLtypeIndex = 9;
  SymbolFileDocument document;
  context.SetCurrentDocument(&document);
  auto tick = std::make_unique<CComponentDefinition>(QStringLiteral("TICK"));
  tick->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)), true);
  document.definitions.Add(std::move(tick));
  LinetypeFileLine ticks;
  CLinetypeMgr::ParseLinetypeLine(ticks, QStringLiteral("*TICKS,test"), QStringLiteral("WORLD-U,1.0,[C=TICK,S=0.5]"));
  context.Linetypes().AppendDrawingLinetype(ticks);  // number 0: the symbol's strokes take it too
  // Dashes cover 0 to 1, 1.5 to 2.5, 3 to 4 and 4.5 to 4.6, with a tick in each of the three gaps
  // between them: 4 + 3 = 7 pieces.
  CLine line(CFPoint(0, 0), CFPoint(4.6, 0));
  line.SetLineType(0);
  CViewWorld view;
  view.resolution = 96.0;
  view.SetMargin(0);
  view.SetDeviceRect({0, 0, 960, 480});
  view.SetWorldRect(CFRect(0, 0, 10, 5));
  RecordingDeviceContext output;
  PieceRecordingDC dc(output, view);
  line.Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
  // Three dashes, a part-dash and three ticks of one stroke each.
  EXPECT_EQ(dc.pieces.size(), 7u);
}

TEST(SymbolicStrokerScales, ContourAndSymbolicSwitchesChooseTheScales) {
  Settings& settings = *GetSettingValues();
  CTemp::Saver<double> multiplier(&settings.LineTypeScale);
  CTemp::Saver<double> symbolic(&settings.SymbolicLineTypeScale);
  CTemp::Saver<int> useSymbolic(&settings.UseSymbolicLineTypeScale);
  CTemp::Saver<double> contour(&settings.ContourLineTypeScale);
  CTemp::Saver<int> useContour(&settings.UseContourLineTypeScale);
  // Three different values, so a result tells which setting it came from.
  settings.LineTypeScale = 2.0;
  settings.SymbolicLineTypeScale = 0.5;
  settings.ContourLineTypeScale = 3.0;
  struct Case {
    bool forContour;
    int useSymbolic;
    int useContour;
    double scale;
    double symbolScale;
  };
  // The contour scale needs both a contour and its switch. It then replaces the other two, so the
  // last row gives 3 and 3 although the symbolic switch is on. Otherwise the symbolic switch
  // changes the symbol scale alone.
  const Case cases[] = {
      {false, 0, 0, 2.0, 2.0}, {false, 1, 0, 2.0, 0.5}, {false, 1, 1, 2.0, 0.5},
      {true, 0, 0, 2.0, 2.0},  {true, 1, 0, 2.0, 0.5},  {true, 1, 1, 3.0, 3.0},
  };
  for (const Case& c : cases) {
    settings.UseSymbolicLineTypeScale = c.useSymbolic;
    settings.UseContourLineTypeScale = c.useContour;
    double scale = 0.0;
    double symbolScale = 0.0;
    GetLinetypeScales(c.forContour, scale, symbolScale);
    EXPECT_EQ(scale, c.scale) << c.forContour << c.useSymbolic << c.useContour;
    EXPECT_EQ(symbolScale, c.symbolScale) << c.forContour << c.useSymbolic << c.useContour;
  }
  // A record with a contour label counts as a contour's.
  LinetypeFileLine labelled;
  // The $CTR text is what makes this record a contour's. The switches still stand as the last row
  // left them, both on, so the contour scale 3.0 is expected; a different last row could change
  // that.
  CLinetypeMgr::ParseLinetypeLine(labelled, QStringLiteral("*CTR,test"), QStringLiteral("WORLD,1.0,[T=$CTR,S=1]"));
  double scale = 0.0;
  double symbolScale = 0.0;
  GetLinetypeScales(labelled, scale, symbolScale);
  EXPECT_EQ(scale, 3.0);
}
