// The frame's three prompt bars: their panes in each frame mode, visibility,
// text size, and the mouse input on them (options and words of the prompt
// lines, the settings panes). What the bars do to the rest of the program goes
// through CPromptBarHost, whose defaults do nothing.
#pragma once

#include "app/ui/PromptBarLayouts.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <initializer_list>
#include <memory>

class QMainWindow;
class XStatusBar;

// Actions of the print command that its panes start in print preview.
enum class PrintPaneAction {
  postPrintMessage,    // bar 1, layer pane: message 37015 to the frame
  recomputePrintArea,  // bar 1, colour pane
  typeS,               // bar 1, width pane
  typeZF,              // bar 1, blank pane: "Z" then "F"
  repaintView,         // bar 1, linetype pane
  flipUsePenTable,     // bar 2, XOR pane
  flipUsePrinterSettings,
  flipUsePrintOrder,  // bar 3
  flipStampEnable,
  flipPrintToFile,
  flipPrintPreview,  // then ".RD2"
  flipAlwaysCenter,  // zooms all when it comes on
  flipAllToBlack,
  typeTC,  // marks the command as driven from the bar
  typeTW,
  typeU,           // double clicks
  colorMapDialog,  // bar 2, XOR pane: right click
  colorMapDialogKeepingSettings,  // bar 2, XOR pane: double click
  typeEL,          // bar 2, units pane, right click
};

// The program as the prompt bars see it: the command processor, the running
// command, the macro processor, the view and the frame. Lines are 1 to 3.
class CPromptBarHost {
public:
  virtual ~CPromptBarHost() = default;

  // Prompt texts: the macro processor's while a macro shows its own prompt.
  [[nodiscard]] virtual QString ProcessorPromptText(int /*line*/) const { return {}; }
  [[nodiscard]] virtual bool MacroShowsPrompt() const { return false; }
  [[nodiscard]] virtual QString MacroPromptText(int /*line*/) const { return {}; }
  // The macro processor's record of the last clicked option.
  virtual void RememberClickedOption(int /*number*/, int /*line*/) {}

  // The running command's code (empty when none) and the table's ids.
  [[nodiscard]] virtual QString CurrentCommandCode() const { return {}; }
  [[nodiscard]] virtual quint32 CommandIdFor(const QString& /*code*/) const { return 0; }
  [[nodiscard]] virtual bool CommandWaitsForValue() const { return false; }
  virtual void CancelCommand() {}
  // CCommand::OnFrameClick and CCommand::OnFrameMouseMove of the running command.
  virtual void OfferWordToCommand(const QString& /*word*/) {}
  virtual void CommandMouseMove(int /*line*/, const QString& /*text*/) {}
  // The running command's option handler for right clicks.
  virtual void RightClickOption(int /*keyCode*/) {}

  // WM_COMMAND to the frame, sent at once or posted.
  virtual void SendCommand(quint32 /*id*/) {}
  virtual void PostCommand(quint32 /*id*/) {}
  // WM_CHAR to the view.
  virtual void SendCharToView(int /*code*/) {}
  virtual void SetViewPrompt(const QString& /*text*/) {}
  virtual void ClearViewPrompt() {}
  virtual void MarkPromptedFromBar() {}

  virtual void OpenTabContextMenu(const QPoint& /*globalPos*/) {}
  // Shows the "Toggles" menu again and again until it is dismissed or "Close" is picked.
  virtual void ShowTogglesMenu(const QPoint& /*globalPos*/) {}

  [[nodiscard]] virtual bool AutoSnapPreviewActive() const { return false; }
  // An automatic save is possible: the drawing is modified, no command or macro runs.
  [[nodiscard]] virtual bool CanAutoSaveNow() const { return false; }
  virtual void SaveDrawingNow() {}

  virtual void ShowWarning(const QString& text, int* style);
  virtual void PlayConfirmSound();

  // Print preview.
  [[nodiscard]] virtual bool PrintCommandRunning() const { return false; }
  [[nodiscard]] virtual bool PrintSettingsFlag() const { return false; }
  virtual void DoPrintPaneAction(PrintPaneAction /*action*/) {}
};

class CPromptBars : public QObject {
  Q_OBJECT
public:
  // Creates the three bars as children of parent (which owns them) and lays
  // them out for normal mode.
  CPromptBars(QWidget* parent, CPromptBarHost& host, bool hasTablet);
  ~CPromptBars() override;

  // Bars are numbered 0 to 2.
  [[nodiscard]] XStatusBar* Bar(int bar) const;
  [[nodiscard]] FrameMode Mode() const { return m_mode; }

  // Pane ids, styles and widths of one bar or of all three for the mode.
  void LayoutPromptBar(int bar, FrameMode mode);
  void LayoutPromptBars(FrameMode mode);

  // Bars 0 to 2; the frame's other control windows are its own business.
  [[nodiscard]] bool IsBarVisible(int bar) const;
  // Shows or hides a bar and stores its state ("Prompt1" to "Prompt3").
  void ShowPromptBar(int bar, bool show);
  // For full screen: without touching the stored states.
  void ShowCommandBar(bool show);
  void ShowPromptAndOptionBars(bool show);
  // The stored states, shown when none is stored.
  void RestorePromptBarVisibility();

  // Adds the delta to the text size adjustment and applies the prompt font.
  void ChangePromptFontSize(int delta);
  [[nodiscard]] int TextSizeAdjustment() const { return m_textSizeAdjustment; }
  // The prompt settings to the three bars: PromptFont and PromptFontSize
  // (plus the adjustment), the cell height, PromptFontYOffset,
  // PromptCursorOffset, PromptHighlightColor, DarkerPromptBackground and the
  // pane widths of PromptCellWidthFactor; the frame lays the bars out anew.
  void ApplyPromptBarSettings();

  // Height of the prompt cells in pixels; a run's state, not a setting.
  static constexpr int kDefaultCellHeight = 20;
  [[nodiscard]] int PromptCellHeight() const { return m_cellHeight; }
  // Held to 1..kMaxCellHeight; applied at once.
  void SetPromptCellHeight(int pixels);
  void AdjustPromptCellHeight(int delta) { SetPromptCellHeight(m_cellHeight + delta); }
  static constexpr int kMaxCellHeight = 400;

  // Shows a prompt line (1 to 3) in pane 0 of its bar, markup removed.
  void SetPromptLine(int line, const QString& text);
  // Prompt line 2 shown as it stands: brackets typed in a name are no options.
  void SetPlainPromptLine(bool plain) { m_plainPrompt = plain; }
  [[nodiscard]] bool IsPlainPromptLine() const { return m_plainPrompt; }

  // The text of a prompt line, the macro's while it shows its own prompt.
  [[nodiscard]] QString PromptLineText(int line) const;
  // Key code of the option under x of the bar showing the text (255 for none);
  // with post, types it (or posts the pen-up command).
  int PromptOptionAt(const QString& text, int x, int line, bool post);
  // The word under x in a word-mode status prompt.
  [[nodiscard]] QString PromptWordAt(const QString& text, int x) const;
  // Command id for a clicked status word; 0 when the word went to the running command.
  quint32 OnPromptWordClick(const QString& text, int x);
  // Device x of the typing caret on bar 2 (0 for a negative position).
  int PromptCaretPosition(const QString& text, int caretIndex, const QString& typedText);

  // The settings panes.
  void OnBar1PaneClick(quint32 paneId, Qt::KeyboardModifiers modifiers);
  void OnBar2PaneClick(quint32 paneId);
  void OnBar3PaneClick(quint32 paneId);

  // Mouse input of a bar, the point in the bar's coordinates.
  void OnLButtonDown(int bar, const QPoint& point, Qt::KeyboardModifiers modifiers = {});
  void OnLButtonDblClk(int bar, const QPoint& point, Qt::KeyboardModifiers modifiers = {});
  void OnRButtonDown(int bar, const QPoint& point);
  void OnMouseMove(int bar, const QPoint& point);

private:
  int BarIndex(const QObject* bar) const;
  // Starts the pane's command, or cancels it when it (or an alternative) runs.
  void StartOrCancel(const QString& code, std::initializer_list<const char*> alternatives);
  void StartUnlessCurrent(const QString& code);
  void SendCode(const QString& code);
  [[nodiscard]] bool DimensionCommandRuns() const;
  [[nodiscard]] QPoint GlobalPos(int bar, const QPoint& point) const;

  CPromptBarHost& m_host;
  bool m_hasTablet;
  FrameMode m_mode = FrameMode::normal;
  int m_textSizeAdjustment = 0;
  int m_cellHeight = kDefaultCellHeight;
  bool m_plainPrompt = false;
  std::array<QPointer<XStatusBar>, 3> m_bars;
};

// Creates the bars at the bottom of the frame, stacked in a status bar of the
// frame; the frame keeps the returned object for its lifetime.
std::unique_ptr<CPromptBars> CreatePromptBars(QMainWindow& frame, CPromptBarHost& host, bool hasTablet);
