// The program's warnings, shown by a per-warning style through the settings
// store's services, and the digitizer tablet's pause around modal dialogs.
// The message-box routine is the windows' own (config/ui/MessageBoxRoutine.h).
#pragma once

#include <QString>

// Warning styles: the values of the Warning... settings.
inline constexpr int kWarningNone = 0;
inline constexpr int kWarningPromptLine = 1;
inline constexpr int kWarningPopup = 2;
inline constexpr int kWarningTitleBar = 3;

// Shows the text by the style the member holds; the pop-up may change it.
void ShowWarning(const QString& text, int* style);
void ShowNotFoundWarning(const QString& text);
void ShowObjectNotFoundWarning();

// Around modal dialogs: the tablet context is switched off while they are up
// when DigitizerAutoMode is set.
int SuspendDigitizer();
void ResumeDigitizer(int flag);
