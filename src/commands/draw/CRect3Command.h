// "R3" draws a rectangle in any direction from a baseline and a corner that
// sets its height; a typed number is the height, Enter makes a square.
#pragma once

#include "commands/draw/BaselineCornerCommand.h"

#include <array>
#include <memory>
#include <vector>

class CLine;

class CRect3Command : public CBaselineCornerCommand {
  DECLARE_SERIAL(CRect3Command)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

private:
  std::array<CFPoint, 4> Corners() const;
  // The sides made again and drawn in exclusive-or.
  void XorDrawCornerShape() override;
  // The corner for a typed height: on the cursor's side of the baseline.
  CFPoint CornerForHeight(double height) const;

  std::vector<std::unique_ptr<CLine>> m_previewSides;
};
