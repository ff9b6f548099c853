// CQuickEditCommand, "QE": picks a text line or leader (or takes the text
// line, leader or dimension the view handed over on a double click), ends at
// once and runs the quick edit dialog from its end, updating the drawing as
// the user types. A click on empty space starts a new text line there, and
// an I-beam marker can show where it would stand. Every confirmed edit is one
// undo level; Cancel leaves the drawing as it was.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFPoint.h"

#include <memory>

class CQuickEditDialog;

class CQuickEditCommand : public CCommand {
  DECLARE_SERIAL(CQuickEditCommand)

public:
  CQuickEditCommand();
  ~CQuickEditCommand() override;

  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool Start() override;
  [[nodiscard]] bool IsPointStep() const override { return m_waitingForPick; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  // The I-beam marker follows the cursor while a pick is awaited.
  [[nodiscard]] bool WantsCursorTracking() const override { return m_waitingForPick && IBeamAllowed(); }
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool OnKeyPress(unsigned key, bool shift, bool ctrl) override;
  void OnCancel() override;
  void OnFinish() override;

  // Runs the dialog on the working copy; false when it was cancelled without a full edit.
  virtual bool RunEditDialog();
  [[nodiscard]] CDrawObject* GetWorkingCopy() const { return m_working.get(); }
  // The I-beam marker as it stands on the view (for tests).
  [[nodiscard]] bool IsIBeamShown() const { return m_markerShown; }
  [[nodiscard]] CFPoint GetIBeamCentre() const { return m_markerCentre; }

private:
  [[nodiscard]] bool IBeamAllowed() const;
  // The marker at the point drawn or taken off (exclusive-or, so twice leaves nothing).
  void XorIBeam(const CFPoint& centre);
  void EraseIBeam();
  // No more marker for this command.
  void EndIBeam();
  void Pick(const CFPoint& point, CDrawObject* handedOver);
  void ShowLive(const QString& text, char justification);
  void ApplyText(CDrawObject& object, const QString& text) const;

  CDrawObject* m_picked = nullptr;
  std::unique_ptr<CDrawObject> m_working;
  CFPoint m_click;
  QString m_text;
  char m_justification = 'L';
  bool m_wordWrap = false;
  int m_wrapWidth = 0;
  bool m_newText = false;
  bool m_cancelled = false;
  bool m_fullEdit = false;
  bool m_shiftAtStart = false;
  bool m_waitingForPick = true;
  bool m_liveShown = false;
  bool m_markerShown = false;
  bool m_markerEnded = false;
  CFPoint m_markerCentre;
};
