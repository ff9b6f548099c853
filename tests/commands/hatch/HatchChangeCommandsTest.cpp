// The hatch and fill change commands and the hatch origin through the
// program harness: values that differ among the selection stay each
// object's own, a size sets both scales, conversions both ways, a common
// origin, and one undo level that gives the originals back.
#include "support/AreaCommandTestBase.h"

#include "commands/hatch/HatchChangeCommands.h"
#include "config/Palette.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "util/EntityTypeCodes.h"

namespace hatch_change_commands_test {

// Two squares side by side are selected with fixed clicks, and a change command then runs on both.
// Options typed into the running command collect the new values, and a final Enter applies them to
// the whole selection. Results are read through Live(), which skips erased objects, so the same
// call gives the changed objects after a command and the originals after an undo. The second
// pattern belongs to a pattern table outside the fixture, so it is added before each test and
// removed after it.
class HatchChangeCommandsTest : public AreaCommandTestBase {
protected:
  HatchChangeCommandsTest() {
    CHatchPattern second(QStringLiteral("AREATEST2"));
    ParsePatLine(second, QStringLiteral("90, 0,0, 0,0.5"));
    // Clears an entry of the same name first, so that the table holds the pattern once.
    GetHatchPatterns()->RemoveByName(second.GetName());
    GetHatchPatterns()->Add(second);
  }
  ~HatchChangeCommandsTest() override { GetHatchPatterns()->RemoveByName(QStringLiteral("AREATEST2")); }
  // A copy would remove the pattern from the table when destroyed, while the other fixture still
  // needs it.
  HatchChangeCommandsTest(const HatchChangeCommandsTest&) = delete;
  HatchChangeCommandsTest& operator=(const HatchChangeCommandsTest&) = delete;

  // A square of side 6 with its lower left corner at x, 2.
  template <class T>
  T* AddSquareArea(double x) {
    auto area = std::make_unique<T>();
    const CFPoint corners[] = {{x, 2}, {x + 6, 2}, {x + 6, 8}, {x, 8}};
    // The remainder joins the last corner to the first: for i = 3 the side runs from corner 3 to
    // corner 0.
    for (int i = 0; i < 4; ++i)
      area->AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4], 0, 0, 0, 0));
    // Comes after the loop because the sides form a closed loop only when all four are there.
    area->AssembleLoops();
    // Colour 1 differs from the colours the tests expect afterwards (3, 4 and 6), so a change that
    // did nothing cannot pass for one that worked.
    area->SetColor(ColorIndexToRGB(1));
    return static_cast<T*>(AddObject(std::move(area)));
  }
  CHatch* AddSquareHatch(double x, const char* pattern) {
    CHatch* hatch = AddSquareArea<CHatch>(x);
    hatch->SetName(QString::fromLatin1(pattern));
    return hatch;
  }
  // The live objects of the kind, in drawing order.
  std::vector<CDrawObject*> Live(int type) {
    std::vector<CDrawObject*> out;
    for (const auto& object : m_harness.Objects()) {
      // An erased object can still be in the list, and counting it would mix originals with their
      // replacements.
      if (!object->IsErased() && object->GetTypeCode() == type)
        out.push_back(object.get());
    }
    return out;
  }
  void SelectSquaresAndRun(const char* code) {
    m_harness.TypeCommand(QString::fromLatin1(code));
    // The clicks fall in the middle of squares placed at x = 2 and x = 10, which cover 2 to 8 and
    // 10 to 16. A test that calls this has to put its areas there. The Enter after them ends the
    // selection, and the change command then waits for options.
    m_harness.Click({5, 5});
    m_harness.Click({13, 5});
    m_harness.Type(QStringLiteral("\r"));
    m_harness.ProcessEvents();
  }
};

TEST_F(HatchChangeCommandsTest, ASizeSetsBothScalesAndADifferingPatternStaysEachHatchsOwn) {
  AddSquareHatch(2, "AREATEST");
  AddSquareHatch(10, "AREATEST2");
  const int level = Level();
  SelectSquaresAndRun("HG");
  auto* change = dynamic_cast<CSelectionHatchChangeCommand*>(Running());
  ASSERT_NE(change, nullptr);
  // The dashes stand for a value that differs among the selected hatches. Left as it is, each
  // hatch keeps its own pattern, which the loop below checks.
  EXPECT_EQ(change->GetPattern(), QStringLiteral("--------"));
  EXPECT_TRUE(change->GetPrompt().startsWith(QStringLiteral("_[P]attern()  si[Z]e(")));
  m_harness.Type(QStringLiteral("Z"));
  EXPECT_TRUE(change->GetPrompt().startsWith(QStringLiteral("Enter Hatch Scale> ")));
  // This entry ends the scale prompt, and the one after it applies the change.
  m_harness.TypeCommand(QStringLiteral("3"));
  m_harness.TypeCommand(QString());
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CDrawObject*> hatches = Live(EntityType::kHatch);
  ASSERT_EQ(hatches.size(), 2u);
  const QString patterns[] = {QStringLiteral("AREATEST"), QStringLiteral("AREATEST2")};
  for (int i = 0; i < 2; ++i) {
    const auto* hatch = static_cast<const CHatch*>(hatches[size_t(i)]);
    EXPECT_EQ(hatch->GetPatternName(), patterns[i]);
    EXPECT_EQ(hatch->GetScaleX(), 3.0);
    EXPECT_EQ(hatch->GetScaleY(), 3.0);
    EXPECT_FALSE(hatch->GetSegments().empty()) << "new lines at once";
    // The originals were highlighted while selected, and that must not carry over to the result.
    EXPECT_FALSE(hatch->IsHighlighted());
  }
  // Two hatches changed, yet a single undo takes back both.
  EXPECT_EQ(Level(), level + 1);
  m_harness.TypeCommand(QStringLiteral("OO"));
  // AddSquareHatch sets no scale, so 1.0 is what the hatches had before the change.
  for (CDrawObject* hatch : Live(EntityType::kHatch))
    EXPECT_EQ(static_cast<const CHatch*>(hatch)->GetScaleX(), 1.0);
  EXPECT_EQ(Level(), level);
}

TEST_F(HatchChangeCommandsTest, HatchesBecomeFillsAndFillsHatchesWithTheSettings) {
  AddSquareHatch(2, "AREATEST");
  AddSquareHatch(10, "AREATEST");
  SelectSquaresAndRun("HG");
  m_harness.Type(QStringLiteral("F"));
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Hatch Change converting to Fill"));
  m_harness.TypeCommand(QString());
  m_harness.ProcessEvents();
  ASSERT_EQ(Live(EntityType::kHatch).size(), 0u);
  std::vector<CDrawObject*> fills = Live(EntityType::kFill);
  ASSERT_EQ(fills.size(), 2u);
  for (CDrawObject* fill : fills) {
    EXPECT_EQ(fill->GetColor(), ColorIndexToRGB(3)) << "the fill colour setting";
    // The boundary goes over to the new type unchanged: 6 by 6 is 36.
    EXPECT_NEAR(fill->GetArea(), 36.0, 1e-9);
  }

  // And back: the fills take the hatch settings, the colour typed last.
  SelectSquaresAndRun("FG");
  ASSERT_NE(dynamic_cast<CSelectionFillChangeCommand*>(Running()), nullptr);
  // "H" brings in all the hatch settings, so it has to come before the colour, which then replaces
  // one of them. The first hatches had scale 1, so the 2.0 below can only come from the settings.
  m_harness.Type(QStringLiteral("H"));
  m_harness.Type(QStringLiteral("C"));
  m_harness.TypeCommand(QStringLiteral("6"));
  m_harness.TypeCommand(QString());
  m_harness.ProcessEvents();
  ASSERT_EQ(Live(EntityType::kFill).size(), 0u);
  const std::vector<CDrawObject*> hatches = Live(EntityType::kHatch);
  ASSERT_EQ(hatches.size(), 2u);
  for (CDrawObject* object : hatches) {
    const auto* hatch = static_cast<const CHatch*>(object);
    EXPECT_EQ(hatch->GetPatternName(), QStringLiteral("AREATEST"));
    EXPECT_EQ(hatch->GetScaleX(), 2.0);
    EXPECT_EQ(hatch->GetAngle(), 0.25);
    EXPECT_EQ(hatch->GetColor(), ColorIndexToRGB(6));
    EXPECT_FALSE(hatch->GetSegments().empty());
  }
}

TEST_F(HatchChangeCommandsTest, FillColourAndACommonOriginChangeCopies) {
  AddSquareArea<CFill>(2);
  AddSquareArea<CFill>(10);
  SelectSquaresAndRun("FG");
  m_harness.Type(QStringLiteral("C"));
  m_harness.TypeCommand(QStringLiteral("4"));
  m_harness.TypeCommand(QString());
  m_harness.ProcessEvents();
  for (CDrawObject* fill : Live(EntityType::kFill))
    EXPECT_EQ(fill->GetColor(), ColorIndexToRGB(4));

  // The new hatches go where the fills lie, and the same clicks must not find the fills.
  m_harness.Objects().DeleteAll();
  AddSquareHatch(2, "AREATEST");
  AddSquareHatch(10, "AREATEST");
  SelectSquaresAndRun("HG");
  auto* change = dynamic_cast<CSelectionHatchChangeCommand*>(Running());
  ASSERT_NE(change, nullptr);
  // "O" works as a switch: it asks for a point, clears the origin once there is one, and asks
  // again the third time.
  m_harness.Type(QStringLiteral("O"));
  EXPECT_TRUE(change->IsPointStep());
  m_harness.TypeCommand(QStringLiteral("1,1"));
  EXPECT_TRUE(change->HasOrigin());
  m_harness.Type(QStringLiteral("O"));
  EXPECT_FALSE(change->HasOrigin()) << "typed again it clears the origin";
  m_harness.Type(QStringLiteral("O"));
  m_harness.TypeCommand(QStringLiteral("1,1"));
  m_harness.TypeCommand(QString());
  m_harness.ProcessEvents();
  for (CDrawObject* object : Live(EntityType::kHatch)) {
    const auto* hatch = static_cast<const CHatch*>(object);
    ASSERT_TRUE(hatch->HasOrigin());
    // The origin 1,1 lies outside both squares, so neither hatch could have it from its own
    // corner.
    EXPECT_EQ(hatch->GetEffectiveOrigin(), CFPoint(1, 1));
  }
}

TEST_F(HatchChangeCommandsTest, AnUnknownPatternBlocksTheChangeUntilOneIsChosen) {
  CHatch* unknown = AddSquareHatch(2, kUnknownHatchName);
  AddSquareHatch(10, "AREATEST");
  const int level = Level();
  // Queued before the run because the question comes up inside SelectSquaresAndRun, when the
  // command starts.
  m_boxes.QueueAnswer(IDNO);  // the question at start: no hatch list
  SelectSquaresAndRun("HG");
  auto* change = dynamic_cast<CSelectionHatchChangeCommand*>(Running());
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 1u) << "the question about the converted hatch";
  // The unknown pattern typed as the one to set: Enter refuses and says so.
  m_harness.Type(QStringLiteral("P"));
  m_harness.TypeCommand(QStringLiteral("*unknown"));
  m_harness.TypeCommand(QString());
  // The refused Enter keeps the same command open, and the second box is its message.
  EXPECT_EQ(Running(), change);
  EXPECT_EQ(m_boxes.Shown().size(), 2u);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  // Escape drops the run without an undo level, so the level taken at the start also serves for
  // the second run.
  EXPECT_EQ(Level(), level);
  EXPECT_FALSE(unknown->IsErased());

  // A pattern chosen: both hatches take it.
  m_boxes.QueueAnswer(IDNO);
  SelectSquaresAndRun("HG");
  m_harness.Type(QStringLiteral("P"));
  // Typed in lower case, but found under the upper-case name.
  m_harness.TypeCommand(QStringLiteral("areatest2"));
  m_harness.TypeCommand(QString());
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  for (CDrawObject* hatch : Live(EntityType::kHatch))
    EXPECT_EQ(static_cast<CHatch*>(hatch)->GetPatternName(), QStringLiteral("AREATEST2"));
  EXPECT_EQ(Level(), level + 1);
}

TEST_F(HatchChangeCommandsTest, HatchOriginTakesOneHatchAndRefusesOtherObjects) {
  // The line runs at y = 12, above the square's top at 8, so a click on it cannot hit the hatch.
  AddLine({1, 12}, {8, 12});
  AddSquareHatch(2, "AREATEST");
  const int level = Level();
  m_harness.TypeCommand(QStringLiteral("HO"));
  ASSERT_NE(Running(), nullptr);
  m_harness.Click({4, 12});
  // The step shows what is expected next: 0 is the pick of a hatch, 1 its origin point.
  EXPECT_EQ(Running()->GetStep(), 0) << "not a hatch: the first step again";
  m_harness.Click({5, 5});
  EXPECT_EQ(Running()->GetStep(), 1);
  m_harness.TypeCommand(QStringLiteral("3,3"));
  EXPECT_EQ(Running(), nullptr);
  auto* hatch = dynamic_cast<CHatch*>(Live(EntityType::kHatch).front());
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->GetEffectiveOrigin(), CFPoint(3, 3));
  EXPECT_EQ(Level(), level + 1);
  m_harness.TypeCommand(QStringLiteral("OO"));
  // Undo brings back the hatch as drawn, which had no origin of its own.
  EXPECT_FALSE(static_cast<CHatch*>(Live(EntityType::kHatch).front())->HasOrigin());
}

}  // namespace hatch_change_commands_test
