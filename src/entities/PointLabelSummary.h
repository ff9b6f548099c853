// What a survey point's labels measured once, kept without the labels: their
// layers, colours and character heights, held once for every point whose
// labels look alike; the exact union of their boxes, which the extents take;
// and each box to within 1/65535 of that union, which the paint plans with.
#pragma once

#include "geometry/CFRect.h"
#include "platform/ColorRef.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The look of a point's labels, in the order they were built.
struct PointLabelLook {
  static constexpr int kMaxParts = 4;
  int count = 0;
  std::array<int, kMaxParts> layers{};
  std::array<COLORREF, kMaxParts> colours{};
  // The character height of a text part, 0 for any other object.
  std::array<float, kMaxParts> heights{};
  bool operator==(const PointLabelLook&) const = default;
};

class PointLabelSummary {
public:
  // The look's first count boxes; the look is held once for the run.
  PointLabelSummary(const PointLabelLook& look, const std::array<CFRect, PointLabelLook::kMaxParts>& boxes);
  // The same with the boxes where they lie (a summary a point: no copy).
  PointLabelSummary(const PointLabelLook& look, const std::array<const CFRect*, PointLabelLook::kMaxParts>& boxes);

  // Made by the million with their points, in the points' blocks.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* summary, std::size_t bytes) noexcept;

  [[nodiscard]] const PointLabelLook& Look() const { return *m_look; }
  [[nodiscard]] int Count() const { return m_look->count; }
  // The union of the boxes that are not empty, bit for bit; false when every one is.
  bool Union(CFRect& box) const;
  [[nodiscard]] bool IsPartEmpty(int part) const;
  // The part's box, grown to the next 1/65535 of the union's width and height
  // (an empty one as the empty rectangle).
  [[nodiscard]] CFRect PartBox(int part) const;

private:
  const PointLabelLook* m_look;
  double m_left = 0.0;
  double m_bottom = 0.0;
  double m_right = 0.0;
  double m_top = 0.0;
  // Per part: left, bottom, right, top as fractions of the union.
  std::array<std::array<std::uint16_t, 4>, PointLabelLook::kMaxParts> m_parts{};
};
