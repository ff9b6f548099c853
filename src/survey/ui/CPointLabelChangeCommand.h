// ".S17", the action of "LG" and "/PLG": the selected survey points take the
// label settings edited in the change-labels dialog (shown with the first
// point's settings), optionally its description and the point's own layer for
// every label. Points labelled by separate texts lose those texts, whichever
// number tag they carry. One undo level gives everything back.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CSelectionPointLabelChangeCommand : public CCommand {
  DECLARE_SERIAL(CSelectionPointLabelChangeCommand)

public:
  static constexpr int kStartDelayMs = 100;

  ~CSelectionPointLabelChangeCommand() override;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Change selected Point Labels"); }
  bool Start() override;
  void OnCommandTimer(unsigned id) override;

  // The change itself; true when the drawing changed.
  bool UpdatePointLabels();

private:
  CDrawObjectPtrArray m_objects;
};
