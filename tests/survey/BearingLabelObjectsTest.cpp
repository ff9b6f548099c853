// The bearing label a line carries: the record round trip, the flip angle,
// and the texts built from the record on both sides and both directions.
#include "survey/BearingLabelObjects.h"

#include "config/CConfiguration.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace bearing_label_objects_test {

// Checks how bearing label parameters are packed into bytes, when label text must be turned by
// half a circle, and where the finished texts land. The fixture puts the shared global settings
// into a known state before each test, because the text builder reads its formats from there
// rather than from its arguments. The last test therefore changes those settings between calls to
// get one text, two texts or none.
constexpr double kDeg = 57.29577951308232;

class BearingLabelObjectsTest : public testing::Test {
protected:
  BearingLabelObjectsTest() {
    Settings& s = *GetSettingValues();
    s.BearingBaseAngle = 90.0 / kDeg;
    s.BearingLabelSpaces = 1;
    s.BearingLeadingZero = 1;
    s.ShowBearingTenths = 0;
    s.BearingLabelMode = 0;
    s.BearingTopLabelFormat = 3;
    s.BearingBottomLabelFormat = 0;
  }
  // Members are constructed before the constructor body runs, so this snapshot exists before the
  // body changes the global settings.
  SettingsSnapshot m_snapshot;
};

TEST_F(BearingLabelObjectsTest, RecordRoundTripsThroughItsBytes) {
  BearingVars v;
  v.scale = 2.5;
  v.textSize = 0.125;
  v.labelOffset = 0.75;
  v.azimuthMode = 1;
  v.layoutCode = 5;
  v.textColor = 3;
  v.textLayer = 7;
  // 0.1 has no exact binary form, so the exact comparison further down holds only if the double's
  // bits survive the trip unchanged.
  v.angleRule = 0.1;
  v.otherSide = 1;
  v.screenSize = 1;
  v.swap = 1;
  BearingLabel label;
  PackBearingVars(v, label);
  // Fixed offsets: the text size at 8, the rule at 48, the swap flag at 64.
  double size = 0.0;
  // The offset is not tied to the struct's own layout, so memcpy reads the double without an
  // aliased or misaligned pointer.
  std::memcpy(&size, label.vars.data() + 8, 8);
  EXPECT_EQ(size, 0.125);
  EXPECT_EQ(label.vars[64], 1);
  EXPECT_EQ(label.vars[44], 0);
  const BearingVars back = UnpackBearingVars(label);
  EXPECT_EQ(back.scale, 2.5);
  EXPECT_EQ(back.labelOffset, 0.75);
  EXPECT_EQ(back.azimuthMode, 1);
  EXPECT_EQ(back.layoutCode, 5);
  EXPECT_EQ(back.textColor, 3);
  EXPECT_EQ(back.textLayer, 7);
  EXPECT_EQ(back.angleRule, 0.1);
  EXPECT_EQ(back.otherSide, 1);
  EXPECT_EQ(back.screenSize, 1);
  EXPECT_EQ(back.swap, 1);
}

TEST_F(BearingLabelObjectsTest, FlipAngleByDirectionRuleAndFlag) {
  const double pi = std::acos(-1.0);
  // Without a rule the turn applies beyond 90 and short of 270 degrees, both limits excluded. A
  // rule of 10 moves the first limit, so 95 stays upright and 105 turns. The flag swaps the two
  // results.
  const struct {
    double direction;
    double rule;
    bool flag;
    double expected;
  } cases[] = {
      {0.0, 0.0, false, 0.0},   {90.0, 0.0, false, 0.0},   {91.0, 0.0, false, pi}, {180.0, 0.0, false, pi},
      {270.0, 0.0, false, 0.0}, {269.0, 0.0, false, pi},   {95.0, 10.0, false, 0.0}, {105.0, 10.0, false, pi},
      {0.0, 0.0, true, pi},     {180.0, 0.0, true, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    // cos of 90 degrees comes out as a tiny nonzero number. Rounding to nine decimals puts the end
    // exactly on the axis, so the cases at the limits are not decided by noise.
    const CFPoint end(std::round(100 * std::cos(c.direction / kDeg) * 1e9) / 1e9,
                      std::round(100 * std::sin(c.direction / kDeg) * 1e9) / 1e9);
    EXPECT_EQ(BearingLabelFlipAngle(CFPoint(0, 0), end, c.rule / kDeg, c.flag), c.expected);
  }
}

TEST_F(BearingLabelObjectsTest, TextsAboveOrBelowAndTagged) {
  BearingVars v;
  v.scale = 1.0;
  v.textSize = 2.0;
  v.labelOffset = 1.0;
  // Above the line the insertion point sits at the offset, 1. Below it, the text height is added:
  // -(1 + 2) = -3. Drawing the line backwards also gives -3, because the sides follow its
  // direction.
  const struct {
    CFPoint start;
    CFPoint end;
    int otherSide;
    double y;
  } cases[] = {
      {CFPoint(0, 0), CFPoint(100, 0), 0, 1.0},
      {CFPoint(0, 0), CFPoint(100, 0), 1, -3.0},
      {CFPoint(100, 0), CFPoint(0, 0), 0, -3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    v.otherSide = c.otherSide;
    CDrawObjectArray out;
    // ASSERT rather than EXPECT, since the next line indexes the first object and must not run on
    // an empty array.
    ASSERT_EQ(BuildBearingLabelObjects(c.start, c.end, v, QString(), out), 1);
    auto* text = static_cast<CTextLine*>(out[0]);
    EXPECT_EQ(text->GetXDataString(QStringLiteral("BEARING_CODE"), 0), QStringLiteral("TOP"));
    EXPECT_NEAR(text->GetAngle(), 0.0, 1e-12);  // reads left to right either way
    EXPECT_NEAR(text->Vertex(0).x, 50.0, 1e-9);
    EXPECT_NEAR(text->Vertex(0).y, c.y, 1e-9);
  }
  // Two texts: the bearing on top, the distance 2 + 1 below.
  GetSettingValues()->BearingTopLabelFormat = 4;
  v.otherSide = 0;
  v.layoutCode = 2;
  CDrawObjectArray out;
  ASSERT_EQ(BuildBearingLabelObjects(CFPoint(0, 0), CFPoint(100, 0), v, QString(), out), 2);
  EXPECT_EQ(static_cast<CTextLine*>(out[1])->GetXDataString(QStringLiteral("BEARING_CODE"), 0),
            QStringLiteral("BOTTOM"));
  EXPECT_NEAR(out[1]->Vertex(0).y, -3.0, 1e-9);
  // With the base angle at 90 degrees north is +y, so a line along +x reads as N 90.
  EXPECT_TRUE(static_cast<CTextLine*>(out[0])->GetText().startsWith(QStringLiteral("N 90")));
  // No first text, no objects.
  GetSettingValues()->BearingTopLabelFormat = 0;
  CDrawObjectArray none;
  EXPECT_EQ(BuildBearingLabelObjects(CFPoint(0, 0), CFPoint(100, 0), v, QString(), none), 0);
  EXPECT_EQ(none.GetSize(), 0);
}

}  // namespace bearing_label_objects_test
