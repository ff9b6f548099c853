// "EA": an elliptical arc. The ellipse is given as for "EP" (the major axis
// ends and a point for the minor axis), then the start and the end of the
// arc; the sense in which the arc runs follows the mouse. "/EA"
// (CEllArcCommand2) asks for a point of the arc before the end instead.
#pragma once

#include "commands/draw/EllipseAxesCommand.h"

#include <memory>

class CDrawObject;
class CEllArc;
class CEllipse;

class CEllArcCommand : public CEllipseAxesCommand {
  DECLARE_SERIAL(CEllArcCommand)

public:
  CEllArcCommand();
  ~CEllArcCommand() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool WantsCursorTracking() const override { return m_step == 1; }
  bool IsPointStep() const override { return true; }

  // The preview of the step: the ellipse while it is being given, then the
  // arc from the start to the end. The first arc is a placeholder that the
  // next call places; an arc that cannot be placed keeps its last geometry.
  CDrawObject* BuildPreview();

protected:
  // "/EA": a point of the arc fixes its sense.
  explicit CEllArcCommand(bool throughPoint);

private:
  // The arc from the ray of the start over the ray of mid to the ray of end.
  bool PlaceArc(const CFPoint& mid, const CFPoint& end);
  // The object the band shows: the arc once placed, else the ellipse.
  CDrawObject* BandShape() const;
  void DrawBand();
  int LastStep() const { return m_throughPoint ? 5 : 4; }

  const bool m_throughPoint;
  double m_a = 0.0;
  double m_b = 0.0;
  double m_rotation = 0.0;
  CFPoint m_center;
  CFPoint m_start;
  CFPoint m_pointOfArc;
  CFPoint m_end;
  CFPoint m_previousMid;
  bool m_arcPlaced = false;
  std::unique_ptr<CEllArc> m_arc;
  std::unique_ptr<CDrawObject> m_previewCopy;
};
