// The pick record of boxed entities.
#include "app/ui/PickCandidates.h"

#include "entities/CDrawObject.h"
#include "entities/EntityKinds.h"
#include "util/EntityTypeCodes.h"

namespace {

// How far outside its extents a point still picks a boxed entity (world units).
constexpr double kPickBoxMargin = 0.02;

}  // namespace

bool HasPickBox(const CFRect& box) {
  return box.hasPoints || box.left != 0.0 || box.right != 0.0 || box.top != 0.0 || box.bottom != 0.0;
}

bool PickBoxReaches(const CDrawObject& object, const CFPoint& point, double reach) {
  CFRect box;
  object.GetExtents(box);
  if (!HasPickBox(box))
    return true;
  box.Inflate(reach);
  return box.PtInRect(point);
}

int PickCandidates::SlotOf(int type) {
  using namespace EntityType;
  // The slots in the order Best tries them.
  switch (type) {
    case kComponentPlacement:
      return 0;
    case kHatch:
      return 1;
    case kTextLine:
      return 2;
    case kMultiLineText:
      return 3;
    case kExternalReference:
      return 4;
    case kViewport:
      return 5;
    case kRasterImage:
      return 6;
    case kPoint:
    case kLine:
    case kArc:
    case kBezier:
    case kCircle:
    case kComplexCurve:
    case kLinearDimension:
    case kAngularDimension:
    case kRadialDimension:
    case kDiameterDimension:
    case kOldLeader:
    case kEllipse:
    case kFill:
    case kParabola:
    case kEllipticalArc:
    case kOleObject:
    case kLeader:
    case kTextTable:
      return kNotBoxed;
    default:
      // A code without a kind is picked by its strokes alone; a kind of the
      // table named nowhere above is a new kind that must be given its place.
      Q_ASSERT_X(EntityKindOf(type).code == 0, "PickCandidates::SlotOf", "a kind without its pick order");
      return EntityKindOf(type).code == 0 ? kNotBoxed : kUnnamedKind;
  }
}

bool PickCandidates::IsBoxedKind(int type) {
  return SlotOf(type) >= 0 || type == EntityType::kTextTable;
}

int PickCandidates::Consider(CDrawObject* entity, const CFPoint& point) {
  if (m_blocked != 0.0 || entity == nullptr)
    return 0;
  CFRect box;
  entity->GetExtents(box);
  if (!HasPickBox(box))
    return 0;
  box.Inflate(kPickBoxMargin);
  if (!box.PtInRect(point))
    return 0;
  const int slot = SlotOf(entity->GetTypeCode());
  if (slot < 0)
    return 1;
  CDrawObject*& held = m_slots[size_t(slot)];
  if (held == nullptr) {
    held = entity;
  } else {
    CFRect heldBox;
    held->GetExtents(heldBox);
    if (box.Width() * box.Height() < heldBox.Width() * heldBox.Height()) {
      held = entity;
      ++m_replacements;
    }
  }
  return 1;
}

CDrawObject* PickCandidates::Best(CFPoint& point) const {
  for (CDrawObject* entity : m_slots) {
    if (entity != nullptr) {
      point = entity->Vertex(0);
      return entity;
    }
  }
  return nullptr;
}
