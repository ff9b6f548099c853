// The neutral services of the settings store and the slot of the installed ones.
#include "config/ConfigServices.h"

#include "config/AngleTexts.h"

#include "geometry/ScalarMath.h"
#include "util/FormulaParser.h"

namespace {

ConfigServices* g_installed = nullptr;

}  // namespace

QString ConfigServices::AngleToText(double angle, int mode) {
  return RadiansToAngleText(angle, mode == 1);
}

CFormulaParser& ConfigServices::FormulaParser() {
  static CFormulaParser parser;
  return parser;
}

ConfigServices& GetConfigServices() {
  static ConfigServices neutral;
  return g_installed ? *g_installed : neutral;
}

ConfigServices* SetConfigServices(ConfigServices* services) {
  ConfigServices* previous = g_installed;
  g_installed = services;
  return previous;
}
