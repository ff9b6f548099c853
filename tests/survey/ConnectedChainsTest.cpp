// Picks on line work: the vertex and survey point tests, and the chain of
// connected lines collected from a pick, starting at the picked end.
#include "survey/ConnectedChains.h"

#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "support/GeometryExpectations.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

namespace connected_chains_test {

// Checks which lines are gathered into a chain from a pick, and what counts as a hit on a vertex
// or survey point. The fixture fills one drawing array with lines, and a helper turns the
// collected pieces into pairs of end points, so that both order and direction can be compared.
const CFPoint P1(0, 0), P2(10, 0), P3(10, 10), P4(20, 10);

class ConnectedChainsTest : public testing::Test {
protected:
  CLine* AddLine(CFPoint a, CFPoint b, int layer = 0) {
    m_objects.Add(std::make_unique<CLine>(a, b, layer, 0, 0, 0));
    // The array owns the line; the returned pointer is only borrowed, for changes such as marking
    // it erased.
    return static_cast<CLine*>(m_objects.GetAt(m_objects.GetSize() - 1));
  }
  std::vector<std::pair<CFPoint, CFPoint>> Chain(const CFPoint& pick) {
    CDrawObjectArray out;
    std::vector<std::pair<CFPoint, CFPoint>> ends;
    // Any result other than 1 yields an empty list, which is how a pick that misses shows up.
    if (CollectConnectedChain(m_objects, m_context.Layers(), out, pick, 0.5) == 1) {
      for (const auto& piece : out)
        ends.emplace_back(piece->StartPoint(), piece->EndPoint());
    }
    return ends;
  }

  SettingsSnapshot m_snapshot;
  TestDrawObjectContext m_context;
  // Declared after the context it refers to, so it is constructed later and destroyed earlier.
  ScopedDrawObjectContext m_scope{m_context};
  CDrawObjectArray m_objects;
};

TEST_F(ConnectedChainsTest, TheChainStartsAtThePickedEnd) {
  AddLine(P1, P2);
  AddLine(P3, P2);  // drawn the other way
  AddLine(P3, P4);
  AddLine(CFPoint(50, 50), CFPoint(60, 50));  // touches nothing
  using Ends = std::vector<std::pair<CFPoint, CFPoint>>;
  // The pick lies near the far end of the third line, so the walk starts there and each piece is
  // turned to begin where the previous one ended.
  EXPECT_EQ(Chain(CFPoint(19, 10)), (Ends{{P4, P3}, {P3, P2}, {P2, P1}}));
  EXPECT_EQ(Chain(CFPoint(1, 0)), (Ends{{P1, P2}, {P2, P3}, {P3, P4}}));
  // The pick is 0.2 off the line, within the tolerance of 0.5.
  EXPECT_EQ(Chain(CFPoint(55, 50.2)), (Ends{{CFPoint(50, 50), CFPoint(60, 50)}}));
  EXPECT_TRUE(Chain(CFPoint(30, 30)).empty());
  // The drawing's own lines are copied, never turned.
  EXPECT_EQ(m_objects.GetAt(1)->StartPoint(), P3);
}

TEST_F(ConnectedChainsTest, AnErasedPieceBreaksTheChain) {
  AddLine(P1, P2);
  AddLine(P2, P3)->MarkErased(1);
  AddLine(P3, P4);
  // The erased line was the only link, so a pick on either side finds just its own line.
  EXPECT_EQ(Chain(CFPoint(1, 0)).size(), 1u);
  EXPECT_EQ(Chain(CFPoint(19, 10)).size(), 1u);
}

TEST_F(ConnectedChainsTest, VerticesAndSurveyPointsAtALocation) {
  GetSettingValues()->SnapNonEditLayer = 1;
  AddLine(P1, P2);
  AddLine(CFPoint(30, 0), CFPoint(40, 0), 5);
  m_context.Layers().SetDisplayed(5, false);
  EXPECT_FALSE(IsAtVisibleVertex(m_objects, m_context.Layers(), CFPoint(30, 0)));  // on a hidden layer
  auto point = std::make_unique<CPointObject>(P3, 0, 0, 0);
  point->SetPointNumber(QStringLiteral("7"));
  // Taken before the move, since the unique_ptr is empty afterwards.
  CPointObject* raw = point.get();
  m_objects.Add(std::move(point));
  EXPECT_TRUE(IsAtVisibleVertex(m_objects, m_context.Layers(), CFPoint(10, 0.00005)));
  EXPECT_FALSE(
      IsAtVisibleVertex(m_objects, m_context.Layers(), CFPoint(10, 0.0001)));  // exactly the tolerance away
  // Starts out non-null so the failed search has to reset it. A line ends at the searched
  // location, but no survey point lies there.
  CPointObject* found = raw;
  EXPECT_FALSE(FindSurveyPointAt(m_objects, P2, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(FindSurveyPointAt(m_objects, CFPoint(10, 10.00001), found));
  EXPECT_EQ(found, raw);
}

}  // namespace connected_chains_test
