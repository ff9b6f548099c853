// Controls, number fields and the default-file save of the snap dialogs.
#include "controls/SnapDialogSupport.h"

#include "config/CConfiguration.h"
#include "controls/CDialogEx.h"
#include "util/NumberText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <cmath>

namespace SnapDialogs {

QCheckBox* AddCheck(CDialogEx& dialog, QGridLayout& grid, int row, int id, const QString& text) {
  auto* box = new QCheckBox(text, &dialog);
  CDialogEx::SetItemId(box, id);
  grid.addWidget(box, row, 0, 1, 2);
  return box;
}

QRadioButton* AddRadio(CDialogEx& dialog, QGridLayout& grid, int row, int id, const QString& text) {
  auto* button = new QRadioButton(text, &dialog);
  CDialogEx::SetItemId(button, id);
  grid.addWidget(button, row, 0, 1, 2);
  return button;
}

QLineEdit* AddEdit(CDialogEx& dialog, QGridLayout& grid, int row, int id, const QString& label) {
  auto* edit = new QLineEdit(&dialog);
  CDialogEx::SetItemId(edit, id);
  grid.addWidget(new QLabel(label, &dialog), row, 0);
  grid.addWidget(edit, row, 1);
  return edit;
}

QString NumberText(double value) {
  QString text = QLocale::c().toString(value, 'f', 10);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0')))
      text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
      text.chop(1);
  }
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool ReadNumber(const QString& text, double& value) {
  bool ok = false;
  const double read = ParseCNumber(text.trimmed(), &ok);
  if (!ok || !std::isfinite(read))
    return false;
  value = read;
  return true;
}

QWidget* DialogParent() {
  return QApplication::activeWindow();
}

bool SaveDialogSettingsAsDefault(const std::function<void(CConfiguration&)>& save) {
  CConfiguration& running = *GetConfiguration();
  save(running);
  const QString path = QDir(running.GetDefaultCfgFolder()).filePath(QStringLiteral("Trelvar.cfg"));
  std::unique_ptr<CConfiguration> file = OpenConfigurationFile(path);
  save(*file);
  return CConfiguration::CloseConfigurationFile(std::move(file), 0);
}

}  // namespace SnapDialogs
