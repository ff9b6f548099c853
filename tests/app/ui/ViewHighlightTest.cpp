// Highlight drawn and taken off leaves the picture as it was, byte for byte,
// also where highlighted objects cross others; the exclusive-or image of an
// object vanishes when drawn again; erased images and layer redraws.
#include "ViewTestSupport.h"

#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "support/DocumentTestAccess.h"

// Checks that highlighting, exclusive-or drawing and layer redraws can be undone on the view's
// backing image to the exact pixel. SetUp shows one scene before each test body: two crossing
// diagonals on layer 0 and a circle around their crossing on layer 1. Each test copies that
// picture first, draws through the view, then compares whole images or single pixels.
class ViewHighlightTest : public ViewTest {
protected:
  void SetUp() override {
    GetConfiguration()->Highlight = 1;
    GetConfiguration()->HighlightColor = RGB(255, 0, 255);
    // Both diagonals pass through (15, 10), since 15/30 of the way is 10 up or down; the circle's
    // radius of 4 keeps its outline off that point.
    m_cross = Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(30.0, 20.0), 0, kBlack, 0, 0));
    m_other = Add(std::make_unique<CLine>(CFPoint(0.0, 20.0), CFPoint(30.0, 0.0), 0, RGB(0, 0, 255), 0, 0));
    m_circle =
        Add(std::make_unique<CCircle>(CFPoint(15.0, 10.0), CFPoint(19.0, 10.0), 1, RGB(0, 160, 0), 3, 0));
    m_doc.InvalidateExtents();
    ShowView();
  }

  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    // Taken before the move empties the pointer; the document owns the object from then on.
    CDrawObject* added = object.get();
    DocumentTestAccess::Objects(m_doc).Add(std::move(object));
    return added;
  }

  CDrawObject* m_cross = nullptr;
  CDrawObject* m_other = nullptr;
  CDrawObject* m_circle = nullptr;

private:
  CTemp::Saver<int> m_highlight{&GetConfiguration()->Highlight};
  CTemp::Saver<COLORREF> m_highlightColor{&GetConfiguration()->HighlightColor};
};

TEST_F(ViewHighlightTest, HighlightTakenOffLeavesThePictureByteIdentical) {
  // A deep copy, so later drawing into the backing image cannot change the reference.
  const QImage before = m_view->GetBackingImage().copy();
  CDrawObjectPtrArray both;
  both.Add(m_cross);
  both.Add(m_circle);
  m_view->HighlightArray(both);
  EXPECT_TRUE(m_cross->IsHighlighted());
  EXPECT_NE(m_view->GetBackingImage(), before);
  EXPECT_EQ(Pixel({15.0, 10.0}), Rgb(GetConfiguration()->HighlightColor)) << "where the lines cross";
  m_view->UnhighlightArray(both, true);
  EXPECT_FALSE(m_cross->IsHighlighted());
  EXPECT_EQ(m_view->GetBackingImage(), before) << "the crossing line keeps every pixel";

  m_view->HighlightObject(m_other);
  m_view->UnhighlightAll(true);
  EXPECT_FALSE(m_other->IsHighlighted());
  EXPECT_EQ(m_view->GetBackingImage(), before);
}

TEST_F(ViewHighlightTest, ExclusiveOrImageVanishesWhenDrawnAgain) {
  GetConfiguration()->RubberBand = 1;
  const QImage before = m_view->GetBackingImage().copy();
  for (CDrawObject* object : {m_cross, m_circle}) {
    m_view->XorDrawObjectInPlace(object);
    EXPECT_NE(m_view->GetBackingImage(), before);
    // Exclusive-or with the same value twice gives the old pixel back, so the next object starts
    // from the same picture.
    m_view->XorDrawObjectInPlace(object);
    EXPECT_EQ(m_view->GetBackingImage(), before);
  }
}

TEST_F(ViewHighlightTest, ErasedImagesAndLayerRedraws) {
  const QImage before = m_view->GetBackingImage().copy();
  const QRgb background = Rgb(kWhite);
  // A point of the circle alone (right of its centre), away from the lines.
  const CFPoint onCircle(19.0, 10.0);
  // Without this, the background checks below could pass with no circle drawn.
  ASSERT_NE(Pixel(onCircle), background);
  m_view->EraseObjectImage(m_circle);
  EXPECT_EQ(Pixel(onCircle), background);
  // Only the image was erased: the circle is still in the document, so its layer can draw it
  // again.
  m_view->RedrawLayer(1, true);
  EXPECT_EQ(m_view->GetBackingImage(), before);
  m_view->RedrawLayer(1, false);
  EXPECT_EQ(Pixel(onCircle), background);
  m_view->DrawObject(m_circle, false);
  EXPECT_NE(Pixel(onCircle), background);

  // Erasing a highlighted image clears its mark.
  m_view->HighlightObject(m_circle);
  m_view->EraseHighlightedImage(m_circle);
  EXPECT_FALSE(m_circle->IsHighlighted());
  EXPECT_EQ(Pixel(onCircle), background);
}
