// The region's triangles come from the GLU tessellator; each triangle adds its
// closed-form area, first and second moments.
#include "commands/measure/AreaProperties.h"

#include "entities/CDrawObject.h"
#include "geometry/CFTransform.h"
#include "entities/EntityKinds.h"

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>

namespace {

struct TessVertex {
  std::array<GLdouble, 3> xyz{};
};

struct TessState {
  std::deque<TessVertex> vertices;  // stable addresses for the tessellator
  GLenum primitive = 0;
  std::vector<const TessVertex*> run;
  AreaProperties sums;
  double qx = 0.0;  // first moments
  double qy = 0.0;
  QString error;
};

void AddAreaTriangle(TessState& state, const TessVertex& a, const TessVertex& b, const TessVertex& c) {
  const double x1 = a.xyz[0], y1 = a.xyz[1];
  const double x2 = b.xyz[0], y2 = b.xyz[1];
  const double x3 = c.xyz[0], y3 = c.xyz[1];
  // Thin triangles are kept: the fans along a finely divided curve are thin
  // everywhere, and together they hold a measurable part of the area.
  const double area = std::fabs((x1 - x2) * (y1 - y3) - (x1 - x3) * (y1 - y2)) / 2.0;
  AreaProperties& s = state.sums;
  s.area += area;
  state.qx += area * (x1 + x2 + x3) / 3.0;
  state.qy += area * (y1 + y2 + y3) / 3.0;
  s.ix += area / 6.0 * (y1 * y1 + y2 * y2 + y3 * y3 + y1 * y2 + y2 * y3 + y3 * y1);
  s.iy += area / 6.0 * (x1 * x1 + x2 * x2 + x3 * x3 + x1 * x2 + x2 * x3 + x3 * x1);
  s.ixy += area / 12.0 * (x1 * y1 + x2 * y2 + x3 * y3 + (x1 + x2 + x3) * (y1 + y2 + y3));
}

void GLAPIENTRY OnTessBegin(GLenum type, void* data) {
  auto& state = *static_cast<TessState*>(data);
  state.primitive = type;
  state.run.clear();
}

void GLAPIENTRY OnTessVertex(void* vertex, void* data) {
  static_cast<TessState*>(data)->run.push_back(static_cast<const TessVertex*>(vertex));
}

void GLAPIENTRY OnTessCombine(GLdouble coords[3], void* neighbours[4], GLfloat weights[4], void** out,
                              void* data) {
  auto& state = *static_cast<TessState*>(data);
  TessVertex& vertex = state.vertices.emplace_back();
  vertex.xyz = {coords[0], coords[1], 0.0};
  for (int i = 0; i < 4; ++i) {
    if (neighbours[i] && weights[i] > 0.0f)
      vertex.xyz[2] += weights[i] * static_cast<const TessVertex*>(neighbours[i])->xyz[2];
  }
  *out = &vertex;
}

void GLAPIENTRY OnTessEnd(void* data) {
  auto& state = *static_cast<TessState*>(data);
  const auto& v = state.run;
  const size_t n = v.size();
  if (state.primitive == GL_TRIANGLES) {
    for (size_t i = 0; i + 2 < n; i += 3)
      AddAreaTriangle(state, *v[i], *v[i + 1], *v[i + 2]);
  } else if (state.primitive == GL_TRIANGLE_STRIP) {
    for (size_t i = 2; i < n; ++i)
      AddAreaTriangle(state, *v[i - 2], *v[i - 1], *v[i]);
  } else if (state.primitive == GL_TRIANGLE_FAN) {
    for (size_t i = 2; i < n; ++i)
      AddAreaTriangle(state, *v[0], *v[i - 1], *v[i]);
  }
  state.run.clear();
}

void GLAPIENTRY OnTessError(GLenum code, void* data) {
  auto& state = *static_cast<TessState*>(data);
  if (state.error.isEmpty())
    state.error = QString::fromLatin1(reinterpret_cast<const char*>(gluErrorString(code)));
}

struct TessDeleter {
  void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

}  // namespace

bool ComputeAreaProperties(const std::vector<CDrawObjectPtrArray>& loops, AreaProperties& properties,
                           QString& error) {
  properties = AreaProperties{};
  error.clear();
  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (!tess) {
    error = QStringLiteral("out of memory");
    return false;
  }
  using Callback = void(GLAPIENTRY*)();
  gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnTessBegin));
  gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnTessVertex));
  gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnTessCombine));
  gluTessCallback(tess.get(), GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnTessEnd));
  gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnTessError));
  gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(tess.get(), 0.0, 0.0, 1.0);

  TessState state;
  gluTessBeginPolygon(tess.get(), &state);
  for (const CDrawObjectPtrArray& loop : loops) {
    gluTessBeginContour(tess.get());
    for (const CDrawObject* object : loop.Objects()) {
      std::vector<CFPoint> points;
      object->GetPolylineXf(points, GetIdentityMatrix(), EntityKindOf(*object).areaChords);
      for (const CFPoint& p : points) {
        TessVertex& vertex = state.vertices.emplace_back();
        vertex.xyz = {p.x, p.y, 0.0};
        gluTessVertex(tess.get(), vertex.xyz.data(), &vertex);
      }
    }
    gluTessEndContour(tess.get());
  }
  gluTessEndPolygon(tess.get());

  if (!state.error.isEmpty()) {
    error = state.error;
    return false;
  }
  properties = state.sums;
  if (properties.area > 0.0) {
    properties.cx = state.qx / properties.area;
    properties.cy = state.qy / properties.area;
  }
  TransferMomentsToCentroid(properties);
  return true;
}

void TransferMomentsToCentroid(AreaProperties& properties) {
  properties.ixc = properties.ix - properties.area * properties.cy * properties.cy;
  properties.iyc = properties.iy - properties.area * properties.cx * properties.cx;
}
