#include "survey/ui/CArcLabelDlg.h"

#include "config/CConfiguration.h"
#include "util/ui/UserMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <memory>

namespace {

const char* const kItemNames[6] = {"Arc", "Delta Angle", "Chord", "Ch Bearing", "Radius", "Tangent"};
const char* const kSamples[6] = {"120.00'", "144\u00B037'13\"", "90.59'", "S 71\u00B034'22\" E", "47.54'", "34.15'"};

// The six items' keys, in dialog order.
struct ItemKeys {
  QString Settings::*caption;
  int Settings::*order;
  int Settings::*show;
};
const ItemKeys kKeys[6] = {
    {&Settings::ArcLabel, &Settings::ArcOrder, &Settings::ShowArcLabel},
    {&Settings::DeltaAngleLabel, &Settings::DeltaAngleOrder, &Settings::ShowDeltaAngle},
    {&Settings::ChordLabel, &Settings::ChordOrder, &Settings::ShowChord},
    {&Settings::ChBearingLabel, &Settings::ChBearingOrder, &Settings::ShowChBearing},
    {&Settings::RadiusLabel, &Settings::RadiusOrder, &Settings::ShowRadius},
    {&Settings::TangentLabel, &Settings::TangentOrder, &Settings::ShowTangent},
};

}  // namespace

CurveLabelSetup CurveLabelSetup::From(const CConfiguration& configuration) {
  CurveLabelSetup setup;
  for (int i = 0; i < 6; ++i) {
    setup.captions[i] = configuration.*kKeys[i].caption;
    setup.orders[i] = configuration.*kKeys[i].order;
    setup.shows[i] = configuration.*kKeys[i].show != 0;
  }
  setup.delimiter = configuration.ArcLabelDelimiter;
  setup.explode = configuration.ExplodeArcLabels != 0;
  return setup;
}

void CurveLabelSetup::ApplyTo(CConfiguration& configuration) const {
  for (int i = 0; i < 6; ++i) {
    configuration.*kKeys[i].caption = captions[i];
    configuration.*kKeys[i].order = orders[i];
    configuration.*kKeys[i].show = shows[i] ? 1 : 0;
  }
  configuration.ArcLabelDelimiter = delimiter;
  configuration.ExplodeArcLabels = explode ? 1 : 0;
}

QString CurveLabelPreviewText(const CurveLabelSetup& setup) {
  const QString delimiter = setup.delimiter.isEmpty() ? QStringLiteral(" ") : setup.delimiter;
  QStringList lines;
  for (int i = 0; i < 6; ++i)
    if (setup.shows[i])
      lines << QString::number(setup.orders[i]) + setup.captions[i] + delimiter + QString::fromUtf8(kSamples[i]);
  lines.sort();
  for (QString& line : lines)
    line.remove(0, 1);
  return lines.join(QLatin1Char('\n'));
}

bool SaveCurveLabelSetup(const CurveLabelSetup& setup, const QString& folder, QString* error) {
  const QString path = QDir(folder).filePath(QStringLiteral("Trelvar.cfg"));
  std::unique_ptr<CConfiguration> file = OpenConfigurationFile(path);
  setup.ApplyTo(*file);
  if (file->OnSaveDocument(path))
    return true;
  if (error)
    *error = QStringLiteral("The settings could not be saved to %1\n%2").arg(path, file->LastSaveError);
  return false;
}

CArcLabelDlg::CArcLabelDlg(QWidget* parent) : CDialogEx(0, parent), m_setup(CurveLabelSetup::From(*GetConfiguration())) {
  setWindowTitle(QStringLiteral("Curve Label Setup"));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  grid->addWidget(new QLabel(QStringLiteral("Display state"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Label Text:"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Order"), this), 0, 2);
  for (int i = 0; i < 6; ++i) {
    m_shows[i] = new QCheckBox(QString::fromLatin1(kItemNames[i]), this);
    SetItemId(m_shows[i], kShowIds[i]);
    m_shows[i]->setChecked(m_setup.shows[i]);
    m_captions[i] = new QLineEdit(m_setup.captions[i], this);
    SetItemId(m_captions[i], kCaptionIds[i]);
    // Orders are one digit: only the first character of a line is dropped.
    m_orders[i] = new QSpinBox(this);
    m_orders[i]->setRange(1, 9);
    m_orders[i]->setValue(std::clamp(m_setup.orders[i], 1, 9));
    SetItemId(m_orders[i], kOrderIds[i]);
    grid->addWidget(m_shows[i], i + 1, 0);
    grid->addWidget(m_captions[i], i + 1, 1);
    grid->addWidget(m_orders[i], i + 1, 2);
    connect(m_shows[i], &QCheckBox::toggled, this, [this, i](bool on) {
      m_setup.shows[i] = on;
      UpdateEnabling();
      UpdatePreview();
    });
    connect(m_captions[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      m_setup.captions[i] = text;
      UpdatePreview();
    });
    connect(m_orders[i], &QSpinBox::valueChanged, this, [this, i](int value) {
      m_setup.orders[i] = value;
      UpdatePreview();
    });
  }
  m_explode = new QCheckBox(QStringLiteral("Individual Text Lines"), this);
  SetItemId(m_explode, kExplode);
  m_explode->setChecked(m_setup.explode);
  connect(m_explode, &QCheckBox::toggled, this, [this](bool on) { m_setup.explode = on; });
  outer->addWidget(m_explode);
  auto* delimiterRow = new QHBoxLayout;
  delimiterRow->addWidget(new QLabel(QStringLiteral("Delimiter:"), this));
  m_delimiter = new QLineEdit(m_setup.delimiter, this);
  SetItemId(m_delimiter, kDelimiter);
  connect(m_delimiter, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_setup.delimiter = text;
    UpdatePreview();
  });
  delimiterRow->addWidget(m_delimiter);
  outer->addLayout(delimiterRow);
  m_preview = new QPlainTextEdit(this);
  m_preview->setReadOnly(true);
  SetItemId(m_preview, kPreview);
  outer->addWidget(m_preview);

  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  auto addButton = [&](int id, const QString& caption, auto slot) {
    auto* button = new QPushButton(caption, this);
    SetItemId(button, id);
    connect(button, &QPushButton::clicked, this, slot);
    buttons->addWidget(button);
  };
  addButton(1, QStringLiteral("OK"), [this] { OnOK(); });
  addButton(2, QStringLiteral("Cancel"), [this] { reject(); });
  addButton(kSaveEnv, QStringLiteral("Save Env"), [this] { SaveEnv(); });
  UpdateEnabling();
  UpdatePreview();
}

int CArcLabelDlg::Open(bool curveTableExists, QWidget* parent) {
  if (curveTableExists) {
    ShowMessage(QStringLiteral("Curve Label setup not available if Curve Table already exists in drawing."));
    return QDialog::Rejected;
  }
  CArcLabelDlg dialog(parent);
  return dialog.exec();
}

void CArcLabelDlg::UpdateEnabling() {
  for (int i = 0; i < 6; ++i) {
    const bool on = m_shows[i]->isChecked();
    m_captions[i]->setEnabled(on);
    m_orders[i]->setEnabled(on);
  }
}

void CArcLabelDlg::UpdatePreview() { m_preview->setPlainText(CurveLabelPreviewText(m_setup)); }

void CArcLabelDlg::OnOK() {
  m_setup.ApplyTo(*GetConfiguration());
  accept();
}

bool CArcLabelDlg::SaveEnv() {
  m_setup.ApplyTo(*GetConfiguration());
  QString error;
  if (!SaveCurveLabelSetup(m_setup, GetConfiguration()->GetDefaultCfgFolder(), &error)) {
    // The live settings have the values; the user learns the file has not.
    ShowMessage(error);
    return false;
  }
  accept();
  return true;
}
