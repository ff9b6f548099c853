/*
 * Translates the settings to and from "key = value;" lines and names them in the configuration.
 * Reading goes from ReadFieldToFinishSettings through ReadFieldToFinishLine to the chain of key
 * comparisons in SetFieldToFinishKey. Writing and registering both walk KeyTable, whose rows point
 * straight into the settings object. A new setting therefore needs a table row and a branch in the
 * chain: with the row alone it would be written but not read back.
 */
#include "survey/FieldToFinishFile.h"

#include "config/CConfiguration.h"
#include "config/SettingsByName.h"
#include "platform/TextFile.h"
#include "survey/FieldToFinishSettings.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <array>

#include <cstdlib>

namespace {

QByteArray LeadingBytes(const QString& value) {
  return value.trimmed().toLatin1();
}

// The conversion stops at the first character that is no part of the number: "12 ft" gives 12,
// "3.9" gives 3 and "abc" gives 0.
int IntValue(const QString& value) {
  return int(std::strtol(LeadingBytes(value).constData(), nullptr, 10));
}

double DoubleValue(const QString& value) {
  return std::strtod(LeadingBytes(value).constData(), nullptr);
}

// Blanks, tabs and semicolons at the end are stripped in any mix, so "Yes ; " still counts as yes.
// The 2 is kept apart as a third state, which BoolText writes as "2" again instead of folding it
// into TRUE.
int BoolValue(const QString& value) {
  QString text = value;
  while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u';'))
    text.chop(1);
  text = text.trimmed();
  if (text == u"2")
    return 2;
  for (const char* yes : {"true", "yes", "1", "on"}) {
    if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
      return 1;
  }
  return 0;
}

// An empty piece is converted like any other, so it sets 0, while a piece that is missing at the
// end changes nothing. "3,,5" taken into 1,1,1,1 gives 3,0,5,1. An entirely empty value still
// splits into one empty piece and sets the first entry to 0.
template <class T, class Convert>
void TakeList(std::array<T, 4>& list, const QString& value, Convert convert) {
  const QStringList pieces = value.split(u',');
  for (qsizetype i = 0; i < pieces.size() && i < 4; ++i)
    list[size_t(i)] = convert(pieces[i]);
}

// The numbers are taken in pairs, x then y, up to eight of them. A last number without a partner
// is dropped: "1,2,3" sets the first offset to (1, 2) and leaves the other three alone.
void TakeOffsets(std::array<CFPoint, 4>& list, const QString& value) {
  const QStringList pieces = value.split(u',');
  for (qsizetype i = 0; i + 1 < pieces.size() && i / 2 < 4; i += 2)
    list[size_t(i / 2)] = CFPoint(DoubleValue(pieces[i]), DoubleValue(pieces[i + 1]));
}

QString BoolText(int value) {
  return value == 2 ? QStringLiteral("2") : value != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Fixed notation with a point as decimal sign, whatever the system's language; a comma there would
// split one number into two list entries. 240 with eight decimals becomes "240.00000000".
QString DoubleText(double value, int decimals) {
  return QString::number(value, 'f', decimals);
}

template <class T, class Format>
QString ListText(const std::array<T, 4>& list, Format format) {
  QStringList pieces;
  for (const T& value : list)
    pieces << format(value);
  return pieces.join(u',');
}

}  // namespace

void SetFieldToFinishKey(FieldToFinishSettings& s, const QString& key, const QString& value) {
  F2FVars& v = s.Vars;
  // The comparison is exact, so a key with a capital letter matches no branch;
  // ReadFieldToFinishLine lowers it first. Each match overwrites the setting, so of two lines with
  // the same key the later one counts.
  const auto is = [&key](const char* name) { return key == QLatin1String(name); };
  if (is("f2f_textscalefactor"))
    v.TextScaleFactor = DoubleValue(value);
  else if (is("f2f_compscalefactor"))
    v.CompScaleFactor = DoubleValue(value);
  else if (is("f2f_compscale"))
    v.CompScale = DoubleValue(value);
  else if (is("f2f_unit"))
    s.Unit = IntValue(value);
  else if (is("f2f_asciiexts"))
    s.AsciiExts = value;
  else if (is("f2f_font"))
    s.Font = value;
  else if (is("f2f_usedynamiclabels"))
    s.UseDynamicLabels = BoolValue(value);
  else if (is("f2f_layer"))
    s.Layer = IntValue(value);
  else if (is("f2f_rotateelev"))
    v.RotateElev = BoolValue(value);
  else if (is("f2f_posangcw"))
    s.PosAngCW = BoolValue(value);
  else if (is("f2f_decimalvalue"))
    v.DecimalValue = IntValue(value);
  else if (is("f2f_pointlayer"))
    s.PointLayer = IntValue(value);
  else if (is("f2f_pointcolor"))
    s.PointColor = IntValue(value);
  else if (is("f2f_componentlayer"))
    v.ComponentLayer = IntValue(value);
  else if (is("f2f_lineworklayer"))
    s.LineworkLayer = IntValue(value);
  else if (is("f2f_lineworkcolor"))
    s.LineworkColor = IntValue(value);
  else if (is("f2f_labellayer"))
    s.LabelLayer = IntValue(value);
  else if (is("f2f_usefieldcodes"))
    s.UseFieldCodes = BoolValue(value);
  else if (is("f2f_useelevmarker"))
    v.UseElevMarker = BoolValue(value);
  else if (is("f2f_elevmarkername"))
    s.ElevMarkerName = value;
  else if (is("labelquadrant"))
    TakeList(v.LabelQuadrant, value, IntValue);
  else if (is("labelcolor"))
    TakeList(v.LabelColor, value, IntValue);
  else if (is("labeloffset"))
    TakeOffsets(v.LabelOffset, value);
  else if (is("labellayer"))
    TakeList(v.LabelLayer, value, IntValue);
  else if (is("labeldisplay"))
    TakeList(v.LabelDisplay, value, IntValue);
  else if (is("labelsize"))
    TakeList(v.LabelSize, value, DoubleValue);
  else if (is("labelslant"))
    TakeList(v.LabelSlant, value, DoubleValue);
  else if (is("f2f_usescreensizetext"))
    v.UseScreenSizeText = BoolValue(value);
}

void ReadFieldToFinishLine(FieldToFinishSettings& settings, const QString& line) {
  // Everything from the first semicolon on is dropped, which also turns the ";Field to Finish"
  // heading into an empty key that is skipped. "F2F_Unit = 1; note" gives the key "f2f_unit" and
  // the value "1".
  const QString text = line.section(u';', 0, 0).trimmed();
  const QString key = text.section(u'=', 0, 0).trimmed();
  if (key.isEmpty())
    return;
  SetFieldToFinishKey(settings, key.toLower(), text.section(u'=', 1, 1).trimmed());
}

namespace {

// The kind states what type stands behind a KeyEntry's address, and ValueText casts by it without
// a check, so it must match the member. kBool members are stored as int, not bool, because they
// can hold 2.
enum class ValueKind { kInt, kBool, kDouble, kText, kIntList, kDoubleList, kPointList };

// The address points into the settings object given to KeyTable and owns nothing, so an entry is
// good only as long as that object lives.
struct KeyEntry {
  const char* key;
  ValueKind kind;
  void* address;
};

// The section in its written order; only its readers and the writer see the
// addresses, so one table serves both the text and the named settings.
std::array<KeyEntry, 28> KeyTable(FieldToFinishSettings& s) {
  F2FVars& v = s.Vars;
  using K = ValueKind;
  // The number of rows must equal the 28 of the return type. More rows do not compile, but fewer
  // do: the rest would then be entries with a null key and a null address.
  return {{
      {"F2F_TextScaleFactor", K::kDouble, &v.TextScaleFactor},
      {"F2F_CompScaleFactor", K::kDouble, &v.CompScaleFactor},
      {"F2F_CompScale", K::kDouble, &v.CompScale},
      {"F2F_Unit", K::kInt, &s.Unit},
      {"F2F_AsciiExts", K::kText, &s.AsciiExts},
      {"F2F_Font", K::kText, &s.Font},
      {"F2F_UseDynamicLabels", K::kBool, &s.UseDynamicLabels},
      {"F2F_Layer", K::kInt, &s.Layer},
      {"F2F_RotateElev", K::kBool, &v.RotateElev},
      {"F2F_PosAngCW", K::kBool, &s.PosAngCW},
      {"F2F_DecimalValue", K::kInt, &v.DecimalValue},
      {"F2F_PointLayer", K::kInt, &s.PointLayer},
      {"F2F_PointColor", K::kInt, &s.PointColor},
      {"F2F_ComponentLayer", K::kInt, &v.ComponentLayer},
      {"F2F_LineworkLayer", K::kInt, &s.LineworkLayer},
      {"F2F_LineworkColor", K::kInt, &s.LineworkColor},
      {"F2F_LabelLayer", K::kInt, &s.LabelLayer},
      {"F2F_UseFieldCodes", K::kBool, &s.UseFieldCodes},
      {"F2F_UseElevMarker", K::kBool, &v.UseElevMarker},
      {"F2F_ElevMarkerName", K::kText, &s.ElevMarkerName},
      {"LabelQuadrant", K::kIntList, &v.LabelQuadrant},
      {"LabelColor", K::kIntList, &v.LabelColor},
      {"LabelOffset", K::kPointList, &v.LabelOffset},
      {"LabelLayer", K::kIntList, &v.LabelLayer},
      {"LabelDisplay", K::kIntList, &v.LabelDisplay},
      {"LabelSize", K::kDoubleList, &v.LabelSize},
      {"LabelSlant", K::kDoubleList, &v.LabelSlant},
      {"F2F_UseScreenSizeText", K::kBool, &v.UseScreenSizeText},
  }};
}

// Values are rounded as they are written, to 8 decimals for single numbers, 7 for sizes and slants
// and 4 for offsets, so an offset of 1.23456 is read back as 1.2346. Each point gives two numbers,
// and the offset list therefore has eight, in the pairs TakeOffsets expects.
QString ValueText(const KeyEntry& entry) {
  const auto number = [](int value) { return QString::number(value); };
  const auto size = [](double value) { return DoubleText(value, 7); };
  const auto offset = [](const CFPoint& p) { return DoubleText(p.x, 4) + u',' + DoubleText(p.y, 4); };
  switch (entry.kind) {
    case ValueKind::kInt:
      return number(*static_cast<const int*>(entry.address));
    case ValueKind::kBool:
      return BoolText(*static_cast<const int*>(entry.address));
    case ValueKind::kDouble:
      return DoubleText(*static_cast<const double*>(entry.address), 8);
    case ValueKind::kText:
      return *static_cast<const QString*>(entry.address);
    case ValueKind::kIntList:
      return ListText(*static_cast<const std::array<int, 4>*>(entry.address), number);
    case ValueKind::kDoubleList:
      return ListText(*static_cast<const std::array<double, 4>*>(entry.address), size);
    case ValueKind::kPointList:
      return ListText(*static_cast<const std::array<CFPoint, 4>*>(entry.address), offset);
  }
  return QString();
}

}  // namespace

QString FieldToFinishKeysText(const FieldToFinishSettings& settings) {
  QString out = QStringLiteral("\n;Field to Finish\n");
  // The table only reads through its addresses here.
  for (const KeyEntry& entry : KeyTable(const_cast<FieldToFinishSettings&>(settings))) {
    QString line = QLatin1String(entry.key) + QStringLiteral(" = ") + ValueText(entry);
    // An empty text leaves a blank after the equals sign; trimming it gives "F2F_ElevMarkerName
    // =;" and not a blank before the semicolon.
    while (!line.isEmpty() && line.back().isSpace())
      line.chop(1);
    if (!line.endsWith(u';'))
      line += u';';
    out += line + u'\n';
  }
  return out;
}

void RegisterFieldToFinishKeys(CConfiguration& configuration, FieldToFinishSettings& settings) {
  for (const KeyEntry& entry : KeyTable(settings)) {
    int type = CVAR_INT;
    switch (entry.kind) {
      case ValueKind::kInt:
        type = CVAR_INT;
        break;
      case ValueKind::kBool:
        type = CVAR_BOOL;
        break;
      case ValueKind::kDouble:
        type = CVAR_REAL;
        break;
      case ValueKind::kText:
        type = CVAR_TEXT;
        break;
      default:
        // Inside the switch this continues the loop over the table, so a list is skipped before
        // any entry is made for it.
        continue;  // the per-kind lists have no single value to name
    }
    // The store's own registration takes only its own members; these live
    // for the run, so they are entered here. The first entry of a key wins.
    const QString key = SettingKey(QLatin1String(entry.key));
    const auto found = std::find_if(configuration.SettingVariables.begin(), configuration.SettingVariables.end(),
                                    [&key](const CVar& variable) { return variable.Key == key; });
    // An entry that has the key but no address yet is filled in at its place. One with an address
    // stays untouched, so registering a second settings object does not redirect the names to it.
    if (found == configuration.SettingVariables.end())
      configuration.SettingVariables.push_back(CVar{key, entry.address, type, 0});
    else if (found->Address == nullptr)
      *found = CVar{key, entry.address, type, 0};
  }
}

void ReadFieldToFinishSettings(FieldToFinishSettings& settings, const QString& path) {
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return;
  // Nothing is reset beforehand: a setting whose key is not in the file keeps the value it had
  // before the call.
  for (const QString& line : lines)
    ReadFieldToFinishLine(settings, line);
}

bool WriteFieldToFinishSettings(const FieldToFinishSettings& settings, const QString& path) {
  // The text ends in a line break, so the split leaves one empty piece at the end, which is
  // removed. The empty piece at the front stays and puts a blank line above the heading.
  QStringList lines = FieldToFinishKeysText(settings).split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  return WriteTextLines(path, lines);
}

QString FieldToFinishFilePath() {
  // The folder name is appended directly, so the data folder has to end in a separator. mkpath
  // also makes missing parents and accepts a folder that exists, so the path can be asked for
  // repeatedly.
  const QString folder = GetConfiguration()->GetDataFolder() + QStringLiteral("FieldToFinish/");
  QDir().mkpath(folder);
  return folder + QStringLiteral("FieldToFinish.cfg");
}
