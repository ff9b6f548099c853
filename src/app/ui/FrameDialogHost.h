// What the dialog base asks of the main frame: a dialog's context help goes
// out as the frame's help request with the dialog's help id, so it takes the
// same road (and fall-backs) as every other help request.
#pragma once

#include "controls/DialogHost.h"

class CMainFrame;

class FrameDialogHost : public DialogHost {
public:
  explicit FrameDialogHost(CMainFrame& frame) : m_frame(frame) {}
  void ShowContextHelp(int helpId) override;

private:
  CMainFrame& m_frame;
};
