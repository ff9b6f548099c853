// The field-to-finish settings as configuration lines: keys in any case,
// numbers, booleans and lists as the reader takes them, the section as the
// writer gives it, and the settings file written and read back.
#include "survey/FieldToFinishFile.h"

#include "survey/FieldToFinishExchange.h"
#include "platform/TextFile.h"
#include "survey/FieldToFinishSettings.h"
#include "support/QStringPrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks how field-to-finish settings travel between configuration lines, a settings file and the
// values a dialog edits. The first tests feed single lines to the reader, then write whole
// settings out and read them back. The later ones copy settings into dialog values and out again,
// and run the set-up and store steps in each dialog mode against a real file. Much of the checking
// compares the text of two settings objects, so one comparison covers all the keys that are
// written.
TEST(FieldToFinishFile, ReadsLinesAsTheirKeysTypesSay) {
  struct Case {
    const char* line;
    int (*get)(const FieldToFinishSettings&);
    int expected;
  };
  const auto dynamic = [](const FieldToFinishSettings& s) { return s.UseDynamicLabels; };
  // Each case starts from fresh settings, so an expected number is either what the line gave or
  // the default it left alone. "enabled" gives 0 although dynamic labels are on by default, so an
  // unknown word is stored as off, while an unknown or empty key leaves Unit at its default of 1.
  const Case cases[] = {
      {"F2F_UseDynamicLabels = Yes;", dynamic, 1},
      {"f2f_usedynamiclabels = ON", dynamic, 1},
      {"F2F_USEDYNAMICLABELS = 2;", dynamic, 2},
      {"F2F_UseDynamicLabels = enabled;", dynamic, 0},
      {"F2F_UseDynamicLabels = 0", dynamic, 0},
      {"F2F_PointLayer = 12.7; a comment", [](const FieldToFinishSettings& s) { return s.PointLayer; }, 12},
      {"F2F_PointLayer = x12", [](const FieldToFinishSettings& s) { return s.PointLayer; }, 0},
      {"F2F_DecimalValue =  -3 ", [](const FieldToFinishSettings& s) { return s.Vars.DecimalValue; }, -3},
      {"F2F_Unit = 5", [](const FieldToFinishSettings& s) { return s.Unit; }, 5},
      {"F2F_Unknown = 5", [](const FieldToFinishSettings& s) { return s.Unit; }, 1},
      {" = 5", [](const FieldToFinishSettings& s) { return s.Unit; }, 1},
      {"LabelQuadrant = 2,2", [](const FieldToFinishSettings& s) {
         // Packs the four quadrants into one decimal number. The default is 0,3,1,2 and the line
         // gives only two values, so the result is 2,2,1,2, or 2212: a short list replaces the
         // front and keeps the rest.
         return s.Vars.LabelQuadrant[0] * 1000 + s.Vars.LabelQuadrant[1] * 100 + s.Vars.LabelQuadrant[2] * 10 +
                s.Vars.LabelQuadrant[3];
       }, 2212},
      {"labelcolor = 1,2,3,4,5,6", [](const FieldToFinishSettings& s) { return s.Vars.LabelColor[3]; }, 4},
  };
  for (const Case& c : cases) {
    FieldToFinishSettings settings;
    ReadFieldToFinishLine(settings, QString::fromLatin1(c.line));
    EXPECT_EQ(c.get(settings), c.expected) << c.line;
  }

  FieldToFinishSettings settings;
  // A second "=" cuts the value; texts are taken as they stand.
  ReadFieldToFinishLine(settings, QStringLiteral("F2F_Font = Simplex=Bold;"));
  EXPECT_EQ(settings.Font, QStringLiteral("Simplex"));
  ReadFieldToFinishLine(settings, QStringLiteral("F2F_TextScaleFactor = 1.5e2"));
  EXPECT_EQ(settings.Vars.TextScaleFactor, 150.0);
  // Offsets come in pairs; a last piece without its partner is left out.
  ReadFieldToFinishLine(settings, QStringLiteral("LabelOffset = 1,2,3,4,5"));
  EXPECT_EQ(settings.Vars.LabelOffset[0], CFPoint(1, 2));
  EXPECT_EQ(settings.Vars.LabelOffset[1], CFPoint(3, 4));
  // The third pair keeps its default, because the lone 5 is not used as half of an offset.
  EXPECT_EQ(settings.Vars.LabelOffset[2], CFPoint(1.25, 1.25));
  ReadFieldToFinishLine(settings, QStringLiteral("LabelSize = 0.5,,0.1"));
  EXPECT_EQ(settings.Vars.LabelSize[0], 0.5);
  // An empty piece still takes its place in the list and reads as zero, so 0.1 lands in the third
  // slot; the fourth, which the line never reaches, keeps 0.25.
  EXPECT_EQ(settings.Vars.LabelSize[1], 0.0);
  EXPECT_EQ(settings.Vars.LabelSize[2], 0.1);
  EXPECT_EQ(settings.Vars.LabelSize[3], 0.25);
}

TEST(FieldToFinishFile, WritesTheSectionAndReadsItBack) {
  const QString text = FieldToFinishKeysText(FieldToFinishSettings());
  EXPECT_TRUE(text.startsWith(QStringLiteral("\n;Field to Finish\nF2F_TextScaleFactor = 240.00000000;\n")));
  for (const char* line : {"F2F_UseDynamicLabels = TRUE;\n", "F2F_ElevMarkerName =;\n", "LabelQuadrant = 0,3,1,2;\n",
                           "LabelSize = 0.2500000,0.2500000,0.2500000,0.2500000;\n",
                           "LabelOffset = 1.2500,1.2500,1.2500,1.2500,1.2500,1.2500,1.2500,1.2500;\n",
                           "F2F_PosAngCW = FALSE;\n", "F2F_AsciiExts = ASC,TXT,CSV;\n"})
    EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
  // Two line ends come from the leading blank line and the heading, the other 28 from one line per
  // key. A new key in the section changes this count.
  EXPECT_EQ(text.count(u'\n'), 2 + 28);
  EXPECT_TRUE(text.endsWith(QStringLiteral("F2F_UseScreenSizeText = FALSE;\n")));

  FieldToFinishSettings changed;
  changed.UseDynamicLabels = 2;
  changed.PointLayer = 9;
  changed.Font = QStringLiteral("Roman");
  changed.Vars.LabelQuadrant = {3, 2, 1, 0};
  changed.Vars.LabelOffset[2] = CFPoint(0.5, -2.25);
  changed.Vars.LabelSlant[1] = 0.1234567;
  changed.Vars.TextScaleFactor = 100.0;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("FieldToFinish.cfg"));
  ASSERT_TRUE(WriteFieldToFinishSettings(changed, path));
  FieldToFinishSettings back;
  ReadFieldToFinishSettings(back, path);
  // Comparing the written text covers all keys at once, but only to the digits the writer prints.
  EXPECT_EQ(FieldToFinishKeysText(back), FieldToFinishKeysText(changed));
  // 2 must survive as a number of its own; written as TRUE it would come back as 1.
  EXPECT_EQ(back.UseDynamicLabels, 2);
  EXPECT_EQ(back.Vars.LabelOffset[2], CFPoint(0.5, -2.25));

  // A folder that does not exist: reported, and reading it changes nothing.
  const QString missing = dir.filePath(QStringLiteral("none/FieldToFinish.cfg"));
  EXPECT_FALSE(WriteFieldToFinishSettings(changed, missing));
  FieldToFinishSettings untouched;
  ReadFieldToFinishSettings(untouched, missing);
  EXPECT_EQ(FieldToFinishKeysText(untouched), FieldToFinishKeysText(FieldToFinishSettings()));
}

// Settings with every value off its factory one.
FieldToFinishSettings Unusual() {
  FieldToFinishSettings s;
  // The values are given by position, so they must follow the member order of Vars. Entries within
  // most lists differ from each other, so that picking the wrong kind's slot shows up in the
  // tests.
  s.Vars = {48.0, 96.0, 2.5, 0, 1, 4, 11, -1, {1, 2, 3, 0}, {1, 2, 3, 4}, {CFPoint(1, 2), CFPoint(3, 4), CFPoint(5, 6),
            CFPoint(7, 8)}, {9, 8, 7, 6}, {0, 1, 0, 1}, {0.1, 0.5, 0.3, 0.4}, {0.01, 0.02, 0.03, 0.04}, 1};
  s.Font = QStringLiteral("Roman");
  s.AsciiExts = QStringLiteral("PNT");
  s.ElevMarkerName = QStringLiteral("Mark");
  // Four different numbers, so that a layer and a color swapped in copying cannot go unnoticed.
  s.PointLayer = 21;
  s.PointColor = 22;
  s.LineworkLayer = 23;
  s.LineworkColor = 24;
  s.Unit = 5;
  s.UseDynamicLabels = 0;
  s.UseFieldCodes = 0;
  return s;
}

TEST(FieldToFinishExchange, CopiesEveryDialogValueInAndOut) {
  const FieldToFinishSettings unusual = Unusual();
  FieldToFinishDialogValues values;
  values.CopyIn(unusual);
  // The fields of the current kind are the point number's.
  EXPECT_EQ(values.currentKind, 1);
  // Kind 1 picks the second entry of each list in Unusual(): quadrant 2 from {1, 2, 3, 0}, layer 8
  // from {9, 8, 7, 6}, and so on.
  EXPECT_EQ(values.quadrant, 2);
  EXPECT_EQ(values.color, 2);
  EXPECT_EQ(CFPoint(values.offsetX, values.offsetY), CFPoint(3, 4));
  EXPECT_EQ(values.layer, 8);
  EXPECT_EQ(values.slant, 0.02);
  // The size shown is the text scale times the kind's label size, here 48 * 0.5 = 24.
  EXPECT_EQ(values.actualSize, 48.0 * 0.5);
  EXPECT_EQ(values.codeRowLayer, 21);

  // Out again, everything comes back but the three values the dialog never changes.
  FieldToFinishSettings target;
  // Set before CopyOut so that an overwrite would show: the source settings leave these three at
  // their defaults, and PosAngCW is off by default.
  target.Layer = 3;
  target.LabelLayer = 13;
  target.PosAngCW = 1;
  values.CopyOut(target);
  FieldToFinishSettings expected = unusual;
  expected.Layer = 3;
  expected.LabelLayer = 13;
  expected.PosAngCW = 1;
  EXPECT_EQ(FieldToFinishKeysText(target), FieldToFinishKeysText(expected));

  // Unit 2 comes in as 1 while 0, 1 and 6 pass unchanged, and a text scale of zero or below
  // becomes 1.
  const struct {
    int unit;
    double textScale;
    int unitIn;
    double scaleIn;
  } cases[] = {{2, 240.0, 1, 240.0}, {0, 240.0, 0, 240.0}, {6, 0.0, 6, 1.0}, {1, -5.0, 1, 1.0}};
  for (const auto& c : cases) {
    FieldToFinishSettings s;
    s.Unit = c.unit;
    s.Vars.TextScaleFactor = c.textScale;
    // The same dialog values serve all the cases, so CopyIn has to replace what the case before
    // left in them.
    values.CopyIn(s);
    EXPECT_EQ(values.unit, c.unitIn) << c.unit;
    EXPECT_EQ(values.textScaleFactor, c.scaleIn) << c.textScale;
    // Uses the corrected scale: with the default label size of 0.25, a scale of 240 gives 60, and
    // both 0 and -5 give 0.25.
    EXPECT_EQ(values.actualSize, c.scaleIn * 0.25) << c.textScale;
  }
}

TEST(FieldToFinishExchange, ModesDecideWhetherTheFileIsReadAndWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("FieldToFinish.cfg"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("F2F_PointLayer = 9;")}));
  using Mode = FieldToFinishDialogMode;
  // A layer of 9 means the file was read, and 4 is the default left in place. Normal mode reads
  // and writes, point label settings only write, and changing point labels does neither.
  const struct {
    Mode mode;
    int layerRead;
    bool written;
  } cases[] = {{Mode::kNormal, 9, true}, {Mode::kPointLabelSettings, 4, true}, {Mode::kChangePointLabels, 4, false}};
  for (const auto& c : cases) {
    // Put back for each case, since a mode that writes leaves 17 in the file.
    ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("F2F_PointLayer = 9;")}));
    FieldToFinishSettings settings;
    FieldToFinishDialogValues values;
    SetUpFieldToFinishValues(values, settings, c.mode, path);
    EXPECT_EQ(values.pointLayer, c.layerRead) << int(c.mode);
    values.pointLayer = 17;
    // Storing succeeds even in the mode that writes no file, and the settings in memory take the
    // new layer in all three modes.
    EXPECT_TRUE(StoreFieldToFinishValues(values, settings, c.mode, path));
    EXPECT_EQ(settings.PointLayer, 17);
    FieldToFinishSettings back;
    ReadFieldToFinishSettings(back, path);
    // Reads the file into fresh settings, so that 17 can only have come from the disk; 9 shows
    // that the file was left as it was.
    EXPECT_EQ(back.PointLayer, c.written ? 17 : 9) << int(c.mode);
  }
  // A file that cannot be written is told to the caller.
  FieldToFinishSettings settings;
  // Normal mode is used because it writes the file; the folder "none" was never created, so the
  // write has to fail.
  EXPECT_FALSE(StoreFieldToFinishValues(FieldToFinishDialogValues(), settings, Mode::kNormal,
                                        dir.filePath(QStringLiteral("none/FieldToFinish.cfg"))));
}

}  // namespace
