// Small services of the settings store: background and rubber-band colours,
// the DWG conversion logs, the prompt cursor offset, the
// timed load of the administrator's file and angle texts for dialogs.
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/DataFolders.h"
#include "config/Palette.h"
#include "config/ValueText.h"
#include "util/PathHelpers.h"

#include <QSaveFile>

void CConfiguration::SetBackgroundColor(COLORREF rgb) {
  BackgroundColor = rgb;
  SetMacroLastValue(RGBToColorIndex(rgb));
}

void SetCursorColor(Settings& settings, COLORREF rgb) {
  settings.CursorColor = rgb;
  settings.SetModifiedFlag();
  SetMacroLastValue(RGBToColorIndex(rgb));
}

COLORREF CConfiguration::SetRubberbandColorNumber(int number) {
  if (number == 0 || number == 15)
    number = 9;
  RubberbandColor = ColorIndexToRGB(number);
  return RubberbandColor;
}

void CConfiguration::ApplyPromptCursorOffset() {
  int offset = PromptCursorOffset;
  if (PromptFont == QStringLiteral("Verdana"))
    offset -= 1;
  else if (PromptFont != QStringLiteral("System Default") && PromptFont != QStringLiteral("Courier") &&
           PromptFont != QStringLiteral("Courier New") && PromptFont != QStringLiteral("Terminal"))
    offset -= 3;
  GetConfigServices().SetPromptCursorOffset(offset);
}

QString CConfiguration::AngleToDialogText(QString& text, double angle, int decimals) {
  const int saved = DecimalValue;
  DecimalValue = decimals;
  text = GetConfigServices().AngleToText(angle, 1);
  DecimalValue = saved;
  text.replace(QChar(248), QChar(176));
  return text;
}

QString ConversionLogPath(const QString& fileName) {
  QString path = NativePathFromStored(fileName);
  CompleteFilePath(GetConfiguration()->GetDataFolder(), path, QStringLiteral(".log"));
  return path;
}

bool WriteConversionLog(const QString& fileName, const QString& drawingName, const QString& text) {
  QSaveFile file(ConversionLogPath(fileName));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered))
    return false;
  const QByteArray bytes = (QStringLiteral("File: ") + drawingName + QLatin1Char('\n') + text).toLocal8Bit();
  return file.write(bytes) == bytes.size() && file.commit();
}

void ScheduleAdminConfigLoad() {
  constexpr int kAdminConfigurationTimer = 33;
  if (GetConfiguration()->LoadAdminCFG)
    GetConfigServices().StartFrameTimer(kAdminConfigurationTimer, 1000);
}
