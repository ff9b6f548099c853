// The document's going to a named view or a survey point, through the view of
// the program harness: a view name wins over a point number, a point keeps
// the zoom or takes a twentieth of the drawing, and a circle a fiftieth of
// the window wide is flashed around it on the first displayed layer.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "drawing/NamedViews.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace go_to_view_or_point_test {

// The setting is written in the constructor's body, after the harness member has been built, and
// is back at 0 before the harness is destroyed.
class GoToViewOrPointTest : public testing::Test {
protected:
  GoToViewOrPointTest() { WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1); }
  ~GoToViewOrPointTest() override { WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0); }

  // A drawing 400 by 300 with survey points 12 at (100, 50) and 7 at (30, 40).
  void AddDrawing() {
    DrawingTransaction change = m_h.Document().BeginTransaction(kUndoAdd);
    change.Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(400.0, 300.0), 0, RGB(0, 0, 0), 0, 0));
    for (const auto& [number, at] : {std::pair{"12", CFPoint(100.0, 50.0)}, std::pair{"7", CFPoint(30.0, 40.0)}}) {
      auto point = std::make_unique<CPointObject>(at.x, at.y, 0.0, 0, RGB(0, 0, 0), 0);
      point->SetPointNumber(QString::fromLatin1(number));
      change.Add(std::move(point));
    }
    // ASSERT leaves only this helper; the test that called it goes on and then fails on its own
    // checks as well.
    ASSERT_GT(change.Commit().level, 0);
  }
  CFRect Window() { return m_h.View().GetVisibleWorldRect(); }
  static void ExpectRect(const CFRect& got, const CFRect& want) {
    EXPECT_NEAR(got.left, want.left, 1e-9);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-9);
    EXPECT_NEAR(got.right, want.right, 1e-9);
    EXPECT_NEAR(got.top, want.top, 1e-9);
  }

  ProgramHarness m_h;
};

TEST_F(GoToViewOrPointTest, AViewNameWinsOverAPointNumber) {
  AddDrawing();
  // The view takes the name of an existing point. Had the point won, the window would be centred
  // on (100, 50) instead.
  StoreNamedView(m_h.Document().GetNamedViews(true), QStringLiteral("12"), CFRect(200.0, 0.0, 240.0, 30.0), true);
  m_h.Document().GoToViewOrPoint(QStringLiteral("12"));
  ExpectRect(Window(), CFRect(200.0, 0.0, 240.0, 30.0));
  EXPECT_TRUE(m_h.View().GetTemporaryObjects().empty());
}

TEST_F(GoToViewOrPointTest, APointInAWideWindowGetsATwentiethOfTheDrawingAndAFlashedCircle) {
  AddDrawing();
  m_h.ShowWorld(CFRect(0.0, 0.0, 400.0, 300.0));
  m_h.Document().GoToViewOrPoint(QStringLiteral("12"));
  // Half the drawing is not wider than the window: 0.025 of the extents each way.
  const CFRect extents = m_h.Document().GetExtents();
  // The extents are asked of the document, not assumed. At 400 by 300 the window would run from
  // (90, 42.5) to (110, 57.5), 20 by 15.
  ExpectRect(Window(), CFRect(100.0 - extents.Width() * 0.025, 50.0 - extents.Height() * 0.025,
                              100.0 + extents.Width() * 0.025, 50.0 + extents.Height() * 0.025));
  ASSERT_EQ(m_h.View().GetTemporaryObjects().size(), 1U);
  const auto* circle = dynamic_cast<const CCircle*>(m_h.View().GetTemporaryObjects().front().get());
  ASSERT_NE(circle, nullptr);
  // The radius is measured on the new window, not the one before the jump: with a width of 20 it
  // is 0.4, where the old 400 would give 8.
  EXPECT_NEAR(circle->GetRadius(), Window().Width() / 50.0, 1e-12);
  EXPECT_EQ(circle->Vertex(0), CFPoint(100.0, 50.0));
  EXPECT_EQ(circle->GetLayer(), m_h.Document().GetLayerTable().FirstDisplayedLayer());
  EXPECT_EQ(circle->GetColor(), COLORREF(0));
  EXPECT_EQ(circle->GetWidth(), 2);
  // The view's list owns the circle, so the pointer above must not be used from here on.
  m_h.View().ClearTemporaryObjects();
  EXPECT_TRUE(m_h.View().GetTemporaryObjects().empty());
}

TEST_F(GoToViewOrPointTest, APointInANarrowWindowKeepsTheZoom) {
  AddDrawing();
  // Half the drawing, about 200, is wider than this window of 40, so its size is kept and only its
  // centre moves: 30 plus or minus 20 and 40 plus or minus 15 give (10, 25) to (50, 55).
  m_h.ShowWorld(CFRect(0.0, 0.0, 40.0, 30.0));
  m_h.Document().GoToViewOrPoint(QStringLiteral("7"));
  ExpectRect(Window(), CFRect(10.0, 25.0, 50.0, 55.0));
  EXPECT_EQ(m_h.View().GetTemporaryObjects().size(), 1U);
}

TEST_F(GoToViewOrPointTest, AnUnknownNameSaysSoOnlyWhileTheSurveyCommandsAreShown) {
  AddDrawing();
  m_h.ShowWorld(CFRect(0.0, 0.0, 40.0, 30.0));
  const CFRect before = Window();
  QStringList prompts;
  // Connected after the drawing and the window are set up, so the list holds only what the jumps
  // below say.
  QObject::connect(&m_h.View(), &CVantroView::PromptChanged, [&prompts](const QString& text) { prompts.append(text); });
  m_h.Document().GoToViewOrPoint(QStringLiteral("99"));
  ExpectRect(Window(), before);
  EXPECT_EQ(prompts, QStringList{QStringLiteral("Pt Num 99 not found")});

  // With the setting off, even point 12, which exists, is not gone to: the window stays, no circle
  // appears and the count of prompts remains at 1. The setting governs the whole search for
  // points, not just the message.
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0);
  m_h.Document().GoToViewOrPoint(QStringLiteral("12"));
  m_h.Document().GoToViewOrPoint(QStringLiteral("nothing"));
  ExpectRect(Window(), before);
  EXPECT_EQ(prompts.size(), 1);
  EXPECT_TRUE(m_h.View().GetTemporaryObjects().empty());
}

TEST_F(GoToViewOrPointTest, ZvGoesToOnePointAfterAnotherWithTheCircle) {
  AddDrawing();
  m_h.ShowWorld(CFRect(0.0, 0.0, 40.0, 30.0));
  m_h.TypeCommand(QStringLiteral("ZV"));
  // The carriage return ends the number, as the Enter key would.
  m_h.Type(QStringLiteral("7\r"));
  m_h.ProcessEvents();
  ExpectRect(Window(), CFRect(10.0, 25.0, 50.0, 55.0));
  EXPECT_EQ(m_h.View().GetTemporaryObjects().size(), 1U);
  ASSERT_NE(m_h.Processor().GetCurrentCommand(), nullptr) << "it stays for the next number";
  m_h.Type(QStringLiteral("12\r"));
  m_h.ProcessEvents();
  // The second jump starts from the window the first one left, still 40 by 30, so the zoom is kept
  // again: 100 plus or minus 20 and 50 plus or minus 15.
  ExpectRect(Window(), CFRect(80.0, 35.0, 120.0, 65.0));
  // The circle around point 7 is still in the list; a new jump adds its own and doesn't replace
  // it.
  EXPECT_EQ(m_h.View().GetTemporaryObjects().size(), 2U);
  m_h.PressEscape();
  m_h.View().ClearTemporaryObjects();
}

}  // namespace go_to_view_or_point_test
