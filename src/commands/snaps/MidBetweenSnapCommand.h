// The mid between two points snap ("S2"): two ordinary point inputs (each may
// be snapped, typed or taken with a nested snap) and the point halfway
// between them for the asking command.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "util/CommandIds.h"

// What a command placing text lines answers, so that a point handed to it
// can centre the text block on itself.
class TextPlacementHooks {
public:
  virtual ~TextPlacementHooks() = default;
  // True while text lines are being placed; count is their number.
  virtual bool GetLineCount(int& count) const = 0;
};

// The point halfway between first and second; when lines text lines of the
// given height and angle are being placed (lines > 0) it moves so that the
// block of lines comes out centred on it, unless the picks run along the text.
CFPoint MidBetweenPoints(const CFPoint& first, const CFPoint& second, int lines, double textSize,
                         double textAngle);

class CSnapMidPoint2Command : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapMidPoint2Command)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Mid Between Two Points"); }
  QString GetPrompt() const override;
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  // Its picks are snapped like any point input.
  bool AllowsSnap() const override { return true; }
  void EraseRubberBand() override;
  bool WantsCursorTracking() const override;

private:
  CFPoint m_second;
  CFPoint m_first;
  CFPoint m_askingLast;
  bool m_rubberLine = false;
};
