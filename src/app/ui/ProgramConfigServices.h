// The settings store's services of the running program: the macro engine's
// universal points, and the field-to-finish settings the configuration file
// holds in a section of their own.
#pragma once

#include "commands/snaps/UniversalPointServices.h"

class ProgramConfigServices : public UniversalPointServices {
public:
  void SetFieldToFinishKey(CConfiguration& configuration, const QString& key, const QString& value) override;
  void WriteFieldToFinishKeys(CConfiguration& configuration, QString& out) override;
};

// The program's instance, installed at start-up.
ProgramConfigServices& GetProgramConfigServices();
