// The characters with a meaning of their own in text typed into a command.
#include "commands/CommandChars.h"

#include "commands/CMacroProcessor.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kEscape = 27;

}  // namespace

bool IsEnterChar(QChar c) {
  return c == QChar(kTab) || c == QChar(kCarriageReturn) || c == QLatin1Char('!');
}

bool IsEscapeChar(QChar c) {
  if (c == QChar(kEscape))
    return true;
  // Outside a macro "#" is an ordinary character (a point number, a comment).
  const CMacroProcessor& macro = GetMacroProcessor();
  return c == QLatin1Char('#') && macro.IsActive() && macro.GetListCount() == 0;
}

bool IsTabChar(QChar c) {
  return c == QChar(kTab);
}

bool IsBackspaceChar(QChar c) {
  return c == QChar(kBackspace);
}
