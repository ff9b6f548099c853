// Services of the application shell and the configuration that the program-wide
// routines call. The application installs them at start-up; until then each does nothing.
#pragma once

#include <QString>

#include <functional>

class QImage;

using PromptLineFn = std::function<void(const QString&)>;
using ErrorBeepFn = std::function<void()>;
using ResourceStringFn = std::function<QString(int)>;
using WorldToPixelsFn = std::function<double(double)>;
using FormatDistanceFn = std::function<QString(double, int, int, int)>;
using PlaySoundFn = std::function<void(int)>;
using MacroTextFn = std::function<void(const QString&)>;
using ExpertModeFn = std::function<bool()>;
using BitmapResourceFn = std::function<QImage(int)>;

// Each setter returns the handler it replaces, so a test can put it back.
PromptLineFn SetPromptLineHandler(PromptLineFn handler);
ErrorBeepFn SetErrorBeepHandler(ErrorBeepFn handler);
ResourceStringFn SetResourceStringLoader(ResourceStringFn loader);
WorldToPixelsFn SetWorldToPixelsHandler(WorldToPixelsFn handler);
FormatDistanceFn SetDistanceFormatter(FormatDistanceFn formatter);
PlaySoundFn SetSoundPlayer(PlaySoundFn player);
MacroTextFn SetMacroTextRunner(MacroTextFn runner);
ExpertModeFn SetExpertModeQuery(ExpertModeFn query);
BitmapResourceFn SetBitmapResourceLoader(BitmapResourceFn loader);

// Shows the text on the prompt line of the current view.
void ShowOnPromptLine(const QString& text);
// The configuration's error beep, which stays silent in the macro processor's expert mode.
void ErrorBeep();
// The string-table text of a resource number; empty when missing.
QString LookUpResourceString(int id);
// A length in drawing units in pixels of the current view; without a view one unit is one pixel.
double WorldToPixels(double length);
// The configuration's length text in the current drawing unit, with its three switches;
// until the configuration installs it, the length in internal units with four decimals.
QString FormatDistanceText(double length, int switch1, int switch2, int switch3);
// Plays the wave resource of that number; silent until a player is installed.
void PlaySoundResource(int id);
// The main frame's run of a macro text through the macro processor.
void RunMacroText(const QString& text);
// The macro processor's expert mode, in which boxes answer by themselves and the
// clipboard is left alone; false without a macro processor.
bool IsMacroExpertMode();
// The bitmap resource of a number; a null image when missing.
QImage LoadBitmapResource(int id);
