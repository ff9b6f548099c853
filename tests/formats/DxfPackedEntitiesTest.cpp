// Model space packed as the import reads it: every member of an entity comes
// back bit for bit, the entities kept whole keep their places, and a file
// read packed imports as the same file read whole.
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace dxf_packed_test {

using namespace dxf;

// Writes each pair as two lines, the code and then its value, so {0, "LINE"} becomes "0\nLINE\n".
// The order of the pairs is kept and codes may repeat, which the vertex and knot lists below
// depend on.
std::string Tags(std::initializer_list<std::pair<int, const char*>> tags) {
  std::string text;
  for (const auto& [code, value] : tags)
    text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

// Copies each entity the visitor is handed, so the result does not depend on how long that
// reference stays good.
std::vector<Entity> Unpacked(const Database& db) {
  std::vector<Entity> all;
  VisitModelEntities(db, [&](const Entity& entity) { all.push_back(entity); });
  return all;
}

// Every packed member away from its default, -0.0 and a NaN among them.
Entity EveryMemberSet() {
  // A member set here proves nothing until the bit-for-bit test compares it too, so a newly packed
  // member belongs in both places. Neighbours of one type mostly get different numbers, such as
  // startAngle 10 and endAngle 11, so that a swap of the two shows.
  Entity e;
  e.kind = EntityKind::kSpline;
  e.type = QStringLiteral("HELIX");
  e.props.layer = QStringLiteral("Walls");
  e.props.linetype = QStringLiteral("DASHED");
  e.props.color = 5;
  e.props.trueColor = 0x123456;
  e.props.lineweight = 18;
  e.props.linetypeScale = 2.5;
  e.props.invisible = true;
  e.props.extrusion = {0.0, 0.0, -1.0};
  e.p0 = {1.0, 2.0, 3.0};
  // -0.0 == 0.0 holds, so packing that skipped zeros by an ordinary comparison would lose the sign
  // here.
  e.p1 = {-0.0, 4.0, 5.0};
  e.majorAxis = {6.0, 7.0, 8.0};
  // A NaN is unequal even to itself. The radius is therefore checked with isnan and left out of
  // the loops that use EXPECT_EQ.
  e.radius = std::numeric_limits<double>::quiet_NaN();
  e.startAngle = 10.0;
  e.endAngle = 11.0;
  e.ratio = 0.5;
  // The number after the point is the bulge and the last one the end width. The two vertices
  // differ in every value, so a list that came back in the wrong order would show.
  e.vertices = {{{1.0, 1.0, 0.0}, 0.25, 0.1, 0.2}, {{2.0, 2.0, 0.0}, 0.0, 0.0, 0.0}};
  e.closed = true;
  e.flags = 9;
  e.elevation = 12.0;
  e.constantWidth = 13.0;
  e.degree = 2;
  e.knots = {0.0, 0.0, 1.0, 1.0};
  e.weights = {1.0, 0.5};
  e.controlPoints = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}};
  e.fitPoints = {{3.0, 3.0, 3.0}};
  e.block = QStringLiteral("B");
  e.scale = {2.0, 3.0, 4.0};
  e.rotation = 45.0;
  e.columns = 3;
  e.rows = 4;
  e.columnSpacing = 1.5;
  e.rowSpacing = 2.5;
  // The accented letter lies outside ASCII, so text cut down to seven bits would not come back
  // equal.
  e.text = QStringLiteral("text \u00e9");
  e.tag = QStringLiteral("TAG");
  e.prompt = QStringLiteral("prompt");
  e.style = QStringLiteral("ROMANS");
  e.height = 0.2;
  e.widthFactor = 0.8;
  e.oblique = 15.0;
  e.generation = 2;
  e.horizontalMode = 1;
  e.verticalMode = 3;
  e.attachment = 5;
  e.lineSpacing = 1.5;
  e.boxWidth = 10.0;
  e.pattern = QStringLiteral("ANSI31");
  e.patternAngle = 30.0;
  e.patternScale = 2.0;
  e.solid = true;
  e.gradient = true;
  e.point13 = {13.0, 0.0, 0.0};
  e.point14 = {14.0, 0.0, 0.0};
  e.point15 = {15.0, 0.0, 0.0};
  e.point16 = {16.0, 0.0, 0.0};
  return e;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Point3D& a, const Point3D& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

// The list holds a default entity, the full one, a mark and the full one again. One cursor then
// walks it with a single reused entity, so values left over from an earlier step would show up as
// well as values lost in packing.
TEST(DxfPackedEntities, EveryMemberComesBackBitForBitAndMarksKeepTheirPlaces) {
  const Entity e = EveryMemberSet();
  ASSERT_TRUE(PackedEntities::CanPack(e));
  PackedEntities packed;
  packed.Append(Entity());
  packed.Append(e);
  packed.AppendWholeMark();
  packed.Append(e);
  EXPECT_EQ(packed.Size(), 4u);
  PackedEntities::Cursor cursor(packed);
  Entity u;
  // Starts as true so that the check below fails unless Next itself writes false for a packed
  // entity.
  bool whole = true;
  ASSERT_TRUE(cursor.Next(u, whole));
  EXPECT_FALSE(whole);
  // The defaults are spelled out instead of compared with a fresh Entity, so a member left out of
  // the record must still come back as "0" or "STANDARD" and not as an empty string.
  EXPECT_EQ(u.kind, EntityKind::kOther);
  EXPECT_EQ(u.props.layer, QStringLiteral("0"));
  EXPECT_EQ(u.style, QStringLiteral("STANDARD"));
  EXPECT_TRUE(u.vertices.empty());
  // Round 0 reads the copy before the mark and round 1 the copy after it, which shows that the
  // mark does not disturb the reading of the next record.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(cursor.Next(u, whole));
    ASSERT_FALSE(whole);
    EXPECT_EQ(u.kind, e.kind);
    EXPECT_EQ(u.type, e.type);
    EXPECT_EQ(u.props.layer, e.props.layer);
    EXPECT_EQ(u.props.linetype, e.props.linetype);
    EXPECT_EQ(u.props.color, e.props.color);
    EXPECT_EQ(u.props.trueColor, e.props.trueColor);
    EXPECT_EQ(u.props.lineweight, e.props.lineweight);
    EXPECT_EQ(u.props.linetypeScale, e.props.linetypeScale);
    EXPECT_EQ(u.props.invisible, e.props.invisible);
    EXPECT_TRUE(SameBits(u.props.extrusion, e.props.extrusion));
    // An initializer list needs elements of one type, so the member pointers are grouped by the
    // type of the member: points here, then doubles, ints, flags and strings.
    for (const auto member : {&Entity::p0, &Entity::p1, &Entity::majorAxis, &Entity::scale, &Entity::point13,
                              &Entity::point14, &Entity::point15, &Entity::point16})
      EXPECT_TRUE(SameBits(u.*member, e.*member));
    EXPECT_TRUE(std::signbit(u.p1.x)) << "-0.0 stays negative";
    EXPECT_TRUE(std::isnan(u.radius));
    for (const auto member : {&Entity::startAngle, &Entity::endAngle, &Entity::ratio, &Entity::elevation,
                              &Entity::constantWidth, &Entity::rotation, &Entity::columnSpacing, &Entity::rowSpacing,
                              &Entity::height, &Entity::widthFactor, &Entity::oblique, &Entity::lineSpacing,
                              &Entity::boxWidth, &Entity::patternAngle, &Entity::patternScale})
      EXPECT_EQ(u.*member, e.*member);
    for (const auto member : {&Entity::flags, &Entity::degree, &Entity::columns, &Entity::rows, &Entity::generation,
                              &Entity::horizontalMode, &Entity::verticalMode, &Entity::attachment})
      EXPECT_EQ(u.*member, e.*member);
    for (const auto member : {&Entity::closed, &Entity::solid, &Entity::gradient})
      EXPECT_EQ(u.*member, e.*member);
    for (const auto member : {&Entity::block, &Entity::text, &Entity::tag, &Entity::prompt, &Entity::style,
                              &Entity::pattern})
      EXPECT_EQ(u.*member, e.*member);
    // The same entity is filled in both rounds, so a size of 2 in round 1 also shows that the
    // vertices of round 0 were replaced and not added to.
    ASSERT_EQ(u.vertices.size(), 2u);
    EXPECT_EQ(u.vertices[0].bulge, 0.25);
    EXPECT_EQ(u.vertices[0].endWidth, 0.2);
    EXPECT_EQ(u.knots, e.knots);
    EXPECT_EQ(u.weights, e.weights);
    ASSERT_EQ(u.controlPoints.size(), 2u);
    EXPECT_EQ(u.controlPoints[1].x, 1.0);
    ASSERT_EQ(u.fitPoints.size(), 1u);
    EXPECT_EQ(u.fitPoints[0].z, 3.0);
    // For a mark Next still returns true and only sets whole. The contents of u are not looked at
    // then, since the mark says just that an entity kept elsewhere belongs at this place.
    if (round == 0) {
      ASSERT_TRUE(cursor.Next(u, whole));
      EXPECT_TRUE(whole);
    }
  }
  EXPECT_FALSE(cursor.Next(u, whole));
}

// Names are numbered by their text: one text shared by many entities is one
// name, and a text that changed in the same place is another.
TEST(DxfPackedEntities, NamesAreNumberedByTheirTextWhereverItLies) {
  // The array is writable and outlives the strings laid over it. fromRawData does not copy, so
  // those strings read whatever the buffer holds at the time.
  char16_t buffer[] = u"Walls";
  const QString shared = QStringLiteral("Doors");
  PackedEntities packed;
  const auto append = [&](const QString& layer) {
    Entity e;
    e.kind = EntityKind::kLine;
    e.props.layer = layer;
    packed.Append(e);
  };
  append(QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 5));
  append(shared);
  // Turns "Walls" into "Halls" at the same address and with the same length. A lookup that
  // remembered names by address alone would hand out the number of "Walls" again.
  buffer[0] = u'H';
  append(QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 5));
  append(shared);
  // The text "Walls" once more, now from another address and after the buffer has changed, must
  // still come back as "Walls".
  append(QStringLiteral("Walls"));
  PackedEntities::Cursor cursor(packed);
  Entity u;
  bool whole = false;
  QStringList layers;
  // No marks were appended, so whole need not be looked at and every step yields a layer.
  while (cursor.Next(u, whole))
    layers << u.props.layer;
  EXPECT_EQ(layers, (QStringList{"Walls", "Doors", "Halls", "Doors", "Walls"}));
}

// Kept entities come back by their places in any order, one larger than a
// block of the list among them.
TEST(DxfPackedEntities, KeptEntitiesComeBackByTheirPlaces) {
  PackedEntities packed;
  std::vector<std::pair<std::uint64_t, Entity>> kept;
  // The index goes into p0 and into each control point, so every record can be told from the
  // others. For i == 2 the 60000 points of three doubles take 1,440,000 bytes, more than the
  // 1,048,576 of a block, and records follow it to show that the list carries on.
  for (int i = 0; i < 5; ++i) {
    Entity e;
    e.kind = EntityKind::kSpline;
    e.p0 = {double(i), 0.0, 0.0};
    // The third alone is larger than a block (1 MiB).
    e.controlPoints.resize(i == 2 ? 60000 : 3, Point3D{double(i), 1.0, 2.0});
    kept.emplace_back(packed.Keep(e), e);
  }
  // Reads from the last place to the first, so no record can rely on the one before it having been
  // read.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    Entity u;
    packed.Unpack(it->first, u);
    EXPECT_EQ(u.kind, EntityKind::kSpline);
    EXPECT_EQ(u.p0.x, it->second.p0.x);
    ASSERT_EQ(u.controlPoints.size(), it->second.controlPoints.size());
    // The last control point lies near the end of the longest list, so a large record that was cut
    // short or ran on into another would be noticed here.
    EXPECT_EQ(u.controlPoints.back().x, it->second.p0.x);
  }
}

// Entities taken come back as kept, in any order; a block goes once every
// record in it was taken, and what is kept after goes on in a new one.
TEST(DxfPackedEntities, TakenEntitiesComeBackAndLetTheirBlocksGo) {
  PackedEntities packed;
  std::vector<std::pair<std::uint64_t, Entity>> kept;
  // The fractions .25, .5 and 1.5 are exact in binary, so the comparisons below can ask for
  // equality. The layers repeat as L0, L1, L2, which makes records in different blocks share
  // names.
  const auto line = [](int i) {
    Entity e;
    e.kind = EntityKind::kLine;
    e.p0 = {double(i), 0.5, 0.0};
    e.p1 = {double(i) + 0.25, -1.5, 0.0};
    e.props.layer = QStringLiteral("L%1").arg(i % 3);
    return e;
  };
  // Lines of a few dozen bytes each: several blocks of 1 MiB.
  for (int i = 0; i < 100000; ++i)
    kept.emplace_back(packed.Keep(line(i)), line(i));
  // The upper 32 bits of a place are the number of its block, counted from 0. A value of at least
  // 2 means three blocks were begun, and it also guarantees that the search for the end of block 0
  // stops inside the list.
  ASSERT_GE(kept.back().first >> 32, 2u);
  // Takes one record and compares it with the line it was made from. Each index is passed just
  // once in this test, because a taken record no longer keeps its block alive.
  const auto take = [&](size_t i) {
    SCOPED_TRACE(i);
    Entity u;
    packed.Take(kept[i].first, u);
    EXPECT_EQ(u.kind, EntityKind::kLine);
    EXPECT_EQ(u.p0.x, kept[i].second.p0.x);
    EXPECT_EQ(u.p1.y, kept[i].second.p1.y);
    EXPECT_EQ(u.props.layer, kept[i].second.props.layer);
  };
  // The first block taken from its back: it goes with its first record, not before.
  size_t firstBlockEnd = 0;
  // Ends as the number of records in block 0, which is also the index of the first record of block
  // 1.
  while ((kept[firstBlockEnd].first >> 32) == 0)
    ++firstBlockEnd;
  const std::size_t held = packed.HeldBytes();
  // The test uses i before it is lowered: with firstBlockEnd at 3 the body runs for 2 and 1 and
  // then stops, since 1 > 1 is false. Record 0 stays behind and has to hold the whole block.
  for (size_t i = firstBlockEnd; i-- > 1;)
    take(i);
  // All but one record of block 0 are gone, yet the bytes held are unchanged: memory is given back
  // by the block, not by the record.
  EXPECT_EQ(packed.HeldBytes(), held);
  take(0);
  EXPECT_LT(packed.HeldBytes(), held);
  // The rest taken from the back, the block being filled among them; then
  // nothing is held, and a line kept after comes back.
  for (size_t i = kept.size(); i-- > firstBlockEnd;)
    take(i);
  // Zero also covers the last block, which was still being filled and not full when its records
  // were taken.
  EXPECT_EQ(packed.HeldBytes(), 0u);
  // With every block gone, Keep has to begin a new one. 7 % 3 is 1, so the line lies on L1, a name
  // first met in records that no longer exist; names must outlast the blocks.
  const std::uint64_t later = packed.Keep(line(7));
  Entity u;
  packed.Unpack(later, u);
  EXPECT_EQ(u.p0.x, 7.0);
  EXPECT_EQ(u.props.layer, QStringLiteral("L1"));
}

TEST(DxfPackedEntities, WhatLaterStepsLookUpStaysWhole) {
  // Each case starts from the same insert and makes one change, so the answer of CanPack depends
  // on that change alone.
  const auto with = [](auto change) {
    Entity e;
    e.kind = EntityKind::kInsert;
    change(e);
    return PackedEntities::CanPack(e);
  };
  // The unchanged insert can be packed. Without this check the refusals below could come from the
  // kind and not from the change.
  EXPECT_TRUE(with([](Entity&) {}));
  EXPECT_FALSE(with([](Entity& e) { e.attributes.emplace_back(); }));
  // A clip that is present but empty is enough to refuse packing.
  EXPECT_FALSE(with([](Entity& e) { e.clip = std::make_shared<BlockClip>(); }));
  EXPECT_FALSE(with([](Entity& e) { e.props.paperSpace = true; }));
  EXPECT_FALSE(with([](Entity& e) { e.dimOverrides.push_back({40, 1.0, {}}); }));
  // The entities are otherwise default, so the kind alone decides. The last value is the number
  // right after kProxy, which must be refused too.
  for (const EntityKind kind : {EntityKind::kImage, EntityKind::kProxy, EntityKind::kDimension,
                                EntityKind::kViewport, EntityKind::kHatch, EntityKind::kAttribute,
                                EntityKind(int(EntityKind::kProxy) + 1)})
    EXPECT_FALSE(with([kind](Entity& e) { e.kind = kind; }));
}

// A file of many kinds, paper space among them: read packed, model space
// holds what a whole read holds, in the same order, and imports the same.
TEST(DxfPackedEntities, AFileReadPackedImportsAsTheFileReadWhole) {
  // The block holds an attribute definition and a line, so that both inserts of B further down
  // have something to refer to.
  std::string text = Tags({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {70, "2"}, {10, "0"}, {20, "0"},
                           {0, "ATTDEF"}, {2, "NO"}, {1, "?"}, {3, "Number"}, {40, "1"}, {70, "0"}, {0, "LINE"},
                           {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
  // Twelve entities, of which the line with code 67 set to 1 lies in paper space, leaving eleven
  // in model space. The ATTRIB up to SEQEND belongs to the first insert and is not counted. The
  // spline is consistent: 3 control points and degree 2 need 3 + 2 + 1 = 6 knots.
  text += Tags({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "Walls"}, {62, "3"}, {10, "1.5"}, {20, "-2"},
                {11, "4"}, {21, "5"}, {0, "3DLINE"}, {10, "0"}, {20, "0"}, {30, "1"}, {11, "2"}, {21, "2"},
                {31, "2"}, {0, "ARC"}, {10, "1"}, {20, "1"}, {40, "2"}, {50, "10"}, {51, "80"}, {230, "-1"},
                {0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"}, {42, "0.5"}, {10, "4"}, {20, "0"},
                {10, "4"}, {20, "3"}, {0, "LINE"}, {67, "1"}, {10, "0"}, {20, "0"}, {11, "9"}, {21, "9"},
                {0, "INSERT"}, {66, "1"}, {2, "B"}, {10, "5"}, {20, "5"}, {0, "ATTRIB"}, {2, "NO"}, {1, "17"},
                {40, "1"}, {10, "5"}, {20, "5"}, {0, "SEQEND"}, {0, "TEXT"}, {1, "hello"}, {40, "2.5"},
                {10, "3"}, {20, "3"}, {0, "HATCH"}, {2, "SOLID"}, {70, "1"}, {91, "1"}, {92, "2"}, {72, "0"},
                {73, "1"}, {93, "3"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "0"}, {20, "1"},
                {97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}, {0, "MTEXT"}, {10, "1"}, {20, "9"}, {40, "1"},
                {3, "first "}, {1, "{\\C1;red}"}, {0, "INSERT"}, {2, "B"}, {10, "7"}, {20, "7"}, {41, "2"},
                {0, "SPLINE"}, {71, "2"}, {72, "6"}, {73, "3"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"},
                {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "0"},
                {0, "CIRCLE"}, {10, "2"}, {20, "2"}, {40, "1"}, {0, "ENDSEC"}, {0, "EOF"}});
  // The view does not own the bytes, so text must stay unchanged until both reads are done.
  const QByteArrayView data(text.data(), qsizetype(text.size()));
  Database whole;
  Database packed;
  ASSERT_TRUE(ReadDxfData(data, whole));
  const FileResult read = ReadDxfData(data, packed, nullptr, ModelSpace::kPacked);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  // Guards the rest of the test: if nothing had been packed, both databases would be alike and the
  // comparisons would pass without showing anything.
  ASSERT_FALSE(packed.packed.IsEmpty());
  EXPECT_EQ(packed.entities.size(), 2u) << "the insert with its attribute and the hatch stay whole";
  // The count reported for a packed read covers packed and whole entities together, not just the
  // two left in the entities list.
  EXPECT_EQ(read.objects, qint64(whole.entities.size()));
  EXPECT_EQ(packed.ModelEntityCount(), whole.entities.size());
  ASSERT_EQ(packed.layouts.size(), whole.layouts.size()) << "the paper-space line has its layout";

  // The same model space, entity by entity as the writer sees it.
  Database unpacked = packed;
  // Puts the packed entities and the two whole ones back into one list in file order. It reads
  // from packed, not from the copy being overwritten.
  unpacked.entities = Unpacked(packed);
  // The list now holds all of model space, so the packed form must go, or the copy would carry the
  // same entities twice.
  unpacked.packed = PackedEntities();
  ASSERT_EQ(unpacked.entities.size(), whole.entities.size());
  for (size_t i = 0; i < whole.entities.size(); ++i) {
    EXPECT_EQ(unpacked.entities[i].type, whole.entities[i].type) << i;
    EXPECT_EQ(unpacked.entities[i].attributes.size(), whole.entities[i].attributes.size()) << i;
  }
  // Only type and attribute count were compared above. Equal output covers every value the writer
  // puts out, and three versions are tried because the format differs between them.
  for (const Version version : {Version::kR12, Version::kR2000, Version::kR2018})
    EXPECT_EQ(WriteDxfData(unpacked, {version, false}), WriteDxfData(whole, {version, false}));

  // And the same objects.
  TestDrawObjectContext context;
  // Declared before the imported contents, so it is destroyed after them and the context is in
  // place as long as their objects live.
  ScopedDrawObjectContext scope{context};
  LinetypeFileLine continuous;
  continuous.Name = QStringLiteral("CONTINUOUS");
  // Added once, before either import, because both imports are given this same linetype table.
  context.Linetypes().AppendLinetype(continuous);
  // Each call gets a new layer table, so layers made by the first import cannot affect the second.
  // The database is passed as non-const, which is why the comparisons that need it unchanged come
  // earlier.
  const auto convert = [&](Database& db) {
    CLayerTable layers;
    DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  };
  const ForeignDrawingContent fromWhole = convert(whole);
  const ForeignDrawingContent fromPacked = convert(packed);
  ASSERT_EQ(fromPacked.objects.GetSize(), fromWhole.objects.GetSize());
  // A lower limit, so that two imports that both produced next to nothing do not count as equal.
  EXPECT_GE(fromWhole.objects.GetSize(), 10);
  for (qsizetype i = 0; i < fromWhole.objects.GetSize(); ++i) {
    EXPECT_EQ(fromPacked.objects[i]->GetTypeCode(), fromWhole.objects[i]->GetTypeCode()) << i;
    EXPECT_EQ(fromPacked.objects[i]->GetLayer(), fromWhole.objects[i]->GetLayer()) << i;
    // The extents are compared exactly, without a tolerance, since packing must not change a
    // coordinate even in its last bit.
    EXPECT_EQ(fromPacked.objects[i]->Extents(), fromWhole.objects[i]->Extents()) << i;
  }
  EXPECT_EQ(fromPacked.report, fromWhole.report);
  EXPECT_EQ(fromPacked.layouts.size(), fromWhole.layouts.size());
}

}  // namespace dxf_packed_test
