// The reader's key table: its size and lookup, every key read from a line
// into a fresh configuration, and the keys a drawing's own settings may set.
#include "config/ConfigKeyTable.h"

#include "ConfigKeyCases.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

TEST(ConfigKeyTable, HoldsEveryKeyOnceAndFindsItInLowerCase) {
  const std::vector<ConfigKey>& table = ConfigKeyTable();
  // The 834 keys of the configuration file, and "GlobalStrings", the name under
  // which the drawing half stores the macro processor's global texts.
  EXPECT_EQ(table.size(), 835u);

  QSet<QString> names;
  for (const ConfigKey& key : table) {
    const QString lower = key.Name.toLower();
    EXPECT_FALSE(names.contains(lower)) << lower.toStdString();
    names.insert(lower);
    EXPECT_EQ(FindConfigKey(lower), &key) << lower.toStdString();
    const bool needsSetting = key.Kind != ConfigKeyKind::Ignored && key.Kind != ConfigKeyKind::List;
    if (needsSetting && !key.Handler) {
      EXPECT_TRUE(key.Setting.has_value()) << lower.toStdString();
    }
    if (key.Kind == ConfigKeyKind::Folder) {
      EXPECT_TRUE(key.Setting.has_value()) << lower.toStdString();
    }
  }
  EXPECT_EQ(FindConfigKey(QStringLiteral("SnapBox")), nullptr);  // the reader lower-cases first
  EXPECT_EQ(FindConfigKey(QStringLiteral("snapbox ")), nullptr);
}

// One generated case per key: a line holding a value other than the factory
// one changes the key's setting as its kind says and nothing else.
TEST(ConfigKeyTable, EveryKeyReadsItsValueIntoAFreshConfiguration) {
  ReaderTestServices services;
  ConfigKeyCaseScope scope(services);
  std::unique_ptr<CConfiguration> defaults = MakeDefaultConfiguration();
  const std::vector<ConfigKeyCase> cases = MakeConfigKeyCases(*defaults);
  ASSERT_EQ(cases.size(), ConfigKeyTable().size());

  int checked = 0;
  for (const ConfigKeyCase& c : cases) {
    const QString problem = RunConfigKeyCase(c, services);
    EXPECT_TRUE(problem.isEmpty()) << c.Line.toStdString() << ": " << problem.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 835);
}

// The writers name each setting independently of the reader: a key that both
// know must reach the same member.
TEST(ConfigKeyTable, KeysReachTheSettingsTheWritersRegisterUnderTheirNames) {
  ReaderTestServices services;
  ConfigKeyCaseScope scope(services);
  std::unique_ptr<CConfiguration> configuration = MakeDefaultConfiguration();
  QString text;
  configuration->WriteSystemSettings(text);
  configuration->m_tabSettingsMode = 1;
  configuration->WriteDrawingSettings(text);
  configuration->m_tabSettingsMode = 0;

  int compared = 0;
  for (const ConfigKey& key : ConfigKeyTable()) {
    const CVar& named = configuration->FindSettingVariable(key.Name);
    if (!key.Setting || named.Type == CVAR_NOT_FOUND)
      continue;
    EXPECT_EQ(named.Address, SettingIdentity(*key.Setting, *configuration)) << key.Name.toStdString();
    ++compared;
  }
  EXPECT_GT(compared, 700);
}

// A key read with other capitals and blanks reaches the same setting.
TEST(ConfigKeyTable, KeysMatchWithoutRegardToCase) {
  ReaderTestServices services;
  ConfigKeyCaseScope scope(services);
  std::unique_ptr<CConfiguration> configuration = MakeDefaultConfiguration();
  for (const char* line : {"Tolerance=0.2", "Tolerance = 0.3", "  TOLERANCE   =  0.4   ; description"}) {
    configuration->ReadSettingLine(QString::fromLatin1(line));
    EXPECT_DOUBLE_EQ(configuration->Tolerance, ToDouble(QString::fromLatin1(line).section('=', 1)))
        << line;
  }
}

TEST(ConfigKeyTable, ProgramWideKeysNeverBelongToTheDrawingHalf) {
  for (const char* name :
       {"drawingpath", "componentpath", "cfgpath", "hatchpath", "fontpath", "plotpath", "incsavepath",
        "autosavepath", "backuppath", "versioncontrolpath", "admincfgname", "loadadmincfg", "linetypefile",
        "menuname", "maxlayers", "savetooriginalfolder", "networkoffline", "videomenu", "digmenuname"}) {
    const ConfigKey* key = FindConfigKey(QString::fromLatin1(name));
    ASSERT_NE(key, nullptr) << name;
    EXPECT_FALSE(key->Has(kDrawingHalf)) << name;
  }
  for (const ConfigKey& key : ConfigKeyTable()) {
    if (key.Kind == ConfigKeyKind::Folder) {
      EXPECT_FALSE(key.Has(kDrawingHalf)) << key.Name.toStdString();
    }
  }
  // Older names of drawing settings count as the names written today.
  for (const char* name : {"color", "layer", "width", "dimboldtext", "resortlayouttabs", "globalintstrings"})
    EXPECT_TRUE(FindConfigKey(QString::fromLatin1(name))->Has(kDrawingHalf)) << name;
}

// The flags follow what the drawing-settings writer really writes.
TEST(ConfigKeyTable, DrawingHalfKeysAreTheKeysTheDrawingWriterWrites) {
  ReaderTestServices services;
  ConfigKeyCaseScope scope(services);
  std::unique_ptr<CConfiguration> configuration = MakeDefaultConfiguration();
  QSet<QString> written;
  for (int tabMode : {0, 1}) {
    configuration->m_tabSettingsMode = tabMode;
    QString text;
    configuration->WriteDrawingSettings(text);
    static const QRegularExpression kKeyPattern(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\s*="),
                                                QRegularExpression::MultilineOption);
    for (auto match = kKeyPattern.globalMatch(text); match.hasNext();)
      written.insert(match.next().captured(1).toLower());
  }
  configuration->m_tabSettingsMode = 0;

  for (const QString& key : written) {
    const ConfigKey* entry = FindConfigKey(key);
    if (!entry || key == "drawingpath" || key == "savetooriginalfolder")
      continue;  // prefix keys and lines no reader takes; folders never come from a drawing
    EXPECT_TRUE(entry->Has(kDrawingHalf)) << key.toStdString();
  }
  for (const ConfigKey& entry : ConfigKeyTable()) {
    const QString key = entry.Name.toLower();
    if (!entry.Has(kDrawingHalf) || written.contains(key))
      continue;
    const bool olderName = configkeycases::KeysNotWrittenBack().contains(key);
    EXPECT_TRUE(olderName) << key.toStdString() << " is marked but not written";
  }
}

}  // namespace
