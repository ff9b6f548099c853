// Delaunay triangulation of plan points, with edges forced between given vertex pairs
// (constrained Delaunay): incremental insertion in Hilbert order, exact predicates.
#pragma once

#include "geometry/CFPoint.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A triangle's corners as indexes into the point list.
struct ITRIANGLE {
  int32_t p1 = 0;
  int32_t p2 = 0;
  int32_t p3 = 0;
};

// A forced edge between two point indexes.
struct IEDGE {
  int32_t p1 = -1;
  int32_t p2 = -1;
};

// How the result's triangles number their corners: by the points' indexes, or
// by the order the points were inserted in (neighbours in plan are mostly near
// in that order, so a pass over the triangles reads near memory).
enum class DelaunayNumbering { kInput, kInsertion };

struct DelaunayResult {
  // Counter-clockwise triangles covering the convex hull of the points.
  std::vector<ITRIANGLE> triangles;
  // Numbered by insertion only: the point index of each corner number; holds
  // the points left out as repeats too (no triangle names them).
  std::vector<int32_t> inserted;
  // Forced edges that could not be made edges: they cross an earlier forced edge.
  std::vector<IEDGE> unenforced;
  // Points left out because an earlier point has the same plan position.
  int duplicates = 0;
  // Those points in their order (point indexes), each with the point kept in its place.
  struct Repeat {
    int32_t point = -1;
    int32_t keptAs = -1;
  };
  std::vector<Repeat> repeats;
  bool cancelled = false;
};

// Polled now and then; true ends the work with cancelled set and no triangles.
using DelaunayCancel = std::function<bool()>;

// The passes over all points (their order, its sort, the triangles' list) may
// be split: run calls work(part) once for each part below parts, on threads of
// the caller's choice, and returns when all are done. The insertion itself
// stays on the calling thread, and the result is the same for any split.
struct DelaunayParts {
  std::size_t parts = 1;
  std::function<void(std::size_t parts, const std::function<void(std::size_t part)>& work)> run;
};

// Fewer than three points, or points all on one line, give no triangles. A forced edge
// through another point becomes the edges between the points on it.
// The triangles and their order are the same in either numbering.
DelaunayResult TriangulateDelaunay(const std::vector<CFPoint>& points, const std::vector<IEDGE>& forced,
                                   const DelaunayCancel& cancel = {},
                                   DelaunayNumbering numbering = DelaunayNumbering::kInput,
                                   const DelaunayParts& parts = {});
