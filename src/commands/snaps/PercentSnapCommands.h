// The percentage snap ("SR"): the point at SnapPercentage percent of the
// picked object's length, measured from the end nearer the pick.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "util/CommandIds.h"

#include <memory>

// The point at the fraction f of the object's length from the end nearer
// `nearest` (the second vertex on a tie); a circle measures from angle 0
// counter-clockwise. False for a kind that cannot be measured.
bool SnapPercentPointOf(const CDrawObject& object, const CFPoint& nearest, double f, CFPoint& point);

class CSnapPercentageCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapPercentageCommand)

public:
  ~CSnapPercentageCommand() override;
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override { return QStringLiteral("Snap Percentage"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsWaitingForValue() const override { return m_step == 1; }
  bool OnTextInput(const QString& text) override;
  bool Start() override;

private:
  // Redraws the chosen object without its highlight.
  void ReleaseObject();

  CFPoint m_pick;
  CDrawObject* m_object = nullptr;      // of the drawing, not owned
  std::unique_ptr<CDrawObject> m_span;  // a complex curve's span under the pick
  CFPoint m_nearest;
};
