// The window of the three-dimensional view: an OpenGL widget over the drawing
// view's client area while a 3D view tab is current. It renders through the
// renderer and hands it the mouse and wheel.
#pragma once

#include "display/ui/ThreeDScene.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QString>

#include <functional>

class CGLRenderer;
class QOpenGLFunctions_2_1;

class CThreeDViewWidget : public QOpenGLWidget {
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

  // False when no usable context could be made: the view then stays empty.
  [[nodiscard]] bool IsAvailable() const;
  // The rendered frame, or the part of it inside the client rectangle; a null
  // image when nothing could be rendered.
  [[nodiscard]] QImage Snapshot(const QRect& clientRect = QRect());
  [[nodiscard]] CGLRenderer& Renderer() { return m_renderer; }

  // The 3D view the user sees now, if any: the drawing view marks it when it
  // shows or hides it (a 3D view tab became current or was left).
  [[nodiscard]] static CThreeDViewWidget* Active();
  void SetActive(bool on);

  // While set, the left button picks client points for a command (press, move,
  // release) instead of turning the view.
  struct PickHandler {
    std::function<void(QPoint)> press;
    std::function<void(QPoint)> move;
    std::function<void(QPoint)> release;
  };
  void SetPickHandler(PickHandler handler);
  void ClearPickHandler() { SetPickHandler({}); }
  // A rubber window over the picture, in client pixels; a null rectangle for none.
  void SetRubberRect(const QRect& rect);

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
};

// True while a 3D view tab is current and its window shows.
[[nodiscard]] inline bool IsThreeDViewActive() {
  return CThreeDViewWidget::Active() != nullptr;
}

// The text shown when the view cannot get an OpenGL context.
inline constexpr const char* kThreeDUnavailableMessage =
    "[3D View: no OpenGL context with display lists could be made; nothing is drawn]";
