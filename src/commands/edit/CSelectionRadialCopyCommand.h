// ".X23", the radial copy that "RC" starts once the user has selected: an
// origin, the degrees to span and the number of total copies; the copies
// turned about the origin, in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

class CSelectionRadialCopyCommand : public CCommand {
  DECLARE_SERIAL(CSelectionRadialCopyCommand)

public:
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return m_step == 0; }
  bool IsWaitingForValue() const override { return m_step > 0; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  // The transform of copy i: a turn about the origin by span / total x (i + 1).
  void BuildRotation(int index);
  // With a full turn the total counts the selection itself; otherwise the
  // copies spread from the selection up to the span.
  void MakeCopies();

  [[nodiscard]] double GetSpan() const { return m_span; }
  [[nodiscard]] int GetTotalCopies() const { return m_totalCopies; }

private:
  CDrawObjectPtrArray m_selection;  // the drawing's objects, not owned
  CFPoint m_origin;
  double m_span = 360.0;  // degrees
  int m_totalCopies = 1;
  CFTransform m_transform;
};
