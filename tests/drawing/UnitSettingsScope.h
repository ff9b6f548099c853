// Holds the run's unit, number and read-out settings at known values for one
// test and puts every one of them back afterwards.
#pragma once

#include "config/CConfiguration.h"
#include "config/TempSaver.h"

struct UnitSettingsScope {
  CConfiguration& c = *GetConfiguration();
  CTemp::Saver<int> unit{&c.Unit}, decimalMode{&c.DecimalMode}, decimalValue{&c.DecimalValue},
      fractionalValue{&c.FractionalValue}, angularDegree{&c.AngularDegree}, leadingZeros{&c.LeadingZeros},
      showUnits{&c.ShowUnits}, showDash{&c.ShowDash}, threshold{&c.FeetInchThreshold},
      macroDecimals{&c.MacroDecimalValue}, tenths{&c.ShowBearingTenths}, bearingZero{&c.BearingLeadingZero},
      cartesian{&c.DisplayCoordCartesian}, reference{&c.DisplayCoordMode}, northEast{&c.DisplayCoordNorthingEasting},
      applyToNF{&c.ApplyToNF};
  CTemp::Saver<double> scale{&c.UnitScale}, baseX{&c.BasepointX}, baseY{&c.BasepointY};
  CTemp::Saver<QString> promptFont{&c.PromptFont};

  // Decimal inches with `places` places, no marks, leading zeros, dash, decimal degrees.
  explicit UnitSettingsScope(int places = 2) {
    c.Unit = 1;
    c.UnitScale = 1.0;
    c.DecimalMode = 1;
    c.DecimalValue = places;
    c.FractionalValue = 16;
    c.AngularDegree = 1;
    c.LeadingZeros = 1;
    c.ShowUnits = 0;
    c.ShowDash = 1;
    c.FeetInchThreshold = 0;
    c.MacroDecimalValue = 0;
    c.ShowBearingTenths = 0;
    c.BearingLeadingZero = 0;
    c.DisplayCoordCartesian = 1;
    c.DisplayCoordMode = 1;
    c.DisplayCoordNorthingEasting = 0;
    c.ApplyToNF = 0;
    c.BasepointX = 0.0;
    c.BasepointY = 0.0;
    c.PromptFont = QStringLiteral("System Default");
  }
};
