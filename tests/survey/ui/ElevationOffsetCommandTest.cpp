// The elevation offset: the lowest selected elevation moved to the value typed, or to 0
// with Enter; other objects and refused text move nothing; one Undo puts it back.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/ui/ElevationOffsetCommand.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class ElevationOffsetCommandTest : public testing::Test {
protected:
  ElevationOffsetCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);  // inches: typed values are internal lengths
    m_harness.Set(&CConfiguration::DecimalMode, 1);
  }

  void Fill() {
    m_harness.Objects().DeleteAll();
    CDrawObjectArray faces;
    BuildSurfaceTin(faces, {{0, 0, 100}, {10, 0, 110}, {10, 10, 120}, {0, 10, 105}}, {}, nullptr, {});
    m_harness.Objects().Add(faces.Detach(0));
    m_harness.Objects().Add(faces.Detach(0));
    m_harness.Objects().Add(std::make_unique<CPointObject>(20.0, 0.0, 115.0, 0, 0, 0));
    m_harness.Objects().Add(std::make_unique<CLine>(Point3D{0, 20, 10}, Point3D{5, 20, 11}, 0, 0, 0, 0));
    for (const auto& slot : m_harness.Objects())
      slot->SetHighlighted(true);
  }

  // Every live object's elevations, in drawing order.
  std::vector<double> Elevations() {
    std::vector<double> z;
    for (const auto& slot : m_harness.Objects()) {
      if (slot->IsErased())
        continue;
      std::vector<Point3D> points;
      slot->Get3DPoints(points);
      for (const Point3D& p : points)
        z.push_back(p.z);
    }
    return z;
  }

  ProgramHarness m_harness;
};

TEST_F(ElevationOffsetCommandTest, LowestElevationMovesToTheValue) {
  struct Case {
    const char* typed;  // nullptr: Enter alone
    double shift;
  };
  const Case cases[] = {{"50", -50.0}, {nullptr, -100.0}, {"abc", 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "Enter");
    Fill();
    const std::vector<double> before = Elevations();
    CSelectionElevationCommand command;
    command.AttachToProcessor(m_harness.Processor());
    ASSERT_FALSE(command.Start());
    EXPECT_TRUE(command.GetOptionLine().contains(QStringLiteral("Min: 100")));
    EXPECT_TRUE(command.GetOptionLine().contains(QStringLiteral("Max: 120")));
    if (c.typed)
      command.OnTextInput(QString::fromLatin1(c.typed));
    else
      command.OnEnterKey();
    // Faces (4 + 4 vertices) and the point move; the line (the last two) does not.
    // Changed objects come after the others, so the elevations are compared sorted.
    std::vector<double> expected = before;
    for (size_t i = 0; i + 2 < expected.size(); ++i)
      expected[i] += c.shift;
    std::vector<double> after = Elevations();
    std::sort(expected.begin(), expected.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, expected);
    if (c.shift != 0.0) {
      ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
      EXPECT_EQ(Elevations(), before);
    }
  }
}

}  // namespace
