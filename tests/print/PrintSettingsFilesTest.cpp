// Print settings pairs (".pra" options, ".prb" device block), the hardware
// margins of a device, and colour map files.
#include "config/CConfiguration.h"
#include "print/PenTableFile.h"
#include "print/PrintSettingsFiles.h"
#include "print/PrinterDeviceSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A printer system with one printer and no hardware behind it. Tests steer it through its public
// fields: the name, the page metrics, and whether a device opens.
class FakePrinters final : public PrinterSystem {
public:
  QStringList PrinterNames() const override { return {defaultName}; }
  QString DefaultPrinterName() const override { return defaultName; }
  // The metrics are filled in even when the device does not open, so a caller must go by the
  // return value. The device asked for is ignored; each gets the same page.
  bool PageMetrics(const CPrinterDeviceSettings&, PrinterPageMetrics& out) const override {
    out = metrics;
    return opens;
  }
  QString defaultName = QStringLiteral("Office Laser");
  PrinterPageMetrics metrics{{8.5, 11}, {8.0, 10.5}, {0.25, 0.2}};
  bool opens = true;
};

// The fixture gives each test an empty folder of its own. Write and Read handle raw bytes without
// the classes under test, so a test can damage a file or look at what was really saved.
class PrintSettingsFilesTest : public ::testing::Test {
protected:
  // Ends in a slash because file names are appended to it directly.
  [[nodiscard]] QString Folder() const { return m_dir.path() + QLatin1Char('/'); }
  // WriteOnly empties an existing file first, so this replaces it whole. The QFile closes at the
  // end of the scope, which puts the bytes on disk before the next read.
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Folder() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A missing file and an empty one both give an empty array.
  QByteArray Read(const QString& name) const {
    QFile file(Folder() + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir m_dir;
  FakePrinters m_printers;
};

}  // namespace

// The first half checks the margin arithmetic alone, the second half the same rule through a
// device, with no device set, and with one that does not open.
TEST(PrinterDeviceSettings, HardwareMarginsReplaceTheGivenOnesWholeWhenAnySideIsSmaller) {
  const PrinterPageMetrics metrics{{8.5, 11}, {8.0, 10.5}, {0.25, 0.2}};
  // Left and top are the offsets of the printable area; the other sides are what remains: right
  // 8.5 - 8.0 - 0.25 = 0.25 and bottom 11 - 10.5 - 0.2 = 0.3.
  const PrintMargins hardware = HardwareMargins(metrics);
  EXPECT_DOUBLE_EQ(hardware.left, 0.25);
  EXPECT_DOUBLE_EQ(hardware.right, 0.25);
  EXPECT_DOUBLE_EQ(hardware.top, 0.2);
  EXPECT_NEAR(hardware.bottom, 0.3, 1e-12);
  const PrintMargins wide{0.5, 0.5, 0.5, 0.5};
  EXPECT_EQ(EffectiveMargins(wide, hardware), wide);
  // Only the left 0.1 is under its hardware margin of 0.25, yet the three 0.5 sides are replaced
  // too.
  EXPECT_EQ(EffectiveMargins({0.1, 0.5, 0.5, 0.5}, hardware), hardware);
  // The order is left, top, right, bottom, so 0.29 is held against the bottom 0.3 and falls just
  // short.
  EXPECT_EQ(EffectiveMargins({0.5, 0.5, 0.5, 0.29}, hardware), hardware);

  FakePrinters printers;
  // The folder need not exist, as no file is read or written in this test.
  CPrinterDeviceSettings none(QStringLiteral("/nonexistent/"));
  PrintMargins margins{1, 1, 1, 1};
  CFPoint paper(-1, -1);
  EXPECT_FALSE(none.GetMarginsAndPaperSize(printers, margins, paper));
  EXPECT_EQ(margins, PrintMargins()) << "no device: the margins are reset";
  // Without a device the answers are one copy and portrait.
  EXPECT_EQ(none.GetCopies(), 1);
  EXPECT_FALSE(none.IsLandscape());

  CPrinterDeviceSettings device(QStringLiteral("/nonexistent/"));
  device.SetDevice(QStringLiteral("Office Laser"));
  // The margins go in as the wish and come back as the result, so they are set again before each
  // call.
  margins = {0.1, 0.5, 0.5, 0.5};
  EXPECT_TRUE(device.GetMarginsAndPaperSize(printers, margins, paper));
  EXPECT_EQ(paper, CFPoint(8.5, 11));
  EXPECT_EQ(margins, hardware);
  // From here PageMetrics returns false. Unlike the object with no device, which resets the
  // margins, this one has to leave them alone.
  printers.opens = false;
  margins = wide;
  EXPECT_FALSE(device.GetMarginsAndPaperSize(printers, margins, paper));
  EXPECT_EQ(margins, wide) << "a device that cannot be opened changes nothing";
}

// The test saves a block, loads it into a second object, and then tries the ways a load can go:
// skipped, refused, or with no file to read. A refused file must leave the device as it was, while
// a missing one replaces it with the default printer.
TEST_F(PrintSettingsFilesTest, DeviceBlockKeepsLongNamesWholeAndRefusesDamagedFiles) {
  // Longer than the old 32-byte field, with characters a byte filter would cut at.
  const QString name = QStringLiteral("Plotter Room 2 / HP DesignJet Z6 PostScript (zürich)");
  CPrinterDeviceSettings device(Folder());
  device.SetDevice(name);
  // Orientation 2 is the value that IsLandscape later reports as true.
  device.SetOrientation(2);
  device.SetCopies(3);
  device.SetPaperName(QStringLiteral("A3"));
  ASSERT_EQ(device.SaveDeviceBlock(QStringLiteral("Plans.prb")), 0);

  // A new object, so everything it reports must come from the file.
  CPrinterDeviceSettings loaded(Folder());
  ASSERT_EQ(loaded.LoadDeviceBlock(QStringLiteral("Plans.prb"), m_printers), 0)
      << loaded.GetLastError().toStdString();
  EXPECT_EQ(loaded.GetDefaultPrinterDevice(), name);
  EXPECT_TRUE(loaded.IsLandscape());
  EXPECT_EQ(loaded.GetCopies(), 3);
  EXPECT_EQ(loaded.GetPaperName(), QStringLiteral("A3"));

  // The same name again is not read again unless asked.
  const QByteArray good = Read(QStringLiteral("Plans.prb"));
  // With junk on disk, a load that still returns 0 shows that the file was not opened again.
  Write(QStringLiteral("Plans.prb"), QByteArray("junk"));
  EXPECT_EQ(loaded.LoadDeviceBlock(QStringLiteral("Plans.prb"), m_printers), 0);
  EXPECT_EQ(loaded.GetDefaultPrinterDevice(), name);
  // The flag makes the next load read the file even though its name is the same.
  loaded.m_reload = true;
  EXPECT_EQ(loaded.LoadDeviceBlock(QStringLiteral("Plans.prb"), m_printers), kPrinterFileDamaged);
  EXPECT_EQ(loaded.GetDefaultPrinterDevice(), name) << "a refused file leaves the device as it was";

  // The file begins with a four-byte count of the first block's bytes, low byte first. Taking
  // good[0] alone gives the whole length while that block stays under 256 bytes. No newline in the
  // file gives 0, which the next line stops on.
  const int firstCount = good.indexOf('\n') < 0 ? 0 : int(static_cast<unsigned char>(good[0]));
  ASSERT_GT(firstCount, 0);
  // Each entry breaks one thing in a good file. The count FF FF FF 7F is the largest positive
  // 32-bit number, far past the end. The last entry splits at 4 + firstCount, so only the second
  // block's name changes; "Plotted" is as long as "Plotter", so the counts still hold and the two
  // names alone disagree.
  const struct {
    const char* what;
    QByteArray bytes;
  } damaged[] = {
      {"empty", QByteArray()},
      {"cut inside the first count", good.left(2)},
      {"cut inside the first block", good.left(10)},
      {"cut inside the second block", good.left(good.size() - 3)},
      {"bytes after the second block", good + "xx"},
      {"a first count past the end", QByteArray("\xff\xff\xff\x7f", 4) + good.mid(4)},
      {"blocks that name two devices",
       good.left(4 + firstCount) + QByteArray(good.mid(4 + firstCount)).replace("Plotter", "Plotted")},
  };
  for (const auto& d : damaged) {
    Write(QStringLiteral("Bad.prb"), d.bytes);
    // A new object has no earlier load of this name to fall back on, so each entry is really read.
    // "Kept" then shows whether the refused file touched the device.
    CPrinterDeviceSettings bad(Folder());
    bad.SetDevice(QStringLiteral("Kept"));
    EXPECT_EQ(bad.LoadDeviceBlock(QStringLiteral("Bad.prb"), m_printers), kPrinterFileDamaged) << d.what;
    EXPECT_EQ(bad.GetDefaultPrinterDevice(), QStringLiteral("Kept")) << d.what;
    EXPECT_TRUE(bad.GetLastError().contains(QStringLiteral("Bad.prb"))) << d.what;
  }

  // A missing file takes the default printer and reports its code.
  CPrinterDeviceSettings missing(Folder());
  EXPECT_EQ(missing.LoadDeviceBlock(QStringLiteral("None.prb"), m_printers), kPrinterFileNotFound);
  EXPECT_EQ(missing.GetDefaultPrinterDevice(), QStringLiteral("Office Laser"));

  // A write that cannot happen leaves the old file whole.
  CPrinterDeviceSettings nowhere(Folder() + QStringLiteral("no such folder/"));
  nowhere.SetDevice(name);
  EXPECT_EQ(nowhere.SaveDeviceBlock(QStringLiteral("Plans.prb")), kPrinterFileWriteFailed);
  EXPECT_FALSE(nowhere.GetLastError().isEmpty());
}

TEST_F(PrintSettingsFilesTest, TextLinesAreReadByTheirOwnRules) {
  // A line counts when cutting the comment and splitting at "=" leaves exactly two pieces that are
  // not empty. "Device =" leaves one and "Device = a=b" three, while "==ColorMap==Pens==" leaves
  // two. Keys come back in lower case; values keep theirs.
  struct Case {
    const char* line;
    const char* key;  // null: the line does not count
    const char* value;
  } cases[] = {
      {"Device = Office Laser", "device", "Office Laser"},
      {"  LANDSCAPE=2  ; kept in the store", "landscape", "2"},
      {"Device =", nullptr, nullptr},
      {"Device = a=b", nullptr, nullptr},
      {";======== Plans ========", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"==ColorMap==Pens==", "colormap", "Pens"},
  };
  for (const Case& c : cases) {
    QString key;
    QString value;
    const bool counts = SplitPrintSettingsLine(QString::fromUtf8(c.line), key, value);
    EXPECT_EQ(counts, c.key != nullptr) << c.line;
    // A line that does not count promises nothing about key and value, so they are compared only
    // when it does.
    if (counts && c.key) {
      EXPECT_EQ(key, QString::fromUtf8(c.key)) << c.line;
      EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.line;
    }
  }
  // These rules are narrower than those of the print keys: "on" is 0 here, though AllToBlack = on
  // reads as 1 there. 2 stays 2, and 3 gives 0.
  for (const auto& [text, expected] : std::vector<std::pair<const char*, int>>{
           {"2", 2}, {"Yes", 1}, {"TRUE", 1}, {"1", 1}, {"on", 0}, {"FALSE", 0}, {"3", 0}})
    EXPECT_EQ(ReadPrintSettingsBool(QString::fromUtf8(text)), expected) << text;

  // One file holds several odd lines: a negative multiplier, too few margins, and a key given
  // twice, where the last one counts.
  Write(QStringLiteral("Odd.pra"),
        "LineWidthMultiplier = -2\nLandscape = 2\nMargins = 1,2,3\n"
        "UsePrinterSettings = yes\nColorMap = A\nColorMap = B\n");
  CPrintSettingsFiles files(Folder());
  CPrintSettingsText record;
  PrintSettingsValues values;
  // 5 tells two outcomes apart: the -2 in the file must give 1, not leave the old value.
  values.lineWidthMultiplier = 5;
  ASSERT_TRUE(files.ReadPrintSettingsText(record, values, QStringLiteral("Odd")));
  EXPECT_EQ(values.lineWidthMultiplier, 1.0);
  EXPECT_EQ(values.landscape, 2);
  EXPECT_EQ(values.usePrinterSettings, 1);
  EXPECT_EQ(values.colorMap, QStringLiteral("B"));
  EXPECT_FALSE(record.hasMargins) << "three margins are not four";
  EXPECT_EQ(files.GetPrintSettingsColorMap(QStringLiteral("Odd")), QStringLiteral("B"));
  EXPECT_FALSE(files.ReadPrintSettingsText(record, values, QStringLiteral("Missing")));
}

// The pair is written, checked as text, read into new objects, and then saved again over a changed
// tab colour.
TEST_F(PrintSettingsFilesTest, PairRoundTripsAndKeepsItsTabColour) {
  CPrintSettingsFiles files(Folder());
  CPrinterDeviceSettings device(Folder());
  device.SetDevice(QStringLiteral("Office Laser"));
  CPrintSettingsText record;
  // Held as left, top, right, bottom but written as left, bottom, right, top. Four different
  // numbers make a swapped side show.
  record.margins = {0.5, 0.25, 0.75, 1.0};
  PrintSettingsValues values;
  values.useColorMap = 1;
  values.colorMap = QStringLiteral("Pens");
  values.printToFile = 1;
  values.usePrintOrder = 1;
  values.printUnOrderedFirst = 1;
  values.printOrderBottomToTop = 2;
  values.mapColors = 0;
  values.landscape = 1;
  values.lineWidthMultiplier = 1.5;
  QString error;
  // Writing also fills in the record's file name, which is why the record is passed without one.
  ASSERT_EQ(files.WritePrintSettingsPair(QStringLiteral("Plans"), device, record, values, &error), 0)
      << error.toStdString();
  EXPECT_EQ(record.fileName, QStringLiteral("Plans.prb"));
  const QString text = QString::fromUtf8(Read(QStringLiteral("Plans.pra")));
  EXPECT_TRUE(
      text.startsWith(QStringLiteral(";======== Plans ========\nDevice = Office Laser\nTabColor = 0\n")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("PrintOrderBottomToTop = 2\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("LineWidthMultiplier = 1.50000000\n")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Margins = 0.5000,1.0000,0.7500,0.2500\n")))
      << "left, bottom, right, top";

  // Everything read goes into new objects, so no value can be left over from writing.
  CPrinterDeviceSettings readDevice(Folder());
  CPrintSettingsText readRecord;
  PrintSettingsValues readValues;
  ASSERT_EQ(
      files.ReadPrintSettingsPair(QStringLiteral("Plans"), readDevice, readRecord, readValues, m_printers),
      0);
  EXPECT_EQ(readValues, values);
  EXPECT_EQ(readRecord.margins, record.margins);
  EXPECT_EQ(readRecord.device, QStringLiteral("Office Laser"));
  EXPECT_EQ(readDevice.GetDefaultPrinterDevice(), QStringLiteral("Office Laser"));
  EXPECT_EQ(files.ListPrintSettingsNames(), QStringList{QStringLiteral("Plans")});

  ASSERT_TRUE(files.SetPrintSettingsTabColor(QStringLiteral("Plans"), 12));
  EXPECT_EQ(files.GetPrintSettingsTabColor(QStringLiteral("Plans")), 12);
  // Neither the record nor the values were given the 12, so a plain rewrite from them would put
  // the colour back to 0.
  ASSERT_EQ(files.WritePrintSettingsPair(QStringLiteral("Plans"), device, record, values, &error), 0);
  EXPECT_EQ(files.GetPrintSettingsTabColor(QStringLiteral("Plans")), 12)
      << "saving over a pair keeps its colour";

  // Without a "Device" line the name comes whole from the device block.
  Write(QStringLiteral("Plans.pra"), "UseColorMap = TRUE\n");
  EXPECT_EQ(files.GetPrintSettingsDevice(QStringLiteral("Plans")), QStringLiteral("Office Laser"));
  EXPECT_EQ(files.GetPrintSettingsDevice(QStringLiteral("None")), QString());
  EXPECT_TRUE(CPrintSettingsFiles(Folder() + QStringLiteral("empty/")).ListPrintSettingsNames().isEmpty());
}

// Loads run in sequence with the same table, switches and flags, so a later step starts from what
// the one before left. Each successful load replaces the table: nine entries after "Pens", four
// after "Sparse".
TEST_F(PrintSettingsFilesTest, ColourMapRowsSwitchesAndMissingFiles) {
  // A row is pen, width in millimetres, colour and print order. Switch lines end in ";" and may
  // stand in the same file. The rows cover three, two, four, empty and five pieces.
  Write(QStringLiteral("Pens.gpt"),
        "UsePrintOrder = TRUE;\nMapColors = 2;\n"
        "5,0.35,12\n6,0.5\n7,-25.4,3,2\n,,\n8,0.25x,1,4,9\n");
  std::vector<PenTableItem> table;
  PenTableSwitches switches;
  int usePenTable = 1;
  // Carried from call to call, so that a missing file is reported once and not at each load.
  bool reported = false;
  QString message;
  ASSERT_TRUE(
      LoadPenTable(QStringLiteral("Pens"), Folder(), table, switches, usePenTable, reported, &message));
  EXPECT_EQ(switches.usePrintOrder, 1);
  EXPECT_EQ(switches.mapColors, 2);
  // Each row lands at its pen's index: the table is looked up by colour.
  ASSERT_EQ(table.size(), 9u) << "rows of two pieces or fewer are skipped";
  // The highest pen read is 8, which makes nine entries; those that no row names are filled with
  // -1 and width 0.
  for (int gap = 0; gap < 5; ++gap) {
    EXPECT_EQ(table[size_t(gap)].Pen, -1) << gap;
    EXPECT_EQ(table[size_t(gap)].OutputColor, -1) << gap;
    EXPECT_EQ(table[size_t(gap)].Width, 0.0) << "a gap maps nothing";
  }
  EXPECT_EQ(table[5].Pen, 5);
  // Widths are written in millimetres and held in inches.
  EXPECT_NEAR(table[5].Width, 0.35 / 25.4, 1e-12);
  EXPECT_EQ(table[5].OutputColor, 12);
  // A row of three pieces has no order, and -1 stands for that.
  EXPECT_EQ(table[5].PrintOrder, -1);
  EXPECT_EQ(table[6].Pen, -1) << "6 had two pieces only";
  // The sign survives the conversion: -25.4 / 25.4 = -1.
  EXPECT_NEAR(table[7].Width, -1.0, 1e-12);
  EXPECT_EQ(table[7].PrintOrder, 2);
  // The letter behind the width 0.25x does not cost pen 8 its row.
  EXPECT_EQ(table[8].Pen, 8);
  EXPECT_EQ(table[8].PrintOrder, -1) << "five pieces carry no order";

  // Rows out of order, repeated or beyond the colours: the last row of a pen
  // wins, and no huge or negative pen grows the table.
  Write(QStringLiteral("Sparse.gpt"), "3,1.0,4,1\n1,0.5,2,2\n3,2.0,6,3\n-2,1,1,1\n2000000000,1,1,1\n");
  ASSERT_TRUE(
      LoadPenTable(QStringLiteral("Sparse"), Folder(), table, switches, usePenTable, reported, &message));
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[1].OutputColor, 2);
  EXPECT_EQ(table[3].OutputColor, 6);
  EXPECT_NEAR(table[3].Width, 2.0 / 25.4, 1e-12);
  EXPECT_EQ(table[0].Pen, -1);

  // Numbers no width, colour or order can be: those rows are refused and
  // named, the others read.
  Write(QStringLiteral("Huge.gpt"), "1,1,1e30\n2,inf,3\n3,1,2,-1e30\n4,0.5,9,1\n");
  // The message is checked from its first word, so text from an earlier load must not stand in it.
  message.clear();
  ASSERT_TRUE(LoadPenTable(QStringLiteral("Huge"), Folder(), table, switches, usePenTable, reported, &message));
  ASSERT_EQ(table.size(), 5u);
  for (int refused = 1; refused <= 3; ++refused)
    EXPECT_EQ(table[size_t(refused)].Pen, -1) << refused;
  EXPECT_EQ(table[4].OutputColor, 9);
  // The refused rows are gathered into one message with their line numbers; the load itself still
  // returns true.
  EXPECT_TRUE(message.startsWith(QStringLiteral("Invalid numbers in "))) << message.toStdString();
  EXPECT_TRUE(message.endsWith(QStringLiteral(", line 1, 2, 3: those rows were not read.")))
      << message.toStdString();
  message.clear();

  // A saved table reads back with its widths; -1 inch is written as -25.4 mm.
  std::vector<PenTableItem> rows(4);
  // The fields are pen, width in inches, colour and order. Entries 0 to 2 keep their defaults.
  rows[3] = {3, -1.0, 7, 1};
  ASSERT_TRUE(SavePenTable(QStringLiteral("Saved"), Folder(), rows, {1, 0}));
  EXPECT_TRUE(Read(QStringLiteral("Saved.gpt")).contains("3,-25.4000000,7,1\n"));
  std::vector<PenTableItem> back;
  PenTableSwitches backSwitches;
  // The name may carry its extension; "Pens" and "Saved.gpt" both find their files.
  ASSERT_TRUE(LoadPenTable(QStringLiteral("Saved.gpt"), Folder(), back, backSwitches, usePenTable, reported,
                           &message));
  ASSERT_EQ(back.size(), 4u);
  EXPECT_LT(back[3].Width, 0.0);
  EXPECT_EQ(backSwitches.mapColors, 0);

  // Missing files: reported once per flag, never for the default map.
  std::vector<PenTableItem> kept = back;
  // The default map may be missing: the load returns false but leaves no message, and the flag
  // stays clear for the next call.
  EXPECT_FALSE(
      LoadPenTable(QStringLiteral("DEFAULT"), Folder(), kept, switches, usePenTable, reported, &message));
  EXPECT_TRUE(message.isEmpty());
  EXPECT_EQ(kept.size(), back.size()) << "a missing map leaves the table";
  // This first report sets the flag, so the same call below returns false with no text.
  EXPECT_FALSE(
      LoadPenTable(QStringLiteral("Gone"), Folder(), kept, switches, usePenTable, reported, &message));
  EXPECT_EQ(message, QStringLiteral("File does not exist: ") + Folder() + QStringLiteral("Gone.gpt"));
  message.clear();
  EXPECT_FALSE(
      LoadPenTable(QStringLiteral("Gone"), Folder(), kept, switches, usePenTable, reported, &message));
  EXPECT_TRUE(message.isEmpty());
  // No name at all is a different case from a missing file: it turns the pen table off and empties
  // the table.
  EXPECT_FALSE(LoadPenTable(QString(), Folder(), kept, switches, usePenTable, reported, &message));
  EXPECT_EQ(usePenTable, 0);
  EXPECT_TRUE(kept.empty());

  // An order becomes the highest order plus one, less itself: with 5 as the highest, 1 gives 5, 2
  // gives 4 and 5 gives 1. The gap at 3 and 4 is kept, and -1 stays unordered.
  std::vector<PenTableItem> orders(4);
  const int before[] = {1, 2, 5, -1};
  const int after[] = {5, 4, 1, -1};
  for (int i = 0; i < 4; ++i)
    orders[i].PrintOrder = before[i];
  ReversePrintOrder(orders);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(orders[i].PrintOrder, after[i]) << i;
}

// No fixture guards the shared configuration here: its values are copied out first and put back by
// the last line. The checks are EXPECT, which lets the test run on to that line after a failure.
TEST(PrintSettingsValues, TheOptionsTheConfigurationKeepsGoThereAndBackFieldForField) {
  CConfiguration& c = *GetConfiguration();
  const PrintSettingsValues saved = [&c] {
    PrintSettingsValues v;
    v.TakeFrom(c);
    return v;
  }();
  // Distinct values, so that a swapped field shows.
  PrintSettingsValues values;
  values.useColorMap = 2;
  values.colorMap = QStringLiteral("Pens");
  values.printToFile = 1;
  values.landscape = 0;
  values.lineWidthMultiplier = 2.5;
  values.usePrinterSettings = 1;
  values.ApplyTo(c);
  EXPECT_EQ(c.UsePenTable, 2);
  EXPECT_EQ(c.PenTableName, QStringLiteral("Pens"));
  EXPECT_EQ(c.PrintToFile, 1);
  EXPECT_EQ(c.Landscape, 0);
  EXPECT_EQ(c.LineWidthMultiplier, 2.5);
  EXPECT_EQ(c.UsePrinterSettings, 1);
  PrintSettingsValues back;
  // ApplyTo and TakeFrom pass over the print order switch, so this 1 must outlive the call.
  back.usePrintOrder = 1;  // not the configuration's: left as it was
  back.TakeFrom(c);
  EXPECT_EQ(back.usePrintOrder, 1);
  // Back to what values holds, or the comparison of the whole struct would fail on the one field
  // the configuration does not carry.
  back.usePrintOrder = 0;
  EXPECT_EQ(back, values);
  saved.ApplyTo(c);
}
