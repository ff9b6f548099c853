// What the executable does before and around the event loop: command-line
// switches that need no window, the display check and the application object.
#pragma once

#include <QString>
#include <QStringList>

namespace tv {

// Text printed by "--version".
QString VersionText();

// True when a window system is reachable or a platform was chosen explicitly
// (QT_QPA_PLATFORM). Prefers X11 when both X11 and Wayland are offered.
bool PrepareDisplay();

// Puts the number formatting of the C library back to "C" after the
// application object has taken the user's locale.
void ResetNumericLocale();

// Names and locale of the application object, once it exists.
void ConfigureApplication();

// The run's settings: the defaults, then "Trelvar.cfg" of the configuration
// folder. A file that exists but cannot be read is told in a message box.
void LoadConfiguration();

// The macro processor of the run answers the expert-mode question of the
// utilities and is the context ($VAL, $STR, lists) of the formula parser.
void InstallMacroProcessor();
// Takes both back, before the run ends.
void RemoveMacroProcessor();

// What the command line prints before any window exists ("--help",
// "--version", an unknown option), and whether the program ends after printing
// it: with exitStatus 0, or 2 for an unknown option (printed to standard error).
QString CommandLineOutput(const QStringList& arguments, bool& exitNow, int& exitStatus);

// Starts the application object from the process's arguments and runs the
// event loop until the main window closes.
int RunMainLoop();

// Runs the program: the application object, then the main loop. Returns the
// process exit code.
int RunTrelvar(int argc, char** argv);

}  // namespace tv
