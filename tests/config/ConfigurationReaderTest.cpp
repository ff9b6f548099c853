// The configuration file reader: cutting lines, reading files, the reading
// contexts (a drawing's own settings above all) and the steps after the last line.
#include "ConfigKeyCases.h"
#include "FakeConfigServices.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Gives each test a fresh configuration, recording services and a scripted message box. The
// members' order matters: they are built from top to bottom, so m_services exists before m_scope
// takes it and m_boxes before its address is installed. They are destroyed in reverse, so the
// configuration goes while the services are still in place.
class ConfigurationReader : public ::testing::Test {
protected:
  ConfigurationReader() : m_scope(m_services), m_previousBoxes(tv::InstallMessageBoxService(&m_boxes)) {
    m_configuration = MakeDefaultConfiguration();
  }
  // The destructor body runs before any member is destroyed, so the earlier service is back before
  // m_boxes ceases to exist and no pointer to it stays installed.
  ~ConfigurationReader() override { tv::InstallMessageBoxService(m_previousBoxes); }

  // The bytes are written without text translation, so a test decides the line ends itself. The
  // QFile closes when the function returns, which flushes the data before a reader opens the path.
  // Writing the same name again replaces the old content. The open is checked with EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QTemporaryDir m_folder;
  ReaderTestServices m_services;
  ConfigKeyCaseScope m_scope;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxService* m_previousBoxes;
  std::unique_ptr<CConfiguration> m_configuration;
};

// The services record the pair each line yields, which shows the cutting apart from any setting.
// Text from ";" on is dropped, the key is lower-cased and ends at the first blank or "=", and the
// value is what follows the last "=". So "Extra Words = 5" gives "extra" and "5", and "a=b" leaves
// only "b". A line without "=" hands over its whole text as the value, with its capitals kept.
TEST_F(ConfigurationReader, CutsEachLineIntoKeyAndValue) {
  const struct {
    const char* line;
    const char* pair;  // what reaches the readers as key=value; null: the line is skipped
  } cases[] = {
      {"Unit = 3; Display and Entry unit", "unit=3"},
      {"UNIT=3", "unit=3"},
      {"  TOLERANCE   =  0.2   ; description", "tolerance=0.2"},
      {"Tolerance\t= 0.2", "tolerance\t=0.2"},  // only a blank or "=" ends a key
      {"StatusBarString = a=b", "statusbarstring=b"},
      {"ArcLabelDelimiter = =", "arclabeldelimiter="},
      {"ShowGridLines", "showgridlines=ShowGridLines"},
      {"Extra Words = 5", "extra=5"},
      {"UP9=7.0,8.0<Cmd:UP / SU>", "up9=7.0,8.0<Cmd:UP / SU>"},
      {"   ; --- SYSTEM SETTINGS - not saved with the drawing", nullptr},
      {"   ", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    // The list grows with each line read, so it is emptied to compare one row at a time.
    m_services.fieldToFinishKeys.clear();
    m_configuration->ReadSettingLine(QString::fromLatin1(c.line));
    // A skipped line must hand over nothing at all, which is different from a pair with an empty
    // value.
    const QStringList want = c.pair ? QStringList{QString::fromLatin1(c.pair)} : QStringList{};
    EXPECT_EQ(m_services.fieldToFinishKeys, want) << c.line;
  }
}

TEST_F(ConfigurationReader, ReadsWindows1252TextWithEitherLineEnd) {
  const QString path = WriteFile(QStringLiteral("lines.cfg"),
                                 "Tolerance = 0.5\r\nStatusBarString = Caf\xe9 \x80\nCursorSize = 40\r\n"
                                 "Tolerance = 0.75\nPointSize = 11");
  EXPECT_TRUE(m_configuration->OnOpenDocument(path));
  EXPECT_EQ(m_configuration->Tolerance, 0.75);  // the later line wins
  // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this line
  // tells the two decodings apart; 0xE9 is the same letter in both.
  EXPECT_EQ(m_configuration->StatusBarString, QStringLiteral("Caf\u00e9 \u20ac"));
  EXPECT_EQ(m_configuration->CursorSize, 40);
  EXPECT_EQ(m_configuration->PointSize, 11);  // a last line without a line end counts
  EXPECT_EQ(m_configuration->LastReadPath, path);
  EXPECT_TRUE(m_configuration->LastReadError.isEmpty());
}

TEST_F(ConfigurationReader, AMissingFileIsReportedAndWrittenFromTheSettings) {
  const QString path = m_folder.filePath(QStringLiteral("Missing.cfg"));
  m_configuration->Tolerance = 0.6;
  // Set to a value other than 0 to show that a read clears Fit even when the file cannot be
  // opened, while Tolerance keeps its value.
  m_configuration->Fit = 1;
  EXPECT_FALSE(m_configuration->OnOpenDocument(path));
  EXPECT_FALSE(m_configuration->LastReadError.isEmpty());
  EXPECT_EQ(m_configuration->Tolerance, 0.6);
  EXPECT_EQ(m_configuration->Fit, 0);
  // The program's own read creates the file with the settings as they stand.
  ASSERT_TRUE(QFileInfo::exists(path));
  // A fresh configuration starts with Tolerance at 0.25, so the 0.6 found below can only have come
  // from the written file.
  auto reread = MakeDefaultConfiguration();
  EXPECT_TRUE(reread->OnOpenDocument(path));
  EXPECT_EQ(reread->Tolerance, 0.6);

  // A separate configuration's read writes nothing.
  const QString other = m_folder.filePath(QStringLiteral("Other.cfg"));
  // TabRead marks the read as one for a separate configuration, which turns off the writing of a
  // file that is not there.
  m_configuration->TabRead = 1;
  EXPECT_FALSE(m_configuration->OnOpenDocument(other));
  EXPECT_FALSE(QFileInfo::exists(other));

  // A folder is not a file.
  m_configuration->TabRead = 0;
  EXPECT_FALSE(m_configuration->OnOpenDocument(m_folder.path()));
}

// A bare name is looked up in the configuration folder, not in the current directory. The test
// therefore has to place its file there, outside the temporary folder.
TEST_F(ConfigurationReader, ANameWithoutFolderIsReadFromTheConfigurationFolder) {
  const QString name = QStringLiteral("ReaderBareName.cfg");
  QFile file(m_configuration->GetCfgPath() + name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("CursorSize = 44\n");
  file.close();
  EXPECT_TRUE(m_configuration->OnOpenDocument(name));
  EXPECT_EQ(m_configuration->CursorSize, 44);
  // The temporary folder's clean-up does not reach this file, so it is removed by hand.
  file.remove();
}

// A drawing's stored settings and a tab file that came with a drawing set
// only what the drawing half holds: never folders, file names or program switches.
TEST_F(ConfigurationReader, ADrawingsSettingsCannotChangeProgramWideKeys) {
  FakeLayerTable table;
  m_services.layers = &table;
  const QByteArray text =
      "DrawingPath = /evil/drawings\nHatchPath = /evil/hatch\nCFGPath = /evil/cfg\n"
      "AdminCFGName = Evil.cfg\nLoadAdminCFG = TRUE\nLinetypeFile = /evil/evil.lst\n"
      "MenuName = /evil/menu.zqv\nFontPath = ~\nNetworkOffline = TRUE\nAllowCrossing = FALSE\n"
      "DigitizerMenu1 = 1,2,3,4,5,6,7\nF2F_Font = Evil\nHighlightColor = 3\n"
      "Tolerance = 0.7\nColor = 5\nMSLayer2 = 9\nDimFont = ROMANS\nUP1 = 1,2\nGlobalDoubles = 1.5\n"
      "PenTable1 = 1,0.5,3\nLayerStatus = 10\n";
  // The values are copied before the read, so the checks compare with what the configuration held
  // and do not depend on the machine's folders.
  const QString drawingPath = m_configuration->DrawingPath;
  const QString hatchPath = m_configuration->HatchPath;
  const QString cfgPath = m_configuration->CFGPath;
  const QString linetypes = m_configuration->LinetypeFile;
  const QString menu = m_configuration->MenuName;
  const QString fonts = m_configuration->FontPath;
  const COLORREF highlight = m_configuration->HighlightColor;

  // The block takes the stored text itself instead of a path and limits the keys for the length of
  // this call only; SystemRead is checked at the end to be back at 1.
  m_configuration->ReadConfigurationBlock(text);

  EXPECT_EQ(m_configuration->DrawingPath, drawingPath);
  EXPECT_EQ(m_configuration->HatchPath, hatchPath);
  EXPECT_EQ(m_configuration->CFGPath, cfgPath);
  EXPECT_EQ(m_configuration->AdminCFGName, QStringLiteral("Admin.cfg"));
  EXPECT_EQ(m_configuration->LoadAdminCFG, 0);
  EXPECT_EQ(m_configuration->LinetypeFile, linetypes);
  EXPECT_EQ(m_configuration->MenuName, menu);
  EXPECT_EQ(m_configuration->FontPath, fonts);
  EXPECT_EQ(m_configuration->NetworkOffline, 0);
  EXPECT_EQ(m_configuration->AllowCrossing, 1);
  EXPECT_EQ(m_configuration->HighlightColor, highlight);
  // These keys act through the services and not through a setting, so empty lists are the proof
  // that they were ignored. The field-to-finish reader gets no pair from a drawing at all, not
  // even for Tolerance, which is accepted below.
  EXPECT_TRUE(m_services.digitizerAreas.empty());
  EXPECT_TRUE(m_services.fieldToFinishKeys.isEmpty());

  // The drawing half applies.
  EXPECT_EQ(m_configuration->Tolerance, 0.7);
  // The file holds a colour number; the setting holds the RGB value the palette gives for it.
  EXPECT_EQ(m_configuration->LineColor, m_configuration->GetColorRGB(5));
  // The key counts from 1 and the array from 0, so MSLayer2 lands in element 1.
  EXPECT_EQ(m_configuration->MSLayer[1], 9);
  EXPECT_EQ(m_configuration->DimSettingsRecord.GetFontName(), QStringLiteral("ROMANS"));
  ASSERT_EQ(m_services.universalPoints.size(), 1u);
  EXPECT_EQ(m_services.globalDoubles, std::vector<double>{1.5});
  // Pen keys use their number as the index directly: PenTable1 fills element 1, so the table needs
  // two elements. The third field, 3, becomes the output colour.
  ASSERT_EQ(m_configuration->PenTable.size(), 2u);
  EXPECT_EQ(m_configuration->PenTable[1].OutputColor, 3);
  EXPECT_FALSE(table.IsDisplayed(1));
  EXPECT_EQ(m_configuration->SystemRead, 1);  // back to full reads
}

// The same file is read twice with TabRead set, and only DrawingKeysOnly differs. That flag alone
// decides whether folders and program switches are taken; Tolerance applies even with the
// restriction.
TEST_F(ConfigurationReader, OnlyATabFileThatCameWithADrawingIsRestricted) {
  const QString path = WriteFile(QStringLiteral("x_TabCfg_a_b_1.cfg"),
                                 "HatchPath = /tab/hatch\nTolerance = 0.9\nLoadAdminCFG = TRUE\n");
  m_configuration->TabRead = 1;
  m_configuration->DrawingKeysOnly = 1;
  EXPECT_TRUE(m_configuration->OnOpenDocument(path));
  // The reader adds a closing slash to folders, so the comparison includes it. Without the slash
  // the check would pass even if the folder had been taken over.
  EXPECT_NE(m_configuration->HatchPath, QStringLiteral("/tab/hatch/"));
  EXPECT_EQ(m_configuration->LoadAdminCFG, 0);
  EXPECT_EQ(m_configuration->Tolerance, 0.9);

  m_configuration->DrawingKeysOnly = 0;
  EXPECT_TRUE(m_configuration->OnOpenDocument(path));
  EXPECT_EQ(m_configuration->HatchPath, QStringLiteral("/tab/hatch/"));
  EXPECT_EQ(m_configuration->LoadAdminCFG, 1);
}

// The counterpart to the restricted reads: the same kinds of keys that a drawing may not set, such
// as AdminCFGName and DrawingPath, take effect here.
TEST_F(ConfigurationReader, TheAllSettingsReloadReadsEveryKey) {
  const QString path = WriteFile(QStringLiteral("AllSettings.cfg"),
                                 "AdminCFGName = Other.cfg\nDrawingPath = /plans\nAllowCrossing = FALSE\n");
  EXPECT_TRUE(m_configuration->ReloadFromFile(path));
  EXPECT_EQ(m_configuration->AdminCFGName, QStringLiteral("Other.cfg"));
  EXPECT_EQ(m_configuration->DrawingPath, QStringLiteral("/plans/"));
  EXPECT_EQ(m_configuration->AllowCrossing, 0);
  EXPECT_TRUE(m_services.printPlotFiles.isEmpty());  // not while the dialog reloads
}

// Reading stops at the first character that cannot continue a decimal number. "2.5e1 mm" gives 25,
// "0x10" stops at the x and gives 0, and "3e" gives 3 because an exponent without digits is left
// out. Words such as "nan" and "inf" give 0, and so does "1e999", which is too large for a double,
// so no setting ends up infinite or undefined.
TEST_F(ConfigurationReader, RealValuesReadOnlyALeadingDecimalNumber) {
  const struct {
    const char* value;
    double real;  // the AutoSnapTolerance read; angles read it as degrees
  } cases[] = {
      {"2.5e1 mm", 25.0}, {"-.5", -0.5},      {"7.", 7.0},    {"0x10", 0.0}, {"nan", 0.0},
      {"inf", 0.0},       {"-infinity", 0.0}, {"1e999", 0.0}, {"3e", 3.0},
  };
  for (const auto& c : cases) {
    const QString value = QString::fromLatin1(c.value);
    // A single arg() call replaces all three %1 markers, so one text is read as a plain number and
    // as two angles.
    const QString path = WriteFile(QStringLiteral("reals.cfg"), QStringLiteral("AutoSnapTolerance = %1\n"
                                                                               "LabelAngleRule = %1\n"
                                                                               "ComponentRotate = %1\n")
                                                                    .arg(value)
                                                                    .toLatin1());
    EXPECT_TRUE(m_configuration->OnOpenDocument(path));
    EXPECT_DOUBLE_EQ(m_configuration->AutoSnapTolerance, c.real) << c.value;
    // The factor is 180/pi and turns the stored radians back into degrees: 25 is stored as about
    // 0.43633, and 0.43633 * 57.29578 is 25 again.
    EXPECT_DOUBLE_EQ(m_configuration->ComponentRotate * 57.29577951308232, c.real) << c.value;
    EXPECT_TRUE(std::isfinite(m_configuration->LabelAngleRule)) << c.value;
  }
}

TEST_F(ConfigurationReader, WarnsAboutLayerStatesAndOfflineNetworks) {
  FakeLayerTable table;
  m_services.layers = &table;
  m_services.mainWindow = true;
  // With the value 3 the warnings go to the title bar, where the services record them, and not to
  // a message box.
  m_configuration->WarningDrawingLoadHiddenLayers = 3;  // both on the title bar
  m_configuration->WarningNetworkOffline = 3;
  const QString path = WriteFile(QStringLiteral("Warn.cfg"), "LayerStatus = 105\nNetworkOffline = TRUE\n");
  EXPECT_TRUE(m_configuration->OnOpenDocument(path));
  // The lists are compared in order, so the layer warning has to come before the network warning.
  EXPECT_EQ(m_services.titleBarWarnings,
            (QStringList{QStringLiteral("Warning: This drawing contains Hidden/Locked layers!"),
                         QStringLiteral("Warning: NetworkOffline is set true. The system will look locally "
                                        "for files with network paths <\"\\\\\">")}));
  EXPECT_EQ(m_services.printPlotFiles,
            QStringList{m_configuration->GetDataFolder() + QStringLiteral("PrintPlot.fil")});

  // A tab's own file never warns; a secondary read runs none of the steps.
  m_services.titleBarWarnings.clear();
  // TabRead has not been set in this test, so the "_TabCfg_" in the name is what marks the file as
  // a tab's own.
  EXPECT_TRUE(m_configuration->OnOpenDocument(
      WriteFile(QStringLiteral("d_TabCfg_x_y_2.cfg"), "LayerStatus = 0\nNetworkOffline = TRUE\n")));
  EXPECT_TRUE(m_services.titleBarWarnings.isEmpty());
  // The file is the one that warned before; with TabRead at 1 and SystemRead at 0 it stays silent.
  // SystemRead must still be 0 afterwards, because the read may not turn a secondary configuration
  // into a full one.
  m_configuration->TabRead = 1;
  m_configuration->SystemRead = 0;
  EXPECT_TRUE(m_configuration->OnOpenDocument(path));
  EXPECT_TRUE(m_services.titleBarWarnings.isEmpty());
  EXPECT_EQ(m_configuration->SystemRead, 0);
}

// The question depends on the bare names of the two lists, without folder and extension.
// "/data/Linetypes/Linetypes.lst" and "C:\Lists\Survey.lst" become "Linetypes" and "Survey", so
// slashes and backslashes must both count as separators.
TEST_F(ConfigurationReader, AsksBeforeSwitchingToTheDrawingsLinetypes) {
  m_configuration->LinetypeFile = QStringLiteral("/data/Linetypes/Linetypes.lst");
  const QString path = WriteFile(QStringLiteral("Lt.cfg"), "DrawingLinetypeFile = C:\\Lists\\Survey.lst\n");
  // The question goes to the frame through the services; the reader shows no box.
  m_services.switchAnswer = false;
  m_configuration->OnOpenDocument(path);
  ASSERT_EQ(m_services.switchQuestions.size(), 1);
  EXPECT_EQ(m_services.switchQuestions[0],
            QStringLiteral("The drawing's linetype file does not match the current linetypes.\n\n"
                           "Current Line Types: <Linetypes>\nNew Line Types: <Survey>\n\n"
                           "Would you like to switch to the new linetype file?"));
  EXPECT_TRUE(m_boxes.Shown().empty());
  // A refusal leaves the current list as it was, full path included, so the next read of the same
  // file asks again.
  EXPECT_EQ(m_configuration->LinetypeFile, QStringLiteral("/data/Linetypes/Linetypes.lst"));

  m_services.switchAnswer = true;
  // Tracing is switched on only for the second read, which is why the log below holds two lines
  // and nothing from the first.
  m_configuration->LinetypeTrace = 1;
  m_configuration->OnOpenDocument(path);
  // After a yes only the file name is kept; the folder stored with the drawing belongs to the
  // computer that saved it and is dropped.
  EXPECT_EQ(m_configuration->LinetypeFile, QStringLiteral("Survey.lst"));
  // The first entry still names the old list, so it has to be logged before the switch replaces
  // LinetypeFile.
  EXPECT_EQ(
      m_services.runLog,
      (QStringList{QStringLiteral("Linetype File Saved With Drawing : C:\\Lists\\Survey.lst, Linetype File : "
                                  "/data/Linetypes/Linetypes.lst"),
                   QStringLiteral("LinetypeFile: C:\\Lists\\Survey.lst, Filename: ") + path}));

  // Matching names ask nothing; a tab's file only logs.
  m_services.switchQuestions.clear();
  // The current list is now "Survey.lst" and the drawing names "C:\Lists\Survey.lst". The bare
  // names agree, so the differing folder raises no question.
  m_configuration->OnOpenDocument(path);
  // A different name is set so that the tab's file below really mismatches; otherwise the silence
  // would prove nothing about tab files.
  m_configuration->LinetypeFile = QStringLiteral("Other.lst");
  m_configuration->OnOpenDocument(
      WriteFile(QStringLiteral("z_TabCfg_1.cfg"), "DrawingLinetypeFile = Survey.lst\n"));
  EXPECT_TRUE(m_services.switchQuestions.isEmpty());
  EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace
