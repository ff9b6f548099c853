// The dimension settings dialog: its fields are rows of one table, filled
// from the record and read back into it; only the fields the user changed are
// read, so a value shown rounded keeps its full precision.
#include "commands/dims/CDimensionSettingsDialog.h"

#include "commands/snaps/SnapDialogSupport.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "geometry/GeomConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

enum class DimFieldKind { Distance, Angle, Real, Integer, Flag, Choice };

struct DimFieldRow {
  int id;
  int tab;
  const char* label;
  DimFieldKind kind;
  double DimSettings::*real;
  int DimSettings::*integer;
  const char* choices;  // items separated by '|', the codes counting from 0
};

constexpr const char* kArrowChoices =
    "Normal closed|Normal filled|Normal open|Notched|Slash|Circle|Circle filled";

using K = DimFieldKind;
using D = DimSettings;
const DimFieldRow kDimFieldRows[] = {
    {2001, 0, "Direction", K::Choice, nullptr, &D::DimDirection, "Horizontal|Vertical|Aligned|At an angle"},
    {2002, 0, "Line angle", K::Angle, &D::DimLineAngle, nullptr, nullptr},
    {2003, 0, "Display dimension line", K::Flag, nullptr, &D::DimLineDisplay, nullptr},
    {2004, 0, "Proximity fixed", K::Flag, nullptr, &D::ProximityFixed, nullptr},
    {2005, 0, "Extension offset", K::Distance, &D::ExtOffset, nullptr, nullptr},
    {2006, 0, "Extension above", K::Distance, &D::ExtAbove, nullptr, nullptr},
    {2007, 0, "Extension below", K::Distance, &D::ExtBelow, nullptr, nullptr},
    {2008, 0, "Stretch extension lines", K::Flag, nullptr, &D::ExtStretch, nullptr},
    {2009, 0, "First extension line", K::Flag, nullptr, &D::ExtDisplay1, nullptr},
    {2010, 0, "Second extension line", K::Flag, nullptr, &D::ExtDisplay2, nullptr},
    {2011, 0, "Arrow type", K::Choice, nullptr, &D::ArrowType, kArrowChoices},
    {2012, 0, "Arrow length", K::Distance, &D::ArrowLength, nullptr, nullptr},
    {2013, 0, "Arrow angle", K::Angle, &D::ArrowAngle, nullptr, nullptr},
    {2014, 0, "Arrows", K::Choice, nullptr, &D::ArrowLocationType, "Inside|Outside"},
    {2015, 0, "First arrow", K::Flag, nullptr, &D::ArrowDisplay1, nullptr},
    {2016, 0, "Second arrow", K::Flag, nullptr, &D::ArrowDisplay2, nullptr},
    {2020, 1, "Color", K::Integer, nullptr, &D::DimColor, nullptr},
    {2021, 1, "Text size", K::Distance, &D::DimTextSize, nullptr, nullptr},
    {2022, 1, "Placement", K::Choice, nullptr, &D::TextPlacement, "In-line|Above-line"},
    {2023, 1, "Text direction", K::Choice, nullptr, &D::TextDirection, "Horizontal|Aligned"},
    {2024, 1, "Centered", K::Flag, nullptr, &D::TextCentered, nullptr},
    {2025, 1, "Filled", K::Flag, nullptr, &D::DimTextFilled, nullptr},
    {2026, 1, "Display text", K::Flag, nullptr, &D::TextDisplay, nullptr},
    {2027, 1, "In-line offset", K::Distance, &D::TextInlineOffset, nullptr, nullptr},
    {2028, 1, "Above-line offset", K::Distance, &D::TextAboveOffset, nullptr, nullptr},
    {2029, 1, "Tolerance", K::Choice, nullptr, &D::TextTol, "None|Max/min|Stacked variance|Fixed variance"},
    {2030, 1, "Lower tolerance", K::Distance, &D::TextTolLower, nullptr, nullptr},
    {2031, 1, "Upper tolerance", K::Distance, &D::TextTolUpper, nullptr, nullptr},
    {2032, 1, "Fixed tolerance", K::Distance, &D::TextTolFixed, nullptr, nullptr},
    {2033, 1, "Multiplier", K::Real, &D::TextTolMult, nullptr, nullptr},
    {2034, 1, "Tolerance decimals", K::Integer, nullptr, &D::TextTolDecimalValue, nullptr},
    {2040, 2, "Use leader arrows", K::Flag, nullptr, &D::UseLeaderArrows, nullptr},
    {2041, 2, "Leader arrow type", K::Choice, nullptr, &D::LeaderArrowType, kArrowChoices},
    {2042, 2, "Leader arrow length", K::Distance, &D::LeaderArrowLength, nullptr, nullptr},
    {2043, 2, "Leader arrow angle", K::Angle, &D::LeaderArrowAngle, nullptr, nullptr},
    {2044, 2, "Vertical position", K::Choice, nullptr, &D::LeaderTextVerticalPosition,
     "Mid top|Lower top|Upper top|Mid box|Mid lower|Lower bottom"},
    {2045, 2, "Shoulder length", K::Distance, &D::ShoulderLength, nullptr, nullptr},
};

const char kJustificationLetters[] = {'L', 'C', 'R'};

QComboBox* AddCombo(CDialogEx& dialog, QGridLayout& grid, int id, const QString& label,
                    const QString& items) {
  const int row = grid.rowCount();
  grid.addWidget(new QLabel(label, &dialog), row, 0);
  auto* combo = new QComboBox(&dialog);
  combo->addItems(items.split(QLatin1Char('|')));
  CDialogEx::SetItemId(combo, id);
  grid.addWidget(combo, row, 1);
  return combo;
}

QString FieldText(const DimFieldRow& row, const DimSettings& d) {
  switch (row.kind) {
    case DimFieldKind::Distance:
      return DistanceToText(d.*row.real, false);
    case DimFieldKind::Angle:
      return SnapDialogs::NumberText(d.*row.real * kDegPerRad);
    case DimFieldKind::Real:
      return SnapDialogs::NumberText(d.*row.real);
    default:
      return QString::number(d.*row.integer);
  }
}

// A length as typed; an empty text, or one that does not read, is none.
bool ReadLength(const QString& text, double& inches) {
  if (text.trimmed().isEmpty())
    return false;
  const double value = GetConfiguration()->ParseDistance(text.trimmed());
  double number = 0.0;
  // The parser answers 0 for what it cannot read: a zero must be typed as one.
  if (!std::isfinite(value) || (value == 0.0 && !(SnapDialogs::ReadNumber(text, number) && number == 0.0)))
    return false;
  inches = value;
  return true;
}

}  // namespace

CDimensionSettingsDialog::CDimensionSettingsDialog(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Dimension Settings"));
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabWidget(this);
  SetItemId(m_tabs, kTabs);
  layout->addWidget(m_tabs);
  QGridLayout* grids[3];
  for (const char* title : {"Dimension", "Units/Format/Text", "Leader/Radial/Diameter"}) {
    auto* page = new QWidget(m_tabs);
    grids[m_tabs->count()] = new QGridLayout(page);
    m_tabs->addTab(page, QString::fromLatin1(title));
  }
  AddCombo(*this, *grids[0], kMode, QStringLiteral("Mode"), QStringLiteral("Single|Partitioned|Cumulative"));
  SnapDialogs::AddEdit(*this, *grids[1], grids[1]->rowCount(), kFont, QStringLiteral("Font"));
  SnapDialogs::AddEdit(*this, *grids[1], grids[1]->rowCount(), kLayer, QStringLiteral("Layer"));
  SnapDialogs::AddCheck(*this, *grids[1], grids[1]->rowCount(), kUseCurrentLayer,
                        QStringLiteral("Use current layer"));
  AddCombo(*this, *grids[2], kLeaderJustification, QStringLiteral("Text justification"),
           QStringLiteral("Left|Center|Right"));
  for (const DimFieldRow& row : kDimFieldRows) {
    QGridLayout& grid = *grids[row.tab];
    const QString label = QString::fromLatin1(row.label);
    if (row.kind == DimFieldKind::Flag)
      SnapDialogs::AddCheck(*this, grid, grid.rowCount(), row.id, label);
    else if (row.kind == DimFieldKind::Choice)
      AddCombo(*this, grid, row.id, label, QString::fromLatin1(row.choices));
    else
      SnapDialogs::AddEdit(*this, grid, grid.rowCount(), row.id, label);
  }
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  SetItemId(box->button(QDialogButtonBox::Ok), 1);
  SetItemId(box->button(QDialogButtonBox::Cancel), 2);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &CDimensionSettingsDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

  const Settings& settings = *GetSettingValues();
  m_mode = static_cast<int>(DimModeOf(settings.DimMode));
  m_useCurrentLayer = settings.UseCurrentLayerForDims != 0 ? 1 : 0;
  FillControls();
}

void CDimensionSettingsDialog::SetSettings(const DimSettings& settings) {
  m_settings.CopyFrom(settings);
  FillControls();
}

void CDimensionSettingsDialog::FillControls() {
  const DimSettings& d = m_settings;
  for (const DimFieldRow& row : kDimFieldRows) {
    if (row.kind == DimFieldKind::Flag)
      CheckButton(row.id, d.*row.integer != 0 ? 1 : 0);
    else if (row.kind == DimFieldKind::Choice)
      qobject_cast<QComboBox*>(Item(row.id))->setCurrentIndex(d.*row.integer);
    else
      SetItemText(row.id, FieldText(row, d));
  }
  SetItemText(kFont, d.GetFontName());
  SetItemText(kLayer, QString::number(d.DimLayer));
  CheckButton(kUseCurrentLayer, m_useCurrentLayer);
  qobject_cast<QComboBox*>(Item(kMode))->setCurrentIndex(m_mode);
  const char* letter =
      std::find(std::begin(kJustificationLetters), std::end(kJustificationLetters), d.LeaderTextJust);
  qobject_cast<QComboBox*>(Item(kLeaderJustification))
      ->setCurrentIndex(letter == std::end(kJustificationLetters) ? 1 : int(letter - kJustificationLetters));
}

void CDimensionSettingsDialog::ReadControls() {
  DimSettings& d = m_settings;
  for (const DimFieldRow& row : kDimFieldRows) {
    if (row.kind == DimFieldKind::Flag) {
      d.*row.integer = IsButtonChecked(row.id) ? 1 : 0;
      continue;
    }
    if (row.kind == DimFieldKind::Choice) {
      if (const int index = qobject_cast<QComboBox*>(Item(row.id))->currentIndex(); index >= 0)
        d.*row.integer = index;
      continue;
    }
    const QString text = GetItemText(row.id);
    if (text == FieldText(row, d))
      continue;  // untouched: the shown text may be rounded
    double number = 0.0;
    if (row.kind == DimFieldKind::Distance) {
      if (ReadLength(text, number))
        d.*row.real = number;
    } else if (SnapDialogs::ReadNumber(text, number)) {
      if (row.kind == DimFieldKind::Angle)
        d.*row.real = number / kDegPerRad;
      else if (row.kind == DimFieldKind::Real && number != 0.0)
        d.*row.real = number;
      else if (row.kind == DimFieldKind::Integer && number == std::trunc(number) && number >= 0 &&
               number <= 255)
        d.*row.integer = static_cast<int>(number);  // a palette colour, a count of decimals
    }
  }
  const QString font = GetItemText(kFont).trimmed().toUpper();
  if (!font.isEmpty())
    d.SetFontNameString(font);
  double layer = 0.0;
  if (SnapDialogs::ReadNumber(GetItemText(kLayer), layer) && layer >= 0 && layer == std::trunc(layer))
    d.DimLayer = static_cast<int>(layer);
  m_useCurrentLayer = IsButtonChecked(kUseCurrentLayer) ? 1 : 0;
  m_mode = std::max(qobject_cast<QComboBox*>(Item(kMode))->currentIndex(), 0);
  const int justification = qobject_cast<QComboBox*>(Item(kLeaderJustification))->currentIndex();
  if (justification >= 0)
    d.LeaderTextJust = kJustificationLetters[justification];
}

void CDimensionSettingsDialog::accept() {
  ReadControls();
  CDialogEx::accept();
}

QWidget* CDimensionSettingsDialog::DialogParent() {
  return SnapDialogs::DialogParent();
}
