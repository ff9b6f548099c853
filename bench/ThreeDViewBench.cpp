// Frame time of the 3D view on a large terrain surface against the floor of
// the driver: the same triangles from one vertex buffer drawn by a minimal
// loop in the same context and framebuffer. Needs an X display with OpenGL
// (Mesa's llvmpipe under Xvfb); skips without one.
#include "BenchApplication.h"

#include "display/ui/CGLRenderer.h"
#include "display/ui/CThreeDViewWidget.h"
#include "entities/CLayerTable.h"
#include "entities/CSurfaceFace.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// Framebuffer and viewports take their size from these two constants, so both benchmarks fill the
// same number of pixels.
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr COLORREF kFaceColor = RGB(60, 170, 60);

// A rolling grid surface of about the given number of triangles, survey-sized coordinates.
struct SurfaceScene {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  CDrawObjectArray layout;
  std::shared_ptr<SurfaceMesh> mesh = std::make_shared<SurfaceMesh>();
  std::vector<std::array<SurfaceMeshIndex, 3>> corners;

  // Picks a grid with about 1.25 columns per row and two triangles per cell. For 100,000:
  // sqrt(50,000 * 1.25) = 250 columns and 50,000 / 250 = 200 rows, exactly 100,000. For 1,000,000
  // the rounding gives 790 by 632, or 998,560, which is why the benchmarks report the real count.
  // The argument must be at least 2, as fewer gives zero columns to divide by.
  explicit SurfaceScene(int triangles) {
    const int columns = int(std::sqrt(triangles / 2.0 * 1.25));
    const int rows = triangles / 2 / columns;
    for (int j = 0; j <= rows; ++j) {
      for (int i = 0; i <= columns; ++i) {
        const double z = 100.0 + 8.0 * std::sin(i * 0.05) * std::cos(j * 0.04);
        mesh->points.push_back({512000.0 + i * 2.0, 6834000.0 + j * 2.0, z});
        mesh->normals.push_back(UnitVector3D(-0.4 * std::cos(i * 0.05), 0.32 * std::sin(j * 0.04), 1.0));
      }
    }
    // Points were stored row by row with columns + 1 in each, since both loops above include their
    // end. With 250 columns, the first point of row 1 has index 251.
    const auto index = [&](int i, int j) { return SurfaceMeshIndex(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < columns; ++i) {
        // Both triangles share the diagonal from (i, j) to (i + 1, j + 1) and run counterclockwise
        // seen from above, matching the upward normals.
        corners.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1)});
        corners.push_back({index(i, j), index(i + 1, j + 1), index(i, j + 1)});
      }
    }
    std::size_t next = 0;
    while (next < corners.size()) {
      // Sized for the faces still to come, up to the block limit. The inner loop fills it until
      // Make returns null; next has not moved then, so the same triangle is tried again in a new
      // block. Each new block must accept at least one face, or this loop would not end.
      auto block = CSurfaceFace::MakeBlock(mesh, std::min(CSurfaceFace::MaxBlockFaces(), corners.size() - next));
      while (next < corners.size()) {
        auto face = CSurfaceFace::Make(*block, corners[next], 0, kFaceColor, 0, 0);
        if (!face)
          break;
        layout.Add(std::move(face));
        ++next;
      }
    }
    // Ids equal positions in the layout, which makes them unique within the scene.
    for (qsizetype i = 0; i < layout.GetSize(); ++i)
      layout.GetAt(i)->SetObjectId(int(i));
  }
  ThreeDSceneSource Source() { return {&layout, &layers, false}; }
};

// One context and framebuffer for every benchmark; null without OpenGL.
struct BenchContext {
  QOffscreenSurface surface;
  QOpenGLContext context;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
  QOpenGLFunctions_2_1* gl = nullptr;

  static BenchContext* Get() {
    // The lambda runs once. A null result is kept too, so after one failure each later benchmark
    // skips without trying again.
    static BenchContext* made = [] {
      // Qt needs its application object before a surface or context is created.
      BenchApplication();
      auto* c = new BenchContext;  // lives as long as the process
      c->surface.setFormat(CThreeDViewWidget::RequestedFormat());
      c->surface.create();
      c->context.setFormat(CThreeDViewWidget::RequestedFormat());
      // The context has to be current before the functions are resolved and the framebuffer is
      // made, as both belong to the current context.
      if (!c->context.create() || !c->context.makeCurrent(&c->surface))
        return static_cast<BenchContext*>(nullptr);
      c->gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(&c->context);
      if (c->gl == nullptr || !c->gl->initializeOpenGLFunctions())
        return static_cast<BenchContext*>(nullptr);
      QOpenGLFramebufferObjectFormat format;
      // A framebuffer object has no depth buffer by default, and without one the depth test would
      // have no effect.
      format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
      c->fbo = std::make_unique<QOpenGLFramebufferObject>(kFrameWidth, kFrameHeight, format);
      c->fbo->bind();
      return c;
    }();
    return made;
  }
};

SurfaceScene& Scene(int triangles) {
  static std::map<int, std::unique_ptr<SurfaceScene>> scenes;
  // A new size inserts a null entry that is filled below. Both benchmarks then draw the same
  // surface, and the large one is built only once.
  auto& scene = scenes[triangles];
  if (!scene)
    scene = std::make_unique<SurfaceScene>(triangles);
  return *scene;
}

void BM_ThreeDViewFrame(benchmark::State& state) {
  BenchContext* c = BenchContext::Get();
  if (c == nullptr) {
    state.SkipWithError("no OpenGL context (run under an X display with Mesa)");
    return;
  }
  SurfaceScene& scene = Scene(int(state.range(0)));
  CGLRenderer renderer;
  // range(0) is the triangle count asked for, range(1) switches the surface edges on.
  renderer.m_showSurfaceEdges = state.range(1) != 0;
  // The first render compiles the lists; frames after it are what the user waits for.
  renderer.Render({c->gl, kFrameWidth, kFrameHeight, 0}, scene.Source());
  renderer.SetStandardView(1009);
  // Draws once with the new view, so work caused by the change of view stays out of the timed
  // frames.
  renderer.Render({c->gl, kFrameWidth, kFrameHeight, 0}, scene.Source());
  // Waits for the warm-up frames; otherwise their queued work would be charged to the first timed
  // one.
  c->gl->glFinish();
  for (auto _ : state) {
    renderer.Render({c->gl, kFrameWidth, kFrameHeight, 0}, scene.Source());
    // OpenGL may return before drawing is done, so without this wait the loop could measure only
    // the handing over of commands.
    c->gl->glFinish();
  }
  state.counters["triangles"] = double(scene.corners.size());
  renderer.ReleaseScene();
  // ReleaseScene is handed no OpenGL functions; this empty 1 x 1 frame is the renderer's last turn
  // with them before it is destroyed.
  renderer.Render({c->gl, 1, 1, 0}, ThreeDSceneSource{});
}
BENCHMARK(BM_ThreeDViewFrame)->Args({100000, 0})->Args({100000, 1})->Args({1000000, 0})->Unit(benchmark::kMillisecond);

// The floor: the same triangles, positions, normals and colours interleaved
// in one buffer, drawn with the same camera, light and framebuffer.
void BM_PlainVboFrame(benchmark::State& state) {
  BenchContext* c = BenchContext::Get();
  if (c == nullptr) {
    state.SkipWithError("no OpenGL context (run under an X display with Mesa)");
    return;
  }
  QOpenGLFunctions_2_1& gl = *c->gl;
  SurfaceScene& scene = Scene(int(state.range(0)));
  // The camera the view would use, from a renderer that drew nothing.
  CGLRenderer framing;
  framing.Render({c->gl, kFrameWidth, kFrameHeight, 0}, scene.Source());
  framing.SetStandardView(1009);
  const Box3D box = framing.Get3DExtents();
  const ThreeDCamera& camera = framing.Camera();

  // Six floats and four bytes make 28 bytes without padding, with the normal at offset 12 and the
  // colour at 24.
  struct Vertex {
    float x, y, z, nx, ny, nz;
    unsigned char r, g, b, a;
  };
  std::vector<Vertex> vertices;
  vertices.reserve(scene.corners.size() * 3);
  // Subtracted in double before narrowing to float. Near 6,834,000 a float can only step by 0.5,
  // which would spoil the 2 unit grid's fine detail; relative to this corner the values stay
  // small.
  const Point3D origin{512000.0, 6834000.0, 0.0};
  for (const auto& triangle : scene.corners) {
    // Shared points are written out again for each triangle, because glDrawArrays reads vertices
    // in sequence without indices: 100,000 triangles become 300,000 vertices.
    for (const SurfaceMeshIndex i : triangle) {
      const Point3D& p = scene.mesh->points[i];
      const Point3D& n = scene.mesh->normals[i];
      vertices.push_back({float(p.x - origin.x), float(p.y - origin.y), float(p.z), float(n.x), float(n.y),
                          float(n.z), GetRValue(kFaceColor), GetGValue(kFaceColor), GetBValue(kFaceColor), 255});
    }
  }
  GLuint buffer = 0;
  gl.glGenBuffers(1, &buffer);
  gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(Vertex));
  gl.glEnableClientState(GL_VERTEX_ARRAY);
  gl.glEnableClientState(GL_NORMAL_ARRAY);
  gl.glEnableClientState(GL_COLOR_ARRAY);
  // While a buffer is bound, these pointers are byte offsets into it, so the binding above must
  // come first.
  gl.glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  gl.glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(Vertex, nx)));
  gl.glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));

  gl.glEnable(GL_DEPTH_TEST);
  gl.glShadeModel(GL_SMOOTH);
  gl.glViewport(0, 0, kFrameWidth, kFrameHeight);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadMatrixd(camera.ProjectionMatrix().data());
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadMatrixd(camera.ViewMatrix().data());
  gl.glEnable(GL_LIGHTING);
  gl.glEnable(GL_LIGHT0);
  const std::array<GLfloat, 4> position{GLfloat(box.GetMax().x), GLfloat(box.GetMax().y), GLfloat(box.GetMax().z), 1};
  // OpenGL transforms the position by the modelview matrix current at this call, so the view
  // matrix must already be loaded. The last component of 1 makes it a point light rather than a
  // direction.
  gl.glLightfv(GL_LIGHT0, GL_POSITION, position.data());
  gl.glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  // With lighting on, the vertex colours would be ignored without this.
  gl.glEnable(GL_COLOR_MATERIAL);
  const auto count = GLsizei(vertices.size());
  // One untimed frame, so that a delayed upload of the buffer does not fall into the first
  // measured one.
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.glDrawArrays(GL_TRIANGLES, 0, count);
  gl.glFinish();
  for (auto _ : state) {
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glDrawArrays(GL_TRIANGLES, 0, count);
    gl.glFinish();
  }
  state.counters["triangles"] = double(scene.corners.size());
  // The context is shared with the other benchmarks. An array left enabled would make later draws
  // read through a pointer into the buffer deleted below.
  gl.glDisableClientState(GL_VERTEX_ARRAY);
  gl.glDisableClientState(GL_NORMAL_ARRAY);
  gl.glDisableClientState(GL_COLOR_ARRAY);
  gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
  gl.glDeleteBuffers(1, &buffer);
  framing.ReleaseScene();
  framing.Render({c->gl, 1, 1, 0}, ThreeDSceneSource{});
}
BENCHMARK(BM_PlainVboFrame)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
