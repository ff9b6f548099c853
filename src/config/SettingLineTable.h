// Tables of setting lines for the writers of the configuration text: each row
// is a title or one key with its writer, its setting and its description.
#pragma once

#include "config/CConfiguration.h"
#include "config/SettingRef.h"

#include <span>

struct SettingLine {
  // Writer of the row: b bool, i int, c colour, r real, p precise real,
  // L length, A angle, s text, t character array, h character, v an int
  // written by value (an enumeration, not reachable by name); T a title
  // always written, D a title written only with descriptions.
  char Kind;
  const char* Key;  // the title text for T and D
  SettingRef Setting;
  const char* Description;  // UTF-8
};

// A row whose key is the member's own name.
#define TV_ROW(kind, name, description)        \
  SettingLine {                                \
    kind, #name, TV_SETTING(name), description \
  }

constexpr SettingLine Title(const char* text) {
  return {'T', text, SettingRef{}, ""};
}
constexpr SettingLine DescribedTitle(const char* text) {
  return {'D', text, SettingRef{}, ""};
}

// Writes the rows in order through the configuration's typed writers.
void WriteSettingLines(CConfiguration& configuration, QString& out, std::span<const SettingLine> lines);
