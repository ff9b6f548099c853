// ".X47", the action of "QM" (quick match): every selected object takes the
// properties of one picked object, in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CSelectionMatchCommand : public CCommand {
  DECLARE_SERIAL(CSelectionMatchCommand)

public:
  ~CSelectionMatchCommand() override;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Quick Match"); }
  [[nodiscard]] QString GetPrompt() const override;
  bool Start() override;
  void OnFinish() override;
  [[nodiscard]] bool IsPointStep() const override { return GetStep() == 0; }
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;

private:
  // Every selected object still in the drawing takes the source's properties, in one undo level.
  void ApplyMatch();
  // The selected objects that are still in the drawing, unhighlighted.
  void ReleaseSelection();

  CDrawObjectPtrArray m_selection;
  CDrawObject* m_source = nullptr;  // owned by the drawing
  bool m_applied = false;
};
