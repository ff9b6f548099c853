// The main frame's answers to the dialog base.
#include "app/ui/FrameDialogHost.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameRequests.h"

void FrameDialogHost::ShowContextHelp(int helpId) {
  m_frame.Requests().Handle(int(FrameRequest::kShowHelp), helpId);
}
