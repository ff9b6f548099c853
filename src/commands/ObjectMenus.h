// The object menu of a drawing object (the commands that act on an object of
// its kind) and the menu of every selection command, both from the command
// table: an item stands only where the table holds its command.
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

class CCommandAlias;
class CDrawObject;

struct ObjectMenuEntry {
  QString caption;  // the command's description, a tab and its code
  quint32 id = 0;
};

// The commands for any object first, then those of the object's kind.
[[nodiscard]] std::vector<ObjectMenuEntry> ObjectMenuEntries(const CDrawObject& object, const CCommandAlias& table);
// The selection-driven commands the table holds, in their rows' order.
[[nodiscard]] std::vector<ObjectMenuEntry> SelectionCommandEntries(const CCommandAlias& table);
