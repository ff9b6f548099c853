// The view's questions about the objects of the layout: the last one, the
// nearest point and the nearest snappable object to a pick with their ties,
// the objects of a kind, an object by its stored index.
#include "app/DrawingTransaction.h"
#include "app/ui/ViewMessages.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "entities/CTextLine.h"
#include "geometry/CFSize.h"
#include "layers/CViewport.h"
#include "support/DocumentTestAccess.h"
#include "config/Palette.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "ViewTestSupport.h"
#include "support/GeometryExpectations.h"
#include "util/EntityTypeCodes.h"

namespace {

// The fixture switches this layer off before any object is added, so what a test puts here is in
// the drawing but not shown.
constexpr int kHiddenLayer = 3;

// Opens an empty view on a fixed window and lets each test fill the drawing through committed
// transactions. The raw pointers its helpers return are the identities that the tests compare with
// the view's answers.
class ViewObjectQueriesTest : public ViewTest {
protected:
  ViewObjectQueriesTest() {
    m_conf.AllLayerEdit = 1;
    m_conf.SnapNonEditLayer = 0;
    m_doc.GetLayerTable().SetDisplayed(kHiddenLayer, false);
    ShowView();
    m_view->SetWorldWindow(CFRect(-10, -15, 30, 15));
    // Read after the window is set. Tests place objects at multiples of this value in world units,
    // so one that changes the window should read it again.
    m_t = m_view->GetPickTolerance();
  }

  // Runs from x = 0 to x = 20, so for a pick at x = 10 the distance is simply the difference in y.
  CDrawObject* Line(double y, int layer = 0) {
    return Add(std::make_unique<CLine>(CFPoint(0, y), CFPoint(20, y), layer, 0, 0, 0));
  }
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction add(m_doc, kUndoAdd);
    CDrawObject* added = add.Add(std::move(object));
    add.Commit();
    return added;
  }
  // The pointer stays usable afterwards: an erased object remains in the drawing's list, and tests
  // still compare with it.
  void Erase(CDrawObject* object) {
    DrawingTransaction erase(m_doc, kUndoErase);
    erase.Erase(object);
    erase.Commit();
  }

  CConfiguration& m_conf = *GetConfiguration();
  // As members, the savers are built before the constructor body writes to these settings; m_conf
  // must stay declared above them because their initializers use it.
  CTemp::Saver<int> m_allLayerEdit{&m_conf.AllLayerEdit};
  CTemp::Saver<int> m_snapNonEdit{&m_conf.SnapNonEditLayer};
  double m_t = 0.0;
};

TEST_F(ViewObjectQueriesTest, TheLastObjectSkipsErasedAndHiddenOnesUnlessAllAreAsked) {
  EXPECT_EQ(m_view->GetLastObject(false), nullptr);
  EXPECT_EQ(m_view->GetLastObject(true), nullptr);
  CDrawObject* shown = Line(0);
  Line(1, kHiddenLayer);
  CDrawObject* erased = Line(2);
  Erase(erased);
  // The list holds shown, hidden, erased in that order. Without the flag the search passes over
  // the last two; with it the very last entry counts.
  EXPECT_EQ(m_view->GetLastObject(false), shown);
  EXPECT_EQ(m_view->GetLastObject(true), erased);
}

TEST_F(ViewObjectQueriesTest, TheNearestPointReachesBeyondThePickTolerance) {
  Line(1.2 * m_t);
  // Nearer to the pick than the shown line, 0.5 tolerances against 1.2, so the answer 1.2 proves
  // that the hidden layer is left out.
  Line(-0.5 * m_t, kHiddenLayer);
  CFPoint nearest;
  ASSERT_EQ(m_view->FindNearestPointOnObjects(CFPoint(10, 0), nearest, {}), 1);
  EXPECT_EQ(nearest, CFPoint(10, 1.2 * m_t));
  EXPECT_EQ(m_view->FindAnyObject(CFPoint(10, 0)), nullptr);
  // Outside the proximity box, or not of a listed type: nothing.
  EXPECT_EQ(m_view->FindNearestPointOnObjects(CFPoint(10, -0.1 * m_t), nearest, {}), 0);
  // The pick before this one was 1.3 tolerances from the line, just out of reach. Here the
  // distance is 1.2 again and the type list does the excluding, so the check has to run before the
  // circle is added.
  EXPECT_EQ(m_view->FindNearestPointOnObjects(CFPoint(10, 0), nearest, {EntityType::kCircle}), 0);
  // The nearer of a line and a circle.
  Add(std::make_unique<CCircle>(CFPoint(10, 1.0 + 0.4 * m_t), CFPoint(10, 0.4 * m_t), 0, 0, 0, 0));
  // The circle has radius 1 and its lowest point at (10, 0.4 * m_t), which beats the line at 1.2 *
  // m_t.
  ASSERT_EQ(m_view->FindNearestPointOnObjects(CFPoint(10, 0), nearest, {}), 1);
  ExpectNearPoint(nearest, CFPoint(10, 0.4 * m_t), 1e-9);
}

TEST_F(ViewObjectQueriesTest, TheNearestSnappableKeepsTheEarlierOfTwoEqualOnes) {
  struct Case {
    const char* title;
    double laterShift;  // world units nearer the pick than the earlier line
    bool laterWins;
  };
  // A gain of 0.00005 doesn't displace the earlier line and a gain of 0.0002 does, so the
  // threshold lies between the two.
  for (const Case& c : {Case{"equal", 0.0, false}, Case{"nearer by 0.00005", 0.00005, false},
                        Case{"nearer by 0.0002", 0.0002, true}}) {
    SCOPED_TRACE(c.title);
    // Empties the drawing, or lines of the case before would compete as earlier candidates.
    DrawingTransaction clear(m_doc, kUndoErase);
    clear.RemoveFrom(0);
    clear.Commit();
    CDrawObject* earlier = Line(0.5 * m_t);
    CDrawObject* later = Line(0.5 * m_t - c.laterShift);
    EXPECT_EQ(m_view->FindNearestSnappable(CFPoint(10, 0)), c.laterWins ? later : earlier);
  }
  // The last case's lines are still there, about 1.1 tolerances from this pick and so out of
  // reach.
  EXPECT_EQ(m_view->FindNearestSnappable(CFPoint(10, -0.6 * m_t)), nullptr);
}

TEST_F(ViewObjectQueriesTest, ObjectsOfAKindAndByStoredIndex) {
  CDrawObject* line = Line(0);
  CDrawObject* circle = Add(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0));
  CDrawObject* hiddenCircle =
      Add(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(2, 0), kHiddenLayer, 0, 0, 0));
  Erase(Add(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(3, 0), 0, 0, 0, 0)));
  CDrawObjectPtrArray found;
  found.Add(line);  // emptied first
  // With the flag off, the circle on the hidden layer is collected too, but not the erased one.
  ASSERT_TRUE(m_view->CollectObjectsOfType(found, EntityType::kCircle, false));
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[0], circle);
  EXPECT_EQ(found[1], hiddenCircle);
  ASSERT_TRUE(m_view->CollectObjectsOfType(found, EntityType::kCircle, true));
  ASSERT_EQ(found.GetSize(), 1);
  EXPECT_FALSE(m_view->CollectObjectsOfType(found, EntityType::kArc, false));
  EXPECT_TRUE(found.IsEmpty());

  CDrawObjectPtrArray all;
  for (CDrawObject* object : {line, circle, hiddenCircle})
    all.Add(object);
  qsizetype index = -1;
  // The search goes by object id from a start position. The circle sits at 1, so a start at 0
  // finds it and a start at 2 is already past it. The return value says whether it was found; the
  // position comes back through index.
  ASSERT_EQ(m_view->FindArrayIndex(index, all, 0, circle->GetObjectId()), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(m_view->FindArrayIndex(index, all, 2, circle->GetObjectId()), 0);
  EXPECT_FALSE(m_view->AnyObjectHighlighted());
}

// Viewports and references go after the other candidates, each kind in its
// order; erased ones, those on layers the command may not edit and text lines
// far outside the window are left out.
TEST_F(ViewObjectQueriesTest, PickCandidatesPutViewportsAndReferencesLast) {
  CDrawObject* xref = Add(std::make_unique<CXRef>(QStringLiteral("/nowhere/B.zqd"), 0, CFSize(1, 1), 0.0, CFPoint()));
  auto border = std::make_unique<CViewport>(COLORREF(0), 0, 0, 0);
  border->SetBorderRect(CFPoint(0, 0), CFPoint(5, 5));
  CDrawObject* viewport = Add(std::move(border));
  CDrawObject* line = Line(1);
  CDrawObject* erased = Line(2);
  Erase(erased);
  CDrawObject* near = Add(std::make_unique<CTextLine>(QStringLiteral("in"), QStringLiteral("MAIN"), 0, 1, CFSize(1, 1),
                                                      0.0, CFPoint(1, 1)));
  CDrawObject* far = Add(std::make_unique<CTextLine>(QStringLiteral("far"), QStringLiteral("MAIN"), 0, 1,
                                                     CFSize(1, 1), 0.0, CFPoint(500, 500)));
  CDrawObject* secondXref =
      Add(std::make_unique<CXRef>(QStringLiteral("/nowhere/C.zqd"), 0, CFSize(1, 1), 0.0, CFPoint(2, 2)));
  CDrawObjectPtrArray candidates;
  for (CDrawObject* object : {xref, viewport, line, erased, near, far, secondXref})
    candidates.Add(object);
  CDrawObjectPtrArray ordered;
  m_view->OrderPickCandidates(candidates, ordered);
  // The viewport goes ahead of the references although xref came before it among the candidates,
  // and xref stays before secondXref. The text at (500, 500) is dropped; the one at (1, 1) is
  // inside the window.
  const std::vector<CDrawObject*> expected{line, near, viewport, xref, secondXref};
  ASSERT_EQ(ordered.GetSize(), qsizetype(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(ordered[qsizetype(i)], expected[i]) << i;

  CDrawObjectPtrArray xrefs;
  ASSERT_TRUE(CVantroView::CollectXRefs(candidates, xrefs));
  ASSERT_EQ(xrefs.GetSize(), 2);
  EXPECT_EQ(xrefs[0], xref);
  EXPECT_EQ(xrefs[1], secondXref);
  CDrawObjectPtrArray viewports;
  // Cleared because the split adds to the arrays it is given: the counts of 1 below stand for one
  // call of each kind, with the line put into neither.
  xrefs.RemoveAll();
  EXPECT_TRUE(CVantroView::SplitViewportsAndXRefs(viewport, viewports, xrefs));
  EXPECT_TRUE(CVantroView::SplitViewportsAndXRefs(xref, viewports, xrefs));
  EXPECT_FALSE(CVantroView::SplitViewportsAndXRefs(line, viewports, xrefs));
  EXPECT_EQ(viewports.GetSize(), 1);
  EXPECT_EQ(xrefs.GetSize(), 1);
}

// "Component find": the view answers a definition by its name, null for an
// unknown one; placements count as populated only with a member to show.
TEST_F(ViewObjectQueriesTest, ComponentsAreFoundByNameAndPopulatedOnesCollected) {
  auto box = std::make_unique<CComponentDefinition>(QStringLiteral("BOX"));
  box->Members().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
  ASSERT_TRUE(m_doc.GetDefinitions().Add(std::move(box)));
  ASSERT_TRUE(m_doc.GetDefinitions().Add(std::make_unique<CComponentDefinition>(QStringLiteral("EMPTY"))));
  CDrawObject* full = Add(std::make_unique<CComponentPlace>(QStringLiteral("BOX"), 0, CFSize(1, 1), 0.0, CFPoint()));
  Add(std::make_unique<CComponentPlace>(QStringLiteral("EMPTY"), 0, CFSize(1, 1), 0.0, CFPoint(3, 3)));
  CDrawObjectPtrArray populated;
  ASSERT_TRUE(m_view->CollectPopulatedComponents(populated, false));
  ASSERT_EQ(populated.GetSize(), 1);
  EXPECT_EQ(populated[0], full);

  for (const auto& [name, expected] : {std::pair{QStringLiteral("BOX"), true}, std::pair{QStringLiteral("NONE"), false}}) {
    CComponentDefinition* found = nullptr;
    // The message carries two addresses, the name to look up and the pointer to fill. It answers 1
    // for BOX and NONE alike, so only the filled pointer tells whether the definition exists.
    EXPECT_EQ(
        m_view->OnViewMessage(ViewMessage::kFindComponentDefinition, reinterpret_cast<std::intptr_t>(&name),
                              reinterpret_cast<std::intptr_t>(&found)),
        1);
    EXPECT_EQ(found != nullptr, expected) << name.toStdString();
    if (found) {
      EXPECT_EQ(found->GetName(), name);
    }
  }
}

}  // namespace
