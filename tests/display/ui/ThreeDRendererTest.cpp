// The renderer of the three-dimensional view on a real OpenGL context (Mesa's
// llvmpipe): a four-face pyramid with a line and a text seen from the top, the front and
// the south-east, compared with stored pictures and checked by pixel facts
// that hold on any Mesa (background corners, what lies at the centre, the
// light, the wireframe); lists compiled once; a tiny client.
#include "display/ui/CGLRenderer.h"

#include "entities/CLayerTable.h"
#include "images/CBitmapObject.h"
#include "entities/CLine.h"
#include "entities/CSurfaceFace.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "support/GLTestContext.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace three_d_renderer_test {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr COLORREF kBackground = RGB(20, 40, 60);
constexpr COLORREF kFaceColor = RGB(40, 200, 40);
constexpr COLORREF kLineColor = RGB(255, 0, 0);
constexpr COLORREF kTextColor = RGB(0, 0, 255);
// The text's plan box: "TV" 12 high from (1015, 5012), 45 up over the south face.
constexpr double kTextX = 1015.0;
constexpr double kTextY = 5012.0;
constexpr double kTextHeight = 12.0;

// A pyramid over the square 1000..1100 x 5000..5100 with its apex 40 up at
// the centre: four faces meeting at the apex; a red line 60 up across its
// middle and a blue text 45 up over the south face.
void AddPyramid(CDrawObjectArray& layout) {
  auto mesh = std::make_shared<SurfaceMesh>();
  const double x0 = 1000.0;
  const double y0 = 5000.0;
  mesh->points = {{x0, y0, 0}, {x0 + 100, y0, 0}, {x0 + 100, y0 + 100, 0}, {x0, y0 + 100, 0}, {x0 + 50, y0 + 50, 40}};
  mesh->normals.assign(mesh->points.size(), Point3D{0, 0, 1});
  const std::array<std::array<SurfaceMeshIndex, 3>, 4> faces{{{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}};
  auto block = CSurfaceFace::MakeBlock(mesh, faces.size());
  for (const auto& corners : faces)
    layout.Add(CSurfaceFace::Make(*block, corners, 0, kFaceColor, 0, 0));
  layout.Add(std::make_unique<CLine>(Point3D{x0 + 10, y0 + 50, 60}, Point3D{x0 + 90, y0 + 50, 60}, 0, kLineColor, 0, 0));
  auto text = std::make_unique<CTextLine>(QStringLiteral("TV"), QStringLiteral("MAIN"), 0, 7,
                                          CFSize(kTextHeight, kTextHeight), 0.0, CFPoint(kTextX, kTextY));
  text->SetColor(kTextColor);
  text->Set3DVertex(0, kTextX, kTextY, 45.0);
  layout.Add(std::move(text));
  for (qsizetype i = 0; i < layout.GetSize(); ++i)
    layout.GetAt(i)->SetObjectId(int(i));
}

QColor At(const QImage& image, int x, int y) {
  return image.pixelColor(x, y);
}

bool IsBackground(const QColor& c) {
  return std::abs(c.red() - GetRValue(kBackground)) <= 2 && std::abs(c.green() - GetGValue(kBackground)) <= 2 &&
         std::abs(c.blue() - GetBValue(kBackground)) <= 2;
}

// Green dominates: a lit face of the pyramid.
bool IsFace(const QColor& c) {
  return c.green() > c.red() + 20 && c.green() > c.blue() + 20;
}

// A pixel within one of (x, y) satisfies the test: thin lines land on either
// side of a pixel boundary.
template <class Test>
bool AnyNear(const QImage& image, int x, int y, Test test) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (test(image.pixelColor(x + dx, y + dy)))
        return true;
    }
  }
  return false;
}

bool IsRed(const QColor& c) {
  return c.red() > 150 && c.green() < 80 && c.blue() < 80;
}

bool IsBlue(const QColor& c) {
  return c.blue() > 150 && c.red() < 80 && c.green() < 80;
}

// The pixels of the rectangle that pass the test.
template <class Test>
int CountIn(const QImage& image, const QRect& rect, Test test) {
  int count = 0;
  for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y) {
    for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x)
      count += test(image.pixelColor(x, y)) ? 1 : 0;
  }
  return count;
}

// The share of pixels off by more than the level in any channel.
double ShareOff(const QImage& a, const QImage& b, int level) {
  if (a.size() != b.size())
    return 1.0;
  qint64 off = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y);
      const QColor q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > level || std::abs(p.green() - q.green()) > level ||
          std::abs(p.blue() - q.blue()) > level)
        ++off;
    }
  }
  return double(off) / (double(a.width()) * a.height());
}

class ThreeDRendererTest : public testing::Test {
protected:
  void SetUp() override {
    QString why;
    m_gl = GLTestContext::Get(&why);
    if (m_gl == nullptr)
      GTEST_SKIP() << "No OpenGL context could be made: " << why.toStdString();
    // The shipped MAIN, copied into an empty font folder as on a first run.
    m_fonts.GetFontsList().Load(m_fontFolder.path());
    ASSERT_TRUE(m_fonts.GetFontsList().Contains(QStringLiteral("MAIN")));
    AddPyramid(m_layout);
  }

  ThreeDSceneSource Source() { return {&m_layout, &m_layers, false}; }

  QImage Render(CGLRenderer& renderer, int width = kWidth, int height = kHeight) {
    QOpenGLFunctions_2_1& gl = m_gl->Begin(width, height);
    EXPECT_TRUE(renderer.Render({&gl, width, height, kBackground}, Source()));
    gl.glFinish();
    return m_gl->Picture();
  }

  // Compares with the stored picture; TV_ACCEPT_GOLDEN=1 stores it instead.
  void ExpectGolden(const QImage& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/golden/threed");
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    if (qEnvironmentVariableIntValue("TV_ACCEPT_GOLDEN") == 1) {
      QDir().mkpath(folder);
      ASSERT_TRUE(picture.save(path));
      return;
    }
    const QImage stored(path);
    ASSERT_FALSE(stored.isNull()) << "no stored picture " << path.toStdString();
    EXPECT_LE(ShareOff(picture, stored.convertToFormat(QImage::Format_RGB32), 8), 0.01)
        << name.toStdString() << " on " << m_gl->Renderer().toStdString();
  }

  GLTestContext* m_gl = nullptr;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  QTemporaryDir m_fontFolder;
  ScopedFontServices m_fonts;
  CLayerTable m_layers;
  CDrawObjectArray m_layout;
};

TEST_F(ThreeDRendererTest, TheFirstRenderShowsTheTopViewFittedAndMatchesTheStoredPicture) {
  CGLRenderer renderer;
  const QImage top = Render(renderer);
  EXPECT_EQ(renderer.Camera().GetStandardView(), kTopView);
  EXPECT_EQ(renderer.Camera().GetProjectionMode(), ProjectionMode::orthographic);
  for (const QPoint corner : {QPoint(0, 0), QPoint(kWidth - 1, 0), QPoint(0, kHeight - 1), QPoint(kWidth - 1, kHeight - 1)})
    EXPECT_TRUE(IsBackground(At(top, corner.x(), corner.y()))) << corner.x() << "," << corner.y();
  // The 100-unit square fills the height (300 px) about the centre.
  EXPECT_TRUE(IsFace(At(top, 200, 150 + 100))) << "south face";
  EXPECT_TRUE(IsFace(At(top, 200, 150 - 100))) << "north face";
  EXPECT_TRUE(IsBackground(At(top, 200 - 160, 150)));
  EXPECT_TRUE(IsBackground(At(top, 200 + 160, 150)));
  // The line above the apex, east-west across the middle.
  EXPECT_TRUE(AnyNear(top, 200 - 60, 150, IsRed));
  EXPECT_TRUE(AnyNear(top, 200 + 60, 150, IsRed));
  // The text's strokes, 3 pixels a unit about the square's centre (1050, 5050),
  // and nothing of its colour beside its box.
  const auto pixel = [](double x, double y) { return QPoint(int(200 + (x - 1050) * 3), int(150 - (y - 5050) * 3)); };
  const QRect textBox(pixel(kTextX, kTextY + kTextHeight), pixel(kTextX + 2.5 * kTextHeight, kTextY));
  EXPECT_GT(CountIn(top, textBox.adjusted(-1, -1, 1, 1), IsBlue), 60) << "the text's strokes";
  EXPECT_EQ(CountIn(top, QRect(0, 0, kWidth, textBox.top() - 3), IsBlue), 0) << "nothing blue north of the text";
  ExpectGolden(top, QStringLiteral("top"));
}

TEST_F(ThreeDRendererTest, FrontAndIsometricViewsMatchTheStoredPictures) {
  CGLRenderer renderer;
  Render(renderer);
  renderer.SetStandardView(1003);
  const QImage front = Render(renderer);
  // From the front the pyramid is a triangle standing on its base: face above
  // the base, background beside the apex.
  int lowestFace = -1;
  int highestFace = kHeight;
  for (int y = 0; y < kHeight; ++y) {
    if (IsFace(At(front, 200, y))) {
      lowestFace = std::max(lowestFace, y);
      highestFace = std::min(highestFace, y);
    }
  }
  ASSERT_GE(lowestFace, 0) << "no face on the centre column";
  EXPECT_TRUE(IsBackground(At(front, 20, highestFace + 2))) << "beside the apex";
  EXPECT_TRUE(IsFace(At(front, 200 - 100, lowestFace - 3))) << "at the foot";
  // The text 45 up, seen edge on: its strokes in the west half, above the apex at 40.
  EXPECT_GT(CountIn(front, QRect(0, 0, kWidth / 2, highestFace), IsBlue), 10) << "the text above the apex";
  EXPECT_EQ(CountIn(front, QRect(0, highestFace, kWidth, kHeight - highestFace), IsBlue), 0);
  ExpectGolden(front, QStringLiteral("front"));

  renderer.SetStandardView(1009);
  const QImage southEast = Render(renderer);
  EXPECT_TRUE(AnyNear(southEast, 200, 170, IsFace));
  EXPECT_TRUE(IsBackground(At(southEast, 0, 0)));
  EXPECT_GT(CountIn(southEast, QRect(0, 0, kWidth, kHeight), IsBlue), 20) << "the text";
  ExpectGolden(southEast, QStringLiteral("southeast"));
}

TEST_F(ThreeDRendererTest, LightingWireframeAndEdgesChangeThePictureNotTheLists) {
  CGLRenderer renderer;
  renderer.m_showSurfaceEdges = false;
  renderer.SetLighting(0);
  const QColor dark = At(Render(renderer), 200, 250);
  const int compiled = renderer.CompileCount();
  renderer.SetLighting(100);
  const QColor light = At(Render(renderer), 200, 250);
  EXPECT_GT(light.green(), dark.green() + 20) << "ambient 100 % is lighter than 0 %";
  EXPECT_EQ(renderer.CompileCount(), compiled) << "the light compiles nothing";

  // Wireframe: the faces' inside shows the background, their edges their colour.
  renderer.m_wireframe = true;
  const QImage wire = Render(renderer);
  EXPECT_TRUE(IsBackground(At(wire, 200, 250)));
  EXPECT_TRUE(AnyNear(wire, 200 + 71, 150 - 71, IsFace)) << "a diagonal in the face colour";
  EXPECT_NE(renderer.ListName(CGLRenderer::wireframeList), 0U);

  // Edges on: the diagonals from the corners to the apex are black.
  renderer.m_wireframe = false;
  renderer.m_showSurfaceEdges = true;
  const QImage edged = Render(renderer);
  EXPECT_TRUE(AnyNear(edged, 200 + 71, 150 - 71, [](const QColor& c) { return c.green() < 40; }))
      << "black edge at the diagonal";
  EXPECT_TRUE(IsFace(At(edged, 200, 250)));
  EXPECT_NE(renderer.ListName(CGLRenderer::edgeList), 0U);
}

TEST_F(ThreeDRendererTest, AChangedLayoutIsCompiledAgainAndAReleasedSceneDeletesItsLists) {
  CGLRenderer renderer;
  Render(renderer);
  const unsigned faces = renderer.ListName(CGLRenderer::faceList);
  ASSERT_NE(faces, 0U);
  EXPECT_FALSE(renderer.CheckSceneChanged(Source()));
  EXPECT_EQ(renderer.ListName(CGLRenderer::faceList), faces);
  m_layout.DeleteAt(m_layout.GetSize() - 1);
  EXPECT_TRUE(renderer.CheckSceneChanged(Source()));
  EXPECT_EQ(renderer.ListName(CGLRenderer::faceList), 0U);
  Render(renderer);
  EXPECT_NE(renderer.ListName(CGLRenderer::faceList), 0U);
  // The old names were given back to the context.
  EXPECT_FALSE(m_gl->Begin(kWidth, kHeight).glIsList(faces) && renderer.ListName(CGLRenderer::faceList) != faces);
}

TEST_F(ThreeDRendererTest, ATinyClientDragsAndRendersWithoutDividingByZero) {
  CGLRenderer renderer;
  Render(renderer, 150, 80);
  renderer.SetStandardView(1009);
  const Point3D eye = renderer.Camera().GetEye();
  renderer.OnLButtonDown(10, 10);
  // One pixel steps: the divisors of 180 and 100 pixels are held at 1.
  EXPECT_TRUE(renderer.OnMouseMove(40, 12, true));
  EXPECT_NE(renderer.Camera().GetEye().x, eye.x);
  EXPECT_TRUE(renderer.OnMouseMove(41, 30, true));
  EXPECT_TRUE(renderer.OnLButtonUp());
  const QImage small = Render(renderer, 150, 80);
  EXPECT_EQ(small.size(), QSize(150, 80));
  // Even a client of one pixel renders.
  EXPECT_EQ(Render(renderer, 1, 1).size(), QSize(1, 1));
}

TEST_F(ThreeDRendererTest, ARasterImageIsDrawnWithItsPictureAndGetsANewTextureInANewContext) {
  // A 100 x 100 picture, red above and blue below, lying west of the pyramid.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("picture.png"));
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(qRgb(0, 0, 255));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x)
      picture.setPixel(x, y, qRgb(255, 0, 0));
  }
  ASSERT_TRUE(picture.save(path));
  auto owned = std::make_unique<CBitmapObject>(CFPoint(850, 5000), CFPoint(100, 100), 0, path);
  CBitmapObject* image = owned.get();
  m_layout.Add(std::move(owned));
  for (qsizetype i = 0; i < m_layout.GetSize(); ++i)
    m_layout.GetAt(i)->SetObjectId(int(i));

  CGLRenderer renderer;
  renderer.SetLighting(100);
  const QImage top = Render(renderer);
  ASSERT_NE(image->GetTextureId(), 0) << "the renderer made the image's texture";
  EXPECT_EQ(renderer.TextureCount(), 1U);
  // The image is the left of the scene's two squares (850..950 and 1000..1100).
  int red = 0;
  int blue = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth / 2; ++x) {
      const QColor c = At(top, x, y);
      red += c.red() > 150 && c.green() < 80 && c.blue() < 80 && y < kHeight / 2 ? 1 : 0;
      blue += c.blue() > 150 && c.red() < 80 && c.green() < 80 && y > kHeight / 2 ? 1 : 0;
    }
  }
  EXPECT_GT(red, 1000) << "the picture's top half, red, in the north";
  EXPECT_GT(blue, 1000) << "its bottom half, blue, in the south";

  // A new context: the image's old name means nothing there and is made anew.
  const int before = image->GetTextureId();
  renderer.ContextLost();
  EXPECT_EQ(renderer.TextureCount(), 0U);
  image->SetTextureId(before + 1000);
  Render(renderer);
  EXPECT_NE(image->GetTextureId(), before + 1000);
  EXPECT_EQ(renderer.TextureCount(), 1U);
}

}  // namespace three_d_renderer_test
