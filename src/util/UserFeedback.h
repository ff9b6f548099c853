// The program's short sounds. Its plain message boxes are the windows' and
// commands' own (util/ui/UserMessages.h).
#pragma once

// The program's wave resources.
inline constexpr int kConfirmSound = 318;
inline constexpr int kSnapSound = 319;
inline constexpr int kTerrainSound = 458;

// Plays the wave resource without waiting for it; 0 when the program has no
// such resource, else 1 (also where no sound can be played).
int PlayWaveResource(int resource);
void PlayConfirmSound();
void PlaySnapSound();
