// The typed setting line writers: the exact line of each kind, the common
// ending, descriptions and the "<Dist>" tag.
#include "config/CConfiguration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

struct LineCase {
  const char* name;
  // Goes into WriteDescriptions, so it decides whether the description passed to the writer shows
  // up in the line.
  int descriptions;
  std::function<void(CConfiguration&, QString&)> write;
  // The complete output, line break included, so missing or extra blanks fail too.
  const char* expected;
};

class SettingWritersTest : public ::testing::Test {
protected:
  CConfiguration m_configuration;
};

TEST_F(SettingWritersTest, EachWriterBuildsItsLine) {
  // The common form is key, " = ", value and semicolon, then five blanks and the description if
  // those are on. The length rows show that <Dist> is part of the description: it is put in front
  // of the text, appears even when the text is empty, and is left out when descriptions are off.
  const LineCase cases[] = {
      {"int with description", 1,
       [](CConfiguration& c, QString& out) {
         c.AutoSaveMinutes = 10;
         c.WriteIntSetting(out, "AutoSaveMinutes", &c.AutoSaveMinutes,
                           "Number of minutes between Auto Saves 1-60<Cmd:AU,M>");
       },
       "AutoSaveMinutes = 10;     Number of minutes between Auto Saves 1-60<Cmd:AU,M>\n"},
      {"int without description", 0,
       [](CConfiguration& c, QString& out) {
         c.AutoSaveMinutes = 10;
         c.WriteIntSetting(out, "AutoSaveMinutes", &c.AutoSaveMinutes, "Minutes<Cmd:AU,M>");
       },
       "AutoSaveMinutes = 10;\n"},
      {"negative int", 0,
       [](CConfiguration& c, QString& out) {
         c.FilterLayer = -1;
         c.WriteIntSetting(out, "FilterLayer", &c.FilterLayer, "");
       },
       "FilterLayer = -1;\n"},
      {"bool two", 0,
       [](CConfiguration& c, QString& out) {
         // A bool setting can carry a third state, so 2 is written as a number. Other non-zero
         // values fold into TRUE, as the 5 in the next row does.
         c.WarningXRefsNotFound = 2;
         c.WriteBoolSetting(out, "WarningXRefsNotFound", &c.WarningXRefsNotFound, "");
       },
       "WarningXRefsNotFound = 2;\n"},
      {"bool other non-zero", 0,
       [](CConfiguration& c, QString& out) {
         c.SnapBox = 5;
         c.WriteBoolSetting(out, "SnapBox", &c.SnapBox, "");
       },
       "SnapBox = TRUE;\n"},
      {"bool zero", 0,
       [](CConfiguration& c, QString& out) {
         c.SnapBox = 0;
         c.WriteBoolSetting(out, "SnapBox", &c.SnapBox, "");
       },
       "SnapBox = FALSE;\n"},
      {"real", 0,
       [](CConfiguration& c, QString& out) {
         c.Tolerance = 0.25;
         c.WriteDoubleSetting(out, "Tolerance", &c.Tolerance, "<Cmd:TO>");
       },
       "Tolerance = 0.25000000;\n"},
      {"precise real", 0,
       [](CConfiguration& c, QString& out) {
         c.FloatEqualTol = 0.001;
         c.WritePreciseDoubleSetting(out, "FloatEqualTol", &c.FloatEqualTol, "");
       },
       "FloatEqualTol = 0.0010000000000000;\n"},
      {"angle of pi", 0,
       [](CConfiguration& c, QString& out) {
         // Held in radians and written in degrees, so pi becomes 180.
         c.OrthoAngle = M_PI;
         c.WriteAngleSetting(out, "OrthoAngle", &c.OrthoAngle, "");
       },
       "OrthoAngle = 180.00000000;\n"},
      {"length gets <Dist>", 1,
       [](CConfiguration& c, QString& out) {
         c.GridSizeX = 0.5;
         c.WriteDistSetting(out, "GridSizeX", &c.GridSizeX, "<Cmd:GS>");
       },
       "GridSizeX = 0.50000000;     <Dist><Cmd:GS>\n"},
      {"length without description still gets <Dist>", 1,
       [](CConfiguration& c, QString& out) {
         c.CloudMin = 3.0;
         c.WriteDistSetting(out, "CloudMin", &c.CloudMin, "");
       },
       "CloudMin = 3.00000000;     <Dist>\n"},
      {"length tag in small letters is not doubled", 1,
       [](CConfiguration& c, QString& out) {
         // The search for an existing tag ignores case; otherwise this line would come out with
         // both <Dist> and <dist>.
         c.CloudMin = 3.0;
         c.WriteDistSetting(out, "CloudMin", &c.CloudMin, "Cloud <dist><Cmd:RV>");
       },
       "CloudMin = 3.00000000;     Cloud <dist><Cmd:RV>\n"},
      {"length without descriptions has no tag", 0,
       [](CConfiguration& c, QString& out) {
         c.CloudMin = 3.0;
         c.WriteDistSetting(out, "CloudMin", &c.CloudMin, "<Cmd:RV>");
       },
       "CloudMin = 3.00000000;\n"},
      {"empty text", 0,
       [](CConfiguration& c, QString& out) {
         // An empty text also loses the blank after the equals sign.
         c.AreaPrefixText.clear();
         c.WriteStringSetting(out, "AreaPrefixText", &c.AreaPrefixText, "");
       },
       "AreaPrefixText =;\n"},
      {"text ending in a semicolon", 0,
       [](CConfiguration& c, QString& out) {
         // The text's own semicolon and the closing one come out as a single one, so the line does
         // not show that the text ended in a semicolon. Trailing blanks, in the next row, are lost
         // in the same way.
         c.StatusBarString = "abc;";
         c.WriteStringSetting(out, "StatusBarString", &c.StatusBarString, "");
       },
       "StatusBarString = abc;\n"},
      {"text ending in blanks", 0,
       [](CConfiguration& c, QString& out) {
         c.PerimeterPrefixText = "Perim:  ";
         c.WriteStringSetting(out, "PerimeterPrefixText", &c.PerimeterPrefixText, "");
       },
       "PerimeterPrefixText = Perim:;\n"},
      {"character array", 0,
       [](CConfiguration& c, QString& out) {
         // A plain character array does not know its own size, so the writer is given the field's
         // capacity along with it.
         c.DimSettingsRecord.SetFontNameString("ARCHITEK");
         c.WriteTextSetting(out, "DimFont", c.DimSettingsRecord.DimFont, DimSettings::kFontSize, "");
       },
       "DimFont = ARCHITEK;\n"},
      {"character semicolon", 0,
       [](CConfiguration& c, QString& out) {
         c.PolygonCenter = ';';
         c.WriteCharSetting(out, "PolygonCenter", &c.PolygonCenter, "");
       },
       "PolygonCenter = ;\n"},
      {"character", 0,
       [](CConfiguration& c, QString& out) {
         c.PolygonCenter = 'C';
         c.WriteCharSetting(out, "PolygonCenter", &c.PolygonCenter, "");
       },
       "PolygonCenter = C;\n"},
      {"value-only lines", 0,
       [](CConfiguration& c, QString& out) {
         // These writers take the value itself instead of the address of a field. Three calls into
         // the same string also show that writers append and do not replace.
         c.WriteIntValue(out, "DimLayer", -1, "<ListLayer>");
         c.WriteDoubleValue(out, "TextAspect", 2.0, "");
         c.WriteStringValue(out, "MSEntity", "L", "");
       },
       "DimLayer = -1;\nTextAspect = 2.00000000;\nMSEntity = L;\n"},
  };
  for (const LineCase& test : cases) {
    // The configuration is shared by all rows, so this is set each time, and each row sets the
    // field that it writes.
    m_configuration.WriteDescriptions = test.descriptions;
    QString out;
    test.write(m_configuration, out);
    EXPECT_EQ(QString::fromLatin1(test.expected), out) << test.name;
  }
}

TEST_F(SettingWritersTest, ColourIsWrittenAsTheNearestPaletteNumber) {
  // Must come first, as both the lookup by number and the search for the nearest colour depend on
  // the palette.
  m_configuration.InitDefaultPalette();
  const int number = 12;
  // Red is the low byte of a COLORREF, so the step below touches that byte only. It goes down by
  // one, 255 to 254, except from 0, where it goes up to 1 and so cannot wrap around.
  const COLORREF exact = m_configuration.GetColorRGB(number);
  // Checks that the search returns this same number for the exact colour. If an equal colour under
  // another number were found first, the comparison at the end would say nothing about nearness.
  ASSERT_EQ(number, m_configuration.FindColorIndex(exact));
  // One step off in red: not in the palette, nearest to the same entry.
  m_configuration.CursorColor = (exact & 0xFFFF00u) | ((exact & 0xFFu) == 0 ? 1u : (exact & 0xFFu) - 1u);
  QString out;
  m_configuration.WriteColorSetting(out, "CursorColor", &m_configuration.CursorColor, "");
  EXPECT_EQ(QStringLiteral("CursorColor = %1;\n").arg(number), out);
}

}  // namespace

// The write-back half of the key table: every key that the writers write
// comes back, after its line was read into a fresh configuration, as the line
// that was read (in the writers' form).
#include "ConfigKeyCases.h"

namespace {

TEST(SettingWritersKeyTable, EveryKeyReadIsWrittenBackAsRead) {
  ReaderTestServices services;
  // In place before the first configuration is made, so the defaults, the reading and the writing
  // below all run with the test services.
  ConfigKeyCaseScope scope(services);
  std::unique_ptr<CConfiguration> defaults = MakeDefaultConfiguration();
  const std::vector<ConfigKeyCase> cases = MakeConfigKeyCases(*defaults);

  // Counted because rows without an expected line are skipped: a table that lost its expected
  // lines would otherwise pass without checking anything.
  int writtenBack = 0;
  for (const ConfigKeyCase& c : cases) {
    if (!c.Written)
      continue;
    // What the reading changed is ConfigKeyTable's test; here only the line written back.
    std::unique_ptr<CConfiguration> configuration = ReadConfigKeyCase(c);
    QString text;
    // Some keys are written only in tab mode, so the mode follows the row and is switched on
    // before the writers run.
    configuration->m_tabSettingsMode = c.When == WrittenWhen::TabMode ? 1 : 0;
    // Both writers append to one text, so a row need not say which of them writes its key.
    configuration->WriteSystemSettings(text);
    configuration->WriteDrawingSettings(text);
    configuration->m_tabSettingsMode = 0;
    // Whole lines are compared, so a key that is the tail of a longer one cannot match inside it,
    // as "Layer = 1;" would inside "DimLayer = 1;". A failure does not end the loop, and its
    // message lists the lines that contain the key name.
    EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(*c.Written))
        << c.Line.toStdString() << " was not written back as " << c.Written->toStdString() << " but as "
        << text.split(QLatin1Char('\n'))
               .filter(c.Key->Name + QStringLiteral(" ="))
               .join(QLatin1Char('|'))
               .toStdString();
    ++writtenBack;
  }
  // Every key of the table but the second names, legacy and ignored keys
  // (787 of the 831 names when this was written).
  EXPECT_GE(writtenBack, 780);
  std::printf("keys written back: %d of %zu\n", writtenBack, cases.size());
}

}  // namespace
