// A point file on disk read the way "L3" reads it and made into points: each
// point's number, code, coordinates and elevation arrive as the file wrote
// them, odd fields included, bad rows are named by their line, and a file
// large enough to be read on several threads keeps its order.
#include "survey/PointFiles.h"

#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/LoadedPoints.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

class PointFileLoadTest : public testing::Test {
protected:
  // The road of the load command: read, propose, number, normalise, records.
  std::vector<PointFileRecord> Load(const QByteArray& bytes, FileResult& result) {
    const QString path = m_dir.filePath(QStringLiteral("points.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QStringList lines;
    EXPECT_TRUE(ReadPointFileLines(path, lines).ok);
    PointFileFormat format = ProposePointFileFormat(lines, 0);
    format.unit = 0;
    AddLineNumbers(lines, format);
    NormalizePointLines(lines, DelimiterOfIndex(format.delimiterIndex));
    (void)NumberPointLines(lines, std::nullopt);
    std::vector<PointFileRecord> records;
    result = ReadPointRecords(lines, format.layout, format.unit, 2, records);
    return records;
  }

  SettingsSnapshot m_snapshot;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  QTemporaryDir m_dir;
};

TEST_F(PointFileLoadTest, PointsNamesCodesAndElevationsArriveUnchanged) {
  const QByteArray longCode(5000, 'X');
  // Windows-1252 bytes: 0xC9 is É, 0x80 the euro sign.
  const QByteArray file = "1,2000.5,5000.125,101.25,IP FOUND\r\n"
                          "2,2001,5001,,\r\n"
                          "A12,2002,5002,99.5,CAF\xC9 \x80\r\n"
                          "4,2003,5003,12.5," + longCode + "\r\n"
                          "5,2004,abc,10,BAD\r\n"
                          "6,2005,5005,5'6\",TREE,24IN\r\n"
                          "7,,5006,1,NO NORTH\r\n"
                          "8,2007,5007,-3.000,LOW\r\n";
  FileResult result;
  const std::vector<PointFileRecord> records = Load(file, result);

  const struct {
    const char* number;
    double x, y;
    std::optional<double> z;
    QString code;
    const char* elevationText;
    const char* coordinateText;
    QString cell;
  } expected[] = {
      {"1", 5000.125, 2000.5, 101.25, QStringLiteral("IP FOUND"), "101.25", "2000.5 , 5000.125",
       QStringLiteral("IP FOUND")},
      {"2", 5001, 2001, std::nullopt, QString(), "", "2001 , 5001", QString()},
      {"A12", 5002, 2002, 99.5, QStringLiteral("CAF\u00C9 \u20AC"), "99.50", "2002 , 5002",
       QStringLiteral("CAF\u00C9 \u20AC")},
      {"4", 5003, 2003, 12.5, QString::fromLatin1(longCode), "12.50", "2003 , 5003", QString::fromLatin1(longCode)},
      // Feet and inch marks: the distance, and the label as written.
      {"6", 5005, 2005, 66.0, QStringLiteral("TREE"), "5'6\"", "2005 , 5005", QStringLiteral("TREE 24IN")},
      {"8", 5007, 2007, -3.0, QStringLiteral("LOW"), "-3.00", "2007 , 5007", QStringLiteral("LOW")},
  };
  ASSERT_EQ(records.size(), std::size(expected));
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(expected[i].number);
    const PointFileRecord& r = records[i];
    EXPECT_EQ(r.Number(), QString::fromLatin1(expected[i].number));
    EXPECT_EQ(r.x, expected[i].x);
    EXPECT_EQ(r.y, expected[i].y);
    EXPECT_EQ(r.hasElevation, expected[i].z.has_value());
    EXPECT_DOUBLE_EQ(r.z, expected[i].z.value_or(0.0));
    EXPECT_EQ(r.description, expected[i].code);
    EXPECT_EQ(r.ElevationText(), QString::fromLatin1(expected[i].elevationText));
    EXPECT_EQ(r.CoordinateText(), QString::fromLatin1(expected[i].coordinateText));
    EXPECT_EQ(r.DescriptionCell(), expected[i].cell);
  }

  // Bad numbers: the row is named with its texts, the rest load.
  ASSERT_EQ(result.warnings.size(), 2u);
  EXPECT_EQ(result.warnings[0].text,
            QStringLiteral("Line 5: the coordinates \"abc\" and \"2004\" are not numbers; the point was not loaded."));
  EXPECT_EQ(result.warnings[1].text,
            QStringLiteral("Line 7: the coordinates \"5006\" and \"\" are not numbers; the point was not loaded."));
  EXPECT_TRUE(result.ok);

  // As points: the same numbers, codes, places and elevations.
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  const CDrawObjectArray drawing;
  CDrawObjectArray points;
  CreateLoadedPoints(records, drawing, settings, settings.Vars, points);
  ASSERT_EQ(points.GetSize(), qsizetype(records.size()));
  for (qsizetype i = 0; i < points.GetSize(); ++i) {
    SCOPED_TRACE(expected[i].number);
    auto* point = dynamic_cast<CPointObject*>(points[i]);
    ASSERT_NE(point, nullptr);
    QString number;
    QString code;
    point->GetPointNumber(number);
    point->GetDescription(code);
    EXPECT_EQ(number, QString::fromLatin1(expected[i].number));
    EXPECT_EQ(code, expected[i].code);
    std::vector<Point3D> at;
    point->Get3DPoints(at);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].x, expected[i].x);
    EXPECT_EQ(at[0].y, expected[i].y);
    EXPECT_DOUBLE_EQ(at[0].z, expected[i].z.value_or(0.0));
  }
}

TEST_F(PointFileLoadTest, AFileReadOnSeveralThreadsKeepsItsOrder) {
  // Enough lines for every part to hold rows, bad ones among them; CR LF
  // and LF line ends mixed, and the last line without one.
  constexpr int kLines = 60000;
  QByteArray file;
  for (int i = 1; i <= kLines; ++i) {
    if (i % 997 == 0)
      file += QByteArray::number(i) + ",x,1,2,BAD";
    else
      file += QByteArray::number(i) + "," + QByteArray::number(i * 2) + ",7,1.5,C" + QByteArray::number(i % 7);
    if (i < kLines)
      file += i % 3 == 0 ? "\n" : "\r\n";
  }
  FileResult result;
  const std::vector<PointFileRecord> records = Load(file, result);
  ASSERT_EQ(records.size(), size_t(kLines - kLines / 997));
  int expectedLine = 1;
  bool inOrder = true;
  for (const PointFileRecord& r : records) {
    if (expectedLine % 997 == 0)
      ++expectedLine;
    inOrder = inOrder && r.line == expectedLine && r.Number() == QString::number(expectedLine) &&
              r.y == 2.0 * expectedLine && r.description == u'C' + QString::number(expectedLine % 7);
    ++expectedLine;
  }
  EXPECT_TRUE(inOrder);
  ASSERT_EQ(result.warnings.size(), size_t(kLines / 997));
  for (size_t i = 0; i < result.warnings.size(); ++i)
    EXPECT_TRUE(result.warnings[i].text.startsWith(QStringLiteral("Line %1:").arg(997 * (i + 1)))) << i;
}

TEST_F(PointFileLoadTest, RecordsAnswerFromTheirLineLongAfterTheFileIsGone) {
  // Windows-1252 bytes: 0xC9 is É, 0x80 the euro sign; blanks around
  // fields; a code of over a million characters.
  const QByteArray longCode(1 << 20, '\x80');
  const QByteArray file = "  7 ,1,2,3,IP\r\n"
                          "\xC9" "12,4,5,6.5,CAF\xC9\r\n"
                          "A 1,7,8,,\x80 MARK,24IN\r\n"
                          "9,1,2,3,X," + longCode + "\r\n";
  const struct {
    const char* number;
    QString elevation, coordinates, cell;
  } expected[] = {
      {"7", QStringLiteral("3.00"), QStringLiteral("1 , 2"), QStringLiteral("IP")},
      {"\u00C9" "12", QStringLiteral("6.50"), QStringLiteral("4 , 5"), QStringLiteral("CAF\u00C9")},
      {"A 1", QString(), QStringLiteral("7 , 8"), QStringLiteral("\u20AC MARK 24IN")},
      {"9", QStringLiteral("3.00"), QStringLiteral("1 , 2"), QStringLiteral("X ") + QString(1 << 20, QChar(0x20AC))},
  };
  std::vector<PointFileRecord> copies;
  {
    FileResult result;
    const std::vector<PointFileRecord> records = Load(file, result);
    ASSERT_TRUE(result.warnings.empty());
    // Copies outlive the lines, the records and their part of the file.
    copies = records;
  }
  ASSERT_EQ(copies.size(), std::size(expected));
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    const PointFileRecord& r = copies[i];
    EXPECT_EQ(r.Number(), QString::fromUtf8(expected[i].number));
    EXPECT_EQ(r.ElevationText(), expected[i].elevation);
    EXPECT_EQ(r.CoordinateText(), expected[i].coordinates);
    EXPECT_EQ(r.DescriptionCell(), expected[i].cell);
  }
  // A number given to one record is its own; the line's other texts stay.
  PointFileRecord renamed = copies[1];
  renamed.SetNumber(QStringLiteral("-12"));
  EXPECT_EQ(renamed.Number(), u"-12");
  EXPECT_EQ(renamed.DescriptionCell(), QStringLiteral("CAF\u00C9"));
  EXPECT_EQ(copies[1].Number(), QStringLiteral("\u00C9" "12"));
}

}  // namespace
