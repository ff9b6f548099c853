// The print keys of a configuration text: booleans, numbers and texts into
// their settings, and the keys read with rules of their own.
#include "config/CConfiguration.h"
#include "geometry/GeomConstants.h"
#include "print/PenTableFile.h"
#include "print/PrintKeys.h"
#include "support/SettingsSnapshot.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace print_keys_test {

// Each test sends its text through a real file into the shared configuration. The pen table
// switches live outside that configuration, so the fixture copies them when it is built and
// TearDown writes them back.
class PrintKeysTest : public ::testing::Test {
protected:
  // Reads a text of print key lines.
  void Read(const QByteArray& text) {
    // One file name serves every call. Truncate drops the earlier text, so a second Read in a test
    // sees only its own keys.
    const QString path = m_dir.filePath(QStringLiteral("tab.cfg"));
    QFile file(path);
    // A failed ASSERT here leaves only Read, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    // Closing flushes the buffered bytes, so ReadPrintKeys finds the whole text when it opens the
    // path.
    file.close();
    ReadPrintKeys(*GetConfiguration(), path);
  }
  SettingsSnapshot m_snapshot;
  // A copy rather than a reference: it must hold the old switches after a test has changed the
  // current ones.
  PenTableSwitches m_switches = CurrentPenTableSwitches();
  QTemporaryDir m_dir;
  void TearDown() override { CurrentPenTableSwitches() = m_switches; }
};

TEST_F(PrintKeysTest, KeysReadIntoTheirSettings) {
  CConfiguration& c = *GetConfiguration();
  // Start values differ from what the text should give, so a key that was passed over shows:
  // AllToBlack must go from 0 to 1 and StampSize from 1 to 3. GeoImageUnit starts at the 2 it has
  // to keep.
  c.Fit = 1;
  c.AllToBlack = 0;
  c.StampSize = 1;
  c.GeoImageUnit = 2;
  // The text mixes a comment line, a comment behind a value, a key in lower case, an unknown key
  // and an empty line. None of them may stop the keys around it from being read.
  Read("; a tab's settings\r\n"
       "PrinterSettingsName = Plotter A0   ; the setting\r\n"
       "PenTableName = Survey = Pens\r\n"
       "AllToBlack = on\r\n"
       "Landscape = 2\r\n"
       "PrintToFile = maybe\r\n"
       "StampSize = 3\r\n"
       "PrintOriginX = 12.5\r\n"
       "printscale = 50\r\n"
       "MapColors = FALSE\r\n"
       "UsePrintOrder = yes\r\n"
       "GeoImageUnit = lots\r\n"
       "Unknown = 4\r\n"
       "\r\n");
  EXPECT_EQ(c.Fit, 0) << "Fit goes off first";
  EXPECT_EQ(c.PrinterSettingsName, QStringLiteral("Plotter A0"));
  EXPECT_EQ(c.PenTableName, QStringLiteral("Survey")) << "the value ends at a second =";
  EXPECT_EQ(c.AllToBlack, 1);
  // Landscape is not cut down to on or off: the 2 comes through as a number.
  EXPECT_EQ(c.Landscape, 2);
  EXPECT_EQ(c.PrintToFile, 0);
  EXPECT_EQ(c.StampSize, 3);
  EXPECT_DOUBLE_EQ(c.PrintOriginX, 12.5);
  EXPECT_DOUBLE_EQ(c.PrintScale, 50);
  EXPECT_EQ(CurrentPenTableSwitches().mapColors, 0);
  EXPECT_EQ(CurrentPenTableSwitches().usePrintOrder, 1);
  EXPECT_EQ(c.GeoImageUnit, 2) << "a value with no number keeps its setting";
}

// The automatic loads, the exit after printing and the preview in print
// order are settings of the store the print keys set.
TEST_F(PrintKeysTest, AutoLoadsAndPrintOptionsReachTheStore) {
  CConfiguration& c = *GetConfiguration();
  Read("AutoLoadPrinterSettings = yes\r\n"
       "AutoLoadPrinterSettingsName = Office A3   ; the setting\r\n"
       "autoloadpentable = 1\r\n"
       "AutoLoadPenTableName = Survey Pens\r\n"
       "PrintExitAfterPrint = on\r\n"
       "PreviewPrintOrder = TRUE\r\n");
  EXPECT_EQ(c.AutoLoadPrinterSettings, 1);
  // The blanks before the ";" go with the comment, while the one inside the name stays.
  EXPECT_EQ(c.AutoLoadPrinterSettingsName, QStringLiteral("Office A3"));
  EXPECT_EQ(c.AutoLoadPenTable, 1);
  EXPECT_EQ(c.AutoLoadPenTableName, QStringLiteral("Survey Pens"));
  EXPECT_EQ(c.PrintExitAfterPrint, 1);
  EXPECT_EQ(c.PreviewPrintOrder, 1);
  // "off", "0" and "no" each turn a setting off that the first text turned on.
  Read("AutoLoadPrinterSettings = off\r\nPrintExitAfterPrint = 0\r\nPreviewPrintOrder = no\r\n");
  EXPECT_EQ(c.AutoLoadPrinterSettings, 0);
  EXPECT_EQ(c.PrintExitAfterPrint, 0);
  EXPECT_EQ(c.PreviewPrintOrder, 0);
  EXPECT_EQ(c.AutoLoadPenTable, 1) << "a key not in the text keeps its setting";
}

TEST_F(PrintKeysTest, KeysWithRulesOfTheirOwn) {
  // A row is one line of text and the four settings expected after it. Settings the line does not
  // touch are expected at the start values given in the loop: 100, 1.0 and 2.0.
  struct Case {
    const char* line;
    double scale;
    int fit;
    double angle;  // radians
    double multiplier;
  };
  // Angles are written in degrees and kept in radians, so 45 gives kPi / 4. The rows with 0, 400
  // and -10 fall back to a quarter turn, while a value with no number keeps the old angle.
  const double quarter = kPi / 2.0;
  // A scale of 0 or below is stored as it stands and turns Fit on. A line width multiplier of 0
  // becomes 1.
  const Case cases[] = {
      {"PrintScale = 0", 0.0, 1, 1.0, 2.0},
      {"PrintScale = -5", -5.0, 1, 1.0, 2.0},
      {"Fit = TRUE", 100.0, 1, 1.0, 2.0},
      {"RotateAng = 0", 100.0, 0, quarter, 2.0},
      {"RotateAng = 400", 100.0, 0, quarter, 2.0},
      {"RotateAng = -10", 100.0, 0, quarter, 2.0},
      {"RotateAng = 45", 100.0, 0, kPi / 4.0, 2.0},
      {"RotateAng = none", 100.0, 0, 1.0, 2.0},
      {"LineWidthMultiplier = 0", 100.0, 0, 1.0, 1.0},
      {"LineWidthMultiplier = 1.5", 100.0, 0, 1.0, 1.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    CConfiguration& c = *GetConfiguration();
    // The configuration is shared, so each row starts from the same values or it would see the row
    // before. Fit needs no reset, because reading turns it off first.
    c.PrintScale = 100.0;
    c.RotateAng = 1.0;
    c.LineWidthMultiplier = 2.0;
    Read(QByteArray(k.line) + "\r\n");
    EXPECT_DOUBLE_EQ(c.PrintScale, k.scale);
    EXPECT_EQ(c.Fit, k.fit);
    EXPECT_NEAR(c.RotateAng, k.angle, 1e-12);
    EXPECT_DOUBLE_EQ(c.LineWidthMultiplier, k.multiplier);
  }
  // A file that is not there reads nothing but Fit going off.
  GetConfiguration()->Fit = 1;
  // No row above leaves 7, so finding it again proves that the scale was not written.
  GetConfiguration()->PrintScale = 7.0;
  ReadPrintKeys(*GetConfiguration(), m_dir.filePath(QStringLiteral("none.cfg")));
  EXPECT_EQ(GetConfiguration()->Fit, 0);
  EXPECT_DOUBLE_EQ(GetConfiguration()->PrintScale, 7.0);
}

}  // namespace print_keys_test
