// Settings by name: registration (first wins, keys without case and blanks,
// only the configuration's own storage), the type codes the writers register,
// and reading and setting a value by its key.
#include "config/SettingsByName.h"

#include "WriterTestSupport.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tests call the writers mainly for a side effect: writing a setting also registers its key,
// address and type. The text collected in m_out is not checked.
class SettingsByNameTest : public ::testing::Test {
protected:
  CConfiguration m_configuration;
  QString m_out;
};

TEST_F(SettingsByNameTest, FirstRegistrationWinsAndKeysIgnoreCaseAndBlanks) {
  // The blanks around the key are dropped and its letters made small before it is stored, which is
  // why the entry's key reads "autosave" below.
  const int first =
      m_configuration.RegisterSettingVariable(" AutoSave ", &m_configuration.AutoSave, CVAR_BOOL);
  // A different address and type under the same key: neither may replace the first entry, and the
  // caller gets the first entry's number back.
  const int again = m_configuration.RegisterSettingVariable("AUTOSAVE", &m_configuration.SnapBox, CVAR_INT);
  EXPECT_EQ(first, again);
  ASSERT_EQ(1u, m_configuration.SettingVariables.size());

  for (const char* name : {"AutoSave", "autosave", "AUTOSAVE", "  AutoSave\t"}) {
    const CVar& entry = m_configuration.FindSettingVariable(name);
    EXPECT_EQ(QStringLiteral("autosave"), entry.Key) << name;
    EXPECT_EQ(&m_configuration.AutoSave, entry.Address) << name;
    EXPECT_EQ(CVAR_BOOL, m_configuration.GetSettingVariableType(name)) << name;
  }
}

TEST_F(SettingsByNameTest, UnknownKeysAndForeignStorageAreNotFound) {
  // Asked before anything is registered, to show that a key exists only once it has been
  // registered or written.
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration.GetSettingVariableType("AutoSave"));  // empty map

  // A local variable lies outside the configuration object, so its address must be refused. The
  // result is -1 and nothing is stored.
  int outside = 0;
  EXPECT_EQ(-1, m_configuration.RegisterSettingVariable("Outside", &outside, CVAR_INT));
  // A failed search still returns a reference, to an entry with an empty key, a null address and
  // CVAR_NOT_FOUND. Callers have to test one of these before using the address.
  const CVar& entry = m_configuration.FindSettingVariable("Outside");
  EXPECT_TRUE(entry.Key.isEmpty());
  EXPECT_EQ(nullptr, entry.Address);
  EXPECT_EQ(CVAR_NOT_FOUND, entry.Type);
  // Covers the searches as well as the refused registration: looking up an unknown key must not
  // add an empty entry.
  EXPECT_TRUE(m_configuration.SettingVariables.empty());
}

TEST_F(SettingsByNameTest, WritersRegisterTheirTypeCodes) {
  // The colour writer below needs the palette to turn the RGB value into a number.
  m_configuration.InitDefaultPalette();
  m_configuration.WriteIntSetting(m_out, "CursorSize", &m_configuration.CursorSize, "");
  m_configuration.WriteColorSetting(m_out, "CursorColor", &m_configuration.CursorColor, "");
  m_configuration.WriteBoolSetting(m_out, "SnapBox", &m_configuration.SnapBox, "");
  m_configuration.WriteDoubleSetting(m_out, "Tolerance", &m_configuration.Tolerance, "");
  m_configuration.WritePreciseDoubleSetting(m_out, "FloatEqualTol", &m_configuration.FloatEqualTol, "");
  m_configuration.WriteStringSetting(m_out, "HatchName", &m_configuration.HatchName, "");
  m_configuration.WriteCharSetting(m_out, "PolygonCenter", &m_configuration.PolygonCenter, "");
  m_configuration.WriteAngleSetting(m_out, "OrthoAngle", &m_configuration.OrthoAngle, "");
  m_configuration.WriteDistSetting(m_out, "GridSizeX", &m_configuration.GridSizeX, "");
  m_configuration.WriteTextSetting(m_out, "DimFont", m_configuration.DimSettingsRecord.DimFont,
                                   DimSettings::kFontSize, "");
  // The value-only writers register too, but all three get the one code 10, whatever the kind of
  // value, since there is no field of the configuration behind the call.
  m_configuration.WriteIntValue(m_out, "DimLayer", -1, "");
  m_configuration.WriteDoubleValue(m_out, "TextAspect", 1.0, "");
  m_configuration.WriteStringValue(m_out, "LayerStatus", "1", "");

  // The codes are given as plain numbers, so renumbering the constants would fail here. Colours
  // share code 0 with integers, and both kinds of real share code 4.
  const struct {
    const char* key;
    int type;
  } expected[] = {{"CursorSize", 0},    {"CursorColor", 0}, {"SnapBox", 1},       {"Tolerance", 4},
                  {"FloatEqualTol", 4}, {"HatchName", 3},   {"PolygonCenter", 5}, {"OrthoAngle", 6},
                  {"GridSizeX", 8},     {"DimFont", 9},     {"DimLayer", 10},     {"TextAspect", 10},
                  {"LayerStatus", 10}};
  for (const auto& test : expected)
    EXPECT_EQ(test.type, m_configuration.GetSettingVariableType(test.key)) << test.key;
  // The array's size is kept with the entry, because setting the text later has only the key to go
  // by.
  EXPECT_EQ(DimSettings::kFontSize, m_configuration.FindSettingVariable("DimFont").Capacity);
  // Colours are reached as their stored RGB value.
  EXPECT_EQ(&m_configuration.CursorColor, m_configuration.FindSettingVariable("CursorColor").Address);
}

TEST_F(SettingsByNameTest, SettingFromTextFollowsTheTypeCode) {
  m_configuration.Unit = 2;  // feet
  // A scale of 1.0 leaves the unit as the only factor in the length conversion.
  m_configuration.UnitScale = 1.0;
  // These calls come first because SetSettingFromText finds a key only after it has been
  // registered.
  m_configuration.WriteBoolSetting(m_out, "OrthoMode", &m_configuration.OrthoMode, "");
  m_configuration.WriteIntSetting(m_out, "CursorSize", &m_configuration.CursorSize, "");
  m_configuration.WriteAngleSetting(m_out, "OrthoAngle", &m_configuration.OrthoAngle, "");
  m_configuration.WriteDistSetting(m_out, "GridSizeX", &m_configuration.GridSizeX, "");
  m_configuration.WriteDoubleSetting(m_out, "Tolerance", &m_configuration.Tolerance, "");
  m_configuration.WriteStringSetting(m_out, "HatchName", &m_configuration.HatchName, "");
  m_configuration.WriteCharSetting(m_out, "PolygonCenter", &m_configuration.PolygonCenter, "");

  EXPECT_EQ(0, m_configuration.SetSettingFromText("NoSuchKey", "1", 1));

  m_configuration.OrthoMode = 0;
  // The value 2 means toggle and is not stored as 2: the first call turns 0 into 1 and the next
  // turns 1 into 0. Blanks around key and value are ignored.
  EXPECT_EQ(1, m_configuration.SetSettingFromText(" ORTHOMODE ", " 2 ", 0));
  EXPECT_EQ(1, m_configuration.OrthoMode);
  m_configuration.SetSettingFromText("OrthoMode", "2", 0);
  EXPECT_EQ(0, m_configuration.OrthoMode);
  for (const char* word : {"true", "YES", "1", "On"}) {
    // Starts from the opposite value for each word, so a word that was not understood would leave
    // 0 and fail. The loop for the off words starts from 1 for the same reason.
    m_configuration.OrthoMode = 0;
    m_configuration.SetSettingFromText("OrthoMode", word, 0);
    EXPECT_EQ(1, m_configuration.OrthoMode) << word;
  }
  for (const char* word : {"0", "false", "off"}) {
    m_configuration.OrthoMode = 1;
    m_configuration.SetSettingFromText("OrthoMode", word, 0);
    EXPECT_EQ(0, m_configuration.OrthoMode) << word;
  }

  // The leading digits are used and the rest is dropped, without an error.
  m_configuration.SetSettingFromText("CursorSize", "12abc", 0);
  EXPECT_EQ(12, m_configuration.CursorSize);
  m_configuration.SetSettingFromText("OrthoAngle", "90", 0);
  EXPECT_DOUBLE_EQ(M_PI / 2, m_configuration.OrthoAngle);
  // Lengths arrive in the display unit and are stored in inches: 12 feet become 144.
  m_configuration.SetSettingFromText("GridSizeX", "12", 0);
  EXPECT_DOUBLE_EQ(144.0, m_configuration.GridSizeX);
  m_configuration.SetSettingFromText("Tolerance", "0.5", 0);
  EXPECT_DOUBLE_EQ(0.5, m_configuration.Tolerance);
  m_configuration.SetSettingFromText("HatchName", "BRICK", 0);
  EXPECT_EQ(QStringLiteral("BRICK"), m_configuration.HatchName);
  m_configuration.PolygonCenter = 'C';
  // An empty text counts as success for a character setting but leaves the old character. From a
  // longer text the first character is taken.
  EXPECT_EQ(1, m_configuration.SetSettingFromText("PolygonCenter", "", 0));
  EXPECT_EQ('C', m_configuration.PolygonCenter);
  m_configuration.SetSettingFromText("PolygonCenter", "Side", 0);
  EXPECT_EQ('S', m_configuration.PolygonCenter);
}

TEST_F(SettingsByNameTest, CharacterArrayIsCutToItsField) {
  // Registers the array together with its capacity, which is what limits the copy below.
  m_configuration.WriteTextSetting(m_out, "DimFont", m_configuration.DimSettingsRecord.DimFont,
                                   DimSettings::kFontSize, "");
  // The field after the font name must survive a long text.
  const int tolerance = m_configuration.DimSettingsRecord.TextTol = 3;
  // The 100 characters are cut to one less than the field size, which leaves room for the closing
  // zero.
  EXPECT_EQ(1, m_configuration.SetSettingFromText("DimFont", QString(100, QLatin1Char('W')), 0));
  EXPECT_EQ(QString(DimSettings::kFontSize - 1, QLatin1Char('W')),
            m_configuration.DimSettingsRecord.GetFontName());
  EXPECT_EQ(tolerance, m_configuration.DimSettingsRecord.TextTol);
  // A short text after a long one shows that the end is marked anew, since leftover letters would
  // otherwise follow "MAIN".
  m_configuration.SetSettingFromText("DimFont", "MAIN", 0);
  EXPECT_EQ(QStringLiteral("MAIN"), m_configuration.DimSettingsRecord.GetFontName());
}

TEST_F(SettingsByNameTest, SettingFromNumber) {
  m_configuration.Unit = 3;  // millimetres
  m_configuration.UnitScale = 1.0;
  m_configuration.WriteBoolSetting(m_out, "OrthoMode", &m_configuration.OrthoMode, "");
  m_configuration.WriteIntSetting(m_out, "CursorSize", &m_configuration.CursorSize, "");
  m_configuration.WriteAngleSetting(m_out, "OrthoAngle", &m_configuration.OrthoAngle, "");
  m_configuration.WriteDistSetting(m_out, "GridSizeX", &m_configuration.GridSizeX, "");
  m_configuration.WriteStringSetting(m_out, "HatchName", &m_configuration.HatchName, "");

  m_configuration.OrthoMode = 1;
  // The fraction is cut off before the value is judged, so 2.7 counts as 2 and toggles 1 to 0.
  EXPECT_EQ(1, m_configuration.SetSettingFromNumber("OrthoMode", 2.7, 0));
  EXPECT_EQ(0, m_configuration.OrthoMode);
  m_configuration.SetSettingFromNumber("OrthoMode", 1.0, 0);
  EXPECT_EQ(1, m_configuration.OrthoMode);
  // Cut towards zero, so -7.9 becomes -7 and not -8.
  m_configuration.SetSettingFromNumber("CursorSize", -7.9, 0);
  EXPECT_EQ(-7, m_configuration.CursorSize);
  // Converting a double this large to int directly is undefined in C++, so the value must be
  // limited first; the largest int is expected.
  m_configuration.SetSettingFromNumber("CursorSize", 1e300, 0);
  EXPECT_EQ(2147483647, m_configuration.CursorSize);
  m_configuration.SetSettingFromNumber("OrthoAngle", 180.0, 0);
  EXPECT_DOUBLE_EQ(M_PI, m_configuration.OrthoAngle);
  // 25.4 millimetres are stored as 1 inch. A small tolerance is allowed because the conversion may
  // round.
  m_configuration.SetSettingFromNumber("GridSizeX", 25.4, 0);
  EXPECT_NEAR(1.0, m_configuration.GridSizeX, 1e-12);

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  QString refusal;
  // A text setting takes no number: the call returns 0 and the reason goes into the caller's
  // string.
  EXPECT_EQ(0, m_configuration.SetSettingFromNumber("HatchName", 1.0, 1, &refusal));
  EXPECT_EQ(QStringLiteral("Unknown type: HatchName"), refusal);
  // Emptied so that the next check cannot be decided by the message from the call before.
  refusal.clear();
  EXPECT_EQ(0, m_configuration.SetSettingFromNumber("HatchName", 1.0, 0, &refusal));
  EXPECT_TRUE(refusal.isEmpty()) << "told only when asked to report";
  // An unknown key also returns 0, but gives no reason even when reporting is on, so an empty
  // refusal does not mean success.
  EXPECT_EQ(0, m_configuration.SetSettingFromNumber("NoSuchKey", 1.0, 1, &refusal));
  EXPECT_TRUE(refusal.isEmpty());
  EXPECT_TRUE(boxes.Shown().empty()) << "the caller shows it";
}

TEST_F(SettingsByNameTest, ReadingByName) {
  // Made before the reads, since it catches the numbers and strings that GetSettingText hands to
  // the macro processor.
  writertest::FakeServices services;
  m_configuration.Unit = 2;
  m_configuration.UnitScale = 1.0;
  m_configuration.WriteAngleSetting(m_out, "OrthoAngle", &m_configuration.OrthoAngle, "");
  m_configuration.WriteDistSetting(m_out, "GridSizeX", &m_configuration.GridSizeX, "");
  m_configuration.WriteBoolSetting(m_out, "OrthoMode", &m_configuration.OrthoMode, "");
  m_configuration.WriteStringSetting(m_out, "HatchName", &m_configuration.HatchName, "");

  m_configuration.SetSettingFromText("OrthoAngle", "90", 0);
  // For angles and lengths the returned text is empty and the number goes to the macros, converted
  // back: degrees for the angle, and 24 inches as 2 feet for the length.
  EXPECT_EQ(QString(), m_configuration.GetSettingText("orthoangle"));
  EXPECT_NEAR(90.0, services.lastValue, 1e-9);
  m_configuration.GridSizeX = 24.0;
  EXPECT_EQ(QString(), m_configuration.GetSettingText("GridSizeX"));
  EXPECT_NEAR(2.0, services.lastValue, 1e-12);
  // Set directly, because setting by name would treat 2 as a toggle. Reading gives the stored
  // number, not TRUE or FALSE, both as text and as a macro value.
  m_configuration.OrthoMode = 2;
  EXPECT_EQ(QStringLiteral("2"), m_configuration.GetSettingText("OrthoMode"));
  EXPECT_EQ(2.0, services.lastValue);
  m_configuration.HatchName = "SHAKES1";
  EXPECT_EQ(QStringLiteral("SHAKES1"), m_configuration.GetSettingText("HatchName"));
  EXPECT_EQ(QStringLiteral("SHAKES1"), services.lastString);

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  QString refusal;
  // The marker text keeps an unknown key apart from the empty text that angles and lengths return
  // on success.
  EXPECT_EQ(QStringLiteral("__Unknown__"), m_configuration.GetSettingText("Missing", &refusal));
  EXPECT_EQ(QStringLiteral("Variable name not found: Missing"), refusal);
  EXPECT_TRUE(boxes.Shown().empty()) << "the caller shows it";
}

}  // namespace
