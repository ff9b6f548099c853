// The drawing view's three-dimensional window: shown over the client area
// while a 3D view tab is current, hidden in every other tab.
#include "app/ui/CVantroView.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "display/ui/CGLRenderer.h"
#include "display/ui/CThreeDViewWidget.h"

ThreeDSceneSource CVantroView::ThreeDSource() {
  if (!m_document)
    return {};
  // Linetypes sized in screen units follow the plan view's zoom.
  const double zoom = m_world.GetZoomScale();
  return {&m_document->GetCurrentObjectArray(), &m_document->GetLayerTable(),
          GetSettingValues()->View3DAdjustUnassignedZ != 0, zoom > 0.0 ? zoom : 1.0};
}

void CVantroView::SyncThreeDView() {
  const bool threeD = m_document && m_document->IsThreeDTab();
  if (!threeD) {
    if (m_threeDView) {
      m_threeDView->SetActive(false);
      m_threeDView->hide();
    }
    return;
  }
  if (!m_threeDView && !CThreeDViewWidget::IsSupportedOnThisPlatform()) {
    // The tab stays empty (the view paints its background) and says why.
    SetPrompt(QString::fromLatin1(kThreeDUnavailableMessage));
    update();
    return;
  }
  if (!m_threeDView) {
    m_threeDView = new CThreeDViewWidget(
        this, GetThreeDRenderer(), [this] { return ThreeDSource(); },
        [this](const QString& text) { SetPrompt(text); });
  }
  m_threeDView->setGeometry(rect());
  if (!m_threeDView->isVisible()) {
    // Entering the tab: a layout changed meanwhile is compiled afresh.
    GetThreeDRenderer().CheckSceneChanged(ThreeDSource());
    GetThreeDRenderer().SetLighting(GetSettingValues()->Lighting);
    m_threeDView->show();
    m_threeDView->raise();
  }
  m_threeDView->SetActive(true);
  m_threeDView->update();
}

void CVantroView::ResetThreeDView() {
  GetThreeDRenderer().Reset();
  if (m_threeDView)
    m_threeDView->update();
}
