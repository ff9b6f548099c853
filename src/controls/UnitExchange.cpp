// The data exchange of unit values.
#include "controls/UnitExchange.h"

#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "controls/CDialogEx.h"
#include "controls/CEditEx.h"
#include "drawing/EntryTexts.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/ScalarMath.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kLengthChars = 512;
constexpr int kOtherChars = 80;

bool IsNotSet(double value) {
  return !IsSetDouble(value);
}

QString ReadText(QWidget* control, int limit) {
  QString text;
  if (auto* line = qobject_cast<QLineEdit*>(control))
    text = line->text();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
    text = plain->toPlainText();
  else if (auto* rich = qobject_cast<QTextEdit*>(control))
    text = rich->toPlainText();
  else if (auto* label = qobject_cast<QLabel*>(control))
    text = label->text();
  return text.left(limit - 1);
}

void WriteText(QWidget* control, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(control))
    line->setText(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
    plain->setPlainText(text);
  else if (auto* rich = qobject_cast<QTextEdit*>(control))
    rich->setPlainText(text);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(text);
}

Settings& Config() {
  return *GetSettingValues();
}

// Degrees from an angle entry: degree-minute-second forms, else a formula.
bool ReadDegrees(const QString& text, double& degrees) {
  AngleEntryMode mode;
  mode.dddmmssSetting = GetDddMmssEntrySetting();
  mode.dddmmss = mode.dddmmssSetting;
  return ReadAngleField(text, degrees, mode);
}

// Degrees in the configured angle style with the places; 248 shown as the degree sign.
QString DegreesText(double degrees, int decimals) {
  CTemp::Saver<int> places(&Config().DecimalValue);
  if (decimals >= 0)
    Config().DecimalValue = decimals;
  QString text = AngleToText(degrees, true);
  text.replace(QChar(248), QChar(176));
  return text;
}

void ReadAngle(CDataExchange& dx, int id, double& value) {
  const QString text = ReadText(dx.PrepareCtrl(id), kOtherChars);
  double degrees = 0.0;
  if (!text.isEmpty() && ReadDegrees(text, degrees))
    value = degrees / kDegreesPerRadian;
}

// The formula evaluator's value of a text; 0 when it reads as nothing.
double Evaluate(const QString& text) {
  QString expression = text;
  double value = 0.0;
  return EvaluateValueText(expression, value) ? value : 0.0;
}

QString FixedText(double value, int places) {
  return QString::asprintf("%1.*f", places, value);
}

}  // namespace

QWidget* CDataExchange::PrepareCtrl(int id) const {
  QWidget* control = dialog.Item(id);
  if (!control)
    throw std::invalid_argument("no control with this id");
  return control;
}

void StripFeetMark(QString& text) {
  if (Config().Unit == 2 && text.contains(QLatin1Char('\'')) && !text.contains(QLatin1Char('"')))
    text.remove(QLatin1Char('\''));
}

void DDX_Distance(CDataExchange& dx, int id, double& value, bool unitMark) {
  Settings& configuration = Config();
  CTemp::Saver<int> mode(&configuration.DecimalMode);
  CTemp::Saver<int> places(&configuration.DecimalValue);
  if (configuration.KeepDialogValuesDecimal) {
    configuration.DecimalMode = 1;
    configuration.DecimalValue = 6;
  }
  QWidget* control = dx.PrepareCtrl(id);
  if (dx.m_saveAndValidate) {
    QString text = ReadText(control, kLengthChars);
    if (text.isEmpty())
      return;
    StripFeetMark(text);
    value = ParseDistance(text);
    return;
  }
  CTemp::Saver<int> fraction(&configuration.FractionalValue);
  CTemp::Saver<int> zeros(&configuration.LeadingZeros);
  CTemp::Saver<int> dash(&configuration.ShowDash);
  CTemp::Saver<int> units(&configuration.ShowUnits);
  configuration.FractionalValue = 64;
  configuration.LeadingZeros = 1;
  configuration.ShowDash = 0;
  configuration.ShowUnits = 1;
  const int shown = configuration.DecimalValue > 2 ? configuration.DecimalValue : 2;
  WriteText(control, IsNotSet(value) ? QString() : DistanceToTextPrec(value, shown, unitMark));
}

void DDX_DistanceDecimals(CDataExchange& dx, int id, double& value, int decimals) {
  CTemp::Saver<int> places(&Config().DecimalValue);
  Config().DecimalValue = decimals < 0 ? 2 : decimals > 16 ? 6 : decimals;
  DDX_Distance(dx, id, value, false);
}

void DDX_Distance2(CDataExchange& dx, int id, double& value) {
  CTemp::Saver<int> places(&Config().DecimalValue);
  Config().DecimalValue = 2;
  DDX_Distance(dx, id, value, true);
}

void DDX_Distance5(CDataExchange& dx, int id, double& value) {
  CTemp::Saver<int> mode(&Config().DecimalMode);
  CTemp::Saver<int> places(&Config().DecimalValue);
  Config().DecimalMode = 1;
  Config().DecimalValue = 5;
  DDX_Distance(dx, id, value, true);
}

void DDX_DistanceMinDecimals(CDataExchange& dx, int id, double& value, int decimals) {
  CTemp::Saver<int> mode(&Config().DecimalMode);
  CTemp::Saver<int> places(&Config().DecimalValue);
  Config().DecimalMode = 1;
  Config().DecimalValue = std::max(Config().DecimalValue, decimals);
  DDX_Distance(dx, id, value, true);
}

void DDX_SmallDistance(CDataExchange& dx, int id, double& value) {
  CTemp::Saver<int> unit(&Config().Unit);
  CTemp::Saver<int> places(&Config().DecimalValue);
  Config().Unit = IsMetricUnitCode(Config().Unit) ? 4 : 1;
  Config().DecimalValue = 1;
  DDX_Distance(dx, id, value, true);
}

void DDX_DistanceInches(CDataExchange& dx, int id, double& value) {
  CTemp::Saver<int> unit(&Config().Unit);
  Config().Unit = 1;
  DDX_Distance(dx, id, value, true);
}

void DDX_LargeDistance(CDataExchange& dx, int id, double& value) {
  CTemp::Saver<int> unit(&Config().Unit);
  CTemp::Saver<int> places(&Config().DecimalValue);
  Config().Unit = IsMetricUnitCode(Config().Unit) ? 5 : 2;
  Config().DecimalValue = 1;
  DDX_Distance(dx, id, value, true);
}

void DDX_MmOrInch(CDataExchange& dx, int id, double& value) {
  QWidget* control = dx.PrepareCtrl(id);
  if (dx.m_saveAndValidate) {
    QString text = ReadText(control, kLengthChars);
    if (text.isEmpty())
      return;
    StripFeetMark(text);
    value = ParseDistance(text);
    return;
  }
  Settings& configuration = Config();
  CTemp::Saver<int> unit(&configuration.Unit);
  CTemp::Saver<int> mode(&configuration.DecimalMode);
  configuration.Unit = IsMetricUnitCode(configuration.Unit) ? 3 : 1;
  configuration.DecimalMode = 1;
  WriteText(control, DistanceToTextPrec(value, 2, false));
}

void DDX_Angle(CDataExchange& dx, int id, double& value, int decimals) {
  if (dx.m_saveAndValidate) {
    ReadAngle(dx, id, value);
    return;
  }
  QWidget* control = dx.PrepareCtrl(id);
  if (IsNotSet(value)) {
    WriteText(control, QString());
    return;
  }
  double degrees = WithoutManyTurns(value * kDegreesPerRadian, 360.0);
  while (degrees >= 360.0)
    degrees -= 360.0;
  while (degrees < 0.0)
    degrees += 360.0;
  WriteText(control, DegreesText(degrees, decimals));
}

void DDX_AngleUnwrapped(CDataExchange& dx, int id, double& value, int decimals) {
  if (dx.m_saveAndValidate) {
    ReadAngle(dx, id, value);
    return;
  }
  WriteText(dx.PrepareCtrl(id),
            IsNotSet(value) ? QString() : DegreesText(value * kDegreesPerRadian, decimals));
}

void DDX_AngleOfPair(CDataExchange& dx, int id, double& first, double& second, bool useSecond) {
  double& value = useSecond ? second : first;
  if (dx.m_saveAndValidate) {
    ReadAngle(dx, id, value);
    return;
  }
  double degrees = WithoutManyTurns(value * kDegreesPerRadian, 360.0);
  while (degrees >= 360.0)
    degrees -= 360.0;
  WriteText(dx.PrepareCtrl(id), DegreesText(degrees, -1));
}

void DDX_BearingAngle(CDataExchange& dx, int id, double& value) {
  QWidget* control = dx.PrepareCtrl(id);
  const bool gons = Config().BearingAngleEntry == 1;
  if (dx.m_saveAndValidate) {
    const QString text = ReadText(control, kOtherChars);
    double degrees = 0.0;
    if (!text.isEmpty() && ReadDegrees(text, degrees))
      value = (gons ? degrees * 0.9 : degrees) / kDegreesPerRadian;
    return;
  }
  constexpr double kTurn = 2.0 * std::numbers::pi;
  while (value >= kTurn)
    value -= kTurn;
  const double degrees = value * kDegreesPerRadian;
  WriteText(control, gons ? QString::asprintf("%1.4fg", degrees * 10.0 / 9.0) : DegreesText(degrees, -1));
}

void DDX_NonZeroNumber(CDataExchange& dx, int id, double& value) {
  QWidget* control = dx.PrepareCtrl(id);
  if (dx.m_saveAndValidate) {
    if (const double read = Evaluate(ReadText(control, kOtherChars)); read != 0.0)
      value = read;
    return;
  }
  if (value == 0.0 || IsNotSet(value))
    return;
  const int places = Config().DecimalValue > 1 ? Config().DecimalValue : 2;
  WriteText(control, FixedText(value, places));
}

void DDX_NonZeroDouble(CDataExchange& dx, int id, double& value) {
  QWidget* control = dx.PrepareCtrl(id);
  if (dx.m_saveAndValidate) {
    if (const double read = std::atof(ReadText(control, kOtherChars).toLatin1().constData()); read != 0.0)
      value = read;
    return;
  }
  DDX_NonZeroNumber(dx, id, value);
}

void DDX_PreciseDouble(CDataExchange& dx, int id, double& value) {
  QWidget* control = dx.PrepareCtrl(id);
  if (dx.m_saveAndValidate) {
    if (const double read = std::atof(ReadText(control, kOtherChars).toLatin1().constData()); read != 0.0)
      value = read;
    return;
  }
  if (value != 0.0 && !IsNotSet(value))
    WriteText(control, FixedText(value, 15));
}

void DDX_Percent(CDataExchange& dx, int id, double& value) {
  QWidget* control = dx.PrepareCtrl(id);
  if (dx.m_saveAndValidate) {
    QString text = ReadText(control, kOtherChars);
    text.remove(QLatin1Char('%'));
    value = Evaluate(text) / 100.0;
    return;
  }
  WriteText(control, IsNotSet(value) ? QString() : FixedText(value * 100.0, 2) + QLatin1Char('%'));
}

void DDX_PositiveIntOrBlank(CDataExchange& dx, int id, int& value) {
  QWidget* control = dx.PrepareCtrl(id);
  if (dx.m_saveAndValidate) {
    const QString text = ReadText(control, kOtherChars);
    value = text.isEmpty() ? -1 : std::atoi(text.toLatin1().constData());
    return;
  }
  WriteText(control, value > 0 ? QString::number(value) : QString());
}

void DDX_IntOrBlank(CDataExchange& dx, int id, int& value) {
  QWidget* control = dx.PrepareCtrl(id);
  if (dx.m_saveAndValidate) {
    if (const QString text = ReadText(control, kOtherChars); !text.isEmpty())
      value = std::atoi(text.toLatin1().constData());
    return;
  }
  WriteText(control, value >= 0 ? QString::number(value) : QString());
}

void DDX_ControlText(CDataExchange& dx, int id, QLineEdit*& control, QString& text) {
  if (!control)
    control = qobject_cast<QLineEdit*>(dx.PrepareCtrl(id));
  if (!control)
    throw std::invalid_argument("not an edit");
  if (dx.m_saveAndValidate)
    text = control->text();
  else
    control->setText(text);
}

void DDX_MultiLineText(CDataExchange& dx, int id, QString& text) {
  QWidget* control = dx.PrepareCtrl(id);
  // The controls hold line feeds; the program's texts carry "\r" alone.
  if (dx.m_saveAndValidate) {
    text = ReadText(control, 1 << 30);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return;
  }
  WriteText(control, text == QStringLiteral("--------")
                         ? QString()
                         : QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void DDX_ListSelection(CDataExchange& dx, int id, QStringList& texts) {
  auto* list = qobject_cast<QListWidget*>(dx.PrepareCtrl(id));
  if (!list)
    throw std::invalid_argument("not a list box");
  if (dx.m_saveAndValidate) {
    texts.clear();
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->isSelected())
        texts << list->item(row)->text();
    }
    return;
  }
  list->clear();
  list->addItems(texts);
}

namespace {

CEditEx* WheelEdit(CDataExchange& dx, int id, CEditEx*& edit) {
  if (!edit)
    edit = qobject_cast<CEditEx*>(dx.PrepareCtrl(id));
  if (!edit)
    throw std::invalid_argument("not an edit of the program");
  return edit;
}

template <class Bind>
void BindOnce(CDataExchange& dx, int id, CEditEx*& edit, Bind bind) {
  CEditEx* control = WheelEdit(dx, id, edit);
  if (control->IsSubclassed())
    return;
  control->MarkSubclassed();
  bind(*control);
}

}  // namespace

void DDX_WheelAngle(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step) {
  BindOnce(dx, id, edit, [&](CEditEx& e) { e.BindAngle(&value, step); });
}

void DDX_WheelAngleClamped(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step) {
  BindOnce(dx, id, edit, [&](CEditEx& e) { e.BindAngleClamped(&value, step); });
}

void DDX_WheelDistance(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step) {
  BindOnce(dx, id, edit, [&](CEditEx& e) { e.BindDistance(&value, step); });
}

void DDX_WheelDistanceAlt(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step) {
  BindOnce(dx, id, edit, [&](CEditEx& e) { e.BindDistanceAlt(&value, step); });
}

void DDX_WheelDouble(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step) {
  BindOnce(dx, id, edit, [&](CEditEx& e) { e.BindDouble(&value, step); });
}

void DDX_WheelInt(CDataExchange& dx, int id, CEditEx*& edit, int& value, int step, int minimum, int maximum) {
  CEditEx* control = WheelEdit(dx, id, edit);
  control->MarkSubclassed();
  control->BindInt(&value, step, minimum, maximum);
}
