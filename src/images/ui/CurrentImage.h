// The image the context menu was opened on: the command processor's current
// object when it is a live image entity, else null.
#pragma once

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "images/CBitmapObject.h"
#include "util/EntityTypeCodes.h"

inline CBitmapObject* CurrentImageOf(const CCommand& command) {
  CCommandProcessor* processor = command.GetProcessor();
  CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
  if (!object || object->GetTypeCode() != EntityType::kRasterImage || object->IsErased())
    return nullptr;
  return static_cast<CBitmapObject*>(object);
}
