// Near-comparisons of geometric values for tests. A failure is reported at the
// caller's line and prints both values and the tolerance. Needs only the
// geometry library and GoogleTest, so every test executable can use it.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/Point3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The tolerance when a test names none.
inline constexpr double kNearTolerance = 1e-9;

namespace geometry_expectations {

// The caller's file and line: as a default argument the builtins are evaluated
// where the call is (std::source_location is not available to every compiler
// and checker we run).
struct CallSite {
  const char* file;
  int line;
};

// |a - b| <= tol, as EXPECT_NEAR judges it; a NaN is never near.
inline bool Near(double a, double b, double tol) {
  return std::abs(a - b) <= tol;
}

inline void Print(std::ostream& out, const CFPoint& p) {
  out << '(' << p.x << ", " << p.y << ')';
}
inline void Print(std::ostream& out, const Point3D& p) {
  out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
}
inline void Print(std::ostream& out, const CFRect& r) {
  out << "(left " << r.left << ", bottom " << r.bottom << ", right " << r.right << ", top " << r.top << ')';
}

template <class Value>
void Fail(const char* what, const Value& actual, const Value& expected, double tol, std::string_view note,
          const CallSite& where) {
  std::ostringstream message;
  message.precision(17);
  message << what << ": actual ";
  Print(message, actual);
  message << "\n  expected ";
  Print(message, expected);
  std::ostringstream tolerance;  // default precision: 1e-09, not 1.0000000000000001e-09
  tolerance << tol;
  message << "\n  tolerance " << tolerance.str();
  if (!note.empty())
    message << "\n  " << note;
  ADD_FAILURE_AT(where.file, where.line) << message.str();
}

}  // namespace geometry_expectations

// Both coordinates within tol.
inline void ExpectNearPoint(const CFPoint& actual, const CFPoint& expected, double tol = kNearTolerance,
                            geometry_expectations::CallSite where = {__builtin_FILE(), __builtin_LINE()}) {
  using namespace geometry_expectations;
  if (!Near(actual.x, expected.x, tol) || !Near(actual.y, expected.y, tol))
    Fail("ExpectNearPoint", actual, expected, tol, {}, where);
}

// As above, with a note printed on failure (the case, the step).
inline void ExpectNearPoint(const CFPoint& actual, const CFPoint& expected, double tol, std::string_view note,
                            geometry_expectations::CallSite where = {__builtin_FILE(), __builtin_LINE()}) {
  using namespace geometry_expectations;
  if (!Near(actual.x, expected.x, tol) || !Near(actual.y, expected.y, tol))
    Fail("ExpectNearPoint", actual, expected, tol, note, where);
}

// All three coordinates within tol.
inline void ExpectNearPoint(const Point3D& actual, const Point3D& expected, double tol = kNearTolerance,
                            geometry_expectations::CallSite where = {__builtin_FILE(), __builtin_LINE()}) {
  using namespace geometry_expectations;
  if (!Near(actual.x, expected.x, tol) || !Near(actual.y, expected.y, tol) ||
      !Near(actual.z, expected.z, tol))
    Fail("ExpectNearPoint", actual, expected, tol, {}, where);
}

// The same number of points, each within tol of its partner.
inline void ExpectNearPoints(std::span<const CFPoint> actual, std::span<const CFPoint> expected,
                             double tol = kNearTolerance, std::string_view note = {},
                             geometry_expectations::CallSite where = {__builtin_FILE(), __builtin_LINE()}) {
  using namespace geometry_expectations;
  if (actual.size() != expected.size()) {
    ADD_FAILURE_AT(where.file, where.line) << "ExpectNearPoints: " << actual.size() << " points, expected "
                                           << expected.size() << (note.empty() ? "" : "\n  ") << note;
    return;
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (!Near(actual[i].x, expected[i].x, tol) || !Near(actual[i].y, expected[i].y, tol))
      Fail("ExpectNearPoints", actual[i], expected[i], tol,
           std::string(note) + (note.empty() ? "" : ", ") + "point " + std::to_string(i), where);
  }
}
// Expected points written as a list in the test.
inline void ExpectNearPoints(std::span<const CFPoint> actual, const std::vector<CFPoint>& expected,
                             double tol = kNearTolerance, std::string_view note = {},
                             geometry_expectations::CallSite where = {__builtin_FILE(), __builtin_LINE()}) {
  ExpectNearPoints(actual, std::span<const CFPoint>(expected), tol, note, where);
}

// All four sides within tol (the hasPoints flag is not compared).
inline void ExpectNearRect(const CFRect& actual, const CFRect& expected, double tol = kNearTolerance,
                           geometry_expectations::CallSite where = {__builtin_FILE(), __builtin_LINE()}) {
  using namespace geometry_expectations;
  if (!Near(actual.left, expected.left, tol) || !Near(actual.bottom, expected.bottom, tol) ||
      !Near(actual.right, expected.right, tol) || !Near(actual.top, expected.top, tol))
    Fail("ExpectNearRect", actual, expected, tol, {}, where);
}
