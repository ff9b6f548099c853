#include "entities/TextLineToMText.h"

#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CMText.h"
#include "entities/CMTextGen.h"
#include "entities/CTextLine.h"

#include <algorithm>

namespace {

// Sizes below this make no box.
constexpr double kLeastHeight = 0.001;

}  // namespace

std::unique_ptr<CMText> TextLineToMText(const CTextLine& line) {
  QString text = line.GetText();
  // The editing engine breaks a line at character 2.
  text.replace(QStringLiteral("\r\n"), QString(QChar(2)));
  text.replace(QLatin1Char('\n'), QChar(2));
  if (text.isEmpty())
    return nullptr;
  Settings* settings = GetSettingValues();
  if (settings == nullptr)
    return nullptr;
  // The engine types with the current text settings: this line's for the moment.
  CTemp::Saver<CTextSettings> current(&settings->TextSettingsRecord);
  CTextSettings record = line.GetSettings();
  record.Layer = line.GetLayer();
  const double angle = record.Angle;
  record.Angle = 0.0;
  settings->TextSettingsRecord = record;
  CMTextGen engine;
  engine.SetJustification(record.Justification);
  engine.SetMaskSwitch(0);
  // Rows break only inside a box: one wide enough for the whole text on one row,
  // centred on the insertion point for 'C', starting at it for 'L', ending at it
  // for 'R', with the first row on it.
  const CFPoint at = line.Vertex(0);
  const double height = std::max(record.CharSize.cy, kLeastHeight);
  const double width =
      (text.size() + 2) * std::max(record.CharSize.cx, kLeastHeight) * (1.0 + std::max(record.CharSpacing, 0.0)) +
      record.SpaceWidth * text.size();
  const int rows = int(text.count(QChar(2))) + 1;
  const double depth = (rows + 1) * height * std::max(record.LineSpacing, 1.0);
  const double left = record.Justification == 'C' ? at.x - width / 2.0
                      : record.Justification == 'R' ? at.x - width
                                                    : at.x;
  engine.SetBoxFromCorners(CFPoint(left, at.y + height), CFPoint(left + width, at.y + height - depth));
  // Typed, not pasted: each row is aligned as it grows.
  for (const QChar character : text)
    engine.TypeChar(character);
  std::unique_ptr<CMText> result = engine.CreateText(line.GetLayer());
  if (result != nullptr && angle != 0.0)
    result->SetAngle(angle);
  return result;
}
