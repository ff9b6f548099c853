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
// ".S1" and ".S12", the surface builds that "TI" runs, in the surveying set.
void RegisterTinCommands(CCommandAlias& table);
// ".S3", the volume dialog that "VO" runs, and "/VCR", in the surveying set.
void RegisterVolumeCommands(CCommandAlias& table);
// ".S8", ".S10" and ".S11", the breakline and border actions, in the surveying set.
void RegisterTerrainMarkCommands(CCommandAlias& table);
// ".S5", the elevation offset that "VA" runs, in the surveying set.
void RegisterElevationOffsetCommands(CCommandAlias& table);
// "3F", the face flip, in the surveying set.
void RegisterFaceFlipCommands(CCommandAlias& table);
// "BN" and "BT", breaklines and borders drawn through 3D points, in the surveying set.
void RegisterTerrainLineCommands(CCommandAlias& table);
// "D3", one surface face through three 3D points, in the surveying set.
void RegisterSurfaceFaceCommands(CCommandAlias& table);
// "PM", in the surveying set.
void RegisterPtNumModeCommands(CCommandAlias& table);
// "PE", the terrain profile, in the surveying set.
void RegisterProfileCommands(CCommandAlias& table);
// "/ELEV", spot elevations, in the surveying set.
void RegisterSpotElevationCommands(CCommandAlias& table);
