/*
 * Asks for the rotation or the scale of components in two small dialogs that share their buttons,
 * number reading and way of running. Each dialog keeps its values in members and shows them as
 * text; Ask runs it and copies the edits back unless the answer is cancel. The answer travels
 * through m_closedAs, which the button handlers write by reference and Ask returns, so callers can
 * tell OK from Use Mouse. The caller applies the values, as nothing here writes the settings.
 */
#include "components/ui/ComponentTransformDialogs.h"

#include "config/Settings.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "util/NumberText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

// The three buttons; each closes the dialog with its answer.
void AddTransformButtons(QDialog& dialog, QGridLayout& layout, int row, int& closedAs) {
  const struct {
    const char* text;
    int answer;
  } buttons[] = {{"OK", kTransformDialogOk},
                 {"Cancel", kTransformDialogCancel},
                 {"&Use Mouse", kTransformDialogUseMouse}};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QString::fromLatin1(buttons[i].text), &dialog);
    if (i == 0)
      button->setDefault(true);
    // Each handler copies its own answer because it runs long after the loop. closedAs is held by
    // reference and must live as long as the buttons, which a member of the dialog does.
    const int answer = buttons[i].answer;
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &closedAs, answer] {
      closedAs = answer;
      dialog.done(answer);
    });
    layout.addWidget(button, row, i);
  }
}

bool ReadTransformNumber(const QLineEdit& edit, double& value) {
  bool ok = false;
  const double read = ParseCNumber(edit.text().trimmed(), &ok);
  // Text that is no number, or an infinite one, leaves value untouched, so callers preset what
  // should remain.
  if (ok && std::isfinite(read))
    value = read;
  return ok;
}

// The focus in the first edit with all of its text selected, once shown.
void FocusFirstEdit(QDialog& dialog, QLineEdit* edit) {
  // The zero timer fires once the event loop runs, when the dialog is up. With the dialog as
  // context, the call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, &dialog, [edit] {
    edit->setFocus();
    edit->selectAll();
  });
}

int AskTransformDialog(QDialog& dialog, int& closedAs) {
  const tv::CustomMessageBox box{dialog.windowTitle(), dialog.windowTitle(), MB_OK,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("&Use Mouse")},
                                 kTransformDialogOk};
  const int answer = tv::CurrentMessageBoxService().ShowCustom(box, [&dialog, &closedAs] {
    // Preset so that closing by Escape or the window frame, where no button handler runs, counts
    // as cancel.
    closedAs = kTransformDialogCancel;
    dialog.exec();
    return closedAs;
  });
  // An answer that did not come from the buttons may be any number; whatever is neither OK nor Use
  // Mouse becomes cancel.
  closedAs = answer == kTransformDialogOk || answer == kTransformDialogUseMouse ? answer : kTransformDialogCancel;
  return closedAs;
}

}  // namespace

CComponentRotateDialog::CComponentRotateDialog(double angle, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_angle(angle) {
  setWindowTitle(QStringLiteral("Component Rotate"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter the number of degrees in which to rotate a component when it "
                                              "is placed.  Rotations must be between -360.0 degrees and +360.0 "
                                              "degrees."),
                               this),
                    0, 0, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("Rotate:"), this), 1, 0);
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QStringLiteral("1009"));
  // fmod keeps the sign, so a negative rest is lifted by one turn: -450 gives -90, shown as 270.
  double degrees = std::fmod(angle * kDegPerRad, 360.0);
  if (degrees < 0.0)
    degrees += 360.0;
  // Four decimals serve when there are no settings.
  const int places = GetSettingValues() ? GetSettingValues()->DecimalValue : 4;
  m_edit->setText(QString::number(degrees, 'f', places));
  layout->addWidget(m_edit, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("degrees"), this), 1, 2);
  AddTransformButtons(*this, *layout, 2, m_closedAs);
  FocusFirstEdit(*this, m_edit);
}

int CComponentRotateDialog::Ask() {
  // Use Mouse takes the typed angle too, not only OK.
  if (AskTransformDialog(*this, m_closedAs) != kTransformDialogCancel)
    TakeValues();
  return m_closedAs;
}

void CComponentRotateDialog::TakeValues() {
  double degrees = 0.0;
  // The edit holds degrees rounded to the shown decimals, so OK without typing stores that rounded
  // angle, in radians.
  if (ReadTransformNumber(*m_edit, degrees))
    m_angle = degrees / kDegPerRad;
}

CComponentScaleDialog::CComponentScaleDialog(double x, double y, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_x(x), m_y(y) {
  setWindowTitle(QStringLiteral("Component Scale"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Enter below the scaling factors to which you want components sized when placed."),
                 this),
      0, 0, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("Scale X:"), this), 1, 0);
  // Up to 15 significant digits are shown without trailing zeros, so 1.0 reads "1" and 0.125 stays
  // exact.
  m_xEdit = new QLineEdit(QString::number(x, 'g', 15), this);
  m_xEdit->setObjectName(QStringLiteral("1011"));
  layout->addWidget(m_xEdit, 1, 1, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Scale Y:"), this), 2, 0);
  m_yEdit = new QLineEdit(QString::number(y, 'g', 15), this);
  m_yEdit->setObjectName(QStringLiteral("1012"));
  layout->addWidget(m_yEdit, 2, 1, 1, 2);
  AddTransformButtons(*this, *layout, 3, m_closedAs);
  FocusFirstEdit(*this, m_xEdit);
}

int CComponentScaleDialog::Ask() {
  if (AskTransformDialog(*this, m_closedAs) != kTransformDialogCancel)
    TakeValues();
  return m_closedAs;
}

void CComponentScaleDialog::TakeValues() {
  // Each factor is read straight into its member, so a bad X keeps the old X while a good Y is
  // still taken.
  ReadTransformNumber(*m_xEdit, m_x);
  ReadTransformNumber(*m_yEdit, m_y);
}
