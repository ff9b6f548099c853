// ".X1", the selection move that "MV" starts once the user has selected: a
// base point, a drag image that follows the cursor, and the selection
// replaced by moved copies in one undo level. The align (".S16") derives
// from it and shares its change.
#pragma once

#include "commands/CCommand.h"
#include "display/HDDragImage.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"

class CSelectionMoveCommand : public CCommand {
  DECLARE_SERIAL(CSelectionMoveCommand)

public:
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  // Ctrl+wheel after the base point: one step of "HDDragDensity".
  bool OnWheelModifier(const WheelInput& wheel) override;
  bool Start() override;

  // The move (target - base) or, for align, the turn of the source
  // direction onto the target direction about the first source point, which
  // lands on the first target point. Align never scales.
  void BuildTransform();
  // The selection replaced by its transformed copies in one change level.
  void ApplyMove();

  const CDrawObjectPtrArray& GetSelection() const { return m_selection; }
  const CFPoint& GetBasePoint() const { return m_base; }

protected:
  // Erases the rubber line the command last drew.
  void EraseRubberLine();

  CDrawObjectPtrArray m_selection;  // the drawing's objects, not owned
  CFPoint m_base;
  CFPoint m_target;
  CFRect m_extents;
  // Align: the source direction and the target direction.
  CFPoint m_sourceFirst;
  CFPoint m_sourceSecond;
  CFPoint m_targetFirst;
  CFPoint m_targetSecond;
  bool m_align = false;
  CFTransform m_transform;

private:
  // "F": the base point goes to the far side of the selection along the drag
  // direction; again, back to the picked one.
  void FlipOriginPoint();
  void ShowDragImage(const CFPoint& point);

  CFPoint m_pickedBase;
  bool m_flipped = false;
  bool m_buildingImage = false;
  HDDragImage m_hdDragImage;
};
