// Rows of the typed layer commands.
#pragma once

class CCommandAlias;

void RegisterLayerCommands(CCommandAlias& table);
