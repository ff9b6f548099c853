// The program's warnings (shown by a per-warning style) and its message-box
// routine, which stays silent during batch conversions, answers by itself in
// the macro processor's expert mode and pauses the digitizer tablet.
#pragma once

#include <QString>

struct FileResult;

// Warning styles: the values of the Warning... settings.
inline constexpr int kWarningNone = 0;
inline constexpr int kWarningPromptLine = 1;
inline constexpr int kWarningPopup = 2;
inline constexpr int kWarningTitleBar = 3;

// Shows the text by the style the member holds; the pop-up may change it.
void ShowWarning(const QString& text, int* style);
void ShowNotFoundWarning(const QString& text);
void ShowObjectNotFoundWarning();

// Returns the button id (IDOK, IDYES, ...).
int ShowMessageBox(const QString& text, unsigned type);
int ShowResourceMessage(int stringId, unsigned type);
// Each warning of the result and then its first error through ShowMessageBox
// as an OK box; messages without text are left out.
void ShowResultMessages(const FileResult& result);

// Around modal dialogs: the tablet context is switched off while they are up
// when DigitizerAutoMode is set.
int SuspendDigitizer();
void ResumeDigitizer(int flag);
