// "IT" (also "KT"): the crossing of two double lines is trimmed to a corner,
// a tee or an open cross, chosen by where the cursor stands and previewed
// until the click; the four lines are replaced in one change level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/DoubleLineCrossing.h"

#include <array>

class CIntersectionTrimCommand : public CCommand {
  DECLARE_SERIAL(CIntersectionTrimCommand)

public:
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool WantsCursorTracking() const override { return m_step == 1; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;

  // The lines of the option under the point (the preview, then the result).
  void BuildResult(const CFPoint& point);
  [[nodiscard]] const CDrawObjectArray& GetResult() const { return m_result; }

private:
  // The nearest live line on an editable layer strictly within the bound,
  // passing over the lines already found.
  [[nodiscard]] CDrawObject* FindNearestLine(const CFPoint& point, double bound, int found) const;
  [[nodiscard]] std::unique_ptr<CDrawObject> MakeLine(const CFPoint& a, const CFPoint& b) const;
  void ShowResult();

  std::array<CDrawObject*, 4> m_found{};
  DoubleLineCrossing m_crossing;
  CDrawObjectArray m_result;
  bool m_shown = false;
};
