// What the command framework asks of the macro engine (macro/), which types
// macro texts into the processor. The engine installs itself when it first
// types one; until then (and in a test that types none) the neutral one
// answers on the macro processor's state alone.
#pragma once

class MacroEngine {
public:
  virtual ~MacroEngine() = default;

  // Ends the running macro: its parameters not typed yet are dropped and it
  // no longer runs.
  virtual void AbortText();
};

// The engine installed, or the neutral one.
MacroEngine& CurrentMacroEngine();
// Installs the engine (null: the neutral one) and returns the one it
// replaces, so a test can put it back.
MacroEngine* SetMacroEngine(MacroEngine* engine);
