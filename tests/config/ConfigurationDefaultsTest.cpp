// The factory settings: exact stored values, the records' own defaults, the
// linetype list chosen at start-up and the factory settings file.
#include "config/CConfiguration.h"
#include "entities/CLinetypeMgr.h"
#include "platform/MessageBoxService.h"
#include "util/FileHelpers.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

namespace {

// Every call builds its own object, but the settings file, the registry values and the linetype
// manager outlive it. Tests that depend on those set them up first.
std::unique_ptr<CConfiguration> Defaults() {
  auto configuration = std::make_unique<CConfiguration>();
  configuration->InitDefaultPalette();
  configuration->SetDefaults();
  return configuration;
}

// The comparisons are exact, with no tolerance, so a default must be the very double shown. They
// correspond to 90 degrees (pi/2), 45 (pi/4), 30 (pi/6) and 5 (pi/36); a rounded literal such as
// 1.5708 fails.
TEST(ConfigurationDefaults, AnglesAreStoredInRadiansExactly) {
  const auto c = Defaults();
  EXPECT_EQ(c->BearingBaseAngle, 1.5707963267948966);
  EXPECT_EQ(c->BearingReferenceAngle, 1.5707963267948966);
  EXPECT_EQ(c->RotateAng, 1.5707963267948966);
  EXPECT_EQ(c->WheelIncAngle, 0.7853981633974483);
  EXPECT_EQ(c->WheelIncTextAngle, 0.7853981633974483);
  EXPECT_EQ(c->DimSettingsRecord.ArrowAngle, 0.5235987755982988);
  EXPECT_EQ(c->DimSettingsRecord.LeaderArrowAngle, 0.5235987755982988);
  EXPECT_EQ(c->DimAngleRule, 0.08726646259971647);
  EXPECT_EQ(c->OrthoAngle, 0.0);
}

// The mark for "not set" differs by field: -1 for layer, colour, type and width, -99999.0 for the
// size, 0 for entity and mode, and an empty font name. Code that tests for an unset filter has to
// use the mark of that field.
TEST(ConfigurationDefaults, SelectionFilterMeansNotSet) {
  const auto c = Defaults();
  EXPECT_EQ(c->FilterLayer, -1);
  EXPECT_EQ(c->FilterColor, -1);
  EXPECT_EQ(c->FilterType, -1);
  EXPECT_EQ(c->FilterWidth, -1);
  EXPECT_EQ(c->FilterSize, -99999.0);
  EXPECT_EQ(c->FilterEntity, 0);
  EXPECT_EQ(c->FilterMode, 0);
  EXPECT_TRUE(c->FilterFont.isEmpty());
}

// A float 0.1 widened to double is 0.10000000149011612, which is not equal to the double 0.1.
// Writing the default as a double literal would therefore change the stored value.
TEST(ConfigurationDefaults, SinglePrecisionDefaultsAreWidened) {
  const auto c = Defaults();
  EXPECT_EQ(c->SnapParallelOffset, 0.10000000149011612);
  EXPECT_EQ(c->TextSettingsRecord.CharSpacing, 0.20000000298023224);
  EXPECT_EQ(c->OutlineOffset, 0.10000000149011612);
  // This one is a plain double 0.2, unlike CharSpacing above, which carries the float's rounding.
  EXPECT_EQ(c->DimSettingsRecord.DimTextBtwnSpace, 0.2);
}

TEST(ConfigurationDefaults, FactoryValuesAcrossGroups) {
  const auto c = Defaults();
  EXPECT_EQ(c->SnapBox, 1);
  EXPECT_EQ(c->TextAppendDimJustification, 'C');
  EXPECT_EQ(c->TrapLineColor, RGB(255, 255, 255));
  EXPECT_EQ(c->_3DSurfaceColor, RGB(0, 255, 0));
  EXPECT_EQ(c->WarningObjectNotFound, 3);
  EXPECT_EQ(c->WarningXRefsNotFound, 2);
  EXPECT_EQ(c->WarningFilletFailed, 2);
  EXPECT_EQ(c->Tolerance, 0.25);
  EXPECT_EQ(c->HighlightColor, RGB(255, 255, 0));
  EXPECT_EQ(c->HatchName, QStringLiteral("SHAKES1"));
  EXPECT_EQ(c->PrintScale, -1.0);
  EXPECT_EQ(c->ReSortEntity6, 43);
  EXPECT_EQ(c->ExplodeEllipseToArcs, 16);
  EXPECT_EQ(c->PerimeterPrefixText, QStringLiteral("Perim: "));
  EXPECT_EQ(c->UnAssignedZValue, QStringLiteral("0.0"));
  EXPECT_EQ(c->AdminCFGName, QStringLiteral("Admin.cfg"));
  EXPECT_EQ(c->PolygonCenter, 'C');
  // Compared with the other field instead of a number, so the two radii must start equal whatever
  // the value is.
  EXPECT_EQ(c->R4Radius, c->FilletRadius);
  EXPECT_EQ(c->CloudFixedSize, 36);
  EXPECT_EQ(c->DitherLtypeIndex, 9);
  EXPECT_EQ(c->UseCurrentLayerForImages, 1);
  EXPECT_EQ(c->MaxLayers, 1024);
  EXPECT_EQ(c->LogoFile, QStringLiteral("LOGO.PCX"));
  EXPECT_EQ(c->JobFileName, QStringLiteral("Default.zqj"));
  EXPECT_EQ(c->SystemRead, 1);
}

TEST(ConfigurationDefaults, FoldersHangBelowTheDataFolder) {
  const auto c = Defaults();
  const QString data = c->DataFolder;
  // The expectations below append folder names directly to this string, so without the closing
  // slash they would all fail for the same reason; the assertion stops here instead.
  ASSERT_TRUE(data.endsWith(QLatin1Char('/')));
  EXPECT_EQ(c->DrawingPath, data + QStringLiteral("ZQD/"));
  EXPECT_EQ(c->JobPath, data + QStringLiteral("ZQD/"));
  EXPECT_EQ(c->ComponentPath, data + QStringLiteral("ZQC/"));
  EXPECT_EQ(c->FontPath, data + QStringLiteral("Fonts/"));
  EXPECT_EQ(c->BatchPath, data + QStringLiteral("Batch/"));
  EXPECT_EQ(c->EPSPath, data);
  // These two stay relative, without the data folder in front, unlike the paths above.
  EXPECT_EQ(c->ImportPath, QStringLiteral("DWG/"));
  EXPECT_EQ(c->CMPPath, QStringLiteral("CMP/"));
  EXPECT_TRUE(c->AutoSavePath.isEmpty());
  EXPECT_EQ(c->CFGPath, tv::ConfigFolder());
  EXPECT_EQ(c->MenuName, data + QStringLiteral("Trelvar11.ZQV"));
}

TEST(ConfigurationDefaults, RecordsKeepTheirConstructorsWhereTheDefaultsSayNothing) {
  const auto c = Defaults();
  const DimSettings& dim = c->DimSettingsRecord;
  // The font is a character array, so its text is compared; EXPECT_EQ would compare addresses.
  EXPECT_STREQ(dim.DimFont, "ARCHITEK");
  EXPECT_EQ(dim.DimColor, 12);
  EXPECT_EQ(dim.DimLayer, 1);
  EXPECT_EQ(dim.LeaderTextJust, 'C');
  EXPECT_EQ(dim.LeaderArrowLength, 0.25);
  EXPECT_EQ(dim.ShoulderLength, 1.0);
  EXPECT_EQ(dim.SecondaryUnit, 3);
  EXPECT_EQ(dim.AngularArcLengthSymbolPosition, 1);
  EXPECT_EQ(dim.TextDirection, 1);

  const CTextSettings& text = c->TextSettingsRecord;
  EXPECT_STREQ(text.FontName, "MAIN");
  EXPECT_EQ(text.CharSize.cx, 1.0);
  EXPECT_EQ(text.CharSize.cy, 1.0);
  EXPECT_EQ(text.Justification, 'L');
  EXPECT_EQ(text.BlotOutColor, -1);
  // The raw form covers the whole record at once, so a default given to only one of the two text
  // records shows up here.
  EXPECT_EQ(c->TextSettingsRecord2.ToRaw(), text.ToRaw());
  EXPECT_EQ(c->AtbFont, QStringLiteral("MAIN"));
  EXPECT_EQ(c->AtbSize, 1.0);
}

TEST(ConfigurationDefaults, KeyMacroTablesAndReservedWinKeys) {
  const auto c = Defaults();
  // The size is asserted first because the lines below index into the list.
  ASSERT_EQ(c->FunctionKeyMacros.size(), 31);
  EXPECT_EQ(c->FunctionKeyMacros[0], QStringLiteral("HE"));
  EXPECT_EQ(c->FunctionKeyMacros[7], QStringLiteral("DS,!; *Save drawing*"));
  EXPECT_EQ(c->FunctionKeyMacros[14], QStringLiteral("NP"));
  EXPECT_TRUE(c->FunctionKeyMacros[9].isEmpty());
  EXPECT_EQ(c->ModifierKeyMacros[1][12], QStringLiteral("NP"));
  EXPECT_TRUE(c->ModifierKeyMacros[0][12].isEmpty());
  // Counting letters from A at 0, entry 4 is E, which matches the Windows key with E that opens
  // Explorer. The entry holds a remark in place of a command.
  EXPECT_EQ(c->WinKeyMacros[4], QStringLiteral("; /* Reserved by Windows : Windows Explorer */"));
  EXPECT_TRUE(c->WinKeyMacros[0].isEmpty());
  EXPECT_EQ(c->CustomCommands.size(), 200);
  EXPECT_EQ(c->GraveKeyMacro, QStringLiteral("QS,QS"));
}

TEST(ConfigurationDefaults, WritesTheFactorySettingsFile) {
  const QString reset = tv::ConfigFolder() + QStringLiteral("Reset-CFG.cfg");
  // A file left by an earlier call would make the check pass by itself, so it is removed before
  // the defaults run.
  QFile::remove(reset);
  const auto c = Defaults();
  EXPECT_TRUE(FileExists(reset));
}

TEST(ConfigurationDefaults, LinetypeListDependsOnAnExistingConfigurationFile) {
  // The first run of the defaults takes the list from the registry instead;
  // make sure it has happened, so the choice below is what stays.
  tv::ScriptedMessageBoxService boxes;
  // Building the defaults can report a linetype file that cannot be found. The scope sends such a
  // report to the scripted service, so no real dialog waits for an answer.
  tv::MessageBoxServiceScope scope(boxes);
  Defaults();
  const QString cfg = tv::ConfigFolder() + QStringLiteral("Trelvar.cfg");
  QFile::remove(cfg);
  EXPECT_TRUE(Defaults()->LinetypeFile.endsWith(QStringLiteral("Linetypes/ks6linetypes.lst")));

  // An empty file is enough: the choice depends on whether the configuration file exists, not on
  // what it holds.
  QFile file(cfg);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The list is found without regard to case: the manager may have written "Linetypes.lst".
  EXPECT_TRUE(Defaults()->LinetypeFile.endsWith(QStringLiteral("Linetypes/linetypes.lst"), Qt::CaseInsensitive));
  // Left in place, the file would change the linetype list that later calls of the defaults
  // choose.
  QFile::remove(cfg);
}

// The linetype manager is made once per run; its list comes from the registry.
TEST(ConfigurationDefaults, LinetypeManagerIsCreatedOnceFromTheRegistryName) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  DeleteConfigurationGlobals();
  for (const QString& stored : {QStringLiteral("0"), QStringLiteral("C:\\X\\SymbolicLinetypes.lst")}) {
    // The registry name is read when the manager is made, so the globals are dropped on each pass;
    // otherwise the second stored name would never be looked at.
    DeleteConfigurationGlobals();
    // The manager writes the built-in list where none is; take it away to see the report.
    QFile::remove(ProgramDataFolder() + QStringLiteral("Linetypes/Linetypes.lst"));
    // The value must be stored before Defaults() runs. Both a "0" and a path to a list elsewhere
    // have to end at the standard list in the program data folder.
    WriteRegString(QStringLiteral("Startup"), QStringLiteral("LinetypeFile"), stored, true);
    const auto c = Defaults();
    EXPECT_TRUE(c->LinetypeFile.endsWith(QStringLiteral("Linetypes/Linetypes.lst"))) << stored.toStdString();
  }
  // back() on an empty list is undefined, so the test stops here if nothing was reported.
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_TRUE(boxes.Shown().back().text.startsWith(QStringLiteral("Cannot find linetype file: ")));

  CLinetypeMgr* manager = GetLinetypeMgr();
  ASSERT_NE(manager, nullptr);
  const auto separate = Defaults();
  EXPECT_EQ(GetLinetypeMgr(), manager);
  // The stored value does not go away with the test's objects, so the made-up path is overwritten
  // for whatever runs next.
  WriteRegString(QStringLiteral("Startup"), QStringLiteral("LinetypeFile"), QString(), true);
}

}  // namespace
