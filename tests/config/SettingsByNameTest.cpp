// Settings by name: registration (first wins, keys without case and blanks,
// only the configuration's own storage), the type codes the writers register,
// and reading and setting a value by its key.
#include "config/SettingsByName.h"

#include "WriterTestSupport.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SettingsByNameTest : public ::testing::Test {
protected:
  CConfiguration configuration;
  QString out;
};

TEST_F(SettingsByNameTest, FirstRegistrationWinsAndKeysIgnoreCaseAndBlanks) {
  const int first = configuration.RegisterSettingVariable(" AutoSave ", &configuration.AutoSave, CVAR_BOOL);
  const int again = configuration.RegisterSettingVariable("AUTOSAVE", &configuration.SnapBox, CVAR_INT);
  EXPECT_EQ(first, again);
  ASSERT_EQ(1u, configuration.SettingVariables.size());

  for (const char* name : {"AutoSave", "autosave", "AUTOSAVE", "  AutoSave\t"}) {
    const CVar& entry = configuration.FindSettingVariable(name);
    EXPECT_EQ(QStringLiteral("autosave"), entry.Key) << name;
    EXPECT_EQ(&configuration.AutoSave, entry.Address) << name;
    EXPECT_EQ(CVAR_BOOL, configuration.GetSettingVariableType(name)) << name;
  }
}

TEST_F(SettingsByNameTest, UnknownKeysAndForeignStorageAreNotFound) {
  EXPECT_EQ(CVAR_NOT_FOUND, configuration.GetSettingVariableType("AutoSave"));  // empty map

  int outside = 0;
  EXPECT_EQ(-1, configuration.RegisterSettingVariable("Outside", &outside, CVAR_INT));
  const CVar& entry = configuration.FindSettingVariable("Outside");
  EXPECT_TRUE(entry.Key.isEmpty());
  EXPECT_EQ(nullptr, entry.Address);
  EXPECT_EQ(CVAR_NOT_FOUND, entry.Type);
  EXPECT_TRUE(configuration.SettingVariables.empty());
}

TEST_F(SettingsByNameTest, WritersRegisterTheirTypeCodes) {
  configuration.InitDefaultPalette();
  configuration.WriteIntSetting(out, "CursorSize", &configuration.CursorSize, "");
  configuration.WriteColorSetting(out, "CursorColor", &configuration.CursorColor, "");
  configuration.WriteBoolSetting(out, "SnapBox", &configuration.SnapBox, "");
  configuration.WriteDoubleSetting(out, "Tolerance", &configuration.Tolerance, "");
  configuration.WritePreciseDoubleSetting(out, "FloatEqualTol", &configuration.FloatEqualTol, "");
  configuration.WriteStringSetting(out, "HatchName", &configuration.HatchName, "");
  configuration.WriteCharSetting(out, "PolygonCenter", &configuration.PolygonCenter, "");
  configuration.WriteAngleSetting(out, "OrthoAngle", &configuration.OrthoAngle, "");
  configuration.WriteDistSetting(out, "GridSizeX", &configuration.GridSizeX, "");
  configuration.WriteTextSetting(out, "DimFont", configuration.DimSettingsRecord.DimFont,
                                 DimSettings::kFontSize, "");
  configuration.WriteIntValue(out, "DimLayer", -1, "");
  configuration.WriteDoubleValue(out, "TextAspect", 1.0, "");
  configuration.WriteStringValue(out, "LayerStatus", "1", "");

  const struct {
    const char* key;
    int type;
  } expected[] = {{"CursorSize", 0},    {"CursorColor", 0}, {"SnapBox", 1},       {"Tolerance", 4},
                  {"FloatEqualTol", 4}, {"HatchName", 3},   {"PolygonCenter", 5}, {"OrthoAngle", 6},
                  {"GridSizeX", 8},     {"DimFont", 9},     {"DimLayer", 10},     {"TextAspect", 10},
                  {"LayerStatus", 10}};
  for (const auto& test : expected)
    EXPECT_EQ(test.type, configuration.GetSettingVariableType(test.key)) << test.key;
  EXPECT_EQ(DimSettings::kFontSize, configuration.FindSettingVariable("DimFont").Capacity);
  // Colours are reached as their stored RGB value.
  EXPECT_EQ(&configuration.CursorColor, configuration.FindSettingVariable("CursorColor").Address);
}

TEST_F(SettingsByNameTest, SettingFromTextFollowsTheTypeCode) {
  configuration.Unit = 2;  // feet
  configuration.UnitScale = 1.0;
  configuration.WriteBoolSetting(out, "OrthoMode", &configuration.OrthoMode, "");
  configuration.WriteIntSetting(out, "CursorSize", &configuration.CursorSize, "");
  configuration.WriteAngleSetting(out, "OrthoAngle", &configuration.OrthoAngle, "");
  configuration.WriteDistSetting(out, "GridSizeX", &configuration.GridSizeX, "");
  configuration.WriteDoubleSetting(out, "Tolerance", &configuration.Tolerance, "");
  configuration.WriteStringSetting(out, "HatchName", &configuration.HatchName, "");
  configuration.WriteCharSetting(out, "PolygonCenter", &configuration.PolygonCenter, "");

  EXPECT_EQ(0, configuration.SetSettingFromText("NoSuchKey", "1", 1));

  configuration.OrthoMode = 0;
  EXPECT_EQ(1, configuration.SetSettingFromText(" ORTHOMODE ", " 2 ", 0));
  EXPECT_EQ(1, configuration.OrthoMode);
  configuration.SetSettingFromText("OrthoMode", "2", 0);
  EXPECT_EQ(0, configuration.OrthoMode);
  for (const char* word : {"true", "YES", "1", "On"}) {
    configuration.OrthoMode = 0;
    configuration.SetSettingFromText("OrthoMode", word, 0);
    EXPECT_EQ(1, configuration.OrthoMode) << word;
  }
  for (const char* word : {"0", "false", "off"}) {
    configuration.OrthoMode = 1;
    configuration.SetSettingFromText("OrthoMode", word, 0);
    EXPECT_EQ(0, configuration.OrthoMode) << word;
  }

  configuration.SetSettingFromText("CursorSize", "12abc", 0);
  EXPECT_EQ(12, configuration.CursorSize);
  configuration.SetSettingFromText("OrthoAngle", "90", 0);
  EXPECT_DOUBLE_EQ(M_PI / 2, configuration.OrthoAngle);
  configuration.SetSettingFromText("GridSizeX", "12", 0);
  EXPECT_DOUBLE_EQ(144.0, configuration.GridSizeX);
  configuration.SetSettingFromText("Tolerance", "0.5", 0);
  EXPECT_DOUBLE_EQ(0.5, configuration.Tolerance);
  configuration.SetSettingFromText("HatchName", "BRICK", 0);
  EXPECT_EQ(QStringLiteral("BRICK"), configuration.HatchName);
  configuration.PolygonCenter = 'C';
  EXPECT_EQ(1, configuration.SetSettingFromText("PolygonCenter", "", 0));
  EXPECT_EQ('C', configuration.PolygonCenter);
  configuration.SetSettingFromText("PolygonCenter", "Side", 0);
  EXPECT_EQ('S', configuration.PolygonCenter);
}

TEST_F(SettingsByNameTest, CharacterArrayIsCutToItsField) {
  configuration.WriteTextSetting(out, "DimFont", configuration.DimSettingsRecord.DimFont,
                                 DimSettings::kFontSize, "");
  // The field after the font name must survive a long text.
  const int tolerance = configuration.DimSettingsRecord.TextTol = 3;
  EXPECT_EQ(1, configuration.SetSettingFromText("DimFont", QString(100, QLatin1Char('W')), 0));
  EXPECT_EQ(QString(DimSettings::kFontSize - 1, QLatin1Char('W')),
            configuration.DimSettingsRecord.GetFontName());
  EXPECT_EQ(tolerance, configuration.DimSettingsRecord.TextTol);
  configuration.SetSettingFromText("DimFont", "MAIN", 0);
  EXPECT_EQ(QStringLiteral("MAIN"), configuration.DimSettingsRecord.GetFontName());
}

TEST_F(SettingsByNameTest, SettingFromNumber) {
  configuration.Unit = 3;  // millimetres
  configuration.UnitScale = 1.0;
  configuration.WriteBoolSetting(out, "OrthoMode", &configuration.OrthoMode, "");
  configuration.WriteIntSetting(out, "CursorSize", &configuration.CursorSize, "");
  configuration.WriteAngleSetting(out, "OrthoAngle", &configuration.OrthoAngle, "");
  configuration.WriteDistSetting(out, "GridSizeX", &configuration.GridSizeX, "");
  configuration.WriteStringSetting(out, "HatchName", &configuration.HatchName, "");

  configuration.OrthoMode = 1;
  EXPECT_EQ(1, configuration.SetSettingFromNumber("OrthoMode", 2.7, 0));
  EXPECT_EQ(0, configuration.OrthoMode);
  configuration.SetSettingFromNumber("OrthoMode", 1.0, 0);
  EXPECT_EQ(1, configuration.OrthoMode);
  configuration.SetSettingFromNumber("CursorSize", -7.9, 0);
  EXPECT_EQ(-7, configuration.CursorSize);
  configuration.SetSettingFromNumber("CursorSize", 1e300, 0);
  EXPECT_EQ(2147483647, configuration.CursorSize);
  configuration.SetSettingFromNumber("OrthoAngle", 180.0, 0);
  EXPECT_DOUBLE_EQ(M_PI, configuration.OrthoAngle);
  configuration.SetSettingFromNumber("GridSizeX", 25.4, 0);
  EXPECT_NEAR(1.0, configuration.GridSizeX, 1e-12);

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  QString refusal;
  EXPECT_EQ(0, configuration.SetSettingFromNumber("HatchName", 1.0, 1, &refusal));
  EXPECT_EQ(QStringLiteral("Unknown type: HatchName"), refusal);
  refusal.clear();
  EXPECT_EQ(0, configuration.SetSettingFromNumber("HatchName", 1.0, 0, &refusal));
  EXPECT_TRUE(refusal.isEmpty()) << "told only when asked to report";
  EXPECT_EQ(0, configuration.SetSettingFromNumber("NoSuchKey", 1.0, 1, &refusal));
  EXPECT_TRUE(refusal.isEmpty());
  EXPECT_TRUE(boxes.Shown().empty()) << "the caller shows it";
}

TEST_F(SettingsByNameTest, ReadingByName) {
  writertest::FakeServices services;
  configuration.Unit = 2;
  configuration.UnitScale = 1.0;
  configuration.WriteAngleSetting(out, "OrthoAngle", &configuration.OrthoAngle, "");
  configuration.WriteDistSetting(out, "GridSizeX", &configuration.GridSizeX, "");
  configuration.WriteBoolSetting(out, "OrthoMode", &configuration.OrthoMode, "");
  configuration.WriteStringSetting(out, "HatchName", &configuration.HatchName, "");

  configuration.SetSettingFromText("OrthoAngle", "90", 0);
  EXPECT_EQ(QString(), configuration.GetSettingText("orthoangle"));
  EXPECT_NEAR(90.0, services.lastValue, 1e-9);
  configuration.GridSizeX = 24.0;
  EXPECT_EQ(QString(), configuration.GetSettingText("GridSizeX"));
  EXPECT_NEAR(2.0, services.lastValue, 1e-12);
  configuration.OrthoMode = 2;
  EXPECT_EQ(QStringLiteral("2"), configuration.GetSettingText("OrthoMode"));
  EXPECT_EQ(2.0, services.lastValue);
  configuration.HatchName = "SHAKES1";
  EXPECT_EQ(QStringLiteral("SHAKES1"), configuration.GetSettingText("HatchName"));
  EXPECT_EQ(QStringLiteral("SHAKES1"), services.lastString);

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  QString refusal;
  EXPECT_EQ(QStringLiteral("__Unknown__"), configuration.GetSettingText("Missing", &refusal));
  EXPECT_EQ(QStringLiteral("Variable name not found: Missing"), refusal);
  EXPECT_TRUE(boxes.Shown().empty()) << "the caller shows it";
}

}  // namespace
