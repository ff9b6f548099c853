// The rows of the selection copy, path copy and radial copy.
#pragma once

class CCommandAlias;

void RegisterCopyCommands(CCommandAlias& table);
