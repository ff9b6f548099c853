// "AP": while it runs the left button drags the drawing; it ends with Escape
// or when another command replaces it. Runs over any command.
#pragma once

#include "commands/CCommand.h"

class CAutoPanCommand : public CCommand {
  DECLARE_SERIAL(CAutoPanCommand)

public:
  ~CAutoPanCommand() override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Auto Pan"); }
  [[nodiscard]] QString GetPrompt() const override {
    return QStringLiteral("Pan Drawing by clicking and dragging mouse");
  }
  // The open hand over the drawing; the view holds it closed while it drags.
  bool OnSetCursor() override;
  void OnFinish() override;
  void OnCancel() override;

private:
  void Disarm();

  bool m_armed = false;
};
