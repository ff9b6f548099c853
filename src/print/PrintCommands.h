// The rows of the print commands in the command table.
#pragma once

class CCommandAlias;

void RegisterPrintCommands(CCommandAlias& table);
