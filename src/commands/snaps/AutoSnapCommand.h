// "AS" switches auto-snap on and off or opens its options; with the preview
// set to show nothing it asks for an object whose snap points become sticky.
// "/AST" only toggles, "/ASO" only opens the options.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CAutoSnapCommand : public CCommand {
  DECLARE_SERIAL(CAutoSnapCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Auto Snap - Show object`s snap nodes"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return QStringLiteral("[TAB]=auto.snap.options"); }
  bool IsPointStep() const override { return true; }
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;

private:
  void ToggleAutoSnap();
};

class CAutoSnapOptionsCommand : public CCommand {
  DECLARE_SERIAL(CAutoSnapOptionsCommand)

public:
  bool Start() override;
};

// The options dialog, modal, for the active view's tracker.
void RunAutoSnapOptionsDialog();
