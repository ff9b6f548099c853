// Entry point of the Trelvar executable.
#include "app/ui/Startup.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", tv::VersionText().toUtf8().constData());
      return 0;
    }
  }
  if (!tv::PrepareDisplay()) {
    std::fprintf(stderr,
                 "Trelvar: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a "
                 "desktop session.\n");
    return 1;
  }
  return tv::RunTrelvar(argc, argv);
}
