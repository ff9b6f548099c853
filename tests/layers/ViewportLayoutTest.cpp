// A layout tab with two viewports at different scales: saved in every native
// version that keeps layouts and loaded again, it paints the loaded model
// clipped to each viewport exactly as the original did.
#include "layers/CViewport.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingTransaction.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "drawing/NativeDrawingSupport.h"
#include "entities/CLine.h"
#include "platform/DeviceContext.h"
#include "entities/GoldenImage.h"
#include "support/DocumentTestAccess.h"

#include <QImage>

namespace {

class ViewportLayout : public NativeFileFixture {
protected:
  // The first layout's objects painted on 100 by 100 paper units, one pixel each.
  QImage PaintLayout(TestDoc& document) {
    m_context.SetCurrentDocument(&document);
    CViewWorld view;
    view.resolution = 96.0;
    view.SetMargin(0);
    view.SetDeviceRect({0, 0, 100, 100});
    view.SetWorldRect(CFRect(0, 0, 100, 100));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      PainterDeviceContext output(image);
      CWorldDC dc(output, view);
      const std::vector<int> layouts = document.GetLayoutTabs();
      if (!layouts.empty()) {
        for (const auto& object : document.GetDrawingTabs().GetTabRecord(layouts.front(), true).Objects())
          object->Draw(&dc, CFTransform(), CFRect(), 0, 0);
      }
    }
    m_context.SetCurrentDocument(&m_doc);
    return image;
  }

  static int Red(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return count;
  }

  CTemp::Saver<COLORREF> m_background{&m_config.BackgroundColor};
};

TEST_F(ViewportLayout, TwoViewportsSurviveSaveAndLoadAndPaintTheModelClipped) {
  m_config.BackgroundColor = RGB(0, 0, 0);
  // The fixture's linetypes are dashed; the lines here are solid.
  LinetypeFileLine solid;
  solid.Name = QStringLiteral("SOLID");
  m_context.Linetypes().AppendLinetype(solid);
  constexpr int kSolid = 22;
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(-1000, 0), CFPoint(1000, 0), 0, RGB(255, 0, 0), 0, kSolid));
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(0, -4), CFPoint(0, 4), 0, RGB(255, 0, 0), 0, kSolid));
  // On a layer the second viewport hides.
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(-2, 2), CFPoint(2, 2), 6, RGB(255, 0, 0), 0, kSolid));
  CDrawObjectArray sheet;
  auto left = std::make_unique<CViewport>(RGB(0, 0, 255), 0, 0, 0);
  left->SetBorderRect(CFPoint(10, 10), CFPoint(40, 40));
  auto right = std::make_unique<CViewport>(RGB(0, 0, 255), 0, 0, 0);
  right->SetBorderRect(CFPoint(60, 10), CFPoint(90, 40));
  right->SetScale(3.0);
  right->AddLayerName(QStringLiteral("6"));
  sheet.Add(std::move(left));
  sheet.Add(std::move(right));
  m_doc.AddStoredLayout(QStringLiteral("Sheet"), QString(), sheet, false);

  const QImage original = PaintLayout(m_doc);
  // Scale 1: the long line across 29 pixels, the short ones 8 and 4; scale 3:
  // 29 across and 24 upright, the hidden layer not shown; the crossings once.
  EXPECT_EQ(Red(original), (29 + 8 - 1 + 4 - 1) + (29 + 24 - 1));
  EXPECT_EQ(original.pixel(23, 73), qRgb(255, 0, 0));  // model (-2, 2) at scale 1
  EXPECT_NE(original.pixel(72, 69), qRgb(255, 0, 0));  // model (-1, 2) at scale 3: hidden
  ExpectGoldenImage(original, QStringLiteral("ViewportLayoutTwoScales.png"));
  for (int version = 4; version <= 11; ++version) {
    SCOPED_TRACE(version);
    const QString path = Path(QStringLiteral("sheet%1.zqd").arg(version));
    ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, version));
    TestDoc loaded;
    m_context.SetCurrentDocument(&loaded);
    ASSERT_TRUE(loaded.LoadNativeDrawing(path));
    m_context.SetCurrentDocument(&m_doc);
    const std::vector<int> layouts = loaded.GetLayoutTabs();
    ASSERT_EQ(layouts.size(), 1u);
    const CDrawObjectArray& objects = loaded.GetDrawingTabs().GetTabRecord(layouts.front(), true).Objects();
    ASSERT_EQ(objects.GetSize(), 2);
    ASSERT_EQ(objects[1]->GetTypeCode(), EntityType::kViewport);
    EXPECT_EQ(static_cast<CViewport*>(objects[1])->GetScale(), 3.0);
    const QImage again = PaintLayout(loaded);
    EXPECT_EQ(again, original);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ViewportLayout, TheCachedModelFollowsUndoListChangesAndChangesInPlace) {
  CLine* kept = static_cast<CLine*>(m_doc.GetObjects().GetAt(DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0))));
  CLine* erased = static_cast<CLine*>(m_doc.GetObjects().GetAt(DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CLine>(CFPoint(0, 1), CFPoint(1, 1), 0, 0, 0, 0))));
  CViewport viewport;
  const auto shown = [&viewport] {
    const CDrawObjectPtrArray& objects = viewport.GetShownObjects();
    return std::vector<CDrawObject*>(objects.begin(), objects.end());
  };
  ASSERT_EQ(shown(), (std::vector<CDrawObject*>{kept, erased}));
  {
    DrawingTransaction change(m_doc, kUndoChange);
    change.Erase(erased);
    change.Commit();
  }
  EXPECT_EQ(shown(), (std::vector<CDrawObject*>{kept}));
  // Undo brings the line back by its erase mark alone.
  ASSERT_TRUE(m_doc.UndoLastLevel(false));
  EXPECT_EQ(shown(), (std::vector<CDrawObject*>{kept, erased}));

  // The viewport's own list: a layer hidden, then all shown again.
  erased->SetLayer(4);
  DocumentTestAccess::Objects(m_doc).SetStamp(NextArrayStamp());  // a change made where the object lies
  viewport.AddLayerName(QStringLiteral("4"));
  EXPECT_EQ(shown(), (std::vector<CDrawObject*>{kept}));
  viewport.ClearLayerList();
  EXPECT_EQ(shown(), (std::vector<CDrawObject*>{kept, erased}));
  // A layer changed in place, told by the array's new stamp.
  kept->SetLayer(4);
  viewport.AddLayerName(QStringLiteral("4"));
  EXPECT_TRUE(shown().empty());
  kept->SetLayer(0);
  DocumentTestAccess::Objects(m_doc).SetStamp(NextArrayStamp());
  EXPECT_EQ(shown(), (std::vector<CDrawObject*>{kept}));
}

}  // namespace
