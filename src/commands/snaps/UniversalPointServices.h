// The settings store's services that the macro engine answers: the
// universal points are written with the drawing's settings and read back
// into the macro engine when a drawing or configuration is loaded.
#pragma once

#include "config/ConfigServices.h"

class UniversalPointServices : public ConfigServices {
public:
  void SetUniversalPoint(int slot, double x, double y) override;
  int UniversalPointCount() override;
  bool GetUniversalPoint(int slot, double& x, double& y) override;
};

// The program's instance, installed at start-up.
UniversalPointServices& GetUniversalPointServices();
