// The like commands: started over a command that asks for a value (".=C",
// ".=L" ...), they ask for an object, read the wanted value from it and hand
// it to the asking command as if it had been typed. One class, the command id
// decides the value; the bearing pick (".=B") hands over two, a line's angle
// and its length.
#pragma once

#include "commands/CCommand.h"

class CLikeCommand : public CCommand {
  DECLARE_SERIAL(CLikeCommand)

public:
  QString GetTitle() const override { return QStringLiteral(": Like"); }
  QString GetPrompt() const override;
  bool IsTransparent() const override { return true; }
  bool AllowsSnap() const override { return false; }
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }
  // Started by the asking step, never on its own after it.
  bool CanBePersistent() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The readers of the values (a line's angle points to the end nearer the pick).
  static double GetSize(const CDrawObject& object);
  static double GetAngle(const CDrawObject& object, const CFPoint& pick);
  // ".=F": the object's kind, layer, colour, linetype and width (a text's
  // texts, a placement's or hatch's name) become the match record the
  // selection filter compares.
  static void MatchObject(const CDrawObject& object);

private:
  // The value goes to the asking command as typed text; the status text to the prompt line.
  void Report(const QString& value, const QString& status);
  void ReportInt(int value, const char* status);
  void ReportDistance(double length);
  // With asTheStepReads, in the form the asking step reads (ddd.mmss with its marks).
  void ReportAngle(double radians, bool asTheStepReads = false);
};
