// What the command processor and the commands ask of the program, answered
// by the main frame, its drawing view and its document.
#pragma once

#include "commands/CommandHost.h"

class CMainFrame;

class FrameCommandHost : public CommandHost {
public:
  explicit FrameCommandHost(CMainFrame& frame) : m_frame(frame) {}

  void SendCommand(int id) override;
  void PostCommand(int id) override;
  void StartFrameTimer(int id, int milliseconds) override;
  bool IsShiftDown() override;
  bool SaveModifiedTabs() override;
  CVantroDoc* GetDocument() override;
  void SetPrompt(const QString& text) override;
  void ClearPromptMessage() override;
  void SetSkipNextMove() override;
  void PostLButtonDown() override;

private:
  CMainFrame& m_frame;
};
