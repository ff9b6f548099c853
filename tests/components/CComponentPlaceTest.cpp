// The component placement: its transform against the exploded members'
// geometry (scale, flips, rotation, nesting), transforms of the placement,
// extents, the stored record of every version, missing definitions reported
// after the paint (zero scales not at all), and definitions that place
// themselves.
#include "components/CComponentPlace.h"

#include "components/CComponentDefinition.h"
#include "display/PaintWarnings.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/SnapCandidates.h"
#include "entities/RecordingScreen.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A headless document that keeps definitions.
class DefinitionDocument : public HeadlessDocument {
public:
  CComponentDefinition* FindComponentDefinition(const QString& name) override {
    return definitions.Find(name);
  }
  ComponentDefList definitions;
};

// Where the placement maps a definition point: scaled, turned, moved.
CFPoint Placed(const CFPoint& p, const CFPoint& insertion, const CFSize& scale, double angle) {
  const double x = p.x * scale.cx;
  const double y = p.y * scale.cy;
  return CFPoint(insertion.x + x * std::cos(angle) - y * std::sin(angle),
                 insertion.y + x * std::sin(angle) + y * std::cos(angle));
}

void ExpectNear(const CFPoint& a, const CFPoint& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}

// Explodes until only lines are left.
void ExplodeFully(CDrawObject& object, CDrawObjectArray& lines) {
  CDrawObjectArray pieces;
  object.Explode(pieces);
  for (const auto& piece : pieces) {
    if (piece->GetTypeCode() == EntityType::kComponentPlacement)
      ExplodeFully(*piece, lines);
    else
      lines.Add(piece->Clone());
  }
}

// A member that samples one device point: its start under the transform.
class SampledLine : public CLine {
public:
  explicit SampledLine(const CFPoint& start) : CLine(start, start + CFPoint(1, 0)) {}
  void GetDevicePoints(CWorldDC*, const CFTransform& t, std::vector<CFPoint>& points, int&) const override {
    CFPoint p;
    TransformPoint(p, Vertex(0), t);
    points.push_back(p);
  }
};

class OfferedPoints : public SnapTrackerServices {
public:
  void OfferSnapPoint(const CFPoint& p, int kind) override { offers.emplace_back(p, kind); }
  void Offer3DSnapPoint(const Point3D&, int, const QString&) override {}
  bool IsHoverCurrent() override { return true; }
  bool IsHoverInProgress() const override { return false; }
  CFPoint GetHoverPoint() const override { return {}; }
  std::vector<std::pair<CFPoint, int>> offers;
};

class CComponentPlaceTest : public ::testing::Test {
protected:
  CComponentPlaceTest() : m_scope(m_context) {
    m_context.SetCurrentDocument(&m_doc);
    m_c.ExplodeDestinationLayer = 0;
    m_c.AtbDisplay = 1;
    m_c.AtbLabel = 0;
    TakePaintWarnings();
  }

  CComponentDefinition& Define(const QString& name) {
    m_doc.definitions.Add(std::make_unique<CComponentDefinition>(name));
    return *m_doc.definitions.Find(name);
  }

  // TRI: a line (0, 0)-(2, 1) on layer 3 and a line (2, 1)-(0, 1).
  CComponentDefinition& Triangle() {
    CComponentDefinition& tri = Define(QStringLiteral("TRI"));
    tri.AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(2, 1), 3, COLORREF(0), 1, 0), true);
    tri.AddObject(std::make_unique<CLine>(CFPoint(2, 1), CFPoint(0, 1), 3, COLORREF(0), 1, 0), true);
    return tri;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  DefinitionDocument m_doc;
  CConfiguration& m_c = *GetConfiguration();
  CTemp::Saver<int> m_explodeLayer{&m_c.ExplodeDestinationLayer}, m_display{&m_c.AtbDisplay},
      m_label{&m_c.AtbLabel};
};

// Scale, negative scale as a flip, rotation: the exploded members lie where
// the placement maps the definition's points, and the extents hold them.
TEST_F(CComponentPlaceTest, ExplodedMembersFollowThePlacementTransform) {
  Triangle();
  const struct {
    CFSize scale;
    double angle;
  } cases[] = {
      {{1, 1}, 0.0},     {{2, 3}, 0.0},     {{-1, 1}, 0.0},       {{1, -1}, 0.0},
      {{-2, -0.5}, 0.0}, {{1, 1}, kPi / 6}, {{-1.5, 2}, kPi / 3}, {{0.5, -1}, 5 * kPi / 4},
  };
  const CFPoint insertion(10.0, -4.0);
  for (const auto& c : cases) {
    const std::string what =
        std::to_string(c.scale.cx) + "," + std::to_string(c.scale.cy) + "@" + std::to_string(c.angle);
    CComponentPlace place(QStringLiteral("tri"), 5, c.scale, c.angle, insertion);
    CDrawObjectArray pieces;
    place.Explode(pieces);
    ASSERT_EQ(pieces.GetSize(), 2) << what;
    ExpectNear(pieces[0]->Vertex(0), Placed(CFPoint(0, 0), insertion, c.scale, c.angle), what);
    ExpectNear(pieces[0]->Vertex(1), Placed(CFPoint(2, 1), insertion, c.scale, c.angle), what);
    ExpectNear(pieces[1]->Vertex(1), Placed(CFPoint(0, 1), insertion, c.scale, c.angle), what);
    EXPECT_EQ(pieces[0]->GetLayer(), 3) << what;  // destination 0 keeps the member's layer

    CFRect exploded;
    for (const auto& piece : pieces)
      exploded.UnionRect(piece->Extents());
    const CFRect box = place.Extents();
    EXPECT_NEAR(box.left, exploded.left, 1e-9) << what;
    EXPECT_NEAR(box.right, exploded.right, 1e-9) << what;
    EXPECT_NEAR(box.bottom, exploded.bottom, 1e-9) << what;
    EXPECT_NEAR(box.top, exploded.top, 1e-9) << what;
  }
}

// Three levels: TOP places MID, MID places TRI; each with its own scale,
// flip and angle. The fully exploded lines are the composed mapping.
TEST_F(CComponentPlaceTest, NestedPlacementsCompose) {
  Triangle();
  const CFPoint midAt(1, 2);
  const CFSize midScale(-2, 1);
  const double midAngle = kPi / 2;
  CComponentDefinition& mid = Define(QStringLiteral("MID"));
  mid.AddObject(std::make_unique<CComponentPlace>(QStringLiteral("TRI"), 0, midScale, midAngle, midAt), true);
  const CFPoint topAt(-3, 0.5);
  const CFSize topScale(1.5, -1.5);
  const double topAngle = kPi / 6;
  CComponentDefinition& top = Define(QStringLiteral("TOP"));
  top.AddObject(std::make_unique<CComponentPlace>(QStringLiteral("MID"), 0, topScale, topAngle, topAt), true);
  top.AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0)), true);

  const CFPoint at(100, 50);
  const CFSize scale(2, 2);
  const double angle = -kPi / 4;
  CComponentPlace place(QStringLiteral("TOP"), 0, scale, angle, at);
  CDrawObjectArray lines;
  ExplodeFully(place, lines);
  ASSERT_EQ(lines.GetSize(), 3);
  const auto map = [&](const CFPoint& p) {
    return Placed(Placed(Placed(p, midAt, midScale, midAngle), topAt, topScale, topAngle), at, scale, angle);
  };
  ExpectNear(lines[0]->Vertex(0), map(CFPoint(0, 0)), "first line start");
  ExpectNear(lines[0]->Vertex(1), map(CFPoint(2, 1)), "first line end");
  ExpectNear(lines[1]->Vertex(1), map(CFPoint(0, 1)), "second line end");
  ExpectNear(lines[2]->Vertex(1), Placed(CFPoint(1, 0), at, scale, angle), "top's own line");

  QStringList names;
  place.CollectNames(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("TOP"), QStringLiteral("MID"), QStringLiteral("TRI")}));
}

// A placement on its definition's layers marks its members' layers in use,
// not its own: alone, nested in another such placement (its definition met
// twice in one walk, once through each of two placements), after another
// walk met the same definitions, and in a second table as in the first.
TEST_F(CComponentPlaceTest, APlacementOnItsDefinitionsLayersMarksItsMembersLayersInUse) {
  CTemp::Saver<int> definitionLayers(&m_c.ComponentDefLayers);
  m_c.ComponentDefLayers = 1;
  Triangle();  // members on layer 3
  CComponentDefinition& outer = Define(QStringLiteral("OUTER"));
  for (const double x : {0.0, 5.0}) {
    auto inner = std::make_unique<CComponentPlace>(QStringLiteral("TRI"), 0, CFSize(1, 1), 0.0, CFPoint(x, 0));
    inner->SetLayer(8);
    inner->SetUsesDefinitionLayers();
    outer.AddObject(std::move(inner), true);
  }
  outer.AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 5, COLORREF(0), 1, 0), true);
  // On its own layer: its members' layers do not count.
  auto ownLayer = std::make_unique<CComponentPlace>(QStringLiteral("TRI"), 0, CFSize(1, 1), 0.0, CFPoint(9, 0));
  ownLayer->SetLayer(9);
  outer.AddObject(std::move(ownLayer), true);

  CComponentPlace alone(QStringLiteral("TRI"), 0, CFSize(1, 1), 0.0, CFPoint());
  alone.SetLayer(1);
  alone.SetUsesDefinitionLayers();
  CComponentPlace nested(QStringLiteral("OUTER"), 0, CFSize(1, 1), 0.0, CFPoint());
  nested.SetLayer(2);
  nested.SetUsesDefinitionLayers();
  const auto inUse = [](const CLayerTable& table) {
    std::vector<int> layers;
    for (int layer = 0; layer < 12; ++layer) {
      if (table.IsInUse(layer))
        layers.push_back(layer);
    }
    return layers;
  };
  const struct {
    const char* what;
    CComponentPlace* placement;
    std::vector<int> layers;
  } cases[] = {
      {"alone", &alone, {3}},
      {"nested", &nested, {3, 5, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int pass = 0; pass < 2; ++pass) {
      // Another walk through the same definitions first.
      QStringList fonts;
      c.placement->CollectFontNames(fonts);
      CLayerTable table;
      c.placement->MarkLayerUsed(table);
      EXPECT_EQ(inUse(table), c.layers) << "pass " << pass;
    }
  }
}

// Transforming a placement and then exploding it gives the exploded members
// transformed: mirrors flip the scale and turn the angle the other way.
TEST_F(CComponentPlaceTest, TransformingThePlacementTransformsItsMembers) {
  Triangle();
  const auto mirrorX = [] {
    CFTransform t;
    t.Scale(-1, 1);
    return t;
  };
  const auto turnAndMove = [] {
    CFTransform t;
    t.Rotate(kPi / 5);
    t.Translate(CFPoint(3, -7));
    return t;
  };
  const auto diagonalMirror = [] {
    CFTransform t;
    t.Rotate(-kPi / 8);
    t.Scale(1, -1);
    t.Rotate(kPi / 8);
    t.Scale(2, 2);
    return t;
  };
  const auto moveOnly = [] {
    CFTransform t;
    t.Translate(CFPoint(5, 5));
    return t;
  };
  const struct {
    const char* name;
    CFTransform t;
  } cases[] = {{"mirror x", mirrorX()},
               {"turn and move", turnAndMove()},
               {"diagonal mirror", diagonalMirror()},
               {"move", moveOnly()}};
  for (const auto& c : cases) {
    CComponentPlace place(QStringLiteral("TRI"), 0, CFSize(-1, 2), kPi / 6, CFPoint(4, 1));
    CAttribute attribute;
    attribute.AddField(QStringLiteral("N"), QStringLiteral("1"));
    attribute.SetOffset(CFPoint(5, 2));
    if (std::string(c.name) != "move")
      place.AddAttribute(attribute);
    CDrawObjectArray before;
    place.Explode(before);
    place.Transform(c.t);
    CDrawObjectArray after;
    place.Explode(after);
    ASSERT_GE(after.GetSize(), 2) << c.name;
    for (qsizetype i = 0; i < 2; ++i) {
      for (int v = 0; v < 2; ++v) {
        CFPoint expected;
        TransformPoint(expected, before[i]->Vertex(v), c.t);
        ExpectNear(after[i]->Vertex(v), expected, std::string(c.name) + " line " + std::to_string(i));
      }
    }
    EXPECT_GE(place.GetAngle(), 0.0) << c.name;
    EXPECT_LT(place.GetAngle(), 2 * kPi) << c.name;
    if (place.HasAttributes()) {
      CFPoint offset;
      TransformPoint(offset, CFPoint(5, 2), c.t);
      ExpectNear(place.GetAttributeAt(0)->GetOffset(), offset, c.name);
    }
  }

  // The mirror x -> -x of a placement flipped in x with 30 degrees: scale (1, 1)
  // and the angle r - 30 degrees, r the mirror's rotation.
  CComponentPlace flipped(QStringLiteral("TRI"), 0, CFSize(-1, 1), kPi / 6, CFPoint());
  flipped.AddAttribute(CAttribute());
  flipped.Transform(mirrorX());
  EXPECT_EQ(flipped.GetScale(), CFSize(1, 1));
  double expected = mirrorX().GetRotation() - kPi / 6;
  if (expected < 0)
    expected += 2 * kPi;
  EXPECT_NEAR(flipped.GetAngle(), expected, 1e-12);
}

// A zero scale is named by the reader's report; measuring keeps no warning
// for a box after the paint.
TEST_F(CComponentPlaceTest, MissingDefinitionIsNotedAndZeroScaleIsNot) {
  CComponentPlace missing(QStringLiteral("NOSUCH"), 0, CFSize(1, 1), 0.0, CFPoint(3, 4));
  EXPECT_EQ(missing.Extents(), CFRect(3, 4, 3, 4));
  CDrawObjectArray pieces;
  missing.Explode(pieces);
  EXPECT_TRUE(pieces.IsEmpty());
  CFPoint nearest;
  EXPECT_DOUBLE_EQ(missing.DistanceToPoint(CFPoint(6, 8), nearest), 5.0);

  Triangle();
  CComponentPlace flat(QStringLiteral("TRI"), 0, CFSize(0, 1), 0.0, CFPoint());
  EXPECT_EQ(flat.Extents(), CFRect(0, 0, 0, 1));
  EXPECT_TRUE(TakePaintWarnings().isEmpty());
}

// Members are drawn through the placement transform, in the placement's own
// colour when it has one; a missing definition draws nothing but is named
// once the paint is over, never in a box during it.
TEST_F(CComponentPlaceTest, DrawingMapsMembersAndDefersWarnings) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  Triangle();
  RecordingScreen screen;
  const auto ends = [&] {
    std::vector<std::pair<POINT, POINT>> out;
    for (const auto& line : screen.output.Lines())
      out.emplace_back(line.from, line.to);
    return out;
  };
  CComponentPlace place(QStringLiteral("TRI"), 0, CFSize(-10, 10), 0.0, CFPoint(500, 500));
  place.SetColor(RGB(0, 200, 0));
  place.Draw(&screen.dc, GetIdentityMatrix(), CFRect(), 0, 0);
  const auto drawn = ends();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, screen.dc.WorldToDevice(CFPoint(500, 500)));
  EXPECT_EQ(drawn[0].second, screen.dc.WorldToDevice(CFPoint(480, 510)));
  EXPECT_EQ(screen.output.Lines()[0].pen.GetColor(), RGB(0, 200, 0));
  EXPECT_EQ(screen.dc.GetInheritedColor(), kNoInheritedColor);

  screen.output.Clear();
  CComponentPlace missing(QStringLiteral("GONE"), 0, CFSize(1, 1), 0.0, CFPoint(5, 5));
  for (int paint = 0; paint < 3; ++paint)
    missing.Draw(&screen.dc, GetIdentityMatrix(), CFRect(), 0, 0);
  EXPECT_TRUE(screen.output.Lines().empty());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(TakePaintWarnings(), QStringList{QStringLiteral("GONE : definition not found!")});

  // A zero scale gives a showing after the paint nothing to show: no box
  // comes up over the reader's report, which names it.
  CComponentPlace flat(QStringLiteral("TRI"), 0, CFSize(1, 0), 0.0, CFPoint());
  std::vector<PaintWarningsToShow> showings;
  for (int paint = 0; paint < 2; ++paint) {
    flat.Draw(&screen.dc, GetIdentityMatrix(), CFRect(), 0, 0);
    showings.push_back(TakePaintWarningsToShow());
  }
  EXPECT_TRUE(showings[0].boxes.isEmpty());
  EXPECT_TRUE(showings[0].notFound.isEmpty());
  EXPECT_TRUE(showings[1].boxes.isEmpty());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(TakePaintWarnings().isEmpty());
}

// An empty definition of a font's blank measures as a character cell; any
// other name measures as its insertion point.
TEST_F(CComponentPlaceTest, EmptyDefinitionsMeasureByName) {
  Define(QStringLiteral("MAIN032"));
  Define(QStringLiteral("EMPTY"));
  CComponentPlace blank(QStringLiteral("MAIN032"), 0, CFSize(2, 2), 0.0, CFPoint(1, 1));
  EXPECT_EQ(blank.Extents(), CFRect(1, 1, 2, 3));
  CComponentPlace empty(QStringLiteral("EMPTY"), 0, CFSize(2, 2), 0.0, CFPoint(1, 1));
  EXPECT_EQ(empty.Extents(), CFRect(1, 1, 1, 1));
}

TEST_F(CComponentPlaceTest, AttributesTravelWithThePlacement) {
  CComponentDefinition& tri = Triangle();
  CAttribute tag;
  tag.SetName(QStringLiteral("TAG"));
  tag.AddField(QStringLiteral("NO"), QStringLiteral("P-1"));
  tag.SetOffset(CFPoint(1, -1));
  tri.GetAttributeDefinitions().push_back(tag);
  CTemp::Saver<double> size(&m_c.AtbSize);
  CTemp::Saver<int> color(&m_c.AtbColor), direction(&m_c.AtbTextDirection);
  m_c.AtbSize = 0.5;
  m_c.AtbColor = 4;
  m_c.AtbTextDirection = 1;

  CComponentPlace place(QStringLiteral("TRI"), 6, CFSize(1, 1), 0.0, CFPoint(10, 10));
  EXPECT_TRUE(place.HasAttributeDefinitions());
  place.AttachDefaultAttributes(tri);
  ASSERT_EQ(place.GetAttributeCount(), 1);
  const CAttribute& attached = *place.GetAttributeAt(0);
  EXPECT_EQ(attached.GetOffset(), CFPoint(11, 9));
  EXPECT_DOUBLE_EQ(attached.GetSize(), 0.5);
  EXPECT_EQ(attached.GetColorIndex(), 4);
  EXPECT_EQ(attached.GetKeepHorizontal(), 0);
  EXPECT_EQ(place.GetAttributeNamesText(), QStringLiteral("TAG"));

  // Explode: the members and one text with the value, on the placement's layer.
  CDrawObjectArray pieces;
  place.Explode(pieces);
  ASSERT_EQ(pieces.GetSize(), 3);
  auto* text = dynamic_cast<CTextLine*>(pieces[2]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), QStringLiteral("P-1"));
  EXPECT_EQ(text->GetLayer(), 6);
  EXPECT_EQ(place.FindAttributeAt(text->Extents().CenterPoint()), 0);

  // Hidden by the settings: no text.
  m_c.AtbDisplay = 0;
  CDrawObjectArray hidden;
  place.Explode(hidden);
  EXPECT_EQ(hidden.GetSize(), 2);
  place.RemoveAttribute(3);
  place.RemoveAttribute(-1);
  EXPECT_EQ(place.GetAttributeCount(), 1);
}

// The record of every version keeps what that version stores.
TEST_F(CComponentPlaceTest, RecordRoundTripsInEveryVersion) {
  CAttribute attribute;
  attribute.SetName(QStringLiteral("VALUE"));
  attribute.AddField(QStringLiteral("L"), QStringLiteral("x=1; y"));
  attribute.SetSize(0.25);
  for (int version = 1; version <= 11; ++version) {
    m_doc.SetFileVersion(version);
    CComponentPlace place(QStringLiteral("Door"), 2, CFSize(-1.5, 2), 7.0, CFPoint(3, 4));
    // Before version 4 a placement's own colour is not kept.
    if (version >= 4)
      place.SetColor(RGB(1, 2, 3));
    place.SetFileVersion(version);
    place.AddAttribute(attribute);
    place.InsertClipBoxPoint(0, CFPoint(0, 0));
    place.InsertClipBoxPoint(1, CFPoint(1, 2));
    place.SetBackgroundFill(1);
    place.SetBackgroundColor(300);
    place.SetUseOwnLineStyle(1);
    place.SetSpareWord(77);
    const QByteArray first = StoreBytes([&](CArchive& ar) { place.Serialize(ar); });
    CComponentPlace read;
    read.SetFileVersion(version);
    LoadBytes(first, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetName(), QStringLiteral("Door")) << version;
    EXPECT_EQ(read.GetScale(), CFSize(-1.5, 2)) << version;
    EXPECT_NEAR(read.GetAngle(), 7.0 - 2 * kPi, 1e-12) << version;
    EXPECT_EQ(read.GetInsertionPoint(), CFPoint(3, 4)) << version;
    EXPECT_EQ(read.GetAttributeCount(), version >= 2 ? 1 : 0) << version;
    if (read.HasAttributes()) {
      EXPECT_EQ(*read.GetAttributeAt(0), attribute) << version;
    }
    EXPECT_EQ(read.GetClipBox().size(), version >= 4 ? 2u : 0u) << version;
    EXPECT_EQ(read.GetBackgroundColor(), version >= 5 ? 300 : -1) << version;
    EXPECT_EQ(read.GetSpareWord(), version >= 5 ? 77 : 0) << version;
    EXPECT_EQ(read.GetUseOwnLineStyle(), version >= 5 ? 1 : 0) << version;
    EXPECT_EQ(read.HasOwnColor(), version >= 4) << version;
    // Writing normalised the angle too: written again, both records are the same
    // bytes (the saved box measured again with the normalised angle).
    read.InvalidateExtents();
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { place.Serialize(ar); });
    const QByteArray again = StoreBytes([&](CArchive& ar) { read.Serialize(ar); });
    qsizetype at = 0;
    while (at < bytes.size() && at < again.size() && bytes[at] == again[at])
      ++at;
    EXPECT_EQ(at, bytes.size()) << version << ": " << again.mid(at, 16).toHex().toStdString() << " / "
                                << bytes.mid(at, 16).toHex().toStdString();
    EXPECT_EQ(again.size(), bytes.size()) << version;
  }
}

// Older records: an untagged name ends the record; an older attribute's size
// is relative to the placement's scale from version 3; the block takes at
// most 64 bytes and its saved box answers the extents.
TEST_F(CComponentPlaceTest, OlderAndOddRecordsRead) {
  const auto base = [](int version) {
    CComponentPlace place(QStringLiteral("X"), 0, CFSize(2, 4), 0.0, CFPoint());
    place.SetFileVersion(version);
    QByteArray bytes = StoreBytes([&](CArchive& ar) { place.CDrawObject::Serialize(ar); });
    bytes += StoreBytes([](CArchive& ar) { ar << 0.0 << 2.0 << 4.0; });
    return bytes;
  };
  const auto text = [](const QString& s) { return StoreBytes([&](CArchive& ar) { ar << s; }); };

  for (int version : {2, 3, 4}) {
    m_doc.SetFileVersion(version);
    CComponentPlace read;
    read.SetFileVersion(version);
    LoadBytes(base(version) + text(QStringLiteral("PLAIN")), [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetName(), QStringLiteral("PLAIN")) << version;
  }

  // An attribute without the layout tag, in versions 2 and 3.
  QByteArray old;
  {
    CAttribute attribute;
    attribute.SetSize(0.5);
    attribute.SetName(QStringLiteral("A"));
    attribute.AddField(QStringLiteral("L"), QStringLiteral("V"));
    old = StoreBytes([&](CArchive& ar) { attribute.Write(ar); });
    old.replace(QByteArray("\x07\0\0\0*V4.1*A", 11), QByteArray("\x01\0\0\0A", 5));
  }
  for (int version : {2, 3}) {
    m_doc.SetFileVersion(version);
    CComponentPlace read;
    read.SetFileVersion(version);
    const QByteArray tag = text(QStringLiteral("*V%1*").arg(version));
    LoadBytes(base(version) + tag + text(QStringLiteral("N")) + QByteArray("\x01\0\0\0\0\0\0\0", 8) + old,
              [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetAttributeCount(), 1) << version;
    EXPECT_DOUBLE_EQ(read.GetAttributeAt(0)->GetSize(), version == 3 ? 1.0 : 0.5) << version;
  }

  m_doc.SetFileVersion(11);
  for (qint32 length : {40, 80}) {
    QByteArray block(length, '\0');
    qToLittleEndian(qint32(1), block.data());
    qToLittleEndian(5.0, block.data() + 16);
    qToLittleEndian(6.0, block.data() + 24);
    if (length >= 56) {
      qToLittleEndian(8.0, block.data() + 40);
      qToLittleEndian(9.0, block.data() + 48);
    }
    const QByteArray record = base(11) + text(QStringLiteral("*V5*")) + text(QStringLiteral("N")) +
                              QByteArray(12, '\0') + StoreBytes([&](CArchive& ar) { ar << length; }) + block;
    CComponentPlace read;
    read.SetFileVersion(11);
    qint32 after = 0;
    LoadBytes(record + StoreBytes([](CArchive& ar) { ar << qint32(4242); }), [&](CArchive& ar) {
      read.Serialize(ar);
      ar >> after;
    });
    EXPECT_EQ(after, 4242) << length;
    EXPECT_TRUE(read.HasBackgroundFill()) << length;
    // The saved corners answer for the missing definition; a short block
    // leaves the second at the origin.
    EXPECT_EQ(read.Extents(), length == 80 ? CFRect(5, 6, 8, 9) : CFRect(0, 0, 5, 6)) << length;
  }
}

// A definition may not place itself, directly or through others: lists
// refuse it, a read list drops it, and a loop made afterwards (a renamed
// member) still ends every walk.
TEST_F(CComponentPlaceTest, DefinitionsThatPlaceThemselvesAreRefused) {
  const auto placing = [](const QString& name, const QString& placed) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    definition->AddObject(std::make_unique<CComponentPlace>(placed, 0, CFSize(1, 1), 0.0, CFPoint(1, 0)),
                          true);
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)), true);
    return definition;
  };
  ComponentDefList list;
  EXPECT_FALSE(list.Add(placing(QStringLiteral("SELF"), QStringLiteral("self"))));
  EXPECT_TRUE(list.Add(placing(QStringLiteral("A"), QStringLiteral("B"))));
  EXPECT_TRUE(list.Add(placing(QStringLiteral("B"), QStringLiteral("C"))));
  EXPECT_FALSE(list.Add(placing(QStringLiteral("C"), QStringLiteral("A"))));
  EXPECT_EQ(list.GetSize(), 2);

  // Written with a loop inside, read back without it.
  std::vector<std::unique_ptr<CComponentDefinition>> raw;
  raw.push_back(placing(QStringLiteral("A"), QStringLiteral("B")));
  raw.push_back(placing(QStringLiteral("B"), QStringLiteral("A")));
  raw.push_back(placing(QStringLiteral("D"), QStringLiteral("A")));
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { ComponentDefList::SerializeDefs(raw, ar, 11); });
  ComponentDefList read;
  LoadBytes(bytes, [&](CArchive& ar) { ComponentDefList::SerializeDefs(read, ar, 11); });
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read.GetAt(0)->GetName(), QStringLiteral("D"));
  EXPECT_EQ(m_doc.IncomingMessages().size(), 2);

  // A loop closed after the fact: every walk ends.
  m_doc.definitions.Add(placing(QStringLiteral("P"), QStringLiteral("Q")));
  m_doc.definitions.Add(placing(QStringLiteral("Q"), QStringLiteral("R")));
  m_doc.definitions.Find(QStringLiteral("Q"))->GetObjectAt(0)->SetName(QStringLiteral("P"));
  CComponentPlace place(QStringLiteral("P"), 0, CFSize(1, 1), 0.0, CFPoint());
  const CFRect box = place.Extents();
  EXPECT_GT(box.right, 10.0);  // one unit further at every level followed
  QStringList names;
  place.CollectNames(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("P"), QStringLiteral("Q")}));
  CDrawObjectArray pieces;
  place.Explode(pieces);
  EXPECT_EQ(pieces.GetSize(), 2);
  CFPoint nearest;
  EXPECT_LT(place.DistanceToPoint(CFPoint(0.5, 0.5), nearest), 1e-9);
}

// A drag image samples the definition's members under the placement, at
// most about 500 of them.
TEST_F(CComponentPlaceTest, DevicePointsSampleTheMembersUnderThePlacement) {
  const struct {
    int members;
    size_t sampled;
  } cases[] = {{7, 7}, {499, 499}, {500, 250}, {1200, 400}};
  for (const auto& c : cases) {
    const QString name = QStringLiteral("MANY%1").arg(c.members);
    CComponentDefinition& many = Define(name);
    for (int i = 0; i < c.members; ++i)
      many.AddObject(std::make_unique<SampledLine>(CFPoint(i, 1)), false);
    CComponentPlace place(name, 0, CFSize(2, 3), kPi / 2, CFPoint(10, 20));
    std::vector<CFPoint> points;
    int spacing = 4;
    place.GetDevicePoints(nullptr, GetIdentityMatrix(), points, spacing);
    ASSERT_EQ(points.size(), c.sampled) << c.members;
    const int step = c.members / 500 + 1;
    ExpectNear(points.back(), Placed(CFPoint(double((c.members - 1) / step * step), 1), CFPoint(10, 20),
                                     CFSize(2, 3), kPi / 2),
               name.toStdString());
  }
  CComponentPlace missing(QStringLiteral("NONE"), 0, CFSize(1, 1), 0.0, CFPoint());
  std::vector<CFPoint> points;
  int spacing = 4;
  missing.GetDevicePoints(nullptr, GetIdentityMatrix(), points, spacing);
  EXPECT_TRUE(points.empty());
}

// The snap points of a placement: the corners and edge midpoints of its
// extents and their centre, as tracking points; none without extents.
TEST_F(CComponentPlaceTest, SnapPointsAreTheExtentsCornersMidpointsAndCentre) {
  Triangle();
  CComponentPlace place(QStringLiteral("TRI"), 0, CFSize(2, 2), 0.0, CFPoint(10, 20));
  OfferedPoints tracker;
  EXPECT_EQ(place.AddSnapCandidates(tracker), 1);
  // TRI doubled at (10, 20): the box (10, 20)-(14, 22).
  const CFPoint expected[] = {{10, 20}, {14, 20}, {14, 22}, {10, 22}, {12, 20},
                              {14, 21}, {12, 22}, {10, 21}, {12, 21}};
  ASSERT_EQ(tracker.offers.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    ExpectNear(tracker.offers[i].first, expected[i], std::to_string(i));
    EXPECT_EQ(tracker.offers[i].second, kSnapTracking) << i;
  }
}

TEST_F(CComponentPlaceTest, FactoryMakesPlacementsAndClonesCopyEverything) {
  std::unique_ptr<CDrawObject> made = CreateDrawObject(EntityType::kComponentPlacement);
  ASSERT_NE(dynamic_cast<CComponentPlace*>(made.get()), nullptr);
  EXPECT_FALSE(made->HasOwnColor());

  Triangle();
  CComponentPlace place(QStringLiteral("TRI"), 4, CFSize(2, -1), 1.0, CFPoint(2, 2));
  place.AddAttribute(CAttribute());
  place.SetSpareWord(9);
  place.InsertClipBoxPoint(0, CFPoint(1, 1));
  std::unique_ptr<CDrawObject> copy = place.Clone();
  auto* cloned = dynamic_cast<CComponentPlace*>(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->GetName(), QStringLiteral("TRI"));
  EXPECT_EQ(cloned->GetScale(), CFSize(2, -1));
  EXPECT_EQ(cloned->GetAttributeCount(), 1);
  EXPECT_EQ(cloned->GetSpareWord(), 9);
  EXPECT_EQ(cloned->GetClipBox().size(), 1u);
  EXPECT_EQ(cloned->GetLayer(), 4);
  EXPECT_EQ(cloned->GetDefinition(), m_doc.definitions.Find(QStringLiteral("TRI")));
}

}  // namespace
