// What the editing tests compare before and after a change: the live objects
// as the native file stores them, an object's vertices, and point sets in
// any order.
#pragma once

#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "platform/Archive.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The live objects, in drawing order, as the native file stores them: an undo
// that gives these back byte for byte restored the drawing exactly.
inline QByteArray LiveStoredRecords(CDrawObjectArray& objects) {
  CDrawObjectPtrArray live;
  for (const auto& object : objects) {
    if (!object->IsErased())
      live.Add(object.get());
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive archive(&buffer, CArchive::store);
  live.SerializeObjects(archive, kNativeOwnVersion);
  archive.Close();
  return bytes;
}

inline std::vector<CFPoint> ObjectVertices(const CDrawObject& object) {
  std::vector<CFPoint> points;
  for (int i = 0; i < object.GetVertexCount(); ++i)
    points.push_back(object.Vertex(i));
  return points;
}

// The same points in any order: an ellipse may keep its axis points in an
// order of its own after a transform.
inline void ExpectSamePointSet(const std::vector<CFPoint>& actual, const std::vector<CFPoint>& expected,
                               double tolerance = 1e-9) {
  ASSERT_EQ(actual.size(), expected.size());
  std::vector<bool> used(actual.size(), false);
  for (const CFPoint& p : expected) {
    bool found = false;
    for (size_t i = 0; i < actual.size() && !found; ++i) {
      if (!used[i] && std::hypot(actual[i].x - p.x, actual[i].y - p.y) <= tolerance)
        used[i] = found = true;
    }
    EXPECT_TRUE(found) << "no vertex at (" << p.x << ", " << p.y << ")";
  }
}
