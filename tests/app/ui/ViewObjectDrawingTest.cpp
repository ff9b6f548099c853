// Drawing on the view outside the paint: exclusive-or drag images and
// primitives that vanish when drawn twice, the bounding-box drag, the
// rubber-band switch, drawing and erasing arrays, the cursor cross and the
// region redraw.
#include "ViewTestSupport.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "support/DocumentTestAccess.h"

#include <functional>

namespace {

CFTransform Shift(double dx, double dy) {
  CFTransform t;
  t.TranslateXY(dx, dy);
  return t;
}

}  // namespace

class ViewDrawingTest : public ViewTest {
protected:
  void SetUp() override {
    GetConfiguration()->GridDisplay = 1;  // the drag image crosses grid dots too
    ShowView();
    m_line = std::make_unique<CLine>(CFPoint(2.0, 3.0), CFPoint(20.0, 11.0), 0, kBlack, 0, 0);
    m_wide = std::make_unique<CLine>(CFPoint(2.0, 30.0), CFPoint(40.0, 5.0), 0, RGB(0, 128, 255), 5, 0);
    m_circle = std::make_unique<CCircle>(CFPoint(24.0, 18.0), CFPoint(30.0, 18.0), 0, RGB(0, 200, 0), 0, 0);
    m_arc =
        std::make_unique<CArc>(CFPoint(5.0, 5.0), CFPoint(10.0, 12.0), CFPoint(15.0, 5.0), 0, kBlack, 0, 0);
    // Under the image: one of them is part of the drawing.
    DocumentTestAccess::Objects(m_doc).Add(
        std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(40.0, 30.0), 0, kBlack, 0, 0));
    m_doc.InvalidateExtents();  // added past the document's add road
    m_view->PaintNow();
  }

  // The image before and after an action done twice: equal bytes, and the
  // action alone changed something.
  void ExpectUndoneBySecondDraw(const std::function<void()>& draw, const char* what) {
    const QImage before = m_view->GetBackingImage().copy();
    draw();
    EXPECT_NE(m_view->GetBackingImage(), before) << what << ": the first draw shows nothing";
    draw();
    EXPECT_EQ(m_view->GetBackingImage(), before) << what << ": the second draw leaves traces";
  }

  std::unique_ptr<CLine> m_line;
  std::unique_ptr<CLine> m_wide;
  std::unique_ptr<CCircle> m_circle;
  std::unique_ptr<CArc> m_arc;
};

TEST_F(ViewDrawingTest, DragImagesAndPrimitivesVanishWhenDrawnTwice) {
  const CFTransform moved = Shift(1.5, -0.75);
  CDrawObjectPtrArray all;
  for (CDrawObject* o : {static_cast<CDrawObject*>(m_line.get()), static_cast<CDrawObject*>(m_wide.get()),
                         static_cast<CDrawObject*>(m_circle.get()), static_cast<CDrawObject*>(m_arc.get())})
    all.Add(o);
  ExpectUndoneBySecondDraw([&] { m_view->XorDrawObject(m_line.get(), GetIdentityMatrix()); }, "line");
  ExpectUndoneBySecondDraw([&] { m_view->XorDrawObject(m_wide.get(), moved); }, "wide line");
  ExpectUndoneBySecondDraw([&] { m_view->XorDrawArray(all, moved); }, "array");
  ExpectUndoneBySecondDraw([&] { m_view->XorDrawArrayEx(all, moved, true); }, "box");
  ExpectUndoneBySecondDraw([&] { m_view->XorSegment({{1.0, 1.0}, {30.0, 2.0}, 1}); }, "thick segment");
  ExpectUndoneBySecondDraw([&] { m_view->XorCircle({{10.0, 10.0}, {14.0, 13.0}, 0}); }, "circle");
  ExpectUndoneBySecondDraw(
      [&] {
        m_view->XorLine({RGB(255, 0, 255), 0, {3.0, 33.0}, {3.0, 1.0}});
      },
      "line record");
  ExpectUndoneBySecondDraw(
      [&] {
        m_view->XorRect({RGB(0, 0, 0), R2_NOTXORPEN, {4.0, 4.0}, {25.0, 17.0}, 1});
      },
      "dashed rectangle");
  ExpectUndoneBySecondDraw([&] { m_view->XorArc({0, 0, {2.0, 20.0}, {12.0, 28.0}, {22.0, 20.0}}); }, "arc");
  ExpectUndoneBySecondDraw(
      [&] {
        m_view->DrawTextCaret({R2_NOTXORPEN, {12.0, 12.0}, 4.0, 0.5, 0});
      },
      "caret");
}

TEST_F(ViewDrawingTest, DragImageAlternatingWithTheCursorCrossLeavesNoTraces) {
  // A rubber-band step: the cross follows the mouse between the erase and
  // the draw of the image.
  // From elsewhere first: a move onto the pointer's last place is no move.
  QTest::mouseMove(m_view.get(), QPoint(60, 70));
  m_view->ShowCursorMarks(false);
  const QImage before = m_view->GetBackingImage().copy();
  m_view->ShowCursorMarks(true);
  QTest::mouseMove(m_view.get(), QPoint(100, 100));
  const QImage withCross = m_view->GetBackingImage().copy();
  EXPECT_NE(withCross, before);
  m_view->XorDrawObject(m_line.get(), Shift(1.0, 1.0));
  QTest::mouseMove(m_view.get(), QPoint(140, 90));
  m_view->XorDrawObject(m_line.get(), Shift(1.0, 1.0));
  m_view->ShowCursorMarks(false);
  m_view->ShowCursorMarks(false);  // a second hide changes nothing
  EXPECT_EQ(m_view->GetBackingImage(), before);
  m_view->ShowCursorMarks(true);
  QTest::mouseMove(m_view.get(), QPoint(100, 100));
  EXPECT_EQ(m_view->GetBackingImage(), withCross);
}

TEST_F(ViewDrawingTest, RubberBandOffHoldsBackDragImagesButNotOtherRasterOps) {
  GetConfiguration()->RubberBand = 0;
  const QImage before = m_view->GetBackingImage().copy();
  m_view->XorDrawObject(m_line.get(), GetIdentityMatrix());
  m_view->XorSegment({{1.0, 1.0}, {30.0, 2.0}, 0});
  m_view->XorCircle({{10.0, 10.0}, {14.0, 13.0}, 0});
  m_view->XorLine({kBlack, 10, {3.0, 33.0}, {3.0, 1.0}});
  m_view->XorArc({0, 10, {2.0, 20.0}, {12.0, 28.0}, {22.0, 20.0}});
  m_view->XorRect({kBlack, R2_NOTXORPEN, {4.0, 4.0}, {25.0, 17.0}, 0});
  EXPECT_EQ(m_view->GetBackingImage(), before);
  m_view->XorLine({kBlack, 0, {3.0, 33.0}, {3.0, 1.0}});
  EXPECT_NE(m_view->GetBackingImage(), before);
  const QImage afterLine = m_view->GetBackingImage().copy();
  m_view->XorRect({RGB(255, 0, 0), R2_XORPEN, {4.0, 4.0}, {25.0, 17.0}, 0});
  EXPECT_NE(m_view->GetBackingImage(), afterLine);
}

TEST_F(ViewDrawingTest, BoxOfAMultiObjectDragIsCachedAndMovedByTheTransform) {
  CDrawObjectPtrArray two;
  two.Add(m_line.get());
  two.Add(m_circle.get());
  m_view->XorDrawArrayEx(two, Shift(1.0, 0.0), true);
  const CFRect box = m_view->GetDragBoxRect();
  EXPECT_EQ(box, CFRect(2.0, 3.0, 30.0, 24.0));
  // The objects move; the box drawn is the cached one under the transform.
  m_line->Transform(Shift(5.0, 5.0));
  m_view->XorDrawArrayEx(two, Shift(2.0, 0.0), true);
  EXPECT_EQ(m_view->GetDragBoxRect(), box);
  // A normal drag forgets it; the running command may ask for boxes.
  m_view->XorDrawArray(two, GetIdentityMatrix());
  EXPECT_TRUE(m_view->GetDragBoxRect().IsEmpty());
  RecordingInputTarget target;
  target.dragBoxes = true;
  m_view->SetInputTarget(&target);
  m_view->XorDrawObject(m_circle.get(), GetIdentityMatrix());
  EXPECT_EQ(m_view->GetDragBoxRect(), CFRect(18.0, 12.0, 30.0, 24.0));
  m_view->SetInputTarget(nullptr);
}

TEST_F(ViewDrawingTest, DrawnObjectsShowAndEraseToTheBackground) {
  GetConfiguration()->GridDisplay = 0;
  m_view->PaintNow();
  const QImage before = m_view->GetBackingImage().copy();
  CDrawObjectPtrArray one(m_line.get());
  EXPECT_EQ(m_view->DrawObjects(one, 0, 0x99999999u), 1);
  EXPECT_EQ(Pixel(CFPoint(11.0, 7.0)), qRgb(0, 0, 0));
  EXPECT_EQ(m_view->EraseObjectsXf(GetIdentityMatrix(), one), 1);
  EXPECT_EQ(Pixel(CFPoint(11.0, 7.0)), qRgb(255, 255, 255));
  EXPECT_EQ(m_view->DrawObjects(CDrawObjectPtrArray(), 0, 0), 0);
  // The caret copied in red, then erased in the background colour.
  m_view->DrawTextCaret({R2_COPYPEN, {30.0, 5.0}, 4.0, 0.0, 0});
  EXPECT_EQ(Pixel(CFPoint(30.0, 5.0)), qRgb(255, 0, 0));
  EXPECT_EQ(Pixel(CFPoint(30.0, 6.5)), qRgb(255, 0, 0));
  m_view->DrawTextCaret({R2_COPYPEN, {30.0, 5.0}, 4.0, 0.0, 1});
  EXPECT_EQ(Pixel(CFPoint(30.0, 5.0)), qRgb(255, 255, 255));
  // Erasing paints the background over the few pixels where the erased
  // line crossed the drawing's own line; nothing else changed.
  int changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      changed += m_view->GetBackingImage().pixel(x, y) != before.pixel(x, y);
  EXPECT_LE(changed, 6);
}

TEST_F(ViewDrawingTest, RegionRedrawOfAFlatRectangleStillCoversABand) {
  m_view->SetWorldWindow(CFRect(0.0, 0.0, 40.0, 30.0));
  m_view->PaintNow();
  // Zero height, 20 long: a band of 0.2 above and below, then 10% larger.
  m_view->RedrawWorldRect(CFRect(10.0, 15.0, 30.0, 15.0));
  const double halfW = 20.0 * 1.1 / 2.0;
  const double halfH = 0.4 * 1.1 / 2.0;
  const POINT tl = m_view->WorldToClient({20.0 - halfW, 15.0 + halfH});
  const POINT br = m_view->WorldToClient({20.0 + halfW, 15.0 - halfH});
  const RECT area = m_view->GetLastRedrawArea();
  EXPECT_EQ(area.left, tl.x);
  EXPECT_EQ(area.top, tl.y);
  EXPECT_EQ(area.right, br.x + 1);
  EXPECT_EQ(area.bottom, br.y + 1);
  EXPECT_GT(area.Height(), 1);
  // What the area shows is what a full paint shows.
  const QImage partial = m_view->GetBackingImage().copy();
  m_view->PaintNow();
  EXPECT_EQ(m_view->GetBackingImage(), partial);
}
