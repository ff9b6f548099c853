// The "Settings" page of the field-to-finish dialog: the point-label settings
// per label kind (several kinds edited at once), the text and component
// scales, the input unit, layers, colours and the extension list.
#include "survey/ui/CFieldToFinishDlg.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "controls/AutoCompleteComboBoxes.h"
#include "controls/CColourPicker.h"
#include "controls/FileDialogService.h"
#include "controls/CPreview.h"
#include "entities/CFontsList.h"
#include "entities/CLayerTable.h"
#include "entities/FontServices.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/FieldToFinishSmallDialogs.h"
#include "layers/ui/LayerDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The position in this list is the kind number: it indexes the label arrays of m_values and is the
// row in m_labelList. A new order here would attach the stored values to the wrong kinds, and
// Elevation has to stay at 3, which OnLabelListChanged tests for.
const QStringList kKindNames = {QStringLiteral("Description"), QStringLiteral("Pt Number"),
                                QStringLiteral("Coord (N,E)"), QStringLiteral("Elevation")};
// Same order as kKindNames. LabelGroupCaption puts these in lower case for a kind that is not
// ticked.
const QStringList kKindCaptions = {QStringLiteral(" * DESCRIPTION *"), QStringLiteral(" * PT NUMBER *"),
                                   QStringLiteral(" * COORD *"), QStringLiteral(" * ELEVATION *")};
// Used both as the range of the slant field and as the clamp in StoreLabelFields.
constexpr double kMaxSlantDegrees = 45.0;

// A typed number; nullopt for text that is none.
std::optional<double> TypedNumber(const QLineEdit* edit) {
  bool ok = false;
  const double value = edit->text().trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A colour number field with its picker beside it; each follows the other.
QWidget* WithPicker(QSpinBox* number, int pickerId, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  number->setParent(row);
  layout->addWidget(number, 1);
  auto* picker = new CColourPicker(row);
  CDialogEx::SetItemId(picker, pickerId);
  picker->SetupIndexPicker(number->value());
  layout->addWidget(picker);
  QObject::connect(picker, &CColourPicker::SelectionChanged, number, [number](int colour) {
    // An index outside 0 to 255 is ignored, so the number keeps its last valid colour.
    if (colour >= 0 && colour <= 255)
      number->setValue(colour);
  });
  QObject::connect(number, &QSpinBox::valueChanged, picker, [picker](int colour) {
    if (colour >= 0)
      picker->SetColourIndex(colour);
  });
  return row;
}

// The position in a layer box is the layer number. A number outside the box leaves the present
// choice as it is, so a caller that wants no choice has to set -1 itself.
void SelectLayer(QComboBox* box, int layer) {
  if (layer >= 0 && layer < box->count())
    box->setCurrentIndex(layer);
}

}  // namespace

// Creates the controls and wires them, but does not load m_values into them; FillSettingsControls
// does that. Most connections come at the end, so that setting ranges and ticks here doesn't run
// handlers on a half-built page.
void CFieldToFinishDlg::BuildSettingsControls() {
  m_settingsGroup = new QGroupBox(this);
  SetItemId(m_settingsGroup, kSettingsGroup);
  auto* grid = new QGridLayout(m_settingsGroup);

  // Label kinds and the fields that edit them.
  auto* labels = new QGroupBox(m_settingsGroup);
  auto* labelLayout = new QGridLayout(labels);
  m_labelGroupCaption = new QLabel(labels);
  labelLayout->addWidget(m_labelGroupCaption, 0, 0, 1, 4);
  m_labelList = new QListWidget(labels);
  SetItemId(m_labelList, kLabelList);
  // Selection and tick mean different things: the selected rows are the kinds being edited, the
  // ticked rows are the kinds shown in the label. Several kinds can be selected to give them the
  // same values on saving.
  m_labelList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const QString& name : kKindNames) {
    auto* item = new QListWidgetItem(name, m_labelList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  m_labelList->setMaximumHeight(96);
  labelLayout->addWidget(m_labelList, 1, 0, 4, 1);
  auto* fields = new QFormLayout;
  m_quadrantBox = new QComboBox(labels);
  m_quadrantBox->addItems({QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"), QStringLiteral("Q4")});
  SetItemId(m_quadrantBox, kQuadrant);
  fields->addRow(QStringLiteral("Quadrant:"), m_quadrantBox);
  m_labelColor = new QSpinBox(labels);
  m_labelColor->setRange(0, 255);
  SetItemId(m_labelColor, 1480);
  fields->addRow(QStringLiteral("Color:"), WithPicker(m_labelColor, 1479, labels));
  m_offsetX = new QDoubleSpinBox(labels);
  // A spin box starts with a range from 0 up, so negative offsets, and negative slants below, need
  // an explicit range.
  m_offsetX->setRange(-1000, 1000);
  m_offsetX->setSingleStep(0.25);
  SetItemId(m_offsetX, 1223);
  m_offsetY = new QDoubleSpinBox(labels);
  m_offsetY->setRange(-1000, 1000);
  m_offsetY->setSingleStep(0.25);
  SetItemId(m_offsetY, 1224);
  auto* offsets = new QHBoxLayout;
  offsets->addWidget(m_offsetX);
  offsets->addWidget(m_offsetY);
  fields->addRow(QStringLiteral("Offset X, Y:"), offsets);
  m_textSize = new QLineEdit(labels);
  SetItemId(m_textSize, 1226);
  fields->addRow(QStringLiteral("Text Size:"), m_textSize);
  m_actualSize = new QLineEdit(labels);
  SetItemId(m_actualSize, 1232);
  fields->addRow(QStringLiteral("Actual Size:"), m_actualSize);
  m_slant = new QDoubleSpinBox(labels);
  m_slant->setRange(-kMaxSlantDegrees, kMaxSlantDegrees);
  SetItemId(m_slant, 1228);
  fields->addRow(QStringLiteral("Slant:"), m_slant);
  m_labelLayer = new CComboBoxLayerAutoEx(labels);
  SetItemId(m_labelLayer, 1344);
  fields->addRow(QStringLiteral("Layer:"), m_labelLayer);
  m_fontBox = new QComboBox(labels);
  SetItemId(m_fontBox, 1331);
  fields->addRow(QStringLiteral("Font:"), m_fontBox);
  labelLayout->addLayout(fields, 1, 1, 4, 3);
  m_rotateElev = new QCheckBox(QStringLiteral("Rotate Elev 45°"), labels);
  SetItemId(m_rotateElev, 1272);
  m_elevMarker = new QCheckBox(QStringLiteral("Place Elev Marker"), labels);
  SetItemId(m_elevMarker, 1279);
  m_elevMarkerName = new QLineEdit(labels);
  SetItemId(m_elevMarkerName, 1227);
  m_elevDecimals = new QSpinBox(labels);
  m_elevDecimals->setRange(0, 12);
  SetItemId(m_elevDecimals, 1489);
  labelLayout->addWidget(m_rotateElev, 5, 0);
  labelLayout->addWidget(m_elevMarker, 5, 1);
  auto* markerRow = new QHBoxLayout;
  markerRow->addWidget(m_elevMarkerName, 1);
  auto* markerBrowse = new QPushButton(QStringLiteral("..."), labels);
  // A push button in a dialog is an automatic default button; switched off here so that Enter in a
  // field doesn't open the list.
  markerBrowse->setAutoDefault(false);
  SetItemId(markerBrowse, kElevMarkerBrowse);
  markerRow->addWidget(markerBrowse);
  labelLayout->addLayout(markerRow, 5, 2);
  connect(markerBrowse, &QPushButton::clicked, this, [this] { ChooseElevationMarker(); });
  auto* decimals = new QHBoxLayout;
  decimals->addWidget(new QLabel(QStringLiteral("Elev Dec Val:"), labels));
  decimals->addWidget(m_elevDecimals);
  labelLayout->addLayout(decimals, 5, 3);
  grid->addWidget(labels, 0, 0, 1, 2);

  // Sizes and scales.
  auto* sizes = new QFormLayout;
  m_dynamicLabels = new QCheckBox(QStringLiteral("Dynamic Labels"), m_settingsGroup);
  SetItemId(m_dynamicLabels, 1308);
  m_screenSize = new QRadioButton(QStringLiteral("Screen Size"), m_settingsGroup);
  SetItemId(m_screenSize, 1380);
  m_worldSize = new QRadioButton(QStringLiteral("World Size"), m_settingsGroup);
  SetItemId(m_worldSize, 1381);
  auto* sizeKind = new QHBoxLayout;
  sizeKind->addWidget(m_dynamicLabels);
  sizeKind->addWidget(m_screenSize);
  sizeKind->addWidget(m_worldSize);
  sizes->addRow(sizeKind);
  m_textScale = new QLineEdit(m_settingsGroup);
  SetItemId(m_textScale, 1481);
  m_textScaleCaption = new QLabel(m_settingsGroup);
  auto* textScale = new QHBoxLayout;
  textScale->addWidget(m_textScale);
  textScale->addWidget(m_textScaleCaption);
  sizes->addRow(QStringLiteral("Text Scale 1 :"), textScale);
  m_compScale = new QLineEdit(m_settingsGroup);
  SetItemId(m_compScale, 1550);
  m_compScaleCaption = new QLabel(m_settingsGroup);
  auto* compScale = new QHBoxLayout;
  compScale->addWidget(m_compScale);
  compScale->addWidget(m_compScaleCaption);
  sizes->addRow(QStringLiteral("Component Scale 1 :"), compScale);
  m_defaultCompScale = new QLineEdit(m_settingsGroup);
  SetItemId(m_defaultCompScale, 1486);
  sizes->addRow(QStringLiteral("Default Component Scale: "), m_defaultCompScale);
  m_unitBox = new QComboBox(m_settingsGroup);
  // Units are added in number order, so the box index is the unit number that SetInputUnit
  // receives.
  for (int unit = 0; unit < kInputUnitCount; ++unit)
    m_unitBox->addItem(InputUnitText(unit));
  SetItemId(m_unitBox, kUnitBox);
  sizes->addRow(QStringLiteral("Input Data Unit: "), m_unitBox);
  grid->addLayout(sizes, 1, 0);

  // Layers, colours and files.
  auto* layers = new QFormLayout;
  m_pointLayer = new CComboBoxLayerAutoEx(m_settingsGroup);
  SetItemId(m_pointLayer, 1345);
  layers->addRow(QStringLiteral("Point Layer:"), m_pointLayer);
  m_componentLayer = new CComboBoxLayerAutoEx(m_settingsGroup);
  SetItemId(m_componentLayer, 1346);
  layers->addRow(QStringLiteral("Component Layer:"), m_componentLayer);
  m_lineworkLayer = new CComboBoxLayerAutoEx(m_settingsGroup);
  SetItemId(m_lineworkLayer, 1348);
  layers->addRow(QStringLiteral("Line Work Layer:"), m_lineworkLayer);
  m_pointColor = new QSpinBox(m_settingsGroup);
  m_pointColor->setRange(0, 255);
  SetItemId(m_pointColor, 1491);
  layers->addRow(QStringLiteral("Point Color:"), WithPicker(m_pointColor, 1492, m_settingsGroup));
  m_lineworkColor = new QSpinBox(m_settingsGroup);
  m_lineworkColor->setRange(0, 255);
  SetItemId(m_lineworkColor, 1495);
  layers->addRow(QStringLiteral("Line Work Color:"), WithPicker(m_lineworkColor, 1496, m_settingsGroup));
  m_overrideLayer = new QCheckBox(QStringLiteral("Override Layer"), m_settingsGroup);
  SetItemId(m_overrideLayer, 1306);
  m_overrideLayerBox = new CComboBoxLayerAutoEx(m_settingsGroup);
  SetItemId(m_overrideLayerBox, 1350);
  layers->addRow(m_overrideLayer, m_overrideLayerBox);
  m_extensions = new QLineEdit(m_settingsGroup);
  SetItemId(m_extensions, 1225);
  layers->addRow(QStringLiteral("Extensions:"), m_extensions);
  // The two folders, each with its "..." that asks for a folder.
  const std::pair<QString, QString> folders[] = {{QStringLiteral("ASCII File Folder"), QStringLiteral("ASCIIPath")},
                                                 {QStringLiteral("Component (ZQC) Folder"),
                                                  QStringLiteral("ComponentPath")}};
  // Each pair is the id of the read-only text followed by the id of its button, in the order of
  // folders.
  const int folderIds[][2] = {{1221, 1427}, {1231, 1394}};
  for (int i = 0; i < 2; ++i) {
    auto* row = new QHBoxLayout;
    auto* text = new QLineEdit(m_settingsGroup);
    text->setReadOnly(true);
    SetItemId(text, folderIds[i][0]);
    auto* browse = new QPushButton(QStringLiteral("..."), m_settingsGroup);
    browse->setAutoDefault(false);
    SetItemId(browse, folderIds[i][1]);
    row->addWidget(text, 1);
    row->addWidget(browse);
    layers->addRow(i == 0 ? QStringLiteral("ASCII Folder:") : QStringLiteral("Component Folder:"), row);
    const bool ascii = i == 0;
    text->setText(ascii ? GetSettingValues()->ASCIIPath : GetSettingValues()->ComponentPath);
    // prompt is copied into the lambda because folders is gone by the time the button is clicked.
    // The chosen path goes straight into the program settings and not through m_values, so it
    // counts at once, without saving this page.
    connect(browse, &QPushButton::clicked, this, [text, ascii, prompt = folders[i].first] {
      Settings& settings = *GetSettingValues();
      FileDialogRequest request;
      request.folder = true;
      request.title = prompt;
      request.initialFolder = ascii ? settings.ASCIIPath : settings.ComponentPath;
      const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
      // A cancelled picker changes nothing.
      if (!answer.accepted || answer.paths.isEmpty())
        return;
      (ascii ? settings.ASCIIPath : settings.ComponentPath) = answer.paths.front();
      text->setText(answer.paths.front());
    });
  }
  grid->addLayout(layers, 1, 1);

  m_labelPreview = new CPreviewWindow(m_settingsGroup);
  m_labelPreview->setMinimumSize(240, 160);
  grid->addWidget(m_labelPreview, 0, 2, 2, 1);

  // The label change command's own fields, shown only in its mode.
  m_labelChangeRow = new QWidget(m_settingsGroup);
  auto* change = new QGridLayout(m_labelChangeRow);
  change->setContentsMargins(0, 0, 0, 0);
  m_editDescriptionBox = new QCheckBox(QStringLiteral("Edit Description"), m_labelChangeRow);
  SetItemId(m_editDescriptionBox, kEditDescription);
  m_changeDescriptionEdit = new QLineEdit(m_labelChangeRow);
  SetItemId(m_changeDescriptionEdit, kChangeDescription);
  m_changeDescriptionEdit->setEnabled(false);
  m_moveLabelsBox = new QCheckBox(QStringLiteral("Move All Labels to the Point's Layer"), m_labelChangeRow);
  SetItemId(m_moveLabelsBox, kMoveLabelsToPointLayer);
  change->addWidget(m_editDescriptionBox, 0, 0);
  change->addWidget(m_changeDescriptionEdit, 0, 1);
  change->addWidget(m_moveLabelsBox, 1, 0, 1, 2);
  grid->addWidget(m_labelChangeRow, 2, 0, 1, 3);
  // The mode is read once, here, so it has to be set before the page is built.
  m_labelChangeRow->setVisible(m_mode == FieldToFinishDialogMode::kChangePointLabels);
  connect(m_editDescriptionBox, &QCheckBox::toggled, m_changeDescriptionEdit, &QWidget::setEnabled);

  connect(m_labelList, &QListWidget::itemSelectionChanged, this, [this] { OnLabelListChanged(); });
  // A changed tick needs no storing of its own: DrawPreview reads all ticks through
  // ReadSettingsControls.
  connect(m_labelList, &QListWidget::itemChanged, this, [this] { DrawPreview(); });
  // textEdited fires for typing alone, not for setText. The size and scale fields rewrite each
  // other, and with textChanged each rewrite would come back as a new entry. Text that is no
  // number yet, such as "-", is passed over and the last value stays.
  connect(m_textSize, &QLineEdit::textEdited, this, [this] {
    if (const auto size = TypedNumber(m_textSize))
      SetTextSize(*size);
  });
  connect(m_actualSize, &QLineEdit::textEdited, this, [this] {
    if (const auto size = TypedNumber(m_actualSize))
      SetActualSize(*size);
  });
  connect(m_textScale, &QLineEdit::textEdited, this, [this] {
    if (const auto scale = TypedNumber(m_textScale))
      SetTextScale(*scale);
  });
  // Typing here changes the component scale alone, whereas typing a text scale sets both, so a
  // separate component scale has to be entered last.
  connect(m_compScale, &QLineEdit::textEdited, this, [this] {
    const auto scale = TypedNumber(m_compScale);
    if (scale && *scale > 0) {
      m_values.compScaleFactor = *scale;
      m_compScaleCaption->setText(ScaleCaption(*scale));
    }
  });
  // activated fires for the user's choice alone, so the setCurrentIndex calls in SetInputUnit and
  // FillSettingsControls don't come back here.
  connect(m_unitBox, &QComboBox::activated, this, [this](int index) { SetInputUnit(index); });
  auto redraw = [this] { DrawPreview(); };
  connect(m_quadrantBox, &QComboBox::activated, this, [this](int index) {
    m_values.quadrant = index;
    StoreLabelFields();
    DrawPreview();
  });
  connect(m_dynamicLabels, &QCheckBox::toggled, this, [this](bool on) {
    m_values.useDynamicLabels = on ? 1 : 0;
    EnableTextSizeControls();
  });
  // clicked rather than toggled: each of the two buttons acts when the user presses it, not when
  // the other one, or the code, switches it.
  connect(m_screenSize, &QRadioButton::clicked, this, [this] {
    m_values.useScreenSizeText = 1;
    EnableTextSizeControls();
    DrawPreview();
  });
  connect(m_worldSize, &QRadioButton::clicked, this, [this] {
    m_values.useScreenSizeText = 0;
    EnableTextSizeControls();
    DrawPreview();
  });
  connect(m_elevDecimals, &QSpinBox::valueChanged, this, [this](int value) {
    m_values.decimalValue = value;
    DrawPreview();
  });
  connect(m_rotateElev, &QCheckBox::toggled, this, redraw);
  // valueChanged also fires when LoadLabelFields fills the field; StoreLabelFields then returns at
  // once because m_sizeEditing is set. The same holds for the offset, slant and colour handlers
  // below.
  connect(m_offsetX, &QDoubleSpinBox::valueChanged, this, [this] {
    StoreLabelFields();
    DrawPreview();
  });
  connect(m_offsetY, &QDoubleSpinBox::valueChanged, this, [this] {
    StoreLabelFields();
    DrawPreview();
  });
  connect(m_slant, &QDoubleSpinBox::valueChanged, this, [this] {
    StoreLabelFields();
    DrawPreview();
  });
  connect(m_labelColor, &QSpinBox::valueChanged, this, [this] {
    StoreLabelFields();
    DrawPreview();
  });
  connect(m_overrideLayer, &QCheckBox::toggled, this, [this](bool on) {
    m_overrideLayerOn = on;
    EnableLayerBoxes();
  });
  connect(m_overrideLayerBox, &QComboBox::activated, this, [this](int layer) { OnOverrideLayerChosen(layer); });
  // clicked keeps a tick set by code, as in FillSettingsControls, from opening the marker list.
  // The toggled handler below runs for both, since the name field has to follow the tick in either
  // case.
  connect(m_elevMarker, &QCheckBox::clicked, this, [this](bool on) {
    // Switched on without a marker: the marker is chosen first.
    if (on && m_elevMarkerName->text().trimmed().isEmpty())
      ChooseElevationMarker();
  });
  connect(m_elevMarker, &QCheckBox::toggled, this, [this](bool on) {
    m_elevMarkerName->setEnabled(on);
    DrawPreview();
  });
}

// The scale is in inches per inch, so a twelfth of it is feet: 600 gives ( 1" = 50' ). The
// fraction is cut off, so 50 gives 4' and a scale under 12 gives 0'.
QString CFieldToFinishDlg::ScaleCaption(double scale) {
  return QStringLiteral("( 1\" = %1' )").arg(int(scale / 12.0));
}

// Refills six boxes with one list of labels, then selects the layers held in m_values. The boxes
// must all exist already, m_codeLayer included, which is not created with the settings controls.
void CFieldToFinishDlg::FillLayerBoxes() {
  const CLayerTable& table = m_document.GetLayerTable();
  const int limit = GetLayerLimit();
  QStringList labels;
  labels.reserve(limit);
  // One entry for each number below the limit, with no gaps, since box index and layer number have
  // to stay the same.
  for (int layer = 0; layer < limit; ++layer) {
    QString label;
    table.GetLayerLabel(layer, label);
    labels << label;
  }
  for (QComboBox* box : std::initializer_list<QComboBox*>{m_labelLayer, m_pointLayer, m_componentLayer,
                                                          m_lineworkLayer, m_codeLayer, m_overrideLayerBox}) {
    // clear() drops the choice, so it is kept and put back. For m_codeLayer this is the only thing
    // that restores it, as it is not selected again below.
    const int current = box->currentIndex();
    box->clear();
    box->addItems(labels);
    box->setCurrentIndex(current);
  }
  SelectLayer(m_labelLayer, m_values.layer);
  SelectLayer(m_pointLayer, m_values.pointLayer);
  SelectLayer(m_componentLayer, m_values.componentLayer);
  SelectLayer(m_lineworkLayer, m_values.lineworkLayer);
  // With the override off, or with no layer chosen yet, the box shows no layer at all rather than
  // layer 0, which is a valid choice.
  if (m_overrideLayerOn && m_overrideLayerNumber >= 0)
    SelectLayer(m_overrideLayerBox, m_overrideLayerNumber);
  else
    m_overrideLayerBox->setCurrentIndex(-1);
  EnableLayerBoxes();
}

void CFieldToFinishDlg::EnableLayerBoxes() {
  // One layer for everything placed, or a layer per kind: never both.
  m_overrideLayerBox->setEnabled(m_overrideLayerOn);
  // A disabled box keeps its index, so ReadSettingsControls goes on storing the layer per kind and
  // it is there again when the override is switched off.
  for (QWidget* box : std::initializer_list<QWidget*>{m_labelLayer, m_pointLayer, m_componentLayer, m_lineworkLayer})
    box->setEnabled(!m_overrideLayerOn);
}

// Takes the layer just picked in the override box. By then the box already shows it, so a cancel
// has to turn the box back as well as leave the number alone.
void CFieldToFinishDlg::OnOverrideLayerChosen(int layer) {
  int chosen = layer;
  // An unnamed layer is named first; a cancel keeps the layer chosen before.
  if (AskLayerNameIfUnnamed(m_document, chosen) == 0) {
    SelectLayer(m_overrideLayerBox, m_overrideLayerNumber);
    // SelectLayer ignores a negative number, so "none chosen before" needs its own reset.
    if (m_overrideLayerNumber < 0)
      m_overrideLayerBox->setCurrentIndex(-1);
    return;
  }
  m_overrideLayerNumber = chosen;
  // The layer may have got its name just now, so all boxes are filled again to show it.
  FillLayerBoxes();
}

// Lets the user pick a marker and ticks the option with it. On a cancel an earlier name keeps its
// tick; without a name the tick is taken away again.
void CFieldToFinishDlg::ChooseElevationMarker() {
  CCompListDlg list(m_document, this);
  list.m_angleEnabled = false;
  if (list.Run() != IDOK || list.m_name.isEmpty()) {
    // No marker chosen: a marker without a name places nothing.
    if (m_elevMarkerName->text().trimmed().isEmpty())
      m_elevMarker->setChecked(false);
    return;
  }
  // The name has to be in place before the tick: setChecked can run the toggled handler, whose
  // DrawPreview reads the name from this field.
  m_elevMarkerName->setText(list.m_name);
  m_values.elevMarkerName = list.m_name;
  m_elevMarker->setChecked(true);
  // Set here too, because setChecked sends no toggled signal when the box was ticked already.
  m_elevMarkerName->setEnabled(true);
  DrawPreview();
}

// -1 tells the build that there is no override; the chosen number is kept while the option is off,
// so switching it on again brings the layer back.
int CFieldToFinishDlg::OverrideLayer() const { return m_overrideLayerOn ? m_overrideLayerNumber : -1; }

// Carries m_values into the controls, the opposite way to ReadSettingsControls. It runs again
// after each successful save, so the page then shows what was really kept, for instance the old
// scale in place of an entry that was no number.
void CFieldToFinishDlg::FillSettingsControls() {
  m_fontBox->clear();
  QStringList fonts;
  GetFontsList().GetFontNames(fonts);
  m_fontBox->addItems(fonts);
  // A separator at the end of the list, not a font; ReadSettingsControls knows it by this text, so
  // the two have to match.
  m_fontBox->addItem(QStringLiteral("--------"));
  // MatchFixedString ignores case. A stored font that is not in the list shows the first entry,
  // and the next ReadSettingsControls then stores that one.
  const int font = m_fontBox->findText(m_values.font, Qt::MatchFixedString);
  m_fontBox->setCurrentIndex(font >= 0 ? font : 0);
  for (int kind = 0; kind < m_labelList->count(); ++kind)
    m_labelList->item(kind)->setCheckState(m_values.labelDisplay[size_t(kind)] != 0 ? Qt::Checked : Qt::Unchecked);
  // A stored unit out of range is pulled to the nearest one, so the box is never left without a
  // choice.
  m_unitBox->setCurrentIndex(std::clamp(m_values.unit, 0, kInputUnitCount - 1));
  m_dynamicLabels->setChecked(m_values.useDynamicLabels != 0);
  m_screenSize->setChecked(m_values.useScreenSizeText != 0);
  m_worldSize->setChecked(m_values.useScreenSizeText == 0);
  m_rotateElev->setChecked(m_values.rotateElev != 0);
  m_elevMarker->setChecked(m_values.useElevMarker != 0);
  m_elevMarkerName->setText(m_values.elevMarkerName);
  m_elevMarkerName->setEnabled(m_values.useElevMarker != 0);
  m_elevDecimals->setValue(m_values.decimalValue);
  m_textScale->setText(QString::number(m_values.textScaleFactor));
  m_compScale->setText(QString::number(m_values.compScaleFactor));
  m_textScaleCaption->setText(ScaleCaption(m_values.textScaleFactor));
  m_compScaleCaption->setText(ScaleCaption(m_values.compScaleFactor));
  m_defaultCompScale->setText(QString::number(m_values.compScale));
  m_pointColor->setValue(m_values.pointColor);
  m_lineworkColor->setValue(m_values.lineworkColor);
  m_extensions->setText(m_values.asciiExts);
  // The layer boxes come before the label fields because LoadLabelFields can select a label layer
  // only in a box that has its entries. The enabling comes last, since it may still switch screen
  // size off.
  FillLayerBoxes();
  LoadLabelFields();
  EnableTextSizeControls();
}

// Carries the controls into m_values before a drawing, placing or saving. Text sizes, the two
// scale factors, the unit and the dynamic and screen size choices are not read here: their
// handlers keep m_values up to date. A new control needs one way or the other, or its value is
// lost.
void CFieldToFinishDlg::ReadSettingsControls() {
  StoreLabelFields();
  for (int kind = 0; kind < m_labelList->count(); ++kind)
    m_values.labelDisplay[size_t(kind)] = m_labelList->item(kind)->checkState() == Qt::Checked ? 1 : 0;
  m_values.font = m_fontBox->currentText() == u"--------" ? m_values.font : m_fontBox->currentText();
  m_values.rotateElev = m_rotateElev->isChecked() ? 1 : 0;
  m_values.useElevMarker = m_elevMarker->isChecked() ? 1 : 0;
  m_values.elevMarkerName = m_elevMarkerName->text().trimmed();
  m_values.decimalValue = m_elevDecimals->value();
  // Text that is no number, or a scale of 0 or less, leaves the old value standing.
  if (const auto scale = TypedNumber(m_defaultCompScale); scale && *scale > 0)
    m_values.compScale = *scale;
  // A box without a choice has index -1 and is stored as layer 0.
  m_values.pointLayer = std::max(0, m_pointLayer->currentIndex());
  m_values.componentLayer = std::max(0, m_componentLayer->currentIndex());
  m_values.lineworkLayer = std::max(0, m_lineworkLayer->currentIndex());
  m_values.pointColor = m_pointColor->value();
  m_values.lineworkColor = m_lineworkColor->value();
  // An emptied field keeps the old extension list.
  const QString extensions = m_extensions->text().trimmed();
  if (!extensions.isEmpty())
    m_values.asciiExts = extensions;
}

// Keeps size kind and fields in step. Dynamic labels off forces world size. Dynamic with screen
// size locks the actual size and both scales; dynamic with world size leaves all fields open.
void CFieldToFinishDlg::EnableTextSizeControls() {
  if (m_values.useDynamicLabels == 0) {
    m_values.useScreenSizeText = 0;
    // Both radio buttons have the same parent, so ticking this one also unticks screen size.
    m_worldSize->setChecked(true);
  }
  m_screenSize->setEnabled(m_values.useDynamicLabels != 0);
  m_actualSize->setEnabled(m_values.useScreenSizeText == 0);
  const bool fixedScale = m_values.useDynamicLabels != 0 && m_values.useScreenSizeText != 0;
  m_textScale->setEnabled(!fixedScale);
  m_compScale->setEnabled(!fixedScale);
}

void CFieldToFinishDlg::SelectLabelKinds(const std::vector<int>& kinds) {
  // Signals are held back so that the handler runs once for the finished selection, through the
  // call at the end, and not for each row, where it would store and load kinds that are selected
  // only in passing.
  const QSignalBlocker block(m_labelList);
  m_labelList->clearSelection();
  for (int kind : kinds)
    if (kind >= 0 && kind < m_labelList->count())
      m_labelList->item(kind)->setSelected(true);
  OnLabelListChanged();
}

// Stores the fields under the old kind before currentKind moves on; the other way round, an edit
// would land in the kind just clicked. Going from Description to Elevation writes slot 0, sets
// currentKind to 3 and loads slot 3.
void CFieldToFinishDlg::OnLabelListChanged() {
  const QList<QListWidgetItem*> selected = m_labelList->selectedItems();
  StoreLabelFields();
  // With several rows or none selected, currentKind and the fields stay as they were; the other
  // selected kinds get the values in ApplyLabelFieldsToSelection.
  if (selected.size() == 1) {
    m_values.currentKind = m_labelList->row(selected.front());
    LoadLabelFields();
  }
  // Rotation applies to the elevation label, kind 3, so its tick can be changed only there.
  m_rotateElev->setEnabled(m_values.currentKind == 3);
  m_labelGroupCaption->setText(LabelGroupCaption());
  DrawPreview();
}

// Writes the fields twice: into the single values of m_values that stand for the kind being
// edited, and into that kind's slot of the label arrays. It does nothing while LoadLabelFields is
// filling the controls.
void CFieldToFinishDlg::StoreLabelFields() {
  if (m_sizeEditing)
    return;
  // Clamped because it indexes arrays of four kinds; a currentKind of -1 would use slot 0.
  const size_t kind = size_t(std::clamp(m_values.currentKind, 0, 3));
  m_values.offsetX = m_offsetX->value();
  m_values.offsetY = m_offsetY->value();
  m_values.quadrant = m_quadrantBox->currentIndex();
  m_values.color = m_labelColor->value();
  m_values.layer = std::max(0, m_labelLayer->currentIndex());
  // The field shows degrees, m_values holds radians: 45 becomes about 0.7854. LoadLabelFields
  // converts back.
  m_values.slant = std::clamp(m_slant->value(), -kMaxSlantDegrees, kMaxSlantDegrees) * std::numbers::pi / 180.0;
  m_values.labelOffset[kind] = CFPoint(m_values.offsetX, m_values.offsetY);
  m_values.labelQuadrant[kind] = m_values.quadrant;
  m_values.labelColor[kind] = m_values.color;
  m_values.labelLayer[kind] = m_values.layer;
  m_values.labelSlant[kind] = m_values.slant;
  // The size comes from m_values, where SetTextSize and SetActualSize keep it, and not from the
  // text field, which may hold an unfinished entry. A size not above 0 never replaces a stored
  // one.
  if (m_values.textSize > 0)
    m_values.labelSize[kind] = m_values.textSize;
}

void CFieldToFinishDlg::LoadLabelFields() {
  const size_t kind = size_t(std::clamp(m_values.currentKind, 0, 3));
  // Loading a kind's values is no edit of them.
  m_sizeEditing = true;
  m_values.offsetX = m_values.labelOffset[kind].x;
  m_values.offsetY = m_values.labelOffset[kind].y;
  m_values.quadrant = m_values.labelQuadrant[kind];
  m_values.color = m_values.labelColor[kind];
  m_values.layer = m_values.labelLayer[kind];
  m_values.textSize = m_values.labelSize[kind];
  m_values.slant = m_values.labelSlant[kind];
  // A scale below 1 counts as 1. A text size of 0.08 at scale 600 gives an actual size of 48; at
  // scale 0.5 it stays 0.08.
  m_values.actualSize = m_values.textSize * std::max(1.0, m_values.textScaleFactor);
  m_offsetX->setValue(m_values.offsetX);
  m_offsetY->setValue(m_values.offsetY);
  m_quadrantBox->setCurrentIndex(std::clamp(m_values.quadrant, 0, 3));
  m_labelColor->setValue(m_values.color);
  SelectLayer(m_labelLayer, m_values.layer);
  m_slant->setValue(m_values.slant * 180.0 / std::numbers::pi);
  m_textSize->setText(QString::number(m_values.textSize, 'f', 5));
  m_actualSize->setText(QString::number(m_values.actualSize, 'f', 3));
  m_sizeEditing = false;
}

// Gives each selected kind the values now in the fields, called on saving. Offset, colour, layer,
// slant and size are copied; quadrant and tick stay with each kind.
void CFieldToFinishDlg::ApplyLabelFieldsToSelection() {
  StoreLabelFields();
  for (QListWidgetItem* item : m_labelList->selectedItems()) {
    const size_t kind = size_t(m_labelList->row(item));
    m_values.labelOffset[kind] = CFPoint(m_values.offsetX, m_values.offsetY);
    m_values.labelColor[kind] = m_values.color;
    m_values.labelLayer[kind] = m_values.layer;
    m_values.labelSlant[kind] = m_values.slant;
    if (m_values.textSize > 0)
      m_values.labelSize[kind] = m_values.textSize;
  }
}

// Names the kind being edited, in lower case while that kind is not ticked: " * ELEVATION *"
// becomes " * elevation *". A kind outside 0 to 3 reads UNKNOWN.
QString CFieldToFinishDlg::LabelGroupCaption() const {
  const int kind = m_values.currentKind;
  QString part = kind >= 0 && kind < 4 ? kKindCaptions[kind] : QStringLiteral("UNKNOWN");
  if (kind >= 0 && kind < m_labelList->count() && m_labelList->item(kind)->checkState() != Qt::Checked)
    part = part.toLower();
  return QStringLiteral("  Set Properties for ") + part;
}

// Sets both scales, then recomputes the size that was not typed last. At a change from 600 to
// 1200, a typed text size of 0.1 moves the actual size from 60 to 120; a typed actual size of 60
// moves the text size from 0.1 to 0.05.
void CFieldToFinishDlg::SetTextScale(double scale) {
  // A scale of 0 or less is ignored; the old one stays.
  if (scale <= 0)
    return;
  m_values.textScaleFactor = scale;
  m_values.compScaleFactor = scale;
  // The typed text is copied as it stands, so both fields read the same and nothing is reformatted
  // under the user's cursor.
  m_compScale->setText(m_textScale->text());
  m_textScaleCaption->setText(ScaleCaption(scale));
  m_compScaleCaption->setText(ScaleCaption(scale));
  // As long as no size has been typed as text size, the actual size is the one that is kept.
  if (m_sizeTypedLast == 1)
    SetTextSize(m_values.textSize);
  else
    SetActualSize(m_values.actualSize);
}

// Takes a new text size for the current kind and derives the actual size from it. Only the other
// field is rewritten, so the one being typed in keeps its text and cursor. A size of 0 or less
// changes nothing.
void CFieldToFinishDlg::SetTextSize(double size) {
  if (size <= 0)
    return;
  m_sizeTypedLast = 1;
  m_values.textSize = size;
  m_values.actualSize = size * std::max(1.0, m_values.textScaleFactor);
  m_actualSize->setText(QString::number(m_values.actualSize, 'f', 3));
  m_values.labelSize[size_t(std::clamp(m_values.currentKind, 0, 3))] = size;
  DrawPreview();
}

// The reverse of SetTextSize: 48 at scale 600 gives 0.08000. What is stored for the kind is the
// text size, since the actual size follows from it and the scale.
void CFieldToFinishDlg::SetActualSize(double size) {
  if (size <= 0)
    return;
  m_sizeTypedLast = 2;
  m_values.actualSize = size;
  // The same lower limit of 1 as in SetTextSize, so the two undo each other; it also rules out a
  // division by 0.
  m_values.textSize = size / std::max(1.0, m_values.textScaleFactor);
  m_textSize->setText(QString::number(m_values.textSize, 'f', 5));
  m_values.labelSize[size_t(std::clamp(m_values.currentKind, 0, 3))] = m_values.textSize;
  DrawPreview();
}

// Keeps the unit in step in m_values, in the format used to read the points, in the box and in the
// program settings. An index out of range changes none of them.
void CFieldToFinishDlg::SetInputUnit(int index) {
  if (index < 0 || index >= kInputUnitCount)
    return;
  m_values.unit = index;
  m_format.unit = index;
  m_unitBox->setCurrentIndex(index);
  // The drawing unit follows while the dialog is open; it is put back after.
  GetSettingValues()->Unit = DrawingUnitOfInputUnit(index);
}

// Saves in this order: controls into m_values, the current fields to all selected kinds, then the
// file. If writing fails the dialog stays open in each mode, so the entries can be saved again.
void CFieldToFinishDlg::OnSaveSettings() {
  ReadSettingsControls();
  ApplyLabelFieldsToSelection();
  if (!StoreFieldToFinishValues(m_values, GetFieldToFinishSettings(), m_mode, m_settingsPath)) {
    // The values stay in the dialog; the old file stays whole.
    tv::MessageBox(QStringLiteral("The settings could not be written to %1.").arg(m_settingsPath),
                   MB_OK | MB_ICONWARNING);
    return;
  }
  FillSettingsControls();
  // These three are taken over only after a successful save, so a failed one leaves the earlier
  // choice in place.
  if (m_mode == FieldToFinishDialogMode::kChangePointLabels) {
    m_changeDescription = m_changeDescriptionEdit->text().trimmed();
    m_editDescription = m_editDescriptionBox->isChecked();
    m_moveToPointLayer = m_moveLabelsBox->isChecked();
  }
  // In the other modes saving is the whole job, so it closes the dialog with IDOK; in normal mode
  // the user goes on working.
  if (m_mode != FieldToFinishDialogMode::kNormal)
    done(IDOK);
}

// Sets the members and their controls together, so the controls must have been built before this
// is called.
void CFieldToFinishDlg::SetLabelChange(const QString& description, bool editDescription, bool moveToPointLayer) {
  m_changeDescription = description;
  m_editDescription = editDescription;
  m_moveToPointLayer = moveToPointLayer;
  m_changeDescriptionEdit->setText(description);
  m_editDescriptionBox->setChecked(editDescription);
  // Set directly, because setChecked sends no toggled signal when the tick already had this value.
  m_changeDescriptionEdit->setEnabled(editDescription);
  m_moveLabelsBox->setChecked(moveToPointLayer);
}
