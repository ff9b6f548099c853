// Duplicate survey points: one new point against the layout (number or
// location), and the batch check of loaded points with their labels.
#include "survey/DuplicatePoints.h"

#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/LoadedPoints.h"
#include "survey/PointFiles.h"
#include "util/EntityTypeCodes.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks two searches for duplicate survey points: one takes a single new number and location, the
// other compares a whole array of loaded objects with the drawing. The fixture owns the drawing,
// which a test fills through Add before it searches. The loaded array is made by hand or by
// CreateLoadedPoints, and CheckLoadedDuplicates then counts number and coordinate matches
// separately. Two further tests look at the loaded array alone: its order, its label texts and its
// stored label settings.
class DuplicatePointsTest : public testing::Test {
protected:
  // The drawing takes ownership of the point, so the returned pointer is borrowed and must not be
  // used after m_drawing is emptied. With an empty number SetPointNumber is not called at all.
  CPointObject* Add(const QString& number, double x, double y, double z = 0.0) {
    auto point = std::make_unique<CPointObject>(x, y, z, 0, 0, 0);
    if (!number.isEmpty())
      point->SetPointNumber(number);
    CPointObject* raw = point.get();
    m_drawing.Add(std::move(point));
    return raw;
  }

  TestDrawObjectContext m_context;
  // Members are built in this order and destroyed in reverse, so the context outlives the scope
  // that refers to it, and both outlive the objects in m_drawing.
  ScopedDrawObjectContext m_scope{m_context};
  CDrawObjectArray m_drawing;
};

TEST_F(DuplicatePointsTest, OneNewPointByNumberOrLocation) {
  // Points 1 to 5 lie at x = 10 to 50 on y = 0. The next number is 7, so the highest number
  // differs from the count of six points.
  for (int i = 1; i <= 5; ++i)
    Add(QString::number(i), i * 10.0, 0.0);
  CPointObject* seven = Add(QStringLiteral("7"), 100.0, 100.0);
  QString highest;
  CPointObject* existing = nullptr;

  // The location is far from the points added above, so the number alone makes the match. The
  // highest number comes back with it.
  ASSERT_TRUE(FindDuplicatePoint(m_drawing, QStringLiteral("3"), CFPoint(500, 500), highest, existing));
  EXPECT_EQ(highest, QStringLiteral("7"));
  EXPECT_EQ(existing->PointNumberText(), QStringLiteral("3"));

  // Number 9 is free, but the place is only 0.000001 from point 2 at (20, 0). A match by location
  // empties the highest number left by the previous call.
  ASSERT_TRUE(FindDuplicatePoint(m_drawing, QStringLiteral("9"), CFPoint(20.0, 0.000001), highest, existing));
  EXPECT_TRUE(highest.isEmpty());
  EXPECT_EQ(existing->PointNumberText(), QStringLiteral("2"));

  // Point 7 is newer than point 3 and lies where the new point 3 goes: the
  // backward walk meets the location first.
  ASSERT_TRUE(FindDuplicatePoint(m_drawing, QStringLiteral("3"), CFPoint(100, 100), highest, existing));
  EXPECT_TRUE(highest.isEmpty());
  EXPECT_EQ(existing, seven);

  // With neither number nor place taken, the result is false, yet both outputs are still written:
  // the highest number is 7 and the old pointer from the previous call is reset to null.
  EXPECT_FALSE(FindDuplicatePoint(m_drawing, QStringLiteral("8"), CFPoint(-5, -5), highest, existing));
  EXPECT_EQ(highest, QStringLiteral("7"));
  EXPECT_EQ(existing, nullptr);
}

TEST_F(DuplicatePointsTest, LoadedPointsCountedWithTheirLabels) {
  // Two existing points share number 12, so a single loaded point 12 gives two number matches.
  Add(QStringLiteral("12"), 0.0, 0.0);
  Add(QStringLiteral("12"), 50.0, 50.0);
  Add(QStringLiteral("30"), 100.0, 100.0, 5.0);

  FieldToFinishSettings settings;
  settings.UseDynamicLabels = false;
  std::vector<PointFileRecord> records(4);
  // Each with the line it was read from, which its label texts come from.
  const auto read = [](const char* number, double x, double y, std::optional<double> z, int line,
                       const char* description, const char* source) {
    PointFileRecord record;
    record.SetNumber(QString::fromLatin1(number));
    record.x = x;
    record.y = y;
    // A missing elevation is stored as 0 with hasElevation false, so z alone cannot tell it from a
    // real zero.
    record.z = z.value_or(0.0);
    record.hasElevation = z.has_value();
    record.elevationColumn = 3;
    record.descriptionColumn = 4;
    record.line = line;
    record.description = QString::fromLatin1(description);
    record.source = PointSourceLine(QString::fromLatin1(source));
    return record;
  };
  records[0] = read("12", 200.0, 200.0, std::nullopt, 1, "IP", "12,200,200,,IP");
  // Compared with point 30 at (100, 100, 5) the differences are 0.4, 0.4 and 0.3, each below the
  // tolerance of 0.5.
  records[1] = read("40", 100.4, 99.6, 5.3, 2, "", "40,100.4,99.6,5.30");
  records[2] = read("41", 100.0, 100.0, 5.5, 3, "", "41,100,100,5.50");
  records[3] = read("42", 300.0, 300.0, std::nullopt, 4, "", "42,300,300");
  CDrawObjectArray loaded;
  CreateLoadedPoints(records, m_drawing, settings, settings.Vars, loaded);
  // Point 12 is taken: no labels. The others get number and coordinates, 40 and 41 an elevation.
  ASSERT_EQ(loaded.GetSize(), 1 + 4 + 4 + 3);

  const LoadedDuplicates found = CheckLoadedDuplicates(m_drawing, loaded);
  EXPECT_EQ(found.numberCount, 2);
  EXPECT_EQ(found.numbers, QStringLiteral("12,12"));
  // 0.4 away on x and y and 0.3 on z is close; 0.5 on z alone is not.
  EXPECT_EQ(found.coordinateCount, 1);
  // The loaded point 12 is listed once although it matched twice. Point 40, which counted only for
  // its coordinates, is not in this list.
  ASSERT_EQ(found.duplicates.size(), 1u);
  EXPECT_EQ(found.duplicates[0], loaded[0]);
  EXPECT_EQ(
      LoadedDuplicatesMessage(found),
      QStringLiteral("1 point(s) with identical coordinates.\r\n2 point(s) with identical point numbers.\r\n"
                     "(12,12)\r\n\r\nWhat would you like to do?"));
}

// Loaded points are matched with existing ones through cells of the 0.5
// tolerance: a pair less than 0.5 apart on every axis counts across a cell
// edge in each direction, also across zero; 0.5 apart does not.
TEST_F(DuplicatePointsTest, LoadedPointsNearAnExistingOneCountAcrossACellEdge) {
  struct Case {
    const char* what;
    CFPoint existing, loaded;
    int count;
  };
  // The first eight pairs differ by 0.02 on an axis and straddle a cell edge: 0.49 and 0.51 lie on
  // either side of 0.5. The last two use quarters, which doubles hold exactly, so 70.75 - 70.25 is
  // exactly 0.5 and tests the limit without rounding.
  const Case cases[] = {
      {"right", {0.49, 0.2}, {0.51, 0.2}, 1},
      {"left", {3.51, 3.2}, {3.49, 3.2}, 1},
      {"up", {10.2, 0.49}, {10.2, 0.51}, 1},
      {"down", {20.2, 0.51}, {20.2, 0.49}, 1},
      {"up and right", {30.49, 30.49}, {30.51, 30.51}, 1},
      {"down and left", {40.51, 40.51}, {40.49, 40.49}, 1},
      {"up and left", {50.51, 50.49}, {50.49, 50.51}, 1},
      {"across zero", {-0.01, -60.01}, {0.01, -59.99}, 1},
      {"0.5 apart", {70.25, 0.2}, {70.75, 0.2}, 0},
      {"0.5 apart across zero", {-0.25, 80.0}, {0.25, 80.0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Points of the previous case are removed so that the count belongs to one pair only.
    m_drawing.DeleteAll();
    Add(QStringLiteral("1"), c.existing.x, c.existing.y);
    CDrawObjectArray loaded;
    auto point = std::make_unique<CPointObject>(c.loaded.x, c.loaded.y, 0.0, 0, 0, 0);
    // The number differs from the existing 1, which keeps the number count at zero and leaves the
    // location as the only possible match.
    point->SetPointNumber(QStringLiteral("2"));
    loaded.Add(std::move(point));
    const LoadedDuplicates found = CheckLoadedDuplicates(m_drawing, loaded);
    EXPECT_EQ(found.coordinateCount, c.count);
    EXPECT_EQ(found.numberCount, 0);
  }
}

TEST_F(DuplicatePointsTest, LongNumberListsAreCut) {
  std::vector<PointFileRecord> records;
  for (int i = 1000; i < 1020; ++i) {
    Add(QString::number(i), i, 0.0);
    PointFileRecord r;
    r.SetNumber(QString::number(i));
    r.x = i;
    // y = 500 keeps the loaded points far from the existing ones at y = 0, so they match by number
    // alone.
    r.y = 500.0;
    records.push_back(r);
  }
  FieldToFinishSettings settings;
  CDrawObjectArray loaded;
  CreateLoadedPoints(records, m_drawing, settings, settings.Vars, loaded);
  // Dynamic labels: the points carry their label settings and no texts.
  ASSERT_EQ(loaded.GetSize(), 20);
  EXPECT_TRUE(static_cast<CPointObject*>(loaded[0])->HasLabelSettings());
  const LoadedDuplicates found = CheckLoadedDuplicates(m_drawing, loaded);
  EXPECT_EQ(found.numberCount, 20);
  // The text stops after nine numbers and ends in dots, while the count and the list of duplicates
  // still cover all 20.
  EXPECT_EQ(found.numbers, QStringLiteral("1000,1001,1002,1003,1004,1005,1006,1007,1008,..."));
  EXPECT_EQ(found.duplicates.size(), 20u);
}

TEST_F(DuplicatePointsTest, RepeatedNumbersInTheFileKeepTheirCoordinatesAndOnlyTheFirstHasLabels) {
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = false;
  // Only the second entry, the number label, is switched on, so a labelled point adds exactly one
  // text to the array.
  settings.Vars.LabelDisplay = {0, 1, 0, 0};
  std::vector<PointFileRecord> records(3);
  records[0].SetNumber(QStringLiteral("5"));
  records[0].x = 1.0;
  records[1].SetNumber(QStringLiteral("5"));
  records[1].x = 2.0;
  records[2].SetNumber(QStringLiteral("-1"));
  records[2].x = 3.0;
  CDrawObjectArray loaded;
  CreateLoadedPoints(records, m_drawing, settings, settings.Vars, loaded);
  // Three points and one text: point 5, its label, the second 5 and then -1. Neither the repeated
  // number nor the one with a minus sign gets a label.
  ASSERT_EQ(loaded.GetSize(), 4);
  EXPECT_EQ(loaded[1]->GetTypeCode(), EntityType::kTextLine);
  // The text carries its point's number as extended data, which ties the label to the point.
  EXPECT_EQ(loaded[1]->GetXDataString(QStringLiteral("X_PTNUM"), 0), QStringLiteral("5"));
  CFPoint a, b, c;
  a = loaded[0]->Vertex(0);
  b = loaded[2]->Vertex(0);
  c = loaded[3]->Vertex(0);
  EXPECT_EQ(a.x, 1.0);
  EXPECT_EQ(b.x, 2.0);
  EXPECT_EQ(c.x, 3.0);
}

// A load large enough to be made on several threads: every point in the
// file's order with its place, number, description and label settings, as a
// point made alone has them.
TEST_F(DuplicatePointsTest, ManyPointsDrawingTheirOwnLabelsKeepTheFileOrder) {
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = true;
  settings.ElevMarkerName = QStringLiteral("TRI");
  const int count = 20000;
  std::vector<PointFileRecord> records(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    PointFileRecord& record = records[size_t(i)];
    // Three kinds of number alternate: record 0 has "1", record 1 has "A1", record 2 has none,
    // record 3 has "4". Points without a number must keep their place in the order too.
    record.SetNumber(i % 3 == 0 ? QString::number(i + 1) : i % 3 == 1 ? QStringLiteral("A%1").arg(i) : QString());
    // Steps of 0.5 and 0.25 are exact in a double, so the coordinates can be compared for equality
    // below.
    record.x = 1000.0 + i * 0.5;
    record.y = 2000.0 - i * 0.25;
    record.hasElevation = i % 4 != 0;
    record.z = record.hasElevation ? 50.0 + i % 97 : 0.0;
    record.description = i % 5 == 0 ? QString() : QStringLiteral("SHOT %1").arg(i % 11);
    record.line = i + 1;
  }
  CDrawObjectArray loaded;
  CreateLoadedPoints(records, m_drawing, settings, settings.Vars, loaded);
  ASSERT_EQ(loaded.GetSize(), count);
  const F2FVarsRecord expectedRecord = settings.Vars.ToRecord();
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const PointFileRecord& record = records[size_t(i)];
    // The type is asserted first because the static_cast below does no check of its own.
    ASSERT_EQ(loaded[i]->GetTypeCode(), EntityType::kPoint);
    const auto& point = static_cast<const CPointObject&>(*loaded[i]);
    Point3D at;
    point.Get3DVertex(at, 0);
    EXPECT_EQ(at.x, record.x);
    EXPECT_EQ(at.y, record.y);
    EXPECT_EQ(at.z, record.z);
    EXPECT_EQ(point.PointNumberText(), record.Number());
    QString description;
    point.GetDescription(description);
    EXPECT_EQ(description, record.description);
    F2FVarsRecord stored{};
    QString font;
    QString marker;
    ASSERT_TRUE(point.LoadLabelSettings(stored, font, marker));
    EXPECT_TRUE(stored == expectedRecord);
    EXPECT_EQ(font, settings.Font);
    EXPECT_EQ(marker, settings.ElevMarkerName);
  }
}

}  // namespace
