// The entity kind table as data: every row's code, every kind's stated
// export, and the kind sets and numbers that filters and commands read from
// it, pinned as they were when each still listed its own kinds. The walk over
// objects of every kind is tests/commands/EntityKindAnswersTest.cpp.
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityKinds.h"
#include "formats/DWGExportKinds.h"
#include "objectgeometry/ObjectOrder.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace EntityKindsTest {

// One row as the table states it, for the walks below.
struct Row {
  int code;
  std::string className;
  EntityMaker maker;
  std::string name;
  DWGExportKinds::ExportFunction exporter;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
#define TV_KIND(Code, Class, Maker, Name, Draw, Export, ...) \
  rows.push_back({EntityType::Code, #Class, &EntityMakers::Maker, Name, &DWGExportKinds::Export});
#include "entities/EntityKinds.def"
#undef TV_KIND
  return rows;
}

// The codes where the answer holds, among the codes the pinned sets were
// taken from: the kinds up to the text table, 0 and -1. A kind added later
// is walked by the object walk, not by these sets.
template <class Answer>
std::set<int> CodesWhere(Answer answer) {
  std::set<int> codes;
  for (int code = -1; code <= EntityType::kTextTable; ++code) {
    if (answer(EntityKindOf(code)))
      codes.insert(code);
  }
  return codes;
}

}  // namespace EntityKindsTest

namespace kinds = EntityKindsTest;

TEST(EntityKindsTest, EveryRowHasItsOwnCodeOnce) {
  std::set<int> seen;
  for (const kinds::Row& row : kinds::Rows()) {
    EXPECT_TRUE(seen.insert(row.code).second) << row.code;
    EXPECT_EQ(EntityKindOf(row.code).code, row.code);
    EXPECT_EQ(std::string(EntityKindOf(row.code).className), row.className);
  }
  // Every code from the point to the last row has a row.
  for (int code = EntityType::kPoint; code <= kLastKindCode; ++code)
    EXPECT_TRUE(seen.count(code)) << code;
  EXPECT_GE(kLastKindCode, EntityType::kTextTable);
  // The factory and the object list know the stored kinds: built ones and
  // those not built yet, never the text table.
  int lastStored = 0;
  for (const kinds::Row& row : kinds::Rows()) {
    const bool stored = row.maker != &EntityMakers::NoMaker || row.className == "NotBuilt";
    EXPECT_EQ(IsKnownTypeCode(row.code), stored) << row.code;
    if (stored)
      lastStored = std::max(lastStored, row.code);
  }
  EXPECT_EQ(kLastTypeCode, lastStored);
  for (int code : {kFirstTypeCode - 1, kLastKindCode + 1})
    EXPECT_FALSE(IsKnownTypeCode(code)) << code;
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) { return IsKnownTypeCode(kind.code); }),
            (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

// A code without a row answers as every unknown kind did before the table.
TEST(EntityKindsTest, CodesWithoutARowAnswerAsUnknownKinds) {
  for (int code : {-1, 0, kLastKindCode + 1}) {
    const EntityKindRow& kind = EntityKindOf(code);
    EXPECT_EQ(kind.code, 0) << code;
    EXPECT_STREQ(kind.name, "") << code;
    EXPECT_FALSE(kind.IsBuilt()) << code;
    EXPECT_FALSE(kind.curve) << code;
    EXPECT_TRUE(kind.chain) << code;
    EXPECT_EQ(kind.splineOrder, 0) << code;
    EXPECT_TRUE(kind.componentMember) << code;
    EXPECT_TRUE(kind.characterStroke) << code;
    EXPECT_EQ(kind.draw, KindDraw::Plain) << code;
    EXPECT_EQ(kind.areaChords, 1024) << code;
    EXPECT_EQ(kind.macroKind, 0) << code;
    EXPECT_EQ(kind.cutLine, KindCutLine::NoBase) << code;
  }
}

TEST(EntityKindsTest, BuiltKindsAreThoseWithAMaker) {
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) { return kind.IsBuilt(); }),
            (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

TEST(EntityKindsTest, KindsNotBuiltMakeNothing) {
  for (const kinds::Row& row : kinds::Rows()) {
    if (row.maker != &EntityMakers::NoMaker)
      continue;
    EXPECT_EQ(CreateDrawObject(row.code), nullptr) << row.code;
    EXPECT_EQ(row.maker(), nullptr) << row.code;
  }
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) { return kind.code != 0 && !kind.IsBuilt(); }),
            (std::set<int>{25}));
}

TEST(EntityKindsTest, OnlyKindsMadeAboveTakeARegisteredMaker) {
  const DrawObjectMaker maker = [] { return std::unique_ptr<CDrawObject>(); };
  // A kind of the factory's own, a kind not built and codes without a row keep what they had.
  for (int code : {EntityType::kLine, EntityType::kTextTable, 0, 99})
    EXPECT_FALSE(RegisterDrawObjectMaker(code, maker)) << code;
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) { return kind.IsMadeAbove(); }),
            (std::set<int>{EntityType::kComponentPlacement, EntityType::kRasterImage, EntityType::kViewport,
                           EntityType::kOleObject, EntityType::kExternalReference}));
}

TEST(EntityKindsTest, NamesByTypeCode) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {0, ""},          {1, "Point"},    {2, "Line"},       {6, "Curve"},       {10, "Rad Dim"},
      {11, "Dia Dim"},  {12, "Leader"},  {16, "Quadratic"}, {18, "Bitmap"},     {20, "Elliptical Arc"},
      {21, "OLE Object"}, {22, "XRef"},  {23, "Leader"},    {24, "MText"},      {25, ""},
      {kLastKindCode + 1, ""}, {-1, ""},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(EntityKindName(c.code), c.name) << c.code;
}

TEST(EntityKindsTest, EveryKindStatesItsExport) {
  for (const kinds::Row& row : kinds::Rows()) {
    EXPECT_NE(row.exporter, nullptr) << row.code;
    EXPECT_EQ(DWGExportKinds::ExporterOf(row.code), row.exporter) << row.code;
  }
  // Kinds not built say so; a built kind always goes out, at worst as its pieces.
  for (const kinds::Row& row : kinds::Rows()) {
    if (row.maker != &EntityMakers::NoMaker) {
      EXPECT_NE(row.exporter, &DWGExportKinds::NotExported) << row.code;
    }
  }
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) {
              return DWGExportKinds::ExporterOf(kind.code) == &DWGExportKinds::NotExported;
            }),
            (std::set<int>{}));
  // Codes without a row are exploded, as every unknown kind was.
  EXPECT_EQ(DWGExportKinds::ExporterOf(0), &DWGExportKinds::ExportExploded);
  EXPECT_EQ(DWGExportKinds::ExporterOf(kLastKindCode + 1), &DWGExportKinds::ExportExploded);
  const std::pair<int, DWGExportKinds::ExportFunction> writers[] = {
      {1, &DWGExportKinds::ExportPoint},          {4, &DWGExportKinds::ExportSplineSpan},
      {8, &DWGExportKinds::ExportLinearDimension}, {11, &DWGExportKinds::ExportDiameterDimension},
      {12, &DWGExportKinds::ExportExploded},       {14, &DWGExportKinds::ExportHatch},
      {16, &DWGExportKinds::ExportSplineSpan},     {24, &DWGExportKinds::ExportExploded},
  };
  for (const auto& [code, writer] : writers)
    EXPECT_EQ(DWGExportKinds::ExporterOf(code), writer) << code;
}

// The kind sets as each filter listed them before it read the table.
TEST(EntityKindsTest, KindSetsAreThoseTheFiltersListed) {
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.curve; }), (std::set<int>{2, 3, 4, 5, 6, 13, 16, 19, 20}));
  // The kinds a chain selection skips.
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return !k.chain; }),
            (std::set<int>{1, 5, 7, 8, 9, 10, 11, 13, 14, 15, 17, 23}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.splineOrder == 4; }), (std::set<int>{4}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.splineOrder == 3; }), (std::set<int>{16}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.splineOrder != 0 && k.splineOrder != 3 && k.splineOrder != 4; }),
            std::set<int>{});
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return !k.componentMember; }), (std::set<int>{19, 21, 22}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return !k.characterStroke; }),
            (std::set<int>{8, 9, 10, 11, 17, 19, 23}));
}

// The numbers and rules commands once chose by a switch on the type code.
TEST(EntityKindsTest, CommandNumbersAreThoseTheCommandsListed) {
  // The points an area's boundary asks of each kind's polyline.
  const std::pair<int, int> chords[] = {{1, 1024}, {2, 2}, {3, 3013}, {4, 1024}, {5, 5113}, {6, 1024}, {20, 1024}};
  for (const auto& [code, count] : chords)
    EXPECT_EQ(EntityKindOf(code).areaChords, count) << code;
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.areaChords != 1024; }), (std::set<int>{2, 3, 5}));
  // The macro language's kind numbers.
  const std::pair<int, int> numbers[] = {
      {1, 1},   {2, 2},   {3, 11},  {4, 14},  {5, 10},  {6, 13},  {7, 32},  {8, 62},  {9, 63},
      {10, 65}, {11, 64}, {12, 0},  {13, 12}, {14, 42}, {15, 52}, {16, 4},  {17, 24}, {18, 0},
      {19, 0},  {20, 17}, {21, 0},  {22, 0},  {23, 66}, {24, 0},  {25, 0},
  };
  for (const auto& [code, number] : numbers)
    EXPECT_EQ(EntityKindOf(code).macroKind, number) << code;
  // The bases of a target area's cut line.
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.cutLine == KindCutLine::Along; }), (std::set<int>{2}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.cutLine == KindCutLine::Towards; }),
            (std::set<int>{1, 3}));
}

// The edit command's editor per kind, the kinds the duplicate search
// compares and what a double click starts, as the commands once listed them.
TEST(EntityKindsTest, EditorsDuplicatesAndDoubleClicksAreThoseTheCommandsListed) {
  const std::pair<int, quint32> editors[] = {
      {EntityType::kComponentPlacement, CommandIds::kMG}, {EntityType::kLinearDimension, CommandIds::kUG},
      {EntityType::kAngularDimension, CommandIds::kUG},   {EntityType::kRadialDimension, CommandIds::kUG},
      {EntityType::kDiameterDimension, CommandIds::kUG},  {EntityType::kLeader, CommandIds::kUG},
      {EntityType::kFill, CommandIds::kFG},               {EntityType::kHatch, CommandIds::kHG},
      {EntityType::kTextLine, CommandIds::kQE},           {EntityType::kMultiLineText, CommandIds::kDotMTE},
      {EntityType::kViewport, CommandIds::kDotVPED},
  };
  for (int code = -1; code <= kLastKindCode + 1; ++code) {
    quint32 expected = CommandIds::kCG;  // the general change for every other kind and for no kind
    for (const auto& [kind, editor] : editors) {
      if (kind == code)
        expected = editor;
    }
    EXPECT_EQ(EntityKindOf(code).editor, expected) << code;
  }
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.duplicate == KindDuplicate::Sound; }),
            (std::set<int>{EntityType::kLine, EntityType::kArc, EntityType::kCircle, EntityType::kEllipse,
                           EntityType::kEllipticalArc, EntityType::kBezier, EntityType::kParabola,
                           EntityType::kComplexCurve, EntityType::kRasterImage, EntityType::kViewport,
                           EntityType::kOleObject, EntityType::kLinearDimension}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.duplicate == KindDuplicate::Always; }),
            (std::set<int>{EntityType::kTextLine, EntityType::kMultiLineText, EntityType::kTextTable}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.doubleClick == KindDoubleClick::QuickEdit; }),
            (std::set<int>{EntityType::kLinearDimension, EntityType::kAngularDimension, EntityType::kRadialDimension,
                           EntityType::kDiameterDimension, EntityType::kLeader, EntityType::kTextLine}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.doubleClick == KindDoubleClick::OwnEditor; }),
            (std::set<int>{EntityType::kComponentPlacement, EntityType::kRasterImage, EntityType::kViewport}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.doubleClick == KindDoubleClick::Open; }),
            std::set<int>{EntityType::kOleObject});
  for (int code : {-1, 0, kLastKindCode + 1}) {
    EXPECT_EQ(EntityKindOf(code).duplicate, KindDuplicate::Never) << code;
    EXPECT_EQ(EntityKindOf(code).doubleClick, KindDoubleClick::Menu) << code;
  }
}

// The polyline segments and chord factors each kind's class once answered.
TEST(EntityKindsTest, PolylineSegmentsAndChordFactorsAreThoseTheKindsAnswered) {
  const std::pair<int, int> segments[] = {{EntityType::kArc, 24},     {EntityType::kCircle, 24},
                                          {EntityType::kEllipse, 75}, {EntityType::kEllipticalArc, 75},
                                          {EntityType::kParabola, 20}};
  const std::pair<int, double> chords[] = {{EntityType::kBezier, 6.0},         {EntityType::kEllipse, 32.0},
                                           {EntityType::kEllipticalArc, 32.0}, {EntityType::kParabola, 6.0},
                                           {EntityType::kComplexCurve, 8.0}};
  for (int code = -1; code <= kLastKindCode + 1; ++code) {
    int expectedSegments = 32;
    for (const auto& [kind, count] : segments)
      expectedSegments = kind == code ? count : expectedSegments;
    double expectedChord = 12.0;
    for (const auto& [kind, factor] : chords)
      expectedChord = kind == code ? factor : expectedChord;
    EXPECT_EQ(EntityKindOf(code).polylineSegments, expectedSegments) << code;
    EXPECT_EQ(EntityKindOf(code).chordFactor, expectedChord) << code;
  }
}

TEST(EntityKindsTest, DrawingRulesAreThoseTheLoopListed) {
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.DrawRules().ownPens; }),
            (std::set<int>{7, 8, 9, 10, 11, 17, 19, 22, 23, 24}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.DrawRules().testInputEach; }), (std::set<int>{7, 15, 17}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.DrawRules().placeholder == KindPlaceholder::Never; }),
            (std::set<int>{1, 17}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.DrawRules().placeholder == KindPlaceholder::PixelOnly; }),
            (std::set<int>{2, 4, 7, 16}));
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& k) { return k.draw == KindDraw::Placement; }), (std::set<int>{7}));
}

TEST(EntityKindsTest, FiltersAskNothingOfNoObject) {
  EXPECT_FALSE(IsCurveObject(nullptr));
}