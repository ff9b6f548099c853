// The seam between the three-dimensional scene and OpenGL: the scene emits its
// primitives into a recorder, which the renderer turns into display lists and a
// test counts.
#pragma once

#include "geometry/Point3D.h"
#include "platform/ColorRef.h"

enum class ThreeDPrimitive { points, lines, triangles, triangleStrip, triangleFan };

class ThreeDRecorder {
public:
  virtual ~ThreeDRecorder() = default;
  // Primitives do not nest; every Begin is followed by its End.
  virtual void Begin(ThreeDPrimitive kind) = 0;
  virtual void End() = 0;
  // Colour (red in the low byte), normal and line width apply to the vertices after them.
  virtual void Color(COLORREF color) = 0;
  virtual void Normal(const Point3D& normal) = 0;
  virtual void Vertex(const Point3D& p) = 0;
  // An object's width; the recorder maps it onto the supported line widths.
  virtual void ObjectWidth(int width) = 0;
  // Binds the texture of a raster image (CBitmapObject::GetTextureId) for the
  // primitives after it; 0 unbinds. The base draws no textures.
  virtual void Texture(int /*textureId*/) {}
  // The texture coordinate of the next vertex (0 to 1 across the picture,
  // t = 0 at its first row). The base ignores it.
  virtual void TexCoord(double /*s*/, double /*t*/) {}
};

// The line width for an object's width: width 0 the supported minimum, else
// whole granules growing with a sixteenth of the width.
[[nodiscard]] float ThreeDLineWidth(int width, double minimum, double maximum, double granularity);
