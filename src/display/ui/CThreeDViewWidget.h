// The window of the three-dimensional view: an OpenGL widget over the drawing
// view's client area while a 3D view tab is current. It renders through the
// renderer and hands it the mouse and wheel.
#pragma once

#include "display/ui/ThreeDScene.h"
#include "display/ui/ThreeDViewTarget.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QString>

#include <functional>

class CGLRenderer;
class QOpenGLFunctions_2_1;

class CThreeDViewWidget : public QOpenGLWidget, public ThreeDViewTarget {
  Q_OBJECT
public:
  // What the view shows, asked at every render (the layout may be null).
  using SourceProvider = std::function<ThreeDSceneSource()>;
  // Where status names and messages go (the prompt line).
  using PromptSink = std::function<void(const QString&)>;

  CThreeDViewWidget(QWidget* parent, CGLRenderer& renderer, SourceProvider source, PromptSink prompt);
  ~CThreeDViewWidget() override;

  // The format every 3D view asks for: compatibility profile (display lists
  // and the fixed pipeline), depth, double buffering.
  static QSurfaceFormat RequestedFormat();
  // Whether the window system can show an OpenGL widget at all (the offscreen,
  // minimal, VNC and frame-buffer platforms cannot, and showing one there fails).
  [[nodiscard]] static bool IsSupportedOnThisPlatform();

  // False when no usable context could be made: the view then stays empty.
  [[nodiscard]] bool IsAvailable() const;
  // The rendered frame, or the part of it inside the client rectangle; a null
  // image when nothing could be rendered.
  [[nodiscard]] QImage Snapshot(const QRect& clientRect) override;
  [[nodiscard]] CGLRenderer& Renderer() override { return m_renderer; }

  void SetPickHandler(PickHandler handler) override;
  void SetRubberRect(const QRect& rect) override;
  void Redraw() override { update(); }

protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void OnContextGone();
  void DrawRubberRect();

  CGLRenderer& m_renderer;
  SourceProvider m_source;
  PromptSink m_prompt;
  QOpenGLFunctions_2_1* m_gl = nullptr;
  bool m_initialised = false;
  bool m_toldUnavailable = false;
  PickHandler m_pick;
  QRect m_rubber;
  QMetaObject::Connection m_contextGone;
};

// The text shown when the view cannot get an OpenGL context.
inline constexpr const char* kThreeDUnavailableMessage =
    "[3D View: no OpenGL context with display lists could be made; nothing is drawn]";
