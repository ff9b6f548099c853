// The three-dimensional view's OpenGL window.
#include "display/ui/CThreeDViewWidget.h"

#include "config/Settings.h"
#include "display/ui/CGLRenderer.h"
#include "platform/WaitCursor.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QWheelEvent>

#include <cstdlib>
#include <optional>
#include <utility>

CThreeDViewWidget::CThreeDViewWidget(QWidget* parent, CGLRenderer& renderer, SourceProvider source,
                                     PromptSink prompt)
    : QOpenGLWidget(parent), m_renderer(renderer), m_source(std::move(source)), m_prompt(std::move(prompt)) {
  // The format has to be set before the widget is first shown, because the context is created from
  // it then.
  setFormat(RequestedFormat());
  // Typed commands stay with the drawing view.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
}

// The renderer is held by reference and outlives the widget, so it must be told when its lists are
// gone. If initializeGL never ran, this widget gave the renderer no context and there is nothing
// to report.
CThreeDViewWidget::~CThreeDViewWidget() {
  SetActive(false);  // before the renderer's lists go
  // The base destroys the context after this part of the widget is gone.
  disconnect(m_contextGone);
  // The lists go with this widget's context.
  if (m_initialised)
    m_renderer.ContextLost();
}

QSurfaceFormat CThreeDViewWidget::RequestedFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  // A core profile would lack glBegin, the matrix stacks and the attribute stack that
  // DrawRubberRect uses.
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

bool CThreeDViewWidget::IsSupportedOnThisPlatform() {
  const QString platform = QGuiApplication::platformName();
  // The names are compared exactly. A platform that is not in this list counts as able to show the
  // widget.
  for (const char* without : {"offscreen", "minimal", "vnc", "linuxfb"}) {
    if (platform == QLatin1String(without))
      return false;
  }
  return true;
}

// The function table is null before initializeGL, after a failed set-up and once the context has
// gone, so this one test covers all three.
bool CThreeDViewWidget::IsAvailable() const {
  return m_gl != nullptr;
}

void CThreeDViewWidget::initializeGL() {
  // Set even if the functions below can't be resolved, so that the destructor still reports the
  // loss of the context.
  m_initialised = true;
  QOpenGLContext* current = context();
  // The factory returns null when the context can't offer the 2.1 functions. That case ends like a
  // missing context, with m_gl null and paintGL drawing nothing.
  m_gl = current != nullptr && current->isValid()
             ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(current)
             : nullptr;
  if (m_gl != nullptr && !m_gl->initializeOpenGLFunctions())
    m_gl = nullptr;
  // A new context: the renderer sets itself up in it at the next render.
  m_renderer.ContextLost();
  // Qt calls initializeGL again when the widget gets a new context, for example after moving to
  // another top-level window. Dropping the old connection leaves one handler, tied to the current
  // context.
  disconnect(m_contextGone);
  if (current != nullptr)
    m_contextGone = connect(current, &QOpenGLContext::aboutToBeDestroyed, this, [this] { OnContextGone(); },
                            Qt::DirectConnection);
}

// Connected directly, so it runs while the context is still being torn down. Clearing m_gl keeps
// later paints from using functions of a dead context.
void CThreeDViewWidget::OnContextGone() {
  m_renderer.ContextLost();
  m_gl = nullptr;
}

void CThreeDViewWidget::resizeGL(int width, int height) {
  m_renderer.SetClientSize(width, height);
}

void CThreeDViewWidget::paintGL() {
  // A first render compiles the scene, which takes a while on a large surface;
  // a drag in progress keeps its cursor.
  std::optional<WaitCursor> wait;
  // The wait cursor lasts until the end of this method, when the optional goes out of scope.
  if (QGuiApplication::mouseButtons() == Qt::NoButton)
    wait.emplace();
  // Without functions the renderer is not called at all. An empty source provider gives an empty
  // ThreeDSceneSource, so the renderer still gets a valid argument.
  if (m_gl == nullptr || !m_renderer.Render({m_gl, width(), height(), GetSettingValues()->BackgroundColor},
                                            m_source ? m_source() : ThreeDSceneSource{})) {
    // The message is given once per widget. The flag is set before the call, so a repaint caused
    // by the message can't repeat it. A failed render with a valid m_gl ends silently.
    if (m_gl == nullptr && !m_toldUnavailable && m_prompt) {
      m_toldUnavailable = true;
      m_prompt(QString::fromLatin1(kThreeDUnavailableMessage));
    }
    return;
  }
  DrawRubberRect();
}

// Called from paintGL after a successful render, so m_gl is not null and the context is current.
void CThreeDViewWidget::DrawRubberRect() {
  if (m_rubber.isNull())
    return;
  QOpenGLFunctions_2_1& gl = *m_gl;
  // Saves the enable flags, line width and stipple, and the current colour. The matrices are not
  // covered by this, so each is pushed and popped separately. All of it must be restored, or the
  // overlay's state would leak into the next scene.
  gl.glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  gl.glDisable(GL_LIGHTING);
  gl.glDisable(GL_DEPTH_TEST);
  gl.glDisable(GL_TEXTURE_2D);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glPushMatrix();
  gl.glLoadIdentity();
  // Client pixels, y down, on pixel centres.
  gl.glOrtho(0.0, width(), height(), 0.0, -1.0, 1.0);
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glPushMatrix();
  gl.glLoadIdentity();
  gl.glLineWidth(1.0f);
  gl.glEnable(GL_LINE_STIPPLE);
  // The pattern is read from its lowest bit, so 0xF0F0 with factor 1 leaves four pixels out and
  // then draws four.
  gl.glLineStipple(1, 0xF0F0);
  const QRect r = m_rubber.normalized();
  gl.glColor3ub(255, 255, 255);
  gl.glBegin(GL_LINE_LOOP);
  // QRect's right and bottom are the last pixels inside the rectangle. With a left of 10 and a
  // width of 5 the corners lie at 10.5 and 14.5.
  gl.glVertex2d(r.left() + 0.5, r.top() + 0.5);
  gl.glVertex2d(r.right() + 0.5, r.top() + 0.5);
  gl.glVertex2d(r.right() + 0.5, r.bottom() + 0.5);
  gl.glVertex2d(r.left() + 0.5, r.bottom() + 0.5);
  gl.glEnd();
  gl.glPopMatrix();
  gl.glMatrixMode(GL_PROJECTION);
  gl.glPopMatrix();
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glPopAttrib();
}

// An empty handler gives the mouse back to the renderer and restores the arrow. Tracking is needed
// only for a move callback, which wants moves without a pressed button as well.
void CThreeDViewWidget::SetPickHandler(PickHandler handler) {
  m_pick = std::move(handler);
  setMouseTracking(static_cast<bool>(m_pick.move));
  setCursor(m_pick.press ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CThreeDViewWidget::SetRubberRect(const QRect& rect) {
  if (rect == m_rubber)
    return;
  m_rubber = rect;
  update();
}

QImage CThreeDViewWidget::Snapshot(const QRect& clientRect) {
  if (!IsAvailable())
    return {};
  // The picture without the rubber window.
  const QRect rubber = std::exchange(m_rubber, QRect());
  QImage frame = grabFramebuffer();
  m_rubber = rubber;
  if (frame.isNull() || clientRect.isNull())
    return frame;
  // A rectangle that hangs over the edge is cut to the frame, and one wholly outside gives a null
  // image. A null rectangle was answered above with the whole frame.
  const QRect inside = clientRect.normalized().intersected(frame.rect());
  return inside.isEmpty() ? QImage() : frame.copy(inside);
}

// A press goes either to the pick handler or to the renderer, so picking a point does not also
// begin a drag of the view.
void CThreeDViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    if (m_pick.press)
      m_pick.press(at);
    else
      m_renderer.OnLButtonDown(at.x(), at.y());
  }
  event->accept();
}

void CThreeDViewWidget::mouseMoveEvent(QMouseEvent* event) {
  // The renderer is told whether the left button is down and returns true when the frame must be
  // drawn again. With a move callback set, it hears no moves.
  const QPoint at = event->position().toPoint();
  if (m_pick.move)
    m_pick.move(at);
  else if (m_renderer.OnMouseMove(at.x(), at.y(), (event->buttons() & Qt::LeftButton) != 0))
    update();
  event->accept();
}

void CThreeDViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_pick.release)
    m_pick.release(event->position().toPoint());
  else if (event->button() == Qt::LeftButton && m_renderer.OnLButtonUp())
    update();
  event->accept();
}

// The renderer names the status for its new state, and the name is shown only for Ctrl with the
// wheel. The frame is drawn again in both cases.
void CThreeDViewWidget::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  const char* status = m_renderer.OnMouseWheel(ctrl, delta);
  if (ctrl && m_prompt)
    m_prompt(QString::fromLatin1(status));
  update();
  event->accept();
}
