// The bearing label of coordinate-geometry lines and curves, held as the
// object's extended data ("BearingFont" and "BearingVars").
#pragma once

#include <QString>

#include <array>

class CDrawObject;

struct BearingLabel {
  static constexpr int kVarsSize = 72;
  bool enabled = false;
  QString font;
  std::array<char, kVarsSize> vars{};
};

// Removes "BearingFont" and "BearingVars".
void RemoveBearingLabel(CDrawObject& object);
// Replaces the label; a disabled label only removes the old one.
void SetBearingLabel(CDrawObject& object, const BearingLabel& label);
// The string "BearingFont" is not empty.
[[nodiscard]] bool HasBearingLabel(const CDrawObject& object);
[[nodiscard]] bool GetBearingLabel(const CDrawObject& object, BearingLabel& label);
