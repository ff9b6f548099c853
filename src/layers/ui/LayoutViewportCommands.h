// The commands that steer a layout viewport from the prompt, the viewport
// menu and the viewport manager: zoom, pan, angle, activation, border, zoom
// lock, border map, refresh, in-place and model-tab editing. Each acts on
// the command processor's current object and ends at once without one.
#pragma once

#include "commands/CCommand.h"

#include <functional>

class CViewport;

// The base: the viewport the command is for, and its change as one undo level.
class CLayoutViewportCommandBase : public CCommand {
public:
  [[nodiscard]] QString GetPrompt() const override;

protected:
  // The processor's current object when it is a live viewport.
  CViewport* TakeViewport();
  // The change applied to a copy that replaces the viewport (one undo level);
  // the command keeps the copy.
  bool ChangeView(const std::function<bool(CViewport&)>& change);
  // A zoom-locked viewport keeps its view: the prompt line says so.
  [[nodiscard]] bool RefusedByZoomLock();
  void Redraw();
  // A picked point moved inside the viewport's border.
  [[nodiscard]] CFPoint Clamped(const CFPoint& point) const;
  CViewport* m_viewport = nullptr;
};

// ".VPZI", ".VPZO", ".VPZA", ".VPZP": one view operation, then a redraw.
class CLayoutViewportZoomStepCommand : public CLayoutViewportCommandBase {
public:
  [[nodiscard]] bool Start() override;

protected:
  virtual void Step(CViewport& viewport) = 0;
};

class CLayoutViewportZoomInCommand : public CLayoutViewportZoomStepCommand {
  DECLARE_SERIAL(CLayoutViewportZoomInCommand)

protected:
  void Step(CViewport& viewport) override;
};

class CLayoutViewportZoomOutCommand : public CLayoutViewportZoomStepCommand {
  DECLARE_SERIAL(CLayoutViewportZoomOutCommand)

protected:
  void Step(CViewport& viewport) override;
};

class CLayoutViewportZoomAllCommand : public CLayoutViewportZoomStepCommand {
  DECLARE_SERIAL(CLayoutViewportZoomAllCommand)

protected:
  void Step(CViewport& viewport) override;
};

class CLayoutViewportZoomPreviousCommand : public CLayoutViewportZoomStepCommand {
  DECLARE_SERIAL(CLayoutViewportZoomPreviousCommand)

protected:
  void Step(CViewport& viewport) override;
};

// ".VPAV": the viewport's active flag flips.
class CLayoutViewportActivateCommand : public CLayoutViewportCommandBase {
  DECLARE_SERIAL(CLayoutViewportActivateCommand)

public:
  [[nodiscard]] bool Start() override;
};

// ".VPZW": two corners on paper; ".VPPL": a start and an offset point.
class CLayoutViewportZoomWindowCommand : public CLayoutViewportCommandBase {
  DECLARE_SERIAL(CLayoutViewportZoomWindowCommand)

public:
  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;

protected:
  [[nodiscard]] virtual bool IsPanLine() const { return false; }

private:
  void DrawBand();
  CFPoint m_first;
  CFPoint m_second;
  bool m_bandDrawn = false;
};

class CLayoutViewportPanLineCommand : public CLayoutViewportZoomWindowCommand {
  DECLARE_SERIAL(CLayoutViewportPanLineCommand)

protected:
  [[nodiscard]] bool IsPanLine() const override { return true; }
};

// ".VPPAN": the picked paper point becomes the view centre.
class CLayoutViewportPanCommand : public CLayoutViewportCommandBase {
  DECLARE_SERIAL(CLayoutViewportPanCommand)

public:
  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
};

// ".VPZM" asks a zoom value and a centre; ".VZM" applies the manager's value.
// ".VPA" and ".VPB" (CLayoutViewportAngleCommand) apply the manager's angle
// (and zoom value) about a rotation point.
class CLayoutViewportZoomCommand : public CLayoutViewportCommandBase {
  DECLARE_SERIAL(CLayoutViewportZoomCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return m_step == 0 && !IsFromManager(); }
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnFinish() override;
  void OnCancel() override;

  // The zoom value typed, the N of "1 : N".
  [[nodiscard]] double GetZoomValue() const { return m_zoomValue; }

protected:
  [[nodiscard]] virtual bool IsFromManager() const;
  [[nodiscard]] virtual bool IsAngleCommand() const { return false; }
  // Applies at the paper point and ends the command.
  virtual void ApplyAt(const CFPoint& point);
  // The manager comes back after the commands it posted.
  void PostManagerBack();
  // "U": the point dialog when the command prompts are switched off; false
  // when the user cancelled.
  bool ToggleCommandPrompts();

  double m_zoomValue = 1.0;
  bool m_managerPosted = false;
  bool m_applied = false;
};

class CLayoutViewportAngleCommand : public CLayoutViewportZoomCommand {
  DECLARE_SERIAL(CLayoutViewportAngleCommand)

public:
  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return false; }

protected:
  [[nodiscard]] bool IsFromManager() const override { return true; }
  [[nodiscard]] bool IsAngleCommand() const override { return true; }
  void ApplyAt(const CFPoint& point) override;
};

// ".VPSB" border shown, ".VPLZ" zoom lock, "VB" the border map.
class CViewportShowBorderCommand : public CLayoutViewportCommandBase {
  DECLARE_SERIAL(CViewportShowBorderCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CViewportLockZoomCommand : public CLayoutViewportCommandBase {
  DECLARE_SERIAL(CViewportLockZoomCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CViewportMapCommand : public CCommand {
  DECLARE_SERIAL(CViewportMapCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool Start() override;
};
// The border map's runtime flag (never written to the configuration file).
bool& ViewportBorderMapFlag();

// "/VPUPDATE": the viewport's cached contents are rebuilt.
// "VE": in-place editing of a viewport begins or ends.
class CRefreshViewportObjects : public CLayoutViewportCommandBase {
  DECLARE_SERIAL(CRefreshViewportObjects)

public:
  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;

protected:
  virtual void Act(CViewport& viewport);
};

class CViewportEditCommand : public CRefreshViewportObjects {
  DECLARE_SERIAL(CViewportEditCommand)

public:
  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  void OnCancel() override;

protected:
  void Act(CViewport& viewport) override;
};

// ".VPED": the drawing tab shows the viewport's layers and model window.
class CLayoutViewportEditCommand : public CLayoutViewportCommandBase {
  DECLARE_SERIAL(CLayoutViewportEditCommand)

public:
  [[nodiscard]] bool Start() override;
};


// Leaves the model-tab edit of ".VPED". On the drawing tab the user is asked
// whether the layer states stay as they are or the ones from before come
// back; closing the question otherwise answers false and nothing changes.
// On another tab the states come back without a question.
bool LeaveViewportModelEdit(DrawingDocument& document, CCommandProcessor* processor);

// The question before a drawing's own batch file runs; tests replace it
// (null restores the message box).
using BatchConsentAsker = std::function<bool(const QString& path)>;
void SetBatchConsentAsker(BatchConsentAsker asker);
bool AskBatchConsent(const QString& path);

// The point dialog of the zoom-value and angle commands: its answer.
enum class ViewportPointChoice { kCancel, kUseCenter, kPickPoint };
using ViewportPointRunner = std::function<ViewportPointChoice(bool rotation)>;
void SetViewportPointRunner(ViewportPointRunner runner);
