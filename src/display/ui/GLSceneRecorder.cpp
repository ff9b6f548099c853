// The scene's primitives as OpenGL calls.
#include "display/ui/GLSceneRecorder.h"

#include <QOpenGLFunctions_2_1>

namespace {

// Turns the scene's primitives into immediate-mode OpenGL calls. Colours, normals, texture
// coordinates and vertices pass straight through between Begin and End, while m_open and
// m_pendingWidth hold back a line width that arrives in between. The context of the given
// functions must be current.
GLenum Mode(ThreeDPrimitive kind) {
  switch (kind) {
    case ThreeDPrimitive::points:
      return GL_POINTS;
    case ThreeDPrimitive::lines:
      return GL_LINES;
    case ThreeDPrimitive::triangles:
      return GL_TRIANGLES;
    case ThreeDPrimitive::triangleStrip:
      return GL_TRIANGLE_STRIP;
    case ThreeDPrimitive::triangleFan:
      return GL_TRIANGLE_FAN;
  }
  return GL_POINTS;
}

}  // namespace

GLSceneRecorder::GLSceneRecorder(QOpenGLFunctions_2_1& gl, double lineWidthMin, double lineWidthMax,
                                 double granularity)
    : m_gl(gl), m_lineWidthMin(lineWidthMin), m_lineWidthMax(lineWidthMax), m_granularity(granularity) {}

void GLSceneRecorder::Begin(ThreeDPrimitive kind) {
  // OpenGL rejects glLineWidth between glBegin and glEnd, so a held width is set just before
  // glBegin. Negative means none is waiting.
  if (m_pendingWidth >= 0.0f) {
    m_gl.glLineWidth(m_pendingWidth);
    m_pendingWidth = -1.0f;
  }
  m_gl.glBegin(Mode(kind));
  m_open = true;
}

void GLSceneRecorder::End() {
  m_gl.glEnd();
  m_open = false;
}

void GLSceneRecorder::Color(COLORREF color) {
  m_gl.glColor3ub(GLubyte(GetRValue(color)), GLubyte(GetGValue(color)), GLubyte(GetBValue(color)));
}

void GLSceneRecorder::Normal(const Point3D& normal) {
  m_gl.glNormal3d(normal.x, normal.y, normal.z);
}

void GLSceneRecorder::Vertex(const Point3D& p) {
  m_gl.glVertex3d(p.x, p.y, p.z);
}

void GLSceneRecorder::Texture(int textureId) {
  // Ids of 0 and below stand for no texture.
  if (textureId > 0) {
    m_gl.glEnable(GL_TEXTURE_2D);
    m_gl.glBindTexture(GL_TEXTURE_2D, GLuint(textureId));
  } else {
    m_gl.glBindTexture(GL_TEXTURE_2D, 0);
    m_gl.glDisable(GL_TEXTURE_2D);
  }
}

void GLSceneRecorder::TexCoord(double s, double t) {
  m_gl.glTexCoord2d(s, t);
}

void GLSceneRecorder::ObjectWidth(int width) {
  const float lineWidth = ThreeDLineWidth(width, m_lineWidthMin, m_lineWidthMax, m_granularity);
  // Several widths inside one primitive overwrite each other, and the last one counts for the next
  // Begin.
  if (m_open)
    m_pendingWidth = lineWidth;
  else
    m_gl.glLineWidth(lineWidth);
}
