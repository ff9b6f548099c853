// The base of the commands that make several copies of a selection: the
// count (typed or by Ctrl+wheel), origin and offset points, span mode with
// its fit choice, the status line, the boxes that preview copies 2 and up,
// the drag image, and where copies go along a path. The origin, offset and
// count steps are shared; the subclasses number them.
#pragma once

#include "commands/CCommand.h"
#include "display/HDDragImage.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"

#include <vector>

class CCopyBaseCommand : public CCommand {
  DECLARE_SERIAL(CCopyBaseCommand)

public:
  // Modes the subclasses set: after the origin point, after the offset or span point.
  static constexpr int kModeOrigin = 2;
  static constexpr int kModeOffset = 3;

  QString GetOptionLine() const override;
  // "G" (span mode) and "F" (flip the origin) after the origin point, "F"
  // (fit within span) after the span point, "I" (a quieter wheel).
  bool OnChar(unsigned character) override;
  // The wheel delta with Ctrl held: a notch away from the user adds a copy.
  bool OnWheelModifier(const WheelInput& wheel) override;
  // Count 1, flags cleared, offset and gap 0; the command stays.
  bool Start() override;
  // The offset from the span point: the last copy's origin lands on the span
  // point, or with fit the last copy ends there.
  virtual void ComputeSpan();

  // The transform: the move from the origin to the offset point.
  void BuildTranslation();
  // The transform: the origin turned by the angle (radians) and placed at the position.
  void BuildRotation(const CFPoint& position, double angle);
  void ShowCopyStatus();
  // Exclusive-or boxes of the selection's extents for copies 2 and up, at
  // multiples of p1 - p0; drawn again with the same arguments they are gone.
  void DrawCopyBoxes(const CFPoint& p0, const CFPoint& p1, bool rotated);
  void ChangeCopyCount(int delta);
  // The point at the distance along the path from the start parameter, and the
  // angle of the path's normal there (0 without a direction); false past the end.
  static bool PointAtPathDistance(const CDrawObject& path, double start, double distance, CFPoint& point,
                                  double& angle);
  // The places of copies 1 to the count at multiples of the distance along the
  // path (0: the distance between the feet of origin and end point), with the
  // turn of each against the first angle; places past the path's end are left out.
  void ComputePathPositions(const CDrawObject& path, const CFPoint& origin, const CFPoint& end,
                            double distance, std::vector<CFPoint>& positions, std::vector<double>& angles,
                            double& firstAngle, double start) const;

  [[nodiscard]] int GetCopyCount() const { return m_copies; }
  [[nodiscard]] double GetOffset() const { return m_offset; }
  [[nodiscard]] double GetGap() const { return m_gap; }
  [[nodiscard]] bool IsSpanMode() const { return m_spanMode; }
  [[nodiscard]] bool IsFitWithinSpan() const { return m_fitWithinSpan; }
  [[nodiscard]] const CFPoint& GetOriginPoint() const { return m_origin; }
  [[nodiscard]] const CFPoint& GetOffsetPoint() const { return m_offsetPoint; }
  [[nodiscard]] const CFTransform& GetCopyTransform() const { return m_transform; }

  // Only while the drag image is built: snaps find the selection in the drawing.
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;

protected:
  // The drag image of the selection from the origin to the point: the
  // high-definition image with "HDDrag" and "ShowDragImage" on, else the
  // exclusive-or image built about the origin (again after a zoom).
  void ShowSelectionDragImage(const CFPoint& point);
  // Takes off the boxes, the drag image and the rubber line.
  void EraseDragPreview();

  // The steps the selection and window copies share; their step numbers differ.
  // The origin point: the drag from it starts at the next step.
  void TakeOriginPoint(const CFPoint& point);
  // The offset (or span) point: with a count set by the wheel the copies are
  // made at once, else the next step asks for the count.
  void TakeOffsetPoint(const CFPoint& point);
  // A mouse move while the offset point is asked for: copy 1 dragged, the
  // boxes of the others, the status line and the rubber line.
  void TrackOffsetPoint(const CFPoint& point);
  // A mouse move while the count is asked for: the boxes follow a count the
  // wheel changes.
  void TrackCopyCount();
  // The typed count; anything but a number leaves the step waiting.
  void TakeCopyCountText(const QString& text);
  // The end of a copy given its offset point: copy i at i times (offset point
  // - origin), in one add level, once.
  void FinishCopies();
  // Clones of the selection under each transform, highlight cleared, handed
  // to the drawing in one add level; they become the macro entity list.
  CDrawObjectPtrArray CommitCopies(const std::vector<CFTransform>& transforms);
  // Erases the boxes last drawn, when shown.
  void EraseCopyBoxes();
  // The selection's extents about the origin turned by minus the angle (radians).
  [[nodiscard]] CFRect GetTurnedExtents(double angle) const;
  // The origin moves to the far side of the selection along the drag direction.
  void FlipOriginPoint();

  int m_copies = 1;
  bool m_copiesSetByWheel = false;
  bool m_wheelHint = false;
  bool m_spanHint = false;
  bool m_spanMode = false;
  bool m_spanPointPending = false;
  bool m_spanComputed = false;
  bool m_fitWithinSpan = false;
  int m_mode = 0;
  bool m_quietWheel = false;
  double m_offset = 0.0;
  double m_gap = 0.0;
  CFPoint m_origin;
  CFPoint m_offsetPoint;
  CFPoint m_spanPoint;
  CFRect m_extents;
  CFRect m_turnedExtents;  // about the origin, along the span
  CFTransform m_transform;
  CDrawObjectPtrArray m_selection;  // the drawing's objects, not owned
  bool m_buildingImage = false;
  bool m_made = false;
  HDDragImage m_hdDragImage;

private:
  // What the boxes on the view were drawn with.
  bool m_boxesShown = false;
  CFPoint m_boxesFrom;
  CFPoint m_boxesTo;
  bool m_boxesRotated = false;
  int m_boxesCount = 0;
  CFRect m_boxesExtents;
  CFRect m_boxesTurnedExtents;
};
