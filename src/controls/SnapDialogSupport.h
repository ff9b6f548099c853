// What the snap settings dialogs share: controls with their dialog ids,
// number fields read with C-locale rules, and saving into the default
// configuration file as well as the running one.
#pragma once

#include <QString>

#include <functional>

class CConfiguration;
class CDialogEx;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace SnapDialogs {

QCheckBox* AddCheck(CDialogEx& dialog, QGridLayout& grid, int row, int id, const QString& text);
QRadioButton* AddRadio(CDialogEx& dialog, QGridLayout& grid, int row, int id, const QString& text);
// A label and an edit on one row.
QLineEdit* AddEdit(CDialogEx& dialog, QGridLayout& grid, int row, int id, const QString& label);

// A number as the field shows it (up to 10 decimals, no trailing zeros).
QString NumberText(double value);
// A finite number, nothing else around it but blanks.
bool ReadNumber(const QString& text, double& value);

// The parent for a modal settings dialog run from a command.
QWidget* DialogParent();

// Writes the dialog's values (save) into the running configuration and into
// the default configuration file; false when that file could not be written.
bool SaveDialogSettingsAsDefault(const std::function<void(CConfiguration&)>& save);

}  // namespace SnapDialogs
