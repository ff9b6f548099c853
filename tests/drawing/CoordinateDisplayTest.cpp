// The cursor's coordinate read-out in cartesian and polar form against each reference.
#include "drawing/CoordinateDisplay.h"

#include "drawing/UnitSettingsScope.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace {

// Formats one cursor point, (5, 7), against three references and compares the whole text. The
// fixture supplies the last point (2, 3) through a replaceable source and the base point (1, 1)
// through the settings. Whether the surveying commands are shown is read from a stored value under
// this key, so the fixture saves that value first and writes it back at the end.
const QString kSurveyKey = QStringLiteral("Tessaline\\Show Commands");

class CoordinateDisplayTest : public ::testing::Test {
protected:
  CoordinateDisplayTest()
      : m_previous(SetLastPointSource([] { return CFPoint(2.0, 3.0); })), m_survey(ReadRegKeyInt(kSurveyKey)) {
    m_settings.c.BasepointX = 1.0;
    m_settings.c.BasepointY = 1.0;
  }
  ~CoordinateDisplayTest() override {
    SetLastPointSource(m_previous);
    WriteRegKeyInt(kSurveyKey, m_survey);
  }

  UnitSettingsScope m_settings;
  LastPointSource m_previous;
  int m_survey;
};

TEST_F(CoordinateDisplayTest, CartesianAndPolarAgainstEachReference) {
  struct Case {
    int cartesian;
    int reference;  // 0 last point, 1 absolute, 2 base point
    int northEast;
    int survey;  // surveying commands shown
    int angleStyle;
    const char* text;
  };
  // The offsets are (3, 4) from the last point, (5, 7) from the origin and (4, 6) from the base
  // point, giving distances 5.00, 8.60 and 7.21. The last angle is 56 degrees 18 minutes 35.76
  // seconds: style 0 cuts the seconds to 35, style 2 rounds them to 36.
  const Case cases[] = {
      {1, 0, 0, 0, 1, "dX 3.00 dY 4.00"},
      {1, 1, 0, 0, 1, "X 5.00 Y 7.00"},
      {1, 1, 1, 1, 1, "N 7.00 E 5.00"},
      {1, 1, 1, 0, 1, "X 5.00 Y 7.00"},  // north-east order only with the surveying commands
      {1, 2, 0, 0, 1, "bX 4.00 bY 6.00"},
      {0, 0, 0, 0, 1, "r 5.00\" < 53.13@"},
      {0, 1, 0, 0, 1, "  8.60\" < 54.46@"},
      {0, 2, 0, 0, 0, "b 7.21\" < 56:18:35"},
      {0, 2, 0, 0, 2, "b 7.21\" < 56@18'36\""},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.text);
    CConfiguration& c = m_settings.c;
    c.DisplayCoordCartesian = item.cartesian;
    c.DisplayCoordMode = item.reference;
    c.DisplayCoordNorthingEasting = item.northEast;
    c.AngularDegree = item.angleStyle;
    WriteRegKeyInt(kSurveyKey, item.survey);
    const QString expected = QString::fromLatin1(item.text).replace(QLatin1Char('@'), QChar(176));
    EXPECT_EQ(c.FormatCoordinateDisplay(CFPoint(5.0, 7.0)), expected);
    // The polar texts carry an inch mark, yet ShowUnits has to read 0 after the call.
    EXPECT_EQ(c.ShowUnits, 0);
  }
}

TEST_F(CoordinateDisplayTest, WithoutViewMeasuresFromOrigin) {
  // The returned source can be dropped here, because the constructor already holds the one that
  // the destructor puts back.
  SetLastPointSource(nullptr);
  m_settings.c.DisplayCoordMode = 0;
  EXPECT_EQ(GetViewLastPoint(), CFPoint());
  EXPECT_EQ(m_settings.c.FormatCoordinateDisplay(CFPoint(-1.5, 2.0)), QStringLiteral("dX -1.50 dY 2.00"));
}

}  // namespace
