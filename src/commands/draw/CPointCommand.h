// "PO" places one point object with the current properties and ends.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

class CPointCommand : public CCommand {
  DECLARE_SERIAL(CPointCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return {}; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return true; }
  bool Start() override;

  // The point with its elevation; a z within 1e-6 of 0 stores none.
  CCommandResult OnPoint3D(const Point3D& point);

private:
  Point3D m_location{};
};
