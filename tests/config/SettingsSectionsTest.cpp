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

class SettingsSectionsTest : public ::testing::Test {
protected:
  CConfiguration configuration;
  QString out;
};

TEST_F(SettingsSectionsTest, DimensionSectionWithoutDescriptionsStartsWithDimMode) {
  configuration.UseCurrentLayerForDims = 1;
  configuration.DimSettingsRecord.DimLayer = 5;
  configuration.WriteDimensionSettings(out, 1);
  EXPECT_TRUE(out.startsWith(QStringLiteral("DimMode = 0;\n")));
  EXPECT_FALSE(out.contains(QLatin1Char('<')));
  EXPECT_EQ(QStringList{"DimLayer = -1;"}, LinesStartingWith(out, "DimLayer"));
  EXPECT_EQ(CVAR_NOT_FOUND, configuration.GetSettingVariableType("DimLayer"));
  // Enumerations are written by value and not reachable by name.
  EXPECT_EQ(CVAR_NOT_FOUND, configuration.GetSettingVariableType("ArrowType"));
  EXPECT_EQ(CVAR_CHAR_ARRAY, configuration.GetSettingVariableType("DimFont"));
  EXPECT_EQ(CVAR_BOOL, configuration.GetSettingVariableType("UseDimExtensionWidth"));

  configuration.UseCurrentLayerForDims = 0;
  out.clear();
  configuration.WriteDimensionSettings(out, 1);
  EXPECT_EQ(QStringList{"DimLayer = 5;"}, LinesStartingWith(out, "DimLayer"));
  EXPECT_EQ(CVAR_INT, configuration.GetSettingVariableType("DimLayer"));
}

TEST_F(SettingsSectionsTest, DimensionPartsMapToTheirRecordSlots) {
  DimSettings& record = configuration.DimSettingsRecord;
  for (int part = 0; part < 5; ++part) {
    record.PartColorSet[part] = 1;
    record.PartColor[part] = 10 + part;
    record.PartWidth[part] = 20 + part;
  }
  configuration.WriteDimensionSettings(out, 0);
  const struct {
    const char* name;
    int part;
  } parts[] = {{"DimText", 0}, {"DimLine", 1}, {"DimArrow", 2}, {"DimExtension", 3}, {"LeaderArrow", 4}};
  for (const auto& part : parts) {
    const QString name = QString::fromLatin1(part.name);
    EXPECT_EQ(QStringList{QStringLiteral("Use%1Color = TRUE;").arg(name)},
              LinesStartingWith(out, QStringLiteral("Use%1Color").arg(name)));
    EXPECT_EQ(QStringList{QStringLiteral("%1Color = %2;").arg(name).arg(10 + part.part)},
              LinesStartingWith(out, name + QStringLiteral("Color")));
    EXPECT_EQ(QStringList{QStringLiteral("%1Width = %2;").arg(name).arg(20 + part.part)},
              LinesStartingWith(out, name + QStringLiteral("Width")));
  }
}

TEST_F(SettingsSectionsTest, TextSectionWritesTheRecord) {
  CTextSettings& text = configuration.TextSettingsRecord;
  text.CharSize = CFSize(0.2, 0.1);
  text.SetFontName("ROMAN");
  text.Justification = 'R';
  text.Layer = 3;
  configuration.UseCurrentLayerForText = 0;
  configuration.WriteTextSettings(out, 1);
  EXPECT_TRUE(out.startsWith(QStringLiteral("Font = ROMAN;\nTextSize = 0.10000000;\n")));
  EXPECT_EQ(QStringList{"TextAspect = 2.00000000;"}, LinesStartingWith(out, "TextAspect"));
  EXPECT_EQ(QStringList{"TextJust = R;"}, LinesStartingWith(out, "TextJust"));
  EXPECT_EQ(QStringList{"TextLayer = 3;"}, LinesStartingWith(out, "TextLayer"));

  configuration.UseCurrentLayerForText = 1;
  out.clear();
  configuration.WriteDescriptions = 1;
  configuration.WriteTextSettings(out, 1);
  EXPECT_TRUE(out.startsWith(QStringLiteral("\n;Text Settings\nFont = ROMAN;     Text font <ListFont>")));
  EXPECT_EQ(QStringList{"TextLayer = -1;     <ListLayer>-1=Use Current Layer"},
            LinesStartingWith(out, "TextLayer"));
}

TEST_F(SettingsSectionsTest, HatchSectionLayersFollowTheCurrentLayer) {
  configuration.HatchLayer = 4;
  configuration.FillLayer = 6;
  configuration.UseCurrentLayerForHatches = 1;
  configuration.WriteHatchSettings(out, 1);
  EXPECT_EQ(QStringList{"HatchLayer = -1;"}, LinesStartingWith(out, "HatchLayer"));
  EXPECT_EQ(QStringList{"FillLayer = 6;"}, LinesStartingWith(out, "FillLayer"));
  EXPECT_FALSE(out.contains(QStringLiteral(";Hatch/Fill Settings")));
}

TEST_F(SettingsSectionsTest, SectionFilesAreWrittenAlone) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  configuration.HatchName = "BRICK";
  ASSERT_TRUE(configuration.SaveHatchSettingsFile(folder.filePath("hatch.cfg")));
  QFile file(folder.filePath("hatch.cfg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("HatchName = BRICK;\r\nHatchAngle = "));
  EXPECT_TRUE(CConfiguration::SaveTextSettingsFile(folder.filePath("text.cfg"), configuration));
  EXPECT_FALSE(CConfiguration::SaveDimensionSettingsFile(folder.filePath("missing/dims.cfg"), configuration));
}

TEST_F(SettingsSectionsTest, ReadTextSettingsLineAppliesOneKey) {
  CTextSettings record;
  configuration.ReadTextSettingsLine(record, "TextSize=0.25");
  EXPECT_EQ(0.25, record.CharSize.cx);
  EXPECT_EQ(0.25, record.CharSize.cy);
  record.Angle = 1.0;
  configuration.ReadTextSettingsLine(record, "TextAngle=400");
  EXPECT_EQ(0.0, record.Angle);
  configuration.ReadTextSettingsLine(record, " textslant = 90 ");
  EXPECT_DOUBLE_EQ(M_PI / 2, record.Slant);
  configuration.ReadTextSettingsLine(record, "textjust=c");
  EXPECT_EQ('C', record.Justification);
  configuration.ReadTextSettingsLine(record, "textjust=");
  EXPECT_EQ('C', record.Justification);
  configuration.ReadTextSettingsLine(record, "TextAspect=-88887.5");
  EXPECT_EQ(1.0, record.Aspect);
  configuration.ReadTextSettingsLine(record, "TextAspect=0.8");
  EXPECT_EQ(0.8, record.Aspect);
  configuration.ReadTextSettingsLine(record, "TextBold=Yes");
  EXPECT_EQ(1, record.Bold);
  configuration.ReadTextSettingsLine(record, "TextBlotOutColor=12x");
  EXPECT_EQ(0, record.BlotOutColor);
  configuration.ReadTextSettingsLine(record, "Font=" + QString(200, QLatin1Char('F')));
  EXPECT_EQ(QString(CTextSettings::kFontNameSize - 1, QLatin1Char('F')), record.GetFontName());
  configuration.ReadTextSettingsLine(record, "NotAKey=5");
  EXPECT_EQ(1, record.Bold);
}

TEST_F(SettingsSectionsTest, LayerStatusPacksTheFourStates) {
  writertest::FakeServices services;
  writertest::FourLayerTable table(configuration);
  services.layerTable = &table;
  const int limit = tv::MaxLayerCount();
  const auto restore = qScopeGuard([limit] { tv::SetMaxLayerCount(limit); });
  tv::SetMaxLayerCount(4);
  configuration.ActivateProtectedLayers = 0;
  configuration.WriteLayerStatus(out);
  EXPECT_EQ(QStringLiteral("LayerStatus = 1529;\n"), out);
  EXPECT_EQ(0, configuration.ActivateProtectedLayers);
  EXPECT_EQ(CVAR_NOT_FOUND, configuration.GetSettingVariableType("LayerStatus"));
}

TEST_F(SettingsSectionsTest, GlobalRealsAreWrittenWithSixteenDecimals) {
  writertest::FakeServices services;
  services.doubles = {1.5, -0.25};
  configuration.WriteGlobalDoubles(out);
  EXPECT_EQ(QStringLiteral("GlobalDoubles = 1.5000000000000000,-0.2500000000000000;\n"), out);
}

}  // namespace
