// The system beep as the program's sound player.
#include "util/ui/SystemBeep.h"

#include "util/UtilServices.h"

#include <QApplication>

void InstallSystemBeepSounds() {
  SetSoundPlayer([](int /*resource*/) { QApplication::beep(); });
}
