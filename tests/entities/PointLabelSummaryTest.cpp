// A point label summary's part boxes: each edge the union's step at or past
// it (its left and bottom rounded down, its right and top up, held to the
// union), as the floor and ceiling of its fraction of the union give it, for
// parts on the union's edges, on whole steps, a hair either side of one, in
// a union of no width, and at random.
#include "entities/PointLabelSummary.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr double kSteps = 65535.0;

// The fraction by its definition: floor or ceiling of the step, held to 0 to 65535.
std::uint16_t ReferenceFraction(double value, double from, double span, bool up) {
  if (!(span > 0.0))
    return 0;
  const double steps = (value - from) / span * kSteps;
  const double rounded = up ? std::ceil(steps) : std::floor(steps);
  if (!(rounded > 0.0))
    return 0;
  return rounded >= kSteps ? std::uint16_t(kSteps) : std::uint16_t(rounded);
}

// The part box those fractions stand for: the union's edge at the last step.
CFRect ReferencePartBox(const CFRect& all, const CFRect& part) {
  const double width = all.right - all.left;
  const double height = all.top - all.bottom;
  const auto at = [](double from, double span, std::uint16_t steps) {
    return steps == 0 ? from : from + span * (double(steps) * (1.0 / kSteps));
  };
  const std::uint16_t right = ReferenceFraction(part.right, all.left, width, true);
  const std::uint16_t top = ReferenceFraction(part.top, all.bottom, height, true);
  return CFRect(at(all.left, width, ReferenceFraction(part.left, all.left, width, false)),
                at(all.bottom, height, ReferenceFraction(part.bottom, all.bottom, height, false)),
                right == 65535 ? all.right : at(all.left, width, right),
                top == 65535 ? all.top : at(all.bottom, height, top));
}

std::array<std::uint64_t, 4> Bits(const CFRect& r) {
  return {std::bit_cast<std::uint64_t>(r.left), std::bit_cast<std::uint64_t>(r.bottom),
          std::bit_cast<std::uint64_t>(r.right), std::bit_cast<std::uint64_t>(r.top)};
}

// The parts four at a time, each summary's union theirs; a part of neither
// width nor height stands for no box.
void ExpectPartsAsReference(const std::vector<CFRect>& parts, const char* name) {
  for (size_t first = 0; first < parts.size(); first += 4) {
    PointLabelLook look;
    std::array<CFRect, PointLabelLook::kMaxParts> boxes;
    look.count = int(std::min<size_t>(4, parts.size() - first));
    for (int i = 0; i < look.count; ++i)
      boxes[size_t(i)] = parts[first + size_t(i)];
    const PointLabelSummary summary(look, boxes);
    CFRect all;
    ASSERT_TRUE(summary.Union(all)) << name;
    for (int i = 0; i < look.count; ++i) {
      SCOPED_TRACE(testing::Message() << name << " part " << first + size_t(i));
      const CFRect& part = boxes[size_t(i)];
      EXPECT_EQ(Bits(summary.PartBox(i)), Bits(part.IsEmpty() ? CFRect() : ReferencePartBox(all, part)));
    }
  }
}

}  // namespace

TEST(PointLabelSummaryTest, PartBoxesAreTheUnionsStepsAtOrPastEachEdge) {
  // A union of exactly 65535 units a side: each unit one step.
  const double hair = 1e-9;
  const std::vector<CFRect> steps = {
      CFRect(0.0, 0.0, 65535.0, 65535.0),         CFRect(100.0, 0.25, 200.5, 65534.5),
      CFRect(1.0 - hair, 1.0, 1.0 + hair, 2.0),   CFRect(65534.0 - hair, 0.5, 65534.0 + hair, 65534.0),
      CFRect(0.0, 65534.0, 65535.0 - hair, 65535.0), CFRect(hair, hair, 2 * hair, 3 * hair),
      CFRect(32767.5, 32767.5, 32767.5, 32767.5), CFRect(0.0, 0.0, 65535.0, 65535.0),
  };
  ExpectPartsAsReference(steps, "unit steps");
  // Survey-sized labels far from the origin: steps of no round size.
  const std::vector<CFRect> survey = {
      CFRect(5001.5, 2001.5, 5005.25, 2002.0),     CFRect(4997.0, 2001.5, 5001.0, 2002.0),
      CFRect(5001.1, 1999.0, 5003.9, 1999.5),      CFRect(4998.0, 1998.2, 5000.9, 1999.1),
  };
  ExpectPartsAsReference(survey, "survey labels");
  // No width: every x at the union's left; no height likewise.
  const std::vector<CFRect> flat = {
      CFRect(10.0, 0.0, 10.0, 4.0), CFRect(10.0, 1.0, 10.0, 2.5), CFRect(-3.0, 7.0, 9.0, 7.0),
      CFRect(-1.0, 7.0, 2.0, 7.0),
  };
  ExpectPartsAsReference(flat, "no width or height");
  // At random, in unions of many sizes and places.
  std::mt19937_64 random(1230);
  std::uniform_real_distribution<double> place(-1e7, 1e7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 2000; ++round) {
    const double x = place(random);
    const double y = place(random);
    const double size = std::ldexp(1.0, int(random() % 40) - 20);
    std::vector<CFRect> parts;
    for (int i = 0; i < 4; ++i) {
      const double l = x + unit(random) * size;
      const double b = y + unit(random) * size;
      parts.emplace_back(l, b, l + unit(random) * size, b + unit(random) * size);
    }
    ExpectPartsAsReference(parts, "random");
    if (HasFailure())
      break;
  }
}
