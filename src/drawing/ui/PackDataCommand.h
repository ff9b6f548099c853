// "PD": erased objects, objects on layers outside the limit and unused
// component definitions leave the drawing for good, with the undo history.
#pragma once

#include "commands/CCommand.h"

class CPackDataCommand : public CCommand {
  DECLARE_SERIAL(CPackDataCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Pack Data"); }
  [[nodiscard]] QString GetPrompt() const override {
    return QStringLiteral("Remove all erased objects and unused component definitions from the drawing database? (Y/N)");
  }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnChar(unsigned character) override;
  // "Y" (either case) packs; any other answer packs nothing. The command ends.
  bool OnTextInput(const QString& text) override;
};
