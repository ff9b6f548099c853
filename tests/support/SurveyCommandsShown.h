// The surveying commands shown (the registry's switch for them set) while a
// scope lives; the switch is put back as it was.
#pragma once

#include "util/RegistryValues.h"

#include <QString>

class SurveyCommandsShown {
public:
  SurveyCommandsShown() : m_saved(ReadRegKeyInt(kKey)) { WriteRegKeyInt(kKey, 1); }
  ~SurveyCommandsShown() { WriteRegKeyInt(kKey, m_saved); }
  SurveyCommandsShown(const SurveyCommandsShown&) = delete;
  SurveyCommandsShown& operator=(const SurveyCommandsShown&) = delete;

private:
  inline static const QString kKey = QStringLiteral("Tessaline\\Show Commands");
  int m_saved;
};
