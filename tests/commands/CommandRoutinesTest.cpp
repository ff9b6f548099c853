// Shared command routines: survey points found by number (leading zeros,
// suffixes, point-number mode, erased and hidden points), point pairs that
// refuse unknown numbers, elevation picks, and bearing texts.
#include "commands/CommandRoutines.h"

#include "app/CVantroDoc.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "support/SurveyCommandsShown.h"

#include <gtest/gtest.h>

namespace {

class CommandRoutinesTest : public testing::Test {
protected:
  // The transaction takes ownership of the point; the returned pointer is the stored object and is
  // still used after the commit, for instance to erase it.
  CDrawObject* AddPoint(const QString& number, double x, double y, double z, int layer = 0) {
    auto point = std::make_unique<CPointObject>(x, y, z, layer, 0, 0);
    point->SetPointNumber(number);
    DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
    CDrawObject* added = add.Add(std::move(point));
    add.Commit();
    return added;
  }

  tv::ScriptedMessageBoxService m_boxes;
  // Declared after m_boxes, which it refers to, so it is destroyed first.
  tv::MessageBoxServiceScope m_useBoxes{m_boxes};
  // Tests set the shared PtNumMode freely and don't put it back themselves; this saver does so
  // when the fixture goes.
  CTemp::Saver<int> m_savedMode{&GetSettingValues()->PtNumMode};
  CVantroDoc m_doc;
};

TEST_F(CommandRoutinesTest, PointNumbersIgnoreLeadingZerosOnlyWhenLookedUp) {
  AddPoint(QStringLiteral("101"), 10.0, 20.0, 3.0);
  Point3D p;
  // The lookup lets "0101" find point 101, while the existence check below compares the number as
  // written and so doesn't know "0101".
  ASSERT_TRUE(FindSurveyPointByNumber(m_doc, QStringLiteral("0101"), p, false));
  EXPECT_EQ(p.x, 10.0);
  EXPECT_EQ(p.y, 20.0);
  EXPECT_EQ(p.z, 3.0);
  EXPECT_TRUE(SurveyPointNumberExists(m_doc, QStringLiteral("101")));
  EXPECT_FALSE(SurveyPointNumberExists(m_doc, QStringLiteral("0101")));
  EXPECT_FALSE(FindSurveyPointByNumber(m_doc, QStringLiteral("10a"), p, true));
}

TEST_F(CommandRoutinesTest, PointNumberTextNeedsTheModeOrASuffix) {
  AddPoint(QStringLiteral("101"), 10.0, 20.0, 0.0);
  Point3D p;
  // In mode 0 a bare number isn't taken as a point; it needs a p or P behind it, and blanks around
  // the text don't matter. In mode 1 the suffix is optional.
  GetSettingValues()->PtNumMode = 0;
  EXPECT_FALSE(ParsePointNumberText(m_doc, QStringLiteral("101"), p));
  EXPECT_TRUE(ParsePointNumberText(m_doc, QStringLiteral(" 101p "), p));
  EXPECT_TRUE(ParsePointNumberText(m_doc, QStringLiteral("101P"), p));
  EXPECT_EQ(p.x, 10.0);
  EXPECT_FALSE(ParsePointNumberText(m_doc, QStringLiteral("  "), p));
  GetSettingValues()->PtNumMode = 1;
  EXPECT_TRUE(ParsePointNumberText(m_doc, QStringLiteral("101"), p));
  EXPECT_TRUE(ParsePointNumberText(m_doc, QStringLiteral("101p"), p));
}

TEST_F(CommandRoutinesTest, ErasedAndHiddenPointsAreNotFound) {
  AddPoint(QStringLiteral("7"), 1.0, 1.0, 0.0)->MarkErased(-1);
  // Point 8 itself stays intact; only its layer 4 is switched off. That is enough to hide it from
  // the lookup and from the existence check.
  AddPoint(QStringLiteral("8"), 2.0, 2.0, 0.0, 4);
  m_doc.GetLayerTable().SetDisplayed(4, false);
  Point3D p;
  EXPECT_FALSE(FindSurveyPointByNumber(m_doc, QStringLiteral("7"), p, false));
  EXPECT_FALSE(FindSurveyPointByNumber(m_doc, QStringLiteral("8"), p, false));
  EXPECT_FALSE(SurveyPointNumberExists(m_doc, QStringLiteral("8")));
}

TEST_F(CommandRoutinesTest, NotFoundInPointNumberModeIsExplainedOncePerRun) {
  GetSettingValues()->PtNumMode = 1;
  Point3D p;
  // The first miss of the run explains (unless an earlier test already saw it).
  EXPECT_FALSE(FindSurveyPointByNumber(m_doc, QStringLiteral("55"), p, true));
  // The explanation is remembered beyond this fixture, so the count here is 0 or 1 depending on
  // which tests ran before. What matters is that the second miss doesn't raise it.
  const size_t shown = m_boxes.Shown().size();
  ASSERT_LE(shown, 1u);
  if (shown == 1) {
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("The point number was not found.")));
  }
  EXPECT_FALSE(FindSurveyPointByNumber(m_doc, QStringLiteral("56"), p, true));
  EXPECT_EQ(m_boxes.Shown().size(), shown);
}

TEST_F(CommandRoutinesTest, PointPairsNeedTwoKnownNumbers) {
  AddPoint(QStringLiteral("1"), 1.0, 2.0, 0.0);
  AddPoint(QStringLiteral("2"), 5.0, 6.0, 0.0);
  GetSettingValues()->PtNumMode = 0;
  // Equal to neither point, so a refused text can be seen to leave both outputs alone.
  const CFPoint untouched(-7.0, -7.0);
  struct Case {
    const char* text;
    bool pair;
  };
  // In "1**99" the first number is known and the second isn't; even then the first output must not
  // be written. A single star doesn't separate a pair.
  for (const Case& c : {Case{"1**2", true}, Case{" 1 ** 2 ", true}, Case{"1**", false}, Case{"**2", false},
                        Case{"1*2", false}, Case{"1**99", false}, Case{"99**2", false}}) {
    CFPoint a = untouched;
    CFPoint b = untouched;
    const bool pair = ParsePointPairText(m_doc, QString::fromLatin1(c.text), a, b);
    EXPECT_EQ(pair, c.pair) << c.text;
    if (pair) {
      EXPECT_EQ(a, CFPoint(1.0, 2.0)) << c.text;
      EXPECT_EQ(b, CFPoint(5.0, 6.0)) << c.text;
    } else {
      EXPECT_EQ(a, untouched) << c.text;
      EXPECT_EQ(b, untouched) << c.text;
    }
  }
}

TEST_F(CommandRoutinesTest, PickedPointNumbersComeFromTheNearestPointWithinTolerance) {
  AddPoint(QStringLiteral("11"), 1.0, 1.0, 0.0);
  AddPoint(QStringLiteral("12"), 1.3, 1.0, 0.0);
  AddPoint(QString(), 3.0, 1.0, 0.0);
  QString number = QStringLiteral("old");
  // Both points are within 0.25 of the pick: 11 is 0.2 away and 12 is 0.1 away. The nearer one
  // wins, although it was added later.
  ASSERT_TRUE(PickSurveyPointNumber(m_doc, {1.2, 1.0}, 0.25, number));
  EXPECT_EQ(number, QStringLiteral("12"));
  number = QStringLiteral("old");
  EXPECT_FALSE(PickSurveyPointNumber(m_doc, {2.0, 1.0}, 0.25, number));
  // A miss empties the number instead of keeping the old one.
  EXPECT_EQ(number, QString());
  // The pick lies exactly on a point, but that point has no number, which counts as a miss.
  EXPECT_FALSE(PickSurveyPointNumber(m_doc, {3.0, 1.0}, 0.25, number));
}

TEST_F(CommandRoutinesTest, NearestElevationPointNeedsAnElevationWithinTwiceTheTolerance) {
  AddPoint(QStringLiteral("1"), 1.0, 1.0, 0.0);    // no elevation
  AddPoint(QStringLiteral("2"), 1.5, 1.0, 12.0);  // 0.5 away
  AddPoint(QStringLiteral("3"), 2.5, 1.0, 14.0);  // 0.5 away on the other side, later
  Point3D p;
  // Tolerance 0.3 reaches 0.6, so points 2 and 3 both qualify at 0.5; the tie goes to the one
  // added first. With 0.2 the reach is 0.4 and neither does.
  ASSERT_TRUE(FindNearestElevationPoint(m_doc, {2.0, 1.0}, 0.3, p));
  EXPECT_EQ(p.z, 12.0);
  EXPECT_FALSE(FindNearestElevationPoint(m_doc, {2.0, 1.0}, 0.2, p));
  // Point 1 lies right at the pick, but its zero elevation rules it out, and point 2 is 0.5 away,
  // beyond the reach of 0.2.
  EXPECT_FALSE(FindNearestElevationPoint(m_doc, {1.0, 1.0}, 0.1, p));
}

TEST_F(CommandRoutinesTest, DistancesGiveWayToPointNumbers) {
  AddPoint(QStringLiteral("25"), 1.0, 1.0, 0.0);
  CTemp::Saver<int> savedUnit(&GetSettingValues()->Unit);
  GetSettingValues()->Unit = 0;
  GetSettingValues()->PtNumMode = 0;
  SurveyCommandsShown survey;
  struct Case {
    const char* text;
    int mode;
    bool tracking;
    bool distance;
    // The text as the call leaves it when it isn't a distance; null in the distance rows, where it
    // is never read.
    const char* after;
  };
  // Point 25 exists, so in mode 0 "25" is rewritten to "25P", the suffixed form that is read as a
  // point number in that mode. It stays a length of 25 when tracking is on, "25.0" is a length
  // because of its decimals, and "26" is one because no such point exists.
  for (const Case& c : {Case{"10,20", 0, false, false, "10,20"}, Case{"101p", 0, false, false, "101p"},
                        Case{"25", 1, false, false, "25"}, Case{"25", 0, false, false, "25P"},
                        Case{"25", 0, true, true, nullptr}, Case{"25.0", 0, false, true, nullptr},
                        Case{"26", 0, false, true, nullptr}}) {
    GetSettingValues()->PtNumMode = c.mode;
    QString text = QString::fromLatin1(c.text);
    // No row yields a negative length, so -1.0 afterwards means the output wasn't written.
    double length = -1.0;
    EXPECT_EQ(ParseDistanceOrPointNumber(m_doc, text, length, c.tracking), c.distance) << c.text;
    if (c.distance) {
      EXPECT_DOUBLE_EQ(length, QString::fromLatin1(c.text).toDouble()) << c.text;
    } else {
      EXPECT_EQ(text, QString::fromLatin1(c.after)) << c.text;
      EXPECT_EQ(length, -1.0) << c.text;
    }
  }
}

TEST_F(CommandRoutinesTest, BearingTexts) {
  // Blanks go, letters become capitals and the second quadrant letter moves behind the angle,
  // where the distance follows it. A text already in that form, even without a distance, comes
  // back unchanged.
  QString text = QStringLiteral(" ne 45.3000 100 ");
  NormalizeBearingText(text);
  EXPECT_EQ(text, QStringLiteral("N45.3000E100"));
  text = QStringLiteral("N45E");
  NormalizeBearingText(text);
  EXPECT_EQ(text, QStringLiteral("N45E"));

  struct Case {
    const char* text;
    bool bearing;
    const char* quadrant;
    const char* angle;
    const char* rest;
  };
  // Small letters are accepted, and the dots between quadrant and distance in "s10w..25" are
  // dropped. "NE45" is a bearing without a distance, so rest keeps its earlier value. "N45" fails
  // because it has only one quadrant letter.
  for (const Case& c : {Case{"N45.3000E100", true, "NE", "45.3000", "100"}, Case{"s10w..25", true, "SW", "10", "25"},
                        Case{"NE45", true, "NE", "45", "kept"}, Case{"45.30", false, "", "", "kept"},
                        Case{"N45", false, "", "", "kept"}}) {
    QString quadrant;
    QString angle;
    QString rest = QStringLiteral("kept");
    EXPECT_EQ(SplitBearingText(QString::fromLatin1(c.text), quadrant, angle, rest), c.bearing) << c.text;
    EXPECT_EQ(quadrant, QString::fromLatin1(c.quadrant)) << c.text;
    EXPECT_EQ(angle, QString::fromLatin1(c.angle)) << c.text;
    EXPECT_EQ(rest, QString::fromLatin1(c.rest)) << c.text;
  }

  // With 0 the angle needs its parts set apart by colons, dots or backticks, so "45.3015" with its
  // single dot is refused. With 1 it is the other way round: "45.3015" passes and "45:30" doesn't.
  EXPECT_TRUE(IsBearingAngleText(QStringLiteral("45:30:15"), 0));
  EXPECT_TRUE(IsBearingAngleText(QStringLiteral("45.30.15"), 0));
  EXPECT_TRUE(IsBearingAngleText(QStringLiteral("45`30`15"), 0));
  EXPECT_FALSE(IsBearingAngleText(QStringLiteral("45.3015"), 0));
  EXPECT_TRUE(IsBearingAngleText(QStringLiteral("45.3015"), 1));
  EXPECT_FALSE(IsBearingAngleText(QStringLiteral("45:30"), 1));
}

}  // namespace
