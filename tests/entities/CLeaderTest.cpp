// The leader: the pieces of its layout (path kinds, shoulder sides, text
// justification and vertical positions), its stored record in versions 3, 4
// and 11 with the old type code, damaged records, transforms and explode.
#include "entities/CLeader.h"

#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CComplexCurve.h"
#include "entities/DimensionPieces.h"
#include "entities/DimensionTestSupport.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/ObjectList.h"
#include "platform/Exceptions.h"
#include "platform/RecordingDeviceContext.h"

#include <optional>

#include "support/GeometryExpectations.h"

namespace {

// Builds leaders from plain settings and vertex lists, so that a test states just what it varies.
// Nothing here checks a leader for completeness, which lets tests make one with no vertices, one
// vertex or empty text.
class CLeaderTest : public DimensionFontFixture {
protected:
  // Text 0.5 high, gap 0.1, shoulder 1, left-justified.
  static DimSettings LeaderSettings() {
    DimSettings s = Settings();
    s.LeaderTextJust = 'L';
    s.ShoulderLength = 1.0;
    s.TextInlineOffset = 0.1;
    return s;
  }

  // The vertex order carries the meaning. The first vertex is the arrow tip and the last is the
  // side point, which picks the side of the shoulder and is not drawn by a straight leader. With
  // exactly two vertices the second is both shoulder start and side point.
  static std::unique_ptr<CLeader> Leader(const DimSettings& s, const std::vector<CFPoint>& vertices,
                                         const QString& text = QStringLiteral("AB")) {
    auto leader = std::make_unique<CLeader>();
    leader->SetDimSettings(s);
    for (const CFPoint& v : vertices)
      leader->AddVertex(v);
    leader->SetText(text);
    return leader;
  }

  // Returns the first text piece, or nullptr when the layout made none. The pointer is borrowed
  // from the list, so it holds only as long as the leader keeps those pieces. The type code check
  // is what makes the static_cast valid.
  static const CTextLine* TextPiece(const CDrawObjectArray& pieces) {
    for (const auto& piece : pieces) {
      if (piece->GetTypeCode() == EntityType::kTextLine)
        return static_cast<const CTextLine*>(piece.get());
    }
    return nullptr;
  }
};

// The default arrowhead (closed, 0.25 long, 30 degrees) at the origin pointing along +x, +y.
const QStringList kArrowDiagonal = {"L 0.000,0.000 0.065,0.241", "L 0.000,0.000 0.241,0.065",
                                    "L 0.065,0.241 0.241,0.065"};

}  // namespace

// Compares the whole piece list in order: path, three arrowhead lines, shoulder if there is one,
// then text. A missing, extra or reordered piece fails the case.
TEST_F(CLeaderTest, PiecesOfTheLayout) {
  struct Case {
    const char* name;
    std::vector<CFPoint> vertices;
    double shoulder;
    char justification;
    QStringList tail;  // the pieces after path and arrowhead
  };
  // In the first case the shoulder starts at (2, 2) and the side point lies to the right, so it
  // ends at x = 2 + 1 = 3. The text starts one gap further, at 3.1. Its y is 2 - 0.25 = 1.75, half
  // the text height below the shoulder. The last case starts its shoulder at the last vertex but
  // one, (6, 3), and shows that a lower-case justification letter is accepted.
  const std::vector<Case> cases = {
      {"side point to the right",
       {{0, 0}, {2, 2}, {5, 7}},
       1.0,
       'L',
       {"L 2.000,2.000 3.000,2.000", "T 'AB' 3.100,1.750 0.0"}},
      {"two vertices: the second is also the side point",
       {{0, 0}, {2, 2}},
       1.0,
       'R',
       {"L 2.000,2.000 2.000,2.000", "T 'AB' 1.900,1.750 0.0"}},
      {"side point to the left, right-justified text ends one gap before the shoulder end",
       {{0, 0}, {2, 2}, {1, 2}},
       1.0,
       'R',
       {"L 2.000,2.000 1.000,2.000", "T 'AB' 0.900,1.750 0.0"}},
      {"no shoulder: the text starts two gaps from the shoulder start",
       {{0, 0}, {2, 2}, {4, 2}},
       0.0,
       'L',
       {"T 'AB' 2.200,1.750 0.0"}},
      {"side point straight above: null shoulder, text to the left",
       {{0, 0}, {2, 2}, {2, 5}},
       1.0,
       'R',
       {"L 2.000,2.000 2.000,2.000", "T 'AB' 1.900,1.750 0.0"}},
      {"a straight leader draws only its first segment",
       {{0, 0}, {2, 2}, {6, 3}, {9, 3}},
       1.0,
       'l',
       {"L 6.000,3.000 7.000,3.000", "T 'AB' 7.100,2.750 0.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings s = LeaderSettings();
    s.ShoulderLength = c.shoulder;
    s.LeaderTextJust = c.justification;
    std::unique_ptr<CLeader> leader = Leader(s, c.vertices);
    // Every case begins with the segment from (0, 0) to (2, 2), so path and arrowhead are the same
    // throughout and only the tail differs. The arrow axis is at 45 degrees, which puts its sides
    // at 75 and 15 degrees: 0.25 x cos 75 = 0.065 and 0.25 x sin 75 = 0.241.
    QStringList expected = {"L 0.000,0.000 2.000,2.000"};
    expected << kArrowDiagonal << c.tail;
    EXPECT_EQ(DescribePieces(leader->GetPieceList()), expected);
  }
}

// The path is piece 0 and the arrowhead starts at piece 1. Three vertices give a polyline through
// all three, while four give one through the first three only.
TEST_F(CLeaderTest, PolylineAndCurvePaths) {
  struct Case {
    const char* name;
    int option;
    std::vector<CFPoint> vertices;
    int curveVertices;  // 0: a line
    int curveType;
  };
  const std::vector<Case> cases = {
      {"polyline of three runs through the side point",
       LeaderPath::kPolyline,
       {{0, 0}, {2, 2}, {4, 2}},
       3,
       2},
      {"polyline of four leaves the side point out",
       LeaderPath::kPolyline,
       {{0, 0}, {2, 2}, {4, 2}, {6, 2}},
       3,
       2},
      {"curve of two is a line", LeaderPath::kCurve, {{0, 0}, {2, 2}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings s = LeaderSettings();
    s.LeaderEntityOption = c.option;
    std::unique_ptr<CLeader> leader = Leader(s, c.vertices);
    const CDrawObject* path = leader->GetPieceList().GetAt(0);
    // A curve option with too few vertices falls back to a plain line, which has no curve type to
    // read, so the case ends here.
    if (c.curveVertices == 0) {
      EXPECT_EQ(DescribePiece(*path), QStringLiteral("L 0.000,0.000 2.000,2.000"));
      continue;
    }
    // This must stop the test on a mismatch, because the cast on the next line relies on the type.
    ASSERT_EQ(path->GetTypeCode(), EntityType::kComplexCurve);
    EXPECT_EQ(static_cast<const CComplexCurve*>(path)->GetCurveType(), c.curveType);
    // The count has to match before the loop, which reads that many vertices from the path.
    ASSERT_EQ(path->GetVertexCount(), c.curveVertices);
    for (int i = 0; i < c.curveVertices; ++i)
      EXPECT_EQ(path->Vertex(i), c.vertices[size_t(i)]);
    // The arrowhead of a polyline points along its first segment.
    EXPECT_EQ(DescribePiece(*leader->GetPieceList().GetAt(1)), kArrowDiagonal[0]);
  }

  // A fitted curve aims its arrowhead along the curve's start, not at vertex 1.
  DimSettings s = LeaderSettings();
  s.LeaderEntityOption = LeaderPath::kCurve;
  std::unique_ptr<CLeader> curve = Leader(s, {{0, 0}, {2, 2}, {4, 0}, {6, 0}, {8, 0}});
  const CDrawObjectArray& pieces = curve->GetPieceList();
  ASSERT_EQ(pieces.GetAt(0)->GetTypeCode(), EntityType::kComplexCurve);
  CFPoint tangent;
  // The direction is sampled just after the start of the curve, at parameter 0.05. The arrowhead
  // has to agree with this tangent and not with the chord from (0, 0) to (2, 2).
  ASSERT_TRUE(pieces.GetAt(0)->DirectionAtParameter(tangent, 0.05));
  const CFPoint side = pieces.GetAt(1)->Vertex(1);  // the arrowhead's first side
  // The arrow tip is at the origin, so the far end of a side can be used directly as a direction
  // vector.
  const double sideAngle = std::atan2(side.y, side.x);
  const double tangentAngle = std::atan2(tangent.y, tangent.x);
  // Each arrowhead side leans 30 degrees, or pi / 6, away from the axis. The absolute value
  // accepts either side, so the order in which the two sides are made does not matter here.
  EXPECT_NEAR(std::abs(sideAngle - tangentAngle), kPi / 6.0, 1e-6);
}

TEST_F(CLeaderTest, TextsThatMakeNoTextPiece) {
  // The empty text, a lone ampersand and a text starting with character 1 all count as no text.
  // The X is not a hexadecimal digit, so the escape ends before it and the last string has two
  // characters.
  for (const QString& text : {QString(), QStringLiteral("&"), QStringLiteral("\x01X")}) {
    SCOPED_TRACE(text.toStdString());
    std::unique_ptr<CLeader> leader = Leader(LeaderSettings(), {{0, 0}, {2, 2}, {4, 2}}, text);
    const CDrawObjectArray& pieces = leader->GetPieceList();
    EXPECT_EQ(pieces.GetSize(), 5);  // path, three arrowhead lines, shoulder
    EXPECT_EQ(TextPiece(pieces), nullptr);
    EXPECT_TRUE(leader->GetTextExtents().IsEmpty());
  }
}

TEST_F(CLeaderTest, VerticalTextPositions) {
  // Shoulder end (3, 2); text 0.5 high; two lines 0.75 apart.
  struct Case {
    int position;
    double oneLine;
    double twoLines;
  };
  // The y of the first line is checked. One line sits at 2 - 0.25 = 1.75 when centred, at 2.0 when
  // resting on the shoulder and at 2 - 0.5 = 1.5 when hanging below it. The bottom positions align
  // the last line instead, so a second line lifts the first by 0.75, as in 1.75 + 0.75 = 2.5. The
  // unknown position 99 acts like kMidTop.
  const Case cases[] = {
      {LeaderTextPosition::kMidTop, 1.75, 1.75},   {LeaderTextPosition::kLowTop, 2.0, 2.0},
      {LeaderTextPosition::kUpperTop, 1.5, 1.5},   {LeaderTextPosition::kMidBottom, 1.75, 2.5},
      {LeaderTextPosition::kLowBottom, 2.0, 2.75}, {99, 1.75, 1.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    DimSettings s = LeaderSettings();
    s.LeaderTextVerticalPosition = c.position;
    std::unique_ptr<CLeader> one = Leader(s, {{0, 0}, {2, 2}, {4, 2}}, QStringLiteral("A"));
    std::unique_ptr<CLeader> two = Leader(s, {{0, 0}, {2, 2}, {4, 2}}, QStringLiteral("A\rB"));
    ASSERT_NE(TextPiece(one->GetPieceList()), nullptr);
    ASSERT_NE(TextPiece(two->GetPieceList()), nullptr);
    EXPECT_NEAR(TextPiece(one->GetPieceList())->Vertex(0).y, c.oneLine, 1e-9);
    EXPECT_NEAR(TextPiece(two->GetPieceList())->Vertex(0).y, c.twoLines, 1e-9);
  }
}

// A leader is complete with at least two vertices and a text that is not empty. Each of the
// failing cases breaks one of these conditions or both.
TEST_F(CLeaderTest, OnlyCompleteLeadersAreAdded) {
  EXPECT_TRUE(Leader(LeaderSettings(), {{0, 0}, {1, 1}})->IsComplete());
  EXPECT_FALSE(Leader(LeaderSettings(), {}, QStringLiteral("A"))->IsComplete());
  EXPECT_FALSE(Leader(LeaderSettings(), {{0, 0}}, QStringLiteral("A"))->IsComplete());
  EXPECT_FALSE(Leader(LeaderSettings(), {{0, 0}, {1, 1}}, QString())->IsComplete());
}

// Each version is written, read back and written again. Equal bytes at the end show that nothing
// stored was lost or altered on the way, and equal pieces show that the layout can be rebuilt from
// the record alone.
TEST_F(CLeaderTest, RecordRoundTripsInVersions3To11) {
  for (int option : {LeaderPath::kLine, LeaderPath::kPolyline}) {
    DimSettings s = LeaderSettings();
    s.LeaderEntityOption = option;
    s.LeaderArrowType = DimArrow::kCircle;
    s.UseLeaderArrows = 1;
    std::unique_ptr<CLeader> leader = Leader(s, {{0, 0}, {2, 2}, {4, 2}, {6, 3}}, QStringLiteral("A\rB"));
    const QStringList pieces = DescribePieces(leader->GetPieceList());
    for (int version : {3, 4, 11}) {
      SCOPED_TRACE(testing::Message() << "option " << option << " version " << version);
      // Only a straight leader in a file up to version 5 is stored under the old code. Versions 3
      // and 4 therefore use it for kLine, while version 11 and every polyline use kLeader.
      const int storedCode =
          option == LeaderPath::kLine && version <= 5 ? EntityType::kOldLeader : EntityType::kLeader;
      EXPECT_EQ(leader->GetStoredTypeCode(version), storedCode);
      const QByteArray bytes = RecordOf(*leader, version);
      CLeader read;
      // The record layout depends on the version, so it has to be set before Serialize reads
      // anything.
      read.SetFileVersion(version);
      LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
      EXPECT_EQ(read.GetText(), QStringLiteral("A\rB"));
      EXPECT_EQ(read.GetDimSettings().ToRaw(), leader->GetDimSettings().ToRaw());
      EXPECT_EQ(read.Extents(), leader->Extents());
      EXPECT_EQ(DescribePieces(read.GetPieceList()), pieces);
      EXPECT_EQ(RecordOf(read, version), bytes);

      // Through a drawing's object list, where code 12 also makes a leader.
      CDrawObjectArray list;
      // The list takes ownership of what is added, so it gets a clone and the leader stays usable
      // for the next version.
      list.Add(leader->Clone());
      const QByteArray listBytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, version); });
      // The list creates the objects itself while reading, so the version is given through the
      // document and not on each object.
      m_context.Document().SetFileVersion(version);
      CDrawObjectArray readList;
      LoadBytes(listBytes, [&](CArchive& ar) { readList.SerializeObjects(ar, version); });
      ASSERT_EQ(readList.GetSize(), 1);
      // Whichever code was stored, the object that comes back reports kLeader.
      ASSERT_EQ(readList[0]->GetTypeCode(), EntityType::kLeader);
      EXPECT_EQ(RecordOf(*readList[0], version), bytes);
    }
  }
}

TEST_F(CLeaderTest, StoredBoxAndShortBlocks) {
  std::unique_ptr<CLeader> leader = Leader(LeaderSettings(), {{0, 0}, {2, 2}, {4, 2}});
  const QByteArray bytes = RecordOf(*leader, 11);
  // The settings block is the last part of the record, so its offset is found by counting back
  // from the end. The four bytes just before it hold its size.
  const qsizetype block = bytes.size() - DimSettings::kRawSize;
  {
    SCOPED_TRACE("the box corners of the block become the extents");
    DimSettings boxed = leader->GetDimSettings();
    boxed.TextBoxCorner1 = CFPoint(-5, -6);
    boxed.TextBoxCorner2 = CFPoint(7, 8);
    QByteArray changed = bytes;
    // The replacement has the same length as the old block, so the size field in front of it stays
    // correct.
    changed.replace(block, DimSettings::kRawSize, boxed.ToRaw());
    CLeader read;
    read.SetFileVersion(11);
    LoadBytes(changed, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.Extents(), CFRect(-5, -6, 7, 8));
  }
  {
    SCOPED_TRACE("coinciding corners leave the extents to the pieces");
    DimSettings flat = leader->GetDimSettings();
    flat.TextBoxCorner1 = CFPoint(1, 1);
    flat.TextBoxCorner2 = CFPoint(1, 1);
    QByteArray changed = bytes;
    changed.replace(block, DimSettings::kRawSize, flat.ToRaw());
    CLeader read;
    read.SetFileVersion(11);
    LoadBytes(changed, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.Extents(), leader->Extents());
  }
  {
    SCOPED_TRACE("a short block keeps the defaults and left justification");
    // The record is cut before the size field and given a new size of 8, stored low byte first.
    // Two four-byte integers follow, 5 for DimColor and 7 for DimLayer. Every setting beyond those
    // eight bytes has to come from the defaults, such as ShoulderLength below.
    QByteArray shortRecord =
        bytes.left(block - 4) + QByteArray::fromHex("08000000") + QByteArray::fromHex("0500000007000000");
    CLeader read;
    read.SetFileVersion(11);
    LoadBytes(shortRecord, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetDimSettings().DimColor, 5);
    EXPECT_EQ(read.GetDimSettings().DimLayer, 7);
    EXPECT_EQ(read.GetDimSettings().LeaderTextJust, 'L');
    EXPECT_EQ(read.GetDimSettings().ShoulderLength, DimSettings().ShoulderLength);
  }
}

// The list holds a damaged leader, a leader with one vertex and a sound line. Only the line may
// survive, and only the damaged record may be reported as a fault.
TEST_F(CLeaderTest, DamagedAndShortRecordsAreLeftOut) {
  CDrawObjectArray list;
  list.Add(Leader(LeaderSettings(), {{0, 0}, {2, 2}, {4, 2}}, QStringLiteral("DAMAGED")));
  list.Add(Leader(LeaderSettings(), {{0, 0}}, QStringLiteral("SHORT")));
  list.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
  QByteArray bytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, 11); });
  // The first leader's block size claims more bytes than its record holds.
  const qsizetype text = bytes.indexOf("DAMAGED");
  ASSERT_GT(text, 0);
  // The block size directly follows the seven characters of the text.
  const qsizetype size = text + 7;
  // Confirms that the bytes about to be overwritten really are the block size, 0x0378 = 888. If
  // the record layout changes, the test stops here and does not damage some other field.
  ASSERT_EQ(bytes.mid(size, 4), QByteArray::fromHex("78030000"));
  bytes.replace(size, 4, QByteArray::fromHex("ffff0000"));

  m_context.Document().SetFileVersion(11);
  CDrawObjectArray read;
  // The exception arrives after the rest of the list has been read, so it is copied out and both
  // the fault and the surviving objects can be checked after the catch.
  std::optional<CObjectListException> fault;
  try {
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, 11); });
  } catch (const CObjectListException& e) {
    fault = e;
  }
  ASSERT_TRUE(fault);
  // Not stopped means that reading went on past the bad record, which is why the line behind it is
  // still found.
  EXPECT_FALSE(fault->IsStopped());
  ASSERT_EQ(fault->GetFaults().size(), 1u);
  EXPECT_EQ(fault->GetFaults()[0].record, 0);
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0]->GetTypeCode(), EntityType::kLine);

  // A version 4 file knows the straight leader as type 12 and drops it short as well.
  CDrawObjectArray old;
  old.Add(Leader(LeaderSettings(), {{0, 0}}, QStringLiteral("SHORT")));
  old.Add(Leader(LeaderSettings(), {{0, 0}, {1, 1}}, QStringLiteral("KEPT")));
  const QByteArray oldBytes = StoreBytes([&](CArchive& ar) { old.SerializeObjects(ar, 4); });
  m_context.Document().SetFileVersion(4);
  CDrawObjectArray readOld;
  // No exception is expected here: an incomplete leader is dropped silently, unlike a damaged one.
  LoadBytes(oldBytes, [&](CArchive& ar) { readOld.SerializeObjects(ar, 4); });
  ASSERT_EQ(readOld.GetSize(), 1);
  EXPECT_EQ(static_cast<const CLeader*>(readOld[0])->GetText(), QStringLiteral("KEPT"));
}

TEST_F(CLeaderTest, TransformsExplodeAndProperties) {
  {
    SCOPED_TRACE("a transform moves every vertex and scales the sizes");
    std::unique_ptr<CLeader> leader = Leader(LeaderSettings(), {{0, 0}, {2, 2}, {4, 2}});
    CFTransform t;
    t.Scale(2.0, 2.0);
    leader->Transform(t);
    EXPECT_EQ(leader->Vertex(2), CFPoint(8, 4));
    EXPECT_DOUBLE_EQ(leader->GetDimSettings().DimTextSize, 1.0);
    EXPECT_DOUBLE_EQ(leader->GetDimSettings().ShoulderLength, 2.0);
    // Piece 4 is the shoulder, after the path and three arrowhead lines. Its start scales from (2,
    // 2) to (4, 4) and its length from 1 to 2, so it ends at x = 6.
    EXPECT_EQ(DescribePiece(*leader->GetPieceList().GetAt(4)), QStringLiteral("L 4.000,4.000 6.000,4.000"));
  }
  {
    SCOPED_TRACE("a window around vertex 1 moves it and the side point, not the arrow");
    std::unique_ptr<CLeader> leader = Leader(LeaderSettings(), {{0, 0}, {2, 2}, {4, 2}});
    CFTransform t;
    t.TranslateXY(1.0, 0.0);
    // Only vertex 1 at (2, 2) lies in the window. The side point at (4, 2) is outside but must
    // move along, otherwise the shoulder could change sides when vertex 1 passes it.
    leader->StretchInRect(t, CFRect(1, 1, 3, 3));
    EXPECT_EQ(leader->Vertex(0), CFPoint(0, 0));
    EXPECT_EQ(leader->Vertex(1), CFPoint(3, 2));
    EXPECT_EQ(leader->Vertex(2), CFPoint(5, 2));
    EXPECT_EQ(DescribePiece(*leader->GetPieceList().GetAt(0)), QStringLiteral("L 0.000,0.000 3.000,2.000"));
  }
  {
    SCOPED_TRACE("explode gives the pieces on the dimension layer");
    DimSettings s = LeaderSettings();
    s.DimLayer = 4;
    std::unique_ptr<CLeader> leader = Leader(s, {{0, 0}, {2, 2}, {4, 2}});
    // The descriptions are taken before Explode, so the comparison does not depend on what it does
    // to the leader.
    const QStringList pieces = DescribePieces(leader->GetPieceList());
    CDrawObjectArray out;
    leader->Explode(out);
    EXPECT_EQ(DescribePieces(out), pieces);
    for (const auto& piece : out)
      EXPECT_EQ(piece->GetLayer(), 4);
  }
  {
    SCOPED_TRACE("colour and layer stay equal to the settings");
    std::unique_ptr<CLeader> leader = Leader(LeaderSettings(), {{0, 0}, {2, 2}, {4, 2}});
    // Colour and layer exist both on the object and in its settings. The setters have to update
    // both, since the settings are what gets stored and matched.
    leader->SetColorIndex(3);
    leader->SetLayer(6);
    EXPECT_EQ(leader->GetDimSettings().DimColor, 3);
    EXPECT_EQ(leader->GetDimSettings().DimLayer, 6);
    CLeader other;
    other.MatchProperties(leader.get());
    EXPECT_EQ(other.GetDimSettings().ToRaw(), leader->GetDimSettings().ToRaw());
  }
  {
    SCOPED_TRACE("hit tests");
    std::unique_ptr<CLeader> leader = Leader(LeaderSettings(), {{0, 0}, {2, 2}, {4, 2}});
    CFPoint nearest;
    // The point lies 0.5 above the shoulder, which runs from (2, 2) to (3, 2). The path is further
    // away, its nearest point being its end at (2, 2), about 0.71 off.
    EXPECT_NEAR(leader->DistanceToPoint(CFPoint(2.5, 2.5), nearest), 0.5, 1e-9);
    EXPECT_EQ(nearest, CFPoint(2.5, 2.0));
    // This box holds the path from (0, 0) to (2, 2) but not the shoulder end at x = 3, so being
    // inside does not require the shoulder or text to fit. The next box cuts the path itself and
    // fails.
    EXPECT_TRUE(leader->IsInsideRect(CFRect(-1, -1, 2.5, 2.5)));
    EXPECT_FALSE(leader->IsInsideRect(CFRect(-1, -1, 1, 1)));
    EXPECT_TRUE(leader->IntersectsRect(CFTransform(), CFRect(-1, -1, 1, 1), 0));
    // The shoulder ends at x = 3, so a box starting at 3.5 can only meet the text, which begins at
    // 3.1.
    EXPECT_TRUE(leader->IntersectsRect(CFTransform(), CFRect(3.5, 1.5, 3.6, 1.9), 0));  // the text
    EXPECT_FALSE(leader->IntersectsRect(CFTransform(), CFRect(10, 10, 11, 11), 0));
  }
}

TEST_F(CLeaderTest, BatchCommandsEscapeTheSeparators) {
  // Settings and text are the only calls replaced. The layer stands in for the whole settings
  // record to keep the expected list short.
  struct Writer : RecordingBatchWriter {
    void WriteDimensionSettings(const DimSettings& s) override {
      calls << QStringLiteral("settings %1").arg(s.DimLayer);
    }
    void WriteText(const QString& text) override { calls << QStringLiteral("text ") + text; }
  };
  DimSettings s = LeaderSettings();
  s.DimLayer = 3;
  {
    SCOPED_TRACE("one line: LE, the text, then the points");
    Writer writer;
    // A slash goes before each hash, comma and semicolon that belongs to the text, so A#B becomes
    // A/#B. The last semicolon has no slash because it ends the text.
    Leader(s, {{0, 0}, {1, 2}}, QStringLiteral("A#B,C;D"))->WriteBatchCommands(writer);
    EXPECT_EQ(writer.calls, QStringList({"settings 3", "width 0", "command 34091", "text A/#B/,C/;D;\n",
                                         "point 0,0", "point 1,2"}));
  }
  {
    SCOPED_TRACE("several lines: LD, the points, then the text");
    Writer writer;
    // The line break stays in the text as it is and only the comma is escaped. The closing comma,
    // hash and semicolon are not escaped, as they belong to the command and not to the text.
    Leader(s, {{0, 0}, {1, 2}}, QStringLiteral("A,1\rB"))->WriteBatchCommands(writer);
    EXPECT_EQ(writer.calls, QStringList({"settings 3", "width 0", "command 34317", "point 0,0", "point 1,2",
                                         "text A/,1\rB,#;\n"}));
  }
}

TEST_F(CLeaderTest, DrawingThePiecesAndTheMarkers) {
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
  // Ten world units on 100 pixels without a margin give 10 pixels per unit. Device y runs
  // downwards, so world y = 2 lands on 100 - 20 = 80.
  view.SetWorldRect(CFRect(0, 0, 10, 10));

  // No text: path, three arrowhead lines and the shoulder.
  std::unique_ptr<CLeader> leader = Leader(LeaderSettings(), {{0, 0}, {2, 2}, {4, 2}}, QStringLiteral("&"));
  // Remembered so that the test can show further down that drawing reuses the existing pieces and
  // does not rebuild them.
  const CDrawObject* first = leader->GetPieceList().GetAt(0);
  // Each call records into a new device context, so the line counts of two drawings do not add up.
  auto draw = [&](int marks) {
    RecordingDeviceContext output{RECT{0, 0, 100, 100}};
    CWorldDC dc(output, view);
    leader->Draw(&dc, GetIdentityMatrix(), CFRect(), 0, marks);
    return output.Lines();
  };
  const auto plain = draw(0);
  // Must hold before plain[4], the shoulder, is read.
  ASSERT_EQ(plain.size(), 5u);
  // The shoulder from (2, 2) to (3, 2) on a 10-unit view of 100 pixels.
  EXPECT_EQ(plain[4].from.y, 80);
  EXPECT_EQ(plain[4].to.y, 80);
  EXPECT_EQ(plain[4].to.x - plain[4].from.x, 10);
  EXPECT_EQ(leader->GetPieceList().GetAt(0), first);
  // Two strokes for each vertex but the side point.
  EXPECT_EQ(draw(1).size(), 5u + 4u);
}

TEST_F(CLeaderTest, MakeCurrentHandsOnTheLeaderSettings) {
  CTemp::Saver<DimSettings> current(&m_config.DimSettingsRecord);
  CTemp::Saver<int> follow(&m_config.UseCurrentLayerForDims);
  DimSettings s = LeaderSettings();
  s.LeaderTextJust = 'R';
  s.ShoulderLength = 2.5;
  s.LeaderEntityOption = LeaderPath::kCurve;
  s.DimLayer = 4;
  // With the option off the current layer stays at 0, and with it on it becomes the leader's layer
  // 4. The justification, shoulder length, path option and width are handed on either way.
  for (int follows : {0, 1}) {
    SCOPED_TRACE(follows);
    m_config.UseCurrentLayerForDims = follows;
    // Resets the layer in each round, so that a change is due to this MakeCurrent alone.
    m_context.Document().SetCurrentLayerNumber(0);
    std::unique_ptr<CLeader> leader = Leader(s, {{0, 0}, {2, 2}});
    leader->SetWidth(3);
    leader->MakeCurrent();
    EXPECT_EQ(m_config.DimSettingsRecord.LeaderTextJust, 'R');
    EXPECT_DOUBLE_EQ(m_config.DimSettingsRecord.ShoulderLength, 2.5);
    EXPECT_EQ(m_config.DimSettingsRecord.LeaderEntityOption, LeaderPath::kCurve);
    EXPECT_EQ(m_context.Document().GetCurrentWidth(), 3);
    EXPECT_EQ(m_context.Document().GetCurrentLayerNumber(), follows ? 4 : 0);
  }
}

TEST_F(CLeaderTest, NextLineStepsByTheProgramsSpacingOrTheLeadersOwn) {
  CTemp::Saver<CTextSettings> text(&m_config.TextSettingsRecord);
  m_config.TextSettingsRecord.LineSpacing = 2.0;
  DimSettings s = LeaderSettings();
  s.DimTextLineSpacing = 1.0;
  // Text 0.5 high: one line steps by 0.5 x 2.0, two lines by 0.5 x 1.0 below the last.
  struct Case {
    const char* text;
    double drop;
  } const cases[] = {{"AB", 1.0}, {"AB\rCD", 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<CLeader> leader = Leader(s, {{0, 0}, {2, 2}}, QString::fromLatin1(c.text));
    QStringList lines;
    std::vector<CFPoint> anchors;
    // The piece is const and belongs to the leader, so a clone is made to call GetLinesInWorld on.
    auto piece = TextPiece(leader->GetPieceList())->Clone();
    static_cast<CTextLine&>(*piece).GetLinesInWorld(lines, anchors);
    ASSERT_FALSE(anchors.empty());
    // The step is measured from the anchor of the last line, so for two lines the first anchor
    // plays no part.
    ExpectNearPoint(leader->GetNextLinePoint(), anchors.back() - CFPoint(0.0, c.drop), 1e-9);
  }
  // A leader without vertices has no text to continue from and answers with the origin.
  EXPECT_EQ(CLeader().GetNextLinePoint(), CFPoint(0, 0));
}
