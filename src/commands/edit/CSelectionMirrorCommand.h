// ".X18", the selection mirror that "MI" starts once the user has selected:
// two axis points; mirrored copies join the selection in one undo level and
// the source objects stay.
#pragma once

#include "commands/CCommand.h"
#include "commands/TransformedCopies.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

class CSelectionMirrorCommand : public CCommand {
  DECLARE_SERIAL(CSelectionMirrorCommand)

public:
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }

  // The reflection in the line from the axis start to the axis end.
  void BuildTransform();
  void AddMirroredCopies();

private:
  CFTransform m_transform;
  CDrawObjectPtrArray m_selection;  // the drawing's objects, not owned
  TransformPreview m_preview;
  CFPoint m_cursor;  // the axis end
  CFPoint m_start;
};
