// Point label summaries: the looks held once under a lock (each thread asks
// again only when the look changes), the exact union and the fractions.
#include "entities/PointLabelSummary.h"

#include "entities/CPointObjectBlocks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr double kSummaryFractionSteps = 65535.0;

// Looks live as long as the program: a drawing has a few.
const PointLabelLook* SharedPointLabelLook(const PointLabelLook& look) {
  thread_local const PointLabelLook* last = nullptr;
  if (last != nullptr && *last == look)
    return last;
  static std::mutex mutex;
  static std::vector<std::unique_ptr<const PointLabelLook>> looks;
  const std::lock_guard<std::mutex> lock(mutex);
  for (const auto& held : looks) {
    if (*held == look)
      return last = held.get();
  }
  looks.push_back(std::make_unique<const PointLabelLook>(look));
  return last = looks.back().get();
}

// The step of value between from and from + span, rounded down or up and
// held to 0 to 65535 (0 without a span, or for no number). Truncation and a
// step up where the truncated value falls short, without a branch: a point
// has sixteen.
std::uint16_t SummaryFraction(double value, double from, double span, bool up) {
  const double steps = (value - from) / span * kSummaryFractionSteps;
  double held = steps > 0.0 ? steps : 0.0;
  held = held < kSummaryFractionSteps ? held : kSummaryFractionSteps;
  const auto whole = int(held);
  const int rounded = up && double(whole) < held ? whole + 1 : whole;
  return span > 0.0 ? std::uint16_t(rounded) : std::uint16_t(0);
}

constexpr std::array<std::uint16_t, 4> kEmptySummaryPart{65535, 65535, 0, 0};

// CFRect::UnionRect step for step: the call and the rectangle it writes back
// through memory cost more than the sums for a million points.
void UniteWith(CFRect& into, const CFRect& other) {
  if (other.left == 0.0 && other.top == 0.0 && other.right == 0.0 && other.bottom == 0.0 && !into.hasPoints)
    return;
  const auto extend = [&into](double x, double y) {
    into.left = std::min(into.left, x);
    into.right = std::max(into.right, x);
    into.bottom = std::min(into.bottom, y);
    into.top = std::max(into.top, y);
  };
  if (into.IsEmpty() && !into.hasPoints) {
    into.left = into.right = other.left;
    into.top = into.bottom = other.bottom;
    into.hasPoints = true;
  } else {
    extend(other.left, other.bottom);
  }
  extend(other.right, other.top);
}

}  // namespace

namespace {

std::array<const CFRect*, PointLabelLook::kMaxParts> BoxesAt(const std::array<CFRect, PointLabelLook::kMaxParts>& boxes) {
  return {&boxes[0], &boxes[1], &boxes[2], &boxes[3]};
}

}  // namespace

PointLabelSummary::PointLabelSummary(const PointLabelLook& look,
                                     const std::array<CFRect, PointLabelLook::kMaxParts>& boxes)
    : PointLabelSummary(look, BoxesAt(boxes)) {}

PointLabelSummary::PointLabelSummary(const PointLabelLook& look,
                                     const std::array<const CFRect*, PointLabelLook::kMaxParts>& boxes)
    : m_look(SharedPointLabelLook(look)) {
  CFRect all;
  bool any = false;
  for (int i = 0; i < look.count; ++i) {
    const CFRect& part = *boxes[size_t(i)];
    if (part.IsEmpty())
      continue;
    if (any)
      UniteWith(all, part);
    else
      all = part;
    any = true;
  }
  m_left = all.left;
  m_bottom = all.bottom;
  m_right = all.right;
  m_top = all.top;
  const double width = m_right - m_left;
  const double height = m_top - m_bottom;
  // Every part's four edges as sixteen like steps in one loop without a
  // branch a part, the missing and empty parts' thrown away after. Filled
  // edge by edge: cleared first, the sixteen cost a slow string store.
  constexpr int kEdges = 4 * PointLabelLook::kMaxParts;
  std::array<double, kEdges> values;
  for (int i = 0; i < PointLabelLook::kMaxParts; ++i) {
    const CFRect& part = i < look.count ? *boxes[size_t(i)] : all;
    values[size_t(4 * i)] = part.left;
    values[size_t(4 * i + 1)] = part.bottom;
    values[size_t(4 * i + 2)] = part.right;
    values[size_t(4 * i + 3)] = part.top;
  }
  const std::array<double, 4> froms{m_left, m_bottom, m_left, m_bottom};
  const std::array<double, 4> spans{width, height, width, height};
  std::array<std::uint16_t, kEdges> fractions;
  for (int k = 0; k < kEdges; ++k)
    fractions[size_t(k)] = SummaryFraction(values[size_t(k)], froms[size_t(k % 4)], spans[size_t(k % 4)], k % 4 >= 2);
  for (int i = 0; i < PointLabelLook::kMaxParts; ++i) {
    if (i >= look.count || boxes[size_t(i)]->IsEmpty())
      m_parts[size_t(i)] = kEmptySummaryPart;
    else
      std::copy_n(fractions.begin() + 4 * i, 4, m_parts[size_t(i)].begin());
  }
}

static_assert(alignof(PointLabelSummary) <= CPointObjectBlocks::kAlignment);

void* PointLabelSummary::operator new(std::size_t bytes) {
  return CPointObjectBlocks::Allocate(bytes);
}

void PointLabelSummary::operator delete(void* summary, std::size_t bytes) noexcept {
  CPointObjectBlocks::Free(summary, bytes);
}

bool PointLabelSummary::IsPartEmpty(int part) const {
  return m_parts[size_t(part)] == kEmptySummaryPart;
}

bool PointLabelSummary::Union(CFRect& box) const {
  for (int i = 0; i < Count(); ++i) {
    if (!IsPartEmpty(i)) {
      box = CFRect(m_left, m_bottom, m_right, m_top);
      return true;
    }
  }
  return false;
}

CFRect PointLabelSummary::PartBox(int part) const {
  if (IsPartEmpty(part))
    return CFRect();
  const auto& q = m_parts[size_t(part)];
  const double width = m_right - m_left;
  const double height = m_top - m_bottom;
  // A product, not a quotient: every drawn point decodes its boxes.
  constexpr double kStep = 1.0 / kSummaryFractionSteps;
  const auto at = [](double from, double span, std::uint16_t steps) {
    return steps == 0 ? from : from + span * (double(steps) * kStep);
  };
  return CFRect(at(m_left, width, q[0]), at(m_bottom, height, q[1]), q[2] == 65535 ? m_right : at(m_left, width, q[2]),
                q[3] == 65535 ? m_top : at(m_bottom, height, q[3]));
}
