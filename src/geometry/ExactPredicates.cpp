// The exact halves of the orientation and in-circle signs: expansion arithmetic
// for the calls the inline floating-point filters cannot decide.
#include "geometry/ExactPredicates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
namespace expansion_arithmetic {

// Multiplying by this in Split cuts a 53-bit significand into two halves of at most 26 bits, short
// enough for the product of two halves to be exact.
constexpr double kSplitter = 134217729.0;  // 2^27 + 1

// An expansion: doubles of increasing magnitude, non-overlapping, whose exact sum is the value.
using Expansion = std::vector<double>;

// x is the rounded sum and y the part that rounding lost, so x + y equals a + b exactly, whichever
// operand is larger. With a = 1 and b = 2^-60, x is 1, bv is 0 and y is 2^-60. The steps must run
// as written: algebraic simplification would turn y into 0.
void TwoSum(double a, double b, double& x, double& y) {
  x = a + b;
  const double bv = x - a;
  const double av = x - bv;
  y = (a - av) + (b - bv);
}

void Split(double a, double& hi, double& lo) {
  const double c = kSplitter * a;
  hi = c - (c - a);
  lo = a - hi;
}

// x + y is the exact product, barring overflow and underflow. The partial products are taken from
// x largest first, which keeps each subtraction exact.
void TwoProduct(double a, double b, double& x, double& y) {
  x = a * b;
  double ahi, alo, bhi, blo;
  Split(a, ahi, alo);
  Split(b, bhi, blo);
  const double err1 = x - ahi * bhi;
  const double err2 = err1 - alo * bhi;
  const double err3 = err2 - ahi * blo;
  y = alo * blo - err3;
}

// Both inputs must be ordered by magnitude. The running total q climbs the merged list while the
// roundoffs, smallest first, become the result. Zeros are dropped, but {1} and {-1} still give
// {0}; only two empty inputs give an empty result.
Expansion Sum(const Expansion& e, const Expansion& f) {
  Expansion merged(e.size() + f.size());
  std::merge(e.begin(), e.end(), f.begin(), f.end(), merged.begin(),
             [](double a, double b) { return std::fabs(a) < std::fabs(b); });
  Expansion h;
  if (merged.empty())
    return h;
  double q = merged[0];
  for (size_t i = 1; i < merged.size(); ++i) {
    double s, low;
    TwoSum(q, merged[i], s, low);
    if (low != 0.0)
      h.push_back(low);
    q = s;
  }
  if (q != 0.0 || h.empty())
    h.push_back(q);
  return h;
}

// Each component yields a two-part product; the low part joins the carry q before the high part,
// so the output stays in increasing order. It has at most twice as many components as e.
Expansion Scale(const Expansion& e, double b) {
  Expansion h;
  if (e.empty())
    return h;
  double q, low;
  TwoProduct(e[0], b, q, low);
  if (low != 0.0)
    h.push_back(low);
  for (size_t i = 1; i < e.size(); ++i) {
    double p1, p0, s;
    TwoProduct(e[i], b, p1, p0);
    TwoSum(q, p0, s, low);
    if (low != 0.0)
      h.push_back(low);
    TwoSum(p1, s, q, low);
    if (low != 0.0)
      h.push_back(low);
  }
  if (q != 0.0 || h.empty())
    h.push_back(q);
  return h;
}

Expansion Product(const Expansion& e, const Expansion& f) {
  Expansion total;
  for (double fj : f)
    total = Sum(total, Scale(e, fj));
  return total;
}

Expansion Negate(Expansion e) {
  for (double& v : e)
    v = -v;
  return e;
}

// The roundoff goes in first to keep the increasing order. x is stored even when zero, so the
// result is never empty.
Expansion Difference(double a, double b) {
  double x, y;
  TwoSum(a, -b, x, y);
  Expansion e;
  if (y != 0.0)
    e.push_back(y);
  e.push_back(x);
  return e;
}

// The components do not overlap, so the largest non-zero one outweighs all smaller ones together
// and its sign is the sign of the sum.
int Sign(const Expansion& e) {
  for (auto it = e.rbegin(); it != e.rend(); ++it) {
    if (*it != 0.0)
      return *it > 0.0 ? 1 : -1;
  }
  return 0;
}

}  // namespace expansion_arithmetic
}  // namespace

namespace exact_predicates_detail {

int OrientationExact(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  using namespace expansion_arithmetic;
  const Expansion acx = Difference(a.x, c.x);
  const Expansion acy = Difference(a.y, c.y);
  const Expansion bcx = Difference(b.x, c.x);
  const Expansion bcy = Difference(b.y, c.y);
  // For a = (0,0), b = (1,0), c = (0,1) this is 0 * -1 - (-1 * 1) = 1, counter-clockwise.
  return Sign(Sum(Product(acx, bcy), Negate(Product(acy, bcx))));
}

int InCircleExact(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d) {
  using namespace expansion_arithmetic;
  const Expansion adx = Difference(a.x, d.x), ady = Difference(a.y, d.y);
  const Expansion bdx = Difference(b.x, d.x), bdy = Difference(b.y, d.y);
  const Expansion cdx = Difference(c.x, d.x), cdy = Difference(c.y, d.y);
  const Expansion alift = Sum(Product(adx, adx), Product(ady, ady));
  const Expansion blift = Sum(Product(bdx, bdx), Product(bdy, bdy));
  const Expansion clift = Sum(Product(cdx, cdx), Product(cdy, cdy));
  const Expansion bc = Sum(Product(bdx, cdy), Negate(Product(cdx, bdy)));
  const Expansion ca = Sum(Product(cdx, ady), Negate(Product(adx, cdy)));
  const Expansion ab = Sum(Product(adx, bdy), Negate(Product(bdx, ady)));
  // For a = (1,0), b = (0,1), c = (-1,0) and d at the origin the lifts are 1 and bc, ca, ab are 1,
  // 0, 1; the sum 2 gives +1, inside.
  return Sign(Sum(Sum(Product(alift, bc), Product(blift, ca)), Product(clift, ab)));
}

}  // namespace exact_predicates_detail
