#include "layers/ui/CViewportPickDlg.h"

#include "controls/CDialogEx.h"
#include "layers/ui/CViewportCommand.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

bool RunViewportPickDialog(ViewportPickChoice& choice) {
  CDialogEx dialog(601);
  dialog.setWindowTitle(QStringLiteral("Viewport Create from Model"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* drawing = new QRadioButton(QStringLiteral("Add viewport to DRAWING"), &dialog);
  CDialogEx::SetItemId(drawing, 1378);
  drawing->setChecked(true);
  layout->addWidget(drawing);
  auto* form = new QFormLayout;
  auto* zoom = new QLineEdit(QStringLiteral("1.0"), &dialog);
  CDialogEx::SetItemId(zoom, 1224);
  form->addRow(QStringLiteral("Zoom Val (Scale)  1 :"), zoom);
  auto* name = new QLineEdit(&dialog);
  CDialogEx::SetItemId(name, 1222);
  form->addRow(QStringLiteral("Viewort Name (Optional)"), name);
  layout->addLayout(form);
  auto* states = new QGroupBox(QStringLiteral("Default Layer States"), &dialog);
  CDialogEx::SetItemId(states, 1348);
  auto* statesLayout = new QVBoxLayout(states);
  auto* group = new QButtonGroup(&dialog);
  const struct {
    int id;
    const char* text;
    int value;
  } radios[] = {{1380, "Use drawing's layer states", 1},
                {1381, "Use layer states copied to clipboard", 2},
                {1382, "Turn all layers ON", 3}};
  for (const auto& r : radios) {
    auto* radio = new QRadioButton(QString::fromLatin1(r.text), states);
    CDialogEx::SetItemId(radio, r.id);
    radio->setChecked(choice.defaultLayers == r.value);
    group->addButton(radio, r.value);
    statesLayout->addWidget(radio);
  }
  layout->addWidget(states);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  choice.toLayout = false;
  bool ok = false;
  const double value = QLocale::c().toDouble(zoom->text().trimmed(), &ok);
  choice.zoomValue = ok ? value : 0.0;
  choice.name = name->text().trimmed();
  if (group->checkedId() > 0)
    choice.defaultLayers = group->checkedId();
  return true;
}
