// The point command: one point object at the typed or clicked point with the
// current properties, an elevation only when it is not 0, and Escape adds nothing.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/draw/CPointCommand.h"
#include "entities/CPointObject.h"

#include <gtest/gtest.h>

namespace {

class PointCommandTest : public testing::Test {
protected:
  PointCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::LineColor, COLORREF(0x0000aa));
    m_harness.Set(&CConfiguration::LineType, 2);
  }

  CPointCommand* Running() { return dynamic_cast<CPointCommand*>(m_harness.Processor().GetCurrentCommand()); }

  ProgramHarness m_harness;
};

TEST_F(PointCommandTest, ATypedPointPlacesOnePointObjectAndEnds) {
  m_harness.TypeCommand(QStringLiteral("PO"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter point> "));
  m_harness.Type(QStringLiteral("3.5,-2\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  auto* point = dynamic_cast<CPointObject*>(m_harness.Objects().GetAt(0));
  ASSERT_NE(point, nullptr);
  CFPoint at = point->Vertex(0);
  EXPECT_DOUBLE_EQ(at.x, 3.5);
  EXPECT_DOUBLE_EQ(at.y, -2.0);
  EXPECT_EQ(point->GetColor(), COLORREF(0x0000aa));
  EXPECT_EQ(point->GetLineType(), 2);
  EXPECT_EQ(point->GetLayer(), GetConfiguration()->CurrentLayer);
  EXPECT_EQ(point->GetUndoLevel(), 1);
}

TEST_F(PointCommandTest, OnlyAnElevationAwayFromZeroIsStored) {
  const struct {
    double z;
    double stored;
  } cases[] = {{12.5, 12.5}, {0.0000005, 0.0}, {-3.0, -3.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QStringLiteral("PO"));
    ASSERT_NE(Running(), nullptr);
    Running()->OnPoint3D(Point3D{1.0, 2.0, c.z});
    ASSERT_EQ(m_harness.ObjectCount(), before + 1);
    Point3D vertex;
    m_harness.Objects().GetAt(before)->Get3DVertex(vertex, 0);
    EXPECT_DOUBLE_EQ(vertex.z, c.stored);
    m_harness.PressEscape();
  }
}

TEST_F(PointCommandTest, EscapeBeforeThePointAddsNothing) {
  m_harness.TypeCommand(QStringLiteral("PO"));
  m_harness.MoveTo({2.0, 2.0});
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_FALSE(m_harness.IsModified());
}

}  // namespace
