// The command table rows of the component commands.
#pragma once

class CCommandAlias;

void RegisterComponentCommands(CCommandAlias& table);
