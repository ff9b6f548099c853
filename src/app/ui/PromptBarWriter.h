// Writes the command processor's prompt bars and caret into the main frame's
// three prompt bars; the frame installs it with CCommandProcessor::SetPromptBarSink.
#pragma once

#include "commands/PromptBarSink.h"

class CPromptBars;

class CPromptBarWriter : public PromptBarSink {
public:
  explicit CPromptBarWriter(CPromptBars& bars) : m_bars(bars) {}

  void SetPromptBarText(int kind, const QString& text) override;
  void ShowPromptCaret(int position, const QString& typedText) override;
  void ApplyPromptBarSettings() override;
  void ShowFontDialog() override;
  void CloseFontDialog() override;

private:
  CPromptBars& m_bars;
};
