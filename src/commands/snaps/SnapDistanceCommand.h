// "SD": an object and a start point on it; the auto-snap preview then keeps
// the object's points every SnapDistanceValue from that start as sticky
// points. "D" changes the distance.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CDrawObject;

class CSnapDistanceCommand : public CCommand {
  DECLARE_SERIAL(CSnapDistanceCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Distance"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool AllowsSnap() const override { return m_step > 0; }
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }
  bool IsWaitingForValue() const override { return !GetPendingOptionLetters().isEmpty(); }
  bool OnChar(unsigned character) override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;

private:
  CDrawObject* m_object = nullptr;  // of the drawing, not owned
  int m_lineOrArc = 0;
};
