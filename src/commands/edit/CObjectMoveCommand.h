// "OM": moves one picked object from a start point to an offset point.
#pragma once

#include "commands/CCommand.h"
#include "display/HDDragImage.h"
#include "geometry/CFTransform.h"

#include <memory>

class CObjectMoveCommand : public CCommand {
  DECLARE_SERIAL(CObjectMoveCommand)

public:
  CObjectMoveCommand();
  ~CObjectMoveCommand() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  bool OnChar(unsigned character) override;
  // Ctrl or Alt with the wheel while dragging: one step of "HDDragDensity".
  bool OnWheelModifier(const WheelInput& wheel) override;
  CCommandResult OnObjectPicked(CDrawObject* object, const CFPoint& point) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  bool AllowsSnap() const override { return m_step > 0; }
  bool WantsCursorTracking() const override { return m_step > 1; }
  bool IsPointStep() const override { return true; }

private:
  void TakeObject(CDrawObject* object);
  // Still in the drawing: an undo run over the command may have taken it.
  bool IsPickedLive() const;
  void DrawPreview();
  // "F": the start point swaps between where it was picked and its mirror
  // through the foot of the perpendicular from the object's centre onto the
  // line from the start to the cursor.
  void FlipOriginPoint();

  CFPoint m_start;
  CFPoint m_current;
  CFTransform m_dragTransform;
  CDrawObject* m_picked = nullptr;          // owned by the drawing
  std::unique_ptr<CDrawObject> m_dragCopy;  // the image that follows the cursor
  bool m_previewShown = false;
  bool m_originFlipped = false;
  CFPoint m_pickedStart;
  HDDragImage m_hdDragImage;
};
