// One test case per key of the configuration reader's table: a line whose
// value differs from the factory value, what reading it into a fresh
// configuration must change, and the line the writers give back for it.
//
// The cases assume the reading context of ConfigKeyCaseScope: the surveying
// commands shown and a digitizer menu list present, with the macro
// processor's lists recorded by ReaderTestServices.
#pragma once

#include "config/CConfiguration.h"
#include "config/ConfigKeyTable.h"
#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"
#include "config/Palette.h"
#include "util/NumberText.h"
#include "util/RegistryValues.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

// What the reader hands to the subsystems around the store, recorded.
struct ReaderTestServices : ConfigServices {
  void ShowSettingsMessage(const QString& text) override { settingsMessages.append(text); }
  // The reader gets switchAnswer back, which is a refusal unless a test sets it before reading.
  bool AskSwitchLinetypeFile(const QString& question) override {
    switchQuestions.append(question);
    return switchAnswer;
  }
  QStringList settingsMessages;
  QStringList switchQuestions;
  bool switchAnswer = false;
  bool digitizerList = true;
  // Not owned: a test that sets it must keep the table alive as long as the services are in use.
  LayerTableAccess* layers = nullptr;  // the current drawing tab's table; null: none
  std::vector<int> globalInts;
  std::vector<double> globalDoubles;
  std::vector<std::pair<double, double>> globalPoints;
  QStringList globalStrings;
  std::vector<std::pair<int, std::pair<double, double>>> universalPoints;
  QStringList fieldToFinishKeys;
  QStringList digitizerMenuFiles;
  std::vector<int> digitizerAreas;
  std::vector<unsigned> promptHighlightColors;
  QStringList printPlotFiles;
  QStringList runLog;
  bool mainWindow = false;  // warnings show only with a main window
  QStringList titleBarWarnings;

  bool DigitizerMenuListExists() override { return digitizerList; }
  void SetMacroGlobalInts(const std::vector<int>& values) override { globalInts = values; }
  void SetMacroGlobalDoubles(const std::vector<double>& values) override { globalDoubles = values; }
  void SetMacroGlobalPoints(const std::vector<std::pair<double, double>>& points) override {
    globalPoints = points;
  }
  void SetMacroGlobalStrings(const QStringList& texts) override { globalStrings = texts; }
  // The getters hand back what the setters recorded, so values that were read can be written out
  // again without a macro processor.
  std::vector<double> MacroGlobalDoubles() override { return globalDoubles; }
  std::vector<std::pair<double, double>> MacroGlobalPoints() override { return globalPoints; }
  QStringList MacroGlobalStrings() override { return globalStrings; }
  void SetUniversalPoint(int slot, double x, double y) override {
    universalPoints.push_back({slot, {x, y}});
  }
  // Key and value are joined into one "key=value" entry, and the configuration passed in is left
  // untouched.
  void SetFieldToFinishKey(CConfiguration&, const QString& key, const QString& value) override {
    fieldToFinishKeys << key + QLatin1Char('=') + value;
  }
  void LoadDigitizerMenuFile(const QString& name) override { digitizerMenuFiles << name; }
  // Each call adds two entries, the area number and the first of its three values, so the list has
  // to be read in pairs. The other values and the reals are not recorded.
  void SetDigitizerMenuArea(int number, const int (&values)[3], const double (&)[4]) override {
    digitizerAreas.push_back(number);
    digitizerAreas.push_back(values[0]);
  }
  void SetPromptHighlightColor(unsigned rgb) override { promptHighlightColors.push_back(rgb); }
  void ReadPrintPlotFile(CConfiguration&, const QString& path) override { printPlotFiles << path; }
  bool CommandProcessorExists() override { return true; }
  void WriteRunLog(const QString& text) override { runLog << text; }
  bool MainWindowExists() override { return mainWindow; }
  void ShowTitleBarMessage(const QString& text) override { titleBarWarnings << text; }
  LayerTableAccess* CurrentLayerTable() override { return layers; }
  // Only tab 0 has a table, the same one that CurrentLayerTable returns. Any other tab number
  // gives null.
  LayerTableAccess* TabLayerTable(int tab) override { return tab == 0 ? layers : nullptr; }
};

// Installs the services, shows the surveying commands and keeps the
// program-wide layer limit for the life of the scope.
class ConfigKeyCaseScope {
public:
  // The old state is taken in the initialisers, before the body changes the registry value. The
  // scope keeps only a pointer to the services, so they must outlive it.
  explicit ConfigKeyCaseScope(ReaderTestServices& services)
      : m_previous(SetConfigServices(&services)),
        m_surveyShown(ReadRegKeyInt(QStringLiteral("Tessaline\\Show Commands"))),
        m_maxLayers(tv::MaxLayerCount()) {
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
  }
  // Puts back all three pieces of program-wide state. Without this a case for the layer limit, or
  // the forced registry value, would carry over into tests that run later.
  ~ConfigKeyCaseScope() {
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), m_surveyShown);
    tv::SetMaxLayerCount(m_maxLayers);
    SetConfigServices(m_previous);
  }
  // A copy would run the destructor a second time and restore the old state while the first scope
  // may still be in use.
  ConfigKeyCaseScope(const ConfigKeyCaseScope&) = delete;
  ConfigKeyCaseScope& operator=(const ConfigKeyCaseScope&) = delete;

private:
  ConfigServices* m_previous;
  int m_surveyShown;
  int m_maxLayers;
};

// A configuration holding the factory settings, with the built-in palette
// whatever palette file other tests left in the data folder.
inline std::unique_ptr<CConfiguration> MakeDefaultConfiguration() {
  auto configuration = std::make_unique<CConfiguration>();
  // The palette is set on both sides of SetDefaults: before, so that SetDefaults starts from the
  // built-in colours, and after, so that the configuration ends with them whatever SetDefaults
  // did.
  configuration->InitDefaultPalette();
  configuration->SetDefaults();
  configuration->InitDefaultPalette();
  return configuration;
}

// The value a setting holds, comparable across configurations.
using SettingValue = std::variant<int, double, QString, char, COLORREF, CFPoint, QByteArray>;

// A SettingRef holds one of several getter kinds, and visiting it calls the getter on the given
// configuration. The result is a copy, so it stays as it was when the configuration changes later,
// which the before and after snapshots depend on.
inline SettingValue ReadSetting(const SettingRef& setting, CConfiguration& configuration) {
  return std::visit(
      [&configuration](auto getter) -> SettingValue {
        auto&& value = getter(configuration);
        using Value = std::remove_cvref_t<decltype(value)>;
        // Character arrays are cut at their terminating zero, so leftover bytes behind it do not
        // count as a difference. The length is bounded by the array size, so an array filled to
        // its last byte is read correctly too.
        if constexpr (std::is_same_v<Value, std::span<char>>)
          return QByteArray(value.data(), qsizetype(qstrnlen(value.data(), value.size())));
        else
          return value;
      },
      setting);
}

inline bool SameSettingValue(const SettingValue& a, const SettingValue& b) {
  // Values of different kinds are never equal, so an expected value must have exactly the kind
  // that ReadSetting returns. The check also has to come first, because std::get below would throw
  // on another kind.
  if (a.index() != b.index())
    return false;
  if (const double* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    // The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-12 for 0.5, but
    // 1e-9 for 1000. It absorbs the rounding of conversions such as degrees to radians.
    return std::fabs(*x - y) <= 1e-12 * std::max(1.0, std::fabs(y));
  }
  if (const CFPoint* p = std::get_if<CFPoint>(&a)) {
    const CFPoint& q = std::get<CFPoint>(b);
    // Points are compared exactly, without the tolerance that single reals get.
    return p->x == q.x && p->y == q.y;
  }
  return a == b;
}

// Used for failure messages only. Reals are printed with 17 significant digits, enough to tell any
// two different doubles apart, so a mismatch never shows as two equal numbers.
inline QString SettingValueText(const SettingValue& value) {
  return std::visit(
      [](const auto& v) -> QString {
        using Value = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<Value, int>)
          return QString::number(v);
        else if constexpr (std::is_same_v<Value, double>)
          return QString::number(v, 'g', 17);
        else if constexpr (std::is_same_v<Value, QString>)
          return QLatin1Char('"') + v + QLatin1Char('"');
        else if constexpr (std::is_same_v<Value, char>)
          return QStringLiteral("'%1'").arg(QLatin1Char(v));
        else if constexpr (std::is_same_v<Value, COLORREF>)
          return QStringLiteral("RGB 0x%1").arg(v, 6, 16, QLatin1Char('0'));
        else if constexpr (std::is_same_v<Value, CFPoint>)
          return QStringLiteral("(%1, %2)").arg(v.x).arg(v.y);
        else
          return QLatin1Char('"') + QString::fromLatin1(v) + QLatin1Char('"');
      },
      value);
}

// The address a setting reaches in a configuration, to tell which keys share one.
inline const void* SettingIdentity(const SettingRef& setting, CConfiguration& configuration) {
  return std::visit(
      [&configuration](auto getter) -> const void* {
        // The getter's reference has to be bound and not copied, since the address of a local copy
        // would differ from the address of the setting.
        auto&& value = getter(configuration);
        // A span is a temporary made by the getter, so its own address says nothing. The start of
        // the array it covers identifies the setting. Identities can be compared only within the
        // same configuration object.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::span<char>>)
          return value.data();
        else
          return &value;
      },
      setting);
}

// When the writers write a key back.
enum class WrittenWhen {
  Always,
  SurveyShown,     // only while the surveying commands are shown
  DigitizerList,   // only while the digitizer menu list exists
  TabMode,         // only into a tab's settings file
};

// MakeConfigKeyCases fills these in and RunConfigKeyCase carries them out: Prepare first, then the
// line, then the comparison with Expected, Check and the search for unwanted changes. Written and
// When are not looked at there; they describe what a writer should give back.
struct ConfigKeyCase {
  // Must point at the element inside ConfigKeyTable() and not at a copy, because RunConfigKeyCase
  // works out the key's table index from this address.
  const ConfigKey* Key = nullptr;
  QString Line;  // "Name = value"
  // Sets the reading context on the fresh configuration before the line is read.
  std::function<void(CConfiguration&)> Prepare;
  // The value the key's setting must hold afterwards (keys with a setting).
  std::optional<SettingValue> Expected;
  // The line leaves the setting at its factory value by design.
  bool Unchanged = false;
  // Further checks; an empty text when right, else what is wrong.
  std::function<QString(CConfiguration&, const ReaderTestServices&)> Check;
  // Further settings of other keys that the line may change.
  std::vector<SettingRef> AlsoChanges;
  // The line the writers write for the value read (descriptions off), for the
  // keys that a writer writes back; none for second names, legacy and ignored keys.
  std::optional<QString> Written;
  WrittenWhen When = WrittenWhen::Always;
};

namespace configkeycases {

// Entries must be in lower case, because MakePlainCase looks them up with the lowered key name. A
// key listed here gets no Written line. Keys of the Ignored kind get none either way.
inline const QSet<QString>& KeysNotWrittenBack() {
  // Second names, legacy keys, keys read but never written, and the keys that
  // are accepted and ignored.
  static const QSet<QString> kKeys = {
      "backuppath", "fileopendetailsmodedefault", "color", "layer", "width", "dimboldtext",
      "resortlayouttabs", "nptextboxcorners", "allowzerolengthedlines", "globalintstrings",
      "bearinglabelformat", "versioncontrolpath", "globalints", "logofile", "lastimportext",
      "lastimportextindex", "lastimport", "outlineoffset", "showfilesecurityoptions", "usedosmethod",
      "draftsmandeltatodegree", "loadtoolbars", "cogo_reportinverse", "cogo_reportinverseshowne",
      "cogo_reportshot", "cogo_reportsurveypt", "cogo_reporttraverseadj",
      "cogo_reportpredeterminedarea", "maintaindrawingorder", "cursorinfo_line",
      "cursorinfo_tracking", "cursorinfo_measure",
  };
  return kKeys;
}

// Entries must be in lower case here too. A key in this set still gets its Written line, but with
// the condition that the surveying commands are shown.
inline const QSet<QString>& SurveyKeys() {
  static const QSet<QString> kKeys = {
      "3dsurfacecolor", "3dsurfacelayer", "3dsurfacelinetype", "3dsurfacelinewidth", "labelcontours",
      "contourfont", "contourtextsize", "contourtextspacing", "contourtextgappercentage",
      "contourtextdecimalvalue", "contourreplaceidenticalexisting", "indexcontouriscurve",
      "indexcontourlevel", "indexcontourcolor", "indexcontourlayer", "indexcontourlinetype",
      "indexcontourlinewidth", "majorcontours", "majorcontourlevel", "majorcontourcolor",
      "majorcontourlinewidth", "contourtension", "contourtextcontrollinetype", "contourtextcontrolbold",
      "contourtextcontrolboxtext", "lighting", "view3dadjustunassignedz", "spotelevpoint",
      "spotelevlabel", "spotelevmarker", "volumegriddist", "volumesurfacelabeltextsize",
      "volumesurfacelabellayer", "profilehorzdist", "profilevertdist", "profilemode", "imagesizewidth",
      "imagesizeheight", "addressmode", "aerialphoto", "usegeorefloc",
      "saveworldfilewithextractedimage", "arclabel", "deltaanglelabel", "chordlabel", "chbearinglabel",
      "radiuslabel", "tangentlabel", "arcorder", "deltaangleorder", "chordorder", "chbearingorder",
      "radiusorder", "tangentorder", "showarclabel", "showdeltaangle", "showchord", "showchbearing",
      "showradius", "showtangent", "explodearclabels", "arclabeldelimiter", "curvetablemode",
      "ptnummode", "cogo_addline", "cogo_addarc", "cogo_addbearinglabel", "reversenorthingeasting",
      "hidedesc", "hideelev", "ptlabel", "desclabel", "elevlabel", "coordlabel", "noz", "askforz",
      "askfordesc", "appendpoints", "cogo_adjustptnum", "displaycoordnorthingeasting",
      "duplicateptnumberoption", "duplicateptnumber_dontask", "movelabelstopointlayer",
  };
  return kKeys;
}

inline QString Fixed8(double value) { return QString::asprintf("%1.8f", value); }

// A palette number whose colour differs from the one given.
inline int OtherColorNumber(const CConfiguration& configuration, COLORREF rgb, int first = 1) {
  // Number 15 is never chosen. A caller can raise the start of the search, but the end is fixed at
  // 255.
  for (int number = first; number < 256; ++number) {
    if (configuration.GetColorRGB(number) != rgb && number != 15)
      return number;
  }
  // Reached only when no number fits, and then the colour may be the same as the given one.
  // RunConfigKeyCase would report that as a setting that kept its value.
  return first;
}

// The plain case of a key: a value of its kind next to the factory value.
inline void MakePlainCase(ConfigKeyCase& c, CConfiguration& defaults) {
  const ConfigKey& key = *c.Key;
  QString value;
  QString written;
  // A key without a setting is treated as an integer 0, so a flag of that sort gets TRUE and a
  // number gets 1.
  SettingValue current = 0;
  if (key.Setting)
    current = ReadSetting(*key.Setting, defaults);
  // These are null when the setting is of another kind, and for that reason the branches below
  // test them before use and fall back to 0.
  const int* currentInt = std::get_if<int>(&current);
  const double* currentReal = std::get_if<double>(&current);
  switch (key.Kind) {
    case ConfigKeyKind::Flag: {
      // Any nonzero factory value counts as on, so a factory value of 2 gives the line FALSE and
      // the expected value 0.
      const bool on = !currentInt || *currentInt == 0;
      value = on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      c.Expected = on ? 1 : 0;
      written = value;
      break;
    }
    case ConfigKeyKind::Integer:
    case ConfigKeyKind::StrictInteger:
    case ConfigKeyKind::Layer: {
      // One above the factory value, so the line is sure to change the setting: a factory value of
      // 0 is read as 1.
      const int number = (currentInt ? *currentInt : 0) + 1;
      value = written = QString::number(number);
      c.Expected = number;
      break;
    }
    case ConfigKeyKind::Real: {
      value = written = Fixed8((currentReal ? *currentReal : 0.0) + 1.25);
      c.Expected = ToDouble(value);
      break;
    }
    case ConfigKeyKind::Angle:
    case ConfigKeyKind::FreeAngle: {
      // The setting is in radians and the line in degrees. A factory value of 0.25 is about
      // 14.32394488 degrees, so the line says 24.32394488 and about 0.42453293 radians are
      // expected.
      value = written = Fixed8((currentReal ? *currentReal : 0.0) * 57.29577951308232 + 10.0);
      c.Expected = ToDouble(value) / 57.29577951308232;
      break;
    }
    case ConfigKeyKind::Colour: {
      const COLORREF* rgb = std::get_if<COLORREF>(&current);
      // The line carries the palette number while the setting holds the colour itself, so the
      // number is searched by colour and Expected is looked up in the same palette.
      const int number = OtherColorNumber(defaults, rgb ? *rgb : 0);
      value = written = QString::number(number);
      c.Expected = defaults.GetColorRGB(number);
      break;
    }
    case ConfigKeyKind::Text:
    case ConfigKeyKind::UpperText: {
      // The value is all upper case, so it compares equal whether or not the reader converts the
      // text to upper case.
      value = written = QStringLiteral("VALUE_") + key.Name.toUpper();
      // A character array is read back as a QByteArray, so the expected value needs that kind as
      // well. It is not shortened here, so the array must have room for the whole text.
      if (std::holds_alternative<QByteArray>(current))
        c.Expected = value.toLatin1();
      else
        c.Expected = value;
      break;
    }
    case ConfigKeyKind::Character: {
      const char* currentChar = std::get_if<char>(&current);
      // R is the usual choice, and L takes its place only when the factory value is already R.
      const char letter = currentChar && *currentChar == 'R' ? 'L' : 'R';
      value = written = QString(QLatin1Char(letter));
      c.Expected = letter;
      break;
    }
    case ConfigKeyKind::Folder: {
      value = written = QStringLiteral("/srv/trelvar-tests/") + key.Name + QLatin1Char('/');
      c.Expected = value;
      break;
    }
    case ConfigKeyKind::Point:
      value = written = QStringLiteral("1.5,2.5");
      // 1.5 and 2.5 have exact binary forms, which matters because points are compared without a
      // tolerance.
      c.Expected = CFPoint(1.5, 2.5);
      break;
    case ConfigKeyKind::List:
    case ConfigKeyKind::Ignored:
      // No value is expected here and the written text stays empty, so a list key depends on
      // AdjustSpecialCase for its real value, its written line and its check.
      value = QStringLiteral("1");
      break;
  }
  c.Line = key.Name + QStringLiteral(" = ") + value;
  const QString lower = key.Name.toLower();
  // The written line ends with a semicolon and the line that is read does not.
  if (key.Kind != ConfigKeyKind::Ignored && !KeysNotWrittenBack().contains(lower))
    c.Written = key.Name + QStringLiteral(" = ") + written + QLatin1Char(';');
  if (SurveyKeys().contains(lower))
    c.When = WrittenWhen::SurveyShown;
  // This comes after the survey test and so wins if a key should meet both conditions.
  if (key.Has(kTabletOnly))
    c.When = WrittenWhen::DigitizerList;
}

// Reads "Name = value" with the given value and its written form.
inline void SetValue(ConfigKeyCase& c, const QString& value, const QString& written) {
  c.Line = c.Key->Name + QStringLiteral(" = ") + value;
  // Only an existing Written line is replaced, so a key that is not written back stays that way.
  // Expected is not touched, and a caller whose key has a setting must bring it into line itself.
  if (c.Written)
    c.Written = c.Key->Name + QStringLiteral(" = ") + written + QLatin1Char(';');
}

// Keys whose handling makes the plain case wrong or incomplete.
inline void AdjustSpecialCase(ConfigKeyCase& c, CConfiguration& defaults) {
  // Runs after MakePlainCase and changes only what differs, so anything a branch does not mention
  // keeps its plain form.
  const QString key = c.Key->Name.toLower();
  if (key == "unitscale") {
    // The line and the expected value stay those of the plain case. Only the state in which the
    // line is read differs, here and for the next key.
    c.Prepare = [](CConfiguration& configuration) { configuration.TabRead = 1; };
  } else if (key == "texttolmult") {
    c.Prepare = [](CConfiguration& configuration) { configuration.ReloadInProgress = 1; };
  } else if (key == "floatequaltol") {
    // This key is written with 16 decimals and not 8. The plain case must have stored a real in
    // Expected, or std::get throws.
    c.Written = QStringLiteral("FloatEqualTol = ") +
                QString::asprintf("%1.16f", std::get<double>(*c.Expected)) + QLatin1Char(';');
  } else if (key == "bearinglabelformat") {
    // One number sets two formats: 2 must give 3 for the top and 2 for the bottom. Both settings
    // are named in AlsoChanges, or their own keys would be reported as changed by accident.
    SetValue(c, QStringLiteral("2"), QString());
    c.AlsoChanges = {TV_SETTING(BearingTopLabelFormat), TV_SETTING(BearingBottomLabelFormat)};
    c.Check = [](CConfiguration& configuration, const ReaderTestServices&) {
      return configuration.BearingTopLabelFormat == 3 && configuration.BearingBottomLabelFormat == 2
                 ? QString()
                 : QStringLiteral("top/bottom %1/%2, want 3/2")
                       .arg(configuration.BearingTopLabelFormat)
                       .arg(configuration.BearingBottomLabelFormat);
    };
  } else if (key == "currentlayer" || key == "layer") {
    // The following layers move with the current one.
    c.AlsoChanges = {TV_SETTING(CurrentLayer),      TV_SETTING(DimSettingsRecord.DimLayer),
                     TV_SETTING(TextSettingsRecord.Layer), TV_SETTING(ComponentLayer),
                     TV_SETTING(HatchLayer),        TV_SETTING(FillLayer),
                     TV_SETTING(ImageLayer)};
    c.Check = [](CConfiguration& configuration, const ReaderTestServices&) {
      const int layers[] = {configuration.DimSettingsRecord.DimLayer, configuration.TextSettingsRecord.Layer,
                            configuration.ComponentLayer, configuration.HatchLayer,
                            configuration.FillLayer, configuration.ImageLayer};
      // The layers are compared with CurrentLayer and not with a fixed number, so the check holds
      // whatever value the plain case chose.
      for (int layer : layers) {
        if (layer != configuration.CurrentLayer)
          return QStringLiteral("a following layer stayed at %1").arg(layer);
      }
      return QString();
    };
  } else if (key == "componentlayer" || key == "imagelayer" || key == "hatchlayer" || key == "filllayer") {
    SetValue(c, QStringLiteral("5"), QStringLiteral("5"));
    c.Expected = 5;
    // The key name is captured by value because the check runs long after this function has
    // returned. Besides storing 5, the line must switch off the flag that ties the layer to the
    // current one.
    c.Check = [key](CConfiguration& configuration, const ReaderTestServices&) {
      const int follows = key == "componentlayer" ? configuration.UseCurrentLayerForComponents
                          : key == "imagelayer"   ? configuration.UseCurrentLayerForImages
                          : key == "hatchlayer"   ? configuration.UseCurrentLayerForHatches
                                                  : configuration.UseCurrentLayerForFills;
      return follows ? QStringLiteral("still follows the current layer") : QString();
    };
  } else if (key == "textlayer" || key == "dimlayer") {
    // For these two keys the case itself clears the follow flag before the line is read, whereas
    // the four layers above expect the reader to clear it.
    c.Prepare = [key](CConfiguration& configuration) {
      (key == "textlayer" ? configuration.UseCurrentLayerForText : configuration.UseCurrentLayerForDims) = 0;
    };
  } else if (key == "maxlayers") {
    // The number stored is not the number read: a line with 2 must leave 2048, and 2048 is also
    // what is written back.
    SetValue(c, QStringLiteral("2"), QStringLiteral("2048"));
    c.Expected = 2048;
  } else if (key == "linetypefile") {
    SetValue(c, QStringLiteral("/srv/trelvar-tests/Test.lst"), QStringLiteral("/srv/trelvar-tests/Test.lst"));
    c.Expected = QStringLiteral("/srv/trelvar-tests/Test.lst");
  } else if (key == "globalints" || key == "globaldoubles" || key == "globalpoints" ||
             key == "globalstrings" || key == "globalintstrings") {
    const bool texts = key == "globalstrings" || key == "globalintstrings";
    // Reals and points share one text. It is read as the two reals 1.5 and 2.0 for one key, and as
    // the single point (1.5, 2.0) for the other.
    const QString value = key == "globalints" ? QStringLiteral("4,-2,7")
                          : texts            ? QStringLiteral("first,second text")
                                             : QStringLiteral("1.5000000000000000,2.0000000000000000");
    SetValue(c, value, value);
    c.When = WrittenWhen::TabMode;
    // These lists are handed to the services and not kept in the configuration, so the check looks
    // at what ReaderTestServices recorded. The blank inside "second text" must survive, as only
    // the comma separates entries.
    c.Check = [key](CConfiguration&, const ReaderTestServices& services) {
      if (key == "globalints")
        return services.globalInts == std::vector<int>{4, -2, 7} ? QString() : QStringLiteral("global ints");
      if (key == "globaldoubles")
        return services.globalDoubles == std::vector<double>{1.5, 2.0} ? QString()
                                                                       : QStringLiteral("global reals");
      if (key == "globalpoints")
        return services.globalPoints == std::vector<std::pair<double, double>>{{1.5, 2.0}}
                   ? QString()
                   : QStringLiteral("global points");
      return services.globalStrings == QStringList{QStringLiteral("first"), QStringLiteral("second text")}
                 ? QString()
                 : QStringLiteral("global texts");
    };
  } else if (key == "textsize") {
    SetValue(c, QStringLiteral("2.25000000"), QStringLiteral("2.25000000"));
    // One number sets both width and height, so both are checked. 2.25 has an exact binary form
    // and can be compared with ==.
    c.Check = [](CConfiguration& configuration, const ReaderTestServices&) {
      const CFSize size = configuration.TextSettingsRecord.CharSize;
      return size.cx == 2.25 && size.cy == 2.25 ? QString() : QStringLiteral("size %1 x %2").arg(size.cx).arg(size.cy);
    };
  } else if (key == "textaspect") {
    SetValue(c, QStringLiteral("2.00000000"), QStringLiteral("2.00000000"));
    // The aspect is worked into the width, which becomes twice the height, while the stored aspect
    // stays at 1.0. This is the rule that CTextSettings::SetAspect follows for a size that is set.
    c.Check = [](CConfiguration& configuration, const ReaderTestServices&) {
      const CTextSettings& text = configuration.TextSettingsRecord;
      return text.CharSize.cx == 2.0 * text.CharSize.cy && text.Aspect == 1.0
                 ? QString()
                 : QStringLiteral("width %1, height %2").arg(text.CharSize.cx).arg(text.CharSize.cy);
    };
  } else if (key == "dimshowincheslessthanfoot") {
    SetValue(c, QStringLiteral("6"), QStringLiteral("6"));
    c.Expected = 6;
  } else if (key == "ditherltypeindex") {
    SetValue(c, QStringLiteral("5"), QStringLiteral("5"));
    c.Expected = 5;
  } else if (key == "rubberbandcolor") {
    // The number goes through the run's palette.
    const int number = OtherColorNumber(*GetConfiguration(), defaults.RubberbandColor, 1);
    SetValue(c, QString::number(number), QString::number(number));
    c.Expected = ColorIndexToRGB(number);
  } else if (key == "maintaindrawingorder") {
    // The line is read like any other but must leave 0 behind. Unchanged turns off the complaint
    // that the setting kept its value.
    c.Expected = 0;
    c.Unchanged = true;
  } else if (key == "wintabmode") {
    c.Written = QStringLiteral("WintabMode = 1;");
  } else if (key == "activeareall" || key == "activeareaur") {
    // The written form differs from the usual one: no blanks around the equals sign, seven
    // decimals and a command after the semicolon. The line to read stays the plain "1.5,2.5".
    c.Written = c.Key->Name + QStringLiteral("=1.5000000,2.5000000;<Cmd:AA>");
    const bool lower = key == "activeareall";
    c.Check = [lower](CConfiguration& configuration, const ReaderTestServices&) {
      const CFRect& area = configuration.ActiveArea;
      // Each key sets one corner: the first gives left and bottom, the other right and top. The
      // opposite corner is not checked.
      const bool right = lower ? area.left == 1.5 && area.bottom == 2.5 : area.right == 1.5 && area.top == 2.5;
      return right ? QString() : QStringLiteral("active area corner not set");
    };
  }
}

}  // namespace configkeycases

// One case for every key of the table, in table order.
inline std::vector<ConfigKeyCase> MakeConfigKeyCases(CConfiguration& defaults) {
  std::vector<ConfigKeyCase> cases;
  for (const ConfigKey& key : ConfigKeyTable()) {
    ConfigKeyCase c;
    // The loop variable must stay a reference, since the address of a copy would be invalid after
    // the loop step and useless for finding the table index.
    c.Key = &key;
    // The plain case has to come first, because AdjustSpecialCase reads Expected and replaces
    // Written only where there already is one.
    configkeycases::MakePlainCase(c, defaults);
    configkeycases::AdjustSpecialCase(c, defaults);
    cases.push_back(std::move(c));
  }
  return cases;
}

// The settings of every key, taken before and after a line, to find what changed.
inline std::vector<SettingValue> SnapshotSettings(CConfiguration& configuration) {
  std::vector<SettingValue> values;
  values.reserve(ConfigKeyTable().size());
  // A key without a setting still gets an entry, a constant 0, so that position i here always
  // belongs to key i of the table.
  for (const ConfigKey& key : ConfigKeyTable())
    values.push_back(key.Setting ? ReadSetting(*key.Setting, configuration) : SettingValue(0));
  return values;
}

// The configuration a case's line leaves in a fresh one, for a test that
// checks what is done with it afterwards and not the reading itself.
inline std::unique_ptr<CConfiguration> ReadConfigKeyCase(const ConfigKeyCase& c) {
  // Follows the same steps as RunConfigKeyCase, a fresh default configuration and Prepare before
  // the line, so both leave the setting in the same state.
  std::unique_ptr<CConfiguration> configuration = MakeDefaultConfiguration();
  if (c.Prepare)
    c.Prepare(*configuration);
  configuration->ReadSettingLine(c.Line);
  return configuration;
}

// Reads the case's line into a fresh configuration and checks it; an empty
// text when everything is right, else what went wrong.
inline QString RunConfigKeyCase(const ConfigKeyCase& c, const ReaderTestServices& services) {
  // The services passed in should be the ones installed at the time, for example through
  // ConfigKeyCaseScope, as the checks look for what the reader handed to them. A fresh
  // configuration per case keeps the cases independent of each other.
  std::unique_ptr<CConfiguration> configuration = MakeDefaultConfiguration();
  if (c.Prepare)
    c.Prepare(*configuration);
  // Taken after Prepare, so that the flags it sets are not counted as changes made by the line.
  const std::vector<SettingValue> before = SnapshotSettings(*configuration);
  configuration->ReadSettingLine(c.Line);
  const std::vector<SettingValue> after = SnapshotSettings(*configuration);

  QStringList problems;
  const ConfigKey& key = *c.Key;
  // An expected value is ignored for a key without a setting; such a key is judged by its Check
  // and by the search for unwanted changes.
  if (c.Expected && key.Setting) {
    const SettingValue stored = ReadSetting(*key.Setting, *configuration);
    if (!SameSettingValue(stored, *c.Expected))
      problems << QStringLiteral("stored %1, want %2").arg(SettingValueText(stored), SettingValueText(*c.Expected));
    // The distance from the start of the table gives the key's position, which is also its
    // position in the snapshots.
    const size_t index = size_t(&key - ConfigKeyTable().data());
    // Guards the case itself: if the chosen value equalled the factory value, the comparison above
    // would pass even when the reader ignored the line.
    if (!c.Unchanged && SameSettingValue(before[index], stored))
      problems << QStringLiteral("the setting kept its value %1").arg(SettingValueText(stored));
  }
  if (c.Check) {
    const QString problem = c.Check(*configuration, services);
    if (!problem.isEmpty())
      problems << problem;
  }

  // Nothing else may change but the key's own setting, its second names and
  // the settings the case names.
  std::set<const void*> allowed;
  if (key.Setting)
    allowed.insert(SettingIdentity(*key.Setting, *configuration));
  for (const SettingRef& setting : c.AlsoChanges)
    allowed.insert(SettingIdentity(setting, *configuration));
  const std::vector<ConfigKey>& table = ConfigKeyTable();
  // Every setting in the table is compared, so a side effect is found even if the case does not
  // know of it. When the current layer is read, the hatch layer changes too and passes only
  // because AlsoChanges names it.
  for (size_t i = 0; i < table.size(); ++i) {
    if (!table[i].Setting || SameSettingValue(before[i], after[i]))
      continue;
    // The test goes by address and not by key name, so a second name that reaches the same setting
    // is accepted without being listed.
    if (!allowed.count(SettingIdentity(*table[i].Setting, *configuration)))
      problems << QStringLiteral("%1 changed from %2 to %3")
                      .arg(table[i].Name, SettingValueText(before[i]), SettingValueText(after[i]));
  }
  // All problems of a case are reported together, and an empty list joins to the empty text that
  // means success.
  return problems.join(QStringLiteral("; "));
}
