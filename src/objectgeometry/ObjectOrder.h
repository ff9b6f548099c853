// Kind and ordering tests on drawing objects: which objects are curves, and qsort
// comparators over arrays of object pointers by their first vertex.
#pragma once

class CDrawObject;

// True for the kinds the kind table marks as curves (lines, arcs, beziers, circles,
// complex curves, ellipses, parabolas, viewports, elliptical arcs); false for null.
bool IsCurveObject(const CDrawObject* object);

// Elements are CDrawObject*. By the y of vertex 0, largest first.
int CompareFirstVertexYDescending(const void* a, const void* b);
// Elements are CDrawObject*. By the x of vertex 0, smallest first.
int CompareFirstVertexXAscending(const void* a, const void* b);
