// The in-process hand-over to "XP": "SA"'s image key, when a macro named the
// file, leaves the path here and posts "XP", whose next start takes it,
// writes the view's picture there and asks nothing.
#pragma once

#include <QString>

void SetPendingExportPath(const QString& path);
// The path left for the next "XP", cleared; empty when none was left.
QString TakePendingExportPath();
