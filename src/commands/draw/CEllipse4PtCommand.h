// "E4": an ellipse from its centre and three points on it.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CDrawObject;
class CEllipse;

class CEllipse4PtCommand : public CCommand {
  DECLARE_SERIAL(CEllipse4PtCommand)

public:
  CEllipse4PtCommand();
  ~CEllipse4PtCommand() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }

  // The ellipse about the centre through the three points, its axis ends as
  // vertices 0 to 3; false when the points admit none (the ellipse of the
  // last points that did stays).
  bool BuildEllipse();

private:
  CFPoint m_third;
  CFPoint m_second;
  CFPoint m_first;
  CFPoint m_center;
  std::unique_ptr<CEllipse> m_ellipse;
  std::unique_ptr<CDrawObject> m_previewCopy;
};
