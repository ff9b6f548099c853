// The multi-line command and its settings command driven through the program
// harness: the typed road of each mode gives its lines, curves or beziers in
// one undo level, and nothing enters the drawing before the end.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/draw/CMultiLineCommand.h"
#include "commands/draw/CMultiLineSettingsCommand.h"
#include "config/Palette.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace multi_draw_command_test {

// A transparent command that adds a line of its own while the multi-line runs.
class CMultiDrawSideLine : public CCommand {
  // RegisterCommand takes this class through RUNTIME_CLASS, so the serial macros here and after
  // the class are needed even though the test never saves the command.
  DECLARE_SERIAL(CMultiDrawSideLine)

public:
  // Being transparent lets it run without ending the multi-line: after it has been typed,
  // Running() still finds the multi-line as the current command.
  bool IsTransparent() const override { return true; }
  // Does all its work at once and commits its own change. Its undo level is therefore closed
  // before the multi-line commits, and a test can tell the two apart.
  bool Start() override {
    LoadCurrentProperties();
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(std::make_unique<CLine>(CFPoint(50, 50), CFPoint(60, 50), GetLayer(), GetColor(), GetWidth(),
                                       GetLinetype()));
    change.Commit();
    return true;
  }
};

IMPLEMENT_SERIAL(CMultiDrawSideLine, CCommand, 1, ClassCategory::plain);

constexpr double kTolerance = 1e-6;
constexpr int kSideLineId = 39911;

CFPoint VertexOf(const CDrawObject& object, int index) {
  // A negative index counts back from the end: -1 on an object with 3 vertices reads vertex 2.
  // This lets tests name the last vertex of lines, arcs and beziers alike.
  CFPoint p = object.Vertex(index < 0 ? object.GetVertexCount() + index : index);
  return p;
}

void ExpectPoint(const CFPoint& actual, const CFPoint& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// Gives each test a new harness with an empty drawing and four lines at offsets 1 to 4. The
// per-line settings are arrays written directly through GetSettingValues(), so the fixture keeps
// copies and puts them back itself.
class MultiDrawCommandTest : public testing::Test {
protected:
  MultiDrawCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::MSEntity, 'L');
    m_harness.Set(&CConfiguration::MSAutoFillet, 0);
    m_harness.Set(&CConfiguration::MSRubberbanding, 1);
    m_harness.Set(&CConfiguration::MSMaxLines, 4);
    m_harness.Set(&CConfiguration::FilletRadius, 0.25);
    // The copies must be taken before the loop below overwrites the arrays, or the destructor
    // would put the test values back.
    Settings& s = *GetSettingValues();
    std::copy(std::begin(s.MSOffset), std::end(s.MSOffset), m_savedOffsets);
    std::copy(std::begin(s.MSColor), std::end(s.MSColor), m_savedColors);
    std::copy(std::begin(s.MSWidth), std::end(s.MSWidth), m_savedWidths);
    std::copy(std::begin(s.MSType), std::end(s.MSType), m_savedTypes);
    std::copy(std::begin(s.MSLayer), std::end(s.MSLayer), m_savedLayers);
    // Offsets given out of order: the command sorts them, the smallest first.
    const double offsets[] = {3.0, 1.0, 4.0, 2.0};
    // Each property is derived from the settings index, so an object shows which line it came
    // from: index 2 gives offset 4, colour 3, width 2 and type 4. Lines past the fourth get
    // offsets 5, 6 and so on, which keeps all offsets distinct when a test raises the line count.
    for (int i = 0; i < CMultiLineCommand::kMaxLines; ++i) {
      GetSettingValues()->MSOffset[i] = i < 4 ? offsets[i] : i + 1.0;
      GetSettingValues()->MSColor[i] = i + 1;
      GetSettingValues()->MSWidth[i] = i;
      GetSettingValues()->MSType[i] = i + 2;
      GetSettingValues()->MSLayer[i] = 0;
    }
  }

  // A destructor body runs before the members are destroyed, so m_harness still exists while the
  // arrays are copied back.
  ~MultiDrawCommandTest() override {
    Settings& s = *GetSettingValues();
    std::copy(std::begin(m_savedOffsets), std::end(m_savedOffsets), s.MSOffset);
    std::copy(std::begin(m_savedColors), std::end(m_savedColors), s.MSColor);
    std::copy(std::begin(m_savedWidths), std::end(m_savedWidths), s.MSWidth);
    std::copy(std::begin(m_savedTypes), std::end(m_savedTypes), s.MSType);
    std::copy(std::begin(m_savedLayers), std::end(m_savedLayers), s.MSLayer);
  }

  // Null when no command runs and also when another command is current, such as the settings
  // command. Tests use it to check both that the multi-line goes on and that it has ended.
  CMultiLineCommand* Running() {
    return dynamic_cast<CMultiLineCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  void Start() {
    m_harness.TypeCommand(QStringLiteral("MU"));
    ASSERT_NE(Running(), nullptr);
  }
  // Each point is typed as "x,y" and Enter, so {10, -10} becomes 10,-10. QString::arg writes a
  // double with six significant digits by default; a coordinate that needs more would arrive
  // rounded.
  void TypePoints(const std::vector<CFPoint>& points) {
    for (const CFPoint& p : points)
      m_harness.Type(QStringLiteral("%1,%2\r").arg(p.x).arg(p.y));
  }
  // The points of a run, then Escape.
  void Draw(const std::vector<CFPoint>& points) {
    // Escape is the normal end here, not a cancel: with two or more points it commits what was
    // drawn. An empty list is allowed and just starts and ends the command.
    Start();
    TypePoints(points);
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
  }
  int UndoLevel() { return m_harness.Document().GetUndoManager().GetLevel(); }
  // New objects go to the end of the list, so the count taken before a run is the index of its
  // first object. The pointers are for reading only; callers must not delete them.
  std::vector<CDrawObject*> Added(int from) {
    std::vector<CDrawObject*> added;
    for (int i = from; i < m_harness.ObjectCount(); ++i)
      added.push_back(m_harness.Objects().GetAt(i));
    return added;
  }

  ProgramHarness m_harness;

private:
  // The same constant sizes all five copies. They have to match the settings arrays, because
  // std::copy runs over the full length of its source in both directions.
  static constexpr int kLines = Settings::kMSLineCount;
  double m_savedOffsets[kLines] = {};
  int m_savedColors[kLines] = {};
  int m_savedWidths[kLines] = {};
  int m_savedTypes[kLines] = {};
  int m_savedLayers[kLines] = {};
};

// The corner of the road (0,0), (10,0), (10,10) for a line at offset d (a left turn).
std::vector<CFPoint> LeftTurnPath(double d) {
  // Left of the first segment is +y and left of the second is -x. For d = 3 the path is (0,3),
  // (7,3), (7,10).
  return {{0, d}, {10 - d, d}, {10 - d, 10}};
}

// All modes draw into the same drawing, so the object count and undo level are read again in each
// round and every check is relative to them.
TEST_F(MultiDrawCommandTest, EachModeGivesItsObjectsForEveryLineInOneUndoLevel) {
  const std::vector<CFPoint> road = {{0, 0}, {10, 0}, {10, 10}};
  // Sorted records: offsets 1, 2, 3, 4 from settings lines 2, 4, 1, 3.
  const int settingLine[] = {1, 3, 0, 2};
  // The road has two stretches and there are four lines: 2 x 4 = 8 lines or beziers, but only 4
  // curves, since one fitted curve covers a whole path.
  struct ModeCase {
    char letter;
    int objectCount;
  };
  for (const ModeCase& mode : {ModeCase{'L', 8}, ModeCase{'C', 4}, ModeCase{'B', 8}}) {
    SCOPED_TRACE(mode.letter);
    // The letter has to be set before Start(), because a running multi-line keeps the settings it
    // began with.
    GetSettingValues()->MSEntity = mode.letter;
    const int before = m_harness.ObjectCount();
    const int level = UndoLevel();
    Start();
    TypePoints(road);
    // The committed corner stays with the command.
    EXPECT_EQ(Running()->GetCommittedPieces().size(), 4u);
    // The pieces of the corner are held by the command alone; the drawing's count does not move
    // until the end.
    EXPECT_EQ(m_harness.ObjectCount(), before);
    m_harness.PressEscape();
    ASSERT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> added = Added(before);
    ASSERT_EQ(int(added.size()), mode.objectCount);
    EXPECT_EQ(UndoLevel(), level + 1);
    for (const CDrawObject* object : added)
      EXPECT_EQ(object->GetUndoLevel(), level + 1);
    for (int record = 0; record < 4; ++record) {
      SCOPED_TRACE(record);
      const double d = record + 1.0;
      const std::vector<CFPoint> path = LeftTurnPath(d);
      // Links the sorted record to its settings index. Record 0 has offset 1, which was entered at
      // index 1, so it must carry colour index 2, width 1 and type 3. If only the offsets were
      // sorted and not the properties with them, these checks would fail.
      const int line = settingLine[record];
      std::vector<const CDrawObject*> pieces;
      if (mode.letter == 'C') {
        pieces = {added[record]};
        ASSERT_EQ(added[record]->GetTypeCode(), EntityType::kComplexCurve);
        auto* curve = static_cast<const CComplexCurve*>(added[record]);
        EXPECT_EQ(curve->GetCurveType(), CComplexCurve::kFitted);
        ASSERT_EQ(curve->GetVertexCount(), 3);
        for (int k = 0; k < 3; ++k)
          ExpectPoint(VertexOf(*curve, k), path[k]);
      } else {
        // Lines: the first stretch of every line, then the last; beziers: each line's chain.
        pieces = mode.letter == 'L'
                     ? std::vector<const CDrawObject*>{added[record], added[4 + record]}
                     : std::vector<const CDrawObject*>{added[2 * record], added[2 * record + 1]};
        const int kind = mode.letter == 'L' ? EntityType::kLine : EntityType::kBezier;
        // Piece k runs from path point k to k + 1, so checking both ends also proves that the two
        // pieces meet at the corner.
        for (int k = 0; k < 2; ++k) {
          ASSERT_EQ(pieces[k]->GetTypeCode(), kind);
          ExpectPoint(VertexOf(*pieces[k], 0), path[k]);
          ExpectPoint(VertexOf(*pieces[k], -1), path[k + 1]);
        }
      }
      if (mode.letter == 'B') {
        // The chain's end handles lie on its ends; at the corner the tangent runs along the diagonal.
        ExpectPoint(VertexOf(*pieces[0], 1), path[0]);
        ExpectPoint(VertexOf(*pieces[1], 2), path[2]);
        // For d = 1 the neighbours of the corner (9,1) are (0,1) and (9,10), so the tangent rises
        // at 45 degrees. The handle before the corner lies backwards along it and so falls below y
        // = 1.
        EXPECT_LT(VertexOf(*pieces[0], 2).y, d);
      }
      for (const CDrawObject* piece : pieces) {
        // The settings hold a colour index while the object holds an RGB value, so the index is
        // converted before comparing.
        EXPECT_EQ(piece->GetColor(), ColorIndexToRGB(line + 1));
        EXPECT_EQ(piece->GetWidth(), line);
        EXPECT_EQ(piece->GetLineType(), line + 2);
      }
    }
  }
}

TEST_F(MultiDrawCommandTest, TwoPointsGiveStraightLinesOrTwoVertexCurvesAndBeziersKeepTheLines) {
  for (const char letter : {'L', 'C', 'B'}) {
    SCOPED_TRACE(letter);
    GetSettingValues()->MSEntity = letter;
    const int before = m_harness.ObjectCount();
    Draw({{0, 0}, {10, 0}});
    const std::vector<CDrawObject*> added = Added(before);
    ASSERT_EQ(added.size(), 4u);
    for (int record = 0; record < 4; ++record) {
      const double d = record + 1.0;
      // A bezier chain needs three points: the lines stay as they were drawn.
      EXPECT_EQ(added[record]->GetTypeCode(), letter == 'C' ? EntityType::kComplexCurve : EntityType::kLine);
      ASSERT_EQ(added[record]->GetVertexCount(), 2);
      ExpectPoint(VertexOf(*added[record], 0), {0, d});
      ExpectPoint(VertexOf(*added[record], 1), {10, d});
    }
  }
}

TEST_F(MultiDrawCommandTest, EscapeBeforeTheSecondPointAddsNothing) {
  Draw({});
  Draw({{1, 1}});
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());
  // Ending without a segment must not open an empty undo level either.
  EXPECT_EQ(UndoLevel(), 0);
}

TEST_F(MultiDrawCommandTest, AnUnknownEntityLetterDrawsLines) {
  for (const char letter : {'X', '\0', 'l'}) {
    // Traced as a number, because '\0' has no visible character.
    SCOPED_TRACE(int(letter));
    GetSettingValues()->MSEntity = letter;
    const int before = m_harness.ObjectCount();
    Start();
    // The fallback is made at the start: the command itself reports 'L', whatever the setting
    // holds.
    EXPECT_EQ(Running()->GetEntityLetter(), QLatin1Char('L'));
    TypePoints({{0, 0}, {10, 0}, {10, 10}});
    m_harness.PressEscape();
    const std::vector<CDrawObject*> added = Added(before);
    ASSERT_EQ(added.size(), 8u);
    for (const CDrawObject* object : added)
      EXPECT_EQ(object->GetTypeCode(), EntityType::kLine);
  }
}

TEST_F(MultiDrawCommandTest, RubberBandingOffShowsNoPreviewAndEndingStillKeepsWhatWasDrawn) {
  for (const int banding : {1, 0}) {
    SCOPED_TRACE(banding);
    GetSettingValues()->MSRubberbanding = banding;
    const int before = m_harness.ObjectCount();
    const int level = UndoLevel();
    Start();
    // Clicked points this time.
    for (const CFPoint& p : {CFPoint(2, 2), CFPoint(8, 2), CFPoint(8, 8)})
      m_harness.Click(p);
    // The cursor moves after the last click so that there is a stretch to preview; the check then
    // depends on the rubber-banding setting alone.
    m_harness.MoveTo({4, 8});
    EXPECT_EQ(Running()->IsPreviewShown(), banding == 1);
    m_harness.PressEscape();
    ASSERT_EQ(m_harness.ObjectCount(), before + 8);
    EXPECT_EQ(UndoLevel(), level + 1);
    // A click lands on a whole pixel, so the expected values start from the pixel's world point
    // and not from (2,2) itself.
    const CFPoint first = m_harness.PixelPoint({2, 2});
    ExpectPoint(VertexOf(*m_harness.Objects().GetAt(before), 0), {first.x, first.y + 1});
    const CFPoint last = m_harness.PixelPoint({8, 8});
    // Object before + 7 is the last stretch of the fourth record, at offset 4. The road goes up
    // there, so left is -x and the end lies 4 to the left of the clicked point.
    ExpectPoint(VertexOf(*m_harness.Objects().GetAt(before + 7), 1), {last.x - 4, last.y});
  }
}

TEST_F(MultiDrawCommandTest, AnObjectAddedMeanwhileStaysAndIsNotTakenIntoTheMultiLine) {
  m_harness.RegisterCommand(QStringLiteral("XMZ"), kSideLineId, RUNTIME_CLASS(CMultiDrawSideLine));
  Start();
  TypePoints({{0, 0}, {10, 0}, {10, 10}});
  m_harness.TypeCommand(QStringLiteral("XMZ"));
  ASSERT_NE(Running(), nullptr);
  // The one object is the side line; the multi-line's corner is already committed inside the
  // command but not yet in the drawing.
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  // Read after the side line has its level, so the multi-line must get exactly the next one.
  const int level = UndoLevel();
  TypePoints({{0, 10}});
  // Ending by this menu command keeps the drawn lines just as Escape does. Four points make three
  // stretches, so four lines give the 12 objects expected below.
  EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kPU));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 1 + 12);
  EXPECT_FALSE(m_harness.Objects().GetAt(0)->IsErased());
  ExpectPoint(VertexOf(*m_harness.Objects().GetAt(0), 0), {50, 50});
  for (int i = 1; i < m_harness.ObjectCount(); ++i)
    EXPECT_EQ(m_harness.Objects().GetAt(i)->GetUndoLevel(), level + 1);
  // Undo takes the multi-line back at once and leaves the other line.
  m_harness.TypeCommand(QStringLiteral("OO"));
  // Undo marks objects as erased and leaves them in the list, so the indexes used here stay valid.
  EXPECT_FALSE(m_harness.Objects().GetAt(0)->IsErased());
  for (int i = 1; i < m_harness.ObjectCount(); ++i)
    EXPECT_TRUE(m_harness.Objects().GetAt(i)->IsErased());
}

// The count is held between 1 and 16: 0 and -3 become 1, 20 becomes 16, and 7 stays. Start()
// already writes the result to the settings, so it is checked before Escape.
TEST_F(MultiDrawCommandTest, TheLineCountIsLimitedAndWrittenBack) {
  struct CountCase {
    int setting;
    int lines;
  };
  for (const CountCase& c : {CountCase{0, 1}, CountCase{-3, 1}, CountCase{20, 16}, CountCase{7, 7}}) {
    SCOPED_TRACE(c.setting);
    GetSettingValues()->MSMaxLines = c.setting;
    Start();
    EXPECT_EQ(Running()->GetLineCount(), c.lines);
    EXPECT_EQ(GetSettingValues()->MSMaxLines, c.lines);
    m_harness.PressEscape();
  }
}

// The offsets are entered as 2 then 1, so record 0 is the line at offset 1 after sorting. In the
// left turn the inner corner is (8,2); radius 0.5 puts the centre at (7.5,2.5). The outer line is
// 1 further away and needs 0.5 + 1 = 1.5 to share that centre.
TEST_F(MultiDrawCommandTest, FilletsShareOneCentreAndTheInnerLineTakesTheRadius) {
  GetSettingValues()->MSMaxLines = 2;
  GetSettingValues()->MSOffset[0] = 2.0;
  GetSettingValues()->MSOffset[1] = 1.0;
  GetSettingValues()->MSAutoFillet = 1;
  GetSettingValues()->FilletRadius = 0.5;
  struct TurnCase {
    const char* name;
    CFPoint end;
    CFPoint centre;
    double radii[2];  // of the lines at offsets 1 and 2
  };
  // Left turn: the line at offset 2 is inside; right turn: the line at offset 1.
  const TurnCase cases[] = {{"left", {10, 10}, {7.5, 2.5}, {1.5, 0.5}},
                            {"right", {10, -10}, {10.5, 0.5}, {0.5, 1.5}}};
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = m_harness.ObjectCount();
    Draw({{0, 0}, {10, 0}, c.end});
    const std::vector<CDrawObject*> added = Added(before);
    // Per line a straight piece and an arc at the corner, then the last stretch.
    ASSERT_EQ(added.size(), 6u);
    // The committed corner comes first, as piece and arc for each line in turn: indexes 0 and 1,
    // then 2 and 3. The last stretches are added at the end as 4 and 5.
    for (int record = 0; record < 2; ++record) {
      SCOPED_TRACE(record);
      const CDrawObject* first = added[2 * record];
      const CDrawObject* arcObject = added[2 * record + 1];
      const CDrawObject* last = added[4 + record];
      ASSERT_EQ(arcObject->GetTypeCode(), EntityType::kArc);
      auto* arc = static_cast<const CArc*>(arcObject);
      CFPoint centre;
      arc->GetCenter(centre);
      ExpectPoint(centre, c.centre);
      EXPECT_NEAR(arc->GetRadius(), c.radii[record], kTolerance);
      // The pieces run on without a gap.
      ExpectPoint(VertexOf(*first, -1), VertexOf(*arc, 0));
      // Vertex 0 of the arc is on the incoming side and its last vertex on the outgoing side, for
      // left and right turns alike.
      ExpectPoint(VertexOf(*last, 0), VertexOf(*arc, -1));
    }
  }
}

// At a right angle a fillet takes its radius off both stretches. Radius 20 cannot fit on stretches
// of length 9, so they meet at the plain corner (9,1) and no arc is made.
TEST_F(MultiDrawCommandTest, ALineWhoseFilletDoesNotFitIsMitredNotBroken) {
  GetSettingValues()->MSMaxLines = 1;
  GetSettingValues()->MSOffset[0] = 1.0;
  GetSettingValues()->MSAutoFillet = 1;
  GetSettingValues()->FilletRadius = 20.0;
  Draw({{0, 0}, {10, 0}, {10, 10}});
  const std::vector<CDrawObject*> added = Added(0);
  ASSERT_EQ(added.size(), 2u);
  for (const CDrawObject* piece : added)
    EXPECT_EQ(piece->GetTypeCode(), EntityType::kLine);
  ExpectPoint(VertexOf(*added[0], 1), {9, 1});
  ExpectPoint(VertexOf(*added[1], 0), {9, 1});
  ExpectPoint(VertexOf(*added[1], 1), {9, 10});
}

TEST_F(MultiDrawCommandTest, AutoFilletHasNoEffectOnCurvesAndBeziers) {
  GetSettingValues()->MSAutoFillet = 1;
  for (const char letter : {'C', 'B'}) {
    GetSettingValues()->MSEntity = letter;
    Start();
    EXPECT_FALSE(Running()->IsFilletOn());
    m_harness.PressEscape();
  }
  // The counter-check: the setting is still 1, so it was the entity letter that switched the
  // fillet off above.
  GetSettingValues()->MSEntity = 'L';
  Start();
  EXPECT_TRUE(Running()->IsFilletOn());
  m_harness.PressEscape();
}

// From (10,0) back to (4,0) the offset lines are parallel and have no corner. The next point takes
// the place of (4,0), so the path becomes (0,0), (10,0), (10,10): two stretches for four lines, 8
// objects, with the first corner at (9,1).
TEST_F(MultiDrawCommandTest, APointThatTurnsStraightBackCommitsNothingAndTheCornerIsTriedAgain) {
  Start();
  TypePoints({{0, 0}, {10, 0}, {4, 0}});
  EXPECT_TRUE(Running()->GetCommittedPieces().empty());
  TypePoints({{10, 10}});
  EXPECT_EQ(Running()->GetCommittedPieces().size(), 4u);
  m_harness.PressEscape();
  const std::vector<CDrawObject*> added = Added(0);
  ASSERT_EQ(added.size(), 8u);
  ExpectPoint(VertexOf(*added[0], 1), {9, 1});
  ExpectPoint(VertexOf(*added[4], 1), {9, 10});
}

TEST_F(MultiDrawCommandTest, APathEndingOnItsStartIsNotClosed) {
  GetSettingValues()->MSMaxLines = 1;
  GetSettingValues()->MSOffset[0] = 1.0;
  Draw({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  const std::vector<CDrawObject*> added = Added(0);
  ASSERT_EQ(added.size(), 3u);
  // The first piece starts square to the first segment, the last ends square to the last.
  ExpectPoint(VertexOf(*added[0], 0), {0, 1});
  // The last segment runs along (-1,-1), so its left normal is (s,-s) with s = 0.7071. Offset 1
  // from (0,0) ends there, while the path started at (0,1); a closed path would have joined the
  // two at a common corner.
  const double s = std::sqrt(0.5);
  ExpectPoint(VertexOf(*added[2], 1), {s, -s});
}

struct CornerCase {
  const char* name;
  CFPoint p0, p1, p2;
  // Positive lies left of the direction of travel, negative lies right.
  double d;
  // When false, the three points below are not compared and can stay empty.
  bool exists;
  CFPoint start, corner, end;
};

TEST(MultiDrawGeometryTest, OffsetCornerMeetsTheOffsetLines) {
  // The corner is where the two shifted segments meet. With d = -2 the first moves to y = -2 and
  // the second to x = 12, giving (12,-2). Going straight on, the shifted segments lie on one line,
  // and the corner is p1 moved sideways to (10,1).
  const CornerCase cases[] = {
      {"left turn", {0, 0}, {10, 0}, {10, 10}, 1, true, {0, 1}, {9, 1}, {9, 10}},
      {"right turn", {0, 0}, {10, 0}, {10, -10}, 1, true, {0, 1}, {11, 1}, {11, -10}},
      {"negative offset lies right", {0, 0}, {10, 0}, {10, 10}, -2, true, {0, -2}, {12, -2}, {12, 10}},
      {"straight on", {0, 0}, {10, 0}, {20, 0}, 1, true, {0, 1}, {10, 1}, {20, 1}},
      // Accepted even behind the start of the offset path.
      {"short first segment", {0, 0}, {1, 0}, {1, 10}, 3, true, {0, 3}, {-2, 3}, {-2, 10}},
      {"straight back", {0, 0}, {10, 0}, {5, 0}, 1, false, {}, {}, {}},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFPoint start;
    CFPoint corner;
    CFPoint end;
    ASSERT_EQ(CMultiLineCommand::OffsetCorner(c.p0, c.p1, c.p2, c.d, start, corner, end), c.exists);
    if (!c.exists)
      continue;
    ExpectPoint(start, c.start);
    ExpectPoint(corner, c.corner);
    ExpectPoint(end, c.end);
  }
}

TEST(MultiDrawGeometryTest, EvenlySpacedPointsGiveStraightBeziersWithQuarterHandles) {
  // The spacing is 4, so a handle is 1 long: around the point (4,0) the handles are at 3 and 5.
  // Four points give three beziers, each with its handles at vertices 1 and 2.
  const std::vector<CFPoint> points = {{0, 0}, {4, 0}, {8, 0}, {12, 0}};
  const auto chain = CMultiLineCommand::BuildBezierChain(points, 0, 0, 0, 0);
  ASSERT_EQ(chain.size(), 3u);
  // At the first point the handle has no length; at inner points it reaches a quarter of the spacing.
  ExpectPoint(VertexOf(*chain[0], 1), {0, 0});
  ExpectPoint(VertexOf(*chain[0], 2), {3, 0});
  ExpectPoint(VertexOf(*chain[1], 1), {5, 0});
  ExpectPoint(VertexOf(*chain[2], 2), {12, 0});
  // Two points give an empty chain, and the command then keeps its straight lines.
  EXPECT_TRUE(CMultiLineCommand::BuildBezierChain({{0, 0}, {4, 0}}, 0, 0, 0, 0).empty());
}

// ---- The settings command

class MultiDrawSettingsTest : public MultiDrawCommandTest {
protected:
  // Null once the settings command has ended. Inside this class the name hides the type Settings,
  // so tests read the values through GetSettingValues().
  CMultiLineSettingsCommand* Settings() {
    return dynamic_cast<CMultiLineSettingsCommand*>(m_harness.Processor().GetCurrentCommand());
  }
};

TEST_F(MultiDrawSettingsTest, TheEntityLetterAndEnterMoveToTheFirstLine) {
  m_harness.TypeCommand(QStringLiteral("MS"));
  ASSERT_NE(Settings(), nullptr);
  EXPECT_EQ(Settings()->GetTitle(), QStringLiteral("Multi-Draw Settings"));
  EXPECT_EQ(Settings()->GetPrompt(), QStringLiteral("([L]ines)  [B]eziers  [C]urves"));
  // Small letters are accepted here, and the setting is stored as a capital.
  m_harness.Type(QStringLiteral("b"));
  EXPECT_EQ(GetSettingValues()->MSEntity, 'B');
  EXPECT_EQ(Settings()->GetPrompt(), QStringLiteral("[L]ines  ([B]eziers)  [C]urves"));
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(Settings()->GetLine(), 1);
  EXPECT_EQ(Settings()->GetTitle(), QStringLiteral("Multi-Bezier Settings"));
  // Shift+Enter goes back, never below the entity level.
  m_harness.PressKey(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Settings()->GetLine(), 0);
  m_harness.PressKey(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Settings()->GetLine(), 0);
  // Enter on every line and once more ends the command.
  for (int line = 0; line < 4; ++line)
    m_harness.Type(QStringLiteral("\r"));
  ASSERT_NE(Settings(), nullptr);
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(Settings(), nullptr);
}

TEST_F(MultiDrawSettingsTest, TheSwitchesToggleAtTheEntityLevelWhateverTheEntity) {
  GetSettingValues()->MSEntity = 'C';
  m_harness.TypeCommand(QStringLiteral("MS"));
  EXPECT_EQ(Settings()->GetOptionLine(), QStringLiteral("[RET]=accept   [R]ubberBanding(ON)"));
  m_harness.Type(QStringLiteral("A"));
  // The fillet switch works although the option line for curves does not show it; it appears,
  // already on, once lines are chosen.
  EXPECT_EQ(GetSettingValues()->MSAutoFillet, 1);
  m_harness.Type(QStringLiteral("r"));
  EXPECT_EQ(GetSettingValues()->MSRubberbanding, 0);
  m_harness.Type(QStringLiteral("L"));
  EXPECT_EQ(Settings()->GetOptionLine(),
            QStringLiteral("[RET]=accept  [R]ubberBanding(off)  [A]uto.fillet(ON)"));
  m_harness.PressEscape();
  EXPECT_EQ(Settings(), nullptr);
}

struct LineValueCase {
  const char* name;
  QString typed;
  int line;      // the line being edited afterwards
  int maxLines;  // MSMaxLines afterwards
};

TEST_F(MultiDrawSettingsTest, TheLineAndCountValuesAreTakenOnlyInRange) {
  const LineValueCase cases[] = {
      {"count in range", "F6\r", 1, 6},      {"count too large", "F20\r", 1, 4},
      {"count zero", "F0\r", 1, 4},          {"line in range", "L3\r", 3, 4},
      {"line zero", "L0\r", 1, 4},           {"line too large", "L17\r", 1, 4},
      {"enter keeps the line", "L\r", 1, 4},
  };
  for (const LineValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again in each round, because the first case leaves 6 behind.
    GetSettingValues()->MSMaxLines = 4;
    m_harness.TypeCommand(QStringLiteral("MS"));
    m_harness.Type(QStringLiteral("\r"));
    m_harness.Type(c.typed);
    ASSERT_NE(Settings(), nullptr);
    EXPECT_EQ(Settings()->GetLine(), c.line);
    EXPECT_EQ(GetSettingValues()->MSMaxLines, c.maxLines);
    EXPECT_FALSE(Settings()->IsWaitingForValue());
    if (c.typed.size() > 2) {
      // The macro value is the one in force afterwards, not the one typed: F20 leaves 4 and L17
      // leaves 1. The case "L\r" is left out because it enters no number.
      EXPECT_EQ(GetMacroProcessor().LastValue(), c.typed.startsWith(QLatin1Char('F')) ? c.maxLines : c.line);
    }
    m_harness.PressEscape();
    EXPECT_EQ(Settings(), nullptr);
  }
}

TEST_F(MultiDrawSettingsTest, EachLineTakesItsOffsetAndProperties) {
  m_harness.TypeCommand(QStringLiteral("MS"));
  m_harness.Type(QStringLiteral("\r\r"));
  ASSERT_EQ(Settings()->GetLine(), 2);
  m_harness.Type(QStringLiteral("O"));
  EXPECT_TRUE(Settings()->IsWaitingForValue());
  EXPECT_EQ(Settings()->GetOptionLine(), QStringLiteral("[RET]=accept"));
  // Letters of a value go to the command line while it waits.
  m_harness.Type(QStringLiteral("-2.5\r"));
  m_harness.Type(QStringLiteral("C12\rT3\rW5\r"));
  EXPECT_DOUBLE_EQ(GetSettingValues()->MSOffset[1], -2.5);
  EXPECT_EQ(GetSettingValues()->MSColor[1], 12);
  EXPECT_EQ(GetSettingValues()->MSType[1], 3);
  EXPECT_EQ(GetSettingValues()->MSWidth[1], 5);
  // Escape drops a pending letter first, then ends.
  m_harness.Type(QStringLiteral("W"));
  m_harness.PressEscape();
  ASSERT_NE(Settings(), nullptr);
  EXPECT_FALSE(Settings()->IsWaitingForValue());
  // The dropped letter leaves the width entered before it untouched.
  EXPECT_EQ(GetSettingValues()->MSWidth[1], 5);
  m_harness.PressEscape();
  EXPECT_EQ(Settings(), nullptr);
  EXPECT_DOUBLE_EQ(GetSettingValues()->MSOffset[0], 3.0);
}

// The settings command runs on top of the multi-line, and the multi-line becomes current again
// when it ends. The settings change at once, but the running command holds its own copy.
TEST_F(MultiDrawSettingsTest, ARunningMultiLineKeepsTheSettingsItStartedWith) {
  Start();
  TypePoints({{0, 0}});
  m_harness.TypeCommand(QStringLiteral("MS"));
  ASSERT_NE(Settings(), nullptr);
  m_harness.Type(QStringLiteral("C\rF"));
  m_harness.Type(QStringLiteral("2\r"));
  m_harness.PressEscape();
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetLineCount(), 4);
  TypePoints({{10, 0}});
  m_harness.PressEscape();
  ASSERT_EQ(m_harness.ObjectCount(), 4);
  EXPECT_EQ(m_harness.Objects().GetAt(0)->GetTypeCode(), EntityType::kLine);
  // The next run takes them.
  Draw({{0, 0}, {10, 0}});
  // The first run added four lines and this one adds two curves, so index 4 is the first object
  // made with the new settings.
  ASSERT_EQ(m_harness.ObjectCount(), 6);
  EXPECT_EQ(m_harness.Objects().GetAt(4)->GetTypeCode(), EntityType::kComplexCurve);
}

}  // namespace multi_draw_command_test
