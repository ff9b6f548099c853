// The program's one layer manager window: "LM" opens it and, run again,
// closes it; closing it any other way comes back here too, so the
// placement is saved on every close.
#pragma once

#include "commands/CCommand.h"

class CLayerListDialog;
class DrawingDocument;
class CommandHost;

// The main frame's timer that refreshes the open manager after a command
// asked the dialogs to refresh.
inline constexpr int kDialogRefreshTimer = 2;
inline constexpr int kDialogRefreshMs = 250;

// The open manager, or null.
CLayerListDialog* GetLayerManager();
// Opens the manager on the document (with the by-layer panel for
// "/LAYERMGRBYLAYER"), or closes it when it is open.
void ToggleLayerManager(int commandId, DrawingDocument& document, CommandHost* host);
// Saves the placement (not during a preview), destroys the window and stops
// the refresh timer that its opening started.
void CloseLayerManager();

// "LM" and "/LAYERMGRBYLAYER": toggle the manager and end at once.
class CLayerListCommand : public CCommand {
  DECLARE_SERIAL(CLayerListCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Layer Manager"); }
  bool Start() override;
};
