// Installed handlers of the shell and configuration services used by the program-wide routines.
#include "util/UtilServices.h"

#include <QImage>

#include <utility>

namespace {
// Keeps one replaceable handler for each service in a function-local static, which is built empty
// on first use, so a setter also works during static initialisation. The setters swap a new
// handler in and hand the old one back. The calling routines look the handler up at each call, so
// a swap takes effect from the next call on. While a handler is empty, its routine does nothing or
// returns a neutral value.
PromptLineFn& PromptHandler() {
  static PromptLineFn handler;
  return handler;
}
ErrorBeepFn& BeepHandler() {
  static ErrorBeepFn handler;
  return handler;
}
ResourceStringFn& ResourceLoader() {
  static ResourceStringFn loader;
  return loader;
}
WorldToPixelsFn& PixelsHandler() {
  static WorldToPixelsFn handler;
  return handler;
}
FormatDistanceFn& DistanceFormatter() {
  static FormatDistanceFn formatter;
  return formatter;
}
PlaySoundFn& SoundPlayer() {
  static PlaySoundFn player;
  return player;
}
MacroTextFn& MacroTextRunner() {
  static MacroTextFn runner;
  return runner;
}
ExpertModeFn& ExpertModeQuery() {
  static ExpertModeFn query;
  return query;
}
BitmapResourceFn& BitmapLoader() {
  static BitmapResourceFn loader;
  return loader;
}
}  // namespace

// Passing an empty function uninstalls the handler; passing the returned one back restores the
// state before the call.
PromptLineFn SetPromptLineHandler(PromptLineFn handler) {
  return std::exchange(PromptHandler(), std::move(handler));
}

ErrorBeepFn SetErrorBeepHandler(ErrorBeepFn handler) {
  return std::exchange(BeepHandler(), std::move(handler));
}

ResourceStringFn SetResourceStringLoader(ResourceStringFn loader) {
  return std::exchange(ResourceLoader(), std::move(loader));
}

WorldToPixelsFn SetWorldToPixelsHandler(WorldToPixelsFn handler) {
  return std::exchange(PixelsHandler(), std::move(handler));
}

FormatDistanceFn SetDistanceFormatter(FormatDistanceFn formatter) {
  return std::exchange(DistanceFormatter(), std::move(formatter));
}

PlaySoundFn SetSoundPlayer(PlaySoundFn player) {
  return std::exchange(SoundPlayer(), std::move(player));
}

MacroTextFn SetMacroTextRunner(MacroTextFn runner) {
  return std::exchange(MacroTextRunner(), std::move(runner));
}

ExpertModeFn SetExpertModeQuery(ExpertModeFn query) {
  return std::exchange(ExpertModeQuery(), std::move(query));
}

BitmapResourceFn SetBitmapResourceLoader(BitmapResourceFn loader) {
  return std::exchange(BitmapLoader(), std::move(loader));
}

void ShowOnPromptLine(const QString& text) {
  if (PromptHandler())
    PromptHandler()(text);
}

void ErrorBeep() {
  if (BeepHandler())
    BeepHandler()();
}

QString LookUpResourceString(int id) {
  return ResourceLoader() ? ResourceLoader()(id) : QString();
}

// Without a handler a length of 2.5 comes back as 2.5.
double WorldToPixels(double length) {
  return PixelsHandler() ? PixelsHandler()(length) : length;
}

QString FormatDistanceText(double length, int switch1, int switch2, int switch3) {
  if (DistanceFormatter())
    return DistanceFormatter()(length, switch1, switch2, switch3);
  // The switches have no effect on this fallback: 12.5 gives "12.5000" whatever they hold.
  return QString::asprintf("%.4f", length);
}

void PlaySoundResource(int id) {
  if (SoundPlayer())
    SoundPlayer()(id);
}

void RunMacroText(const QString& text) {
  if (MacroTextRunner())
    MacroTextRunner()(text);
}

bool IsMacroExpertMode() {
  // The emptiness test must come first, since calling an empty std::function throws
  // std::bad_function_call.
  return ExpertModeQuery() && ExpertModeQuery()();
}

QImage LoadBitmapResource(int id) {
  return BitmapLoader() ? BitmapLoader()(id) : QImage();
}
