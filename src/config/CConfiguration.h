// The single settings object of the run. Every program and drawing setting is
// a typed member; GetConfiguration() returns the run's instance.
//
// So far it holds only the members the utility routines read; the
// configuration store fills in the rest of the settings, their defaults and
// the configuration file.
#pragma once

#include "platform/Folders.h"

#include <QString>

class CConfiguration {
public:
  CConfiguration();
  virtual ~CConfiguration();

  CConfiguration(const CConfiguration&) = delete;
  CConfiguration& operator=(const CConfiguration&) = delete;

  // --- Settings read by the utility routines (defaults as the store's defaults give them).
  // Each helper section below names the routines that read it.

  // Files and folders: FontFileExists.
  QString FontPath = tv::DataFolder() + QStringLiteral("Fonts/");
};

// The run's instance, created on the first call.
CConfiguration* GetConfiguration();
