// The short setting commands: toggles that flip one on/off setting and say
// its new state on the prompt line, and setters of a fixed value. Most run
// over another command without ending it, which goes on at its step.
#pragma once

// Run-time switches kept in no file, off at start: the line commands' auto
// fillet while a macro runs ("/AFM"), and the experimental toggle ("X1").
int& MacroAutoFilletFlag();
int& ExperimentalToggleFlag();
