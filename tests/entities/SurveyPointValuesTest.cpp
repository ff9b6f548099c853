// A survey point's own form of its extended values against the list every
// other object keeps: random runs of the sets, removals, copies and reads a
// point meets, each applied to a point and, as the list, to a plain object;
// after every step the stored records and the answers must agree, and a
// record read back must give the same bytes. Plus what the point holds for a
// load (no list) and when it turns into the list.
#include "entities/CPointObject.h"

#include "entities/DrawObjectContext.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace survey_point_values_test {

QByteArray StoredRecord(CDrawObject& object) {
  object.SetFileVersion(11);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  object.Serialize(ar);
  ar.Close();
  return bytes;
}

std::unique_ptr<CPointObject> ReadPoint(const QByteArray& record) {
  QByteArray bytes = record;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  CArchive ar(&buffer, CArchive::load);
  auto point = std::make_unique<CPointObject>();
  point->SetFileVersion(11);
  point->Serialize(ar);
  return point;
}

const QString kNames[] = {QStringLiteral("3D0"),     QStringLiteral("PTNUM"),         QStringLiteral("DESC"),
                          QStringLiteral("F2FFont"), QStringLiteral("F2FElevMarker"), QStringLiteral("F2FVars"),
                          QStringLiteral("ptnum"),   QStringLiteral("NOTE")};

// What StoreLabelSettings does to the list of an object that keeps one.
void StoreSettingsInList(CDrawObject& object, bool on, const QByteArray& record, const QString& font,
                         const QString& marker) {
  XDataMgr& list = object.GetXDataMgr();
  if (list.GetSize() > 0) {
    list.RemoveStrings(QStringLiteral("F2FFont"));
    list.RemoveStrings(QStringLiteral("F2FElevMarker"));
    list.RemoveBlobs(QStringLiteral("F2FVars"));
  }
  if (!on)
    return;
  list.SetString(QStringLiteral("F2FFont"), 0, font);
  list.SetString(QStringLiteral("F2FElevMarker"), 0, marker);
  list.SetBlob(QStringLiteral("F2FVars"), 0, record);
}

void ExpectSameAnswers(const CPointObject& point, const CDrawObject& list) {
  for (const QString& name : kNames) {
    EXPECT_EQ(point.GetXDataString(name, 0), list.GetXDataString(name, 0)) << name.toStdString();
    EXPECT_EQ(point.GetXDataDouble(name, 0), list.GetXDataDouble(name, 0)) << name.toStdString();
    EXPECT_EQ(point.CountXDataDoubles(name), list.CountXDataDoubles(name)) << name.toStdString();
    EXPECT_EQ(point.GetXDataInt(name, 0, true), list.GetXDataInt(name, 0, true)) << name.toStdString();
    int a = 0;
    int b = 0;
    const char* pa = point.GetXDataBlob(name, 0, a);
    const char* pb = list.GetXDataBlob(name, 0, b);
    EXPECT_EQ(a, b) << name.toStdString();
    EXPECT_EQ(pa == nullptr, pb == nullptr) << name.toStdString();
    if (pa != nullptr && pb != nullptr && a == b) {
      EXPECT_EQ(QByteArray(pa, a), QByteArray(pb, b));
    }
  }
  EXPECT_EQ(point.Has3DVertex(0), list.Has3DVertex(0));
  EXPECT_EQ(point.HasAll3DPoints(), list.HasAll3DPoints());
  Point3D p;
  Point3D q;
  point.Get3DVertex(p, 0);
  list.Get3DVertex(q, 0);
  EXPECT_EQ(p.z, q.z);
  EXPECT_EQ(point.HasXData(), list.HasXData());
}

}  // namespace survey_point_values_test

using namespace survey_point_values_test;

TEST(SurveyPointValues, RandomRunsStoreAndAnswerAsTheList) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  const QByteArray recordA(288, '\x11');
  const QByteArray recordB(288, '\x22');
  const QStringList numbers = {QStringLiteral("1"),    QStringLiteral("42"),        QStringLiteral("0042"),
                               QString(),              QStringLiteral("A-7"),       QStringLiteral("4000000000"),
                               QStringLiteral("999999999"), QStringLiteral("-3")};
  const QStringList descriptions = {QStringLiteral("SHOT 1"), QStringLiteral("SHOT 2"), QString(),
                                    QStringLiteral("TREE")};
  std::mt19937 random(48);
  int compactRuns = 0;
  for (int run = 0; run < 400; ++run) {
    SCOPED_TRACE(run);
    auto point = std::make_unique<CPointObject>(CFPoint(run, 2.0 * run), 4, RGB(1, 2, 3), 0);
    CDrawObject list(RGB(1, 2, 3), 0, 4, 0);
    list.AddVertex(CFPoint(run, 2.0 * run));
    const int steps = 1 + int(random() % 9);
    for (int step = 0; step < steps; ++step) {
      SCOPED_TRACE(step);
      const auto pick = [&](const QStringList& from) { return from[qsizetype(random() % from.size())]; };
      switch (random() % 12) {
        case 0:
        case 1: {
          const double z = double(random() % 1000) / 8.0;
          point->Set3DVertex(0, run, 2.0 * run, z);
          list.Set3DVertex(0, run, 2.0 * run, z);
          break;
        }
        case 2:
        case 3: {
          const QString number = pick(numbers);
          point->SetPointNumber(number);
          list.SetXDataString(QStringLiteral("PTNUM"), 0, number);
          break;
        }
        case 4:
        case 5: {
          const QString description = pick(descriptions);
          point->SetDescription(description);
          list.SetXDataString(QStringLiteral("DESC"), 0, description);
          break;
        }
        case 6:
        case 7: {
          const bool on = random() % 4 != 0;
          const QByteArray& record = random() % 2 ? recordA : recordB;
          const QString font = random() % 2 ? QStringLiteral("Main") : QStringLiteral("Roman");
          point->StoreLabelSettings(on, record, font, QString());
          StoreSettingsInList(list, on, record, font, QString());
          break;
        }
        case 8: {
          // Something else: a name of another case, another item, an integer.
          const int which = int(random() % 3);
          const QString name = which == 0 ? QStringLiteral("ptnum") : QStringLiteral("NOTE");
          if (which == 2) {
            point->SetXDataInt(QStringLiteral("PTNUM"), 0, 7);
            list.SetXDataInt(QStringLiteral("PTNUM"), 0, 7);
          } else {
            point->SetXDataString(name, 0, QStringLiteral("x"));
            list.SetXDataString(name, 0, QStringLiteral("x"));
          }
          break;
        }
        case 9: {
          const QString name = kNames[random() % 8];
          point->RemoveXDataString(name);
          list.RemoveXDataString(name);
          point->RemoveXDataDoubles(name);
          list.RemoveXDataDoubles(name);
          break;
        }
        case 10:
          point = std::unique_ptr<CPointObject>(static_cast<CPointObject*>(point->Clone().release()));
          break;
        default:
          point = ReadPoint(StoredRecord(*point));
          break;
      }
      ExpectSameAnswers(*point, list);
      ASSERT_EQ(StoredRecord(*point), StoredRecord(list));
    }
    compactRuns += point->HoldsCompactXData() ? 1 : 0;
    // Asking for the list itself turns the point into a list of the same bytes.
    const QByteArray before = StoredRecord(*point);
    (void)point->FindXDataMgr();
    EXPECT_FALSE(point->HoldsCompactXData());
    EXPECT_EQ(StoredRecord(*point), before);
  }
  // Most runs end with only the point's own values.
  EXPECT_GT(compactRuns, 100);
}

TEST(SurveyPointValues, ALoadedPointHoldsNoListAndSharesItsSettings) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  const QByteArray record(288, '\x33');
  CPointObject a(1.0, 2.0, 3.0, 4, 0, 0);
  CPointObject b(5.0, 6.0, 7.0, 4, 0, 0);
  for (CPointObject* point : {&a, &b}) {
    point->SetPointNumber(QStringLiteral("12"));
    point->SetDescription(QStringLiteral("SHOT 3"));
    point->StoreLabelSettings(true, record, QStringLiteral("Main"), QStringLiteral("MARK"));
    EXPECT_TRUE(point->HoldsCompactXData());
  }
  int length = 0;
  EXPECT_EQ(a.GetXDataBlob(QStringLiteral("F2FVars"), 0, length), b.GetXDataBlob(QStringLiteral("F2FVars"), 0, length));
  EXPECT_EQ(length, 288);
  EXPECT_EQ(a.PointNumberText(), QStringLiteral("12"));
  QString description;
  b.GetDescription(description);
  EXPECT_EQ(description, QStringLiteral("SHOT 3"));
  EXPECT_TRUE(a.HasLabelSettings());
  // A snap, an extents or a colour question asks by name and keeps the form.
  EXPECT_TRUE(a.HasAll3DPoints());
  EXPECT_FALSE(a.IsColorByLayer());
  EXPECT_TRUE(a.HoldsCompactXData());
  // Another item turns it into the list, in the order the values were set.
  a.SetColorByLayer(true);
  EXPECT_FALSE(a.HoldsCompactXData());
  const XDataMgr* list = a.FindXDataMgr();
  ASSERT_NE(list, nullptr);
  QStringList names;
  for (int i = 0; i < list->GetSize(); ++i)
    names << list->GetAt(i)->Name();
  EXPECT_EQ(names.join(u' '), QStringLiteral("3D0 PTNUM DESC F2FFont F2FElevMarker F2FVars XBLCOLOR"));
}

// The constructor of a loaded point leaves what its setters leave, one
// after another, on a point in the same style: for every mix of elevation,
// number form, description and label settings.
TEST(SurveyPointValues, ALoadedPointsConstructorLeavesWhatItsSettersLeave) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  const CPointObject style(CFPoint(), 3, 0x123456, 0);
  const QByteArray record(288, '\x21');
  const std::optional<double> elevations[] = {std::nullopt, 12.5, 0.0};
  const QString numbers[] = {QString(), QStringLiteral("7"), QStringLiteral("123456789"),
                             QStringLiteral("1234567890"), QStringLiteral("012"), QStringLiteral("A12"),
                             QStringLiteral("-4")};
  const QString descriptions[] = {QString(), QStringLiteral("SHOT 3")};
  const QByteArray settings[] = {QByteArray(), record};
  for (const auto& z : elevations) {
    for (const QString& number : numbers) {
      for (const QString& description : descriptions) {
        for (const QByteArray& labelSettings : settings) {
          SCOPED_TRACE((number + u'|' + description).toStdString() + (z ? " z" : "") +
                       (labelSettings.isEmpty() ? "" : " settings"));
          CPointObject made(style, 1.0, 2.0, z, number, description, labelSettings, QStringLiteral("Main"),
                            QStringLiteral("MARK"));
          CPointObject set(style, 1.0, 2.0, z);
          if (!number.isEmpty())
            set.SetPointNumber(number);
          if (!description.isEmpty())
            set.SetDescription(description);
          if (!labelSettings.isEmpty())
            set.StoreLabelSettings(true, labelSettings, QStringLiteral("Main"), QStringLiteral("MARK"));
          EXPECT_EQ(made.HoldsCompactXData(), set.HoldsCompactXData());
          EXPECT_EQ(made.PointNumberText(), set.PointNumberText());
          EXPECT_EQ(made.HasLabelSettings(), set.HasLabelSettings());
          ExpectSameAnswers(made, set);
          EXPECT_EQ(StoredRecord(made), StoredRecord(set));
          // Turned into the list, item for item in the same order.
          (void)made.FindXDataMgr();
          (void)set.FindXDataMgr();
          EXPECT_EQ(StoredRecord(made), StoredRecord(set));
        }
      }
    }
  }
}

// Loaded points find the shared values of their description by the address
// of its text: points of another settings record get their own, and a new
// text (made where the last one might have lain) never answers with an old one's.
TEST(SurveyPointValues, LoadedPointsShareOnlyTheTextAndSettingsTheyHave) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  const CPointObject style(CFPoint(), 3, 0, 0);
  const QByteArray records[] = {QByteArray(288, '\x21'), QByteArray(288, '\x22')};
  std::vector<std::unique_ptr<CPointObject>> points;
  for (int round = 0; round < 300; ++round) {
    const QString description = QStringLiteral("CODE %1").arg(round % 3);
    for (const QByteArray& record : records)
      points.push_back(std::make_unique<CPointObject>(style, double(round), 0.0, std::nullopt, u"1", description,
                                                      record, QStringLiteral("Main"), QStringLiteral("MARK")));
  }
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    QString description;
    points[i]->GetDescription(description);
    EXPECT_EQ(description, QStringLiteral("CODE %1").arg(i / 2 % 3));
    int length = 0;
    const char* blob = points[i]->GetXDataBlob(QStringLiteral("F2FVars"), 0, length);
    ASSERT_EQ(length, 288);
    EXPECT_EQ(QByteArray(blob, length), records[i % 2]);
  }
}
