// Kestrin drawings written by a small generator from the format's tables:
// records to objects, the settings block applied or skipped, damaged files
// refused whole, and mutated files read without a fault.
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CRadDiaDim.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "formats/KsdFixtures.h"
#include "formats/KsdReader.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace ksd_import_test {

using namespace ksd_fixtures;

// What one conversion gives, kept together: its result, the content, the outcome about the
// settings block, and the layer table that layer name records write to.
struct Loaded {
  FileResult result;
  ForeignDrawingContent content;
  KsdReadOutcome outcome;
  CLayerTable layers;
};

// Converts a file held in memory, with a fresh layer table and fresh content. A null settings
// pointer means that the file's settings block is not applied; the name matters because its
// extension can refuse the file.
Loaded Load(const QByteArray& file, Settings* settings = nullptr,
            const QString& name = QStringLiteral("a.ksd")) {
  Loaded loaded;
  KsdImportOptions options;
  options.settings = settings;
  loaded.result = ConvertKsdFile(file, name, options, loaded.layers, loaded.content, loaded.outcome);
  return loaded;
}

// Compares the leading vertices alone: an object may have more than the list, and an empty list
// accepts every object. The assertion leaves this helper, not the test that called it, so callers
// carry on after a failure.
void ExpectPoints(const CDrawObject& object, const std::vector<CFPoint>& points) {
  ASSERT_GE(object.GetVertexCount(), int(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(object.Vertex(int(i)).x, points[i].x, 1e-9) << i;
    EXPECT_NEAR(object.Vertex(int(i)).y, points[i].y, 1e-9) << i;
  }
}

TEST(KsdImport, RecordsBecomeObjects) {
  Writer w;
  // The arguments are type, layer, colour and data, then line type and width. Data is laid out in
  // units of 10 bytes and a point's x and y take 8 of them from the unit's third byte, which is
  // why points stand at 2, 12, 22 and 32.
  w.Record(1, 3, 4, Data(1).Point(2, 1.5F, 2.25F));
  w.Record(2, 5, 2, Data(2).Point(2, 0.0F, 0.0F).Point(12, 4.0F, 2.0F), 3, 2);
  w.Record(10, 1, 1, Data(2).Point(2, 1.0F, 1.0F).Point(12, 3.0F, 1.0F));
  // Three points of the unit circle, from (1, 0) over (0, 1) to (-1, 0): a half circle.
  w.Record(11, 1, 1, Data(3).Point(2, 1.0F, 0.0F).Point(12, 0.0F, 1.0F).Point(22, -1.0F, 0.0F));
  // Collinear: left out, the next record is still read.
  w.Record(11, 1, 1, Data(3).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 1.0F).Point(22, 2.0F, 2.0F));
  w.Record(12, 2, 3, Data(4).Point(2, 0, 0).Point(12, 2, 0).Point(22, 2, 1).Point(32, 0, 1));
  w.Record(13, 2, 3, Data(3).Point(2, 0, 0).Point(12, 1, 2).Point(22, 3, 0.5F));
  w.Record(14, 2, 3, Data(4).Point(2, 0, 0).Point(12, 1, 1).Point(22, 2, 1).Point(32, 3, 0));
  // Byte 30 holds the length of font name and character together: of the five bytes of MAINA the
  // first four name the font and the last is the character drawn.
  w.Record(22, 7, 6, Data(4).Point(2, 1, 1).Point(12, 0.5F, 1).Byte(30, 5).Chars(31, "MAINA"));
  // A centred string of length 4 at angle 0 moves 2 along x; line spacing 150 is 1.5.
  w.Record(24, 8, 9,
           Data(7)
               .Point(2, 10, 10)
               .Byte(10, 'c')
               .Byte(11, 'P')
               .Point(12, 0.5F, 1.0F)
               .Word(20, 1)
               .Single(36, 4.0F)
               .Byte(40, 4)
               .Chars(41, "ROMN")
               .Single(52, 150.0F)
               .Chars(60, "ABCD"));
  // Names a layer and draws nothing: the layer's number, 6, is taken from the record's header, the
  // name from the data.
  w.Record(102, 6, 0, Data(1).Chars(1, "WALLS"));
  const Loaded loaded = Load(w.File());
  ASSERT_TRUE(loaded.result) << loaded.result.ErrorText().toStdString();
  const CDrawObjectArray& objects = loaded.content.objects;
  // Eleven records give nine objects: the collinear arc and the layer name add none. The size is
  // asserted because the table below indexes the array while it is being built.
  ASSERT_EQ(objects.GetSize(), 9);
  // The kind is the outcome of a cast, worked out when the row is built, so the loop can check
  // different classes alike. A row without points, as for the arc, is checked for kind, layer and
  // colour alone.
  struct Row {
    bool kind;
    int layer;
    int colorNumber;
    std::vector<CFPoint> points;
  };
  const Row rows[] = {
      {dynamic_cast<const CPointObject*>(objects[0]) != nullptr, 3, 4, {{1.5, 2.25}}},
      {dynamic_cast<const CLine*>(objects[1]) != nullptr, 5, 2, {{0, 0}, {4, 2}}},
      {dynamic_cast<const CCircle*>(objects[2]) != nullptr, 1, 1, {{1, 1}, {3, 1}}},
      {dynamic_cast<const CArc*>(objects[3]) != nullptr, 1, 1, {}},
      {dynamic_cast<const CEllipse*>(objects[4]) != nullptr, 2, 3, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
      {dynamic_cast<const CComplexCurve*>(objects[5]) != nullptr, 2, 3, {{0, 0}, {1, 2}, {3, 0.5}}},
      {dynamic_cast<const CBezier*>(objects[6]) != nullptr, 2, 3, {{0, 0}, {1, 1}, {2, 1}, {3, 0}}},
  };
  // Covers the seven shapes; the two texts behind them, at 7 and 8, have fields of their own and
  // are checked one by one.
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(rows[i].kind);
    EXPECT_EQ(objects[qsizetype(i)]->GetLayer(), rows[i].layer);
    EXPECT_EQ(objects[qsizetype(i)]->GetColor(), ColorIndexToRGB(rows[i].colorNumber));
    ExpectPoints(*objects[qsizetype(i)], rows[i].points);
  }
  EXPECT_EQ(objects[1]->GetLineType(), 3);
  EXPECT_EQ(objects[1]->GetWidth(), 2);
  const auto* character = dynamic_cast<const CTextLine*>(objects[7]);
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->GetText(), QStringLiteral("A"));
  EXPECT_EQ(character->GetSettings().GetFontName(), QStringLiteral("MAIN"));
  EXPECT_EQ(character->GetLayer(), 7);
  const auto* string = dynamic_cast<const CTextLine*>(objects[8]);
  ASSERT_NE(string, nullptr);
  EXPECT_EQ(string->GetText(), QStringLiteral("ABCD"));
  EXPECT_EQ(string->GetSettings().GetFontName(), QStringLiteral("ROMN"));
  EXPECT_EQ(string->GetSettings().Justification, 'C');
  EXPECT_EQ(string->GetSettings().Proportional, 1);
  EXPECT_DOUBLE_EQ(string->GetSettings().LineSpacing, 1.5);
  QString layerName;
  EXPECT_TRUE(loaded.layers.GetLayerName(6, layerName));
  EXPECT_EQ(layerName, QStringLiteral("WALLS"));
  EXPECT_TRUE(loaded.content.report.contains(QStringLiteral("three points on a line")));
}

TEST(KsdImport, SettingsBlockAppliedOrSkipped) {
  Writer w;
  w.Record(2, 0, 1, Data(2).Point(2, 0.0F, 0.0F).Point(12, 2.0F, 0.0F));
  const QByteArray file = w.File(SettingsBlock(2));  // feet
  Settings settings;
  // A start value other than the block's 8, so that the check below can tell an applied block from
  // an untouched setting.
  settings.PolygonSides = 6;
  const Loaded applied = Load(file, &settings);
  ASSERT_TRUE(applied.result) << applied.result.ErrorText().toStdString();
  EXPECT_TRUE(applied.outcome.settingsApplied);
  EXPECT_EQ(applied.outcome.displayUnit, 3);
  EXPECT_EQ(settings.PolygonSides, 8);
  EXPECT_EQ(settings.LineType, 4);
  EXPECT_EQ(settings.LineColor, ColorIndexToRGB(12));  // offset 213, not 211
  EXPECT_DOUBLE_EQ(settings.AtbSize, 7.5);
  // The factor 25.4f is a single, like the value in the file. 25.4 feet become 304.8 inches.
  EXPECT_NEAR(settings.GridSizeX, 25.4f * 12.0, 1e-4);
  EXPECT_NEAR(settings.TextSettingsRecord.CharSize.cy, 2.54f * 12.0, 1e-5);
  EXPECT_EQ(settings.TextSettingsRecord.Justification, 'C');
  // The records use the block's unit: 2 feet are 24 inches.
  ExpectPoints(*applied.content.objects[0], {{0, 0}, {24, 0}});

  // Skipped: the unit still scales the records.
  const Loaded skipped = Load(file, nullptr);
  // Leaving the settings alone must not lose the unit: the same file still gives 24 inches for its
  // 2 feet, although nothing is written to a Settings object.
  ASSERT_TRUE(skipped.result);
  EXPECT_FALSE(skipped.outcome.settingsApplied);
  ExpectPoints(*skipped.content.objects[0], {{0, 0}, {24, 0}});

  // Extents scale by the block's unit; a zero marker gives none.
  const CFRect extents = GetKsdExtents(file);
  // The header stores -1 and 10 as the left and right edges; in feet they become -12 and 120
  // inches.
  EXPECT_DOUBLE_EQ(extents.left, -12.0);
  EXPECT_DOUBLE_EQ(extents.right, 120.0);
  // Works on a copy whose first byte, the marker, is cleared; the rest of the file, extents
  // included, stays as it was.
  QByteArray zero = file;
  zero[0] = 0;
  EXPECT_TRUE(GetKsdExtents(zero).IsEmpty());
}

TEST(KsdImport, ContainerForms) {
  // A component file ending in the single 2.0 is read in feet; 2.5 leaves inches.
  for (const auto& [ending, factor] : {std::pair{QByteArray("\x00\x00\x00\x40", 4), 12.0},
                                       std::pair{QByteArray("\x00\x00\x20\x40", 4), 1.0}}) {
    Writer w;
    w.Record(2, 0, 1, Data(2).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 0.0F));
    // No header comes first here: the records stand at the start, and the closing unit of 10 bytes
    // is made of the end mark, four zero bytes and the single that decides the unit.
    const QByteArray file = w.records + QByteArray("\xff\xff", 2) + QByteArray(4, '\0') + ending;
    Loaded loaded;
    KsdImportOptions options;
    // Has to be asked for; the default mode used by Load is meant for files with the 1100-byte
    // header.
    options.header = KsdHeaderMode::kHeaderless;
    loaded.result = ConvertKsdFile(file, QStringLiteral("part.cmp"), options, loaded.layers, loaded.content,
                                   loaded.outcome);
    ASSERT_TRUE(loaded.result);
    ASSERT_EQ(loaded.content.objects.GetSize(), 1);
    ExpectPoints(*loaded.content.objects[0], {{0, 0}, {factor, 0}});
  }
  // A data area of 25 bytes has 2 units; a trailing partial unit is not data.
  KsdContainer container;
  ReadKsdContainer(QByteArray(25, '\0'), QStringLiteral("x.ksd"), KsdHeaderMode::kWithHeader, nullptr,
                   container);
  EXPECT_EQ(container.unitCount, 2);
  EXPECT_EQ(container.data.size(), 20);
  // The native extension is refused.
  EXPECT_FALSE(Load(Writer().File(), nullptr, QStringLiteral("a.zqd")).result);
}

TEST(KsdImport, DamagedFilesLoadNothing) {
  // The damaged cases built by adding to this start with a sound line record. That line would be
  // in the drawing if the reader kept what it had converted before the fault, so an empty result
  // shows that the file is refused whole.
  Writer good;
  good.Record(2, 0, 1, Data(2).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 0.0F));
  struct Case {
    const char* what;
    QByteArray file;
    const char* reason;
  };
  std::vector<Case> cases;
  {
    const QByteArray file = good.File();
    cases.push_back({"cut in the header", file.left(50), "header"});
  }
  {
    Writer w = good;
    // The last argument replaces the count worked out from the data: the header announces 60000
    // units where two follow.
    w.Record(2, 0, 1, Data(2), 0, 1, 60000);  // a huge count
    cases.push_back({"huge count", w.File(), "announces 60000"});
  }
  {
    Writer w = good;
    // A count of 0 has to be given outright, since a negative one, the default, means the real
    // size of the data. A record of no data units must be refused.
    w.Record(2, 0, 1, Data(2), 0, 1, 0);
    cases.push_back({"zero count", w.File(), "Invalid zero length record"});
  }
  {
    Writer w = good;
    w.Record(0, 0, 1, Data(2));
    cases.push_back({"type 0", w.File(), "invalid entity type = 0"});
  }
  {
    Writer w = good;
    // The word at 20 counts the string's text units. 500 of them cannot lie within a record of 7
    // units, although the record's own count is right.
    w.Record(24, 0, 1, Data(7).Word(20, 500));  // text units past the record
    cases.push_back({"text past its record", w.File(), "ends inside a record"});
  }
  {
    Writer w = good;
    w.Record(2, 0, 1, Data(3));
    // Written without the end mark, so that the cut below falls into the record and not into the
    // closing units.
    QByteArray file = w.File({}, false);
    // The record's 30 data bytes shrink to 15, one whole unit and a half, while its header still
    // announces 3.
    file.chop(15);  // the last record cut short
    cases.push_back({"cut short", file, "announces 3"});
  }
  {
    Writer w = good;
    // Overwrites the first x of an otherwise sound line; the record's structure is right, so the
    // fault can be found in the value alone.
    w.Record(2, 0, 1, Data(2).Single(2, std::numeric_limits<float>::quiet_NaN()));
    cases.push_back({"coordinate not a number", w.File(), "not a finite number"});
  }
  {
    QByteArray file = good.File();
    // The number at byte 1 tells where the data begins, 1100 in a sound file; here it points about
    // a gigabyte past the end.
    PutInt32(file, 1, 1 << 30);
    cases.push_back({"data offset outside", file, "data offset"});
  }
  {
    QByteArray file = good.File(SettingsBlock(1));
    PutInt32(file, 89, -5);
    cases.push_back({"settings offset outside", file, "settings offset"});
  }
  {
    QByteArray file = good.File(SettingsBlock(1));
    // The offset itself lies inside the file, but just 100 bytes follow it where a block has 469.
    PutInt32(file, 89, int(file.size()) - 100);
    cases.push_back({"settings block cut", file, "settings block"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings settings;
    // The block's value would be 8. Finding 6 afterwards shows that a refused file has not touched
    // the caller's settings, even where it carries a block.
    settings.PolygonSides = 6;
    const Loaded loaded = Load(c.file, &settings);
    EXPECT_FALSE(loaded.result);
    EXPECT_TRUE(loaded.result.ErrorText().contains(QLatin1String(c.reason)))
        << loaded.result.ErrorText().toStdString();
    EXPECT_TRUE(loaded.result.ErrorText().contains(QLatin1String("Error detected converting KSD file")));
    EXPECT_EQ(loaded.content.objects.GetSize(), 0);
    EXPECT_EQ(settings.PolygonSides, 6);
  }
}

// A dimension record: points, len(66) = 1, the byte 148 direction, side flag, text.
Data Dimension(CFPoint a, CFPoint b, int direction, int side, QByteArrayView text = {}, int mode = 0) {
  // Text takes 8 bytes of each unit, rounded up: an empty text adds (0 + 7) / 8 = 0 units, one of
  // 20 characters adds 27 / 8 = 3.
  Data d(18 + int(text.size() + 7) / 8);
  d.Point(2, float(a.x), float(a.y))
      .Point(12, float(b.x), float(b.y))
      .Point(22, 50.0F, 50.0F)
      .Single(66, 1.0F);
  // Bytes 142 to 145 read 1, 0, 0, 1. The values within each pair differ, so an exchange of the
  // dimension's two ends shows up in the arrow and extension flags; equal values would hide it.
  d.Byte(142, 1).Byte(143, 0).Byte(144, 0).Byte(145, 1).Byte(148, direction).Byte(158, side);
  d.Byte(157, int(text.size())).Byte(159, mode).Byte(132, 1).Byte(155, 3);
  // Character 7 goes to byte 179 and character 8 to 182: the first two bytes of every unit are
  // left out of the text.
  for (qsizetype i = 0; i < text.size(); ++i)
    d.Byte(int(172 + (i / 8) * 10 + i % 8), text[i]);
  return d;
}

TEST(KsdImport, LinearDimensionPlacement) {
  struct Case {
    CFPoint a, b;
    int direction, side;
    CFPoint third;
    bool swapped;
  };
  // The line's distance is 1, the length set by Dimension. For the points (0, 0) and (4, 2), side
  // 0 puts it one above the higher point, at y = 3, and side 1 one below the lower, at y = -1; x
  // is the middle, 2. With the points given in the other order, side 1 means above, and the flags
  // of the two ends change places.
  const Case cases[] = {
      {{0, 0}, {4, 2}, 2, 0, {2, 3}, false},
      {{0, 0}, {4, 2}, 2, 1, {2, -1}, false},
      {{4, 2}, {0, 0}, 2, 1, {2, 3}, true},
      // Vertical: half the width spreads the line sideways.
      {{0, 0}, {4, 2}, 3, 0, {-1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction * 10 + c.side);
    Writer w;
    w.Record(62, 4, 5, Dimension(c.a, c.b, c.direction, c.side), 2, 3);
    const Loaded loaded = Load(w.File());
    ASSERT_TRUE(loaded.result) << loaded.result.ErrorText().toStdString();
    ASSERT_EQ(loaded.content.objects.GetSize(), 1);
    const auto* dim = dynamic_cast<const CLinDim*>(loaded.content.objects[0]);
    ASSERT_NE(dim, nullptr);
    // The measured points stay in the file's order even in the swapped case; what changes places
    // is the display of the two ends, checked next.
    ExpectPoints(*dim, {c.a, c.b, c.third});
    const DimSettings& s = dim->GetDimSettings();
    EXPECT_EQ(s.ArrowDisplay1, c.swapped ? 0 : 1);
    EXPECT_EQ(s.ArrowDisplay2, c.swapped ? 1 : 0);
    EXPECT_EQ(s.ExtDisplay1, c.swapped ? 1 : 0);
    EXPECT_EQ(s.DimFractionalValue, 2);  // 3 is no fraction
    EXPECT_EQ(dim->GetLayer(), 4);
    EXPECT_EQ(dim->GetColor(), ColorIndexToRGB(5));
    EXPECT_EQ(dim->GetLineType(), 2);
    EXPECT_EQ(dim->GetWidth(), 3);
  }
}

TEST(KsdImport, DimensionTextsByMode) {
  struct Case {
    QByteArray text;
    int mode;
    const char* prefix;
    const char* suffix;
    const char* replacement;
  };
  // Mode 6 parts the text at the carriage return into prefix and suffix and gives neither if there
  // is none. Mode 2 keeps the part before the return, mode 3 the part after it. Mode 1 takes the
  // text as the replacement, with & standing in for an empty one, and mode 0 ignores the text.
  const Case cases[] = {
      {"A\rB", 6, "A", "B", ""},
      {"AB", 6, "", "", ""},
      {"", 1, "", "", "&"},
      {"ABCDEFGHIJKLMNOPQRST", 1, "", "", "ABCDEFGHIJKLMNOPQRST"},  // 8 + 8 + 4 from three units
      {"PRE\rSUF", 2, "PRE", "", ""},
      {"PRE\rSUF", 3, "", "SUF", ""},
      {"X", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Writer w;
    w.Record(62, 0, 1, Dimension({0, 0}, {4, 0}, 2, 0, c.text, c.mode));
    const Loaded loaded = Load(w.File());
    ASSERT_TRUE(loaded.result) << loaded.result.ErrorText().toStdString();
    const auto* dim = dynamic_cast<const CLinDim*>(loaded.content.objects[0]);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->GetPrefix(), QLatin1String(c.prefix));
    EXPECT_EQ(dim->GetSuffix(), QLatin1String(c.suffix));
    EXPECT_EQ(dim->GetOverride(), QLatin1String(c.replacement));
  }
}

TEST(KsdImport, AngularRadialAndLeaderRecords) {
  Writer w;
  Data angular = Dimension({1, 0}, {0, 1}, 2, 0);
  // Later writes win, so this replaces the (50, 50) and the length 1 put in by Dimension: the
  // corner is moved to the origin, the direction is 45 degrees and the distance 2.
  angular.Point(22, 0.0F, 0.0F).Single(62, float(std::numbers::pi / 4)).Single(66, 2.0F);
  w.Record(63, 1, 1, angular);
  // Centre (1, 1) and rim point (4, 5) are 3 and 4 apart along the axes, which makes a radius of
  // 5. In direction 0 and 0.5 beyond the rim, the third point is at x = 1 + 5 + 0.5 = 6.5.
  Data radial = Dimension({1, 1}, {4, 5}, 2, 0);
  radial.Single(62, 0.0F).Single(66, 0.5F);
  // The same data is written twice; the record type alone, 64 or 65, decides between a radius and
  // a diameter.
  w.Record(64, 1, 1, radial);
  w.Record(65, 1, 1, radial);
  // A leader whose shoulder is 0 still gets its third vertex one unit from the elbow.
  w.Record(66, 3, 2, Data(10).Point(2, 0, 0).Point(12, 2, 2).Byte(73, 1).Byte(74, 5).Chars(82, "NOTE1"));
  // Here byte 73 is 0 and the shoulder runs to the left, from the elbow at x = 2 to 1.5; with a 1,
  // as in the leader before, it runs to the right.
  w.Record(66, 3, 2,
           Data(10).Point(2, 0, 0).Point(12, 2, 2).Single(42, 0.5F).Byte(73, 0).Byte(74, 1).Chars(82, "N"));
  const Loaded loaded = Load(w.File());
  ASSERT_TRUE(loaded.result) << loaded.result.ErrorText().toStdString();
  const CDrawObjectArray& objects = loaded.content.objects;
  ASSERT_EQ(objects.GetSize(), 5);
  ASSERT_NE(dynamic_cast<const CAngDim*>(objects[0]), nullptr);
  // The direction is a single: the expected point uses the same one.
  const double angle = float(std::numbers::pi / 4);
  ExpectPoints(*objects[0], {{0, 0}, {1, 0}, {0, 1}, {2 * std::cos(angle), 2 * std::sin(angle)}});
  const auto* rad = dynamic_cast<const CRadDiaDim*>(objects[1]);
  const auto* dia = dynamic_cast<const CRadDiaDim*>(objects[2]);
  ASSERT_TRUE(rad != nullptr && dia != nullptr);
  EXPECT_TRUE(rad->IsRadial());
  EXPECT_FALSE(dia->IsRadial());
  ExpectPoints(*rad, {{1, 1}, {4, 5}, {6.5, 1}});
  const auto* leader = dynamic_cast<const CLeader*>(objects[3]);
  ASSERT_NE(leader, nullptr);
  ExpectPoints(*leader, {{0, 0}, {2, 2}, {3, 2}});
  EXPECT_EQ(leader->GetOverride(), QStringLiteral("NOTE1"));
  ExpectPoints(*objects[4], {{0, 0}, {2, 2}, {1.5, 2}});
}

TEST(KsdImport, LinetypeCodesAboveNineMakeScaledPatterns) {
  CLinetypeMgr linetypes;
  KsdConvert convert;
  convert.scale = 1.0;
  convert.linetypes = &linetypes;
  // Codes up to 9 pass unchanged. Above that the last digit is the pattern and the digits before
  // it the scale, so 20 asks for pattern 0 and gives linetype 0.
  EXPECT_EQ(MapKsdLinetype(4, convert), 4);
  EXPECT_EQ(MapKsdLinetype(20, convert), 0);
  const int number = MapKsdLinetype(23, convert);
  int found = -1;
  // The new linetype is found by a name made from its code, which is also how a second request can
  // meet the first one's entry.
  ASSERT_TRUE(linetypes.FindLinetype(QStringLiteral("KS23"), 0, found));
  EXPECT_EQ(number, found);
  // Pattern 3 at scale 2, in the file's units times the unit scale.
  ASSERT_EQ(linetypes.GetDashCount(number), 2);
  // A positive length is drawn and a negative one is a gap.
  EXPECT_DOUBLE_EQ(linetypes.GetDashLength(number, 0), 1.0);
  EXPECT_DOUBLE_EQ(linetypes.GetDashLength(number, 1), -1.0);
  // Asked again, the same linetype; nothing is added twice.
  const int count = linetypes.GetCount();
  EXPECT_EQ(MapKsdLinetype(23, convert), number);
  EXPECT_EQ(linetypes.GetCount(), count);
  convert.scale = 12.0;
  // Code 35 is pattern 5 at scale 3; in feet its first dash of 0.6 becomes 0.6 * 3 * 12 = 21.6
  // inches.
  const int feet = MapKsdLinetype(35, convert);
  EXPECT_DOUBLE_EQ(linetypes.GetDashLength(feet, 0), 0.6 * 3 * 12.0);
}

TEST(KsdImport, ComponentDefinitionsAndPlacements) {
  Writer w;
  // Coded name: the last character becomes its three digits, upper-cased.
  w.Record(20, 0, 0, Data(2).Byte(10, 5).Chars(11, "door\x07"));
  // Standing between the records 20 and 21, this line belongs to the definition and must not
  // appear among the drawing's objects.
  w.Record(2, 4, 2, Data(2).Point(2, 0, 0).Point(12, 1, 0));
  w.Record(21, 0, 0, Data(1));
  // Plain name keeps its case; a member of type 41 ends it.
  w.Record(30, 0, 0, Data(2).Byte(10, 3).Chars(11, "Box"));
  w.Record(10, 1, 3, Data(2).Point(2, 0, 0).Point(12, 1, 0));
  w.Record(41, 0, 0, Data(1));
  // A placement of 7 units without attribute values resumes after its fifth unit.
  Data place(7);
  // Insertion point (5, 6), scales 2 and 3, a turn of 90 degrees, then the name with its length
  // before it.
  place.Point(2, 5, 6).Single(12, 2.0F).Single(16, 3.0F).Single(22, 90.0F).Byte(30, 3).Chars(31, "Box");
  // Its header announces 7 units, and the announcement stays when the bytes are cut off on the
  // next line. A reader that trusted the count would swallow most of the line record that follows.
  w.Record(32, 2, 0, place);
  w.records.chop(20);  // the two units a short placement does not take
  w.Record(2, 0, 1, Data(2).Point(2, 0, 0).Point(12, 7, 7));
  const QByteArray file = w.File(SettingsBlock(2));  // feet: placements' points scale, their scales do not
  const Loaded loaded = Load(file);
  ASSERT_TRUE(loaded.result) << loaded.result.ErrorText().toStdString();
  const ComponentDefList& definitions = loaded.content.definitions;
  ASSERT_EQ(definitions.GetSize(), 2);
  const CComponentDefinition* door = definitions.Find(QStringLiteral("DOOR007"));
  ASSERT_NE(door, nullptr);
  ASSERT_EQ(door->Members().GetSize(), 1);
  ExpectPoints(*door->Members()[0], {{0, 0}, {1, 0}});  // coded definitions are not scaled
  const CComponentDefinition* box = definitions.Find(QStringLiteral("Box"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->Members().GetSize(), 1);
  ExpectPoints(*box->Members()[0], {{0, 0}, {12, 0}});
  // The placement and the line after it. The line's presence, with 7 feet read as 84 inches,
  // proves that reading went on at the right unit.
  ASSERT_EQ(loaded.content.objects.GetSize(), 2);
  const auto* placed = dynamic_cast<const CComponentPlace*>(loaded.content.objects[0]);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetName(), QStringLiteral("Box"));
  EXPECT_EQ(placed->GetLayer(), 2);
  // 5 and 6 feet in inches.
  ExpectPoints(*placed, {{60, 72}});
  ExpectPoints(*loaded.content.objects[1], {{0, 0}, {84, 84}});
}

TEST(KsdImport, MutatedFilesReadWithoutFault) {
  Writer w;
  w.Record(2, 5, 2, Data(2).Point(2, 0.0F, 0.0F).Point(12, 4.0F, 2.0F));
  w.Record(11, 1, 1, Data(3).Point(2, 1.0F, 0.0F).Point(12, 0.0F, 1.0F).Point(22, -1.0F, 0.0F));
  w.Record(13, 2, 3, Data(3).Point(2, 0, 0).Point(12, 1, 2).Point(22, 3, 0.5F));
  w.Record(22, 7, 6, Data(4).Byte(30, 5).Chars(31, "MAINA"));
  w.Record(24, 8, 9, Data(7).Word(20, 1).Byte(40, 4).Chars(41, "ROMN").Chars(60, "ABCD"));
  w.Record(30, 0, 0, Data(2).Byte(10, 3).Chars(11, "BOX"));
  w.Record(2, 0, 0, Data(2));
  w.Record(31, 0, 0, Data(1));
  w.Record(102, 6, 0, Data(1).Chars(1, "WALLS"));
  w.Record(62, 0, 1, Dimension({0, 0}, {4, 2}, 2, 0, "A\rB", 6));
  w.Record(66, 3, 2, Data(10).Point(12, 2, 2).Byte(74, 5).Chars(82, "NOTE1"));
  const QByteArray seed = w.File(SettingsBlock(3));
  // A fixed seed: this generator's sequence is laid down by the standard, so each run makes the
  // same files and a failure can be repeated.
  std::mt19937 random(58);
  int failed = 0;
  for (int i = 0; i < 1000; ++i) {
    QByteArray file = seed;
    const int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits; ++e) {
      // The remainder needs a file of at least one byte; the loop is left below as soon as a cut
      // has emptied it.
      const auto at = qsizetype(random() % quint32(file.size()));
      switch (random() % 4) {
        case 0:
          file[at] = char(random());
          break;
        case 1:
          // Drops everything from the chosen byte on, so a file may end inside the header, the
          // settings block or a record.
          file.truncate(at);
          break;
        case 2:
          file[at] = char(0xFF);
          break;
        default:
          // Shifts everything behind it by one byte, which puts later records off their 10-byte
          // units, while the other edits leave the remaining bytes in place.
          file.insert(at, char(random()));
          break;
      }
      if (file.isEmpty())
        break;
    }
    Settings settings;
    const Loaded loaded = Load(file, &settings);
    // A refusal must come with a message and without objects. Files that still load are not looked
    // at further; for them it is enough that reading ends without a fault.
    if (!loaded.result) {
      ++failed;
      EXPECT_TRUE(loaded.content.objects.IsEmpty());
      EXPECT_FALSE(loaded.result.ErrorText().isEmpty());
    }
  }
  // The mutations reach both outcomes.
  EXPECT_GT(failed, 0);
  EXPECT_LT(failed, 1000);
}

// Fill and hatch definitions never reach the drawing; their instances do,
// placed by their scale, rotation and point. A hatch keeps the lines the
// file drew, dashed lines made from their period; a period of 0 leaves the
// dashed line out with a report line; an instance of a missing definition
// makes nothing.
TEST(KsdImport, FillAndHatchInstancesArePlacedCopiesOfTheirDefinitions) {
  Writer w;
  // Four lines, each starting where the one before it ended and the last closing the loop, so the
  // group has a boundary that encloses an area of 1.
  const auto square = [&w](int color) {
    w.Record(2, 1, color, Data(2).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 0.0F));
    w.Record(2, 1, color, Data(2).Point(2, 1.0F, 0.0F).Point(12, 1.0F, 1.0F));
    w.Record(2, 1, color, Data(2).Point(2, 1.0F, 1.0F).Point(12, 0.0F, 1.0F));
    w.Record(2, 1, color, Data(2).Point(2, 0.0F, 1.0F).Point(12, 0.0F, 0.0F));
  };
  // Fill 7: a unit square (its members take the group's colour 4).
  w.Record(40, 2, 4, Data(1).Single(6, 7.0F));
  square(9);
  w.Record(41, 0, 0, Data(1));
  // Hatch 3: the square, one line, one dashed line of period 0.25 (dash 0.125), one of period 0.
  w.Record(50, 2, 4, Data(1).Word(0, 4).Single(6, 3.0F));
  // The word at 0 of the group's record is 4, the number of these lines. They form the boundary
  // and do not turn up among the hatch's segments.
  square(9);
  w.Record(2, 1, 9, Data(2).Point(2, 0.0F, 0.5F).Point(12, 1.0F, 0.5F));
  // The 8 gives dashes of 1/8 with a gap as long, a period of 0.25; on a line of length 1 that
  // makes four dashes.
  w.Record(53, 1, 9, Data(3).Byte(3, 1).Byte(4, 1).Single(6, 8.0F).Point(12, 0.0F, 0.25F).Point(22, 1.0F, 0.25F));
  w.Record(53, 1, 9, Data(3).Byte(3, 1).Byte(4, 1).Single(6, 0.0F).Point(12, 0.0F, 0.75F).Point(22, 1.0F, 0.75F));
  w.Record(51, 0, 0, Data(1));
  // Instances: fill 7 scaled 2 at (10, 0); hatch 3 turned 90 degrees at (0, 10); fill 8 is missing.
  w.Record(42, 5, 6, Data(4).Point(2, 10.0F, 0.0F).Single(12, 2.0F).Single(16, 2.0F).Single(26, 7.0F));
  // The rotation at 22 is in degrees and the single at 26 is the number of the definition, 3.
  w.Record(52, 5, 6, Data(4).Point(2, 0.0F, 10.0F).Single(12, 1.0F).Single(16, 1.0F).Single(22, 90.0F).Single(26, 3.0F));
  // No definition carries the number 8, so this instance leaves a report line and no object; it
  // does not make the import fail.
  w.Record(42, 5, 6, Data(4).Single(12, 1.0F).Single(16, 1.0F).Single(26, 8.0F));
  const Loaded loaded = Load(w.File());
  ASSERT_TRUE(loaded.result) << loaded.result.ErrorText().toStdString();
  const CDrawObjectArray& objects = loaded.content.objects;
  ASSERT_EQ(objects.GetSize(), 2) << "the definitions stay out of the drawing; a missing one makes nothing";
  const auto* fill = dynamic_cast<const CFill*>(objects.GetAt(0));
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->GetLayer(), 5);
  // The unit square scaled by 2 on both axes; placed at x = 10 it reaches to 12.
  EXPECT_NEAR(fill->GetArea(), 4.0, 1e-9);
  CFRect box;
  fill->GetExtents(box);
  EXPECT_NEAR(box.left, 10.0, 1e-9);
  EXPECT_NEAR(box.right, 12.0, 1e-9);

  const auto* hatch = dynamic_cast<const CHatch*>(objects.GetAt(1));
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->GetPatternName(), QStringLiteral("*UNKNOWN"));
  EXPECT_NEAR(hatch->GetArea(), 1.0, 1e-9);
  // One line and four dashes of the dashed line, turned about the origin and moved up.
  ASSERT_EQ(hatch->GetSegments().size(), 1u + 4u);
  const CLineSegment2D& line = hatch->GetSegments().front();
  // A turn by 90 degrees takes (x, y) to (-y, x): the line from (0, 0.5) to (1, 0.5) becomes
  // (-0.5, 0) to (-0.5, 1), and the placement adds 10 to y. Moving before turning would land
  // elsewhere.
  EXPECT_NEAR(line.start.x, -0.5, 1e-6);
  EXPECT_NEAR(line.start.y, 10.0, 1e-6);
  EXPECT_NEAR(line.end.x, -0.5, 1e-6);
  EXPECT_NEAR(line.end.y, 11.0, 1e-6);
  // Segment 0 is the full line and the dashes follow it, so this is the second dash.
  const CLineSegment2D& dash = hatch->GetSegments()[2];
  EXPECT_NEAR(std::hypot(dash.end.x - dash.start.x, dash.end.y - dash.start.y), 0.125, 1e-6);
  const QString report = loaded.content.report;
  EXPECT_TRUE(report.contains(QStringLiteral("has no period"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("1 fill or hatch instances name no fill or hatch"))) << report.toStdString();
}

// Group and instance numbers an int cannot hold: each such group is walked
// past (its members make no objects) and each such instance left out, with
// report lines; before, every huge number became the same int, so an
// instance of 7e9 placed the group of 3e9. (A number that is not finite is
// refused with the file.)
TEST(KsdImport, GroupNumbersOutOfRangeSkipTheRecordWithAReportLine) {
  Writer w;
  const auto square = [&w] {
    w.Record(2, 1, 9, Data(2).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 0.0F));
    w.Record(2, 1, 9, Data(2).Point(2, 1.0F, 0.0F).Point(12, 1.0F, 1.0F));
    w.Record(2, 1, 9, Data(2).Point(2, 1.0F, 1.0F).Point(12, 0.0F, 1.0F));
    w.Record(2, 1, 9, Data(2).Point(2, 0.0F, 1.0F).Point(12, 0.0F, 0.0F));
  };
  w.Record(40, 2, 4, Data(1).Single(6, 3e9F));
  square();
  w.Record(41, 0, 0, Data(1));
  w.Record(50, 2, 4, Data(1).Word(0, 4).Single(6, -1e10F));
  square();
  w.Record(51, 0, 0, Data(1));
  // A sound group after the two that are left out: its instance is the one object expected, which
  // shows that the walk past the others stopped at their end records.
  w.Record(40, 2, 4, Data(1).Single(6, 7.0F));
  square();
  w.Record(41, 0, 0, Data(1));
  // All instances share unit scales and the origin, so the type and the number alone decide what
  // becomes of them.
  const auto instance = [&w](int type, float number) {
    w.Record(type, 5, 6, Data(4).Single(12, 1.0F).Single(16, 1.0F).Single(26, number));
  };
  instance(42, 7e9F);
  instance(52, -3e9F);
  instance(52, 1e20F);
  instance(42, 7.0F);
  instance(42, 2147483520.0F);  // the largest single below 2^31: in range, and no group has it
  const Loaded loaded = Load(w.File());
  ASSERT_TRUE(loaded.result) << loaded.result.ErrorText().toStdString();
  ASSERT_EQ(loaded.content.objects.GetSize(), 1) << "only fill 7's instance";
  EXPECT_NE(dynamic_cast<const CFill*>(loaded.content.objects.GetAt(0)), nullptr);
  const QString report = loaded.content.report;
  // The record numbers count data units, not records: the first group takes 2 units for its start,
  // 4 * 3 for the square and 2 for its end, so the hatch group begins at unit 16. Three instances
  // are out of range, 7e9, -3e9 and 1e20, while the one just below 2^31 is counted as naming no
  // group.
  for (const char* line :
       {"Record number 0: a fill group's number is out of range; the group was left out.",
        "Record number 16: a hatch group's number is out of range; the group was left out.",
        "3 fill or hatch instances were left out: their group numbers are out of range.",
        "1 fill or hatch instances name no fill or hatch of the file."})
    EXPECT_TRUE(report.contains(QLatin1String(line))) << line << "\n" << report.toStdString();
}

// Attribute records: the drawing's definitions with their label and value
// pairs, a component's definitions and a placement's values taking the
// drawing's pairs; named views, a later one of a name replacing it.
TEST(KsdImport, AttributesAndNamedViews) {
  // The part shared by attribute records: point, size 0.25 at 16, and the name with its length at
  // 40. Label and value fields begin at 90, so the size of 9 units used for the component leaves
  // no room for pairs.
  const auto attribute = [](int units, const char* name) {
    Data d(units);
    d.Point(2, 1.0F, 2.0F).Single(16, 0.25F).Word(20, 1).Byte(40, int(qstrlen(name))).Chars(41, name);
    return d;
  };
  Writer w;
  // OWNER: pairs (Name, Smith) and (Lot, a value of 14 characters in two units).
  Data owner = attribute(17, "OWNER");
  // Labels and values alternate in fields of 20 bytes. The value of 14 characters runs straight on
  // from one unit into the next, unlike a dimension's text, which skips two bytes in each unit.
  owner.Chars(90, "Name").Chars(110, "Smith").Chars(130, "Lot").Chars(150, "Parcel 12 East");
  w.Record(70, 0, 3, owner);
  // A component with the attribute OWNER, then its placement with the values "Jones", "Lot 7".
  Data group(5);
  group.Byte(10, 3).Chars(11, "BOX");
  w.Record(30, 0, 0, group);
  w.Record(2, 1, 1, Data(2).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 1.0F));
  // Carries the name and no pairs of its own; Name and Lot have to come from the drawing's
  // definition of the same name, which is why that record is written first.
  w.Record(73, 0, 3, attribute(9, "OWNER"));
  w.Record(31, 0, 0, Data(1));
  Data placement(7);
  // The word at 50 is 1, and one attribute record, of type 72, follows the placement.
  placement.Point(2, 5.0F, 5.0F).Single(12, 1.0F).Single(16, 1.0F).Byte(30, 3).Chars(31, "BOX").Word(50, 1);
  w.Record(32, 0, 0, placement);
  Data values = attribute(12, "OWNER");
  // A placement's record holds values alone, 20 bytes apart. Their labels are taken by position
  // from the definition, so Jones goes with Name and Lot 7 with Lot.
  values.Chars(90, "Jones").Chars(110, "Lot 7");
  w.Record(72, 0, 3, values);
  // Two named views of one name and another: the later rectangle wins.
  const auto view = [&w](const char* name, float x) {
    Data d(4);
    // The upper right corner is written first and the lower left second, so left is read from the
    // second point: 100 for the last view.
    d.Point(2, x + 10.0F, 10.0F).Point(12, x, 0.0F).Chars(21, name);
    w.Record(100, 0, 0, d);
  };
  view("NORTH", 0.0F);
  view("SOUTH", 50.0F);
  view("NORTH", 100.0F);
  const Loaded loaded = Load(w.File());
  ASSERT_TRUE(loaded.result) << loaded.result.ErrorText().toStdString();

  ASSERT_EQ(loaded.content.attributeDefinitions.size(), 1u);
  const CAttribute& drawing = loaded.content.attributeDefinitions.front();
  EXPECT_EQ(drawing.GetName(), QStringLiteral("OWNER"));
  ASSERT_EQ(drawing.GetFieldCount(), 2);
  EXPECT_EQ(drawing.GetLabel(0), QStringLiteral("Name"));
  EXPECT_EQ(drawing.GetValue(0), QStringLiteral("Smith"));
  EXPECT_EQ(drawing.GetLabel(1), QStringLiteral("Lot"));
  EXPECT_EQ(drawing.GetValue(1), QStringLiteral("Parcel 12 East"));
  EXPECT_NEAR(drawing.GetSize(), 0.25, 1e-9);

  const CComponentDefinition* box = loaded.content.definitions.Find(QStringLiteral("BOX"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetAttributeDefinitions().size(), 1u);
  EXPECT_EQ(box->GetAttributeDefinitions().front().GetFieldCount(), 2) << "it takes the drawing's pairs";

  ASSERT_EQ(loaded.content.objects.GetSize(), 1);
  const auto* placed = dynamic_cast<const CComponentPlace*>(loaded.content.objects.GetAt(0));
  ASSERT_NE(placed, nullptr);
  ASSERT_EQ(placed->GetAttributes().size(), 1u);
  const CAttribute& onPlacement = placed->GetAttributes().front();
  EXPECT_EQ(onPlacement.GetLabel(0), QStringLiteral("Name"));
  EXPECT_EQ(onPlacement.GetValue(0), QStringLiteral("Jones"));
  EXPECT_EQ(onPlacement.GetValue(1), QStringLiteral("Lot 7"));

  // The later NORTH takes over the entry of the first and keeps its place, so SOUTH remains
  // second.
  ASSERT_EQ(loaded.content.namedViews.size(), 2u);
  EXPECT_EQ(loaded.content.namedViews[0].first, QStringLiteral("NORTH"));
  EXPECT_DOUBLE_EQ(loaded.content.namedViews[0].second.left, 100.0);
  EXPECT_DOUBLE_EQ(loaded.content.namedViews[0].second.top, 10.0);
  EXPECT_EQ(loaded.content.namedViews[1].first, QStringLiteral("SOUTH"));
}

// The reader tells the data unit it reached after each record, rising to the
// last record's end, with the data's units in all.
TEST(KsdImport, ProgressFollowsTheRecords) {
  Writer w;
  for (int i = 0; i < 5; ++i)
    w.Record(2, 1, 1, Data(2).Point(2, 0.0F, 0.0F).Point(12, float(i + 1), 0.0F));
  std::vector<std::pair<qsizetype, qsizetype>> told;
  KsdImportOptions options;
  // The callback holds a reference to the list, which therefore has to outlive the conversion.
  options.progress = [&told](qsizetype unit, qsizetype units) { told.emplace_back(unit, units); };
  Loaded loaded;
  loaded.result = ConvertKsdFile(w.File(), QStringLiteral("a.ksd"), options, loaded.layers, loaded.content,
                                 loaded.outcome);
  ASSERT_TRUE(loaded.result);
  // One call for each record; the end mark behind the last one makes none.
  ASSERT_EQ(told.size(), 5u);
  for (size_t i = 0; i < told.size(); ++i) {
    // A header unit and two data units: the calls tell 3, 6, 9, 12 and 15.
    EXPECT_EQ(told[i].first, qsizetype(3 * (i + 1))) << "each record is 3 units";
    // In whole numbers, greater than the last unit less one means at least 15, so the total is
    // never below the position reached.
    EXPECT_GT(told[i].second, told.back().first - 1);
  }
}

}  // namespace ksd_import_test
