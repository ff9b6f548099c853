// The program's settings services: the field-to-finish section of the
// configuration file reaches the field-to-finish settings and is written
// back with the system settings.
#include "app/ui/ProgramConfigServices.h"

#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "util/FileResult.h"
#include "survey/FieldToFinishSettings.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// What the settings store tells or asks reaches the user as the boxes it
// showed itself before: an OK box, and a Yes/No question whose answer counts.
TEST(ProgramConfigServices, SettingsMessagesAndTheLinetypeQuestionAreShownAsBoxes) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  ConfigServices* previous = SetConfigServices(&GetProgramConfigServices());
  FileResult result;
  result.Warn(QStringLiteral("Cannot find linetype file: /x/Lines.lst"));
  result.Warn(QString());  // told already: left out
  result.Fail(QStringLiteral("Error: /x/Lines.lst Not Found"));
  ShowSettingsMessages(result);
  boxes.QueueAnswers({IDNO, IDYES});
  EXPECT_FALSE(GetConfigServices().AskSwitchLinetypeFile(QStringLiteral("Switch?")));
  EXPECT_TRUE(GetConfigServices().AskSwitchLinetypeFile(QStringLiteral("Switch?")));
  SetConfigServices(previous);

  ASSERT_EQ(boxes.Shown().size(), 4u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Cannot find linetype file: /x/Lines.lst"));
  EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("Error: /x/Lines.lst Not Found"));
  EXPECT_EQ(boxes.Shown()[1].type & MB_TYPEMASK, MB_OK);
  EXPECT_EQ(boxes.Shown()[2].text, QStringLiteral("Switch?"));
  EXPECT_EQ(boxes.Shown()[2].type & MB_TYPEMASK, MB_YESNO);
}

TEST(ProgramConfigServices, ConfigurationFileCarriesTheFieldToFinishSection) {
  const FieldToFinishSettings saved = GetFieldToFinishSettings();
  ConfigServices* previous = SetConfigServices(&GetProgramConfigServices());
  CConfiguration configuration;
  configuration.SystemRead = 1;
  configuration.ReadSettingLine(QStringLiteral("F2F_PointLayer = 9;"));
  configuration.ReadSettingLine(QStringLiteral("LabelQuadrant = 3,3;"));
  EXPECT_EQ(GetFieldToFinishSettings().PointLayer, 9);
  EXPECT_EQ(GetFieldToFinishSettings().Vars.LabelQuadrant[1], 3);
  EXPECT_EQ(GetFieldToFinishSettings().Vars.LabelQuadrant[2], 1);

  configuration.IncludeFieldToFinishKeys = 1;
  QString out;
  configuration.WriteSystemSettings(out);
  EXPECT_TRUE(out.contains(QStringLiteral("\n;Field to Finish\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("\nF2F_PointLayer = 9;\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("\nLabelQuadrant = 3,3,1,2;\n")));

  // Every "F2F_" line written is named, with its type; the per-kind lists are not.
  int named = 0;
  for (const QString& line : out.split(u'\n')) {
    if (line.startsWith(QStringLiteral("F2F_"))) {
      EXPECT_NE(configuration.GetSettingVariableType(line.section(u'=', 0, 0)), CVAR_NOT_FOUND) << line.toStdString();
      ++named;
    }
  }
  EXPECT_EQ(named, 21);
  const struct {
    const char* key;
    int type;
  } types[] = {{"f2f_rotateelev", CVAR_BOOL}, {"F2F_TextScaleFactor", CVAR_REAL}, {"F2F_AsciiExts", CVAR_TEXT},
               {"F2F_PointLayer", CVAR_INT},  {"LabelQuadrant", CVAR_NOT_FOUND}, {"LabelOffset", CVAR_NOT_FOUND}};
  for (const auto& t : types)
    EXPECT_EQ(configuration.GetSettingVariableType(QLatin1String(t.key)), t.type) << t.key;
  // Reads and writes by name reach the run's settings.
  EXPECT_EQ(configuration.GetSettingText(QStringLiteral("F2F_PointLayer")), QStringLiteral("9"));
  EXPECT_EQ(configuration.SetSettingFromText(QStringLiteral("F2F_Font"), QStringLiteral("Roman"), 0), 1);
  EXPECT_EQ(GetFieldToFinishSettings().Font, QStringLiteral("Roman"));
  EXPECT_EQ(configuration.SetSettingFromNumber(QStringLiteral("F2F_TextScaleFactor"), 48.0, 0), 1);
  EXPECT_EQ(GetFieldToFinishSettings().Vars.TextScaleFactor, 48.0);
  SetConfigServices(previous);
  GetFieldToFinishSettings() = saved;
}

}  // namespace
