// An OpenGL context for render tests: the 3D view's format on an offscreen
// surface, drawn into a framebuffer object. The offscreen platform reaches
// OpenGL through an X display; without one the tests start a private Xvfb
// (Mesa's llvmpipe) before the first context. Tests skip when none can be made.
#pragma once

#include "display/ui/CThreeDViewWidget.h"
#include "support/XSession.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <memory>

class GLTestContext {
public:
  // The run's one context; null with the reason when none could be made.
  static GLTestContext* Get(QString* whyNot) {
    static QString failure;
    static bool tried = false;
    if (!tried) {
      tried = true;
      Instance() = Make(failure);
      // The context goes before the application; the server only after it,
      // once the platform has closed its display connection.
      qAddPostRoutine([] { Instance().reset(); });
    }
    if (whyNot)
      *whyNot = failure;
    return Instance().get();
  }

  // Makes the context current with a framebuffer of the size bound.
  QOpenGLFunctions_2_1& Begin(int width, int height) {
    m_context.makeCurrent(&m_surface);
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
    m_fbo->bind();
    return *m_gl;
  }
  [[nodiscard]] QImage Picture() const { return m_fbo->toImage().convertToFormat(QImage::Format_RGB32); }
  QOpenGLContext& Context() { return m_context; }
  [[nodiscard]] QString Renderer() const { return m_renderer; }

private:
  static std::unique_ptr<GLTestContext>& Instance() {
    static std::unique_ptr<GLTestContext> context;
    return context;
  }
  static XSession& Session() {
    static XSession session;
    return session;
  }
  static std::unique_ptr<GLTestContext> Make(QString& failure) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
      if (!XSession::MissingTool().isEmpty() || !Session().StartServer()) {
        failure = QStringLiteral("no X display for OpenGL and no Xvfb could be started");
        return nullptr;
      }
      qputenv("DISPLAY", Session().Display().toLocal8Bit());
    }
    auto made = std::unique_ptr<GLTestContext>(new GLTestContext);
    made->m_surface.setFormat(CThreeDViewWidget::RequestedFormat());
    made->m_surface.create();
    made->m_context.setFormat(CThreeDViewWidget::RequestedFormat());
    if (!made->m_context.create() || !made->m_context.makeCurrent(&made->m_surface)) {
      failure = QStringLiteral("no OpenGL context with the 3D view's format");
      return nullptr;
    }
    made->m_gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(&made->m_context);
    if (made->m_gl == nullptr || !made->m_gl->initializeOpenGLFunctions()) {
      failure = QStringLiteral("the OpenGL context has no compatibility functions");
      return nullptr;
    }
    KeepDriversLoaded();
    made->m_renderer = QString::fromLatin1(reinterpret_cast<const char*>(made->m_gl->glGetString(GL_RENDERER)));
    return made;
  }
  // Mesa unloads its driver when the display closes at exit; the few blocks it
  // keeps for the process would then be reported from unknown code instead of
  // by the driver's name (lsan.supp).
  static void KeepDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
          const char* name = info->dlpi_name;
          if (name != nullptr && (std::strstr(name, "_dri") || std::strstr(name, "gallium") ||
                                  std::strstr(name, "mesa") || std::strstr(name, "LLVM") ||
                                  std::strstr(name, "libGL") || std::strstr(name, "glapi")))
            dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
          return 0;
        },
        nullptr);
  }
  GLTestContext() = default;

  QOffscreenSurface m_surface;
  QOpenGLContext m_context;
  QOpenGLFunctions_2_1* m_gl = nullptr;
  std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
  QString m_renderer;
};
