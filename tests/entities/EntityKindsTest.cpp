// The entity kind table: every built kind's maker, class and name, every
// kind's stated export, and the kind sets that the filters read from it,
// pinned as they were when each filter still listed its own kinds.
#include "components/ComponentCreation.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityKinds.h"
#include "formats/DWGExportKinds.h"
#include "objectgeometry/ObjectOrder.h"
#include "objectgeometry/SplineExport.h"
#include "util/ObjectTypeNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// The code a made object answers: old-form leaders are read as leaders.
int LiveCode(int code) {
  return code == EntityType::kOldLeader ? EntityType::kLeader : code;
}

// Calls the check with each built kind's row and a new object of it, made by
// the factory as a drawing's reader makes it. Further per-kind checks (a
// report, a snap answer) go into a check of their own passed here.
void ForEachBuiltKind(const std::function<void(const Row&, CDrawObject&)>& check) {
  for (const Row& row : Rows()) {
    if (row.maker == &EntityMakers::NoMaker)
      continue;
    SCOPED_TRACE(row.name + " (" + std::to_string(row.code) + ")");
    std::unique_ptr<CDrawObject> object = CreateDrawObject(row.code);
    ASSERT_NE(object, nullptr);
    check(row, *object);
  }
}

// The codes where the answer holds, among the codes the pinned sets were
// taken from: the kinds up to the text table, 0 and -1. A kind added later
// is walked by the checks above, not by these sets.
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
  }
}

TEST(EntityKindsTest, BuiltKindsAreMadeWithTheirCodeClassAndName) {
  kinds::ForEachBuiltKind([](const kinds::Row& row, CDrawObject& object) {
    EXPECT_EQ(object.GetTypeCode(), kinds::LiveCode(row.code));
    EXPECT_EQ(std::string(object.GetRuntimeClass()->m_className), row.className);
    EXPECT_FALSE(row.name.empty());
    EXPECT_EQ(GetObjectTypeName(&object).toStdString(), row.name);
    // The maker in the table is the factory's, unless a class above gives it.
    if (row.maker != &EntityMakers::MadeAbove) {
      std::unique_ptr<CDrawObject> direct = row.maker();
      ASSERT_NE(direct, nullptr);
      EXPECT_EQ(direct->GetRuntimeClass(), object.GetRuntimeClass());
    }
  });
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) { return kind.IsBuilt(); }),
            (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 23, 24}));
}

TEST(EntityKindsTest, KindsNotBuiltMakeNothing) {
  for (const kinds::Row& row : kinds::Rows()) {
    if (row.maker != &EntityMakers::NoMaker)
      continue;
    EXPECT_EQ(CreateDrawObject(row.code), nullptr) << row.code;
    EXPECT_EQ(row.maker(), nullptr) << row.code;
  }
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) { return kind.code != 0 && !kind.IsBuilt(); }),
            (std::set<int>{18, 21, 22, 25}));
}

TEST(EntityKindsTest, OnlyKindsMadeAboveTakeARegisteredMaker) {
  const DrawObjectMaker maker = [] { return std::unique_ptr<CDrawObject>(); };
  // A kind of the factory's own, a kind not built and codes without a row keep what they had.
  for (int code : {EntityType::kLine, EntityType::kRasterImage, EntityType::kTextTable, 0, 99})
    EXPECT_FALSE(RegisterDrawObjectMaker(code, maker)) << code;
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) { return kind.IsMadeAbove(); }),
            (std::set<int>{EntityType::kComponentPlacement, EntityType::kViewport}));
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
    if (row.maker != &EntityMakers::NoMaker)
      EXPECT_NE(row.exporter, &DWGExportKinds::NotExported) << row.code;
  }
  EXPECT_EQ(kinds::CodesWhere([](const EntityKindRow& kind) {
              return DWGExportKinds::ExporterOf(kind.code) == &DWGExportKinds::NotExported;
            }),
            (std::set<int>{18, 21, 22}));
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

// The filters themselves answer from the table for real objects.
TEST(EntityKindsTest, FiltersAnswerFromTheTable) {
  kinds::ForEachBuiltKind([](const kinds::Row& row, CDrawObject& object) {
    const EntityKindRow& kind = EntityKindOf(kinds::LiveCode(row.code));
    EXPECT_EQ(IsCurveObject(&object), kind.curve);
    EXPECT_EQ(CanBeComponentMember(object), kind.componentMember);
  });
  EXPECT_FALSE(IsCurveObject(nullptr));
}

TEST(EntityKindsTest, SplineKindsExportTheirControlPoints) {
  kinds::ForEachBuiltKind([](const kinds::Row& row, CDrawObject& object) {
    const int order = EntityKindOf(row.code).splineOrder;
    while (object.GetVertexCount() < std::max(order, 1))
      object.AddVertex(CFPoint(object.GetVertexCount(), 1.0));
    const std::unique_ptr<NurbsCurveData> data = BezierToNurbs(&object);
    ASSERT_EQ(data != nullptr, order != 0);
    if (data) {
      EXPECT_EQ(data->m_order, order);
      EXPECT_EQ(data->m_controlCount, order);
      EXPECT_EQ(data->m_knots.size(), size_t(2 * order));
    }
  });
}
