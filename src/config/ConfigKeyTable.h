// The configuration reader's key table: every key of the configuration file
// with the kind of its value, the setting it stores into, its own handling and
// the reading contexts in which it is taken. Looked up in lower case.
#pragma once

#include "config/SettingRef.h"

#include <QString>

#include <optional>
#include <vector>

class CConfiguration;
struct ConfigKey;

// How a key's value text is read (and, without a handler, stored).
enum class ConfigKeyKind : unsigned char {
  Flag,           // ParseCfgBool: 2, 1 for true/yes/1/on, else 0
  Integer,        // the leading decimal integer, 0 without digits
  StrictInteger,  // the integer when the whole text is one, else 0
  Real,           // the leading decimal real, 0 without a number
  Text,           // unchanged (cut to the field for character arrays)
  UpperText,      // upper-cased
  Character,      // the first character upper-cased; an empty value changes nothing
  Colour,         // a palette number, stored as its RGB value
  Angle,          // degrees 0..361 (else 0), stored in radians
  FreeAngle,      // degrees without the range test, stored in radians
  Layer,          // a layer number through AssignUnlockedLayer
  Folder,         // "~" expanded, stored names made native, then a setter or stored normalised
  Point,          // "x,y"; any other piece count gives (0, 0)
  List,           // comma list into the macro processor's global lists
  Ignored,        // recognised; the line has no effect
};

enum ConfigKeyFlag : unsigned {
  // Skipped while a drawing's stored settings are applied (SystemRead clear).
  kFullReadOnly = 1u << 0,
  // Taken only while the digitizer menu list exists.
  kTabletOnly = 1u << 1,
  // The drawing-settings writer emits the key (or the key is an older name of
  // such a setting): the only keys a drawing's own settings may set.
  kDrawingHalf = 1u << 2,
};

// A key's own handling, in place of the plain store of its kind. value is the
// line's value text; for Folder keys it is the folder already expanded and
// made native.
using ConfigKeyHandler = void (*)(CConfiguration& configuration, const ConfigKey& key,
                                  const QString& value);

struct ConfigKey {
  ConfigKey(const char* name, ConfigKeyKind kind, std::optional<SettingRef> setting,
            ConfigKeyHandler handler = nullptr, unsigned flags = 0, const char* folderDefault = "")
      : Name(QString::fromLatin1(name)), Kind(kind), Setting(setting), Handler(handler), Flags(flags),
        FolderDefault(QString::fromLatin1(folderDefault)) {}

  QString Name;  // as the writers spell it
  ConfigKeyKind Kind = ConfigKeyKind::Ignored;
  std::optional<SettingRef> Setting;  // none for keys that set no single setting
  ConfigKeyHandler Handler = nullptr;
  unsigned Flags = 0;
  QString FolderDefault;  // the sub-folder "~" stands for (Folder keys)

  [[nodiscard]] bool Has(ConfigKeyFlag flag) const { return (Flags & flag) != 0; }
};

// All keys, one entry each, in the order of the settings table
// (config/SettingsTable.def), from which the table is built.
const std::vector<ConfigKey>& ConfigKeyTable();
// The entry of a lower-case key; null when the table has none.
const ConfigKey* FindConfigKey(const QString& lowerCaseKey);

// The plain rule of the key's kind: reads the value and stores it into the
// key's setting (Folder keys: the expanded folder, normalised).
void StoreConfigValue(CConfiguration& configuration, const ConfigKey& key, const QString& value);
// Handles one key: the key's handler when it has one, else the plain store.
void ApplyConfigKey(CConfiguration& configuration, const ConfigKey& key, const QString& value);

// The value readers of the kinds, shared with the handlers.
double ReadCfgReal(const QString& value);
int ReadCfgInteger(const QString& value);
// A folder value: "~" anywhere gives the data folder plus the default
// sub-folder; otherwise a stored (Windows) name becomes a native path.
QString ReadCfgFolder(const CConfiguration& configuration, const QString& value,
                      const QString& defaultSubFolder);
