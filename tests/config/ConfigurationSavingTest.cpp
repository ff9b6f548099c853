// Saving the configuration: the whole file, failures that keep the old file
// and the modified mark, the drawing half in its stored forms, the temporary
// copy, editing one value of a file, and read -> write -> read.
#include "WriterTestSupport.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using writertest::LinesStartingWith;

// A file that cannot be opened gives empty bytes, so a check that some text is absent would pass
// on it too; the tests pair such checks with one that finds text.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines in which two texts of the same shape differ, as "-old" / "+new",
// one per line.
std::string ChangedLines(const QByteArray& a, const QByteArray& b) {
  const QList<QByteArray> left = a.split('\n');
  const QList<QByteArray> right = b.split('\n');
  QStringList changed;
  for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
    // Trimming drops the CR left by splitting at LF, and with it any difference in leading or
    // trailing blanks.
    const QByteArray l = i < left.size() ? left[i].trimmed() : QByteArray("<none>");
    const QByteArray r = i < right.size() ? right[i].trimmed() : QByteArray("<none>");
    if (l != r)
      changed << QStringLiteral("-") + QString::fromLatin1(l) << QStringLiteral("+") + QString::fromLatin1(r);
  }
  return changed.join(QLatin1Char('\n')).toStdString();
}

class ConfigurationSavingTest : public ::testing::Test {
protected:
  // A fatal assertion here keeps the test body from running without its folder. The registry value
  // is set before MakeDefaults, so it is there whether it is read then or at saving.
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    WriteRegKeyInt(QStringLiteral("Tessaline\\Show Commands"), 1);
    m_configuration = writertest::MakeDefaults();
  }

  [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }

  // Declaration order matters: the scope refers to the registry, and the configuration comes last.
  // Members are destroyed in reverse, so the configuration goes while the services, the scope and
  // the registry still exist.
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  writertest::FakeServices m_services;
  QTemporaryDir m_folder;
  std::unique_ptr<CConfiguration> m_configuration;
};

TEST_F(ConfigurationSavingTest, SaveWritesBothHalvesAndClearsTheModifiedMark) {
  m_configuration->SetModifiedFlag(1);
  ASSERT_TRUE(m_configuration->OnSaveDocument(Path("Trelvar.cfg")));
  EXPECT_FALSE(m_configuration->IsModified());
  EXPECT_EQ(1, m_services.printPlotWrites);
  // Both switches live in the configuration and must read 0 once the save is over, or a later
  // write would start with them on; the test of the temporary copy makes such a later write.
  EXPECT_EQ(0, m_configuration->WriteDescriptions);
  EXPECT_EQ(0, m_configuration->IncludeFieldToFinishKeys);

  const QByteArray bytes = FileBytes(Path("Trelvar.cfg"));
  const qsizetype system = bytes.indexOf("\r\n; --- SYSTEM SETTINGS - not saved with the drawing\r\n");
  const qsizetype drawing = bytes.indexOf("\r\n; --- DRAWING SETTINGS - saved with each drawing\r\n");
  // The searched text begins with its own CR LF, so index 2 leaves exactly two bytes before it. A
  // missing heading gives -1 and fails here or in the next check.
  EXPECT_EQ(2, system);
  EXPECT_GT(drawing, system);
  EXPECT_TRUE(bytes.contains(";Field to Finish"));
  EXPECT_TRUE(bytes.contains("AutoSave = TRUE;     <Cmd:AU,E>\r\n"));
  EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
  // In UTF-8 the sign would be the two bytes C2 B0, and "Degree" directly followed by B0 would not
  // be found.
  EXPECT_TRUE(bytes.contains("1=Degree\xB0")) << "Windows-1252 degree sign";
}

TEST_F(ConfigurationSavingTest, TheFactorySettingsFileLeavesThePrintSettingsAlone) {
  ASSERT_TRUE(m_configuration->OnSaveDocument(Path("reset-cfg.CFG")));
  EXPECT_EQ(0, m_services.printPlotWrites);
}

TEST_F(ConfigurationSavingTest, AFailedSaveKeepsTheOldFileAndTheModifiedMark) {
  // The target is a folder: nothing can replace it.
  ASSERT_TRUE(QDir(m_folder.path()).mkdir("Taken.cfg"));
  m_configuration->SetModifiedFlag(1);
  EXPECT_FALSE(m_configuration->OnSaveDocument(Path("Taken.cfg")));
  EXPECT_TRUE(m_configuration->IsModified());
  EXPECT_FALSE(m_configuration->LastSaveError.isEmpty());
  EXPECT_TRUE(QFileInfo(Path("Taken.cfg")).isDir());
  // The print settings are written once although the file could not be, so that step does not
  // depend on the outcome of the save.
  EXPECT_EQ(1, m_services.printPlotWrites);
  EXPECT_EQ(0, m_configuration->WriteDescriptions);

  // A folder that does not exist.
  EXPECT_FALSE(m_configuration->OnSaveDocument(Path("missing/Trelvar.cfg")));
  EXPECT_TRUE(m_configuration->IsModified());
  EXPECT_FALSE(QFile::exists(Path("missing/Trelvar.cfg")));
  // Nothing half-written is left beside the target.
  EXPECT_EQ(QStringList{"Taken.cfg"},
            QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries));
}

TEST_F(ConfigurationSavingTest, StoredDrawingSettingsHaveNoCommentsAndKeepTheSwitchesOff) {
  const QByteArray stored = m_configuration->GetDrawingSettingsText();
  EXPECT_TRUE(stored.startsWith("3DSurfaceColor = "));
  // A semicolon and five blanks separate a value from its comment, as in "Offset = 1.00000000;
  // <Dist>"; without that sequence no value carries one. The next check does the same for whole
  // comment lines.
  EXPECT_FALSE(stored.contains(';' + QByteArray("     ")));
  EXPECT_FALSE(stored.contains("\r\n;"));
  EXPECT_TRUE(stored.endsWith(";\r\n"));
  QString text;
  EXPECT_EQ(1, m_configuration->GetDrawingSettingsString(text));
  EXPECT_EQ(stored, Windows1252::Encode(text));

  ASSERT_TRUE(m_configuration->WriteTabSettingsFile(Path("TabCfg_a_b_1.cfg"), 1));
  // The tab mode is a field of the configuration and has to return to 0: the plain drawing half
  // written below must equal the bytes taken before the tab file.
  EXPECT_EQ(0, m_configuration->m_tabSettingsMode);
  const QByteArray tab = FileBytes(Path("TabCfg_a_b_1.cfg"));
  EXPECT_TRUE(tab.contains("\r\nDrawingPath = "));
  EXPECT_TRUE(tab.contains("\r\nGlobalDoubles =;"));

  ASSERT_TRUE(m_configuration->WriteDrawingSettingsFile(Path("half.cfg")));
  EXPECT_EQ(stored, FileBytes(Path("half.cfg")));
}

TEST_F(ConfigurationSavingTest, TemporaryConfigurationGoesToTheConfigurationFolder) {
  const QString path = m_configuration->GetCfgPath() + QStringLiteral("__TMPCFG__.cfg");
  // This folder is not the test's temporary one, so a file from an earlier run could still lie
  // there and be read as if this save had written it.
  QFile::remove(path);
  ASSERT_TRUE(m_configuration->SaveTemporaryConfiguration(1));
  const QByteArray drawingOnly = FileBytes(path);
  EXPECT_FALSE(drawingOnly.contains("SYSTEM SETTINGS"));
  EXPECT_TRUE(drawingOnly.contains("; --- DRAWING SETTINGS"));
  EXPECT_EQ(0, m_configuration->WriteDescriptions);
  ASSERT_TRUE(m_configuration->SaveTemporaryConfiguration(0));
  EXPECT_TRUE(FileBytes(path).contains("SYSTEM SETTINGS"));
  QFile::remove(path);

  // Section files written afterwards carry no titles.
  QString out;
  m_configuration->WriteHatchSettings(out, 0);
  EXPECT_TRUE(out.startsWith(QStringLiteral("HatchName = ")));
}

TEST_F(ConfigurationSavingTest, SettingInAFileMatchesTheKeyAtTheStartOfALineAndKeepsTheRest) {
  m_configuration->LeftOffset = 3.0;
  m_configuration->Offset = 1.0;
  ASSERT_TRUE(m_configuration->OnSaveDocument(Path("Edit.cfg")));
  const QByteArray before = FileBytes(Path("Edit.cfg"));

  // The new value goes in as passed, "2.5" and not "2.50000000", and the comment behind the
  // semicolon stays.
  EXPECT_EQ(1, CConfiguration::SetSettingInConfigurationFile(Path("Edit.cfg"), "Offset", "2.5"));
  const QByteArray after = FileBytes(Path("Edit.cfg"));
  QByteArray expected = before;
  // The leading CR LF ties the replacement to the start of a line, since a bare "Offset = " is
  // also the tail of "LeftOffset = ".
  expected.replace("\r\nOffset = 1.00000000;", "\r\nOffset = 2.5;");
  EXPECT_EQ(expected.toStdString(), after.toStdString());
  EXPECT_TRUE(after.contains("\r\nLeftOffset = 3.00000000;     <Dist><Cmd:DB,L>\r\n"));
  EXPECT_TRUE(after.contains("\r\nOffset = 2.5;     <Dist><Cmd:OT>\r\n"));
  EXPECT_TRUE(after.contains("; --- SYSTEM SETTINGS"));

  // A key the file does not hold changes nothing; a missing file is refused.
  EXPECT_EQ(1, CConfiguration::SetSettingInConfigurationFile(Path("Edit.cfg"), "NoSuchKey", "1"));
  EXPECT_EQ(after, FileBytes(Path("Edit.cfg")));
  EXPECT_EQ(0, CConfiguration::SetSettingInConfigurationFile(Path("Missing.cfg"), "Offset", "1"));
  EXPECT_FALSE(QFile::exists(Path("Missing.cfg")));
}

TEST_F(ConfigurationSavingTest, ClosingASeparateConfigurationWritesBackOnlyAnExistingFile) {
  ASSERT_TRUE(m_configuration->OnSaveDocument(Path("Separate.cfg")));
  std::unique_ptr<CConfiguration> separate = OpenConfigurationFile(Path("Separate.cfg"));
  ASSERT_TRUE(separate);
  separate->HatchName = "BRICK";
  // Ownership passes into the call, so the pointer is empty afterwards and is filled again below.
  // The write-back holds the drawing half alone, although the file was saved with both halves.
  EXPECT_TRUE(CConfiguration::CloseConfigurationFile(std::move(separate), 1));
  const QByteArray written = FileBytes(Path("Separate.cfg"));
  EXPECT_TRUE(written.contains("\r\nHatchName = BRICK;\r\n"));
  EXPECT_FALSE(written.contains("SYSTEM SETTINGS"));

  separate = OpenConfigurationFile(Path("Separate.cfg"));
  ASSERT_TRUE(QFile::remove(Path("Separate.cfg")));
  EXPECT_FALSE(CConfiguration::CloseConfigurationFile(std::move(separate), 0));
  EXPECT_FALSE(QFile::exists(Path("Separate.cfg")));
}

TEST_F(ConfigurationSavingTest, ReplacingDrawingSettingsRewritesTheFileWithTheDrawingHalf) {
  ASSERT_TRUE(m_configuration->OnSaveDocument(Path("Replace.cfg")));
  EXPECT_TRUE(CConfiguration::ReplaceDrawingSettingsInFile(Path("Replace.cfg"), "HatchName = BRICK;\r\n"));
  const QByteArray written = FileBytes(Path("Replace.cfg"));
  EXPECT_TRUE(written.contains("\r\nHatchName = BRICK;\r\n"));
  EXPECT_FALSE(written.contains("SYSTEM SETTINGS"));

  QString half;
  EXPECT_EQ(1, CConfiguration::GetDrawingSettingsOfFile(Path("Replace.cfg"), half));
  EXPECT_TRUE(half.startsWith(QStringLiteral("3DSurfaceColor = ")));
  EXPECT_TRUE(half.contains(QStringLiteral("\r\nHatchName = BRICK;\r\n")));
}

// Settings of every kind moved off their factory values.
void ChangeSettings(CConfiguration& c) {
  c.GridSizeX = 2.5;
  c.OrthoAngle = 0.75;
  c.HatchName = "BRICK";
  c.BackgroundColor = c.GetColorRGB(5);
  c.PolygonCenter = 'S';
  c.WarningXRefsNotFound = 1;
  c.AutoSaveMinutes = 17;
  c.DimSettingsRecord.SetFontNameString("ROMANS");
  c.TextSettingsRecord.SetFontName("SIMPLEX");
  c.TextSettingsRecord.CharSize = CFSize(0.3, 0.2);
  // For dimensions a switch of this kind, when on, writes -1 in place of the layer; it goes off
  // here so that layer 3 itself is put to the test.
  c.UseCurrentLayerForText = 0;
  c.TextSettingsRecord.Layer = 3;
  c.MSOffset[4] = -1.25;
  c.StatusBarString = "Job 12";
}

TEST_F(ConfigurationSavingTest, ReadWriteReadGivesTheSameText) {
  ChangeSettings(*m_configuration);
  ASSERT_TRUE(m_configuration->OnSaveDocument(Path("First.cfg")));

  std::unique_ptr<CConfiguration> second = writertest::MakeDefaults();
  ASSERT_TRUE(second->OnOpenDocument(Path("First.cfg")));
  ASSERT_TRUE(second->OnSaveDocument(Path("Second.cfg")));
  std::unique_ptr<CConfiguration> third = writertest::MakeDefaults();
  ASSERT_TRUE(third->OnOpenDocument(Path("Second.cfg")));
  ASSERT_TRUE(third->OnSaveDocument(Path("Third.cfg")));

  const QByteArray first = FileBytes(Path("First.cfg"));
  const QByteArray written = FileBytes(Path("Second.cfg"));
  // The second and third texts are equal, so one pass settles the text; the first differs by the
  // single line below, where Fit changes from FALSE to TRUE.
  EXPECT_EQ("", ChangedLines(written, FileBytes(Path("Third.cfg"))));
  // The one normalisation of the reader: a print scale of -1 means "fit".
  EXPECT_EQ("-Fit = FALSE;     Fit drawing to Paper\n+Fit = TRUE;     Fit drawing to Paper",
            ChangedLines(first, written));
}

TEST_F(ConfigurationSavingTest, StoredDrawingSettingsReadBackGiveTheSameText) {
  ChangeSettings(*m_configuration);
  // Fit is on from the start, so the reader has nothing to normalise and the texts can be equal
  // without an exception.
  m_configuration->Fit = 1;
  const QByteArray stored = m_configuration->GetDrawingSettingsText();

  std::unique_ptr<CConfiguration> second = writertest::MakeDefaults();
  second->ReadConfigurationBlock(stored);
  EXPECT_EQ("", ChangedLines(stored, second->GetDrawingSettingsText()));
}

}  // namespace
