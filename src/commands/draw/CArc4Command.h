// "A4": an arc from its centre, its start, a point on the side it runs and
// its end; side point and end are taken by their direction from the centre.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CArc;

class CArc4Command : public CCommand {
  DECLARE_SERIAL(CArc4Command)

public:
  CArc4Command();
  ~CArc4Command() override;

  void OnCancel() override;
  // The prompt of the step: the command shows it as its title.
  QString GetTitle() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }

  // The arc from the start through the side point and end projected onto the
  // circle; null while the end is within 0.001 of the side point.
  CArc* BuildArc();
  double GetSweep() const { return m_sweep; }

protected:
  // The measure form: the fourth point reports the sweep through
  // ReportSweep and nothing is added to the drawing.
  void SetMeasureOnly(bool on) { m_measureOnly = on; }
  virtual void ReportSweep(double /*sweep*/) {}

private:
  void TakeCentreAsReference();

  bool m_referencePending = false;
  bool m_measureOnly = false;
  bool m_arcDrawn = false;
  double m_sweep = 0.0;
  CFPoint m_center;
  CFPoint m_start;
  CFPoint m_mid;
  CFPoint m_end;
  std::unique_ptr<CArc> m_arc;
};
