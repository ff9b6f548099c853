// "RA" cuts a typed area off a closed region: the area, a point inside the
// region, then the line (cut parallel), arc (cut radial) or vertex (cut
// turning about it) that fixes the cut line. The cut line is added in one
// undo level, the cut-off part flashes as a hatch, the area goes to the COGO
// report and the clipboard.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

#include <QString>

#include <memory>

class CDrawObject;

class CPredeterminedAreaCommand : public CCommand {
  DECLARE_SERIAL(CPredeterminedAreaCommand)

public:
  // How long the cut-off part is shown.
  static constexpr int kHatchMs = 750;

  CPredeterminedAreaCommand();
  ~CPredeterminedAreaCommand() override;

  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetStep() == 0; }
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;

  // ---- State the tests read
  [[nodiscard]] double GetArea() const { return m_area; }  // square inches
  [[nodiscard]] bool IsAcres() const { return m_acres; }

private:
  // The line, arc or polyline piece at the pick, copied; a pick on a vertex
  // gives a survey point there (the hinge). Null when none is there.
  [[nodiscard]] std::unique_ptr<CDrawObject> BaseObjectAt(const CFPoint& pick) const;
  void CutArea(const CFPoint& pick);
  void ShowAreaHatch(const CDrawObjectArray& pieces);

  bool m_acres = false;
  CFPoint m_inside;
  CFPoint m_pick;
  double m_area = 0.0;
};
