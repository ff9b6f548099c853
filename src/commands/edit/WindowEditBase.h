// CWindowBaseCommand, the base of the window forms of the edits: steps 0 and 1
// take a window (an axis-parallel rectangle, or a rectangle turned by the run's
// window angle), show it as a rubber band and take the objects it holds from
// the view's selection grid. The subclass asks for its own points from step 2
// on and changes the taken objects in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"

#include <functional>
#include <memory>
#include <vector>

class CWindowBaseCommand : public CCommand {
  DECLARE_SERIAL(CWindowBaseCommand)

public:
  // Makes the changed copy of one taken object; null leaves it out.
  using MakeCopy = std::function<std::unique_ptr<CDrawObject>(const CDrawObject&)>;

  bool Start() override;
  // Takes the band and the preview off and shows hidden objects again.
  void OnCancel() override;
  void EraseRubberBand() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  bool AllowsSnap() const override { return GetStep() > 1; }
  bool IsPointStep() const override { return true; }

  // ---- The window
  void SetFirstCorner(const CFPoint& point);
  void TrackWindow(const CFPoint& cursor);
  // Takes the objects inside the window (touching: with a vertex inside the
  // rectangle, or touching the turned window); false when a rectangle took
  // nothing ("No Objects are Selected" is shown).
  bool FinishWindow(const CFPoint& point, bool touching);
  // Exclusive-or: a second call erases it.
  void DrawWindow();
  QString GetWindowOptionLine() const;

  // ---- The window angle, kept for the whole run (radians)
  // A Ctrl+wheel notch before the window is finished (delta <= 0: toward the user).
  void StepWindowAngle(int delta);
  // A matched line's angle in degrees: turned when not within 0.001 of 0.
  void SetWindowAngleDegrees(double degrees);
  [[nodiscard]] double GetWindowAngle() const { return m_angle; }
  [[nodiscard]] bool IsRotated() const { return m_rotated; }
  // Test hook: the stored angle starts every run at 0.
  static void ResetStoredWindowAngle();

  [[nodiscard]] const CDrawObjectPtrArray& GetSelection() const { return m_selection; }
  [[nodiscard]] const std::vector<CFPoint>& GetPolygon() const { return m_polygon; }
  [[nodiscard]] const CFRect& GetWindowRect() const { return m_windowRect; }

protected:
  // Steps 0 and 1; true when the point went to the window. An empty
  // rectangle ends the command.
  bool WindowPointInput(const CFPoint& point, bool touching);
  // Prompts of steps 0 and 1, else empty.
  QString GetWindowPrompt() const;
  // The window band while step is 1.
  void EraseWindowBand();

  // One change level: every taken object replaced by its copy.
  CDrawObjectPtrArray ReplaceSelection(const MakeCopy& makeCopy);
  // One add level: the taken objects stay and their copies join them.
  CDrawObjectPtrArray AddSelectionCopies(const MakeCopy& makeCopy);
  // Hides the taken objects while a preview stands in for them, and back.
  void HideSelection();
  void ShowSelection();
  // The exclusive-or image of the objects under the transform, with a rubber
  // line from a to b; the objects must live until the image is erased.
  void ShowPreview(const CDrawObjectPtrArray& objects, const CFTransform& transform, const CFPoint& a,
                   const CFPoint& b);
  void ErasePreview();
  [[nodiscard]] bool IsPreviewShown() const { return m_previewShown; }

  CFTransform m_transform;
  CDrawObjectPtrArray m_selection;
  CFPoint m_target;
  CFPoint m_diagonalCorner;  // after the window: the base point of the subclass
  CFPoint m_oppositeCorner;
  CFPoint m_firstCorner;
  double m_angle = 0.0;
  bool m_rotated = false;
  std::vector<CFPoint> m_polygon;
  CFRect m_windowRect;
  bool m_bandShown = false;

private:
  void UpdateAngle();
  void ComputeRotatedCorners(const CFPoint& cursor);
  CFPoint FourthCorner() const;
  void BuildPolygon(const CFPoint& point);
  void SelectInPolygon(bool touching);
  CDrawObjectPtrArray CommitCopies(const MakeCopy& makeCopy, bool replace);

  bool m_likeAnglePending = false;
  bool m_selectionHidden = false;
  bool m_previewShown = false;
  CDrawObjectPtrArray m_previewObjects;
  CFTransform m_previewTransform;
};
