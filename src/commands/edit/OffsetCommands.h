// Rows of the offset, set length and reverse direction commands.
#pragma once

class CCommandAlias;

void RegisterOffsetCommands(CCommandAlias& table);
