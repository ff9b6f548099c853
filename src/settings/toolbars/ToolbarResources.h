// The main window's toolbars: name, bar id, whether it is a category of the
// tabbed toolbar when no tab file exists, and its buttons by command code.
#pragma once

#include <span>

struct ToolbarResource {
  const char* name;
  int id;
  bool category;
  bool surveyOnly;                 // only while the surveying commands are shown
  std::span<const char* const> codes;  // a code whose command is not built gives no button
  int control = 0;                 // a control the bar asks its owner for, after the buttons
};

inline constexpr int kCustomToolbarId = 402;
inline constexpr int kCustom100ToolbarId = 541;
// The text bar and its font box.
inline constexpr int kTextToolbarId = 260;
inline constexpr int kFontControlId = 1393;

// In the order the bars are made.
[[nodiscard]] std::span<const ToolbarResource> ToolbarResources();
