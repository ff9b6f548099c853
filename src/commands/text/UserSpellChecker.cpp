// The program-wide spell checker, telling the user of a missing dictionary.
#include "commands/text/UserSpellChecker.h"

#include "entities/SpellChecker.h"
#include "platform/MessageBoxService.h"

CSpellChecker& GetUserSpellChecker() {
  CSpellChecker& checker = GetSpellChecker();
  if (const QString error = TakeSpellCheckerOpenError(); !error.isEmpty())
    tv::MessageBox(error);
  return checker;
}
