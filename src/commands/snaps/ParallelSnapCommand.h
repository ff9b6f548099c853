// The parallel snap ("SL"): the asking line's next point on the parallel,
// through its start point, to a picked line; a typed distance places the point
// at that distance from the start instead of under the pick.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "util/CommandIds.h"

#include <memory>

class CSnapParallelCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapParallelCommand)

public:
  CSnapParallelCommand();
  ~CSnapParallelCommand() override;
  QString GetTitle() const override { return QStringLiteral("Snap Parallel"); }
  QString GetPrompt() const override;
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;
  bool WantsCursorTracking() const override { return false; }

  double GetDistance() const { return m_distance; }

private:
  CCommandResult OnSecondPick(const CFPoint& pick);

  std::unique_ptr<CDrawObject> m_line;  // a copy of the picked line
  int m_savedOrtho = 0;
  double m_distance = 0.0;
};
