// The dimension, text and hatch sections, the text-settings line reader, the
// layer-status line and the macro global lists.
#include "WriterTestSupport.h"

#include "config/LayerTableAccess.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QScopeGuard>

#include <cmath>

namespace {

using writertest::LinesStartingWith;

// The test framework builds a new fixture for each test, so the configuration and the output
// string start fresh every time. A test that writes two sections clears m_out in between, because
// the prefix and line checks look at the whole string.
class SettingsSectionsTest : public ::testing::Test {
protected:
  CConfiguration m_configuration;
  QString m_out;
};

// The same record is written twice with just the follow flag changed. While the flag is on, the
// stored layer 5 is hidden behind -1 and the lookup by name finds no DimLayer; with the flag off,
// 5 is written and the name resolves to an integer.
TEST_F(SettingsSectionsTest, DimensionSectionWithoutDescriptionsStartsWithDimMode) {
  m_configuration.UseCurrentLayerForDims = 1;
  m_configuration.DimSettingsRecord.DimLayer = 5;
  m_configuration.WriteDimensionSettings(m_out, 1);
  EXPECT_TRUE(m_out.startsWith(QStringLiteral("DimMode = 0;\n")));
  // Descriptions carry hints in angle brackets, such as <ListFont> in the text section, so a
  // missing '<' shows that none were written.
  EXPECT_FALSE(m_out.contains(QLatin1Char('<')));
  EXPECT_EQ(QStringList{"DimLayer = -1;"}, LinesStartingWith(m_out, "DimLayer"));
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration.GetSettingVariableType("DimLayer"));
  // Enumerations are written by value and not reachable by name.
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration.GetSettingVariableType("ArrowType"));
  EXPECT_EQ(CVAR_CHAR_ARRAY, m_configuration.GetSettingVariableType("DimFont"));
  EXPECT_EQ(CVAR_BOOL, m_configuration.GetSettingVariableType("UseDimExtensionWidth"));

  m_configuration.UseCurrentLayerForDims = 0;
  m_out.clear();
  m_configuration.WriteDimensionSettings(m_out, 1);
  EXPECT_EQ(QStringList{"DimLayer = 5;"}, LinesStartingWith(m_out, "DimLayer"));
  EXPECT_EQ(CVAR_INT, m_configuration.GetSettingVariableType("DimLayer"));
}

// Each slot gets its own colour and width, so a swapped slot shows up as a wrong number. DimArrow
// is slot 2 and must therefore give DimArrowColor = 12 and DimArrowWidth = 22.
TEST_F(SettingsSectionsTest, DimensionPartsMapToTheirRecordSlots) {
  DimSettings& record = m_configuration.DimSettingsRecord;
  for (int part = 0; part < 5; ++part) {
    record.PartColorSet[part] = 1;
    record.PartColor[part] = 10 + part;
    record.PartWidth[part] = 20 + part;
  }
  m_configuration.WriteDimensionSettings(m_out, 0);
  const struct {
    const char* name;
    int part;
  } parts[] = {{"DimText", 0}, {"DimLine", 1}, {"DimArrow", 2}, {"DimExtension", 3}, {"LeaderArrow", 4}};
  for (const auto& part : parts) {
    const QString name = QString::fromLatin1(part.name);
    // Comparing with a one-element list also fails when the key is written twice.
    EXPECT_EQ(QStringList{QStringLiteral("Use%1Color = TRUE;").arg(name)},
              LinesStartingWith(m_out, QStringLiteral("Use%1Color").arg(name)));
    EXPECT_EQ(QStringList{QStringLiteral("%1Color = %2;").arg(name).arg(10 + part.part)},
              LinesStartingWith(m_out, name + QStringLiteral("Color")));
    EXPECT_EQ(QStringList{QStringLiteral("%1Width = %2;").arg(name).arg(20 + part.part)},
              LinesStartingWith(m_out, name + QStringLiteral("Width")));
  }
}

TEST_F(SettingsSectionsTest, TextSectionWritesTheRecord) {
  CTextSettings& text = m_configuration.TextSettingsRecord;
  // The file holds a height and a ratio instead of two sizes. TextSize is the height 0.1, and
  // TextAspect is width by height, 0.2 / 0.1 = 2.
  text.CharSize = CFSize(0.2, 0.1);
  text.SetFontName("ROMAN");
  text.Justification = 'R';
  text.Layer = 3;
  m_configuration.UseCurrentLayerForText = 0;
  m_configuration.WriteTextSettings(m_out, 1);
  EXPECT_TRUE(m_out.startsWith(QStringLiteral("Font = ROMAN;\nTextSize = 0.10000000;\n")));
  EXPECT_EQ(QStringList{"TextAspect = 2.00000000;"}, LinesStartingWith(m_out, "TextAspect"));
  EXPECT_EQ(QStringList{"TextJust = R;"}, LinesStartingWith(m_out, "TextJust"));
  EXPECT_EQ(QStringList{"TextLayer = 3;"}, LinesStartingWith(m_out, "TextLayer"));

  // The record still holds layer 3 here; the flag alone turns the written value into -1.
  m_configuration.UseCurrentLayerForText = 1;
  m_out.clear();
  m_configuration.WriteDescriptions = 1;
  m_configuration.WriteTextSettings(m_out, 1);
  EXPECT_TRUE(m_out.startsWith(QStringLiteral("\n;Text Settings\nFont = ROMAN;     Text font <ListFont>")));
  EXPECT_EQ(QStringList{"TextLayer = -1;     <ListLayer>-1=Use Current Layer"},
            LinesStartingWith(m_out, "TextLayer"));
}

// Just the hatch layer obeys this flag. FillLayer keeps its own number 6 although hatches follow
// the current layer.
TEST_F(SettingsSectionsTest, HatchSectionLayersFollowTheCurrentLayer) {
  m_configuration.HatchLayer = 4;
  m_configuration.FillLayer = 6;
  m_configuration.UseCurrentLayerForHatches = 1;
  m_configuration.WriteHatchSettings(m_out, 1);
  EXPECT_EQ(QStringList{"HatchLayer = -1;"}, LinesStartingWith(m_out, "HatchLayer"));
  EXPECT_EQ(QStringList{"FillLayer = 6;"}, LinesStartingWith(m_out, "FillLayer"));
  EXPECT_FALSE(m_out.contains(QStringLiteral(";Hatch/Fill Settings")));
}

TEST_F(SettingsSectionsTest, SectionFilesAreWrittenAlone) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  m_configuration.HatchName = "BRICK";
  ASSERT_TRUE(m_configuration.SaveHatchSettingsFile(folder.filePath("hatch.cfg")));
  QFile file(folder.filePath("hatch.cfg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is opened without text translation, so the check sees the bytes on disk. Lines end in
  // CR LF there, while the sections written to a string end in a plain newline.
  EXPECT_TRUE(file.readAll().startsWith("HatchName = BRICK;\r\nHatchAngle = "));
  EXPECT_TRUE(CConfiguration::SaveTextSettingsFile(folder.filePath("text.cfg"), m_configuration));
  // The parent folder does not exist, and the save reports failure instead of creating it.
  EXPECT_FALSE(
      CConfiguration::SaveDimensionSettingsFile(folder.filePath("missing/dims.cfg"), m_configuration));
}

// All lines go into one record, so later checks rest on earlier ones: an empty textjust keeps the
// C, and an unknown key leaves Bold at 1.
TEST_F(SettingsSectionsTest, ReadTextSettingsLineAppliesOneKey) {
  CTextSettings record;
  ReadTextSettingsLine(m_configuration, record, "TextSize=0.25");
  EXPECT_EQ(0.25, record.CharSize.cx);
  EXPECT_EQ(0.25, record.CharSize.cy);
  // A non-zero angle is set first so that the result shows 400 degrees resetting the field instead
  // of leaving it alone.
  record.Angle = 1.0;
  ReadTextSettingsLine(m_configuration, record, "TextAngle=400");
  EXPECT_EQ(0.0, record.Angle);
  // Key case and the blanks around key and value do not matter. The value is in degrees and is
  // stored in radians, so 90 becomes pi / 2.
  ReadTextSettingsLine(m_configuration, record, " textslant = 90 ");
  EXPECT_DOUBLE_EQ(M_PI / 2, record.Slant);
  ReadTextSettingsLine(m_configuration, record, "textjust=c");
  EXPECT_EQ('C', record.Justification);
  ReadTextSettingsLine(m_configuration, record, "textjust=");
  EXPECT_EQ('C', record.Justification);
  ReadTextSettingsLine(m_configuration, record, "TextAspect=-88887.5");
  EXPECT_EQ(1.0, record.Aspect);
  // This reader stores the ratio in Aspect. Reading a whole configuration text treats the key
  // differently: it changes CharSize.cx and leaves Aspect at 1.0.
  ReadTextSettingsLine(m_configuration, record, "TextAspect=0.8");
  EXPECT_EQ(0.8, record.Aspect);
  ReadTextSettingsLine(m_configuration, record, "TextBold=Yes");
  EXPECT_EQ(1, record.Bold);
  // Trailing letters spoil the whole number, giving 0 and not the leading 12.
  ReadTextSettingsLine(m_configuration, record, "TextBlotOutColor=12x");
  EXPECT_EQ(0, record.BlotOutColor);
  ReadTextSettingsLine(m_configuration, record, "Font=" + QString(200, QLatin1Char('F')));
  EXPECT_EQ(QString(CTextSettings::kFontNameSize - 1, QLatin1Char('F')), record.GetFontName());
  ReadTextSettingsLine(m_configuration, record, "NotAKey=5");
  EXPECT_EQ(1, record.Bold);
}

TEST_F(SettingsSectionsTest, LayerStatusPacksTheFourStates) {
  writertest::FakeServices services;
  writertest::FourLayerTable table(m_configuration);
  services.layerTable = &table;
  const int limit = tv::MaxLayerCount();
  // The layer limit is program-wide, so the guard puts it back however the test ends; other tests
  // would otherwise run with four layers.
  const auto restore = qScopeGuard([limit] { tv::SetMaxLayerCount(limit); });
  tv::SetMaxLayerCount(4);
  m_configuration.ActivateProtectedLayers = 0;
  m_configuration.WriteLayerStatus(m_out);
  // One character stands for each layer, so a limit of four gives four characters.
  EXPECT_EQ(QStringLiteral("LayerStatus = 1529;\n"), m_out);
  EXPECT_EQ(0, m_configuration.ActivateProtectedLayers);
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration.GetSettingVariableType("LayerStatus"));
}

// The values come from the services and not from the configuration. Both 1.5 and -0.25 are exact
// in binary, so the sixteen decimals can be compared as text.
TEST_F(SettingsSectionsTest, GlobalRealsAreWrittenWithSixteenDecimals) {
  writertest::FakeServices services;
  services.doubles = {1.5, -0.25};
  m_configuration.WriteGlobalDoubles(m_out);
  EXPECT_EQ(QStringLiteral("GlobalDoubles = 1.5000000000000000,-0.2500000000000000;\n"), m_out);
}

}  // namespace
