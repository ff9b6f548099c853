// The printer settings alias file renaming the print setting of a drawing,
// and the shown name of a setting whose files are missing.
#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "print/PrinterSettingsAlias.h"
#include "support/SettingsSnapshot.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace printer_alias_test {

// Writes small alias and setting files into a temporary folder and checks what the alias lookup
// and the shown name do to the shared configuration. The alias test follows one file through a
// match, an empty new name and no match, with a scripted message box recording the notice. The
// second test looks at the name shown and at whether the setting stays in use.
void WriteFileText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

TEST(PrinterSettingsAlias, TheFirstMatchingLineWithANewNameRenamesTheSetting) {
  const SettingsSnapshot snapshot;
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope scope(boxes);
  QTemporaryDir dir;
  CConfiguration& c = *GetConfiguration();
  // The file names are appended directly to this folder, so it has to end in a slash.
  const QString folder = dir.path() + QLatin1Char('/');
  // Without the file nothing happens.
  c.PrinterSettingsName = QStringLiteral("OFFICE");
  EXPECT_FALSE(ApplyPrinterSettingsAlias(c, folder));
  EXPECT_EQ(c.PrinterSettingsName, QStringLiteral("OFFICE"));

  // Matching ignores case and outer spaces, so "OFFICE" meets " office ". The new name ends at the
  // second equals sign, giving "Plotter A0", and the later "Second" line is not reached.
  WriteFileText(folder + QStringLiteral("PrinterSettingsAlias.txt"),
                "Draft =\r\n"
                "no equals sign\r\n"
                " office = Plotter A0 = ignored\r\n"
                "OFFICE = Second\r\n");
  WriteFileText(folder + QStringLiteral("Plotter A0.pra"), "ColorMap = Survey Pens\r\n");
  struct Case {
    const char* setting;
    bool made;
    const char* name;
    const char* colorMap;
  };
  const Case cases[] = {
      {"OFFICE", true, "Plotter A0", "Survey Pens"},
      {"draft", false, "draft", "Old Map"},  // nothing after the "=": left alone
      {"Home", false, "Home", "Old Map"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.setting);
    boxes.ClearShown();
    c.PrinterSettingsName = QString::fromLatin1(k.setting);
    // Put back for each case, so "Survey Pens" can only come from the .pra file of the new name.
    c.PenTableName = QStringLiteral("Old Map");
    EXPECT_EQ(ApplyPrinterSettingsAlias(c, folder), k.made);
    EXPECT_EQ(c.PrinterSettingsName, QString::fromLatin1(k.name));
    EXPECT_EQ(c.PenTableName, QString::fromLatin1(k.colorMap));
    // Stops the test on a wrong count, because the text check below indexes the first box.
    ASSERT_EQ(boxes.Shown().size(), k.made ? 1u : 0u);
    if (k.made) {
      // The old name is quoted as the alias file spells it, not as the configuration held it.
      EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Alias found in PrinterSettingsAlias.txt and substitution "
                                                       "made.\n\nOld name: office\nNew name: Plotter A0"));
    }
  }
}

TEST(PrinterSettingsAlias, AMissingSettingIsShownAsNotFoundAndNotUsed) {
  const SettingsSnapshot snapshot;
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  // One file of the setting is enough for it to count as present.
  WriteFileText(folder + QStringLiteral("Plotter A0.prb"), "x");
  CConfiguration& c = *GetConfiguration();
  struct Case {
    const char* setting;
    const char* shown;
    int used;
  };
  const Case cases[] = {
      {"Plotter A0  ", "Plotter A0", 1},
      {"Plotter A0.PRB", "Plotter A0.PRB", 1},
      {"Gone", "<Not Found> Gone", 0},
      {"", "", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.setting);
    c.PrinterSettingsName = QString::fromLatin1(k.setting);
    // Switched on before each call, so a 0 afterwards was written by the call itself.
    c.UsePrinterSettings = 1;
    EXPECT_EQ(PrinterSettingsDisplayName(c, folder), QString::fromLatin1(k.shown));
    EXPECT_EQ(c.UsePrinterSettings, k.used);
  }
}

}  // namespace printer_alias_test
