// "BL" labels a picked line with its bearing and distance, or an arc with
// its curve data: the label follows the cursor (sliding along the line,
// floating with Ctrl or far away) and is placed by a click, in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFPoint.h"
#include "survey/BearingLabelLayout.h"

#include <QString>

#include <memory>
#include <vector>

class CTextLine;

class CBearingLabelCommand : public CCommand {
  DECLARE_SERIAL(CBearingLabelCommand)

public:
  CBearingLabelCommand();
  ~CBearingLabelCommand() override;

  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  void EraseRubberBand() override;
  [[nodiscard]] bool WantsCursorTracking() const override { return GetStep() > 0; }
  [[nodiscard]] bool IsPointStep() const override { return !m_formatPrompt; }
  bool OnChar(unsigned character) override;

  // Swaps the reading direction of the picked object.
  void FlipDirection();
  // Picks the line or arc nearest the point; false when there is none.
  bool PickObject(const CFPoint& point);

  // ---- State the tests read
  [[nodiscard]] const CFPoint& GetP1() const { return m_p1; }
  [[nodiscard]] const CFPoint& GetP2() const { return m_p2; }
  [[nodiscard]] bool IsCurveLabel() const { return m_arc; }
  [[nodiscard]] const std::vector<std::unique_ptr<CTextLine>>& GetPreviewTexts() const { return m_texts; }

private:
  void LayoutLabel();
  void DrawPreview();
  [[nodiscard]] std::unique_ptr<CTextLine> MakeText(const QString& text) const;

  CFPoint m_p1;
  CFPoint m_p2;
  CFPoint m_cursor;
  bool m_ctrl = false;
  bool m_drawn = false;
  bool m_formatPrompt = false;  // "L": the next digit picks the label format
  bool m_arc = false;
  bool m_approached = false;
  CFPoint m_centre;
  double m_radius = 0.0;
  CurveLabelValues m_curve;
  std::vector<std::unique_ptr<CTextLine>> m_texts;
};
