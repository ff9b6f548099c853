// Short sounds.
#include "util/UserFeedback.h"

#include "util/UtilServices.h"

// Only the three declared sounds reach the installed player; any other number returns 0 without
// calling it.
int PlayWaveResource(int resource) {
  if (resource != kConfirmSound && resource != kSnapSound && resource != kTerrainSound)
    return 0;
  PlaySoundResource(resource);
  return 1;
}

void PlayConfirmSound() {
  PlayWaveResource(kConfirmSound);
}

void PlaySnapSound() {
  PlayWaveResource(kSnapSound);
}
