// The least, middle and greatest of a benchmark's repeated figures.
#pragma once

#include <algorithm>
#include <vector>

namespace bench_spread {

struct Spread {
  double min = 0.0;
  double median = 0.0;
  double max = 0.0;
};

// Of at least one value; the median of an even count is the mean of the middle two.
inline Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return {values.front(), median, values.back()};
}

}  // namespace bench_spread
