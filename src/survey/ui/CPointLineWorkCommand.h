// "PW" draws lines between survey points named by their numbers, typed as
// one line: ranges, points joined by "+" or ",", "*" or blanks lifting the
// pen, "c" closing a run.
#pragma once

#include "commands/CCommand.h"

class CPointLineWorkCommand : public CCommand {
  DECLARE_SERIAL(CPointLineWorkCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Point Line Work"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;

  // The runs of a typed line: "+" and ", " join, "*" lifts the pen.
  [[nodiscard]] static QStringList SplitRuns(const QString& text);

private:
  void DrawRun(const QString& run);
};
