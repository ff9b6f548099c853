// The table rows of the drawing load and save commands.
#pragma once

class CCommandAlias;

// Adds the load and save rows to the table; the table's main set calls it.
void RegisterFileCommands(CCommandAlias& table);
