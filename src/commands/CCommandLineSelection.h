// The selection engine: the command the processor runs in place of every
// command that needs a selection. It collects the objects (those already
// highlighted at its start, else picks and windows the user gives) and then
// carries out the action of the command id it runs under.
#pragma once

#include "commands/CCommand.h"
#include "commands/SelectionCommands.h"

class CCommandLineSelection : public CCommand, public SelectionEngineActions {
  DECLARE_SERIAL(CCommandLineSelection)

public:
  [[nodiscard]] bool CarriesOut(SelectionAction::Kind kind) const override;

  [[nodiscard]] bool Start() override;
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  // A click is a pick or a window corner: no snap moves it.
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  [[nodiscard]] bool WantsCursorTracking() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool OnTextInput(const QString& text) override;
  bool OnRightClick(int kind) override;

  // Runs the action of the id on the completed selection.
  void RunAction(quint32 commandId);

private:
  // Takes the highlighted objects and runs the action; false when there were none.
  bool CompleteSelection();
  void EraseSelection(const CDrawObjectPtrArray& objects);

  CDrawObjectPtrArray m_selection;
  CFPoint m_corner;
  CFPoint m_rubberEnd;
  bool m_windowOpen = false;
  bool m_rubberShown = false;
  bool m_preHighlighted = false;
};
