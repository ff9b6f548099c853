// Settings texts read into a configuration of their own, and a drawing's
// stored settings applied to the run's configuration.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QStringList TemporaryCfgFiles() {
  return QDir(QDir::tempPath()).entryList({QStringLiteral("*.CFG")}, QDir::Files);
}

// Files compared before and after must lie where no other process clears them.
TEST(SeparateConfigurations, TheTemporaryFolderBelongsToThisRun) {
  const QString runFolder = QFileInfo(qEnvironmentVariable("XDG_CONFIG_HOME")).absolutePath();
  EXPECT_EQ(QDir(QDir::tempPath()).canonicalPath(), QDir(runFolder + QStringLiteral("/tmp")).canonicalPath());
}

TEST(SeparateConfigurations, MissingFileGivesTheDefaults) {
  const auto separate = OpenConfigurationFile(QStringLiteral("/nonexistent/folder/none.cfg"));
  ASSERT_NE(separate, nullptr);
  EXPECT_EQ(separate->TabRead, 1);
  EXPECT_EQ(separate->BearingBaseAngle, 1.5707963267948966);
  EXPECT_EQ(separate->HatchName, QStringLiteral("SHAKES1"));
}

TEST(SeparateConfigurations, FileIsReadWithoutTouchingTheRunsSettings) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Dims.cfg"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("ArrowLength = 0.5"), QStringLiteral("HatchName = brick"),
                                    QStringLiteral("UnitScale = 2.5")}));
  CConfiguration* run = GetConfiguration();
  const QString runHatch = run->HatchName;
  const auto separate = OpenConfigurationFile(path);
  EXPECT_EQ(separate->DimSettingsRecord.ArrowLength, 0.5);
  EXPECT_EQ(separate->HatchName, QStringLiteral("BRICK"));
  EXPECT_EQ(separate->UnitScale, 2.5);  // a separate read keeps the unit scale
  EXPECT_EQ(run->HatchName, runHatch);
}

class DrawingSettingsTest : public ::testing::Test {
protected:
  DrawingSettingsTest() : m_scope(m_services) {
    m_c.InitDefaultPalette();
    m_c.SetDefaults();
  }
  FakeConfigServices m_services;
  FakeServicesScope m_scope;
  CConfiguration m_c;
};

// DisplayXOR belongs to the system half, which a drawing never sets: the
// workstation's state stays and there is no difference to report.
TEST_F(DrawingSettingsTest, WorkstationKeepsItsXorState) {
  m_c.DisplayXOR = 0;
  m_c.WarningDisplayXORAfterDL = 3;
  const QStringList before = TemporaryCfgFiles();
  m_c.ApplyDrawingSettings("DisplayXOR = TRUE;\r\nCursorSize = 40;\r\n");
  EXPECT_EQ(m_c.DisplayXOR, 0);
  EXPECT_EQ(m_c.CursorSize, 40);
  EXPECT_EQ(m_c.SystemRead, 1);
  EXPECT_TRUE(m_services.titleTexts.isEmpty());
  EXPECT_EQ(TemporaryCfgFiles(), before);
}

TEST_F(DrawingSettingsTest, MergingIntoExistingWorkChangesNothing) {
  m_c.CursorSize = 32;
  m_services.objectCount = 3;
  m_c.ApplyDrawingSettings("CursorSize = 40;\r\n");
  EXPECT_EQ(m_c.CursorSize, 32);
  m_services.objectCount = 0;
  m_services.loadTargetLayer = 0;
  m_c.ApplyDrawingSettings("CursorSize = 40;\r\n");
  EXPECT_EQ(m_c.CursorSize, 32);
}

TEST_F(DrawingSettingsTest, StoredBlockIsReadAndItsTemporaryFileRemoved) {
  const QStringList before = TemporaryCfgFiles();
  m_c.ReadConfigurationBlock("FilletRadius = 2.5;\r\n");
  EXPECT_EQ(m_c.FilletRadius, 2.5);
  EXPECT_EQ(m_c.SystemRead, 1);
  EXPECT_EQ(TemporaryCfgFiles(), before);
}

}  // namespace
