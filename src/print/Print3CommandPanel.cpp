// The print command's side of the layout print options panel: opening and
// closing it, its result acted on a moment later (never inside the panel's
// own call), its timers on the command's clock, and what it asks of the
// command (the placement stored, the current tab's keys taken again, copies).
#include "entities/CDrawObject.h"
#include "print/Print3Command.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "config/Settings.h"
#include "print/PrintSettingsFiles.h"
#include "print/PrintTabColours.h"

#include <algorithm>

void CPrint3Command::ToggleLayoutPanel() {
  if (m_layoutPanel) {
    CloseLayoutPanel();
    return;
  }
  CDrawingTabs& tabs = GetDocument()->GetDrawingTabs();
  // The panel reads every tab's stored keys: the current tab's are stored first.
  StorePlacement();
  tabs.GetCurrentTab().SaveSettings();
  LayoutPanelSetup setup;
  setup.names = BatchTabNames();
  setup.current = tabs.GetCurrentIndex();
  setup.pdf = IsPdfOutput();
  m_layoutPanel = GetBatchPrintDialogs().OpenLayoutPanel(*this, setup);
}

void CPrint3Command::CloseLayoutPanel() {
  StopTimer(kPanelResultTimer);
  StopTimer(kPanelPlaceTimer);
  StopTimer(kPanelPreviewTimer);
  StopTimer(kPanelShowTimer);
  StopTimer(kPanelCopiesTimer);
  m_layoutPanel.reset();
}

void CPrint3Command::PostLayoutPanelResult(int result) {
  m_panelResult = result;
  StartTimer(kPanelResultTimer, kPanelResultMs);
}

void CPrint3Command::StorePlacement() {
  Settings& configuration = *GetSettingValues();
  configuration.Rotate90 = m_rotateOn ? 1 : 0;
  configuration.RotateAng = m_angle;
  configuration.PrintOriginX = m_placement.GetOrigin().x;
  configuration.PrintOriginY = m_placement.GetOrigin().y;
  if (!configuration.Fit)
    configuration.PrintScale = m_placement.GetPrintScale();
}

void CPrint3Command::RefreshFromTabSettings() {
  if (!m_plotMode)
    ReadDevice();
  ComputePageMetrics();
  PlaceFromTabSettings();
  RefreshPrintTabColours(GetDocument()->GetDrawingTabs(), *GetSettingValues(), CPrintSettingsFiles());
  if (m_tabListPrinting)
    return;
  Redraw(false);
  // The three prompt lines show the tab's placement again.
  if (CCommandProcessor* processor = GetProcessor())
    processor->PostPromptRefresh();
}

void CPrint3Command::SetPreviewWhiteBackground(bool on) {
  Settings& configuration = *GetSettingValues();
  configuration.PreviewWhiteBackground = on ? 1 : 0;
  configuration.BackgroundColor = on ? RGB(255, 255, 255) : m_savedBackground;
  RebuildOutline();
  PostRedraw(Host());
}

int CPrint3Command::RunCopies() const {
  return m_device.GetCopies();
}

void CPrint3Command::SetRunCopies(int copies) {
  m_device.SetCopies(std::max(1, copies));
}

// Called from OnCommandTimer for the panel's ids.
void CPrint3Command::OnLayoutPanelTimer(unsigned id) {
  if (id != kPanelResultTimer) {
    if (m_layoutPanel)
      m_layoutPanel->OnPanelTimer(id);
    else
      StopTimer(id);
    return;
  }
  StopTimer(kPanelResultTimer);
  const int result = m_panelResult;
  m_panelResult = 0;
  if (!m_layoutPanel)
    return;
  if (result == 2) {
    CloseLayoutPanel();
    RefreshFromTabSettings();
    return;
  }
  if (result == 33174) {
    const std::vector<int> tabs = m_layoutPanel->SelectedTabs();
    if (!tabs.empty() && PrintTabList(tabs))
      return;
  }
  RefreshFromTabSettings();
}
