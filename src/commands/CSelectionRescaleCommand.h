// ".X42", the re-scale that "RZ" starts once the user has selected: two
// reference points and the distance they should be apart; the selection is
// scaled evenly about the first reference point in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

class CSelectionRescaleCommand : public CCommand {
  DECLARE_SERIAL(CSelectionRescaleCommand)

public:
  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return m_step < 2; }
  bool IsWaitingForValue() const override { return m_step == 2; }
  bool OnTextInput(const QString& text) override;

  // Callers that hold a selection of their own hand it over before the first point.
  void SetSelection(const CDrawObjectPtrArray& objects) { m_selection = objects; }
  void BuildTransform();

private:
  [[nodiscard]] double ReferenceDistance() const;

  CFTransform m_transform;
  CDrawObjectPtrArray m_selection;  // the drawing's objects, not owned
  CFPoint m_cursor;                 // the second reference point
  CFPoint m_first;
  double m_actual = 0.0;
  double m_factor = 1.0;
  bool m_ready = false;
};
