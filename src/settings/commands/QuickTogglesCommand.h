// "QT": the toggles menu at the cursor, shown again after each chosen toggle
// so that several can be switched in one go, until nothing or "Close" is chosen.
#pragma once

#include "commands/CCommand.h"

#include <QPoint>

#include <functional>

class QMenu;

// Shows the menu at the screen point and answers the chosen item's command id
// (0 for none); tests replace it.
using TogglesMenuRunner = std::function<quint32(QMenu& menu, const QPoint& at)>;
// Installs a runner (an empty one goes back to the menu's own) and returns the previous one.
TogglesMenuRunner SetTogglesMenuRunner(TogglesMenuRunner runner);

// The "Toggles" popup: its items with their command ids in the actions' data.
void BuildTogglesMenu(QMenu& menu);

class CQuickTogglesCommand : public CCommand {
  DECLARE_SERIAL(CQuickTogglesCommand)
public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
};
