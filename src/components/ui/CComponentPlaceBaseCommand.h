// The base of the commands that drag a scaled and turned copy of something
// into the drawing: the wheel turns and scales it, the option letters toggle
// blot-out, multi-place and the flips and start the insertion point command.
// Scale and angle live in the settings, so the preview and the next placement
// see every change at once and it outlives the command.
#pragma once

#include "commands/CCommand.h"

#include <QString>

class CComponentPlace;

class CComponentPlaceBaseCommand : public CCommand {
  DECLARE_SERIAL(CComponentPlaceBaseCommand)

public:
  // Flips last only as long as the command that made them (unless the macro
  // engine runs in expert mode): the stored factors become positive again.
  ~CComponentPlaceBaseCommand() override;

  // The option letters, while nothing is typed and no "$" came first.
  bool OnChar(unsigned character) override;
  // A plain wheel turn zooms unless the wheel was switched to turning.
  bool OnMouseWheel(unsigned flags, int delta, POINT position) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  void OnFrameClick(const QString& word) override;

  // "FlipX" or "FlipY" (exactly) toggles the sign of that scale factor.
  void ApplyFlip(const QString& which);
  // "Wheel Angle = [...]" or "Wheel Scale = [...]" after a wheel step changed;
  // false otherwise.
  bool GetWheelStepText(QString& text);

  [[nodiscard]] bool IsMultiPlace() const { return m_multiPlace; }
  [[nodiscard]] const CFPoint& GetInsertionOffset() const { return m_insertionOffset; }
  void SetInsertionOffsetValue(const CFPoint& offset) { m_insertionOffset = offset; }
  // Switches a plain wheel turn between zooming and turning the placement.
  void ToggleWheelZooms() { m_wheelZooms = !m_wheelZooms; }

protected:
  // The preview follows the new scale or angle.
  virtual void OnPlacementChanged() { ReplayMouseMove(); }
  [[nodiscard]] bool WheelZooms() const { return m_wheelZooms; }

  bool m_flipMade = false;
  bool m_dollarTyped = false;
  bool m_angleStepShown = false;
  bool m_scaleStepShown = false;
  QChar m_lastLetter;
  bool m_multiPlace = false;
  // The point of the placed object that follows the cursor, in its own
  // unscaled, unturned units relative to its insertion point.
  CFPoint m_insertionOffset;
  CComponentPlace* m_lastPlacement = nullptr;  // the drawing owns it
  CFPoint m_startPoint;
  bool m_wheelZooms = true;
};
