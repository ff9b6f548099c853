// The angular dimension: which angle it measures, the pieces of its layout
// (arrows inside and outside, extension lines, the arc's gap at the text),
// the arc-length form and its edit points, the stored record (versions 3, 4
// and 11, damaged records), transforms and explode.
#include "entities/CAngDim.h"

#include "entities/DimensionPieces.h"
#include "entities/DimensionTestSupport.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/ObjectList.h"
#include "platform/Exceptions.h"

#include <optional>

namespace {

// Builds angular dimensions from a few points and compares the pieces they are drawn with, their
// stored records and their batch commands with fixed expectations. Pieces are compared as short
// texts in list order, so a change in the order of layout fails as surely as a wrong coordinate.
// Most tests use a right angle at the origin, which lets the expected numbers be worked out by
// hand. The later tests store and reload the dimension, damage its record, transform it and
// explode it.
class CAngDimTest : public DimensionFontFixture {
protected:
  // Vertex 0 is the apex, 1 and 2 are points on the two rays, and 3 is the location that sets the
  // arc's radius and side.
  static std::unique_ptr<CAngDim> Dim(const DimSettings& s, CFPoint vertex, CFPoint ray1, CFPoint ray2,
                                      CFPoint location) {
    auto dim = std::make_unique<CAngDim>();
    dim->SetDimSettings(s);
    dim->SetVertex(0, vertex);
    dim->SetVertex(1, ray1);
    dim->SetVertex(2, ray2);
    dim->SetVertex(3, location);
    return dim;
  }

  // Without text the arc is not broken and the list holds only arrows, extension lines and arcs.
  static DimSettings NoText() {
    DimSettings s = Settings();
    s.TextDisplay = 0;
    return s;
  }

  // In these texts L is a line with its two ends, A an arc given by start, middle and end, and T a
  // text with its content, position and angle.
  static QStringList Pieces(const CAngDim& dim) { return DescribePieces(dim.GetPieceList()); }
};

// Rays along +x and +y, the arc of radius 2: arrowheads at (2,0) and (0,2)
// opening along the arc's tangents.
const QStringList kArrowsQuarter = {"L 2.000,0.000 1.875,0.217", "L 2.000,0.000 2.125,0.217",
                                    "L 1.875,0.217 2.125,0.217", "L 0.000,2.000 0.217,2.125",
                                    "L 0.000,2.000 0.217,1.875", "L 0.217,2.125 0.217,1.875"};


}  // namespace

TEST_F(CAngDimTest, MeasuresTheAngleOnTheLocationsSide) {
  struct Case {
    const char* name;
    CFPoint ray2;
    CFPoint location;
    bool proximityFixed;
    double sweepDegrees;
    CFPoint start;
  };
  // The radius is the distance from apex to location, so (2, 2) gives 2.828. The side is the one
  // whose bisector point at that radius is nearer. For (-1, 1) the points (1, 1) and (-1, -1) are
  // both 2 away, and the tie goes to the complement, 360 - 90 = 270 degrees. The arc runs
  // counter-clockwise, so the complement starts on the second ray.
  const Case cases[] = {
      {"location between the rays", CFPoint(0, 4), CFPoint(2, 2), false, 90.0, CFPoint(2.828427, 0)},
      {"location in the opposite quadrant: the complement, never the vertical angle", CFPoint(0, 4),
       CFPoint(-2, -2), false, 270.0, CFPoint(0, 2.828427)},
      {"equally far from both bisector points: the complement", CFPoint(0, 4), CFPoint(-1, 1), false, 270.0,
       CFPoint(0, 1.414214)},
      {"rays in the same direction", CFPoint(2, 0), CFPoint(-3, 1), false, 0.0, CFPoint(3.162278, 0)},
      {"fixed proximity: the radius is ExtOffset + ExtBelow", CFPoint(0, 4), CFPoint(5, 5), true, 90.0,
       CFPoint(0.35, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings s = NoText();
    // With fixed proximity the location still picks the side but no longer the radius, which is
    // 0.35 although (5, 5) is far out.
    s.ProximityFixed = c.proximityFixed ? 1 : 0;
    std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), c.ray2, c.location);
    EXPECT_NEAR(dim->GetAngle() * 180.0 / kPi, c.sweepDegrees, 1e-9);
    const DimArcPoints arc = dim->ComputeArcPoints();
    EXPECT_NEAR(arc.start.x, c.start.x, 1e-6);
    EXPECT_NEAR(arc.start.y, c.start.y, 1e-6);
  }
}

TEST_F(CAngDimTest, PiecesOfTheLayout) {
  struct Case {
    const char* name;
    void (*setup)(DimSettings&);
    CFPoint ray1;
    CFPoint ray2;
    CFPoint location;
    QStringList pieces;
  };
  // Each arrowhead is three lines, with edges 0.25 long at 30 degrees to either side of the
  // tangent. Extension lines end 0.1 beyond the arc, at 2.1, and begin 0.25 from the apex, or 0.25
  // past a definition point inside the arc, as in 1 + 0.25 = 1.25. Fixed ones reach only 0.1 to
  // either side of radius 2, from 1.9 to 2.1.
  const Case cases[] = {
      {"arrows inside, definition points beyond the arc", [](DimSettings&) {}, CFPoint(4, 0), CFPoint(0, 4),
       CFPoint(2, 0),
       kArrowsQuarter + QStringList{"L 0.250,0.000 2.100,0.000", "L 0.000,0.250 0.000,2.100",
                                    "A 2.000,0.000 1.414,1.414 0.000,2.000"}},
      {"rays given the other way round give the same arc", [](DimSettings&) {}, CFPoint(0, 4), CFPoint(4, 0),
       CFPoint(2, 0),
       kArrowsQuarter + QStringList{"L 0.250,0.000 2.100,0.000", "L 0.000,0.250 0.000,2.100",
                                    "A 2.000,0.000 1.414,1.414 0.000,2.000"}},
      {"definition points inside the arc: extension lines start at them", [](DimSettings&) {}, CFPoint(1, 0),
       CFPoint(0, 1), CFPoint(2, 0),
       kArrowsQuarter + QStringList{"L 1.250,0.000 2.100,0.000", "L 0.000,1.250 0.000,2.100",
                                    "A 2.000,0.000 1.414,1.414 0.000,2.000"}},
      {"fixed extension lines across the arc", [](DimSettings& s) { s.ExtStretch = 0; }, CFPoint(4, 0),
       CFPoint(0, 4), CFPoint(2, 0),
       kArrowsQuarter + QStringList{"L 1.900,0.000 2.100,0.000", "L 0.000,1.900 0.000,2.100",
                                    "A 2.000,0.000 1.414,1.414 0.000,2.000"}},
      {"arrows outside: reversed heads and two tails, no arc between them",
       [](DimSettings& s) {
         // With the extension lines off, the list shows just heads and tails. Each tail runs away
         // from the measured angle for 0.25 radians, which is 0.5 along a radius of 2.
         s.ArrowLocationType = 1;
         s.ExtDisplay1 = 0;
         s.ExtDisplay2 = 0;
       },
       CFPoint(4, 0),
       CFPoint(0, 4),
       CFPoint(2, 0),
       {"L 2.000,0.000 2.125,-0.217", "L 2.000,0.000 1.875,-0.217", "L 2.125,-0.217 1.875,-0.217",
        "L 0.000,2.000 -0.217,1.875", "L 0.000,2.000 -0.217,2.125", "L -0.217,1.875 -0.217,2.125",
        "A 2.000,0.000 1.984,-0.249 1.938,-0.495", "A 0.000,2.000 -0.249,1.984 -0.495,1.938"}},
      {"the major angle runs counter-clockwise from the second ray",
       [](DimSettings& s) {
         // The location (-2, 0) is nearer the far bisector, so the arc starts at (0, 2) and passes
         // through the third quadrant. The extension lines are listed in the same turned order,
         // second ray first.
         s.ArrowDisplay1 = 0;
         s.ArrowDisplay2 = 0;
       },
       CFPoint(4, 0),
       CFPoint(0, 4),
       CFPoint(-2, 0),
       {"L 0.000,0.250 0.000,2.100", "L 0.250,0.000 2.100,0.000", "A 0.000,2.000 -1.414,-1.414 2.000,0.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings s = NoText();
    // The change is applied to a new copy of the settings, so no case sees what another one set.
    c.setup(s);
    std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), c.ray1, c.ray2, c.location);
    EXPECT_EQ(Pieces(*dim), c.pieces);
  }
}

TEST_F(CAngDimTest, TextStandsLevelOnTheArcsMiddle) {
  DimSettings s = Settings();
  // Arrows and extension lines are off, so the list holds only the text and the parts of the arc:
  // three pieces if the arc is broken, two if it is whole.
  s.ArrowDisplay1 = 0;
  s.ArrowDisplay2 = 0;
  s.ExtDisplay1 = 0;
  s.ExtDisplay2 = 0;
  {
    SCOPED_TRACE("the arc is broken where it passes through the text box");
    std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), CFPoint(10, 0), CFPoint(0, 10), CFPoint(8, 0));
    const QStringList pieces = Pieces(*dim);
    ASSERT_EQ(pieces.size(), 3) << pieces.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pieces[0], QStringLiteral("T '90.00' 5.657,5.407 0.0"));
    EXPECT_TRUE(pieces[1].startsWith(QStringLiteral("A 8.000,0.000 ")));
    EXPECT_TRUE(pieces[2].endsWith(QStringLiteral(" 0.000,8.000")));
    // The arc runs down across the level box: it leaves through the bottom
    // edge and comes back through the top one, both on the circle.
    const CDrawObjectArray& list = dim->GetPieceList();
    const CFPoint corner = dim->GetDefaultTextCorner();
    const double middle = 8.0 * std::sqrt(0.5);
    EXPECT_LT(corner.y, 5.407);
    EXPECT_NEAR(list.GetAt(1)->Vertex(2).y, corner.y, 1e-9);
    // The box is centred on the arc's middle at 8 * sqrt(0.5) = 5.657, so its top edge lies as far
    // above that height as the corner lies below it.
    EXPECT_NEAR(list.GetAt(2)->Vertex(0).y, 2.0 * middle - corner.y, 1e-9);
    EXPECT_NEAR(PointDistance(list.GetAt(1)->Vertex(2), CFPoint(0, 0)), 8.0, 1e-9);
    EXPECT_NEAR(PointDistance(list.GetAt(2)->Vertex(0), CFPoint(0, 0)), 8.0, 1e-9);
  }
  {
    SCOPED_TRACE("a text moved off the arc leaves it whole");
    DimSettings moved = s;
    // The offset moves the text from (5.657, 5.407) to (8.657, 8.407), about 12 from the apex and
    // so well outside the arc of radius 8.
    moved.TextOffsetX = 3.0;
    moved.TextOffsetY = 3.0;
    std::unique_ptr<CAngDim> dim = Dim(moved, CFPoint(0, 0), CFPoint(10, 0), CFPoint(0, 10), CFPoint(8, 0));
    EXPECT_EQ(Pieces(*dim),
              (QStringList{"T '90.00' 8.657,8.407 0.0", "A 8.000,0.000 5.657,5.657 0.000,8.000"}));
    // The default corner ignores the offset: the box stands on the arc's middle.
    std::unique_ptr<CAngDim> still = Dim(s, CFPoint(0, 0), CFPoint(10, 0), CFPoint(0, 10), CFPoint(8, 0));
    EXPECT_EQ(dim->GetDefaultTextCorner(), still->GetDefaultTextCorner());
    EXPECT_EQ(dim->GetDimSettings().TextOffsetX, 3.0);
  }
  {
    SCOPED_TRACE("settings above the line still give text in line and level");
    DimSettings above = s;
    above.TextPlacement = DimTextPlacement::kAboveLine;
    above.TextDirection = 1;
    std::unique_ptr<CAngDim> dim = Dim(above, CFPoint(0, 0), CFPoint(10, 0), CFPoint(0, 10), CFPoint(8, 0));
    // The two values are already corrected when the settings have been handed over. No piece list
    // has to be built first.
    EXPECT_EQ(dim->GetDimSettings().TextPlacement, DimTextPlacement::kInLine);
    EXPECT_EQ(dim->GetDimSettings().TextDirection, 0);
  }
}

TEST_F(CAngDimTest, ArcLengthFormMeasuresAndEditsTheArc) {
  DimSettings s = Settings();
  s.ArcLengthMode = 1;
  s.AngularArcLengthSymbolPosition = 0;
  // The length is taken on the circle through the ray points, radius 2 * pi / 2 = 3.14. The
  // location at (3, 3) only says where the dimension arc is drawn.
  std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(0, 2), CFPoint(3, 3));
  // A quarter of a circle of radius 2.
  EXPECT_EQ(dim->GetMeasurementText(), QStringLiteral("3.14"));
  // Called for its side effect: building the pieces fills in the arc point, the middle of the
  // measured arc at (1.414, 1.414), which the edit points below depend on.
  dim->GetPieceList();
  EXPECT_EQ(dim->GetDimSettings().ArcPointSet, 1);
  EXPECT_NEAR(dim->GetDimSettings().ArcPointX, std::sqrt(2.0), 1e-12);
  ASSERT_EQ(dim->GetEditPointCount(), 5);
  EXPECT_EQ(dim->GetEditPoint(4), CFPoint(dim->GetDimSettings().ArcPointX, dim->GetDimSettings().ArcPointY));

  {
    SCOPED_TRACE("the arc point onto the chord: the centre stays, the location follows");
    // Clone() returns the base type, so ownership is released and taken up again under the real
    // type. Working on a copy leaves the original unmoved for the next block.
    auto moved = std::unique_ptr<CAngDim>(static_cast<CAngDim*>(dim->Clone().release()));
    const CFPoint offset = moved->Vertex(3) - moved->GetEditPoint(4);
    // The point (1, 1) lies on the straight line from (2, 0) to (0, 2), and three points in line
    // define no circle, so the apex has to stay. The location keeps its distance to the arc point:
    // 3 - 1.414 = 1.586 on each axis gives 2.586.
    EXPECT_TRUE(moved->MoveEditPoint(4, CFPoint(1, 1)));
    EXPECT_EQ(moved->Vertex(0), CFPoint(0, 0));
    EXPECT_NEAR(moved->Vertex(3).x, 1.0 + offset.x, 1e-9);
    EXPECT_NEAR(moved->Vertex(3).y, 1.0 + offset.y, 1e-9);
  }
  {
    SCOPED_TRACE("an arc end moved: the centre follows the circle through the three points");
    // The new end (0, -2), the arc point (1.414, 1.414) and the other end (0, 2) all lie on the
    // circle of radius 2 about the origin, so the recomputed centre is again (0, 0).
    EXPECT_TRUE(dim->MoveEditPoint(1, CFPoint(0, -2)));
    EXPECT_NEAR(dim->Vertex(0).x, 0.0, 1e-9);
    EXPECT_NEAR(dim->Vertex(0).y, 0.0, 1e-9);
    EXPECT_EQ(dim->Vertex(1), CFPoint(0, -2));
  }
  {
    SCOPED_TRACE("without an arc point nothing moves");
    DimSettings unset = s;
    unset.ArcPointSet = 0;
    CAngDim fresh;
    fresh.SetDimSettings(unset);
    // No pieces were built for this object, so there is no third point for a circle. The call must
    // report false and leave the vertex at its initial value.
    EXPECT_FALSE(fresh.MoveEditPoint(1, CFPoint(5, 5)));
    EXPECT_EQ(fresh.Vertex(1), CFPoint(0, 0));
  }
}

TEST_F(CAngDimTest, RecordRoundTripsInVersions3To11) {
  DimSettings s = Settings();
  s.ArrowType = DimArrow::kCircle;
  s.ArcLengthMode = 1;
  std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(1, 1), CFPoint(5, 1), CFPoint(1, 5), CFPoint(3, 3));
  dim->SetDimTexts(QString(), QStringLiteral("ABOUT "), QStringLiteral(" MAX"));
  const QStringList pieces = Pieces(*dim);
  for (int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const QByteArray bytes = RecordOf(*dim, version);
    EXPECT_FALSE(bytes.contains("**V4ENHANCED**"));
    CAngDim read;
    // The version has to be set before reading, because the record is written for a given version
    // and must be read as the same one.
    read.SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetPrefix(), QStringLiteral("ABOUT "));
    EXPECT_EQ(read.GetSuffix(), QStringLiteral(" MAX"));
    EXPECT_EQ(read.GetDimSettings().ToRaw(), dim->GetDimSettings().ToRaw());
    EXPECT_EQ(read.Vertex(3), CFPoint(3, 3));
    EXPECT_EQ(Pieces(read), pieces);
    // Writing the object again and comparing bytes also covers stored fields that none of the
    // getters above look at.
    EXPECT_EQ(RecordOf(read, version), bytes);

    CDrawObjectArray list;
    list.Add(dim->Clone());
    const QByteArray listBytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, version); });
    // The objects of a list are created during the read, so the test cannot set a version on them
    // beforehand as it did above. The document carries it instead.
    m_context.Document().SetFileVersion(version);
    CDrawObjectArray readList;
    LoadBytes(listBytes, [&](CArchive& ar) { readList.SerializeObjects(ar, version); });
    ASSERT_EQ(readList.GetSize(), 1);
    ASSERT_EQ(readList[0]->GetTypeCode(), EntityType::kAngularDimension);
    EXPECT_EQ(RecordOf(*readList[0], version), bytes);
  }
}

TEST_F(CAngDimTest, StoredSettingsBlocksOfOtherSizes) {
  CAngDim dim;
  QByteArray bytes = RecordOf(dim, 11);
  // Cuts off the settings block and the four-byte count in front of it, which end the record, so
  // that each case can attach a block of its own.
  const QByteArray base = bytes.left(bytes.size() - DimSettings::kRawSize - 4);
  {
    SCOPED_TRACE("a short block fills its first bytes only");
    CAngDim read;
    read.SetFileVersion(11);
    // The count is little-endian, 8 bytes, enough for two 32-bit values: 5 goes to the colour and
    // 7 to the layer. Every later field keeps its default, as TextDisplay shows.
    LoadBytes(base + QByteArray::fromHex("08000000") + QByteArray::fromHex("0500000007000000"),
              [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetDimSettings().DimColor, 5);
    EXPECT_EQ(read.GetDimSettings().DimLayer, 7);
    EXPECT_EQ(read.GetDimSettings().TextDisplay, 1);
  }
  {
    SCOPED_TRACE("a longer block is cut and the record still ends where it says");
    DimSettings s;
    s.ArrowLength = 0.75;
    CAngDim read;
    read.SetFileVersion(11);
    // The count 0x37c is 892: the 888 bytes of a normal block plus the four bytes of "TAIL", which
    // have no field to go to.
    LoadBytes(base + QByteArray::fromHex("7c030000") + s.ToRaw() + QByteArray("TAIL"),
              [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_DOUBLE_EQ(read.GetDimSettings().ArrowLength, 0.75);
  }
}

TEST_F(CAngDimTest, DamagedRecordIsRefusedAndTheListGoesOn) {
  CDrawObjectArray list;
  list.Add(Dim(Settings(), CFPoint(0, 0), CFPoint(4, 0), CFPoint(0, 4), CFPoint(2, 2)));
  // A sound record after the damaged one shows whether the reader finds its place again.
  list.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
  QByteArray bytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, 11); });
  // The settings block's byte count grows far beyond the record.
  const qsizetype at = bytes.indexOf(QByteArray::fromHex("78030000"));
  ASSERT_GE(at, 0);
  bytes.replace(at, 4, QByteArray::fromHex("ffffff0f"));

  m_context.Document().SetFileVersion(11);
  CDrawObjectArray read;
  // Holds a copy of the exception beyond the catch block. It stays empty if nothing is thrown, and
  // the test then fails at the assertion.
  std::optional<CObjectListException> fault;
  try {
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, 11); });
  } catch (const CObjectListException& e) {
    fault = e;
  }
  ASSERT_TRUE(fault);
  // The fault is reported only after the rest has been read: record 0, the dimension, is named as
  // faulty, and the line becomes the first object of the list.
  EXPECT_FALSE(fault->IsStopped());
  ASSERT_EQ(fault->GetFaults().size(), 1u);
  EXPECT_EQ(fault->GetFaults()[0].record, 0);
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0]->GetTypeCode(), EntityType::kLine);
}

TEST_F(CAngDimTest, TransformsExplodeAndProperties) {
  DimSettings s = NoText();
  s.DimLayer = 6;
  {
    SCOPED_TRACE("a whole transform moves every point and scales the settings' lengths");
    std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(0, 4), CFPoint(2, 0));
    CFTransform t;
    // Scaling by 2 takes the location from (2, 0) to (4, 0) and the arrow length from 0.25 to 0.5,
    // while the angle stays the same.
    t.Scale(2.0, 2.0);
    dim->Transform(t);
    EXPECT_EQ(dim->Vertex(3), CFPoint(4, 0));
    EXPECT_DOUBLE_EQ(dim->GetDimSettings().ArrowLength, 0.5);
    EXPECT_NEAR(dim->GetAngle(), kPi / 2.0, 1e-12);
  }
  {
    SCOPED_TRACE("a window stretch moves only the points inside");
    std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(0, 4), CFPoint(2, 0));
    CFTransform t;
    t.TranslateXY(0.0, 4.0);
    // Only the ray point (4, 0) is inside the window. Moved to (4, 4), it puts the first ray at 45
    // degrees, which leaves 45 degrees up to the second.
    dim->StretchInRect(t, CFRect(3, -1, 5, 1));
    EXPECT_EQ(dim->Vertex(0), CFPoint(0, 0));
    EXPECT_EQ(dim->Vertex(1), CFPoint(4, 4));
    EXPECT_NEAR(dim->GetAngle(), kPi / 4.0, 1e-12);
    EXPECT_TRUE(dim->AnyVertexInRect(CFRect(-1, -1, 5, 5)));
    // Despite the method's name, one vertex inside is not enough. This rectangle holds (0, 0) and
    // (2, 0) but not the two points at y = 4, and the answer is false. The one above holds all
    // four.
    EXPECT_FALSE(dim->AnyVertexInRect(CFRect(-1, -1, 5, 3)));
  }
  std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(0, 4), CFPoint(2, 0));
  CDrawObjectArray out;
  dim->Explode(out);
  ASSERT_EQ(out.GetSize(), dim->GetPieceList().GetSize());
  for (qsizetype i = 0; i < out.GetSize(); ++i) {
    // The exploded objects are copies with their own owner, so the dimension keeps its pieces.
    // They take their layer from the settings, here 6.
    EXPECT_NE(out[i], dim->GetPieceList().GetAt(i));
    EXPECT_EQ(out[i]->GetLayer(), 6);
  }
  CFPoint nearest;
  // The distance is measured to the arc: (3, 3) is sqrt(18) = 4.243 from the apex, less the radius
  // of 2.
  EXPECT_NEAR(dim->DistanceToPoint(CFPoint(3, 3), nearest), std::sqrt(18.0) - 2.0, 1e-9);
  // The box reaches 4 although the drawn pieces end at 2.1, because the points on the rays count
  // as well.
  const CFRect box = dim->Extents();
  EXPECT_DOUBLE_EQ(box.right, 4.0);
  EXPECT_DOUBLE_EQ(box.top, 4.0);

  dim->SetLayer(9);
  EXPECT_EQ(dim->GetDimSettings().DimLayer, 9);
  dim->SetColorIndex(3);
  EXPECT_EQ(dim->GetDimSettings().DimColor, 3);

  CAngDim other;
  DimSettings slash = s;
  slash.ArrowType = DimArrow::kSlash;
  other.SetDimSettings(slash);
  // The # stands for the measured value, so the text in front of it becomes the prefix, which is
  // then passed on along with the settings.
  other.SetDimTextFromEntry(QStringLiteral("ABOUT #"));
  dim->MatchProperties(&other);
  EXPECT_EQ(dim->GetDimSettings().ArrowType, DimArrow::kSlash);
  EXPECT_EQ(dim->GetPrefix(), QStringLiteral("ABOUT "));
  EXPECT_EQ(CreateDrawObject(EntityType::kAngularDimension)->GetTypeCode(), EntityType::kAngularDimension);
}

TEST_F(CAngDimTest, PiecesDrawForTheDimensionsOwnDocument) {
  DimSettings s = Settings();
  s.ArcLengthMode = 1;
  std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), CFPoint(2, 0), CFPoint(0, 2), CFPoint(3, 3));
  // Given its document before its first drawing, while another one is current.
  HeadlessDocument other;
  dim->SetDocument(&other);
  // If the other document were the current one, the loop below would pass even without the
  // dimension handing its document on.
  ASSERT_NE(GetDrawObjectContext().GetCurrentDocument(), &other);
  ASSERT_FALSE(dim->GetPieceList().IsEmpty());
  for (const auto& piece : dim->GetPieceList())
    EXPECT_EQ(piece->GetDocument(), &other) << DescribePiece(*piece).toStdString();
  EXPECT_EQ(dim->GetDocument(), &other);
}

TEST_F(CAngDimTest, BatchCommandsReplayTheDimension) {
  DimSettings s = Settings();
  s.ArrowType = DimArrow::kSlash;
  std::unique_ptr<CAngDim> dim = Dim(s, CFPoint(0, 0), CFPoint(4, 0), CFPoint(0, 4), CFPoint(2, 2));
  const QStringList head = {"settings 4", "width 0",   "command 34090", "point 0,0",
                            "point 4,0",  "point 0,4", "point 2,2"};
  struct Case {
    const char* name;
    QString override;
    QString prefix;
    QString suffix;
    QString line;
  };
  // The last line of the batch carries the texts: "!" when there are none, and % for the value
  // between prefix and suffix. A slash escapes the characters ; , and # inside a text. Once a
  // prefix or suffix is given, the override is left out, as the last case shows.
  const Case cases[] = {
      {"no texts", QString(), QString(), QString(), "!;\n"},
      {"an override alone, separators escaped", "A;B,C#D", QString(), QString(), "A/;B/,C/#D;\n"},
      {"a prefix and no suffix", QString(), "ABOUT ", QString(), "ABOUT %;\n"},
      {"prefix and suffix around the value", "ignored", "<", "; MAX", "<%/; MAX;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dim->SetDimTexts(c.override, c.prefix, c.suffix);
    // A new writer for every case, since its calls are compared as a whole list.
    DimBatchWriter writer;
    EXPECT_EQ(dim->WriteBatchCommands(writer), 1);
    EXPECT_EQ(writer.calls, head + QStringList{c.line});
  }
}

TEST_F(CAngDimTest, NextLineFollowsTheFirstTextPiece) {
  // With no text piece the apex is the fallback. It lies at (1, 1) so that the result differs from
  // a default point at the origin.
  EXPECT_EQ(Dim(NoText(), CFPoint(1, 1), CFPoint(4, 1), CFPoint(1, 4), CFPoint(3, 3))->GetNextLinePoint(),
            CFPoint(1, 1));

  // Stacked tolerances give several text lines; the first one decides.
  DimSettings s = Settings();
  s.TextTol = DimTolerance::kStacked;
  const auto dim = Dim(s, CFPoint(0, 0), CFPoint(3, 0), CFPoint(0, 3), CFPoint(2, 2));
  std::vector<CTextLine*> texts;
  for (const auto& piece : dim->GetPieceList())
    if (piece->GetTypeCode() == EntityType::kTextLine)
      texts.push_back(static_cast<CTextLine*>(piece.get()));
  // At least two texts are needed, or first and last would be the same piece and the final check
  // could not tell them apart.
  ASSERT_GE(texts.size(), 2u);
  const CFPoint next = dim->GetNextLinePoint();
  EXPECT_EQ(next, texts.front()->GetNextLinePoint());
  EXPECT_NE(next, texts.back()->GetNextLinePoint());
}

TEST_F(CAngDimTest, MakeCurrentHandsOnAFullCopyOfTheSettings) {
  // MakeCurrent() writes into this configuration record, so the saver is set up before anything
  // changes it.
  CTemp::Saver<DimSettings> current(&m_config.DimSettingsRecord);
  DimSettings s = Settings();
  s.ArcLengthMode = 1;
  s.ArrowType = DimArrow::kNotched;
  auto dim = Dim(s, CFPoint(0, 0), CFPoint(3, 0), CFPoint(0, 3), CFPoint(2, 2));
  dim->SetWidth(2);
  dim->SetMaskOn(true);
  dim->MakeCurrent();
  EXPECT_EQ(m_config.DimSettingsRecord.ToRaw(), dim->GetDimSettings().ToRaw());
  // The mask switched on above travels inside the settings, while the width goes to the document.
  EXPECT_EQ(m_config.DimSettingsRecord.DimBlotOut, 1);
  EXPECT_EQ(m_context.Document().GetCurrentWidth(), 2);
}
