// The program's settings services: the field-to-finish section of the
// configuration file reaches the field-to-finish settings and is written
// back with the system settings.
#include "app/ui/ProgramConfigServices.h"

#include "config/CConfiguration.h"
#include "survey/FieldToFinishSettings.h"

#include <gtest/gtest.h>

namespace {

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
  SetConfigServices(previous);
  GetFieldToFinishSettings() = saved;
}

}  // namespace
