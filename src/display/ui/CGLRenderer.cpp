// The three-dimensional view's render pass over the scene's display lists.
#include "display/ui/CGLRenderer.h"

#include "display/ui/GLSceneRecorder.h"
#include "entities/DrawObjectArray.h"
#include "images/CBitmapObject.h"
#include "util/EntityTypeCodes.h"

#include <QOpenGLFunctions_2_1>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Clears a flag however the scope is left.
class FlagScope {
public:
  explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~FlagScope() { m_flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

private:
  bool& m_flag;
};

}  // namespace

CGLRenderer& GetThreeDRenderer() {
  static CGLRenderer renderer;
  return renderer;
}

// Needs no current context: the list names are only queued here, and Render deletes them once its
// context is current. A zeroed slot makes CallList compile that list again, and the cleared box
// flag makes Render measure the scene again.
void CGLRenderer::ReleaseScene() {
  m_scene.ReleaseScene();
  for (unsigned& name : m_lists) {
    if (name != 0)
      m_listsToDelete.push_back(name);
    name = 0;
  }
  m_box = Box3D();
  m_boxKnown = false;
}

// Keeps the queued list names and the texture set, unlike ContextLost. The next Render runs InitGL
// again and, if the scene has a valid box, returns the camera to the top view.
void CGLRenderer::Reset() {
  ReleaseScene();
  m_contextCreated = false;
}

void CGLRenderer::ContextLost() {
  // The names died with their context; none is deleted in the next one.
  ReleaseScene();
  // Has to come after ReleaseScene, which has just queued the old names; in a new context the same
  // numbers could belong to other lists.
  m_listsToDelete.clear();
  m_textures.clear();
  m_contextCreated = false;
}

bool CGLRenderer::CheckSceneChanged(const ThreeDSceneSource& source) {
  if (!m_scene.CheckSceneChanged(source))
    return false;
  ReleaseScene();
  return true;
}

void CGLRenderer::SetLighting(int percent) {
  m_lighting = std::clamp(percent, 0, 100);
}

// The state is read before it is cleared, so releasing a pressed button reports true even if the
// drag never took a step.
bool CGLRenderer::OnLButtonUp() {
  const bool armed = m_drag.IsArmed();
  m_drag.Release();
  return armed;
}

const char* CGLRenderer::OnMouseWheel(bool ctrl, int delta) {
  if (ctrl) {
    const int code = NextStandardView(m_camera.GetStandardView(), delta > 0);
    SetStandardView(code);
    return StandardViewStatusName(code);
  }
  if (delta >= 0)
    MoveForward(delta);
  else
    MoveBackward(delta);
  return "";
}

bool CGLRenderer::InitGL(QOpenGLFunctions_2_1& gl) {
  gl.glClearDepth(1.0);
  gl.glEnable(GL_DEPTH_TEST);
  // The version string is null when no context is current, which counts as a failure just like
  // version 1.0.
  const auto* version = reinterpret_cast<const char*>(gl.glGetString(GL_VERSION));
  // Display lists and the fixed pipeline need 1.1.
  if (version == nullptr || QByteArray(version).startsWith("1.0"))
    return false;
  return true;
}

void CGLRenderer::SetupProjection(QOpenGLFunctions_2_1& gl, int width, int height) {
  // The camera takes its aspect ratio from this size, so it must be set before ProjectionMatrix is
  // asked for.
  m_camera.SetClientSize(width, height);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadIdentity();
  gl.glViewport(0, 0, width, height);
  gl.glLoadMatrixd(m_camera.ProjectionMatrix().data());
}

void CGLRenderer::LookAt(QOpenGLFunctions_2_1& gl) {
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadMatrixd(m_camera.ViewMatrix().data());
}

void CGLRenderer::SetupLight(QOpenGLFunctions_2_1& gl) {
  gl.glDisable(GL_LIGHTING);
  gl.glEnable(GL_LIGHTING);
  gl.glEnable(GL_LIGHT0);
  // The default of 50 percent gives an ambient level of 0.5 in each colour channel.
  const auto level = static_cast<GLfloat>(m_lighting / 100.0);
  const std::array<GLfloat, 4> ambient{level, level, level, 1.0f};
  gl.glLightfv(GL_LIGHT0, GL_AMBIENT, ambient.data());
  // At the box's upper corner, given under the look-at so that it stays in the scene.
  const Point3D corner = m_box.IsValid() ? m_box.GetMax() : Point3D{0, 0, 0};
  // The fourth component of 1 makes this a light at a point; 0 would make it a direction.
  const std::array<GLfloat, 4> position{GLfloat(corner.x), GLfloat(corner.y), GLfloat(corner.z), 1.0f};
  gl.glLightfv(GL_LIGHT0, GL_POSITION, position.data());
  // With colour material on, the colours recorded in the lists act as ambient and diffuse
  // material; without it, lighting would ignore them.
  gl.glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  gl.glEnable(GL_COLOR_MATERIAL);
}

// Works in three steps: forget ids that this context did not make, delete textures that no image
// uses any more, then upload the pictures the scene collects. Render calls it before the object
// list is compiled, since a texture upload issued between glNewList and glEndList would be
// recorded into the list instead of run.
void CGLRenderer::CreateImageTextures(QOpenGLFunctions_2_1& gl, const ThreeDSceneSource& source) {
  if (source.layout == nullptr)
    return;
  std::set<int> used;
  for (const auto& object : *source.layout) {
    auto* image = object->GetTypeCode() == EntityType::kRasterImage ? dynamic_cast<CBitmapObject*>(object.get())
                                                                      : nullptr;
    if (image == nullptr || image->GetTextureId() == 0)
      continue;
    // An id missing from the set was not made in this context. It is reset to 0 so that the image
    // does not bind a foreign or dead texture.
    if (m_textures.count(image->GetTextureId()) != 0)
      used.insert(image->GetTextureId());
    else
      image->SetTextureId(0);
  }
  // Textures of images no longer in the layout.
  for (const int name : m_textures) {
    if (used.count(name) == 0) {
      const auto texture = GLuint(name);
      gl.glDeleteTextures(1, &texture);
    }
  }
  m_textures = used;
  GLint maxSize = 0;
  gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  for (ThreeDImageTexture& wanted : ThreeDScene::CollectImageTextures(source)) {
    QImage pixels = wanted.pixels;
    // Keeps the proportions: with a limit of 4096, a picture of 8000 x 4000 becomes 4096 x 2048.
    if (maxSize > 0 && (pixels.width() > maxSize || pixels.height() > maxSize))
      pixels = pixels.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixels = pixels.convertToFormat(QImage::Format_RGB888);
    // Rows tightly packed, as the pipeline reads them with an alignment of 1.
    std::vector<unsigned char> rows(std::size_t(pixels.width()) * 3 * std::size_t(pixels.height()));
    // QImage pads each scan line to a multiple of four bytes: 5 pixels take 15 bytes but occupy
    // 16. Copying row by row drops the padding, which a single copy of the whole image would keep.
    for (int y = 0; y < pixels.height(); ++y)
      std::memcpy(rows.data() + std::size_t(y) * pixels.width() * 3, pixels.constScanLine(y),
                  std::size_t(pixels.width()) * 3);
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    if (name == 0)
      continue;
    // Empties the errors left by earlier calls, so that the check after the upload judges this
    // texture alone.
    while (gl.glGetError() != GL_NO_ERROR) {
    }
    gl.glBindTexture(GL_TEXTURE_2D, name);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Must be set before glTexImage2D, which then builds the smaller levels itself. The minifying
    // filter below reads those levels, and without them the texture would be incomplete and not
    // applied.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, pixels.width(), pixels.height(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                    rows.data());
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    if (gl.glGetError() != GL_NO_ERROR) {
      gl.glDeleteTextures(1, &name);
      continue;  // offered again at the next compile
    }
    wanted.image->SetTextureId(int(name));
    m_textures.insert(int(name));
  }
}

template <class Build>
unsigned CGLRenderer::CallList(QOpenGLFunctions_2_1& gl, List list, Build build) {
  // Compiles on first use and afterwards only replays. If no name can be had, the slot stays 0 and
  // the next render tries again.
  if (m_lists[list] == 0) {
    const GLuint name = gl.glGenLists(1);
    if (name == 0)
      return 0;
    // While this is set, Render refuses to start, so a build that leads back into it cannot open a
    // second list inside this one, which OpenGL forbids.
    FlagScope building(m_building);
    GLSceneRecorder recorder(gl, m_lineWidthMin, m_lineWidthMax, m_lineWidthGranularity);
    gl.glNewList(name, GL_COMPILE);
    build(recorder);
    gl.glEndList();
    m_lists[list] = name;
    ++m_compileCount;
  }
  // GL_COMPILE only records, so even a list that was just built has to be called to appear.
  gl.glCallList(m_lists[list]);
  return m_lists[list];
}

bool CGLRenderer::Render(const ThreeDRenderTarget& target, const ThreeDSceneSource& source) {
  if (m_building || m_rendering || target.gl == nullptr)
    return false;
  FlagScope rendering(m_rendering);
  QOpenGLFunctions_2_1& gl = *target.gl;
  const int width = std::max(target.width, 1);
  const int height = std::max(target.height, 1);
  m_camera.SetClientSize(width, height);

  // The first point in the pass where deleting is possible, because the target's context is
  // current here.
  for (const unsigned name : m_listsToDelete)
    gl.glDeleteLists(name, 1);
  m_listsToDelete.clear();

  if (!m_boxKnown) {
    m_box = m_scene.Get3DExtents(source);
    m_boxKnown = true;
  }
  if (!m_contextCreated) {
    // On failure the flag stays false, so the next render tries to initialise again.
    if (!InitGL(gl))
      return false;
    m_contextCreated = true;
    // Happens once per context, so later renders, including those after a scene change, leave the
    // user's camera alone.
    if (m_box.IsValid())
      m_camera.SetStandardView(kTopView, m_box);
  }

  if (m_box.IsValid()) {
    gl.glShadeModel(GL_SMOOTH);
    gl.glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    gl.glEnable(GL_COLOR_MATERIAL);
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glPointSize(1.0f);
    gl.glPolygonMode(GL_FRONT, GL_FILL);
    std::array<GLfloat, 2> range{1.0f, 1.0f};
    GLfloat granularity = 1.0f;
    gl.glGetFloatv(GL_LINE_WIDTH_RANGE, range.data());
    gl.glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &granularity);
    m_lineWidthMin = range[0];
    m_lineWidthMax = range[1];
    m_lineWidthGranularity = granularity;
    // A compiled list fixes the texture names bound in it, so the textures are renewed exactly
    // when the object list is about to be rebuilt.
    if (m_lists[objectList] == 0)
      CreateImageTextures(gl, source);
  }

  gl.glClearColor(GetRValue(target.background) / 255.0f, GetGValue(target.background) / 255.0f,
                  GetBValue(target.background) / 255.0f, 1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  gl.glMatrixMode(GL_PROJECTION);
  gl.glPushMatrix();
  SetupProjection(gl, width, height);
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glPushMatrix();
  LookAt(gl);

  gl.glPolygonOffset(2.0f, 2.0f);
  gl.glShadeModel(GL_FLAT);
  SetupLight(gl);
  // Pushes filled faces slightly back in depth, so that edges lying exactly on them win the depth
  // test instead of flickering through.
  gl.glPolygonOffset(1.0f, 1.0f);
  gl.glShadeModel(GL_SMOOTH);

  // Each display style has its own list slot, so switching between wireframe and faces replays
  // lists already built instead of compiling them again.
  if (m_wireframe) {
    CallList(gl, wireframeList, [&](ThreeDRecorder& out) {
      m_scene.BuildEdgeList(source, out, ThreeDEdgeMode::color);
    });
  } else {
    CallList(gl, faceList, [&](ThreeDRecorder& out) { m_scene.BuildFaceList(source, out); });
    if (m_showSurfaceEdges) {
      CallList(gl, edgeList, [&](ThreeDRecorder& out) {
        m_scene.BuildEdgeList(source, out, ThreeDEdgeMode::black);
      });
    }
  }
  CallList(gl, objectList, [&](ThreeDRecorder& out) { m_scene.BuildObjectList(source, out); });

  // Each pop must run in the matrix mode of its push, because the two modes have separate stacks.
  // Model-view is left as the current mode.
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glPopMatrix();
  gl.glMatrixMode(GL_PROJECTION);
  gl.glPopMatrix();
  gl.glMatrixMode(GL_MODELVIEW);
  return true;
}
