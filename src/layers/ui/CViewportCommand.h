// "VP" makes a layout viewport: on a layout tab the user draws its border
// (rectangle, circle or polygon) and it shows the whole model fitted; on a
// drawing tab the user outlines a part of the model, and the pick answer
// places that window in the same tab at a scale.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFRect.h"

#include <functional>
#include <memory>
#include <vector>

class CViewport;

// What the outline on a drawing tab hands to the placement; one for the run.
struct ViewportHandoff {
  CFRect modelWindow;  // empty when nothing is handed over
  std::vector<CFPoint> points;
  int layer = -1;  // -1: the command's layer
  double zoomScale = 1.0;  // paper units per model unit
  double radius = 0.0;
  CFPoint referenceOffset;
  QString name;
  // A border taken from picked objects: the joined curve's bulges (one per
  // point), its extents and vertex 0 of the first object, which the
  // placement puts on the click. Copies: no object is read after the pick.
  std::vector<double> bulges;
  CFRect boundaryExtents;
  CFPoint boundaryAnchor;
  bool fromObjects = false;
  // The layer states of the start were taken while a viewport was edited.
  bool startStates = false;

  [[nodiscard]] bool HasWindow() const { return modelWindow.Width() > 0.0 || modelWindow.Height() > 0.0; }
  void Clear() { *this = ViewportHandoff(); }
};
ViewportHandoff& GetViewportHandoff();

// The answer of the pick asked on a drawing tab.
struct ViewportPickChoice {
  bool toLayout = false;
  int layoutTab = -1;      // an existing layout tab, or -1 for a new one
  QString newLayoutName;   // the new layout tab's name
  double zoomValue = 1.0;  // N of "1 : N"; 0 or less means 1
  QString name;
  int defaultLayers = 1;  // VPDefaultLayers
};
// False when the user cancelled. Tests replace the dialog; null restores it.
using ViewportPickRunner = std::function<bool(ViewportPickChoice&)>;
void SetViewportPickRunner(ViewportPickRunner runner);

class CViewportCommand : public CCommand {
  DECLARE_SERIAL(CViewportCommand)

public:
  CViewportCommand();
  ~CViewportCommand() override;

  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnCmdMsg(quint32 commandId) override;
  // Enter on an empty line ends a polygon's points as pen-up does.
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool WantsCursorTracking() const override;

  // Closes the list when its last point lies within 0.25 screen units
  // (distance times zoom) of the first: the last point goes and the new
  // last point becomes the first exactly. Fewer than 3 points stay open.
  static bool ClosePolyline(std::vector<CFPoint>& points, double zoomScale);

protected:
  // The viewport made from the command's corners and points, or null when
  // the border has no size.
  std::unique_ptr<CViewport> MakeViewport();
  // Runs the pick on a drawing tab or makes the viewport; true when done.
  bool FinishViewport();
  void DrawRubberBorder();
  // Pen up while a polygon border's points are taken: they end and the
  // viewport is made or placed.
  [[nodiscard]] bool TakesPolygonPenUp() const;
  void EndPolygonPoints();
  // "B": clicks toggle objects; Enter takes them as the border.
  void TogglePickedObject(const CFPoint& point);
  void EndBoundaryPick(bool take);
  void ClearPickedObjects();
  // What both ends of the command undo: the rubber band, the picks, the hand-over.
  void EndWork();

  CFPoint m_cornerA;
  CFPoint m_cornerB;
  CFPoint m_thirdPoint;
  CFPoint m_placementPoint;
  std::vector<CFPoint> m_points;
  bool m_ownsHandoff = true;
  bool m_onLayout = false;
  bool m_fromModel = false;
  bool m_closed = false;
  bool m_bandDrawn = false;
  bool m_pickingBoundary = false;
  std::vector<CDrawObject*> m_picked;
  std::vector<std::unique_ptr<CDrawObject>> m_previewSides;
};

// ".VPM": the placement on a layout tab of a window outlined on the drawing.
class CLayoutViewportFromModelCommand : public CViewportCommand {
  DECLARE_SERIAL(CLayoutViewportFromModelCommand)

public:
  bool Start() override;
};
