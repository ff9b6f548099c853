// The rows of the multi-line command and its settings command.
#pragma once

class CCommandAlias;

void RegisterMultiLineCommands(CCommandAlias& table);
