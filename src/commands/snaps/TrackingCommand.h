// CTrackingCommand ("TK"): from a start point the user walks along ortho legs,
// each click fixing a corner; ending (PU, Tab, or the end of the command
// below) hands the last corner to the command below as a click.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CTrackingCommand : public CCommand {
  DECLARE_SERIAL(CTrackingCommand)

public:
  CTrackingCommand() = default;
  ~CTrackingCommand() override;

  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override { return QStringLiteral("Tracking"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool IsTransparent() const override { return true; }
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  bool Start() override;

  CFPoint GetCorner() const { return m_result; }
  // Tracking points exist once the start point is given.
  [[nodiscard]] bool HasTrackingPoints() const { return m_started; }
  // The legs follow this angle (radians) from now on, and the rubber line
  // starts again at the last corner.
  void SetTrackingAngle(double angle);
  double GetLegDirection() const { return m_legDirection; }

private:
  void EraseLine();
  void RestoreOrtho();

  CFPoint m_moving;  // P, the rubber line's end
  CFPoint m_corner;  // Q, the last corner
  CFPoint m_result;  // R
  CFPoint m_startLast;
  bool m_started = false;
  bool m_lineDrawn = false;
  bool m_saved = false;
  int m_savedOrthoMode = 0;
  double m_savedOrthoAngle = 0.0;
  int m_savedCursorFree = 0;
  bool m_pointNumberSaved = false;
  int m_savedPtNumMode = 0;
  double m_legDirection = 0.0;
};
