/*
 * Builds four small modal dialogs with controls laid out in code, through which a caller picks a
 * component and angle, edits layer defaults, picks a drawing command or confirms a list of
 * additions. Values mostly travel through public members: the caller sets them, runs the dialog
 * and reads them once it closes. The component dialog also borrows a wheel setting from the shared
 * Settings and puts it back on destruction. The layer dialog moves its rows from the file into the
 * fields, and on confirming from the fields to the layer table and the file.
 */
#include "survey/ui/FieldToFinishSmallDialogs.h"

#include "app/DrawingDocument.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "controls/CPreview.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFSize.h"
#include "platform/MessageBoxService.h"
#include "util/FileHelpers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr std::array<const char*, kFieldLayerRows> kRowLabels = {
    "Description", "Pt Number", "Coord (N/E)", "Elevation", "Points", "Components", "Linework", "Labels: "};
// Item ids indexed by row, in step with kRowLabels and kNameIds. They follow no formula: row 2 has
// 1231 for its number but 1226 for its name, so a new row needs an entry in each array.
constexpr std::array<int, kFieldLayerRows> kNumberIds = {1221, 1223, 1231, 1234, 1235, 1237, 1239, 1241};
constexpr std::array<int, kFieldLayerRows> kNameIds = {1222, 1224, 1226, 1228, 1230, 1238, 1240, 1242};
// Rows from here on are hidden when not all rows are shown.
constexpr int kFirstOptionalRow = 5;

// Entry i belongs to command kCodeArcBegin + i, here and in kCommandTexts, so both arrays must
// keep the order of the command codes.
constexpr std::array<int, 4> kCommandIds = {1378, 1379, 1380, 1381};
constexpr std::array<const char*, 4> kCommandTexts = {"Arc Begin (AB)", "Arc Radius Right (AR)",
                                                      "Arc Radius Left (ARL)", "Close Line (CL)"};

}  // namespace

// ---- CCompListDlg

CCompListDlg::CCompListDlg(DrawingDocument& document, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_document(document), m_preview(std::make_unique<CPreview>(document)) {
  setWindowTitle(QStringLiteral("Component List"));
  Settings& settings = *GetSettingValues();
  // The old step is kept for the destructor, so the changed one holds from construction on, not
  // just while the dialog is visible.
  m_savedWheelAngle = settings.WheelIncAngle;
  settings.WheelIncAngle = 45.0 * M_PI / 180.0;
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  m_list = new QListWidget(this);
  SetItemId(m_list, kList);
  m_previewWindow = new CPreviewWindow(this);
  SetItemId(m_previewWindow, kPreviewFrame);
  m_previewWindow->setMinimumSize(200, 200);
  row->addWidget(m_list, 1);
  row->addWidget(m_previewWindow, 1);
  layout->addLayout(row);
  auto* angle = new QHBoxLayout;
  angle->addWidget(new QLabel(QStringLiteral("Set Angle:"), this));
  m_angleField = new QDoubleSpinBox(this);
  m_angleField->setRange(-360.0, 360.0);
  m_angleField->setDecimals(1);
  m_angleField->setSingleStep(45.0);
  SetItemId(m_angleField, kAngleField);
  angle->addWidget(m_angleField);
  angle->addStretch();
  layout->addLayout(angle);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  // Only OK writes the angle back, turned from degrees to radians. The field keeps one decimal, so
  // 0.5 rad goes in as 28.6 degrees and comes out as about 0.499 rad even when nobody edits it.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    m_angle = m_angleField->value() * M_PI / 180.0;
    if (m_list->currentItem() != nullptr)
      m_name = m_list->currentItem()->text();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &CCompListDlg::reject);
  // Selecting a row changes m_name at once, before OK, so after Cancel it may differ from what the
  // caller set. Row -1, meaning no current item, leaves the name alone.
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int r) {
    if (r >= 0)
      m_name = m_list->item(r)->text();
    ShowPreview(r);
  });
}

CCompListDlg::~CCompListDlg() { GetSettingValues()->WheelIncAngle = m_savedWheelAngle; }

QStringList CCompListDlg::ComponentNames() {
  QStringList names;
  const QDir folder(GetSettingValues()->ComponentPath);
  for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.zqc"), QStringLiteral("*.ZQC")}, QDir::Files))
    names << file.completeBaseName();
  // Where the file system tells case apart, A.zqc and A.ZQC can both exist and give the same base
  // name; it is listed once.
  names.removeDuplicates();
  names.sort(Qt::CaseInsensitive);
  return names;
}

int CCompListDlg::Run() {
  m_list->clear();
  m_list->addItems(ComponentNames());
  // m_angle is in radians, the field in degrees: 0.785 shows as 45.0. An angle beyond 360 degrees
  // either way is clamped by the field.
  m_angleField->setValue(m_angle * 180.0 / M_PI);
  m_angleField->setEnabled(m_angleEnabled);
  m_list->setFocus();
  return exec();
}

void CCompListDlg::ShowPreview(int row) {
  // The busy check comes before m_previewed is set, so a row skipped for that reason can still be
  // drawn by a later call, while a row already taken is not drawn twice in succession.
  if (m_preview->IsBusy() || row < 0 || row >= m_list->count() || row == m_previewed)
    return;
  m_previewed = row;
  const QString name = m_list->item(row)->text();
  const QString component = QDir(GetSettingValues()->ComponentPath).filePath(name + QStringLiteral(".zqc"));
  const QString picture = GetPreviewBitmapFile(name, QStringLiteral("ZQC"), QString());
  // A stored picture newer than its component is shown; an older one goes.
  if (QFileInfo::exists(picture)) {
    // The comparison is strict, so equal times count as outdated. A picture that fails to draw
    // also falls through to the removal, and the component itself is drawn instead.
    if (QFileInfo(picture).lastModified() > QFileInfo(component).lastModified() &&
        m_preview->DrawImageFile(*m_previewWindow, picture)) {
      m_previewWindow->update();
      return;
    }
    QFile::remove(picture);
  }
  // The array receives a raw pointer while place owns the object; declared first, place outlives
  // the array.
  auto place = std::make_unique<CComponentPlace>(name, 0, CFSize(1.0, 1.0), 0.0, CFPoint(0.0, 0.0));
  CDrawObjectPtrArray shown;
  shown.Add(place.get());
  // A name without a definition in the document leaves the frame cleared, so the previous
  // component does not stay on view.
  if (m_document.FindComponentDefinition(name) == nullptr)
    m_preview->Clear(*m_previewWindow);
  else
    m_preview->DrawFilePreview(*m_previewWindow, shown, picture, kPreviewGrey);
  m_previewWindow->update();
}

// ---- CF2FLayerSetup

CF2FLayerSetup::CF2FLayerSetup(CLayerTable& layers, const QString& defaultsPath, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_layers(layers), m_path(defaultsPath) {
  setWindowTitle(QStringLiteral("Layer Setup"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kFieldLayerRows; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kRowLabels[size_t(i)]), this);
    auto* number = new QSpinBox(this);
    // The spin box clamps to this range, so a number from the file beyond the last layer becomes
    // that layer in FillFields, and ReadFields then takes over the clamped value.
    number->setRange(0, GetLayerLimit() - 1);
    SetItemId(number, kNumberIds[size_t(i)]);
    auto* name = new QLineEdit(this);
    SetItemId(name, kNameIds[size_t(i)]);
    grid->addWidget(label, i, 0);
    grid->addWidget(number, i, 1);
    grid->addWidget(name, i, 2);
    m_numbers[size_t(i)] = number;
    m_names[size_t(i)] = name;
    m_rowWidgets[size_t(i)] = label;
  }
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (Confirm())
      done(IDOK);
    else
      tv::MessageBox(m_error, MB_OK | MB_ICONWARNING);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
}

// Hidden rows are filled as well, because ReadFields reads every row back. With m_allRows off,
// rows 0 to 4 show, while Components, Linework and Labels pass through unseen.
void CF2FLayerSetup::FillFields() {
  for (int i = 0; i < kFieldLayerRows; ++i) {
    m_numbers[size_t(i)]->setValue(m_rows[size_t(i)].number);
    m_names[size_t(i)]->setText(m_rows[size_t(i)].name);
    const bool shown = m_allRows || i < kFirstOptionalRow;
    m_rowWidgets[size_t(i)]->setVisible(shown);
    m_numbers[size_t(i)]->setVisible(shown);
    m_names[size_t(i)]->setVisible(shown);
  }
}

void CF2FLayerSetup::ReadFields() {
  for (int i = 0; i < kFieldLayerRows; ++i) {
    m_rows[size_t(i)].number = m_numbers[size_t(i)]->value();
    m_rows[size_t(i)].name = m_names[size_t(i)]->text().trimmed();
  }
}

int CF2FLayerSetup::Run() {
  // Messages from reading are shown but do not end the run; it goes on with whatever m_rows holds
  // afterwards.
  const FileResult read = ReadLayerDefaults(m_path, m_rows);
  for (const QString& text : read.TextsToTell())
    tv::MessageBox(text, MB_OK | MB_ICONWARNING);
  // Needed even when the dialog is not shown: Confirm starts by reading the widgets, and unfilled
  // ones would replace m_rows with zeros and empty names.
  FillFields();
  if (m_applyAtOnce)
    return Confirm() ? IDOK : IDCANCEL;
  return exec();
}

// Works in the order fields, rows, layer table, file. The table is updated before the write, so a
// false result still means changed layers, with the reason left in m_error.
bool CF2FLayerSetup::Confirm() {
  ReadFields();
  ApplyLayerDefaults(m_layers, m_rows);
  const FileResult written = WriteLayerDefaults(m_path, m_rows);
  m_error = written.ErrorText();
  return written.ok;
}

// ---- CF2FCodeCommandsDlg

CF2FCodeCommandsDlg::CF2FCodeCommandsDlg(int command, QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Code Commands"));
  auto* layout = new QVBoxLayout(this);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    m_buttons[i] = new QRadioButton(QString::fromLatin1(kCommandTexts[i]), this);
    SetItemId(m_buttons[i], kCommandIds[i]);
    // Command 13 gives index 2, the ARL button.
    m_buttons[i]->setChecked(command == kCodeArcBegin + int(i));
    layout->addWidget(m_buttons[i]);
  }
  // A code outside the range matches no button in the loop, so the first is checked and the dialog
  // opens with a selection.
  if (command < kCodeArcBegin || command > kCodeCloseLine)
    m_buttons[0]->setChecked(true);
  auto* note = new QLabel(QStringLiteral(
                              "For faster access to Code Commands :  \n\n1. Right Click the mouse when the cursor is "
                              "over the Desc Field for a command menu.\n\n 2. Left Click in the Desc Field to edit "
                              "codes and commands manually."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
}

// Turns the checked index back into a code, index 3 into 14. It answers the same after Cancel as
// after OK, so the caller has to look at the dialog result first.
int CF2FCodeCommandsDlg::Command() const {
  int command = kCodeArcBegin;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i]->isChecked())
      command = kCodeArcBegin + int(i);
  }
  return command;
}

// ---- CAddToListConfirmationDlg

CAddToListConfirmationDlg::CAddToListConfirmationDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {}

// The controls are built here because title, texts and flags are members set after construction.
// This is meant for one run per object, as a widget takes only one layout.
int CAddToListConfirmationDlg::Run() {
  setWindowTitle(m_title.isEmpty() ? QStringLiteral("Add Objects To Drawing Confirmation") : m_title);
  auto* layout = new QVBoxLayout(this);
  auto* message = new QLabel(m_message, this);
  SetItemId(message, 1619);
  message->setWordWrap(true);
  layout->addWidget(message);
  auto* list = new QListWidget(this);
  SetItemId(list, 1282);
  list->addItems(m_lines);
  layout->addWidget(list);
  m_pointsBox = new QCheckBox(QStringLiteral("Include Point Objects"), this);
  SetItemId(m_pointsBox, 1272);
  // Forced points appear checked and locked, so Yes sets m_includePoints to true even if the
  // caller passed false.
  m_pointsBox->setChecked(m_includePoints || m_pointsForced);
  m_pointsBox->setEnabled(!m_pointsForced);
  layout->addWidget(m_pointsBox);
  m_labelsBox = new QCheckBox(QStringLiteral("Include Point Labels"), this);
  SetItemId(m_labelsBox, 1284);
  m_labelsBox->setChecked(m_includeLabels);
  layout->addWidget(m_labelsBox);
  auto* row = new QHBoxLayout;
  auto* yes = new QPushButton(m_okOnly ? QStringLiteral("OK") : QStringLiteral("Yes"), this);
  SetItemId(yes, IDOK);
  yes->setDefault(true);
  auto* no = new QPushButton(QStringLiteral("No"), this);
  SetItemId(no, IDCANCEL);
  // The button exists in both modes and is merely hidden, so its handler can be connected without
  // a check.
  no->setVisible(!m_okOnly);
  row->addStretch();
  row->addWidget(yes);
  row->addWidget(no);
  layout->addLayout(row);
  // The include flags change only here; after No they still hold the caller's values.
  connect(yes, &QPushButton::clicked, this, [this] {
    m_includePoints = m_pointsBox->isChecked();
    m_includeLabels = m_labelsBox->isChecked();
    done(IDOK);
  });
  connect(no, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
  return exec();
}
