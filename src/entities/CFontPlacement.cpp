// The font placement: the extents of its character definition; the kerning
// group's registration.
#include "entities/CFontPlacement.h"

#include "entities/CFontChar.h"
#include "entities/CFontCharTable.h"
#include "entities/FontServices.h"

#include <algorithm>
#include <cmath>

// Plain classes: an object list never creates them.
IMPLEMENT_SERIAL(CFontPlacement, CDrawObject, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CKernGroup, CDrawObject, 1, ClassCategory::plain);

CFontPlacement::CFontPlacement(const CFPoint& position, float angle, const QString& definitionName,
                               const CFSize& scale)
    : m_position(position), m_angle(angle), m_definitionName(definitionName), m_scale(scale) {}

// Each corner of the box is scaled, then turned, then moved, and only then mapped by t. The order
// matters because the angle and position apply to the scaled character. The result is the upright
// rectangle around the four mapped corners, so a turned character gets a larger box than its own
// outline.
CFRect CFontPlacement::GetCellExtentsXf(const CFTransform& t, bool fullCell) const {
  CFontChar* definition = GetFontCharTable().FindDefinition(m_definitionName);
  if (definition == nullptr)
    return CFRect();
  CFRect box = definition->GetExtents();
  // Only the height is replaced; left and right stay those of the definition, so spacing is still
  // measured on the character's own width.
  if (fullCell) {
    box.bottom = 0.0;
    box.top = 1.0;
  }
  const double c = std::cos(double(m_angle));
  const double s = std::sin(double(m_angle));
  const CFPoint corners[4] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
  CFRect r;
  // All four corners are needed, since after a turn any of them may be the outermost. Example with
  // an identity t: a box 0.6 wide and 1 high, scale 2 by 2, a quarter turn and position (10, 5)
  // give left 8, right 10, bottom 5 and top 6.2.
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i].x * m_scale.cx;
    const double y = corners[i].y * m_scale.cy;
    const CFPoint placed(x * c - y * s + m_position.x, x * s + y * c + m_position.y);
    CFPoint mapped;
    TransformPoint(mapped, placed, t);
    // The first corner starts the rectangle; growing a default one would pull the origin into the
    // result.
    if (i == 0) {
      r = CFRect(mapped.x, mapped.y, mapped.x, mapped.y);
      continue;
    }
    r.left = std::min(r.left, mapped.x);
    r.bottom = std::min(r.bottom, mapped.y);
    r.right = std::max(r.right, mapped.x);
    r.top = std::max(r.top, mapped.y);
  }
  return r;
}

std::unique_ptr<CDrawObject> CFontPlacement::Clone() const {
  auto copy = std::make_unique<CFontPlacement>(m_position, m_angle, m_definitionName, m_scale);
  copy->Assign(this);
  return copy;
}
