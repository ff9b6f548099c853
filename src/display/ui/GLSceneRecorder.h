// Plays the scene's primitives into the current OpenGL context, as immediate
// calls that a display list being compiled keeps.
#pragma once

#include "display/ThreeDRecorder.h"

class QOpenGLFunctions_2_1;

class GLSceneRecorder : public ThreeDRecorder {
public:
  // The supported line widths map an object's width onto the pipeline's.
  GLSceneRecorder(QOpenGLFunctions_2_1& gl, double lineWidthMin, double lineWidthMax, double granularity);

  void Begin(ThreeDPrimitive kind) override;
  void End() override;
  void Color(COLORREF color) override;
  void Normal(const Point3D& normal) override;
  void Vertex(const Point3D& p) override;
  // A width inside a primitive applies from the next one (the pipeline refuses it there).
  void ObjectWidth(int width) override;
  // Texturing is on only while an image's texture is bound.
  void Texture(int textureId) override;
  void TexCoord(double s, double t) override;

private:
  QOpenGLFunctions_2_1& m_gl;
  double m_lineWidthMin;
  double m_lineWidthMax;
  double m_granularity;
  bool m_open = false;
  float m_pendingWidth = -1.0f;
};
