// Tests of the object type names and the contour descriptions.
#include "util/ObjectTypeNames.h"

#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QHash>

#include <functional>

namespace {

// A drawing object reduced to what the names read.
class FakeObject : public CNameableObject {
public:
  // The kind names belong to the kind table (tests/entities/EntityKindsTest.cpp);
  // here a fake kind carries the name its code has there.
  explicit FakeObject(int typeCode, bool polyline = false) : m_typeCode(typeCode), m_polyline(polyline) {}

  FakeObject& WithInt(const char* name, int value) {
    m_ints.insert(QString::fromLatin1(name), value);
    return *this;
  }
  FakeObject& WithDouble(const char* name, double value) {
    m_doubles.insert(QString::fromLatin1(name), value);
    return *this;
  }

  int GetTypeCode() const override { return m_typeCode; }
  const char* GetKindName() const override {
    switch (m_typeCode) {
      case 2: return "Line";
      case 6: return "Curve";
      default: return "";
    }
  }
  bool IsPolylineType() const override { return m_polyline; }
  int GetXDataInt(const QString& name) const override { return m_ints.value(name, 0); }
  double GetXDataDouble(const QString& name) const override { return m_doubles.value(name, 0.0); }

private:
  int m_typeCode;
  bool m_polyline;
  QHash<QString, int> m_ints;
  QHash<QString, double> m_doubles;
};

constexpr int kCurve = 6;

class DistanceFormatterScope {
public:
  explicit DistanceFormatterScope(FormatDistanceFn fn) : m_previous(SetDistanceFormatter(std::move(fn))) {}
  ~DistanceFormatterScope() { SetDistanceFormatter(std::move(m_previous)); }

private:
  FormatDistanceFn m_previous;
};

}  // namespace

TEST(ObjectTypeNamesTest, SurveyingMarks) {
  const struct {
    const char* expected;
    FakeObject object;
  } cases[] = {
      {"Curve [Contour] [Breakline]", FakeObject(kCurve).WithInt("ISCTR", 1).WithInt("BREAKLINE", 1)},
      {"Polyline [Contour] [Breakline]",
       FakeObject(kCurve, true).WithInt("ISCTR", 1).WithInt("BREAKLINE", 1)},
      {"Line [Border]", FakeObject(2).WithInt("TINBORD", 1)},
      // A breakline mark hides the border mark.
      {"Line [Breakline]", FakeObject(2).WithInt("TINBORD", 1).WithInt("BREAKLINE", 1)},
      // A surface triangle is named a polyline whatever its curve type, and is no contour.
      {"Polyline [Surface]", FakeObject(kCurve).WithInt("SURFTRI", 1).WithInt("ISCTR", 1)},
      // Only the value 1 marks.
      {"Curve", FakeObject(kCurve).WithInt("ISCTR", 2).WithInt("BREAKLINE", -1)},
      // Contour and surface marks belong to complex curves only.
      {"Line", FakeObject(2).WithInt("ISCTR", 1).WithInt("SURFTRI", 1)},
      {" [Breakline]", FakeObject(25).WithInt("BREAKLINE", 1)},
      {" [Border]", FakeObject(40).WithInt("TINBORD", 1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetObjectTypeName(&c.object), QString::fromLatin1(c.expected));
}

TEST(ObjectTypeNamesTest, ContourDescriptions) {
  std::vector<double> levels;
  DistanceFormatterScope scope([&levels](double length, int s1, int s2, int s3) {
    levels.push_back(length);
    EXPECT_EQ(s1, 1);
    EXPECT_EQ(s2, 1);
    EXPECT_EQ(s3, 0);
    return QStringLiteral("%1'").arg(length / 12.0);
  });
  const struct {
    const char* expected;
    FakeObject object;
  } cases[] = {
      {"Curve [Contour/10'  Tension=5.000]",
       FakeObject(kCurve).WithInt("ISCTR", 1).WithDouble("CTRLEVEL", 120).WithDouble("TENSION", 12)},
      {"Curve [Contour/10'  Tension=1.000]",
       FakeObject(kCurve).WithInt("ISCTR", 1).WithDouble("CTRLEVEL", 120).WithDouble("TENSION", 1)},
      {"Curve [Contour/10'  Tension=10.000]",
       FakeObject(kCurve).WithInt("ISCTR", 1).WithDouble("CTRLEVEL", 120).WithDouble("TENSION", 10)},
      {"Curve [Contour/10'  Tension=2.346]",
       FakeObject(kCurve).WithInt("ISCTR", 1).WithDouble("CTRLEVEL", 120).WithDouble("TENSION", 2.3456)},
      // No stored tension reads as 0, outside 1 to 10.
      {"Curve [Contour/1'  Tension=5.000]",
       FakeObject(kCurve).WithInt("ISCTR", 1).WithDouble("CTRLEVEL", 12)},
      {"Polyline [Contour/-2']",
       FakeObject(kCurve, true).WithInt("ISCTR", 1).WithDouble("CTRLEVEL", -24).WithDouble("TENSION", 3)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetContourDescription(c.object), QString::fromLatin1(c.expected));
  EXPECT_EQ(levels.size(), std::size(cases));

  // Not contours: the level is never formatted.
  levels.clear();
  EXPECT_EQ(GetContourDescription(FakeObject(kCurve).WithDouble("CTRLEVEL", 12)), QString());
  EXPECT_EQ(GetContourDescription(FakeObject(2).WithInt("ISCTR", 1)), QString());
  EXPECT_TRUE(levels.empty());
}
