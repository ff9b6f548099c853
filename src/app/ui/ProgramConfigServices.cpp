#include "app/ui/ProgramConfigServices.h"

#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"

void ProgramConfigServices::SetFieldToFinishKey(CConfiguration& /*configuration*/, const QString& key,
                                                const QString& value) {
  ::SetFieldToFinishKey(GetFieldToFinishSettings(), key, value);
}

void ProgramConfigServices::WriteFieldToFinishKeys(CConfiguration& /*configuration*/, QString& out) {
  out += FieldToFinishKeysText(GetFieldToFinishSettings());
}

ProgramConfigServices& GetProgramConfigServices() {
  static ProgramConfigServices services;
  return services;
}
