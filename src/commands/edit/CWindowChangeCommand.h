// "WG": the objects inside a window take the layer, colour, linetype, width
// and by-layer flags typed; a click on an object makes them look like it.
#pragma once

#include "commands/PropertyChangeBase.h"

#include <memory>

class CWindowMoveCommand;

class CWindowChangeCommand : public CChangeBaseCommand {
  DECLARE_SERIAL(CWindowChangeCommand)

public:
  CWindowChangeCommand();
  ~CWindowChangeCommand() override;

  bool Start() override;
  void OnFinish() override;
  void OnCancel() override;
  void EraseRubberBand() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool IsPointStep() const override { return m_step < 2; }
  bool AllowsSnap() const override { return false; }
  bool WantsCursorTracking() const override { return false; }

private:
  // The objects of the window still in the drawing (an undo may have taken some).
  CDrawObjectPtrArray LiveWindowObjects() const;
  // Steps 0 and 1: the embedded window takes the corners.
  CCommandResult OnWindowPoint(const CFPoint& point);

  // Draws and takes the window; gone once the window is taken.
  std::unique_ptr<CWindowMoveCommand> m_window;
  CDrawObjectPtrArray m_objects;         // owned by the drawing
  CDrawObject* m_matchSource = nullptr;  // owned by the drawing
};
