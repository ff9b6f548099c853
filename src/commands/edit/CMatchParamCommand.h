// "MH" makes the properties of a picked object the current drawing settings,
// so that what is drawn next looks like it, and says on the prompt line what
// it took. "F" on an empty input line toggles the selection filter for the pick.
#pragma once

#include "commands/CCommand.h"

class CMatchParamCommand : public CCommand {
  DECLARE_SERIAL(CMatchParamCommand)

public:
  ~CMatchParamCommand() override;

  QString GetTitle() const override { return QStringLiteral("Match Parameters"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  // Escape: a dialog that asked for the match is not brought back.
  void OnCancel() override;

  // The object's properties made current; the report for the prompt line
  // (empty for kinds that have none).
  static QString MatchObject(CDrawObject& object);
  // "Color: %d, Layer: %s, Type: %s, Width: %d" and the by-layer items.
  static QString PropertyText(const CDrawObject& object);
};
