// The GLU tessellator behind TessellateContours.
#include "display/ui/PolygonTessellator.h"

#include <GL/glu.h>

#include <cmath>
#include <deque>
#include <memory>

namespace {

// Turns closed plan contours into triangles by feeding their points to the GLU tessellator and
// unpacking the primitives it sends back. TessellateContours passes one TessState as the polygon
// data, so every callback works on the same state. Begin notes the primitive type, vertex calls
// collect a run of pointers, and end cuts that run into triangles. Errors are only recorded during
// the sweep and are checked after gluTessEndPolygon.
struct TessVertex {
  std::array<GLdouble, 3> xyz{};
};

// Lives for one tessellation. The run points into vertices and out at the caller's vector, so
// neither may go away before the polygon is ended.
struct TessState {
  std::deque<TessVertex> vertices;  // stable addresses for the tessellator
  GLenum primitive = 0;
  std::vector<const TessVertex*> run;
  std::vector<PlanTriangle>* out = nullptr;
  QString error;
};

void AddTriangle(TessState& state, const TessVertex& a, const TessVertex& b, const TessVertex& c) {
  state.out->push_back({CFPoint(a.xyz[0], a.xyz[1]), CFPoint(b.xyz[0], b.xyz[1]), CFPoint(c.xyz[0], c.xyz[1])});
}

void GLAPIENTRY OnTessBegin(GLenum type, void* data) {
  auto& state = *static_cast<TessState*>(data);
  state.primitive = type;
  state.run.clear();
}

void GLAPIENTRY OnTessVertex(void* vertex, void* data) {
  static_cast<TessState*>(data)->run.push_back(static_cast<const TessVertex*>(vertex));
}

// GLU asks for a new vertex where contours cross or points merge. It must outlive this callback,
// so it joins the deque; neighbours and weights are not needed because a vertex carries only its
// position.
void GLAPIENTRY OnTessCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out,
                              void* data) {
  auto& state = *static_cast<TessState*>(data);
  TessVertex& vertex = state.vertices.emplace_back();
  vertex.xyz = {coords[0], coords[1], 0.0};
  *out = &vertex;
}

void GLAPIENTRY OnTessEnd(void* data) {
  auto& state = *static_cast<TessState*>(data);
  const auto& v = state.run;
  const size_t n = v.size();
  if (state.primitive == GL_TRIANGLES) {
    // Six vertices give (0, 1, 2) and (3, 4, 5). Testing i + 2 < n, not i < n - 2, keeps the
    // unsigned count from wrapping on an empty run.
    for (size_t i = 0; i + 2 < n; i += 3)
      AddTriangle(state, *v[i], *v[i + 1], *v[i + 2]);
  } else if (state.primitive == GL_TRIANGLE_STRIP) {
    // Every second triangle of a strip turns the other way round: its first
    // two corners swap, so that all face the same side.
    for (size_t i = 2; i < n; ++i) {
      if (i % 2 == 0)
        AddTriangle(state, *v[i - 2], *v[i - 1], *v[i]);
      else
        AddTriangle(state, *v[i - 1], *v[i - 2], *v[i]);
    }
  } else if (state.primitive == GL_TRIANGLE_FAN) {
    // Five vertices give three triangles, all sharing vertex 0; fewer than three give none.
    for (size_t i = 2; i < n; ++i)
      AddTriangle(state, *v[0], *v[i - 1], *v[i]);
  }
  state.run.clear();
}

void GLAPIENTRY OnTessError(GLenum code, void* data) {
  auto& state = *static_cast<TessState*>(data);
  // The first error is kept; later ones do not replace it.
  if (state.error.isEmpty())
    state.error = QString::fromLatin1(reinterpret_cast<const char*>(gluErrorString(code)));
}

struct TessDeleter {
  void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

}  // namespace

bool TessellateContours(const std::vector<std::vector<CFPoint>>& contours, std::vector<PlanTriangle>& triangles,
                        QString& error) {
  // Cleared before any check, so the early failures also return no triangles.
  triangles.clear();
  error.clear();
  // The tessellator's sweep is not made for coordinates that are no numbers.
  for (const std::vector<CFPoint>& contour : contours) {
    for (const CFPoint& p : contour) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        error = QStringLiteral("coordinate is not a number");
        return false;
      }
    }
  }
  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (!tess) {
    error = QStringLiteral("out of memory");
    return false;
  }
  using Callback = void(GLAPIENTRY*)();
  // The _DATA callbacks receive the pointer given to gluTessBeginPolygon. No edge-flag callback is
  // set, so GLU may send strips and fans as well as single triangles.
  gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnTessBegin));
  gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnTessVertex));
  gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnTessCombine));
  gluTessCallback(tess.get(), GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnTessEnd));
  gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnTessError));
  // An area is filled when an odd number of contours surrounds it: one is filled, two is a hole,
  // three is an island in the hole.
  gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  // Plan regions: the normal is known, so a contour's turning never flips the triangles.
  gluTessNormal(tess.get(), 0.0, 0.0, 1.0);

  TessState state;
  state.out = &triangles;
  gluTessBeginPolygon(tess.get(), &state);
  for (const std::vector<CFPoint>& contour : contours) {
    // A point repeated where two boundary objects meet would only make
    // triangles without area.
    size_t count = contour.size();
    // A square given as five points with the last equal to the first is passed as four. An empty
    // contour stops at the count test, before contour[0] is read.
    while (count > 1 && contour[count - 1] == contour[0])
      --count;
    gluTessBeginContour(tess.get());
    for (size_t i = 0; i < count; ++i) {
      const CFPoint& p = contour[i];
      if (i > 0 && p == contour[i - 1])
        continue;
      TessVertex& vertex = state.vertices.emplace_back();
      vertex.xyz = {p.x, p.y, 0.0};
      // The last argument is what OnTessVertex gets back, hence the TessVertex itself and not its
      // coordinates.
      gluTessVertex(tess.get(), vertex.xyz.data(), &vertex);
    }
    gluTessEndContour(tess.get());
  }
  gluTessEndPolygon(tess.get());

  if (!state.error.isEmpty()) {
    error = state.error;
    // Triangles delivered before the error are dropped, so a failure never hands out part of a
    // region.
    triangles.clear();
    return false;
  }
  return true;
}
