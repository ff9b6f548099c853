// The frame's services about other windows: fading dialogs and what lies under a point.
#include "app/ui/CMainFrame.h"

#include "app/ui/CVantroView.h"
#include "controls/CDialogEx.h"
#include "layers/ui/CLayerListDialog.h"
#include "layers/ui/LayerManagerWindow.h"

#include <QApplication>

void CMainFrame::SetFadingDialog(CDialogEx* dialog) {
  m_fadingDialog = dialog;
}

bool CMainFrame::FadeCurrentDialog() {
  auto* dialog = static_cast<CDialogEx*>(m_fadingDialog.data());
  // Without a dialog set, the layer manager is faded instead; false means there was neither.
  if (!dialog)
    dialog = GetLayerManager();
  if (!dialog)
    return false;
  dialog->ScheduleFadeOut();
  return true;
}

bool CMainFrame::IsOverOtherWindow(const QPoint& screen) const {
  if (!m_view)
    return false;
  // Null when no widget of this application lies there, which counts as not over another window.
  // The view's own children don't count either.
  const QWidget* under = QApplication::widgetAt(screen);
  return under && under != m_view && !m_view->isAncestorOf(under);
}
