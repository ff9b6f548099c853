// The bearing label held as extended data.
#include "entities/BearingLabels.h"

#include "entities/CDrawObject.h"

#include <algorithm>
#include <cstring>

namespace {

// Stores a label on an object as two extended data entries, a font name and a block of bytes. The
// font name decides whether a label exists, so both readers look at it first.
const QString kBearingFont = QStringLiteral("BearingFont");
const QString kBearingVars = QStringLiteral("BearingVars");

}  // namespace

void RemoveBearingLabel(CDrawObject& object) {
  object.RemoveXDataString(kBearingFont);
  object.RemoveXDataBlob(kBearingVars);
}

void SetBearingLabel(CDrawObject& object, const BearingLabel& label) {
  // Clearing first means no part of an old label can survive beside the new one.
  RemoveBearingLabel(object);
  if (!label.enabled)
    return;
  object.SetXDataString(kBearingFont, 0, label.font);
  object.SetXDataBlob(kBearingVars, 0, label.vars.data(), BearingLabel::kVarsSize);
}

bool HasBearingLabel(const CDrawObject& object) {
  return !object.GetXDataString(kBearingFont, 0).isEmpty();
}

bool GetBearingLabel(const CDrawObject& object, BearingLabel& label) {
  label.font = object.GetXDataString(kBearingFont, 0);
  if (label.font.isEmpty())
    return false;
  int length = 0;
  const char* bytes = object.GetXDataBlob(kBearingVars, 0, length);
  if (bytes == nullptr || length <= 0)
    return false;
  // At most kVarsSize bytes are copied; a shorter block leaves the remaining bytes as the caller
  // had them.
  std::memcpy(label.vars.data(), bytes, size_t(std::min(length, BearingLabel::kVarsSize)));
  label.enabled = true;
  return true;
}
