// "3F": a click on the edge two surface faces share swaps that edge for the other
// diagonal of their quadrilateral; each flip is one undo step, Escape ends.
#pragma once

#include "commands/CCommand.h"

class CFaceFlipCommand : public CCommand {
  DECLARE_SERIAL(CFaceFlipCommand)

public:
  QString GetTitle() const override { return QStringLiteral("3D Face Flip"); }
  QString GetPrompt() const override { return QStringLiteral("Click on common edge between two 3D faces> "); }
  QString GetOptionLine() const override { return QStringLiteral("_[ESC]=complete"); }
  bool Start() override { return false; }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The flip at the point, without the command around it; the message of a refusal,
  // empty when the faces were flipped (or the pair had no four outer edges).
  QString FlipAt(const CFPoint& point);
};
