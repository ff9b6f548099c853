// The two conversion dialogs, laid out in dialog units like the program's others.
#include "commands/edit/ArcBezierDialogs.h"

#include "config/Settings.h"
#include "controls/DialogUnits.h"
#include "geometry/ArcBezierConversion.h"
#include "platform/MessageBoxService.h"
#include "util/NumberText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kMinPercent = 20;
constexpr int kMaxPercent = 100;

QPushButton* AddButton(CDialogEx& dialog, const DialogUnits& units, int id, const char* text, int x, int y) {
  auto* button = new QPushButton(QString::fromUtf8(text), &dialog);
  button->setGeometry(units.Rect(x, y, 50, 14));
  CDialogEx::SetItemId(button, id);
  return button;
}

}  // namespace

CArcBezierDialog::CArcBezierDialog(bool selectionMode, QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Convert Arcs to Beziers"));
  const DialogUnits units(font());
  setFixedSize(units.X(186), units.Y(70));
  auto* group = new QGroupBox(QStringLiteral("Convert Arcs to which curve type"), this);
  group->setGeometry(units.Rect(7, 7, 118, 52));
  auto* bezier = new QRadioButton(QStringLiteral("&Bezier Curve"), group);
  bezier->setGeometry(units.Rect(8, 14, 100, 10));
  SetItemId(bezier, kBezierRadio);
  auto* quadratic = new QRadioButton(QStringLiteral("&Quadratic Curve"), group);
  quadratic->setGeometry(units.Rect(8, 30, 100, 10));
  SetItemId(quadratic, kQuadraticRadio);
  m_curveType = GetSettingValues()->ArcBezierConversionValue == 1 ? 1 : 0;
  (m_curveType == 1 ? bezier : quadratic)->setChecked(true);
  QPushButton* object = AddButton(*this, units, kObjectButton, "&Object", 130, 7);
  QPushButton* window = AddButton(*this, units, kWindowButton, selectionMode ? "OK" : "&Window", 130, 25);
  window->setDefault(true);
  QPushButton* cancel = AddButton(*this, units, kCancelButton, "Cancel", 130, 45);
  object->setVisible(!selectionMode);
  connect(object, &QPushButton::clicked, this, [this] { Close(1); });
  connect(window, &QPushButton::clicked, this, [this] { Close(2); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
}

void CArcBezierDialog::Close(int result) {
  m_curveType = IsButtonChecked(kBezierRadio) ? 1 : 0;
  GetSettingValues()->ArcBezierConversionValue = m_curveType;
  done(result);
}

CBezierArcDialog::CBezierArcDialog(bool selectionMode, QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Convert Bezier to Arcs"));
  const DialogUnits units(font());
  setFixedSize(units.X(186), units.Y(52));
  auto* label = new QLabel(QStringLiteral("Accuracy of Conversion %"), this);
  label->setGeometry(units.Rect(7, 9, 90, 8));
  auto* edit = new QLineEdit(this);
  edit->setGeometry(units.Rect(98, 7, 26, 12));
  SetItemId(edit, kPercentEdit);
  const int stored = GetSettingValues()->BezierArcs;
  m_percent = stored >= kMinPercent && stored <= kMaxPercent ? stored : kMaxPercent;
  SetItemInt(kPercentEdit, m_percent);
  QPushButton* object = AddButton(*this, units, kObjectButton, "&Object", 130, 7);
  QPushButton* window = AddButton(*this, units, kWindowButton, selectionMode ? "OK" : "&Window", 130, 25);
  window->setDefault(true);
  QPushButton* cancel = AddButton(*this, units, kCancelButton, "Cancel", 74, 30);
  object->setVisible(!selectionMode);
  connect(object, &QPushButton::clicked, this, [this] { Close(1); });
  connect(window, &QPushButton::clicked, this, [this] { Close(2); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
}

void CBezierArcDialog::Close(int result) {
  bool ok = false;
  const int percent = ParseCInteger(GetItemText(kPercentEdit).trimmed(), &ok);
  if (!ok || percent < kMinPercent ||
      percent > kMaxPercent) {
    tv::MessageBox(QStringLiteral("Please enter an integer between %1 and %2.").arg(kMinPercent).arg(kMaxPercent),
                   MB_OK | MB_ICONEXCLAMATION);
    FocusItemSelectAll(kPercentEdit);
    return;
  }
  m_percent = percent;
  SetBezierArcs(*GetSettingValues(), percent);
  m_tolerance = BezierArcTolerance(percent);
  done(result);
}
