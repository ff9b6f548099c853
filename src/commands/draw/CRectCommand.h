// "RE" draws a rectangle with sides along the axes from two opposite corners,
// as four lines in one undo level; Ctrl or a typed side makes it a square.
#pragma once

#include "commands/CCommand.h"

#include <array>
#include <memory>
#include <vector>

class CLine;

// The sides corner 0 -> 1 -> 2 -> 3 -> 0 with the properties, in that order.
std::vector<std::unique_ptr<CLine>> RectangleSides(const std::array<CFPoint, 4>& corners, int layer,
                                                   COLORREF color, int width, int linetype);

class CRectCommand : public CCommand {
  DECLARE_SERIAL(CRectCommand)

public:
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }
  bool OnTextInput(const QString& text) override;

  // Ctrl held: the second corner moves out to a square in the cursor's quadrant.
  static CFPoint SquareCorner(const CFPoint& first, const CFPoint& second);
  // Off: the second corner ends the command without adding; the caller takes the preview sides.
  void SetAddToDrawing(bool on) { m_add = on; }

private:
  std::array<CFPoint, 4> Corners() const;

  bool m_add = true;
  CFPoint m_second;
  CFPoint m_first;
  bool m_bandDrawn = false;
  std::vector<std::unique_ptr<CLine>> m_previewSides;
};
