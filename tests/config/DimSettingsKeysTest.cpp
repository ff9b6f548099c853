// The dimension group of the configuration file: every field of the current
// dimension settings that has a key comes back from a written settings file,
// the fields without a key keep their defaults, and the dimension layer
// follows the current layer while it is asked to.
#include "config/CConfiguration.h"
#include "geometry/GeomConstants.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

namespace dim_settings_keys_test {

// Opening a file that does not exist still yields a configuration; the tests use it as the factory
// state.
std::unique_ptr<CConfiguration> Defaults() {
  return OpenConfigurationFile(QStringLiteral("/nonexistent/folder/none.cfg"));
}

// Every keyed field away from its default, in values the file's eight
// decimals hold exactly.
void SetKeyedFields(CConfiguration& c) {
  c.DimMode = 2;
  // Needed for the layer set below: with the switch on, the file gets "DimLayer = -1" and the 5
  // would be lost.
  c.UseCurrentLayerForDims = 0;
  DimSettings& d = c.DimSettingsRecord;
  d.SetFontNameString(QStringLiteral("ROMANS"));
  d.DimColor = 7;
  d.DimLayer = 5;
  d.ArrowType = 4;
  d.ArrowLength = 0.375;
  d.ArrowLocationType = 1;
  d.ArrowDisplay1 = 0;
  d.ArrowDisplay2 = 0;
  d.ShoulderLength = 2.5;
  d.ExtOffset = 0.125;
  d.ExtBelow = 0.25;
  d.ExtAbove = 0.75;
  d.ExtStretch = 0;
  d.ExtDisplay1 = 0;
  d.ExtDisplay2 = 0;
  d.DimDirection = 3;
  d.DimLineDisplay = 0;
  d.ProximityFixed = 1;
  d.RadDiaSuppressLineToCenter = 1;
  d.DimTextSize = 0.625;
  d.TextPlacement = 1;
  d.TextDirection = 0;
  d.TextCentered = 0;
  d.TextInlineOffset = 0.0625;
  d.TextAboveOffset = 0.1875;
  d.TextTol = 2;
  // This is 1/64, exact in binary and in six decimals, so nothing is rounded either way and the
  // bytes can be compared. A value such as 1/512 = 0.001953125 needs nine decimals and would come
  // back changed.
  d.TextTolLower = 0.015625;
  d.TextTolUpper = 0.03125;
  d.TextTolFixed = 0.5;
  d.TextTolMult = 2.0;
  d.TextTolDecimalValue = 4;
  d.TextTolFractionalValue = 32;
  d.DimTextProportional = 0;
  d.DimTextBtwnSpace = 0.25;
  d.DimTextLineSpacing = 2.5;
  d.DimTextAspect = 0.75;
  d.DimTextBold = 1;
  d.DimTextFilled = 1;
  d.TextDisplay = 0;
  d.RadDiaStringIncludeSymbology = 1;
  d.LeaderTextJust = 'R';
  d.LeaderEntityOption = 2;
  d.LeaderTextVerticalPosition = 4;
  d.UseLeaderArrows = 1;
  d.LeaderArrowType = 6;
  d.LeaderArrowLength = 0.5;
  d.ShowSecondaryDimension = 1;
  d.SecondaryUnit = 5;
  d.DimBlotOut = 1;
  d.AngularArcLengthSymbolPosition = 2;
  d.DimUnit = 6;
  d.DimShowUnits = 0;
  d.DimShowDash = 0;
  d.DimDecimalMode = 0;
  d.DimDecimalValue = 4;
  d.DimFractionalValue = 64;
  d.DimAngularDegree = 2;
  d.DimLeadingZeros = 0;
  d.DimShowInchesLessThanFoot = 12;
  // Parts 0 to 4 have keys; the one at index 5 is set in the test of the unwritten fields. Colours
  // 20 to 24 and widths 1 to 5 differ per part, so a mixed-up index shows.
  for (int part = 0; part < 5; ++part) {
    d.PartColorSet[part] = 1;
    d.PartColor[part] = 20 + part;
    d.PartWidthSet[part] = 1;
    d.PartWidth[part] = 1 + part;
  }
}

TEST(DimSettingsKeys, EveryKeyedFieldComesBackFromTheFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Dims.cfg"));
  const auto source = Defaults();
  SetKeyedFields(*source);
  // Angles travel in degrees.
  source->DimSettingsRecord.ArrowAngle = 45.0 * kPi / 180.0;
  // 30 degrees can be written exactly, whereas its radian value 0.5235987... would be cut at eight
  // decimals. Converting there and back can still move the last bits, so the angles are compared
  // within 1e-12.
  source->DimSettingsRecord.DimLineAngle = 30.0 * kPi / 180.0;
  source->DimSettingsRecord.DimTextSlant = 15.0 * kPi / 180.0;
  source->DimSettingsRecord.LeaderArrowAngle = 20.0 * kPi / 180.0;
  ASSERT_TRUE(CConfiguration::SaveDimensionSettingsFile(path, *source));

  const auto read = OpenConfigurationFile(path);
  EXPECT_EQ(read->DimMode, 2);
  EXPECT_EQ(read->UseCurrentLayerForDims, 0);
  DimSettings got = read->DimSettingsRecord;
  const DimSettings& want = source->DimSettingsRecord;
  EXPECT_NEAR(got.ArrowAngle, want.ArrowAngle, 1e-12);
  EXPECT_NEAR(got.DimLineAngle, want.DimLineAngle, 1e-12);
  EXPECT_NEAR(got.DimTextSlant, want.DimTextSlant, 1e-12);
  EXPECT_NEAR(got.LeaderArrowAngle, want.LeaderArrowAngle, 1e-12);
  // The four angles, already compared, are overwritten with the expected ones, so that their last
  // bits cannot fail the byte comparison of the whole record. For this the record read is taken as
  // a copy.
  got.ArrowAngle = want.ArrowAngle;
  got.DimLineAngle = want.DimLineAngle;
  got.DimTextSlant = want.DimTextSlant;
  got.LeaderArrowAngle = want.LeaderArrowAngle;
  // The rest byte for byte: the keyed fields as written, the others (text
  // offsets, ordinate and arc fields, reserved bytes) at their defaults.
  EXPECT_EQ(got.ToRaw().toHex(), want.ToRaw().toHex());
}

TEST(DimSettingsKeys, FieldsWithoutAKeyAreNotWritten) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Dims.cfg"));
  const auto source = Defaults();
  // With the switch off the layer travels as its own number, so the record read back can equal the
  // default one as a whole.
  source->UseCurrentLayerForDims = 0;
  DimSettings& d = source->DimSettingsRecord;
  d.TextOffsetX = 3.0;
  d.OrdinateType = 1;
  d.DimShoulderLength = 4.0;
  d.DimAuxiliary = 9;
  d.PartColor[5] = 8;
  ASSERT_TRUE(CConfiguration::SaveDimensionSettingsFile(path, *source));
  const auto read = OpenConfigurationFile(path);
  // Compared with an untouched record: had one of the five values above reached the file and come
  // back, the bytes would differ.
  EXPECT_EQ(read->DimSettingsRecord.ToRaw(), Defaults()->DimSettingsRecord.ToRaw());
}

TEST(DimSettingsKeys, TheDimensionLayerFollowsTheCurrentLayer) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Dims.cfg"));
  const auto source = Defaults();
  source->UseCurrentLayerForDims = 1;
  // This 5 must not come back: the file holds -1 in its place, and the reader puts in its own
  // current layer.
  source->DimSettingsRecord.DimLayer = 5;
  ASSERT_TRUE(CConfiguration::SaveDimensionSettingsFile(path, *source));
  QString text;
  source->WriteDimensionSettings(text, 0);
  EXPECT_TRUE(text.contains(QStringLiteral("DimLayer = -1;"))) << text.toStdString();

  const auto read = OpenConfigurationFile(path);
  EXPECT_EQ(read->UseCurrentLayerForDims, 1);
  EXPECT_EQ(read->DimSettingsRecord.DimLayer, read->CurrentLayer);
}

}  // namespace dim_settings_keys_test
