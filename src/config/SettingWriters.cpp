// The typed setting line writers of the configuration text and their common
// line ending. Every typed writer also makes its key known by name.
#include "config/CConfiguration.h"

#include "config/SettingLineTable.h"
#include "config/SettingsTableText.h"

#include "platform/Windows1252.h"
#include "util/TextHelpers.h"

#include <vector>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

QString Fixed8(double value) {
  return QString::asprintf("%1.8f", value);
}

QString KeyEquals(const QString& key) {
  return key + QStringLiteral(" = ");
}

// The text of a character array up to its terminator, never beyond its capacity.
QString CharArrayText(const char* value, int capacity) {
  qsizetype length = 0;
  while (length < capacity && value[length] != '\0')
    ++length;
  return Windows1252::Decode(value, length);
}

}  // namespace

void CConfiguration::FinishSettingLine(QString& out, QString line, const QString& description) const {
  while (!line.isEmpty() && IsCSpace(line.back()))
    line.chop(1);
  if (!line.isEmpty())
    EnsureTrailingChar(line, QLatin1Char(';'));
  if (WriteDescriptions && !description.isEmpty()) {
    line += QStringLiteral("     ");
    line += description;
  }
  out += line;
  out += QLatin1Char('\n');
}

void CConfiguration::WriteIntSetting(QString& out, const QString& key, int* value,
                                     const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + QString::number(*value) + QLatin1Char(';'), description);
  RegisterSettingVariable(key, value, CVAR_INT);
}

void CConfiguration::WriteColorSetting(QString& out, const QString& key, COLORREF* value,
                                       const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + QString::number(FindColorIndex(*value)) + QLatin1Char(';'),
                    description);
  RegisterSettingVariable(key, value, CVAR_INT);
}

void CConfiguration::WriteBoolSetting(QString& out, const QString& key, int* value,
                                      const QString& description) {
  const QString text = *value == 2 ? QStringLiteral("2")
                       : *value    ? QStringLiteral("TRUE")
                                   : QStringLiteral("FALSE");
  FinishSettingLine(out, KeyEquals(key) + text, description);
  RegisterSettingVariable(key, value, CVAR_BOOL);
}

void CConfiguration::WriteDoubleSetting(QString& out, const QString& key, double* value,
                                        const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + Fixed8(*value), description);
  RegisterSettingVariable(key, value, CVAR_REAL);
}

void CConfiguration::WritePreciseDoubleSetting(QString& out, const QString& key, double* value,
                                               const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + QString::asprintf("%1.16f", *value), description);
  RegisterSettingVariable(key, value, CVAR_REAL);
}

void CConfiguration::WriteDistSetting(QString& out, const QString& key, double* value,
                                      const QString& description) {
  static const QString kDistTag = QStringLiteral("<Dist>");
  const QString tagged =
      description.contains(kDistTag, Qt::CaseInsensitive) ? description : kDistTag + description;
  FinishSettingLine(out, KeyEquals(key) + Fixed8(*value), tagged);
  RegisterSettingVariable(key, value, CVAR_LENGTH);
}

void CConfiguration::WriteAngleSetting(QString& out, const QString& key, double* value,
                                       const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + Fixed8(*value * kDegreesPerRadian), description);
  RegisterSettingVariable(key, value, CVAR_ANGLE);
}

void CConfiguration::WriteStringSetting(QString& out, const QString& key, QString* value,
                                        const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + *value, description);
  RegisterSettingVariable(key, value, CVAR_TEXT);
}

void CConfiguration::WriteTextSetting(QString& out, const QString& key, char* value, int capacity,
                                      const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + CharArrayText(value, capacity), description);
  RegisterSettingVariable(key, value, CVAR_CHAR_ARRAY, capacity);
}

void CConfiguration::WriteCharSetting(QString& out, const QString& key, char* value,
                                      const QString& description) {
  // A NUL character writes nothing, as the C string it would have been.
  FinishSettingLine(out, KeyEquals(key) + CharArrayText(value, 1), description);
  RegisterSettingVariable(key, value, CVAR_CHAR);
}

void CConfiguration::WriteIntValue(QString& out, const QString& key, int value, const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + QString::number(value) + QLatin1Char(';'), description);
}

void CConfiguration::WriteDoubleValue(QString& out, const QString& key, double value,
                                      const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + Fixed8(value), description);
}

void CConfiguration::WriteStringValue(QString& out, const QString& key, const QString& value,
                                      const QString& description) {
  FinishSettingLine(out, KeyEquals(key) + value, description);
}

namespace {

struct SectionTable {
  std::vector<SettingLine> Lines;
  std::vector<std::size_t> Starts;  // the first line of each section
};

// The rows are constant data, read in one pass: a function of eight hundred
// pushes took the compiler longer than the rest of this folder. A row of kind
// NUL starts a section; '-' rows are written by the writers' own code.
SectionTable BuildSectionTable() {
  static constexpr SettingLine kRows[] = {
#define TV_SECTION(name, half) SettingLine{'\0', nullptr, SettingRef{}, nullptr},
#define TV_TITLE(kind, text) SettingLine{kind, text, SettingRef{}, ""},
#define TV_SET(key, type, member, value, write, read, handler, flags, folder, description) \
  SettingLine{write, key, TV_SETTING(member), description},
#define TV_LAYER(key, type, member, value, follows, read, handler, flags, description) \
  SettingLine{'y', key, TV_SETTING(member), description, TV_SETTING(follows)},
#include "config/SettingsTable.def"
  };
  SectionTable table;
  table.Lines.reserve(std::size(kRows));
  for (const SettingLine& row : kRows) {
    if (row.Kind == '\0')
      table.Starts.push_back(table.Lines.size());
    else if (row.Kind != '-')
      table.Lines.push_back(row);
  }
  table.Starts.push_back(table.Lines.size());
  return table;
}

}  // namespace

std::span<const SettingLine> SettingSectionLines(SettingSection section) {
  static const SectionTable kTable = BuildSectionTable();
  const auto index = static_cast<std::size_t>(section);
  return std::span<const SettingLine>(kTable.Lines)
      .subspan(kTable.Starts[index], kTable.Starts[index + 1] - kTable.Starts[index]);
}

void WriteSettingLines(CConfiguration& configuration, QString& out, std::span<const SettingLine> lines) {
  for (const SettingLine& line : lines) {
    const QString key = QString::fromLatin1(line.Key);
    const QString description = QString::fromUtf8(line.Description);
    const SettingRef& setting = line.Setting;
    // A row whose setting is not of its writer's kind is a table fault.
    const auto missing = [&line] { Q_ASSERT_X(false, "WriteSettingLines", line.Key); };
    switch (line.Kind) {
      case 'T':
        out += key;
        break;
      case 'D':
        if (configuration.WriteDescriptions)
          out += key;
        break;
      case 'b':
      case 'i':
        if (int* value = SettingAddress<int>(setting, configuration)) {
          if (line.Kind == 'b')
            configuration.WriteBoolSetting(out, key, value, description);
          else
            configuration.WriteIntSetting(out, key, value, description);
        } else {
          missing();
        }
        break;
      case 'v':
        if (const int* value = SettingAddress<int>(setting, configuration))
          configuration.WriteIntValue(out, key, *value, description);
        else if (const char* letter = SettingAddress<char>(setting, configuration))
          configuration.WriteStringValue(out, key, *letter ? QString(QLatin1Char(*letter)) : QString(),
                                         description);
        else
          missing();
        break;
      case 'y': {
        int* layer = SettingAddress<int>(setting, configuration);
        const int* follows = SettingAddress<int>(line.Follows, configuration);
        if (layer && follows && *follows)
          configuration.WriteIntValue(out, key, -1, description);
        else if (layer && follows)
          configuration.WriteIntSetting(out, key, layer, description);
        else
          missing();
        break;
      }
      case 'c':
        if (COLORREF* value = SettingAddress<COLORREF>(setting, configuration))
          configuration.WriteColorSetting(out, key, value, description);
        else
          missing();
        break;
      case 'r':
      case 'p':
      case 'L':
      case 'A':
        if (double* value = SettingAddress<double>(setting, configuration)) {
          if (line.Kind == 'r')
            configuration.WriteDoubleSetting(out, key, value, description);
          else if (line.Kind == 'p')
            configuration.WritePreciseDoubleSetting(out, key, value, description);
          else if (line.Kind == 'L')
            configuration.WriteDistSetting(out, key, value, description);
          else
            configuration.WriteAngleSetting(out, key, value, description);
        } else {
          missing();
        }
        break;
      case 's':
        if (QString* value = SettingAddress<QString>(setting, configuration))
          configuration.WriteStringSetting(out, key, value, description);
        else
          missing();
        break;
      case 'h':
        if (char* value = SettingAddress<char>(setting, configuration))
          configuration.WriteCharSetting(out, key, value, description);
        else
          missing();
        break;
      case 't':
        if (const auto* array = std::get_if<CharArraySetting>(&setting)) {
          const std::span<char> field = (*array)(configuration);
          configuration.WriteTextSetting(out, key, field.data(), static_cast<int>(field.size()), description);
        } else {
          missing();
        }
        break;
      default:
        missing();
        break;
    }
  }
}
