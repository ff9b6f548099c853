// Small services: colours, the prompt cursor offset, conversion logs, the
// administrator's timed load, angle texts for dialogs and the search program.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Members are built in the order they are declared, which matters here: the scope needs the fake
// services, and the configuration comes last, once the scope exists. The palette is filled in the
// constructor body because the colour tests turn RGB values into colour numbers and back.
class SmallServicesTest : public ::testing::Test {
protected:
  SmallServicesTest() : m_scope(m_services) { m_c.InitDefaultPalette(); }
  FakeConfigServices m_services;
  FakeServicesScope m_scope;
  CConfiguration m_c;
};

TEST_F(SmallServicesTest, BackgroundAndRubberBandColours) {
  // Pure red is colour 12 of the default palette, and that number is what the services receive.
  // Unlike the cursor colour, a new background does not mark the configuration as modified.
  m_c.SetBackgroundColor(RGB(255, 0, 0));
  EXPECT_EQ(m_c.BackgroundColor, RGB(255, 0, 0));
  EXPECT_EQ(m_services.lastValues, std::vector<double>{12.0});
  EXPECT_FALSE(m_c.IsModified());
  // Numbers 0 and 15 are replaced by colour 9, while 12 is taken as given.
  for (int number : {0, 15, 9})
    EXPECT_EQ(m_c.SetRubberbandColorNumber(number), m_c.GetColorRGB(9)) << number;
  EXPECT_EQ(m_c.SetRubberbandColorNumber(12), RGB(255, 0, 0));
  EXPECT_EQ(m_c.RubberbandColor, RGB(255, 0, 0));
}

TEST_F(SmallServicesTest, CursorColourMarksTheConfigurationAndGivesItsNumber) {
  SetCursorColor(m_c, m_c.GetColorRGB(12));
  EXPECT_EQ(m_c.CursorColor, m_c.GetColorRGB(12));
  EXPECT_EQ(m_services.lastValues, std::vector<double>{12.0});
  EXPECT_TRUE(m_c.IsModified());
}

TEST_F(SmallServicesTest, PromptCursorOffsetByFont) {
  m_c.PromptCursorOffset = 2;
  for (const auto& [font, offset] : {std::pair{"Terminal", 2}, {"Courier New", 2}, {"Verdana", 1}, {"Arial", -1}}) {
    // The whole event list is compared, so events of the previous font have to go first.
    m_services.events.clear();
    m_c.PromptFont = QString::fromLatin1(font);
    m_c.ApplyPromptCursorOffset();
    EXPECT_EQ(m_services.events, QStringList{QStringLiteral("prompt offset %1").arg(offset)}) << font;
  }
}

// The scheduling works on the run's shared configuration and not on m_c, so the old flag is kept
// and put back at the end. The call itself just starts a timer, and with the flag at 0 not even
// that.
TEST_F(SmallServicesTest, AdministratorFileIsLoadedByTheFramesTimer) {
  CConfiguration* run = GetConfiguration();
  const int saved = run->LoadAdminCFG;
  run->LoadAdminCFG = 0;
  ScheduleAdminConfigLoad();
  EXPECT_TRUE(m_services.events.isEmpty());
  run->LoadAdminCFG = 1;
  ScheduleAdminConfigLoad();
  EXPECT_EQ(m_services.events, QStringList{QStringLiteral("timer 33 1000")});
  run->LoadAdminCFG = saved;
}

TEST_F(SmallServicesTest, AngleTextsShowTheDegreeSignOfDialogs) {
  // The angle text is the run's: decimal degrees at the dialog's places.
  CConfiguration& run = *GetConfiguration();
  CTemp::Saver<int> style(&run.AngularDegree);
  CTemp::Saver<int> places(&run.DecimalValue);
  CTemp::Saver<QString> font(&run.PromptFont);
  run.AngularDegree = 1;
  run.DecimalValue = 4;
  run.PromptFont = QStringLiteral("Terminal");  // whose degree sign is 248
  QString text;
  // The angle is pi / 2 radians, or 90 degrees. The argument 2 overrides the four places set above
  // for this text alone, and the sign is character 176 even though the prompt font uses 248.
  run.AngleToDialogText(text, 1.5707963267948966, 2);
  EXPECT_EQ(text, QStringLiteral("90.00") + QChar(176));
  EXPECT_EQ(run.DecimalValue, 4);
}

TEST_F(SmallServicesTest, ConversionLogInTheDataFolder) {
  const QString path = GetConfiguration()->GetDataFolder() + QStringLiteral("ACADRead.log");
  // An old log would let the reading below succeed without a new one being written.
  QFile::remove(path);
  ASSERT_TRUE(WriteConversionLog(QStringLiteral("ACADRead"), QStringLiteral("/w/plan.dwg"), QStringLiteral("2 errors\n")));
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  // The source path comes first, then the messages. The newline that ends the messages does not
  // add an empty third line.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("File: /w/plan.dwg"), QStringLiteral("2 errors")}));
  QFile::remove(path);
}

TEST_F(SmallServicesTest, SearchProgramCandidates) {
  QTemporaryDir folder;
  // File names are appended directly, so the folder has to end in a slash.
  m_c.DataFolder = folder.path() + QLatin1Char('/');
  EXPECT_TRUE(m_c.FindEverythingProgram().isEmpty());
  const QString plain = m_c.DataFolder + QStringLiteral("Everything.exe");
  // Opening for writing creates an empty file, which is enough for the search: the name has to
  // exist, the content does not matter.
  QFile(plain).open(QIODevice::WriteOnly);
  EXPECT_EQ(m_c.FindEverythingProgram(), plain);
  QDir().mkpath(m_c.DataFolder + QStringLiteral("Everything"));
  const QString nested = m_c.DataFolder + QStringLiteral("Everything/Everything.exe");
  QFile(nested).open(QIODevice::WriteOnly);
  // Both candidates exist by now, and the one in the subfolder wins.
  EXPECT_EQ(m_c.FindEverythingProgram(), nested);
}

}  // namespace
