// The text table entity: extents over its members (tiny ones left out), hit
// tests, transforms about the extents' centre, explosion, copies and the
// mask box drawn behind the members.
#include "entities/CTextTable.h"

#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/MTextTestSupport.h"
#include "geometry/GeomConstants.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GeometryExpectations.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace text_table_test {

// Fixture whose helpers build a fresh table per call, so a test may transform or mask its table
// without touching another test's. The expected numbers below all derive from the two words placed
// by Table().
class CTextTableTest : public ::testing::Test, public MTextFontFixture {
protected:
  // The start point is the lower left corner of the text: "ab" placed at (1, 2) has extents that
  // begin at exactly (1, 2).
  static std::unique_ptr<CTextLine> Line(const QString& text, const CFPoint& start) {
    auto line = std::make_unique<CTextLine>();
    line->SetSettings(Record());
    line->SetVertex(0, start);
    line->SetText(text);
    return line;
  }

  // "ab" at (1, 2) and "cd" at (3, 5), and a zero-length line far away.
  static std::unique_ptr<CTextTable> Table() {
    auto table = std::make_unique<CTextTable>();
    table->SetSettings(Record());
    table->AddMember(Line(QStringLiteral("ab"), CFPoint(1, 2)));
    table->AddMember(Line(QStringLiteral("cd"), CFPoint(3, 5)));
    // This member still counts in GetMemberCount(), giving three, but if it took part in the
    // extents they would reach out to (50, 50).
    table->AddMember(std::make_unique<CLine>(CFPoint(50, 50), CFPoint(50, 50), 0, 0, 0, 0));
    return table;
  }

  // Measures under the identity transform, so results are in the object's own world coordinates.
  // On a table the call also has a side effect, as it updates vertex 0.
  static CFRect ExtentsOf(const CDrawObject& object) {
    CFRect r;
    object.GetExtentsXf(r, GetIdentityMatrix());
    return r;
  }

  // "ab" is 0.6 + 0.25 + 0.6 wide and one high.
  static constexpr double kWordWidth = 1.45;
};

TEST_F(CTextTableTest, ExtentsJoinTheMembersAndTheAnchorIsTheFirstStart) {
  auto table = Table();
  // The right edge is the start of "cd" plus its width, 3 + 1.45 = 4.45, and the top is its start
  // plus the character height, 5 + 1 = 6.
  ExpectNearRect(ExtentsOf(*table), CFRect(1, 2, 3 + kWordWidth, 6), 1e-9);
  // Measuring moves the vertex to the first member's start.
  ExpectNearPoint(table->Vertex(0), CFPoint(1, 2), 0.0);
  EXPECT_TRUE(table->AnyVertexInRect(CFRect(0.9, 1.9, 1.1, 2.1)));
  // The start of "cd" at (3, 5) lies in this rectangle, yet there is no hit: the anchor alone
  // counts as a vertex, not the members' starts.
  EXPECT_FALSE(table->AnyVertexInRect(CFRect(2.9, 4.9, 3.1, 5.1)));

  CFPoint nearest;
  // The first point lies inside the extents and so has distance zero. The second is straight below
  // the corner (1, 2), two units from the lower edge.
  EXPECT_NEAR(table->DistanceToPoint(CFPoint(3.3, 5.5), nearest), 0.0, 1e-9);
  EXPECT_NEAR(table->DistanceToPoint(CFPoint(1, 0), nearest), 2.0, 1e-9);

  std::vector<CFPoint> corners;
  // The outline is the extents rectangle, counter-clockwise from the lower left corner, without
  // repeating the first point.
  EXPECT_EQ(table->GetPolylineXf(corners, GetIdentityMatrix(), 0), 4);
  ExpectNearPoints(corners, {{1, 2}, {3 + kWordWidth, 2}, {3 + kWordWidth, 6}, {1, 6}}, 1e-9);

  // With no members the extents are empty, but the table still has its anchor at the origin. Hit
  // tests fall back on it: (3, 4) is 5 away.
  CTextTable empty;
  EXPECT_TRUE(ExtentsOf(empty).IsEmpty());
  EXPECT_TRUE(empty.AnyVertexInRect(CFRect(-0.1, -0.1, 0.1, 0.1)));
  EXPECT_NEAR(empty.DistanceToPoint(CFPoint(3, 4), nearest), 5.0, 1e-9);
}

TEST_F(CTextTableTest, TransformsScaleAboutTheCentreAndExplodeCopiesTheMembers) {
  auto table = Table();
  const CFRect before = ExtentsOf(*table);
  // A mirrored, doubled and moved table: the centre follows, the size takes
  // the absolute factors and the turn adds to the angle.
  CFTransform t;
  t.Scale(-2.0, 2.0);
  t.Translate(CFPoint(10, 0));
  table->Transform(t);
  CFPoint centre;
  TransformPoint(centre, before.CenterPoint(), t);
  const CFRect after = ExtentsOf(*table);
  ExpectNearPoint(after.CenterPoint(), centre, 1e-9);
  // The extents are 3.45 by 4 before the transform and 6.9 by 8 after it. The factor of -2 must
  // not produce a negative width.
  EXPECT_NEAR(after.Width(), 2 * before.Width(), 1e-9);
  EXPECT_NEAR(after.Height(), 2 * before.Height(), 1e-9);
  ExpectNearRect(table->GetBox(), after, 1e-9);
  EXPECT_NEAR(table->GetAngle(), t.GetRotation(), 1e-12);

  CFTransform turn;
  turn.Rotate(kPi / 2);
  // Read again here because the mirroring transform may already have left an angle; the quarter
  // turn has to add to that and not replace it.
  const double angle = table->GetAngle();
  table->Transform(turn);
  EXPECT_NEAR(table->GetAngle(), angle + kPi / 2, 1e-12);

  // Explosion and copies leave the table's members its own.
  CFTransform move;
  move.Translate(CFPoint(0, 100));
  CDrawObjectArray parts;
  table->ExplodeXf(nullptr, parts, move);
  // Must hold before the loop, which pairs part i with member i. The zero-length line is left out
  // of the extents but is exploded like the others.
  ASSERT_EQ(parts.GetSize(), table->GetMemberCount());
  for (int i = 0; i < table->GetMemberCount(); ++i)
    ExpectNearPoint(parts.GetAt(i)->Vertex(0), table->GetMember(i)->Vertex(0) + CFPoint(0, 100), 1e-9);

  table->SetMaskColor(7);
  table->SetMaskBox();
  auto copy = table->Clone();
  auto* copied = dynamic_cast<CTextTable*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetMaskColor(), 7);
  EXPECT_TRUE(copied->IsMaskBox());
  ASSERT_EQ(copied->GetMemberCount(), 3);
  // Different pointers show that the clone owns its own members, which the move of the copy below
  // then confirms.
  EXPECT_NE(copied->GetMember(0), table->GetMember(0));
  const CFRect original = ExtentsOf(*table);
  copied->Transform(move);
  // A tolerance of zero: moving the copy may not disturb the source table at all.
  ExpectNearRect(ExtentsOf(*table), original, 0.0);
  ExpectNearRect(ExtentsOf(*copied),
                 CFRect(original.left, original.bottom + 100, original.right, original.top + 100), 1e-9);
}

TEST_F(CTextTableTest, TheMaskBoxIsFilledBehindTheMembers) {
  struct Case {
    const char* name;
    int mode;
    int blotOutColor;
    int erase;
    bool filled;
    bool ownColour;
  };
  // Index 3 is a usable palette entry, while -1 and 256 fall outside on either side and select the
  // configured background, as does the erase flag even with a valid index.
  const Case cases[] = {
      {"no mask", CTextTable::kMaskNone, 3, 0, false, false},
      {"box in the settings' colour", CTextTable::kMaskBox, 3, 0, true, true},
      {"masked text in the settings' colour", CTextTable::kMaskOn, 3, 0, true, true},
      {"no colour gives the background", CTextTable::kMaskOn, -1, 0, true, false},
      {"a colour past the palette gives the background", CTextTable::kMaskOn, 256, 0, true, false},
      {"erasing gives the background", CTextTable::kMaskOn, 3, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = Table();
    CTextSettings settings = Record();
    settings.BlotOutColor = c.blotOutColor;
    table->SetSettings(settings);
    if (c.mode == CTextTable::kMaskBox)
      table->SetMaskBox();
    else
      table->SetMaskOn(c.mode == CTextTable::kMaskOn);
    table->SetDrawErase(c.erase);

    RecordingDeviceContext output{RECT{0, 0, 1000, 1000}};
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 1000, 1000});
    // Ten world units across 1000 pixels with no margin give 100 pixels a unit, the scale used in
    // the width check below.
    view.SetWorldRect(CFRect(0, 0, 10, 10));
    CWorldDC dc{output, view};
    table->DrawIt(&dc, CFTransform(), 0, 0);

    const auto& events = output.Events();
    const auto polygon = std::find_if(events.begin(), events.end(), [](const auto& e) {
      return e.kind == RecordingDeviceContext::Kind::Polygons;
    });
    ASSERT_EQ(polygon != events.end(), c.filled);
    if (!c.filled)
      continue;
    const COLORREF expected =
        c.ownColour ? ColorIndexToRGB(c.blotOutColor) : GetConfiguration()->GetBackgroundColor();
    EXPECT_EQ(polygon->fillColor, expected);
    // The members' extents grown by half a character height, 100 pixels a unit.
    const auto [low, high] = std::minmax_element(polygon->points.begin(), polygon->points.end(),
                                                 [](POINT a, POINT b) { return a.x < b.x; });
    // The extents are 3.45 wide and half a unit is added on each side, so the box spans 4.45 units
    // or 445 pixels. The tolerance absorbs rounding to whole pixels.
    EXPECT_NEAR(high->x - low->x, (2 + kWordWidth + 1) * 100, 2);
    // Drawn first, behind the text.
    EXPECT_LT(polygon - events.begin(), std::ptrdiff_t(events.size()) - 1);
    EXPECT_TRUE(std::any_of(polygon, events.end(),
                            [](const auto& e) { return e.kind == RecordingDeviceContext::Kind::Line; }));
  }
}

// A context whose view runs the given command.
class RunningContext : public TestDrawObjectContext {
public:
  explicit RunningContext(quint32 id) : m_id(id) {}
  quint32 GetRunningCommandId() const override { return m_id; }

private:
  quint32 m_id;
};

TEST_F(CTextTableTest, DragImagesOfTheMirrorCommandsShowTheExtentsAlone) {
  struct Case {
    quint32 command;
    bool outlineOnly;
  };
  for (const Case c : {Case{CommandIds::kWI, true}, Case{CommandIds::kMI, true},
                       Case{CommandIds::kDotX18, true}, Case{0, false}}) {
    SCOPED_TRACE(c.command);
    // The context is declared before the scope that refers to it, so it is destroyed after it.
    // Both stay alive until the table has been drawn.
    RunningContext context(c.command);
    ScopedDrawObjectContext scope(context);
    auto table = Table();
    // The mask is switched on so that the absence of polygons below is due to the drag image and
    // not to an unmasked table.
    table->SetMaskOn(true);
    const CFRect extents = ExtentsOf(*table);

    RecordingDeviceContext output{RECT{0, 0, 1000, 1000}};
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 1000, 1000});
    view.SetWorldRect(CFRect(0, 0, 10, 10));
    CWorldDC dc{output, view};
    // The XOR raster operation is what marks this output as a drag image; the mask test draws
    // without it and does get its polygon.
    dc.GetOutput().SetROP2(R2_XORPEN);
    table->DrawIt(&dc, CFTransform(), 0, 0);

    // Never a mask in a drag image.
    EXPECT_TRUE(std::none_of(output.Events().begin(), output.Events().end(),
                             [](const auto& e) { return e.kind == RecordingDeviceContext::Kind::Polygons; }));
    const auto lines = output.Lines();
    if (!c.outlineOnly) {
      // Each text line shows its own box.
      EXPECT_GE(lines.size(), 8u);
      continue;
    }
    ASSERT_EQ(lines.size(), 4u);
    // Both start at the opposite end of the 1000 pixel device, so the first endpoint replaces
    // them.
    int left = 1000;
    int right = 0;
    for (const auto& line : lines) {
      left = std::min({left, int(line.from.x), int(line.to.x)});
      right = std::max({right, int(line.from.x), int(line.to.x)});
    }
    // The extents run from 1 to 4.45, so the outline should reach from pixel 100 to pixel 445.
    EXPECT_NEAR(left, extents.left * 100, 1);
    EXPECT_NEAR(right, extents.right * 100, 1);
  }
}

}  // namespace text_table_test
