// The bytes a drawing of survey points stores, against a reference written
// before the points kept their values in a compact record: points made by the
// point loader, by hand, with their values set in other orders, edited,
// copied, with other extended values beside theirs; and the bytes the drawing
// gives once read back and saved again (a version without extended data
// loses the labels' settings, so the extents differ from the first save). TRELVAR_ACCEPT_GOLDEN=1 rewrites
// the reference instead (after a reviewed change).
#include "NativeDrawingSupport.h"
#include "entities/CPointObject.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/LoadedPoints.h"
#include "survey/PointFiles.h"
#include "survey/PointLabels.h"

namespace native_stored_points_test {

QString ReferencePath(const QString& name) {
  return QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/drawing/") + name;
}

void ExpectReference(const QString& name, const QByteArray& actual) {
  ASSERT_FALSE(qgetenv("TRELVAR_TEST_DATA").isEmpty()) << "TRELVAR_TEST_DATA is not set";
  QFile file(ReferencePath(name));
  if (qEnvironmentVariableIntValue("TRELVAR_ACCEPT_GOLDEN") == 1) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    ASSERT_EQ(file.write(actual), actual.size());
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing reference file " << file.fileName().toStdString();
  const QByteArray expected = file.readAll();
  qsizetype at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
    ++at;
  EXPECT_EQ(actual.size(), expected.size()) << name.toStdString();
  EXPECT_EQ(at, expected.size()) << name.toStdString() << " differs at byte " << at;
}

PointFileRecord Record(const QString& number, double x, double y, std::optional<double> z,
                       const QString& description) {
  PointFileRecord record;
  record.SetNumber(number);
  record.x = x;
  record.y = y;
  record.hasElevation = z.has_value();
  record.z = z.value_or(0.0);
  record.description = description;
  // The line the record stands for, which its label texts come from.
  record.source = PointSourceLine(QStringLiteral("%1,%2,%3,%4,%5")
                                      .arg(number, QString::number(x, 'f', 3), QString::number(y, 'f', 3),
                                           z ? QString::number(*z, 'f', 2) : QString(), description));
  record.elevationColumn = 3;
  record.descriptionColumn = 4;
  return record;
}

// Survey points made every way the program makes them, with their labels
// dynamic, plus the ways their values can end up in another order.
void FillPoints(TestDoc& target) {
  CDrawObjectArray& objects = DocumentTestAccess::Objects(target);
  FieldToFinishSettings settings;
  settings.UseDynamicLabels = 1;
  settings.ElevMarkerName = QStringLiteral("ELEVMARK");
  const std::vector<PointFileRecord> records = {
      Record(QStringLiteral("1"), 5000.0, 2000.0, 101.25, QStringLiteral("IP FOUND")),
      Record(QStringLiteral("2"), 5001.5, 2000.0, std::nullopt, QStringLiteral("TREE 12")),
      Record(QStringLiteral("A17"), 5003.0, 2001.5, 99.5, QString()),
      Record(QStringLiteral("0042"), 5004.5, 2003.0, 0.0, QStringLiteral("EP")),
      Record(QString(), 5006.0, 2004.5, 98.0, QStringLiteral("NO NUMBER")),
      Record(QStringLiteral("4000000000"), 5007.5, 2006.0, 97.0, QStringLiteral("BIG")),
  };
  CDrawObjectArray loaded;
  CreateLoadedPoints(records, objects, settings, settings.Vars, loaded);
  while (!loaded.IsEmpty())
    objects.Add(loaded.Detach(0));

  // The point command's point: a number and an elevation.
  auto made = std::make_unique<CPointObject>(10.0, 20.0, 30.0, 4, RGB(255, 255, 0), 0);
  made->SetPointNumber(QStringLiteral("900"));
  objects.Add(std::move(made));
  // The number before the elevation, and the description after the settings.
  auto late = std::make_unique<CPointObject>(CFPoint(11.0, 21.0), 4, RGB(0, 255, 0), 0);
  late->SetPointNumber(QStringLiteral("901"));
  late->Set3DVertex(0, 11.0, 21.0, 31.5);
  late->StoreCurrentLabelSettings(true);
  late->SetDescription(QStringLiteral("LATE"));
  objects.Add(std::move(late));
  // Values edited in place, settings stored twice, then taken off again.
  auto edited = std::make_unique<CPointObject>(12.0, 22.0, 32.0, 5, RGB(0, 0, 255), 0);
  edited->SetPointNumber(QStringLiteral("902"));
  edited->SetDescription(QStringLiteral("FIRST"));
  edited->StoreLabelSettings(true, settings.Vars.ToRecord(), QStringLiteral("Main"), QString());
  edited->SetDescription(QStringLiteral("SECOND"));
  edited->SetPointNumber(QStringLiteral("903"));
  edited->Set3DVertex(0, 12.5, 22.5, 33.0);
  edited->StoreLabelSettings(true, settings.Vars.ToRecord(), QStringLiteral("Main"), QStringLiteral("M2"));
  objects.Add(edited->Clone());
  edited->StoreLabelSettings(false, F2FVarsRecord{}, QString(), QString());
  objects.Add(std::move(edited));
  // Other extended values beside the point's own, before and after them.
  auto mixed = std::make_unique<CPointObject>(13.0, 23.0, 33.0, 4, RGB(9, 9, 9), 0);
  mixed->SetColorByLayer(true);
  mixed->SetPointNumber(QStringLiteral("904"));
  mixed->StoreCurrentLabelSettings(true);
  mixed->SetXDataString(QStringLiteral("NOTE"), 0, QStringLiteral("after"));
  objects.Add(std::move(mixed));
  // A number kept only as an integer (older records), and one named in lower case.
  auto older = std::make_unique<CPointObject>(CFPoint(14.0, 24.0), 4, RGB(1, 2, 3), 0);
  older->SetXDataInt(QStringLiteral("PTNUM"), 0, 905);
  objects.Add(std::move(older));
  auto lower = std::make_unique<CPointObject>(CFPoint(15.0, 25.0), 4, RGB(1, 2, 3), 0);
  lower->SetXDataString(QStringLiteral("ptnum"), 0, QStringLiteral("906"));
  lower->SetDescription(QStringLiteral("LOWER"));
  objects.Add(std::move(lower));
  // An empty number and description, and a point with nothing at all.
  auto empty = std::make_unique<CPointObject>(16.0, 26.0, 0.0, 4, RGB(1, 2, 3), 0);
  empty->SetPointNumber(QString());
  empty->SetDescription(QString());
  objects.Add(std::move(empty));
  objects.Add(std::make_unique<CPointObject>(CFPoint(17.0, 27.0), 4, RGB(1, 2, 3), 0));
  // A moved copy of a loaded point.
  std::unique_ptr<CDrawObject> moved = objects[0]->Clone();
  CFTransform shift;
  shift.TranslateXY(-4990.0, -1990.0);
  moved->Move(shift);
  objects.Add(std::move(moved));
  target.InvalidateExtents();
}

class NativeStoredPointsTest : public NativeFileFixture {
protected:
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
};

}  // namespace native_stored_points_test

using native_stored_points_test::NativeStoredPointsTest;

TEST_F(NativeStoredPointsTest, SurveyPointsStoreTheReferenceBytesAndKeepThemWhenReadBack) {
  native_stored_points_test::FillPoints(m_doc);
  for (int version : {3, 11}) {
    SCOPED_TRACE(version);
    const QString name = QStringLiteral("survey-points-v%1.zqd").arg(version);
    ASSERT_TRUE(m_doc.SaveDrawingFile(Path(name), false, version));
    m_doc.ReleaseSessionLock(Path(name));
    native_stored_points_test::ExpectReference(name, FileBytes(Path(name)));

    TestDoc again;
    m_context.SetCurrentDocument(&again);
    ASSERT_TRUE(again.OpenDrawingFile(Path(name)));
    const QString resaved = Path(QStringLiteral("resaved-v%1.zqd").arg(version));
    ASSERT_TRUE(again.SaveDrawingFile(resaved, false, version));
    again.ReleaseSessionLock(resaved);
    again.ReleaseSessionLock(Path(name));
    m_context.SetCurrentDocument(&m_doc);
    native_stored_points_test::ExpectReference(QStringLiteral("survey-points-v%1-resaved.zqd").arg(version),
                                               FileBytes(resaved));
  }
}
