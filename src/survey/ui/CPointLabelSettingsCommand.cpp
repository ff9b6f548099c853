#include "survey/ui/CPointLabelSettingsCommand.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "platform/RuntimeClass.h"
#include "survey/ui/PointLabelDialogs.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CPointLabelSettingsCommand, CCommand, 1, ClassCategory::plain);

bool CPointLabelSettingsCommand::Start() {
  // The dialog stores the settings on its own OK; nothing is left to do after it.
  (void)OpenPointLabelSettings();
  return true;
}

constexpr CommandRow kPointLabelSettingsCommandRows[] = {
    {"/PLS", CommandIds::kSlashPLS, RUNTIME_CLASS(CPointLabelSettingsCommand), "Point Label Settings", "COGO"},
};
COMMAND_FAMILY(PointLabelSettingsCommands, CommandSet::kSurvey, kPointLabelSettingsCommandRows)
