// The font placement: the box of its character definition scaled, turned and
// moved, the whole character cell on request, nothing for an unknown name.
#include "entities/CFontPlacement.h"

#include "entities/CFontChar.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/FontServices.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace font_placement_test {

// Builds a one-character font on disk, loads it through the font services and checks how
// placements of that character measure, map and clone. The fixture must write the font file before
// it loads the list, and the list before the font, since placements find their definition by name
// in those shared services. The last test needs no glyph and checks the runtime classes and the
// kern group.
class CFontPlacementTest : public ::testing::Test {
protected:
  // KERN has one character, "A", a stroke from (0, 0.2) to (0.5, 0.7).
  CFontPlacementTest() : m_scope(m_context) {
    auto font = std::make_unique<CNativeFont>(QStringLiteral("KERN"));
    auto definition = std::make_unique<CFontChar>();
    definition->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.2), CFPoint(0.5, 0.7), 0, 0, 0, 0), true);
    font->SetChar('A', std::move(definition));
    // The trailing slash matters below, where the file name is appended directly to this string.
    const QString folder = m_folder.path() + QLatin1Char('/');
    font->WriteFile(folder + QStringLiteral("KERN.zqf"));
    m_fonts.GetFontsList().Load(folder);
    m_fonts.GetCharTable().EnsureFontLoaded(QStringLiteral("KERN"), folder);
  }

  TestDrawObjectContext m_context;
  // Built from m_context, so it must stay declared after it: members are initialised in
  // declaration order and destroyed in reverse.
  ScopedDrawObjectContext m_scope;
  QTemporaryDir m_folder;
  ScopedFontServices m_fonts;
};

TEST_F(CFontPlacementTest, ExtentsAreTheDefinitionsBoxPlaced) {
  CFTransform shift;
  shift.Translate(CFPoint(0, 10));
  struct Case {
    const char* name;
    CFPoint position;
    float angle;
    CFSize scale;
    CFTransform t;
    bool fullCell;
    CFRect expected;
  };
  // The glyph box is (0, 0.2) to (0.5, 0.7). Scale comes first, then the turn, then the move: y
  // 0.2 * 3 + 4 = 4.6. A quarter turn sends (x, y) to (-y, x), so x runs from 1 - 0.7 to 1 - 0.2.
  // The whole cell keeps the width of 0.5 but spans heights 0 to 1, giving (3, 4) to (4, 7).
  const Case cases[] = {
      {"as defined", {0, 0}, 0.0f, {1, 1}, CFTransform(), false, {0, 0.2, 0.5, 0.7}},
      {"moved and scaled", {3, 4}, 0.0f, {2, 3}, CFTransform(), false, {3, 4.6, 4, 6.1}},
      {"a quarter turn", {1, 1}, float(kPi / 2), {1, 1}, CFTransform(), false, {0.3, 1, 0.8, 1.5}},
      {"the whole cell", {3, 4}, 0.0f, {2, 3}, CFTransform(), true, {3, 4, 4, 7}},
      {"then mapped", {0, 0}, 0.0f, {1, 1}, shift, false, {0, 10.2, 0.5, 10.7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is the font followed by the character code in three decimal digits: 065 is 'A'.
    const CFontPlacement placement(c.position, c.angle, QStringLiteral("KERN065"), c.scale);
    ExpectNearRect(placement.GetCellExtentsXf(c.t, c.fullCell), c.expected, 1e-6);
    if (c.fullCell)
      continue;
    CFRect r;
    placement.GetExtentsXf(r, c.t);
    ExpectNearRect(r, c.expected, 1e-6);
  }

  // Unknown names measure as nothing.
  for (const char* name : {"KERN066", "GONE065"}) {
    const CFontPlacement placement({3, 4}, 0.0f, QLatin1String(name), {1, 1});
    EXPECT_TRUE(placement.GetCellExtentsXf(CFTransform(), true).IsEmpty()) << name;
  }
}

TEST_F(CFontPlacementTest, ClonesCarryThePlacement) {
  CFontPlacement placement({3, 4}, 0.5f, QStringLiteral("KERN065"), {2, 3});
  placement.SetLayer(7);
  const auto copy = placement.Clone();
  const auto* copied = dynamic_cast<const CFontPlacement*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetPosition(), CFPoint(3, 4));
  EXPECT_EQ(copied->GetPlacementAngle(), 0.5f);
  EXPECT_EQ(copied->GetDefinitionName(), QStringLiteral("KERN065"));
  EXPECT_EQ(copied->GetScale(), CFSize(2, 3));
  EXPECT_EQ(copied->GetLayer(), 7);
}

TEST_F(CFontPlacementTest, TheKerningClassesAreMadeByNameOnlyAndTheGroupKeepsNothing) {
  for (const char* name : {"CFontPlacement", "CKernGroup"}) {
    SCOPED_TRACE(name);
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
    ASSERT_NE(runtimeClass, nullptr);
    // An object list creates entity classes only.
    EXPECT_EQ(runtimeClass->m_category, ClassCategory::plain);
    const std::unique_ptr<CObject> made = runtimeClass->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), runtimeClass);
  }

  CKernGroup group;
  group.Records().resize(2);
  group.Records()[1].m_name = QStringLiteral("A");
  EXPECT_NE(group.Records()[0].WorkBuffer(), group.Records()[1].WorkBuffer());
  EXPECT_EQ(group.Clone(), nullptr);
  EXPECT_TRUE(StoreBytes([&](CArchive& ar) { group.Serialize(ar); }).isEmpty());
  CFRect extents;
  group.GetExtentsXf(extents, CFTransform());
  EXPECT_EQ(extents, CFRect());
  CFTransform shift;
  shift.Translate(CFPoint(5, 5));
  // A group that obeyed the shift by (5, 5) would answer (6, 6) below.
  group.SetVertex(0, CFPoint(1, 1));
  group.Transform(shift);
  EXPECT_EQ(group.Vertex(0), CFPoint(1, 1));
}

}  // namespace font_placement_test
