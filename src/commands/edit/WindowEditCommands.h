// The rows of the window edits: "WE", "WM", "WR", "WZ", "WI" and "WS", the
// fence stretch "ES" and ".X22", the stretch of a selection.
#pragma once

class CCommandAlias;

void RegisterWindowEditCommands(CCommandAlias& table);
