#include "survey/ui/FieldToFinishSmallDialogs.h"

#include "entities/CLayerTable.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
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
constexpr std::array<int, kFieldLayerRows> kNumberIds = {1221, 1223, 1231, 1234, 1235, 1237, 1239, 1241};
constexpr std::array<int, kFieldLayerRows> kNameIds = {1222, 1224, 1226, 1228, 1230, 1238, 1240, 1242};
// Rows from here on are hidden when not all rows are shown.
constexpr int kFirstOptionalRow = 5;

constexpr std::array<int, 4> kCommandIds = {1378, 1379, 1380, 1381};
constexpr std::array<const char*, 4> kCommandTexts = {"Arc Begin (AB)", "Arc Radius Right (AR)",
                                                      "Arc Radius Left (ARL)", "Close Line (CL)"};

}  // namespace

// ---- CF2FLayerSetup

CF2FLayerSetup::CF2FLayerSetup(CLayerTable& layers, const QString& defaultsPath, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_layers(layers), m_path(defaultsPath) {
  setWindowTitle(QStringLiteral("Layer Setup"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kFieldLayerRows; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kRowLabels[size_t(i)]), this);
    auto* number = new QSpinBox(this);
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
  const FileResult read = ReadLayerDefaults(m_path, m_rows);
  for (const QString& text : read.TextsToTell())
    tv::MessageBox(text, MB_OK | MB_ICONWARNING);
  FillFields();
  if (m_applyAtOnce)
    return Confirm() ? IDOK : IDCANCEL;
  return exec();
}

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
    m_buttons[i]->setChecked(command == kCodeArcBegin + int(i));
    layout->addWidget(m_buttons[i]);
  }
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
  no->setVisible(!m_okOnly);
  row->addStretch();
  row->addWidget(yes);
  row->addWidget(no);
  layout->addLayout(row);
  connect(yes, &QPushButton::clicked, this, [this] {
    m_includePoints = m_pointsBox->isChecked();
    m_includeLabels = m_labelsBox->isChecked();
    done(IDOK);
  });
  connect(no, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
  return exec();
}
