// Highlight drawn and taken off leaves the picture as it was, byte for byte,
// also where highlighted objects cross others; the exclusive-or image of an
// object vanishes when drawn again; erased images and layer redraws.
#include "ViewTestSupport.h"

#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "support/DocumentTestAccess.h"

class ViewHighlightTest : public ViewTest {
protected:
  void SetUp() override {
    GetConfiguration()->Highlight = 1;
    GetConfiguration()->HighlightColor = RGB(255, 0, 255);
    cross = Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(30.0, 20.0), 0, kBlack, 0, 0));
    other = Add(std::make_unique<CLine>(CFPoint(0.0, 20.0), CFPoint(30.0, 0.0), 0, RGB(0, 0, 255), 0, 0));
    circle =
        Add(std::make_unique<CCircle>(CFPoint(15.0, 10.0), CFPoint(19.0, 10.0), 1, RGB(0, 160, 0), 3, 0));
    doc.InvalidateExtents();
    ShowView();
  }

  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    DocumentTestAccess::Objects(doc).Add(std::move(object));
    return added;
  }

  CDrawObject* cross = nullptr;
  CDrawObject* other = nullptr;
  CDrawObject* circle = nullptr;

private:
  CTemp::Saver<int> m_highlight{&GetConfiguration()->Highlight};
  CTemp::Saver<COLORREF> m_highlightColor{&GetConfiguration()->HighlightColor};
};

TEST_F(ViewHighlightTest, HighlightTakenOffLeavesThePictureByteIdentical) {
  const QImage before = view->GetBackingImage().copy();
  CDrawObjectPtrArray both;
  both.Add(cross);
  both.Add(circle);
  view->HighlightArray(both);
  EXPECT_TRUE(cross->IsHighlighted());
  EXPECT_NE(view->GetBackingImage(), before);
  EXPECT_EQ(Pixel({15.0, 10.0}), Rgb(GetConfiguration()->HighlightColor)) << "where the lines cross";
  view->UnhighlightArray(both, true);
  EXPECT_FALSE(cross->IsHighlighted());
  EXPECT_EQ(view->GetBackingImage(), before) << "the crossing line keeps every pixel";

  view->HighlightObject(other);
  view->UnhighlightAll(true);
  EXPECT_FALSE(other->IsHighlighted());
  EXPECT_EQ(view->GetBackingImage(), before);
}

TEST_F(ViewHighlightTest, ExclusiveOrImageVanishesWhenDrawnAgain) {
  GetConfiguration()->RubberBand = 1;
  const QImage before = view->GetBackingImage().copy();
  for (CDrawObject* object : {cross, circle}) {
    view->XorDrawObjectInPlace(object);
    EXPECT_NE(view->GetBackingImage(), before);
    view->XorDrawObjectInPlace(object);
    EXPECT_EQ(view->GetBackingImage(), before);
  }
}

TEST_F(ViewHighlightTest, ErasedImagesAndLayerRedraws) {
  const QImage before = view->GetBackingImage().copy();
  const QRgb background = Rgb(kWhite);
  // A point of the circle alone (right of its centre), away from the lines.
  const CFPoint onCircle(19.0, 10.0);
  ASSERT_NE(Pixel(onCircle), background);
  view->EraseObjectImage(circle);
  EXPECT_EQ(Pixel(onCircle), background);
  view->RedrawLayer(1, true);
  EXPECT_EQ(view->GetBackingImage(), before);
  view->RedrawLayer(1, false);
  EXPECT_EQ(Pixel(onCircle), background);
  view->DrawObject(circle, false);
  EXPECT_NE(Pixel(onCircle), background);

  // Erasing a highlighted image clears its mark.
  view->HighlightObject(circle);
  view->EraseHighlightedImage(circle);
  EXPECT_FALSE(circle->IsHighlighted());
  EXPECT_EQ(Pixel(onCircle), background);
}
