// The system half: golden texts from the factory settings with and without
// descriptions, and the blocks that depend on descriptions, the digitizer,
// the surveying commands and the full save.
#include "WriterTestSupport.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace {

using writertest::LinesStartingWith;

// Renders the system settings block to a string from a freshly defaulted configuration and checks
// the result against golden files, single lines and the order of blocks. SetUp runs once the
// members exist, so the registry scope is in place before the key is written and the defaults are
// built. The tests go through Write, which sets the description switch for one call and puts it
// back to 0. Blocks that depend on outside services appear only while a FakeServices object lives
// in the test body.
class SystemSettingsWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
    m_configuration = writertest::MakeDefaults();
  }

  QString Write(int descriptions) {
    QString out;
    m_configuration->WriteDescriptions = descriptions;
    m_configuration->WriteSystemSettings(out);
    m_configuration->WriteDescriptions = 0;
    return out;
  }

  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  std::unique_ptr<CConfiguration> m_configuration;
};

TEST_F(SystemSettingsWriterTest, DefaultsMatchTheGoldenTexts) {
  // Folder names are replaced while the text is still a QString; only then is it encoded with CR
  // LF. The assertions inside ExpectGolden return from that helper alone, so the plain text is
  // compared even if the described one fails.
  writertest::ExpectGolden("system-described.cfg",
                           writertest::StoredForm(writertest::Normalised(Write(1), *m_configuration)));
  writertest::ExpectGolden("system-plain.cfg",
                           writertest::StoredForm(writertest::Normalised(Write(0), *m_configuration)));
}

TEST_F(SystemSettingsWriterTest, DescriptionsOffDropsDescribedTitlesAndDescriptions) {
  const QString plain = Write(0);
  const QString described = Write(1);
  // The line breaks around each title make it match a whole line, so the same words inside a
  // description don't count.
  for (const char* title : {"\n;;** DWG Conversion **\n", "\n;;** File Paths **\n", "\n;Layers\n",
                            "\n;Printing\n", "\n;Warnings/Messages\n", "\n;;** Messages **\n",
                            "\n;Advanced\n", "\n;;** Layout Tabs **\n", "\n;Tessaline\n"}) {
    EXPECT_FALSE(plain.contains(QString::fromLatin1(title))) << title;
    EXPECT_TRUE(described.contains(QString::fromLatin1(title))) << title;
  }
  for (const char* title :
       {"\n;AutoSave/Incremental Save\n", "\n;Miscellaneous\n", "\n;- Last Print Settings\n"})
    EXPECT_TRUE(plain.contains(QString::fromLatin1(title))) << title;
  // Without descriptions nothing may follow the closing semicolon of a setting line; comment lines
  // and empty lines are exempt.
  for (const QString& line : plain.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QLatin1Char(';')) && !line.isEmpty()) {
      EXPECT_TRUE(line.endsWith(QLatin1Char(';'))) << line.toStdString();
    }
  }
  // Comparing the whole list also proves that exactly one line starts with the key.
  EXPECT_EQ(QStringList{"AreaPrefixText = Area:;"}, LinesStartingWith(plain, "AreaPrefixText"));
  EXPECT_EQ(QStringList{"AcrePrefixText =;"}, LinesStartingWith(plain, "AcrePrefixText"));
  EXPECT_EQ(QStringList{"WarningXRefsNotFound = 2;"}, LinesStartingWith(plain, "WarningXRefsNotFound"));
  EXPECT_EQ(QStringList{"WarningShowDWGReport = TRUE;"}, LinesStartingWith(plain, "WarningShowDWGReport"));
  EXPECT_EQ(QStringList{"WarningObjectNotFound = 3;"}, LinesStartingWith(plain, "WarningObjectNotFound"));
}

TEST_F(SystemSettingsWriterTest, DigitizerBlockOnlyWithAMenuList) {
  writertest::FakeServices services;
  EXPECT_FALSE(Write(1).contains(QStringLiteral("WintabMode")));
  // The type lookup depends on what has been written: TraceMode is unknown while its block is left
  // out, and becomes CVAR_BOOL after the writes below.
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration->GetSettingVariableType("TraceMode"));

  services.digitizer = true;
  m_configuration->DigitizerMode = 1;
  m_configuration->DigitizerAutoMode = 1;
  m_configuration->ActiveArea = CFRect(CFPoint(1.0, 2.0), CFPoint(11.0, 8.5));
  for (int descriptions : {0, 1}) {
    const QString out = Write(descriptions);
    EXPECT_EQ(descriptions == 1, out.contains(QStringLiteral("\n;Digitizers\n")));
    // The command mark stays on the area lines in both passes, so it doesn't count as a
    // description.
    EXPECT_EQ(QStringList{"ActiveAreaLL=1.0000000,2.0000000;<Cmd:AA>"},
              LinesStartingWith(out, "ActiveAreaLL"));
    EXPECT_EQ(QStringList{"ActiveAreaUR=11.0000000,8.5000000;<Cmd:AA>"},
              LinesStartingWith(out, "ActiveAreaUR"));
    EXPECT_TRUE(out.contains(QStringLiteral("WintabMode = 2;")));
    EXPECT_TRUE(out.contains(QStringLiteral("\nDigMenuName =;")));
    EXPECT_TRUE(out.contains(QStringLiteral("DigMenuName =;     <Cmd:DM,L>\nDigitizerMenu1 = 1,2,3")) ||
                descriptions == 0);
  }
  EXPECT_EQ(CVAR_BOOL, m_configuration->GetSettingVariableType("TraceMode"));
  // Written from a value computed for the line, so not reachable by name.
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration->GetSettingVariableType("WintabMode"));
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration->GetSettingVariableType("ActiveAreaLL"));
}

TEST_F(SystemSettingsWriterTest, HiddenSurveyCommandsLeaveOutTheirBlock) {
  // The key changes after SetUp has built the configuration, so this passes only if the writer
  // looks at it later than that.
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0);
  const QString out = Write(1);
  EXPECT_FALSE(out.contains(QStringLiteral("DuplicatePtNumberOption")));
  EXPECT_FALSE(out.contains(QStringLiteral("\n;Tessaline\n")));
}

TEST_F(SystemSettingsWriterTest, FieldToFinishKeysOnlyWhenAsked) {
  writertest::FakeServices services;
  // The fake would supply the block, so its absence here comes from the configuration's switch,
  // which the factory settings leave off.
  EXPECT_FALSE(Write(1).contains(QStringLiteral(";Field to Finish")));
  m_configuration->IncludeFieldToFinishKeys = 1;
  const QString out = Write(1);
  // After the seed-area keys, before the layers.
  EXPECT_LT(out.indexOf(QStringLiteral("AcreDecimalValue")), out.indexOf(QStringLiteral(";Field to Finish")));
  EXPECT_LT(out.indexOf(QStringLiteral(";Field to Finish")), out.indexOf(QStringLiteral("MaxLayers")));
}

}  // namespace
