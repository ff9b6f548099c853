// The view's paint through the points' level-of-detail index: the picture is
// the full walk's pixel for pixel (one look or several, other objects among
// the points, hidden layers, highlights, zoomed out, in and panned), the
// objects it visits at zoom all are bounded by the screen, and it follows
// the drawing's changes: a load is filed as it joins, a few objects added
// later are taken in without filing the drawing again. A key typed during
// a sliced paint, after "ZA" or a pan too, is handled before it ends.
#include "ViewTestSupport.h"

#include "app/DrawingTransaction.h"
#include "app/PointPaintIndex.h"
#include "app/ui/ViewCommandView.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "support/DocumentTestAccess.h"
#include "support/SettingsSnapshot.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>

namespace view_point_paint_index_test {

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// What a case puts among the points.
struct Drawing {
  const char* name;
  bool twoColours = false;  // every third point another colour
  bool lines = false;       // a line after every 500th point, and a point drawn on top
  bool hiddenLayer = false; // every fifth point on a hidden layer
  bool highlighted = false; // one point highlighted
};

class ViewPointPaintIndexTest : public ViewTest {
protected:
  ViewPointPaintIndexTest() {
    GetConfiguration()->DisplayPoints = 1;
    GetConfiguration()->PointSize = 6;
    GetConfiguration()->Highlight = 1;
  }

  // columns x rows labelled points spacing apart, numbered apart.
  void AddPoints(int columns, int rows, double spacing, const Drawing& drawing) {
    F2FVars vars;
    vars.TextScaleFactor = 1.0;
    vars.LabelSize = {2.0, 2.0, 2.0, 2.0};
    const QByteArray record = CPointObject::LabelSettingsBytes(vars.ToRecord());
    CDrawObjectArray& objects = DocumentTestAccess::Objects(m_doc);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const int n = row * columns + column + 1;
        const COLORREF colour = drawing.twoColours && n % 3 == 0 ? kCyan : kYellow;
        const int layer = drawing.hiddenLayer && n % 5 == 0 ? 9 : 4;
        auto point = std::make_unique<CPointObject>(column * spacing, row * spacing, 100.0, layer, colour, 0);
        point->SetPointNumber(QString::number(n));
        point->StoreLabelSettings(true, record, QStringLiteral("Main"), QString());
        if (drawing.highlighted && n == columns * rows / 2)
          point->SetHighlighted(true);
        objects.Add(std::move(point));
        if (drawing.lines && n % 500 == 0)
          objects.Add(std::make_unique<CLine>(CFPoint(0.0, row * spacing), CFPoint(columns * spacing, 0.0), 4,
                                              kBlack, 0, 0));
      }
    }
    if (drawing.lines) {
      auto top = std::make_unique<CPointObject>(columns * spacing / 2, rows * spacing / 2, 0.0, 4, kBlack, 0);
      top->SetDrawnOnTop(true);
      objects.Add(std::move(top));
    }
    if (drawing.hiddenLayer)
      m_doc.GetLayerTable().SetDisplayed(9, false);
    CPointObject::SummarizeLabels(objects);
    m_doc.InvalidateExtents();
  }

  // columns x rows points as "L3" places them: one step through the drawing's transaction.
  void PlacePoints(int columns, int rows, double spacing, COLORREF colour) {
    F2FVars vars;
    vars.TextScaleFactor = 1.0;
    vars.LabelSize = {2.0, 2.0, 2.0, 2.0};
    const QByteArray record = CPointObject::LabelSettingsBytes(vars.ToRecord());
    DrawingTransaction change = m_doc.BeginTransaction(kUndoAdd);
    change.SetPointNumbersChecked();
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        auto point = std::make_unique<CPointObject>(column * spacing, row * spacing, 100.0, 4, colour, 0);
        point->SetPointNumber(QString::number(row * columns + column + 1));
        point->StoreLabelSettings(true, record, QStringLiteral("Main"), QString());
        change.Add(std::move(point));
      }
    }
    change.Commit();
  }

  // The picture painted by the walk over every object, then through the index.
  std::pair<QImage, QImage> BothPictures() {
    m_view->SetPointIndexFrom(-1);
    m_view->PaintNow();
    const QImage walked = m_view->GetBackingImage().copy();
    m_walkedCount = m_view->GetLastPaintCount();
    m_view->SetPointIndexFrom(0);
    m_view->PaintNow();
    return {walked, m_view->GetBackingImage().copy()};
  }

  static int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
  }

  SettingsSnapshot m_settings;
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
  qsizetype m_walkedCount = 0;
};

TEST_F(ViewPointPaintIndexTest, ThePictureIsTheFullWalksAtEveryZoomAndPan) {
  const Drawing drawings[] = {
      {"one look"},
      {"two colours", true},
      {"lines among the points and one on top", false, true},
      {"a hidden layer", false, false, true},
      {"a highlighted point", false, false, false, true},
  };
  // Windows of the drawing of 120 x 90 points 0.5 apart in 200 x 150
  // pixels: all of it; two points a pixel with their labels' boxes three
  // pixels high, and that moved by a third of a pixel; ten points a pixel
  // without labels; a corner where labels are texts; a point's pixels.
  struct Window {
    const char* name;
    CFRect rect;
  };
  const Window windows[] = {
      {"zoom all", CFRect()},
      {"two a pixel", CFRect(-20.0, -20.0, 113.0, 80.0)},
      {"two a pixel, moved", CFRect(-19.77, -19.9, 113.23, 80.1)},
      {"ten a pixel", CFRect(-200.0, -150.0, 250.0, 187.5)},
      {"corner", CFRect(0.0, 0.0, 12.0, 9.0)},
      {"a point's pixels", CFRect(4.9, 4.9, 5.6, 5.4)},
  };
  for (const Drawing& drawing : drawings) {
    DocumentTestAccess::Objects(m_doc).DeleteAll();
    m_doc.GetLayerTable().SetDisplayed(9, true);
    AddPoints(120, 90, 0.5, drawing);
    ShowView(200, 150);
    for (const Window& window : windows) {
      if (!window.rect.IsEmpty())
        m_view->SetWorldWindow(window.rect);
      const auto [walked, indexed] = BothPictures();
      EXPECT_EQ(DifferingPixels(walked, indexed), 0) << drawing.name << ", " << window.name;
      EXPECT_LE(m_view->GetLastPaintCount(), m_walkedCount) << drawing.name << ", " << window.name;
    }
    m_view.reset();
  }
}

TEST_F(ViewPointPaintIndexTest, AtZoomAllThePaintVisitsNoMoreObjectsThanTheScreenHasPixels) {
  constexpr int kWidth = 80;
  constexpr int kHeight = 60;
  for (const int columns : {200, 400}) {
    DocumentTestAccess::Objects(m_doc).DeleteAll();
    AddPoints(columns, columns / 2, 0.25, Drawing{"one look"});
    ShowView(kWidth, kHeight);
    const auto [walked, indexed] = BothPictures();
    EXPECT_EQ(DifferingPixels(walked, indexed), 0) << columns;
    EXPECT_EQ(m_walkedCount, qsizetype(columns) * (columns / 2));
    EXPECT_LE(m_view->GetLastPaintCount(), kWidth * kHeight) << columns * (columns / 2) << " points";
    EXPECT_GT(m_view->GetLastPaintCount(), 0);
    m_view.reset();
  }
}

TEST_F(ViewPointPaintIndexTest, ThePaintFollowsPointsErasedAndAdded) {
  AddPoints(60, 40, 0.5, Drawing{"one look"});
  ShowView(200, 150);
  m_view->SetPointIndexFrom(0);
  m_view->PaintNow();
  const QImage before = m_view->GetBackingImage().copy();
  {
    DrawingTransaction change = m_doc.BeginTransaction(kUndoAdd);
    for (qsizetype i = 0; i < 60; ++i)
      change.Erase(m_doc.GetObjectArray()[i]);
    change.Add(std::make_unique<CPointObject>(25.0, 5.0, 0.0, 4, kCyan, 0));
    change.Commit();
  }
  const auto [walked, indexed] = BothPictures();
  EXPECT_EQ(DifferingPixels(walked, indexed), 0);
  EXPECT_GT(DifferingPixels(before, indexed), 0) << "the change shows";
}

TEST_F(ViewPointPaintIndexTest, ASlicedPaintWalksEveryObjectAndBuildsTheIndexForThePaintsAfterIt) {
  // More objects than a paint draws at once, many a pixel.
  AddPoints(160, 150, 0.1, Drawing{"one look"});
  const qsizetype count = m_doc.GetObjectArray().GetSize();
  ShowView(200, 150);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
  m_view->SetSlicedPaint(false);
  m_view->SetPointIndexFrom(-1);
  m_view->PaintNow();
  const QImage whole = m_view->GetBackingImage().copy();
  m_view->SetSlicedPaint(true);
  m_view->SetPointIndexFrom(0);
  const auto renderSliced = [&] {
    m_view->InvalidateDrawing();
    m_view->repaint();
    return m_view->IsSlicedPaintRunning() &&
           QTest::qWaitFor([&] { return !m_view->IsSlicedPaintRunning(); }, 60000);
  };
  // Building the index would hold up the first slice: the first render walks.
  ASSERT_FALSE(m_view->HasCurrentPointIndex());
  ASSERT_TRUE(renderSliced());
  EXPECT_EQ(m_view->GetLastPaintCount(), count);
  EXPECT_EQ(DifferingPixels(m_view->GetBackingImage(), whole), 0);
  // Once the picture is whole the index is built, and the next render uses it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->HasCurrentPointIndex(); }, 60000));
  ASSERT_TRUE(renderSliced());
  EXPECT_LT(m_view->GetLastPaintCount(), count / 2);
  EXPECT_EQ(DifferingPixels(m_view->GetBackingImage(), whole), 0);
}

TEST_F(ViewPointPaintIndexTest, AKeyDuringTheIndexsCollectionIsHandledAtOnceAndAChangeThenRendersAgain) {
  AddPoints(160, 150, 0.1, Drawing{"two looks", true});
  ShowView(200, 150);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
  m_view->SetSlicedPaint(false);
  const auto [walked, indexed] = BothPictures();
  ASSERT_EQ(DifferingPixels(walked, indexed), 0);
  ASSERT_TRUE(m_view->HasCurrentPointIndex());
  m_view->SetSlicedPaint(true);
  // A single piece of the collection a slice: it spans many slices.
  m_view->SetSliceBudget(0);

  int keys = 0;
  int keysSeenWhileCollecting = 0;
  KeyPressWatch watch;
  watch.seen = [&] {
    ++keys;
    keysSeenWhileCollecting += m_view->IsCollectingPoints() ? 1 : 0;
  };
  m_view->installEventFilter(&watch);
  m_view->InvalidateDrawing();
  m_view->repaint();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->IsCollectingPoints(); }, 60000));
  QCoreApplication::postEvent(m_view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys == 1; }, 60000));
  m_view->removeEventFilter(&watch);
  EXPECT_EQ(keysSeenWhileCollecting, 1);
  m_view->SetSliceBudget(5'000'000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsSlicedPaintRunning(); }, 60000));
  EXPECT_EQ(DifferingPixels(m_view->GetBackingImage(), walked), 0);

  // Points erased while the collection runs, the first of their pixels
  // among them: the picture is the walk's of the drawing as it is now.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->HasCurrentPointIndex(); }, 60000));
  m_view->SetSliceBudget(0);
  m_view->InvalidateDrawing();
  m_view->repaint();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->IsCollectingPoints(); }, 60000));
  m_view->SetSliceBudget(5'000'000);
  {
    DrawingTransaction change = m_doc.BeginTransaction(kUndoAdd);
    for (qsizetype i = 0; i < 160 * 20; i += 2)
      change.Erase(m_doc.GetObjectArray()[i]);
    change.Commit();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsSlicedPaintRunning(); }, 60000));
  const QImage sliced = m_view->GetBackingImage().copy();
  m_view->SetSlicedPaint(false);
  m_view->SetPointIndexFrom(-1);
  m_view->PaintNow();
  EXPECT_EQ(DifferingPixels(sliced, m_view->GetBackingImage()), 0);
  EXPECT_GT(DifferingPixels(sliced, walked), 0) << "the change shows";
}

// "ZA" as the command asks the view, and a middle-button drag: the paint
// that follows runs in slices and serves a key before it ends, and its
// picture is the one painted at once, through the index and by the walk.
TEST_F(ViewPointPaintIndexTest, AKeyAfterZoomAllOrAPanIsHandledWhileItsPaintRunsAndThePictureIsTheOnePaintedAtOnce) {
  AddPoints(160, 150, 0.1, Drawing{"two looks", true});
  ShowView(200, 150);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
  m_view->SetSlicedPaint(false);
  m_view->SetPointIndexFrom(0);
  m_view->PaintNow();
  ASSERT_TRUE(m_view->HasCurrentPointIndex());
  const CFRect all = m_view->GetVisibleWorldRect();
  const auto sendMouse = [this](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint p) {
    QMouseEvent event(type, QPointF(p), m_view->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view.get(), &event);
  };
  struct Case {
    const char* name;
    CFRect from;  // the window before
    std::function<void()> action;
  };
  ViewCommandView commands(*m_view);
  const Case cases[] = {
      {"zoom all", CFRect(2.0, 2.0, 6.0, 5.0),
       [&] { commands.ShowZoomAllWindow(ViewWindow::kRepaintWithMargin); }},
      {"pan", all,
       [&] {
         const QPoint press(100, 75);
         sendMouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, press);
         sendMouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, press + QPoint(30, -20));
         sendMouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, press + QPoint(30, -20));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_view->SetSlicedPaint(false);
    m_view->SetWorldWindow(c.from);
    m_view->PaintNow();
    const CFRect before = m_view->GetVisibleWorldRect();
    m_view->SetSlicedPaint(true);
    // A single piece of work a slice: the paint spans many.
    m_view->SetSliceBudget(0);
    int keys = 0;
    int keysSeenWhilePainting = 0;
    KeyPressWatch watch;
    watch.seen = [&] {
      ++keys;
      keysSeenWhilePainting += m_view->IsSlicedPaintRunning() ? 1 : 0;
    };
    m_view->installEventFilter(&watch);
    c.action();
    m_view->repaint();
    ASSERT_TRUE(m_view->IsSlicedPaintRunning());
    QCoreApplication::postEvent(m_view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys == 1; }, 60000));
    m_view->removeEventFilter(&watch);
    EXPECT_EQ(keysSeenWhilePainting, 1);
    m_view->SetSliceBudget(5'000'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsSlicedPaintRunning(); }, 60000));
    EXPECT_NE(m_view->GetVisibleWorldRect(), before) << "the window changed";
    const QImage sliced = m_view->GetBackingImage().copy();
    m_view->SetSlicedPaint(false);
    const auto [walked, indexed] = BothPictures();
    EXPECT_EQ(DifferingPixels(sliced, indexed), 0);
    EXPECT_EQ(DifferingPixels(sliced, walked), 0);
  }
}

// The index built once a sliced paint is whole, a piece a slice.
class ViewDeferredPointIndexTest : public ViewPointPaintIndexTest {
protected:
  void SetUp() override {
    // Two or more points of one look a pixel: the index keeps the first of each.
    AddPoints(400, 60, 0.1, Drawing{"one look and lines", false, true});
    ShowView(200, 150);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->SetSlicedPaint(false);
    BothPictures();
    ASSERT_TRUE(m_view->HasCurrentPointIndex());
    m_view->SetSlicedPaint(true);
    m_view->SetPointIndexPiece(512);
  }

  void TearDown() override {
    if (m_view)
      m_view->SetSlicedPaint(false);
  }

  // Erases every other of the points from there: a sliced paint, then the deferred build.
  void EraseSome(qsizetype from) {
    DrawingTransaction change = m_doc.BeginTransaction(kUndoAdd);
    for (qsizetype i = from; i < from + 3200; i += 2)
      change.Erase(m_doc.GetObjectArray()[i]);
    change.Commit();
  }

  // One piece a slice until the deferred build runs.
  bool DeferredBuildRuns() {
    m_view->SetSliceBudget(0);
    return QTest::qWaitFor([&] { return m_view->IsBuildingPointIndex(); }, 60000);
  }

  bool DeferredBuildEnds() {
    m_view->SetSliceBudget(5'000'000);
    return QTest::qWaitFor(
        [&] {
          return !m_view->IsSlicedPaintRunning() && !m_view->IsBuildingPointIndex() &&
                 m_view->HasCurrentPointIndex();
        },
        60000);
  }

  // The walk's picture and the index's, the index as it stands.
  std::pair<QImage, QImage> PicturesWithTheIndexBuilt() {
    m_view->SetSlicedPaint(false);
    return BothPictures();
  }
};

TEST_F(ViewDeferredPointIndexTest, AKeyDuringTheBuildIsHandledBeforeItEndsAndItsIndexPaintsTheWalksPicture) {
  int keys = 0;
  int keysSeenWhileBuilding = 0;
  KeyPressWatch watch;
  watch.seen = [&] {
    ++keys;
    keysSeenWhileBuilding += m_view->IsBuildingPointIndex() ? 1 : 0;
  };
  m_view->installEventFilter(&watch);
  EraseSome(0);
  ASSERT_TRUE(DeferredBuildRuns());
  EXPECT_FALSE(m_view->HasCurrentPointIndex()) << "no paint asks a half-built index";
  QCoreApplication::postEvent(m_view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys == 1; }, 60000));
  m_view->removeEventFilter(&watch);
  EXPECT_EQ(keysSeenWhileBuilding, 1);
  ASSERT_TRUE(DeferredBuildEnds());
  const auto [walked, indexed] = PicturesWithTheIndexBuilt();
  EXPECT_EQ(DifferingPixels(walked, indexed), 0);
}

TEST_F(ViewDeferredPointIndexTest, AChangeDuringTheBuildGivesTheIndexOfTheChangedDrawing) {
  EraseSome(6400);
  ASSERT_TRUE(DeferredBuildRuns());
  // Points that are the first of their pixels erased after the build filed them.
  EraseSome(0);
  ASSERT_TRUE(DeferredBuildEnds());
  const auto [walked, indexed] = PicturesWithTheIndexBuilt();
  EXPECT_EQ(DifferingPixels(walked, indexed), 0);
}

TEST_F(ViewDeferredPointIndexTest, APaintAskedDuringTheBuildFinishesItAndIsTheWalksPicture) {
  EraseSome(0);
  ASSERT_TRUE(DeferredBuildRuns());
  m_view->SetSlicedPaint(false);
  m_view->PaintNow();
  EXPECT_FALSE(m_view->IsBuildingPointIndex());
  EXPECT_TRUE(m_view->HasCurrentPointIndex());
  const QImage indexed = m_view->GetBackingImage().copy();
  m_view->SetPointIndexFrom(-1);
  m_view->PaintNow();
  EXPECT_EQ(DifferingPixels(m_view->GetBackingImage(), indexed), 0);
}

TEST_F(ViewPointPaintIndexTest, ALoadIsFiledAsItJoinsAndUndoAndRedoKeepThePictureTheWalks) {
  ShowView(200, 150);
  m_view->SetPointIndexFrom(0);
  // More points than a load is filed at once from, many a pixel at zoom all.
  PlacePoints(150, 140, 0.1, kYellow);
  const qsizetype count = m_doc.GetObjectArray().GetSize();
  ASSERT_GE(count, PointPaintIndex::kMinimumObjects);
  // Filed a piece at a time as the event loop runs, before any paint.
  EXPECT_TRUE(m_view->IsBuildingPointIndex());
  while (m_view->IsBuildingPointIndex())
    QCoreApplication::processEvents();
  EXPECT_TRUE(m_view->HasCurrentPointIndex()) << "filed before any paint";
  m_view->OnInitialUpdate();
  m_view->PaintNow();  // clears the first-paint flag
  EXPECT_TRUE(m_view->HasCurrentPointIndex()) << "the zoom all keeps it";
  const auto placed = BothPictures();
  EXPECT_EQ(DifferingPixels(placed.first, placed.second), 0);
  EXPECT_LT(m_view->GetLastPaintCount(), count / 2);

  m_view->OnUndo(false);
  const auto undone = BothPictures();
  EXPECT_EQ(DifferingPixels(undone.first, undone.second), 0);
  EXPECT_GT(DifferingPixels(undone.first, placed.first), 0) << "the points went";

  m_view->OnUndo(true);
  EXPECT_TRUE(m_view->HasCurrentPointIndex()) << "filed again as they came back";
  const auto redone = BothPictures();
  EXPECT_EQ(DifferingPixels(redone.first, redone.second), 0);
  EXPECT_EQ(DifferingPixels(redone.second, placed.second), 0);
}

// A placement of many points is not drawn by its commit, which would hold
// the window: the sliced paint draws it, finishing the index a piece a slice
// first, and a key typed meanwhile is handled before the picture is whole.
TEST_F(ViewPointPaintIndexTest, ALargePlacementIsPaintedInSlicesThatFinishTheIndexFirstAndServeInput) {
  ShowView(200, 150);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
  m_view->OnInitialUpdate();
  m_view->PaintNow();  // clears the first-paint flag
  m_view->SetPointIndexFrom(0);
  m_view->SetSlicedPaint(true);
  m_view->SetSliceBudget(0);
  m_view->SetPointIndexPiece(1024);
  int keys = 0;
  int keysSeenWhileBuilding = 0;
  KeyPressWatch watch;
  watch.seen = [&] {
    ++keys;
    keysSeenWhileBuilding += m_view->IsSlicedPaintRunning() && m_view->IsBuildingPointIndex() ? 1 : 0;
  };
  m_view->installEventFilter(&watch);
  PlacePoints(150, 140, 0.1, kYellow);
  EXPECT_TRUE(m_view->IsBuildingPointIndex()) << "filed a piece a slice, not by the commit";
  EXPECT_TRUE(m_view->IsSlicedPaintComing());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return m_view->IsSlicedPaintRunning() && m_view->IsBuildingPointIndex(); }, 60000));
  QCoreApplication::postEvent(m_view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys == 1; }, 60000));
  m_view->removeEventFilter(&watch);
  EXPECT_EQ(keysSeenWhileBuilding, 1);
  m_view->SetSliceBudget(5'000'000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsSlicedPaintRunning(); }, 60000));
  const qsizetype count = m_doc.GetObjectArray().GetSize();
  EXPECT_LT(m_view->GetLastPaintCount(), count / 2) << "the first picture came through the index";
  const QImage sliced = m_view->GetBackingImage().copy();
  m_view->SetSlicedPaint(false);
  const auto [walked, indexed] = BothPictures();
  EXPECT_EQ(DifferingPixels(sliced, walked), 0);
  EXPECT_EQ(DifferingPixels(indexed, walked), 0);
}

TEST_F(ViewPointPaintIndexTest, AFewObjectsAddedLaterAreTakenInAndDrawnInTheirOrder) {
  // Points of another look over pixels the loaded ones fill, a line across
  // them, and a point where there was none: each drawn over what was there.
  // Made first: making a point changes the looks' revision, and the index
  // takes in only what it knows no filed point changed for.
  struct Added {
    const char* name;
    std::unique_ptr<CDrawObject> object;
  };
  Added added[] = {
      {"a cyan point among the yellow", std::make_unique<CPointObject>(5.0, 5.0, 0.0, 4, kCyan, 0)},
      {"a line across", std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(15.0, 14.0), 4, kBlack, 0, 0)},
      {"a point away", std::make_unique<CPointObject>(20.0, 2.0, 0.0, 4, kCyan, 0)},
  };
  ShowView(200, 150);
  m_view->SetPointIndexFrom(0);
  PlacePoints(150, 140, 0.1, kYellow);
  m_view->OnInitialUpdate();
  m_view->PaintNow();
  // Labels drawn as texts for the first time change their points' looks:
  // the index is filed again by the paint after them.
  BothPictures();
  for (Added& add : added) {
    ASSERT_TRUE(m_view->HasCurrentPointIndex()) << add.name;
    const QImage before = m_view->GetBackingImage().copy();
    {
      DrawingTransaction change = m_doc.BeginTransaction(kUndoAdd);
      change.Add(std::move(add.object));
      change.Commit();
    }
    EXPECT_TRUE(m_view->HasCurrentPointIndex()) << add.name << ": taken in, not filed again";
    const auto [walked, indexed] = BothPictures();
    EXPECT_EQ(DifferingPixels(walked, indexed), 0) << add.name;
    EXPECT_GT(DifferingPixels(before, indexed), 0) << add.name << ": the object shows";
  }
  // Erased, the points are filed again by the next paint, still exactly.
  {
    DrawingTransaction change = m_doc.BeginTransaction(kUndoErase);
    change.Erase(m_doc.GetObjectArray()[m_doc.GetObjectArray().GetSize() - 1]);
    change.Commit();
  }
  EXPECT_FALSE(m_view->HasCurrentPointIndex());
  const auto [walked, indexed] = BothPictures();
  EXPECT_EQ(DifferingPixels(walked, indexed), 0) << "after an erase";
}

}  // namespace view_point_paint_index_test
