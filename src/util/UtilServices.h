// Services of the application shell and the configuration that the program-wide
// routines call. The application installs them at start-up; until then each does nothing.
#pragma once

#include <QString>

#include <functional>

using PromptLineFn = std::function<void(const QString&)>;
using ErrorBeepFn = std::function<void()>;
using ResourceStringFn = std::function<QString(int)>;
using WorldToPixelsFn = std::function<double(double)>;

// Each setter returns the handler it replaces, so a test can put it back.
PromptLineFn SetPromptLineHandler(PromptLineFn handler);
ErrorBeepFn SetErrorBeepHandler(ErrorBeepFn handler);
ResourceStringFn SetResourceStringLoader(ResourceStringFn loader);
WorldToPixelsFn SetWorldToPixelsHandler(WorldToPixelsFn handler);

// Shows the text on the prompt line of the current view.
void ShowOnPromptLine(const QString& text);
// The configuration's error beep, which stays silent in the macro processor's expert mode.
void ErrorBeep();
// The string-table text of a resource number; empty when missing.
QString LookUpResourceString(int id);
// A length in drawing units in pixels of the current view; without a view one unit is one pixel.
double WorldToPixels(double length);
