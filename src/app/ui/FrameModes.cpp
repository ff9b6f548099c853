// The frame's display modes: normal, print preview and the three-dimensional view.
#include "app/ui/CMainFrame.h"

#include "app/ui/CVantroView.h"
#include "app/ui/FrameCommandBars.h"
#include "app/ui/PromptBars.h"
#include "display/ui/CZoomBirdsEyeDialog.h"
#include "layers/ui/LayerManagerWindow.h"
#include "settings/toolbars/CVideoMenuDialog.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "commands/CCommandProcessor.h"
#include "components/ui/CComponentListDialog.h"
#include "print/Print3Command.h"

#include <QMenuBar>

bool CMainFrame::OrderObjectListForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered) {
  CPrint3Command* print = IsPrintPreview() ? RunningPrintCommand() : nullptr;
  return print && print->OrderObjectListForPrint(objects, ordered);
}

void CMainFrame::EnterPrintMode(int mode) {
  if (mode < 0 || mode > 2 || mode == m_frameMode)
    return;
  const int leaving = m_frameMode;
  m_frameMode = mode;
  m_paintSuppressed = true;
  if (mode != 0) {
    if (leaving == 0) {
      menuBar()->hide();
      m_commandBars->SavePrintModeToolbars(false);
      CloseLayerManager();
      if (CComponentListDialog::Current())
        CComponentListDialog::Toggle(Document(), GetCommandProcessor());  // closes it, placement saved
      m_videoMenuHiddenByMode = IsVideoMenuVisible();
      if (m_videoMenuHiddenByMode)
        GetVideoMenu()->hide();
      CZoomBirdsEyeDialog* birdsEye = GetBirdsEyeWindow();
      m_birdsEyeHiddenByMode = birdsEye && birdsEye->isVisible();
      if (m_birdsEyeHiddenByMode)
        birdsEye->hide();
    }
    m_promptBars->LayoutPromptBars(mode == 1 ? FrameMode::printPreview : FrameMode::blank);
  } else {
    menuBar()->show();
    m_commandBars->SavePrintModeToolbars(true);
    m_promptBars->LayoutPromptBars(FrameMode::normal);
    if (m_videoMenuHiddenByMode && GetVideoMenu())
      GetVideoMenu()->show();
    if (CZoomBirdsEyeDialog* birdsEye = GetBirdsEyeWindow(); m_birdsEyeHiddenByMode && birdsEye)
      birdsEye->show();
    m_videoMenuHiddenByMode = false;
    m_birdsEyeHiddenByMode = false;
  }
  if (m_view)
    m_view->update();
  m_paintSuppressed = false;
}
