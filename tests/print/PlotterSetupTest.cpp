// The plotter set-up: the models of Plotters.cfg, the plotter section of
// PrintPlot.fil written and read back, and the "Plotter Setup" dialog
// opening from the stored settings, picking, OK, Cancel and refusing bad input.
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "platform/MessageBoxService.h"
#include "print/PlotPort.h"
#include "print/PenTableFile.h"
#include "print/PlotterModels.h"
#include "print/PrintKeys.h"
#include "print/PrintPlotFile.h"
#include "print/ui/PlotterSetupDialog.h"
#include "support/SettingsSnapshot.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace plotter_setup_test {

// The return type must be void, because ASSERT_TRUE leaves the function with a plain return. That
// return ends this helper and not the calling test, which goes on after a failed open.
void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// A file that cannot be opened reads as empty, so callers can't tell a missing file from an empty
// one. It opens without the text flag, so carriage returns stay in the result and a caller that
// compares lines strips them first.
QByteArray ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PlotterModels, FieldsCarryOverAndPapersStayWithTheirModel) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Plotters.cfg"));
  // The text mixes comment lines, trailing comments, an empty line, keys in other cases and an
  // unknown key. Both "PaperA4" and "paper2" count as paper lines, so what follows the word does
  // not matter.
  WriteText(path,
            "; the models\n"
            "Pens = 3\n"
            "Plotter = Pen A1   ; the first\n"
            "DPI = 1016\n"
            "Type = 2\n"
            "Pens = 8\n"
            "Parity = E\n"
            "PaperA4 = 8.27 11.69\n"
            "paper2 = 11 17\n"
            "\n"
            "PLOTTER = Pen B\n"
            "Parity = 69\n"
            "Paper = 24\n"
            "HardwareHandshaking = on\n"
            "Baud = 4800\n"
            "Port = 5\n"
            "Unknown = 12\n");
  const std::vector<CPlotterInfo> models = ReadPlotterModels(path);
  ASSERT_EQ(models.size(), 2u);
  const CPlotterInfo& a = models[0];
  EXPECT_EQ(a.name, QStringLiteral("Pen A1"));
  EXPECT_EQ(a.type, 2);
  EXPECT_EQ(a.pens, 8);
  // The line "Parity = E" is passed over, and the field keeps the 'N' it held before. Pen B below
  // writes 69, the character code of 'E', and that is taken.
  EXPECT_EQ(a.parity, 'N') << "a letter is no character code";
  ASSERT_EQ(a.papers.size(), 2u);
  EXPECT_EQ(a.papers[0], CFPoint(8.27, 11.69));
  EXPECT_EQ(a.papers[1], CFPoint(11, 17));
  const CPlotterInfo& b = models[1];
  EXPECT_EQ(b.name, QStringLiteral("Pen B"));
  EXPECT_EQ(b.pens, 8) << "the pens carry over from the model before";
  EXPECT_EQ(b.type, 2);
  EXPECT_EQ(b.parity, 'E');
  EXPECT_EQ(b.hardwareHandshaking, 1);
  EXPECT_EQ(b.baud, 4800);
  EXPECT_EQ(b.port, 1) << "the port is not read from the file";
  // Pen B has its own paper alone. The two papers of Pen A1 are not handed on, although its pens
  // and type are.
  ASSERT_EQ(b.papers.size(), 1u);
  EXPECT_EQ(b.papers[0], CFPoint(0, 24)) << "a value without a blank is a length";

  // A missing file is no error for the reader: it gives an empty list.
  EXPECT_TRUE(ReadPlotterModels(dir.filePath(QStringLiteral("none.cfg"))).empty());
  // The file the program ships reads as models with papers.
  const std::vector<CPlotterInfo> shipped = ReadPlotterModels(
      QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/../../data/Plotters.cfg"));
  // This must stop the test, since the loop below would pass without checking anything on an empty
  // list. An empty list is also what a wrong path gives, for example when TRELVAR_TEST_DATA is not
  // set.
  ASSERT_GE(shipped.size(), 3u);
  for (const CPlotterInfo& model : shipped)
    EXPECT_FALSE(model.papers.empty()) << model.name.toStdString();
}

// Each test gets a fresh fixture and so its own temporary folder, which QTemporaryDir removes at
// the end. No PrintPlot.fil exists in it until the test writes one.
class PrintPlotFileTest : public ::testing::Test {
protected:
  // Printing must be 0, because reading and writing the file both do nothing while a print runs.
  // The pen table starts empty, so the pen map section is missing from the file unless a test
  // fills the table.
  void SetUp() override {
    CConfiguration& c = *GetConfiguration();
    c.Printing = 0;
    c.PenTable.clear();
  }
  [[nodiscard]] QString Path() const { return m_dir.filePath(QStringLiteral("PrintPlot.fil")); }
  SettingsSnapshot m_snapshot;
  QTemporaryDir m_dir;
};

// The test goes round once: set values, write the file, check its layout as text, change the
// values in memory, read the file and compare with what was written.
TEST_F(PrintPlotFileTest, WrittenInItsOrderAndReadBack) {
  CConfiguration& c = *GetConfiguration();
  c.PlotterDevice = QStringLiteral("Pen B");
  c.PlotCommandFile = QStringLiteral("/plots/pens.cmd");
  c.PenThickness = 0.35;
  c.Comm = QStringLiteral("/dev/ttyUSB0");
  c.DPI = 1016;
  c.Type = 2;
  c.Pens = 6;
  c.Baud = 4800;
  c.DataBits = 7;
  c.StopBits = 2;
  c.Parity = 'E';
  c.Handshaking = 1;
  c.PaperSizeX = 11;
  c.PaperSizeY = 17;
  c.PaperIndex = 2;
  c.UseCustomSize = 1;
  c.CustomPaperSizeX = 24;
  c.CustomPaperSizeY = 36;
  c.LastPrintFile = QStringLiteral("/plots/plan.plt");
  c.LastPrintSaved = 1;
  c.LastPrintScale = 50;
  // This flag decides the "OutputTo = PLOTTER" line looked for below. It is set through its own
  // function and not through a field of the configuration, so the test puts it back to false at
  // its end.
  SetLastRunWasPlot(true);
  QString error;
  // The checks that follow all need the file, so a failed write ends the test here and shows the
  // reason the writer gave.
  ASSERT_TRUE(WritePrintPlotFile(c, Path(), &error)) << error.toStdString();
  // A text file: CR LF line ends.
  const QString text = QString::fromLatin1(ReadText(Path())).remove(u'\r');
  EXPECT_TRUE(text.startsWith(QStringLiteral("Printer Settings\n"))) << text.toStdString();
  const qsizetype outputTo = text.indexOf(QStringLiteral("OutputTo = PLOTTER"));
  // Title and first key are searched as one string, so PlotterDevice must come directly under the
  // title. The leading line break makes the title start its own line, and the semicolon shows
  // where the value ends.
  const qsizetype plotter = text.indexOf(QStringLiteral("\n;Plotter Settings\nPlotterDevice = Pen B;"));
  const qsizetype last = text.indexOf(QStringLiteral("\n;Last Print Settings\nLastPrintFile = /plots/plan.plt;"));
  // indexOf gives -1 for a missing text, so these three comparisons prove presence as well as
  // order: each section must be found and must start after the one before it.
  EXPECT_GT(outputTo, 0);
  EXPECT_GT(plotter, outputTo);
  EXPECT_GT(last, plotter);
  EXPECT_TRUE(text.contains(QStringLiteral("\nComm = /dev/ttyUSB0")));
  // The parity is a character in memory and its code in the file: 'E' is written as 69.
  EXPECT_TRUE(text.contains(QStringLiteral("\nParity = 69;")));
  EXPECT_FALSE(text.contains(QStringLiteral("Pen Map Table"))) << "an empty colour map has no pen map section";

  // Read back over other values.
  const Settings written = c;
  // The fields changed here must get their written values back from the file. Those left alone,
  // such as StopBits and PenThickness, must come through the read unharmed.
  c.PlotterDevice.clear();
  c.Comm = QStringLiteral("10");
  c.Pens = 1;
  c.Parity = 'N';
  c.DataBits = 8;
  c.UseCustomSize = 0;
  c.CustomPaperSizeX = 1;
  c.DPI = 300;
  c.LastPrintFile.clear();
  // The last argument asks for the read. With false the call leaves the settings as they are.
  ReadPlotterSettings(c, Path(), true);
  EXPECT_EQ(c.PlotterDevice, written.PlotterDevice);
  EXPECT_EQ(c.PlotCommandFile, written.PlotCommandFile);
  EXPECT_EQ(c.Comm, written.Comm);
  EXPECT_EQ(c.Pens, 6);
  EXPECT_EQ(c.Parity, 'E');
  EXPECT_EQ(c.DataBits, 7);
  EXPECT_EQ(c.StopBits, 2);
  EXPECT_EQ(c.Handshaking, 1);
  EXPECT_EQ(c.UseCustomSize, 1);
  EXPECT_DOUBLE_EQ(c.CustomPaperSizeX, 24);
  EXPECT_DOUBLE_EQ(c.PenThickness, 0.35);
  EXPECT_DOUBLE_EQ(c.DPI, 1016);
  EXPECT_EQ(c.LastPrintFile, written.LastPrintFile);
  EXPECT_EQ(c.LastPrintSaved, 1);
  SetLastRunWasPlot(false);
}

// The printer section holds the automatic loads and the print options in the
// file's order, the pen map its order switches; the print keys reader takes
// them back from the written file.
TEST_F(PrintPlotFileTest, ThePrinterSectionAndThePenMapHoldTheirSettingsInOrder) {
  const PenTableSwitches switches = CurrentPenTableSwitches();
  // The destructor puts the copied switches back however the test ends, also when the ASSERT_TRUE
  // below returns early. Without it, changed switches would reach the tests that run later in the
  // same process.
  struct SwitchesBack {
    PenTableSwitches kept;
    ~SwitchesBack() { CurrentPenTableSwitches() = kept; }
  } switchesBack{switches};
  CConfiguration& c = *GetConfiguration();
  c.AutoLoadPrinterSettings = 1;
  c.AutoLoadPrinterSettingsName = QStringLiteral("Office A3");
  c.AutoLoadPenTable = 1;
  c.AutoLoadPenTableName = QStringLiteral("Survey Pens");
  c.PrintExitAfterPrint = 1;
  c.PreviewPrintOrder = 1;
  // One row is enough to bring the pen map section into the file, and it gives the single key
  // PenTable0 that closes the list expected below.
  c.PenTable = {{0, 0.01, 7, 2}};
  SetLastRunWasPlot(false);
  ASSERT_TRUE(WritePrintPlotFile(c, Path()));
  const QStringList lines = QString::fromLatin1(ReadText(Path())).remove(u'\r').split(u'\n');
  // The keys of the lines from a title line to the next empty one.
  const auto keysAfter = [&lines](const QString& title) {
    QStringList keys;
    const qsizetype at = lines.indexOf(title);
    for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
      keys << lines[i].section(u'=', 0, 0).trimmed();
    return keys;
  };
  // Whole lists are compared, so a key that is added, dropped or moved fails the test. A new key
  // in the writer has to be entered here at its place.
  EXPECT_EQ(keysAfter(QStringLiteral("Printer Settings")),
            (QStringList{"PrinterSettingsName", "PenTableName", "AutoLoadPrinterSettings",
                         "AutoLoadPrinterSettingsName", "AutoLoadPenTable", "AutoLoadPenTableName", "PrintMessage",
                         "PrintExitAfterPrint", "AllToBlack", "AlwaysCenter", "Landscape", "PrintToFile",
                         "StampEnable", "StampFilename", "StampDateMDY", "StampDateDMY", "StampTime", "StampScale",
                         "StampLocation", "OutputTo"}));
  EXPECT_EQ(keysAfter(QStringLiteral(";Pen Map Table (PenColor, OutputWidth(mm), OutputColor)")),
            (QStringList{"UsePenTable", "MapColors", "UsePrintOrder", "PreviewPrintOrder", "PrintUnOrderedFirst",
                         "PrintOrderBottomToTop", "PenTable0"}));
  EXPECT_TRUE(lines.contains(QStringLiteral("AutoLoadPrinterSettingsName = Office A3;")));
  // Switches are stored as words, so the 1 in memory becomes TRUE in the file and must be read
  // back as 1.
  EXPECT_TRUE(lines.contains(QStringLiteral("PrintExitAfterPrint = TRUE;")));
  EXPECT_TRUE(lines.contains(QStringLiteral("PreviewPrintOrder = TRUE;")));

  // All six settings are cleared first, so the values checked after the read can only come from
  // the file.
  c.AutoLoadPrinterSettings = 0;
  c.AutoLoadPrinterSettingsName.clear();
  c.AutoLoadPenTable = 0;
  c.AutoLoadPenTableName.clear();
  c.PrintExitAfterPrint = 0;
  c.PreviewPrintOrder = 0;
  ReadPrintKeys(c, Path());
  EXPECT_EQ(c.AutoLoadPrinterSettings, 1);
  EXPECT_EQ(c.AutoLoadPrinterSettingsName, QStringLiteral("Office A3"));
  EXPECT_EQ(c.AutoLoadPenTable, 1);
  EXPECT_EQ(c.AutoLoadPenTableName, QStringLiteral("Survey Pens"));
  EXPECT_EQ(c.PrintExitAfterPrint, 1);
  EXPECT_EQ(c.PreviewPrintOrder, 1);
}

// Each setting starts with a valid value, and the file then offers a damaged or unusual line for
// it. A line without a usable number leaves the setting alone, and its key is reported.
TEST_F(PrintPlotFileTest, ReadingKeepsWhatADamagedLineDoesNotSay) {
  CConfiguration& c = *GetConfiguration();
  c.Pens = 8;
  c.DPI = 1016;
  c.Baud = 9600;
  c.PaperSizeX = 8.5;
  c.Parity = 'N';
  c.LastPrintSaved = 1;
  WriteText(Path(),
            "Pens = lots;\n"
            "DPI = ;\n"
            "Baud = 1e999;\n"
            "PaperSizeX = 11.5 inches;\n"
            "parity=69\n"
            "DPI = 1200.7 ; read as a whole number\n"
            "LastPrintScale = -1;\n"
            "no equals sign here\n");
  // The result names the rejected keys in the order of their lines: letters, an empty value, and a
  // number too large for a double. "11.5 inches" is not reported, since the number at its start is
  // used. The line without an equals sign is passed over silently.
  EXPECT_EQ(ReadPlotterSettings(c, Path(), true),
            (QStringList{QStringLiteral("Pens"), QStringLiteral("DPI"), QStringLiteral("Baud")}));
  EXPECT_EQ(c.Pens, 8);
  EXPECT_EQ(c.Baud, 9600);
  EXPECT_DOUBLE_EQ(c.PaperSizeX, 11.5);
  // The line "parity=69" has a lower-case key, no blanks and no closing semicolon, and is still
  // taken.
  EXPECT_EQ(c.Parity, 'E');
  // DPI is reported for its empty line and still set by the later one: a rejected line does not
  // block the next line with the same key. The fraction is cut off and not rounded, so 1200.7
  // gives 1200.
  EXPECT_DOUBLE_EQ(c.DPI, 1200);
  // The text has no LastPrintSaved line. The change from 1 to 0 comes from the scale of -1 alone.
  EXPECT_EQ(c.LastPrintSaved, 0) << "a negative last scale makes the last placement invalid";
}

TEST_F(PrintPlotFileTest, NeitherReadNorWrittenWhilePrintingOrNotAsked) {
  CConfiguration& c = *GetConfiguration();
  WriteText(Path(), "Pens = 3;\n");
  c.Pens = 8;
  ReadPlotterSettings(c, Path(), false);
  EXPECT_EQ(c.Pens, 8);
  // Now the read is asked for, so the running print alone holds it back.
  c.Printing = 1;
  ReadPlotterSettings(c, Path(), true);
  EXPECT_EQ(c.Pens, 8);
  // A write skipped because of a running print counts as success. A caller can't conclude from
  // true that the file was updated.
  EXPECT_TRUE(WritePrintPlotFile(c, Path()));
  EXPECT_EQ(ReadText(Path()), QByteArray("Pens = 3;\n")) << "nothing is written while a print runs";
  // Printing has to be off again, or the write below would be skipped and return true before it
  // met the bad path.
  c.Printing = 0;
  // A file that cannot be written says why and leaves no file.
  QString error;
  // The folders "no/such" do not exist, and the writer is expected to fail and not to create them.
  const QString missing = m_dir.filePath(QStringLiteral("no/such/PrintPlot.fil"));
  EXPECT_FALSE(WritePrintPlotFile(c, missing, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(missing));
}

// The plotter settings the dialog may change.
struct PlotterValues {
  QString device, comm, commandFile;
  double dpi, thickness, paperX, paperY, customX, customY, curveStep;
  int type, pens, baud, dataBits, stopBits, parity, handshaking, paperIndex, useCustom;
  // The values are matched to the members by position. Two members of the same type listed in the
  // wrong order would still compile and then be compared under each other's names, so a new
  // setting goes to the same place in both lists.
  static PlotterValues Of(const CConfiguration& c) {
    return {c.PlotterDevice, c.Comm, c.PlotCommandFile, c.DPI, c.PenThickness, c.PaperSizeX, c.PaperSizeY,
            c.CustomPaperSizeX, c.CustomPaperSizeY, c.CurveStepFactor, c.Type, c.Pens, c.Baud, c.DataBits,
            c.StopBits, c.Parity, c.Handshaking, c.PaperIndex, c.UseCustomSize};
  }
  // The comparison covers each member and is exact for the doubles too. That fits here, since the
  // values are copied from the settings and not computed.
  bool operator==(const PlotterValues&) const = default;
};

class PlotterSetupDialogTest : public ::testing::Test {
protected:
  // The values are chosen to tell sources apart. "pen b" differs in case from the model's name, 4
  // pens match neither model, 3600 is shown as another baud rate, and paper 1 is the 17 by 22
  // sheet of Pen B. Tests also call this directly to start a new case from the same state.
  void SetUp() override {
    CConfiguration& c = *GetConfiguration();
    c.PlotterDevice = QStringLiteral("pen b");
    c.Comm = QStringLiteral("6");
    c.DPI = 1016;
    c.Type = 1;
    c.Pens = 4;
    c.Baud = 3600;
    c.DataBits = 7;
    c.StopBits = 2;
    c.Parity = 'E';
    c.Handshaking = 0;
    c.PaperIndex = 1;
    c.PaperSizeX = 17;
    c.PaperSizeY = 22;
    c.UseCustomSize = 0;
    c.CustomPaperSizeX = 20;
    c.CustomPaperSizeY = 30;
    c.PlotCommandFile = QStringLiteral("/plots/pens.cmd");
    c.PenThickness = 0.3;
    c.CurveStepFactor = 0.5;
  }
  // The 11 by 17 sheet is in both models but at different places, index 1 in Pen A and index 0 in
  // Pen B. An index or a size kept from the wrong model therefore shows up in the checks.
  static std::vector<CPlotterInfo> Models() {
    CPlotterInfo a;
    a.name = QStringLiteral("Pen A");
    a.type = 2;
    a.pens = 8;
    a.papers = {{8.5, 11}, {11, 17}};
    CPlotterInfo b;
    b.name = QStringLiteral("Pen B");
    b.pens = 6;
    b.papers = {{11, 17}, {17, 22}, {24, 36}};
    return {a, b};
  }
  SettingsSnapshot m_snapshot;
  tv::ScriptedMessageBoxService m_boxes;
  // The scope refers to m_boxes, so it must be declared after it: members are destroyed in reverse
  // order, and the scope has to end while the service still exists.
  tv::MessageBoxServiceScope m_scope{m_boxes};
};

TEST_F(PlotterSetupDialogTest, OpensOnTheStoredPlotterPortLineAndPaper) {
  CPlotterSetupDialog dialog(Models(), QStringLiteral("/plots/plan.plt"));
  EXPECT_EQ(dialog.PlottersList()->currentRow(), 1) << "the stored name is found without regard to case";
  ASSERT_EQ(dialog.PapersList()->count(), 3);
  EXPECT_EQ(dialog.PapersList()->currentRow(), 1);
  // The button ids are the port numbers, so the stored Comm "6" checks button 6.
  EXPECT_EQ(dialog.OutputButtons()->checkedId(), 6);
  EXPECT_EQ(dialog.DeviceField()->text(), DefaultPlotPortDevice(6));
  EXPECT_TRUE(dialog.DeviceField()->isEnabled());
  EXPECT_FALSE(dialog.FileField()->isEnabled());
  EXPECT_EQ(dialog.FileField()->text(), QStringLiteral("/plots/plan.plt"));
  EXPECT_EQ(dialog.BaudList()->currentText(), QStringLiteral("9600")) << "3600 runs at 9600";
  EXPECT_EQ(dialog.DataBitsList()->currentText(), QStringLiteral("7"));
  EXPECT_EQ(dialog.StopBitsList()->currentText(), QStringLiteral("2"));
  EXPECT_EQ(dialog.ParityList()->currentText(), QStringLiteral("EVEN"));
  // Opening shows the stored 4 pens and not the 6 of Pen B. The model's own number is taken when a
  // model is picked.
  EXPECT_EQ(dialog.PensField()->text(), QStringLiteral("4"));
  EXPECT_EQ(dialog.CommandFileField()->text(), QStringLiteral("/plots/pens.cmd"));
  EXPECT_FALSE(dialog.CustomSizeBox()->isChecked());
  EXPECT_FALSE(dialog.WidthField()->isEnabled());
  EXPECT_TRUE(dialog.PapersList()->isEnabled());
  EXPECT_TRUE(m_boxes.Shown().empty());

  // With no plotter stored the first model is taken.
  GetConfiguration()->PlotterDevice.clear();
  CPlotterSetupDialog first(Models(), QString());
  // The constructor itself writes this name to the configuration; neither OK nor a pick is needed.
  EXPECT_EQ(GetConfiguration()->PlotterDevice, QStringLiteral("Pen A"));
  EXPECT_EQ(first.PlottersList()->currentRow(), 0);
  // The paper row shown is the page plotted on, not a size stored before.
  EXPECT_EQ(first.PapersList()->currentRow(), 1);
  // The stored index 1 is kept but now points into the papers of Pen A, so the page becomes 11 by
  // 17 and the stored 17 by 22 is replaced.
  EXPECT_EQ(PlotterPageArea(*GetConfiguration()), CFPoint(11, 17));
}

TEST_F(PlotterSetupDialogTest, OkStoresEveryChoice) {
  CPlotterSetupDialog dialog(Models(), QStringLiteral("/plots/plan.plt"));
  CConfiguration& c = *GetConfiguration();
  dialog.PlottersList()->setCurrentRow(0);
  // Picking a model takes its first paper and its pens at once.
  EXPECT_EQ(c.PaperIndex, 0);
  EXPECT_DOUBLE_EQ(c.PaperSizeX, 8.5);
  EXPECT_EQ(c.Pens, 8);
  EXPECT_EQ(dialog.PensField()->text(), QStringLiteral("8"));
  dialog.PapersList()->setCurrentRow(1);
  EXPECT_EQ(c.PaperIndex, 1);
  EXPECT_DOUBLE_EQ(c.PaperSizeY, 17);
  // click() acts like a press by the user and emits clicked, which setChecked() would not do. The
  // checks after it rely on the dialog switching the fields over.
  dialog.OutputButtons()->button(kHPGLCommFile)->click();
  EXPECT_TRUE(dialog.FileField()->isEnabled());
  EXPECT_FALSE(dialog.DeviceField()->isEnabled());
  dialog.FileField()->setText(QStringLiteral(" /plots/other.plt "));
  dialog.BaudList()->setCurrentText(QStringLiteral("19200"));
  dialog.ParityList()->setCurrentText(QStringLiteral("ODD"));
  dialog.DataBitsList()->setCurrentText(QStringLiteral("8"));
  dialog.StopBitsList()->setCurrentText(QStringLiteral("1"));
  // The number typed last wins: the pick of Pen A stored 8 at once, and OK then stores 5.
  dialog.PensField()->setText(QStringLiteral("5"));
  dialog.ThicknessField()->setText(QStringLiteral("0.05"));
  dialog.CommandFileField()->setText(QString());
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(m_boxes.Shown().empty());
  // The blanks around the typed name are removed. The name comes back through PlotFile(), while
  // Comm holds "10" for output to a file.
  EXPECT_EQ(dialog.PlotFile(), QStringLiteral("/plots/other.plt"));
  EXPECT_EQ(c.PlotterDevice, QStringLiteral("Pen A"));
  EXPECT_EQ(c.Comm, QStringLiteral("10"));
  // The type has come from the picked Pen A; SetUp had stored 1.
  EXPECT_EQ(c.Type, 2);
  EXPECT_EQ(c.Pens, 5);
  EXPECT_EQ(c.Baud, 19200);
  EXPECT_EQ(c.Parity, 'O');
  EXPECT_EQ(c.DataBits, 8);
  EXPECT_EQ(c.StopBits, 1);
  EXPECT_EQ(c.PaperIndex, 1);
  EXPECT_DOUBLE_EQ(c.PaperSizeX, 11);
  EXPECT_DOUBLE_EQ(c.PaperSizeY, 17);
  EXPECT_DOUBLE_EQ(c.PenThickness, 0.1) << "a thinner pen is stored as 0.1";
  EXPECT_TRUE(c.PlotCommandFile.isEmpty());
  EXPECT_DOUBLE_EQ(c.CurveStepFactor, 0.5);
}

TEST_F(PlotterSetupDialogTest, PortsAndCustomPaperAsStored) {
  // Each case changes an open dialog, and after OK the stored Comm and the page plotted on are
  // compared. The paper stays 17 by 22 as long as the custom box is not ticked.
  struct Case {
    const char* name;
    std::function<void(CPlotterSetupDialog&)> choose;
    const char* comm;
    CFPoint paper;
  };
  const Case cases[] = {
      {"a COM button puts its own device", [](CPlotterSetupDialog& d) { d.OutputButtons()->button(3)->click(); },
       "3", {17, 22}},
      {"a device of its own",
       [](CPlotterSetupDialog& d) {
         d.OutputButtons()->button(1)->click();
         // A typed path is stored as it stands in place of the port number, so Comm becomes
         // "/dev/ttyUSB0" and not "1".
         d.DeviceField()->setText(QStringLiteral("/dev/ttyUSB0"));
       },
       "/dev/ttyUSB0", {17, 22}},
      {"the spooler's queue",
       [](CPlotterSetupDialog& d) {
         d.OutputButtons()->button(CPlotterSetupDialog::kSpoolerButton)->click();
         // The queue name is stored behind the prefix "lp:", which keeps it apart from port
         // numbers and device paths in the same setting.
         d.QueueField()->setText(QStringLiteral("Office"));
       },
       "lp:Office", {17, 22}},
      {"a custom paper is the page",
       [](CPlotterSetupDialog& d) {
         d.CustomSizeBox()->setChecked(true);
         d.WidthField()->setText(QStringLiteral("30"));
         d.LengthField()->setText(QStringLiteral("42"));
       },
       "6", {30, 42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OK has written the choices of the case before into the shared configuration. Without this
    // call the next dialog would open on them.
    SetUp();
    CPlotterSetupDialog dialog(Models(), QStringLiteral("/plots/plan.plt"));
    c.choose(dialog);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetConfiguration()->Comm, QString::fromLatin1(c.comm));
    EXPECT_EQ(PlotterPageArea(*GetConfiguration()), c.paper);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(PlotterSetupDialogTest, TheBrowseButtonsAskInThePlotFolder) {
  GetConfiguration()->PlotPath = QStringLiteral("/plots/");
  ScriptedFileDialogService files;
  const FileDialogServiceScope filesScope(files);
  CPlotterSetupDialog dialog(Models(), QStringLiteral("/plots/plan.plt"));
  QList<QPushButton*> browse;
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("..."))
      browse.append(button);
  // The buttons are found by their text, so another "..." button in the dialog would shift the
  // indexes used below. The size is checked first because browse[0] and browse[1] need both
  // entries.
  ASSERT_EQ(browse.size(), 2);
  // The plot file's button (beside the file field), then the command file's.
  files.QueueAnswer(QStringLiteral("/plots/new.plt"));
  browse[0]->click();
  files.QueueAnswer(QStringLiteral("/plots/pens.txt"));
  browse[1]->click();
  files.QueueCancel();
  browse[1]->click();
  // The cancelled request is recorded too, which makes three.
  ASSERT_EQ(files.Requests().size(), 3u);
  const FileDialogRequest& plotFile = files.Requests()[0];
  EXPECT_FALSE(plotFile.open);
  EXPECT_EQ(plotFile.filter, QStringLiteral("Plot file (*.plt)|*.plt||"));
  EXPECT_EQ(plotFile.defaultExtension, QStringLiteral("PLT"));
  EXPECT_EQ(plotFile.initialFolder, QStringLiteral("/plots/"));
  // The dialog gets the folder and the file name apart: "/plots/plan.plt" is offered as
  // "plan.plt".
  EXPECT_EQ(plotFile.initialFileName, QStringLiteral("plan.plt"));
  const FileDialogRequest& commands = files.Requests()[1];
  EXPECT_TRUE(commands.open);
  EXPECT_EQ(commands.filter, QStringLiteral("Plot command file (*.cmd;*.txt)|*.cmd;*.txt||"));
  EXPECT_EQ(commands.defaultExtension, QStringLiteral("CMD"));
  EXPECT_EQ(commands.initialFolder, QStringLiteral("/plots/"));
  EXPECT_EQ(dialog.FileField()->text(), QStringLiteral("/plots/new.plt"));
  EXPECT_EQ(dialog.CommandFileField()->text(), QStringLiteral("/plots/pens.txt")) << "a cancel keeps the field";
}

TEST_F(PlotterSetupDialogTest, CancelKeepsOnlyTheModelAndPaperPicks) {
  CConfiguration& c = *GetConfiguration();
  // The expected values are the stored ones with a few fields changed further down. Comparing the
  // whole set also catches a setting that Cancel should have left alone.
  PlotterValues expected = PlotterValues::Of(c);
  {
    // The block destroys the dialog before the comparison, so anything stored while it closes
    // would be seen as well.
    CPlotterSetupDialog dialog(Models(), QStringLiteral("/plots/plan.plt"));
    dialog.PlottersList()->setCurrentRow(0);
    dialog.PapersList()->setCurrentRow(1);
    dialog.OutputButtons()->button(kHPGLCommFile)->click();
    dialog.PensField()->setText(QStringLiteral("2"));
    dialog.ThicknessField()->setText(QStringLiteral("0.7"));
    dialog.reject();
    EXPECT_EQ(dialog.PlotFile(), QStringLiteral("/plots/plan.plt"));
  }
  // These are the values the two picks store at once: sheet 1 of Pen A and its 8 pens. The typed 2
  // is lost, and the plotter's name and type are still the old ones, since they wait for OK.
  expected.paperIndex = 1;
  expected.paperX = 11;
  expected.paperY = 17;
  expected.pens = 8;
  EXPECT_TRUE(PlotterValues::Of(c) == expected);
}

TEST_F(PlotterSetupDialogTest, BadInputIsNamedAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(CPlotterSetupDialog&)> enter;
    const char* message;
  };
  // The getter is passed as a member pointer, so one helper serves each edit field. The text is
  // captured as a bare pointer, which holds because the callers pass string literals.
  const auto field = [](QLineEdit* (CPlotterSetupDialog::*which)() const, const char* text) {
    return [which, text](CPlotterSetupDialog& d) { (d.*which)()->setText(QString::fromLatin1(text)); };
  };
  const auto custom = [](const char* width, const char* length) {
    return [width, length](CPlotterSetupDialog& d) {
      d.CustomSizeBox()->setChecked(true);
      d.WidthField()->setText(QString::fromLatin1(width));
      d.LengthField()->setText(QString::fromLatin1(length));
    };
  };
  const auto output = [](int button, QLineEdit* (CPlotterSetupDialog::*which)() const, const char* text) {
    return [button, which, text](CPlotterSetupDialog& d) {
      // The button comes first and the text second, because picking a port puts that port's device
      // in the field and would replace a text entered earlier.
      d.OutputButtons()->button(button)->click();
      (d.*which)()->setText(QString::fromLatin1(text));
    };
  };
  // The texts must match the dialog's messages letter by letter. Of the entries tried, 0 and 300
  // lie outside the range from 1 to 256, and "2.5" and "eight" are no whole numbers.
  const char* pens = "Number of pens: enter a whole number from 1 to 256.";
  const char* thickness = "Plotter pen thickness: enter a number of millimetres.";
  const char* size = "Custom paper size: enter a width and a length above 0.";
  const char* queue = "Queue: enter the name of a printer queue.";
  const Case cases[] = {
      {"letters for pens", field(&CPlotterSetupDialog::PensField, "eight"), pens},
      {"no pens", field(&CPlotterSetupDialog::PensField, "0"), pens},
      {"too many pens", field(&CPlotterSetupDialog::PensField, "300"), pens},
      {"part of a pen", field(&CPlotterSetupDialog::PensField, "2.5"), pens},
      {"letters for the thickness", field(&CPlotterSetupDialog::ThicknessField, "thin"), thickness},
      {"no thickness", field(&CPlotterSetupDialog::ThicknessField, ""), thickness},
      {"letters for the width", custom("wide", "42"), size},
      {"a length of 0", custom("30", "0"), size},
      {"a negative width", custom("-30", "42"), size},
      {"a device that is no path", output(1, &CPlotterSetupDialog::DeviceField, "ttyS0"),
       "Device: enter the path of the port's device, such as /dev/ttyUSB0."},
      {"no queue", output(CPlotterSetupDialog::kSpoolerButton, &CPlotterSetupDialog::QueueField, " "), queue},
      {"a queue that holds blanks", output(CPlotterSetupDialog::kSpoolerButton, &CPlotterSetupDialog::QueueField,
                                           "Office; rm -rf ~"),
       queue},
      {"a queue that holds a path", output(CPlotterSetupDialog::kSpoolerButton, &CPlotterSetupDialog::QueueField,
                                           "../x"),
       queue},
      {"no plot file", output(kHPGLCommFile, &CPlotterSetupDialog::FileField, "  "),
       "File: enter the name of the plot file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const PlotterValues before = PlotterValues::Of(*GetConfiguration());
    // The message service lives as long as the fixture, so messages of earlier cases are dropped.
    // Otherwise the count of one below would fail from the second case on.
    m_boxes.ClearShown();
    CPlotterSetupDialog dialog(Models(), QStringLiteral("/plots/plan.plt"));
    c.enter(dialog);
    // Ticking the custom box is itself stored at once, as the set-up does.
    const PlotterValues entered = PlotterValues::Of(*GetConfiguration());
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "the dialog stays open";
    // The count is asserted before front() is called, which needs a list that is not empty.
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown().front().text, QString::fromLatin1(c.message));
    // The comparison is with the state just before OK, so it shows that a refused OK stores
    // nothing, not even the fields that were valid.
    EXPECT_TRUE(PlotterValues::Of(*GetConfiguration()) == entered);
    // Before and after the entry just the port and the pens are compared, since ticking the custom
    // box may already have changed other settings.
    EXPECT_EQ(entered.comm, before.comm);
    EXPECT_EQ(entered.pens, before.pens);
    EXPECT_EQ(dialog.PlotFile(), QStringLiteral("/plots/plan.plt"));
  }
}

}  // namespace plotter_setup_test
