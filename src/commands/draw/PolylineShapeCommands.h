// The rows of the polyline, point, rectangle and regular polygon commands.
#pragma once

class CCommandAlias;

void RegisterPolylineShapeCommands(CCommandAlias& table);
