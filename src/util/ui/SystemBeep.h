// The program's sounds on the desktop: the system beep stands in for every
// wave resource, since no sound files ship with the program.
#pragma once

// Installs the beep as the sound player of the program-wide routines.
void InstallSystemBeepSounds();
