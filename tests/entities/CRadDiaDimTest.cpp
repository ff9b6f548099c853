// The radial and diameter dimension: the pieces of its layout (placement
// inside and outside, the line to the centre suppressed, an arc reached
// across the centre, the shoulder and the text beside it), its value text,
// the stored record (versions 3, 4 and 11, damaged records), transforms,
// matching and batch lines.
#include "entities/CRadDiaDim.h"

#include "entities/CArc.h"
#include "entities/DimensionPieces.h"
#include "entities/DimensionTestSupport.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/RecordingScreen.h"
#include "entities/ObjectList.h"
#include "platform/Exceptions.h"

#include <optional>

namespace {

// The shared ground of the tests below. They build dimensions through Dim, mostly about the origin
// with radius 2, and compare the piece list with expected text.
class CRadDiaDimTest : public DimensionFontFixture {
protected:
  // Vertex 0 is the centre, vertex 1 a point on the circle and vertex 2 the placement. The
  // distance from 0 to 1 is the radius, for a diameter dimension too.
  static std::unique_ptr<CRadDiaDim> Dim(bool radial, const DimSettings& s, CFPoint centre, CFPoint onCircle,
                                         CFPoint placement) {
    auto dim = std::make_unique<CRadDiaDim>(radial);
    dim->SetDimSettings(s);
    dim->SetVertex(0, centre);
    dim->SetVertex(1, onCircle);
    dim->SetVertex(2, placement);
    return dim;
  }

  // Level text: a placement outside gets a shoulder.
  static DimSettings NoText() {
    // TextDisplay 0 leaves only line pieces, so an expected list needs no font measurements.
    // TextDirection still matters without text, because it decides whether an outside placement
    // gets a shoulder.
    DimSettings s = Settings();
    s.TextDisplay = 0;
    s.TextDirection = 0;
    return s;
  }

  // Comparing these strings fixes the order of the pieces and which end of each line comes first,
  // not just the shape drawn.
  static QStringList Pieces(const CRadDiaDim& dim) { return DescribePieces(dim.GetPieceList()); }
};

// Closed arrowheads 0.25 long with 30-degree sides, tip first.
const QStringList kInwardAtRight = {"L 2.000,0.000 2.217,0.125", "L 2.000,0.000 2.217,-0.125",
                                    "L 2.217,0.125 2.217,-0.125"};
// The barbs lie 0.25 * cos 30 = 0.217 behind the tip and 0.25 * sin 30 = 0.125 to each side. Here
// they sit at x = 2 - 0.217 = 1.783, on the centre's side, so the head points away from the
// centre. The inward head has them at 2.217.
const QStringList kOutwardAtRight = {"L 2.000,0.000 1.783,-0.125", "L 2.000,0.000 1.783,0.125",
                                     "L 1.783,-0.125 1.783,0.125"};
// This is the right-hand head turned by 180 degrees, not mirrored: (1.783,-0.125) becomes
// (-1.783,0.125), so the side with positive y comes first. A mirrored list would fail on the
// order.
const QStringList kOutwardAtLeft = {"L -2.000,0.000 -1.783,0.125", "L -2.000,0.000 -1.783,-0.125",
                                    "L -1.783,0.125 -1.783,-0.125"};


}  // namespace

// The circle has radius 2 about the origin, so a placement at x = 1 is inside and one at x = 5 or
// -5 outside. The expected order is shoulder, arrowheads, dimension line, with pieces that do not
// apply left out.
TEST_F(CRadDiaDimTest, PiecesOfTheLayout) {
  struct Case {
    const char* name;
    bool radial;
    // A plain function pointer takes only lambdas without captures, so a case can change nothing
    // but the settings it is handed.
    void (*setup)(DimSettings&);
    CFPoint placement;
    QStringList pieces;
  };
  // The shoulder is 1 long and starts at the placement, hence 5 to 6 or -5 to -6. A placement
  // inside sets only the direction: with (1,0) the line still runs to the circle at (2,0).
  const Case cases[] = {
      {"radial inside: centre to the circle towards the placement, the head pointing out", true,
       [](DimSettings&) {}, CFPoint(1, 0), kOutwardAtRight + QStringList{"L 0.000,0.000 2.000,0.000"}},
      {"radial outside: shoulder, the head reversed towards the centre, the line from the centre", true,
       [](DimSettings&) {}, CFPoint(5, 0),
       QStringList{"L 5.000,0.000 6.000,0.000"} + kInwardAtRight + QStringList{"L 0.000,0.000 5.000,0.000"}},
      {"radial outside with aligned text: no shoulder", true, [](DimSettings& s) { s.TextDirection = 1; },
       CFPoint(5, 0), kInwardAtRight + QStringList{"L 0.000,0.000 5.000,0.000"}},
      {"radial outside to the left: the shoulder runs left", true, [](DimSettings&) {}, CFPoint(-5, 0),
       QStringList{"L -5.000,0.000 -6.000,0.000", "L -2.000,0.000 -2.217,-0.125",
                   "L -2.000,0.000 -2.217,0.125", "L -2.217,-0.125 -2.217,0.125",
                   "L 0.000,0.000 -5.000,0.000"}},
      {"radial outside, line to the centre suppressed: it starts at the circle", true,
       [](DimSettings& s) { s.RadDiaSuppressLineToCenter = 1; }, CFPoint(5, 0),
       QStringList{"L 5.000,0.000 6.000,0.000"} + kInwardAtRight + QStringList{"L 2.000,0.000 5.000,0.000"}},
      {"radial without its arrowhead",
       true,
       [](DimSettings& s) { s.ArrowDisplay1 = 0; },
       CFPoint(1, 0),
       {"L 0.000,0.000 2.000,0.000"}},
      {"diameter inside: two heads and the whole diameter", false, [](DimSettings&) {}, CFPoint(1, 0),
       kOutwardAtRight + kOutwardAtLeft + QStringList{"L 2.000,0.000 -2.000,0.000"}},
      {"diameter with arrows outside: both heads turned", false,
       [](DimSettings& s) { s.ArrowLocationType = 1; }, CFPoint(1, 0),
       kInwardAtRight + QStringList{"L -2.000,0.000 -2.217,-0.125", "L -2.000,0.000 -2.217,0.125",
                                    "L -2.217,-0.125 -2.217,0.125", "L 2.000,0.000 -2.000,0.000"}},
      {"diameter outside: the line crosses the whole diameter to the placement", false, [](DimSettings&) {},
       CFPoint(5, 0),
       QStringList{"L 5.000,0.000 6.000,0.000"} + kOutwardAtRight + kOutwardAtLeft +
           QStringList{"L -2.000,0.000 5.000,0.000"}},
      {"diameter outside, suppressed: one reversed head at the near point even with heads off", false,
       [](DimSettings& s) {
         // Without the suppression the line of this diameter would start at the far point (-2,0)
         // and carry two heads. Suppressed, it starts at (2,0), and the result equals that of the
         // suppressed radial above. Both display flags are 0 to show that they do not remove the
         // remaining head.
         s.RadDiaSuppressLineToCenter = 1;
         s.ArrowDisplay1 = 0;
         s.ArrowDisplay2 = 0;
       },
       CFPoint(5, 0),
       QStringList{"L 5.000,0.000 6.000,0.000"} + kInwardAtRight + QStringList{"L 2.000,0.000 5.000,0.000"}},
      {"no dimension line: neither line nor shoulder", true, [](DimSettings& s) { s.DimLineDisplay = 0; },
       CFPoint(5, 0), kInwardAtRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh settings, so a change made by one setup cannot reach the next.
    DimSettings s = NoText();
    c.setup(s);
    std::unique_ptr<CRadDiaDim> dim = Dim(c.radial, s, CFPoint(0, 0), CFPoint(2, 0), c.placement);
    EXPECT_EQ(Pieces(*dim), c.pieces);
  }
}

TEST_F(CRadDiaDimTest, RadialOfAnArcReachesItAcrossTheCentre) {
  // A quarter arc from (2,0) to (0,2) about the origin.
  const CFPoint start(2, 0);
  // The middle of the arc lies at 45 degrees, and sqrt(2) is the 1.414 in the expected pieces.
  const CFPoint middle(std::sqrt(2.0), std::sqrt(2.0));
  const CFPoint end(0, 2);
  struct Case {
    const char* name;
    CFPoint placement;
    // The expected result of GetArcFollowPoint: true when the line has to reach the arc on the far
    // side of the centre.
    bool follows;
    QStringList pieces;
  };
  // From (-3,-3) the line through the centre meets the circle at (1.414,1.414), which is on the
  // arc, so it is drawn that far. From (3,3) the arc is on the near side and the line starts at
  // the centre. The barbs show the difference: below 1.414 the head points out, above it points
  // back to the centre.
  const Case cases[] = {
      {"placed beyond the centre: the line runs through it to the arc, the head points out",
       CFPoint(-3, -3),
       true,
       {"L -3.000,-3.000 -4.000,-3.000", "L 1.414,1.414 1.350,1.173", "L 1.414,1.414 1.173,1.350",
        "L 1.350,1.173 1.173,1.350", "L 1.414,1.414 -3.000,-3.000"}},
      {"placed outside on the arc's own side: the centre's line as for a circle",
       CFPoint(3, 3),
       false,
       {"L 3.000,3.000 4.000,3.000", "L 1.414,1.414 1.479,1.656", "L 1.414,1.414 1.656,1.479",
        "L 1.479,1.656 1.656,1.479", "L 0.000,0.000 3.000,3.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Vertex 1 is (2,0), yet the heads of both cases sit at (1.414,1.414): the direction comes
    // from the placement, not from the stored point on the circle.
    std::unique_ptr<CRadDiaDim> dim = Dim(true, NoText(), CFPoint(0, 0), CFPoint(2, 0), c.placement);
    dim->SetArcXData(start, middle, end);
    CFPoint follow;
    EXPECT_EQ(dim->GetArcFollowPoint(follow), c.follows);
    EXPECT_EQ(Pieces(*dim), c.pieces);
  }
  {
    SCOPED_TRACE("arc data that coincide or belong to a diameter are not used");
    std::unique_ptr<CRadDiaDim> dim = Dim(true, NoText(), CFPoint(0, 0), CFPoint(2, 0), CFPoint(-3, -3));
    // The middle equals the start here, so the three points fix no arc. GetArcXData then reports
    // that there are none, and the radial has nothing to follow, although its placement is the one
    // that reached the arc above.
    dim->SetArcXData(start, start, end);
    CFPoint s;
    CFPoint m;
    CFPoint e;
    EXPECT_FALSE(dim->GetArcXData(s, m, e));
    CFPoint follow;
    EXPECT_FALSE(dim->GetArcFollowPoint(follow));
    std::unique_ptr<CRadDiaDim> diameter =
        Dim(false, NoText(), CFPoint(0, 0), CFPoint(2, 0), CFPoint(-3, -3));
    // These are the valid arc points from the first case, so only the kind of dimension can make
    // the answer false.
    diameter->SetArcXData(start, middle, end);
    EXPECT_FALSE(diameter->GetArcFollowPoint(follow));
    // The output point is filled in even when the answer is false. It then holds the point on the
    // circle, vertex 1.
    EXPECT_EQ(follow, CFPoint(2, 0));
  }
}

TEST_F(CRadDiaDimTest, TextStandsOnTheLineOrBesideTheShoulder) {
  DimSettings s = Settings();
  // With no gap round the text, the ends of the lines must fall exactly on the edges of the text
  // box. The arrowheads are off so that the pieces are only lines and text.
  s.TextInlineOffset = 0.0;
  s.ArrowDisplay1 = 0;
  s.ArrowDisplay2 = 0;
  // Returns the first text piece, or null if there is none. The piece still belongs to the
  // dimension's list, so the dimension must outlive the pointer.
  auto textOf = [](const CRadDiaDim& dim) -> const CTextLine* {
    for (const auto& piece : dim.GetPieceList())
      if (piece->GetTypeCode() == EntityType::kTextLine)
        return static_cast<const CTextLine*>(piece.get());
    return nullptr;
  };
  {
    SCOPED_TRACE("diameter inside: the line breaks round the text at the centre");
    std::unique_ptr<CRadDiaDim> dim = Dim(false, s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, 0));
    const CDrawObjectArray& pieces = dim->GetPieceList();
    // Two line halves and one text. The check stops the test before the pieces are taken by index,
    // and lists them if the count is wrong.
    ASSERT_EQ(pieces.GetSize(), 3) << Pieces(*dim).join(QStringLiteral(" | ")).toStdString();
    const CTextLine* text = textOf(*dim);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("4.00"));
    CFPoint box[4];
    DimTextBox(*text, box);
    // The first line runs from (2,0) to the right edge of the box, box[1], and the second from the
    // left edge, box[0], to (-2,0).
    EXPECT_EQ(pieces.GetAt(0)->Vertex(0), CFPoint(2, 0));
    EXPECT_NEAR(pieces.GetAt(0)->Vertex(1).x, box[1].x, 1e-9);
    EXPECT_NEAR(pieces.GetAt(1)->Vertex(0).x, box[0].x, 1e-9);
    EXPECT_EQ(pieces.GetAt(1)->Vertex(1), CFPoint(-2, 0));
    // The edges are equally far from x = 0, so the text is centred on the circle's centre and not
    // on the placement at (1,0). The next check rules out an empty box, which would pass this one
    // as well.
    EXPECT_NEAR(box[0].x + box[1].x, 0.0, 1e-9);
    EXPECT_GT(box[1].x, 0.5);
  }
  {
    SCOPED_TRACE("text offsets move the text off the line, which stays whole");
    DimSettings moved = s;
    moved.TextOffsetX = 0.5;
    moved.TextOffsetY = 3.0;
    std::unique_ptr<CRadDiaDim> dim = Dim(false, moved, CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, 0));
    // The same dimension without offsets is the reference, so the shift can be checked without
    // knowing where the text starts.
    std::unique_ptr<CRadDiaDim> still = Dim(false, s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, 0));
    // One unbroken line and the text. An offset of 3 lifts the text clear of the line, so no gap
    // is cut.
    EXPECT_EQ(dim->GetPieceList().GetSize(), 2);
    const CFPoint shift = textOf(*dim)->Vertex(0) - textOf(*still)->Vertex(0);
    EXPECT_NEAR(shift.x, 0.5, 1e-9);
    EXPECT_NEAR(shift.y, 3.0, 1e-9);
  }
  struct Case {
    const char* name;
    int direction;
    CFPoint placement;
    double left;  // where the text box begins along x
    double angleDegrees;
  };
  // A level text starts after the shoulder, at 5 + 1 = 6. The aligned one has no shoulder and
  // starts at the placement itself, at 5.
  const Case cases[] = {
      {"horizontal: level beside the shoulder's end", 0, CFPoint(5, 0), 6.0, 0.0},
      {"horizontal to the left: the text ends at the shoulder's end", 0, CFPoint(-5, 0), -6.0, 0.0},
      {"aligned: the text continues the line beyond the placement", 1, CFPoint(5, 0), 5.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings outside = s;
    outside.TextDirection = c.direction;
    std::unique_ptr<CRadDiaDim> dim = Dim(true, outside, CFPoint(0, 0), CFPoint(2, 0), c.placement);
    const CTextLine* text = textOf(*dim);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("2.00"));
    CFPoint box[4];
    DimTextBox(*text, box);
    // To the left of the centre the text runs away from the shoulder, so its right edge, box[1],
    // is the one that touches -6. There the field called left holds the right edge.
    const double edge = c.placement.x > 0 ? box[0].x : box[1].x;
    EXPECT_NEAR(edge, c.left, 1e-9);
    // Corners 0 and 2 are diagonal, so their mean y is the middle of the text's height, which must
    // lie on the line at y = 0.
    EXPECT_NEAR((box[0].y + box[2].y) / 2.0, 0.0, 1e-9);
    EXPECT_NEAR(text->GetAngle() * 180.0 / kPi, c.angleDegrees, 1e-9);
    const bool hasShoulder = Pieces(*dim).contains(c.placement.x > 0 ? "L 5.000,0.000 6.000,0.000"
                                                                     : "L -5.000,0.000 -6.000,0.000");
    EXPECT_EQ(hasShoulder, c.direction == 0);
  }
  {
    SCOPED_TRACE("aligned text reads left to right");
    DimSettings aligned = s;
    aligned.TextDirection = 1;
    // The direction from the centre to (-3,-4) is about 233 degrees, which would put the text
    // upside down. Turned by 180 degrees it is atan2(4, 3), about 53 degrees.
    std::unique_ptr<CRadDiaDim> dim = Dim(true, aligned, CFPoint(0, 0), CFPoint(2, 0), CFPoint(-3, -4));
    EXPECT_NEAR(textOf(*dim)->GetAngle(), std::atan2(4.0, 3.0), 1e-9);
  }
}

TEST_F(CRadDiaDimTest, ValueTextIsTheRadiusOrTheDiameter) {
  DimSettings s = Settings();
  // From (1,1) to (1,3) the radius is 2, so the texts are 2.00 and 4.00. The placement has no part
  // in the value.
  std::unique_ptr<CRadDiaDim> radial = Dim(true, s, CFPoint(1, 1), CFPoint(1, 3), CFPoint(2, 2));
  std::unique_ptr<CRadDiaDim> diameter = Dim(false, s, CFPoint(1, 1), CFPoint(1, 3), CFPoint(2, 2));
  EXPECT_EQ(radial->GetMeasurementText(), QStringLiteral("2.00"));
  EXPECT_EQ(diameter->GetMeasurementText(), QStringLiteral("4.00"));
  s.RadDiaStringIncludeSymbology = 1;
  radial->SetDimSettings(s);
  diameter->SetDimSettings(s);
  EXPECT_EQ(radial->GetMeasurementText(), QStringLiteral("R2.00"));
  EXPECT_EQ(diameter->GetMeasurementText(), QString(QChar(0x2300)) + QStringLiteral("4.00"));  // the sign, not the letter
  // Typed texts use the measured value through "#".
  diameter->SetDimTextFromEntry(QStringLiteral("2X #"));
  // What stands before the "#" becomes the prefix, and the space is kept.
  EXPECT_EQ(diameter->GetPrefix(), QStringLiteral("2X "));
  EXPECT_EQ(radial->GetTypeCode(), EntityType::kRadialDimension);
  EXPECT_EQ(diameter->GetTypeCode(), EntityType::kDiameterDimension);
  // A dimension that was given no settings has its own default font, not the one the fixture's
  // settings name.
  EXPECT_EQ(CRadDiaDim().GetDimSettings().GetFontName(), QStringLiteral("Arial"));
}

TEST_F(CRadDiaDimTest, RecordRoundTripsInVersions3To11) {
  DimSettings s = Settings();
  // An arrow type other than the default one makes the comparison of the settings after reading
  // meaningful.
  s.ArrowType = DimArrow::kSlash;
  s.TextDisplay = 0;
  for (bool radial : {true, false}) {
    std::unique_ptr<CRadDiaDim> dim = Dim(radial, s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(-3, -3));
    dim->SetArcXData(CFPoint(2, 0), CFPoint(std::sqrt(2.0), std::sqrt(2.0)), CFPoint(0, 2));
    dim->SetDimTexts(QString(), QStringLiteral("ABOUT "), QStringLiteral(" MAX"));
    const QStringList pieces = Pieces(*dim);
    for (int version : {3, 4, 11}) {
      SCOPED_TRACE(
          QStringLiteral("%1 in version %2").arg(radial ? "radial" : "diameter").arg(version).toStdString());
      const QByteArray bytes = RecordOf(*dim, version);
      CRadDiaDim read;
      // The version has to be set before Serialize. The object starts as a default radial, so the
      // diameter pass shows that the kind is taken from the record.
      read.SetFileVersion(version);
      LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
      EXPECT_EQ(read.IsRadial(), radial);
      EXPECT_EQ(read.GetPrefix(), QStringLiteral("ABOUT "));
      EXPECT_EQ(read.GetSuffix(), QStringLiteral(" MAX"));
      EXPECT_EQ(read.GetDimSettings().ToRaw(), dim->GetDimSettings().ToRaw());
      // The arc data travel with the record from version 4: the radial still
      // reaches the arc. Older files keep no extended data.
      CFPoint a;
      CFPoint b;
      CFPoint c;
      // A diameter keeps its arc points in the record as well, although it never follows them when
      // drawn.
      EXPECT_EQ(read.GetArcXData(a, b, c), version >= 4);
      // In version 3 the radial loses its arc points and draws its line from the centre, so its
      // pieces differ and are not compared.
      if (version >= 4) {
        EXPECT_EQ(Pieces(read), pieces);
      }
      // Writing again what was read must give the same bytes, which also covers fields that have
      // no check of their own here.
      EXPECT_EQ(RecordOf(read, version), bytes);

      CDrawObjectArray list;
      list.Add(dim->Clone());
      const QByteArray listBytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, version); });
      // In a list the objects are made during reading, so there is none whose version could be set
      // first. The document and the call carry it instead.
      m_context.Document().SetFileVersion(version);
      CDrawObjectArray readList;
      LoadBytes(listBytes, [&](CArchive& ar) { readList.SerializeObjects(ar, version); });
      ASSERT_EQ(readList.GetSize(), 1);
      EXPECT_EQ(readList[0]->GetTypeCode(), dim->GetTypeCode());
      EXPECT_EQ(RecordOf(*readList[0], version), bytes);
    }
  }
  {
    SCOPED_TRACE("the stored flag wins over the type code");
    // The object is made as a diameter and then reads the record of a default, radial dimension.
    // Its type code must change with the flag, so code that made an object by type has to ask it
    // again after reading.
    std::unique_ptr<CDrawObject> read = CreateDrawObject(EntityType::kDiameterDimension);
    ASSERT_EQ(read->GetTypeCode(), EntityType::kDiameterDimension);
    CRadDiaDim radial;
    read->SetFileVersion(11);
    LoadBytes(RecordOf(radial, 11), [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetTypeCode(), EntityType::kRadialDimension);
  }
}

TEST_F(CRadDiaDimTest, DamagedRecordIsRefusedAndTheListGoesOn) {
  CDrawObjectArray list;
  // A diameter is used because its flag is 0, which the byte pattern searched for below depends
  // on.
  list.Add(Dim(false, Settings(), CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, 0)));
  list.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
  QByteArray bytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, 11); });
  // The radial flag (0) and the settings block's byte count: the count grows beyond the record.
  const qsizetype at = bytes.indexOf(QByteArray::fromHex("0000000078030000"));
  // indexOf returns -1 when the pattern is absent, and the replacement would then hit unrelated
  // bytes. This check must stay ahead of it.
  ASSERT_GE(at, 0);
  bytes.replace(at + 4, 4, QByteArray::fromHex("ffffff0f"));

  m_context.Document().SetFileVersion(11);
  CDrawObjectArray read;
  // The exception is kept so that it can be examined after the try block, together with the
  // objects that were still read.
  std::optional<CObjectListException> fault;
  try {
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, 11); });
  } catch (const CObjectListException& e) {
    fault = e;
  }
  ASSERT_TRUE(fault);
  EXPECT_FALSE(fault->IsStopped());
  ASSERT_EQ(fault->GetFaults().size(), 1u);
  // Record 0 is the position in the stored list. The line was record 1 there, but it is object 0
  // of the list read, since the refused dimension leaves no gap.
  EXPECT_EQ(fault->GetFaults()[0].record, 0);
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0]->GetTypeCode(), EntityType::kLine);
}

TEST_F(CRadDiaDimTest, TransformsExplodeHitsAndProperties) {
  DimSettings s = NoText();
  s.DimLayer = 6;
  {
    SCOPED_TRACE("a whole transform moves every point and scales the settings' lengths");
    std::unique_ptr<CRadDiaDim> dim = Dim(true, s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(5, 0));
    CFTransform t;
    // Everything doubles: the placement from 5 to 10, the radius from 2 to 4, the arrow length
    // from 0.25 to 0.5 and the shoulder from 1 to 2.
    t.Scale(2.0, 2.0);
    dim->Transform(t);
    EXPECT_EQ(dim->Vertex(2), CFPoint(10, 0));
    EXPECT_DOUBLE_EQ(dim->GetRadius(), 4.0);
    EXPECT_DOUBLE_EQ(dim->GetDimSettings().ArrowLength, 0.5);
    EXPECT_DOUBLE_EQ(dim->GetDimSettings().ShoulderLength, 2.0);
  }
  {
    SCOPED_TRACE("a window stretch moves only the points inside");
    std::unique_ptr<CRadDiaDim> dim = Dim(true, s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(5, 0));
    CFTransform t;
    t.TranslateXY(0.0, 3.0);
    // The window spans x from 4 to 6 and y from -1 to 1, so only the placement (5,0) is in it. The
    // centre and the point on the circle stay, and with them the radius.
    dim->StretchInRect(t, CFRect(4, -1, 6, 1));
    EXPECT_EQ(dim->Vertex(1), CFPoint(2, 0));
    EXPECT_EQ(dim->Vertex(2), CFPoint(5, 3));
    // The centre (0,0) and the point (2,0) lie in this window, yet the answer is false: they do
    // not count here. The second window reaches up to y = 4 and so takes in the placement at
    // (5,3).
    EXPECT_FALSE(dim->AnyVertexInRect(CFRect(-1, -1, 6, 1)));
    EXPECT_TRUE(dim->AnyVertexInRect(CFRect(-1, -1, 6, 4)));
  }
  std::unique_ptr<CRadDiaDim> dim = Dim(true, s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(5, 0));
  CDrawObjectArray out;
  dim->Explode(out);
  ASSERT_EQ(out.GetSize(), dim->GetPieceList().GetSize());
  for (qsizetype i = 0; i < out.GetSize(); ++i) {
    // Explode must hand out new objects, not the pieces the dimension keeps, since both lists own
    // what they hold. They carry the layer from the settings.
    EXPECT_NE(out[i], dim->GetPieceList().GetAt(i));
    EXPECT_EQ(out[i]->GetLayer(), 6);
  }
  CFPoint nearest;
  // Starting from true shows that the call itself sets the flag to false.
  bool onText = true;
  EXPECT_NEAR(dim->HitDistance(CFPoint(3, 1), nearest, onText), 1.0, 1e-9);
  EXPECT_EQ(nearest, CFPoint(3, 0));
  EXPECT_FALSE(onText);
  const CFRect box = dim->Extents();
  EXPECT_DOUBLE_EQ(box.left, 0.0);
  // The extents include the shoulder, so they end at 5 + 1 and not at the placement.
  EXPECT_DOUBLE_EQ(box.right, 6.0);

  // Layer and colour are also held in the settings. The setters have to keep both in step, or the
  // pieces would be drawn with the old values.
  dim->SetLayer(9);
  EXPECT_EQ(dim->GetDimSettings().DimLayer, 9);
  dim->SetColorIndex(3);
  EXPECT_EQ(dim->GetDimSettings().DimColor, 3);
  EXPECT_FALSE(dim->UsesLineType());

  {
    SCOPED_TRACE("matching from a radial takes its settings and texts; from a diameter only the base's");
    DimSettings slash = s;
    slash.ArrowType = DimArrow::kSlash;
    std::unique_ptr<CRadDiaDim> diameter = Dim(false, slash, CFPoint(0, 0), CFPoint(1, 0), CFPoint(2, 0));
    diameter->SetDimTextFromEntry(QStringLiteral("ABOUT #"));
    // The qualified call goes past any override and sets the base's layer alone. The diameter's
    // base layer 4 thus differs from the layer 6 in its settings, and the check below shows which
    // one is matched.
    diameter->CDrawObject::SetLayer(4);
    dim->MatchProperties(diameter.get());
    EXPECT_EQ(dim->GetLayer(), 4);
    // The slash and the prefix of the diameter must not come across, because the two kinds differ.
    EXPECT_EQ(dim->GetDimSettings().ArrowType, DimArrow::kNormalClosed);
    EXPECT_EQ(dim->GetPrefix(), QString());
    std::unique_ptr<CRadDiaDim> radial = Dim(true, slash, CFPoint(0, 0), CFPoint(1, 0), CFPoint(2, 0));
    radial->SetDimTextFromEntry(QStringLiteral("ABOUT #"));
    dim->MatchProperties(radial.get());
    EXPECT_EQ(dim->GetDimSettings().ArrowType, DimArrow::kSlash);
    EXPECT_EQ(dim->GetPrefix(), QStringLiteral("ABOUT "));
    EXPECT_TRUE(dim->IsRadial());
  }
}

TEST_F(CRadDiaDimTest, DrawsItsPieces) {
  DimSettings s = NoText();
  // With the identity matrix one unit is one device unit. Lengths of 0.25 and 1 would all but
  // vanish in whole coordinates, so larger ones are used.
  s.ArrowLength = 20.0;
  s.ShoulderLength = 50.0;
  std::unique_ptr<CRadDiaDim> dim = Dim(true, s, CFPoint(500, 500), CFPoint(700, 500), CFPoint(900, 500));
  RecordingScreen screen;
  dim->DrawIt(&screen.dc, GetIdentityMatrix(), 0, 0);
  const auto lines = screen.output.Lines();
  // Puts the ends of a line in order of x, so the check does not depend on the direction in which
  // it was drawn.
  auto xSpan = [](const RecordingDeviceContext::Event& e) {
    return std::make_pair(std::min(e.from.x, e.to.x), std::max(e.from.x, e.to.x));
  };
  // Shoulder, three sides of the arrowhead and the line from the centre.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(xSpan(lines[0]), std::make_pair(900, 950));
  EXPECT_EQ(xSpan(lines[4]), std::make_pair(500, 900));
  // Drawn again after a move, it shows the new placement.
  dim->SetVertex(2, CFPoint(800, 500));
  // Without clearing, the lines of the first drawing would be counted again. A piece list kept
  // from before the move would still end at 900 instead of 800.
  screen.output.Clear();
  dim->DrawIt(&screen.dc, GetIdentityMatrix(), 0, 0);
  ASSERT_EQ(screen.output.Lines().size(), 5u);
  EXPECT_EQ(xSpan(screen.output.Lines()[4]), std::make_pair(500, 800));
}

TEST_F(CRadDiaDimTest, CopiesAndBatchCommands) {
  DimSettings s = Settings();
  s.ArrowType = DimArrow::kSlash;
  for (bool radial : {true, false}) {
    SCOPED_TRACE(radial ? "radial" : "diameter");
    std::unique_ptr<CRadDiaDim> dim = Dim(radial, s, CFPoint(1, 1), CFPoint(3, 1), CFPoint(6, 2));
    // The typed text must not turn up among the batch calls expected below.
    dim->SetDimTexts(QStringLiteral("NOT WRITTEN"), QString(), QString());
    // A colour between palette entries survives the copy.
    dim->SetColor(RGB(100, 0, 245));
    std::unique_ptr<CDrawObject> copy = dim->Clone();
    EXPECT_EQ(copy->GetTypeCode(), dim->GetTypeCode());
    EXPECT_EQ(copy->GetColor(), RGB(100, 0, 245));
    EXPECT_EQ(DescribePieces(static_cast<CRadDiaDim&>(*copy).GetPieceList()), Pieces(*dim));
    DimBatchWriter writer;
    EXPECT_EQ(dim->WriteBatchCommands(writer), 1);
    // The placement comes last, after the "!;\n" entry, while the centre and the point on the
    // circle stand before it. The two kinds differ only in the command number.
    EXPECT_EQ(writer.calls, (QStringList{"settings 4", "width 0", radial ? "command 34356" : "command 34355",
                                         "point 1,1", "point 3,1", "!;\n", "point 6,2"}));
  }
}

TEST_F(CRadDiaDimTest, NextLineFollowsTheLastTextPiece) {
  // Without a text piece the next line point falls back to the centre, not to the placement.
  EXPECT_EQ(Dim(true, NoText(), CFPoint(1, 1), CFPoint(3, 1), CFPoint(5, 1))->GetNextLinePoint(),
            CFPoint(1, 1));

  // Stacked tolerances give several text lines; the last one decides.
  DimSettings s = Settings();
  s.TextTol = DimTolerance::kStacked;
  const auto dim = Dim(true, s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, 0));
  std::vector<CTextLine*> texts;
  for (const auto& piece : dim->GetPieceList())
    if (piece->GetTypeCode() == EntityType::kTextLine)
      texts.push_back(static_cast<CTextLine*>(piece.get()));
  // front and back need a filled vector, and with a single text the last check could not tell the
  // first from the last.
  ASSERT_GE(texts.size(), 2u);
  const CFPoint next = dim->GetNextLinePoint();
  EXPECT_EQ(next, texts.back()->GetNextLinePoint());
  EXPECT_NE(next, texts.front()->GetNextLinePoint());
}

TEST_F(CRadDiaDimTest, MakeCurrentHandsOnWidthSettingsAndLayer) {
  // The loop overwrites both of these configuration values, so the savers are set up before it and
  // last until the test ends.
  CTemp::Saver<DimSettings> current(&m_config.DimSettingsRecord);
  CTemp::Saver<int> follow(&m_config.UseCurrentLayerForDims);
  DimSettings s = Settings();
  s.ArrowType = DimArrow::kCircleFilled;
  s.ShoulderLength = 2.5;
  s.DimLayer = 4;
  for (int follows : {0, 1}) {
    SCOPED_TRACE(follows);
    m_config.UseCurrentLayerForDims = follows;
    // Layer and settings are reset on each pass, so that the second pass cannot succeed on what
    // the first one left behind.
    m_context.Document().SetCurrentLayerNumber(0);
    m_config.DimSettingsRecord = DimSettings();
    auto dim = Dim(false, s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, 0));
    dim->SetWidth(3);
    dim->MakeCurrent();
    EXPECT_EQ(m_config.DimSettingsRecord.ToRaw(), dim->GetDimSettings().ToRaw());
    EXPECT_EQ(m_config.DimSettingsRecord.GetFontName(), QStringLiteral("DIMF"));
    EXPECT_EQ(m_context.Document().GetCurrentWidth(), 3);
    // With the option off the document keeps layer 0, set above. With it on, the dimension's own
    // layer becomes the current one.
    EXPECT_EQ(m_context.Document().GetCurrentLayerNumber(), follows ? dim->GetDimSettings().DimLayer : 0);
  }
}

TEST_F(CRadDiaDimTest, MaskAccessorsHoldTheBlotOutFields) {
  auto dim = Dim(true, Settings(), CFPoint(0, 0), CFPoint(2, 0), CFPoint(1, 0));
  EXPECT_FALSE(dim->IsMaskOn());
  // While no mask has been set the colour reads as -1.
  EXPECT_EQ(dim->GetMaskColor(), -1);
  dim->SetMaskOn(true);
  dim->SetMaskColor(7);
  // The accessors keep no state of their own: the switch is stored in DimBlotOut and the colour in
  // DimAuxiliary, so both are part of the dimension's settings.
  EXPECT_EQ(dim->GetDimSettings().DimBlotOut, 1);
  EXPECT_EQ(dim->GetDimSettings().DimAuxiliary, 7);
  EXPECT_TRUE(dim->IsMaskOn());
  dim->SetMaskOn(false);
  EXPECT_EQ(dim->GetDimSettings().DimBlotOut, 0);
}
