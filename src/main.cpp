// Entry point of the Trelvar executable.
#include "app/ui/Startup.h"

#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  QStringList arguments;
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  bool exitNow = false;
  int exitStatus = 0;
  const QString output = tv::CommandLineOutput(arguments, exitNow, exitStatus);
  if (exitNow) {
    // Text for a successful exit goes to stdout, and for a failing one to stderr.
    std::fputs(output.toLocal8Bit().constData(), exitStatus == 0 ? stdout : stderr);
    return exitStatus;
  }
  // Checked before the application starts, so a missing display ends with a readable message and
  // status 1.
  if (!tv::PrepareDisplay()) {
    std::fprintf(stderr,
                 "Trelvar: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a "
                 "desktop session.\n");
    return 1;
  }
  return tv::RunTrelvar(argc, argv);
}
