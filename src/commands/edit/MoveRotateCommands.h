// The hidden rows of the selection-driven move, rotate, scale, re-scale and
// mirror (main set) and of the align (surveying set). Each visible code
// ("MV", "RO", "SZ", "RZ", "MI", "AG") is a selection row that posts its
// hidden row, so it is registered once the hidden row exists.
#pragma once

class CCommandAlias;

void RegisterMoveRotateCommands(CCommandAlias& table);
void RegisterSurveyMoveRotateCommands(CCommandAlias& table);
