// The macro engine the framework calls, and its neutral answer.
#include "commands/MacroEngine.h"

#include "commands/CMacroProcessor.h"

namespace {
MacroEngine* s_engine = nullptr;
}  // namespace

void MacroEngine::AbortText() {
  CMacroProcessor& macro = GetMacroProcessor();
  if (!macro.IsActive())
    return;
  macro.ClearParameters();
  macro.SetActive(false);
}

MacroEngine& CurrentMacroEngine() {
  static MacroEngine neutral;
  return s_engine ? *s_engine : neutral;
}

MacroEngine* SetMacroEngine(MacroEngine* engine) {
  MacroEngine* previous = s_engine;
  s_engine = engine;
  return previous;
}
