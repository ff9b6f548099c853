// The linear dimension: the pieces of its layout for every direction, text
// placement, flipped arrows, moved text and the ordinate form; typed texts;
// its stored record (versions 3, 4 and 11, golden bytes, damaged records);
// transforms, matching and explode.
#include "entities/CLinDim.h"

#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "platform/RecordingDeviceContext.h"

#include "entities/DimensionPieces.h"
#include "entities/DimensionTestSupport.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/ObjectList.h"
#include "entities/SnapCandidates.h"
#include "platform/Exceptions.h"

#include "support/GeometryExpectations.h"

#include <optional>

namespace {

// Most tests here build a dimension with Dim and compare its pieces as strings, so a failure
// prints the geometry that differs rather than an object address.
class CLinDimTest : public DimensionFontFixture {
protected:
  // Builds a dimension from its two measured points (vertices 0 and 1) and its placement point
  // (vertex 2). The settings go in first, and the caller owns the result.
  static std::unique_ptr<CLinDim> Dim(const DimSettings& s, CFPoint a, CFPoint b, CFPoint placement) {
    auto dim = std::make_unique<CLinDim>();
    dim->SetDimSettings(s);
    dim->SetVertex(2, placement);
    dim->SetVertex(0, a);
    dim->SetVertex(1, b);
    // Changing vertex 0 or 1 carries the placement along, as TransformsKeepTheDimensionMeasuring
    // shows, so the placement is set once more at the end. Without this the line could stand
    // somewhere other than where the case says.
    dim->SetVertex(2, placement);
    return dim;
  }

  // Explodes the dimension into a local list and describes each piece: "L" with two end points for
  // a line, "T" with text, position and angle in degrees for a text. The strings keep the order of
  // the pieces, so comparing two lists checks the order too.
  static QStringList Exploded(CLinDim& dim) {
    CDrawObjectArray out;
    dim.Explode(out);
    return DescribePieces(out);
  }
};

// Arrowheads of the default kind at (0,2) and (4,2) pointing at each other.
const QStringList kArrowsH = {"L 0.000,2.000 0.217,2.125", "L 0.000,2.000 0.217,1.875",
                              "L 0.217,2.125 0.217,1.875", "L 4.000,2.000 3.783,1.875",
                              "L 4.000,2.000 3.783,2.125", "L 3.783,1.875 3.783,2.125"};
// Each extension line starts 0.25 away from its measured point at y 0 and runs 0.1 past the
// dimension line at y 2, which gives 0.250 to 2.100.
const QStringList kExtensionsH = {"L 0.000,0.250 0.000,2.100", "L 4.000,0.250 4.000,2.100"};

}  // namespace

// Checks both the geometry and the order of the pieces: arrowheads, extension lines, text, then
// the parts of the dimension line. Other tests rely on this order. With two heads of three strokes
// and two extension lines, the text has index 6 + 2 = 8. The ordinate cases have an order of their
// own.
TEST_F(CLinDimTest, PiecesOfTheLayout) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each one changes
    // just the settings its case is about.
    void (*setup)(DimSettings&);
    CFPoint a;
    CFPoint b;
    CFPoint placement;
    QStringList pieces;
  };
  // In the first case the text is centred at x 2 and its box reaches 1.025 to either side, so the
  // line stops at 2 - 1.025 = 0.975 and starts again at 3.025. The text is 0.5 high and is placed
  // by its baseline, hence y 1.75 for a text centred on y 2.
  const Case cases[] = {
      {"horizontal, text in the line: the line leaves the text box open", [](DimSettings&) {}, CFPoint(0, 0),
       CFPoint(4, 0), CFPoint(2, 2),
       kArrowsH + kExtensionsH +
           QStringList{"T '4.00' 2.000,1.750 0.0", "L 0.000,2.000 0.975,2.000", "L 3.025,2.000 4.000,2.000"}},
      {"points given right to left are ordered", [](DimSettings&) {}, CFPoint(4, 0), CFPoint(0, 0),
       CFPoint(2, 2),
       kArrowsH + kExtensionsH +
           QStringList{"T '4.00' 2.000,1.750 0.0", "L 0.000,2.000 0.975,2.000", "L 3.025,2.000 4.000,2.000"}},
      {"vertical, text aligned with the line",
       [](DimSettings& s) { s.DimDirection = LinearAlignment::kVertical; },
       CFPoint(0, 0),
       CFPoint(0, 3),
       CFPoint(2, 1.5),
       {"L 2.000,0.000 1.875,0.217", "L 2.000,0.000 2.125,0.217", "L 1.875,0.217 2.125,0.217",
        "L 2.000,3.000 2.125,2.783", "L 2.000,3.000 1.875,2.783", "L 2.125,2.783 1.875,2.783",
        "L 0.250,0.000 2.100,0.000", "L 0.250,3.000 2.100,3.000", "T '3.00' 2.250,1.500 90.0",
        "L 2.000,0.000 2.000,0.475", "L 2.000,2.525 2.000,3.000"}},
      {"aligned, text above the whole line",
       [](DimSettings& s) {
         // The points (0,0) and (3,4) give the direction (0.6, 0.8) and the normal (-0.8, 0.6).
         // The placement (-1.6, 1.2) lies 2 along that normal, so the line runs from (-1.6, 1.2)
         // to (1.4, 5.2), and the measured value is 5.
         s.DimDirection = LinearAlignment::kAligned;
         // Text above the line leaves the line in one piece. The text stands 0.1 along the normal
         // from the middle (-0.1, 3.2), which gives (-0.18, 3.26).
         s.TextPlacement = DimTextPlacement::kAboveLine;
         // With the arrowheads switched off, the list begins with the extension lines.
         s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
       },
       CFPoint(0, 0),
       CFPoint(3, 4),
       CFPoint(-1.6, 1.2),
       {"L -0.200,0.150 -1.680,1.260", "L 2.800,4.150 1.320,5.260", "T '5.00' -0.180,3.260 53.1",
        "L -1.600,1.200 1.400,5.200"}},
      {"at an angle, text outside and arrows flipped outside",
       [](DimSettings& s) {
         // An angled dimension measures the distance along its own direction, not between the
         // points: 4 x cos 30 degrees = 3.46.
         s.DimDirection = LinearAlignment::kAtAnAngle;
         s.DimLineAngle = kPi / 6.0;
         s.TextPlacement = DimTextPlacement::kOutside;
         // Arrowheads outside replace the line between the ends by a stub at each end, 0.5 long
         // and pointing away: from (-1.299, 2.250) back to (-1.732, 2.000).
         s.ArrowLocationType = 1;
         // The open head has two strokes per end; the default head has a third that closes it.
         s.ArrowType = DimArrow::kNormalOpen;
         s.ExtDisplay1 = s.ExtDisplay2 = 0;
       },
       CFPoint(0, 0),
       CFPoint(4, 0),
       CFPoint(0, 3),
       {"L -1.299,2.250 -1.424,2.033", "L -1.299,2.250 -1.549,2.250", "L 1.701,3.982 1.826,4.199",
        "L 1.701,3.982 1.951,3.982", "T '3.46' 0.151,3.203 30.0", "L -1.299,2.250 -1.732,2.000",
        "L 1.701,3.982 2.134,4.232"}},
      {"short dimension, arrows outside: two stubs and no line between",
       [](DimSettings& s) {
         // The stubs run from x 0 to -0.5 and from x 1 to 1.5, while the text stays centred at
         // 0.5.
         s.ArrowLocationType = 1;
         s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
         s.ExtDisplay1 = s.ExtDisplay2 = 0;
       },
       CFPoint(0, 0),
       CFPoint(1, 0),
       CFPoint(0.5, 1),
       {"T '1.00' 0.500,0.750 0.0", "L 0.000,1.000 -0.500,1.000", "L 1.000,1.000 1.500,1.000"}},
      {"a text wider than the line: the line is drawn whole",
       [](DimSettings& s) {
         // The tolerance lengthens the text to "4.00±0.010", whose box no longer fits between the
         // ends at 0 and 4. No gap is cut then, so one piece stands where the first case has two.
         s.TextTol = DimTolerance::kFixed;
         s.TextTolFixed = 0.01;
         s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
         s.ExtDisplay1 = s.ExtDisplay2 = 0;
       },
       CFPoint(0, 0),
       CFPoint(4, 0),
       CFPoint(2, 2),
       {"T '4.00\u00b10.010' 2.000,1.750 0.0", "L 0.000,2.000 4.000,2.000"}},
      {"moved text with a leader from the line's middle",
       [](DimSettings& s) {
         // The offset counts from the line's middle: (2,2) + (3,2) puts the text centre at (5,4)
         // and its baseline at y 3.75. The line is closed again because the text has left it.
         s.TextOffsetX = 3.0;
         s.TextOffsetY = 2.0;
         s.UseDimShoulder = 1;
         // The shoulder ends at the text box, 5 - 1.025 = 3.975, and starts 0.5 before that at
         // 3.475. The leader joins that point to the line's middle (2,2).
         s.DimShoulderLength = 0.5;
         s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
         s.ExtDisplay1 = s.ExtDisplay2 = 0;
       },
       CFPoint(0, 0),
       CFPoint(4, 0),
       CFPoint(2, 2),
       {"T '4.00' 5.000,3.750 0.0", "L 0.000,2.000 4.000,2.000", "L 2.000,2.000 3.475,4.000",
        "L 3.475,4.000 3.975,4.000"}},
      {"level text slid past the end: the line reaches it and a shoulder carries it out",
       [](DimSettings& s) {
         // Level text that slides along the line keeps touching it: the line is extended to 6 -
         // 1.025 = 4.975, and no leader starts from its middle.
         s.TextDirection = 0;
         s.TextOffsetX = 4.0;
         s.UseDimShoulder = 1;
         // Here the shoulder also pushes the text outwards: the centre moves from 2 + 4 = 6 to
         // 6.5, and the shoulder fills 4.975 to 5.475.
         s.DimShoulderLength = 0.5;
         s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
         s.ExtDisplay1 = s.ExtDisplay2 = 0;
       },
       CFPoint(0, 0),
       CFPoint(4, 0),
       CFPoint(2, 2),
       {"T '4.00' 6.500,1.750 0.0", "L 0.000,2.000 4.975,2.000", "L 4.975,2.000 5.475,2.000"}},
      {"arrows outside, level text past the end: the stub becomes the line to the text and its shoulder",
       [](DimSettings& s) {
         // Same text position as in the case before, but with the arrowheads outside. The far stub
         // keeps its 0.5, and the one on the text's side is stretched from x 4 to 4.975.
         s.ArrowLocationType = 1;
         s.TextDirection = 0;
         s.TextOffsetX = 4.0;
         s.UseDimShoulder = 1;
         s.DimShoulderLength = 0.5;
         s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
         s.ExtDisplay1 = s.ExtDisplay2 = 0;
       },
       CFPoint(0, 0),
       CFPoint(4, 0),
       CFPoint(2, 2),
       {"T '4.00' 6.500,1.750 0.0", "L 0.000,2.000 -0.500,2.000", "L 4.000,2.000 4.975,2.000",
        "L 4.975,2.000 5.475,2.000"}},
      {"arrows outside, text beside the line: the near stub reaches the text",
       [](DimSettings& s) {
         s.ArrowLocationType = 1;
         // Without a shoulder the text stays at 2 + 4 = 6, and the stub on that side ends at its
         // box, 4.975.
         s.TextOffsetX = 4.0;
         s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
         s.ExtDisplay1 = s.ExtDisplay2 = 0;
       },
       CFPoint(0, 0),
       CFPoint(4, 0),
       CFPoint(2, 2),
       {"T '4.00' 6.000,1.750 0.0", "L 0.000,2.000 -0.500,2.000", "L 4.000,2.000 4.975,2.000"}},
      {"ordinate in x, text above the feature",
       [](DimSettings& s) {
         // An ordinate dimension shows one coordinate of the second point measured from the first;
         // type 1 is the x distance, here 3.00. The line starts 0.25 above the feature at y 2 and
         // stops 0.1 short of the text box: 4 - 1.025 - 0.1 = 2.875.
         s.OrdinateType = 1;
         s.TextOffsetY = 2.0;
       },
       CFPoint(0, 0),
       CFPoint(3, 2),
       CFPoint(3, 4),
       {"L 3.000,2.250 3.000,2.875", "T '3.00' 3.250,4.000 90.0"}},
      {"ordinate in x, text below the feature reads downwards",
       [](DimSettings& s) {
         // The mirror image of the case above: the line goes down from 1.75 to 0 + 1.025 + 0.1 =
         // 1.125. The text is turned to 270 degrees, so its baseline lies at x 2.75 instead of
         // 3.25.
         s.OrdinateType = 1;
         s.TextOffsetY = -2.0;
       },
       CFPoint(0, 0),
       CFPoint(3, 2),
       CFPoint(3, 0),
       {"L 3.000,1.750 3.000,1.125", "T '3.00' 2.750,0.000 270.0"}},
      {"ordinate in y, text to the right",
       [](DimSettings& s) {
         // Type 2 takes the y distance, 2.00, and the line leaves the feature sideways. Its end
         // follows the same sum: 6 - 1.025 - 0.1 = 4.875.
         s.OrdinateType = 2;
         s.TextOffsetX = 3.0;
         s.TextDirection = 0;
       },
       CFPoint(0, 0),
       CFPoint(3, 2),
       CFPoint(6, 2),
       {"L 3.250,2.000 4.875,2.000", "T '2.00' 6.000,1.750 0.0"}},
      {"ordinate with a shoulder to the right: a leader from the feature through the bend",
       [](DimSettings& s) {
         // With a shoulder the placement (3,4) is the bend. The leader runs to it from 0.25 above
         // the feature, and one arrowhead sits at the feature's end of the leader.
         s.OrdinateType = 1;
         s.OrdinateShoulder = 1;
         s.OrdinateShoulderAngle = 0.0;
         // The shoulder goes from the bend at x 3 to x 4, and the text centre follows 1.1 further
         // on, at 5.1.
         s.ShoulderLength = 1.0;
       },
       CFPoint(0, 0),
       CFPoint(3, 0),
       CFPoint(3, 4),
       {"L 3.000,0.250 3.000,4.000", "L 3.000,0.250 2.875,0.467", "L 3.000,0.250 3.125,0.467",
        "L 2.875,0.467 3.125,0.467", "L 3.000,4.000 4.000,4.000", "T '3.00' 5.100,3.750 0.0"}},
      {"ordinate with a shoulder to the left",
       [](DimSettings& s) {
         s.OrdinateType = 2;
         s.OrdinateShoulder = 1;
         // An angle of pi sends the shoulder left, from x 0 to -1, with the text centre at -2.1.
         // The text still reads at 0 degrees, not upside down.
         s.OrdinateShoulderAngle = kPi;
         s.ShoulderLength = 1.0;
       },
       CFPoint(0, 0),
       CFPoint(3, 2),
       CFPoint(0, 2),
       {"L 2.750,2.000 0.000,2.000", "L 2.750,2.000 2.533,1.875", "L 2.750,2.000 2.533,2.125",
        "L 2.533,1.875 2.533,2.125", "L 0.000,2.000 -1.000,2.000", "T '2.00' -2.100,1.750 0.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh settings, so nothing a setup changes reaches the next case.
    DimSettings s = Settings();
    c.setup(s);
    std::unique_ptr<CLinDim> dim = Dim(s, c.a, c.b, c.placement);
    EXPECT_EQ(Exploded(*dim), c.pieces);
  }
}

// Looks at the computed ends of the dimension line directly, before any pieces are drawn from
// them: which end counts as d1, and how far from the points the line stands.
TEST_F(CLinDimTest, DimensionLinePointsAndTheirOrder) {
  struct Case {
    const char* name;
    int direction;
    int proximity;
    CFPoint a;
    CFPoint b;
    CFPoint placement;
    CFPoint d1;
    CFPoint d2;
  };
  // With proximity fixed, the placement decides just the side. The line stands 0.35 beyond the
  // outermost point: 1 + 0.35 = 1.35 for a placement at y 9, and 0 - 0.35 = -0.35 for one at y
  // -0.01. In the aligned case the placement is the midpoint of the two points, so the line's ends
  // are the points themselves, with (0,0) first although it was passed second.
  const Case cases[] = {
      {"equal x: ordered by y", LinearAlignment::kHorizontal, 0, CFPoint(1, 3), CFPoint(1, 0), CFPoint(5, 5),
       CFPoint(1, 5), CFPoint(1, 5)},
      {"aligned near vertical: lower end first", LinearAlignment::kAligned, 0, CFPoint(0.05, 4),
       CFPoint(0, 0), CFPoint(0.025, 2), CFPoint(0, 0), CFPoint(0.05, 4)},
      {"proximity fixed above the points", LinearAlignment::kHorizontal, 1, CFPoint(0, 0), CFPoint(4, 1),
       CFPoint(2, 9), CFPoint(0, 1.35), CFPoint(4, 1.35)},
      {"proximity fixed below the points", LinearAlignment::kHorizontal, 1, CFPoint(0, 0), CFPoint(4, 1),
       CFPoint(2, -0.01), CFPoint(0, -0.35), CFPoint(4, -0.35)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings s = Settings();
    s.DimDirection = c.direction;
    s.ProximityFixed = c.proximity;
    // The dimension is a temporary that ends with this statement; the points are kept as a value
    // of their own.
    const DimLinePoints points = Dim(s, c.a, c.b, c.placement)->ComputeDimLinePoints();
    EXPECT_NEAR(points.d1.x, c.d1.x, 1e-9);
    EXPECT_NEAR(points.d1.y, c.d1.y, 1e-9);
    EXPECT_NEAR(points.d2.x, c.d2.x, 1e-9);
    EXPECT_NEAR(points.d2.y, c.d2.y, 1e-9);
  }

  // Fixed-length extension lines: ExtBelow + ExtAbove wherever the points lie.
  DimSettings s = Settings();
  // The measured points are at y 0 and y -3, yet both extension lines run from 1.9 to 2.1, which
  // is 0.1 to each side of the line at y 2.
  s.ExtStretch = 0;
  s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
  const QStringList pieces = Exploded(*Dim(s, CFPoint(0, 0), CFPoint(4, -3), CFPoint(2, 2)));
  // The arrowheads are off, so the first two pieces are the extension lines.
  EXPECT_EQ(pieces.mid(0, 2), (QStringList{"L 0.000,1.900 0.000,2.100", "L 4.000,1.900 4.000,2.100"}));
}

// Covers how one typed entry is split into override, prefix and suffix, and how the measured value
// is written in different units.
TEST_F(CLinDimTest, TypedTextsAndTheMeasuredValue) {
  struct Case {
    QString entry;
    QString override;
    QString prefix;
    QString suffix;
  };
  // A "#" stands for the measured value: what precedes it becomes the prefix and what follows it
  // the suffix. An empty side keeps the old text, so "#MAX" changes the suffix and leaves the
  // prefix "p". An entry without "#" becomes the override, and an empty entry sets the override to
  // "&".
  const Case cases[] = {
      {"A#B", "", "A", "B"},          {"#", "old", "p", "s"},      {"", "&", "p", "s"},
      {"12 MAX", "12 MAX", "p", "s"}, {"#MAX", "old", "p", "MAX"}, {"ABOUT #", "old", "ABOUT ", "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.toStdString());
    CLinDim dim;
    // Apart from "A#B", the cases start with the override "old", which shows that an entry
    // containing "#" leaves an existing override in place.
    dim.SetDimTexts(c.entry == "A#B" ? QString() : QStringLiteral("old"), QStringLiteral("p"),
                    QStringLiteral("s"));
    dim.SetDimTextFromEntry(c.entry);
    QString override;
    QString prefix;
    QString suffix;
    // The texts come back in the order in which SetDimTexts takes them: override, prefix, suffix.
    dim.GetDimTexts(override, prefix, suffix);
    EXPECT_EQ(override, c.override);
    EXPECT_EQ(prefix, c.prefix);
    EXPECT_EQ(suffix, c.suffix);
  }

  // The value text reads in the dimension's units.
  DimSettings s = Settings();
  std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(30, 0), CFPoint(15, 2));
  EXPECT_EQ(dim->GetMeasurementText(0.0), QStringLiteral("30.00"));
  // An argument other than zero is written in place of the measured distance; zero, as above,
  // means the measured 30.
  EXPECT_EQ(dim->GetMeasurementText(12.0), QStringLiteral("12.00"));
  // In this unit 30 inches read as 2 feet 6 inches.
  s.DimUnit = 6;
  s.DimDecimalMode = 0;
  s.DimShowUnits = 1;
  dim->SetDimSettings(s);
  EXPECT_EQ(dim->GetMeasurementText(0.0), QStringLiteral("2'-6\""));
  s.DimShowUnits = 0;
  // In this unit the same 30 inches are 30 x 25.4 = 762 millimetres, written with the one decimal
  // asked for below.
  s.DimUnit = 3;
  s.DimDecimalMode = 1;
  s.DimDecimalValue = 1;
  // The dimension does not follow later changes to the local settings; they take effect when set
  // again, which also renews the pieces, as the text piece below shows.
  dim->SetDimSettings(s);
  EXPECT_EQ(dim->GetMeasurementText(0.0), QStringLiteral("762.0"));
  // Index 8 is the text: six arrowhead strokes and two extension lines come before it. The type is
  // checked before the cast in the next statement.
  EXPECT_EQ(dim->GetPieceList().GetAt(8)->GetTypeCode(), EntityType::kTextLine);
  EXPECT_EQ(static_cast<const CTextLine*>(dim->GetPieceList().GetAt(8))->GetText(), QStringLiteral("762.0"));
}

// Writes a dimension in each version and reads it back twice, once as a single object and once
// through an object list. Writing it again must give the same bytes.
TEST_F(CLinDimTest, RecordRoundTripsInVersions3To11) {
  DimSettings s = Settings();
  s.ArrowType = DimArrow::kCircle;
  std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
  dim->SetDimTexts(QString(), QStringLiteral("ABOUT "), QStringLiteral(" MAX"));
  const QStringList pieces = DescribePieces(dim->GetPieceList());
  for (int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(*dim, version);
    // The tag is written from version 4 on, so a version 3 record must not contain it.
    EXPECT_EQ(bytes.contains("**V4ENHANCED**"), version >= 4);
    CLinDim read;
    // Serialize is given no version, so the object has to be told before it reads.
    read.SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetPrefix(), QStringLiteral("ABOUT "));
    EXPECT_EQ(read.GetSuffix(), QStringLiteral(" MAX"));
    EXPECT_EQ(read.GetOverride(), QString());
    // Comparing the raw blocks covers the settings as a whole, so a setting added later is checked
    // without a new line here.
    EXPECT_EQ(read.GetDimSettings().ToRaw(), dim->GetDimSettings().ToRaw());
    EXPECT_EQ(read.Vertex(2), dim->Vertex(2));
    // Stored pieces are used as they are; older files regenerate them.
    EXPECT_EQ(DescribePieces(read.GetPieceList()), pieces);
    EXPECT_EQ(RecordOf(read, version), bytes);

    // The same through a drawing's object list.
    CDrawObjectArray list;
    // The list takes ownership of what it is given, so it gets a clone; the original is needed
    // again for the next version.
    list.Add(dim->Clone());
    const QByteArray listBytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, version); });
    // The list creates its objects while reading, so the test cannot set the version on them as it
    // did above; it sets it on the document instead.
    m_context.Document().SetFileVersion(version);
    CDrawObjectArray readList;
    LoadBytes(listBytes, [&](CArchive& ar) { readList.SerializeObjects(ar, version); });
    ASSERT_EQ(readList.GetSize(), 1);
    ASSERT_EQ(readList[0]->GetTypeCode(), EntityType::kLinearDimension);
    EXPECT_EQ(RecordOf(*readList[0], version), bytes);
  }
}

// Pins the byte layout of a version 3 record. A round trip alone would not notice if writer and
// reader changed in the same way, but stored drawings would then no longer load.
TEST_F(CLinDimTest, GoldenRecordOfVersion3) {
  CLinDim dim;
  dim.SetVertex(0, CFPoint(1, 0));
  dim.SetVertex(1, CFPoint(3, 0));
  dim.SetVertex(2, CFPoint(2, 1));
  dim.SetDimTexts(QStringLiteral("X"), QString(), QString());
  const QByteArray bytes = RecordOf(dim, 3);
  // The common fields, vertices and texts are spelled out, while the settings block comes from
  // ToRaw. The test therefore fixes where that block starts and how its length is stored, not
  // which default values it holds.
  const QByteArray expected = QByteArray::fromHex(
                                  "00000000"          // layer
                                  "00000000"          // colour
                                  "00000000"          // width
                                  "00000000"          // linetype
                                  "0000000000000000"  // stored value
                                  "00000000"          // record version
                                  "00000000"          // stored int
                                  "00"                // layer name
                                  "044e4f4e45"        // linetype name "NONE"
                                  "03000000"          // three vertices
                                  "000000000000f03f0000000000000000"
                                  "0000000000000840"
                                  "0000000000000000"
                                  "0000000000000040"
                                  "000000000000f03f"
                                  "00000000"  // end of the vertices
                                  "00"
                                  "00"
                                  "0158"         // prefix, suffix, override "X"
                                  "78030000") +  // 888 bytes of settings follow
                              DimSettings().ToRaw();
  // Compared as hex strings so that a failure prints both records in readable form.
  EXPECT_EQ(bytes.toHex().toStdString(), expected.toHex().toStdString());
}

TEST_F(CLinDimTest, OddStoredTextsAndBlocks) {
  {
    SCOPED_TRACE("a version 4 prefix that is the tag itself reads back empty");
    CLinDim dim;
    // The prefix is the same text that marks a version 4 record, so the reader takes it for the
    // mark. The prefix is lost, but the suffix after it must still be read correctly.
    dim.SetDimTexts(QString(), QStringLiteral("**V4ENHANCED**"), QStringLiteral("B"));
    CLinDim read;
    read.SetFileVersion(4);
    LoadBytes(RecordOf(dim, 4), [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetPrefix(), QString());
    EXPECT_EQ(read.GetSuffix(), QStringLiteral("B"));
  }
  {
    SCOPED_TRACE("a short settings block fills its first bytes only");
    CLinDim dim;
    QByteArray bytes = RecordOf(dim, 3);
    // A version 3 record ends with the length of the settings and the settings themselves, so
    // chopping the block and then its four length bytes leaves the record open for a shorter pair.
    bytes.chop(DimSettings::kRawSize);
    bytes.chop(4);
    // The new length is 8, followed by two four-byte integers, 5 and 7, which land in DimColor and
    // DimLayer.
    bytes += QByteArray::fromHex("08000000") + QByteArray::fromHex("0500000007000000");
    CLinDim read;
    read.SetFileVersion(3);
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetDimSettings().DimColor, 5);
    EXPECT_EQ(read.GetDimSettings().DimLayer, 7);
    // TextDisplay lies beyond the eight bytes supplied, so it keeps the value the new object was
    // constructed with.
    EXPECT_EQ(read.GetDimSettings().TextDisplay, 1);
  }
}

// One unreadable object must not cost the rest of the drawing: its record is reported, and the
// object after it is still read.
TEST_F(CLinDimTest, DamagedRecordIsRefusedAndTheListGoesOn) {
  std::unique_ptr<CLinDim> dim = Dim(Settings(), CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
  auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0);
  CDrawObjectArray list;
  list.Add(std::move(dim));
  list.Add(std::move(line));
  QByteArray bytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, 11); });
  // The first piece's type code (a line) becomes one that no class answers.
  const QByteArray tag = QByteArray::fromHex("0e") + QByteArray("**V4ENHANCED**");
  // The dimension's stored pieces follow its last tag, and the type code of the first one starts
  // four bytes after the tag's end.
  const qsizetype pieceType = bytes.lastIndexOf(tag) + tag.size() + 4;
  // Makes sure the computed place really holds a line's type code, 2, before it is overwritten; a
  // change of layout then fails here rather than damaging some other field.
  ASSERT_EQ(bytes.mid(pieceType, 4), QByteArray::fromHex("02000000"));
  // The replacement has the same length, so nothing after it moves.
  bytes.replace(pieceType, 4, QByteArray::fromHex("63000000"));

  m_context.Document().SetFileVersion(11);
  CDrawObjectArray read;
  // The exception is copied out of the catch block, so the checks also run, and fail, if nothing
  // was thrown.
  std::optional<CObjectListException> fault;
  try {
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, 11); });
  } catch (const CObjectListException& e) {
    fault = e;
  }
  ASSERT_TRUE(fault);
  // Not stopped means that reading carried on past the faulty record; the exception reports the
  // fault once the list has been read.
  EXPECT_FALSE(fault->IsStopped());
  ASSERT_EQ(fault->GetFaults().size(), 1u);
  EXPECT_EQ(fault->GetFaults()[0].record, 0);
  // The damaged dimension is left out, so the line, which was the second record, is now at index
  // 0.
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0]->GetTypeCode(), EntityType::kLine);
}

// After any of these changes the settings and the points must still agree, otherwise the dimension
// would show another value or lose its text position.
TEST_F(CLinDimTest, TransformsKeepTheDimensionMeasuring) {
  DimSettings s = Settings();
  // A text offset other than zero lets the blocks below see whether it is turned or left alone.
  s.TextOffsetX = 1.0;
  {
    SCOPED_TRACE("a quarter turn exchanges horizontal and vertical");
    std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
    CFTransform t;
    t.Rotate(kPi / 2.0);
    dim->Transform(t);
    // After a quarter turn the points lie above each other. Had the direction stayed horizontal,
    // the value would be 0 instead of 4.00.
    EXPECT_EQ(dim->GetDimSettings().DimDirection, LinearAlignment::kVertical);
    EXPECT_EQ(dim->GetMeasurementText(0.0), QStringLiteral("4.00"));
  }
  {
    SCOPED_TRACE("scaling scales the lettering; an angled line turns with the transform");
    DimSettings angled = s;
    angled.DimDirection = LinearAlignment::kAtAnAngle;
    angled.DimLineAngle = 0.25;
    std::unique_ptr<CLinDim> dim = Dim(angled, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
    CFTransform t;
    t.Scale(2.0, 2.0);
    t.Rotate(0.5);
    // Sizes are multiplied by the scale, so the text goes from 0.5 to 1.0 and the extension offset
    // from 0.25 to 0.5. The line's angle grows by the rotation: 0.25 + 0.5 = 0.75.
    dim->Transform(t);
    EXPECT_DOUBLE_EQ(dim->GetDimSettings().DimTextSize, 1.0);
    EXPECT_DOUBLE_EQ(dim->GetDimSettings().ExtOffset, 0.5);
    EXPECT_NEAR(dim->GetDimSettings().DimLineAngle, 0.75, 1e-12);
  }
  {
    SCOPED_TRACE("moving a definition point carries the placement along");
    std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(1, 2));
    // The placement keeps its share of the span: at x 1 it was a quarter of the way to 4, so with
    // the end at 8 it moves to 2. Its distance from the points, y 2, stays as it was.
    dim->SetVertex(1, CFPoint(8, 0));
    EXPECT_NEAR(dim->Vertex(2).x, 2.0, 1e-12);
    EXPECT_NEAR(dim->Vertex(2).y, 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(dim->GetDimSettings().TextOffsetX, 1.0);
  }
  {
    SCOPED_TRACE("a window stretch moves the points inside; the placement only when all are inside");
    std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
    CFTransform t;
    t.TranslateXY(1.0, 0.0);
    // This window holds just the point (4,0). The placement (2,2) lies outside and stays, although
    // SetVertex in the block above would have carried it along.
    dim->StretchInRect(t, CFRect(3, -1, 5, 1));
    EXPECT_EQ(dim->Vertex(0), CFPoint(0, 0));
    EXPECT_EQ(dim->Vertex(1), CFPoint(5, 0));
    EXPECT_EQ(dim->Vertex(2), CFPoint(2, 2));
    // The second window holds the two points and the placement, so the dimension moves as a whole
    // by 1.
    dim->StretchInRect(t, CFRect(-1, -1, 6, 3));
    EXPECT_EQ(dim->Vertex(0), CFPoint(1, 0));
    EXPECT_EQ(dim->Vertex(2), CFPoint(3, 2));
  }
  {
    SCOPED_TRACE("rotation turns the text offset with the points");
    std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
    dim->Rotate(kPi / 2.0);
    // The offset (1,0) is turned like a vector and becomes (0,1).
    EXPECT_NEAR(dim->GetDimSettings().TextOffsetX, 0.0, 1e-12);
    EXPECT_NEAR(dim->GetDimSettings().TextOffsetY, 1.0, 1e-12);
  }
}

TEST_F(CLinDimTest, MatchingExplodeAndQueries) {
  DimSettings s = Settings();
  s.DimLayer = 6;
  std::unique_ptr<CLinDim> horizontal = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
  DimSettings v = Settings();
  v.DimDirection = LinearAlignment::kVertical;
  v.ArrowType = DimArrow::kSlash;
  std::unique_ptr<CLinDim> vertical = Dim(v, CFPoint(0, 0), CFPoint(0, 4), CFPoint(2, 2));
  vertical->SetDimTexts(QString(), QStringLiteral("P"), QString());

  // Takes over the look and texts of the other dimension but keeps its own direction; a vertical
  // setting on these horizontal points would measure 0.
  horizontal->MatchPropertiesKeepAlignment(vertical.get());
  EXPECT_EQ(horizontal->GetDimSettings().DimDirection, LinearAlignment::kHorizontal);
  EXPECT_EQ(horizontal->GetDimSettings().ArrowType, DimArrow::kSlash);
  EXPECT_EQ(horizontal->GetPrefix(), QStringLiteral("P"));

  // Exploded pieces are independent objects on the dimension layer.
  std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
  CDrawObjectArray out;
  dim->Explode(out);
  // The loop below indexes both lists, so their lengths must agree first.
  ASSERT_EQ(out.GetSize(), dim->GetPieceList().GetSize());
  for (qsizetype i = 0; i < out.GetSize(); ++i) {
    // These are addresses: exploding must hand out copies, because the dimension goes on owning
    // its own pieces.
    EXPECT_NE(out[i], dim->GetPieceList().GetAt(i));
    EXPECT_EQ(out[i]->GetLayer(), 6);
  }

  // The dimension is found through its pieces; texts by their box outline.
  CFPoint nearest;
  // The nearest piece is the left part of the line, which covers x 0 to 0.975 at y 2: 2.3 - 2.0 =
  // 0.3.
  EXPECT_NEAR(dim->DistanceToPoint(CFPoint(0.5, 2.3), nearest), 0.3, 1e-9);
  // The point is in the middle of the gap, inside the text box. The box reaches from y 1.75 to
  // 2.25, so its outline is 0.25 away; a point inside does not count as distance 0.
  EXPECT_NEAR(dim->DistanceToPoint(CFPoint(2.0, 2.0), nearest), 0.25, 1e-9);
  const CFRect box = dim->Extents();
  EXPECT_DOUBLE_EQ(box.left, 0.0);
  // The extension lines start at y 0.25, so a bottom of 0 shows that the measured points count
  // towards the extents as well. The top, 2.25, is the upper edge of the text.
  EXPECT_DOUBLE_EQ(box.bottom, 0.0);
  EXPECT_DOUBLE_EQ(box.right, 4.0);
  EXPECT_NEAR(box.top, 2.25, 1e-9);

  std::unique_ptr<CLinDim> moved = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
  EXPECT_TRUE(moved->IsDuplicateOf(dim.get()));
  DimSettings offset = s;
  offset.TextOffsetY = 0.5;
  moved->SetDimSettings(offset);
  // The measured points are the same, but a different text offset is enough to make it another
  // dimension.
  EXPECT_FALSE(moved->IsDuplicateOf(dim.get()));
}

// Draws into a recording device and checks the pixels, that plain drawing does not rebuild the
// pieces, and that the mask is drawn before the line it belongs to.
TEST_F(CLinDimTest, DrawingThroughThePiecesWithABlotOutMask) {
  TestDisplayContext display;
  ScopedDisplayContext displayScope(display);
  CPenCache pens;
  m_context.Document().SetPenCache(&pens);
  CTemp::Saver<COLORREF> background(&m_config.BackgroundColor);
  CTemp::Saver<int> penTable(&m_config.UsePenTable);
  m_config.BackgroundColor = RGB(255, 255, 255);
  m_config.UsePenTable = 0;
  CViewWorld view;
  view.resolution = 96.0;
  view.SetMargin(0);
  view.SetDeviceRect({0, 0, 100, 100});
  // Ten world units on 100 pixels make 10 pixels per unit with y counted downwards, so the
  // dimension line at y 2 is expected in pixel row 100 - 20 = 80.
  view.SetWorldRect(CFRect(0, 0, 10, 10));

  // A hidden text still opens the line; only the two parts remain to draw.
  DimSettings s = Settings();
  s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
  s.ExtDisplay1 = s.ExtDisplay2 = 0;
  s.TextDisplay = 0;
  std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
  ASSERT_EQ(Exploded(*dim), (QStringList{"L 0.000,2.000 0.975,2.000", "L 3.025,2.000 4.000,2.000"}));
  // Remembered to see below whether drawing replaced the pieces: an unchanged address means it
  // kept them.
  const CDrawObject* first = dim->GetPieceList().GetAt(0);
  // Each call records into a new device, so the counts of the two drawings do not add up.
  auto draw = [&] {
    RecordingDeviceContext output{RECT{0, 0, 100, 100}};
    CWorldDC dc(output, view);
    dim->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, 0);
    return output.Lines();
  };
  const auto plain = draw();
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].from.y, 80);
  EXPECT_EQ(plain[0].to.y, 80);
  // Drawn as it is, the dimension keeps its pieces.
  EXPECT_EQ(dim->GetPieceList().GetAt(0), first);

  // With the mask on, each of the two parts is drawn twice: first both in the background colour
  // with a wider pen, then both in their own colour, which makes four lines.
  s.DimBlotOut = 1;
  dim->SetDimSettings(s);
  const auto masked = draw();
  ASSERT_EQ(masked.size(), 4u);
  EXPECT_EQ(masked[0].pen.GetColor(), RGB(255, 255, 255));
  EXPECT_GT(masked[0].pen.GetWidth(), 1);
  EXPECT_NE(masked[2].pen.GetColor(), RGB(255, 255, 255));
}

namespace {

// Collects the offered snap points in the order in which they arrive, so that the test can compare
// positions, kinds and order.
struct OfferList : SnapTrackerServices {
  void OfferSnapPoint(const CFPoint& p, int kind) override { offers.emplace_back(p, kind); }
  // Drops z and the text, so that flat and 3D offers can be kept in one list.
  void Offer3DSnapPoint(const Point3D& p, int kind, const QString&) override {
    offers.emplace_back(CFPoint(p.x, p.y), kind);
  }
  bool IsHoverCurrent() override { return true; }
  bool IsHoverInProgress() const override { return false; }
  CFPoint GetHoverPoint() const override { return {}; }
  std::vector<std::pair<CFPoint, int>> offers;
};

}  // namespace

TEST_F(CLinDimTest, SnapsTextPositionAndMatchingFromAText) {
  DimSettings s = Settings();
  s.TextOffsetX = 3.0;
  s.TextOffsetY = 2.0;
  // The points are given right to left and at different heights, yet the ends must be offered as
  // (0,2) and then (4,2).
  std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(4, 0), CFPoint(0, 1), CFPoint(2, 2));

  // The dimension line's ends come first, ordered left to right.
  OfferList tracker;
  dim->AddSnapCandidates(tracker);
  OfferList textOffers;
  for (const auto& piece : dim->GetPieceList())
    if (piece->GetTypeCode() == EntityType::kTextLine)
      piece->AddSnapCandidates(textOffers);
  // The text pieces are asked on their own first. The sum then shows that the dimension passes on
  // their offers and adds its two line ends, but nothing for the other pieces.
  ASSERT_EQ(tracker.offers.size(), 2u + textOffers.offers.size());
  EXPECT_EQ(tracker.offers[0], std::make_pair(CFPoint(0, 2), 12));
  EXPECT_EQ(tracker.offers[1], std::make_pair(CFPoint(4, 2), 12));

  // Where the text stands without its offset: the dimension line's middle.
  const CFPoint home = dim->DefaultTextPosition();
  // The text itself stands at (2,2) + (3,2) = (5,4); the default position leaves that offset out.
  EXPECT_NEAR(home.x, 2.0, 1e-12);
  EXPECT_NEAR(home.y, 2.0, 1e-12);
  EXPECT_TRUE(dim->IsTextMovedOff());

  // The size is 0.75 wide and 0.25 high. Matching takes the height as the text size and the ratio
  // 0.75 / 0.25 = 3 as the aspect.
  CTextLine text(QStringLiteral("A"), QStringLiteral("ROMANS"), 0, 7, CFSize(0.75, 0.25), 0.0, CFPoint());
  dim->MatchProperties(&text);
  EXPECT_EQ(dim->GetDimSettings().GetFontName(), QStringLiteral("ROMANS"));
  EXPECT_DOUBLE_EQ(dim->GetDimSettings().DimTextSize, 0.25);
  EXPECT_DOUBLE_EQ(dim->GetDimSettings().DimTextAspect, 3.0);
}

// Checks the commands written for the dimension: settings and attributes, the command, the two
// measured points, the text line and finally the placement.
TEST_F(CLinDimTest, BatchCommandsReplayTheDimension) {
  DimSettings s = Settings();
  s.ArrowType = DimArrow::kSlash;
  std::unique_ptr<CLinDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2));
  dim->SetLayer(3);
  const QStringList head = {"settings 4", "layer 3", QStringLiteral("color %1").arg(dim->GetColor()),
                            "command 34084", "point 0,0", "point 4,0"};
  struct Case {
    const char* name;
    QString override;
    QString prefix;
    QString suffix;
    QString line;
  };
  // A ";" ends the text line, so separators inside a text are escaped with "/". "!" stands for no
  // texts at all, and "/#" marks the value between prefix and suffix. When a prefix or suffix is
  // present the override is not written, as the last case shows.
  const Case cases[] = {
      {"no texts", QString(), QString(), QString(), "!;\n"},
      {"an override alone, separators escaped", "A;B,C#D", QString(), QString(), "A/;B/,C/#D;\n"},
      {"a prefix and no suffix", QString(), "ABOUT ", QString(), "ABOUT /#;\n"},
      {"prefix and suffix around the value", "ignored", "<", "; MAX", "</#/; MAX;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dim->SetDimTexts(c.override, c.prefix, c.suffix);
    DimBatchWriter writer;
    EXPECT_EQ(dim->WriteBatchCommands(writer), 1);
    EXPECT_EQ(writer.calls, head + QStringList({c.line, "point 2,2"}));
  }
}

TEST_F(CLinDimTest, NextLineIsBelowTheTextAndFollowsTheAppendJustification) {
  CTemp::Saver<CTextSettings> text(&m_config.TextSettingsRecord);
  CTemp::Saver<char> justification(&m_config.TextAppendDimJustification);
  // Twice the text height of 0.5 gives a step of 1.0 from one baseline to the next.
  m_config.TextSettingsRecord.LineSpacing = 2.0;
  DimSettings s = Settings();
  s.ArrowDisplay1 = s.ArrowDisplay2 = 0;
  s.ExtDisplay1 = s.ExtDisplay2 = 0;
  // The value "4.00" stands centred on the line at y 2, 0.5 high: its next
  // line is 0.5 x 2.0 below its baseline.
  const auto next = [&](char letter, int placement) {
    m_config.TextAppendDimJustification = letter;
    DimSettings placed = s;
    placed.TextPlacement = placement;
    return Dim(placed, CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2))->GetNextLinePoint();
  };
  const CFPoint centre = next('C', DimTextPlacement::kInLine);
  // The baseline of the value is at 2 - 0.25 = 1.75, and the step of 1.0 below it gives 0.75.
  ExpectNearPoint(centre, CFPoint(2.0, 0.75), 1e-9);
  const CFPoint left = next('L', DimTextPlacement::kInLine);
  const CFPoint right = next('R', DimTextPlacement::kInLine);
  // Half the value's width to either side.
  EXPECT_NEAR(left.y, centre.y, 1e-9);
  EXPECT_NEAR(right.y, centre.y, 1e-9);
  EXPECT_NEAR(centre.x - left.x, right.x - centre.x, 1e-9);
  // The two positions are a whole text width apart, so this also catches a justification letter
  // that has no effect.
  EXPECT_GT(right.x - left.x, 1.0);
  // Text above the line: its next line is TextAboveOffset lower still.
  const CFPoint above = next('C', DimTextPlacement::kAboveLine);
  // Arrowheads and extension lines are off, so the text is the first piece, and its vertex 0 gives
  // the baseline to measure from.
  const CFPoint aboveText = Dim(
      [&] {
        DimSettings placed = s;
        placed.TextPlacement = DimTextPlacement::kAboveLine;
        return placed;
      }(),
      CFPoint(0, 0), CFPoint(4, 0), CFPoint(2, 2))->GetPieceList()[0]->Vertex(0);
  EXPECT_NEAR(above.x, centre.x, 1e-9);
  EXPECT_NEAR(aboveText.y - above.y, 1.0 + s.TextAboveOffset, 1e-9);
  // Without text the dimension's first point.
  s.TextDisplay = 0;
  // With the text hidden there is nothing to continue below, so the answer is the first measured
  // point, whatever the placement.
  EXPECT_EQ(Dim(s, CFPoint(1, 1), CFPoint(4, 1), CFPoint(2, 2))->GetNextLinePoint(), CFPoint(1, 1));
}
