// The layer move and copy dialogs over MoveLayerData and MoveLayerDataSimple.
#include "layers/ui/LayerMoveDialogs.h"

#include "app/DrawingDocument.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "controls/AutoCompleteComboBoxes.h"
#include "entities/CLayerTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds the two dialogs that ask where layer data goes and hands the answers to the move
// functions. RunLayerMoveDialog picks the one for a single layer or for several and runs it
// modally. The multi-layer dialog keeps its choice in m_mode, with SetMode tying it to the radio
// buttons and enabled fields; its accept passes on the field for that mode. The single-layer
// dialog takes the destination from a combo box of layer names.
QDialogButtonBox* AddOkCancel(QDialog& dialog, QLayout& layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  // QDialog::accept is virtual, so OK reaches the accept override of the dialog passed in, which
  // does the move before closing.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
  return buttons;
}

QString MoveOrCopy(const char* text, bool copy) {
  QString result = QString::fromLatin1(text);
  if (copy)
    result.replace(QStringLiteral("Move"), QStringLiteral("Copy"));
  return result;
}

}  // namespace

CLayerMoveDialog::CLayerMoveDialog(DrawingDocument& document, std::vector<int> layers, bool copy,
                                   QWidget* parent)
    : CDialogEx(498, parent), m_document(document), m_layers(std::move(layers)), m_copy(copy) {
  setWindowTitle(MoveOrCopy("Layer Move", copy));
  const int target = DefaultLayerMoveTarget(document);
  auto* outer = new QVBoxLayout(this);
  auto* group = new QGroupBox(MoveOrCopy("Move data on selected layers to...", copy), this);
  auto* grid = new QGridLayout(group);
  auto* radios = new QButtonGroup(this);
  const auto row = [&](int line, int radioId, const QString& text, int fieldId, const char* hint) {
    auto* radio = new QRadioButton(text, group);
    SetItemId(radio, radioId);
    radios->addButton(radio, radioId);
    auto* edit = new QLineEdit(QString::number(target), group);
    SetItemId(edit, fieldId);
    grid->addWidget(radio, line, 0);
    grid->addWidget(edit, line, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(hint), group), line, 2);
    return edit;
  };
  m_offset = row(0, kOffsetRadio, QStringLiteral("Offset each selected layer by:"), kOffsetField,
                 "Enter:100 /  1,5,12   =>  101, 105, 112");
  m_start = row(1, kStartRadio, MoveOrCopy("Move selected starting at:", copy), kStartField,
                "Enter:100 /  1,5,12  =>  100, 101, 102");
  m_combine = row(2, kCombineRadio, QStringLiteral("Combine selected to one layer:"), kCombineField,
                  "Enter:100 /   1,5,12  =>  100");
  m_name = new QLineEdit(QStringLiteral("Combined%1").arg(target), group);
  SetItemId(m_name, kNameField);
  grid->addWidget(m_name, 3, 1);
  // The radio ids must run in the order of LayerMoveMode: kOffsetRadio gives 1, kOffset, and the
  // id after it gives 2, kStart. SetMode does the reverse sum, so the two must change together.
  connect(radios, &QButtonGroup::idClicked, this, [this](int id) { SetMode(LayerMoveMode(id - kOffsetRadio + 1)); });
  outer->addWidget(group);
  AddOkCancel(*this, *outer);
  SetMode(LayerMoveMode::kOffset);
}

void CLayerMoveDialog::SetMode(LayerMoveMode mode) {
  m_mode = mode;
  CheckButton(kOffsetRadio + int(mode) - 1, 1);
  m_offset->setEnabled(mode == LayerMoveMode::kOffset);
  m_start->setEnabled(mode == LayerMoveMode::kStart);
  m_combine->setEnabled(mode == LayerMoveMode::kCombine);
  m_name->setEnabled(mode == LayerMoveMode::kCombine);
}

void CLayerMoveDialog::accept() {
  const QLineEdit* field = m_mode == LayerMoveMode::kOffset ? m_offset
                           : m_mode == LayerMoveMode::kStart ? m_start
                                                             : m_combine;
  // toInt gives 0 for blank or unreadable text, and MoveLayerData refuses a value below 1, so
  // nothing moves then. The dialog closes as accepted whatever the answer.
  MoveLayerData(m_document, m_layers, m_mode, field->text().trimmed().toInt(), m_name->text().trimmed(), m_copy);
  CDialogEx::accept();
}

CLayerMoveSimpleDlg::CLayerMoveSimpleDlg(DrawingDocument& document, int layer, bool copy, QWidget* parent)
    : CDialogEx(504, parent), m_document(document), m_layer(layer), m_copy(copy) {
  setWindowTitle(copy ? QStringLiteral("Layer Copy") : QStringLiteral("Layer Move"));
  auto* outer = new QVBoxLayout(this);
  m_combo = new CComboBoxLayerAutoEx(this);
  SetItemId(m_combo, kLayerCombo);
  QStringList labels;
  document.GetLayerNameList(labels, true);
  const CLayerTable& table = document.GetLayerTable();
  for (int entry = 0; entry < labels.size(); ++entry) {
    // The position in the label list serves as the layer number, both for the colour lookup and as
    // the item data that ChosenLayer reads back.
    const int color = table.GetByLayerColor(entry);
    m_combo->AddColoredItem(labels[entry], color > 0 ? ColorIndexToRGB(color) : 0u, entry);
  }
  // Adding items to an empty combo box selects the first one, so the selection is cleared last;
  // otherwise OK without a choice would take layer 0 as the destination.
  m_combo->setCurrentIndex(-1);
  outer->addWidget(m_combo);
  m_moveName = new QCheckBox(QStringLiteral("Move Layer Name"), this);
  SetItemId(m_moveName, kMoveName);
  m_moveName->setChecked(!copy);
  m_moveName->setEnabled(!copy);
  outer->addWidget(m_moveName);
  AddOkCancel(*this, *outer);
}

int CLayerMoveSimpleDlg::ChosenLayer() const {
  // MatchFixedString compares the whole label without regard to case; text matching no label gives
  // -1, and accept then moves nothing.
  const int entry = m_combo->findText(m_combo->currentText(), Qt::MatchFixedString);
  return entry < 0 ? -1 : m_combo->itemData(entry).toInt();
}

void CLayerMoveSimpleDlg::accept() {
  const bool moveName = m_moveName->isChecked();
  // The typed move command reads this same setting in its OnFinish, so the choice made here
  // carries over to it.
  GetSettingValues()->MoveLayerNameWithData = moveName ? 1 : 0;
  if (const int destination = ChosenLayer(); destination >= 0)
    MoveLayerDataSimple(m_document, m_layer, destination, m_copy, moveName);
  CDialogEx::accept();
}

bool RunLayerMoveDialog(DrawingDocument& document, const std::vector<int>& layers, bool copy,
                        QWidget* parent) {
  // An empty list also goes to the multi-layer dialog, where MoveLayerData refuses it. A true
  // answer means OK was pressed, not that data moved.
  if (layers.size() == 1) {
    CLayerMoveSimpleDlg dialog(document, layers.front(), copy, parent);
    return dialog.exec() == QDialog::Accepted;
  }
  CLayerMoveDialog dialog(document, layers, copy, parent);
  return dialog.exec() == QDialog::Accepted;
}
