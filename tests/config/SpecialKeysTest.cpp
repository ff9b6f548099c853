// Keys read in a way of their own: clamps and conversions, keys that depend
// on the reading context, keys that move other settings along, and the keys
// recognised by prefix.
#include "config/SpecialKeys.h"

#include "ConfigKeyCases.h"
#include "FakeConfigServices.h"
#include "config/CHatchPattern.h"
#include "config/Palette.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

namespace {

// Radians in one degree; 57.29577951308232 is 180 / pi.
constexpr double kDegree = 1.0 / 57.29577951308232;

// The configuration is made in the constructor body, after the services and the scope are in
// place, so its defaults are set up with the fakes already there. A test then feeds it text
// through Read and checks the fields, or what the fake services recorded.
class SpecialKeys : public ::testing::Test {
protected:
  SpecialKeys() : m_scope(m_services) { m_configuration = MakeDefaultConfiguration(); }

  // Reading changes the existing configuration and does not reset it. Several tests depend on this
  // and check what a second text does to the values left by the first.
  void Read(const QString& text) { m_configuration->ReadConfigurationText(text.toLatin1()); }

  ReaderTestServices m_services;
  ConfigKeyCaseScope m_scope;
  std::unique_ptr<CConfiguration> m_configuration;
};

// One configuration line and the number its field must hold afterwards. Exactly one of the two
// member pointers is set and the other is null; the expected value is a double for both kinds.
struct NumberCase {
  const char* line;
  double CConfiguration::*real;
  int CConfiguration::*integer;
  double want;
};

TEST_F(SpecialKeys, ClampsAndConversionsOfNumbers) {
  using C = CConfiguration;
  // Bad values are not all treated alike. CurveStepFactor goes to the nearest bound, 0.01 to 0.1
  // and 50 to 10, while DecimalValue takes 2 for -1 and 6 for 17 but keeps 16. MaxLayers ends as a
  // multiple of 1024: 3 means 3 * 1024 = 3072, 2500 drops to 2048, and both 700 and 9000 give
  // 1024. OrthoAngle accepts 361 degrees yet turns 400 into 0, whereas ComponentRotate keeps 400.
  // Trailing letters make TabWidth 0, but ExportPointDecimalValue still reads the 3 of 3x.
  const NumberCase cases[] = {
      {"Tolerance = 0", &C::Tolerance, nullptr, 0.05},
      {"Tolerance = 1", &C::Tolerance, nullptr, 1.0},
      {"DecimalValue = -1", nullptr, &C::DecimalValue, 2},
      {"DecimalValue = 17", nullptr, &C::DecimalValue, 6},
      {"DecimalValue = 16", nullptr, &C::DecimalValue, 16},
      {"FastTextThreshold = 0.2", &C::FastTextThreshold, nullptr, 4.0},
      {"FastTextThreshold = 0.25", &C::FastTextThreshold, nullptr, 0.25},
      {"FastCurveThreshold = 1", nullptr, &C::FastCurveThreshold, 3},
      {"CurveStepFactor = 0.01", &C::CurveStepFactor, nullptr, 0.1},
      {"CurveStepFactor = 50", &C::CurveStepFactor, nullptr, 10.0},
      {"DragDensity = 0", nullptr, &C::DragDensity, 1},
      {"HDDragDensity = 50", nullptr, &C::HDDragDensity, 10},
      {"HDDragTimeOutSeconds = -2.5", &C::HDDragTimeOutSeconds, nullptr, 2.5},
      {"AutoSnapShortObjSize = -1", &C::AutoSnapShortObjSize, nullptr, 0.0},
      {"AutoSnapShortObjSize = 3", &C::AutoSnapShortObjSize, nullptr, 2.0},
      {"WidthLimit = 0.5", &C::WidthLimit, nullptr, 1.0},
      {"HeightLimit = 3", &C::HeightLimit, nullptr, 3.0},
      {"ExplodeEllipseToArcs = 1", nullptr, &C::ExplodeEllipseToArcs, 16},
      {"ExplodeEllipseToArcs = 40", nullptr, &C::ExplodeEllipseToArcs, 16},
      {"ExplodeEllipseToArcs = 32", nullptr, &C::ExplodeEllipseToArcs, 32},
      {"PromptCursorOffset = 6", nullptr, &C::PromptCursorOffset, 0},
      {"PromptCursorOffset = -5", nullptr, &C::PromptCursorOffset, -5},
      {"DitherLtypeIndex = 12", nullptr, &C::DitherLtypeIndex, 9},
      {"DitherLtypeIndex = 0", nullptr, &C::DitherLtypeIndex, 1},
      {"DimMode = 3", nullptr, &C::DimMode, 0},
      {"DimMode = 2", nullptr, &C::DimMode, 2},
      {"WheelIncAngle = 0", &C::WheelIncAngle, nullptr, kDegree},
      {"WheelIncAngle = 500", &C::WheelIncAngle, nullptr, kDegree},
      {"RotateAng = 0", &C::RotateAng, nullptr, 1.5707963267948966},
      {"LineWidthMultiplier = -2", &C::LineWidthMultiplier, nullptr, 1.0},
      {"OrthoAngle = 400", &C::OrthoAngle, nullptr, 0.0},
      {"OrthoAngle = 361", &C::OrthoAngle, nullptr, 361 * kDegree},
      {"ComponentRotate = 400", &C::ComponentRotate, nullptr, 400 * kDegree},
      {"AngularDegree = TRUE", nullptr, &C::AngularDegree, 1},
      {"AngularDegree = true", nullptr, &C::AngularDegree, 0},
      {"AngularDegree = 2", nullptr, &C::AngularDegree, 2},
      {"MaxLayers = 3", nullptr, &C::MaxLayers, 3072},
      {"MaxLayers = 2500", nullptr, &C::MaxLayers, 2048},
      {"MaxLayers = 700", nullptr, &C::MaxLayers, 1024},
      {"MaxLayers = 9000", nullptr, &C::MaxLayers, 1024},
      {"TabWidth = 12abc", nullptr, &C::TabWidth, 0},
      {"COGO_AdjustPtNum = 10x", nullptr, &C::COGO_AdjustPtNum, 0},
      {"ExportPointDecimalValue = 3x", nullptr, &C::ExportPointDecimalValue, 3},
      {"MaintainDrawingOrder = TRUE", nullptr, &C::MaintainDrawingOrder, 0},
      {"ShowGridLines", nullptr, &C::ShowGridLines, 0},
  };
  for (const NumberCase& c : cases) {
    tv::SetMaxLayerCount(1024);  // a fresh configuration starts from the program-wide limit
    // A new configuration for each case keeps the value left by one line out of the next, since
    // many cases in a row set the same field.
    m_configuration = MakeDefaultConfiguration();
    Read(QString::fromLatin1(c.line));
    // The null pointer tells which field to read; an integer is widened to double so that one
    // comparison serves both kinds.
    const double got = c.real ? (*m_configuration).*c.real : (*m_configuration).*c.integer;
    // The small tolerance is for the degree conversions. Whole numbers differ by at least 1, so
    // they are still checked exactly.
    EXPECT_NEAR(got, c.want, 1e-12) << c.line;
  }
}

// Two colour keys get the same text 12abc and read it differently: the blot-out colour demands a
// clean number and becomes 0, the text colour takes the leading 12.
TEST_F(SpecialKeys, DimensionAndTextRecordKeys) {
  Read(QStringLiteral("DimTextLineSpacing = 0.4\nDimTextAspect = -88888\nDimShowInchesLessThanFoot = 1\n"
                      "DimAngularDegree = FALSE\nTextBlotOutColor = 12abc\nTextColor = 12abc\n"));
  // This is a reference into the configuration, so the checks after the second read see the new
  // values.
  const DimSettings& dims = m_configuration->DimSettingsRecord;
  EXPECT_EQ(dims.DimTextLineSpacing, 1.5);
  EXPECT_EQ(dims.DimTextAspect, 1.0);
  EXPECT_EQ(dims.DimShowInchesLessThanFoot, 12);
  EXPECT_EQ(dims.DimAngularDegree, 0);
  EXPECT_EQ(m_configuration->TextSettingsRecord.BlotOutColor, 0);
  EXPECT_EQ(m_configuration->TextSettingsRecord.ColorIndex, 12);

  // The word TRUE gives 0 here, although the number 1 gave 12 above. A line spacing of 0.5 is
  // accepted, while 0.4 was replaced by 1.5.
  Read(QStringLiteral("DimShowInchesLessThanFoot = TRUE\nDimTextLineSpacing = 0.5\n"));
  EXPECT_EQ(dims.DimShowInchesLessThanFoot, 0);
  EXPECT_EQ(dims.DimTextLineSpacing, 0.5);
}

// TextAspect scales the width from the height known at that moment, and TextSize sets both. Size 2
// followed by aspect 0.5 gives width 1 and height 2; in the other order the size of 3 wipes out
// the ratio. The text section therefore has to write TextSize before TextAspect.
TEST_F(SpecialKeys, TextSizeAndAspectDependOnTheirOrder) {
  CTextSettings& text = m_configuration->TextSettingsRecord;
  Read(QStringLiteral("TextSize = 2\nTextAspect = 0.5\n"));
  EXPECT_EQ(text.CharSize.cx, 1.0);
  EXPECT_EQ(text.CharSize.cy, 2.0);
  EXPECT_EQ(text.Aspect, 1.0);

  Read(QStringLiteral("TextAspect = 0.5\nTextSize = 3\n"));
  EXPECT_EQ(text.CharSize.cx, 3.0);
  EXPECT_EQ(text.CharSize.cy, 3.0);

  Read(QStringLiteral("TextAspect = -88888\n"));
  EXPECT_EQ(text.CharSize.cx, text.CharSize.cy);
}

// Both names have 100 characters and are cut to different lengths, 79 for the text font and 32 for
// the dimension font. Position 32 of DimFont must hold the terminating zero, so that array needs
// at least 33 places.
TEST_F(SpecialKeys, FontNamesAreCutToTheirFields) {
  Read(QStringLiteral("Font =\n"));
  EXPECT_EQ(m_configuration->TextSettingsRecord.GetFontName(), QStringLiteral("Arial"));

  const QString longName(100, QLatin1Char('F'));
  Read(QStringLiteral("Font = ") + longName + QStringLiteral("\nDimFont = ") + longName);
  EXPECT_EQ(m_configuration->TextSettingsRecord.GetFontName(), longName.left(79));
  EXPECT_EQ(m_configuration->DimSettingsRecord.GetFontName(), longName.left(32));
  EXPECT_EQ(m_configuration->DimSettingsRecord.DimFont[32], '\0');
}

TEST_F(SpecialKeys, LettersAndTexts) {
  const struct {
    const char* value;
    char want;
  } centres[] = {{"True", 'C'}, {"False", 'S'}, {"s", 'S'}, {"X", 'X'}};
  // True and False are translated to C and S, and other values give their capital letter. The last
  // turn leaves X behind, which the empty PolygonCenter below must keep.
  for (const auto& c : centres) {
    Read(QStringLiteral("PolygonCenter = ") + QString::fromLatin1(c.value));
    EXPECT_EQ(m_configuration->PolygonCenter, c.want) << c.value;
  }
  Read(QStringLiteral("PolygonCenter =\nTextJust = r\nTextJust =\n"));
  EXPECT_EQ(m_configuration->PolygonCenter, 'X');
  EXPECT_EQ(m_configuration->TextSettingsRecord.Justification, 'R');

  // An equals sign inside a value needs care. A delimiter that is itself "=" survives, while the
  // status bar text a=b keeps just the part after its own equals sign.
  Read(QStringLiteral("FilterFont = arial\nArcLabelDelimiter = =\nStatusBarString = a=b\n"));
  EXPECT_EQ(m_configuration->FilterFont, QStringLiteral("ARIAL"));
  EXPECT_EQ(m_configuration->ArcLabelDelimiter, QStringLiteral("="));
  EXPECT_EQ(m_configuration->StatusBarString, QStringLiteral("b"));
}

// Several names lead to the same field, and the last accepted line decides: LineColor = 7 beats
// Color = 5. A refused value changes nothing, so BearingLabelFormat = 9 leaves the top format at 1
// and the bottom one at 2.
TEST_F(SpecialKeys, OlderNamesAndLaterLinesWin) {
  Read(QStringLiteral("Color = 5\nLineColor = 7\nNPTextBoxCorners = TRUE\nTextSnap = FALSE\n"
                      "BearingLabelFormat = 2\nBearingTopLabelFormat = 1\nBearingLabelFormat = 9\n"
                      "ReSortLayoutTabs = TRUE\nDimBoldText = TRUE\n"));
  EXPECT_EQ(m_configuration->LineColor, m_configuration->GetColorRGB(7));
  EXPECT_EQ(m_configuration->TextSnap, 0);
  EXPECT_EQ(m_configuration->BearingTopLabelFormat, 1);
  EXPECT_EQ(m_configuration->BearingBottomLabelFormat, 2);
  EXPECT_EQ(m_configuration->ReSortAllTabs, 1);
  EXPECT_EQ(m_configuration->DimSettingsRecord.DimTextBold, 1);
}

// Number 15 is replaced by colour 9, just as when the colour is set by call. A print scale of 0
// goes together with Fit being on, while a scale of 2 leaves the FALSE read just before it alone.
TEST_F(SpecialKeys, RubberbandColorAndPrintScale) {
  Read(QStringLiteral("RubberbandColor = 15\nPrintScale = 0\n"));
  EXPECT_EQ(m_configuration->RubberbandColor, ColorIndexToRGB(9));  // the run's palette
  EXPECT_EQ(m_configuration->PrintScale, 0.0);
  EXPECT_EQ(m_configuration->Fit, 1);
  Read(QStringLiteral("Fit = FALSE\nPrintScale = 2\n"));
  EXPECT_EQ(m_configuration->Fit, 0);
}

TEST_F(SpecialKeys, LayersFollowTheCurrentLayer) {
  // The current layer stands first, so the -1 of ComponentLayer becomes 12 and switches following
  // on. A real number such as 4 is stored and switches following off.
  Read(QStringLiteral("CurrentLayer = 12\nComponentLayer = -1\nHatchLayer = 4\n"));
  EXPECT_EQ(m_configuration->ComponentLayer, 12);
  EXPECT_EQ(m_configuration->UseCurrentLayerForComponents, 1);
  EXPECT_EQ(m_configuration->HatchLayer, 4);
  EXPECT_EQ(m_configuration->UseCurrentLayerForHatches, 0);

  // Layer is another name for the current layer. Changing it moves the layers that follow, here
  // components and dimensions, while the hatch layer keeps its own 4.
  Read(QStringLiteral("Layer = 15\n"));
  EXPECT_EQ(m_configuration->ComponentLayer, 15);
  EXPECT_EQ(m_configuration->HatchLayer, 4);
  EXPECT_EQ(m_configuration->DimSettingsRecord.DimLayer, 15);  // dimensions follow by default

  // A locked layer is refused and nothing follows it.
  FakeLayerTable table;
  table.locked.insert(20);
  m_services.layers = &table;
  Read(QStringLiteral("CurrentLayer = 20\n"));
  EXPECT_EQ(m_configuration->CurrentLayer, 15);
  EXPECT_EQ(m_configuration->ComponentLayer, 15);

  // A text layer that follows takes the current layer whatever the line says.
  m_services.layers = nullptr;
  Read(QStringLiteral("TextLayer = 3\n"));
  EXPECT_EQ(m_configuration->TextSettingsRecord.Layer, 15);
  // Lines take effect in order, so the flag has to be switched off before the layer is read; only
  // then is the 3 stored.
  Read(QStringLiteral("UseCurrentLayerForText = FALSE\nTextLayer = 3\n"));
  EXPECT_EQ(m_configuration->TextSettingsRecord.Layer, 3);
}

// The same keys are read in three contexts: an ordinary read, a reload and a tab's file. Each flag
// is cleared before the next context starts, so that one at a time is tested.
TEST_F(SpecialKeys, ReadingContextDecidesSomeKeys) {
  // An ordinary read takes neither key, and both fields stay at 1.0.
  Read(QStringLiteral("UnitScale = 2.5\nTextTolMult = 2\n"));
  EXPECT_EQ(m_configuration->UnitScale, 1.0);
  EXPECT_EQ(m_configuration->DimSettingsRecord.TextTolMult, 1.0);

  m_configuration->ReloadInProgress = 1;
  // A reload lets TextTolMult through but still not UnitScale, which needs a tab's file.
  Read(QStringLiteral("TextTolMult = 2\nUnitScale = 2.5\n"));
  EXPECT_EQ(m_configuration->DimSettingsRecord.TextTolMult, 2.0);
  EXPECT_EQ(m_configuration->UnitScale, 1.0);
  m_configuration->ReloadInProgress = 0;

  m_configuration->TabRead = 1;
  // The linetype file and the pattern folder are remembered so that the checks can show the tab's
  // file leaving both alone.
  const QString linetypes = m_configuration->LinetypeFile;
  const QString hatchFolder = GetHatchPatterns()->Folder();
  Read(QStringLiteral("UnitScale = 2.5\nLinetypeFile = Other.lst\nHatchPath = /srv/patterns\n"
                      "LayerStatus = 0000\n"));
  EXPECT_EQ(m_configuration->UnitScale, 2.5);
  EXPECT_EQ(m_configuration->LinetypeFile, linetypes);
  EXPECT_EQ(m_configuration->HatchPath, QStringLiteral("/srv/patterns/"));
  EXPECT_EQ(GetHatchPatterns()->Folder(), hatchFolder);  // a tab's file does not reload patterns
  // The status text asks for hidden layers, yet none are noted, because this key is passed over
  // while a tab's file is read.
  EXPECT_EQ(m_configuration->HiddenLayersSeen, 0);
  m_configuration->TabRead = 0;

  Read(QStringLiteral("HatchPath = /srv/patterns\n"));
  EXPECT_EQ(GetHatchPatterns()->Folder(), QStringLiteral("/srv/patterns/"));
  // Empty, "0" and the symbolic list give the main list (with its folder once it exists).
  for (const char* line : {"LinetypeFile = 0", "LinetypeFile = C:\\Lists\\SymbolicLinetypes.lst",
                           "LinetypeFile ="}) {
    // With the field empty beforehand, a name found afterwards must come from this line and not
    // from the previous turn.
    m_configuration->LinetypeFile.clear();
    Read(QString::fromLatin1(line));
    EXPECT_TRUE(m_configuration->LinetypeFile.endsWith(QStringLiteral("Linetypes.lst"), Qt::CaseInsensitive))
        << line << ": " << m_configuration->LinetypeFile.toStdString();
  }
}

TEST_F(SpecialKeys, FoldersExpandTildesAndKeepTheirGuards) {
  const QString data = m_configuration->GetDataFolder();
  // The two tildes differ. A lone one expands to the field's own folder under the data folder, and
  // a shortened name such as DOCS~1 makes the whole path give way to that folder. An ordinary path
  // loses its drive letter and gets forward slashes.
  Read(QStringLiteral("DrawingPath = ~\nAtbPath = D:\\DOCS~1\\X\nMNUPath = D:\\Menus\\\n"));
  EXPECT_EQ(m_configuration->DrawingPath, data + QStringLiteral("ZQD/"));
  EXPECT_EQ(m_configuration->ATBPath, data + QStringLiteral("Attributes/"));
  EXPECT_EQ(m_configuration->MNUPath, QStringLiteral("/Menus/"));

  // A drawing path that runs through a Backup folder is refused, so the earlier one stays. Empty
  // values are not treated alike either: ComponentPath still ends up with a folder, DWGPath
  // becomes empty.
  Read(QStringLiteral("DrawingPath = /work/Backup/plans\nComponentPath =\nDWGPath =\n"));
  EXPECT_EQ(m_configuration->DrawingPath, data + QStringLiteral("ZQD/"));
  EXPECT_FALSE(m_configuration->ComponentPath.isEmpty());
  EXPECT_TRUE(m_configuration->DWGPath.isEmpty());

  // The value names a file, and just its folder is kept.
  Read(QStringLiteral("CFGPath = D:\\SETTINGS\\MY.CFG\n"));
  EXPECT_EQ(m_configuration->CFGPath, QStringLiteral("/SETTINGS/"));

  Read(QStringLiteral("VersionControlPath = /old/versions\n"));
  EXPECT_EQ(m_configuration->IncSavePath, QStringLiteral("/old/versions/"));
  // The older key fills IncSavePath when it stands alone, but it does not replace a path given
  // under the current name, even from a later line.
  Read(QStringLiteral("IncSavePath = /new/inc\nVersionControlPath = /old/versions\n"));
  EXPECT_EQ(m_configuration->IncSavePath, QStringLiteral("/new/inc/"));
}

TEST_F(SpecialKeys, TabletKeysNeedTheDigitizerMenuList) {
  // Without the menu list the tablet lines have no effect: the modes stay 0 and no menu area is
  // passed on.
  m_services.digitizerList = false;
  Read(QStringLiteral("TraceMode = TRUE\nWintabMode = 1\nDigitizerMenu3 = 1,2,3,4,5,6,7\n"));
  EXPECT_EQ(m_configuration->TraceMode, 0);
  EXPECT_EQ(m_configuration->DigitizerMode, 0);
  EXPECT_TRUE(m_services.digitizerAreas.empty());

  m_services.digitizerList = true;
  Read(QStringLiteral("WintabMode = 2\nActiveAreaLL = 1,2\nActiveAreaUR = 30,40\nDigMenuName = pad.mnu\n"
                      "DigitizerMenu12 = 1,2,3,4,5,6,7\nDigitizerMenuA5 = 9,2,3,4,5,6,7\n"
                      "DigitizerMenu7 = 1,2,3\n"));
  EXPECT_EQ(m_configuration->DigitizerMode, 1);
  EXPECT_EQ(m_configuration->DigitizerAutoMode, 1);
  EXPECT_EQ(m_configuration->ActiveArea, CFRect(1, 2, 30, 40));
  EXPECT_EQ(m_services.digitizerMenuFiles, QStringList{QStringLiteral("pad.mnu")});
  // Each accepted area is recorded as its number followed by its first value: menu 12 gives 12, 1
  // and menu A5 gives 5, 9. Menu 7 has three values instead of seven and is dropped.
  EXPECT_EQ(m_services.digitizerAreas, (std::vector<int>{12, 1, 5, 9}));

  // The read above left the automatic mode at 1, so the first turn also proves that a plain switch
  // word turns it off.
  for (const char* mode : {"on", "TRUE"}) {
    Read(QStringLiteral("WintabMode = ") + QString::fromLatin1(mode));
    EXPECT_EQ(m_configuration->DigitizerMode, 1) << mode;
    EXPECT_EQ(m_configuration->DigitizerAutoMode, 0) << mode;
  }
}

TEST_F(SpecialKeys, PointNumberModeNeedsTheSurveyingCommands) {
  Read(QStringLiteral("PtNumMode = on\n"));
  EXPECT_EQ(m_configuration->PtNumMode, 1);
  WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 0);
  // The mode is 1 at this point. With the commands hidden the line does not just go unheeded, it
  // sets the mode to 0.
  Read(QStringLiteral("PtNumMode = on\n"));
  EXPECT_EQ(m_configuration->PtNumMode, 0);
}

TEST_F(SpecialKeys, UniversalPointsAndMacroGlobals) {
  Read(QStringLiteral("UP3 = 1.5,2.5\nUP4 = 1.5\nUPx = 1,2\nUP12 = 1,2\nUP9=7.0,8.0<Cmd:UP / SU>\n"
                      "GlobalDoubles = 1.5,,2\nGlobalPoints = 1,2,3\nGlobalInts = 4, 5\n"
                      "GlobalIntStrings = a,b\n"));
  using Slot = std::pair<int, std::pair<double, double>>;
  // Each entry is a slot and its point. A single number is not enough and gives 0, 0; the x of UPx
  // counts as slot 0; UP12 is not recorded; and the text behind the numbers of UP9 is ignored.
  EXPECT_EQ(m_services.universalPoints,
            (std::vector<Slot>{{3, {1.5, 2.5}}, {4, {0, 0}}, {0, {1, 2}}, {9, {7, 8}}}));
  // A gap between commas counts as 0 so that later values keep their places. In the point list a
  // last number without a partner is dropped.
  EXPECT_EQ(m_services.globalDoubles, (std::vector<double>{1.5, 0, 2}));
  EXPECT_EQ(m_services.globalPoints, (std::vector<std::pair<double, double>>{{1, 2}}));
  EXPECT_EQ(m_services.globalInts, (std::vector<int>{4, 5}));
  EXPECT_EQ(m_services.globalStrings, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

  // An empty list written back reads as an empty list, not as one zero.
  Read(QStringLiteral("GlobalDoubles =\nGlobalStrings =\n"));
  EXPECT_TRUE(m_services.globalDoubles.empty());
  EXPECT_TRUE(m_services.globalStrings.isEmpty());
}

TEST_F(SpecialKeys, PenTableRows) {
  std::vector<PenTableItem>& pens = m_configuration->PenTable;
  Read(QStringLiteral("PenTableName = std.gpt\nPenTable3 = 3,0.5,7\nPenTable4 = 3,0.5\n"));
  EXPECT_EQ(m_configuration->PenTableName, QStringLiteral("std.gpt"));
  // Row 3 makes the table four rows long, and the rows before it are filled with pen -1. The line
  // for row 4 has two values where three are needed, so it adds nothing. The size is asserted
  // because the checks below index into the table.
  ASSERT_EQ(pens.size(), 4u);
  EXPECT_EQ(pens[0].Pen, -1);
  EXPECT_EQ(pens[3].Pen, 3);
  // Widths are given in millimetres and kept in inches: 0.5 / 25.4 = 0.019685.
  EXPECT_NEAR(pens[3].Width, 0.019685, 1e-6);
  EXPECT_EQ(pens[3].OutputColor, 7);
  // The fourth value may be left out, and the print order is then -1.
  EXPECT_EQ(pens[3].PrintOrder, -1);

  // Row 0 starts the table again; rows far beyond the palette are bad input.
  Read(QStringLiteral("PenTable0 = 0,0.25,1\nPenTable99999999 = 1,1,1\nPenTable-2 = 1,1,1\n"));
  ASSERT_EQ(pens.size(), 1u);
  EXPECT_EQ(pens[0].OutputColor, 1);

  m_configuration->m_noPenTable = 1;
  // With the table switched off, row 0 does not restart it and row 2 does not extend it to three
  // rows.
  Read(QStringLiteral("PenTable0 = 0,0.25,1\nPenTable2 = 2,0.25,1\n"));
  EXPECT_EQ(pens.size(), 1u);
}

TEST_F(SpecialKeys, LayerStatusGoesToTheCurrentDrawingTab) {
  FakeLayerTable table;
  m_services.layers = &table;
  m_configuration->RestoreNoPrintLayerStatus = 1;
  // The position in the text is the layer number, counted from 0. Here '0' hides layer 1, '3'
  // protects layer 2, '7' locks layer 3 and ':' keeps layer 4 from printing.
  Read(QStringLiteral("LayerStatus = 1037:\n"));
  EXPECT_FALSE(table.IsDisplayed(1));
  EXPECT_TRUE(table.IsProtected(2));
  EXPECT_TRUE(table.IsLocked(3));
  EXPECT_TRUE(table.IsNoPrint(4));
  EXPECT_EQ(m_configuration->HiddenLayersSeen, 1);
  EXPECT_EQ(m_configuration->LockedLayersSeen, 1);
}

// The reader gets known and unknown keys alike, in the order of the lines, with key and value in
// lower case and the blanks around the equals sign removed.
TEST_F(SpecialKeys, EveryPairReachesTheFieldToFinishReader) {
  Read(QStringLiteral("F2F_Font = Simplex\nUnknownKey = 3\nTolerance = 1\n"));
  EXPECT_EQ(m_services.fieldToFinishKeys,
            (QStringList{QStringLiteral("f2f_font=Simplex"), QStringLiteral("unknownkey=3"),
                         QStringLiteral("tolerance=1")}));
}

}  // namespace
