// Auto-snap points, projections and the nearest end or middle of an entity.
#include "config/CConfiguration.h"
#include "entities/CArc.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DrawObjectSnaps : public ::testing::Test {
protected:
  DrawObjectSnaps()
      : m_scope(m_context), m_endPoint(Config().AutoSnapEndPoint), m_object(Config().AutoSnapObject) {}
  ~DrawObjectSnaps() override {
    Config().AutoSnapEndPoint = m_endPoint;
    Config().AutoSnapObject = m_object;
  }
  static CConfiguration& Config() { return *GetConfiguration(); }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  int m_endPoint;
  int m_object;
  CLine m_line{CFPoint(0, 0), CFPoint(10, 0)};
};

}  // namespace

TEST_F(DrawObjectSnaps, AutoSnapPoint) {
  struct Case {
    int endPoint;
    int object;
    CFPoint p;
    bool snaps;
    CFPoint result;
    const char* kind;
  };
  const Case cases[] = {
      {0, 1, {4, 0.5}, true, {4, 0}, "Object"},
      {1, 1, {4, 0.5}, true, {4, 0}, "Object"},
      {1, 1, {10.5, 0.5}, true, {10, 0}, "Point"},
      {1, 0, {9, 0}, false, {9, 0}, ""},   // end point exactly at the aperture
      {0, 0, {4, 0.1}, false, {4, 0.1}, ""},
      {1, 1, {4, 1.5}, false, {4, 1.5}, ""},
  };
  for (const Case& c : cases) {
    Config().AutoSnapEndPoint = c.endPoint;
    Config().AutoSnapObject = c.object;
    CFPoint p = c.p;
    QString kind = QStringLiteral("old");
    EXPECT_EQ(m_line.AutoSnapPoint(p, 1.0, kind), c.snaps) << c.p.x << "," << c.p.y;
    EXPECT_EQ(p, c.result);
    EXPECT_EQ(kind, QString::fromLatin1(c.kind));
  }
}

TEST_F(DrawObjectSnaps, NearestEndOrMiddle) {
  CFPoint out;
  int which = 0;
  m_line.GetNearestEndOrMid({4.5, 1}, out, which);
  EXPECT_EQ(which, 2);
  EXPECT_EQ(out, CFPoint(5, 0));
  m_line.GetNearestEndOrMid({9, 1}, out, which);
  EXPECT_EQ(which, 3);
  m_line.GetNearestEndOrMid({1, 1}, out, which);
  EXPECT_EQ(which, 1);

  CArc arc({2, 0}, {0, 2}, {-2, 0}, 0, 0, 0, 0);
  arc.GetNearestEndOrMid({0.1, 3}, out, which);
  EXPECT_EQ(which, 2);
  EXPECT_NEAR(out.x, 0, 1e-9);
  EXPECT_NEAR(out.y, 2, 1e-9);

  // Without a middle, a point halfway between the ends answers the start.
  TestComponent closed;
  closed.AddVertex({0, 0});
  closed.AddVertex({4, 0});
  closed.GetNearestEndOrMid({2, 5}, out, which);
  EXPECT_EQ(which, 1);
  EXPECT_EQ(out, CFPoint(0, 0));

  CFPoint projected;
  ASSERT_TRUE(m_line.ProjectPoint({3, 7}, projected));
  EXPECT_EQ(projected, CFPoint(3, 0));
}
