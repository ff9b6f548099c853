// "C2": a circle from its centre and a point on it. Commands that need a
// circle as a shape run it with adding switched off and take its circle.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CCircle;
class CDrawObject;

class CCircle2Command : public CCommand {
  DECLARE_SERIAL(CCircle2Command)

public:
  CCircle2Command();
  ~CCircle2Command() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool IsPointStep() const override { return true; }

  // The circle from the centre and the point with the current properties.
  CCircle* BuildCircle();
  // Off: the second point ends the command without adding; the caller takes the circle.
  void SetAddToDrawing(bool on) { m_add = on; }
  std::unique_ptr<CCircle> TakeCircle();

private:
  bool m_add = true;
  CFPoint m_onCircle;
  CFPoint m_center;
  std::unique_ptr<CCircle> m_circle;
  std::unique_ptr<CDrawObject> m_previewCopy;
};
