/*
 * Maps the digit keys to pairs of top and bottom label formats, names the pair in force, and turns
 * a reference direction into an azimuth from a base angle.
 */
#include "survey/BearingSettings.h"

#include "config/Settings.h"
#include "geometry/GeomConstants.h"

#include <array>

namespace {

// The codes are those FormatLabelPart reads.
struct LabelFormatPair {
  int top;
  int bottom;
  const char* name;
};
// Digits 1 to 9 in order.
constexpr std::array<LabelFormatPair, 9> kLabelFormatPairs{{{1, 0, "Bear-Dist/"},
                                                            {2, 0, "Dist/"},
                                                            {3, 0, "Bear/"},
                                                            {3, 2, "Bear/Dist"},
                                                            {2, 3, "Dist/Bear"},
                                                            {0, 1, "/Bear-Dist"},
                                                            {0, 2, "/Dist"},
                                                            {0, 3, "/Bear"},
                                                            {4, 0, "Bear<split>Dist"}}};

}  // namespace

void SetLabelFormatByKey(QChar key) {
  if (key < u'1' || key > u'9')
    return;
  // The key's place in the table is its digit less one: '4' picks entry 3, bearing over distance.
  const LabelFormatPair& pair = kLabelFormatPairs[size_t(key.unicode() - u'1')];
  Settings& settings = *GetSettingValues();
  settings.BearingTopLabelFormat = pair.top;
  settings.BearingBottomLabelFormat = pair.bottom;
}

QString GetBearingLabelFormatName() {
  const Settings& settings = *GetSettingValues();
  for (const LabelFormatPair& pair : kLabelFormatPairs) {
    if (pair.top == settings.BearingTopLabelFormat && pair.bottom == settings.BearingBottomLabelFormat)
      return QString::fromLatin1(pair.name);
  }
  // Pairs outside the table, such as 0 and 0, have no name.
  return {};
}

// One correction each way is enough while both angles lie in [0, 2 pi). Clockwise with reference 0
// and base pi/2, d goes from -pi/2 to 5 pi/2 and ends at pi/2.
double ReferenceAzimuth(double reference, double base, bool counterClockwise) {
  double d = reference - base;
  if (!counterClockwise)
    d = 2.0 * kPi - d;
  if (d < 0.0)
    d += 2.0 * kPi;
  if (d >= 2.0 * kPi)
    d -= 2.0 * kPi;
  return d;
}
