// The three-dimensional view's renderer: plays the compiled scene into OpenGL
// display lists, sets up projection, look-at and the light from the camera,
// and keeps the display options and the mouse drag of the view.
#pragma once

#include "display/ThreeDCamera.h"
#include "display/ui/ThreeDScene.h"
#include "platform/ColorRef.h"

#include <array>
#include <set>
#include <vector>

class QOpenGLFunctions_2_1;

// What one render needs from its window: the context's functions (current),
// the client size and the clear colour.
struct ThreeDRenderTarget {
  QOpenGLFunctions_2_1* gl = nullptr;
  int width = 1;
  int height = 1;
  COLORREF background = 0;
};

class CGLRenderer {
public:
  CGLRenderer() = default;
  CGLRenderer(const CGLRenderer&) = delete;
  CGLRenderer& operator=(const CGLRenderer&) = delete;

  // One pass; false when nothing was drawn (re-entered, or no context).
  bool Render(const ThreeDRenderTarget& target, const ThreeDSceneSource& source);

  // Lists are deleted at the next render in the context that made them; a
  // context that is gone takes them with it (ContextLost).
  void ReleaseScene();
  // A new context is initialised at the next render.
  void Reset();
  void ContextLost();
  // Releases the scene when the displayed objects changed; true when released.
  bool CheckSceneChanged(const ThreeDSceneSource& source);
  [[nodiscard]] bool IsContextCreated() const { return m_contextCreated; }

  [[nodiscard]] ThreeDCamera& Camera() { return m_camera; }
  [[nodiscard]] const ThreeDCamera& Camera() const { return m_camera; }
  [[nodiscard]] Box3D Get3DExtents() const { return m_box; }

  // Camera operations on the cached scene box (the caller renders).
  void SetStandardView(int code) { m_camera.SetStandardView(code, m_box); }
  void ZoomAll() { m_camera.ZoomExtents(m_box); }
  void ZoomIn() { m_camera.Zoom(0.5); }
  void ZoomOut() { m_camera.Zoom(1.5); }
  void ZoomWindow(int x1, int y1, int x2, int y2) { m_camera.ZoomWindow(x1, y1, x2, y2); }
  void MoveForward(int count) { m_camera.MoveForward(count, m_box); }
  void MoveBackward(int count) { m_camera.MoveBackward(count, m_box); }
  void SetClientSize(int width, int height) { m_camera.SetClientSize(width, height); }

  // The drag of the view; true when a step was taken or the drag ended, so the
  // view renders again.
  void OnLButtonDown(int x, int y) { m_drag.Press(x, y); }
  bool OnMouseMove(int x, int y, bool leftButtonDown) { return m_drag.MoveTo(x, y, leftButtonDown, m_camera); }
  bool OnLButtonUp();
  // The wheel: with Ctrl the next (delta above 0) or previous standard view,
  // whose status name it returns; else a walk by |delta| and an empty name.
  const char* OnMouseWheel(bool ctrl, int delta);

  // Ambient light in percent, 0 darkest to 100 lightest.
  void SetLighting(int percent);
  [[nodiscard]] int GetLighting() const { return m_lighting; }
  bool m_showSurfaceEdges = true;
  bool m_wireframe = false;

  // The display lists the scene compiled to (0 = not built), for the tests.
  enum List { objectList, edgeList, wireframeList, faceList };
  [[nodiscard]] unsigned ListName(List list) const { return m_lists[list]; }
  [[nodiscard]] int CompileCount() const { return m_compileCount; }
  [[nodiscard]] std::size_t TextureCount() const { return m_textures.size(); }

private:
  bool InitGL(QOpenGLFunctions_2_1& gl);
  // Textures for the layout's raster images before the object list is
  // compiled; an image still naming a texture of a context gone gets a new one.
  void CreateImageTextures(QOpenGLFunctions_2_1& gl, const ThreeDSceneSource& source);
  void SetupProjection(QOpenGLFunctions_2_1& gl, int width, int height);
  void LookAt(QOpenGLFunctions_2_1& gl);
  void SetupLight(QOpenGLFunctions_2_1& gl);
  template <class Build>
  unsigned CallList(QOpenGLFunctions_2_1& gl, List list, Build build);

  ThreeDCamera m_camera;
  ThreeDDrag m_drag;
  ThreeDScene m_scene;
  Box3D m_box;
  bool m_boxKnown = false;
  int m_lighting = 50;
  std::array<unsigned, 4> m_lists{};
  std::vector<unsigned> m_listsToDelete;
  std::set<int> m_textures;  // made in the current context
  bool m_contextCreated = false;
  bool m_building = false;
  bool m_rendering = false;
  double m_lineWidthMin = 1.0;
  double m_lineWidthMax = 1.0;
  double m_lineWidthGranularity = 1.0;
  int m_compileCount = 0;
};

// The one renderer of the run.
[[nodiscard]] CGLRenderer& GetThreeDRenderer();
