// The key table as one list with a hash lookup built once, the plain value
// rules of the kinds, and the set of keys a drawing's own settings may carry.
#include "config/ConfigKeyTable.h"

#include "config/CConfiguration.h"
#include "config/SpecialKeys.h"
#include "config/ValueText.h"
#include "platform/Windows1252.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// The address a setting reference reaches in one configuration (null for none).
const void* SettingAddressOf(const std::optional<SettingRef>& setting, CConfiguration& configuration) {
  // Keys without a setting yield null, which the callers in BuildTable test before they use the
  // address.
  if (!setting)
    return nullptr;
  return std::visit(
      [&configuration](auto getter) -> const void* {
        // Getters of character arrays return a span by value, so the address of value would be
        // that of a local. The span's data pointer is the address inside the configuration.
        auto&& value = getter(configuration);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::span<char>>)
          return value.data();
        else
          return &value;
      },
      *setting);
}

// The Read column of a setting that no key reads.
struct NotAKeyTag {};
// Its own type, rather than one more ConfigKeyKind, makes the compiler pick the second Key
// overload for such rows.
constexpr NotAKeyTag NotAKey;  // NOLINT(readability-identifier-naming): a word of the settings table

// One row of the settings table as the key table sees it. The rows are
// constant data: a function of eight hundred calls took the compiler longer
// than the rest of this folder.
struct KeyRow {
  enum Type : unsigned char { kKey, kNotAKey, kSection };
  Type type = kSection;
  const char* name = nullptr;
  ConfigKeyKind kind = ConfigKeyKind::Ignored;
  bool hasSetting = false;
  SettingRef setting{};
  ConfigKeyHandler handler = nullptr;
  unsigned flags = 0;  // a section row: the half of the rows below
  const char* folder = "";
  bool written = false;  // a writer writes the key
};

// Both overloads take the same argument positions, so the one TV_SET macro serves settings with a
// reading key and settings without one.
constexpr KeyRow Key(const char* name, ConfigKeyKind kind, SettingRef setting, bool hasSetting,
                     ConfigKeyHandler handler, unsigned flags, const char* folder, bool written) {
  return {KeyRow::kKey, name, kind, hasSetting, setting, handler, flags, folder, written};
}
constexpr KeyRow Key(const char* name, NotAKeyTag, SettingRef, bool, ConfigKeyHandler, unsigned, const char*,
                     bool written) {
  KeyRow row;
  row.type = KeyRow::kNotAKey;
  row.name = name;
  row.written = written;
  return row;
}
// Opens a section: BuildTable adds this half to the flags of the key rows that follow, up to the
// next section row.
constexpr KeyRow Section(unsigned half) {
  KeyRow row;
  row.flags = half;
  return row;
}

// Works in passes whose order matters: rows become keys, then the drawing flag spreads by key
// name, and last by setting address. The address pass builds on the flags the name pass has set.
std::vector<ConfigKey> BuildTable() {
  using enum ConfigKeyKind;
  // Words the rows of the settings table use.
  constexpr unsigned System = 0;              // NOLINT(readability-identifier-naming)
  constexpr unsigned Drawing = kDrawingHalf;  // NOLINT(readability-identifier-naming)
  constexpr unsigned None = 0;                // NOLINT(readability-identifier-naming)
  // The macros turn each entry of the included list into one KeyRow. The entries are expanded
  // inside this function, so the words they use, such as the constants above and the ConfigKeyKind
  // names, must be visible here.
  static constexpr KeyRow kRows[] = {
#define TV_SECTION(name, sectionHalf) Section(sectionHalf),
#define TV_SET(key, type, member, value, write, read, handler, flags, folder, description) \
  Key(key, read, TV_SETTING(member), true, handler, flags, folder, write != '-'),
#define TV_KEY(key, member, read, handler, flags, folder) \
  Key(key, read, TV_SETTING(member), true, handler, flags, folder, false),
#define TV_BARE_KEY(key, read, handler, flags) Key(key, read, SettingRef{}, false, handler, flags, "", false),
#include "config/SettingsTable.def"
  };
  std::vector<ConfigKey> keys;
  keys.reserve(std::size(kRows));
  unsigned half = None;
  // Keys written in a drawing section whose reading is a row of its own.
  QSet<QString> writtenWithDrawing;
  for (const KeyRow& row : kRows) {
    if (row.type == KeyRow::kSection) {
      half = row.flags;
      continue;
    }
    // A NotAKey row produces no key, but its name still reaches the test below when a writer
    // writes it.
    if (row.type == KeyRow::kKey)
      keys.emplace_back(row.name, row.kind, row.hasSetting ? std::optional(row.setting) : std::nullopt,
                        row.handler, row.flags | half, row.folder);
    if (row.written && half == Drawing)
      writtenWithDrawing.insert(QString::fromLatin1(row.name).toLower());
  }

  // Covers a name written in a drawing section but read by a row in another one: without the flag,
  // that reading key would not count as a drawing key.
  for (ConfigKey& key : keys) {
    if (writtenWithDrawing.contains(key.Name.toLower()))
      key.Flags |= kDrawingHalf;
  }

  // An older name of a drawing setting is as safe as the name written today.
  auto probe = std::make_unique<CConfiguration>();
  // Addresses can be compared only within one object, so both loops use the same probe. This runs
  // while the static table in ConfigKeyTable is being initialised, so the constructor of
  // CConfiguration must not ask for the table or look up a key.
  QSet<const void*> drawingSettings;
  for (const ConfigKey& key : keys) {
    if (key.Has(kDrawingHalf)) {
      if (const void* address = SettingAddressOf(key.Setting, *probe))
        drawingSettings.insert(address);
    }
  }
  // A second loop is needed because an older name may stand before the row that marks its setting.
  // Folder keys are left out: they carry the flag only through their own row, section or name.
  for (ConfigKey& key : keys) {
    const void* address = SettingAddressOf(key.Setting, *probe);
    if (address && drawingSettings.contains(address) && key.Kind != ConfigKeyKind::Folder)
      key.Flags |= kDrawingHalf;
  }
  return keys;
}

// The index points into the vector, which must therefore not grow or move afterwards. If two names
// differ only in case, the later row wins.
QHash<QString, const ConfigKey*> BuildIndex(const std::vector<ConfigKey>& keys) {
  QHash<QString, const ConfigKey*> index;
  index.reserve(qsizetype(keys.size()));
  for (const ConfigKey& key : keys)
    index.insert(key.Name.toLower(), &key);
  return index;
}

// One byte is reserved for the terminator: "ABCDE" in a field of 4 bytes becomes "ABC". The whole
// field is cleared first so that nothing of a longer old text remains.
void StoreCharArray(std::span<char> field, const QString& text) {
  if (field.empty())
    return;
  const QByteArray bytes = Windows1252::Encode(text).left(qsizetype(field.size()) - 1);
  std::fill(field.begin(), field.end(), '\0');
  std::memcpy(field.data(), bytes.constData(), size_t(bytes.size()));
}

}  // namespace

// Built on the first call and kept until the program ends, which is what keeps the pointers from
// FindConfigKey valid.
const std::vector<ConfigKey>& ConfigKeyTable() {
  static const std::vector<ConfigKey> kTable = BuildTable();
  return kTable;
}

// The argument is not folded here: a key passed with capitals is not found and gives null, like an
// unknown one.
const ConfigKey* FindConfigKey(const QString& lowerCaseKey) {
  static const QHash<QString, const ConfigKey*> kIndex = BuildIndex(ConfigKeyTable());
  return kIndex.value(lowerCaseKey, nullptr);
}

double ReadCfgReal(const QString& value) {
  return LeadingDecimal(value);
}

int ReadCfgInteger(const QString& value) { return LeadingInteger(value); }

// A tilde anywhere in the value, not just at its start, selects the expansion; defaultSubFolder
// matters only then.
QString ReadCfgFolder(const CConfiguration& configuration, const QString& value,
                      const QString& defaultSubFolder) {
  if (value.contains(QLatin1Char('~')))
    return configuration.ExpandFolderTilde(value, defaultSubFolder);
  return NativePathFromStored(value);
}

// Each case asks for an address of the type its kind stores, and a null address leaves the
// configuration unchanged.
void StoreConfigValue(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  if (!key.Setting)
    return;
  const SettingRef& setting = *key.Setting;
  switch (key.Kind) {
    case ConfigKeyKind::Flag:
      if (int* target = SettingAddress<int>(setting, configuration))
        *target = ParseCfgBool(value);
      break;
    case ConfigKeyKind::Integer:
      if (int* target = SettingAddress<int>(setting, configuration))
        *target = ReadCfgInteger(value);
      break;
    case ConfigKeyKind::StrictInteger:
      if (int* target = SettingAddress<int>(setting, configuration))
        *target = ToInteger(value);
      break;
    case ConfigKeyKind::Real:
      if (double* target = SettingAddress<double>(setting, configuration))
        *target = ReadCfgReal(value);
      break;
    case ConfigKeyKind::Text:
    case ConfigKeyKind::UpperText: {
      const QString text = key.Kind == ConfigKeyKind::UpperText ? value.toUpper() : value;
      // A text setting is either a QString or a character array. The array goes through its getter
      // because the span also carries the capacity StoreCharArray needs.
      if (QString* target = SettingAddress<QString>(setting, configuration))
        *target = text;
      else if (const auto* field = std::get_if<CharArraySetting>(&setting))
        StoreCharArray((*field)(configuration), text);
      break;
    }
    case ConfigKeyKind::Character:
      // An empty value keeps the old character, and the test also ensures there is one for at(0)
      // to take. A value of "left" stores 'L'.
      if (char* target = SettingAddress<char>(setting, configuration); target && !value.isEmpty())
        *target = Windows1252::Encode(value.left(1).toUpper()).at(0);
      break;
    case ConfigKeyKind::Colour:
      if (COLORREF* target = SettingAddress<COLORREF>(setting, configuration))
        *target = configuration.ParseCfgColor(value);
      break;
    case ConfigKeyKind::Angle:
      if (double* target = SettingAddress<double>(setting, configuration))
        *target = configuration.ParseCfgAngle(value);
      break;
    case ConfigKeyKind::FreeAngle:
      // Degrees become radians by dividing by 180/pi, so 90 is stored as about 1.5708.
      if (double* target = SettingAddress<double>(setting, configuration))
        *target = ReadCfgReal(value) / 57.29577951308232;
      break;
    case ConfigKeyKind::Layer:
      if (int* target = SettingAddress<int>(setting, configuration))
        AssignUnlockedLayer(target, ReadCfgInteger(value));
      break;
    // No tilde is expanded here; ApplyConfigKey has done that before, so a direct caller must pass
    // an expanded folder.
    case ConfigKeyKind::Folder:
      if (QString* target = SettingAddress<QString>(setting, configuration)) {
        *target = value;
        NormalizeFolder(*target);
      }
      break;
    case ConfigKeyKind::Point:
      if (CFPoint* target = SettingAddress<CFPoint>(setting, configuration))
        *target = configuration.ParseCfgPoint(value);
      break;
    // Nothing is stored for these kinds, so such a key has an effect only through a handler.
    case ConfigKeyKind::List:
    case ConfigKeyKind::Ignored:
      break;
  }
}

// Folder values are resolved first, so a handler sees the same text as the plain store. A handler
// replaces that store: if it wants the setting assigned as usual, it has to do so itself.
void ApplyConfigKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const QString text =
      key.Kind == ConfigKeyKind::Folder ? ReadCfgFolder(configuration, value, key.FolderDefault) : value;
  if (key.Handler)
    key.Handler(configuration, key, text);
  else
    StoreConfigValue(configuration, key, text);
}
