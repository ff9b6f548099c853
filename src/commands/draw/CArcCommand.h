// "A3": one arc through its start, a point on it and its end.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

#include <memory>

class CArc;
class CDrawObject;

class CArcCommand : public CCommand {
  DECLARE_SERIAL(CArcCommand)

public:
  CArcCommand();
  ~CArcCommand() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }

  // A point with its elevation; a non-zero z stays on the vertex.
  CCommandResult OnPointInputXY(const Point3D& point) override;
  // The preview arc from the three points with the current properties; null
  // while the end is within 0.001 of the mid point.
  CArc* BuildArc();

private:
  Point3D m_start;
  Point3D m_mid;
  Point3D m_end;
  std::unique_ptr<CArc> m_arc;
  std::unique_ptr<CDrawObject> m_previewCopy;  // the last copy handed out for snaps
};
