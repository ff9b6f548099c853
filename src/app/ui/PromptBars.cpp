// Prompt bars: layouts, visibility, text size and the mouse rules.
#include "app/ui/PromptBars.h"

#include "app/ui/CStatusBar.h"
#include "app/ui/PromptOptions.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "controls/XStatusBar.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/UserFeedback.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace PromptPane;

namespace {

const char* const kDimensionCommands[] = {"LX", "AX", "LE", "RX", "IX", "IY"};

// Bar 0 gives "Prompt1". ShowPromptBar writes this name and RestorePromptBarVisibility reads it,
// so both have to keep using the same one.
QString RegistryName(int bar) {
  return QStringLiteral("Prompt%1").arg(bar + 1);
}

}  // namespace

void CPromptBarHost::ShowWarning(const QString& text, int* style) {
  ::ShowWarning(text, style);
}

void CPromptBarHost::PlayConfirmSound() {
  ::PlayConfirmSound();
}

// The bars are created as children of `parent`, which deletes them; the destructor therefore has
// nothing to do. The normal layout runs once all three exist and replaces the panes' creation ids
// and widths.
CPromptBars::CPromptBars(QWidget* parent, CPromptBarHost& host, bool hasTablet)
    : m_host(host), m_hasTablet(hasTablet) {
  // Created in the frame's order: bar 3, bar 2, bar 1.
  for (int bar = 2; bar >= 0; --bar) {
    auto* statusBar = new XStatusBar(parent);
    statusBar->setObjectName(QStringLiteral("PromptBar%1").arg(bar + 1));
    std::vector<QString> texts;
    // Both lists come from the same call with the same arguments, so text i belongs to pane i.
    for (quint32 id : PromptBarIndicators(bar, hasTablet))
      texts.push_back(PromptIndicatorText(id));
    statusBar->SetIndicators(PromptBarIndicators(bar, hasTablet), texts);
    connect(statusBar, &XStatusBar::MousePressed, this,
            [this](XStatusBar* b, const QPoint& p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
              if (button == Qt::LeftButton)
                OnLButtonDown(BarIndex(b), p, modifiers);
              else if (button == Qt::RightButton)
                OnRButtonDown(BarIndex(b), p);
            });
    connect(statusBar, &XStatusBar::MouseDoubleClicked, this,
            [this](XStatusBar* b, const QPoint& p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
              if (button == Qt::LeftButton)
                OnLButtonDblClk(BarIndex(b), p, modifiers);
              else if (button == Qt::RightButton)
                OnRButtonDown(BarIndex(b), p);  // same as a press
            });
    connect(statusBar, &XStatusBar::MouseMoved, this,
            [this](XStatusBar* b, const QPoint& p) { OnMouseMove(BarIndex(b), p); });
    m_bars[size_t(bar)] = statusBar;
  }
  LayoutPromptBars(FrameMode::normal);
}

CPromptBars::~CPromptBars() = default;

// A number outside 0 to 2 gives null, which lets callers pass `line - 1` or a failed BarIndex
// without a check of their own, as long as they test the result.
XStatusBar* CPromptBars::Bar(int bar) const {
  return bar >= 0 && bar < 3 ? m_bars[size_t(bar)].data() : nullptr;
}

// -1 for an object that is not one of the bars; Bar(-1) is null, so the mouse handlers then do
// nothing.
int CPromptBars::BarIndex(const QObject* bar) const {
  for (int i = 0; i < 3; ++i) {
    if (m_bars[size_t(i)] == bar)
      return i;
  }
  return -1;
}

// The width factor is read at each call, so a changed setting takes effect with the next layout.
void CPromptBars::LayoutPromptBar(int bar, FrameMode mode) {
  XStatusBar* statusBar = Bar(bar);
  if (!statusBar)
    return;
  const auto panes = PromptBarLayout(bar, mode, m_hasTablet, GetSettingValues()->PromptCellWidthFactor);
  for (size_t i = 0; i < panes.size(); ++i) {
    statusBar->SetPaneInfo(int(i), panes[i].id, panes[i].style, panes[i].width);
    statusBar->SetPaneButtonFace(int(i), panes[i].buttonFace);
  }
}

// The mode is kept because the click rules depend on it and because ApplyPromptBarSettings lays
// the bars out again in the same mode.
void CPromptBars::LayoutPromptBars(FrameMode mode) {
  m_mode = mode;
  for (int bar = 0; bar < 3; ++bar)
    LayoutPromptBar(bar, mode);
}

// isHidden() tells whether the bar itself was hidden. isVisible() would also be false while the
// main window is not yet on screen.
bool CPromptBars::IsBarVisible(int bar) const {
  const XStatusBar* statusBar = Bar(bar);
  return statusBar && !statusBar->isHidden();
}

// The choice is stored for the next start. ShowCommandBar and ShowPromptAndOptionBars do not store
// theirs, so RestorePromptBarVisibility brings back the state saved here.
void CPromptBars::ShowPromptBar(int bar, bool show) {
  XStatusBar* statusBar = Bar(bar);
  if (!statusBar)
    return;
  statusBar->setVisible(show);
  WriteRegKeyInt(RegistryName(bar), show ? 1 : 0);
}

void CPromptBars::ShowCommandBar(bool show) {
  if (XStatusBar* statusBar = Bar(0))
    statusBar->setVisible(show);
}

void CPromptBars::ShowPromptAndOptionBars(bool show) {
  for (int bar : {1, 2}) {
    if (XStatusBar* statusBar = Bar(bar))
      statusBar->setVisible(show);
  }
}

// A bar without a stored value is shown.
void CPromptBars::RestorePromptBarVisibility() {
  for (int bar = 0; bar < 3; ++bar) {
    if (XStatusBar* statusBar = Bar(bar))
      statusBar->setVisible(ReadRegKeyIntDefault(RegistryName(bar), 1) != 0);
  }
}

// The steps add up in this object and leave the PromptFontSize setting as it is.
void CPromptBars::ChangePromptFontSize(int delta) {
  m_textSizeAdjustment += delta;
  ApplyPromptBarSettings();
}

void CPromptBars::ApplyPromptBarSettings() {
  const Settings* settings = GetSettingValues();
  QFont font;
  // Without a family of its own, the font keeps the application's default family.
  if (!settings->PromptFont.isEmpty() && settings->PromptFont != QLatin1String("System Default"))
    font.setFamily(settings->PromptFont);
  // The size is a step: tenths of a point = step x 4 + 76.
  const int tenths = (settings->PromptFontSize + m_textSizeAdjustment) * 4 + 76;
  // A step sum of 6 gives 6 * 4 + 76 = 100 tenths, or 10 points. A sum of -20 gives -4 and is
  // raised to 40 tenths, so the size stays between 4 and 200 points and setPointSizeF never gets a
  // value it rejects.
  font.setPointSizeF(qBound(40, tenths, 2000) / 10.0);
  for (const auto& statusBar : m_bars) {
    if (!statusBar)
      continue;
    statusBar->setFont(font);
    statusBar->SetCellHeight(m_cellHeight);
    statusBar->SetTextYOffset(settings->PromptFontYOffset);
    statusBar->SetCaretYOffset(settings->PromptCursorOffset);
    const COLORREF highlight = settings->PromptHighlightColor;
    statusBar->SetHighlightColor(QColor(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)));
    statusBar->SetFlatBackground(settings->DarkerPromptBackground != 0);
    statusBar->updateGeometry();
  }
  // Laying out in the stored mode keeps the preview or blank panes in place when only the font has
  // changed, and applies a new width factor.
  LayoutPromptBars(m_mode);
}

void CPromptBars::SetPromptCellHeight(int pixels) {
  m_cellHeight = qBound(1, pixels, kMaxCellHeight);
  ApplyPromptBarSettings();
}

void CPromptBars::SetPromptLine(int line, const QString& text) {
  XStatusBar* statusBar = Bar(line - 1);
  if (!statusBar)
    return;
  // A plain prompt is shown as it stands, brackets included. The empty markup removes what an
  // earlier prompt left on the pane.
  if (line == 2 && m_plainPrompt) {
    statusBar->SetPaneText(0, text);
    ShowPaneMarkup(*statusBar, 0, QString());
    return;
  }
  statusBar->SetPaneText(
      0, IsWordModePrompt(text) ? WordModeShownText(text) : RemoveOptionBrackets(RemoveHiddenText(text)));
  // The markup is worked out from the full text, because the shown text has already lost its
  // brackets and hidden parts.
  ShowPaneMarkup(*statusBar, 0, text);
}

// While a macro shows its prompt, its texts replace those of the processor. Clicks and pointer
// moves read the text through here too, so they match what is on screen.
QString CPromptBars::PromptLineText(int line) const {
  return m_host.MacroShowsPrompt() ? m_host.MacroPromptText(line) : m_host.ProcessorPromptText(line);
}

// Returns the code of the option at x; with `post` false nothing is sent, which is how pointer
// moves and right clicks use it. With `post` true, kPenUpOption becomes a posted command and a
// code from 1 to 253 is sent as a character; other codes are only returned.
int CPromptBars::PromptOptionAt(const QString& text, int x, int line, bool post) {
  const XStatusBar* statusBar = Bar(line - 1);
  const QFont font = statusBar ? statusBar->font() : QFont();
  // This has to shorten the text exactly as SetPromptLine does, in the same font. Otherwise the
  // character found at x would not be the one the user sees there.
  const QString shown = RemoveOptionBrackets(RemoveHiddenText(text));
  const int index = CharacterIndexAt(font, shown, x - XStatusBar::kTextMargin);
  int number = 0;
  const int code = PromptOptionAtIndex(text, index, &number);
  if (post && code == kPenUpOption) {
    m_host.PostCommand(CommandIds::kPU);
  } else if (post && code >= 1 && code <= 253) {
    // The option's number and line are stored before the character goes out, so they are in place
    // when the character is handled.
    m_host.RememberClickedOption(number, line);
    m_host.SendCharToView(code);
    m_host.PlayConfirmSound();
  }
  return code;
}

// Word-mode prompts are clicked on the third bar, so its font is the one measured. The index
// counts in the shown text, and the word is taken from that same text.
QString CPromptBars::PromptWordAt(const QString& text, int x) const {
  const XStatusBar* statusBar = Bar(2);
  const QString shown = WordModeShownText(text);
  const int index =
      CharacterIndexAt(statusBar ? statusBar->font() : QFont(), shown, x - XStatusBar::kTextMargin);
  return PromptWordAtIndex(shown, index);
}

// Returns the command for the caller to post, or 0 when there is nothing left to post. A word is
// tried first as a fixed command id, then as a command code; a word that is neither is offered to
// the running command, and the result is 0.
quint32 CPromptBars::OnPromptWordClick(const QString& text, int x) {
  const QString word = PromptWordAt(text, x);
  if (word.isEmpty())
    return 0;
  const PromptWordCommand command = ResolvePromptWord(word, m_host.AutoSnapPreviewActive());
  if (command.id != 0)
    return command.id;
  if (const quint32 id = m_host.CommandIdFor(command.code))
    return id;
  m_host.OfferWordToCommand(word);
  return 0;
}

int CPromptBars::PromptCaretPosition(const QString& text, int caretIndex, const QString& typedText) {
  XStatusBar* statusBar = Bar(1);
  if (!statusBar)
    return 0;
  // The caret may stand behind the last character. The blank added to the text below gives that
  // position a character to measure: in a text of 5 characters, position 5 is the blank.
  const int position = PromptCaretCharacter(text, caretIndex, typedText);
  const int x =
      position < 0 ? 0 : XStatusBar::kTextMargin + CharacterX(statusBar->font(), text + u' ', position);
  statusBar->SetCaret(x);
  if (!m_host.MacroShowsPrompt())
    statusBar->update();
  return x;
}

// The running command changes what some panes start: during one of these codes the layer pane uses
// "UY", the color pane "/DIMCOLOR" and the font pane "/DIMFONT".
bool CPromptBars::DimensionCommandRuns() const {
  const QString current = m_host.CurrentCommandCode();
  for (const char* code : kDimensionCommands) {
    if (current == QLatin1String(code))
      return true;
  }
  return false;
}

// A code the host has no command for gives id 0 and is dropped.
void CPromptBars::SendCode(const QString& code) {
  if (const quint32 id = m_host.CommandIdFor(code))
    m_host.SendCommand(id);
}

// Makes a pane a toggle. The alternatives are needed because `code` depends on the running
// command: a layer click during "TL" starts "TY", but at the next click "TY" is current and the
// code works out as "YC". Only the match with the listed "TY" makes that second click cancel. A
// command waiting for a value is not interrupted by a start.
void CPromptBars::StartOrCancel(const QString& code, std::initializer_list<const char*> alternatives) {
  const QString current = m_host.CurrentCommandCode();
  bool running = !current.isEmpty() && current == code;
  for (const char* alternative : alternatives)
    running = running || current == QLatin1String(alternative);
  if (running)
    m_host.CancelCommand();
  else if (!m_host.CommandWaitsForValue())
    SendCode(code);
}

// Unlike StartOrCancel, a second click neither cancels nor restarts the command.
void CPromptBars::StartUnlessCurrent(const QString& code) {
  if (m_host.CurrentCommandCode() != code)
    SendCode(code);
}

void CPromptBars::OnBar1PaneClick(quint32 paneId, Qt::KeyboardModifiers modifiers) {
  if (m_mode == FrameMode::blank)
    return;
  // The sound comes after the test for the blank mode but before the one for a running print
  // command, so a preview click is heard even if it does nothing.
  m_host.PlayConfirmSound();
  if (m_mode == FrameMode::printPreview) {
    if (!m_host.PrintCommandRunning())
      return;
    switch (paneId) {
      case kLayer:
        m_host.DoPrintPaneAction(PrintPaneAction::postPrintMessage);
        break;
      case kColor:
        m_host.DoPrintPaneAction(PrintPaneAction::recomputePrintArea);
        break;
      case kLineWidth:
        m_host.DoPrintPaneAction(PrintPaneAction::typeS);
        break;
      case kBlank:
        m_host.DoPrintPaneAction(PrintPaneAction::typeZF);
        break;
      case kLinetype:
        m_host.DoPrintPaneAction(PrintPaneAction::repaintView);
        break;
      default:
        break;
    }
    return;
  }
  const QString current = m_host.CurrentCommandCode();
  switch (paneId) {
    case kLayer: {
      const char* code = DimensionCommandRuns() ? "UY" : current == QLatin1String("TL") ? "TY" : "YC";
      StartOrCancel(QLatin1String(code), {"YC", "UY", "TY"});
      break;
    }
    case kColor: {
      // Shift wins over the running command. "LZ" is missing from the alternatives below, so it is
      // cancelled by another Shift click; a plain click during it tries to start "LC" or one of
      // its variants.
      const char* code = (modifiers & Qt::ShiftModifier)  ? "LZ"
                         : DimensionCommandRuns()         ? "/DIMCOLOR"
                         : current == QLatin1String("TL") ? "TC"
                                                          : "LC";
      StartOrCancel(QLatin1String(code), {"LC", "TC", "/DIMCOLOR"});
      break;
    }
    case kLineWidth:
      StartOrCancel(QStringLiteral("LW"), {});
      break;
    case kLinetype:
      StartOrCancel(QStringLiteral("LT"), {});
      break;
    default:
      break;
  }
}

void CPromptBars::OnBar2PaneClick(quint32 paneId) {
  Settings* settings = GetSettingValues();
  if (m_mode == FrameMode::printPreview) {
    // Unlike bar 3, where some preview panes work without the flag, this bar ignores every preview
    // click while it is off.
    if (!m_host.PrintSettingsFlag())
      return;
    if (paneId == kXor || paneId == 184)
      m_host.DoPrintPaneAction(PrintPaneAction::flipUsePenTable);
    else if (paneId == kUnits || paneId == 183)
      m_host.DoPrintPaneAction(PrintPaneAction::flipUsePrinterSettings);
    return;
  }
  if (m_mode != FrameMode::normal)
    return;
  switch (paneId) {
    case kXor:
      // A click can turn XOR on but not off; when it is on, the user gets the message instead.
      if (settings->DisplayXOR) {
        // The style is set again at each click, so a style stored earlier does not decide how this
        // message is shown.
        settings->WarningDisplayXORoff = kWarningPopup;
        m_host.ShowWarning(
            QStringLiteral("XOR=ON, black objects on black screen display white\nXOR=OFF, black objects "
                           "invisible on black screen, and printed white objects invisible on paper.\n\n"
                           "For safety reasons, DisplayXOR mode can only be turned OFF from the AQ "
                           "settings dialog."),
            &settings->WarningDisplayXORoff);
      } else {
        // The setting changes before the command is posted, so the command finds the new value.
        settings->DisplayXOR = 1;
        m_host.PostCommand(CommandIds::kDotRD2);
      }
      break;
    case kCoordinates:
      StartUnlessCurrent(QStringLiteral("DC"));
      break;
    case kUnits:
      StartUnlessCurrent(QStringLiteral("UN"));
      break;
    case kNoFill:
      StartUnlessCurrent(QStringLiteral("NF"));
      break;
    default:
      break;
  }
}

void CPromptBars::OnBar3PaneClick(quint32 paneId) {
  Settings* settings = GetSettingValues();
  if (m_mode == FrameMode::printPreview) {
    // The flag guards the print order, stamp, print to file, copies and line width panes. The
    // preview, center and black panes work without it.
    const bool flag = m_host.PrintSettingsFlag();
    switch (paneId) {
      case kAutoSnap:
      case 180:
        if (flag)
          m_host.DoPrintPaneAction(PrintPaneAction::flipUsePrintOrder);
        break;
      case kRestrictCursor:
      case 179:
        if (flag)
          m_host.DoPrintPaneAction(PrintPaneAction::flipStampEnable);
        break;
      case kEntryMode:
      case 181:
        if (flag)
          m_host.DoPrintPaneAction(PrintPaneAction::flipPrintToFile);
        break;
      case kOrtho:
      case 185:
        m_host.DoPrintPaneAction(PrintPaneAction::flipPrintPreview);
        break;
      case kFont:
      case 182:
        m_host.DoPrintPaneAction(PrintPaneAction::flipAlwaysCenter);
        break;
      case 178:
      case kSnapNonEdit:
        m_host.DoPrintPaneAction(PrintPaneAction::flipAllToBlack);
        break;
      case kAllLayers:
        if (flag)
          m_host.DoPrintPaneAction(PrintPaneAction::typeTC);
        break;
      case kCursorFree:
        if (flag)
          m_host.DoPrintPaneAction(PrintPaneAction::typeTW);
        break;
      default:
        break;
    }
    return;
  }
  if (m_mode != FrameMode::normal)
    return;
  switch (paneId) {
    case kAutoSnap:
    case kDigitizer:
      SendCode(QStringLiteral("AS"));
      break;
    case kRestrictCursor:
      SendCode(QStringLiteral("XC"));
      break;
    case kOrtho:
      SendCode(m_host.CurrentCommandCode() == QLatin1String("CP") ? QStringLiteral("CI")
                                                                  : QStringLiteral("OR"));
      break;
    case kSnapGrid:
      SendCode(QStringLiteral("SG"));
      break;
    case kEntryMode: {
      // Each click moves one step through 1, 0, 2 and back to 1: absolute, relative, basepoint. A
      // value other than 0 and 1 leads to 1.
      const int mode = settings->ManualEntryMode == 1 ? 0 : settings->ManualEntryMode == 0 ? 2 : 1;
      SetManualEntryMode(*settings, mode);
      m_host.SetViewPrompt(mode == 0   ? QStringLiteral("Relative Mode")
                           : mode == 2 ? QStringLiteral("Basepoint Mode")
                                       : QStringLiteral("Absolute Mode"));
      break;
    }
    case kTraceMode:
      SendCode(QStringLiteral("TM"));
      break;
    case kFont: {
      const QString current = m_host.CurrentCommandCode();
      // Both font commands are checked because "/DIMFONT" is not itself a dimension command:
      // during it the choice below would fall on "FS".
      if (current == QLatin1String("/DIMFONT") || current == QLatin1String("FS"))
        m_host.CancelCommand();
      else
        SendCode(DimensionCommandRuns() ? QStringLiteral("/DIMFONT") : QStringLiteral("FS"));
      break;
    }
    case kAllLayers:
      SendCode(QStringLiteral("AL"));
      break;
    case kSnapNonEdit:
      SendCode(QStringLiteral("SY"));
      break;
    case kCursorFree:
      SendCode(QStringLiteral("CF"));
      break;
    case kZoomExtents:
      SendCode(QStringLiteral("ZE"));
      break;
    default:
      break;
  }
}

// Pane 0 holds the prompt text, so its clicks depend on x; a click on another pane depends only on
// the pane's id. A point outside the panes is ignored.
void CPromptBars::OnLButtonDown(int bar, const QPoint& point, Qt::KeyboardModifiers modifiers) {
  XStatusBar* statusBar = Bar(bar);
  if (!statusBar)
    return;
  const int pane = statusBar->HitPane(point);
  if (pane < 0)
    return;
  if (pane == 0) {
    const int line = bar + 1;
    const QString text = PromptLineText(line);
    if (bar == 2 && IsWordModePrompt(text)) {
      const quint32 id = OnPromptWordClick(text, point.x());
      if (id == 0)
        return;
      m_host.PlayConfirmSound();
      // "AU" saves at once when the host allows it and posts no command; otherwise it is posted
      // like any other id.
      if (id == CommandIds::kAU && m_host.CanAutoSaveNow()) {
        m_host.SaveDrawingNow();
        return;
      }
      // The running command is cancelled before the new one is posted, so it has ended by the time
      // the posted command runs.
      if (id == CommandIds::kSlashMAXLAYERS)
        m_host.CancelCommand();
      m_host.PostCommand(id);
      return;
    }
    PromptOptionAt(text, point.x(), line, true);
    return;
  }
  // The id is read from the bar at the time of the click, since each mode gives the same position
  // another id.
  const quint32 paneId = statusBar->GetItemID(pane);
  switch (bar) {
    case 0:
      OnBar1PaneClick(paneId, modifiers);
      break;
    case 1:
      OnBar2PaneClick(paneId);
      break;
    case 2:
      OnBar3PaneClick(paneId);
      break;
    default:
      break;
  }
}

// Qt reports the second press of a double click only as a double click, so it has to be passed on
// as a press at the end; without that, fast clicking on a switch would lose every other click. In
// the preview an extra action comes first. With the print flag on, double-clicking kXor thus
// requests flipUsePenTable, then the color map dialog, then flipUsePenTable again.
void CPromptBars::OnLButtonDblClk(int bar, const QPoint& point, Qt::KeyboardModifiers modifiers) {
  XStatusBar* statusBar = Bar(bar);
  if (statusBar && m_mode == FrameMode::printPreview) {
    const int pane = statusBar->HitPane(point);
    // 0 matches none of the ids tested below, so a point outside the panes adds no action.
    const quint32 paneId = pane < 0 ? 0 : statusBar->GetItemID(pane);
    if ((bar == 2 && (paneId == 177 || paneId == kAllLayers)) || (bar == 1 && paneId == kUnits))
      m_host.DoPrintPaneAction(PrintPaneAction::typeU);
    else if (bar == 1 && paneId == kXor && m_host.PrintSettingsFlag())
      m_host.DoPrintPaneAction(PrintPaneAction::colorMapDialogKeepingSettings);
  }
  OnLButtonDown(bar, point, modifiers);
}

void CPromptBars::OnRButtonDown(int bar, const QPoint& point) {
  XStatusBar* statusBar = Bar(bar);
  if (!statusBar)
    return;
  const int pane = statusBar->HitPane(point);
  if (pane < 0)
    return;
  const quint32 paneId = statusBar->GetItemID(pane);
  const QPoint global = GlobalPos(bar, point);
  switch (bar) {
    case 0:
      if (m_mode != FrameMode::normal)
        return;
      // The four property panes share one command; the rest of the bar, its prompt text included,
      // opens the tab menu.
      if (paneId == kLayer || paneId == kColor || paneId == kLineWidth || paneId == kLinetype)
        SendCode(QStringLiteral("PP"));
      else
        m_host.OpenTabContextMenu(global);
      return;
    case 1:
      if (m_mode == FrameMode::printPreview) {
        if (paneId == kUnits)
          m_host.DoPrintPaneAction(PrintPaneAction::typeEL);
        else if (paneId == kXor) {
          if (m_host.PrintSettingsFlag())
            m_host.DoPrintPaneAction(PrintPaneAction::colorMapDialog);
        } else
          m_host.RightClickOption(PromptOptionAt(PromptLineText(3), point.x(), 3, false));
        return;
      }
      if (paneId == kPromptLine) {
        m_host.MarkPromptedFromBar();
        // Character 13 is the Enter key. It is sent when the prompt holds a bracket; a prompt
        // without one has nothing to confirm, and the click opens the tab menu.
        if (PromptLineText(2).contains(u'[')) {
          m_host.PlayConfirmSound();
          m_host.SendCharToView(13);
        } else {
          m_host.OpenTabContextMenu(global);
        }
      }
      return;
    case 2:
      if (paneId == kOptionLine) {
        m_host.MarkPromptedFromBar();
        const QString text = PromptLineText(3);
        // This test has to come first: such a text also contains '<' and would otherwise be
        // answered with Enter.
        if (text.startsWith(QLatin1String("<*<*")))
          m_host.OpenTabContextMenu(global);
        else if (text.contains(u'[') || text.contains(u'<'))
          m_host.SendCharToView(13);
        else
          m_host.OpenTabContextMenu(global);
      } else if (paneId == kFont) {
        SendCode(QStringLiteral("TQ"));
      } else if (m_mode == FrameMode::normal) {
        // The toggles menu is limited to the normal mode, while the font pane above sends "TQ" in
        // all modes.
        m_host.ShowTogglesMenu(global);
      }
      return;
    default:
      return;
  }
}

void CPromptBars::OnMouseMove(int bar, const QPoint& point) {
  // The point is tested against bar 1's panes whatever bar sent it.
  const XStatusBar* first = Bar(0);
  const XStatusBar* statusBar = Bar(bar);
  if (!first || !statusBar || first->HitPane(point) < 0)
    return;
  // The view's prompt is cleared before the new report, so a message such as "Relative Mode" goes
  // away once the pointer moves over the bars.
  m_host.ClearViewPrompt();
  const bool onPrompt = statusBar->HitPane(point) == 0;
  const auto optionText = [&](int line) {
    // `post` is false, so moving the pointer sends nothing. A code from 1 to 253 is reported as a
    // one-character text, for example 65 as "A"; other codes give an empty text.
    const int code = PromptOptionAt(PromptLineText(line), point.x(), line, false);
    return code >= 1 && code <= 253 ? QString(QChar(code)) : QString();
  };
  if (bar == 0) {
    // The first bar reports no option, even over its prompt text.
    m_host.CommandMouseMove(1, QString());
  } else if (bar == 1 && onPrompt) {
    m_host.CommandMouseMove(2, optionText(2));
  } else if (bar == 2 && onPrompt) {
    const QString text = PromptLineText(3);
    // The third bar reports a whole word in word mode and a single option character otherwise, in
    // line with what a click there would act on.
    m_host.CommandMouseMove(3, IsWordModePrompt(text) ? PromptWordAt(text, point.x()) : optionText(3));
  }
}

// For an unknown bar the point comes back unconverted.
QPoint CPromptBars::GlobalPos(int bar, const QPoint& point) const {
  const XStatusBar* statusBar = Bar(bar);
  return statusBar ? statusBar->mapToGlobal(point) : point;
}

// Qt's parent chain owns the widgets: the frame owns the area, the area the stack, the stack the
// bars. The caller owns the returned object and has to keep the host alive as long, since mouse
// events call into it.
std::unique_ptr<CPromptBars> CreatePromptBars(QMainWindow& frame, CPromptBarHost& host, bool hasTablet) {
  auto* area = new QStatusBar(&frame);
  area->setObjectName(QStringLiteral("PromptBars"));
  area->setSizeGripEnabled(false);
  auto* stack = new QWidget(area);
  auto* layout = new QVBoxLayout(stack);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  auto bars = std::make_unique<CPromptBars>(stack, host, hasTablet);
  // The constructor creates the bars last to first, so their order from top to bottom is set here.
  for (int bar = 0; bar < 3; ++bar)
    layout->addWidget(bars->Bar(bar));
  area->addWidget(stack, 1);
  frame.setStatusBar(area);
  // Fonts, cell height and the layout are applied before the stored visibility, which has the last
  // word on which bars appear.
  bars->ApplyPromptBarSettings();
  bars->RestorePromptBarVisibility();
  return bars;
}
