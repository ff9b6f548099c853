// Installed handlers of the shell and configuration services used by the program-wide routines.
#include "util/UtilServices.h"

#include <utility>

namespace {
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
}  // namespace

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

double WorldToPixels(double length) {
  return PixelsHandler() ? PixelsHandler()(length) : length;
}
