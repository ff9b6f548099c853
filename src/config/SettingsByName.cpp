// Settings by name: the map from keys to the settings of a configuration that
// its writers fill, and the reads and writes of a setting through it.
#include "config/SettingsByName.h"

#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "geometry/GeomConstants.h"
#include "platform/Windows1252.h"
#include "util/NumberText.h"

#include <algorithm>

QString SettingKey(const QString& name) {
  return name.trimmed().toLower();
}

const CVar& NotFoundSettingVariable() {
  static const CVar kNotFound;
  return kNotFound;
}

int CConfiguration::RegisterSettingVariable(const QString& key, void* address, int type, int capacity) {
  // Only storage inside this object lives as long as the map.
  const auto* begin = reinterpret_cast<const unsigned char*>(this);
  const auto* at = static_cast<const unsigned char*>(address);
  if (at < begin || at >= begin + sizeof(CConfiguration))
    return -1;
  const QString lowered = SettingKey(key);
  const int found = FindSettingVariableIndex(lowered);
  if (found >= 0)
    return found;
  SettingVariables.push_back(CVar{lowered, address, type, capacity});
  return static_cast<int>(SettingVariables.size() - 1);
}

const CVar& CConfiguration::FindSettingVariable(const QString& name) const {
  const int found = FindSettingVariableIndex(SettingKey(name));
  return found < 0 ? NotFoundSettingVariable() : SettingVariables[std::size_t(found)];
}

int CConfiguration::GetSettingVariableType(const QString& name) const {
  return FindSettingVariable(name).Type;
}

namespace {

// The whole part of a number, kept within the int range (NaN gives 0).
int WholePart(double value) {
  if (!(value == value))
    return 0;
  if (value >= 2147483647.0)
    return 2147483647;
  if (value <= -2147483648.0)
    return -2147483647 - 1;
  return static_cast<int>(value);
}

void Toggle(int& flag) {
  flag = flag == 0 ? 1 : 0;
}

}  // namespace

QString CConfiguration::GetSettingText(const QString& name, QString* refusal) {
  const CVar& entry = FindSettingVariable(name);
  QString text;
  double number = 0.0;
  switch (entry.Type) {
    case CVAR_INT:
    case CVAR_BOOL:
      number = *static_cast<const int*>(entry.Address);
      text = QString::number(static_cast<int>(number));
      break;
    case CVAR_TEXT:
      text = *static_cast<const QString*>(entry.Address);
      break;
    case CVAR_CHAR_ARRAY: {
      const char* chars = static_cast<const char*>(entry.Address);
      qsizetype length = 0;
      while (length < entry.Capacity && chars[length] != '\0')
        ++length;
      text = Windows1252::Decode(chars, length);
      break;
    }
    case CVAR_CHAR: {
      const char ch = *static_cast<const char*>(entry.Address);
      text = ch ? Windows1252::Decode(&ch, 1) : QString();
      break;
    }
    case CVAR_REAL:
      number = *static_cast<const double*>(entry.Address);
      break;
    case CVAR_ANGLE:
      number = *static_cast<const double*>(entry.Address) * kDegPerRad;
      break;
    case CVAR_LENGTH:
      number = InchesToUnits(*static_cast<const double*>(entry.Address));
      break;
    case CVAR_NOT_FOUND:
      if (refusal)
        *refusal = QStringLiteral("Variable name not found: ") + name;
      return QStringLiteral("__Unknown__");
    default:
      if (refusal)
        *refusal = QStringLiteral("Unknown type: ") + name;
      return QString();
  }
  if (entry.Type != CVAR_TEXT && entry.Type != CVAR_CHAR_ARRAY && entry.Type != CVAR_CHAR)
    SetMacroLastValue(number);
  SetMacroLastString(text);
  return text;
}

int CConfiguration::SetSettingFromText(const QString& name, const QString& text, int report, QString* refusal) {
  const CVar& entry = FindSettingVariable(name);
  if (entry.Type == CVAR_NOT_FOUND)
    return 0;
  switch (entry.Type) {
    case CVAR_INT:
      *static_cast<int*>(entry.Address) = LeadingInteger(text);
      break;
    case CVAR_BOOL: {
      int& flag = *static_cast<int*>(entry.Address);
      const QString word = text.trimmed();
      if (word == QLatin1String("2"))
        Toggle(flag);
      else
        flag = ParseCfgBool(word);
      break;
    }
    case CVAR_TEXT:
      *static_cast<QString*>(entry.Address) = text;
      break;
    case CVAR_REAL:
      *static_cast<double*>(entry.Address) = LeadingDecimal(text);
      break;
    case CVAR_CHAR:
      if (!text.isEmpty())
        *static_cast<char*>(entry.Address) = Windows1252::Encode(text.left(1)).at(0);
      break;
    case CVAR_ANGLE:
      *static_cast<double*>(entry.Address) = LeadingDecimal(text) / kDegPerRad;
      break;
    case CVAR_LENGTH:
      *static_cast<double*>(entry.Address) = UnitsToInches(LeadingDecimal(text));
      break;
    case CVAR_CHAR_ARRAY: {
      if (entry.Capacity <= 0)
        return 0;
      // Cut to the field, which keeps its terminator.
      const QByteArray bytes = Windows1252::Encode(text).left(entry.Capacity - 1);
      char* field = static_cast<char*>(entry.Address);
      std::fill_n(field, entry.Capacity, '\0');
      std::copy(bytes.begin(), bytes.end(), field);
      break;
    }
    default:
      if (report && refusal)
        *refusal = QStringLiteral("Unknown type: ") + name;
      return 0;
  }
  return 1;
}

int CConfiguration::SetSettingFromNumber(const QString& name, double value, int report, QString* refusal) {
  const CVar& entry = FindSettingVariable(name);
  if (entry.Type == CVAR_NOT_FOUND)
    return 0;
  switch (entry.Type) {
    case CVAR_INT:
      *static_cast<int*>(entry.Address) = WholePart(value);
      break;
    case CVAR_BOOL: {
      int& flag = *static_cast<int*>(entry.Address);
      const int whole = WholePart(value);
      if (whole == 2)
        Toggle(flag);
      else
        flag = whole;
      break;
    }
    case CVAR_REAL:
      *static_cast<double*>(entry.Address) = value;
      break;
    case CVAR_ANGLE:
      *static_cast<double*>(entry.Address) = value / kDegPerRad;
      break;
    case CVAR_LENGTH:
      *static_cast<double*>(entry.Address) = UnitsToInches(value);
      break;
    default:
      if (report && refusal)
        *refusal = QStringLiteral("Unknown type: ") + name;
      return 0;
  }
  return 1;
}
