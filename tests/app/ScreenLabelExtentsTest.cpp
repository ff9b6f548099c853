// The count zoom all asks of a drawing's screen-sized point labels is kept
// between questions: after each kind of change (points added, erased, moved,
// relabelled, taken back in the same step, an erase undone, a layer hidden) the
// answer is the one a count from scratch gives, and the change shows in it.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace screen_label_extents_test {

constexpr int kFarLayer = 7;

struct Answer {
  bool screen = false;
  CFRect fixed;
  CFRect reach;
  friend bool operator==(const Answer&, const Answer&) = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
  return out << a.screen << " fixed " << a.fixed.left << "," << a.fixed.bottom << "," << a.fixed.right << ","
             << a.fixed.top << " reach " << a.reach.left << "," << a.reach.bottom << "," << a.reach.right << ","
             << a.reach.top;
}

// Public: the cases' changes reach the drawing through the fixture.
class ScreenLabelExtentsTest : public testing::Test {
public:
  ~ScreenLabelExtentsTest() override { m_context.SetCurrentDocument(nullptr); }

  // A fresh drawing for each case.
  void NewDrawing() {
    m_context.SetCurrentDocument(nullptr);
    m_document = std::make_unique<CVantroDoc>();
    m_context.SetCurrentDocument(m_document.get());
  }
  CVantroDoc& Doc() { return *m_document; }

  static QByteArray Labels(bool screen, int layer) {
    F2FVars vars;
    vars.LabelLayer.fill(layer);
    vars.UseScreenSizeText = screen ? 1 : 0;
    vars.TextScaleFactor = 1.0;
    vars.LabelSize = screen ? std::array<double, 4>{0.15, 0.15, 0.15, 0.15}
                            : std::array<double, 4>{2.0, 2.0, 2.0, 2.0};
    return CPointObject::LabelSettingsBytes(vars.ToRecord());
  }

  static std::unique_ptr<CPointObject> Point(double x, double y, int number, bool screen, int layer = 4) {
    auto point = std::make_unique<CPointObject>(x, y, 100.0, layer, RGB(255, 255, 0), 0);
    point->SetPointNumber(QString::number(number));
    point->SetDescription(QStringLiteral("SHOT"));
    point->StoreLabelSettings(true, Labels(screen, layer), QStringLiteral("Main"), QString());
    return point;
  }

  // A grid of points labelled in the world, a few with screen-sized labels
  // among them, and a far one of each kind on a layer of its own.
  void Place() {
    DrawingTransaction change = Doc().BeginTransaction(kUndoAdd);
    change.SetPointNumbersChecked();
    int number = 1;
    for (int i = 0; i < 400; ++i, ++number)
      change.Add(Point((i % 20) * 3.0, (i / 20) * 3.0, number, i % 97 == 5));
    m_farWorld = change.Add(Point(500.0, 400.0, number++, false, kFarLayer));
    m_farScreen = change.Add(Point(-300.0, -200.0, number++, true, kFarLayer));
    change.Commit();
    m_next = number;
  }

  Answer Ask() {
    Answer a;
    a.screen = Doc().GetScreenLabelExtents(a.fixed, a.reach);
    return a;
  }

  // The count from scratch: the kept one forgotten with the extents.
  Answer Counted() {
    Doc().InvalidateExtents();
    return Ask();
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
  SettingsSnapshot m_settings;
  std::unique_ptr<CVantroDoc> m_document;
  CDrawObject* m_farWorld = nullptr;
  CDrawObject* m_farScreen = nullptr;
  int m_next = 0;
};

TEST_F(ScreenLabelExtentsTest, EveryChangeGivesTheAnswerOfACountFromScratch) {
  using Step = std::function<void(ScreenLabelExtentsTest&)>;
  struct Case {
    const char* name;
    Step change;
    Step before;  // a step the drawing takes before it is asked first
  };
  const auto add = [](double x, double y, bool screen) {
    return [=](ScreenLabelExtentsTest& t) {
      DrawingTransaction change = t.Doc().BeginTransaction(kUndoAdd);
      change.Add(Point(x, y, t.m_next++, screen));
      change.Commit();
    };
  };
  const auto erase = [](CDrawObject* ScreenLabelExtentsTest::*which) {
    return [=](ScreenLabelExtentsTest& t) {
      DrawingTransaction change = t.Doc().BeginTransaction(kUndoErase);
      change.Erase(t.*which);
      change.Commit();
    };
  };
  const Case cases[] = {
      {"a far point labelled in the world added", add(900.0, 20.0, false), {}},
      {"a far point of screen-sized labels added", add(20.0, 900.0, true), {}},
      {"the far point labelled in the world erased", erase(&ScreenLabelExtentsTest::m_farWorld), {}},
      {"the far point of screen-sized labels erased", erase(&ScreenLabelExtentsTest::m_farScreen), {}},
      {"the far point moved in",
       [](ScreenLabelExtentsTest& t) {
         DrawingTransaction change = t.Doc().BeginTransaction(kUndoChange);
         change.Modify(t.m_farWorld, Point(10.0, 10.0, 401, false, kFarLayer));
         change.Commit();
       },
       {}},
      {"the far point's labels sized on the screen",
       [](ScreenLabelExtentsTest& t) {
         DrawingTransaction change = t.Doc().BeginTransaction(kUndoChange);
         change.Modify(t.m_farWorld, Point(500.0, 400.0, 401, true, kFarLayer));
         change.Commit();
       },
       {}},
      {"the far points taken back and a near one added in one step",
       [](ScreenLabelExtentsTest& t) {
         DrawingTransaction change = t.Doc().BeginTransaction(kUndoAdd);
         change.Remove(t.m_farWorld);
         change.Remove(t.m_farScreen);
         change.Add(Point(1.0, 1.0, t.m_next++, false));
         change.Add(Point(2.0, 1.0, t.m_next++, false));
         change.Commit();
       },
       {}},
      {"an erase of the far point undone",
       [](ScreenLabelExtentsTest& t) { ASSERT_TRUE(t.Doc().UndoLastLevel(false)); },
       erase(&ScreenLabelExtentsTest::m_farWorld)},
      {"the far points' layer hidden",
       [](ScreenLabelExtentsTest& t) { t.Doc().GetLayerTable().SetDisplayed(kFarLayer, false); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDrawing();
    Place();
    if (c.before)
      c.before(*this);
    const Answer before = Ask();
    ASSERT_TRUE(before.screen);
    ASSERT_EQ(Ask(), before) << "asked again";
    c.change(*this);
    const Answer kept = Ask();
    const Answer counted = Counted();
    EXPECT_EQ(kept, counted);
    EXPECT_NE(counted, before) << "the change shows in the answer";
  }
}

// The count made a piece at a time, as "ZA" makes it with the window
// answering between pieces, is the count from scratch, also when a layer is
// hidden between two pieces (the count starts again).
TEST_F(ScreenLabelExtentsTest, ACountMadeAPieceAtATimeIsTheCountFromScratch) {
  for (const bool hideBetween : {false, true}) {
    SCOPED_TRACE(hideBetween ? "a layer hidden between pieces" : "pieces alone");
    NewDrawing();
    Place();
    Doc().InvalidateExtents();
    int calls = 0;
    qsizetype done = 0;
    qsizetype last = 0;
    while (!Doc().CountScreenLabelsOn(50, done)) {
      ++calls;
      ASSERT_LT(calls, 100) << "the count comes to an end";
      EXPECT_GT(done, 0);
      if (hideBetween && calls == 2)
        Doc().GetLayerTable().SetDisplayed(kFarLayer, false);
      else if (!(hideBetween && calls == 3)) {
        EXPECT_GT(done, last) << "each piece goes on";
      }
      last = done;
    }
    EXPECT_GT(calls, 3) << "counted in pieces";
    EXPECT_EQ(done, Doc().GetObjectCount());
    qsizetype again = 0;
    EXPECT_TRUE(Doc().CountScreenLabelsOn(1, again)) << "the count holds once made";
    const Answer pieced = Ask();
    EXPECT_EQ(pieced, Counted());
  }
}

}  // namespace screen_label_extents_test
