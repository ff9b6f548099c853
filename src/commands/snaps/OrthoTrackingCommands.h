// The command table rows of the snap offset, ortho settings, polar point and
// tracking commands.
#pragma once

class CCommandAlias;

void RegisterOrthoTrackingCommands(CCommandAlias& table);
