// The toolbar buttons' icons: simple line art of our own, drawn on a 24 by 24
// grid with QPainter, for the common commands by their code. A code without
// one keeps its caption.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The icon of the command code (as the command table shows it); null when it has none.
[[nodiscard]] QIcon ToolbarIcon(const QString& code);
// The codes that have an icon.
[[nodiscard]] QStringList ToolbarIconCodes();
