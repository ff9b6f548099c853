/*
 * Builds the dialog on the stack, runs it modally, and copies the widgets into the caller's choice
 * only after OK. Two signal handlers keep the layout controls in step with the target radio and
 * the list, and the OK handler checks the input before it closes the dialog, so the code after
 * exec() works on checked values. List rows follow the order of the layouts vector, with one extra
 * row for a new layout at the end. The last confirmed target lives in a function static and
 * preselects the next dialog.
 */
#include "layers/ui/CViewportPickDlg.h"

#include "controls/CDialogEx.h"
#include "platform/MessageBoxService.h"
#include "layers/ui/CViewportCommand.h"
#include "util/NumberText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shown as the last list row and compared with the current row's text in follow, so both uses must
// share this constant.
const QString kNewLayout = QStringLiteral("< NEW LAYOUT >");

// The target of the last confirmed dialog of the run.
bool& LastToLayout() {
  // Starts false, so the first dialog of a run preselects DRAWING. The reference return lets
  // callers assign to it.
  static bool toLayout = false;
  return toLayout;
}

}  // namespace

bool RunViewportPickDialog(ViewportPickChoice& choice, const ViewportPickLayouts& layouts) {
  CDialogEx dialog(601);
  dialog.setWindowTitle(QStringLiteral("Viewport Create from Model"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* drawing = new QRadioButton(QStringLiteral("Add viewport to DRAWING"), &dialog);
  CDialogEx::SetItemId(drawing, 1378);
  layout->addWidget(drawing);
  auto* toLayout = new QRadioButton(QStringLiteral("Add viewport to LAYOUT"), &dialog);
  CDialogEx::SetItemId(toLayout, 1379);
  layout->addWidget(toLayout);
  (LastToLayout() ? toLayout : drawing)->setChecked(true);
  auto* layoutGroup = new QGroupBox(&dialog);
  CDialogEx::SetItemId(layoutGroup, 1347);
  auto* groupLayout = new QVBoxLayout(layoutGroup);
  groupLayout->addWidget(new QLabel(QStringLiteral("Pick Layout Tab:"), layoutGroup));
  auto* list = new QListWidget(layoutGroup);
  CDialogEx::SetItemId(list, 1282);
  // Only names are shown, so a row number is also an index into layouts. With three layouts, rows
  // 0 to 2 are tabs and row 3 is the new layout entry.
  for (const auto& [index, name] : layouts)
    list->addItem(name);
  list->addItem(kNewLayout);
  groupLayout->addWidget(list);
  auto* nameLabel = new QLabel(QStringLiteral("Enter Layout Name:"), layoutGroup);
  CDialogEx::SetItemId(nameLabel, 1283);
  auto* layoutName = new QLineEdit(layoutGroup);
  CDialogEx::SetItemId(layoutName, 1221);
  groupLayout->addWidget(nameLabel);
  groupLayout->addWidget(layoutName);
  layout->addWidget(layoutGroup);
  // The count includes the new layout row, so more than 1 means a real tab exists and count - 2 is
  // the last one: with three tabs, 4 - 2 = row 2.
  if (list->count() > 1 && LastToLayout())
    list->setCurrentRow(list->count() - 2);
  // currentItem() is null while no row is selected, hence the test before its text is read.
  const auto follow = [=] {
    layoutGroup->setEnabled(toLayout->isChecked());
    const bool isNew = list->currentItem() && list->currentItem()->text() == kNewLayout;
    nameLabel->setVisible(isNew);
    layoutName->setVisible(isNew);
  };
  // toggled fires on checking and unchecking alike, so this one radio covers a switch in either
  // direction.
  QObject::connect(toLayout, &QRadioButton::toggled, &dialog, follow);
  QObject::connect(list, &QListWidget::currentRowChanged, &dialog, follow);
  // A typed name is a new layout; the list no longer decides.
  QObject::connect(layoutName, &QLineEdit::textChanged, &dialog,
                   [list](const QString& text) { list->setEnabled(text.trimmed().isEmpty()); });
  // The initial check and row were set before the signals were connected, so the starting state
  // has to be applied by hand.
  follow();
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
  // value is both the button group id and the number stored in choice.defaultLayers. It must stay
  // above 0, because checkedId() gives -1 when no radio is checked.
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
  // A plain return keeps the dialog open. The captures by reference hold because exec() ends
  // before this function returns.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    if (toLayout->isChecked() && layoutName->text().trimmed().isEmpty()) {
      const int row = list->currentRow();
      if (row < 0) {
        tv::MessageBox(QStringLiteral("Please select a Layout Tab."));
        return;
      }
      // The first row past the tabs is the new layout entry, which is of no use without a typed
      // name.
      if (row >= int(layouts.size())) {
        tv::MessageBox(QStringLiteral("Please name the New Layout Tab."));
        return;
      }
    }
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  choice.toLayout = toLayout->isChecked();
  LastToLayout() = choice.toLayout;
  choice.newLayoutName = layoutName->text().trimmed();
  const int row = list->currentRow();
  // The stored number is the tab index from the pair, not the row. With layouts (2, A) and (5, B),
  // row 1 gives 5. A typed name, no row or the new layout row gives -1.
  choice.layoutTab = choice.newLayoutName.isEmpty() && row >= 0 && row < int(layouts.size()) ? layouts[size_t(row)].first : -1;
  bool ok = false;
  const double value = ParseCNumber(zoom->text().trimmed(), &ok);
  // 0.0 tells the caller that the zoom text did not parse.
  choice.zoomValue = ok ? value : 0.0;
  choice.name = name->text().trimmed();
  // With no radio checked, the value the caller passed in stays.
  if (group->checkedId() > 0)
    choice.defaultLayers = group->checkedId();
  return true;
}
