// An external reference in the model painted through two viewports: a
// viewport's layer colour reaches the referenced drawing's layer of the same
// number in that viewport only, over the reference's own map; the other
// viewport, a clipped reference and the model itself keep the reference's
// own properties.
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"
#include "components/xref/XRefPaths.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "layers/CViewport.h"
#include "platform/DeviceContext.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace viewport_xref_paint_test {

// A model document with the manager its references load through.
class XRefModelDocument : public HeadlessDocument {
public:
  XRefMgr* GetXRefMgr() override { return &manager; }
  XRefMgr manager;
};

// A referenced object on layer 2 that notes the colour the configuration's
// reference layer map gives layer 2 while it draws (-2 when no map is in).
class MapProbe : public CodedObject<2> {
public:
  explicit MapProbe(std::vector<int>& seen) : m_seen(seen) { SetLayer(2); }
  void DrawIt(CWorldDC* /*dc*/, const CFTransform& /*t*/, int /*drawOption*/, int /*markOption*/) override {
    const CConfiguration& configuration = *GetConfiguration();
    int entry[5] = {};
    configuration.GetXRefLayerPropertyMapEntry(2, entry);
    m_seen.push_back(configuration.XRefLayerPropertyMapActive != 0 ? entry[0] : -2);
  }

private:
  std::vector<int>& m_seen;
};

QRgb Rgb(COLORREF color) {
  return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The paper: 0..100 by 0..100 units, one pixel per unit, y up. Viewport A
// spans (10,10)-(40,40), B (60,10)-(90,40), both at scale 1 about the
// model's origin, where the reference lies.
class ViewportXRefPaint : public ::testing::Test {
protected:
  ViewportXRefPaint() : m_scope(m_context) {
    ClearXRefSearchCache();
    m_context.SetCurrentDocument(&m_doc);
    m_doc.SetModelObjects(&m_model);
    m_doc.SetPenCache(&m_pens);
    m_doc.manager.SetHostPath(Path(QStringLiteral("host.zqd")));
    // The referenced drawing: a red line across on layer 1 and a red line
    // upright on layer 2.
    m_doc.manager.SetFileReader([this](const QString&, XRefData& record) {
      record.objects.Add(std::make_unique<CLine>(CFPoint(-10, 0), CFPoint(10, 0), 1, RGB(255, 0, 0), 0, 0));
      record.objects.Add(std::make_unique<CLine>(CFPoint(0, -10), CFPoint(0, 10), 2, RGB(255, 0, 0), 0, 0));
      record.objects.Add(std::make_unique<MapProbe>(m_seen));
      return FileResult();
    });
    for (const char* name : {"host.zqd", "site.zqd"}) {
      QFile file(Path(QString::fromLatin1(name)));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto xref = std::make_unique<CXRef>(Path(QStringLiteral("site.zqd")), 0, CFSize(1, 1), 0.0, CFPoint());
    xref->SetPlacementMode(0);
    m_xref = xref.get();
    m_model.Add(std::move(xref));

    m_view.resolution = 96.0;
    m_view.SetMargin(0);
    m_view.SetDeviceRect({0, 0, 100, 100});
    m_view.SetWorldRect(CFRect(0, 0, 100, 100));
    m_configuration.BackgroundColor = RGB(0, 0, 0);
    m_a.SetBorderRect(CFPoint(10, 10), CFPoint(40, 40));
    m_b.SetBorderRect(CFPoint(60, 10), CFPoint(90, 40));
    ResetLayerPropertyMap(m_a.LayerProperties());
    ResetLayerPropertyMap(m_b.LayerProperties());
  }
  ~ViewportXRefPaint() override {
    m_configuration.BackgroundColor = m_background;
    ClearXRefSearchCache();
  }

  [[nodiscard]] QString Path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

  // Viewport A, then B.
  QImage Paint() {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    PainterDeviceContext output(image);
    CWorldDC dc(output, m_view);
    m_a.Draw(&dc, CFTransform(), CFRect(), 0, 0);
    m_b.Draw(&dc, CFTransform(), CFRect(), 0, 0);
    return image;
  }

  // The model alone, the reference at paper (50, 50).
  QImage PaintModel() {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    PainterDeviceContext output(image);
    CWorldDC dc(output, m_view);
    CFTransform t;
    t.TranslateXY(50, 50);
    m_xref->Draw(&dc, t, CFRect(), 0, 0);
    return image;
  }

  QTemporaryDir m_dir;
  std::vector<int> m_seen;  // before the document: its referenced probe writes here
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  XRefModelDocument m_doc;
  CDrawObjectArray m_model;
  CPenCache m_pens;
  CXRef* m_xref = nullptr;
  CViewport m_a{RGB(0, 0, 255), 0, 0, 0};
  CViewport m_b{RGB(0, 0, 255), 0, 0, 0};
  CViewWorld m_view;
  CConfiguration& m_configuration = *GetConfiguration();
  COLORREF m_background = m_configuration.BackgroundColor;
};

TEST_F(ViewportXRefPaint, AViewportsLayerColourReachesTheReferencedLayerInThatViewportOnly) {
  const QRgb red = qRgb(255, 0, 0);
  const QRgb green = Rgb(ColorIndexToRGB(3));
  const QRgb blue = Rgb(ColorIndexToRGB(5));
  ASSERT_NE(green, red);
  ASSERT_NE(blue, red);
  ASSERT_NE(blue, green);
  struct Case {
    const char* name;
    std::optional<int> ownLayer1;  // the reference's own colour for layer 1
    int viewportLayer;             // the layer viewport A colours green
    bool clipped;
    // Layer 1 and layer 2 in A, then in B.
    QRgb a1, a2, b1, b2;
  };
  const Case cases[] = {
      {"A colours layer 2", std::nullopt, 2, false, red, green, red, red},
      {"the reference colours layer 1 and A layer 2", 5, 2, false, blue, green, blue, red},
      {"A's colour wins over the reference's own for layer 1", 5, 1, false, green, red, blue, red},
      {"a clipped reference keeps its own colours in A", 5, 2, true, blue, red, blue, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_xref->ResetPropertyMap();
    if (c.ownLayer1)
      m_xref->SetLayerColor(1, *c.ownLayer1);
    m_xref->ClearClipPoints();
    if (c.clipped) {
      m_xref->AddClipPoint(CFPoint(-20, -20));
      m_xref->AddClipPoint(CFPoint(20, 20));
    }
    ResetLayerPropertyMap(m_a.LayerProperties());
    m_a.LayerProperties()[size_t(c.viewportLayer)].Values[0] = 3;

    // Paper y 25 is device row 75; each viewport shows the model's origin at its centre.
    const QImage image = Paint();
    EXPECT_EQ(image.pixel(18, 75), c.a1) << "layer 1 in A";
    EXPECT_EQ(image.pixel(25, 68), c.a2) << "layer 2 in A";
    EXPECT_EQ(image.pixel(68, 75), c.b1) << "layer 1 in B";
    EXPECT_EQ(image.pixel(75, 68), c.b2) << "layer 2 in B";
    // The viewport's map lives for its draw only.
    EXPECT_FALSE(m_xref->IsViewportPropertyMapInUse());
    EXPECT_EQ(m_configuration.XRefLayerPropertyMapActive, 0);

    const QImage model = PaintModel();
    EXPECT_EQ(model.pixel(43, 50), c.b1) << "layer 1 in the model";
    EXPECT_EQ(model.pixel(50, 43), c.b2) << "layer 2 in the model";
  }
}

TEST_F(ViewportXRefPaint, AViewportsLayerWidthReachesTheReferencedLayer) {
  // A width for layer 2 in A: the upright line is wider there than in B.
  m_a.LayerProperties()[2].Values[2] = 5;
  const auto redAcross = [](const QImage& image, int left, int right, int row) {
    int count = 0;
    for (int x = left; x <= right; ++x)
      count += image.pixel(x, row) == qRgb(255, 0, 0) ? 1 : 0;
    return count;
  };
  const QImage image = Paint();
  EXPECT_EQ(redAcross(image, 61, 89, 68), 1) << "B draws the line one pixel wide";
  EXPECT_GT(redAcross(image, 11, 39, 68), 1) << "A draws it wider";
}

// While the members draw, the map in use is the configuration's reference
// layer map (the drawing loop reads it there); it goes when they are drawn.
TEST_F(ViewportXRefPaint, TheMapInUseIsTheConfigurationsWhileTheMembersDraw) {
  m_xref->SetLayerColor(2, 5);
  m_a.LayerProperties()[2].Values[0] = 3;
  Paint();
  EXPECT_EQ(m_seen, (std::vector<int>{3, 5})) << "A's map, then the reference's own in B";
  EXPECT_EQ(m_configuration.XRefLayerPropertyMapActive, 0);
  EXPECT_TRUE(m_configuration.XRefLayerPropertyMap.empty());
}

}  // namespace viewport_xref_paint_test
