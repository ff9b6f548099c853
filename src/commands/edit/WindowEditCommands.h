// The rows of the window edits: "WE", "WM", "WR", "WZ", "WI" and "WS", and
// ".X22", the stretch of a selection.
#pragma once

class CCommandAlias;

void RegisterWindowEditCommands(CCommandAlias& table);
