// Moving the program's kinds of values between a dialog's controls and its
// members: lengths in the display unit, angles in degrees or gons, percents,
// formula numbers, blank-able integers, multi-line texts, list selections,
// and edits bound to the variables the mouse wheel steps. Every setting
// changed for one exchange is back when the routine returns.
#pragma once

#include <QString>
#include <QStringList>

class CDialogEx;
class CEditEx;
class QLineEdit;
class QWidget;

// One exchange: save (controls to members) or not (members to controls).
struct CDataExchange {
  CDialogEx& dialog;
  bool m_saveAndValidate = false;
  // The control with the id; throws std::invalid_argument when the dialog has none.
  [[nodiscard]] QWidget* PrepareCtrl(int id) const;
};

// -99999: a value that is not set (shown as an empty control).
inline constexpr double kNotSetValue = -99999.0;

// With the unit in feet, a text with a feet mark and no inch mark loses its
// feet marks (the number is feet already).
void StripFeetMark(QString& text);

void DDX_Distance(CDataExchange& dx, int id, double& value, bool unitMark);
void DDX_DistanceDecimals(CDataExchange& dx, int id, double& value, int decimals);
void DDX_Distance2(CDataExchange& dx, int id, double& value);
void DDX_Distance5(CDataExchange& dx, int id, double& value);
void DDX_DistanceMinDecimals(CDataExchange& dx, int id, double& value, int decimals);
void DDX_SmallDistance(CDataExchange& dx, int id, double& value);
void DDX_DistanceInches(CDataExchange& dx, int id, double& value);
void DDX_LargeDistance(CDataExchange& dx, int id, double& value);
void DDX_MmOrInch(CDataExchange& dx, int id, double& value);
// Radians shown in degrees, written within 0 to 360; decimals below 0 take DecimalValue.
void DDX_Angle(CDataExchange& dx, int id, double& value, int decimals);
void DDX_AngleUnwrapped(CDataExchange& dx, int id, double& value, int decimals);
void DDX_AngleOfPair(CDataExchange& dx, int id, double& first, double& second, bool useSecond);
// Radians; in gons while BearingAngleEntry is 1.
void DDX_BearingAngle(CDataExchange& dx, int id, double& value);
void DDX_NonZeroNumber(CDataExchange& dx, int id, double& value);
void DDX_NonZeroDouble(CDataExchange& dx, int id, double& value);
void DDX_PreciseDouble(CDataExchange& dx, int id, double& value);
// A fraction shown as a percent.
void DDX_Percent(CDataExchange& dx, int id, double& value);
void DDX_PositiveIntOrBlank(CDataExchange& dx, int id, int& value);
void DDX_IntOrBlank(CDataExchange& dx, int id, int& value);
// The edit with the id into control (once), then its text exchanged as it stands.
void DDX_ControlText(CDataExchange& dx, int id, QLineEdit*& control, QString& text);
void DDX_MultiLineText(CDataExchange& dx, int id, QString& text);
// The selected texts of a list, in list order; writing fills the list.
void DDX_ListSelection(CDataExchange& dx, int id, QStringList& texts);
// Wheel bindings: the edit is bound on the first exchange only (the value
// itself goes through one of the routines above).
void DDX_WheelAngle(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step);
void DDX_WheelAngleClamped(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step);
void DDX_WheelDistance(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step);
void DDX_WheelDistanceAlt(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step);
void DDX_WheelDouble(CDataExchange& dx, int id, CEditEx*& edit, double& value, double step);
void DDX_WheelInt(CDataExchange& dx, int id, CEditEx*& edit, int& value, int step, int minimum, int maximum);
