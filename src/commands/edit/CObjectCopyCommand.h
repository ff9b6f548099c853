// "OC": copies one picked object a number of times along the offset from a
// start point to an offset point.
#pragma once

#include "commands/CCommand.h"

class CObjectCopyCommand : public CCommand {
  DECLARE_SERIAL(CObjectCopyCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  void OnFinish() override;
  bool AllowsSnap() const override { return m_step > 0; }
  bool WantsCursorTracking() const override { return m_step == 2; }
  bool IsPointStep() const override { return m_step < 3; }
  bool IsWaitingForValue() const override { return m_step == 3; }

private:
  void DrawPreview();

  int m_copies = 1;
  CDrawObject* m_picked = nullptr;  // owned by the drawing
  CFPoint m_origin;
  CFPoint m_current;
  bool m_previewShown = false;
};
