// "WM": the objects inside a window are moved from a starting point to an
// offset point; they are replaced by moved copies in one undo level.
#pragma once

#include "commands/edit/WindowEditBase.h"
#include "config/TempSaver.h"
#include "display/HDDragImage.h"

#include <optional>

class CWindowMoveCommand : public CWindowBaseCommand {
  DECLARE_SERIAL(CWindowMoveCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Window Move"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  // "F" at the offset point: the starting point flips across the selection.
  bool OnChar(unsigned character) override;
  // Ctrl+wheel at the offset point: one step of "HDDragDensity".
  bool OnWheelModifier(const WheelInput& wheel) override;

  // The translation from the starting point to the offset point.
  void BuildTranslation();
  // A line picked by "SL" at the offset point: the drag keeps to its angle
  // (ortho on at that angle) until the command ends.
  bool OnParallelLine(const CDrawObject* line) override;

private:
  std::optional<CTemp::Saver<int>> m_orthoModeSaver;
  std::optional<CTemp::Saver<double>> m_orthoAngleSaver;
  CFRect m_extents;
  CFPoint m_pickedStart;
  bool m_flipped = false;
  HDDragImage m_hdDragImage;
  bool m_hdShown = false;
};
