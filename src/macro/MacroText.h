// Running a macro text: its statements end at ";" or a line end and their
// parameters are split at ","; each parameter is typed into the command
// processor followed by Enter while the macro processor is marked running,
// so the commands read them as macro parameters (a point's x and y are two
// parameters). A parameter "~" is typed too: the commands take it as "ask
// the user" (a dialog or picker).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CCommandProcessor;

// The parameters of a macro text in the order they are typed.
QStringList SplitMacroParameters(const QString& text);
// The same, one list per statement (ended by ";" or a line end).
QList<QStringList> SplitMacroStatements(const QString& text);

// Starts typing the text's parameters into the processor, one per turn of
// the event loop; the macro processor is marked running until the last one
// is handled. The command handling one parameter may look at or take the
// next ones (CMacroProcessor::GetParam); a dialog a command opens is
// answered by the user before the next parameter is typed. A text handed in
// while one runs is run first, in its place, like a macro called from a macro.
void TypeMacroText(CCommandProcessor& processor, const QString& text);

// True when the running macro's next parameter is "~" (the user is to be
// asked for what the parameter before it named); the "~" is taken.
bool TakeMacroAskMarker();

// Ends the running macro text: its parameters not typed yet are dropped.
void AbortMacroText();

// The macro debugger: while it is on, each parameter waits for a step and
// the debug texts 1 to 3 tell the parameter typed at the next step, the ones
// after it and the one typed last (the listener hears every change). Off,
// the macro runs on by itself.
void SetMacroDebugging(bool on);
void StepMacroDebugger();
void SetMacroDebugListener(std::function<void()> listener);
// What the debugger shows: the parameter the next step types, the ones after
// it as macro text and the one typed last (empty when none).
struct MacroDebugView {
  bool running = false;
  QString next;
  QString rest;
  QString typed;
};
[[nodiscard]] MacroDebugView GetMacroDebugView();
