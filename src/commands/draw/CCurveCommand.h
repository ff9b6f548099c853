// "CV": one fitted complex curve through points picked one after another.
// Backspace takes back the last point; pen up or Escape adds the curve. The
// terrain commands build their breaklines and borders on it through the mode
// switches.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

#include <memory>
#include <vector>

class CPointObject;

class CCurveCommand : public CCommand {
  DECLARE_SERIAL(CCurveCommand)

public:
  CCurveCommand();
  ~CCurveCommand() override;

  void OnCancel() override;
  void OnFinish() override;
  bool OnCmdMsg(quint32 commandId) override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool WantsCursorTracking() const override { return !m_points.empty(); }
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool IsPointStep() const override { return true; }

  // A point with its elevation; a non-zero z stays on the vertex.
  CCommandResult OnPointInputXY(const Point3D& point) override;
  // The points picked so far, without the one following the cursor.
  std::vector<Point3D> GetPickedPoints() const;

protected:
  // The terrain commands' switches, set before the first point.
  void SetPolylineMode(bool on) { m_polylineMode = on; }
  void SetBreaklineMode(bool on) { m_breaklineMode = on; }
  void SetBorderMode(bool on) { m_borderMode = on; }

private:
  bool IsTerrainMode() const { return m_breaklineMode || m_borderMode; }
  // The curve (or, for two terrain points, the line) through the points with
  // the current properties.
  std::unique_ptr<CDrawObject> MakeCurve(const std::vector<Point3D>& points);
  // MakeCurve replacing the command's curve object.
  void BuildCurve(const std::vector<Point3D>& points);
  void AddPointMarker(const Point3D& point);
  void UndoLastPoint();
  void RemovePointMarkers();
  void DrawMarkers();
  void DrawBand();

  // The picked points, then the floating point that follows the cursor.
  std::vector<Point3D> m_points;
  std::vector<std::unique_ptr<CPointObject>> m_markers;
  std::unique_ptr<CDrawObject> m_curve;
  std::unique_ptr<CDrawObject> m_previewCopy;  // the last copy handed out for snaps
  bool m_lineDrawn = false;
  bool m_curveDrawn = false;
  bool m_markersDrawn = false;
  bool m_polylineMode = false;
  bool m_breaklineMode = false;
  bool m_borderMode = false;
};
