// Sideshot adjustment: ".AJS1" takes the adjusted station (the control
// point), ".AJS2" selects the sideshots, and ".S14" moves every selected
// survey point by the control point's correction, with its labels, in one
// undo level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CPointObject;
class DrawingDocument;

class CAdjustSideshotPickCommand : public CCommand {
  DECLARE_SERIAL(CAdjustSideshotPickCommand)

public:
  ~CAdjustSideshotPickCommand() override;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Traverse Adjust Sideshot"); }
  [[nodiscard]] QString GetPrompt() const override {
    return QStringLiteral("Enter a Control Point > ") + GetInputText();
  }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool WantsCursorTracking() const override { return false; }
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CSelectionAdjustSideshotCommand : public CCommand {
  DECLARE_SERIAL(CSelectionAdjustSideshotCommand)

public:
  // The selection's highlight is drawn before the question opens.
  static constexpr int kStartDelayMs = 100;

  ~CSelectionAdjustSideshotCommand() override;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Traverse Adjust Sideshot"); }
  bool Start() override;
  void OnCommandTimer(unsigned id) override;

  // The adjustment itself; true when the drawing changed.
  bool AdjustSideshots();

private:
  int m_renumber = 0;
  CDrawObjectPtrArray m_selected;
};

// The control point ".AJS1" remembered, when it is still a live point of the
// document's current layout at the place it was picked; null otherwise.
[[nodiscard]] CPointObject* RememberedControlPoint(DrawingDocument& document);
void ForgetControlPoint();
