// "EP": an ellipse from the two ends of its major axis and a point that sets
// the minor axis. Commands that need an ellipse as a shape run it with adding
// switched off and take its ellipse.
#pragma once

#include "commands/draw/EllipseAxesCommand.h"

#include <memory>

class CDrawObject;
class CEllipse;

class CEllipseCommand : public CEllipseAxesCommand {
  DECLARE_SERIAL(CEllipseCommand)

public:
  CEllipseCommand();
  ~CEllipseCommand() override;

  bool Start() override;
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool OnTextInput(const QString& text) override;
  bool WantsCursorTracking() const override { return m_step == 1; }
  bool IsPointStep() const override { return true; }

  // The ellipse of the axis points with the current properties; vertices 0
  // and 1 the major axis, 2 and 3 the minor axis.
  CEllipse* BuildEllipse();
  // Off: the minor point ends the command without adding; the caller takes the ellipse.
  void SetAddToDrawing(bool on) { m_add = on; }
  std::unique_ptr<CEllipse> TakeEllipse();
  const EllipseAxisPoints& GetAxisPoints() const { return m_axes; }

private:
  void DrawBand();

  bool m_add = true;
  bool m_firstMove = false;
  std::unique_ptr<CDrawObject> m_previewCopy;
};
