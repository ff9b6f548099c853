// Volume records read back from the report list and written as the report's lines:
// values holding commas stay whole, other record kinds never appear.
#include "survey/terrain/volumes/VolumeReport.h"

#include "support/QStringPrinter.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

const QStringList kNames{QStringLiteral("Cut Volume"), QStringLiteral("Fill Volume"), QStringLiteral("Common Area"),
                         QStringLiteral("Grid Size")};

TEST(VolumeReportTest, RecordsWithCommasInTheirValuesReadBackWhole) {
  std::vector<CCogoData> records;
  CCogoReport report(records);
  report.AddOpenedRecord();
  const QDateTime when(QDate(2026, 3, 4), QTime(14, 5));
  report.AddVolumeReportRecord(QStringLiteral("Volume Calculation"), kNames,
                               {QStringLiteral("1,234.50 Cubic Yds"), QStringLiteral("0.00 Cubic Yds"),
                                QStringLiteral("10000.00 Sq. Ft 0.2296 Acres"), QStringLiteral("20\" \"quoted\"")},
                               when);
  CCogoData inverse;
  inverse.type = kCogoInverse;
  inverse.texts[kCogoFreeText] = QStringLiteral("Inverse,a,b");
  report.AppendRecord(inverse);
  report.AddVolumeReportRecord(QStringLiteral("Volume Calculation"), kNames,
                               {QStringLiteral("1.00 Cubic Yds"), QStringLiteral("2.00 Cubic Yds"),
                                QStringLiteral("3.00 Sq. Ft"), QStringLiteral("4.000")},
                               when);

  const std::vector<VolumeReportRow> rows = ReadVolumeRecords(records);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].names, kNames);
  EXPECT_EQ(rows[0].values[0], QStringLiteral("1,234.50 Cubic Yds"));
  EXPECT_EQ(rows[0].values[3], QStringLiteral("20\" \"quoted\""));
  EXPECT_EQ(rows[1].values[2], QStringLiteral("3.00 Sq. Ft"));
  EXPECT_FALSE(rows[0].date.isEmpty());

  const QStringList lines = VolumeReportLines(rows);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Cut Volume,Fill Volume,Common Area,Grid Size,Date Stamp"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"1,234.50 Cubic Yds\",0.00 Cubic Yds,")));
  EXPECT_EQ(lines[2], QStringLiteral("1.00 Cubic Yds,2.00 Cubic Yds,3.00 Sq. Ft,4.000,") + rows[1].date);
}

TEST(VolumeReportTest, NoVolumeRecordsGiveNoLines) {
  std::vector<CCogoData> records;
  CCogoReport(records).AddOpenedRecord();
  EXPECT_TRUE(ReadVolumeRecords(records).empty());
  EXPECT_TRUE(VolumeReportLines({}).isEmpty());
}

}  // namespace
