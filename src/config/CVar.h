// One entry of the settings-by-name map: the key in lower case, the address of
// the setting inside the configuration that owns the map, and its type code.
#pragma once

#include <QString>

// Type codes of named settings (stored macros and plug-ins compare the numbers).
enum CVarType : int {
  CVAR_INT = 0,
  CVAR_BOOL = 1,
  CVAR_TEXT = 3,         // QString
  CVAR_REAL = 4,         // double
  CVAR_CHAR = 5,         // char
  CVAR_ANGLE = 6,        // double, radians
  CVAR_LENGTH = 8,       // double, internal units
  CVAR_CHAR_ARRAY = 9,   // char[Capacity]
  CVAR_NOT_FOUND = 10,
};

struct CVar {
  QString Key;
  void* Address = nullptr;  // always storage owned by the configuration
  int Type = CVAR_NOT_FOUND;
  int Capacity = 0;  // bytes of a character array, terminator included; 0 otherwise
};
