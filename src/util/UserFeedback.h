// The two plain message boxes of the program and its short sounds.
#pragma once

#include <QString>
#include <QStringList>

// Boxes with the application's title, through the one message-box routine.
// Yes and No buttons; true for Yes.
bool AskYesNo(const QString& text);
void ShowMessage(const QString& text);
// The text followed by every line and "\n".
void ShowMessageWithLines(const QString& text, const QStringList& lines);

// The program's wave resources.
inline constexpr int kConfirmSound = 318;
inline constexpr int kSnapSound = 319;
inline constexpr int kTerrainSound = 458;

// Plays the wave resource without waiting for it; 0 when the program has no
// such resource, else 1 (also where no sound can be played).
int PlayWaveResource(int resource);
void PlayConfirmSound();
void PlaySnapSound();
