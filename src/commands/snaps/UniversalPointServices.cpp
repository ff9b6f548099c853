// Universal points between the macro engine and the settings files.
#include "commands/snaps/UniversalPointServices.h"

#include "commands/snaps/UniversalPointCommands.h"
#include "commands/CMacroProcessor.h"

#include <cmath>

void UniversalPointServices::SetUniversalPoint(int slot, double x, double y) {
  // A damaged line must not leave a point that is not finite.
  if (std::isfinite(x) && std::isfinite(y))
    GetMacroProcessor().SetUniversalPoint(slot, CFPoint(x, y));
}

int UniversalPointServices::UniversalPointCount() {
  return CMacroProcessor::kUniversalPointCount;
}

bool UniversalPointServices::GetUniversalPoint(int slot, double& x, double& y) {
  CFPoint point;
  if (!GetDefinedUniversalPoint(slot, point))
    return false;
  x = point.x;
  y = point.y;
  return true;
}

UniversalPointServices& GetUniversalPointServices() {
  static UniversalPointServices services;
  return services;
}
