// "/COGO": the survey command set's menu at the cursor; the chosen command
// starts a moment after the menu closed, as if chosen from the main menu.
#pragma once

#include "commands/CCommand.h"

#include <QPoint>

#include <functional>

class CCommandAlias;
class QMenu;

// Shows the menu at the screen point and answers the chosen item's command id
// (0 for none); tests replace it.
using CogoMenuRunner = std::function<quint32(QMenu& menu, const QPoint& at)>;
// Installs a runner (an empty one goes back to the menu's own) and returns the previous one.
CogoMenuRunner SetCogoMenuRunner(CogoMenuRunner runner);

// The "Tessaline" popup with the command ids in the actions' data; items whose
// codes the table does not know are left out, and so are submenus left empty.
void BuildCogoMenu(QMenu& menu, const CCommandAlias& table);

class CCOGOMenuCommand : public CCommand {
  DECLARE_SERIAL(CCOGOMenuCommand)

public:
  // The chosen command is posted this long after the menu closed.
  static constexpr int kPostDelayMs = 50;

  bool Start() override;
};
