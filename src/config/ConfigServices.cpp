// The neutral services of the settings store and the slot of the installed ones.
#include "config/ConfigServices.h"

#include "geometry/ScalarMath.h"
#include "util/FormulaParser.h"

namespace {

ConfigServices* g_installed = nullptr;

}  // namespace

QString ConfigServices::AngleToText(double angle, int mode) {
  QString text = QString::asprintf("%.4f", RadToDeg(angle));
  if (mode == 1)
    text += QChar(248);  // the degree sign of the program's fonts
  return text;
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
