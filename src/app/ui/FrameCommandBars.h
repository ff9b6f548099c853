// The main frame's command bars: built at start from the toolbar table, the
// toolbar files and the saved layout; written back at close.
#pragma once

#include <QPointer>

#include <memory>

class CCommandBars;
class CCustomizeToolbarsDlg;
class CMainFrame;
class FrameFontCombo;

class FrameCommandBars {
public:
  // Builds the bars (SetupCommandBars with the reset flag clear) and installs
  // them as the program's.
  explicit FrameCommandBars(CMainFrame& frame);
  ~FrameCommandBars();
  FrameCommandBars(const FrameCommandBars&) = delete;
  FrameCommandBars& operator=(const FrameCommandBars&) = delete;

  [[nodiscard]] CCommandBars& Bars() const { return *m_bars; }
  // The text bar's font box and its handling.
  [[nodiscard]] FrameFontCombo& FontCombo() const { return *m_fontCombo; }
  // Rebuilds every bar; with the reset flag the first nine toolbars take
  // their resource buttons again after the stored layout.
  void SetupCommandBars(bool reset);
  // The close: the tab bar width, the toolbar files (unless the print-mode
  // layout is saved) and the layout.
  void SaveAtClose();
  // Clear: saves the layout and hides every bar; set: brings it back.
  void SavePrintModeToolbars(bool restore);
  // The tabs from the toolbar folder again and the stored layout.
  void ReloadTabbedToolbar();
  // The customise sheet, beside the frame; the frame's handling of 35001 and 59392.
  void RunCustomizeSheet();
  [[nodiscard]] bool IsCustomizing() const { return m_customizing; }
  [[nodiscard]] int TabbedLength() const { return m_tabbedLength; }
  void SetTabbedLength(int pixels);

private:
  CMainFrame& m_frame;
  std::unique_ptr<FrameFontCombo> m_fontCombo;
  CCommandBars* m_bars = nullptr;  // owned by the frame
  int m_tabbedLength = 725;
  bool m_printModeSaved = false;
  bool m_customizing = false;
  QPointer<CCustomizeToolbarsDlg> m_sheet;
};
