// "R3" draws a rectangle in any direction from a baseline and a corner that
// sets its height; a typed number is the height, Enter makes a square.
#pragma once

#include "commands/CCommand.h"

#include <array>
#include <memory>
#include <vector>

class CLine;

class CRect3Command : public CCommand {
  DECLARE_SERIAL(CRect3Command)

public:
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool WantsCursorTracking() const override { return m_step == 1; }
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // The corner projected onto the perpendicular to the baseline at its second point.
  static CFPoint ProjectCorner(const CFPoint& first, const CFPoint& second, const CFPoint& point);
  // The corner at the height from the baseline, on the left of first -> second
  // unless towards the right.
  static CFPoint CornerAtHeight(const CFPoint& first, const CFPoint& second, double height, bool right);

private:
  std::array<CFPoint, 4> Corners() const;
  void XorDrawSides();
  // The corner for a typed height: on the cursor's side of the baseline.
  CFPoint CornerForHeight(double height) const;

  CFPoint m_second;
  CFPoint m_first;
  CFPoint m_corner;
  double m_baseLength = 0.0;
  bool m_bandDrawn = false;
  std::vector<std::unique_ptr<CLine>> m_previewSides;
};
