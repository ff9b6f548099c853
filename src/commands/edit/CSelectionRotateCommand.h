// ".X3", the selection rotate that "RO" starts once the user has selected:
// an origin, then a rotation point or a typed angle (optionally after a grab
// handle that gives the direction the cursor turns); the selection is
// replaced by rotated copies in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "commands/TransformedCopies.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

class CSelectionRotateCommand : public CCommand {
  DECLARE_SERIAL(CSelectionRotateCommand)

public:
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool WantsCursorTracking() const override { return !m_handlePick && m_step > 0; }
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  // When no angle is fixed yet: the angle (radians) becomes the rotation,
  // and fix keeps it from then on.
  void SetAngle(double angle, bool fix);
  // About the origin by the angle less the handle's angle.
  void BuildTransform();
  void ApplyRotate();

private:
  CDrawObjectPtrArray m_selection;  // the drawing's objects, not owned
  CFTransform m_transform;
  TransformPreview m_preview;
  CFPoint m_origin;
  CFPoint m_cursor;
  double m_angle = 0.0;
  bool m_angleFixed = false;
  double m_handleAngle = 0.0;  // 0: no handle
  bool m_handlePick = false;
  bool m_cursorRestore = false;
  bool m_ghosted = false;
  bool m_applied = false;
};
