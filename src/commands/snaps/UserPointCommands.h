// Transparent point commands over a command waiting for a point: ".@" (one
// point the user picks where a macro leaves the point open), ".@@" (points
// until Escape) and "GD", which measures a distance between two picked
// points and hands the command below the point at that distance from its
// last point. Also registers the universal point and basepoint commands.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

// What ".@" and ".@@" share: the prompt, keys, moves and repaints are the
// command below's; the macro's hidden cursor shows while the user picks.
class CUserPointBaseCommand : public CCommand {
  DECLARE_SERIAL(CUserPointBaseCommand)

public:
  ~CUserPointBaseCommand() override;

  bool IsTransparent() const override { return true; }
  bool IsPointStep() const override { return true; }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool WantsCursorTracking() const override;
  void OnViewPaint(CWorldDC& dc) override;
  bool OnChar(unsigned character) override;
  bool OnWheelModifier(const WheelInput& wheel) override;

private:
  bool m_cursorWasHidden = false;
};

class CUserPointCommand : public CUserPointBaseCommand {
  DECLARE_SERIAL(CUserPointCommand)

public:
  QString GetTitle() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CUserPointsCommand : public CUserPointBaseCommand {
  DECLARE_SERIAL(CUserPointsCommand)

public:
  QString GetTitle() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CShowDistanceCommand : public CCommand {
  DECLARE_SERIAL(CShowDistanceCommand)

public:
  ~CShowDistanceCommand() override;

  bool IsTransparent() const override { return true; }
  bool IsPointStep() const override { return true; }
  QString GetTitle() const override { return QStringLiteral("Get Distance"); }
  QString GetPrompt() const override;
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;

  // The point at the distance between first and second from last, towards
  // cursor or along the angle (radians) when it is not negative.
  static CFPoint TransferPoint(const CFPoint& first, const CFPoint& second, const CFPoint& last,
                               const CFPoint& cursor, double angle);

private:
  CFPoint m_first;
  CFPoint m_second;
  CFPoint m_last;         // the cursor state's last point at the start
  CFPoint m_cursor;       // and its cursor point
  double m_angle = -1.0;  // radians; negative: none given
  bool m_hasBelow = false;
  bool m_restoreLast = false;
};
