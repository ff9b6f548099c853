// The prompt bars' view of the program, answered by the main frame and its
// drawing view.
#pragma once

#include "app/ui/PromptBars.h"

class CMainFrame;

class FramePromptBarHost : public CPromptBarHost {
public:
  explicit FramePromptBarHost(CMainFrame& frame) : m_frame(frame) {}

  void SendCommand(quint32 id) override;
  void PostCommand(quint32 id) override;
  // The running command's code as the user knows it; empty when none runs.
  [[nodiscard]] QString CurrentCommandCode() const override;
  [[nodiscard]] bool CommandWaitsForValue() const override;
  void CancelCommand() override;
  // The id the command table gives the code; 0 when none.
  [[nodiscard]] quint32 CommandIdFor(const QString& code) const override;
  // The character as typed on the view.
  void SendCharToView(int code) override;
  void SetViewPrompt(const QString& text) override;
  void ClearViewPrompt() override;
  // The drawing is modified and neither a command nor a macro runs.
  [[nodiscard]] bool CanAutoSaveNow() const override;
  // Saves the current drawing under its name.
  void SaveDrawingNow() override;
  // The running commands' title, prompt and option texts.
  [[nodiscard]] QString ProcessorPromptText(int line) const override;
  // The running command's option-line word hooks.
  void OfferWordToCommand(const QString& word) override;
  void CommandMouseMove(int line, const QString& text) override;
  void RightClickOption(int keyCode) override;

  // Print preview: the panes act on the print command while it runs.
  [[nodiscard]] bool PrintCommandRunning() const override;
  [[nodiscard]] bool PrintSettingsFlag() const override;
  void DoPrintPaneAction(PrintPaneAction action) override;

private:
  CMainFrame& m_frame;
};
