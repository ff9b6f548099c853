// The selection engine: the command the processor runs in place of every
// command that needs a selection. It collects the objects (those already
// highlighted at its start, else picks and windows the user gives) and then
// carries out the action of the command id it runs under.
#pragma once

#include "commands/CCommand.h"
#include "commands/SelectionCommands.h"
#include "entities/DrawObjectArray.h"

#include <vector>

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
  // Typed coordinates are a pick or a window corner as a click is.
  [[nodiscard]] bool IsPointStep() const override { return !m_askingAction; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool OnTextInput(const QString& text) override;
  bool OnRightClick(int kind) override;
  // While it asks for an action, a typed word is a command code to apply.
  [[nodiscard]] bool IsWaitingForValue() const override { return m_askingAction; }

  // Runs the action of the id on the completed selection.
  void RunAction(quint32 commandId);
  // A pick outside any command: toggles the object at the point as the
  // engine's own picks do; answers it, or null.
  static CDrawObject* ShiftPick(CommandView& view, const CFPoint& point);

private:
  enum class Mode : quint8 { kPick, kPolygon, kFence };

  // Takes the highlighted objects; answers false when the engine stays to
  // ask for an action, else it has ended and run its action.
  bool CompleteSelection();
  bool TakesOption(const QString& word);
  // Selects by the polygon or fence given so far and goes back to picking.
  void CloseOutline();
  void EraseSelection(const CDrawObjectPtrArray& objects);
  void Reorder(const CDrawObjectPtrArray& objects, bool toBack);
  void ApplyTypedAction(const QString& word);

  CDrawObjectPtrArray m_selection;
  std::vector<CFPoint> m_outline;
  std::vector<CFPoint> m_rubberOutline;
  CFPoint m_corner;
  CFPoint m_rubberEnd;
  Mode m_mode = Mode::kPick;
  bool m_windowOpen = false;
  bool m_rubberShown = false;
  bool m_preHighlighted = false;
  bool m_askingAction = false;
};
