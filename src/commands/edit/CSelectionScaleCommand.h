// ".X4", the selection scale that "SZ" starts once the user has selected: an
// origin, then a dynamic scale point or typed X and Y factors; the selection
// is replaced by scaled copies in one undo level (negative factors mirror).
#pragma once

#include "commands/CCommand.h"
#include "commands/TransformedCopies.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

class CSelectionScaleCommand : public CCommand {
  DECLARE_SERIAL(CSelectionScaleCommand)

public:
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }
  bool IsWaitingForValue() const override { return m_step >= 1; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  // The cursor at one reference size from the origin means factor 1.
  void UpdateDynamicScale();
  void BuildTransform();
  void ApplyScale();

private:
  CFTransform m_transform;
  CDrawObjectPtrArray m_selection;  // the drawing's objects, not owned
  TransformPreview m_preview;
  CFPoint m_cursor;
  CFPoint m_origin;
  double m_typedX = 1.0;
  double m_typedY = 1.0;
  double m_appliedX = 1.0;
  double m_appliedY = 1.0;
  double m_referenceSize = 0.0;  // the larger side of the selection's extents
  bool m_ready = false;
  bool m_ghosted = false;
  bool m_applied = false;
};
