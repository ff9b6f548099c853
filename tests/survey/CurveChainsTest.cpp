// Ordering curves into chains, and the label format pairs of the bearing
// settings with the reference angle as an azimuth.
#include "survey/BearingSettings.h"
#include "survey/CurveChains.h"

#include "config/CConfiguration.h"
#include "entities/CLine.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace curve_chains_test {

struct Lines {
  std::vector<std::unique_ptr<CLine>> owned;
  std::vector<CDrawObject*> curves;
  void Add(CFPoint a, CFPoint b) {
    owned.push_back(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
    curves.push_back(owned.back().get());
  }
};

std::vector<std::pair<CFPoint, CFPoint>> Ends(const std::vector<CDrawObject*>& curves) {
  std::vector<std::pair<CFPoint, CFPoint>> ends;
  for (CDrawObject* c : curves) {
    CFPoint s;
    CFPoint e;
    c->GetStartPoint(s);
    c->GetEndPoint(e);
    ends.emplace_back(s, e);
  }
  return ends;
}

const CFPoint P1(0, 0), P2(10, 0), P3(10, 10), P4(0, 10);

TEST(CurveChainsTest, LegsInAnyDirectionFormOneChain) {
  Lines lines;
  lines.Add(P1, P2);
  lines.Add(P3, P2);  // drawn the other way
  lines.Add(P3, P4);
  std::vector<CDrawObject*> out;
  std::vector<int> lengths{7};  // appended to, not cleared
  EXPECT_EQ(SortIntoChains(lines.curves, out, lengths, 0.0001), 2);
  EXPECT_EQ(lengths, (std::vector<int>{7, 3}));
  // Only the first three distinct ends may be the head: P1. The middle leg turns.
  const auto ends = Ends(out);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0], std::make_pair(P1, P2));
  EXPECT_EQ(ends[1], std::make_pair(P2, P3));
  EXPECT_EQ(ends[2], std::make_pair(P3, P4));
}

TEST(CurveChainsTest, SeparateRunsClosedFiguresAndTolerances) {
  std::vector<CDrawObject*> out;
  std::vector<int> lengths;
  EXPECT_EQ(SortIntoChains({}, out, lengths, 0.0001), 0);
  EXPECT_TRUE(out.empty());

  Lines square;
  square.Add(P1, P2);
  square.Add(P2, P3);
  square.Add(P4, P3);
  square.Add(P4, P1);
  lengths.clear();
  EXPECT_EQ(SortIntoChains(square.curves, out, lengths, 0.0001), 1);
  EXPECT_EQ(lengths, std::vector<int>{4});
  // No free end: the chain starts at the start of the first curve given.
  EXPECT_EQ(Ends(out).front().first, P1);
  CFPoint last;
  out.back()->GetEndPoint(last);
  EXPECT_EQ(last, P1);

  Lines two;
  two.Add(CFPoint(0, 0), CFPoint(1, 0));
  two.Add(CFPoint(50, 0), CFPoint(51, 0));
  two.Add(CFPoint(1, 0), CFPoint(2, 0));
  out.clear();
  lengths.clear();
  EXPECT_EQ(SortIntoChains(two.curves, out, lengths, 0.0001), 2);
  EXPECT_EQ(lengths, (std::vector<int>{1, 2}));

  // A gap equal to the tolerance does not link.
  Lines gap;
  gap.Add(CFPoint(1, 0), CFPoint(0, 0));  // its free end (0, 0) is the head: it turns
  gap.Add(CFPoint(1.5, 0), CFPoint(3, 0));
  out.clear();
  lengths.clear();
  EXPECT_EQ(SortIntoChains(gap.curves, out, lengths, 0.5), 2);
  Lines linked;  // the same again: the first sort turned its curves
  linked.Add(CFPoint(1, 0), CFPoint(0, 0));
  linked.Add(CFPoint(1.5, 0), CFPoint(3, 0));
  out.clear();
  lengths.clear();
  EXPECT_EQ(SortIntoChains(linked.curves, out, lengths, 0.5000001), 1);
  EXPECT_EQ(Ends(out).front(), std::make_pair(CFPoint(0, 0), CFPoint(1, 0)));
}

TEST(BearingSettingsTest, LabelFormatPairsByDigit) {
  SettingsSnapshot snapshot;
  const struct {
    char digit;
    int top, bottom;
    const char* name;
  } cases[] = {{'1', 1, 0, "Bear-Dist/"}, {'2', 2, 0, "Dist/"},     {'3', 3, 0, "Bear/"},
               {'4', 3, 2, "Bear/Dist"},  {'5', 2, 3, "Dist/Bear"}, {'6', 0, 1, "/Bear-Dist"},
               {'7', 0, 2, "/Dist"},      {'8', 0, 3, "/Bear"},     {'9', 4, 0, "Bear<split>Dist"}};
  Settings& s = *GetSettingValues();
  for (const auto& c : cases) {
    SetLabelFormatByKey(QChar(c.digit));
    EXPECT_EQ(s.BearingTopLabelFormat, c.top) << c.digit;
    EXPECT_EQ(s.BearingBottomLabelFormat, c.bottom) << c.digit;
    EXPECT_EQ(GetBearingLabelFormatName(), QString::fromLatin1(c.name));
  }
  SetLabelFormatByKey(u'0');
  SetLabelFormatByKey(u'x');
  EXPECT_EQ(GetBearingLabelFormatName(), QStringLiteral("Bear<split>Dist"));
  s.BearingBottomLabelFormat = 2;
  EXPECT_EQ(GetBearingLabelFormatName(), QString());
}

TEST(BearingSettingsTest, ReferenceAngleAsAnAzimuth) {
  const double deg = 1.0 / kDegPerRad;
  EXPECT_NEAR(ReferenceAzimuth(120 * deg, 90 * deg, true), 30 * deg, 1e-12);
  EXPECT_NEAR(ReferenceAzimuth(120 * deg, 90 * deg, false), 330 * deg, 1e-12);
  EXPECT_NEAR(ReferenceAzimuth(60 * deg, 90 * deg, true), 330 * deg, 1e-12);
  EXPECT_NEAR(ReferenceAzimuth(90 * deg, 90 * deg, false), 0.0, 1e-12);
}

}  // namespace curve_chains_test
