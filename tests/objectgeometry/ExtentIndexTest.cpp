// The overlap index of the boundary graph answers exactly what a scan of
// every box answers, also when a few boxes span the whole drawing.
#include "objectgeometry/BoundaryGraph.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace extent_index_test {

// Compares the index with a plain scan over random boxes, mixing short ones with some 900 wide.
// Equality is on whole vectors, so the index must return each hit once and in ascending order.
// Boxes that merely touch the query count as hits, because the scan compares with <= and >=.
std::vector<int> ScanAll(const std::vector<CFRect>& boxes, const CFRect& r) {
  std::vector<int> found;
  for (size_t j = 0; j < boxes.size(); ++j) {
    const CFRect& b = boxes[j];
    if (b.left <= r.right && b.right >= r.left && b.bottom <= r.top && b.top >= r.bottom)
      found.push_back(int(j));
  }
  return found;
}

TEST(ExtentIndexTest, AnswersAsAFullScanWithLongAndShortBoxes) {
  struct Case {
    const char* name;
    int shortBoxes;
    int longBoxes;
  } const cases[] = {{"short boxes only", 400, 0},
                     {"a few boundary lines across everything", 400, 3},
                     {"more long boxes than the wide list holds", 800, 120},
                     {"too few boxes for a wide list", 5, 2}};
  // A fixed seed gives the same boxes and queries on every run, so a failing query number can be
  // reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0.0, 1000.0);
  std::uniform_real_distribution<double> size(0.0, 5.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CFRect> boxes;
    for (int i = 0; i < c.shortBoxes + c.longBoxes; ++i) {
      const double x = at(random);
      const double y = at(random);
      // The long ones are spread through the list.
      const bool isLong = i % 7 == 0 && i / 7 < c.longBoxes;
      const double w = isLong ? 900.0 : size(random);
      boxes.emplace_back(x - w / 2, y, x + w / 2, y + size(random));
    }
    ExtentIndex index;
    // The index is built once per case and then answers all queries, with the same result vector
    // reused.
    index.Build(boxes);
    std::vector<int> found;
    for (int q = 0; q < 200; ++q) {
      const double x = at(random);
      const double y = at(random);
      const CFRect r(x, y, x + 10.0, y + 10.0);
      index.Candidates(r, found);
      EXPECT_EQ(found, ScanAll(boxes, r)) << "query " << q;
    }
    // Asking by box number leaves out the box itself, which a scan with its own extents would
    // find; hence the erase below.
    index.Candidates(3, found);
    std::vector<int> expected = ScanAll(boxes, boxes[3]);
    std::erase(expected, 3);
    EXPECT_EQ(found, expected);
  }
}

}  // namespace extent_index_test
