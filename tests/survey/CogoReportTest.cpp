// The coordinate-geometry report: type codes, column texts of line and
// free-text records, the OPENED records of each opening, and the surveying
// texts that fill a line record.
#include "survey/CogoReport.h"
#include "survey/CogoTexts.h"

#include "config/CConfiguration.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <gtest/gtest.h>

namespace cogo_report_test {

// Pins down the texts of the coordinate-geometry report, from single cells up to whole records,
// and how the record list behaves as a drawing is opened again and again. The report object works
// on a vector owned by the caller, so the tests inspect that vector directly after each call. The
// text functions take points in inches and read units, decimals and bearing style from the global
// settings, which a fixture presets. The zoom test at the end needs neither and works on plain
// rectangles.
const QDateTime kThursdayAfternoon(QDate(2009, 3, 5), QTime(14, 7));

CCogoData FreeText(qint32 kind, const QString& text) {
  CCogoData record;
  record.type = kind;
  record.texts[kCogoFreeText] = text;
  return record;
}

// Reduces the list to its type codes, so one comparison covers the order, the count and the
// presence of blank lines.
std::vector<qint32> Kinds(const std::vector<CCogoData>& records) {
  std::vector<qint32> kinds;
  for (const CCogoData& r : records)
    kinds.push_back(r.type);
  return kinds;
}

TEST(CogoReportTest, TypeCodesOfEveryKind) {
  const struct {
    qint32 kind;
    const char* code;
  } cases[] = {{0, ""},         {1, "INV"},      {2, "TRV"},       {3, "SS"},      {4, "BB"},     {5, "BD"},
               {6, "DD"},       {7, "SO"},       {8, "ST"},        {9, "CURVE"},   {10, ""},      {19, ""},
               {20, "AREA"},    {21, "LENGTH"},  {22, "TRAV LEN"}, {23, "OPENED"}, {24, "START"}, {25, ""},
               {26, "TRAVADJ"}, {27, "SIDEADJ"}, {28, "PERIM"},    {40, ""},       {34799, ""}};
  // Kinds without a code, such as 10, 25 or 34799, must give an empty text. The kind is streamed
  // on failure because the loop would otherwise not show which case broke.
  for (const auto& c : cases) {
    CCogoData record;
    record.type = c.kind;
    EXPECT_EQ(CogoTypeCode(record), QString::fromLatin1(c.code)) << c.kind;
  }
  EXPECT_TRUE(IsListedCogoKind(38));
  EXPECT_FALSE(IsListedCogoKind(40));
  EXPECT_FALSE(IsListedCogoKind(34799));
}

TEST(CogoReportTest, ColumnsOfLineAndFreeTextRecords) {
  CCogoData line;
  line.type = kCogoTraverse;
  line.texts[kCogoToNumber] = QStringLiteral("3");
  line.texts[kCogoFromNumber] = QStringLiteral("1");
  line.texts[kCogoDirection] = QStringLiteral("N 90\u00B000'00\"E");
  line.texts[kCogoDistance] = QStringLiteral("100.0000");
  line.texts[kCogoToNorthing] = QStringLiteral("1000.0000");
  line.texts[kCogoToEasting] = QStringLiteral("1100.0000");
  // The columns do not follow the order in which the record was filled: the from number comes
  // before the to number, and the eighth column stays empty.
  const QStringList lineColumns{QStringLiteral("TRV"),       QStringLiteral("1"),
                                QStringLiteral("3"),         QStringLiteral("N 90\u00B000'00\"E"),
                                QStringLiteral("100.0000"),  QStringLiteral("1000.0000"),
                                QStringLiteral("1100.0000"), QString()};
  const CCogoData heading =
      FreeText(kCogoHeading, QStringLiteral("ARC,DELTA ANG,CHORD,CH BEARING,RADIUS,TANGENT"));
  const CCogoData curve =
      FreeText(kCogoCurve, QStringLiteral("157.08,90\u00B000'00\",141.42,N 45\u00B0E,100.00,100.00"));
  // Column 0 holds the type code, so free text starts one column later: column 1 shows field 0,
  // "ARC", and column 6 shows field 5, "TANGENT". Column 7 asks for a seventh field that does not
  // exist and gets an empty text.
  for (int column = 0; column < 8; ++column) {
    bool flag = false;
    EXPECT_EQ(ReportCellText(column, line, flag), lineColumns[column]) << column;
    EXPECT_FALSE(flag);
    flag = false;
    const QString title = ReportCellText(column, heading, flag);
    // Only the heading's own fields raise the flag; its empty code column does not.
    EXPECT_EQ(flag, column > 0) << column;
    EXPECT_EQ(title,
              column == 0 ? QString() : heading.texts[kCogoFreeText].section(u',', column - 1, column - 1));
    // The heading has just set the flag, so it is cleared here; a leftover true would spoil the
    // check on the curve record.
    flag = false;
    EXPECT_EQ(ReportCellText(column, curve, flag),
              column == 0 ? QStringLiteral("CURVE")
                          : curve.texts[kCogoFreeText].section(u',', column - 1, column - 1));
    EXPECT_FALSE(flag);
  }
}

TEST(CogoReportTest, OpenedDateText) {
  // The month is written without padding, the day with two digits and the year with its last two:
  // 5 March 2009 gives 3.05.09, and 14:07 becomes 2:07P.
  EXPECT_EQ(OpenedDateText(kThursdayAfternoon), QStringLiteral("Thu 3.05.09, 2:07P"));
  // The first hour after midnight is written as 0, not 12, while the hour after noon keeps its 12.
  EXPECT_EQ(OpenedDateText(QDateTime(QDate(2024, 12, 22), QTime(0, 5))),
            QStringLiteral("Sun 12.22.24, 0:05A"));
  EXPECT_EQ(OpenedDateText(QDateTime(QDate(2024, 12, 23), QTime(12, 30))),
            QStringLiteral("Mon 12.23.24, 12:30P"));
}

TEST(CogoReportTest, OpeningsWithoutWorkLeaveOneOpenedRecord) {
  std::vector<CCogoData> records;
  CCogoReport report(records);
  report.AddOpenedRecord(kThursdayAfternoon);
  EXPECT_EQ(Kinds(records), (std::vector<qint32>{kCogoOpened, kCogoBlank}));
  // An OPENED record keeps its date text in the direction slot, not in the free-text slot.
  EXPECT_EQ(records[0].texts[kCogoDirection], QStringLiteral("Thu 3.05.09, 2:07P"));
  // Two more openings without COGO work: still one OPENED record at the end.
  report.AddOpenedRecordAfterLoad(kThursdayAfternoon);
  report.AddOpenedRecordAfterLoad(kThursdayAfternoon);
  EXPECT_EQ(
      std::count_if(records.begin(), records.end(), [](const CCogoData& r) { return r.type == kCogoOpened; }),
      1);
  EXPECT_EQ(Kinds(records), (std::vector<qint32>{kCogoOpened, kCogoBlank}));  // no blank lines pile up
  // Work in between stays, and so does the opening before it.
  report.AppendRecord(FreeText(kCogoArea, QStringLiteral("15000.00 Sq. Ft")));
  report.AddOpenedRecordAfterLoad(kThursdayAfternoon);
  // The area record now separates the two openings, so the earlier one is kept and a new one
  // follows.
  EXPECT_EQ(
      std::count_if(records.begin(), records.end(), [](const CCogoData& r) { return r.type == kCogoOpened; }),
      2);
  std::vector<CCogoData> empty;
  // The report is a temporary, yet the result can be read from the vector afterwards because the
  // report writes into the caller's list.
  CCogoReport(empty).AddOpenedRecordAfterLoad(kThursdayAfternoon);
  EXPECT_EQ(Kinds(empty), (std::vector<qint32>{kCogoOpened, kCogoBlank}));
}

TEST(CogoReportTest, ListOperations) {
  std::vector<CCogoData> records;
  CCogoReport report(records);
  // With true the list ends up empty; with false, as used further down, it starts again with an
  // OPENED record and a blank one.
  report.Clear(true);
  EXPECT_TRUE(records.empty());
  report.AppendRecord(FreeText(kCogoLength, QStringLiteral("a")));
  report.AppendBlankRecord();
  report.SetCurrentFreeText(QStringLiteral("b"));
  // Appends the text set on the report's current record just before, which becomes the third
  // entry, index 2.
  report.AppendCurrentRecord();
  EXPECT_EQ(report.LastAppended(), 2);
  EXPECT_EQ(records[2].texts[kCogoFreeText], QStringLiteral("b"));
  CCogoData read;
  // Valid indexes run from 0 to 2 here, so the index equal to the size is refused just like a
  // negative one.
  EXPECT_FALSE(report.GetRecordAt(3, read));
  EXPECT_FALSE(report.GetRecordAt(-1, read));
  ASSERT_TRUE(report.GetRecordAt(0, read));
  EXPECT_EQ(read.type, kCogoLength);
  report.RemoveAt(1, 5);  // runs past the end: nothing goes
  EXPECT_EQ(report.Size(), 3);
  // Removes indexes 1 and 2, a range that ends exactly at the last record and is therefore carried
  // out.
  report.RemoveAt(1, 2);
  EXPECT_EQ(report.Size(), 1);
  report.RemoveRecordAt(7);
  EXPECT_EQ(report.Size(), 1);
  report.Clear(false, kThursdayAfternoon);
  EXPECT_EQ(Kinds(records), (std::vector<qint32>{kCogoOpened, kCogoBlank}));

  report.AddVolumeReportRecord(QStringLiteral("Volume"), {QStringLiteral("Cut"), QStringLiteral("Fill")},
                               {QStringLiteral("12.5"), QStringLiteral("3.0")}, kThursdayAfternoon);
  EXPECT_EQ(records.back().type, kCogoVolume);
  // Title, time stamp and then each label followed by its value are joined with commas. The stamp
  // orders its parts differently from the OPENED text: date, time, weekday.
  EXPECT_EQ(records.back().texts[kCogoFreeText],
            QStringLiteral("Volume,03.05.09 / 2:07P / Thu,Cut,12.5,Fill,3.0"));
}

class CogoTextsTest : public testing::Test {
protected:
  CogoTextsTest() {
    Settings& s = *GetSettingValues();
    s.Unit = 2;
    s.UnitScale = 1.0;
    s.DecimalMode = 1;
    s.DecimalValue = 2;
    s.ShowUnits = 0;
    s.BearingBaseAngle = 90.0 / 57.29577951308232;
    s.BearingLabelSpaces = 1;
    s.BearingLeadingZero = 1;
    s.ShowBearingTenths = 0;
  }
  SettingsSnapshot m_snapshot;
};

TEST_F(CogoTextsTest, DistancesInDecimalFeetOrMetres) {
  // This is a reference to the live settings, so each assignment below affects the very next
  // formatting call.
  Settings& s = *GetSettingValues();
  s.Unit = 6;  // feet-inches reports decimal feet
  // 1200 inches divided by 12 are 100 feet.
  EXPECT_EQ(FormatCogoDistance(1200.0), QStringLiteral("100.00 Ft"));
  s.Unit = 1;
  EXPECT_EQ(FormatCogoDistance(1200.0), QStringLiteral("100.00 Ft"));
  s.Unit = 3;  // millimetres report metres
  // 1000 / 25.4 is the number of inches in a metre, so the argument is 37.63 metres expressed in
  // inches.
  EXPECT_EQ(FormatCogoDistance(1000.0 / 25.4 * 37.63), QStringLiteral("37.63 M"));
  // Reporting in metres must not leave the drawing's own unit changed.
  EXPECT_EQ(s.Unit, 3);
  // A square metre has about 1550.0031 square inches, so this is a million square metres. The two
  // trailing spaces are part of the expected text.
  EXPECT_EQ(FormatCogoArea(1e6 * 1550.0031000062, false), QStringLiteral("1000000.00 Sq. M  "));
  s.Unit = 2;
  // One acre.
  EXPECT_EQ(FormatCogoArea(43560.0 * 144.0, true), QStringLiteral("43560.00 Sq. Ft  1.0000 Acres"));
  EXPECT_EQ(FormatCogoCoordinate(1200.0), QStringLiteral("100.00"));
  // Northing comes from y and easting from x: 2400 / 12 = 200 and 1200 / 12 = 100. An empty number
  // drops the "#5 " prefix.
  EXPECT_EQ(CoordinateReportText(QStringLiteral("5"), CFPoint(1200.0, 2400.0)),
            QStringLiteral("#5 Northing:200.00 Easting:100.00"));
  EXPECT_EQ(CoordinateReportText(QString(), CFPoint(1200.0, 2400.0)),
            QStringLiteral("Northing:200.00 Easting:100.00"));
}

// Report numbers keep their leading zero even where the drawing's number
// format drops it.
TEST_F(CogoTextsTest, ReportNumbersKeepTheirLeadingZero) {
  Settings& s = *GetSettingValues();
  s.LeadingZeros = 0;
  // -2.4 inches are -0.2 feet, a value below one, where a dropped leading zero would show as
  // "-.20".
  EXPECT_EQ(FormatCogoDistance(-2.4), QStringLiteral("-0.20 Ft"));
  EXPECT_EQ(FormatCogoDistance(6.0), QStringLiteral("0.50 Ft"));
  EXPECT_EQ(FormatCogoCoordinate(-2.4), QStringLiteral("-0.20"));
  EXPECT_EQ(FormatElevationText(-2.4, false, 2), QStringLiteral("-0.20"));
  EXPECT_EQ(CoordinateReportText(QString(), CFPoint(6.0, -2.4)),
            QStringLiteral("Northing:-0.20 Easting:0.50"));
  EXPECT_EQ(s.LeadingZeros, 0) << "the drawing's own setting comes back";
}

TEST_F(CogoTextsTest, QuadrantBearingTexts) {
  Settings& s = *GetSettingValues();
  const CFPoint o(0, 0);
  s.BearingLabelSpaces = 0;
  // Due east belongs to the north-east quadrant and reads N 90 E, not S 90 E. The base angle of 90
  // degrees makes +y north.
  EXPECT_EQ(QuadrantBearingText(o, CFPoint(100, 0)), QStringLiteral("N90\u00B000'00\"E"));
  EXPECT_EQ(QuadrantBearingText(o, CFPoint(0, 100)), QStringLiteral("N00\u00B000'00\"E"));
  s.BearingLabelSpaces = 1;
  EXPECT_EQ(QuadrantBearingText(o, CFPoint(0, 100)), QStringLiteral("N 00\u00B000'00\"E"));
  s.BearingLeadingZero = 0;
  EXPECT_EQ(QuadrantBearingText(o, CFPoint(0, 100)), QStringLiteral("N 0\u00B000'00\"E"));
  s.BearingLeadingZero = 1;
  s.BearingLabelSpaces = 2;
  // Setting 2 also puts spaces between degrees, minutes and seconds, while 1 only sets off the
  // quadrant letters.
  EXPECT_EQ(QuadrantBearingText(o, CFPoint(-100, -100)), QStringLiteral("S 45\u00B0 00' 00\" W"));
  s.BearingLabelSpaces = 1;
  EXPECT_EQ(QuadrantBearingText(o, CFPoint(100, -100)), QStringLiteral("S 45\u00B000'00\"E"));
  EXPECT_EQ(QuadrantBearingText(o, CFPoint(-100, 100)), QStringLiteral("N 45\u00B000'00\"W"));
  // Seconds: tenths off round up past .5; on, .96 carries into the seconds.
  const double a = 45.0 + 30.0 / 60.0 + 29.96 / 3600.0;
  EXPECT_EQ(FormatBearingDmsAngle(a, 1), QStringLiteral("45\u00B030'30\""));
  s.ShowBearingTenths = 1;
  EXPECT_EQ(FormatBearingDmsAngle(a, 1), QStringLiteral("45\u00B030'30.0\""));
  s.ShowBearingTenths = 0;
  // 59.7 seconds round to 60, which must carry through 59 minutes into the degrees: 46 degrees
  // even, never 60 seconds.
  EXPECT_EQ(FormatBearingDmsAngle(45.0 + 59.0 / 60.0 + 59.7 / 3600.0, 1), QStringLiteral("46\u00B000'00\""));
}

TEST_F(CogoTextsTest, LineRecordsAndReports) {
  CCogoData record;
  const CFPoint from(1200.0, 1200.0);
  const CFPoint to(2400.0, 2400.0);
  // Both coordinates grow by 1200 inches, 100 feet, so the distance is 100 times the root of 2,
  // 141.42, at 45 degrees.
  FillCogoLineRecord(record, kCogoTraverse, QStringLiteral("1"), from, QStringLiteral("2"), to);
  EXPECT_EQ(record.type, kCogoTraverse);
  EXPECT_EQ(record.texts[kCogoFromNumber], QStringLiteral("1"));
  EXPECT_EQ(record.texts[kCogoToNumber], QStringLiteral("2"));
  EXPECT_EQ(record.texts[kCogoDirection], QStringLiteral("N 45\u00B000'00\"E"));
  EXPECT_EQ(record.texts[kCogoDistance], QStringLiteral("141.42"));
  EXPECT_EQ(record.texts[kCogoToNorthing], QStringLiteral("200.00"));
  EXPECT_EQ(record.texts[kCogoToEasting], QStringLiteral("200.00"));
  EXPECT_EQ(record.texts[kCogoFromNorthing], QStringLiteral("100.00"));
  EXPECT_EQ(record.texts[kCogoFromEasting], QStringLiteral("100.00"));
  EXPECT_EQ(LineReportText(QStringLiteral("1"), from, QStringLiteral("2"), to),
            QStringLiteral("FromPt: 1  ToPt: 2  Bearing: N 45\u00B000'00\"E  Distance: 141.42"));
  // The record is reused on purpose: with no from number, both number texts must end up empty,
  // although "2" is passed and the previous fill left values there.
  FillInverseRecord(record, QString(), from, QStringLiteral("2"), to);
  EXPECT_EQ(record.type, kCogoInverse);
  EXPECT_TRUE(record.texts[kCogoFromNumber].isEmpty());
  EXPECT_TRUE(record.texts[kCogoToNumber].isEmpty());
  EXPECT_EQ(record.texts[kCogoToNorthing], QStringLiteral("200.00"));
  // A quarter circle of radius 100 feet from (0, 1200) round to (1200, 0).
  const QString curve =
      CurveReportText(QStringLiteral("0"), CFPoint(0, 1200), CFPoint(848.528137423857, 848.528137423857),
                      QStringLiteral("7"), CFPoint(1200, 0));
  // A quarter of the circumference is 100 * pi / 2 = 157.08 and the chord is 141.42. The chord
  // runs right and down, hence S 45 E. A start number of "0" leaves out the "3 to 7" prefix seen
  // in the next check.
  EXPECT_EQ(curve, QStringLiteral(
                       "Arc=157.08' Delta Angle=90\u00B000'00\" Chord=141.42 Ch Bearing=S 45\u00B000'00\"E "
                       "Radius=100.00'"));
  EXPECT_TRUE(CurveReportText(QStringLiteral("3"), CFPoint(0, 1200),
                              CFPoint(848.528137423857, 848.528137423857), QStringLiteral("7"),
                              CFPoint(1200, 0))
                  .startsWith(QStringLiteral("3 to 7   Arc=157.08' ")));
}

TEST(CogoZoomTest, ZoomsOutOnlyForPointsOutsideTheView) {
  const CFRect view(0, 0, 100, 50);
  CFRect zoom;
  // Neither an empty list nor points well inside the view call for a new zoom.
  EXPECT_FALSE(ZoomRectForPoints(view, {}, zoom));
  EXPECT_FALSE(ZoomRectForPoints(view, {CFPoint(10, 10), CFPoint(90, 40)}, zoom));
  // One point outside: its rectangle joined with the view, grown by 1.25.
  ASSERT_TRUE(ZoomRectForPoints(view, {CFPoint(200, 20)}, zoom));
  // The joined box spans x from 0 to 200 and y from 0 to 50. Its centre is (100, 25), and the half
  // sizes 100 and 25 grow to 125 and 31.25.
  EXPECT_DOUBLE_EQ(zoom.left, 100 - 125.0);
  EXPECT_DOUBLE_EQ(zoom.right, 100 + 125.0);
  EXPECT_DOUBLE_EQ(zoom.bottom, 25 - 31.25);
  EXPECT_DOUBLE_EQ(zoom.top, 25 + 31.25);
  // A point on the border counts as outside; points spanning an area keep their own box.
  ASSERT_TRUE(ZoomRectForPoints(view, {CFPoint(0, 10), CFPoint(-40, -30)}, zoom));
  // The points' box runs from -40 to 0 and from -30 to 10, with centre (-20, -10) and half size 20
  // * 1.25 = 25. The view is not joined in.
  EXPECT_DOUBLE_EQ(zoom.left, -20 - 25.0);
  EXPECT_DOUBLE_EQ(zoom.right, -20 + 25.0);
  EXPECT_DOUBLE_EQ(zoom.top, -10 + 25.0);
}

}  // namespace cogo_report_test
