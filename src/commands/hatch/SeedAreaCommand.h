// "IA" measures closed areas by seed point: each pick runs the boundary
// search, shows the area found as a temporary hatch and reports its area,
// acres, hectares and perimeter on the prompt line, to a running macro and in
// the "Seed Area" dialog, which places a text of them. Nothing is added to the
// drawing; the command stays for the next area. ".IA" opens the dialog with the
// last values; ".IAOL" measures at the object length label's point and hands
// "A: area" to the label placing command.
#pragma once

#include "commands/hatch/SeedFillCommands.h"

#include <memory>

class CHatch;
class CSeedAreaDialog;

// The values a report shows, as texts.
struct SeedAreaReport {
  QString area;
  QString acres;
  QString hectares;
  QString perimeter;
};

class CSeedAreaCommand : public CSeedFillCommandV3 {
  DECLARE_SERIAL(CSeedAreaCommand)

public:
  CSeedAreaCommand();
  ~CSeedAreaCommand() override;

  bool Start() override;
  void OnCancel() override;
  QString GetTitle() const override;
  void OnViewPaint(CWorldDC& dc) override;

  // The area in square inches and the perimeter in inches as the report
  // writes them (area in the current unit, acres and hectares to four places).
  static SeedAreaReport MakeReport(double area, double perimeter);
  // The last values measured by any seed area command.
  static double LastArea();
  static double LastPerimeter();
  [[nodiscard]] const CHatch* GetDisplayHatch() const { return m_displayHatch.get(); }
  [[nodiscard]] CSeedAreaDialog* GetDialog() const { return m_dialog.get(); }

protected:
  CCommandResult OnSeedPoint(const CFPoint& point) override;

private:
  void EraseDisplayHatch();
  void ShowDialog();
  [[nodiscard]] bool IsObjectLengthLabel() const;

  std::unique_ptr<CHatch> m_displayHatch;  // shown on the view, never in the drawing
  int m_showDialog = 1;
  std::unique_ptr<CSeedAreaDialog> m_dialog;
};
