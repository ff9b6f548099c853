// "D3": one surface face through three picked 3D points, with the surface settings.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

class CSurfaceCommand : public CCommand {
  DECLARE_SERIAL(CSurfaceCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Draw Surface"); }
  QString GetPrompt() const override;
  bool Start() override { return false; }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  // A point without elevation takes a 3D point object's under the pick, or is refused.
  CCommandResult OnPointInputXY(const Point3D& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;

private:
  void DrawBand(const CFPoint& cursor);

  Point3D m_corners[3];
  int m_picked = 0;
  bool m_bandShown = false;
  CFPoint m_cursor;
};
