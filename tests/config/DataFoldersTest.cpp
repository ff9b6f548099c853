// Folders and file locations on a temporary data folder: sub-folders created
// on demand, the folder setters' guards, the folder variables and the
// printer-settings tab colour.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class DataFoldersTest : public ::testing::Test {
protected:
  DataFoldersTest() : scope(services) {
    data = root.path() + QStringLiteral("/data/");
    c.DataFolder = data;
  }
  QTemporaryDir root;
  QString data;
  FakeConfigServices services;
  FakeServicesScope scope;
  CConfiguration c;
};

TEST_F(DataFoldersTest, ConfigurationFilesLiveInTheConfigurationFolder) {
  EXPECT_TRUE(tv::ConfigFolder().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
  EXPECT_EQ(c.GetDefaultCfgFolder(), tv::ConfigFolder());
  c.CFGPath = root.path() + QStringLiteral("/gone/");
  EXPECT_EQ(c.GetCfgPath(), tv::ConfigFolder());  // a folder that no longer exists repairs itself
  EXPECT_EQ(c.CFGPath, tv::ConfigFolder());
  EXPECT_EQ(c.GetTabsFolder(), tv::ConfigFolder() + QStringLiteral("Tabs/"));
  EXPECT_TRUE(FolderExists(c.GetTabsFolder()));
}

TEST_F(DataFoldersTest, SubFoldersAreCreatedOnDemand) {
  struct Case {
    QString (CConfiguration::*getter)();
    const char* relative;
    bool created;
  };
  const Case cases[] = {
      {&CConfiguration::GetLinetypesFolder, "Linetypes/", false},
      {&CConfiguration::GetDataHatchFolder, "Hatch/", false},
      {&CConfiguration::GetClipboardFolder, "Clipboard/", true},
      {&CConfiguration::GetLogsFolder, "Logs/", true},
      {&CConfiguration::GetToolbarVaultFolder, "Toolbars/Vault/", true},
      {&CConfiguration::GetPlugInsFolder, "PlugIns/", true},
      {&CConfiguration::GetPrinterSettingsFolder, "Settings/Printer/", true},
      {&CConfiguration::GetCaptureFolder, "Utilities/Capture/", true},
      {&CConfiguration::GetColorMapFolder, "Settings/ColorMap/", true},
      {&CConfiguration::GetLayersFolder, "Layers/", true},
      {&CConfiguration::GetTextTableFolder, "Text Table Files/", true},
  };
  for (const Case& item : cases) {
    const QString expected = data + QString::fromLatin1(item.relative);
    EXPECT_EQ((c.*item.getter)(), expected);
    EXPECT_EQ(FolderExists(expected), item.created) << item.relative;
  }
  EXPECT_EQ(c.TextTablePath, data + QStringLiteral("Text Table Files/"));
}

TEST_F(DataFoldersTest, BackupAndIncrementalSaveFolders) {
  const QString drawing = root.path() + QStringLiteral("/work/plan.zqd");
  EXPECT_EQ(c.GetAutoSaveFolder(drawing), root.path() + QStringLiteral("/work/Backup/"));
  EXPECT_TRUE(FolderExists(root.path() + QStringLiteral("/work/Backup/")));

  c.IncSavePath = root.path() + QStringLiteral("/work/");
  EXPECT_EQ(c.GetIncSaveFolderFor(drawing), root.path() + QStringLiteral("/work/INCSAVE/"));
  EXPECT_TRUE(c.IncSavePath.isEmpty());

  c.DrawingPath = root.path() + QStringLiteral("/d/");
  EXPECT_EQ(c.GetIncSaveFolder(), root.path() + QStringLiteral("/d/INCSAVE/"));
}

TEST_F(DataFoldersTest, DrawingFolderRefusesBackupFolders) {
  c.DrawingPath = data + QStringLiteral("ZQD/");
  c.IncSavePath = QStringLiteral("/srv/versions/");
  for (const QString& refused : {QStringLiteral("/home/a/Backup/x"), QStringLiteral("/home/a/incsave/"),
                                 QStringLiteral("C:\\Jobs\\BACKUP\\"), QStringLiteral("/SRV/Versions/old")}) {
    c.SetDrawingPath(refused);
    EXPECT_EQ(c.DrawingPath, data + QStringLiteral("ZQD/")) << refused.toStdString();
  }
  EXPECT_FALSE(c.IsModified());
  c.SetDrawingPath(QStringLiteral("C:\\Jobs\\2024"));
  EXPECT_EQ(c.DrawingPath, QStringLiteral("/Jobs/2024/"));
  EXPECT_TRUE(c.IsModified());
  EXPECT_EQ(services.lastStrings.back(), QStringLiteral("/Jobs/2024/"));
}

TEST_F(DataFoldersTest, FolderSettersAndTheirGuards) {
  c.ComponentPath = QStringLiteral("/keep/");
  c.SetComponentPath(QString());
  EXPECT_EQ(c.ComponentPath, QStringLiteral("/keep/"));
  c.JobPath = QStringLiteral("/keep/");
  c.SetJobPath(QString());
  EXPECT_EQ(c.JobPath, QStringLiteral("/keep/"));
  EXPECT_FALSE(c.IsModified());

  c.SetPlotPath(QStringLiteral("/x/FilesToCut/"));
  EXPECT_EQ(c.PlotPath, data + QStringLiteral("PlotFiles/"));
  EXPECT_FALSE(c.IsModified());
  c.SetTextTablePath(QStringLiteral("/tables"));
  EXPECT_EQ(c.TextTablePath, QStringLiteral("/tables/"));
  EXPECT_FALSE(c.IsModified());
  c.SetPlotPath(QStringLiteral("/plots//"));
  EXPECT_EQ(c.PlotPath, QStringLiteral("/plots/"));
  EXPECT_TRUE(c.IsModified());

  c.SetFontPath(QStringLiteral("fonts"));
  EXPECT_EQ(c.FontPath, QStringLiteral("/fonts/"));
}

TEST_F(DataFoldersTest, TildeStandsForTheDataFolderAndTheDefaultSubFolder) {
  EXPECT_EQ(c.ExpandFolderTilde(QStringLiteral("~"), QStringLiteral("ZQD")), data + QStringLiteral("ZQD/"));
  EXPECT_EQ(c.ExpandFolderTilde(QStringLiteral("D:\\DOCS~1\\X"), QStringLiteral("ZQC/")),
            data + QStringLiteral("ZQC/"));
  EXPECT_EQ(c.ExpandFolderTilde(QStringLiteral("/plain/"), QStringLiteral("ZQD")), QStringLiteral("/plain/"));
}

TEST_F(DataFoldersTest, FolderVariablesOfMacrosAndMenus) {
  QString text = QStringLiteral("$ZNWPATH");
  c.ExpandProgramPathVariable(text);
  EXPECT_EQ(text, data.chopped(1));

  text = QStringLiteral("$znwpath/Sub/File.txt");
  c.ExpandProgramPathVariable(text);
  EXPECT_EQ(text, data + QStringLiteral("Sub/File.txt"));  // case kept on Linux

  c.ComponentPath = QStringLiteral("/parts/");
  text = QStringLiteral("$ZQCPATH/bolt.zqc");
  EXPECT_TRUE(c.ExpandComponentPathVariable(text));
  EXPECT_EQ(text, QStringLiteral("/parts/bolt.zqc"));
  text = QStringLiteral("/no/variable");
  EXPECT_FALSE(c.ExpandComponentPathVariable(text));

  c.MenuName = QStringLiteral("/m/Main.ZQV");
  text = QStringLiteral("LM,$ZNWMENU;$ZNWMENU");
  c.ExpandMenuVariable(text);
  EXPECT_EQ(text, QStringLiteral("LM,/m/Main.ZQV;/m/Main.ZQV"));
}

TEST_F(DataFoldersTest, LinetypeFileMustExistAndNeverBeTheHatchList) {
  QDir().mkpath(data + QStringLiteral("Linetypes"));
  const QString hatches = data + QStringLiteral("Linetypes/HATCHES.LST");
  const QString list = data + QStringLiteral("Linetypes/Mine.lst");
  for (const QString& path : {hatches, list}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  c.LinetypeFile = QStringLiteral("old");
  c.SetLinetypeFile(hatches);
  EXPECT_EQ(c.LinetypeFile, QStringLiteral("old"));
  c.SetLinetypeFile(data + QStringLiteral("Linetypes/Missing.lst"));
  EXPECT_EQ(c.LinetypeFile, QStringLiteral("old"));
  c.SetLinetypeFile(list);
  EXPECT_EQ(c.LinetypeFile, list);
}

TEST_F(DataFoldersTest, PrinterSettingsTabColour) {
  const QString file = c.GetPrinterSettingsFolder() + QStringLiteral("A3.pra");
  ASSERT_TRUE(WriteTextLines(file, {QStringLiteral("Paper = A3"), QStringLiteral("TabColor = 4; blue"),
                                    QStringLiteral("tabcolor=6")}));
  EXPECT_EQ(c.GetPrinterSettingsTabColor(QStringLiteral("A3")), 6);
  EXPECT_EQ(c.GetPrinterSettingsTabColor(QStringLiteral("none")), 0);

  c.SetPrinterSettingsTabColor(QStringLiteral("A3.PRA"), 9);
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(file, lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Paper = A3"), QStringLiteral("TabColor = 9"),
                                QStringLiteral("TabColor = 9")}));

  const QString plain = c.GetPrinterSettingsFolder() + QStringLiteral("B.pra");
  ASSERT_TRUE(WriteTextLines(plain, {QStringLiteral("Paper = B")}));
  c.SetPrinterSettingsTabColor(QStringLiteral("B"), 2);
  EXPECT_EQ(c.GetPrinterSettingsTabColor(QStringLiteral("B")), 2);
  c.SetPrinterSettingsTabColor(QStringLiteral("Missing"), 2);
  EXPECT_FALSE(FileExists(c.GetPrinterSettingsFolder() + QStringLiteral("Missing.pra")));
}

TEST_F(DataFoldersTest, HatchFilesAndTheHatchFolder) {
  c.HatchPath = data + QStringLiteral("Hatch/");
  QDir().mkpath(c.HatchPath);
  for (const char* name : {"Brick.ZQH", "stone.zqh", "notes.txt"}) {
    QFile file(c.HatchPath + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QStringList names;
  c.ListHatchFiles(names);
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Brick"), QStringLiteral("stone")}));
}

}  // namespace
