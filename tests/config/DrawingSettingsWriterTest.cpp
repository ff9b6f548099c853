// The drawing half: golden texts from the factory settings with and without
// descriptions, and what each writing mode adds or leaves out.
#include "WriterTestSupport.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

using writertest::LinesStartingWith;

// The pen map rows ("PenTable0", "PenTable1", ...; not "PenTableName").
QStringList PenRows(const QString& text) {
  return LinesStartingWith(text, "PenTable").filter(QRegularExpression(QStringLiteral("^PenTable\\d")));
}

// Each test gets its own registry and a fresh default configuration, changes single members and
// reads the drawing text that Write returns. The checks compare whole lines found by their prefix,
// so they cover the spacing around "=", the number of decimals and the closing semicolon as well
// as the value.
class DrawingSettingsWriterTest : public ::testing::Test {
protected:
  // SetUp runs once the members exist, so the value is written while m_registryScope is in force.
  // The survey sections are switched on before the defaults are made; a test that wants them
  // hidden sets the value to 0 again before it writes.
  void SetUp() override {
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
    m_configuration = writertest::MakeDefaults();
  }

  // Both modes hold for this one call and go back to 0, so a later Write in the same test starts
  // from the plain form. Nothing else is put back: whatever the writer itself changes in the
  // configuration stays changed and can be checked afterwards.
  QString Write(int descriptions, int tabMode = 0) {
    QString out;
    m_configuration->WriteDescriptions = descriptions;
    m_configuration->m_tabSettingsMode = tabMode;
    m_configuration->WriteDrawingSettings(out);
    m_configuration->WriteDescriptions = 0;
    m_configuration->m_tabSettingsMode = 0;
    return out;
  }

  tv::Registry m_registry;
  // The scope is built from m_registry and has to stay below it. Members are destroyed in reverse
  // order, so the configuration goes first, then the scope, then the registry.
  tv::RegistryScope m_registryScope{m_registry};
  std::unique_ptr<CConfiguration> m_configuration;
};

TEST_F(DrawingSettingsWriterTest, DefaultsMatchTheGoldenTexts) {
  writertest::ExpectGolden("drawing-described.cfg",
                           writertest::StoredForm(writertest::Normalised(Write(1), *m_configuration)));
  writertest::ExpectGolden("drawing-plain.cfg",
                           writertest::StoredForm(writertest::Normalised(Write(0), *m_configuration)));
}

TEST_F(DrawingSettingsWriterTest, StoredFormCarriesPointsPensAndLayerStatusButNoComments) {
  writertest::FakeServices services;
  writertest::FourLayerTable table(*m_configuration);
  // Just the address is handed over, so the table has to live through each Write of the test.
  services.layerTable = &table;
  services.universalPoints[0] = {1.5, -2.25};
  services.universalPoints[9] = {0.0, 100.0};
  // The written rows count from 0, and the first number of an item comes out one lower, 1 as 0 and
  // 2 as 1. The second is multiplied by 25.4: 0.01 gives 0.2540000, and -1.0 is scaled like any
  // other value, to -25.4000000. The last -1 of each item does not show up in the row.
  m_configuration->PenTable = {PenTableItem{1, 0.01, 7, -1}, PenTableItem{2, -1.0, -1, -1}};

  const QString plain = Write(0);
  EXPECT_FALSE(plain.contains(QStringLiteral("\n;")));
  EXPECT_FALSE(plain.contains(QStringLiteral("<Dist>")));
  // Of the universal points just the two that were set are written, under their index 0 and 9. The
  // tag at the end of the line belongs to the plain form too.
  EXPECT_EQ((QStringList{"UP0=1.5000000,-2.2500000<Cmd:UP / SU>", "UP9=0.0000000,100.0000000<Cmd:UP / SU>"}),
            LinesStartingWith(plain, "UP"));
  EXPECT_EQ((QStringList{"PenTable0 = 0,0.2540000,7;", "PenTable1 = 1,-25.4000000,-1;"}), PenRows(plain));
  EXPECT_EQ(1u, LinesStartingWith(plain, "LayerStatus = ").size());
  // The point lines end in their command tag, so they are left out here; each other non-empty line
  // must close with a semicolon.
  for (const QString& line : plain.split(QLatin1Char('\n'))) {
    if (!line.isEmpty() && !line.startsWith(QStringLiteral("UP"))) {
      EXPECT_TRUE(line.endsWith(QLatin1Char(';'))) << line.toStdString();
    }
  }

  const QString described = Write(1);
  EXPECT_TRUE(LinesStartingWith(described, "UP").isEmpty());
  EXPECT_TRUE(PenRows(described).isEmpty());
  EXPECT_TRUE(LinesStartingWith(described, "LayerStatus").isEmpty());
  // The described form has no point, pen or layer status rows, though the same data is still in
  // place, and carries this remark exactly twice.
  EXPECT_EQ(2, described.count(QStringLiteral("\n;- Non included in AQ\n")));

  // The two pens are still in PenTable, so the empty result comes from the flag alone, in the very
  // mode that wrote them above.
  m_configuration->m_noPenTable = 1;
  EXPECT_TRUE(PenRows(Write(0)).isEmpty());
}

TEST_F(DrawingSettingsWriterTest, TabModeWritesGlobalsAndFolderInsteadOfLayerStatus) {
  writertest::FakeServices services;
  writertest::FourLayerTable table(*m_configuration);
  services.layerTable = &table;
  services.doubles = {1.5};
  services.points = {{1.0, 2.0}};
  // Empty strings at the end are dropped: four entries come out as "a,b", not "a,b,,".
  services.strings = {"a", "b", "", ""};

  const QString tab = Write(0, 1);
  EXPECT_TRUE(LinesStartingWith(tab, "LayerStatus").isEmpty());
  EXPECT_EQ(QStringList{"GlobalDoubles = 1.5000000000000000;"}, LinesStartingWith(tab, "GlobalDoubles"));
  EXPECT_EQ(QStringList{"GlobalPoints = 1.0000000000000000,2.0000000000000000;"},
            LinesStartingWith(tab, "GlobalPoints"));
  EXPECT_EQ(QStringList{"GlobalStrings = a,b;"}, LinesStartingWith(tab, "GlobalStrings"));
  EXPECT_EQ(1u, LinesStartingWith(tab, "DrawingPath = ").size());
  EXPECT_EQ(QStringList{"SaveToOriginalFolder = TRUE;"}, LinesStartingWith(tab, "SaveToOriginalFolder"));

  // Empty lists keep their keys, with the semicolon directly after the equals sign. The write
  // below uses tab mode 2, which puts out the global keys just as mode 1 does.
  services.doubles.clear();
  services.points.clear();
  services.strings.clear();
  const QString empty = Write(0, 2);
  EXPECT_EQ(QStringList{"GlobalDoubles =;"}, LinesStartingWith(empty, "GlobalDoubles"));
  EXPECT_EQ(QStringList{"GlobalPoints =;"}, LinesStartingWith(empty, "GlobalPoints"));
  EXPECT_EQ(QStringList{"GlobalStrings =;"}, LinesStartingWith(empty, "GlobalStrings"));

  // The same services are still installed, but with tab mode back at 0 neither the folder nor the
  // global keys appear.
  EXPECT_TRUE(LinesStartingWith(Write(0), "DrawingPath").isEmpty());
  EXPECT_TRUE(LinesStartingWith(Write(0), "GlobalDoubles").isEmpty());
}

TEST_F(DrawingSettingsWriterTest, LayersFollowingTheCurrentLayerAreWrittenAsMinusOneAndNotRegistered) {
  m_configuration->UseCurrentLayerForComponents = 1;
  m_configuration->UseCurrentLayerForImages = 1;
  // A value other than -1 shows that the writer puts -1 in the text without touching the member:
  // once the flag is cleared below, the 7 is written again.
  m_configuration->ComponentLayer = 7;
  const QString out = Write(0);
  EXPECT_EQ(QStringList{"ComponentLayer = -1;"}, LinesStartingWith(out, "ComponentLayer"));
  EXPECT_EQ(QStringList{"ImageLayer = -1;"}, LinesStartingWith(out, "ImageLayer"));
  // The type lookup depends on the write before it. ComponentLayer is unknown while it follows the
  // current layer and becomes CVAR_INT after the next Write, so a lookup has to come after the
  // Write it checks.
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration->GetSettingVariableType("ComponentLayer"));
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration->GetSettingVariableType("AtbDisplay"));

  m_configuration->UseCurrentLayerForComponents = 0;
  EXPECT_EQ(QStringList{"ComponentLayer = 7;"}, LinesStartingWith(Write(0), "ComponentLayer"));
  EXPECT_EQ(CVAR_INT, m_configuration->GetSettingVariableType("ComponentLayer"));
}

// The line kind is a character written by value (never by name, NUL as nothing);
// each of the 16 line definitions is five settings reachable by name.
TEST_F(DrawingSettingsWriterTest, MultiLineEntityByValueAndLineDefinitionsByName) {
  m_configuration->MSEntity = '\0';
  // Array indexes count from 0 and the written names from 1: MSLayer[15] is "MSLayer16" and
  // MSOffset[2] is "MSOffset3".
  m_configuration->MSLayer[15] = 9;
  m_configuration->MSOffset[2] = 1.5;
  const QString empty = Write(0);
  EXPECT_EQ(QStringList{"MSEntity =;"}, LinesStartingWith(empty, "MSEntity"));
  EXPECT_EQ(QStringList{"MSLayer16 = 9;"}, LinesStartingWith(empty, "MSLayer16"));
  EXPECT_EQ(QStringList{"MSOffset3 = 1.50000000;"}, LinesStartingWith(empty, "MSOffset3"));
  EXPECT_EQ(CVAR_NOT_FOUND, m_configuration->GetSettingVariableType("MSEntity"));
  EXPECT_EQ(CVAR_INT, m_configuration->GetSettingVariableType("MSLayer16"));
  EXPECT_EQ(CVAR_LENGTH, m_configuration->GetSettingVariableType("MSOffset3"));

  m_configuration->MSEntity = 'B';
  EXPECT_EQ(QStringList{"MSEntity = B;     <ListStart> L=Line, B=Bezier, C=Curve <ListEnd><Cmd:MS,L/B/C>"},
            LinesStartingWith(Write(1), "MSEntity"));
  // The five settings of one line follow each other, line by line.
  const QString lines = Write(0);
  // The line break before the name and the " =" after it pin the search to one key; without the "
  // =", "MSOffset1" would also match "MSOffset10". The two checks together give the order
  // MSWidth1, MSOffset1, MSLayer2.
  EXPECT_LT(lines.indexOf(QStringLiteral("\nMSOffset1 =")), lines.indexOf(QStringLiteral("\nMSLayer2 =")));
  EXPECT_LT(lines.indexOf(QStringLiteral("\nMSWidth1 =")), lines.indexOf(QStringLiteral("\nMSOffset1 =")));
}

TEST_F(DrawingSettingsWriterTest, WritingClearsTextIndexerMultiCopyAfterWritingItsValue) {
  m_configuration->TextIndexerMultiCopy = 1;
  EXPECT_EQ(QStringList{"TextIndexerMultiCopy = TRUE;"}, LinesStartingWith(Write(0), "TextIndexerMultiCopy"));
  // Writing has a side effect here. The text is made from the old value 1 and the member is 0
  // afterwards, so the flag has to be set again before another write that should say TRUE.
  EXPECT_EQ(0, m_configuration->TextIndexerMultiCopy);
}

TEST_F(DrawingSettingsWriterTest, HiddenSurveyCommandsLeaveOutTheirSections) {
  // The configuration already exists at this point, so the value has to take effect at the time of
  // writing and not just when the defaults are made.
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0);
  const QString out = Write(1);
  // The described form is searched as a whole, so a hidden key must not turn up in a description
  // either. DisplayCoordCartesian below shows that the other coordinate display setting stays.
  for (const char* key :
       {"3DSurfaceColor", "LabelContours", "PtNumMode", "COGO_AdjustPtNum", "DisplayCoordNorthingEasting"})
    EXPECT_FALSE(out.contains(QString::fromLatin1(key))) << key;
  EXPECT_TRUE(out.contains(QStringLiteral("DisplayCoordCartesian")));
}

}  // namespace
