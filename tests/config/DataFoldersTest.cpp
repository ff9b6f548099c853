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
  DataFoldersTest() : m_scope(m_services) {
    // The root exists but "data" does not, so a getter that creates its sub-folder has to create
    // the parent as well.
    m_data = m_root.path() + QStringLiteral("/data/");
    m_c.DataFolder = m_data;
  }
  QTemporaryDir m_root;
  QString m_data;
  FakeConfigServices m_services;
  // The scope is built before the configuration, so the fake services are in place when it is
  // constructed and still there when it is destroyed.
  FakeServicesScope m_scope;
  CConfiguration m_c;
};

TEST_F(DataFoldersTest, ConfigurationFilesLiveInTheConfigurationFolder) {
  EXPECT_TRUE(tv::ConfigFolder().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
  EXPECT_EQ(m_c.GetDefaultCfgFolder(), tv::ConfigFolder());
  m_c.CFGPath = m_root.path() + QStringLiteral("/gone/");
  EXPECT_EQ(m_c.GetCfgPath(), tv::ConfigFolder());  // a folder that no longer exists repairs itself
  EXPECT_EQ(m_c.CFGPath, tv::ConfigFolder());
  EXPECT_EQ(m_c.GetTabsFolder(), tv::ConfigFolder() + QStringLiteral("Tabs/"));
  EXPECT_TRUE(FolderExists(m_c.GetTabsFolder()));
}

TEST_F(DataFoldersTest, SubFoldersAreCreatedOnDemand) {
  struct Case {
    QString (CConfiguration::*getter)();
    const char* relative;
    // Says whether asking for the folder also makes it: "Linetypes/" and "Hatch/" are just named,
    // the others exist on disk after the call.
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
    const QString expected = m_data + QString::fromLatin1(item.relative);
    EXPECT_EQ((m_c.*item.getter)(), expected);
    EXPECT_EQ(FolderExists(expected), item.created) << item.relative;
  }
  // Asking for the text table folder also sets this field, so the getter does more than return a
  // path.
  EXPECT_EQ(m_c.TextTablePath, m_data + QStringLiteral("Text Table Files/"));
}

TEST_F(DataFoldersTest, BackupAndIncrementalSaveFolders) {
  const QString drawing = m_root.path() + QStringLiteral("/work/plan.zqd");
  // The folder is derived from the drawing's path, not from the data folder; neither "work" nor
  // the drawing exists beforehand.
  EXPECT_EQ(m_c.GetAutoSaveFolder(drawing), m_root.path() + QStringLiteral("/work/Backup/"));
  EXPECT_TRUE(FolderExists(m_root.path() + QStringLiteral("/work/Backup/")));

  // The setting names the drawing's own folder. The versions then go to INCSAVE below it,
  // ".../work/" becoming ".../work/INCSAVE/", and the setting is emptied.
  m_c.IncSavePath = m_root.path() + QStringLiteral("/work/");
  EXPECT_EQ(m_c.GetIncSaveFolderFor(drawing), m_root.path() + QStringLiteral("/work/INCSAVE/"));
  EXPECT_TRUE(m_c.IncSavePath.isEmpty());

  m_c.DrawingPath = m_root.path() + QStringLiteral("/d/");
  EXPECT_EQ(m_c.GetIncSaveFolder(), m_root.path() + QStringLiteral("/d/INCSAVE/"));
}

TEST_F(DataFoldersTest, DrawingFolderRefusesBackupFolders) {
  m_c.DrawingPath = m_data + QStringLiteral("ZQD/");
  // Makes the fourth path a refusal: "/SRV/Versions/old" lies below this folder once case is
  // ignored. The other three are refused for a folder named Backup or INCSAVE, in either case and
  // with either kind of slash.
  m_c.IncSavePath = QStringLiteral("/srv/versions/");
  for (const QString& refused : {QStringLiteral("/home/a/Backup/x"), QStringLiteral("/home/a/incsave/"),
                                 QStringLiteral("C:\\Jobs\\BACKUP\\"), QStringLiteral("/SRV/Versions/old")}) {
    SetDrawingPath(m_c, refused);
    EXPECT_EQ(m_c.DrawingPath, m_data + QStringLiteral("ZQD/")) << refused.toStdString();
  }
  EXPECT_FALSE(m_c.IsModified());
  // The accepted path is rewritten: the drive letter goes, backslashes turn into slashes and a
  // closing slash is added. The services receive the rewritten text, not the one passed in.
  SetDrawingPath(m_c, QStringLiteral("C:\\Jobs\\2024"));
  EXPECT_EQ(m_c.DrawingPath, QStringLiteral("/Jobs/2024/"));
  EXPECT_TRUE(m_c.IsModified());
  EXPECT_EQ(m_services.lastStrings.back(), QStringLiteral("/Jobs/2024/"));
}

TEST_F(DataFoldersTest, FolderSettersAndTheirGuards) {
  m_c.ComponentPath = QStringLiteral("/keep/");
  SetComponentPath(m_c, QString());
  EXPECT_EQ(m_c.ComponentPath, QStringLiteral("/keep/"));
  m_c.JobPath = QStringLiteral("/keep/");
  SetJobPath(m_c, QString());
  EXPECT_EQ(m_c.JobPath, QStringLiteral("/keep/"));
  EXPECT_FALSE(m_c.IsModified());

  // A path through FilesToCut ends up as the PlotFiles folder below the data folder, and the
  // configuration does not count as modified.
  m_c.SetPlotPath(QStringLiteral("/x/FilesToCut/"));
  EXPECT_EQ(m_c.PlotPath, m_data + QStringLiteral("PlotFiles/"));
  EXPECT_FALSE(m_c.IsModified());
  // This setter changes the field but not the modified mark, unlike SetPlotPath below. The checks
  // stand in this order because the mark stays once it is set.
  SetTextTablePath(m_c, QStringLiteral("/tables"));
  EXPECT_EQ(m_c.TextTablePath, QStringLiteral("/tables/"));
  EXPECT_FALSE(m_c.IsModified());
  m_c.SetPlotPath(QStringLiteral("/plots//"));
  EXPECT_EQ(m_c.PlotPath, QStringLiteral("/plots/"));
  EXPECT_TRUE(m_c.IsModified());

  SetFontPath(m_c, QStringLiteral("fonts"));
  EXPECT_EQ(m_c.FontPath, QStringLiteral("/fonts/"));
}

TEST_F(DataFoldersTest, TildeStandsForTheDataFolderAndTheDefaultSubFolder) {
  EXPECT_EQ(m_c.ExpandFolderTilde(QStringLiteral("~"), QStringLiteral("ZQD")),
            m_data + QStringLiteral("ZQD/"));
  // A tilde inside a short name such as DOCS~1 counts too: the whole path is given up for the
  // default sub-folder. "ZQC/" already ends in a slash and gets no second one, while "ZQD" above
  // receives one.
  EXPECT_EQ(m_c.ExpandFolderTilde(QStringLiteral("D:\\DOCS~1\\X"), QStringLiteral("ZQC/")),
            m_data + QStringLiteral("ZQC/"));
  EXPECT_EQ(m_c.ExpandFolderTilde(QStringLiteral("/plain/"), QStringLiteral("ZQD")),
            QStringLiteral("/plain/"));
}

TEST_F(DataFoldersTest, FolderVariablesOfMacrosAndMenus) {
  QString text = QStringLiteral("$ZNWPATH");
  m_c.ExpandProgramPathVariable(text);
  // The data folder goes in without its closing slash, because the text behind the variable brings
  // its own, as in "/Sub/File.txt" below.
  EXPECT_EQ(text, m_data.chopped(1));

  text = QStringLiteral("$znwpath/Sub/File.txt");
  m_c.ExpandProgramPathVariable(text);
  EXPECT_EQ(text, m_data + QStringLiteral("Sub/File.txt"));  // case kept on Linux

  m_c.ComponentPath = QStringLiteral("/parts/");
  text = QStringLiteral("$ZQCPATH/bolt.zqc");
  EXPECT_TRUE(m_c.ExpandComponentPathVariable(text));
  EXPECT_EQ(text, QStringLiteral("/parts/bolt.zqc"));
  text = QStringLiteral("/no/variable");
  EXPECT_FALSE(m_c.ExpandComponentPathVariable(text));

  m_c.MenuName = QStringLiteral("/m/Main.ZQV");
  text = QStringLiteral("LM,$ZNWMENU;$ZNWMENU");
  m_c.ExpandMenuVariable(text);
  EXPECT_EQ(text, QStringLiteral("LM,/m/Main.ZQV;/m/Main.ZQV"));
}

TEST_F(DataFoldersTest, LinetypeFileMustExistAndNeverBeTheHatchList) {
  QDir().mkpath(m_data + QStringLiteral("Linetypes"));
  const QString hatches = m_data + QStringLiteral("Linetypes/HATCHES.LST");
  const QString list = m_data + QStringLiteral("Linetypes/Mine.lst");
  // Both files really exist, though empty, so HATCHES.LST is refused for its name and not for
  // being absent.
  for (const QString& path : {hatches, list}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  m_c.LinetypeFile = QStringLiteral("old");
  m_c.SetLinetypeFile(hatches);
  EXPECT_EQ(m_c.LinetypeFile, QStringLiteral("old"));
  m_c.SetLinetypeFile(m_data + QStringLiteral("Linetypes/Missing.lst"));
  EXPECT_EQ(m_c.LinetypeFile, QStringLiteral("old"));
  m_c.SetLinetypeFile(list);
  EXPECT_EQ(m_c.LinetypeFile, list);
}

TEST_F(DataFoldersTest, PrinterSettingsTabColour) {
  const QString file = m_c.GetPrinterSettingsFolder() + QStringLiteral("A3.pra");
  ASSERT_TRUE(WriteTextLines(file, {QStringLiteral("Paper = A3"), QStringLiteral("TabColor = 4; blue"),
                                    QStringLiteral("tabcolor=6")}));
  // Two lines carry the key and the last one wins, 6 over 4; the key matches without regard to
  // case or to blanks around the equals sign.
  EXPECT_EQ(m_c.GetPrinterSettingsTabColor(QStringLiteral("A3")), 6);
  EXPECT_EQ(m_c.GetPrinterSettingsTabColor(QStringLiteral("none")), 0);

  // The name comes with its extension in capitals and still reaches A3.pra. Both lines with the
  // key are rewritten in place, and the "; blue" remark is lost.
  m_c.SetPrinterSettingsTabColor(QStringLiteral("A3.PRA"), 9);
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(file, lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Paper = A3"), QStringLiteral("TabColor = 9"),
                                QStringLiteral("TabColor = 9")}));

  const QString plain = m_c.GetPrinterSettingsFolder() + QStringLiteral("B.pra");
  ASSERT_TRUE(WriteTextLines(plain, {QStringLiteral("Paper = B")}));
  // The file has no such line yet, so the setter has to add it; for a missing file, as below, it
  // creates nothing.
  m_c.SetPrinterSettingsTabColor(QStringLiteral("B"), 2);
  EXPECT_EQ(m_c.GetPrinterSettingsTabColor(QStringLiteral("B")), 2);
  m_c.SetPrinterSettingsTabColor(QStringLiteral("Missing"), 2);
  EXPECT_FALSE(FileExists(m_c.GetPrinterSettingsFolder() + QStringLiteral("Missing.pra")));
}

TEST_F(DataFoldersTest, HatchFilesAndTheHatchFolder) {
  m_c.HatchPath = m_data + QStringLiteral("Hatch/");
  // Made by hand, because GetDataHatchFolder names this folder without creating it.
  QDir().mkpath(m_c.HatchPath);
  for (const char* name : {"Brick.ZQH", "stone.zqh", "notes.txt"}) {
    QFile file(m_c.HatchPath + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QStringList names;
  m_c.ListHatchFiles(names);
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Brick"), QStringLiteral("stone")}));
}

}  // namespace
