// Morvane drawings, symbol libraries and fonts written by a small generator
// from the format's tables: records to objects, layer and linetype sections,
// by-layer properties, dimension properties, damaged files refused whole and
// mutated files read without a fault.
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextLine.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"
#include "formats/MvdReader.h"
#include "util/EntityTypeCodes.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace mvd_import_test {

// ---- The generator

struct Bytes {
  // Each writer appends to b and returns the same object, so a record is built as one chain and
  // taken out at the end with .b.
  QByteArray b;
  Bytes& I16(int v) {
    // Low byte first. The masks keep the low 16 bits, so I16(0xFFFF) and I16(-1) write the same
    // two bytes.
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
    return *this;
  }
  Bytes& I32(qint32 v) {
    for (int i = 0; i < 4; ++i)
      b += char((quint32(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& D(double v) {
    char raw[8];
    // Copies the host's own byte order, which agrees with the low-byte-first integers above on a
    // little-endian machine only.
    std::memcpy(raw, &v, 8);
    b.append(raw, 8);
    return *this;
  }
  Bytes& F(float v) {
    char raw[4];
    std::memcpy(raw, &v, 4);
    b.append(raw, 4);
    return *this;
  }
  Bytes& Byte(int v) {
    b += char(v);
    return *this;
  }
  Bytes& Name(const QByteArray& name, int width = 33) {
    // Cut first, then padded with zeros, so the field is exactly width bytes. A name that fills
    // it, such as 33 letters in 33 bytes, has no closing zero.
    b += name.left(width).leftJustified(width, '\0');
    return *this;
  }
  Bytes& Raw(const QByteArray& raw) {
    b += raw;
    return *this;
  }
};

struct Property {
  int code;
  QByteArray bytes;
};

// The stated size counts the payload only, not the six bytes of code, size and zero word in front
// of it.
QByteArray PropertyFrame(const Property& p) {
  return Bytes().I16(p.code).I16(int(p.bytes.size())).I16(0).Raw(p.bytes).b;
}

// A negative flags value writes the short form, which states length 16 and ends after the width.
// Otherwise the payload is six words plus 4 + 4 + 1 bytes, the 21 it states. Passing 0 is
// therefore not the same as passing nothing: it gives the long form with no flag set.
Property General(int color, int layer, int linetype, int width, int flags = -1) {
  Bytes b;
  b.I16(0).I16(flags < 0 ? 16 : 21).I16(color).I16(layer).I16(linetype).I16(width);
  if (flags >= 0)
    b.I32(0).F(0).Byte(flags);
  return {33, b.b};
}

// The fixed part is 111 bytes and the characters follow it, with their count at offset 109. Fields
// not set here stay zero.
Property TextProperty(const QByteArray& text, double height, double angle, bool italic, char just,
                      const QByteArray& font, float widthFactor) {
  QByteArray bytes(111 + text.size(), '\0');
  // Replaces as many bytes as it writes, so later offsets do not shift. The range written must lie
  // inside the array.
  const auto put = [&bytes](int at, const QByteArray& raw) { bytes.replace(at, raw.size(), raw); };
  put(2, Bytes().I16(103).b);
  put(8, Bytes().D(height).b);
  put(24, Bytes().D(angle).b);
  put(42, Bytes().I16(italic ? 1 : 0).b);
  put(44, QByteArray(1, just));
  put(45, font.leftJustified(32, '\0').left(32));
  put(103, Bytes().F(widthFactor).b);
  put(109, Bytes().I16(int(text.size())).b);
  put(111, text);
  return {2, bytes};
}

// The size word counts what follows the six-byte head. Within a record the type is at 0, the size
// at 2, the vertex count at 6 and the first x at 8; the damage tests patch the bytes at these
// offsets, so a change of layout here must be carried over there.
QByteArray Record(int type, const std::vector<CFPoint>& points, const std::vector<Property>& properties) {
  Bytes data;
  data.I16(int(points.size()));
  for (const CFPoint& p : points)
    data.D(p.x).D(p.y);
  data.I16(int(properties.size()));
  for (const Property& p : properties)
    data.Raw(PropertyFrame(p));
  return Bytes().I16(type).I16(int(data.b.size())).I16(0).Raw(data.b).b;
}

// Members are whole records with their own heads. The word 0xFFFF separates them from the group's
// properties, and the word where Record puts its size is 0 here.
QByteArray HatchGroup(const std::vector<QByteArray>& members, const std::vector<Property>& properties) {
  Bytes b;
  b.I16(14).I16(0).I16(0).I16(0).I16(1).I16(int(members.size()));
  for (const QByteArray& m : members)
    b.Raw(m);
  b.I16(0xFFFF).I16(int(properties.size()));
  for (const Property& p : properties)
    b.Raw(PropertyFrame(p));
  b.I16(0);
  return b.b;
}

struct Drawing {
  QByteArray layers;      // the layer and linetype section
  QByteArray byLayer;     // empty: not written
  QByteArray components;  // the component section
  QByteArray objects;     // the object section
};

// Layer names carry a length instead of padding, so an empty name is valid and still takes up a
// layer number. The linetype part always follows; the default is a count of 0.
QByteArray LayerSection(const QList<QByteArray>& names, const QByteArray& linetypes = Bytes().I16(0).b) {
  Bytes b;
  b.I16(int(names.size()));
  for (const QByteArray& name : names)
    b.I16(int(name.size())).Raw(name).I32(0);
  return b.Raw(linetypes).b;
}

QByteArray LinetypeEntry(const QByteArray& name, int number, const std::vector<double>& dashes) {
  Bytes b;
  b.Name(name).I16(number).Byte('D').I16(int(dashes.size()));
  // All sixteen slots are written whatever the count, which keeps every entry at 33 + 2 + 1 + 2 +
  // 128 = 166 bytes.
  for (int i = 0; i < 16; ++i)
    b.D(i < int(dashes.size()) ? dashes[size_t(i)] : 0.0);
  return b.b;
}

// Puts a table of 18 offsets in front of the sections. Each section has a start and an end in
// neighbouring entries; pairs that are not placed stay 0.
QByteArray File(const Drawing& d) {
  const QByteArray header = Bytes().I16(0).I16(0).I16(0).I16(0).I16(0).I32(0).D(-1).D(-2).D(10).D(20).b;
  // The table takes 18 * 4 = 72 bytes, so the first section starts there. The header section is 46
  // bytes long, which puts the components at 118.
  qint32 at = 72;
  std::array<qint32, 18> v{};
  QByteArray body;
  // Offsets follow the order of the calls, since each call starts where the last one ended. The
  // object section is entry 6, hence at byte 24 of the file, with its end at byte 28.
  const auto place = [&](int index, const QByteArray& section) {
    v[size_t(index)] = at;
    v[size_t(index) + 1] = at + qint32(section.size());
    body += section;
    at += qint32(section.size());
  };
  place(2, header);
  place(4, d.components);
  place(6, d.objects);
  place(8, d.layers);
  if (!d.byLayer.isEmpty()) {
    v[16] = at;
    // The end is the start plus one whatever the section's size, so the by-layer test depends on
    // the reader not taking the length from this pair.
    v[17] = at + 1;
    body += d.byLayer;
  }
  Bytes out;
  for (qint32 value : v)
    out.I32(value);
  return out.b + body;
}

// ---- Reading

struct Loaded {
  // Every load gets its own tables, so layer names and linetypes of one file cannot show up in the
  // checks of the next.
  FileResult result;
  ForeignDrawingContent content;
  CLayerTable layers;
  CLinetypeMgr linetypes;
};

class MvdFiles : public ::testing::Test {
protected:
  std::unique_ptr<Loaded> Load(const QByteArray& bytes) {
    const QString path = m_dir.filePath(QStringLiteral("t.mvd"));
    QFile file(path);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing flushes the bytes to disk before the reader opens the same path. The name is reused
    // and truncated at each load, so the thousand mutated files leave just one behind.
    file.close();
    auto loaded = std::make_unique<Loaded>();
    loaded->result = ReadMVDDrawing(path, loaded->layers, &loaded->linetypes, loaded->content);
    return loaded;
  }
  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // The file object is destroyed on return, which closes and flushes it before the caller can
    // use the path.
    return path;
  }
  QTemporaryDir m_dir;
};

QString LayerName(const CLayerTable& layers, int layer) {
  QString name;
  layers.GetLayerName(layer, name);
  return name;
}

// Compares the leading vertices only; an object with more of them passes. A fatal failure leaves
// this helper but not the test that called it.
void ExpectVertices(const CDrawObject& object, const std::vector<CFPoint>& points, const char* what) {
  ASSERT_GE(object.GetVertexCount(), int(points.size())) << what;
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(object.Vertex(int(i)).x, points[i].x, 1e-9) << what << " vertex " << i;
    EXPECT_NEAR(object.Vertex(int(i)).y, points[i].y, 1e-9) << what << " vertex " << i;
  }
}

TEST(MvdPalette, NumbersWrapIntoThePaletteBothWays) {
  // The palette needs neither of the two objects the constructor takes, so null is enough here.
  MVDRead reader(nullptr, nullptr);
  EXPECT_EQ(reader.GetColor(12), RGB(255, 0, 0));
  EXPECT_EQ(reader.GetColor(256), reader.GetColor(0));
  // 271 - 256 = 15, the white entry.
  EXPECT_EQ(reader.GetColor(271), RGB(255, 255, 255));
  EXPECT_EQ(reader.GetColor(-1), RGB(128, 128, 128)) << "entry 255, not a read before the palette";
  EXPECT_EQ(reader.GetColor(-256), reader.GetColor(0));
}

// Every entity kind of the object section as the table of objects it gives.
TEST_F(MvdFiles, ObjectRecordsBecomeTheirEntities) {
  Drawing d;
  // The unnamed layer in the middle keeps its number, so Walls is layer 2 and not 1.
  d.layers = LayerSection({"Base", "", "Walls"});
  const Property red = General(12, 2, 0, 3);
  const std::vector<CFPoint> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  // A component is its name, a count of records and the records themselves, in the same form as in
  // the object section.
  d.components = Bytes().Name("BOX").I32(1).Raw(Record(1, {{0, 0}, {1, 1}}, {})).b;
  Bytes objects;
  objects.Raw(Record(1, {{1, 2}, {3, 4}}, {red}));
  objects.Raw(Record(19, square, {red, {32, Bytes().I32(0).I16(1).b}}));  // closed: 4 lines
  objects.Raw(Record(19, square, {red}));                                 // open: 3 lines
  // Of the seven points, those at 0, 3 and 6 are expected as vertices. The others are all (9, 9),
  // so one taken by mistake would show at once.
  objects.Raw(Record(17, {{0, 0}, {9, 9}, {9, 9}, {5, 0}, {9, 9}, {9, 9}, {8, 3}}, {}));
  objects.Raw(Record(8, {{2, 2}}, {TextProperty("Hello", 0.5, 0.25, true, 'c', "Arial Narrow", 1.0F)}));
  // Linetype 11 and width 5 are given so that the zeros expected of the placement below cannot
  // come from the record.
  objects.Raw(Record(7, {{6, 6}},
                     {{9, Bytes().I32(0).Name("BOX").D(0.5).D(2).D(3).b}, General(1, 0, 11, 5)}));
  // Five points are split into three objects and three points stay one leader; the two records
  // cover both cases.
  objects.Raw(Record(21, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}, {}));
  objects.Raw(Record(21, {{0, 0}, {1, 1}, {2, 1}}, {}));
  objects.Raw(Record(21, {{0, 0}}, {}));  // no leader: nothing, the read goes on
  objects.Raw(Record(77, {{0, 0}}, {}));  // an unknown kind is skipped
  // Four sides of a 2 by 2 square, end to start, which give the area of 4 checked at the end.
  objects.Raw(HatchGroup({Record(1, {{0, 0}, {2, 0}}, {}), Record(1, {{2, 0}, {2, 2}}, {}),
                          Record(1, {{2, 2}, {0, 2}}, {}), Record(1, {{0, 2}, {0, 0}}, {})},
                         {{10, Bytes().I32(0).Name("ANSI31").D(0.75).D(2.5).b}}));
  d.objects = objects.b;

  const auto loaded = Load(File(d));
  ASSERT_TRUE(loaded->result) << loaded->result.ErrorText().toStdString();
  EXPECT_EQ(LayerName(loaded->layers, 0), QStringLiteral("Base"));
  EXPECT_EQ(LayerName(loaded->layers, 2), QStringLiteral("Walls"));
  ASSERT_EQ(loaded->content.definitions.GetSize(), 1);
  EXPECT_EQ(loaded->content.definitions.GetAt(0)->GetName(), QStringLiteral("BOX"));

  const CDrawObjectArray& o = loaded->content.objects;
  // 1 line, 4 + 3 polyline lines, a curve, a text, a placement, 3 leader
  // pieces (arrow, line, text), a leader, a hatch.
  ASSERT_EQ(o.GetSize(), 1 + 4 + 3 + 1 + 1 + 1 + 3 + 1 + 1);
  // Objects come in the order of their records, so i walks both lists together. A record added
  // above needs its checks at the same place here, and the total in the size check raised.
  qsizetype i = 0;
  const CDrawObject& line = *o.GetAt(i++);
  ExpectVertices(line, {{1, 2}, {3, 4}}, "line");
  EXPECT_EQ(line.GetLayer(), 2);
  EXPECT_EQ(line.GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(line.GetWidth(), 3);
  // The modulo leads the fourth line back to the first corner: k = 3 joins corner 3 to corner 0.
  for (int k = 0; k < 4; ++k)
    ExpectVertices(*o.GetAt(i++), {square[size_t(k)], square[size_t((k + 1) % 4)]}, "closed polyline");
  for (int k = 0; k < 3; ++k)
    ExpectVertices(*o.GetAt(i++), {square[size_t(k)], square[size_t(k + 1)]}, "open polyline");
  const CDrawObject& curve = *o.GetAt(i++);
  ASSERT_EQ(curve.GetTypeCode(), EntityType::kComplexCurve);
  // The exact count is checked as well, since ExpectVertices would let extra vertices through.
  EXPECT_EQ(curve.GetVertexCount(), 3);
  ExpectVertices(curve, {{0, 0}, {5, 0}, {8, 3}}, "curve");

  const auto* text = dynamic_cast<const CTextLine*>(o.GetAt(i++));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), QStringLiteral("Hello"));
  EXPECT_EQ(QString::fromLatin1(text->GetSettings().FontName), QStringLiteral("Arial Narrow"));
  EXPECT_NEAR(text->GetSettings().CharSize.cx, 0.5 * 0.7, 1e-12) << "an Arial font's width factor is 0.7";
  EXPECT_NEAR(text->GetSettings().CharSize.cy, 0.5, 1e-12);
  EXPECT_NEAR(text->GetSettings().Angle, 0.25, 1e-12);
  // The italic flag turns into a slant of 15 degrees, held in radians.
  EXPECT_NEAR(text->GetSettings().Slant, 15.0 * M_PI / 180.0, 1e-12);
  EXPECT_EQ(int(text->GetSettings().Justification), int('C'));
  EXPECT_EQ(text->GetSettings().Filled, 1);

  const auto* placement = dynamic_cast<const CComponentPlace*>(o.GetAt(i++));
  ASSERT_NE(placement, nullptr);
  EXPECT_EQ(placement->GetName(), QStringLiteral("BOX"));
  EXPECT_EQ(placement->GetWidth(), 0) << "a placement takes width 0";
  EXPECT_EQ(placement->GetLineType(), 0) << "and linetype 0";

  // The leader of five points in three pieces.
  const auto* arrow = dynamic_cast<const CLeader*>(o.GetAt(i++));
  ASSERT_NE(arrow, nullptr);
  // The bend (1, 1) comes twice: this piece has no shoulder, so its last two vertices coincide.
  ExpectVertices(*arrow, {{0, 0}, {1, 1}, {1, 1}}, "arrow piece");
  EXPECT_EQ(arrow->GetDimSettings().ShoulderLength, 0.0);
  ExpectVertices(*o.GetAt(i++), {{1, 1}, {2, 1}}, "leader line");
  const auto* textPiece = dynamic_cast<const CLeader*>(o.GetAt(i++));
  ASSERT_NE(textPiece, nullptr);
  // The last three of the five points. The plain line before it covers the middle stretch, so the
  // pieces meet at (1, 1) and (2, 1).
  ExpectVertices(*textPiece, {{2, 1}, {3, 2}, {4, 2}}, "text piece");
  EXPECT_EQ(textPiece->GetDimSettings().ArrowLength, 0.0);
  const auto* leader = dynamic_cast<const CLeader*>(o.GetAt(i++));
  ASSERT_NE(leader, nullptr);
  ExpectVertices(*leader, {{0, 0}, {1, 1}, {2, 1}}, "three-point leader");

  const auto* hatch = dynamic_cast<const CHatch*>(o.GetAt(i++));
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->GetPatternName(), QStringLiteral("ANSI31"));
  EXPECT_NEAR(hatch->GetArea(), 4.0, 1e-9);
}

// A by-layer flag takes the layer's value; a record of length 16 has no
// flags; width 255 becomes 0; the linetype numbers map to program linetypes.
TEST_F(MvdFiles, GeneralPropertiesFollowTheirLayerWhereFlagged) {
  Drawing d;
  // 49 built-in records, then the file's: numbers at or above the record count give 0.
  QByteArray linetypes = Bytes().I16(4).b;
  linetypes += LinetypeEntry("HIDDEN", 50, {5, -5});  // a built-in name: the built-in record stays
  // Shares number 50 with the entry before it. Objects and layers that ask for 50 must get this
  // one, as HIDDEN adds no record.
  linetypes += LinetypeEntry("MINE", 50, {0.5, -0.25});
  std::vector<double> sixteen(16, 0.1);
  linetypes += LinetypeEntry("LONG", 51, sixteen);
  // Brings the count to 52: 49 built-in records plus MINE, LONG and this one. Without it, number
  // 51 would still be found but 52 would not be the count.
  linetypes += LinetypeEntry("OTHER", 60, {1, -1});
  d.layers = LayerSection({"A", "B"}, linetypes);
  // The last three words before the closing zero are colour 9, linetype 50 and width 7, all
  // different from what the flagged object states itself.
  d.byLayer = Bytes().I16(1).I16(1).I16(1).I16(9).I16(50).I16(7).I32(0).b;
  Bytes objects;
  // All three flags are set, so colour, linetype and width come from the layer. The next record
  // has the same values without flags and keeps them.
  objects.Raw(Record(1, {{0, 0}, {1, 0}}, {General(12, 1, 11, 2, 1 | 2 | 4)}));
  objects.Raw(Record(1, {{0, 0}, {1, 0}}, {General(12, 1, 11, 2)}));
  objects.Raw(Record(1, {{0, 0}, {1, 0}}, {General(12, 1, 51, 255, 0)}));
  objects.Raw(Record(1, {{0, 0}, {1, 0}}, {General(12, 1, 52, 4, 0)}));  // 52 = the record count
  d.objects = objects.b;
  const auto loaded = Load(File(d));
  ASSERT_TRUE(loaded->result) << loaded->result.ErrorText().toStdString();
  const CDrawObjectArray& o = loaded->content.objects;
  ASSERT_EQ(o.GetSize(), 4);
  MVDRead palette(nullptr, nullptr);
  const CLinetypeMgr& types = loaded->linetypes;
  const auto nameOf = [&types](int number) {
    // A number outside the table gives an empty name, so a wrong linetype fails the comparison
    // instead of reading a record that does not exist.
    const LinetypeFileLine* record = types.IsValidIndex(number) ? types.GetRecord(number) : nullptr;
    return record ? record->Name : QString();
  };
  EXPECT_EQ(o.GetAt(0)->GetColor(), palette.GetColor(9));
  EXPECT_EQ(nameOf(o.GetAt(0)->GetLineType()), QStringLiteral("MINE"));
  EXPECT_EQ(o.GetAt(0)->GetWidth(), 7);
  EXPECT_EQ(o.GetAt(1)->GetColor(), palette.GetColor(12)) << "no flags: the record's own values";
  EXPECT_EQ(nameOf(o.GetAt(1)->GetLineType()), QStringLiteral("HIDDEN"));
  int hidden = 0;
  ASSERT_TRUE(types.FindLinetype(QStringLiteral("HIDDEN"), 0, hidden));
  // Fatal, because the next line reads dash 0.
  ASSERT_GE(types.GetDashCount(hidden), 1);
  EXPECT_NE(types.GetDashLength(hidden, 0), 5.0) << "the built-in dashes, not the file's";
  EXPECT_EQ(o.GetAt(2)->GetWidth(), 0);
  const int longType = o.GetAt(2)->GetLineType();
  EXPECT_EQ(nameOf(longType), QStringLiteral("LONG"));
  // The file gives sixteen dashes and fifteen are kept.
  EXPECT_EQ(types.GetDashCount(longType), 15);
  EXPECT_EQ(o.GetAt(3)->GetLineType(), 0);
}

// The dimension properties of a linear dimension: direction, texts by their
// flags, the unit table and the font read only past 74 bytes.
TEST_F(MvdFiles, DimensionPropertiesGoToTheDimensionSettings) {
  // Builds a block of 4 + length bytes followed by the counted strings. Length decides whether
  // there is a font: at 170 the block has 174 bytes and the name fills 140 to 171, at 74 it ends
  // at 78, well before the font's place.
  const auto textProperty = [](int length, int prefixFlag, int suffixFlag, int replaceFlag,
                               const QList<QByteArray>& strings) {
    QByteArray bytes(4 + length, '\0');
    const auto put = [&bytes](int at, const QByteArray& raw) { bytes.replace(at, raw.size(), raw); };
    put(2, Bytes().I16(length).b);
    put(4, Bytes().D(0.3).b);
    put(12, Bytes().D(0.05).b);
    put(29, QByteArray(1, '\0'));
    // The three flags stand in the order prefix, suffix, replacing, which is also the order of the
    // strings after the block.
    put(64, Bytes().I16(prefixFlag).I16(suffixFlag).I16(replaceFlag).b);
    if (length > 74)
      put(140, QByteArray("ROMANS").leftJustified(32, '\0'));
    Bytes tail;
    tail.I16(int(strings.size()));
    for (const QByteArray& s : strings)
      tail.I16(int(s.size())).Raw(s);
    return Property{5, bytes + tail.b};
  };
  struct Case {
    const char* what;
    Property text;
    QString replacing, prefix, suffix;
    // Null means the block carries no font, and the test then checks only that ROMANS did not get
    // in.
    const char* font;
  };
  const Case cases[] = {
      {"replacing flag and no strings", textProperty(74, 0, 0, 1, {}), QStringLiteral(" "), {}, {}, nullptr},
      // Without the replacing flag the third string is still handed over as it is.
      {"prefix only", textProperty(74, 1, 0, 0, {"P-", "-S", "R"}), QStringLiteral("R"), QStringLiteral("P-"), {},
       nullptr},
      {"font past 74 bytes", textProperty(170, 1, 1, 0, {"P", "S"}), {}, QStringLiteral("P"), QStringLiteral("S"),
       "ROMANS"},
  };
  for (const Case& c : cases) {
    Drawing d;
    d.layers = LayerSection({});
    const Property direction{4, Bytes().I32(0).Byte(4).Byte(1).Byte(0).D(0.5).b};
    const Property units{22, Bytes().I32(0).I16(1).I16(0).I16(0).I16(0).Byte(3).Byte(8).I16(5).b};
    // Of the two numbers 0.4 and 0.2 the second is expected as the arrow length; they differ so
    // that a mix-up shows.
    const Property arrows{6, Bytes().I32(0).Byte(7).D(0.4).D(0.2).Byte(1).b};
    // Three points are the least tried here with success; the same record type with two is refused
    // in the damage test.
    d.objects = Record(9, {{0, 0}, {10, 0}, {5, 2}}, {direction, units, arrows, c.text});
    const auto loaded = Load(File(d));
    ASSERT_TRUE(loaded->result) << c.what << ": " << loaded->result.ErrorText().toStdString();
    ASSERT_EQ(loaded->content.objects.GetSize(), 1) << c.what;
    const auto* dim = dynamic_cast<const CLinDim*>(loaded->content.objects.GetAt(0));
    ASSERT_NE(dim, nullptr) << c.what;
    const DimSettings& s = dim->GetDimSettings();
    EXPECT_EQ(s.DimDirection, 3) << c.what;
    EXPECT_EQ(s.TextPlacement, 1) << c.what;
    EXPECT_DOUBLE_EQ(s.DimLineAngle, 0.5) << c.what;
    EXPECT_EQ(s.DimUnit, 6) << "unit code 5: " << c.what;
    EXPECT_EQ(s.DimDecimalMode, 0) << c.what;
    EXPECT_EQ(s.DimDecimalValue, 3) << c.what;
    EXPECT_EQ(s.ArrowType, 0) << "arrow type 7 gives 0: " << c.what;
    EXPECT_DOUBLE_EQ(s.ArrowLength, 0.2) << c.what;
    EXPECT_DOUBLE_EQ(s.DimTextSize, 0.3) << c.what;
    EXPECT_EQ(s.TextDirection, 1) << c.what;
    QString replacing, prefix, suffix;
    dim->GetDimTexts(replacing, prefix, suffix);
    EXPECT_EQ(replacing, c.replacing) << c.what;
    EXPECT_EQ(prefix, c.prefix) << c.what;
    EXPECT_EQ(suffix, c.suffix) << c.what;
    if (c.font)
      EXPECT_STREQ(s.DimFont, c.font) << c.what;
    else
      EXPECT_STRNE(s.DimFont, "ROMANS") << c.what;
  }
}

// Damage anywhere refuses the whole file with the reason; nothing is kept.
TEST_F(MvdFiles, DamagedFilesAreRefusedWhole) {
  Drawing good;
  good.layers = LayerSection({"A"});
  good.objects = Record(1, {{0, 0}, {1, 1}}, {}) + Record(1, {{1, 1}, {2, 2}}, {});
  const QByteArray file = File(good);
  // The undamaged file must load, otherwise the refusals below would prove nothing about the
  // single change made to each copy.
  ASSERT_TRUE(Load(file)->result);

  const auto objectStart = [&file]() {
    qint32 value = 0;
    std::memcpy(&value, file.constData() + 24, 4);
    return qsizetype(value);
  };
  // 72 + 46 = 118 for this file, as it has no components. Reading it from the table keeps the
  // patches right if the header changes size.
  const qsizetype first = objectStart();
  QByteArray outside = file;
  outside.replace(24, 4, Bytes().I32(1 << 30).b);  // the object section's start and end
  // Start and end move together and stay ten bytes apart, so the pair is in order and only its
  // position is wrong.
  outside.replace(28, 4, Bytes().I32((1 << 30) + 10).b);
  QByteArray cutRecord = file;
  // 32767 bytes are claimed for a record of 36, more than the whole file holds.
  cutRecord.replace(first + 2, 2, Bytes().I16(0x7FFF).b);  // the first record's size
  QByteArray nan = file;
  nan.replace(first + 8, 8, Bytes().D(std::numeric_limits<double>::quiet_NaN()).b);
  QByteArray hugeCount = file;
  // 65535 vertices of 16 bytes each cannot fit in the 36 bytes the record states.
  hugeCount.replace(first + 6, 2, Bytes().I16(0xFFFF).b);  // the first record's vertex count
  Drawing shortDim;
  shortDim.layers = LayerSection({});
  shortDim.objects = Record(9, {{0, 0}, {1, 0}}, {});
  for (const auto& [what, bytes] : std::vector<std::pair<const char*, QByteArray>>{
           {"a section outside the file", outside},
           {"a record cut short", cutRecord},
           {"a number that is not finite", nan},
           {"a count past the record", hugeCount},
           {"a dimension of two points", File(shortDim)},
           {"a header cut short", file.left(40)}}) {
    const auto loaded = Load(bytes);
    EXPECT_FALSE(loaded->result) << what;
    EXPECT_TRUE(loaded->result.ErrorText().startsWith(QStringLiteral("Error Reading: "))) << what;
    EXPECT_TRUE(loaded->content.objects.IsEmpty()) << what;
    // The first four files have an intact layer section naming layer 0 A, so this shows that names
    // are not passed on before the whole read has succeeded.
    EXPECT_NE(LayerName(loaded->layers, 0), QStringLiteral("A")) << what << ": no layer name from a refused file";
  }

  // A thousand mutations of a good file read without a fault; some are
  // refused, and a refused one hands over nothing.
  std::mt19937 random(7);
  int refused = 0;
  for (int round = 0; round < 1000; ++round) {
    QByteArray mutated = file;
    // Four bytes out of 213, of which 72 are the offset table. A byte may be hit twice or get its
    // old value, so some copies differ less.
    for (int k = 0; k < 4; ++k)
      mutated[int(random() % quint32(mutated.size()))] = char(random());
    const auto loaded = Load(mutated);
    if (!loaded->result) {
      ++refused;
      EXPECT_TRUE(loaded->content.objects.IsEmpty());
    }
  }
  // Both bounds matter: some mutations must be noticed, and some must pass so that reading goes on
  // to the end with altered values.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, 1000);
}

TEST_F(MvdFiles, TheHeaderSectionGivesTheExtents) {
  Drawing d;
  d.layers = LayerSection({});
  const QString path = Write("e.mvd", File(d));
  CFRect extents;
  ASSERT_TRUE(GetMVDFileExtents(path, extents));
  EXPECT_DOUBLE_EQ(extents.left, -1);
  EXPECT_DOUBLE_EQ(extents.bottom, -2);
  EXPECT_DOUBLE_EQ(extents.right, 10);
  EXPECT_DOUBLE_EQ(extents.top, 20);
  // A missing file gives false and not an empty rectangle.
  EXPECT_FALSE(GetMVDFileExtents(m_dir.filePath(QStringLiteral("none.mvd")), extents));
}

TEST_F(MvdFiles, SymbolLibrariesGiveOneDefinitionPerSymbol) {
  // The head is 2 + 4 * 4 + 10 * 4 = 58 bytes, the number written as the section's start. A field
  // added to the head must change both 58s.
  const auto library = [](int version, const std::vector<std::pair<QByteArray, QList<QByteArray>>>& symbols) {
    Bytes section;
    section.Name("LIB").I32(qint32(symbols.size()));
    for (const auto& [name, records] : symbols) {
      section.Raw(name.size() >= 33 ? name.left(33) : name.leftJustified(33, '\0')).I32(qint32(records.size()));
      for (const QByteArray& r : records)
        section.Raw(r);
    }
    Bytes head;
    head.I16(version).I32(58).I32(58 + qint32(section.b.size())).I32(0).I32(0);
    for (int i = 0; i < 10; ++i)
      head.I32(0);
    return head.b + section.b;
  };
  // Exactly the width of the name field, so there is no closing zero and the reader has to stop at
  // 33 characters by itself.
  const QByteArray longName(33, 'N');
  const QString path = Write("s.mvs", library(2, {{"TREE", {Record(3, {{0, 0}, {1, 0}}, {})}},
                                                   {"EMPTY", {}},
                                                   {longName, {Record(1, {{0, 0}, {1, 1}}, {})}}}));
  ComponentDefList definitions;
  ASSERT_TRUE(ReadMVSSymbolLibrary(path, definitions));
  ASSERT_EQ(definitions.GetSize(), 3);
  EXPECT_EQ(definitions.GetAt(0)->GetName(), QStringLiteral("TREE"));
  EXPECT_EQ(definitions.GetAt(0)->Members().GetSize(), 1);
  EXPECT_TRUE(definitions.GetAt(1)->Members().IsEmpty()) << "a symbol without objects is still a definition";
  EXPECT_EQ(definitions.GetAt(2)->GetName(), QString::fromLatin1(longName));

  ComponentDefList old;
  // An old version is not an error: the call succeeds with an empty list.
  ASSERT_TRUE(ReadMVSSymbolLibrary(Write("v1.mvs", library(1, {{"TREE", {}}})), old));
  EXPECT_TRUE(old.IsEmpty()) << "version 1 gives nothing";
}

TEST_F(MvdFiles, FontFilesGiveOneDefinitionPerGlyph) {
  Bytes font;
  font.Byte(0).Name("F", 35);
  // A glyph opens with its character and 18 bytes left at zero; its strokes follow until code 99.
  const auto glyph = [&font](char ch) { font.Byte(ch).Raw(QByteArray(18, '\0')); };
  glyph('A');
  font.Byte(1).Byte(2).F(0).F(0).F(1).F(1);      // a line
  // Its three points must still be consumed, or the following stroke would be read from the middle
  // of them.
  font.Byte(7).Byte(3).F(0).F(0).F(1).F(1).F(2).F(2);  // kind 7: read, nothing made
  // No coordinates follow, yet it makes a line. It is the second member counted below.
  font.Byte(1).Byte(0);                            // a line of the defaults
  font.Byte(99);
  glyph('B');
  // The file ends inside glyph B. A is kept and the call still succeeds, so a cut font gives the
  // glyphs finished before the cut.
  font.Byte(1).Byte(2).F(0).F(0).F(0).F(1);  // no end code: dropped
  ComponentDefList definitions;
  ASSERT_TRUE(ReadOldSymbolFile(Write("f.mvf", font.b), definitions));
  ASSERT_EQ(definitions.GetSize(), 1);
  const CComponentDefinition& a = *definitions.GetAt(0);
  // The font's name followed by the glyph's character.
  EXPECT_EQ(a.GetName(), QStringLiteral("FA"));
  ASSERT_EQ(a.Members().GetSize(), 2);
  ExpectVertices(*a.Members().GetAt(0), {{0, 0}, {1, 1}}, "stroke");

  ComponentDefList none;
  // 36 bytes are the leading byte and the 35-byte name, so this is a font without glyphs.
  ASSERT_TRUE(ReadOldSymbolFile(Write("h.mvf", font.b.left(36)), none));
  EXPECT_TRUE(none.IsEmpty());
}

}  // namespace mvd_import_test
