// The setting lines of the configuration text as the writers walk them: every
// title and written row of config/SettingsTable.def, in table order, cut into
// the table's sections.
#pragma once

#include "config/Settings.h"
#include "config/SettingRef.h"

#include <span>

struct SettingLine {
  // Writer of the row: b bool, i int, c colour, r real, p precise real,
  // L length, A angle, s text, t character array, h character, v an int or
  // character written by value (not reachable by name), y a layer that may
  // follow the current layer; T a title always written, D a title written
  // only with descriptions.
  char Kind;
  const char* Key;  // the title text for T and D
  SettingRef Setting;
  const char* Description;  // UTF-8
  SettingRef Follows{};     // y: the switch that writes -1 in place of the layer
};

// The sections of the settings table, in table order.
enum class SettingSection : int {
#define TV_SECTION(name, half) name,
#include "config/SettingsTable.def"
};

// The lines of one section of the table.
std::span<const SettingLine> SettingSectionLines(SettingSection section);

// Writes the rows in order through the configuration's typed writers.
void WriteSettingLines(CConfiguration& configuration, QString& out, std::span<const SettingLine> lines);
inline void WriteSettingSection(CConfiguration& configuration, QString& out, SettingSection section) {
  WriteSettingLines(configuration, out, SettingSectionLines(section));
}
