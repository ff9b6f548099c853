// Survey point labels: placement by quadrant with stacking, the elevation's
// 45-degree turn, the slant limits, the tags, and finding the labels of
// placed and of loaded points again.
#include "survey/PointLabels.h"

#include "entities/CFontChar.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "entities/PointLabelSummary.h"
#include "survey/FieldToFinishSettings.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Places survey labels from one set of label settings and checks where they land, how they are
// tagged and how they are found again, then compares three ways of getting their boxes: building
// the labels, measuring them without building, and summarizing many points on threads. Built
// labels are the reference, and most box comparisons are exact, with no tolerance. The measuring
// tests write their own fonts into a temporary folder and load them before a point is measured.
// Those that change the global text settings put them back at their end.
constexpr double kPi = std::numbers::pi;

// Shared starting point: all four labels shown in the same quadrant with size 1 and offset (1, 1),
// which forces them to stack. Tests override single fields, and the arrays are indexed by label
// kind.
F2FVars AllInQuadrantZero() {
  F2FVars vars;
  vars.TextScaleFactor = 1.0;
  vars.LabelQuadrant = {0, 0, 0, 0};
  vars.LabelSize = {1.0, 1.0, 1.0, 1.0};
  vars.LabelOffset = {CFPoint(1, 1), CFPoint(1, 1), CFPoint(1, 1), CFPoint(1, 1)};
  vars.LabelDisplay = {1, 1, 1, 1};
  return vars;
}

class PointLabelsTest : public testing::Test {
protected:
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  const QString m_font = QStringLiteral("Main");
};

TEST_F(PointLabelsTest, LabelsOfOneQuadrantStackOutwardsByKind) {
  const F2FVars vars = AllInQuadrantZero();
  // The y values come to 55.3, 54.2, 53.1 and 51 for kinds 0 to 3. A label of size 1 takes 1.1 in
  // the stack, and a label lifted above others gets one more unit.
  const Point3D p{100.0, 50.0, 7.0};
  // Elevation nearest the point, then coordinates, number, description.
  const double expectedY[4] = {50.0 + 1 + 3.3 + 1, 50.0 + 1 + 2.2 + 1, 50.0 + 1 + 1.1 + 1, 50.0 + 1};
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    // A single label is placed per call, yet it lands at its stacked height: the room for the
    // others comes from the settings, not from labels already placed.
    auto label = PlaceCogoLabel(kind, p, QStringLiteral("12"), QStringLiteral("x"), false, vars, m_font);
    ASSERT_TRUE(label);
    Point3D at;
    label->Get3DVertex(at, 0);
    EXPECT_NEAR(at.x, 101.0, 1e-9);
    EXPECT_NEAR(at.y, expectedY[kind], 1e-9);
    EXPECT_NEAR(at.z, 7.0, 1e-9);
    EXPECT_EQ(label->GetXDataString(QStringLiteral("PTNUM"), 0), QStringLiteral("12"));
    // The tag is the kind plus one, so kind 0 reads as 1 and stays distinct from the 0 read from a
    // label without a kind.
    EXPECT_EQ(label->GetXDataInt(QStringLiteral("F2F_TEXT_KIND"), 0, false), kind + 1);
  }
}

// Quadrants 0 to 3 run clockwise from the upper right, and the offset (1, 1) takes its signs from
// them. On the left side the text is right-justified so that it ends at the point. The downward
// turn is held as 7/4 pi, about 5.498, but quadrant 7, which is none of the four, gives a plain
// -pi/4 and no offset.
TEST_F(PointLabelsTest, TurnedElevationFollowsItsQuadrant) {
  F2FVars vars = AllInQuadrantZero();
  vars.RotateElev = 1;
  const struct {
    int quadrant;
    double angle;
    char justification;
    double dx, dy;
  } cases[] = {
      {0, kPi / 4, 'L', 1, 1},   {1, 2 * kPi - kPi / 4, 'L', 1, -1},
      {2, kPi / 4, 'R', -1, -1}, {3, 2 * kPi - kPi / 4, 'R', -1, 1},
      {7, -kPi / 4, 'L', 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quadrant);
    vars.LabelQuadrant[kLabelElevation] = c.quadrant;
    auto label = PlaceElevationLabel(Point3D{10.0, 20.0, 3.0}, QStringLiteral("4"), vars, m_font);
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->GetSettings().Angle, c.angle, 1e-12);
    EXPECT_EQ(label->GetSettings().Justification, c.justification);
    CFPoint at = label->Vertex(0);
    EXPECT_NEAR(at.x, 10.0 + c.dx, 1e-9);
    EXPECT_NEAR(at.y, 20.0 + c.dy, 1e-9);
  }
}

// Out-of-range settings are pulled to the nearest limit: slant -0.2 becomes 0, slant 1.0 becomes
// pi/4 (about 0.785), and a text size of 0 becomes 0.01.
TEST_F(PointLabelsTest, SlantSizeAndTagsAtTheirLimits) {
  F2FVars vars = AllInQuadrantZero();
  vars.LabelSlant[kLabelNumber] = -0.2;
  vars.LabelSlant[kLabelDescription] = 1.0;
  vars.LabelSize[kLabelNumber] = 0.0;
  auto number = PlacePointNumberLabel(Point3D{}, QStringLiteral("3"), vars, m_font);
  auto description =
      PlaceDescriptionLabel(Point3D{}, QStringLiteral("3"), QStringLiteral("IP"), vars, m_font);
  EXPECT_DOUBLE_EQ(number->GetSettings().Slant, 0.0);
  EXPECT_DOUBLE_EQ(description->GetSettings().Slant, kPi / 4);
  EXPECT_DOUBLE_EQ(number->GetTextSize().cy, 0.01);

  // An empty point number leaves the label without a number and kind tag, but the coordinates are
  // still stored on it.
  auto coordinates =
      PlaceCoordinateLabel(Point3D{5.0, 6.0, 0.0}, QString(), QStringLiteral("(5 , 6)"), vars, m_font);
  EXPECT_TRUE(coordinates->GetXDataString(QStringLiteral("PTNUM"), 0).isEmpty());
  EXPECT_EQ(coordinates->GetXDataInt(QStringLiteral("F2F_TEXT_KIND"), 0, false), 0);
  EXPECT_DOUBLE_EQ(coordinates->GetXDataDouble(QStringLiteral("F2F_COORDX"), 0), 5.0);
  EXPECT_DOUBLE_EQ(coordinates->GetXDataDouble(QStringLiteral("F2F_COORDY"), 0), 6.0);
}

// Everything sits at the origin, so position cannot tell the labels apart and the tags have to.
// Points placed here and points loaded carry the number under different tags, and the search must
// work for both.
TEST_F(PointLabelsTest, LabelsOfPlacedAndLoadedPointsAreFoundAgain) {
  const F2FVars vars = AllInQuadrantZero();
  CDrawObjectArray objects;
  auto addPoint = [&](const QString& number) {
    auto point = std::make_unique<CPointObject>(CFPoint(0, 0), 0, 0, 0);
    point->SetPointNumber(number);
    CPointObject* raw = point.get();
    objects.Add(std::move(point));
    return raw;
  };
  CPointObject* placed = addPoint(QStringLiteral("1"));
  objects.Add(PlacePointNumberLabel(Point3D{}, QStringLiteral("1"), vars, m_font));
  objects.Add(PlaceElevationLabel(Point3D{}, QStringLiteral("1"), vars, m_font));
  CPointObject* loaded = addPoint(QStringLiteral("2"));
  objects.Add(PlaceCogoLabel(kLabelDescription, Point3D{}, QStringLiteral("2"), QStringLiteral("IP"), false,
                             vars, m_font, LabelTag::kLoadedPointNumber));
  objects.Add(PlaceCogoLabel(kLabelNumber, Point3D{}, QStringLiteral("2"), QStringLiteral("2"), false, vars,
                             m_font, LabelTag::kLoadedPointNumber));
  // Number 22 begins with 2, so a search that compared less than the whole number would return
  // three labels for the loaded point.
  objects.Add(PlacePointNumberLabel(Point3D{}, QStringLiteral("22"), vars, m_font));

  CDrawObjectPtrArray labels;
  CollectPointLabels(objects, *placed, labels);
  ASSERT_EQ(labels.GetSize(), 2);
  EXPECT_EQ(labels[0], objects[1]);
  EXPECT_EQ(labels[1], objects[2]);

  // Emptied so that the count below covers the loaded point's labels alone.
  labels.RemoveAll();
  CollectPointLabels(objects, *loaded, labels);
  ASSERT_EQ(labels.GetSize(), 2);
  // Number first, then the description.
  EXPECT_EQ(labels[0], objects[5]);
  // Index 4 was added before index 5, so the result is ordered by kind and not by place in the
  // drawing.
  EXPECT_EQ(labels[1], objects[4]);
}

// The count comes from the first value: 1234.567 gives 3 although 89.1 follows. Ten decimals are
// cut to 8, and an empty text gives 0 with no foot mark.
TEST(PointLabelTextsTest, DecimalPlacesOfTheFirstValue) {
  const struct {
    const char* text;
    int places;
    bool foot;
  } cases[] = {{"(1234.567' , 89.1')", 3, true},
               {"(12 , 5)", 0, false},
               {"1.1234567890 , 2", 8, false},
               {"", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected answer, so the call must write the flag in each case,
    // also when the answer is false.
    bool foot = !c.foot;
    EXPECT_EQ(DecimalPlacesOfText(QString::fromLatin1(c.text), foot), c.places);
    EXPECT_EQ(foot, c.foot);
  }
}

TEST(F2FVarsTest, RecordKeepsEveryFieldAtTheOffsetsPointsRead) {
  F2FVars vars;
  vars.TextScaleFactor = 120.0;
  vars.LabelDisplay = {1, 0, 1, 0};
  vars.LabelSize = {0.5, 0.25, 0.125, 2.0};
  vars.LabelOffset[3] = CFPoint(2.5, -1.5);
  vars.LabelSlant[2] = 0.3;
  vars.UseScreenSizeText = 2;
  const F2FVarsRecord record = vars.ToRecord();
  double scale = 0.0;
  // The record is plain bytes, so values are copied out at their byte offsets instead of being
  // read through a cast pointer.
  std::memcpy(&scale, record.data() + F2FVarsField::kTextScaleFactor, sizeof scale);
  EXPECT_EQ(scale, 120.0);
  qint32 display1 = -1;
  // Four bytes on from the start is the second switch, set to 0 above. Starting from -1 shows that
  // the zero was really read.
  std::memcpy(&display1, record.data() + F2FVarsField::kLabelDisplay + 4, sizeof display1);
  EXPECT_EQ(display1, 0);
  const F2FVars back = F2FVars::FromRecord(record);
  EXPECT_EQ(back.LabelDisplay, vars.LabelDisplay);
  EXPECT_EQ(back.LabelSize, vars.LabelSize);
  EXPECT_EQ(back.LabelOffset[3], vars.LabelOffset[3]);
  EXPECT_EQ(back.LabelSlant, vars.LabelSlant);
  EXPECT_EQ(back.LabelQuadrant, vars.LabelQuadrant);
  EXPECT_EQ(back.UseScreenSizeText, 2);
  // Not set above, so this is the default, which must also survive the trip through the record.
  EXPECT_EQ(back.Reserved, -1);
}

// A font of the printable characters, each a stroke of its own width with a
// ring on the digits; curl: a curve in the letters, which another thread may
// not measure.
void WriteLabelFont(const QString& folder, const QString& name, bool curl) {
  auto font = std::make_unique<CNativeFont>(name);
  // Codes 33 to 126: the blank has no character of its own, which the texts made of blanks rely
  // on.
  for (int code = 33; code < 127; ++code) {
    auto definition = std::make_unique<CFontChar>();
    // Widths run from 0.3 to 0.9 by code, for example 65 % 7 = 2 gives 0.5 for the letter A. Texts
    // of the same length can thus differ in width, and a mixed-up character changes the box.
    const double width = 0.3 + (code % 7) * 0.1;
    definition->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(width, 1.0), 0, 0, 0, 0), true);
    if (code >= '0' && code <= '9')
      definition->AddObject(std::make_unique<CCircle>(CFPoint(0.2, 0.5), CFPoint(0.4, 0.5), 0, 0, 0, 0), true);
    if (curl && code >= 'A' && code <= 'Z')
      definition->AddObject(std::make_unique<CBezier>(CFPoint(0, 0), CFPoint(0.2, 1.2), CFPoint(0.4, -0.2),
                                                      CFPoint(0.6, 1.0), 0, 0, 0, 0),
                            true);
    font->SetChar(code, std::move(definition));
  }
  // The folder is joined to the name as it stands, so callers must pass it with its closing slash.
  font->WriteFile(folder + name + QStringLiteral(".zqf"));
}

// Label summaries made on several threads measure what labels built one by
// one measure: turned elevations, slanted descriptions, a font another
// thread may not read, screen-size labels left alone.
TEST_F(PointLabelsTest, SummariesMadeOnThreadsMatchBuiltLabels) {
  // Declared before the font services so that the folder outlives them when the test ends.
  QTemporaryDir folder;
  ScopedFontServices fonts;
  WriteLabelFont(folder.path() + u'/', QStringLiteral("MAIN"), false);
  WriteLabelFont(folder.path() + u'/', QStringLiteral("CURLY"), true);
  fonts.GetFontsList().Load(folder.path() + u'/');
  ScopedPointLabelServices labels(GetSurveyLabelServices());

  F2FVars vars = AllInQuadrantZero();
  // One label to a quadrant, each kind on its own layer, so a label taken for another shows in the
  // layer comparison as well as in the extents.
  vars.LabelQuadrant = {0, 1, 2, 3};
  vars.LabelLayer = {4, 5, 6, 7};
  vars.RotateElev = 1;
  vars.LabelSlant = {0.3, 0.0, 0.0, 0.0};
  F2FVars screenVars = vars;
  screenVars.UseScreenSizeText = 1;
  CDrawObjectArray points;
  CDrawObjectArray built;
  // A grid of 40 columns and 30 rows, with elevations and descriptions repeating at different
  // periods (13 and 17) so that neighbours differ in their texts.
  for (int i = 0; i < 1200; ++i) {
    auto point = std::make_unique<CPointObject>(100.0 + i % 40 * 3.5, 200.0 + i / 40 * 2.25, 10.0 + i % 13 * 0.5,
                                                1, 0, 0);
    point->SetPointNumber(QString::number(i + 1));
    point->SetDescription(QStringLiteral("SHOT %1").arg(i % 17));
    // 24 of the 1200 points (7, 57, 107 and so on) have screen-size labels. They never fall on the
    // CURLY points, whose index ends in 3, so those are all expected to be summarized.
    const bool screen = i % 50 == 7;
    point->StoreLabelSettings(true, (screen ? screenVars : vars).ToRecord(),
                              i % 10 == 3 ? QStringLiteral("CURLY") : QStringLiteral("MAIN"), QString());
    // Cloned before the summaries are made, so the copy has the same settings and must build its
    // labels.
    built.Add(point->Clone());
    points.Add(std::move(point));
  }
  CPointObject::SummarizeLabels(points, 4);

  int summarized = 0;
  for (qsizetype i = 0; i < points.GetSize(); ++i) {
    SCOPED_TRACE(i);
    auto& point = static_cast<CPointObject&>(*points[i]);
    auto& expected = static_cast<CPointObject&>(*built[i]);
    ASSERT_TRUE(expected.EnsureLabels());
    EXPECT_EQ(point.HasLabelSummary(), i % 50 != 7);
    summarized += point.HasLabelSummary() ? 1 : 0;
    // Asked before the part count and the extents. A screen-size point has neither labels nor a
    // summary at this moment, yet its answers below must match the built copy too.
    EXPECT_TRUE(point.Labels().IsEmpty());
    ASSERT_EQ(point.GetPartCount(), expected.GetPartCount());
    for (int part = 1; part < point.GetPartCount(); ++part)
      EXPECT_EQ(point.GetPartLayer(part), expected.GetPartLayer(part));
    CFRect r;
    CFRect e;
    point.GetExtents(r);
    expected.GetExtents(e);
    EXPECT_EQ(r, e);
    // The label boxes reach past the point: the labels were measured, not left out.
    EXPECT_GT(e.Width(), 1.0);
  }
  // 1200 points less the 24 with screen-size labels, 1176 in all.
  EXPECT_EQ(summarized, 1200 - 24);
}

// Measuring a point's labels without building them gives each label's layer,
// colour, height and box bit for bit as the built label does, over the
// settings that move them: quadrants and their stacking, the elevation's
// turn, slant, sizes, proportional spacing, labels switched off, missing
// texts and numbers of every form. A summary's fractions hold each box to
// within 1/65535 of the union, and its union is the labels' union exactly.
TEST_F(PointLabelsTest, LabelsMeasuredWithoutBuildingThemMatchBuiltOnes) {
  QTemporaryDir folder;
  ScopedFontServices fonts;
  WriteLabelFont(folder.path() + u'/', QStringLiteral("MAIN"), false);
  fonts.GetFontsList().Load(folder.path() + u'/');
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  // A reference into the global settings, so assignments through it reach the labels directly. The
  // copy beside it keeps the values to put back.
  CTextSettings& text = GetSettingValues()->TextSettingsRecord;
  const CTextSettings savedText = text;

  struct Case {
    const char* name;
    std::array<int, 4> quadrants;
    std::array<int, 4> display;
    int rotate;
    double slant;
    double scale;
    int proportional;
    double spacing;
  };
  // The arrays go by kind: description, number, coordinates, elevation. The first case stacks all
  // four, the second stacks none, and the last shows no label, so its count must be 0.
  const Case cases[] = {
      {"one quadrant", {0, 0, 0, 0}, {1, 1, 1, 1}, 1, 0.0, 1.0, 0, 0.0},
      {"four quadrants", {0, 1, 2, 3}, {1, 1, 1, 1}, 1, 0.3, 240.0, 1, 0.2},
      {"flat elevation", {3, 2, 1, 0}, {1, 0, 1, 1}, 0, 0.0, 0.5, 1, 0.0},
      {"no number nor coordinates", {1, 1, 0, 2}, {1, 0, 0, 1}, 1, 0.7, 3.0, 0, 0.1},
      {"none", {0, 1, 2, 3}, {0, 0, 0, 0}, 1, 0.0, 1.0, 0, 0.0},
  };
  // Four numbers against three descriptions: twelve points meet every pairing once, including
  // point 10, where both texts are empty.
  const QString numbers[] = {QStringLiteral("7"), QStringLiteral("A17"), QString(), QStringLiteral("000123")};
  const QString descriptions[] = {QStringLiteral("IP FOUND"), QString(), QStringLiteral("TREE 12 OAK")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F2FVars vars = AllInQuadrantZero();
    vars.LabelQuadrant = c.quadrants;
    vars.LabelDisplay = c.display;
    vars.RotateElev = c.rotate;
    // The largest slant used is 0.7, below the limit of pi/4, so the values here are not cut off.
    vars.LabelSlant = {c.slant, 0.0, c.slant / 2, 0.0};
    vars.TextScaleFactor = c.scale;
    vars.LabelSize = {1.0, 0.8, 0.5, 1.25};
    vars.LabelColor = {1, 2, 3, 256};
    vars.LabelLayer = {4, 5, 6, 7};
    text.Proportional = c.proportional;
    text.CharSpacing = c.spacing;
    for (int i = 0; i < 12; ++i) {
      SCOPED_TRACE(i);
      CPointObject point(1000.0 + i * 17.25, -500.0 + i * 3.125, 99.5 - i * 0.75, 1, 0, 0);
      point.SetPointNumber(numbers[i % 4]);
      point.SetDescription(descriptions[i % 3]);
      point.StoreLabelSettings(true, vars.ToRecord(), QStringLiteral("MAIN"), QString());
      PointLabelMeasures measured;
      int count = -1;
      // Measured before the labels are built, so the measures cannot come from built labels. The
      // count starts at -1 so that a count left unwritten fails.
      ASSERT_TRUE(point.MeasureLabels(measured, count));
      // A point with no label to show may answer false here, which is accepted when the measured
      // count is 0 as well.
      ASSERT_TRUE(point.EnsureLabels() || count == 0);
      const CDrawObjectArray& built = point.Labels();
      ASSERT_EQ(count, int(built.GetSize()));
      CFRect all;
      for (int k = 0; k < count; ++k) {
        const auto& label = static_cast<const CTextLine&>(*built[k]);
        EXPECT_EQ(measured[size_t(k)].layer, label.GetLayer()) << k;
        EXPECT_EQ(measured[size_t(k)].colour, label.GetEffectiveColor()) << k;
        // The measure keeps the height as a float, so the built label's height is rounded the same
        // way before the exact comparison.
        EXPECT_EQ(measured[size_t(k)].height, float(label.GetTextSize().cy)) << k;
        const CFRect box = label.Extents();
        EXPECT_EQ(measured[size_t(k)].box, box) << k;
        // The first box starts the union, so the default rectangle takes no part in it.
        if (k == 0)
          all = box;
        else
          all.UnionRect(box);
      }
      if (count == 0)
        continue;
      // The summary of these measures: its union exact, its parts close.
      PointLabelLook look;
      std::array<CFRect, PointLabelLook::kMaxParts> boxes;
      look.count = count;
      for (int k = 0; k < count; ++k)
        boxes[size_t(k)] = measured[size_t(k)].box;
      const PointLabelSummary summary(look, boxes);
      CFRect united;
      ASSERT_TRUE(summary.Union(united));
      EXPECT_EQ(united, all);
      // One step of the stored fraction, with a thousandth more for rounding: for a union 10 wide
      // the slack is about 0.000153.
      const double slackX = all.Width() / 65535.0 * 1.001;
      const double slackY = all.Height() / 65535.0 * 1.001;
      for (int k = 0; k < count; ++k) {
        const CFRect part = summary.PartBox(k);
        EXPECT_LE(std::fabs(part.left - boxes[size_t(k)].left), slackX) << k;
        EXPECT_LE(std::fabs(part.right - boxes[size_t(k)].right), slackX) << k;
        EXPECT_LE(std::fabs(part.bottom - boxes[size_t(k)].bottom), slackY) << k;
        EXPECT_LE(std::fabs(part.top - boxes[size_t(k)].top), slackY) << k;
      }
    }
  }
  text = savedText;
}

// A thread measures points of one look on labels it keeps, and then from
// their tables: the look changing under it (the text settings, a font
// loaded, another font table, the font gone from the folder) or texts of
// other lengths in turn still measure bit for bit what built labels measure.
TEST_F(PointLabelsTest, KeptMeasuringLabelsFollowWhatTheirLookHangsOn) {
  QTemporaryDir folder;
  ScopedFontServices fonts;
  WriteLabelFont(folder.path() + u'/', QStringLiteral("MAIN"), false);
  fonts.GetFontsList().Load(folder.path() + u'/');
  ScopedPointLabelServices labels(GetSurveyLabelServices());
  CTextSettings& text = GetSettingValues()->TextSettingsRecord;
  const CTextSettings savedText = text;
  F2FVars vars = AllInQuadrantZero();
  vars.LabelQuadrant = {0, 3, 1, 2};
  vars.RotateElev = 1;

  int step = 0;
  // Takes the settings by reference, so changes made between calls reach the next points. Each
  // repeat makes a new point, so what is kept from one to the next lies outside the point, and the
  // labels built afterwards are the reference.
  const auto expectMeasuredAsBuilt = [&](const QString& font, const QString& number, const QString& description) {
    SCOPED_TRACE(testing::Message() << "step " << step << " " << font.toStdString());
    ++step;
    // Enough points of the look that the kept labels measure from their tables too.
    for (int repeat = 0; repeat < 24; ++repeat) {
      // The step is already raised here: the first call starts at x 507.75 with elevation 13.25.
      // Three elevations take turns, each coming eight times in the 24 repeats.
      SCOPED_TRACE(repeat);
      // Elevations come again, so do some descriptions: their layouts are kept.
      CPointObject point(500.0 + step * 7.75 + repeat * 0.5, 80.0 - step * 1.5, 12.25 + (step + repeat) % 3, 1, 0,
                         0);
      point.SetPointNumber(number);
      point.SetDescription(description);
      point.StoreLabelSettings(true, vars.ToRecord(), font, QString());
      PointLabelMeasures measured;
      int count = -1;
      ASSERT_TRUE(point.MeasureLabels(measured, count));
      ASSERT_TRUE(point.EnsureLabels());
      const CDrawObjectArray& built = point.Labels();
      ASSERT_EQ(count, int(built.GetSize()));
      for (int k = 0; k < count; ++k) {
        const auto& label = static_cast<const CTextLine&>(*built[k]);
        EXPECT_EQ(measured[size_t(k)].box, label.Extents()) << k;
        // Two empty boxes would compare equal, so the sizes are checked too. This also holds for
        // labels whose text is blank.
        EXPECT_GT(measured[size_t(k)].box.Width(), 0.0) << k;
        EXPECT_GT(measured[size_t(k)].box.Height(), 0.0) << k;
      }
    }
  };
  // Long and short texts in turn on the same labels.
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("123456789"), QStringLiteral("TREE 12 OAK ROOTS"));
  // One character after nine: anything left over from the longer texts would widen the box.
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("7"), QStringLiteral("X"));
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("88"), QStringLiteral("IP FOUND"));
  // Returns to the first description after shorter ones, with another number beside it.
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("5"), QStringLiteral("TREE 12 OAK ROOTS"));
  // Blanks only: no character to measure, again and again.
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("6"), QStringLiteral("   "));
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("61"), QStringLiteral("   "));
  // The text settings the labels copy.
  text.Proportional = text.Proportional != 0 ? 0 : 1;
  text.CharSpacing = 0.35;
  // The same texts as two descriptions earlier, before the blanks. With the spacing changed, boxes
  // kept from then would no longer match.
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("88"), QStringLiteral("IP FOUND"));
  // A second font loaded (the table changes), then measured in turn with the first.
  WriteLabelFont(folder.path() + u'/', QStringLiteral("CURLY"), true);
  fonts.GetFontsList().AddFont(QStringLiteral("CURLY"));
  expectMeasuredAsBuilt(QStringLiteral("CURLY"), QStringLiteral("31"), QStringLiteral("CURB"));
  // Same texts as the call before, so the font is what differs between the two.
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("31"), QStringLiteral("CURB"));
  // Another font table, in which the font is not loaded yet.
  {
    // This scope's font services stand in for the outer ones until the brace closes. The call
    // after it repeats the same texts to check the way back.
    ScopedFontServices otherFonts;
    otherFonts.GetFontsList().Load(folder.path() + u'/');
    expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("31"), QStringLiteral("CURB"));
  }
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("31"), QStringLiteral("CURB"));
  // The folder scanned again without the font: its labels take the substitute.
  ASSERT_TRUE(QFile::remove(folder.path() + QStringLiteral("/MAIN.zqf")));
  fonts.GetFontsList().ScanFolder(folder.path() + u'/');
  // Makes sure the font is really gone from the table; otherwise the calls below would measure it
  // again and show nothing about the substitute.
  ASSERT_FALSE(fonts.GetFontsList().Contains(QStringLiteral("MAIN")));
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("31"), QStringLiteral("CURB"));
  // A longer text and a shorter number, so the substitute too is measured with changing lengths.
  expectMeasuredAsBuilt(QStringLiteral("MAIN"), QStringLiteral("4"), QStringLiteral("CURB AND GUTTER"));
  text = savedText;
}

}  // namespace
