#include "geometry/ExactPredicates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
namespace expansion_arithmetic {

constexpr double kEpsilon = 1.1102230246251565e-16;  // 2^-53
constexpr double kOrientBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
constexpr double kInCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;
constexpr double kSplitter = 134217729.0;  // 2^27 + 1

// An expansion: doubles of increasing magnitude, non-overlapping, whose exact sum is the value.
using Expansion = std::vector<double>;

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

Expansion Difference(double a, double b) {
  double x, y;
  TwoSum(a, -b, x, y);
  Expansion e;
  if (y != 0.0)
    e.push_back(y);
  e.push_back(x);
  return e;
}

int Sign(const Expansion& e) {
  for (auto it = e.rbegin(); it != e.rend(); ++it) {
    if (*it != 0.0)
      return *it > 0.0 ? 1 : -1;
  }
  return 0;
}

int OrientationExact(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  const Expansion acx = Difference(a.x, c.x);
  const Expansion acy = Difference(a.y, c.y);
  const Expansion bcx = Difference(b.x, c.x);
  const Expansion bcy = Difference(b.y, c.y);
  return Sign(Sum(Product(acx, bcy), Negate(Product(acy, bcx))));
}

int InCircleExact(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d) {
  const Expansion adx = Difference(a.x, d.x), ady = Difference(a.y, d.y);
  const Expansion bdx = Difference(b.x, d.x), bdy = Difference(b.y, d.y);
  const Expansion cdx = Difference(c.x, d.x), cdy = Difference(c.y, d.y);
  const Expansion alift = Sum(Product(adx, adx), Product(ady, ady));
  const Expansion blift = Sum(Product(bdx, bdx), Product(bdy, bdy));
  const Expansion clift = Sum(Product(cdx, cdx), Product(cdy, cdy));
  const Expansion bc = Sum(Product(bdx, cdy), Negate(Product(cdx, bdy)));
  const Expansion ca = Sum(Product(cdx, ady), Negate(Product(adx, cdy)));
  const Expansion ab = Sum(Product(adx, bdy), Negate(Product(bdx, ady)));
  return Sign(Sum(Sum(Product(alift, bc), Product(blift, ca)), Product(clift, ab)));
}

}  // namespace expansion_arithmetic
}  // namespace

int ExactOrientation(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
  const double left = (a.x - c.x) * (b.y - c.y);
  const double right = (a.y - c.y) * (b.x - c.x);
  const double det = left - right;
  const double bound = expansion_arithmetic::kOrientBound * (std::fabs(left) + std::fabs(right));
  if (det > bound)
    return 1;
  if (-det > bound)
    return -1;
  if (left == 0.0 && right == 0.0)
    return 0;
  return expansion_arithmetic::OrientationExact(a, b, c);
}

int InCircleSign(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d) {
  const double adx = a.x - d.x, ady = a.y - d.y;
  const double bdx = b.x - d.x, bdy = b.y - d.y;
  const double cdx = c.x - d.x, cdy = c.y - d.y;
  const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  const double cdxady = cdx * ady, adxcdy = adx * cdy;
  const double adxbdy = adx * bdy, bdxady = bdx * ady;
  const double alift = adx * adx + ady * ady;
  const double blift = bdx * bdx + bdy * bdy;
  const double clift = cdx * cdx + cdy * cdy;
  const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
  const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                           (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                           (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
  const double bound = expansion_arithmetic::kInCircleBound * permanent;
  if (det > bound)
    return 1;
  if (-det > bound)
    return -1;
  return expansion_arithmetic::InCircleExact(a, b, c, d);
}
