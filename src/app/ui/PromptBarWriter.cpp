// Writes the command processor's prompt bars and caret into the frame's bars.
#include "app/ui/PromptBarWriter.h"

#include "app/ui/PromptBars.h"
#include "app/ui/PromptMenuFontDialog.h"
#include "controls/XStatusBar.h"

void CPromptBarWriter::SetPromptBarText(int kind, const QString& text) {
  if (kind < 1 || kind > 3)
    return;
  m_bars.SetPromptLine(kind, text);
  // A command writes its bar in the middle of its work: show it now.
  if (XStatusBar* bar = m_bars.Bar(kind - 1))
    bar->repaint();
}

void CPromptBarWriter::ShowPromptCaret(int position, const QString& typedText) {
  if (position < 0) {
    if (XStatusBar* bar = m_bars.Bar(1))
      bar->SetCaret(-1);
    return;
  }
  m_bars.PromptCaretPosition(m_bars.PromptLineText(2), position, typedText);
}

void CPromptBarWriter::ApplyPromptBarSettings() {
  m_bars.ApplyPromptBarSettings();
}

void CPromptBarWriter::ShowFontDialog() {
  ShowPromptMenuFontDlg();
}

void CPromptBarWriter::CloseFontDialog() {
  ClosePromptMenuFontDlg();
}
