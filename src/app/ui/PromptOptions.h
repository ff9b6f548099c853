// The markup of the prompt lines as the mouse sees it: option items in square
// brackets, hidden text between '^', word-mode status prompts, and which
// option or word lies at a character position.
#pragma once

#include <QList>
#include <QString>

class QFont;

// No option under the point.
inline constexpr int kNoPromptOption = 255;
// The option that posts the pen-up command instead of a character.
inline constexpr int kPenUpOption = 254;

struct PromptOptions {
  QList<int> keyCodes;
  // (last character << 16) | first character, in the text as shown.
  QList<quint32> ranges;
  int firstItem = -1;  // position of the first '[' in the raw text
};

// Drops every part enclosed in '^' characters (a lone '^' stays).
QString RemoveHiddenText(const QString& text);
// The text as shown: every '[' and ']' removed.
QString RemoveOptionBrackets(const QString& text);
// Key code of a bracket token: the named keys ("RET", "PU", "R2004", ...,
// compared without regard to case) or the token's first character; 0 for an
// empty token.
int PromptOptionKeyCode(const QString& token);
// The option items of a raw prompt text, each with the blank-delimited word
// around it in the text as shown.
PromptOptions ParsePromptOptions(const QString& text);

// The key code of the last option whose word holds the character position of
// the shown text (brackets and hidden parts removed); kNoPromptOption when
// none. itemNumber gets the option's 1-based number (0 when none).
int PromptOptionAtIndex(const QString& text, int shownIndex, int* itemNumber = nullptr);

// A status prompt whose words are clicked instead of option letters.
bool IsWordModePrompt(const QString& text);
// The text of a word-mode prompt as shown: "<*" and the brackets removed.
QString WordModeShownText(const QString& text);
// The word between the double blanks around the position of the shown text,
// cut before its first ':' (failing that '=', failing that '('); empty when
// the position lies outside the text.
QString PromptWordAtIndex(const QString& shownText, int shownIndex);

// What a clicked status word starts: a fixed command id, or else a command
// code to look up (the word itself when no rule renames it).
struct PromptWordCommand {
  quint32 id = 0;
  QString code;
};
PromptWordCommand ResolvePromptWord(const QString& word, bool autoSnapPreviewActive);

// Character position of the typing caret in bar 2's prompt text: where the
// typed text starts after the first '>' (the end of the text when nothing is
// typed or the typed text is not there), plus the caret's index in it.
int PromptCaretCharacter(const QString& promptText, int caretIndex, const QString& typedText);

// Character index at x (pixels from the text's left edge) in a line drawn with
// the font; the text's length when x lies right of it, -1 left of it.
int CharacterIndexAt(const QFont& font, const QString& text, int x);
// Pixel x where the character at index starts.
int CharacterX(const QFont& font, const QString& text, int index);
