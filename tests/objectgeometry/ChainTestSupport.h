// A fixture for the chain, loop, area and join tests: a test drawing context and an
// owner for the lines, arcs and circles a test builds.
#pragma once

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

class ChainTest : public ::testing::Test {
protected:
  ChainTest() : m_scope(m_context) {}

  template <class T>
  T* Keep(std::unique_ptr<T> object) {
    T* raw = object.get();
    m_owned.Add(std::move(object));
    return raw;
  }
  CDrawObject* Line(CFPoint a, CFPoint b) { return Keep(std::make_unique<CLine>(a, b)); }
  CDrawObject* Arc(CFPoint s, CFPoint m, CFPoint e) {
    return Keep(std::make_unique<CArc>(s, m, e, 0, 0, 0, 0));
  }
  CDrawObject* Circle(CFPoint c, double r) {
    return Keep(std::make_unique<CCircle>(c, CFPoint(c.x + r, c.y), 0, 0, 0, 0));
  }
  // The closed ring of lines through the corners, in order.
  CDrawObjectPtrArray Ring(std::initializer_list<CFPoint> corners) {
    CDrawObjectPtrArray ring;
    const std::vector<CFPoint> p(corners);
    for (size_t i = 0; i < p.size(); ++i)
      ring.Add(Line(p[i], p[(i + 1) % p.size()]));
    return ring;
  }
  // Four lines counter-clockwise round the rectangle.
  CDrawObjectPtrArray Rect(double x0, double y0, double x1, double y1) {
    return Ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  }
  static void Append(CDrawObjectPtrArray& to, const CDrawObjectPtrArray& from) {
    for (CDrawObject* object : from)
      to.Add(object);
  }
  static CFPoint Start(CDrawObject* object) {
    CFPoint p;
    object->GetStartPoint(p);
    return p;
  }
  static CFPoint End(CDrawObject* object) {
    CFPoint p;
    object->GetEndPoint(p);
    return p;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  CDrawObjectArray m_owned;
};
