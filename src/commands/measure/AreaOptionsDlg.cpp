// The area settings dialog: every change of a prefix, suffix or precision
// rebuilds the sample; OK and "Save to Env" store, Cancel stores nothing.
#include "commands/measure/AreaOptionsDlg.h"

#include "commands/measure/ValueTextHelpers.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/TempSaver.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// 144 square inches per square foot times 43560 square feet per acre gives 6272640.
constexpr double kSquareInchesPerAcre = 144.0 * 43560.0;
// 0.00064516 square metres. BuildSample divides by another 10000 for hectares, so one acre,
// 6272640 square inches, becomes 4046.86 square metres or 0.4047 hectares.
constexpr double kSquareMetresPerSquareInch = 0.0254 * 0.0254;

// Prefix and a blank, the value, a blank and the suffix; empty parts bring no blank.
QString SampleLine(const QString& prefix, const QString& value, const QString& suffix) {
  // "Area:", "12.5" and "SQ FT" give "Area: 12.5 SQ FT" and a line end. With both outer parts
  // empty only the value and the line end remain.
  QString line;
  if (!prefix.isEmpty())
    line = prefix + QLatin1Char(' ');
  line += value;
  if (!suffix.isEmpty())
    line += QLatin1Char(' ') + suffix;
  return line + QStringLiteral("\r\n");
}

}  // namespace

CAreaOptionsDlg::CAreaOptionsDlg(double area, double perimeter, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_area(area), m_perimeter(perimeter) {
  setWindowTitle(QStringLiteral("Area Settings"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  grid->addWidget(new QLabel(QStringLiteral("Prefix"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Suffix"), this), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Decimal Precision"), this), 0, 3);
  // Each row names just its first item id; the loop adds 0, 1 and 2 for prefix, suffix and
  // precision. The three ids of a row must therefore stay consecutive in ItemId: kAcrePrefix 1224
  // + 2 is kAcrePrecision 1226.
  const struct {
    const char* label;
    int first;
  } rows[] = {{"Area:", kAreaPrefix},
              {"Acres:", kAcrePrefix},
              {"Hectares", kHectarePrefix},
              {"Perimeter:", kPerimeterPrefix}};
  int row = 1;
  for (const auto& r : rows) {
    grid->addWidget(new QLabel(QString::fromLatin1(r.label), this), row, 0);
    for (int column = 0; column < 3; ++column) {
      auto* edit = new QLineEdit(this);
      SetItemId(edit, r.first + column);
      grid->addWidget(edit, row, column + 1);
      // textEdited() is emitted for typing but not when the program sets the text, so UpdateSample
      // can write the mirrored precision fields without calling itself again.
      connect(edit, &QLineEdit::textEdited, this, [this] { UpdateSample(); });
    }
    ++row;
  }
  // The fields are looked up by id and used without a null test, so this has to follow the loop
  // that creates them and assigns their ids.
  qobject_cast<QLineEdit*>(Item(kHectarePrecision))->setReadOnly(true);
  qobject_cast<QLineEdit*>(Item(kPerimeterPrecision))->setReadOnly(true);
  auto* editor = new QCheckBox(QStringLiteral("Launch Text Editor when Placing Text"), this);
  SetItemId(editor, kLaunchEditor);
  layout->addWidget(editor);
  auto* autoPlace = new QCheckBox(QStringLiteral("Place Text after Seed Area pick"), this);
  SetItemId(autoPlace, kAutoPlace);
  layout->addWidget(autoPlace);
  layout->addWidget(new QLabel(QStringLiteral("Sample Output"), this));
  auto* sample = new QPlainTextEdit(this);
  sample->setReadOnly(true);
  SetItemId(sample, kSample);
  layout->addWidget(sample);
  auto* buttons = new QHBoxLayout;
  const struct {
    const char* text;
    int id;
  } buttonRows[] = {{"OK", 1}, {"Cancel", 2}, {"Save to Env", kSaveToEnv}};
  for (const auto& b : buttonRows) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), this);
    SetItemId(button, b.id);
    buttons->addWidget(button);
    // The id picks the slot: 1 stores and closes, 2 goes to the inherited reject() and stores
    // nothing, and the remaining button also saves the environment.
    if (b.id == 1)
      connect(button, &QPushButton::clicked, this, [this] { accept(); });
    else if (b.id == 2)
      connect(button, &QPushButton::clicked, this, [this] { reject(); });
    else
      connect(button, &QPushButton::clicked, this, [this] { SaveToEnvironment(); });
  }
  layout->addLayout(buttons);

  // The settings are read once, here. The hectare and perimeter precisions have no setting of
  // their own and are filled by UpdateSample.
  const Settings& s = *GetSettingValues();
  SetItemText(kAreaPrefix, s.AreaPrefixText);
  SetItemText(kAreaSuffix, s.AreaSuffixText);
  SetItemInt(kAreaPrecision, s.AreaDecimalValue);
  SetItemText(kAcrePrefix, s.AcrePrefixText);
  SetItemText(kAcreSuffix, s.AcreSuffixText);
  SetItemInt(kAcrePrecision, s.AcreDecimalValue);
  SetItemText(kHectarePrefix, s.HectarePrefixText);
  SetItemText(kHectareSuffix, s.HectareSuffixText);
  SetItemText(kPerimeterPrefix, s.PerimeterPrefixText);
  SetItemText(kPerimeterSuffix, s.PerimeterSuffixText);
  CheckButton(kLaunchEditor, s.PlaceTextWithTextEditor != 0 ? 1 : 0);
  CheckButton(kAutoPlace, s.AutoPlaceText != 0 ? 1 : 0);
  // Filling the fields from code emits no textEdited(), so the first sample has to be built
  // explicitly.
  UpdateSample();
}

QString CAreaOptionsDlg::BuildSample() const {
  // atoi() gives 0 for an empty field and reads leading digits only, so "3x" counts as 3.
  // StoreSettings converts in the same way, which keeps the preview in step with what is stored.
  const int areaPlaces = std::atoi(GetItemText(kAreaPrecision).toLatin1().constData());
  const int acrePlaces = std::atoi(GetItemText(kAcrePrecision).toLatin1().constData());
  Settings& settings = *GetSettingValues();
  QString area;
  QString perimeter;
  {
    // AreaToDecimalText takes no number of places, so the field's precision is passed through the
    // shared settings. The savers are confined to this block so that the preview's places and its
    // switched-off units do not outlast the two conversions.
    CTemp::Saver<int> places(&settings.DecimalValue);
    CTemp::Saver<int> units(&settings.ShowUnits);
    settings.DecimalValue = areaPlaces;
    settings.ShowUnits = 0;
    area = AreaToDecimalText(m_area, false);
    perimeter = DistanceToTextPrec(m_perimeter, areaPlaces, false);
  }
  // The star takes acrePlaces as the number of decimals, for acres and hectares alike. An area of
  // 6272640 with 2 places gives "1.00" acres and "0.40" hectares.
  const QString acres = QString::asprintf("%1.*f", acrePlaces, m_area / kSquareInchesPerAcre);
  const QString hectares =
      QString::asprintf("%1.*f", acrePlaces, m_area * kSquareMetresPerSquareInch / 10000.0);
  QString sample = SampleLine(GetItemText(kAreaPrefix), area, GetItemText(kAreaSuffix)) +
                   SampleLine(GetItemText(kAcrePrefix), acres, GetItemText(kAcreSuffix)) +
                   SampleLine(GetItemText(kHectarePrefix), hectares, GetItemText(kHectareSuffix)) +
                   SampleLine(GetItemText(kPerimeterPrefix), perimeter, GetItemText(kPerimeterSuffix));
  // Each line brings its own line end; the last one is cut off so that the sample does not end in
  // an empty line.
  while (sample.endsWith(QLatin1Char('\r')) || sample.endsWith(QLatin1Char('\n')))
    sample.chop(1);
  return sample;
}

void CAreaOptionsDlg::UpdateSample() {
  // The read-only precisions follow the ones they show.
  SetItemText(kPerimeterPrecision, GetItemText(kAreaPrecision));
  SetItemText(kHectarePrecision, GetItemText(kAcrePrecision));
  // BuildSample reads the two editable precisions, not their read-only copies.
  SetItemText(kSample, BuildSample());
}

// Writes into the shared settings and leaves the dialog unchanged, hence const. The two mirrored
// precisions are left out because their values are stored with the area and acre settings.
void CAreaOptionsDlg::StoreSettings() const {
  Settings& s = *GetSettingValues();
  bool on = false;
  GetButtonCheckBool(kLaunchEditor, on);
  s.PlaceTextWithTextEditor = on ? 1 : 0;
  GetButtonCheckBool(kAutoPlace, on);
  s.AutoPlaceText = on ? 1 : 0;
  s.AreaPrefixText = GetItemText(kAreaPrefix);
  s.AreaSuffixText = GetItemText(kAreaSuffix);
  s.AcrePrefixText = GetItemText(kAcrePrefix);
  s.AcreSuffixText = GetItemText(kAcreSuffix);
  s.HectarePrefixText = GetItemText(kHectarePrefix);
  s.HectareSuffixText = GetItemText(kHectareSuffix);
  s.PerimeterPrefixText = GetItemText(kPerimeterPrefix);
  s.PerimeterSuffixText = GetItemText(kPerimeterSuffix);
  s.AreaDecimalValue = std::atoi(GetItemText(kAreaPrecision).toLatin1().constData());
  s.AcreDecimalValue = std::atoi(GetItemText(kAcrePrecision).toLatin1().constData());
}

void CAreaOptionsDlg::accept() {
  StoreSettings();
  CDialogEx::accept();
}

// The fields have to reach the settings before the configuration is written. The base accept() is
// called directly because this class's own accept() would store them a second time.
void CAreaOptionsDlg::SaveToEnvironment() {
  StoreSettings();
  GetConfiguration()->SaveEnvironment(0);
  CDialogEx::accept();
}
