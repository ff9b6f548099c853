// Where the command processor writes the main frame's three prompt bars and
// its caret, and where the settings commands have them restyled and their font
// dialog opened; the frame installs one, and without it nothing is shown.
#pragma once

#include <QString>

class PromptBarSink {
public:
  virtual ~PromptBarSink() = default;

  // Pane 0 of bar 1 (title), 2 (prompt) or 3 (options), repainted at once.
  virtual void SetPromptBarText(int /*kind*/, const QString& /*text*/) {}
  // The caret under the typed text of the prompt bar; -1 with an empty text hides it.
  virtual void ShowPromptCaret(int /*position*/, const QString& /*typedText*/) {}
  // The bars and side menus take the prompt and menu settings again.
  virtual void ApplyPromptBarSettings() {}
  // The prompt and menu font dialog over the bars: shown (raised when open)
  // and closed.
  virtual void ShowFontDialog() {}
  virtual void CloseFontDialog() {}
};
