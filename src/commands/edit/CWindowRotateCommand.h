// "WR": the objects inside a window are turned about an origin, by a picked
// rotation point or a typed angle, optionally from a grab handle; they are
// replaced by turned copies in one undo level.
#pragma once

#include "commands/edit/WindowEditBase.h"

class CWindowRotateCommand : public CWindowBaseCommand {
  DECLARE_SERIAL(CWindowRotateCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Window Rotate"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool WantsCursorTracking() const override { return GetStep() > 0 && !m_handlePick; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

private:
  void BuildTransform();
  void ApplyRotate();

  double m_rotation = 0.0;     // radians
  double m_handleAngle = 0.0;  // radians; 0: no handle
  bool m_handlePick = false;
};
