// Tests of the curve-kind test and the first-vertex comparators on drawing objects.
#include "objectgeometry/ObjectOrder.h"

#include "entities/CDrawObject.h"
#include "entities/CLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

// An object that answers any type code, for kinds this build has no class for.
class AnyKindObject : public CDrawObject {
public:
  explicit AnyKindObject(int code) : m_code(code) {}
  int GetTypeCode() const override { return m_code; }

private:
  int m_code;
};

}  // namespace

TEST(ObjectOrderTest, CurveKinds) {
  const std::set<int> curves = {2, 3, 4, 5, 6, 13, 16, 19, 20};
  for (int code = 0; code <= 25; ++code) {
    AnyKindObject object(code);
    EXPECT_EQ(IsCurveObject(&object), curves.count(code) == 1) << "type code " << code;
  }
  EXPECT_FALSE(IsCurveObject(nullptr));
}

TEST(ObjectOrderTest, SortByFirstVertex) {
  CLine a(CFPoint(3, 1), CFPoint(0, 0));
  CLine b(CFPoint(-2, 5), CFPoint(0, 0));
  CLine c(CFPoint(7, -4), CFPoint(0, 0));
  CLine d(CFPoint(3, 5), CFPoint(0, 0));
  std::vector<CDrawObject*> objects = {&a, &b, &c, &d};

  std::qsort(objects.data(), objects.size(), sizeof(CDrawObject*), CompareFirstVertexXAscending);
  EXPECT_EQ(objects[0], &b);
  EXPECT_EQ(objects[3], &c);

  std::qsort(objects.data(), objects.size(), sizeof(CDrawObject*), CompareFirstVertexYDescending);
  EXPECT_EQ(objects[2], &a);
  EXPECT_EQ(objects[3], &c);
  EXPECT_EQ(CompareFirstVertexYDescending(&objects[0], &objects[1]), 0);  // b and d share y 5
}
