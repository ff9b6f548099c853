// The rows of the text line, text settings and text window stretch commands.
#pragma once

class CCommandAlias;

void RegisterTextLineCommands(CCommandAlias& table);
