// The survey point and point file rows of the command table.
#pragma once

class CCommandAlias;

// "PT", in the surveying set.
void RegisterSurveyPointCommands(CCommandAlias& table);
// ".S9", the export that "X3" runs on its selection, in the surveying set.
void RegisterPointExportCommands(CCommandAlias& table);
// "L3", in the main set.
void RegisterLoadPointsCommands(CCommandAlias& table);
// "BG", in the main set.
void RegisterBearingSettingsCommands(CCommandAlias& table);
// "GW", the COGO window, in the surveying set.
void RegisterCogoWindowCommands(CCommandAlias& table);
// "PW", in the main set.
void RegisterPointLineWorkCommands(CCommandAlias& table);
// "PM", in the surveying set.
void RegisterPtNumModeCommands(CCommandAlias& table);
